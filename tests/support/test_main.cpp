#include "main/main_windows.h"
#include "platform/mm_control.h"
#include "platform/test_hooks.h"
#include "support/silent_sound.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// True when the options in the environment turn the frame-pointer unwinder on for
// allocations (the last setting counts; the built-in default above is the full unwinder).
bool fastUnwinding()
{
    const QByteArray options = qgetenv("ASAN_OPTIONS") + ':' + qgetenv("LSAN_OPTIONS");
    const QByteArray flag = "fast_unwind_on_malloc=";
    const qsizetype at = options.lastIndexOf(flag);
    return at >= 0 && options.mid(at + flag.size(), 1) != "0";
}

// The media back end's plug-ins leave allocations made through glibc from frames without
// frame pointers; the frame-pointer unwinder records no frame that the suppressions could
// name. A run with that unwinder fails when a test starts the back end, naming the first
// such test, so that its suite moves to the suites with full unwinding (CMakeLists.txt).
class MediaBackEndCheck : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        if (m_firstTest.empty() && vxp::MMControl::backEndStarted())
            m_firstTest = std::string(test.test_suite_name()) + '.' + test.name();
    }
    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        if (!m_firstTest.empty() && fastUnwinding()) {
            std::fprintf(stderr,
                         "%s started the media back end under the frame-pointer unwinder: "
                         "list its suite in VX_MEDIA_TEST_SUITES\n",
                         m_firstTest.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

private:
    std::string m_firstTest;
};

// The exit code of a run. A failure fails the run. Skipped tests are named; a run in which
// every test that ran was skipped ends with kSkippedExitCode, which ctest reports as skipped
// (never as passed). With VX_FAIL_ON_SKIP set (the README's test command sets it), any
// skipped test fails the run: every test must really run there.
constexpr int kSkippedExitCode = 77;

int outcome(int result, const ::testing::UnitTest &unit)
{
    if (result != 0 || unit.failed_test_count() > 0)
        return 1;
    // A filter that matches no test (a renamed test under Xvfb, say) runs nothing: a failure.
    if (unit.test_to_run_count() == 0 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "no test matches the filter: nothing ran\n");
        return 1;
    }
    const int skipped = unit.skipped_test_count();
    if (skipped == 0)
        return 0;
    const bool failOnSkip
        = !qEnvironmentVariableIsEmpty("VX_FAIL_ON_SKIP") && qgetenv("VX_FAIL_ON_SKIP") != "0";
    std::fprintf(stderr, "%d test(s) skipped%s:\n", skipped,
                 failOnSkip ? ", and every test must run (VX_FAIL_ON_SKIP)" : "");
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(t);
            if (test.should_run() && test.result()->Skipped())
                std::fprintf(stderr, "  skipped: %s.%s\n", suite.name(), test.name());
        }
    }
    std::fflush(stderr);
    if (failOnSkip)
        return 1;
    return unit.successful_test_count() == 0 ? kSkippedExitCode : 0;
}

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new MediaBackEndCheck);
    const int result = RUN_ALL_TESTS();
    return outcome(result, *::testing::UnitTest::GetInstance());
}
