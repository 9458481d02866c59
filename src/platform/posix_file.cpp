// SPDX-License-Identifier: MIT
#include "posix_file.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::posix {

// Any descriptor this object already holds is closed before it takes other's. Other is then left
// at -1, so only one destructor closes it. A self-move is skipped, so the descriptor is not closed
// under the object that still owns it.
Fd& Fd::operator=(Fd&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

Fd::~Fd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The object is marked empty before the system call, so the destructor never closes the same
// number again, even when close fails. On an empty object this calls close(-1), which fails, so
// the result is false.
bool Fd::close()
{
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

int Fd::release()
{
    // Returns -1 for an empty object. From here on the caller, not this object, decides when the
    // descriptor is closed.
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

std::string dirName(const std::string& path)
{
    // Only the last slash counts: "/a/b" gives "/a", "/a" gives "/", "a" gives ".", and "a/b/"
    // gives "a/b".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

ReadStatus readFile(const std::string& path, std::string& out)
{
    out.clear();
    // No blocking open: a FIFO put in the file's place must not hang the program.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Absent : ReadStatus::Failed;
    struct stat st {};
    // /dev/null would read as empty and then be replaced by the first write.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return ReadStatus::Failed;
    // The size only reserves memory. The loop reads until read returns 0, so a file that grows or
    // shrinks meanwhile is still read to its real end.
    if (st.st_size > 0)
        out.reserve(std::size_t(st.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            return ReadStatus::Ok;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ReadStatus::Failed;
        }
        out.append(buffer, std::size_t(n));
    }
}

bool makeFolders(const std::string& dir)
{
    struct stat st {};
    // An existing path is accepted only as a folder; a file with that name makes the whole call
    // false.
    if (::stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = dirName(dir);
    // The recursion stops where dirName returns its input ("/" or "."), which always exists. For
    // "/a/b" it makes "/a" first, then "/a/b".
    if (parent != dir && !makeFolders(parent))
        return false;
    // EEXIST covers a folder that another process created between the stat above and this mkdir.
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take only part of the data; dropping the n bytes written and looping sends the
        // rest.
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

int replaceFile(const std::string& path, std::string_view contents, mode_t mode, Temporary temporary)
{
    // For Unique, mkostemp overwrites the six X's in temp's buffer in place, so temp then holds
    // the real name that rename and unlink below use.
    std::string temp = path + (temporary == Temporary::Fixed ? ".tmp" : ".XXXXXX");
    Fd fd(temporary == Temporary::Fixed
              ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600)
              : ::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return errno;
    // The mode is set explicitly: a leftover temporary file keeps its old one.
    if (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0
        || !fd.close() || ::rename(temp.c_str(), path.c_str()) != 0) {
        // errno is kept before unlink, which may overwrite it, so the caller sees the failing
        // step's error.
        const int error = errno;
        ::unlink(temp.c_str());
        return error;
    }
    // A file system that cannot sync a folder says EINVAL; anything else is
    // a failed write.
    Fd dir(::open(dirName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is not synced, and the call still returns 0.
    if (dir.valid() && ::fsync(dir.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

std::string configHome()
{
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME="/x" gives "/x"; "x" or an empty value falls through to the home folder.
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    std::string home = ".";
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0')
        home = env;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        home = entry->pw_dir;
    return home + "/.config";
}

} // namespace quorvel::posix
