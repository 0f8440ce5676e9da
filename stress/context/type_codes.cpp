// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/type_codes.cpp: the type and extra codes of a word.
#include "stress/context/type_codes.h"

#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/lemma_sets.h"
#include "morphology/noun_facts.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/movable_stress.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The paradigms of the letter codes, by type name.
constexpr std::string_view ADVERB = "188";
constexpr std::string_view TRANSCRIBED = "trans";
constexpr std::string_view CULTURE = "cult";
constexpr std::string_view ABBREVIATION = "abbr";
constexpr std::string_view TYPE_306 = "306";
constexpr std::string_view UNCLASSIFIED = "unclassified";
// The answers for the types of this list are summed into one count under one letter, and the list
// below works the same way.
constexpr std::array<std::string_view, 4> R_TYPES = {"189", "190", "191", "192"};
constexpr std::array<std::string_view, 7> M_TYPES = {"903", "90", "91", "93", "95", "100", "102"};
// The Cyrillic capital М.
constexpr char M_LETTER = '\xCC';

// A type name that is not in the paradigm table counts as a type the word does not have.
int has_type(std::string_view word, std::string_view type_name) {
    const int row = find_bgtype(type_name);
    return row < 0 ? 0 : TypeHas(word, row);
}

// The letter, with "0" + count after it for a count above 1; nothing for none.
std::string letter_code(char letter, int count) {
    // A count of 1 gives "n" and a count of 3 gives "n3", so a missing digit means one reading.
    if (count <= 0) return {};
    std::string code(1, letter);
    if (count >= 2) code += static_cast<char>('0' + count);
    return code;
}

// The readings of one class: their lemmas and paradigm rows.
struct readings {
    // Both lists get their full size beforehand because the query fills them in place. Rows start
    // at -1, which reading_slots refuses. A class that is never asked keeps the count 0 and so
    // adds nothing to the code.
    std::vector<std::string> lemmas = std::vector<std::string>(MAX_LEMMA_LIST);
    std::vector<std::int32_t> rows = std::vector<std::int32_t>(MAX_LEMMA_LIST, -1);
    int count = 0;

    void of_class(std::string_view word, const ascii_pos_array& cls) {
        count = GetLemmasSamePosExclusive(word, cls, lemmas, rows);
    }
};

void drop_trailing_underscore(std::string& list) {
    if (!list.empty() && list.back() == '_') list.pop_back();
}

// The slots of the reading's paradigm whose stressed form, without backquotes, is the word.
std::string reading_slots(std::string_view word, const std::string& lemma, int row) {
    // An empty list can mean a row outside the paradigm table or a reading with no matching slot.
    std::string list;
    if (row < 0 || row >= bgtypesct) return list;
    const std::u16string lemma16 = cp1251_to_utf16(lemma);
    std::string form;
    for (int slot = 0; slot < bgtype_ar[static_cast<std::size_t>(row)].suff_ct; ++slot) {
        // Slots for which no stressed form can be made are passed over; their numbers are not
        // reused, so the list may have gaps, as in "0_3_7".
        if (get_stress_from_lemma_type_and_suff(lemma16, form, row, slot) != 1) continue;
        // Only backquotes are removed before the comparison, so a form that carries an apostrophe
        // matches only a word that has it too.
        std::erase(form, '`');
        if (equal_nocase(form, word)) list += std::to_string(slot) + "_";
    }
    drop_trailing_underscore(list);
    return list;
}

// The verb part: the mark, the word's verb slots and, for several readings, their own lists.
std::string verb_part(std::string_view word, const readings& verbs) {
    // Two readings may give "v2+3_7(3)(7)": the count, the mark, the slots of the word over all
    // readings, then the slots of each reading.
    std::string part = letter_code('v', verbs.count);
    // The marks exclude each other and the imperative is tested first, so a word that passes both
    // tests gets "+".
    part += TypeVerbImperative(word) != 0 ? "+" : TypeVerb_PRICH(word) != 0 ? "@" : "=";
    std::string slots;
    for (int slot = 0; slot < TYPE_CODE_VERB_SLOTS; ++slot)
        if (TypeVerbSUF_ID(word, slot) != 0) slots += std::to_string(slot) + "_";
    drop_trailing_underscore(slots);
    part += slots;
    // With one reading the common slot list already says everything.
    if (verbs.count < 2) return part;
    const int shown = std::min(verbs.count, TYPE_CODE_VERB_READINGS);
    std::array<std::string, TYPE_CODE_VERB_READINGS> lists;
    for (int i = 0; i < shown; ++i) {
        const auto at = static_cast<std::size_t>(i);
        lists[at] = reading_slots(word, verbs.lemmas[at], verbs.rows[at]);
    }
    // The separate lists are written only when they tell something. Two or three readings are
    // compared neighbour by neighbour, which is enough to find out whether all are equal; with
    // more than three shown, the lists are written without comparing.
    bool differ = shown > 2;
    if (shown <= 3) {
        differ = false;
        for (int i = 1; i < shown; ++i)
            differ = differ ||
                     lists[static_cast<std::size_t>(i)] != lists[static_cast<std::size_t>(i - 1)];
    }
    if (differ)
        for (int i = 0; i < shown; ++i) part += "(" + lists[static_cast<std::size_t>(i)] + ")";
    return part;
}

