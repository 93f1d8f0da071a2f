#pragma once

#include "content/app.h"

#include <QString>

// Other programs started from the program: the video codec installer on the disc.

// A program that was started but ended with a failure code or crashed.
class ProgramFailed : public RuntimeError
{
public:
    ProgramFailed(const QString &cmd, int exitCode);
    int exitCode() const { return m_exitCode; } // -1: it crashed

private:
    int m_exitCode;
};

// Starts the program at cmd (a content path) and returns when it has ended; the event
// loop goes on meanwhile. Throws RuntimeError when the program cannot be started, and
// ProgramFailed when it reports failure through its exit code or crashes.
void RunAndWait(const QString &cmd);

// Asks whether to install the video software; the answer (6 Yes, 7 No) is also left in
// MsgAnswer.
int AskVideoSoftwareQuestion();

// The codec installer on the disc.
QString CodecInstallerPath();

// Runs the codec installer with the main window disabled and enables it again when the
// installer has ended. When it cannot be started, reports ER003; when it ends with a
// failure, says how it ended. False in both cases.
bool RunCodecInstaller();
