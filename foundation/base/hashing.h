// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/hashing.h: the last step of the program's 64-bit hashes.
#pragma once
#include <cstdint>

// Mixes every bit of h into every other (the finish of MurmurHash3), so that any part of the
// result, its low bits as well, depends on all of h.
inline std::uint64_t mix_bits(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53u;
    h ^= h >> 33;
    return h;
}
