// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/word_order.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "grammar/forbidden_imperative.h"
#include "morphology/analysis.h"
#include "morphology/noun_facts.h"
#include "morphology/token_forms.h"
#include "morphology/verb_slots.h"
#include "speller/main_list_index.h"

namespace {

using std::string;
using std::string_view;
using wo_words = std::vector<string>;

wo_words wo_cp(std::initializer_list<const char*> utf8) {
    wo_words out;
    for (const char* w : utf8) out.push_back(utf8_to_cp1251(w));
    return out;
}

struct wo_texts {
    string pod = utf8_to_cp1251("под");
    string po = utf8_to_cp1251("по");
    string osven = utf8_to_cp1251("освен");
    string protiv = utf8_to_cp1251("против");
    string mozhe = utf8_to_cp1251("може");
    string bi = utf8_to_cp1251("би");
    string da = utf8_to_cp1251("да");
    string ne = utf8_to_cp1251("не");
    string i = utf8_to_cp1251("и");
    string e = utf8_to_cp1251("е");
    string li = utf8_to_cp1251("ли");
    string kakvi = utf8_to_cp1251("какви");
    string a = utf8_to_cp1251("а");
    string ami = utf8_to_cp1251("ами");
    string y = utf8_to_cp1251("й");
    // The prepositions that stand before a verb in correct text ("като пиша", "преди да").
    wo_words not_before_verb =
        wo_cp({"като", "край", "отвъд", "отсам", "оттатък", "преди", "пряко"});
    // Lemmas of the verbs whose forms follow "под" as a preposition ("под лежа" is no split word).
    wo_words pod_lemmas = wo_cp({"съм", "имам", "лежа", "падам", "ща"});
    // The forms of "съм" after "по" in correct text ("по беше добре").
    wo_words po_forms =
        wo_cp({"беше", "бих", "бях", "бяхме", "бяхте", "си", "са", "сте", "сме", "съм"});
    wo_words osven_words = wo_cp({"може", "разбира"});
    wo_words protiv_lemmas = wo_cp({"нямам", "имам", "са"});
    // What follows "да" in correct text without being a verb: clitics, particles, conjunctions.
    wo_words after_da = wo_cp({"ви", "ги", "го", "де", "или", "им", "ме", "й", "и`", "ми", "му",
                               "не", "ни", "но", "се", "те", "ти", "я"});
    // Verb forms before "е" that are no finite verb in correct text ("значи е", "знаел е").
    wo_words before_e = wo_cp({"значи", "знаел", "знаела", "знаело", "знаели", "изглежда"});
    string conjunction_clitic = utf8_to_cp1251("ако|щом|не|но ви|ги|го|й|и`|им|ме|ми|му|се|я");
    string conjunction_clitic_word =
        utf8_to_cp1251("ако|щом|не|но ви|ги|го|й|и`|им|ме|ми|му|се|я и|се|ли|ги|го|я");
    wo_words clitic_conjunctions = wo_cp({"ако", "щом", "не", "но"});
    wo_words after_clitic = wo_cp({"се", "я", "ли", "ги", "го", "и"});
    string god_forbid = utf8_to_cp1251("не дай боже");
    string god_forbid_si = utf8_to_cp1251("не дай си боже");
    wo_words nothing = wo_cp({"нищо", "нещо"});
    // Pairs of prepositions that correct text has: the first, and the second words after it.
    std::vector<std::pair<wo_words, wo_words>> correct_pairs = {
        {wo_cp({"до"}), wo_cp({"към", "над", "отвъд", "отсам", "оттатък", "под", "преди", "след"})},
        {wo_cp({"в", "във", "с", "със"}), wo_cp({"по", "над", "под"})},
        {wo_cp({"след"}), wo_cp({"като", "на"})},
        {wo_cp({"с"}), wo_cp({"до", "над", "по", "преди"})},
        {wo_cp({"на"}), wo_cp({"без", "по", "към", "над"})},
        {wo_cp({"от"}),
         wo_cp({"зад", "към", "над", "отвъд", "отсам", "оттатък", "по", "пред", "преди"})},
    };
    wo_words first_of_pair_never =
        wo_cp({"без", "вместо", "за", "като", "наместо", "по", "под", "освен", "край", "отвъд",
               "отсам", "оттатък", "преди", "пряко"});
    wo_words second_of_pair_never = wo_cp({"край", "на", "около", "под", "пряко"});
    wo_words before_ne_contrast = wo_cp({"а", "ала", "но"});
    string no_suggestions = " -> no suggestions";
};

const wo_texts& wo_text() {
    static const wo_texts texts;
    return texts;
}

bool wo_is(string_view w, string_view listed) { return equal_nocase(w, listed); }

bool wo_one_of(string_view w, const wo_words& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const string& listed) { return equal_nocase(w, listed); });
}

