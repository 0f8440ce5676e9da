// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/consecutive_nouns.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/finding_colour.h"
#include "engine/punctuation/noun_pairs.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/noun_facts.h"
#include "morphology/token_forms.h"
#include "morphology/type_classes.h"

namespace {

using std::string;
using std::string_view;

// Looks at each record together with the one before it and reports two noun-only words with
// nothing but white space between them. The walk tests the pair as a candidate, picks a colour
// from the words further back, then drops the pairs that are normally written side by side. The
// colour also decides the rest of the line: COLOUR_FOUND brings a comma and a hyphen alternative,
// a weaker colour the "no suggestions" text. A memo carries the noun answer from one record to the
// next, so it is valid for a single forward walk only.
struct cn_texts {
    string nishto = utf8_to_cp1251("нещо");
    string za_sazhalenie = utf8_to_cp1251("за съжаление");
    string po_dyavolite = utf8_to_cp1251("по дяволите");
    string no_suggestions = " -> no suggestions (correct)";
};

// Built on the first call and kept, so the conversion to Windows-1251 runs once and the references
// handed out stay valid.
const cn_texts& cn_text() {
    static const cn_texts texts;
    return texts;
}

bool cn_noun_only(std::string_view w) { return IsOnlyAsciiType(w, ascii_noun) == 1; }
bool cn_only_noun(const sen_rec& r) { return token_fact(r, word_fact::noun_only, cn_noun_only); }

// The answer of cn_only_noun for one record, kept for the next record, whose W(-1) it is.
struct cn_noun_memo {
    const sen_rec* r = nullptr;
    bool only_noun = false;
};

// Reads t.r[-1], so the walk must stand on the second record or later.
bool cn_candidate(const record_walk& t, cn_noun_memo& memo) {
    const string_view w0 = t.W(0), w1 = t.W(-1);
    const string& nishto = cn_text().nishto;
    // The empty test comes first because front() needs a character.
    if (w0.empty() || !white_separator(t.S(0)) || is_member(ascii_upper, w0.front())) return false;
    if (equal_nocase(w0, nishto) || equal_nocase(w1, nishto)) return false;
    // The memo holds the previous word's answer only if that record got as far as the noun test;
    // after an early return its pointer is older and the word is asked again. Both values must be
    // read before the memo is overwritten below.
    const bool before_known = memo.r == t.r - 1;
    const bool before = before_known && memo.only_noun;
    memo = {t.r, cn_only_noun(*t.r)};
    return memo.only_noun && (before_known ? before : cn_only_noun(t.r[-1]));
}

// Every analysis of the word is a present active participle.
bool cn_participle(string_view w) { return IsTypeVerbSHTOnlyAll(w) != 0; }

// S(k) stands before W(k), so S(-1) lies between W(-2) and W(-1). A place counts only when its
// word and the separator after it are not empty, and three back needs two back as well. The
// participle test runs first and wins over the word list.
std::uint32_t cn_colour(const record_walk& t) {
    const bool two_back = t.index() >= 2 && !t.W(-2).empty() && !t.S(-1).empty();
    const bool three_back = t.index() >= 3 && two_back && !t.W(-3).empty() && !t.S(-2).empty();
    if ((two_back && cn_participle(t.W(-2))) || (three_back && cn_participle(t.W(-3))))
        return COLOUR_UNCERTAIN;
    if (three_back && (list_holds(LIST_B_BULGARIAN_COMMA1, t.W(-2)) ||
                       list_holds(LIST_B_BULGARIAN_COMMA1, t.W(-3))))
        return COLOUR_FOUND_PALE;
    return COLOUR_FOUND;
}

// The words are a slice of the shared table; a count of 0 matches nothing.
bool cn_listed(const noun_pair_words& words, string_view w) {
    if (w.empty()) return false;
    for (std::size_t k = words.first; k < words.first + words.count; ++k)
        if (equal_nocase(w, gl_noun_pair_words[k])) return true;
    return false;
}

// A side matches by the word as written or by its lemma, so a table entry can name single forms or
// a whole paradigm.
bool cn_side_holds(const noun_pair_side& side, string_view w, string_view lemma) {
    return cn_listed(side.forms, w) || cn_listed(side.lemmas, lemma);
}

// Both sides must match within the same entry and in that order; the reversed pair does not count.
bool cn_fixed_pair(const record_walk& t, string_view lemma1, string_view lemma0) {
    for (const noun_pair& p : gl_noun_pairs)
        if (cn_side_holds(p.first, t.W(-1), lemma1) && cn_side_holds(p.second, t.W(0), lemma0))
            return true;
    return false;
}

bool cn_excused(const record_walk& t) {
    const cn_texts& x = cn_text();
    const string_view w1 = t.W(-1), w0 = t.W(0);
    if (t.index() >= 2) {
        // The phrase is matched from two records back, so that its second word is W(-1): in «за
        // съжаление» plus a noun, «съжаление» is not taken as half of a pair.
        const sen_pos two_back = token_place(t.array, t.r - 2);
        if (iz2(two_back, x.za_sazhalenie.c_str()) == 1 ||
            iz2(two_back, x.po_dyavolite.c_str()) == 1)
            return true;
    }
    if (in_fixed(gl_fixed_nouns_second, w0)) return true;
    if (in_fixed(gl_fixed_nouns_first, w1) || in_fixed(gl_fixed_months, w1)) return true;
    string lemma1;
    string lemma0;
    // Lemmas are fetched only after the lists of written forms have failed, and the second word's
    // only for the pair table.
    GetBgLemma(w1, -1, lemma1);
    if (in_fixed(gl_fixed_nouns_measure, lemma1)) return true;
    if (in_fixed(gl_fixed_card_suits, w0) && in_fixed(gl_fixed_cards, w1)) return true;
    GetBgLemma(w0, -1, lemma0);
    return cn_fixed_pair(t, lemma1, lemma0);
}

punctuation_finding cn_finding(const record_walk& t, std::uint32_t colour) {
    const string w1(t.W(-1));
    const string w0(t.W(0));
    const bool strong = colour == COLOUR_FOUND;
    punctuation_finding f;
    const string_view s0 = t.S(0);
    // With a line end first in the separator, the last letter of the first word becomes a part of
    // its own: «маса» gives «мас» and «а». The first word must not be empty here, since size() - 1
    // would wrap.
    if (!s0.empty() && is_line_end(s0.front())) {
        const std::uint32_t mark = strong ? COLOUR_FAULT_CHAR : COLOUR_FAULT_CHAR_WEAK;
        f.parts.push_back({w1.substr(0, w1.size() - 1), colour, Effect::bold});
        f.parts.push_back({w1.substr(w1.size() - 1), mark, Effect::bold});
        f.parts.push_back({" " + w0, colour, Effect::bold});
    } else {
        f.parts.push_back({w1 + " " + w0, colour, Effect::bold});
    }
    if (strong)
        f.parts.push_back(
            {" -> " + w1 + ", " + w0 + " | " + w1 + "-" + w0, COLOUR_SUGGESTION, Effect::plain});
    else
        f.parts.push_back({cn_text().no_suggestions, COLOUR_EXPLANATION, Effect::plain});
    return f;
}

}  // namespace

punctuation_category consecutive_nouns(const reporter_context& ctx) {
    punctuation_category category{u"последователни съществителни (обикновено не е грешка!)", 0, {}};
    if (gl_FIND_TWO_NOUNS == 0 || OP[OPT_LOAD_BG].value == 0 || ctx.first == nullptr)
        return category;
    record_walk t{ctx.first, ctx.end, token_array_of(ctx)};
    cn_noun_memo memo;
    // Starting at the second record gives every tested word a predecessor; with one record or none
    // the loop does not run.
    for (t.r = ctx.first + 1; t.r < ctx.end; ++t.r) {
        if (!cn_candidate(t, memo)) continue;
        const std::uint32_t colour = cn_colour(t);
        if (!cn_excused(t)) category.findings.push_back(cn_finding(t, colour));
    }
    return category;
}
