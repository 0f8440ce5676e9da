// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_variants.cpp: free-stress alternatives, stress placements and foreign letters.
#include "stress/word/stress_variants.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/lemma_sets.h"
#include "speller/suggestion_buffers.h"
#include "stress/word/derived_words.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Turns a word into a separator-joined list of stressed spellings. make_all_stress marks each
// stressable vowel in turn, with spellings built from foreign suffixes and compounds in front, and
// sends hyphenated words to be stressed part by part from the word lists. expand_stress and
// is_stress_valid_neopredelen share one free-stress value, in which several backquotes stand for
// as many alternatives with one mark each. The list builders write a separator after each entry
// and trim the last one at the end, so an entry must be appended before that trim.
constexpr char SMALL_YERU = '\xFB';         // ы
constexpr char SMALL_IO = '\xB8';           // ё
constexpr char SMALL_SOFT_SIGN = '\xFC';    // ь
constexpr char SMALL_SHORT_I = '\xE9';      // й
constexpr char SMALL_YU = '\xFE';           // ю
constexpr char SMALL_YA = '\xFF';           // я
constexpr char SMALL_HARD_SIGN = '\xFA';    // ъ
constexpr char CAPITAL_HARD_SIGN = '\xDA';  // Ъ

// The value of the word's free-stress entry, b_S3_bulk before b_S3_manual; empty for none.
std::string_view free_stress_value(std::string_view word) {
    // The first list that holds the word decides: a record there without a value gives an empty
    // answer, and the second list is not asked.
    for (const int list : {LIST_B_S3_BULK, LIST_B_S3_MANUAL})
        if (const arl_rec* rec = find_in_list(b_glob[static_cast<std::size_t>(list)], word))
            return rec->value == nullptr ? std::string_view() : rec->value;
    return {};
}

// The value with only its backquote number `keep` (from 0) left.
std::string keep_one_mark(std::string_view value, int keep) {
    std::string out;
    int seen = 0;
    for (const char c : value) {
        // The counter moves only on backquotes, since the second test runs only for them. With
        // keep 1, м`ам`а becomes мам`а; apostrophes pass through.
        if (c == STRESS_MARK && seen++ != keep) continue;
        out += c;
    }
    return out;
}

void append_alternative(std::string& out, std::string_view alternative) {
    out.append(alternative).append(SUG_SEPARATOR);
}

// The suffix test leaves an empty list alone, so callers need not check whether anything was
// appended.
void drop_last_separator(std::string& out) {
    if (out.ends_with(SUG_SEPARATOR)) out.resize(out.size() - SUG_SEPARATOR.size());
}

// Appends word with a backquote before each stressable vowel, each followed by the separator,
// between before and after; stops after the byte whose placement takes out past stop bytes.
// Returns the number of placements.
int list_placements(std::string_view before, std::string_view word, std::string_view after,
                    std::string& out, std::size_t stop) {
    int count = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (is_member(ascii_cyrillic_vowel_stress, word[i])) {
            out.append(before).append(word.substr(0, i)).append(1, STRESS_MARK);
            out.append(word.substr(i)).append(after).append(SUG_SEPARATOR);
            ++count;
        }
        // Tested after the append, so the last entry is whole and out may exceed stop by that
        // entry. Text already in out counts towards the limit, and npos switches it off.
        if (out.size() > stop) break;
    }
    return count;
}

// The word with foreign letters rewritten when convert is set.
std::string converted(std::string_view word, int convert) {
    std::string out;
    if (convert != 0)
        fix_russian_charecters(word, out);
    else
        out.assign(word);
    return out;
}

std::string_view cut(std::string_view s, std::size_t n) { return s.substr(0, n); }

// A stressed hyphen part, and whether it counts as stressed.
struct stressed_part {
    std::string text;
    // The flags are not opposites: a part whose unmarked form gave way to a speech replacement has
    // neither set.
    bool stressed = false;
    bool unresolved = false;
};

// The marked value of a speech replacement; empty for none.
std::string_view audio_value(std::string_view word) {
    const arl_rec* rec = find_in_list(b_glob[LIST_B_AUDIO_REPLACE], word);
    if (rec == nullptr || rec->value == nullptr || !has_mark(rec->value)) return {};
    return rec->value;
}

