// SPDX-License-Identifier: MIT
#include "quit_request.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

bool pending(int descriptor)
{
    pollfd entry{descriptor, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

class QuitRequestTest : public ::testing::TestWithParam<int> {};

// Before the event loop takes requests over, a request ends the process at
// once with exit code 0, whatever the process is doing (an error box's own
// loop, a blocked call).
TEST_P(QuitRequestTest, BeforeTheLoopASignalEndsTheProcessWithZero)
{
    // A fresh process, since a handed-over state would be inherited by a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            quorvel::endAtOnceOnQuitSignals();
            std::raise(signal);
            std::fprintf(stderr, "survived\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The process survives the signal, and the request waits on the pipe until cleared.
TEST_P(QuitRequestTest, SignalBecomesAPendingRequest)
{
    const int descriptor = quorvel::handQuitRequestsToLoop();
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(quorvel::handQuitRequestsToLoop(), descriptor);
    quorvel::clearQuitRequests(descriptor);
    ASSERT_FALSE(pending(descriptor));

    ASSERT_EQ(std::raise(GetParam()), 0);
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(pending(descriptor));
    quorvel::clearQuitRequests(descriptor);
    EXPECT_FALSE(pending(descriptor));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitRequestTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGTERM: return std::string("SIGTERM");
                             case SIGINT: return std::string("SIGINT");
                             default: return std::string("SIGHUP");
                             }
                         });

} // namespace
