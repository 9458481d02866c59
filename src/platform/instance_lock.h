// SPDX-License-Identifier: MIT
// The single-instance lock: a named mutex on Windows, a file lock elsewhere.
#pragma once

namespace quorvel {

// Name of the single-instance object: the Windows mutex, and on POSIX the
// lock file's name without ".lock". The setup program reads it from this
// line (resources/windows/quorvel.nsi), so it stays on one line.
inline constexpr char kInstanceName[] = "Quorvel-SUPERVISION-{7E3A9C41-5B2D-4F86-A1C0-93D8E6B47F25}";

// Takes the single-instance lock for the rest of the process's life; false
// when another process holds it or it cannot be created. It is never given
// back: the system drops it when the process ends, however it ends.
bool acquireSingleInstance();

} // namespace quorvel
