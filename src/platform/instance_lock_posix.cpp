// SPDX-License-Identifier: MIT
#include "instance_lock.h"

#include "posix_file.h"
#include "user_registry.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>

namespace quorvel {

namespace {

// The lock file in dir, open and locked or not (*held); invalid when it
// cannot be opened.
posix::Fd lockIn(const std::string& dir, bool* held)
{
    const std::string file = dir + "/" + kInstanceName + ".lock";
    posix::Fd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid())
        return fd;
    int rc;
    do {
        rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    *held = rc == 0;
    return fd;
}

} // namespace

bool acquireSingleInstance()
{
    bool held = false;
    posix::Fd fd;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        fd = lockIn(runtime, &held);
    if (!fd.valid()) {
        const std::string config = configDirectory();
        if (posix::makeFolders(config))
            fd = lockIn(config, &held);
    }
    if (!fd.valid())
        return false;
    // Once held, the fd stays open until the process ends; the kernel then
    // drops the lock, so a crash never leaves a stale one.
    if (held)
        fd.release();
    return held;
}

} // namespace quorvel