bool wo_white(string_view s) { return white_separator(s); }
bool wo_breaks(string_view s) { return !s.empty() && is_line_end(s.front()); }
bool wo_capital(string_view w) { return cyrillic_capital_first(w); }

bool wo_preposition(string_view w) { return list_holds(LIST_B_BULGARIAN_COMMA1, w); }
bool wo_known(string_view w) { return find_in_main_list(w) != nullptr; }
bool wo_verb_reading(string_view w) { return TypeHasAscii(w, ascii_verb) >= 0; }
bool wo_unclassified(string_view w) { return TypeHas(w, ROW_UNCLASSIFIED) != 0; }
bool wo_verb_not_adj_only(string_view w) { return IsTypeVerbNotAdjOnly(w) != 0; }
bool wo_imperative_only(string_view w) { return list_holds(LIST_B_STR_VERB_IMPERATIVE_ONLY, w); }

string wo_lemma(string_view w) {
    string lemma;
    GetBgLemma(w, -1, lemma);
    return lemma;
}

// The record under test and those around it: W(k) and S(k) of the record k places after it, empty
// outside the walked records.
struct wo_at {
    const reporter_context& ctx;
    const sen_rec* r;

    std::ptrdiff_t index() const { return r - ctx.first; }
    bool exists(std::ptrdiff_t k) const {
        return index() + k >= 0 && index() + k < ctx.end - ctx.first;
    }
    bool last() const { return r + 1 >= ctx.end; }
    [[gnu::always_inline]] string_view W(std::ptrdiff_t k) const {
        return exists(k) ? sen_word(r[k]) : "";
    }
    string_view S(std::ptrdiff_t k) const { return exists(k) ? sen_sep(r[k]) : ""; }
    // test(W(k)), answered once per distinct word of the check.
    bool fact(std::ptrdiff_t k, word_fact f, bool (*test)(string_view)) const {
        return exists(k) ? token_fact(r[k], f, test) : test("");
    }
    // Whether the words from the record `back` places before this one read like the pattern.
    bool reads(std::ptrdiff_t back, const string& pattern,
               int (*test)(sen_pos, const char*)) const {
        if (index() < back) return false;
        return test(token_place(token_array_of(ctx), r - back), pattern.c_str()) == 1;
    }
};

// The words W(-n)..W(0) joined by single blanks, then the suggestion. The last letter of the
// first word from W(-markable) on whose following separator begins a new line is marked. With
// `from` >= 0 the checked text is coloured from the start of W(-from) to the end of W0.
punctuation_finding wo_finding(const wo_at& t, std::ptrdiff_t n, std::ptrdiff_t markable,
                               string suggestion, std::uint32_t suggestion_colour,
                               std::ptrdiff_t from) {
    string found;
    std::optional<std::size_t> mark;
    for (std::ptrdiff_t k = -n; k <= 0; ++k) {
        if (k > -n) found += ' ';
        found += t.W(k);
        if (!mark && k < 0 && k >= -markable && wo_breaks(t.S(k + 1)) && !t.W(k).empty())
            mark = found.size() - 1;
    }
    punctuation_finding f;
    if (mark) {
        if (*mark > 0) f.parts.push_back({found.substr(0, *mark), COLOUR_FOUND, Effect::bold});
        f.parts.push_back({found.substr(*mark, 1), COLOUR_FAULT_CHAR, Effect::bold});
        f.parts.push_back({found.substr(*mark + 1), COLOUR_FOUND, Effect::bold});
    } else {
        f.parts.push_back({found, COLOUR_FOUND, Effect::bold});
    }
    f.parts.push_back({std::move(suggestion), suggestion_colour, Effect::plain});
    if (from >= 0)
        f.marks.push_back({t.r[-from].offset, t.r->offset + pane_units(t.W(0)), COLOUR_FOUND,
                           Effect::colour_only});
    return f;
}

// The pair W-1 W0 without a suggestion, the checked text coloured over both.
punctuation_finding wo_pair_without_suggestion(const wo_at& t) {
    return wo_finding(t, 1, 1, wo_text().no_suggestions, gl_col_nosug, 1);
}

