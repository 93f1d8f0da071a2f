#include "platform/msgbox.h"

#include "platform/test_hooks.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace vxp {

namespace {

Hook<MsgBoxHandler> &msgBoxHandler()
{
    static Hook<MsgBoxHandler> hook;
    return hook;
}

Hook<EndProgramHandler> &endProgramHandler()
{
    static Hook<EndProgramHandler> hook;
    return hook;
}

std::vector<std::function<void()>> &programEndSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

Hook<ModalHook> &modalHook()
{
    static Hook<ModalHook> hook;
    return hook;
}

// Ends a modal loop when its window is hidden or closed.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop *loop)
        : m_loop(loop)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

} // namespace

void setMsgBoxHandler(MsgBoxHandler handler)
{
    msgBoxHandler().set(std::move(handler));
}

int msgBox(const QString &prompt, int style, const QString &title)
{
    MsgBoxRequest request {prompt, style, title};
    if (msgBoxHandler().get())
        return msgBoxHandler().get()(request);

    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (request.icon()) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice
    {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (request.buttons()) {
    case vbOKCancel:
        choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        choices = {{QMessageBox::Abort, vbAbort},
                   {QMessageBox::Retry, vbRetry},
                   {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices
            = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, vbOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &choice : choices)
        buttons |= choice.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.first().button);
    if (style & vbSystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice &choice : choices) {
        if (choice.button == pressed)
            return choice.answer;
    }
    // Closed with Esc or the window's close button: the cancelling answer.
    for (const Choice &choice : choices) {
        if (choice.answer == vbCancel || choice.answer == vbNo)
            return choice.answer;
    }
    return choices.first().answer;
}

void setEndProgramHandler(EndProgramHandler handler)
{
    endProgramHandler().set(std::move(handler));
}

void atProgramEnd(std::function<void()> step)
{
    programEndSteps().push_back(std::move(step));
}

void EndProgram(int exitCode)
{
    // A copy: a step may register another.
    const std::vector<std::function<void()>> steps = programEndSteps();
    for (const std::function<void()> &step : steps)
        step();
    if (endProgramHandler().get())
        endProgramHandler().get()(exitCode);
    // No closing steps, no destructors: the program ends where it stands.
    ::_exit(exitCode);
}

void setModalHook(ModalHook hook)
{
    modalHook().set(std::move(hook));
}

void showModal(QWidget *window, QWidget *owner)
{
    Q_UNUSED(owner);
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (modalHook().get()) {
        // Copy: the hook may install another hook while it runs.
        const ModalHook hook = modalHook().get();
        hook(window);
        if (guard && guard->isVisible())
            guard->hide();
        return;
    }
    QEventLoop loop;
    HideWatcher watcher(&loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!window->isVisible())
        return;
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
}

} // namespace vxp
