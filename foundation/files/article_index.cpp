// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/article_index.h"

#include "foundation/base/options.h"

namespace {

// What a headword adds to the two stored numbers. Masking adds these terms and unmasking subtracts
// them, so both must run with the same key bytes and settings.
struct key_terms {
    std::uint64_t offset;
    std::uint32_t length;
};

// For the key "ab" the sum is 97 + 98 = 195 and the last byte 98, so the offset term is factor *
// 195 + offset_add and the length term 98 * 31 + 195 + length_add = 3233 + length_add.
key_terms terms_of(std::string_view key) {
    std::uint64_t sum = 0;
    // Bytes count as 0 to 255; as signed chars, Windows-1251 letters would lower the sum.
    for (const char c : key) sum += static_cast<unsigned char>(c);
    const auto last = key.empty() ? 0u : static_cast<unsigned char>(key.back());
    const auto factor = static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(option_value(OPT_RTF_INDEX_KEY_FACTOR)));
    const auto offset_add = static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(option_value(OPT_RTF_INDEX_OFFSET_ADD)));
    const auto length_add = static_cast<std::uint32_t>(option_value(OPT_RTF_INDEX_LENGTH_ADD));
    return {factor * sum + offset_add, last * 31u + static_cast<std::uint32_t>(sum) + length_add};
}

std::uint64_t leading_number(std::string_view text) {
    std::uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

}  // namespace

std::string mask_article_place(std::string_view key, article_place place) {
    const key_terms t = terms_of(key);
    return std::to_string(place.offset + t.offset) + " " +
           std::to_string(static_cast<std::uint32_t>(place.length + t.length));
}

std::optional<article_place> unmask_article_place(std::string_view key, std::string_view value) {
    const std::size_t blank = value.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const key_terms t = terms_of(key);
    const std::uint64_t offset = leading_number(value.substr(0, blank));
    const auto length = static_cast<std::uint32_t>(leading_number(value.substr(blank + 1)));
    // Unsigned subtraction undoes the addition even where the masked sum wrapped.
    return article_place{offset - t.offset, length - t.length};
}
