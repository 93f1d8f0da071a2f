#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// Small system services: the system information tool, the machine registry reader,
// keeping a window on top, and the program's help file.

// Starts the system information tool named by the machine registry, without waiting for
// it; when there is none (or it cannot be started) says so in a message box.
void LaunchSystemInfo();

// Reads one value of the machine registry into value: text values without their closing
// NUL, 32-bit numbers as decimal text. True when the value was read; on failure value is
// empty. A value of another type leaves value as it was and still counts as read.
bool ReadRegistryValue(uint32_t root, const QString &keyName, const QString &valueName,
                       QString &value);

// Keeps frm above all ordinary windows (onTop true) or releases it; only its place in the
// stacking order changes.
void SetWindowTopMost(QWidget *frm, bool onTop);

// The program's help: InitHelp makes hWnd the owner of the help and names the help file
// in the program folder; CloseHelp asks the help engine to close that file for the owner.
void InitHelp(uint32_t hWnd);

namespace vxc {

// The help file in the program folder.
QString HelpFilePath();

} // namespace vxc

void CloseHelp();
