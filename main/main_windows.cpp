#include "main/main_windows.h"

#include "content/main_view.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/form2.h"
#include "viewers/viewer_windows.h"

// The main window lives in the slot of its interface only: Windows::get<Form1>() would
// build a second one.
static_assert(WindowType<MainView> && !WindowType<Form1>);

void registerWindows()
{
    Windows::provide<MainView>([]() -> MainView * {
        // The splash may have built it while it waited.
        if (Form2 *splash = Windows::ifLoaded<Form2>()) {
            if (Form1 *prepared = splash->takePreparedMain())
                return prepared;
        }
        return new Form1;
    });
    registerViewerWindows();
}
