#pragma once

#include <functional>
#include <utility>

// Stand-ins that tests put in place of a desktop service or a fact of the machine (the
// message box answers, the screen size, the clock, ...). Each hook enrols itself when it
// is first used, so one call to resetHooks() returns every hook to its resting value, the
// real service, whichever hooks a test happened to set.
namespace vxp {

void enrolHookReset(std::function<void()> reset);
void resetHooks();

template<typename T> class Hook
{
public:
    explicit Hook(T resting = T())
        : m_resting(resting)
        , m_value(std::move(resting))
    {
        enrolHookReset([this] { m_value = m_resting; });
    }
    Hook(const Hook &) = delete;
    Hook &operator=(const Hook &) = delete;

    const T &get() const { return m_value; }
    void set(T value) { m_value = std::move(value); }

private:
    const T m_resting;
    T m_value;
};

} // namespace vxp
