// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/candidate_forms.cpp: other forms of a word guessed from its ending alone.
#include "morphology/candidate_forms.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/base/encoding.h"
#include "foundation/text/sort_keys.h"
#include "morphology/paradigms.h"

#include <array>
#include <span>
#include <string>
#include <utility>

namespace {

// The paradigms the guesses never use, among them every pronoun and numeral row.
constexpr std::array<bool, BGTYPE_ROWS> never_guessed_rows() {
    // Both ends of a run are included; a row that no run covers stays false and may be guessed.
    std::array<bool, BGTYPE_ROWS> rows{};
    for (const paradigm_row_run& run : ROWS_NEVER_GUESSED)
        for (int r = run.first; r <= run.last; ++r) rows[static_cast<std::size_t>(r)] = true;
    return rows;
}
constexpr std::array<bool, BGTYPE_ROWS> NEVER_GUESSED = never_guessed_rows();

// The stems of the verb family "163" ("бия", "пия", "чуя") end in "а", "и", "у" or "ю"; taken
// after any other stem its endings make false forms ("стоеш" would give the aorist "стох").
constexpr std::u16string_view STEM_ENDS_163 = u"аАиИуУюЮ";

// Exactly, "?" matching any character when the row has a placeholder letter.
bool ending_fits(std::u16string_view word, std::u16string_view ending, bool placeholder) {
    // Must come before the subtraction below, which would wrap round for an ending longer than the
    // word.
    if (ending.size() > word.size()) return false;
    const std::u16string_view tail = word.substr(word.size() - ending.size());
    for (std::size_t k = 0; k < ending.size(); ++k)
        if (tail[k] != ending[k] && !(placeholder && ending[k] == u'?')) return false;
    return true;
}

// The slot of `row` with the longest ending that fits the word, or -1 when none fits or the row is
// out of range. Of two fitting endings of equal length the earlier slot wins, because only a
// strictly longer one replaces it.
int wordform_slot(std::u16string_view word, int row) {
    if (row < 0 || row >= bgtypesct) return -1;
    const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(row)];
    const int first = get_first_valid_idsuff(static_cast<std::uint16_t>(row));
    int best = -1;
    std::size_t best_length = 0;
    for (int i = first; i < r.suff_ct; ++i) {
        const bgtype_suff_rec& s = r.suffs[i];
        const std::u16string_view ending = s.ending;
        if (ending == NO_FORM_ENDING || s.flag == 1 || s.flag == 2) continue;
        // An empty ending fits every word, so in the first valid slot it would prove nothing;
        // put_row_forms tries the word as a lemma instead. In a later slot an empty ending still
        // counts, until a longer one fits.
        if (i == first && ending.empty()) continue;
        if (!ending_fits(word, ending, r.letterpos != 0)) continue;
        if (best < 0 || ending.size() > best_length) {
            best = i;
            best_length = ending.size();
        }
    }
    return best;
}

// Comes before the first put_candidate of a lookup; finish_slot closes the lookup and gives the
// count.
void make_slot(int slot) {
    AVER4[static_cast<std::size_t>(slot)] = CANDIDATE_AVER_LEN;
    gmake4(slot);
}

// The number of records from g_floor4 up to, but not including, g_nd4; 0 when either pointer is
// null.
int finish_slot(int slot) {
    FinishGmakeAlphaCase4(slot);
    const g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    const g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    return floor == nullptr || nd == nullptr ? 0 : static_cast<int>(nd - floor);
}

void put_candidate(int slot, std::string candidate, std::size_t cut) {
    if (candidate.size() > cut) candidate.resize(cut);
    PutInG4(slot, candidate);
}

