// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/memory.h"

#include "foundation/base/messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

// The sanitizer build is told which bytes of a mapping are no block, so that reading or writing
// past a block is caught as it is past a block of the C library.
#if defined(__SANITIZE_ADDRESS__)
#define SLOVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLOVO_ASAN 1
#endif
#endif
#ifdef SLOVO_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

#include "foundation/base/encoding.h"
#include "platform/fatal.h"

namespace {

constexpr std::u16string_view OUT_OF_MEMORY_TEXT =
    u"Insufficient memory, do one of the following and try again:\r\n"
    u"1. Decrease \"unique tokens count\" (recommended).\r\n"
    u"2. Increase the virtual memory.\r\n"
    u"3. Close other running programs if any.";

// The leak checker finds the blocks still in use through the pointers it reads in the memory of
// the C library; a mapping of ours (the record pools, which point to such blocks) is read too.
#ifdef SLOVO_ASAN
void poison_room(void* p, std::size_t bytes) { __asan_poison_memory_region(p, bytes); }
void unpoison_room(void* p, std::size_t bytes) { __asan_unpoison_memory_region(p, bytes); }
void watch_room(void* p, std::size_t bytes) { __lsan_register_root_region(p, bytes); }
void unwatch_room(void* p, std::size_t bytes) { __lsan_unregister_root_region(p, bytes); }
#else
void poison_room(void*, std::size_t) {}
void unpoison_room(void*, std::size_t) {}
void watch_room(void*, std::size_t) {}
void unwatch_room(void*, std::size_t) {}
#endif

// `at` rounded up to a multiple of `unit`, a power of two.
std::uintptr_t round_up(std::uintptr_t at, std::size_t unit) {
    return (at + unit - 1) & ~(unit - 1);
}

// Gives `advice` for the whole pages of `page` bytes that lie inside the `bytes` bytes at p.
void advise_whole_pages(void* p, std::size_t bytes, std::size_t page, int advice) {
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = round_up(start, page);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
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
    advise_whole_pages(p, bytes, LARGE_PAGE_BYTES, MADV_HUGEPAGE);
}

void* large_page_block(std::size_t bytes) {
    const std::size_t room = large_page_room(bytes);
    void* block = std::aligned_alloc(LARGE_PAGE_BYTES, room);
    if (block == nullptr) mallocexit();
    hint_large_pages(block, room);
    return block;
}

void* map_large_pages(std::size_t bytes) {
    const std::size_t room = large_page_room(std::max<std::size_t>(bytes, 1));
    // One large page more than the room, so that a boundary falls inside; the ends are given back.
    const std::size_t mapped = room + LARGE_PAGE_BYTES;
    void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(map);
    const std::uintptr_t first = round_up(at, LARGE_PAGE_BYTES);
    if (first > at) munmap(map, first - at);
    if (at + mapped > first + room)
        munmap(reinterpret_cast<void*>(first + room), at + mapped - (first + room));
    void* block = reinterpret_cast<void*>(first);
    madvise(block, room, MADV_HUGEPAGE);
    poison_room(block, room);
    unpoison_room(block, bytes);
    watch_room(block, room);
    return block;
}

void unmap_large_pages(void* p, std::size_t bytes) {
    if (p == nullptr) return;
    const std::size_t room = large_page_room(std::max<std::size_t>(bytes, 1));
    unwatch_room(p, room);
    unpoison_room(p, room);
    munmap(p, room);
}

void release_pages(void* p, std::size_t bytes) {
    advise_whole_pages(p, bytes, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), MADV_DONTNEED);
}

large_page_arena::large_page_arena(bool list_strings) {
    // One large page more than the room, so that a boundary falls inside; the ends are given back.
    for (std::size_t room = ROOM_BYTES; room >= CHUNK_BYTES && base_ == nullptr; room /= 2) {
        const std::size_t mapped = room + LARGE_PAGE_BYTES;
        void* map =
            mmap(nullptr, mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (map == MAP_FAILED) continue;
        const auto at = reinterpret_cast<std::uintptr_t>(map);
        const std::uintptr_t first = round_up(at, LARGE_PAGE_BYTES);
        if (first > at) munmap(map, first - at);
        if (at + mapped > first + room)
            munmap(reinterpret_cast<void*>(first + room), at + mapped - (first + room));
        base_ = reinterpret_cast<char*>(first);
        room_ = room;
        madvise(base_, room_, MADV_HUGEPAGE);
    }
    if (list_strings && base_ != nullptr) {
        list_str_base = base_;
        list_str_span = static_cast<std::uint32_t>(room_);
    }
}

large_page_arena::~large_page_arena() {
    release();
    if (base_ != nullptr) munmap(base_, room_);
}

char* large_page_arena::take(std::size_t bytes) {
    const std::size_t need = (bytes + KIV_ALIGNMENT - 1) & ~(KIV_ALIGNMENT - 1);
    if (base_ == nullptr || need > room_ - used_) mallocexit();
    if (used_ + need > committed_) {
        const std::size_t end = std::min(room_, round_up(used_ + need, CHUNK_BYTES));
        if (mprotect(base_ + committed_, end - committed_, PROT_READ | PROT_WRITE) != 0)
            mallocexit();
        poison_room(base_ + committed_, end - committed_);
        committed_ = end;
    }
    last_ = base_ + used_;
    used_ += need;
    unpoison_room(last_, bytes);
    return last_;
}

void large_page_arena::give_back(char* p) noexcept {
    if (p == nullptr || p != last_) return;
    poison_room(p, static_cast<std::size_t>(base_ + used_ - p));
    used_ = static_cast<std::size_t>(p - base_);
    last_ = nullptr;
}

void large_page_arena::release() noexcept {
    if (committed_ != 0) {
        unpoison_room(base_, committed_);
        // Mapped anew without access: its pages and their commitment go back to the system.
        mmap(base_, committed_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED,
             -1, 0);
        madvise(base_, committed_, MADV_HUGEPAGE);
    }
    used_ = FIRST_PLACE;
    committed_ = 0;
    last_ = nullptr;
}

void large_page_arena::trim() noexcept {
    if (committed_ > used_) release_pages(base_ + used_, committed_ - used_);
}

std::size_t large_page_arena::taken() const noexcept { return used_ - FIRST_PLACE; }

void kiv_free(void* p) {
    if (p == nullptr) return;
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<unsigned char*>(p) - KIV_ADDRESS_OFFSET, sizeof raw);
    std::free(raw);
}

void zero(std::span<std::uint32_t> values) { std::fill(values.begin(), values.end(), 0u); }

void zero(std::span<std::int32_t> values) { std::fill(values.begin(), values.end(), 0); }

void mallocexit() { oops_exit(nullptr, OUT_OF_MEMORY_TEXT, 1); }
