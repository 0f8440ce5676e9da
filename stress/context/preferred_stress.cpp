// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/preferred_stress.cpp: the preferred stress of a word.
#include "stress/context/preferred_stress.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/sort_keys.h"
#include "morphology/comparatives.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_guesser.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

// Texts formatted for a box are cut to this many bytes.
constexpr std::size_t MAX_BOX_TEXT = 127;

constexpr std::string_view DE = "\xE4\xE5";  // де
constexpr std::string_view MISSING_WORD =
    "(2) \xCB\xE8\xEF\xF1\xE2\xE0\xF9\xE0 \xE5\xEA\xF1\xEA\xEB\xF3\xE7\xE8\xE2\xED\xE0 "
    "\xE4\xF3\xEC\xE0 \xE2 MANUAL, \xE4\xEE\xEF\xFA\xEB\xED\xE8 \xEA\xEE\xE4\xE0! |";
constexpr std::string_view MISSING_STRESS =
    "Missing stress! If correct, add the word (not the comment) to "
    "gl_fixed_without_stress!\r\n\r\n";

// The length is measured in Windows-1251, where one byte is one letter, so the cut cannot split a
// letter before the conversion to UTF-16. With cut false the text goes to the box whole.
void box(std::string text, bool cut = true) {
    if (cut && text.size() > MAX_BOX_TEXT) text.resize(MAX_BOX_TEXT);
    oops_box(nullptr, cp1251_to_utf16(text));
}

// Callers clear the output before the word is read, so the word must not be a view into that same
// output string.
void copy_cut(std::string_view from, std::string& out) {
    out.assign(from.substr(0, MAX_PREFERRED_STRESS));
}

// The b_S3_prefer record of the word when it has a value.
const arl_rec* preferred_entry(std::string_view word) {
    // A record without a value counts as no record, so both callers go on to their next source
    // instead of stopping here.
    const b_glob_rec& d = b_glob[LIST_B_S3_PREFER];
    if (d.count <= 0) return nullptr;
    const arl_rec* r = find_in_list(d, word);
    return r != nullptr && r->value != nullptr ? r : nullptr;
}

// "Broken S3_prefer" unless the unmarked value is one of the optional-stress spellings.
void check_unmarked_preference(const arl_rec& r) {
    if (!in_fixed(gl_fixed_drop_stress, r.value))
        box("Broken S3_prefer: " + std::string(r.key) + " " + r.value, false);
}

// The position in the plain word of the mark at `at` of the stressed spelling: less the marks
// before it.
int plain_position(std::string_view stressed, std::size_t at) {
    // For "н`ай-гол`ям" the second mark is at 8 with one mark before it, which gives 7, the "я" of
    // "най-голям". The mark itself is not counted, so its place is already that of the vowel after
    // it.
    const std::string_view before = stressed.substr(0, at);
    return static_cast<int>(at) - static_cast<int>(std::count(before.begin(), before.end(), '`') +
                                                   std::count(before.begin(), before.end(), '\''));
}

// The flag tells a missing value from a rank of 0. A value that does not start with a number also
// gives 0, but with the flag set.
std::uint32_t rank_of(const char* value, bool& has) {
    has = value != nullptr;
    std::uint32_t n = 0;
    if (has) std::from_chars(value, value + std::string_view(value).size(), n);
    return n;
}

}  // namespace

