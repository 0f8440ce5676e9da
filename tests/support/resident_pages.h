// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/resident_pages.h: how many pages of a block the system holds in memory now, for
// the tests of blocks that give pages back.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test {

// The resident pages among the whole pages inside the `bytes` bytes at p.
inline std::size_t resident_pages_inside(const void* p, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(p) + page - 1) / page * page;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(p) + bytes) / page * page;
    if (to <= from) return 0;
    std::vector<unsigned char> in_core((to - from) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, in_core.data()) != 0) return 0;
    return static_cast<std::size_t>(
        std::count_if(in_core.begin(), in_core.end(), [](unsigned char c) { return c & 1; }));
}

}  // namespace test
