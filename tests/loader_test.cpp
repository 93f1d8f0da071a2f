/*
 * Tests how choosing a year or item key loads its first photo, sets the content buttons and places
 * the script, emblem and clip-art overlays, all against a disc tree that SetUp fills before the
 * program starts. A selection is made by setting panYear's caption and then calling ShowYearPhoto,
 * or PrepareSpecialtyView for the item route. The results are then read from the shared state
 * behind S(), from the form's controls and from the message boxes the fixture collects. Errors are
 * recognised only by the "Error number: ER0nn" start of a box's prompt. The overlay loaders are
 * called after a selection, and the clip-art cases first show picClipArt and set YearCode.
 */
#include "content/app.h"
#include "content/content_buttons.h"
#include "content/overlay_loaders.h"
#include "content/photo_list.h"
#include "content/year_loader.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "support/fixture.h"

#include <QAction>
#include <QLineEdit>

namespace {

// Every test here starts on a disc that holds three photos for each code below, plus script,
// emblem and clip-art pictures for a smaller set of two-digit years.
class LoaderTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // No photos are added for "80", so 1980 has none; "85" gets photos but no overlays, which
        // the missing-overlay test relies on.
        for (const char *code :
             {"67", "68", "75", "76", "85", "99", "A0", "A1", "PT", "SB", "ZZ", "VM", "TD", "TF"})
            tree.addPhotos(QLatin1String(code), 3);
        // Each year gets pictures of fixed sizes, 100x50 clip art, 120x30 script and 90x60 emblem,
        // so the tests can tell which file is shown by its size alone.
        for (const char *yy : {"67", "68", "75", "76", "99", "00", "01"}) {
            tree.addPicture(QStringLiteral("ClipArt/%1clip.jpg").arg(QLatin1String(yy)),
                            QSize(100, 50));
            tree.addPicture(QStringLiteral("scripts/scri%1.jpg").arg(QLatin1String(yy)),
                            QSize(120, 30));
            tree.addPicture(QStringLiteral("emblems/emb%1.jpg").arg(QLatin1String(yy)),
                            QSize(90, 60));
        }
        // These two files have sizes no year file has, 150x30 and 70x70, so a Shelby selection is
        // recognisable by the picture sizes.
        tree.addPicture(QStringLiteral("SCRIPTS/SCRISB.jpg"), QSize(150, 30));
        tree.addPicture(QStringLiteral("emblems/embsb.jpg"), QSize(70, 70));
        // The tree must be complete before the start; a test that adds files later calls
        // BuildPhotoList itself.
        startOnDisc();
    }
    // This is the year-button route: the key is read from panYear's caption, so the caption must
    // be set before the call.
    void select(const QString &key)
    {
        form().panYear->setCaption(key);
        ShowYearPhoto();
    }
    // The names come back in the fixed order of the table below, so the expected lists must use
    // that order too.
    QStringList enabledContentButtons()
    {
        Form1 &f = form();
        QStringList names;
        const std::pair<const char *, vxp::SSCommand *> buttons[]
            = {{"Desc", f.cmdDesc},       {"Options", f.cmdOptions}, {"Stats", f.cmdStats},
               {"Colors", f.cmdColors},   {"Script", f.cmdScript},   {"Emblem", f.cmdEmblem},
               {"ClipArt", f.cmdClipArt}, {"Ad", f.cmdAd},           {"Nostalgia", f.cmdNostalgia}};
        for (const auto &[name, button] : buttons) {
            if (button->isEnabled())
                names.append(QLatin1String(name));
        }
        return names;
    }
};

TEST_F(LoaderTest, YearKeysFindTheirFirstPhoto)
{
    struct Case
    {
        const char *key;
        const char *code;
        const char *firstPhoto;
    };
    // A trailing space resolves to the same code, and 2000 and 2001 map to "A0" and "A1".
    const Case cases[] = {
        {"1967", "67", "67PHOTO1.JPG"},
        {"1967 ", "67", "67PHOTO1.JPG"},
        {"2000", "A0", "A0PHOTO1.JPG"},
        {"2001", "A1", "A1PHOTO1.JPG"},
        {"Danbury Mint Die Cast Models ", "TD", "TDPHOTO1.JPG"},
        {"Vexora Metal Signs ", "VM", "VMPHOTO1.JPG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        select(QLatin1String(c.key));
        EXPECT_EQ(S().YearCode, QLatin1String(c.code));
        EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QLatin1String(c.firstPhoto)));
        EXPECT_EQ(S().ShownPhotoIndex, S().PhotoIndex);
        EXPECT_EQ(S().PhotoFiles.at(S().ShownPhotoIndex), S().CurrentPhotoPath);
        // A successful load leaves SkipFirstMatch set.
        EXPECT_TRUE(S().SkipFirstMatch);
        EXPECT_FALSE(form().Image4->isHidden());
        EXPECT_FALSE(form().Image4->Picture().isNull());
    }
    // None of the cases may raise a box.
    EXPECT_TRUE(boxes().isEmpty());
}

