#pragma once

// What the fuzz targets share: a scratch folder for the whole run, removed
// however the run ends, the check of an invariant, which says what broke and ends
// the run, the reading back of a file the target wrote there, and the count of
// characters that the checks of text limits use. Compiled into every fuzz target
// by ondulor_fuzz_target; it needs nothing but the C++ library and the
// sanitizers' interface.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Makes the run's scratch folder, ondulor-<name>-fuzz-XXXXXX, on the memory file
// system /dev/shm where it may be written (the targets flush every file they save
// to the disk, which a memory file system makes cheap), else in /tmp. Called once
// a run; the folder is removed when the run ends, also after a sanitizer's report.
// Aborts when no folder can be made.
std::filesystem::path MakeScratchFolder(std::string_view name);

// When condition does not hold: writes what to the error output, removes the
// scratch folder and aborts, which libFuzzer reports as a crash with its input.
void Check(bool condition, const char* what);

// The bytes of the file at path; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

// The characters of text as the checks count them: every byte that does not
// continue a UTF-8 sequence.
std::size_t Characters(std::string_view text);
