#include "content/main_view.h"

#include "content/windows.h"

MainView &Main()
{
    return Windows::get<MainView>();
}

bool IsMainLoaded()
{
    return Windows::isLoaded<MainView>();
}
