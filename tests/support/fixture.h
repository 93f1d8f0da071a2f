#pragma once

#include "platform/msgbox.h"
#include "support/printing.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

class Form1;

// Thrown in tests where the program would have ended.
struct ProgramEnded
{
    int exitCode;
};

// A content tree in a temporary folder: a disc folder (mapped to a drive letter) and a
// program folder.
class ContentTree
{
public:
    ContentTree();
    QString root() const { return m_dir.path(); }
    QString discFolder() const { return m_dir.path() + QStringLiteral("/disc"); }
    QString programFolder() const { return m_dir.path() + QStringLiteral("/program"); }

    // Writes a small JPEG with the given name under disc/Vexoras (or another folder).
    void addPhoto(const QString &name, const QString &folder = QStringLiteral("Vexoras"));
    void addPhotos(const QString &code, int count);
    // Writes a picture file of any relative path under the disc folder.
    void addPicture(const QString &relativePath, QSize size = QSize(40, 30));
    void addFile(const QString &relativePath, const QByteArray &content);
    void addProgramFile(const QString &relativePath, const QByteArray &content);

    static QByteArray jpegBytes(QSize size = QSize(40, 30), QColor color = Qt::darkBlue);

private:
    QTemporaryDir m_dir;
};

// Fresh program state for each test: a content tree on drive E:, the program folder, a
// settings store of its own, answered message boxes and a recorded program end.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the roots to the tree's disc (on E:), builds the photo list and loads the
    // main window.
    Form1 &startOnDisc();
    Form1 &form();

    // Answers for the next message boxes (default: the first button, OK or Retry).
    void answerNext(int answer) { m_answers.push_back(answer); }
    const QList<vxp::MsgBoxRequest> &boxes() const { return m_boxes; }
    QStringList boxTexts() const;
    void clearBoxes() { m_boxes.clear(); }

    ContentTree tree;
    // Every command, device type and file name sent to a multimedia control.
    QStringList mmCommands;

private:
    QList<vxp::MsgBoxRequest> m_boxes;
    std::deque<int> m_answers;
};
