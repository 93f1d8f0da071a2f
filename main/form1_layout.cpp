// The main window's controls and menus as designed.
#include "main/form1.h"

#include "content/item_table.h"
#include "content/model_years.h"
#include "main/panels/booklet_panel.h"
#include "main/panels/copy_panel.h"
#include "main/panels/saver_panel.h"
#include "main/panels/sound_panel.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

using vxp::placeTwips;

// The year buttons' captions: the year's last two digits, whole for 1967 and 1990.
QString yearButtonCaption(int index)
{
    const int year = vxc::yearOfButton(index);
    if (year == vxc::FirstModelYear || year == 1990)
        return QString::number(year);
    // The year comes out as two digits padded with a zero, so 1985 reads "85" and 2005 reads "05".
    return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

// Returns the action so the caller can keep it in a member and connect its triggered signal later;
// available false only greys the entry out.
QAction *addEntry(QMenu *menu, const QString &caption, bool available = true)
{
    QAction *action = menu->addAction(caption);
    action->setEnabled(available);
    return action;
}

// The entries of an item menu, in the order of their indexes, from the item table.
template<std::size_t N>
void addItemEntries(QMenu *menu, ItemMenu which, std::array<QAction *, N> &entries)
{
    // Walks indexes 0 to N-1 of the member array; an index with no item, or an item without a menu
    // entry, adds nothing and leaves that slot of entries untouched, so the menu can hold fewer
    // entries than the array has slots.
    for (int index = 0; index < int(N); ++index) {
        const SpecialtyItem *item = vxc::ItemByMenu(which, index);
        if (item && item->menuEntry)
            entries[std::size_t(index)] = addEntry(menu, QLatin1String(item->menuEntry));
    }
}

// The id is stored as the dynamic property "HelpContextID" on the menu's own action, the same
// property set directly on the bar's plain actions further down.
void setHelpContext(QMenu *menu, int id)
{
    menu->menuAction()->setProperty("HelpContextID", id);
}

} // namespace