// "Details" replaces "Statistics" when certain items are selected, and selecting a plain year
// afterwards does not change it back.
TEST_F(LoaderTest, DetailsCaptionIsSetOnlyForItsItemsAndNeverReset)
{
    select(QStringLiteral("Vexora Metal Signs "));
    EXPECT_EQ(form().cmdStats->Caption(), QStringLiteral("Statistics"));
    select(QStringLiteral("Danbury Mint Die Cast Models "));
    EXPECT_EQ(form().cmdStats->Caption(), QStringLiteral("Details"));
    select(QStringLiteral("1975"));
    EXPECT_EQ(form().cmdStats->Caption(), QStringLiteral("Details"));
}

TEST_F(LoaderTest, KeyWithoutPhotosReportsAndHidesThePhoto)
{
    select(QStringLiteral("1967"));
    const QString previous = S().CurrentPhotoPath;
    // "Vexora Metal Signs" lacks the trailing space of the key that succeeds, so it finds no
    // photos; 1980 has no "80" files.
    for (const char *key : {"Tamsk Orvane Art Print ", "Vexora Metal Signs", "1980"}) {
        SCOPED_TRACE(key);
        clearBoxes();
        select(QLatin1String(key));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER023")));
        EXPECT_TRUE(form().Image4->isHidden());
        // A failed lookup keeps the last good path; ShownPhotoIndex is set one past the photo
        // count.
        EXPECT_EQ(S().CurrentPhotoPath, previous);
        EXPECT_EQ(S().ShownPhotoIndex, S().PhotoCount + 1);
    }
}

TEST_F(LoaderTest, DamagedPhotoReportsAndNamesThePhotoThatFailed)
{
    // There are three kinds of bad file: the first half of a valid JPEG, plain text, and an empty
    // file.
    const QByteArray good = ContentTree::jpegBytes(QSize(200, 120));
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {{"80TRUNC1.JPG", good.left(good.size() / 2)},
                          {"81NOTPIC.JPG", QByteArray("this is no picture")},
                          {"82EMPTY1.JPG", QByteArray()}};
    for (const Case &c : cases)
        tree.addFile(QStringLiteral("Vexoras/") + QLatin1String(c.name), c.bytes);
    // The root is set before the list is rebuilt so that the files just added under Vexoras/ are
    // included.
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        // The key is "19" plus the file's first two characters; for example "80TRUNC1.JPG" is
        // selected as "1980".
        select(QStringLiteral("19") + QLatin1String(c.name).left(2));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER023")));
        EXPECT_TRUE(form().Image4->isHidden());
        // Unlike a missing photo, a damaged one becomes the current path, so the path names the
        // file that failed.
        EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QLatin1String(c.name)));
    }
}

TEST_F(LoaderTest, FileNameFollowsTheSelectionWhileShown)
{
    // While ShowFileNames is false, txtFile keeps whatever text it had.
    form().txtFile->setText(QStringLiteral("keep"));
    select(QStringLiteral("1968"));
    EXPECT_EQ(form().txtFile->text(), QStringLiteral("keep"));
    S().ShowFileNames = true;
    select(QStringLiteral("1975"));
    EXPECT_EQ(form().txtFile->text(), QStringLiteral("75PHOTO1.JPG"));
}

