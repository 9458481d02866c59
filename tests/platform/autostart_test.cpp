// SPDX-License-Identifier: MIT
#include "autostart.h"

#include "expect_store_error.h"
#include "failing_sync.h"
#include "store_test_util.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Rows print by name, not as raw bytes, in test listings.
using quorvel::testing::readAll;
using quorvel::testing::rows::PrintTo;

// The Exec value of the [Desktop Entry] group, by the key-file rules.
std::optional<std::string> execValue(const std::string& text)
{
    // A line starting with '[' opens a group, and only lines inside [Desktop Entry] are searched.
    // The first "Exec=" line there is returned without its prefix. Exec lines in other groups are
    // ignored, and nullopt means none was found.
    std::istringstream lines(text);
    std::string line;
    bool inEntry = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[')
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.rfind("Exec=", 0) == 0)
            return line.substr(5);
    }
    return std::nullopt;
}

bool haveValidator()
{
    // A zero status means the shell found the tool. Tests skip the external validation when the
    // tool is absent.
    return std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0;
}

class TempHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        // HOME and XDG_CONFIG_HOME point to different subfolders of one temporary root, so a test
        // can tell which one the entry path was built from.
        char pattern[] = "/tmp/quorvel-autostart-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ::setenv("HOME", (m_root / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path entry() const { return m_root / "config" / "autostart" / "quorvel.desktop"; }

    fs::path m_root;
};

struct PathRow {
    const char* name;
    std::string path;
};

class AutostartPath : public TempHome, public ::testing::WithParamInterface<PathRow> {};

// This is a round trip: the Exec value written by setAutostart must parse back to exactly one
// argument equal to the path, whatever quoting and escaping the path needs.
TEST_P(AutostartPath, EntryRunsExactlyThePath)
{
    const std::string& path = GetParam().path;
    quorvel::setAutostart(true, path);

    ASSERT_TRUE(fs::exists(entry()));
    const std::string text = readAll(entry());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Quorvel\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos) << text;

    const auto exec = execValue(text);
    ASSERT_TRUE(exec.has_value()) << text;
    const auto argv = quorvel::parseDesktopExec(*exec);
    ASSERT_TRUE(argv.has_value()) << *exec;
    EXPECT_EQ(*argv, std::vector<std::string>{path}) << *exec;

    if (haveValidator()) {
        // The entry path is wrapped in single quotes for the shell. It lies under the mkdtemp
        // root, whose name contains no quote.
        const std::string command = "desktop-file-validate '" + entry().string() + "'";
        const int status = std::system(command.c_str());
        // A validator killed by a signal fails as well as one that exits with a nonzero code.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    }
}

// The rows cover characters that need escaping at the key-file level, at the quoting level, and
// for field codes.
INSTANTIATE_TEST_SUITE_P(Paths, AutostartPath,
                         ::testing::Values(PathRow{"plain", "/usr/bin/quorvel"},
                                           PathRow{"spaces", "/opt/My Programs/quorvel app"},
                                           PathRow{"double_quote", "/opt/a\"b/quorvel"},
                                           PathRow{"single_quote", "/home/o'neil/quorvel"},
                                           PathRow{"dollar", "/opt/$HOME/quorvel"},
                                           PathRow{"percent_field_code", "/opt/100%f/quorvel%%"},
                                           PathRow{"backslash", "/opt/back\\slash/quorvel"},
                                           PathRow{"backslash_before_quote", "/opt/x\\\"y/quorvel"},
                                           PathRow{"backtick", "/opt/`id`/quorvel"},
                                           PathRow{"cyrillic", "/home/пользователь/Программы/quorvel"},
                                           PathRow{"shell_characters",
                                                   "/opt/a;b&c|d>e<f*g?h#i(j)k~/quorvel"},
                                           PathRow{"leading_and_double_spaces", "/ opt/a  b/quorvel"}),
                         [](const ::testing::TestParamInfo<PathRow>& info) { return info.param.name; });

TEST_F(TempHome, OffDeletesTheEntry)
{
    quorvel::setAutostart(true, "/usr/bin/quorvel");
    ASSERT_TRUE(fs::exists(entry()));
    quorvel::setAutostart(false, "/usr/bin/quorvel");
    EXPECT_FALSE(fs::exists(entry()));
}

TEST_F(TempHome, OffWithoutEntryIsSilent)
{
    EXPECT_NO_THROW(quorvel::setAutostart(false, "/usr/bin/quorvel"));
    // Turning autostart off twice with no entry present must neither throw nor create anything.
    EXPECT_NO_THROW(quorvel::setAutostart(false, "/usr/bin/quorvel"));
    EXPECT_FALSE(fs::exists(entry()));
}

