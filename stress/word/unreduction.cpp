// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/unreduction.cpp: from a pronunciation spelling back to the written word.
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "stress/word/reduction.h"
#include "stress/word/reduction_rules.h"

#include <array>
#include <tuple>

namespace {

// A rule: a word of at least min_len bytes ending in `ending` gets `writes` in its place. A
// spoken rule reads a final the program writes for the ear, with its letters in capitals.
struct ending_rule {
    std::size_t min_len;
    std::string_view ending;
    std::string_view writes;
    bool spoken = false;
};

bool apply_rule(std::string& word, const ending_rule& r) {
    if (word.size() < r.min_len || !ends_with_nocase(word, r.ending)) return false;
    word.replace(word.size() - r.ending.size(), r.ending.size(), r.writes);
    return true;
}

int apply_first(std::string& word, std::span<const ending_rule> rules) {
    for (const ending_rule& r : rules)
        if (apply_rule(word, r)) return 1;
    return 0;
}

constexpr std::array UNREDUCTION{
    ending_rule{4, "`\xDF\xF2", "\xFF\xF2"},           // `Ят: ят
    ending_rule{3, "`\xDF", "\xFF"},                   // `Я: я
    ending_rule{3, "`\xC0", "\xE0"},                   // `А: а
    ending_rule{4, "`\xC0\xF2", "\xE0\xF2"},           // `Ат: ат
    ending_rule{4, "\xC9`\xDA", "\xFF"},               // Й`Ъ: я
    ending_rule{4, "\xC9\xDA", "\xFF", true},          // ЙЪ: я
    ending_rule{5, "\xC9`\xDA\xF2", "\xFF\xF2"},       // Й`Ът: ят
    ending_rule{5, "\xC9\xDA\xF2", "\xFF\xF2", true},  // ЙЪт: ят
    ending_rule{3, "`\xDA", "\xE0"},                   // `Ъ: а
    ending_rule{3, "\xDA", "\xE0", true},              // Ъ: а
    ending_rule{4, "`\xDA\xD2", "\xE0\xF2", true},     // `ЪТ: ат
};

// A spoken rule is read back only from a word that has small letters and holds, where the rule's
// ending has a capital, a capital too: a word in capitals throughout may end in Ъ by itself.
bool written_for_the_ear(std::string_view word, const ending_rule& r) {
    if (is_all_upper(word) != 0) return false;
    const std::string_view tail = word.substr(word.size() - r.ending.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (is_member(ascii_upper, r.ending[i]) && !is_member(ascii_upper, tail[i])) return false;
    return true;
}

constexpr ending_rule FINAL_JA{4, "\xC9\xDA", "\xFF"};           // ЙЪ: я
constexpr ending_rule FINAL_A{3, "\xDA", "\xE0"};                // Ъ: а
constexpr ending_rule FINAL_JAT{5, "\xC9\xDA\xF2", "\xFF\xF2"};  // ЙЪт: ят
constexpr ending_rule FINAL_AT{3, "\xDA\xF2", "\xE0\xF2"};       // Ът: ат

constexpr std::string_view ISTARPJA = "\xE8\xF1\xF2\xFA\xF0\xEF\xE9\xFA";  // истърпйъ
constexpr std::string_view ISTARVA = "\xE8\xF1\xF2\xFA\xF0\xE2\xFA";       // истървъ

// The first three rules of the spellings table: a final ЙЪ, Ъ or ЙЪт, with the two words whose
// с is spoken for a written з.
int spelled_final(std::string& word) {
    for (const auto& [rule, whole, rest] :
         {std::tuple{FINAL_JA, ISTARPJA, std::string_view("\xE7\xF2\xFA\xF0\xEF\xFF")},
          std::tuple{FINAL_A, ISTARVA, std::string_view("\xE7\xF2\xFA\xF0\xE2\xE0")}}) {
        if (word.size() < rule.min_len || !ends_with_nocase(word, rule.ending)) continue;
        if (equal_nocase(word, whole))
            word.replace(1, std::string::npos, rest);
        else
            apply_rule(word, rule);
        return 1;
    }
    return apply_rule(word, FINAL_JAT) ? 1 : 0;
}

}  // namespace

int unreduction(std::string& word) { return apply_first(word, UNREDUCTION); }

int unreduction_of_marked_text(std::string& word) {
    const bool capitals = is_all_upper(word) != 0;
    for (const ending_rule& r : UNREDUCTION) {
        if (word.size() < r.min_len || !ends_with_nocase(word, r.ending)) continue;
        if (r.spoken && !written_for_the_ear(word, r)) continue;
        apply_rule(word, r);
        if (capitals) capitalize_all2(word);
        return 1;
    }
    return 0;
}

int is_for_unreduction(std::string_view word) {
    return find_sorted<cmp_simple>(word, gl_unreduction) != nullptr ? 1 : 0;
}

int unreduction2(std::string& word) {
    if (spelled_final(word) != 0) return 1;
    if (equal_nocase(word, "\xEF\xF0\xEE\xEA\xFA\xEB\xED\xFA\xF2") ||  // прокълнът
        equal_nocase(word, "\xE2\xF0\xFA\xF2"))                        // врът
        return apply_rule(word, FINAL_AT) ? 1 : 0;
    return 0;
}

int unreduction3(std::string& word) {
    if (spelled_final(word) != 0) return 1;
    return apply_rule(word, FINAL_AT) ? 1 : 0;
}

std::span<const char*> unreduction_spellings() { return gl_unreduction; }
