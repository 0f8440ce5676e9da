// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/derived_words.cpp: ending tests, foreign-suffixed words and compounds.
#include "stress/word/derived_words.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction_rules.h"
#include "stress/word/stress_marks.h"

#include <array>
#include <charconv>

namespace {

// The stress lists a foreign word's stem is looked up in, in this order.
constexpr std::array STEM_LISTS{LIST_B_S_SINGLE,      LIST_B_S_RISK,      LIST_B_S_SF,
                                LIST_B_S_MISSPELLING, LIST_B_S_MISS_FAST, LIST_B_S_UNSORTED,
                                LIST_B_S_ALT,         LIST_B_S_NOT_FOUND};

// Elements whose secondary stress never comes from the syllable count: it would fall on the
// unstressed -ing- of an English -ingham.
constexpr std::array NO_HALF_STRESS{"\xE8\xED\xE3\xE0\xEC",   // ингам
                                    "\xE8\xED\xE3\xFA\xEC"};  // ингъм
// The element whose first vowel is an unstressed prefix: its secondary stress goes one vowel on.
constexpr std::string_view GEBIRGE = "\xE3\xE5\xE1\xE8\xF0\xE3\xE5";  // гебирге

// First parts whose stressed form in the table is not the one they have as the head of a
// compound: the prefix keeps its own stress.
struct fixed_first_part {
    std::string_view part;
    std::string_view stressed;
};
constexpr std::array FIXED_FIRST_PARTS{
    fixed_first_part{"\xF2\xE5\xEB\xE5", "\xF2`\xE5\xEB\xE5"},  // теле т`еле
    fixed_first_part{"\xEC\xE5\xF2\xE0", "\xEC`\xE5\xF2\xE0"},  // мета м`ета
    fixed_first_part{"\xEF\xEE\xEB\xE8", "\xEF`\xEE\xEB\xE8"},  // поли п`оли
};
// Known forms that never head a compound: particles that would split off a word's first syllable.
constexpr std::array NEVER_FIRST_PARTS{"\xEB\xFC\xEE",  // льо
                                       "\xEB\xE5"};     // ле

template <std::size_t N>
bool is_one_of(std::string_view word, const std::array<const char*, N>& words) {
    for (const char* w : words)
        if (equal_nocase(word, w)) return true;
    return false;
}

// The answer of an ending test: its table's rows ("ending" "least-length answer") in the order
// of its text file, the first that the word's ending and length fit.
int ending_test(std::string_view table, std::string_view word) {
    const builtin_table* t = find_builtin_table(table);
    if (t == nullptr) return 0;
    for (const pair_given& row : t->pairs_given) {
        const std::string_view value(row.value);
        int least = 0;
        int answer = 0;
        const auto [rest, failed] =
            std::from_chars(value.data(), value.data() + value.size(), least);
        if (failed != std::errc() || rest == value.data() + value.size()) continue;
        std::from_chars(rest + 1, value.data() + value.size(), answer);
        if (word.size() >= static_cast<std::size_t>(least) && ends_with_nocase(word, row.key))
            return answer;
    }
    return 0;
}

// The stem with a backquote before its first syllable, moved off у and ъ beside other vowels.
std::string first_syllable_stress(std::string_view stem) {
    std::string s(stem);
    add_stress(s, fix_stress(stem, 1));
    return s;
}

// The paradigm whose dictionary form may give a foreign word's stem its stress; -1 for none.
int stem_paradigm(std::string_view stem) {
    if (const int proper = TypeHasAscii(stem, ascii_proper); proper >= 0) return proper;
    if (TypeHas(stem, ROW_TRANS) != 0) return ROW_TRANS;
    if (get_ct_stress(stem) > 4 || in_fixed(gl_foreign_long_stems, stem))
        return TypeHasAscii(stem, ascii_noun);
    return -1;
}

// The stressed stem of a foreign-suffixed word.
std::string stressed_stem(std::string_view stem) {
    if (in_fixed(gl_foreign_first_syllable_stems, stem)) return first_syllable_stress(stem);
    for (const int list : STEM_LISTS) {
        const arl_rec* rec = find_in_list(b_glob[static_cast<std::size_t>(list)], stem);
        if (rec == nullptr) continue;
        const std::string_view value = rec->value == nullptr ? std::string_view() : rec->value;
        if (has_mark(value)) return std::string(value.substr(0, MAX_DERIVED_SPELLING));
        // A record without a value names its key, so the box still says which entry to mend.
        std::string text = "Missing stress! " + std::string(rec->value == nullptr ? stem : value);
        text.resize(std::min(text.size(), MAX_DERIVED_SPELLING));
        oops_box(nullptr, cp1251_to_utf16(text));
        return std::string(stem);
    }
    if (const int type = stem_paradigm(stem); type >= 0) {
        std::string lemma;
        GetBgLemma(stem, type, lemma);
        std::string stressed;
        // A stem written with a capital (Казино…) is still the lemma of its common noun; the
        // lemma's stress then takes the stem's case.
        if (equal_nocase(lemma, stem) &&
            get_stress_from_lemma_type_and_suff(cp1251_to_utf16(lemma), stressed, type, 0) == 1 &&
            has_mark(stressed)) {
            capitalize_suggestion2(stem, stressed);
            return stressed;
        }
    }
    return first_syllable_stress(stem);
}

// The stressed spelling of a known form with a mark; empty when the form is unknown or unmarked.
std::string marked_form(std::string_view form) {
    std::string stressed;
    if (get_stress_from_nonlemma(form, stressed) == -1 || !has_mark(stressed)) stressed.clear();
    return stressed;
}

// The stressed head of a compound: a known marked form, or a listed prefix; empty when the first
// part cannot head one.
std::string stressed_head(std::string_view first) {
    std::string stressed;
    if (get_stress_from_nonlemma(first, stressed) != -1) {
        if (!has_mark(stressed) || is_one_of(first, NEVER_FIRST_PARTS)) return {};
        for (const fixed_first_part& f : FIXED_FIRST_PARTS)
            if (equal_nocase(first, f.part)) return std::string(f.stressed);
        return stressed;
    }
    if (const arl_rec* prefix = find_sorted<cmp_g<arl_rec>>(first, gl_compound_prefixes))
        return std::string(prefix->value);
    return {};
}

}  // namespace

