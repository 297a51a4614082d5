/*
 * Keeps all blocks in one map keyed by handle, which the lock, unlock, free and size calls search.
 * The lock count stored beside the bytes decides whether a block may be freed.
 */
#include "platform/dde/globalmemory.h"

#include <map>
#include <vector>

namespace {

struct Block {
    // Not resized after GlobalAlloc fills it, and map entries do not move, so an address from
    // GlobalLock holds until the block is freed.
    std::vector<std::byte> Bytes;
    int Locks = 0;
};

std::map<std::uint16_t, Block>& Blocks()
{
    static std::map<std::uint16_t, Block> blocks;
    return blocks;
}

std::uint16_t NextHandle = 1;

} // namespace

std::uint16_t GlobalAlloc(unsigned /*flags*/, std::size_t size)
{
    if (size > MaxGlobalBlock)
        return 0;
    auto& blocks = Blocks();
    // Handles are tried in turn from the one after the last given, so that a freed
    // handle is not given out again at once and a stale copy is more likely caught.
    for (std::uint32_t tries = 0; tries < 0xFFFF; ++tries) {
        const std::uint16_t handle = NextHandle;
        // Skips 0, which means failure; the 0xFFFF tries thus visit each handle from 1 to 0xFFFF
        // once.
        NextHandle = NextHandle == 0xFFFF ? 1 : static_cast<std::uint16_t>(NextHandle + 1);
        if (!blocks.contains(handle)) {
            // A request for 0 bytes gets one, so data() is not null and GlobalSize reports 1.
            blocks[handle].Bytes.assign(size == 0 ? 1 : size, std::byte{0});
            return handle;
        }
    }
    return 0;
}

void* GlobalLock(std::uint16_t handle)
{
    auto& blocks = Blocks();
    const auto found = blocks.find(handle);
    if (found == blocks.end())
        return nullptr;
    ++found->second.Locks;
    return found->second.Bytes.data();
}

bool GlobalUnlock(std::uint16_t handle)
{
    auto& blocks = Blocks();
    const auto found = blocks.find(handle);
    if (found == blocks.end() || found->second.Locks == 0)
        return false;
    // False means the last lock went, but also, above, that there was none.
    return --found->second.Locks > 0;
}

std::uint16_t GlobalFree(std::uint16_t handle)
{
    auto& blocks = Blocks();
    const auto found = blocks.find(handle);
    if (found == blocks.end() || found->second.Locks > 0)
        return handle;
    blocks.erase(found);
    return 0;
}

std::size_t GlobalSize(std::uint16_t handle)
{
    const auto& blocks = Blocks();
    const auto found = blocks.find(handle);
    return found == blocks.end() ? 0 : found->second.Bytes.size();
}

std::size_t GlobalBlockCount()
{
    return Blocks().size();
}
