// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

namespace quorvel::testing {

// A fresh private folder under /tmp; tests never touch the real home.
inline std::filesystem::path makeTempFolder(const std::string& tag)
{
    std::string pattern = "/tmp/quorvel-" + tag + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Root ignores file modes; a permission test runs as an ordinary user instead.
class Unprivileged {
public:
    explicit Unprivileged(const std::filesystem::path& tree)
    {
        if (::geteuid() != 0)
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
            EXPECT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(::chown(tree.c_str(), kNobody, kNobody), 0);
        m_dropped = ::seteuid(kNobody) == 0;
        EXPECT_TRUE(m_dropped);
    }
    ~Unprivileged()
    {
        if (m_dropped) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_dropped = false;
};

} // namespace quorvel::testing
