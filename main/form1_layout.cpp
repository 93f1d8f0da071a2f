// The main window's controls and menus as designed.
#include "main/form1.h"

#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/rich_text_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int Twips = 15; // per pixel

// Places a control given in twips inside Frame1.
void placeTwips(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(left / Twips, top / Twips, width / Twips, height / Twips);
}

QString yearButtonCaption(int index)
{
    if (index == 1)
        return QStringLiteral("1967");
    if (index <= 23)
        return QString::number(66 + index);
    if (index == 24)
        return QStringLiteral("1990");
    if (index <= 33)
        return QString::number(66 + index);
    return index == 34 ? QStringLiteral("00") : QStringLiteral("01");
}

QAction *addEntry(QMenu *menu, const QString &caption, bool available = true)
{
    QAction *action = menu->addAction(caption);
    action->setEnabled(available);
    return action;
}

void setHelpContext(QMenu *menu, int id)
{
    menu->menuAction()->setProperty("HelpContextID", id);
}

} // namespace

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
    for (int i = 1; i <= 35; ++i) {
        auto *button = new vxp::SSCommand(yearButtonCaption(i), Frame1);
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
    for (int i = 1; i < 35; ++i)
        QWidget::setTabOrder(cmdYR[i], cmdYR[i + 1]);
    cmdExit = new vxp::SSCommand(QStringLiteral("Exit"), Frame1);
    placeTwips(cmdExit, 9000, 360, 2685, 375);
    cmdExit->setTabStop(false);
    cmdSlide = new vxp::SSCommand(QStringLiteral("SlideShow"), Frame1);
    placeTwips(cmdSlide, 6360, 360, 2580, 375);
    cmdSlide->setTabStop(false);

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
    for (const ContentButton &spec : contentButtons) {
        auto *button = new vxp::SSCommand(QLatin1String(spec.caption), m_client);
        button->setGeometry(spec.left, 0, spec.width, 22);
        button->setTabStop(false);
        button->setEnabled(spec.button == &cmdDesc);
        *spec.button = button;
    }

    panYear = new vxp::SSPanel(QStringLiteral("panYear"), m_client);
    panYear->setGeometry(16, 464, 240, 24);
    panYear->hide();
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

    for (vxp::PictureBox **pane : {&picClipArt, &picScript, &picEmblem, &picEmbSide, &picEmbRear}) {
        *pane = new vxp::PictureBox(m_client);
        (*pane)->setToolTip(QStringLiteral("Click the Right mouse button to copy"));
        (*pane)->hide();
    }

    rtbDetails = new vxp::RichTextBox(m_client);
    rtbDetails->setGeometry(400, 56, 329, 65);
    rtbDetails->hide();

    MMControl1 = new vxp::MMControl(m_client);
    MMControl1->hide();
}

