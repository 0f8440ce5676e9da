// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/memory.h: the one allocator pair of the program and the out-of-memory exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Every block starts on this boundary.
inline constexpr std::size_t KIV_ALIGNMENT = 16;
// Bytes in front of every block: the underlying address at 16 bytes before the block and the
// requested length (32-bit) at 8 bytes before it. A 64-bit address does not fit the 4 bytes in
// front of the length, so the header is 16 bytes and keeps the alignment.
inline constexpr std::size_t KIV_HEADER_SIZE = 16;
inline constexpr std::size_t KIV_LENGTH_OFFSET = 8;
inline constexpr std::size_t KIV_ADDRESS_OFFSET = 16;
// How much longer than the request the underlying allocation is: the header and the slack that
// lets the block move up to the next boundary.
inline constexpr std::size_t KIV_OVERHEAD = KIV_HEADER_SIZE + KIV_ALIGNMENT - 1;

// Returns an uninitialised block of len bytes on a 16-byte boundary, with len readable 8 bytes
// in front of it; nullptr when the C library cannot allocate, or when len is negative. Every
// caller tests the result at once and calls mallocexit on nullptr.
void* kiv_malloc(std::int32_t len);
// A block of count elements of size bytes from kiv_malloc, or the out-of-memory exit (mallocexit)
// when count is negative, when the block would pass the 32-bit length kiv_malloc takes, or when
// the allocation fails.
void* block_or_exit(std::int64_t count, std::int64_t size);

// Blocks of at least this many bytes are worth large pages: filling tens of megabytes of fresh
// small pages costs a page fault each, several times the writing itself.
inline constexpr std::size_t LARGE_PAGE_BYTES = std::size_t{2} << 20;
// Asks the system for large pages under the whole large pages inside the `bytes` bytes at p, a
// fresh block no byte of which is written yet; only a hint, and nothing for a smaller block.
void hint_large_pages(void* p, std::size_t bytes);

// Releases a block that kiv_malloc gave, through the address stored in front of it; nullptr is
// ignored.
void kiv_free(void* p);

// Sets every 32-bit word of values to 0; an empty span writes nothing.
void zero(std::span<std::uint32_t> values);
void zero(std::span<std::int32_t> values);

// Shows the "Insufficient memory" box (no owner, "Oops!", error icon), then ends the program
// with exit code 1 through platform::fatal_exit. Never returns.
[[noreturn]] void mallocexit();
