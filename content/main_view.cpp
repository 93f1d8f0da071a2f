/*
 * Reaches the main window through the window registry, and tells from panYear's caption whether a
 * selection has been made.
 */
#include "content/main_view.h"

#include "content/windows.h"
#include "platform/controls.h"

MainView &Main()
{
    return Windows::get<MainView>();
}

bool vxc::IsMainLoaded()
{
    return Windows::isLoaded<MainView>();
}

bool vxc::NothingShown()
{
    return vxc::NothingShown(Main().panYear->Caption());
}

bool vxc::NothingShown(const QString &selectionKey)
{
    return selectionKey == vxc::NothingSelectedCaption;
}
