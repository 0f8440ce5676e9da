// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hyphenated_stress.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/word_verdict.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"
#include "stress/word/stress_variants.h"

namespace {

// Stresses a hyphenated word by walking its parts from left to right and joining the results with
// hyphens. Each part goes through stress_part, which tries the one-syllable rules, the preferred
// stresses, the morphology and then the remaining lists, and reports whether the part was written,
// skipped or refused. One refusal ends the whole word with an empty result. The spelling of the
// previous part and two flags, for misspelt and alternative entries, travel along the walk: the
// first decides on clitics and stretched vowels, the flags choose the closing note.
constexpr std::size_t PART_LONGEST = 127;
constexpr std::size_t ONE_SYLLABLE_CUT = 63;
constexpr std::size_t VALUE_CUT = 127;

constexpr std::string_view NE = "\xED\xE5";               // не
constexpr std::string_view PO_PREFIX = "\xEF\xEE-";       // по-
constexpr std::string_view NAI_PREFIX = "\xED\xE0\xE9-";  // най-

bool begins_nocase(std::string_view word, std::string_view head) {
    return word.size() >= head.size() && equal_nocase(word.substr(0, head.size()), head);
}

// A last part that is a grammatical ending rather than a word of its own.
bool is_tail(std::string_view part, int number, bool comparative) {
    // After по- or най- the second part is the word being compared, so membership in
    // b_bulgarian_secondpart does not make it an ending there. The other lists below still can.
    if (in_list(LIST_B_BULGARIAN_SECONDPART, part) && !(number == 2 && comparative)) return true;
    return in_fixed(gl_fixed_without_stress, part) || in_fixed(gl_fixed_without_stress_ne, part) ||
           in_list(LIST_B_BULGARIAN_COMMA1, part) || in_list(LIST_B_BULGARIAN_COMMA2, part) ||
           in_fixed(gl_hyphen_endings, part);
}

// A one-letter part that stretches the vowel before it (мно-о-о) or repeats the part before it.
bool is_stretch(std::string_view part, std::string_view previous) {
    // In мно-о-о the second part "о" equals the last letter of "мно", so the word is reported as
    // stretched at that point.
    if (part.size() != 1) return false;
    if (equal_nocase(part, previous)) return true;
    return is_member(ascii_cyrillic_vowel, part[0]) && !previous.empty() &&
           to_lower_cp1251(static_cast<unsigned char>(part[0])) ==
               to_lower_cp1251(static_cast<unsigned char>(previous.back()));
}

void pronounce(std::string& stressed, int reduce) {
    if (reduce == 1) reduction({}, {}, stressed, nullptr);
}

// A list value cut and given the part's capitalisation; empty when it has no stress mark.
std::string recased(std::string_view part, const char* value) {
    // An unmarked value gives an empty string, which stress_part takes as a refusal.
    if (value == nullptr || !has_mark(value)) return {};
    std::string s = std::string(value).substr(0, VALUE_CUT);
    capitalize_suggestion2(part, s);
    return s;
}

// The position in b_glob is the list number that in_list expects; -1 means no list has that name.
int list_number(std::string_view name) {
    for (std::size_t i = 0; i < b_glob.size(); ++i)
        if (b_glob[i].name == name) return static_cast<int>(i);
    return -1;
}

// Rows are tried in table order and the first match wins, so their order sets the priority. A row
// whose key starts with * depends on the flags gathered over the parts; any other key names a list
// that must hold the last part.
std::string note_for(std::string_view last, bool misspelt, bool alternative) {
    const builtin_table* table = find_builtin_table("gl_hyphen_notes");
    if (table == nullptr) return {};
    for (const pair_given& row : table->pairs_given) {
        const std::string_view key(row.key);
        if (key.starts_with('*')) {
            if ((misspelt && key.find("misspelt") != std::string_view::npos) ||
                (alternative && key.find("alternative") != std::string_view::npos))
                return std::string(row.value);
            // A starred key is not a list name, so it must not reach the lookup below.
            continue;
        }
        const int list = list_number(key);
        if (list >= 0 && in_list(list, last)) return std::string(row.value);
    }
    return {};
}

enum class part_result { written, skipped, refused };

// The order of the sources is the priority: the first one that knows the part decides. misspelt
// and alternative are only ever raised here, so a mark set by one part lasts to the end of the
// word.
part_result stress_part(std::string_view part, int number, std::string_view previous, int reduce,
                        std::string& stressed, bool& misspelt, bool& alternative) {
    std::string converted;
    fix_russian_charecters(part, converted);
    if (get_ct_stress(converted) == 1) {
        // Clitics lose their stress only after another word; as the first part, or right after не,
        // they are stressed like other one-syllable parts. Entries of gl_hyphen_unstressed stay
        // unstressed in either place.
        const bool stands_alone = number == 1 || equal_nocase(previous, NE);
        if (in_fixed(gl_hyphen_unstressed, part) ||
            (!stands_alone && in_fixed(gl_hyphen_clitics, part))) {
            stressed = part;
            return part_result::written;
        }
        // The cut comes before the mark is added, so the mark itself does not count towards the
        // limit.
        stressed = converted.substr(0, ONE_SYLLABLE_CUT);
        add_stress(stressed, 1);
        pronounce(stressed, reduce);
        return part_result::written;
    }
    if (const arl_rec* preferred = list_entry(LIST_B_S3_PREFER, part);
        preferred != nullptr && preferred->value != nullptr) {
        stressed = std::string(preferred->value).substr(0, VALUE_CUT);
        capitalize_suggestion2(part, stressed);
        return part_result::written;
    }
    if (get_stress_from_nonlemma(part, stressed) != -1) {
        if (has_mark(stressed)) {
            capitalize_suggestion2(part, stressed);
        } else {
            // The morphology may know a form without knowing its stress. Then only a marked speech
            // replacement can supply it; the stress lists further down are not tried.
            const arl_rec* spoken = list_entry(LIST_B_AUDIO_REPLACE, part);
            if (spoken == nullptr || spoken->value == nullptr || !has_mark(spoken->value))
                return part_result::refused;
            stressed = spoken->value;
        }
        pronounce(stressed, reduce);
        return part_result::written;
    }
    // Digits are tested after the lookups, so a number that one of them knows is written, not left
    // out.
    if (IsDigitsOnlyStrict(part) != 0) return part_result::skipped;
    const arl_rec* entry = is_in_stress_sets(part);
    if (entry == nullptr) entry = list_entry(LIST_B_AUDIO_REPLACE, part);
    if (entry == nullptr) return part_result::refused;
    stressed = recased(part, entry->value);
    if (stressed.empty()) return part_result::refused;
    pronounce(stressed, reduce);
    // Joined with the earlier value by "or", so a later ordinary part cannot clear what an earlier
    // part set.
    alternative = alternative || in_list(LIST_B_S_ALT, part);
    misspelt = misspelt || in_list(LIST_B_S_MISSPELLING, part) || in_list(LIST_B_S_MISS_FAST, part);
    return part_result::written;
}

}  // namespace

