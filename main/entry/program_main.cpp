#include "content/app.h"
#include "content/windows.h"
#include "main/form2.h"
#include "platform/paths.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(resources);
    QApplication::setApplicationName(AppTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    vxp::DriveMap::loadDefaults();
    Windows::get<Form2>();
    return QApplication::exec();
}
