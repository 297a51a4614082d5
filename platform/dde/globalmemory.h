#pragma once
// Global memory blocks named by 16-bit handles, as DDE hands data from one window
// to another: the owner allocates a block, locks it to get its address, unlocks
// it, and whoever holds the handle last frees it. A block may be locked more than
// once; it is freed only while unlocked. Blocks are zero-filled when made.
//
// Only the movable, shareable kind that DDE uses is kept; the allocation flags
// are accepted and do not change the behaviour.
#include <cstddef>
#include <cstdint>

inline constexpr unsigned GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned GMEM_ZEROINIT = 0x0040;
inline constexpr unsigned GMEM_DDESHARE = 0x2000;

// The largest block that is handed out, in bytes.
inline constexpr std::size_t MaxGlobalBlock = 64 * 1024;

// A new block of size bytes (at least one), or 0 when it is too large or no
// handle is free.
std::uint16_t GlobalAlloc(unsigned flags, std::size_t size);
// The block's address, counting one more lock; null for an unknown handle.
void* GlobalLock(std::uint16_t handle);
// Counts one lock down; gives true while it is still locked.
bool GlobalUnlock(std::uint16_t handle);
// Frees an unlocked block; gives 0 on success, the handle when it is unknown or
// still locked.
std::uint16_t GlobalFree(std::uint16_t handle);
// The block's size in bytes, 0 for an unknown handle.
std::size_t GlobalSize(std::uint16_t handle);
// How many blocks exist, so tests can see that nothing was left behind.
std::size_t GlobalBlockCount();
