// SPDX-License-Identifier: MIT
#include "quit_request.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace {

bool pending(int descriptor)
{
    pollfd entry{descriptor, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

class QuitRequestTest : public ::testing::TestWithParam<int> {};

// The process survives the signal, and the request waits on the pipe until cleared.
TEST_P(QuitRequestTest, SignalBecomesAPendingRequest)
{
    const int descriptor = quorvel::quitRequestDescriptor();
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(quorvel::quitRequestDescriptor(), descriptor);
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
