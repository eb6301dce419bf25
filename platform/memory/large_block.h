#pragma once
// Blocks of memory that may grow to hundreds of megabytes a step at a time. Large ones are
// mapped pages of their own, so growing one moves page tables instead of copying the bytes and
// touching a fresh copy of every page. The C library would do the same, but only for a block
// that was large when it was first allocated, and its threshold for "large" rises as large
// blocks are freed: a long-running recorder's lists end up copied on every growth step.

#include <cstddef>

// Blocks of at least this many bytes are mapped; smaller ones come from malloc. The C library's
// own first threshold: a recorder's lists pass it within a few seconds, and below it the heap
// copies a growing block whenever a neighbour sits in its way, which with a list per channel
// growing side by side is nearly always.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{128} << 10;

// Resizes the block at `data` (nullptr when `bytes` is 0) from `bytes` to `newBytes`, keeping
// the first min(bytes, newBytes) bytes. Returns the block, nullptr when newBytes is 0, or
// nullptr when the memory is refused, in which case the old block is still valid and unchanged.
// `bytes` must be the size the block was last given.
void* ResizeLargeBlock(void* data, std::size_t bytes, std::size_t newBytes);

// Frees a block of `bytes` bytes from ResizeLargeBlock; nullptr does nothing.
void FreeLargeBlock(void* data, std::size_t bytes);

// The bytes of all mapped blocks now held, in whole pages: the part of the process's memory
// that the C library's own statistics do not see.
std::size_t MappedLargeBlockBytes();
