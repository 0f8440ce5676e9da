// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hyphen_tokens.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/word_verdict.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"

#include <algorithm>

namespace {

// Handles hyphenated tokens that are read as one unit, not part by part. Digits with an ending or
// a second word are only classified, while words spelt out with hyphens or stuttered are rebuilt
// as one stressed spelling. Both rebuilding functions get their stress from stressed_plain_word,
// which asks the fixed lists before the morphology and then applies reduction. Text is
// Windows-1251, one byte to a character, so the byte limits count characters. The output strings
// are cleared on entry, so an input view must not point into them.
constexpr std::size_t MULTIHYPHEN_LONGEST = 120;
constexpr std::size_t STUTTER_LONGEST = 126;
constexpr std::size_t JOINED_CUT = 127;
constexpr std::size_t OPENING_LONGEST = 3;
constexpr int OPENINGS_SHOWN = 3;

// front() on an empty view is undefined, so emptiness is tested first.
bool begins_with_digit(std::string_view token) {
    return !token.empty() && is_member(ascii_digit, token.front());
}

// The value of a list entry, when the entry has one.
const char* value_of(const arl_rec* entry) { return entry != nullptr ? entry->value : nullptr; }

}  // namespace

int is_chislo_redno_suffix(std::string_view rest) {
    return find_sorted<cmp_simple>(rest, gl_ordinal_endings) != nullptr ? 1 : 0;
}

int is_chislo_redno(std::string_view token) {
    if (!begins_with_digit(token)) return -1;
    const std::size_t hyphen = token.find(HYPHEN);
    if (hyphen == std::string_view::npos) return 0;
    // The replacement list is asked before the spelling rule, so a listed token with a value
    // counts whatever follows its hyphen.
    if (value_of(list_entry(LIST_B_AUDIO_REPLACE_NUM, token)) != nullptr) return 1;
    // The ending is matched together with its hyphen: 2-ри splits into "2" and "-ри". The split is
    // at the first hyphen, so any further hyphen stays in the ending.
    if (is_chislo_redno_suffix(token.substr(hyphen)) == 0) return 0;
    return IsDigitsOnlyStrict(token.substr(0, hyphen)) != 0 ? 1 : 0;
}

int is_chislo_secondpart(std::string_view token) {
    if (!begins_with_digit(token)) return -1;
    const std::size_t hyphen = token.find(HYPHEN);
    if (hyphen == std::string_view::npos) return 0;
    // Unlike an ordinal ending, the second word is looked up without its hyphen.
    const std::string_view second = token.substr(hyphen + 1);
    return IsDigitsOnlyStrict(token.substr(0, hyphen)) != 0 &&
                   in_list(LIST_B_BULGARIAN_SECONDPART, second) && can_find_stress(second) == 1
               ? 1
               : 0;
}

namespace {

// The stressed form of a plain word before its pronunciation spelling; false when none is found.
bool stressed_form(std::string_view word, std::string& out) {
    if (const char* preferred = value_of(list_entry(LIST_B_S3_PREFER, word))) {
        out = preferred;
        return true;
    }
    if (find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr) {
        out = word;
        return true;
    }
    const arl_rec* entry = is_in_stress_sets(word);
    if (entry == nullptr) entry = list_entry(LIST_B_AUDIO_REDUCTION, word);
    if (entry != nullptr) {
        // An entry found here is final: if its value is missing or unmarked the word fails, and
        // the morphology is not asked.
        if (entry->value == nullptr || !has_mark(entry->value)) return false;
        out = entry->value;
        return true;
    }
    return get_stress_from_nonlemma(word, out) != -1;
}

}  // namespace

bool stressed_plain_word(std::string_view word, std::string& out) {
    out.clear();
    if (!stressed_form(word, out)) {
        out.clear();
        return false;
    }
    reduction({}, {}, out, nullptr);
    // Tested on the reduced spelling, the one that would be returned; a vowelless word accepted
    // from gl_fixed_without_stress fails here.
    if (HasCyrrilicVowel(out) == 0) {
        out.clear();
        return false;
    }
    return true;
}

int get_multihyphens_stress(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty() || word.size() > MULTIHYPHEN_LONGEST ||
        std::count(word.begin(), word.end(), HYPHEN) < 2)
        return 0;
    std::string joined;
    for (const char c : word)
        if (c != HYPHEN) joined += c;
    joined.resize(std::min(joined.size(), JOINED_CUT));
    return stressed_plain_word(joined, out) ? 1 : 0;
}

// Collects the openings in said and writes out only once the full word is stressed. For б-б-бира
// the first fragment gives "бъ", the second makes it "бъбъ", and the last, бира, is stressed and
// appended.
int get_stutter_stress(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty() || word.size() > STUTTER_LONGEST) return 0;
    if (word.find(HYPHEN) == std::string_view::npos) return -1;
    std::string said;
    std::string_view opening;
    bool opening_voiced = false;
    int number = 0;
    // Leading hyphens are skipped, and line-up of several hyphens counts as one separator; a word
    // of hyphens alone never enters the loop and gives -1.
    std::size_t at = word.find_first_not_of(HYPHEN);
    while (at != std::string_view::npos) {
        const std::size_t hyphen = word.find(HYPHEN, at);
        const bool last = hyphen == std::string_view::npos;
        const std::string_view fragment = word.substr(at, (last ? word.size() : hyphen) - at);
        ++number;
        if (number == 1) {
            if (fragment.size() > OPENING_LONGEST || get_ct_stress(fragment) > 1) return 0;
            opening = fragment;
            opening_voiced = HasCyrrilicVowel(fragment) != 0;
            said += fragment;
            if (!opening_voiced) said += "\xFA";  // ъ
        } else if (equal_nocase(fragment, opening)) {
            if (last) return 0;
            // number counts the first opening too, so б-б-б-б-бира is spoken with three openings;
            // later repeats are still checked but add nothing.
            if (number <= OPENINGS_SHOWN) {
                if (opening == "\xFF")       // я
                    said += "\xE0";          // а
                else if (opening == "\xFE")  // ю
                    said += "\xF3";          // у
                else if (opening_voiced)
                    said += opening;
                else
                    said += std::string(opening) + "\xFA";  // ъ
            }
        } else {
            // A fragment that differs from the opening must be the last one and extend it:
            // б-б-бира passes, б-б-вино does not.
            if (!last || fragment.size() <= opening.size() ||
                !equal_nocase(fragment.substr(0, opening.size()), opening) ||
                HasCyrrilicVowel(fragment) == 0 || HasCyrrilicConsonant(fragment) == 0)
                return 0;
            std::string full;
            if (!stressed_plain_word(fragment, full)) return 0;
            out = said + full;
            return 1;
        }
        if (last) break;
        // After a trailing hyphen no fragment is left, so б-б- leaves the loop and gives -1, while
        // б-б ends in a repeated opening and gives 0.
        at = word.find_first_not_of(HYPHEN, hyphen);
    }
    return -1;
}
