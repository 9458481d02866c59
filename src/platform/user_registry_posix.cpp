// SPDX-License-Identifier: MIT
#include "user_registry.h"

#include "file_registry.h"
#include "posix_file.h"

namespace quorvel {

std::string configDirectory()
{
    // With configHome "/home/u/.config" this is "/home/u/.config/quorvel". The instance lock uses
    // the same folder when it has no runtime folder.
    return posix::configHome() + "/quorvel";
}

namespace {

std::string storePath()
{
    // Both openUserRegistry and tidyUserRegistry name the store through this one path.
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
