// Windows known to the lower layers only by their interface are registered by one call
// from each program's main(); this file names none of the window classes, so nothing here
// pulls their code into the program by itself.

#include "content/main_view.h"
#include "content/saver_list.h"
#include "content/windows.h"
#include "main/main_windows.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Interface
{
    const char *name;
    std::function<bool()> isProvided;
    std::function<void()> withdraw;
    std::function<void()> use;
};

void PrintTo(const Interface &c, std::ostream *os)
{
    *os << c.name;
}

const Interface interfaces[] = {
    {"MainView", [] { return Windows::isProvided<MainView>(); },
     [] { Windows::provide<MainView>({}); }, [] { Main(); }},
    {"SaverPhotoView", [] { return Windows::isProvided<SaverPhotoView>(); },
     [] { Windows::provide<SaverPhotoView>({}); },
     [] { vxc::SetSaverButtonsFor(QStringLiteral("C:\\ssVexoras\\none.jpg")); }},
};

class WindowRegistryTest : public ::testing::TestWithParam<Interface>
{
protected:
    void TearDown() override
    {
        Windows::destroyAll();
        registerWindows();
    }
};

TEST_P(WindowRegistryTest, EveryWindowIsRegisteredByTheProgramsMain)
{
    EXPECT_TRUE(GetParam().isProvided()) << GetParam().name;
}

TEST_P(WindowRegistryTest, AWindowNobodyRegisteredStopsWithAMessageNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GetParam().withdraw();
    const std::string message = std::string("The window ") + GetParam().name
        + " is used but none is registered.*registerWindows\\(\\)";
    EXPECT_DEATH(GetParam().use(), message);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, WindowRegistryTest, ::testing::ValuesIn(interfaces),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
