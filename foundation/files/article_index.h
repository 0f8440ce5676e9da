// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/article_index.h: where a dictionary article lies in its big RTF file, as the
// index lists b_english_rtf and b_bulgarian_rtf store it: "offset length", both numbers masked by
// a term of the headword. The reader and the tool that writes the lists share these routines and
// the three settings RTF_INDEX_KEY_FACTOR, RTF_INDEX_OFFSET_ADD and RTF_INDEX_LENGTH_ADD.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct article_place {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    bool operator==(const article_place&) const = default;
};

// The index value of an article of headword `key` (as stored, Windows-1251) at that place.
std::string mask_article_place(std::string_view key, article_place place);
// The place an index value of headword `key` gives; none for a value without a blank. Each number
// is read from its leading digits (none read as 0); arithmetic wraps, so a damaged value gives
// some place, never a fault.
std::optional<article_place> unmask_article_place(std::string_view key, std::string_view value);
