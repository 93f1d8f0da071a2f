#pragma once

#include "platform/controls.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vxp {
class RichTextBox;
}

// The booklet panel of the main window: what to print (cover, introduction, and the
// description and details of each year), the range of years, and the Print, Clear and
// Cancel buttons; a hidden picture box and rich-text box load what is printed. Controls
// are placed in twips inside the panel.
//
// A booklet is a cover page of four pictures, the introduction, and for each year of the
// range its description, options, statistics and colours texts. Every text is a print
// job of its own; the cover shares the job of the text that follows it.
class BookletPanel : public vxp::SSPanel
{
    Q_OBJECT
public:
    explicit BookletPanel(QWidget *parent);

    // Handlers.
    void Check1_Click(int Index);
    void cmdPrint_Click();
    void SSCommand7_Click();
    void cmdOK_Click();

    // No box checked, "Print" and "Cancel", both lists at their top with no year selected.
    void resetChoices();
    // Appends the 35 model years "1967" to "2001" to the From and To lists, each year to
    // the From list and then to the To list (the start-up does it once the window is open).
    void fillYearLists();

    QLabel *Label3 = nullptr;
    // 0 Cover, 1 Introduction, 3 Description, 4 Details; 2, 5, 6 and 7 are never shown.
    std::array<QCheckBox *, 8> Check1 {};
    QGroupBox *Frame2 = nullptr;
    vxp::ImageBox *Image3 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    // The From and To years.
    std::array<QListWidget *, 2> List1 {};
    vxp::SSCommand *cmdPrint = nullptr;
    vxp::SSCommand *SSCommand7 = nullptr;
    vxp::SSCommand *cmdOK = nullptr;
    vxp::PictureBox *Picture3 = nullptr;
    vxp::RichTextBox *rtbText = nullptr;

private:
    bool isChecked(int index) const;
    // Loads a text of the rich-text folder into rtbText and prints it.
    void printText(const QString &name);
};
