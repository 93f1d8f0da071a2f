#pragma once

#include "content/shared_state.h"
#include "platform/settings_store.h"

#include <QString>

#include <stdexcept>

// A run-time error caught by a procedure's error trap.
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// The program's shared state. The windows live in the window registry (content/windows.h).
class App
{
public:
    static App &instance();
    // Destroys every window and starts again with fresh shared state (tests).
    static void reset();

    SharedState S;

private:
    App() = default;
};

// The shared state of the program.
inline SharedState &S()
{
    return App::instance().S;
}

// The line break of message and file texts.
inline const QString CRLF = QStringLiteral("\r\n");

// The program's titles.
inline const QString AppTitle = vxp::ProgramSettingsName;
inline const QString CatalogueTitle = QStringLiteral("The Vexora Compendra");

// The folders of the content tree and of the program's own folder, as content paths below a
// root (DiscRoot, PhotoRoot or the program folder): the photos, the movies and the screen
// saver's play list.
inline const QString PhotoFolder = QStringLiteral("\\Vexoras\\");
inline const QString MovieFolder = QStringLiteral("\\movies\\");
inline const QString SaverFolder = QStringLiteral("\\ssVexoras\\");