// The first source that answers wins: a lone stressable vowel, the inflected form, plain digits,
// the stress lists, and last the speech replacements.
stressed_part stress_part(std::string_view part, bool rewritten) {
    stressed_part p;
    if (get_ct_stress(part) == 1) {
        p.text.assign(rewritten ? cut(part, MAX_REPLACED_PART) : part);
        // Searched in p.text after the cut, because insert needs an iterator into the very string
        // it changes.
        const auto vowel = std::find_if(p.text.begin(), p.text.end(), [](char c) {
            return is_member(ascii_cyrillic_vowel_stress, c);
        });
        p.text.insert(vowel, STRESS_MARK);
        p.stressed = true;
        return p;
    }
    std::string form;
    if (get_stress_from_nonlemma(part, form) == 1) {
        // A form can be found and still carry no mark; then the speech replacement stands in for
        // it, and without one the part stays unresolved.
        if (has_mark(form)) {
            p.stressed = true;
        } else if (const std::string_view audio = audio_value(part); !audio.empty()) {
            form.assign(cut(audio, MAX_REPLACED_PART));
        } else {
            p.unresolved = true;
        }
        capitalize_suggestion2(part, form);
        p.text = std::move(form);
        return p;
    }
    // A number has nothing to mark, so it counts as stressed and leaves the choice to its
    // neighbour, as in 24-часов.
    if (IsDigitsOnlyStrict(part) != 0) {
        p.text.assign(part);
        p.stressed = true;
        return p;
    }
    std::string_view value;
    // The record may lack a value or a mark, and either case falls back to the speech replacement.
    if (const arl_rec* rec = is_in_stress_sets(part);
        rec != nullptr && rec->value != nullptr && has_mark(rec->value))
        value = rec->value;
    else
        value = audio_value(part);
    if (value.empty()) {
        p.text.assign(part);
        p.unresolved = true;
        return p;
    }
    p.text.assign(cut(value, MAX_PLACEMENT_WORD));
    capitalize_suggestion2(part, p.text);
    p.stressed = true;
    return p;
}

// Returns the number of placements when one part of two is open. Otherwise out is the joined form,
// with 0 when it is settled and -1 when it is not.
int all_stress_hyphenated(std::string_view word, std::string& out, int convert) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t hyphen = word.find(HYPHEN, from);
        // For the last part hyphen is npos and the length is huge, which substr cuts to the end of
        // the word. A hyphen at the end yields an empty last part.
        parts.push_back(word.substr(from, hyphen - from));
        if (hyphen == std::string_view::npos) break;
        from = hyphen + 1;
    }
    std::vector<stressed_part> stressed;
    // Kept beside the stressed forms because placements must start from the unmarked part. Each
    // stressed_part owns its text, so growth of this vector leaves no dangling views.
    std::vector<std::string> rewritten;
    std::string joined;
    bool unresolved = false;
    for (const std::string_view part : parts) {
        // One part that is too long gives up the whole word: it goes out unmarked, cut to the
        // limit.
        if (part.size() > MAX_PLACEMENT_WORD) {
            out.assign(cut(word, MAX_STRESS_ALTERNATIVES));
            return 0;
        }
        rewritten.push_back(converted(part, convert));
        stressed.push_back(stress_part(rewritten.back(), convert != 0));
        unresolved = unresolved || stressed.back().unresolved;
        joined.append(stressed.back().text).append(1, HYPHEN);
    }
    // Each part added a hyphen and there is at least one part, so the last character is the
    // surplus one.
    joined.pop_back();
    const auto all_stressed = [&] {
        return std::all_of(stressed.begin(), stressed.end(),
                           [](const stressed_part& p) { return p.stressed; });
    };
    // With four or more parts only unresolved ones give -1; a part with neither flag passes here
    // but not among three.
    if (parts.size() >= 4) {
        out = std::move(joined);
        return unresolved ? -1 : 0;
    }
    // The two indexed parts exist because the caller passes only words with a hyphen. When both
    // are unstressed the form is only joined, since listing would have to combine the placements
    // of both.
    if (parts.size() == 3 || all_stressed() || (!stressed[0].stressed && !stressed[1].stressed)) {
        out = std::move(joined);
        return all_stressed() ? 0 : -1;
    }
    // Two parts, one stressed: the placements of the other beside it.
    const std::string first = stressed[0].text + HYPHEN;
    const std::string second = HYPHEN + stressed[1].text;
    // If часов is the open part of 24-часов, the list holds 24-ч`асов and 24-час`ов and the count
    // is 2.
    const int count = stressed[0].stressed
                          ? list_placements(first, rewritten[1], "", out, PLACEMENT_LISTING_STOP)
                          : list_placements("", rewritten[0], second, out, PLACEMENT_LISTING_STOP);
    drop_last_separator(out);
    return count;
}

}  // namespace