TEST_F(TempHome, OnAgainReplacesThePathAndLeavesNoTemporaryFile)
{
    quorvel::setAutostart(true, "/old/quorvel");
    quorvel::setAutostart(true, "/new place/quorvel");
    const auto argv = quorvel::parseDesktopExec(execValue(readAll(entry())).value_or(""));
    ASSERT_TRUE(argv.has_value());
    EXPECT_EQ(*argv, std::vector<std::string>{"/new place/quorvel"});
    // Exactly one item may remain in the autostart folder, the entry itself, so the replacement
    // leaves no intermediate file behind.
    int files = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(entry().parent_path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(TempHome, WithoutXdgConfigHomeTheEntryIsUnderHomeConfig)
{
    ::unsetenv("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME unset, the path falls back to HOME/.config, using the HOME that SetUp
    // pointed into the temporary root.
    EXPECT_EQ(quorvel::autostartEntryPath(),
              (m_root / "home" / ".config" / "autostart" / "quorvel.desktop").string());
    quorvel::setAutostart(true, "/usr/bin/quorvel");
    EXPECT_TRUE(fs::exists(m_root / "home" / ".config" / "autostart" / "quorvel.desktop"));
}

// Each fault gives the store's message for the entry; only a failed folder
// sync leaves the new entry in place (written, but maybe not for good).
TEST_F(TempHome, FaultsAreStoreErrors)
{
    using quorvel::testing::FailSyncs;
    using quorvel::testing::Unprivileged;
    const std::string kNotSet = "Failed to set data for 'Quorvel'";
    const fs::path folder = entry().parent_path();
    // The autostart folder loses its write bit before privileges drop on the whole root. Releasing
    // the returned pointer restores the effective uid, which must happen before permissions are
    // reset after the block.
    const auto readOnlyFolder = [&] {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return std::make_shared<Unprivileged>(m_root);
    };
    const struct {
        const char* name;
        bool on;
        // Each fault returns a type-erased owner whose destruction undoes the fault. Rows with
        // nothing to undo return null.
        std::function<std::shared_ptr<void>()> fault;
        std::string message;
        const char* after;
    } rows[] = {
        {"folder sync fails", true,
         [] { return std::make_shared<FailSyncs>(quorvel::testing::FailingSync::Folder); }, kNotSet,
         "/new/quorvel"},
        {"file sync fails", true,
         [] { return std::make_shared<FailSyncs>(quorvel::testing::FailingSync::File); }, kNotSet,
         "/old/quorvel"},
        {"read-only folder, on", true, readOnlyFolder, kNotSet, "/old/quorvel"},
        {"read-only folder, off", false, readOnlyFolder, kNotSet, "/old/quorvel"},
        {"configuration home is a file", true,
         [&] {
             // A regular file now stands where the configuration home should be, so the autostart
             // folder cannot be created under it. The environment variable is reset after the
             // block.
             std::ofstream(m_root / "file");
             ::setenv("XDG_CONFIG_HOME", (m_root / "file").c_str(), 1);
             return nullptr;
         },
         "Failed to create key autostart", "/old/quorvel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an entry that runs /old/quorvel.
        quorvel::setAutostart(true, "/old/quorvel");
        {
            // The fault lives only until the end of this block, so it is undone before the entry
            // is read back.
            const auto fault = row.fault();
            quorvel::testing::expectStoreError([&] { quorvel::setAutostart(row.on, "/new/quorvel"); },
                                               row.message);
        }
        fs::permissions(folder, fs::perms::owner_all);
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        const auto argv = quorvel::parseDesktopExec(execValue(readAll(entry())).value_or(""));
        // A missing or unparsable entry gives nullopt, which fails this comparison.
        EXPECT_EQ(argv, std::vector<std::string>{row.after});
    }
}

// Hand-written file values, so the parser is checked apart from the writer.
struct ParseRow {
    const char* name;
    std::string value;
    // nullopt means the parser must refuse the value.
    std::optional<std::vector<std::string>> argv;
};

class ParseExec : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseExec, GivesTheArguments)
{
    EXPECT_EQ(quorvel::parseDesktopExec(GetParam().value), GetParam().argv);
}

using Args = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Values, ParseExec,
    ::testing::Values(ParseRow{"unquoted_words", "/bin/prog -a b", Args{"/bin/prog", "-a", "b"}},
                      ParseRow{"quoted_space", "\"/a b/prog\"", Args{"/a b/prog"}},
                      ParseRow{"four_backslashes_are_one", "\"/a\\\\\\\\b\"", Args{"/a\\b"}},
                      ParseRow{"escaped_quote", "\"/a\\\\\"b\"", Args{"/a\"b"}},
                      ParseRow{"escaped_dollar_and_backtick", "\"\\\\$x\\\\`y\"", Args{"$x`y"}},
                      ParseRow{"double_percent", "\"/100%%\" 5%%", Args{"/100%", "5%"}},
                      ParseRow{"value_escape_space", "\\s/bin/prog", Args{"/bin/prog"}},
                      ParseRow{"field_code_is_refused", "/bin/prog %f", std::nullopt},
                      ParseRow{"unterminated_quote", "\"/bin/prog", std::nullopt},
                      ParseRow{"unescaped_dollar_unquoted", "/bin/$prog", std::nullopt},
                      ParseRow{"unescaped_dollar_quoted", "\"/bin/$prog\"", std::nullopt},
                      ParseRow{"unescaped_backtick_quoted", "\"/bin/`id`\"", std::nullopt},
                      ParseRow{"single_backslash_escape_in_quotes", "\"\\\\a\"", std::nullopt},
                      ParseRow{"unknown_value_escape", "/bin\\q", std::nullopt},
                      ParseRow{"text_after_closing_quote", "\"/a\"b", std::nullopt},
                      ParseRow{"empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseRow>& info) { return info.param.name; });

} // namespace
