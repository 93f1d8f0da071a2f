/*
 * Tests the about box as the program loads it from a disc holding one photo folder. They check its
 * designed layout, captions, fonts and pictures. They check that the maker's details are read from
 * the settings and that its position depends only on the main window's size. They also cover the
 * web button and the two ways of unloading it. Each test starts the program itself, so settings
 * written before loading are the ones the box shows.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/settings_store.h"
#include "platform/shell.h"
#include "support/fixture.h"
#include "support/web_recorder.h"
#include "viewers/frmAbout.h"

#include <QTest>

namespace {

class AboutBoxTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Gives the disc one photo under the key "67" before any test starts the program.
        tree.addPhotos(QStringLiteral("67"), 1);
    }

    // Starts the program from the disc, then loads the box through Windows::get. Callers must not
    // have started the program already.
    frmAbout &loadBox()
    {
        startOnDisc();
        return Windows::get<frmAbout>();
    }

    // Records the addresses the program asks to open, so the web button test can read them instead
    // of a browser opening.
    WebRecorder web;
};

TEST_F(AboutBoxTest, ControlsStandWhereDesignedWithTheirCaptions)
{
    frmAbout &box = loadBox();
    EXPECT_EQ(box.size(), QSize(640, 481));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(192, 192, 192));
    struct Expected
    {
        QWidget *control;
        QWidget *holder;
        QRect pixels;
        QString caption;
    };
    // The designed places in twips, divided by 15: every one is a whole number of pixels.
    const Expected controls[] = {
        {box.SSPanel3, &box, QRect(0, 0, 641, 329), QString()},
        {box.Image1, box.SSPanel3, QRect(16, 16, 614, 297), QString()},
        {box.panAbout, &box, QRect(0, 328, 641, 153), QString()},
        {box.SSPanel5, box.panAbout, QRect(88, 16, 41, 16), QStringLiteral("The")},
        {box.SSPanel1, box.panAbout, QRect(24, 32, 193, 24), // three blanks at the end
         QStringLiteral("Vexora Compendra   ")},
        {box.SSPanel4, box.panAbout, QRect(88, 56, 41, 16), QStringLiteral("2001")},
        {box.SSPanel2, box.panAbout, QRect(32, 80, 177, 24),
         QStringLiteral("\u00A9 1997-2001 All Rights Reserved")},
        {box.Picture2, box.panAbout, QRect(224, 16, 209, 86), QString()},
        {box.SSPanel6, box.Picture2, QRect(160, 64, 41, 16), QStringLiteral("2001.03")},
        {box.panZentrel, box.panAbout, QRect(440, 24, 185, 73),
         QStringLiteral("Zentrel Software\r\n1420 Harbor Point Drive\r\nPort Alden, MI 49507\r\n"
                        "\r\nWEB: www.zentrelsoftware.example")},
        {box.SSCommand2, box.panZentrel, QRect(0, 48, 180, 25),
         QStringLiteral("www.zentrelsoftware.example")},
        {box.SSCommand1, box.panAbout, QRect(16, 104, 608, 33), QStringLiteral("OK")},
    };
    // For each control, checks its parent and its pixel rectangle. The caption is checked only for
    // panels and command buttons. SCOPED_TRACE labels a failure with the caption, which is empty
    // for the pictures.
    for (const Expected &e : controls) {
        SCOPED_TRACE(e.caption.toStdString());
        EXPECT_EQ(e.control->parentWidget(), e.holder);
        EXPECT_EQ(e.control->geometry(), e.pixels);
        // Pictures have no caption, so only the two captioned control kinds compare text.
        if (auto *panel = qobject_cast<vxp::SSPanel *>(e.control)) {
            EXPECT_EQ(panel->Caption(), e.caption);
        }
        if (auto *button = qobject_cast<vxp::SSCommand *>(e.control)) {
            EXPECT_EQ(button->Caption(), e.caption);
        }
    }
    // The designed sizes, or smaller where a wider font than designed would cut a caption.
    EXPECT_LE(box.SSPanel1->font().pointSizeF(), 13.5);
    // The strict lower bound rules out a title font that has fallen back to a small default size.
    EXPECT_GT(box.SSPanel1->font().pointSizeF(), 8.25);
    EXPECT_TRUE(box.SSPanel1->font().bold());
    EXPECT_TRUE(box.SSPanel1->font().italic());
    EXPECT_LE(box.SSPanel6->font().pointSizeF(), 6);
    EXPECT_EQ(box.SSPanel6->font().family(), QStringLiteral("Arial"));
    EXPECT_LE(box.SSPanel5->font().pointSizeF(), 8.25);
    EXPECT_TRUE(box.SSPanel5->font().bold());
    // Both pictures must have been loaded from the disc, not left empty.
    EXPECT_FALSE(box.Image1->Picture().isNull());
    EXPECT_FALSE(box.Picture2->Picture().isNull());
}

TEST_F(AboutBoxTest, MakerDetailsComeFromTheSettings)
{
    // Writes one value of the "Maker" section under the program's title.
    const auto save = [](const char *key, const char *value) {
        vxp::saveSetting(AppTitle, QStringLiteral("Maker"), QLatin1String(key),
                         QLatin1String(value));
    };
    save("Name", "Other Maker");
    save("Street", "1 Main St");
    save("TownLine", "Springfield, IL 62701");
    save("WebSiteAddress", "www.other.test");
    save("RightsNotice", "2001 Other Maker");
    // The box is loaded only after all five values are saved, so what it shows comes from the
    // settings and not from its designed text.
    frmAbout &box = loadBox();
    EXPECT_EQ(box.panZentrel->Caption(),
              QStringLiteral("Other Maker\r\n1 Main St\r\n"
                             "Springfield, IL 62701\r\n\r\n"
                             "WEB: www.other.test"));
    EXPECT_EQ(box.SSPanel2->Caption(), QStringLiteral("\u00A9 2001 Other Maker"));
    // The same web address fills the button and ends the details panel after "WEB: ".
    EXPECT_EQ(box.SSCommand2->Caption(), QStringLiteral("www.other.test"));
}

// Centred on the main window's size, counted from the screen's corner wherever the main
// window stands.
TEST_F(AboutBoxTest, CentredOnTheMainWindowsSizeNotItsPlace)
{
    Form1 &f = startOnDisc();
    f.resize(800, 600);
    // Both positions of the main window must give the same box position. (800 − 640) / 2 = 80, and
    // (600 − 481) / 2 = 59.5 is cut to 59.
    for (const QPoint &mainAt : {QPoint(0, 0), QPoint(120, 45)}) {
        f.move(mainAt);
        frmAbout &box = Windows::get<frmAbout>();
        // 1,200 by 892.5 twips: pixel 80, 59.
        EXPECT_EQ(box.pos(), QPoint(80, 59));
        EXPECT_EQ(box.Left(), 1200);
        // Unloading lets the next pass load a new box and place it again, rather than reuse the
        // first one.
        Windows::unload<frmAbout>();
    }
}

TEST_F(AboutBoxTest, WebButtonOpensTheSiteAndTheBoxStaysOpen)
{
    frmAbout &box = loadBox();
    // A non-zero value is set first, so a 0 afterwards shows that the click reset it.
    S().TrayResult = 7;
    QTest::mouseClick(box.SSCommand2, Qt::LeftButton);
    EXPECT_EQ(web.opened, QStringList({"http://www.zentrelsoftware.example"}));
    EXPECT_EQ(S().TrayResult, 0); // the taskbar call ran; nothing was hidden
    EXPECT_EQ(Windows::ifLoaded<frmAbout>(), &box);
    // No message box is shown for the click.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(AboutBoxTest, OkAndEscUnloadTheBox)
{
    for (bool useEsc : {false, true}) {
        frmAbout &box = loadBox();
        // QPointer, because unloading may delete the box. Either a null guard or a hidden box
        // counts as closed.
        const QPointer<frmAbout> guard(&box);
        box.show();
        // Esc is sent to the web button and not to the box, so it has to work while a child
        // control has the focus.
        if (useEsc)
            QTest::keyClick(box.SSCommand2, Qt::Key_Escape);
        else
            QTest::mouseClick(box.SSCommand1, Qt::LeftButton);
        EXPECT_FALSE(Windows::isLoaded<frmAbout>()) << (useEsc ? "Esc" : "OK");
        EXPECT_TRUE(guard.isNull() || guard->isHidden());
    }
}

} // namespace
