// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/memory.h"

#include "foundation/base/messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include <sys/mman.h>

#include "foundation/base/encoding.h"
#include "platform/fatal.h"

namespace {

constexpr std::u16string_view OUT_OF_MEMORY_TEXT =
    u"Insufficient memory, do one of the following and try again:\r\n"
    u"1. Decrease \"unique tokens count\" (recommended).\r\n"
    u"2. Increase the virtual memory.\r\n"
    u"3. Close other running programs if any.";

// Whole large pages for `bytes` bytes.
std::size_t large_page_room(std::size_t bytes) {
    return (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
}

}  // namespace

void* kiv_malloc(std::int32_t len) {
    if (len < 0) return nullptr;
    void* raw = std::malloc(static_cast<std::size_t>(len) + KIV_OVERHEAD);
    if (raw == nullptr) return nullptr;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(raw) + KIV_HEADER_SIZE;
    const std::uintptr_t aligned = (at + KIV_ALIGNMENT - 1) & ~std::uintptr_t{KIV_ALIGNMENT - 1};
    auto* block =
        static_cast<unsigned char*>(raw) + (aligned - reinterpret_cast<std::uintptr_t>(raw));
    // A large block is hinted before anything of it is written but the header in front of it.
    hint_large_pages(block, static_cast<std::size_t>(len));
    std::memcpy(block - KIV_ADDRESS_OFFSET, &raw, sizeof raw);
    std::memcpy(block - KIV_LENGTH_OFFSET, &len, sizeof len);
    return block;
}

void* block_or_exit(std::int64_t count, std::int64_t size) {
    const std::int64_t bytes = count * size;
    if (count < 0 || bytes > std::numeric_limits<std::int32_t>::max()) mallocexit();
    void* p = kiv_malloc(static_cast<std::int32_t>(bytes));
    if (p == nullptr) mallocexit();
    return p;
}

void hint_large_pages(void* p, std::size_t bytes) {
    if (bytes < LARGE_PAGE_BYTES) return;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (start + LARGE_PAGE_BYTES - 1) & ~(LARGE_PAGE_BYTES - 1);
    const std::uintptr_t last = (start + bytes) & ~(LARGE_PAGE_BYTES - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void* large_page_block(std::size_t bytes) {
    const std::size_t room = large_page_room(bytes);
    void* block = std::aligned_alloc(LARGE_PAGE_BYTES, room);
    if (block == nullptr) mallocexit();
    hint_large_pages(block, room);
    return block;
}

void kiv_free(void* p) {
    if (p == nullptr) return;
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<unsigned char*>(p) - KIV_ADDRESS_OFFSET, sizeof raw);
    std::free(raw);
}

void zero(std::span<std::uint32_t> values) { std::fill(values.begin(), values.end(), 0u); }

void zero(std::span<std::int32_t> values) { std::fill(values.begin(), values.end(), 0); }

void mallocexit() { oops_exit(nullptr, OUT_OF_MEMORY_TEXT, 1); }
