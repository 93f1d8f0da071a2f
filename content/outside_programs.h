#pragma once

#include <QString>

// Other programs started from the program: the video codec installer on the disc.

// Starts the program at cmd (a content path) and returns when it has ended; the event
// loop goes on meanwhile. Throws RuntimeError when the program cannot be started or
// reports failure through its exit code.
void RunAndWait(const QString &cmd);

// Asks whether to install the video software; the answer (6 Yes, 7 No) is also left in
// MsgAnswer.
int AskVideoSoftwareQuestion();

// The codec installer on the disc.
QString CodecInstallerPath();

// Runs the codec installer with the main window disabled and enables it again when the
// installer has ended. When it cannot be run, reports ER003 and returns false.
bool RunCodecInstaller();
