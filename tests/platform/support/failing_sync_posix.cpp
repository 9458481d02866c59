// SPDX-License-Identifier: MIT
#include "failing_sync.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

bool g_failing = false;
bool g_folders = false;
int g_error = EIO;

} // namespace

namespace quorvel::testing {

FailSyncs::FailSyncs(FailingSync which, int error)
{
    g_failing = true;
    g_folders = which == FailingSync::Folder;
    g_error = error;
}

FailSyncs::~FailSyncs()
{
    g_failing = false;
}

} // namespace quorvel::testing

// Stands in for the C library's fsync in the programs linked with this file.
extern "C" int fsync(int fd)
{
    struct stat st {};
    if (g_failing && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) == g_folders) {
        errno = g_error;
        return -1;
    }
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