// "-GPD(slot)" for each of the first readings the query answers.
template <class Query>
std::string details(std::string_view word, const readings& r, Query query) {
    // A reading with gender 1, plural 0, definite 2 and slot 4 adds "-102(4)". The facts start
    // from zero for each reading, so nothing carries over from the one before. A reading the query
    // does not answer is left out, so there may be fewer groups than the count before them says.
    std::string out;
    for (int i = 0; i < std::min(r.count, TYPE_CODE_DETAILS); ++i) {
        grammar_facts f{};
        if (query(f, r.rows[static_cast<std::size_t>(i)], word) != 1) continue;
        out += "-" + std::to_string(f.gender) + std::to_string(f.plural) +
               std::to_string(f.definite) + "(" + std::to_string(f.slot) + ")";
    }
    return out;
}

// Each part is cut on its own, so a long verb part cannot push out the codes after it.
void append_part(std::string& out, std::string_view part) {
    out += part.substr(0, TYPE_CODE_PART_MAX);
}

}  // namespace

// The code is appended to what the output already holds, so a caller who wants it alone must pass
// an empty string; get_types_string_EXTRA clears its output instead.
void get_types_string(std::string_view word, std::string& out) {
    if (GetType(word) < 0) {
        out += "NO";
        return;
    }
    std::vector<std::string> lemmas(MAX_LEMMA_LIST);
    std::vector<std::int32_t> rows(MAX_LEMMA_LIST, -1);
    // This total is what the classes must add up to. Each later group of queries is skipped once
    // the counts so far reach it, so the order of the queries decides which are made at all.
    const int total = GetLemmasAllExclusive(word, lemmas, rows);

    readings verbs, nouns, adjectives, proper, numerals;
    verbs.of_class(word, ascii_verb);
    int counted = verbs.count;
    if (counted != total) nouns.of_class(word, ascii_noun);
    counted += nouns.count;
    if (counted != total) adjectives.of_class(word, ascii_adj);
    counted += adjectives.count;
    int d = 0, t = 0, c = 0, b = 0, B = 0, R = 0, M = 0, U = 0;
    if (counted != total) {
        d = has_type(word, ADVERB);
        t = has_type(word, TRANSCRIBED);
        c = has_type(word, CULTURE);
        b = has_type(word, ABBREVIATION);
        B = has_type(word, TYPE_306);
        for (std::string_view type : R_TYPES) R += has_type(word, type);
        for (std::string_view type : M_TYPES) M += has_type(word, type);
        U = has_type(word, UNCLASSIFIED);
    }
    // Only the adverb count joins the three main classes in this test. A word whose other readings
    // are, say, abbreviations still has its proper name and numeral readings looked up.
    if (counted + d != total) {
        proper.of_class(word, ascii_proper);
        numerals.of_class(word, ascii_numeral);
    }
    const int sum = counted + d + t + c + b + B + R + M + U + proper.count + numerals.count;
    std::string first_type;
    // When the classes do not add up to the total, too few or too many, the name of the word's
    // first type is fetched and closes the code, so such a word can be told from a fully explained
    // one.
    if (sum != total) GetFirstTypeSlab(word, first_type);

    if (verbs.count > 0) append_part(out, verb_part(word, verbs));
    append_part(out, letter_code('n', nouns.count));
    append_part(out, details(word, nouns, GetNounInfo));
    append_part(out, letter_code('a', adjectives.count));
    append_part(out, details(word, adjectives, GetAdjInfo));
    // The letters come in this fixed order whatever order they were counted in. A count of 0 gives
    // an empty part, so no test is needed here.
    for (const auto& [letter, count] :
         std::initializer_list<std::pair<char, int>>{{'d', d},
                                                     {'t', t},
                                                     {'c', c},
                                                     {'b', b},
                                                     {'R', R},
                                                     {'p', proper.count},
                                                     {'B', B},
                                                     {'N', numerals.count},
                                                     {M_LETTER, M},
                                                     {'U', U}})
        append_part(out, letter_code(letter, count));
    append_part(out, first_type);
}

void get_types_string_EXTRA(std::string_view word, std::string& out) {
    out.clear();
    if (list_holds(LIST_B_STR_ADJ_NOUN_PL, word)) out += "_pl";
    if (list_holds(LIST_B_STR_ADJ_NOUN_FEM, word)) out += "_fm";
    if (list_holds(LIST_B_STR_ADJ_NOUN_SREDEN, word)) out += "_sr";
    if (list_holds(LIST_B_STR_ADJ_NOUN_MALE, word)) out += "_ml";
    // This answer is kept because it is used twice: it chooses between the two reduction codes and
    // it also rules out "_P" below.
    const bool only = is_stress_reduction_ONLY(word) != 0;
    if (is_stress_reduction(word) != 0) out += only ? "_RD2" : "_RD3";
    const bool clitic = is_clitic(word);
    if (clitic) out += "_CL";
    if (list_holds(LIST_B_AUDIO_REPLACE, word)) out += "_REPL";
    // "_H" and "_P" exclude each other. "_P" is left for a word that is not a problem word, has no
    // entry in the preference list, is not reduction-only and is no clitic; "_RD3" or "_REPL" does
    // not prevent it.
    if (is_problem_red(word) != 0)
        out += "_H";
    else if (!list_holds(LIST_B_S3_PREFER, word) && !only && !clitic)
        out += "_P";
}

// The same list is the first source of get_preferred_stress, so a word that is a clitic here gets
// its own unmarked spelling there.
bool is_clitic(std::string_view word) { return in_fixed(gl_fixed_without_stress, word); }

// An empty word is answered before any lookup. The store's list is asked first and the built-in
// table after it, so either one is enough; the table has to stay in the order of cmp_simple for
// the search to find its words.
int is_problem_red(std::string_view word) {
    if (word.empty()) return 0;
    if (list_holds(LIST_B_S3_PROBLEM, word)) return 1;
    return find_sorted<cmp_simple>(word, gl_fixed_problem_red) != nullptr ? 1 : 0;
}
