// SPDX-License-Identifier: MIT
#include "user_registry.h"

#include "file_registry.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace quorvel {
namespace {

std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

} // namespace

std::string configDirectory()
{
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/quorvel";
    return homeDirectory() + "/.config/quorvel";
}

namespace {

std::string storePath()
{
    return configDirectory() + "/registry.reg";
}

} // namespace

std::unique_ptr<Registry> openUserRegistry()
{
    return std::make_unique<FileRegistry>(storePath());
}

void tidyUserRegistry()
{
    FileRegistry(storePath()).removeStrayTemporary();
}

} // namespace quorvel
