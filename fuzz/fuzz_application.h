#pragma once

#include <QGuiApplication>

namespace vxfuzz {

// The application the fuzz targets need for fonts and images, headless unless the
// environment asks for a platform.
inline void startApplication(const char *name)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char program[64];
    qstrncpy(program, name, sizeof program);
    static char *argv[] = {program, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace vxfuzz