TEST_F(LoaderTest, ContentButtonsByRouteAndItem)
{
    struct Case
    {
        const char *key;
        bool itemEntry;
        QStringList enabled;
    };
    const QStringList all
        = {"Desc", "Options", "Stats", "Colors", "Script", "Emblem", "ClipArt", "Ad", "Nostalgia"};
    // itemEntry chooses PrepareSpecialtyView instead of ShowYearPhoto; the postage stamps case
    // runs on both routes and gives the same result.
    const Case cases[] = {
        {"1967", false, all},
        {"1967 ", false, all},
        {"The Classic Shelby ", false, {"Options", "Colors", "Script", "Emblem", "Ad"}},
        {"Early Vexora Prototypes ", false, {"Stats"}},
        {"Vexora Mach I ", false, {"Stats"}},
        {"Vexora Mach III ", false, {"Desc", "Stats"}},
        {"Vexora Cookies ", false, {}},
        {"Vexora Postage Stamps ", false, {"Desc"}},
        {"Vexora Postage Stamps ", true, {"Desc"}},
        {"Franklin Mint Collector Knives ", false, {"Desc"}},
        {"Danbury Mint Die Cast Models ", true, {"Desc", "Stats"}},
        {"The Callaway Vexora ", false, all},
        {"Tamsk Orvane Art Print ", true, {"Desc", "Stats", "ClipArt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        form().panYear->setCaption(QLatin1String(c.key));
        if (c.itemEntry)
            PrepareSpecialtyView();
        else
            ShowYearPhoto();
        EXPECT_EQ(enabledContentButtons(), c.enabled);
        // Both routes leave the year panel, the photo panel and the spin button visible.
        EXPECT_FALSE(form().panYear->isHidden());
        EXPECT_FALSE(form().panPhoto->isHidden());
        EXPECT_FALSE(form().SpinButton1->isHidden());
    }
}

TEST_F(LoaderTest, NothingSelectedOnlyEnablesDescription)
{
    Form1 &f = form();
    // The form and one year button are disabled first, to show that UpdateContentButtons
    // re-enables the form but leaves the year buttons as they are.
    f.setEnabled(false);
    f.cmdYR[3]->setEnabled(false);
    UpdateContentButtons();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(enabledContentButtons(), QStringList({"Desc"}));
    EXPECT_TRUE(f.panYear->isHidden());
    EXPECT_TRUE(f.SpinButton1->isHidden());
    EXPECT_FALSE(f.cmdYR[3]->isEnabled());
}

TEST_F(LoaderTest, PrepareSpecialtyViewResetsAndFocusesTheFirstYearButton)
{
    // Each value is set away from what PrepareSpecialtyView produces, so every check below proves
    // a reset.
    form().cmdYR[1]->setEnabled(false);
    S().CurrentYearButton = 12;
    S().LastStepForward = true;
    form().panYear->setCaption(QStringLiteral("Vexora Postage Stamps "));
    PrepareSpecialtyView();
    EXPECT_EQ(form().cmdStats->Caption(), QStringLiteral("Details"));
    EXPECT_EQ(S().CurrentYearButton, 0);
    EXPECT_EQ(S().PhotoIndex, 0);
    EXPECT_FALSE(S().LastStepForward);
    EXPECT_EQ(form().panPhoto->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(form().cmdYR[1]->isEnabled());
    // The first year button is re-enabled and then takes the focus.
    EXPECT_EQ(form().focusWidget(), form().cmdYR[1]);
    EXPECT_TRUE(form().rtbDetails->isHidden());
}

TEST_F(LoaderTest, OverlaysArePlacedAsDesigned)
{
    select(QStringLiteral("1967"));
    LoadScript();
    LoadEmblem();
    Form1 &f = form();
    // Each pane takes the size of its picture from SetUp, at a fixed spot on the form.
    EXPECT_EQ(f.picScript->geometry(), QRect(9, 49, 120, 30));
    EXPECT_EQ(f.picEmblem->geometry(), QRect(695, 443, 90, 60));
    // The clip-art pane is shown and YearCode is set before LoadClipArt is called.
    f.picClipArt->show();
    S().YearCode = QStringLiteral("67");
    LoadClipArt();
    EXPECT_EQ(f.picClipArt->geometry(), QRect(682, 24, 100, 50));
    EXPECT_FALSE(f.picScript->isHidden());
    EXPECT_FALSE(f.picEmblem->isHidden());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(LoaderTest, ShownOverlaysFollowTheSelection)
{
    Form1 &f = form();
    select(QStringLiteral("1975"));
    LoadScript();
    LoadEmblem();
    f.picClipArt->show();
    select(QStringLiteral("1976"));
    EXPECT_FALSE(f.picScript->isHidden());
    // Every clip-art file is 100x50, so this size shows that the pane still holds a picture after
    // the selection changes.
    EXPECT_EQ(f.picClipArt->Picture().size(), QSize(100, 50));

    // 2000 and 2001 load the "00" and "01" files.
    select(QStringLiteral("2000"));
    EXPECT_TRUE(boxes().isEmpty());

    // The Shelby replaces the logo and emblem and hides the clip art.
    select(QStringLiteral("The Classic Shelby "));
    EXPECT_EQ(f.picScript->Picture().size(), QSize(150, 30));
    EXPECT_EQ(f.picEmblem->Picture().size(), QSize(70, 70));
    EXPECT_TRUE(f.picClipArt->isHidden());

    // An item whose overlay buttons are off loses every pane.
    select(QStringLiteral("1975"));
    select(QStringLiteral("Vexora Postage Stamps "));
    EXPECT_TRUE(f.picScript->isHidden());
    EXPECT_TRUE(f.picEmblem->isHidden());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(LoaderTest, MissingOverlaysReportTheirCodes)
{
    Form1 &f = form();
    select(QStringLiteral("1975"));
    LoadScript();
    f.picClipArt->show();
    S().YearCode = QStringLiteral("75");
    LoadClipArt();
    const QImage previousClip = f.picClipArt->Picture();
    clearBoxes();
    // 1985 has photos but no overlays on this disc.
    select(QStringLiteral("1985"));
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("Error number: ER024")));
    EXPECT_TRUE(texts.at(1).startsWith(QStringLiteral("Error number: ER021")));
    EXPECT_FALSE(f.picClipArt->isHidden());
    EXPECT_EQ(f.picClipArt->Picture(), previousClip);
    EXPECT_TRUE(f.picScript->isHidden());

    clearBoxes();
    // LoadEmblem reports its own code and hides the emblem pane.
    LoadEmblem();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER022")));
    EXPECT_TRUE(f.picEmblem->isHidden());
}

} // namespace
