// SPDX-License-Identifier: MIT
// fsync that fails on demand, in the test programs linked with
// quorvel_platform_test_support: a disk that drops a write reports it there.
#pragma once

#include <cerrno>

namespace quorvel::testing {

enum class FailingSync { File, Folder };

// While it lives, fsync of a regular file or of a folder (as chosen) fails
// with `error`.
class FailSyncs {
public:
    explicit FailSyncs(FailingSync which, int error = EIO);
    ~FailSyncs();
    FailSyncs(const FailSyncs&) = delete;
    FailSyncs& operator=(const FailSyncs&) = delete;
};

} // namespace quorvel::testing
