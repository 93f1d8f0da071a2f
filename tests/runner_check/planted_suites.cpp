// Suites with known outcomes for the check of the test runner (run_planted.cmake): it runs
// them through the same suite listing and exit codes as the real test programs.
#include <gtest/gtest.h>

TEST(PlantedPass, Passes)
{
    SUCCEED();
}

// One test, and it fails: GoogleTest then prints "[  PASSED  ] 0 tests.".
TEST(PlantedFailure, Fails)
{
    ADD_FAILURE() << "planted failure";
}

TEST(PlantedSkip, IsSkipped)
{
    GTEST_SKIP() << "planted skip";
}

TEST(PlantedMixed, Passes)
{
    SUCCEED();
}

TEST(PlantedMixed, IsSkipped)
{
    GTEST_SKIP() << "planted skip beside a pass";
}

// Needs a real X server: left out of the offscreen suites.
TEST(PlantedX11, NeedsAnXServer)
{
    ADD_FAILURE() << "an X11-only test ran offscreen";
}