// The sources are asked in a fixed order and the first one that has the word decides, even when
// its entry is faulty. Moving a source changes which spelling wins for words that stand in several
// of them.
void get_preferred_stress(std::string_view word, std::string& out) {
    out.clear();
    // This test comes first so that no later list or paradigm can put a mark on a word of this
    // list.
    if (in_fixed(gl_fixed_without_stress, word)) return copy_cut(word, out);
    if (equal_nocase(word, DE)) return copy_cut(DE, out);
    if (const arl_rec* r = preferred_entry(word)) {
        // A marked value is the answer as it stands. An unmarked one from the optional-stress list
        // gives back the word itself, not the value. Any other unmarked value leaves the output
        // empty after its box.
        if (has_mark(r->value))
            copy_cut(r->value, out);
        else if (in_fixed(gl_fixed_drop_stress, r->value))
            copy_cut(word, out);
        else
            check_unmarked_preference(*r);
        return;
    }
    // Only the answer 1 is taken as a decided stress; any other sends the word on to the stress
    // lists.
    if (std::string stressed; get_stress_from_nonlemma(word, stressed) == 1)
        return copy_cut(stressed, out);
    if (const arl_rec* r = is_in_stress_sets(word)) {
        // Unlike a broken preference above, a list entry without a value or without a mark still
        // yields the plain word after its box, so the caller has something to write.
        if (r->value == nullptr) {
            box("Missing comment! " + std::string(word));
            copy_cut(word, out);
        } else if (has_mark(r->value)) {
            copy_cut(r->value, out);
        } else {
            box(std::string(MISSING_STRESS) + std::string(word) + " " + r->value);
            copy_cut(word, out);
        }
        return;
    }
    if (const arl_rec* r = find_sorted<cmp_g<arl_rec>>(word, gl_preferred_fixed))
        return copy_cut(r->value, out);
    // The spelling is turned back in place on a cut copy and the whole lookup starts again with
    // it, so the restored word can be answered by any source. The recursion ends only when the
    // restored spelling is no longer one to be turned back, or an earlier source answers it.
    if (is_for_unreduction(word) != 0) {
        std::string written(word.substr(0, MAX_PREFERRED_STRESS));
        unreduction2(written);
        return get_preferred_stress(written, out);
    }
    // A word the morphology does not know takes the guesser's stress, shown as unverified.
    if (std::string guessed; guess_unknown_word_stress(word, guessed))
        return copy_cut(guessed, out);
    // Phrases and words with Latin letters leave the output empty without a box.
    if (word.find(' ') == std::string_view::npos && HasLatin(word) == 0)
        box(std::string(MISSING_WORD) + std::string(word) + "|");
}

int is_preferred_stress(std::string_view stressed) {
    // Only the lookup uses the cut probe; the comparison below takes the whole spelling, marks
    // included, so a mark in another place gives 0.
    std::string plain(stressed.substr(0, PREFERRED_STRESS_PROBE));
    std::erase_if(plain, [](char c) { return c == STRESS_MARK || c == '\''; });
    std::string preferred;
    get_preferred_stress(plain, preferred);
    return equal_nocase(preferred, stressed) ? 1 : 0;
}

// This asks only the preference list, the paradigm and the stress lists, in the same order as
// get_preferred_stress. The first of them that has the word settles it: an unmarked answer gives
// -1 and does not fall through to the next source.
int get_preferred_stress_offset(std::string_view word, int& second) {
    second = -1;
    if (word.empty()) return -1;
    std::string source;
    if (const arl_rec* r = preferred_entry(word)) {
        if (!has_mark(r->value)) {
            check_unmarked_preference(*r);
            return -1;
        }
        source = r->value;
    } else if (std::string stressed; get_stress_from_nonlemma(word, stressed) == 1) {
        if (!has_mark(stressed)) return -1;
        source = std::move(stressed);
    } else if (const arl_rec* r = is_in_stress_sets(word); r != nullptr && r->value != nullptr) {
        const std::string_view value(r->value);
        if (!has_mark(value)) {
            // A value with an apostrophe, or a word of the list without stress, may lack a
            // backquote, so no box is shown for it.
            if (value.find('\'') == std::string_view::npos &&
                !in_fixed(gl_fixed_without_stress, word))
                box(std::string(MISSING_STRESS) + std::string(word) + " " + r->value);
            return -1;
        }
        source = value;
    } else {
        return -1;
    }
    // A mark at the very end of the spelling has no letter after it and would give the length of
    // the word, so that becomes -1.
    const auto inside = [&](int at) {
        return at >= 0 && at < static_cast<int>(word.size()) ? at : -1;
    };
    // With a single mark both searches meet at the same place and second stays -1. For
    // "н`ай-гол`ям" second becomes 1 and the result is 7.
    const std::size_t first = source.find(STRESS_MARK);
    const std::size_t last = source.rfind(STRESS_MARK);
    if (first != last) second = inside(plain_position(source, first));
    return inside(plain_position(source, last));
}

// The two lists rank in opposite directions. With a limit of 1000 a word of the main list needs a
// rank of 4000 or more, while a word of the corpus list needs one below 1000. The main list
// decides alone when it holds the word; the corpus list is asked only after it.
int is_rank_below(std::string_view word, unsigned limit) {
    if (nai_many_po_once_WITH_CHECKS(word) > 0) return 0;
    bool has = false;
    if (const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], word)) {
        const std::uint32_t rank = rank_of(r->value, has);
        return !has || rank >= 5000u - limit ? 1 : 0;
    }
    if (const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN_CORPUS], word)) {
        const std::uint32_t rank = rank_of(r->value, has);
        return !has || limit > rank ? 1 : 0;
    }
    return 0;
}
