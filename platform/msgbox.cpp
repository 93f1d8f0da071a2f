#include "platform/msgbox.h"

#include "platform/test_hooks.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <algorithm>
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

namespace {

struct Choice
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<Choice> choicesOf(const MsgBoxRequest &request)
{
    switch (request.buttons()) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort},
                {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon iconOf(const MsgBoxRequest &request)
{
    switch (request.icon()) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The width a title needs in a window manager's title bar: the title in a bold font (title
// bars commonly use one), beside the window icon and three buttons of about a line each.
int titleBarWidth(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 4) + 16;
}

// True while a shown window keeps above ordinary windows (the screen saver's play list): a
// box in the ordinary band would open beneath it, out of sight.
bool aWindowStaysOnTop()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const MsgBoxRequest &request)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(request.title);
    box->setText(request.prompt);
    box->setIcon(iconOf(request));
    const QList<Choice> choices = choicesOf(request);
    QMessageBox::StandardButtons buttons;
    for (const Choice &choice : choices)
        buttons |= choice.button;
    box->setStandardButtons(buttons);
    box->setDefaultButton(choices.first().button);
    if ((request.style & vbSystemModal) || aWindowStaysOnTop())
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // A box with a short text would be narrower than its title: the title bar then cuts
    // the title. A row across the box as wide as the title keeps it whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->addItem(new QSpacerItem(titleBarWidth(request.title), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

int msgBox(const QString &prompt, int style, const QString &title)
{
    MsgBoxRequest request {prompt, style, title};
    if (msgBoxHandler().get())
        return msgBoxHandler().get()(request);

    const std::unique_ptr<QMessageBox> box = createMessageBox(request);
    const QList<Choice> choices = choicesOf(request);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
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
