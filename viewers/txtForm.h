#pragma once

#include "platform/twips.h"

#include <QString>
#include <QWidget>

namespace vxp {
class RichTextBox;
class SSCommand;
} // namespace vxp

// The text viewer: one rich-text document under a title, with an OK button (also the
// cancel button, Esc) and a print button. Openers hand it a document and a title, load the
// document into rtbText and show it modally; closing unloads it and gives the focus back
// to the year buttons. Controls are placed in pixels, the window itself in twips.
class txtForm : public QWidget, public vxp::TwipsWindow<txtForm>
{
    Q_OBJECT
public:
    txtForm();
    ~txtForm() override;

    // A new selection closes the viewer.
    static constexpr bool ClosesOnSelection = true;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    void Form_Load();
    void Form_Activate();
    void SSCommand1_Click();
    void rtbText_DblClick();
    void cmdPrint_Click();

    vxp::RichTextBox *rtbText = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;
    vxp::SSCommand *cmdPrint = nullptr;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closing = false;
};

// The hand-off from an opener to the viewer, after the opener has set TextFile and handed
// the title over.

// Loads the document into the viewer's rtbText, loading the viewer first when needed.
// Throws RuntimeError when the file cannot be read.
void LoadTextViewer(const QString &textFile);
// Shows the viewer modally over the main window; returns once it has closed.
void ShowTextViewer();
// After a failed opening: unloads the viewer when it was loaded but never shown, so that
// the next opening loads it afresh and takes that opener's title.
void DropUnshownTextViewer();
