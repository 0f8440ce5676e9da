// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/zeroed_pool.h: the allocator of the large record pools that start-up sizes once.
#pragma once
#include "foundation/base/memory.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// A small block comes from calloc, a large one fresh from the system on large pages of its own
// (every record of the pool then lies on large pages, and a page fault fills a large page); either
// is zero without being written, and an element made without a value (resize) is left as the
// block holds it. A pool sized from empty is zero throughout, as with the standard allocator, but
// its pages are touched only as records are written into them. A pool shrunk and grown again within
// its capacity keeps what the shrunk part held: pools are sized once from empty.
template <class T>
struct zeroed_pool_allocator : leaves_elements_unset<zeroed_pool_allocator<T>> {
    static_assert(std::is_trivially_default_constructible_v<T> &&
                  std::is_trivially_destructible_v<T>);
    using value_type = T;

    zeroed_pool_allocator() = default;
    // The rebinding copy, implicit as the standard allocator's.
    template <class U>
    zeroed_pool_allocator(const zeroed_pool_allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        void* p = n * sizeof(T) >= LARGE_POOL_BYTES ? map_large_pages(n * sizeof(T))
                                                    : std::calloc(n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= LARGE_POOL_BYTES)
            unmap_large_pages(p, n * sizeof(T));
        else
            std::free(p);
    }

    // A smaller pool stays on small pages: a large page would be filled whole for the few records
    // written to it.
    static constexpr std::size_t LARGE_POOL_BYTES = LARGE_PAGE_BYTES;
};

template <class T>
using zeroed_pool = std::vector<T, zeroed_pool_allocator<T>>;

// Gives the system back the memory of the pool's records from `used` on, up to the end of its
// block (a large pool's block ends on a large page): they read as zero again, as they did, and
// cost no memory until records are written to them.
template <class T>
void release_unused(zeroed_pool<T>& pool, std::size_t used) {
    if (used >= pool.capacity()) return;
    std::size_t end = pool.capacity() * sizeof(T);
    if (end >= zeroed_pool_allocator<T>::LARGE_POOL_BYTES) end = large_page_room(end);
    release_pages(pool.data() + used, end - used * sizeof(T));
}
