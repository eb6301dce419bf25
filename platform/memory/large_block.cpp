/*
 * Gets, resizes and frees blocks, picking the allocator from the size alone: below
 * kLargeBlockBytes the block comes from malloc, realloc and free, and at or above it from
 * anonymous private mappings through mmap, mremap and munmap. The size a caller passes is the only
 * record of which kind a block is, so a wrong size would hand a mapped block to free. mappedBytes
 * keeps a running total of mapped blocks, rounded up to whole pages, for MappedLargeBlockBytes.
 */
#include "platform/memory/large_block.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> mappedBytes{0};

bool Mapped(std::size_t bytes)
{
    return bytes >= kLargeBlockBytes;
}

std::size_t Pages(std::size_t bytes)
{
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes count as 8192.
    return (bytes + page - 1) / page * page;
}

void* Map(std::size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    mappedBytes += Pages(bytes);
    return p;
}

void Unmap(void* data, std::size_t bytes)
{
    munmap(data, bytes);
    mappedBytes -= Pages(bytes);
}

} // namespace

void* ResizeLargeBlock(void* data, std::size_t bytes, std::size_t newBytes)
{
    if (newBytes == 0) {
        FreeLargeBlock(data, bytes);
        return nullptr;
    }
    if (!data) return Mapped(newBytes) ? Map(newBytes) : std::malloc(newBytes);
    if (Mapped(bytes) && Mapped(newBytes)) {
        void* p = mremap(data, bytes, newBytes, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) return nullptr;
        mappedBytes += Pages(newBytes);
        mappedBytes -= Pages(bytes);
        return p;
    }
    if (!Mapped(bytes) && !Mapped(newBytes)) return std::realloc(data, newBytes);
    // Crossing the threshold: a copy either way, once.
    void* p = Mapped(newBytes) ? Map(newBytes) : std::malloc(newBytes);
    // When the memory is refused, nothing has been copied or freed yet, so the old block stays
    // valid.
    if (!p) return nullptr;
    std::memcpy(p, data, std::min(bytes, newBytes));
    FreeLargeBlock(data, bytes);
    return p;
}

void FreeLargeBlock(void* data, std::size_t bytes)
{
    if (!data) return;
    if (Mapped(bytes))
        Unmap(data, bytes);
    else
        std::free(data);
}

std::size_t MappedLargeBlockBytes()
{
    return mappedBytes;
}
