// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/summed_words.h"

#include "foundation/base/file_handles.h"
#include "foundation/base/hashing.h"
#include "foundation/base/memory.h"

#include <cstdio>
#include <string_view>

index_slots read_summed_words(const summed_words_place& place) {
    if (place.words == 0) return {};
    // Read over at once, so neither zeroed first nor on small pages.
    index_slots words(place.words);
    const FilePtr file(std::fopen(place.file.c_str(), "rb"));
    if (!file || std::fseek(file.get(), static_cast<long>(place.offset), SEEK_SET) != 0 ||
        std::fread(words.data(), sizeof(std::uint32_t), words.size(), file.get()) != words.size() ||
        lane_checksum(std::string_view(reinterpret_cast<const char*>(words.data()),
                                       words.size() * sizeof(std::uint32_t))) != place.sum)
        return {};
    return words;
}
