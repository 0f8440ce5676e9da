// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/english_names.h: the names an English word's clip or dictionary article is filed under:
// the variant of the word a lookup falls back on ("happily" -> "happy", "it'll" -> "it") and the
// name's body, which carries the word's translation and its difficulty mark.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/records.h"

// What a word with an apostrophe after its first character but another ending than "s", "d",
// "ll", "ve" or "re" falls back on: no variant, or the rules for "ly" and "ness".
enum class OtherApostrophe { no_variant, ly_and_ness };

// The variant of an English word (Windows-1251): the text before its last apostrophe when that
// apostrophe stands after the first character and is followed by "s", "d", "ll", "ve" or "re"
// (case ignored); else, for a word of more than 5 characters ending in "ly" (case ignored) or of
// more than 6 ending in "ness", the word without them, its last "i" turned into "y" when b_en_bg
// does not hold it as it is. None when no rule applies.
std::optional<std::string> english_variant(std::string_view word, OtherApostrophe other);

// The entry in the list of the word's variant, or, when the word forms none, of the base word
// that the word's definition in b_en_bg names (GetStem); nullptr when that word is missing from
// the list or there is none.
const arl_rec* find_english_variant(int list, std::string_view word, OtherApostrophe other);

// The body of the name of word w (Windows-1251). h: the key the word was found under through a
// variant (variant set); s: the translation line, of the variant's key when s_of_variant. With
// gl_AUDIO_OGG_NO_BG "w" or "w (h)"; a word of the set "hard" "w V" or "w (h) V" with its value V
// and " (H)" (" (Hh)" when "hard3" holds it too, nothing with gl_AUDIO_OGG_WITHOUT_H); a word of
// "hard3" "w (h) s" and its forms without a translation; any other "w s", "w -" without one, and
// for a variant "w (h) s", "w (h) --" without one, "w - (h  s)" with the variant's translation.
std::string english_name_body(std::string_view w, std::string_view h, bool variant,
                              std::string_view s, bool s_of_variant);

// The body of the word's name with its translation line (concatenate_c_words, compact with
// gl_AUDIO_OGG_CLEAN), or, for a word reached through a variant whose own line is empty, the line
// of the variant's key.
std::string english_name_of(std::string_view word, std::string_view key, bool variant);

// The longest name the running index and the body make together, and how often events are handled
// while names are made.
inline constexpr std::size_t ENGLISH_NAME_MAX = 196;
inline constexpr std::uint32_t ENGLISH_NAME_PUMP_EVERY = 250;

// The name of the word from its body and the running index, which then advances by one: with
// gl_AUDIO_OGG_INDEX "%06u" of the index, two blanks and the body (pending events handled when
// the next index is a multiple of ENGLISH_NAME_PUMP_EVERY), else the body; cut to
// ENGLISH_NAME_MAX bytes. With gl_AUDIO_OGG_INDEX_END an index that is a multiple of 10 follows,
// after a blank, and the word's rank in wl_english after another.
std::string indexed_english_name(std::string_view body, std::string_view word,
                                 std::uint32_t& index);
