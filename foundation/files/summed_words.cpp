// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/summed_words.h"

#include "foundation/base/file_handles.h"
#include "foundation/base/hashing.h"
#include "foundation/base/memory.h"

#include <cstdio>
#include <string_view>

// Reads 32-bit words from an offset in a file and accepts them only when their checksum equals the
// recorded sum. read_summed_words allocates the room, lets read_summed_words_into fill it, and
// turns a failure into an empty result.
bool read_summed_words_into(const summed_words_place& place, std::span<char> into) {
    if (into.size() != place.words * sizeof(std::uint32_t)) return false;
    if (into.empty()) return true;
    const FilePtr file(std::fopen(place.file.c_str(), "rb"));
    // Stops at the first failing step, so a false answer can leave `into` partly or wholly
    // overwritten.
    return file && std::fseek(file.get(), static_cast<long>(place.offset), SEEK_SET) == 0 &&
           std::fread(into.data(), 1, into.size(), file.get()) == into.size() &&
           lane_checksum(std::string_view(into.data(), into.size())) == place.sum;
}

index_slots read_summed_words(const summed_words_place& place) {
    if (place.words == 0) return {};
    // Read over at once, so neither zeroed first nor on small pages.
    index_slots words(place.words);
    if (!read_summed_words_into(
            place, {reinterpret_cast<char*>(words.data()), words.size() * sizeof(std::uint32_t)}))
        return {};
    return words;
}
