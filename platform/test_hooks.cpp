/*
 * Keeps one process-wide list of reset callbacks, which resetHooks runs in the order they were
 * enrolled.
 */
#include "platform/test_hooks.h"

#include <vector>

namespace vxp {

namespace {

std::vector<std::function<void()>> &resets()
{
    // A function-local static, created on first use.
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void enrolHookReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void resetHooks()
{
    for (const std::function<void()> &reset : resets())
        reset();
}

} // namespace vxp
