/*
 * Tests CopyImageToClipboard. It asks a yes/no question only when S().MouseButton holds "2". On a
 * yes, it puts on the clipboard what the focused control of the active window holds: the picture
 * of a picture box, the selected text of a text box or the current item of a list box, and for a
 * push button it leaves the clipboard empty. The fixture seeds the clipboard with a known text, so
 * each test can tell a copy from no copy. Message boxes are recorded by the fixture, and with no
 * answer set the question is answered yes.
 */
#include "content/app.h"
#include "content/clipboard_copy.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The prompt is compared whole, so any change to its wording must be made here as well.
const QString Question
    = QStringLiteral("Would you like to copy this image to the Windows Clipboard?");

// A window of its own with one control of each kind; the copy reads the control that
// holds the focus in the active window.
class ClipboardCopyTest : public AppTest
{
protected:
    // The window must be shown and active before any test moves the focus, since the copy reads
    // the focus widget of the active window; the ASSERT stops the test if activation never comes.
    void SetUp() override
    {
        AppTest::SetUp();
        auto *layout = new QVBoxLayout(&m_window);
        m_textBox = new QLineEdit(QStringLiteral("abcdef"), &m_window);
        m_listBox = new QListWidget(&m_window);
        m_listBox->addItems({QStringLiteral("first"), QStringLiteral("second")});
        m_pictureBox = new vxp::PictureBox(&m_window);
        // A plain 30 by 20 red picture, kept in m_picture so that the image on the clipboard can
        // be compared pixel for pixel.
        m_picture = QImage(30, 20, QImage::Format_RGB32);
        m_picture.fill(Qt::red);
        m_pictureBox->setPicture(m_picture);
        m_button = new QPushButton(QStringLiteral("Push"), &m_window);
        for (QWidget *w : {static_cast<QWidget *>(m_textBox), static_cast<QWidget *>(m_listBox),
                           static_cast<QWidget *>(m_pictureBox), static_cast<QWidget *>(m_button)})
            layout->addWidget(w);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // The seeded text stays only if nothing was copied, and every check of "no copy" relies on
        // it.
        vxp::setClipboardText(QStringLiteral("held before"));
    }

    QWidget m_window;
    QLineEdit *m_textBox = nullptr;
    QListWidget *m_listBox = nullptr;
    vxp::PictureBox *m_pictureBox = nullptr;
    QPushButton *m_button = nullptr;
    QImage m_picture;
};

TEST_F(ClipboardCopyTest, OnlyTheRightButtonAsks)
{
    // The picture box is focused because it is the kind that would copy, so a refused button value
    // shows as no change at all.
    m_pictureBox->setFocus();
    // Empty, blank, "1", "4" and a letter: none of them is "2", so no box is shown and the seeded
    // text survives.
    for (const char *state : {"", " ", "1", "4", "x"}) {
        SCOPED_TRACE(state);
        S().MouseButton = QLatin1String(state);
        CopyImageToClipboard();
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(vxp::clipboardText(), QStringLiteral("held before"));
    }
}

TEST_F(ClipboardCopyTest, YesCopiesByTheKindOfTheFocusedControl)
{
    // Row 1 is "second", the text the list-box case expects.
    m_listBox->setCurrentRow(1);

    struct Case
    {
        const char *kind;
        QWidget *control;
        QString text; // expected text, or null for none
        bool picture;
    };
    const Case cases[] = {
        {"picture box", m_pictureBox, QString(), true},
        {"text box", m_textBox, QStringLiteral("bcd"), false},
        {"list box", m_listBox, QStringLiteral("second"), false},
        {"push button", m_button, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The clipboard is seeded again for each case, so one case's copy cannot satisfy the next.
        vxp::setClipboardText(QStringLiteral("held before"));
        c.control->setFocus();
        // If the focus did not move, the copy would read another control and the case would test
        // the wrong kind.
        ASSERT_EQ(QApplication::focusWidget(), c.control);
        // A text box loses its selection with the focus: select once it has it.
        if (c.control == m_textBox)
            m_textBox->setSelection(1, 3);
        // Clearing the boxes makes the size check below count only this case's question.
        clearBoxes();
        S().MouseButton = QStringLiteral("2");
        CopyImageToClipboard();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).prompt, Question);
        EXPECT_EQ(boxes().at(0).style, vxp::vbYesNo | vxp::vbQuestion);
        EXPECT_EQ(boxes().at(0).title, AppTitle);
        EXPECT_EQ(S().MsgAnswer, vxp::vbYes);
        // QString equality treats null and empty alike, so the push button case passes only if the
        // seeded text was cleared.
        EXPECT_EQ(vxp::clipboardText(), c.text.isNull() ? QString() : c.text);
        EXPECT_EQ(!vxp::clipboardImage().isNull(), c.picture);
        if (c.picture) {
            // The clipboard may return a different pixel format, so it is converted before the
            // comparison.
            EXPECT_EQ(vxp::clipboardImage().convertToFormat(QImage::Format_RGB32), m_picture);
        }
    }
}

TEST_F(ClipboardCopyTest, EmptySelectionsGiveEmptyText)
{
    // With nothing selected in either control, a yes still replaces the clipboard, giving empty
    // text and no image.
    m_textBox->deselect();
    m_listBox->clearSelection();
    for (QWidget *control :
         {static_cast<QWidget *>(m_textBox), static_cast<QWidget *>(m_listBox)}) {
        vxp::setClipboardText(QStringLiteral("held before"));
        control->setFocus();
        S().MouseButton = QStringLiteral("2");
        CopyImageToClipboard();
        EXPECT_TRUE(vxp::clipboardText().isEmpty());
        EXPECT_TRUE(vxp::clipboardImage().isNull());
    }
}

TEST_F(ClipboardCopyTest, NoLeavesTheClipboardAlone)
{
    m_pictureBox->setFocus();
    S().MouseButton = QStringLiteral("2");
    // The one question is answered no; S().MsgAnswer records it and the clipboard keeps the seeded
    // text.
    answerNext(vxp::vbNo);
    CopyImageToClipboard();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(S().MsgAnswer, vxp::vbNo);
    EXPECT_EQ(vxp::clipboardText(), QStringLiteral("held before"));
    EXPECT_TRUE(vxp::clipboardImage().isNull());
}

} // namespace
