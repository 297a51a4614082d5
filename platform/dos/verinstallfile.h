#pragma once

// The contract of VerInstallFile, the one entry of the version library VER.DLL that
// installs a file. The library is loaded at run time (see loadedlibrary.h), so this
// header only describes the entry; nothing here is linked.
//
// VerInstallFile(flags, source name, destination name, source directory,
// destination directory, current directory, temporary name buffer, its size) copies
// the source file into the destination directory under the destination name. All
// directories are DOS paths, with or without a final backslash. The copy goes to a
// temporary file in the destination directory first, which is then renamed over
// the destination, so a failure never leaves half a file under the real name.
//
// The result is a set of bits, 0 meaning the file is installed:
// - VerTemporaryFileLeft: the copy is left behind under the temporary name, which
//   is written, as a full DOS path, into the buffer;
// - VerOutOfSpace: the destination drive has not enough free space;
// - the other bits below: installing the file failed for the reason named.
// The library compares no versions: every file is installed as if forced.

#include <cstdint>

inline constexpr char VerLibraryName[] = "VER.DLL";
inline constexpr char VerInstallFileEntry[] = "VerInstallFile";

// Force the installation even where a version comparison would refuse it.
inline constexpr std::uint16_t VerForceInstall = 0x0001;

inline constexpr std::uint32_t VerTemporaryFileLeft = 0x0001;
inline constexpr std::uint32_t VerOutOfSpace = 0x0100;
inline constexpr std::uint32_t VerCannotReadSource = 0x0200;
inline constexpr std::uint32_t VerCannotCreateTemporary = 0x0400;
inline constexpr std::uint32_t VerCannotWriteTemporary = 0x0800;
inline constexpr std::uint32_t VerCannotRename = 0x1000;
inline constexpr std::uint32_t VerBufferTooSmall = 0x2000;
inline constexpr std::uint32_t VerInvalidPath = 0x4000;

using VerInstallFileProc = std::uint32_t (*)(std::uint16_t flags, const char* sourceFileName,
                                             const char* destFileName, const char* sourceDir,
                                             const char* destDir, const char* currentDir, char* tmpFile,
                                             std::uint16_t* tmpFileSize);