bool wo_pod_joins(const wo_at& t) {
    const wo_texts& x = wo_text();
    if (wo_one_of(wo_lemma(t.W(0)), x.pod_lemmas)) return false;
    const string joined = string(t.W(-1)) + string(t.W(0));
    return joined.size() > WORD_ORDER_JOINED_MAX || wo_known(joined);
}

bool wo_preposition_before_verb(const wo_at& t) {
    const wo_texts& x = wo_text();
    // The word facts first: most pairs are no preposition and a verb.
    if (!t.fact(-1, word_fact::preposition, wo_preposition) ||
        !t.fact(0, word_fact::verb_not_adj_only, wo_verb_not_adj_only))
        return false;
    const string_view p = t.W(-1);
    const string_view w = t.W(0);
    if (w.empty() || !wo_white(t.S(0)) || wo_capital(w) || wo_one_of(p, x.not_before_verb))
        return false;
    if (wo_is(p, x.pod) && !wo_pod_joins(t)) return false;
    if (wo_is(p, x.po) && wo_one_of(w, x.po_forms)) return false;
    if (wo_is(p, x.osven) && wo_one_of(w, x.osven_words)) return false;
    if (wo_is(p, x.protiv) && wo_one_of(wo_lemma(w), x.protiv_lemmas)) return false;
    // "може би" is an adverb.
    const bool many = t.ctx.end - t.ctx.first >= 4;
    return !(many && wo_is(w, x.mozhe) && wo_is(t.W(1), x.bi) && wo_white(t.S(1)));
}

// A known word that is no verb but at most a participle or gerund.
bool wo_no_finite_verb(string_view w) {
    if (!wo_known(w) || wo_unclassified(w)) return false;
    if (!wo_verb_reading(w)) return true;
    return TypeVerb38_56(w) != 0 && TypeVerb_0_37(w) == 0 && TypeVerb_CHLEN_IL(w) == 0;
}

// A word written all in capitals says nothing of a name: "ДА КНИГА" is tested as "да книга".
bool wo_capital_word(string_view w) { return wo_capital(w) && is_all_upper(w) == 0; }

std::optional<punctuation_finding> wo_da_before_non_verb(const wo_at& t) {
    const wo_texts& x = wo_text();
    // "да" or "не" before the word first: most words follow neither.
    if (!wo_is(t.W(-1), x.da) && !wo_is(t.W(-1), x.ne)) return std::nullopt;
    const string_view w = t.W(0);
    if (w.empty() || !wo_white(t.S(0)) || wo_capital_word(w)) return std::nullopt;
    const bool direct = wo_is(t.W(-1), x.da);
    const bool negated = !direct && t.index() >= 2 && wo_white(t.S(-1)) && wo_is(t.W(-2), x.da) &&
                         wo_is(t.W(-1), x.ne);
    if (!direct && !negated) return std::nullopt;
    if (wo_one_of(w, x.after_da) || !wo_no_finite_verb(w)) return std::nullopt;
    // "да и не" holds the conjunction.
    if (wo_is(w, x.i) && !t.last() && wo_is(t.W(1), x.ne) && wo_white(t.S(1))) return std::nullopt;
    const string p(t.W(-1));
    const string word(w);
    string suggestion;
    if (negated) {
        suggestion =
            wo_is(w, x.i) ? " -> " + string(t.W(-2)) + " " + p + " " + x.y : x.no_suggestions;
    } else if (wo_is(w, x.i)) {
        suggestion = " -> " + p + " " + x.y;
    } else {
        const char* za = "За";
        const char* do_ = "До";
        const char* na = "На";
        if (is_all_upper(p) != 0) {
            za = "ЗА";
            do_ = "ДО";
            na = "НА";
        } else if (is_all_lower(p) != 0) {
            za = "за";
            do_ = "до";
            na = "на";
        }
        suggestion = " -> " + p + ", " + word + " | " + utf8_to_cp1251(za) + " " + word + " | " +
                     utf8_to_cp1251(do_) + " " + word + " | " + utf8_to_cp1251(na) + " " + word +
                     " | " + word;
    }
    return wo_finding(t, negated ? 2 : 1, 1, suggestion, COLOUR_SUGGESTION, 1);
}

