// The FreeDOS boot floppy of one run (FREEDOS-IMAGE.md), made from the image in the sources and
// read back, through mtools: no mount and no privilege.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// A fresh copy of the image at `image`, with this CONFIG.SYS and AUTOEXEC.BAT (lines, written
// with CR LF) and the files of the directory `files` in A:\TALVERG. Throws when it cannot.
void MakeBootFloppy(const std::filesystem::path& image, const std::vector<std::string>& config,
                    const std::vector<std::string>& autoexec, const std::filesystem::path& files);

// The bytes of a file of the floppy ("TALVERG/EL0.TXT"); nothing when it is not there.
std::optional<std::string> FloppyFile(const std::filesystem::path& image, const std::string& path);

}  // namespace harness