// All controls are children of m_client, the central widget; those on m_client are placed in
// pixels, while the buttons in Frame1 are placed in twips through placeTwips.
void Form1::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    Image4 = new vxp::ImageBox(m_client);
    Image4->setGeometry(8, 24, 776, 470);
    Image4->setPicture(QImage(QStringLiteral(":/welcome.png")));
    Image4->setToolTip(
        QStringLiteral("Click the Right mouse button to copy photo or add to Screen Saver"));

    Frame1 = new QFrame(m_client);
    Frame1->setGeometry(0, 504, 801, 57);
    // Year buttons fill cmdYR from index 1 up to ModelYearCount, in two rows of the frame.
    for (int i = 1; i <= vxc::ModelYearCount; ++i) {
        auto *button = new vxp::SSCommand(yearButtonCaption(i), Frame1);
        // Buttons 1 to 23 form the top row at 0 twips and the rest the row at 360; in both rows
        // the first button is 840 wide at 240, so it ends at 1080 where the next starts, and later
        // buttons step by 480 but are 510 wide, overlapping by 30: button 5 sits at 1080 + 480 x 3
        // = 2520.
        if (i <= 23) {
            const int left = i == 1 ? 240 : 1080 + 480 * (i - 2);
            const int width = i == 1 ? 840 : (i == 20 ? 495 : 510);
            placeTwips(button, left, 0, width, 375);
        } else {
            const int left = i == 24 ? 240 : 1080 + 480 * (i - 25);
            const int width = i == 24 ? 840 : 510;
            placeTwips(button, left, 360, width, 375);
        }
        button->setObjectName(QStringLiteral("cmdYR%1").arg(i));
        cmdYR[i] = button;
    }
    // Tab goes from each year button to the next in index order.
    for (int i = 1; i < vxc::ModelYearCount; ++i)
        QWidget::setTabOrder(cmdYR[i], cmdYR[i + 1]);
    // Exit and SlideShow share the lower row with the later year buttons and take no tab stop, so
    // Tab moves only among the year buttons.
    cmdExit = new vxp::SSCommand(QStringLiteral("Exit"), Frame1);
    placeTwips(cmdExit, 9000, 360, 2685, 375);
    cmdExit->setTabStop(false);
    cmdSlide = new vxp::SSCommand(QStringLiteral("SlideShow"), Frame1);
    placeTwips(cmdSlide, 6360, 360, 2580, 375);
    cmdSlide->setTabStop(false);

    // Each entry holds the address of the member to fill, so the loop can create the button and
    // store it back through that pointer.
    struct ContentButton
    {
        vxp::SSCommand **button;
        const char *caption;
        int left;
        int width;
    };
    const ContentButton contentButtons[] = {
        {&cmdDesc, "Description", 8, 89},      {&cmdOptions, "Options", 96, 89},
        {&cmdStats, "Statistics", 184, 89},    {&cmdColors, "Colors", 272, 81},
        {&cmdScript, "Script", 352, 89},       {&cmdEmblem, "Emblem", 440, 89},
        {&cmdClipArt, "ClipArt ", 528, 89},    {&cmdAd, "Advertisement", 616, 97},
        {&cmdNostalgia, "Nostalgia", 712, 89},
    };
    for (const ContentButton &layout : contentButtons) {
        auto *button = new vxp::SSCommand(QLatin1String(layout.caption), m_client);
        button->setGeometry(layout.left, 0, layout.width, 22);
        button->setTabStop(false);
        // Only the Description button starts enabled; it is picked by comparing the member's
        // address.
        button->setEnabled(layout.button == &cmdDesc);
        *layout.button = button;
    }

    panYear = new vxp::SSPanel(vxc::NothingSelectedCaption, m_client);
    panYear->setGeometry(16, 464, 240, 24);
    panYear->hide();
    // The details handler trims this caption before reading it as a number, so the initial "8 "
    // reads as photo 8.
    panPhoto = new vxp::SSPanel(QStringLiteral("8 "), m_client);
    panPhoto->setGeometry(258, 464, 40, 24);
    panPhoto->setToolTip(QStringLiteral("Double-click to show photo #1"));
    panPhoto->hide();
    SpinButton1 = new vxp::SpinButton(m_client);
    SpinButton1->setGeometry(300, 464, 18, 24);
    SpinButton1->hide();
    txtFile = new QLineEdit(QStringLiteral("Text4"), m_client);
    txtFile->setGeometry(640, 464, 136, 24);
    txtFile->setReadOnly(true);
    txtFile->hide();

    // The five overlay panes are created alike and start hidden; the clip-art handler moves its
    // pane into place only when it shows it.
    for (vxp::PictureBox **pane : {&picClipArt, &picScript, &picEmblem, &picEmbSide, &picEmbRear}) {
        *pane = new vxp::PictureBox(m_client);
        (*pane)->setToolTip(QStringLiteral("Click the Right mouse button to copy"));
        (*pane)->hide();
    }

    // Starts 65 high; the Statistics handler resizes the box to 329 by 106 each time it opens it.
    rtbDetails = new vxp::RichTextBox(m_client);
    rtbDetails->setGeometry(400, 56, 329, 65);
    rtbDetails->hide();

    MMControl1 = new vxp::MMControl(m_client);
    MMControl1->hide();

    // The four panels are children of the client area; the print handler uses the copy panel's
    // cancel button for Esc, and the copy handlers install that panel as the window's event
    // filter.
    pnlSound = new SoundPanel(m_client);
    pnlProgress = new CopyPanel(m_client);
    pnlPrint = new BookletPanel(m_client);
    pnlSSaver = new SaverPanel(m_client);
}

