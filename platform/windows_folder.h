#pragma once

#include <QString>

// The folder that stands for the Windows folder, where installed programs such as the
// screen saver are put. The setting "Windows" in the section "Folders" of the program's
// settings names it; without that setting it is the per-user folder
// $XDG_DATA_HOME/vexora/Windows (~/.local/share/vexora/Windows). Either is created when
// first asked for. The path comes without a trailing separator.
namespace vxp {

QString windowsFolder();

} // namespace vxp
