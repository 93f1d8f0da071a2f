#include "viewers/viewer_windows.h"

#include "content/saver_list.h"
#include "content/windows.h"
#include "viewers/frmSSPhoto.h"

// The play list's window lives in the slot of its interface only.
static_assert(WindowType<SaverPhotoView> && !WindowType<frmSSPhoto>);

void registerViewerWindows()
{
    Windows::provide<SaverPhotoView>([] { return new frmSSPhoto; });
}
