// SPDX-License-Identifier: MIT
#include "scratch_registry.h"

#include "file_registry.h"
#include "reg_file.h"
#include "store_test_util.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace quorvel::testing {

struct ScratchRegistry::Impl {
    std::filesystem::path root = makeTempFolder("scratch");
    std::filesystem::path file = root / "quorvel" / "registry.reg";
    FileRegistry registry{file.string()};
};

ScratchRegistry::ScratchRegistry()
    : m(std::make_unique<Impl>())
{
}

ScratchRegistry::~ScratchRegistry()
{
    // The error_code overload keeps a failed cleanup from throwing out of the destructor, so a
    // locked or already-removed folder is passed over silently.
    std::error_code ignored;
    std::filesystem::remove_all(m->root, ignored);
}

Registry& ScratchRegistry::registry()
{
    return m->registry;
}

// The result is a separate FileRegistry opened from the same path. A test can use it to read back
// what was written to the file, rather than going through the handle it wrote with.
std::unique_ptr<Registry> ScratchRegistry::reopen()
{
    return std::make_unique<FileRegistry>(m->file.string());
}

void ScratchRegistry::plant(const std::string& keyPath, const std::string& name, unsigned type,
                            const std::vector<std::uint8_t>& bytes)
{
    // A second block for a key already in the file is legal in an export.
    std::filesystem::create_directories(m->file.parent_path());
    // The export header goes in only when this call creates the file. Later calls append their
    // blocks after the existing text.
    const bool fresh = !std::filesystem::exists(m->file);
    std::ofstream out(m->file, std::ios::binary | std::ios::app);
    if (fresh)
        out << kRegExportHeader << "\n\n";
    // For example, type 3 with bytes {0x01, 0xab} appends "\"name\"=hex(3):01,ab". The comma comes
    // only before bytes after the first, and a 4-byte buffer holds ",ff" plus its terminator.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", type);
    out << "\n[HKEY_CURRENT_USER\\" << keyPath << "]\n\"" << name << "\"=" << prefix;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", bytes[i]);
        out << byte;
    }
    out << "\n";
}

} // namespace quorvel::testing
