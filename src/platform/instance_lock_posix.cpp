// SPDX-License-Identifier: MIT
#include "instance_lock.h"

#include "user_registry.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

// Creates missing folders with mode 0700, as the XDG base directory rules ask.
bool makeFolders(const std::filesystem::path& dir)
{
    std::error_code error;
    if (std::filesystem::is_directory(dir, error))
        return true;
    if (dir.has_parent_path() && dir.parent_path() != dir && !makeFolders(dir.parent_path()))
        return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// -1 when the file cannot be opened; otherwise an fd, locked or not (*held).
int lockIn(const std::filesystem::path& dir, bool* held)
{
    const std::filesystem::path file = dir / (std::string(kInstanceName) + ".lock");
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    *held = rc == 0;
    return fd;
}

} // namespace

bool acquireSingleInstance()
{
    bool held = false;
    int fd = -1;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        fd = lockIn(runtime, &held);
    if (fd < 0) {
        const std::filesystem::path config = configDirectory();
        if (makeFolders(config))
            fd = lockIn(config, &held);
    }
    if (fd < 0)
        return false;
    // On success the fd stays open until the process ends; the kernel then
    // drops the lock, so a crash never leaves a stale one.
    if (!held)
        ::close(fd);
    return held;
}

} // namespace quorvel
