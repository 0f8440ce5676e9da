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

// Blocks come from calloc, which takes the fresh pages of a large block from the system already
// zero instead of writing them, and an element made without a value (resize) is left as the block
// holds it. A pool sized from empty is zero throughout, as with the standard allocator, but its
// pages are touched only as records are written into them. A pool shrunk and grown again within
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
        void* p = std::calloc(n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        // A large pool comes fresh from the system, zero and untouched.
        hint_large_pages(p, n * sizeof(T));
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
};

template <class T>
using zeroed_pool = std::vector<T, zeroed_pool_allocator<T>>;
