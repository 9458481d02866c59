// SPDX-License-Identifier: MIT
#include "registry.h"

#include "reg_file.h"

namespace quorvel {

std::string getDataError(const std::string& name)
{
    return "Failed to get data for '" + name + "'";
}

std::string setDataError(const std::string& name)
{
    return "Failed to set data for '" + name + "'";
}

// Only the path's last element is named, through RegFile::lastElement: a failure on
// SOFTWARE\Quorvel\Common reads "Failed to create key Common".
std::string createKeyError(const std::string& keyPath)
{
    return "Failed to create key " + RegFile::lastElement(keyPath);
}

} // namespace quorvel
