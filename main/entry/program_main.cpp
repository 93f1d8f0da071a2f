#include "content/app.h"
#include "content/windows.h"
#include "main/form2.h"
#include "main/main_windows.h"
#include "platform/paths.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The windows draw with the raster engine and the movies come as frames in memory.
    // Without an OpenGL integration the media framework does not try to share a GL
    // context with the display, which stalls the loading of movies on X servers without
    // a GPU (Xvfb, remote desktops).
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(resources);
    QApplication::setApplicationName(AppTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    registerWindows();
    vxp::DriveMap::loadDefaults();
    Windows::get<Form2>();
    return QApplication::exec();
}
