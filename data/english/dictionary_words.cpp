// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/english/dictionary_words.h"

#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"

#include <algorithm>
#include <cstddef>

namespace english {

namespace {

// The words of a dictionary gloss that may name it a place.
constexpr std::size_t PLACE_WORDS_LOOKED_AT = 3;

}  // namespace

std::optional<std::string> key_of(std::string_view utf8) {
    std::string key = utf8_to_cp1251(utf8);
    // A character the code page lacks turns into "?", so a surplus of them means a lossy
    // conversion; counting both sides lets a headword with its own "?" through.
    if (std::count(key.begin(), key.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
        return std::nullopt;
    for (char& c : key) {
        if (c == ' ') c = '_';
        // Without the cast, Cyrillic bytes would be negative where char is signed and be refused
        // as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    }
    if (key.empty() || key.front() == '/') return std::nullopt;
    return key;
}

bool names_a_place(const std::vector<const DictEntry*>& entries,
                   const std::vector<std::string>& place_words) {
    for (const DictEntry* e : entries) {
        // One matching gloss decides for the whole headword: fill_sets then files all its "pn"
        // senses under family 33 instead of 30.
        if (e->tag != "pn") continue;
        for (const Sense& s : e->senses) {
            for (const std::string& gloss : s.glosses) {
                std::vector<std::string> words(1);
                for (const char c : gloss) {
                    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                    if (letter) {
                        words.back() +=
                            static_cast<char>(CP1251_LOWER[static_cast<unsigned char>(c)]);
                    } else if (!words.back().empty()) {
                        // Stops once the third word is complete: "a town in Spain" gives "a",
                        // "town", "in".
                        if (words.size() == PLACE_WORDS_LOOKED_AT) break;
                        words.emplace_back();
                    }
                }
                // Words are lower-case here and compared exactly, so a place word with a capital
                // never matches.
                for (const std::string& w : words) {
                    if (std::find(place_words.begin(), place_words.end(), w) != place_words.end())
                        return true;
                }
            }
        }
    }
    return false;
}

}  // namespace english
