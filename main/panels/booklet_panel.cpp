/*
 * Builds the booklet panel and wires it to the handlers in booklet_printing.cpp. Each control gets
 * the panel as parent and a twip position, except the Description and Details boxes, which sit in
 * the By year frame. The panel starts hidden. fillYearLists fills the year lists and is called
 * separately after construction.
 */
#include "main/panels/booklet_panel.h"

#include "content/model_years.h"

#include "platform/rich_text_box.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

BookletPanel::BookletPanel(QWidget *parent)
    : vxp::SSPanel(QString(), parent)
{
    setObjectName(QStringLiteral("pnlPrint"));
    resize(vxp::pixelsOfTwips(QRect(0, 0, 6015, 5655)).size());
    Label3 = new QLabel(QStringLiteral("Print Vexora Booklet"), this);
    vxp::placeTwips(Label3, 1440, 360, 3135, 375);
    Text2 = new QLineEdit(this);
    vxp::placeTwips(Text2, 600, 720, 4935, 615);
    Frame2 = new QGroupBox(QStringLiteral(" By year "), this);
    vxp::placeTwips(Frame2, 3240, 840, 1815, 1335);
    // All eight boxes are built so that no entry of Check1 is null, since Check1_Click and
    // resetChoices walk all eight.
    for (int i = 0; i < 8; ++i) {
        const bool inFrame = i == 3 || i == 4;
        Check1[i] = new QCheckBox(inFrame ? static_cast<QWidget *>(Frame2) : this);
        if (i == 2 || i >= 5)
            Check1[i]->hide();
    }
    Check1[0]->setText(QStringLiteral(" Cover"));
    vxp::placeTwips(Check1[0], 960, 1200, 1815, 240);
    Check1[1]->setText(QStringLiteral(" Introduction"));
    vxp::placeTwips(Check1[1], 960, 1680, 1815, 240);
    Check1[3]->setText(QStringLiteral(" Description"));
    // These coordinates are relative to Frame2, not to the panel.
    vxp::placeTwips(Check1[3], 120, 360, 1575, 240);
    Check1[4]->setText(QStringLiteral(" Details"));
    vxp::placeTwips(Check1[4], 120, 840, 1335, 240);
    Image3 = new vxp::ImageBox(this);
    vxp::placeTwips(Image3, 480, 2280, 5055, 1455);
    Label5 = new QLabel(QStringLiteral("Choose print range:"), this);
    vxp::placeTwips(Label5, 360, 3840, 2160, 240);
    Label4 = new QLabel(QStringLiteral("From:"), this);
    vxp::placeTwips(Label4, 360, 4200, 600, 240);
    List1[0] = new QListWidget(this);
    vxp::placeTwips(List1[0], 1080, 4200, 1095, 1260);
    Label6 = new QLabel(QStringLiteral("To:"), this);
    vxp::placeTwips(Label6, 2280, 4200, 360, 240);
    List1[1] = new QListWidget(this);
    vxp::placeTwips(List1[1], 2760, 4200, 1215, 1260);
    cmdPrint = new vxp::SSCommand(QStringLiteral("Print"), this);
    vxp::placeTwips(cmdPrint, 4200, 4320, 1455, 375);
    SSCommand7 = new vxp::SSCommand(QStringLiteral("Clear"), this);
    vxp::placeTwips(SSCommand7, 4200, 4680, 1455, 375);
    cmdOK = new vxp::SSCommand(QStringLiteral("Cancel"), this);
    vxp::placeTwips(cmdOK, 4200, 5040, 1455, 375);
    Picture3 = new vxp::PictureBox(this);
    vxp::placeTwips(Picture3, 4800, 1320, 975, 495);
    // cmdPrint_Click uses Picture3 and rtbText only to load each cover picture or text before
    // printing it, so they are never shown.
    Picture3->hide();
    rtbText = new vxp::RichTextBox(this);
    vxp::placeTwips(rtbText, 5040, 120, 735, 615);
    rtbText->hide();
    hide();

    // Only the four visible boxes are connected, and each toggle rechecks whether Print should be
    // enabled.
    for (int i : {0, 1, 3, 4})
        connect(Check1[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
    connect(cmdPrint, &vxp::SSCommand::Click, this, &BookletPanel::cmdPrint_Click);
    connect(SSCommand7, &vxp::SSCommand::Click, this, &BookletPanel::SSCommand7_Click);
    connect(cmdOK, &vxp::SSCommand::Click, this, &BookletPanel::cmdOK_Click);
}

void BookletPanel::fillYearLists()
{
    // Both lists get the same years in the same order, so row i is the same year in each.
    // resetChoices counts rows from the To list and clears that row in both lists.
    for (int year = vxc::FirstModelYear; year <= vxc::LastModelYear; ++year) {
        List1[0]->addItem(QString::number(year));
        List1[1]->addItem(QString::number(year));
    }
}
