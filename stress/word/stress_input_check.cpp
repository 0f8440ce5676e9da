// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/stress_input_check.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_variants.h"
#include "speller/suggestion_text.h"
#include "speller/word_check.h"
#include "speller/word_verdict.h"

#include <algorithm>
#include <string>

namespace {

constexpr auto YA = cp1251("я");
constexpr auto A = cp1251("а");
constexpr auto YAT = cp1251("ят");
constexpr auto AT = cp1251("ат");

// The final article the rules look at: "ят" and "ат" need more than 3 and 2 letters.
enum class article { none, ya, a, yat, at };

// The first rule that fits; `short_vowel` lets "я" and "а" end a word of any length.
article article_of(std::string_view w, bool short_vowel) {
    const std::size_t min_vowel = short_vowel ? 0 : 3;
    if (w.size() >= min_vowel && ends_with_nocase(w, YA.view())) return article::ya;
    if (w.size() >= min_vowel && ends_with_nocase(w, A.view())) return article::a;
    if (w.size() > 3 && ends_with_nocase(w, YAT.view())) return article::yat;
    if (w.size() > 2 && ends_with_nocase(w, AT.view())) return article::at;
    return article::none;
}

// How the last characters of a word are rewritten for each final article: how many go and
// what stands in their place.
struct ending_rewrite {
    std::size_t removed;
    std::string_view text;
};
using article_rewrites = std::array<ending_rewrite, 4>;  // я, а, ят, ат

std::string rewrite_article(std::string w, const article_rewrites& rules) {
    const article kind = article_of(w, false);
    if (kind == article::none) return w;
    const ending_rewrite& r = rules[static_cast<std::size_t>(kind) - 1];
    return w.replace(w.size() - r.removed, r.removed, r.text);
}

constexpr auto GUESSED_YA = cp1251("`Я");
constexpr auto GUESSED_A = cp1251("`А");
constexpr auto GUESSED_YAT = cp1251("`ЯТ");
constexpr auto GUESSED_AT = cp1251("`АТ");
constexpr auto SPOKEN_YA = cp1251("Й`Ъ");
constexpr auto SPOKEN_A = cp1251("Ъ");
constexpr auto SPOKEN_YAT = cp1251("Й`ЪТ");
constexpr auto SPOKEN_AT = cp1251("ЪТ");

// The word with its final article stressed: the vowel (and the "т") written as capitals after a
// stress mark.
constexpr article_rewrites GUESSED_ARTICLE = {{{1, GUESSED_YA.view()},
                                               {1, GUESSED_A.view()},
                                               {2, GUESSED_YAT.view()},
                                               {2, GUESSED_AT.view()}}};
// The pronunciation as the context would have it when the final ending is read the other way.
constexpr article_rewrites CONTEXTUAL_READING = {
    {{2, SPOKEN_YA.view()}, {1, SPOKEN_A.view()}, {3, SPOKEN_YAT.view()}, {2, SPOKEN_AT.view()}}};

std::string expanded_stress(std::string_view word) {
    std::string out;
    expand_stress(word, out);
    if (out.size() > STRESS_EXPANSION_CUT) out.resize(STRESS_EXPANSION_CUT);
    return out;
}

// A word whose stress mark is dropped: the stress lists' form of its spelling without
// apostrophes; "п'от" stands for the preposition "под".
std::string dropped_stress_expansion(std::string_view word) {
    static constexpr std::array<std::pair<cp_literal<8>, cp_literal<8>>, 3> POD = {{
        {cp1251<8>("п'от"), cp1251<8>("под")},
        {cp1251<8>("П'от"), cp1251<8>("Под")},
        {cp1251<8>("П'ОТ"), cp1251<8>("ПОД")},
    }};
    for (const auto& [spelling, preposition] : POD)
        if (word == spelling.view()) return std::string(preposition.view());
    std::string plain(word.substr(0, DROPPED_STRESS_WORD_CUT));
    remove_char(plain, '\'');
    return expanded_stress(plain);
}

// The form whose pronunciation is shown: the stressed form of a known word when nothing else gave
// one, else the last of several alternatives, the single alternative or the word as given.
std::string form_to_speak(std::string_view word, std::string_view expansion, bool marked) {
    std::string form;
    if (!marked && expansion.empty()) {
        if (get_stress_from_nonlemma(word, form) == -1) form.clear();
        return form;
    }
    if (expansion.empty()) return std::string(word);
    const std::size_t bar = expansion.rfind("| ");
    return std::string(bar == std::string_view::npos ? expansion : expansion.substr(bar + 2));
}

}  // namespace

