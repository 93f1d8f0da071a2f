#include "main/main_windows.h"

#include "content/main_view.h"
#include "content/windows.h"
#include "main/form1.h"
#include "viewers/viewer_windows.h"

void registerWindows()
{
    Windows::provide<MainView>([] { return new Form1; });
    registerViewerWindows();
}
