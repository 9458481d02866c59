// SPDX-License-Identifier: MIT
#include "file_registry.h"

#include "posix_file.h"
#include "reg_file.h"

#include <cerrno>
#include <ctime>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

using posix::dirName;
using posix::Fd;
using posix::readFile;
using posix::ReadStatus;
using posix::writeAll;

// Any I/O step of a change failed; the caller picks the message.
struct IoFailure {};

// Where the store's bytes live: a store that is a symlink (as dotfile
// managers keep them) is read and replaced at its target, so the link stays.
// A dangling link names the file to create; a loop is left for open to report.
std::string resolveStore(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || std::size_t(n) >= target.size())
            return current;
        target.resize(std::size_t(n));
        current = target.front() == '/' ? target : dirName(current) + "/" + target;
    }
    return current;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Renames a file that is no registry export out of the way, never over an earlier one.
bool moveAside(const std::string& path)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // link() fails on an existing name where rename() would replace it.
        if (::link(path.c_str(), aside.c_str()) == 0)
            return ::unlink(path.c_str()) == 0;
        if (errno == EEXIST)
            continue;
        // No hard links here; the lock keeps other writers of ours away meanwhile.
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        return errno == ENOENT && ::rename(path.c_str(), aside.c_str()) == 0;
    }
    return false;
}

// A copy of the store as it was, under a name of its own; a copy made
// earlier is never overwritten.
bool keepCopy(const std::string& path, std::string_view contents)
{
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid())
        return errno == EEXIST;
    if (writeAll(fd.get(), contents) && ::fsync(fd.get()) == 0 && fd.close())
        return true;
    ::unlink(path.c_str());
    return false;
}

