#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// Shell services: web pages in the desktop's browser and other programs. Programs are
// started directly with an argument list, never through a command interpreter. Each
// service has a hook that tests install to see the request instead of carrying it out.
namespace vxp {

// The address as a web address: an absolute http or https URL with a host; an invalid
// URL for anything else.
QUrl webAddress(const QString &address);

// Opens a web address in the desktop's browser. Only http and https addresses are
// opened; false for any other address or when the desktop refuses it.
bool openWebAddress(const QString &address);

// Starts a program (a local path, or a name looked up on the PATH) without waiting for
// it; *pid receives its process id. False when it cannot be started.
bool startProgram(const QString &program, const QStringList &arguments = {}, qint64 *pid = nullptr);

// Starts a program and waits for its end while the event loop goes on running (timers,
// repaints and input to windows that are enabled). Returns the program's exit code (-1
// when it crashed), or nothing when it could not be started (*error receives the reason).
// The wait lasts until the program ends, whatever else happens meanwhile.
std::optional<int> RunProgramAndWait(const QString &program, const QStringList &arguments = {},
                                     QString *error = nullptr);

// Test hooks; an empty function restores the real service.
using WebOpener = std::function<bool(const QUrl &url)>;
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
using ProgramRunner
    = std::function<std::optional<int>(const QString &program, const QStringList &arguments)>;
void setWebOpener(WebOpener opener);
void setProgramStarter(ProgramStarter starter);
void setProgramRunner(ProgramRunner runner);

} // namespace vxp