// Each entry is kept in a member so the connect functions can hook up its triggered signal; the
// order of the addAction calls is the order on screen.
void Form1::createMenus()
{
    QMenuBar *bar = menuBar();

    mnuFile = bar->addMenu(QStringLiteral("File"));
    setHelpContext(mnuFile, 1510);
    mnuCopy = addEntry(mnuFile, QStringLiteral("Copy CD-ROM photos to hard drive"));
    mnuRemove = addEntry(mnuFile, QStringLiteral("Remove photos from hard drive"));
    mnuFile->addSeparator();
    mnuCopyMovies = addEntry(mnuFile, QStringLiteral("Copy CD-ROM movies to hard drive"));
    mnuRemoveMovies = addEntry(mnuFile, QStringLiteral("Remove movies from hard drive"));
    mnuFile->addSeparator();
    mnuSaver = addEntry(mnuFile, QStringLiteral("Install Screen saver"));
    mnuVideo = addEntry(mnuFile, QStringLiteral("Install Intel Video Software"));
    mnuFile->addSeparator();
    mnuPrintPhoto = addEntry(mnuFile, QStringLiteral("Print Photo"));
    mnuPrnt = addEntry(mnuFile, QStringLiteral("PrintBooklet"));
    mnuPrint = addEntry(mnuFile, QStringLiteral("Print Setup"));
    mnuFile->addSeparator();
    mnuCheckResolution = addEntry(mnuFile, QStringLiteral("Check Screen Resolution"));
    mnuFile->addSeparator();
    // The ampersand marks N as the entry's mnemonic.
    mnuNames = addEntry(mnuFile, QStringLiteral("Show File &Names"));
    mnuFile->addSeparator();
    mnuExit = addEntry(mnuFile, QStringLiteral("Exit"));

    // Sound Effects and Movies are actions on the bar itself, not menus, so they trigger directly
    // and take the help property on the action.
    mnuSound = bar->addAction(QStringLiteral("Sound Effects"));
    mnuSound->setProperty("HelpContextID", 1520);
    mnuMovies = bar->addAction(QStringLiteral("Movies"));
    mnuMovies->setProperty("HelpContextID", 1530);

    mnuLiterature = bar->addMenu(QStringLiteral("Literature"));
    setHelpContext(mnuLiterature, 1540);
    // Literature, the press-release submenu, Artwork and Specialty are created disabled, and their
    // entries cannot be reached until the menus are enabled.
    mnuLiterature->setEnabled(false);
    mnuBooks = addEntry(mnuLiterature, QStringLiteral("Vexora Books"));
    mnuCatalogs = addEntry(mnuLiterature, QStringLiteral("Vexora Catalogs"));
    mnuMagazines = mnuLiterature->addMenu(QStringLiteral("Vexora Magazines"));
    // The doubled ampersand shows one literal & instead of making a mnemonic.
    const char *const magazines[]
        = {"Vexora Illustrated", "Vexora Monthly", "Muscle Vexora and Fast Fords",
           "Vexora && Fords", "5.0 Vexora"};
    // mnuMag is filled from index 1, so magazines[i - 1] pairs index 1 with the first title; mnuPR
    // below follows the same scheme.
    for (int i = 1; i <= 5; ++i)
        mnuMag[i] = addEntry(mnuMagazines, QLatin1String(magazines[i - 1]));

    mnuMiscellaneous = bar->addMenu(QStringLiteral("Miscellaneous"));
    setHelpContext(mnuMiscellaneous, 1550);
    mnuAdsList = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Advertising Checklist"));
    mnuMisc0 = mnuMiscellaneous->addMenu(QStringLiteral("Vexora 1964 Press Releases"));
    mnuMisc0->setEnabled(false);
    const char *const releases[] = {"Introduction", "Market", "Options"};
    for (int i = 1; i <= 3; ++i)
        mnuPR[i] = addEntry(mnuMisc0, QLatin1String(releases[i - 1]));
    // Engines, Glossary and the Identification Guide start greyed out; only the Timelime entry
    // starts available.
    mnuMisc[1] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Engines"), false);
    mnuMisc[2] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Glossary"), false);
    mnuMisc[3] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Identification Guide"), false);
    mnuMisc[4] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Timelime"));

    mnuArtWork = bar->addMenu(QStringLiteral("Artwork"));
    setHelpContext(mnuArtWork, 1560);
    mnuArtWork->setEnabled(false);
    // The array's size sets how many item indexes are looked up for the menu.
    addItemEntries(mnuArtWork, ItemMenu::Artwork, mnuArt);

    mnuVexoraStuff = bar->addMenu(QStringLiteral("Vexora Stuff"));
    setHelpContext(mnuVexoraStuff, 1570);
    addItemEntries(mnuVexoraStuff, ItemMenu::VexoraStuff, mnuStuff);

    mnuSpecial = bar->addMenu(QStringLiteral("Specialty"));
    setHelpContext(mnuSpecial, 1580);
    mnuSpecial->setEnabled(false);
    addItemEntries(mnuSpecial, ItemMenu::Specialty, mnuSpecialty);
    // This relies on the item table giving Specialty index 0 a menu entry, since addItemEntries
    // sets that slot only then.
    mnuSpecialty[0]->setEnabled(false);

    // HideStatusBar is a bar action with no help context id.
    mnuHideStatus = bar->addAction(QStringLiteral("HideStatusBar"));

    mnuHelp = bar->addMenu(QStringLiteral("Help"));
    setHelpContext(mnuHelp, 1600);
    mnuContents = addEntry(mnuHelp, QStringLiteral("Contents"));
    mnuHelp->addSeparator();
    mnuZLSoftware = addEntry(mnuHelp, QStringLiteral("Visit the Zentrel Software Website"));
    mnuRegisterOL = addEntry(mnuHelp, QStringLiteral("Register On-line"));
    mnuRegister = addEntry(mnuHelp, QStringLiteral("Print Registration Form"));
    mnuHelp->addSeparator();
    mnuWhatsNew = addEntry(mnuHelp, QStringLiteral("What's New"), false);
    mnuIntro = addEntry(mnuHelp, QStringLiteral("Introduction"));
    mnuNotice = addEntry(mnuHelp, QStringLiteral("Notice"));
    mnuCredits = addEntry(mnuHelp, QStringLiteral("Credits"));
    mnuSysInfo = addEntry(mnuHelp, QStringLiteral("System Info"), false);
    mnuContrib = addEntry(mnuHelp, QStringLiteral("Contributions"));
    mnuHelp->addSeparator();
    mnuAbout = addEntry(mnuHelp, QStringLiteral("About"));
}
