/*
 * Checks that the captions of the application's windows and controls are drawn without being cut,
 * both in the machine's font and in a letter-spaced wide font. captionOf maps each supported
 * control type to its caption text, the rectangle the style gives that caption, and the drawing
 * flags. cutCaptions measures each text in its control's font and lists every caption that needs
 * more room than it has. The fixture saves the application font in SetUp and restores it in
 * TearDown, because the tests change it for the whole application. Further tests check that panels
 * and buttons shrink their font only while a caption does not fit, that wrapped labels shrink
 * until every line fits, and that message boxes are wide enough for their title.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/form2.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "support/fixture.h"
#include "viewers/frmAbout.h"
#include "viewers/frmMovie.h"
#include "viewers/frmSSPhoto.h"
#include "viewers/frmScroll.h"
#include "viewers/frmSlide.h"
#include "viewers/txtForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>

namespace {

// The rectangle a control draws its caption in, as the style lays the control out; an
// empty text for a control without a caption.
struct Caption
{
    QString text;
    QRect room;
    // Qt text flags passed on to QFontMetricsF; Qt::TextWordWrap selects wrapped measurement
    // inside the room in cutCaptions, and any other value measures the text's unwrapped size.
    int flags = 0;
};

// Builds a style option from the button's state and text, then asks the button's own style for the
// rectangle of the given sub-element, so the room is the content area the style lays out rather
// than the whole widget.
QRect buttonContents(const QAbstractButton *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}

Caption captionOf(const QWidget *control)
{
    // Panels are tested first; a gauge panel returns an empty Caption, which cutCaptions skips.
    if (const auto *panel = qobject_cast<const vxp::SSPanel *>(control)) {
        if (panel->isGauge())
            return {};
        QString text = panel->Caption();
        // Line breaks are normalised to LF before measuring, so each CR-LF pair is measured as one
        // line break.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return {text, panel->captionRect(), 0};
    }
    // Buttons measure with Qt::TextShowMnemonic, so an ampersand marking a shortcut is not counted
    // as a visible character: "&Exit" measures as "Exit".
    if (const auto *push = qobject_cast<const QPushButton *>(control))
        return {push->text(), buttonContents(push, QStyle::SE_PushButtonContents),
                Qt::TextShowMnemonic};
    if (const auto *radio = qobject_cast<const QRadioButton *>(control))
        return {radio->text(), buttonContents(radio, QStyle::SE_RadioButtonContents),
                Qt::TextShowMnemonic};
    if (const auto *check = qobject_cast<const QCheckBox *>(control))
        return {check->text(), buttonContents(check, QStyle::SE_CheckBoxContents),
                Qt::TextShowMnemonic};
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        // A label that shows a pixmap has no text caption to fit.
        if (!label->pixmap().isNull())
            return {};
        // The margin comes off all four sides: a 100x20 contents rectangle with margin 2 leaves
        // 96x16.
        const int m = label->margin();
        return {label->text(), label->contentsRect().adjusted(m, m, -m, -m),
                label->wordWrap() ? int(Qt::TextWordWrap) : 0};
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        // Only read-only line edits are checked; an editable one returns an empty Caption.
        if (!edit->isReadOnly())
            return {};
        // Inside the frame and the line edit's own margin of two pixels each side.
        const int frame = edit->hasFrame()
            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
            : 0;
        // With a frame width of 1 and no text margins, a 100x20 contents rectangle leaves 100 -
        // 2*(1+2) = 94 pixels wide and 20 - 2 = 18 high.
        const QRect room = edit->contentsRect()
                               .marginsRemoved(edit->textMargins())
                               .adjusted(frame + 2, frame, -frame - 2, -frame);
        return {edit->text(), room, Qt::TextSingleLine};
    }
    // A group box title is measured on one line against the whole box, so it counts as cut only
    // when it is wider or taller than the box.
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return {group->title(), group->rect(), Qt::TextSingleLine};
    return {};
}

// The captions of a window that its controls cut, as "control: text".
QStringList cutCaptions(const QWidget *window)
{
    QStringList cut;
    // findChildren searches recursively, so controls nested inside panels and group boxes are
    // checked too, hidden ones included.
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        const Caption caption = captionOf(control);
        // Whitespace-only captions are skipped, and so are the empty ones that captionOf returns
        // for unsupported controls.
        if (caption.text.trimmed().isEmpty())
            continue;
        const QFontMetricsF metrics(control->font());
        // Wrapped text is laid out inside its room, so its width stays within it and only its
        // height can overflow. Unwrapped text is measured at its natural size.
        const QSizeF needed = caption.flags & Qt::TextWordWrap
            ? metrics.boundingRect(QRectF(caption.room), caption.flags, caption.text).size()
            : metrics.size(caption.flags, caption.text);
        // A caption counts as cut when either dimension exceeds its room. The entry gives the
        // class, object name, text, the size needed and the size available.
        if (needed.width() > caption.room.width() || needed.height() > caption.room.height())
            cut << QStringLiteral("%1 %2: \"%3\" needs %4x%5 in %6x%7")
                       .arg(QLatin1String(control->metaObject()->className()),
                            control->objectName(), caption.text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(caption.room.width())
                       .arg(caption.room.height());
    }
    return cut;
}

class TextFittingTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Saved before any test calls QApplication::setFont; TearDown puts it back, so each test
        // starts from the same font.
        m_font = QApplication::font();
        tree.addPhotos(QStringLiteral("67"), 2);
        tree.addPhotos(QStringLiteral("85"), 1);
    }
    void TearDown() override
    {
        QApplication::setFont(m_font);
        AppTest::TearDown();
    }

    // The application font as found, and one that sets every letter wider apart, as the
    // wide fonts of some desktops do.
    std::vector<std::pair<const char *, QFont>> fonts() const
    {
        QFont wide = m_font;
        // 130 percent spacing widens each letter's advance by 30 percent: a 10-pixel advance
        // becomes 13.
        wide.setLetterSpacing(QFont::PercentageSpacing, 130);
        return {{"machine font", m_font}, {"wide font", wide}};
    }

    QFont m_font;
};

TEST_F(TextFittingTest, NoWindowCutsTheTextOfItsControls)
{
    struct Window
    {
        const char *name;
        std::function<QWidget *()> open;
    };
    // Each window is created by a function inside the font loop, so it is fetched only after the
    // application has been reset and given the round's font.
    const Window windows[] = {
        {"Form1", [] { return static_cast<QWidget *>(&Form1::instance()); }},
        {"frmAbout", [] { return static_cast<QWidget *>(&Windows::get<frmAbout>()); }},
        {"frmSSPhoto", [] { return static_cast<QWidget *>(&SaverPhotoList()); }},
        {"frmScroll", [] { return static_cast<QWidget *>(&Windows::get<frmScroll>()); }},
        {"frmMovie",
         [] {
             // Set inside the opener, so it is in place in every font round, after App::reset and
             // before the window is fetched.
             S().MovieDir = QStringLiteral("E:\\movies\\");
             return static_cast<QWidget *>(&Windows::get<frmMovie>());
         }},
        {"txtForm", [] { return static_cast<QWidget *>(&Windows::get<txtForm>()); }},
        {"frmSlide", [] { return static_cast<QWidget *>(&Windows::get<frmSlide>()); }},
    };
    for (const auto &[fontName, font] : fonts()) {
        SCOPED_TRACE(fontName);
        // Each round resets the application, sets the font and starts again, and only then opens
        // the windows.
        App::reset();
        QApplication::setFont(font);
        startOnDisc();
        for (const Window &w : windows) {
            SCOPED_TRACE(w.name);
            QWidget *window = w.open();
            window->show();
            // Pending events are processed so that layout and style changes take effect before the
            // captions are measured.
            QCoreApplication::processEvents();
            // Hidden controls count too: every panel of the main window shows at some time.
            EXPECT_EQ(cutCaptions(window), QStringList());
        }
    }
}

// Each of two controls first gets a caption too long for 140 pixels and then a short one. Its font
// must shrink while keeping its family, cut nothing, and return exactly to the given font.
TEST_F(TextFittingTest, ACaptionShrinksOnlyWhileItDoesNotFit)
{
    QWidget window;
    auto *panel = new vxp::SSPanel(QStringLiteral("1967"), &window);
    auto *button = new vxp::SSCommand(QStringLiteral("Exit"), &window);
    panel->setGeometry(0, 0, 140, 20);
    button->setGeometry(0, 30, 140, 24);
    const QFont given = panel->font();
    const QString longText = QStringLiteral("Remove all photos from the list");
    struct Case
    {
        const char *name;
        QWidget *control;
        std::function<void(const QString &)> setCaption;
    };
    const Case cases[] = {
        {"panel", panel, [&](const QString &text) { panel->setCaption(text); }},
        {"button", button, [&](const QString &text) { button->setCaption(text); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->font(), given);
        c.setCaption(longText);
        EXPECT_LT(c.control->font().pointSizeF(), given.pointSizeF());
        EXPECT_EQ(c.control->font().family(), given.family());
        // cutCaptions checks the whole window, so the other control's caption must fit as well.
        EXPECT_EQ(cutCaptions(&window), QStringList());
        c.setCaption(QStringLiteral("01"));
        EXPECT_EQ(c.control->font(), given);
    }
    // A font set by the window is the one the control is given from then on.
    QFont bold = given;
    bold.setBold(true);
    panel->setFont(bold);
    panel->setCaption(longText);
    EXPECT_TRUE(panel->font().bold());
    panel->setCaption(QStringLiteral("01"));
    EXPECT_EQ(panel->font(), bold);
}

// A word-wrapped caption keeps every line within its width by wrapping, so only its
// height tells that its last lines are cut: it shrinks until all its lines fit.
TEST_F(TextFittingTest, AWrappedCaptionShrinksUntilAllItsLinesFit)
{
    const QString text = QStringLiteral("Copy the photos to your hard drive before you install "
                                        "the screen saver");
    for (const auto &[fontName, font] : fonts()) {
        SCOPED_TRACE(fontName);
        QWidget window;
        window.setFont(font);
        auto *label = new QLabel(text, &window);
        label->setWordWrap(true);
        const QFont given = label->font();
        // Room for every word on a line, and for two of the three or more lines that the
        // caption takes in the given font.
        const QFontMetrics metrics(given);
        // Width is a third of the one-line advance and height two line spacings: text 600 pixels
        // long gets a 200x(2 x spacing) box, which needs at least three lines.
        label->setGeometry(0, 0, metrics.horizontalAdvance(text) / 3, 2 * metrics.lineSpacing());
        // Shows that the caption overflows before fitting, so the smaller font that follows is
        // caused by fitCaptionFont.
        ASSERT_GT(metrics.boundingRect(label->rect(), Qt::TextWordWrap, text).height(),
                  label->height());
        vxp::fitCaptionFont(label);
        EXPECT_LT(label->font().pointSizeF(), given.pointSizeF());
        EXPECT_EQ(cutCaptions(&window), QStringList());
    }
}

TEST_F(TextFittingTest, MessageBoxesAreWideEnoughForTheirTitles)
{
    // A long prompt, a short one and an empty one; the box width must follow the title whatever
    // the prompt is.
    const char *const prompts[] = {"Photo Successfully Copied!", "OK?", ""};
    for (const auto &[fontName, font] : fonts()) {
        SCOPED_TRACE(fontName);
        QApplication::setFont(font);
        for (const char *prompt : prompts) {
            SCOPED_TRACE(prompt);
            const std::unique_ptr<QMessageBox> box = vxp::createMessageBox(
                {QLatin1String(prompt), vxp::vbOKOnly | vxp::vbExclamation, AppTitle});
            box->show();
            // The title in bold, beside the title bar's icon and three buttons of a line
            // each.
            QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
            titleFont.setBold(true);
            const QFontMetrics metrics(titleFont);
            // A title 200 pixels wide in a font 16 pixels high needs a box at least 200 + 64 = 264
            // pixels wide.
            EXPECT_GE(box->width(), metrics.horizontalAdvance(AppTitle) + 4 * metrics.height());
            EXPECT_EQ(box->windowTitle(), AppTitle);
            EXPECT_EQ(box->text(), QLatin1String(prompt));
            box->hide();
        }
    }
}

} // namespace
