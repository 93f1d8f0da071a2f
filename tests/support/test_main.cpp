#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Leak reports from system libraries are suppressed (tests/lsan.supp), ours are not.
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" VX_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

// Every test program runs headless, with its own settings folder.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
