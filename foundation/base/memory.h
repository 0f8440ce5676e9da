// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/memory.h: the one allocator pair of the program and the out-of-memory exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <utility>
#include <vector>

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
// Whole large pages for `bytes` bytes.
constexpr std::size_t large_page_room(std::size_t bytes) {
    return (bytes + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
}
// Asks the system for large pages under the whole large pages inside the `bytes` bytes at p, a
// fresh block no byte of which is written yet; only a hint, and nothing for a smaller block.
void hint_large_pages(void* p, std::size_t bytes);

// A block of `bytes` bytes (at least 1) on a large-page boundary, its room rounded up to whole
// large pages and hinted, uninitialised; the out-of-memory exit when it cannot be had.
// Released with std::free. A block inside a large page of its own is filled at a page fault a
// large page, where hint_large_pages on a block from anywhere leaves its ends on small pages.
void* large_page_block(std::size_t bytes);

// Fresh zero memory of `bytes` bytes (at least 1) on a large-page boundary, its room rounded up to
// whole large pages and hinted, no page of it touched yet; nullptr when it cannot be mapped.
// Released with unmap_large_pages and the same `bytes`.
void* map_large_pages(std::size_t bytes);
void unmap_large_pages(void* p, std::size_t bytes);

// Gives the system back the whole small pages inside the `bytes` bytes at p, a part of a block no
// byte of which is needed any more: they read as zero again and cost no memory until they are
// written. A large page they lie in is split, and only its other small pages stay.
void release_pages(void* p, std::size_t bytes);

// Room for blocks that are kept and released together (the texts of the lists a start-up reads),
// taken one after the other from one reservation of addresses, committed a chunk of large pages at
// a time as it fills: a page fault fills a whole large page, and no block has a header, a
// rounded-up end or a page of its own. Every block lies at a place below 32 bits from the
// reservation's start, so that a record can name a string in it in 32 bits (list_str); the
// reservation stays where it is until the arena is destroyed. Only the room taken last can be given
// back; any other block keeps its room until release.
class large_page_arena {
public:
    // The room is committed this much at a time; its untouched large pages cost no memory.
    static constexpr std::size_t CHUNK_BYTES = std::size_t{64} << 20;
    // Addresses reserved, at most: the places of the blocks stay below 32 bits with room to spare
    // for list_str's other strings. A system that refuses so much is asked for half as much, down
    // to CHUNK_BYTES.
    static constexpr std::size_t ROOM_BYTES = std::size_t{3} << 30;
    // The first block starts here, so that place 0 is never a block's (list_str's nullptr).
    static constexpr std::size_t FIRST_PLACE = KIV_ALIGNMENT;

    // Reserves the room, no page of it committed; `list_strings` makes it the room whose blocks
    // list_str names by their places (list_texts). A room that cannot be reserved is empty, and
    // take is the out-of-memory exit.
    explicit large_page_arena(bool list_strings = false);
    ~large_page_arena();
    large_page_arena(const large_page_arena&) = delete;
    large_page_arena& operator=(const large_page_arena&) = delete;

    // A block of `bytes` bytes on a KIV_ALIGNMENT boundary, uninitialised; the out-of-memory exit
    // (mallocexit) when the room has no space left for it or it cannot be committed.
    char* take(std::size_t bytes);
    // The block at p is done with: its room is taken again by the next block when it was the last
    // one taken, else it stays taken.
    void give_back(char* p) noexcept;
    // Gives back every page committed; every block taken is gone. The reservation stays.
    void release() noexcept;
    // The bytes of every block taken and not given back, with their alignment.
    std::size_t taken() const noexcept;
    // Gives the system back the pages after the last block (see release_pages): the rest of the
    // large page it ends in costs no memory until more blocks are taken.
    void trim() noexcept;

private:
    char* base_ = nullptr;
    std::size_t room_ = 0;
    std::size_t used_ = FIRST_PLACE;
    std::size_t committed_ = 0;
    char* last_ = nullptr;
};

// The room list_str (foundation/base/records.h) names strings in by their places: the room of
// list_texts, set when it is reserved; places 1 to list_str_span lie in it. Strings outside it are
// kept in list_str_side, whose slot 0 is nullptr. Defined in foundation/base/state.cpp.
extern const char* list_str_base;
extern std::uint32_t list_str_span;
extern const char* const* list_str_side;

// What the allocators of vectors that are written over right after they are sized share: an
// element made without a value (resize) is left as the block holds it, and any two allocators of
// one kind are equal.
template <class Allocator>
struct leaves_elements_unset {
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

// An allocator of vectors that are filled at once after they are sized: a block of
// LARGE_PAGE_BYTES or more comes from large_page_block, and resize does not zero what the caller
// writes over next.
template <class T>
struct large_block_allocator : leaves_elements_unset<large_block_allocator<T>> {
    using value_type = T;
    large_block_allocator() = default;
    template <class U>
    large_block_allocator(const large_block_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n * sizeof(T) >= LARGE_PAGE_BYTES)
            return static_cast<T*>(large_page_block(n * sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= LARGE_PAGE_BYTES)
            std::free(p);
        else
            ::operator delete(p);
    }
};

// The slots of a hash index: millions of them for the main list and the full-form table, read
// from a file or built on a lookup.
using index_slots = std::vector<std::uint32_t, large_block_allocator<std::uint32_t>>;

// Releases a block that kiv_malloc gave, through the address stored in front of it; nullptr is
// ignored.
void kiv_free(void* p);

// Sets every 32-bit word of values to 0; an empty span writes nothing.
void zero(std::span<std::uint32_t> values);
void zero(std::span<std::int32_t> values);

// Shows the "Insufficient memory" box (no owner, "Oops!", error icon), then ends the program
// with exit code 1 through platform::fatal_exit. Never returns.
[[noreturn]] void mallocexit();
