// SPDX-License-Identifier: MIT
#include "instance_lock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each acquire runs in a child process, as a second program start would.
// Exit code 0: acquired; 1: refused.
bool acquireInChild()
{
    // Acquiring in a forked child makes the attempt come from another process, as a second start
    // would; _exit keeps the child from running the test runner's exit handlers.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(quorvel::acquireSingleInstance() ? 0 : 1);
    int status = 0;
    // waitpid is retried when a signal interrupts it, so status always belongs to the child.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A child that takes the lock, reports the outcome through a pipe and then
// sleeps until it is killed.
struct Holder {
    pid_t pid = -1;
    bool acquired = false;
};

// On a failed pipe the default Holder comes back with pid -1 and acquired false, which the
// callers' checks catch.
Holder startHolder()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // After reporting, the child pauses forever, so the lock stays held until SIGKILL ends it
        // without any clean-up of its own.
        const char result = quorvel::acquireSingleInstance() ? 'y' : 'n';
        (void)!::write(fds[1], &result, 1);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    char result = 'n';
    // This read blocks until the child reports; if the child dies first it returns 0 and result
    // stays 'n'.
    while (::read(fds[0], &result, 1) < 0 && errno == EINTR) {}
    ::close(fds[0]);
    return {pid, result == 'y'};
}

void killAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every lookup the lock makes is pointed at this unique folder through the environment;
        // only run is created, so config and home start out missing.
        char pattern[] = "/tmp/quorvel-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "run");
        ::setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        ::setenv("HOME", (m_root / "home").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path lockFile(const fs::path& dir) const
    {
        return dir / (std::string(quorvel::kInstanceName) + ".lock");
    }

    fs::path m_root;
};

TEST(InstanceName, HasARegistryFormGuid)
{
    const std::string name = quorvel::kInstanceName;
    const std::string prefix = "Quorvel-SUPERVISION-";
    ASSERT_EQ(name.rfind(prefix, 0), 0u);
    const std::string guid = name.substr(prefix.size());
    // The 38 characters are braces around 36, with hyphens at 9, 14, 19 and 24 and digits or
    // uppercase A to F everywhere else.
    ASSERT_EQ(guid.size(), 38u);
    EXPECT_EQ(guid.front(), '{');
    EXPECT_EQ(guid.back(), '}');
    for (size_t i = 1; i < 37; ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24)
            EXPECT_EQ(guid[i], '-') << i;
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(guid[i]))
                        || (guid[i] >= 'A' && guid[i] <= 'F'))
                << i;
    }
}

TEST_F(InstanceLock, SecondAcquireFailsWhileThisProcessHoldsIt)
{
    ASSERT_TRUE(quorvel::acquireSingleInstance());
    EXPECT_TRUE(fs::exists(lockFile(m_root / "run")));
    EXPECT_FALSE(acquireInChild());
    EXPECT_FALSE(acquireInChild());
}

TEST_F(InstanceLock, KilledHolderLeavesNoStaleLock)
{
    const Holder holder = startHolder();
    ASSERT_GT(holder.pid, 0);
    ASSERT_TRUE(holder.acquired);
    EXPECT_FALSE(acquireInChild());
    killAndReap(holder.pid);
    // The lock file outlives the killed holder, yet a new start still gets the lock, so the file's
    // existence alone never refuses a start.
    EXPECT_TRUE(fs::exists(lockFile(m_root / "run")));
    EXPECT_TRUE(acquireInChild());
}

TEST_F(InstanceLock, WithoutRuntimeDirTheConfigFolderHoldsTheLock)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    const Holder holder = startHolder();
    ASSERT_GT(holder.pid, 0);
    EXPECT_TRUE(holder.acquired);
    EXPECT_TRUE(fs::exists(lockFile(m_root / "config" / "quorvel")));
    // The fallback folder is created for its owner only: permissions 0700.
    EXPECT_EQ(fs::status(m_root / "config" / "quorvel").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_FALSE(acquireInChild());
    killAndReap(holder.pid);
    EXPECT_TRUE(acquireInChild());
}

TEST_F(InstanceLock, UnusableRuntimeDirFallsBackToTheConfigFolder)
{
    ::setenv("XDG_RUNTIME_DIR", (m_root / "missing").c_str(), 1);
    const Holder holder = startHolder();
    ASSERT_GT(holder.pid, 0);
    EXPECT_TRUE(holder.acquired);
    EXPECT_TRUE(fs::exists(lockFile(m_root / "config" / "quorvel")));
    // Falling back does not create the runtime folder the variable named.
    EXPECT_FALSE(fs::exists(m_root / "missing"));
    EXPECT_FALSE(acquireInChild());
    killAndReap(holder.pid);
}

} // namespace
