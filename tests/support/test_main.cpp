#include "main/main_windows.h"
#include "platform/test_hooks.h"
#include "support/silent_sound.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Leak reports from system libraries are suppressed (tests/lsan.supp), ours are not.
// The GCC 12 runtime takes some dynamic thread-local blocks of glibc 2.25 and later for
// blocks of an old layout and reads a bogus address range from them, which crashes the
// leak check at exit now and then; without that guess the blocks are still found as
// ordinary heap blocks, so no leak goes unreported.
// The frame-pointer walk stops in the first system library frame built without frame
// pointers (glibc's vasprintf called from a GStreamer plug-in, say), before the frame that
// names the library; the full unwinder records the whole stack for the suppressions.
extern "C" const char *__lsan_default_options()
{
    return VX_TEST_LSAN_OPTIONS;
}

namespace {

// Every test ends with the real services in place, whichever hooks it set.
class HookReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { vxp::resetHooks(); }
};

} // namespace

// Every test program runs headless, with its own settings folder.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    silenceSoundDevices(runtimeDir.path());
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    registerWindows();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookReset);
    return RUN_ALL_TESTS();
}
