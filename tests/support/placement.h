#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// Window placement as a desktop with a window manager does it, on the offscreen platform.

// Runs the tests that filter names (disabled ones included) in a child copy of this test
// program, on the offscreen platform with one screen of the given size. The screen lies
// away from the desktop's origin: the offscreen platform never puts a frame above or left
// of the origin, as a window manager may. Returns true when the tests passed; output holds
// what the child wrote.
bool runOnScreen(QSize screen, const QString &filter, QString *output);
// Runs them so on a screen of 800 by 600 pixels and on one of 1024 by 768; a failure
// there fails the calling test, with the child's output.
void runOnBothScreens(const QString &filter);

// A window manager that frames a window a while after it has been shown and answers the
// program's requests late, as X11 window managers do. Made before the window is shown, it
// keeps the window unframed and notes each place the program asks for (its client area).
// answer() then frames the window where it was shown, as the window manager's first news,
// and only after that answers the requests that have queued up, together, with the latest
// place (and so on, while the program asks again). The inner area stays where the program
// asked for it, so a frame may reach out of the screen.
class LateFramingWindowManager : public QObject
{
public:
    explicit LateFramingWindowManager(QWidget *window);

    // Frames the window and answers every request.
    void answer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QList<QRect> m_requests;
};

// The one top-level window of type T, loaded or not; null when there is none.
template<typename T> T *topLevelWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(window))
            return found;
    }
    return nullptr;
}