int hyphenated_parts_with_stress(std::string_view word, std::string& out, int reduce, int with_note,
                                 int keep_tail) {
    // Clears out first, so word must not be a view into it; out is filled again only on the two
    // successful returns.
    out.clear();
    if (word.empty() || word.find(HYPHEN) == std::string_view::npos) return 0;
    // Taken from the whole word once, because is_tail needs it when the prefix has already been
    // passed.
    const bool comparative = begins_nocase(word, PO_PREFIX) || begins_nocase(word, NAI_PREFIX);
    std::string written;
    std::string_view previous;
    bool misspelt = false;
    bool alternative = false;
    int number = 0;
    for (std::size_t at = 0;;) {
        const std::size_t hyphen = word.find(HYPHEN, at);
        const bool last = hyphen == std::string_view::npos;
        const std::string_view part = word.substr(at, (last ? word.size() : hyphen) - at);
        if (part.size() > PART_LONGEST) return 0;
        ++number;
        if (number > 1) {
            // An ending is recognised only in the last part and never in the first, so a word
            // cannot consist of an ending alone.
            if (last && is_tail(part, number, comparative)) {
                if (keep_tail != 1) return 0;
                // written already closes with a hyphen after the part before, so the ending is
                // simply appended, without stress, reduction or note.
                out = written + std::string(part);
                return 1;
            }
            if (is_stretch(part, previous)) return 0;
        }
        std::string stressed;
        switch (stress_part(part, number, previous, reduce, stressed, misspelt, alternative)) {
            case part_result::refused:
                return 0;
            case part_result::written:
                // Every written part brings its own hyphen, which lets a skipped part vanish
                // without leaving two hyphens in a row.
                written += stressed + HYPHEN;
                if (written.size() > HYPHENATED_RESULT_LONGEST) return 0;
                break;
            case part_result::skipped:
                break;
        }
        if (last) {
            // Nothing is written when all parts were digits; this also keeps pop_back from running
            // on an empty string.
            if (written.empty()) return 0;
            // Removes the hyphen after the last written part, which may be an earlier one if the
            // last was skipped.
            written.pop_back();
            if (with_note != 0) written += note_for(part, misspelt, alternative);
            out = written;
            return 1;
        }
        // The original spelling is kept, not the stressed one, because the comparisons with не and
        // with stretched vowels would fail on a marked or reduced form.
        previous = part;
        at = hyphen + 1;
    }
}
