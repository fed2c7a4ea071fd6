// The terminal PC hands over by making its process the next program: a host program file of
// the same kind as its own. Whether a file is one, and what DOS would answer when the exec
// fails after all.
#pragma once

#include <cstdint>
#include <filesystem>

namespace pc {

// The file starts as a program for this machine does (ELF of this process's class, byte order
// and machine) and holds the program headers that its header names: so the exec will not
// refuse it for its format, and the program that handed over keeps the screen to say so.
bool RunsOnThisHost(const std::filesystem::path& file);

// DOS's error for the failure of an exec: 2 for a missing file or interpreter, 5 for a refused
// one, 8 for too little memory, 11 for anything else about the file.
std::uint16_t DosErrorOfExec(int error_number);

}  // namespace pc