std::optional<punctuation_finding> wo_verb_before_e(const wo_at& t) {
    const wo_texts& x = wo_text();
    const string_view v = t.W(-1);
    if (!wo_is(t.W(0), x.e) || !wo_white(t.S(0)) || IsTypeVerbNotAdjOnly(v) == 0)
        return std::nullopt;
    // A capital counts only where a sentence may have begun before it.
    if (wo_capital(v) && t.S(-1).find_first_not_of(" ,") == string_view::npos) return std::nullopt;
    if (wo_one_of(v, x.before_e)) return std::nullopt;
    const string p(v);
    const string suggestion = " -> " + p + utf8_to_cp1251(" с | ") + p + utf8_to_cp1251(" в | ") +
                              p + utf8_to_cp1251(" и | ") + p + utf8_to_cp1251(", е");
    return wo_finding(t, 1, 1, suggestion, COLOUR_SUGGESTION, -1);
}

// What the three walks of the doubtful phrases ask of every record they report.
bool wo_doubtful_place(const wo_at& t) {
    const string_view w = t.W(0);
    return !w.empty() && !wo_capital(w) && (!wo_white(t.S(-1)) || !wo_capital(t.W(-1)));
}

bool wo_word_after_clitic(string_view w) {
    return !wo_one_of(w, wo_text().after_clitic) && wo_known(w) && !wo_verb_reading(w) &&
           !wo_unclassified(w);
}

// The first words of both patterns of a conjunction and a clitic: no other word begins them.
bool wo_clitic_conjunction(string_view w) { return wo_one_of(w, wo_text().clitic_conjunctions); }

std::optional<punctuation_finding> wo_conjunction_clitic(const wo_at& t, std::ptrdiff_t n,
                                                         const string& pattern) {
    if (!t.fact(-n, word_fact::conjunction_clitic, wo_clitic_conjunction) ||
        !wo_doubtful_place(t) || !t.reads(n, pattern, iz3) ||
        !t.fact(0, word_fact::after_clitic, wo_word_after_clitic))
        return std::nullopt;
    return wo_finding(t, n, n, wo_text().no_suggestions, gl_col_nosug, n);
}

std::optional<punctuation_finding> wo_imperative_ruled_out(const wo_at& t) {
    const wo_texts& x = wo_text();
    if (!t.fact(0, word_fact::imperative_only, wo_imperative_only) || !wo_doubtful_place(t) ||
        forbidden_imperative(token_place(token_array_of(t.ctx), t.r)) != 1)
        return std::nullopt;
    if (t.reads(1, x.god_forbid, iz2) || t.reads(1, x.god_forbid_si, iz2)) return std::nullopt;
    return wo_pair_without_suggestion(t);
}

bool wo_correct_pair(string_view first, string_view second) {
    for (const auto& [firsts, seconds] : wo_text().correct_pairs)
        if (wo_one_of(first, firsts) && wo_one_of(second, seconds)) return true;
    return false;
}

bool wo_adjacent_prepositions(const wo_at& t) {
    const wo_texts& x = wo_text();
    // The word facts first: most pairs are no two prepositions.
    if (!t.fact(-1, word_fact::preposition, wo_preposition) ||
        !t.fact(0, word_fact::preposition, wo_preposition))
        return false;
    const string_view p = t.W(-1);
    const string_view w = t.W(0);
    if (w.empty() || !wo_white(t.S(0)) || wo_capital(w)) return false;
    if (t.index() >= 3 && wo_white(t.S(-1)) && wo_capital(p)) return false;
    // "нищо против", "нещо против".
    if (wo_one_of(t.W(-2), x.nothing) && wo_is(p, x.protiv)) return false;
    return !wo_correct_pair(p, w) && !wo_one_of(p, x.first_of_pair_never) &&
           !wo_one_of(w, x.second_of_pair_never) && !equal_nocase(p, w);
}

// "не X ..., а Y": separators of blanks, commas, brackets and underscores up to ", а" or ", ами".
bool wo_contrast_follows(const wo_at& t) {
    const wo_texts& x = wo_text();
    for (std::ptrdiff_t k = 1; t.r + k + 1 < t.ctx.end; ++k) {
        const string_view s = t.S(k);
        if (s.find_first_not_of(" ,()_\r") != string_view::npos) return false;
        if ((s.starts_with(',') || s.starts_with("),")) && (t.W(k) == x.a || t.W(k) == x.ami))
            return true;
    }
    return false;
}

