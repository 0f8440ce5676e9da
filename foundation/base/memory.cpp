// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/memory.h"

#include "foundation/base/messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "foundation/base/encoding.h"
#include "platform/fatal.h"

namespace {

constexpr std::u16string_view OUT_OF_MEMORY_TEXT =
    u"Insufficient memory, do one of the following and try again:\r\n"
    u"1. Decrease \"unique tokens count\" (recommended).\r\n"
    u"2. Increase the virtual memory.\r\n"
    u"3. Close other running programs if any.";

}  // namespace

void* kiv_malloc(std::int32_t len) {
    if (len < 0) return nullptr;
    void* raw = std::malloc(static_cast<std::size_t>(len) + KIV_OVERHEAD);
    if (raw == nullptr) return nullptr;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(raw) + KIV_HEADER_SIZE;
    const std::uintptr_t aligned = (at + KIV_ALIGNMENT - 1) & ~std::uintptr_t{KIV_ALIGNMENT - 1};
    auto* block =
        static_cast<unsigned char*>(raw) + (aligned - reinterpret_cast<std::uintptr_t>(raw));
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

void kiv_free(void* p) {
    if (p == nullptr) return;
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<unsigned char*>(p) - KIV_ADDRESS_OFFSET, sizeof raw);
    std::free(raw);
}

void zero(std::span<std::uint32_t> values) { std::fill(values.begin(), values.end(), 0u); }

void zero(std::span<std::int32_t> values) { std::fill(values.begin(), values.end(), 0); }

void mallocexit() { oops_exit(nullptr, OUT_OF_MEMORY_TEXT, 1); }