void expand_stress(std::string_view word, std::string& out) {
    out.clear();
    const std::string_view value = free_stress_value(word);
    if (value.empty()) return;
    const int marks = count_stress(value);
    // A value with a separator is already a list, and one with at most one mark has nothing to
    // split, so both go out as stored. More marks than MAX_FREE_STRESSES leave out empty.
    if (value.find(SUG_SEPARATOR) != std::string_view::npos || marks <= 1) {
        out.assign(value);
    } else if (marks <= MAX_FREE_STRESSES) {
        for (int keep = 0; keep < marks; ++keep)
            append_alternative(out, keep_one_mark(value, keep));
        drop_last_separator(out);
    }
    if (out.size() > MAX_STRESS_ALTERNATIVES) out.resize(MAX_STRESS_ALTERNATIVES);
    // The case follows the word, not the list: for a word without capitals the last branch lowers
    // even letters stored as capitals.
    if (is_all_upper(word) != 0)
        capitalize_all2(out);
    else if (!word.empty() && is_member(ascii_cyrillic_upper, word.front()))
        capitalize_all_first2(out);
    else
        std::transform(out.begin(), out.end(), out.begin(), lower_char);
}

int is_stress_valid_neopredelen(std::string_view spelling) {
    std::string word(spelling);
    // Only backquotes are removed, so an apostrophe stays part of the key that is looked up.
    std::erase(word, STRESS_MARK);
    const std::string_view value = free_stress_value(word);
    if (value.empty() || value.find(SUG_SEPARATOR) != std::string_view::npos) return 0;
    const int marks = count_stress(value);
    if (marks == 0 || marks > MAX_FREE_STRESSES) return 0;
    // Each candidate has exactly one backquote, so a spelling with none or with two matches
    // nothing, whatever its letters.
    for (int keep = 0; keep < marks; ++keep)
        if (equal_nocase(spelling, keep_one_mark(value, keep))) return 1;
    return 0;
}

// The result counts only the placements; the built spellings in front are not included, so the
// list can hold more entries than the number returned.
int make_all_stress(std::string_view word, std::string& out, int convert) {
    out.clear();
    if (word.size() > MAX_PLACEMENT_WORD) return 0;
    if (word.find(HYPHEN) != std::string_view::npos)
        return all_stress_hyphenated(word, out, convert);
    const std::string w = converted(word, convert);
    // With exactly one stressable vowel there is a single placement, and a built spelling could
    // add no other choice of vowel.
    if (get_ct_stress(w) != 1) {
        std::string element;
        std::string built;
        if (has_foreign_suffix(w, &element) != 0) {
            make_word_with_foreign_siffix_with_stress(w, element, built);
            if (!built.empty()) append_alternative(out, built);
        }
        make_complex_word_with_stress(w, built);
        if (!built.empty()) {
            append_alternative(out, built);
            // Offers the compound a second time with its last stress weakened: в`одопров`од is
            // followed by в`одопров'од.
            if (const std::size_t last = built.rfind(STRESS_MARK); last != std::string::npos) {
                built[last] = HALF_STRESS_MARK;
                append_alternative(out, built);
            }
        }
    }
    const int count = list_placements("", w, "", out, PLACEMENT_LISTING_STOP);
    drop_last_separator(out);
    return count;
}

int make_all_stress_NO_FIX(std::string_view word, std::string& out) {
    out.clear();
    if (word.size() > MAX_PLACEMENT_WORD) return 0;
    // No stop is given, so each stressable vowel gets its entry; the length test above is what
    // bounds the list.
    const int count = list_placements("", word, "", out, std::string::npos);
    drop_last_separator(out);
    return count;
}

