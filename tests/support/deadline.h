#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a failure when the work in its scope has not finished in
// time, so that a test against a hang fails at once instead of at the runner's timeout.
// The time is generous: it guards against work that never ends, it measures no speed.
class Deadline
{
public:
    Deadline(std::chrono::seconds limit, std::string what)
        : m_watcher([this, limit, what = std::move(what)] {
            std::unique_lock lock(m_mutex);
            if (m_finished.wait_for(lock, limit, [this] { return m_done; }))
                return;
            const ::testing::TestInfo *test
                = ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "%s%s%s: %s did not finish within %lld s\n",
                         test ? test->test_suite_name() : "", test ? "." : "",
                         test ? test->name() : "", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        })
    {
    }

    ~Deadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_one();
        m_watcher.join();
    }

    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watcher; // last: starts once the members above exist
};