std::optional<punctuation_finding> wo_ne_before_articled_noun(const wo_at& t) {
    const wo_texts& x = wo_text();
    const string_view ne = t.W(-1);
    const string_view w = t.W(0);
    grammar_facts facts{};
    if (!wo_is(ne, x.ne) || GetNounInfo(facts, -1, w) != 1 || facts.definite != 1 ||
        wo_verb_reading(w) || !wo_white(t.S(0)) || wo_capital(w))
        return std::nullopt;
    // "какви ли не книгите".
    if (t.index() >= 3 && wo_white(t.S(-1)) && wo_white(t.S(-2)) && wo_is(t.W(-2), x.li) &&
        wo_is(t.W(-3), x.kakvi))
        return std::nullopt;
    if (t.index() >= 2 && wo_white(t.S(-1)) && wo_one_of(t.W(-2), x.before_ne_contrast))
        return std::nullopt;
    if (wo_contrast_follows(t)) return std::nullopt;
    string suggestion = " -> ";
    suggestion += ne.front();
    suggestion +=
        utf8_to_cp1251(ne.size() > 1 && is_member(ascii_cyrillic_upper, ne[1]) ? "А" : "а");
    suggestion += ' ';
    suggestion += w;
    return wo_finding(t, 1, 1, suggestion, COLOUR_SUGGESTION, -1);
}

// A walk from the record `from` places after the first.
template <class Test>
void wo_walk(const reporter_context& ctx, std::ptrdiff_t from, punctuation_category& category,
             Test test) {
    if (ctx.first == nullptr || ctx.end - ctx.first <= from) return;
    for (const sen_rec* r = ctx.first + from; r < ctx.end; ++r)
        if (std::optional<punctuation_finding> f = test(wo_at{ctx, r}))
            category.findings.push_back(std::move(*f));
}

// The category of one walk from the second record.
template <class Test>
punctuation_category wo_category(const reporter_context& ctx, std::u16string_view name, Test test) {
    punctuation_category c{std::u16string(name), 0, {}};
    wo_walk(ctx, 1, c, test);
    return c;
}

// The category of the pairs W-1 W0 that pass the test, shown without a suggestion.
punctuation_category wo_pairs(const reporter_context& ctx, std::u16string_view name,
                              bool (*pair)(const wo_at&)) {
    return wo_category(ctx, name, [pair](const wo_at& t) -> std::optional<punctuation_finding> {
        if (!pair(t)) return std::nullopt;
        return wo_pair_without_suggestion(t);
    });
}

}  // namespace

punctuation_category preposition_before_verb(const reporter_context& ctx) {
    return wo_pairs(ctx, u"предлог пред глагол (обикновено е грешка)", wo_preposition_before_verb);
}

punctuation_category da_before_non_verb(const reporter_context& ctx) {
    return wo_category(ctx, u"да пред неглагол (обикновено е грешка)", wo_da_before_non_verb);
}

punctuation_category verb_before_e(const reporter_context& ctx) {
    // The letter after the arrow is a Latin "c", as the heading has always been written.
    return wo_category(
        ctx, u"глагол пред е (възможна грешка е -> c или пропусната затваряща запетая пред е)",
        wo_verb_before_e);
}

punctuation_category doubtful_phrases(const reporter_context& ctx) {
    const wo_texts& x = wo_text();
    punctuation_category c{u"съмнителни изрази (обикновено е грешка)", 0, {}};
    wo_walk(ctx, 2, c,
            [&x](const wo_at& t) { return wo_conjunction_clitic(t, 2, x.conjunction_clitic); });
    wo_walk(ctx, 3, c, [&x](const wo_at& t) {
        return wo_conjunction_clitic(t, 3, x.conjunction_clitic_word);
    });
    wo_walk(ctx, 1, c, wo_imperative_ruled_out);
    return c;
}

punctuation_category adjacent_prepositions(const reporter_context& ctx) {
    return wo_pairs(ctx, u"съседни предлози (обикновено е грешка)", wo_adjacent_prepositions);
}

punctuation_category ne_before_articled_noun(const reporter_context& ctx) {
    return wo_category(ctx, u"не пред членувано съществително (възможна грешка не -> на)",
                       wo_ne_before_articled_noun);
}

std::vector<punctuation_category> word_order_categories(const reporter_context& ctx) {
    std::vector<punctuation_category> out;
    out.push_back(preposition_before_verb(ctx));
    out.push_back(da_before_non_verb(ctx));
    out.push_back(verb_before_e(ctx));
    out.push_back(doubtful_phrases(ctx));
    out.push_back(adjacent_prepositions(ctx));
    out.push_back(ne_before_articled_noun(ctx));
    return out;
}
