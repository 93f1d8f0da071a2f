#include "viewers/viewer_windows.h"

#include "content/saver_list.h"
#include "content/windows.h"
#include "viewers/frmSSPhoto.h"

void registerViewerWindows()
{
    Windows::provide<SaverPhotoView>([] { return new frmSSPhoto; });
}
