#pragma once

// The byte scrambling of the interpretation message file, shared by the program
// that reads the file and by the tool that writes it, so that both always agree on
// the rules and on the start value. It holds no file handling and no Qt.
//
// The file begins with a 1024-byte index: 256 entries of 4 bytes, entry k for
// attribute index k, each an unsigned 16-bit offset of its message from the start
// of the file and an unsigned 16-bit length, little-endian. The messages follow at
// the offsets that the index gives.
//
// Both scramblings chain through the stored bytes: a stored byte is the plain byte
// XOR the previous stored byte (and, in the index, XOR the byte's position mod 256).
// The chain of the index begins with MessageIndexStartValue, the chain of a message
// with the low byte of the message's offset.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t MessageIndexEntryCount = 256;
inline constexpr std::size_t MessageIndexEntryBytes = 4;
inline constexpr std::size_t MessageIndexBytes = MessageIndexEntryCount * MessageIndexEntryBytes; // 1024

// The first running value of the index chain; the tool and the program must use
// the same one.
inline constexpr std::uint8_t MessageIndexStartValue = 0xA7;

// The offset of an index entry that has no message.
inline constexpr std::uint16_t NoMessageOffset = 0xFFFF;

// Turns the plain index bytes into the stored ones, in place.
inline void ScrambleIndex(std::span<std::uint8_t> bytes)
{
    std::uint8_t previous = MessageIndexStartValue;
    for (std::size_t j = 0; j < bytes.size(); ++j) {
        bytes[j] = static_cast<std::uint8_t>(bytes[j] ^ (j & 0xFF) ^ previous);
        previous = bytes[j];
    }
}

// Turns the stored index bytes back into the plain ones, in place. The running
// value is the stored byte before each one, read before it is overwritten.
inline void UnscrambleIndex(std::span<std::uint8_t> bytes)
{
    std::uint8_t previous = MessageIndexStartValue;
    for (std::size_t j = 0; j < bytes.size(); ++j) {
        const std::uint8_t stored = bytes[j];
        bytes[j] = static_cast<std::uint8_t>(stored ^ (j & 0xFF) ^ previous);
        previous = stored;
    }
}

// Turns the plain bytes of a message that stands at fileOffset into the stored
// ones, in place.
inline void ScrambleMessage(std::span<std::uint8_t> bytes, std::uint32_t fileOffset)
{
    std::uint8_t previous = static_cast<std::uint8_t>(fileOffset & 0xFF);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(byte ^ previous);
        previous = byte;
    }
}

// Turns the stored bytes of a message that stands at fileOffset back into the
// plain ones, in place. Works on any leading part of the message, so a reader
// that got fewer bytes than the index promised still recovers those it has.
inline void UnscrambleMessage(std::span<std::uint8_t> bytes, std::uint32_t fileOffset)
{
    std::uint8_t previous = static_cast<std::uint8_t>(fileOffset & 0xFF);
    for (auto& byte : bytes) {
        const std::uint8_t stored = byte;
        byte = static_cast<std::uint8_t>(stored ^ previous);
        previous = stored;
    }
}

// The 16-bit little-endian number at bytes[at], bytes[at + 1].
inline std::uint16_t ReadLittleEndian16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline void WriteLittleEndian16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
