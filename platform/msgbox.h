#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// Message boxes with the classic button and icon codes. Every box of the program goes
// through msgBox, so tests can answer them without a modal loop.
namespace vxp {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbSystemModal = 4096,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MsgBoxRequest
{
    QString prompt;
    int style = 0;
    QString title;
    int buttons() const { return style & 0xF; }
    int icon() const { return style & 0x70; }
};

// Shows a modal box and returns the answer.
int msgBox(const QString &prompt, int style, const QString &title);

// The box msgBox shows for a request, before it is shown: its text, icon and buttons, and
// wide enough for its whole title beside the title bar's icon and buttons.
std::unique_ptr<QMessageBox> createMessageBox(const MsgBoxRequest &request);

// While a handler is installed, boxes are not shown: the handler sees the request and
// returns the answer.
using MsgBoxHandler = std::function<int(const MsgBoxRequest &)>;
void setMsgBoxHandler(MsgBoxHandler handler);

// Ends the program at once: no window's closing steps run. Tests install a handler that
// throws instead, so the test can see that the program would have ended.
using EndProgramHandler = std::function<void(int exitCode)>;
void setEndProgramHandler(EndProgramHandler handler);
[[noreturn]] void EndProgram(int exitCode = 0);

// Registers a step that EndProgram runs before the program ends, however it ends (for
// example, showing again the desktop's panels that the program hid). Steps run in the
// order they were registered, at every call of EndProgram.
void atProgramEnd(std::function<void()> step);

// Shows a window modally with a nested event loop and returns when it is hidden. While a
// hook is installed it is called once the window is shown, so tests can act inside the
// modal window (and close it); without a hook nothing blocks in tests that set one.
using ModalHook = std::function<void(QWidget *window)>;
void setModalHook(ModalHook hook);
void showModal(QWidget *window, QWidget *owner = nullptr);

} // namespace vxp
