// SPDX-License-Identifier: MIT
#include "file_registry.h"
#include "reg_file.h"
#include "settings_store.h"
#include "store_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quorvel::FileRegistry;
using quorvel::RegFile;
using quorvel::testing::readAll;

namespace {

const std::string kKey = "SOFTWARE\\Quorvel\\Common";

std::string numbered(std::string prefix, long n, const char* suffix = "")
{
    prefix += std::to_string(n);
    prefix += suffix;
    return prefix;
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = quorvel::testing::makeTempFolder("crash");
        m_file = m_dir / "registry.reg";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Forks a child that runs body() and never returns into the test runner.
    template <class Body> pid_t spawn(Body body)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int code = 0;
            try {
                body();
            } catch (...) {
                code = 2;
            }
            ::_exit(code);
        }
        return pid;
    }

    fs::path m_dir;
    fs::path m_file;
};

// A writer killed at any moment leaves a whole file that holds every value
// whose write had returned.
TEST_F(CrashTest, KilledWriterNeverTearsTheFileNorLosesAReturnedWrite)
{
    {
        FileRegistry registry(m_file.string());
        // Filler makes each rewrite long enough to be hit in the middle.
        for (int i = 0; i < 40; ++i)
            registry.writeString(kKey, numbered("Filler", i), std::string(200, 'x'));
    }
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    long reported = -1; // the last number whose writes both returned
    long stored = -1;
    int kills = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (kills < 60 && std::chrono::steady_clock::now() < deadline) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const long start = stored + 1;
        const pid_t child = spawn([&] {
            ::close(fds[0]);
            FileRegistry registry(m_file.string());
            for (long n = start; n < start + 100000; ++n) {
                registry.writeString(kKey, "N", std::to_string(n));
                registry.writeString(kKey, "Text", numbered("line ", n, "\nend"));
                // Reported only after both writes returned.
                if (::write(fds[1], &n, sizeof n) != sizeof n)
                    ::_exit(3);
            }
        });
        ASSERT_GT(child, 0);
        ::close(fds[1]);
        // Every other round the kill waits for one returned write, so a slow
        // disk still sees kills after progress, not only before it.
        if (kills % 2 == 1) {
            long n = 0;
            if (::read(fds[0], &n, sizeof n) == sizeof n)
                reported = n;
        }
        ::usleep(useconds_t(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;
        for (long n = 0; ::read(fds[0], &n, sizeof n) == sizeof n;)
            reported = n;
        ::close(fds[0]);

        const std::string text = readAll(m_file);
        ASSERT_TRUE(quorvel::isRegistryExport(text)) << "after kill " << kills;
        const RegFile doc = RegFile::parse(text);
        ASSERT_EQ(doc.readValue(kKey, "Filler39").text, std::string(200, 'x'));
        const auto number = doc.readValue(kKey, "N");
        if (number.type == quorvel::Registry::Type::Missing) {
            ASSERT_EQ(reported, -1);
            continue;
        }
        const long n = std::stol(number.text);
        ASSERT_GE(n, reported) << "after kill " << kills;
        ASSERT_GE(n, stored) << "after kill " << kills;
        // Text is written after N, so it may lag behind but never lead.
        const auto text2 = doc.readValue(kKey, "Text");
        if (reported >= 0) {
            long t = -1;
            ASSERT_EQ(std::sscanf(text2.text.c_str(), "line %ld", &t), 1) << text2.text;
            ASSERT_EQ(text2.text, numbered("line ", t, "\nend"));
            ASSERT_GE(t, reported) << "after kill " << kills;
            ASSERT_LE(t, n) << "after kill " << kills;
        }
        stored = n;
    }
    EXPECT_GE(kills, 10);
    EXPECT_GT(reported, 0) << "the child never completed a write";
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos);
}

// Waits for the count-th event in `mask` on `name` inside the watched folder;
// false when none came within the timeout.
bool awaitEvent(int inotifyFd, std::uint32_t mask, const std::string& name, int count)
{
    alignas(inotify_event) char buffer[4096];
    while (count > 0) {
        pollfd p{inotifyFd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            return false;
        const ssize_t n = ::read(inotifyFd, buffer, sizeof buffer);
        for (char* at = buffer; n > 0 && at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & mask) != 0 && event->len > 0 && name == event->name && --count == 0)
                return true;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return true;
}

// One decision of four values (the personalisation's) written as one batch,
// killed at the moment the temporary file appears or the moment it is
// complete and about to be renamed: the store holds the whole old or the
// whole new decision, and the start's clean-up takes the stray file away.
TEST_F(CrashTest, AimedKillLeavesAWholeDecisionAndOnlyAStrayTheStartRemoves)
{
    const std::string user = "SOFTWARE\\Quorvel\\User";
    const auto decide = [&](FileRegistry& registry, long n) {
        quorvel::WriteBatch batch(registry);
        for (const char* name : {"Surname", "Name", "Middlename"})
            registry.writeString(user, name, numbered(name, n));
        registry.writeString(kKey, "Reg", std::to_string(n));
        batch.commit();
    };
    {
        FileRegistry registry(m_file.string());
        for (int i = 0; i < 40; ++i)
            registry.writeString(kKey, numbered("Filler", i), std::string(200, 'x'));
        decide(registry, 0);
    }
    const std::string temp = m_file.filename().string() + ".tmp";
    std::mt19937 random(2026);
    int kills = 0;
    int strays = 0;
    long last = 0;
    for (const std::uint32_t aim : {IN_CREATE, IN_CLOSE_WRITE}) {
        for (int round = 0; round < 40; ++round) {
            const int fd = ::inotify_init1(IN_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_GE(::inotify_add_watch(fd, m_dir.c_str(), aim), 0);
            const long start = last + 1;
            const pid_t child = spawn([&] {
                FileRegistry registry(m_file.string());
                for (long n = start;; ++n)
                    decide(registry, n);
            });
            ASSERT_GT(child, 0);
            const bool hit = awaitEvent(fd, aim, temp, 1 + int(random() % 4));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ::close(fd);
            ASSERT_TRUE(hit) << "the writer never reached its temporary file";
            ++kills;

            const RegFile doc = RegFile::parse(readAll(m_file));
            const long n = std::stol(doc.readValue(kKey, "Reg").text);
            for (const char* name : {"Surname", "Name", "Middlename"})
                ASSERT_EQ(doc.readValue(user, name).text, numbered(name, n))
                    << "a torn decision after kill " << kills;
            ASSERT_GE(n, last);
            last = n;

            FileRegistry next(m_file.string());
            if (next.removeStrayTemporary())
                ++strays;
            ASSERT_FALSE(fs::exists(m_dir / temp)) << "after kill " << kills;
        }
    }
    // Both sides of the rename were hit: some kills left a stray file.
    EXPECT_GT(strays, 0);
    std::printf("aimed kills %d, stray temporary files removed %d, decisions stored %ld\n", kills,
                strays, last);
}

// Two writers at once: the lock keeps one from overwriting the other's values.
TEST_F(CrashTest, ConcurrentWritersLoseNoValue)
{
    constexpr int kEach = 60;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = spawn([&, w] {
            FileRegistry registry(m_file.string());
            quorvel::SettingsStore store(registry, quorvel::kProgramKey);
            for (int i = 0; i < kEach; ++i)
                store.writeInteger("Common", std::string(1, char('A' + w)) + std::to_string(i), i);
        });
        ASSERT_GT(children[w], 0);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const RegFile doc = RegFile::parse(readAll(m_file));
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(doc.readValue(kKey, std::string(1, char('A' + w)) + std::to_string(i)).text,
                      std::to_string(i));
}

} // namespace