std::int32_t get_lensug_stress(std::string_view word, std::span<char> text, std::uint32_t& colour) {
    word = word.substr(0, word.find('\0'));
    const bool marked = word.find(STRESS_MARK) != std::string_view::npos;
    colour = marked ? COL_STRESS_GIVEN : COL_STRESS_LISTED;
    std::string expansion = expanded_stress(word);
    std::string annotation(SUG_ARROW);
    if (!expansion.empty()) {
        annotation += expansion;
    } else if (find_sorted<cmp_simple>(word, gl_fixed_drop_stress) != nullptr) {
        expansion = dropped_stress_expansion(word);
        annotation += expansion.empty() ? std::string(word) : expansion;
        colour = COL_STRESS_GIVEN;
    } else if (marked) {
        annotation += word;
    } else {
        annotation +=
            rewrite_article(std::string(word.substr(0, GUESSED_STRESS_WORD_CUT)), GUESSED_ARTICLE);
        colour = COL_STRESS_GUESSED;
    }
    if (article_of(word, true) != article::none) {
        std::string spoken = form_to_speak(word, expansion, marked);
        const int reduced = reduction("", "", spoken, nullptr);
        if (reduced == -1) {
            annotation += SUG_SEPARATOR;
            annotation += capitalize_suggestion(word, rewrite_article(spoken, CONTEXTUAL_READING));
            colour = COL_STRESS_SPOKEN;
        } else if (find_sorted<cmp_simple>(word, gl_fixed_ambiguous_ending) != nullptr) {
            colour = COL_STRESS_SPOKEN;
        } else if (reduced == 2) {
            annotation += cp1251(" (става ").view();
            annotation += capitalize_suggestion(word, spoken);
            annotation += ")";
        }
    }
    return put_annotation(annotation, text);
}

std::int32_t get_lensug_input(std::string_view word, std::span<char> text, std::uint32_t& colour,
                              std::uint8_t& known) {
    word = word.substr(0, word.find('\0'));
    const int row = IsLemma(word);
    std::string annotation(SUG_ARROW);
    if (row < 0) {
        colour = COL_INPUT_SETTLED;
        known = 1;
        return put_annotation(annotation, text);
    }
    const std::string_view type_name = bgtype_ar[static_cast<std::size_t>(row)].name;
    std::string placements;
    const int count = make_all_stress_with_slab(word, type_name, placements);
    if (placements.size() > LEMMA_PLACEMENTS_CUT) placements.resize(LEMMA_PLACEMENTS_CUT);
    const bool proper_only = IsLemmaProperOnly(word) == 1;
    if (!proper_only)
        for (char& c : placements)
            c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    std::string key = std::string(word) + "_" + std::string(type_name);
    if (key.size() > LEMMA_PLACEMENTS_CUT) key.resize(LEMMA_PLACEMENTS_CUT);
    const arl_rec* spoken = list_entry(LIST_B_AUDIO_REPLACE, word);
    const bool settled =
        count < 2 || find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr ||
        in_list(LIST_B_BULGARIAN_NEW, key) || (spoken != nullptr && spoken->value != nullptr) ||
        in_list(LIST_B_STRESS_FILE3, key) || proper_only;
    if (settled) {
        colour = COL_INPUT_SETTLED;
        known = 1;
    } else {
        const int readings = PrintBgTypeAuto_CtOnly(word);
        colour = readings == 2  ? COL_INPUT_TWO_READINGS
                 : readings > 2 ? COL_INPUT_MANY_READINGS
                                : COL_INPUT_ONE_READING;
    }
    annotation += placements;
    return put_annotation(annotation, text);
}
