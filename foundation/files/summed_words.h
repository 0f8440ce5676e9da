// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/summed_words.h: 32-bit words that a data file keeps at a place with their sum,
// read only when they are first needed (the slots of the indexes the build writes beside the
// main list and the full-form table).
#pragma once
#include "foundation/base/memory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

struct summed_words_place {
    std::filesystem::path file;  // absolute, as the current folder may change
    std::uint64_t offset = 0;
    std::size_t words = 0;
    std::uint64_t sum = 0;  // lane_checksum of their bytes
};

// The words at the place, read now; empty when there are none, when the file cannot be read
// there, or when the words it holds no longer give the sum.
index_slots read_summed_words(const summed_words_place& place);
// The same words read into `into`, which must have room for exactly place.words of them (4 bytes
// each); false when it has not, or when they cannot be read or do not give the sum.
bool read_summed_words_into(const summed_words_place& place, std::span<char> into);
