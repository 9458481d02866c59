// SPDX-License-Identifier: MIT
// The POSIX file steps the store, the autostart entry and the instance lock
// share: descriptors, whole-file reads, folders, atomic replacement and
// where the user's configuration lives.
#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

namespace quorvel::posix {

// An owned file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    Fd& operator=(Fd&& other) noexcept;
    ~Fd();

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Close reports write-back errors on some file systems, so it is checked.
    bool close();
    // Gives up ownership: the descriptor stays open for the rest of the process.
    int release();

private:
    int m_fd;
};

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string dirName(const std::string& path);

enum class ReadStatus { Ok, Absent, Failed };

// The whole regular file at path. Anything else there (a FIFO, a device, a
// folder) is Failed, and opening it never blocks.
ReadStatus readFile(const std::string& path, std::string& out);

// Creates dir and its missing parents with mode 0700, as the XDG base
// directory rules ask; true when dir is a folder afterwards.
bool makeFolders(const std::string& dir);

bool writeAll(int fd, std::string_view data);

// How replaceFile names its temporary file beside path.
enum class Temporary {
    // "<path>.tmp": for a writer under a lock, so a killed writer's leftover
    // has a name the next one can remove.
    Fixed,
    // "<path>.XXXXXX": for a writer without a lock.
    Unique,
};

// Replaces path with contents so that a reader or a crash sees the old file
// or the new one, never part of one: a temporary file written and synced,
// renamed over path, then the folder synced so the rename lasts too. Returns
// 0, or the errno of the step that failed. After a failed folder sync the
// new contents are in place but may not survive a crash.
[[nodiscard]] int replaceFile(const std::string& path, std::string_view contents, mode_t mode,
                              Temporary temporary);

// $XDG_CONFIG_HOME when it is an absolute path; otherwise $HOME/.config, with
// the home folder from the user database when HOME is unset or empty, and
// "./.config" when that has none either.
std::string configHome();

} // namespace quorvel::posix
