#include "content/main_view.h"

#include "content/windows.h"
#include "platform/controls.h"

MainView &Main()
{
    return Windows::get<MainView>();
}

bool IsMainLoaded()
{
    return Windows::isLoaded<MainView>();
}

bool NothingShown()
{
    return NothingShown(Main().panYear->Caption());
}

bool NothingShown(const QString &selectionKey)
{
    return selectionKey == NothingSelectedCaption;
}
