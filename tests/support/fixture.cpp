/*
 * Builds the temporary content tree and the per-test program state that the tests run against.
 * ContentTree writes JPEG and raw files under the disc and program subfolders of a temporary
 * folder. AppTest::SetUp resets the program, maps drive E: to the disc folder and installs hooks
 * that record and answer message boxes, turn a program end into an exception and silence
 * multimedia playback. TearDown undoes these, and startOnDisc relies on the E: mapping made in
 * SetUp.
 */
#include "support/fixture.h"
#include "support/picture_files.h"

#include "content/app.h"
#include "content/photo_list.h"
#include "main/form1.h"
#include "main/form2.h"
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/test_hooks.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

ContentTree::ContentTree()
{
    // Both folders exist from the start, so a tree with no files added still gives valid disc and
    // program roots.
    QDir(m_dir.path()).mkpath(QStringLiteral("disc/Vexoras"));
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
}

QByteArray ContentTree::jpegBytes(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    // The top-left quarter is painted yellow, so a 40x30 default gets a 20x15 yellow block and the
    // picture is not one flat colour; the painter is ended before encoding.
    painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::yellow);
    painter.end();
    return encodedPicture(image, "JPG", 80);
}

void ContentTree::addFile(const QString &relativePath, const QByteArray &content)
{
    const QString path = discFolder() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // WriteOnly truncates, so a path that already holds a file gets its content replaced; a failed
    // open returns from this function through ASSERT_TRUE before anything is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void ContentTree::addProgramFile(const QString &relativePath, const QByteArray &content)
{
    const QString path = programFolder() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void ContentTree::addPhoto(const QString &name, const QString &folder)
{
    addFile(folder + QLatin1Char('/') + name, jpegBytes());
}

void ContentTree::addPhotos(const QString &code, int count)
{
    // Names are numbered from 1, so code '67' with count 3 gives 67PHOTO1.JPG to 67PHOTO3.JPG.
    for (int i = 1; i <= count; ++i)
        addPhoto(code + QStringLiteral("PHOTO%1.JPG").arg(i));
}

void ContentTree::addPicture(const QString &relativePath, QSize size)
{
    addFile(relativePath, jpegBytes(size));
}

void AppTest::SetUp()
{
    App::reset();
    vxp::DriveMap::clear();
    vxp::DriveMap::map(QLatin1Char('E'), tree.discFolder());
    vxp::setProgramFolder(tree.programFolder());
    // Clears the user-scope INI store so that settings from an earlier test do not carry over.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexora"), AppTitle)
        .clear();
    // Every box is recorded first. Answers queued by answerNext are then used in order, and with
    // none left the default is Retry, Yes or OK, depending on the box's buttons.
    vxp::setMsgBoxHandler([this](const vxp::MsgBoxRequest &request) {
        m_boxes.append(request);
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        switch (request.buttons()) {
        case vxp::vbRetryCancel:
            return int(vxp::vbRetry);
        case vxp::vbYesNo:
            return int(vxp::vbYes);
        default:
            return int(vxp::vbOK);
        }
    });
    // A program end throws ProgramEnded carrying the exit code, so a test can catch it instead of
    // the process stopping.
    vxp::setEndProgramHandler([](int code) { throw ProgramEnded {code}; });
    // Each window passed to the modal hook is hidden.
    vxp::setModalHook([](QWidget *window) { window->hide(); });
    vxp::MMControl::setPlaybackEnabled(false);
    // Playback is off, but the commands are still logged into mmCommands for tests to check.
    vxp::MMControl::setCommandLog(&mmCommands);
}

void AppTest::TearDown()
{
    App::reset();
    Form2::releaseInstanceLock();
    // Windows closed from their own handlers go at the next turn of the event loop: they
    // go now, while the hooks that answer their boxes are still in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vxp::resetHooks();
    vxp::setBusyPointer(false);
    vxp::DriveMap::clear();
}

Form1 &AppTest::startOnDisc()
{
    // 'E:' resolves through the mapping that SetUp made to the tree's disc folder.
    S().DiscRoot = QStringLiteral("E:");
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    return Form1::instance();
}

Form1 &AppTest::form()
{
    return Form1::instance();
}

QStringList AppTest::boxTexts() const
{
    QStringList texts;
    for (const vxp::MsgBoxRequest &request : m_boxes)
        texts.append(request.prompt);
    return texts;
}