int is_ski(std::string_view word) { return ending_test("gl_ending_ski", word); }
int is_ov(std::string_view word) { return ending_test("gl_ending_ov", word); }
int is_ovets(std::string_view word) { return ending_test("gl_ending_ovets", word); }
int is_an_en(std::string_view word) { return ending_test("gl_ending_an_en", word); }

int has_foreign_suffix(std::string_view word, std::string* element) {
    if (word.find(HYPHEN) != std::string_view::npos) return 0;
    constexpr std::size_t SHORTEST_TAIL = 2;
    constexpr std::size_t KEPT_BEFORE = 3;
    for (std::size_t tail = SHORTEST_TAIL; tail + KEPT_BEFORE <= word.size(); ++tail) {
        const std::string_view t = word.substr(word.size() - tail);
        if (!in_fixed(gl_fixed_foreign_suffix, t)) continue;
        if (element != nullptr) element->assign(t);
        return 1;
    }
    return 0;
}

void make_word_with_foreign_siffix_with_stress(std::string_view word, std::string_view element,
                                               std::string& out) {
    out.clear();
    if (word.size() > MAX_DERIVED_WORD || element.size() > word.size()) return;
    const int syllables = get_ct_stress(word);
    const std::string_view stem = word.substr(0, word.size() - element.size());
    if (get_ct_stress(stem) == 0) return;

    out = stressed_stem(stem);
    out.append(element);
    if (out.size() > MAX_DERIVED_SPELLING) out.resize(MAX_DERIVED_SPELLING);

    const bool always = in_fixed(gl_fixed_foreign_suffix_always, element);
    if (!always && (syllables <= 2 || is_one_of(element, NO_HALF_STRESS))) return;
    int element_syllables = get_ct_stress(element);
    if (equal_nocase(element, GEBIRGE)) --element_syllables;
    add_stress_half(out, syllables - element_syllables + fix_stress(element, 1));
}

void make_complex_word_with_stress(std::string_view word, std::string& out) {
    out.clear();
    if (word.size() > MAX_DERIVED_WORD || word.size() < MIN_COMPOUND_WORD ||
        word.find(HYPHEN) != std::string_view::npos)
        return;
    constexpr std::size_t SHORTEST_PART = 2;
    bool found = false;
    for (std::size_t cut = SHORTEST_PART; cut + SHORTEST_PART <= word.size(); ++cut) {
        const std::string_view first = word.substr(0, cut);
        const std::string_view second = word.substr(cut);
        if (in_fixed(gl_fixed_splitting, second) || in_fixed(gl_compound_excluded, second))
            continue;
        const std::string tail = marked_form(second);
        if (tail.empty()) continue;
        std::string compound = stressed_head(first);
        if (compound.empty()) continue;
        // Two readings of one word: better no stress than a guess.
        if (found) {
            out.clear();
            return;
        }
        found = true;
        compound += tail;
        capitalize_suggestion2(first, compound);
        out = compound.substr(0, MAX_DERIVED_SPELLING);
    }
}