// Every ordinary form of `row` made of the word's stem, as the word's ending fits the row.
void put_row_forms(std::u16string_view word, std::string_view word_cp1251, int row) {
    const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(row)];
    const std::size_t cut = static_cast<std::size_t>(r.cut);
    const std::size_t letterpos = static_cast<std::size_t>(r.letterpos);
    std::u16string_view stem;
    char16_t letter = u'?';

    // The stem comes from the longest fitting ending, or, when no ending fits, from cutting the
    // word as if it were the row's lemma.
    const int s = wordform_slot(word, row);
    if (s < 0) {
        // The word as the lemma of the row.
        const int first = get_first_valid_idsuff(static_cast<std::uint16_t>(row));
        if (first >= r.suff_ct) return;
        const std::string lemma_ending =
            utf16_to_cp1251(r.suffs[first].ending).substr(0, LEMMA_ENDING_CUT);
        // Without regard to case, unlike ending_fits; an empty lemma ending lets any word through
        // to the length check.
        if (!lemma_ending.empty() && !ends_with_nocase(word_cp1251, lemma_ending)) return;
        // Leaves a stem of at least three characters: with a cut of 2, a word of four is refused
        // and one of five keeps three.
        if (word.size() < cut + 3) return;
        stem = word.substr(0, word.size() - cut);
        if (letterpos != 0) {
            if (letterpos > word.size()) return;
            // letterpos counts from the end of the word, so 1 is its last character.
            letter = word[word.size() - letterpos];
        }
    } else {
        const std::u16string_view ending = r.suffs[s].ending;
        stem = word.substr(0, word.size() - ending.size());
        if (letterpos != 0) {
            const std::size_t q = ending.find(u'?');
            // The letter can be read only where the fitted ending has a "?" to line up with the
            // word. Verb rows with a placeholder letter are therefore guessed from the lemma
            // branch alone.
            if (in_class(ascii_verb, row) || q == std::u16string_view::npos) return;
            // With a word of six characters and an ending of two whose "?" comes first, this is
            // word[4].
            letter = word[word.size() - ending.size() + q];
        }
        // "стоеш" less "еш" leaves "сто", whose "о" is not in the list, so the row gives nothing.
        // The empty test guards back().
        if (row >= ROW_163AZ && row <= ROW_163DA_ && !stem.empty() &&
            STEM_ENDS_163.find(stem.back()) == std::u16string_view::npos)
            return;
    }

    for (int j = 0; j < r.suff_ct; ++j) {
        const bgtype_suff_rec& slot = r.suffs[j];
        // Stricter than wordform_slot, which passes over flags 1 and 2 only: a slot with another
        // nonzero flag can yield the stem but is not itself produced.
        if (slot.flag != 0 || NO_FORM_ENDING == slot.ending) continue;
        std::u16string form(stem);
        const std::size_t at = form.size();
        form += slot.ending;
        if (letterpos != 0) {
            // Searching from the end of the stem keeps a "?" that belongs to the word itself from
            // being replaced.
            const std::size_t q = form.find(u'?', at);
            if (q != std::u16string::npos) form[q] = letter;
        }
        put_candidate(SAMETYPE_SLOT, utf16_to_cp1251(form), SAMETYPE_MAX_CANDIDATE);
    }
}

// Each ending of the group that the word ends with, swapped for every other entry of the group.
void swap_endings(int slot, std::string_view word, std::span<const suf_rec> group) {
    for (std::size_t a = 0; a < group.size(); ++a) {
        const std::string_view ending = group[a].suf;
        // At least two characters must remain as the stem: a word of five can lose an ending of
        // three, not of four. Several endings of a group may fit, and each gives its own set of
        // candidates.
        if (ending.size() + 2 > word.size() || !ends_with_nocase(word, ending)) continue;
        const std::string_view stem = word.substr(0, word.size() - ending.size());
        for (std::size_t b = 0; b < group.size(); ++b) {
            // Entries are told apart by position, not by text.
            if (b == a) continue;
            std::string candidate(stem);
            candidate += group[b].suf;
            put_candidate(slot, std::move(candidate), SWAP_MAX_CANDIDATE);
        }
    }
}

// Tries the groups in order and stops at the first that yields candidates, so the order of the
// array decides which group answers. An empty word returns before the slot is made.
template <std::size_t N>
int alternatives(std::string_view word, const std::array<std::span<const suf_rec>, N>& groups) {
    if (word.empty()) return 0;
    make_slot(SAMETYPE_SLOT);
    for (const std::span<const suf_rec> group : groups) {
        swap_endings(SAMETYPE_SLOT, word, group);
        const int found = finish_slot(SAMETYPE_SLOT);
        if (found > 0) return found;
    }
    return 0;
}

}  // namespace

// The result is a slot number, not a truth value: 0 is a match and -1 means none.
int is_wordform_of_type(std::string_view word, int row) {
    return wordform_slot(cp1251_to_utf16(word), row);
}

int get_all_possible_forms_SAMETYPE(std::string_view word, char skip_verbs) {
    if (word.empty()) return 0;
    make_slot(SAMETYPE_SLOT);
    // A longer word puts nothing in, but the slot is still made and finished.
    if (word.size() <= SAMETYPE_MAX_WORD) {
        const std::u16string wide = cp1251_to_utf16(word);
        for (int row = 0; row < bgtypesct; ++row) {
            if (NEVER_GUESSED[static_cast<std::size_t>(row)]) continue;
            if (skip_verbs != 0 && in_class(ascii_verb, row)) continue;
            put_row_forms(wide, word, row);
        }
    }
    return finish_slot(SAMETYPE_SLOT);
}

int get_all_possible_forms_MULTITYPES(std::string_view word) {
    if (word.empty()) return 0;
    make_slot(MULTITYPES_SLOT);
    // All the endings form one group here, so a fitting ending is swapped for every other entry of
    // the table, with no stop at a first successful group.
    swap_endings(MULTITYPES_SLOT, word, gl_suf_all);
    return finish_slot(MULTITYPES_SLOT);
}

int get_noun_alternatives(std::string_view word) {
    const std::array<std::span<const suf_rec>, 5> groups = {
        gl_suf_noun1, gl_suf_noun2, gl_suf_noun3, gl_suf_noun4, gl_suf_noun5};
    return alternatives(word, groups);
}

int get_adj_alternatives(std::string_view word) {
    const std::array<std::span<const suf_rec>, 9> groups = {gl_suf_adj1, gl_suf_adj2, gl_suf_adj3,
                                                            gl_suf_adj4, gl_suf_adj5, gl_suf_adj6,
                                                            gl_suf_adj7, gl_suf_adj8, gl_suf_adj9};
    return alternatives(word, groups);
}