int make_all_stress_with_slab(std::string_view lemma, std::string_view type_text,
                              std::string& out) {
    out.clear();
    std::string tail;
    // The type is added only when the lemma belongs to two or more types and the spelling alone
    // would not tell them apart. With type text 7, мама gives м`ама^7 and мам`а^7.
    if (LemmaInHowManyTypes(lemma) >= 2) tail.append("^").append(type_text);
    int count = 0;
    for (std::size_t i = 0; i < lemma.size(); ++i) {
        // Tests the Bulgarian vowels, not the wider stressable set used by list_placements, so ы,
        // э and ё get no entry here.
        if (!is_member(ascii_cyrillic_vowel, lemma[i])) continue;
        out.append(lemma.substr(0, i)).append(1, STRESS_MARK).append(lemma.substr(i));
        append_alternative(out, tail);
        ++count;
    }
    drop_last_separator(out);
    return count;
}

void fix_russian_charecters(std::string_view word, std::string& out) {
    out.clear();
    // Gives the small letter, and NUL past the end, so the look-ahead below needs no bounds check
    // or case test.
    const auto at = [&](std::size_t i) { return i < word.size() ? lower_char(word[i]) : '\0'; };
    const bool all_capitals = is_all_upper(word) != 0;
    const auto consonant = [](char c) {
        return c == SMALL_SHORT_I || is_member(ascii_cyrillic_conson, c);
    };
    for (std::size_t i = 0; i < word.size() && out.size() <= FOREIGN_LETTERS_STOP; ++i) {
        const char c = word[i];
        const char small = lower_char(c);
        const bool capital = small != c;
        if (small == SMALL_SOFT_SIGN) {
            const char next = at(i + 1);
            // The letter stays unless it has a consonant before it and a consonant, ю or я after
            // it: in шофьор the о that follows keeps it.
            if (i == 0 || i >= SOFT_SIGN_REACH || !consonant(at(i - 1)) ||
                !(consonant(next) || next == SMALL_YU || next == SMALL_YA)) {
                out += c;
                continue;
            }
            // Between consonants the letter is either a Bulgarian ъ typed on a Russian keyboard
            // or a soft sign that Bulgarian does not write: the main word list decides.
            std::string hard(cut(word, SOFT_SIGN_WORD_CUT));
            if (i < hard.size()) hard[i] = SMALL_HARD_SIGN;
            // For пьт the key is път: if the list has it, ъ is written, otherwise the letter is
            // dropped. Only this one letter is replaced in the key; the rest stays as typed.
            if (find_in_list(b_glob[LIST_B_BULGARIAN], hard) != nullptr)
                out += capital ? CAPITAL_HARD_SIGN : SMALL_HARD_SIGN;
            continue;
        }
        // Looked up by the small letter, so one entry serves both cases and the capital is
        // restored below.
        const arl_rec* letter =
            find_sorted<cmp_g<arl_rec>>(std::string_view(&small, 1), gl_foreign_letters);
        if (letter == nullptr) {
            out += c;
            continue;
        }
        // A copy, because the first letter and the case may change. front() below needs each table
        // value to have at least one letter.
        std::string spelling(letter->value);
        // At the start of a word Bulgarian writes this sound with й, so the first letter of the
        // spelling is replaced.
        if (small == SMALL_IO && i == 0) spelling.front() = SMALL_SHORT_I;
        // A capital's spelling is capitalised like the word: Џон gives Джон, ЏОН gives ДЖОН.
        if (capital) {
            spelling.front() = upper_char(spelling.front());
            if (all_capitals)
                std::transform(spelling.begin(), spelling.end(), spelling.begin(), upper_char);
        }
        out += spelling;
        // The й of an ending such as that of новый is swallowed together with ы; the loop's own
        // step then moves past it.
        if (small == SMALL_YERU && at(i + 1) == SMALL_SHORT_I) ++i;
    }
    if (out.size() > MAX_FOREIGN_LETTERS_OUT) out.resize(MAX_FOREIGN_LETTERS_OUT);
    // The loop keeps a final ь because no letter follows it; it is dropped here when out has at
    // least four letters: царь gives цар, while ось stays.
    if (out.size() >= 4 && lower_char(out.back()) == SMALL_SOFT_SIGN) out.pop_back();
}