void Form1::createPanels()
{
    // Sound effects.
    static const char *const SoundCaptions[29]
        = {"Backfiring",      "Car Door",     "Car Horns",     "Traffic",          "Police Car",
           "Taxi Horns",      "Sport Car",    "18 Wheeler",    "Race Car Takeoff", "At the Track",
           "Race Car Passby", "Race Car 1",   "Race Car 2",    "Motorcycle",       "Batmobile",
           "Mustang",         "Vexora",       "Cars Starting", "Passby",           "Ruvizira C5",
           "ZR-1 Starting",   "Motorcycle 2", "Hot Rod",       "Red Light",        "Mustang Mach I",
           "Ford Cobra",      "Stuck on Ice", "Rev n' Run",    "Going By"};
    pnlSound = new vxp::SSPanel(QString(), m_client);
    pnlSound->setGeometry(140, 40, 7935 / Twips, 5895 / Twips);
    Label10 = new QLabel(QStringLiteral("Automobile Sound Effects"), pnlSound);
    placeTwips(Label10, 2280, 120, 3600, 300);
    for (int i = 0; i < 29; ++i) {
        int buttonLeft = 360, row = i;
        if (i >= 21) {
            buttonLeft = 5520;
            row = i - 21;
        } else if (i >= 13) {
            buttonLeft = 3240;
            row = i - 13;
        }
        SSCommand2[i] = new vxp::SSCommand(QString(), pnlSound);
        placeTwips(SSCommand2[i], buttonLeft, 600 + 360 * row, 255, 255);
        lblSound[i] = new QLabel(QLatin1String(SoundCaptions[i]), pnlSound);
        placeTwips(lblSound[i], buttonLeft + 360, 600 + 360 * row, 1900, 255);
    }
    SSCommand3 = new vxp::SSCommand(QStringLiteral("Stop"), pnlSound);
    placeTwips(SSCommand3, 360, 5280, 1215, 375);
    SSCommand1 = new vxp::SSCommand(QStringLiteral("Close"), pnlSound);
    placeTwips(SSCommand1, 3960, 5280, 1215, 375);
    Picture5 = new vxp::PictureBox(pnlSound);
    Picture5->setAutoSize(false);
    placeTwips(Picture5, 5520, 3600, 2100, 1500);
    pnlSound->hide();

    // Copy to the hard disk.
    pnlProgress = new vxp::SSPanel(QString(), m_client);
    pnlProgress->setGeometry(200, 82, 400, 200);
    Label1 = new QLabel(pnlProgress);
    Label1->setGeometry(16, 12, 368, 20);
    Text1 = new QLineEdit(pnlProgress);
    Text1->setGeometry(16, 36, 368, 22);
    Text1->setReadOnly(true);
    ProgressGuage = new vxp::SSPanel(QString(), pnlProgress);
    ProgressGuage->setGauge(true);
    ProgressGuage->setGeometry(16, 66, 368, 22);
    Label2 = new QLabel(pnlProgress);
    Label2->setGeometry(16, 94, 368, 20);
    ProgressGuage2 = new vxp::SSPanel(QString(), pnlProgress);
    ProgressGuage2->setGauge(true);
    ProgressGuage2->setGeometry(16, 118, 368, 22);
    cmdCopy = new vxp::SSCommand(QStringLiteral("Copy Photos"), pnlProgress);
    cmdCopy->setGeometry(80, 160, 110, 26);
    cmdCancel = new vxp::SSCommand(QStringLiteral("Cancel"), pnlProgress);
    cmdCancel->setGeometry(210, 160, 110, 26);
    Image1 = new vxp::ImageBox(pnlProgress);
    Image1->setGeometry(340, 150, 40, 40);
    pnlProgress->hide();

    // Booklet printing.
    pnlPrint = new vxp::SSPanel(QString(), m_client);
    pnlPrint->setGeometry(150, 60, 500, 380);
    Frame2 = new QFrame(pnlPrint);
    Frame2->setFrameStyle(QFrame::Box);
    Frame2->setGeometry(12, 40, 220, 270);
    for (int i = 0; i < 8; ++i) {
        Check1[i] = new QCheckBox(pnlPrint);
        Check1[i]->setGeometry(20, 50 + 30 * i, 200, 24);
        if (i == 2 || i >= 5)
            Check1[i]->hide();
    }
    for (int i = 0; i < 2; ++i) {
        List1[i] = new QListWidget(pnlPrint);
        List1[i]->setGeometry(250 + 120 * i, 60, 100, 240);
    }
    cmdPrint = new vxp::SSCommand(QStringLiteral("Print"), pnlPrint);
    cmdPrint->setGeometry(40, 330, 100, 28);
    cmdOK = new vxp::SSCommand(QStringLiteral("Cancel"), pnlPrint);
    cmdOK->setGeometry(200, 330, 100, 28);
    SSCommand7 = new vxp::SSCommand(QStringLiteral("Clear"), pnlPrint);
    SSCommand7->setGeometry(360, 330, 100, 28);
    Picture3 = new vxp::PictureBox(pnlPrint);
    Picture3->setGeometry(12, 6, 300, 30);
    Text2 = new QLineEdit(pnlPrint);
    Text2->setGeometry(320, 8, 160, 22);
    Image3 = new vxp::ImageBox(pnlPrint);
    Image3->setGeometry(440, 300, 40, 24);
    rtbText = new vxp::RichTextBox(pnlPrint);
    rtbText->setGeometry(0, 0, 100, 50);
    rtbText->hide();
    pnlPrint->hide();

    // Screen-saver installer.
    pnlSSaver = new vxp::SSPanel(QString(), m_client);
    pnlSSaver->setGeometry(200, 82, 400, 260);
    Option1[0] = new vxp::SSOption(QString(), pnlSSaver);
    Option1[0]->setGeometry(20, 20, 360, 24);
    Option1[1] = new vxp::SSOption(QString(), pnlSSaver);
    Option1[1]->setGeometry(20, 50, 360, 24);
    panInterval = new vxp::SSPanel(QStringLiteral("1 Second"), pnlSSaver);
    panInterval->setGeometry(20, 100, 120, 24);
    SpinInterval = new vxp::SpinButton(pnlSSaver);
    SpinInterval->setGeometry(142, 100, 18, 24);
    SpinInterval->setToolTip(QStringLiteral("Set Slide Show Delay"));
    SSCommand4 = new vxp::SSCommand(QStringLiteral("Install"), pnlSSaver);
    SSCommand4->setGeometry(20, 210, 100, 28);
    SSCommand5 = new vxp::SSCommand(QStringLiteral("Help"), pnlSSaver);
    SSCommand5->setGeometry(150, 210, 100, 28);
    SSCommand6 = new vxp::SSCommand(QStringLiteral("Cancel"), pnlSSaver);
    SSCommand6->setGeometry(280, 210, 100, 28);
    Image2 = new vxp::ImageBox(pnlSSaver);
    Image2->setGeometry(260, 100, 120, 90);
    pnlSSaver->hide();
}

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
    mnuNames = addEntry(mnuFile, QStringLiteral("Show File &Names"));
    mnuFile->addSeparator();
    mnuExit = addEntry(mnuFile, QStringLiteral("Exit"));

    mnuSound = bar->addAction(QStringLiteral("Sound Effects"));
    mnuSound->setProperty("HelpContextID", 1520);
    mnuMovies = bar->addAction(QStringLiteral("Movies"));
    mnuMovies->setProperty("HelpContextID", 1530);

    mnuLiterature = bar->addMenu(QStringLiteral("Literature"));
    setHelpContext(mnuLiterature, 1540);
    mnuLiterature->menuAction()->setEnabled(false);
    mnuBooks = addEntry(mnuLiterature, QStringLiteral("Vexora Books"));
    mnuCatalogs = addEntry(mnuLiterature, QStringLiteral("Vexora Catalogs"));
    mnuMagazines = mnuLiterature->addMenu(QStringLiteral("Vexora Magazines"));
    const char *const magazines[]
        = {"Vexora Illustrated", "Vexora Monthly", "Muscle Vexora and Fast Fords",
           "Vexora && Fords", "5.0 Vexora"};
    for (int i = 1; i <= 5; ++i)
        mnuMag[i] = addEntry(mnuMagazines, QLatin1String(magazines[i - 1]));

    mnuMiscellaneous = bar->addMenu(QStringLiteral("Miscellaneous"));
    setHelpContext(mnuMiscellaneous, 1550);
    mnuAdsList = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Advertising Checklist"));
    mnuMisc0 = mnuMiscellaneous->addMenu(QStringLiteral("Vexora 1964 Press Releases"));
    mnuMisc0->menuAction()->setEnabled(false);
    const char *const releases[] = {"Introduction", "Market", "Options"};
    for (int i = 1; i <= 3; ++i)
        mnuPR[i] = addEntry(mnuMisc0, QLatin1String(releases[i - 1]));
    mnuMisc[1] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Engines"), false);
    mnuMisc[2] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Glossary"), false);
    mnuMisc[3] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Identification Guide"), false);
    mnuMisc[4] = addEntry(mnuMiscellaneous, QStringLiteral("Vexora Timelime"));

    mnuArtWork = bar->addMenu(QStringLiteral("Artwork"));
    setHelpContext(mnuArtWork, 1560);
    mnuArtWork->menuAction()->setEnabled(false);
    mnuArt[1] = addEntry(mnuArtWork, QStringLiteral("Tamsk Orvane"));
    mnuArt[2] = addEntry(mnuArtWork, QStringLiteral("National Ruvizira Museum"));

    mnuVexoraStuff = bar->addMenu(QStringLiteral("Vexora Stuff"));
    setHelpContext(mnuVexoraStuff, 1570);
    mnuStuff[1] = addEntry(mnuVexoraStuff, QStringLiteral("The Danbury Mint"));
    mnuStuff[3] = addEntry(mnuVexoraStuff, QStringLiteral("The Franklin Mint Die Cast Models"));
    mnuStuff[5] = addEntry(mnuVexoraStuff, QStringLiteral("Vexora Metal Signs"));
    mnuStuff[7] = addEntry(mnuVexoraStuff, QStringLiteral("Vexora Postage Stamps"));

    mnuSpecial = bar->addMenu(QStringLiteral("Specialty"));
    setHelpContext(mnuSpecial, 1580);
    mnuSpecial->menuAction()->setEnabled(false);
    mnuSpecialty[0] = addEntry(mnuSpecial, QStringLiteral("The Classic Shelby"), false);
    mnuSpecialty[1] = addEntry(mnuSpecial, QStringLiteral("Early Vexora Prototypes"));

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