// The file under its exclusive lock, loaded for changing.
// The lock file stays beside the name the program knows, so every copy of
// the program agrees on it whatever the name points to.
struct LockedFile {
    explicit LockedFile(const std::string& filePath)
        : lock(-1)
    {
        if (!posix::makeFolders(dirName(filePath)))
            throw IoFailure{};
        lock = Fd(::open((filePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!lock.valid())
            throw IoFailure{};
        while (::flock(lock.get(), LOCK_EX) != 0)
            if (errno != EINTR)
                throw IoFailure{};
        path = resolveStore(filePath);
        status = readFile(path, text);
        if (status == ReadStatus::Failed)
            throw IoFailure{};
        broken = status == ReadStatus::Ok && !isRegistryExport(text) && !isBlank(text);
        doc = RegFile::parse(text);
        encoding = doc.encoding();
    }

    // Writes the document back when it changed; returns whether it did.
    bool commit()
    {
        const std::string updated = doc.serialise();
        if (status == ReadStatus::Ok && !broken && updated == text)
            return false;
        if (broken && !moveAside(path))
            throw IoFailure{};
        // A REGEDIT4 file that had to become version 5.00 keeps its old form beside it.
        if (encoding == RegFile::Encoding::Regedit4 && doc.encoding() != encoding
            && !keepCopy(path + ".regedit4", text))
            throw IoFailure{};
        if (posix::replaceFile(path, updated, 0600, posix::Temporary::Fixed) != 0)
            throw IoFailure{};
        text = updated;
        status = ReadStatus::Ok;
        broken = false;
        encoding = doc.encoding();
        return true;
    }

    std::string path;
    Fd lock;
    std::string text;
    ReadStatus status = ReadStatus::Absent;
    bool broken = false;
    RegFile doc;
    RegFile::Encoding encoding = RegFile::Encoding::Utf8; // as read
};

// Locks, loads, lets change() edit the document and writes it back when it
// changed. Returns whether the file was rewritten.
template <class Change> bool changeFile(const std::string& path, Change change)
{
    LockedFile file(path);
    if (!change(file.doc))
        return false;
    return file.commit();
}

// Reads without locking: a rename makes every version whole.
std::optional<RegFile> loadForRead(const std::string& path)
{
    std::string text;
    switch (readFile(resolveStore(path), text)) {
    case ReadStatus::Absent: return RegFile();
    case ReadStatus::Failed: return std::nullopt;
    case ReadStatus::Ok: break;
    }
    return RegFile::parse(text);
}

} // namespace

// While a batch is open the lock is held and the document lives in memory,
// so reads still see every write and nobody else can change the file.
struct FileRegistry::Batch {
    explicit Batch(const std::string& path)
        : file(path)
    {
    }
    LockedFile file;
    int depth = 1;
    std::string lastName;
};

FileRegistry::FileRegistry(std::string filePath)
    : m_filePath(std::move(filePath))
{
}

FileRegistry::~FileRegistry() = default;

bool FileRegistry::removeStrayTemporary()
{
    // Without the lock file nobody has written here, and creating it would
    // create the folder too.
    Fd lock(::open((m_filePath + ".lock").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!lock.valid())
        return false;
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return ::unlink((resolveStore(m_filePath) + ".tmp").c_str()) == 0;
}

void FileRegistry::beginBatch()
{
    if (m_batch) {
        ++m_batch->depth;
        return;
    }
    try {
        m_batch = std::make_unique<Batch>(m_filePath);
    } catch (const IoFailure&) {
        // Without the lock every write stays a durable write of its own.
    }
}

void FileRegistry::endBatch()
{
    if (!m_batch || --m_batch->depth > 0)
        return;
    const std::unique_ptr<Batch> batch = std::move(m_batch);
    try {
        batch->file.commit();
    } catch (const IoFailure&) {
        throw StoreError(setDataError(batch->lastName));
    }
}

bool FileRegistry::keyExists(const std::string& keyPath)
{
    if (m_batch)
        return m_batch->file.doc.keyExists(keyPath);
    const auto doc = loadForRead(m_filePath);
    return doc && doc->keyExists(keyPath);
}

bool FileRegistry::createKey(const std::string& keyPath)
{
    if (!RegFile::isValidKeyPath(keyPath))
        return false;
    if (keyExists(keyPath))
        return true;
    if (m_batch)
        return m_batch->file.doc.createKey(keyPath) != RegFile::KeyResult::Invalid;
    try {
        changeFile(m_filePath,
                   [&](RegFile& doc) { return doc.createKey(keyPath) == RegFile::KeyResult::Created; });
        return true;
    } catch (const IoFailure&) {
        return false;
    }
}

Registry::Value FileRegistry::readValue(const std::string& keyPath, const std::string& name)
{
    if (m_batch)
        return m_batch->file.doc.readValue(keyPath, name);
    const auto doc = loadForRead(m_filePath);
    if (!doc)
        throw StoreError(getDataError(name));
    return doc->readValue(keyPath, name);
}

void FileRegistry::writeString(const std::string& keyPath, const std::string& name,
                               const std::string& text)
{
    const auto set = [&](RegFile& doc) {
        switch (doc.setString(keyPath, name, text)) {
        case RegFile::SetResult::InvalidKey: throw StoreError(createKeyError(keyPath));
        case RegFile::SetResult::InvalidName: throw StoreError(setDataError(name));
        case RegFile::SetResult::Done: break;
        }
        return true;
    };
    if (m_batch) {
        set(m_batch->file.doc);
        m_batch->lastName = name;
        return;
    }
    try {
        changeFile(m_filePath, set);
    } catch (const IoFailure&) {
        throw StoreError(keyExists(keyPath) ? setDataError(name) : createKeyError(keyPath));
    }
}

void FileRegistry::deleteValue(const std::string& keyPath, const std::string& name)
{
    if (m_batch) {
        m_batch->file.doc.deleteValue(keyPath, name);
        return;
    }
    // Deleting what is not there must not create the folder or the lock file.
    const auto doc = loadForRead(m_filePath);
    if (doc && doc->readValue(keyPath, name).type == Type::Missing)
        return;
    try {
        changeFile(m_filePath, [&](RegFile& d) { return d.deleteValue(keyPath, name); });
    } catch (const IoFailure&) {
        throw StoreError(setDataError(name));
    }
}

} // namespace quorvel
