// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/articles.h"

#include <cstdint>
#include <functional>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/tokens.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/noun_facts.h"
#include "morphology/token_forms.h"
#include "morphology/type_classes.h"

namespace {

using std::string_view;

// Paradigm slots of masculine nouns and adjectives: the singular with the short article
// ("стола", "новия") and with the full article ("столът", "новият").
constexpr int ARTICLE_SHORT_SLOT = 1;
constexpr int ARTICLE_FULL_SLOT = 2;
// More than the slots of any paradigm row; a slot past the row gives the lemma itself.
constexpr int ARTICLE_SAM_SLOTS = 64;

// A subtitle block's time line: "start --> end".
constexpr string_view ARTICLE_TIME_ARROW = " --> ";
// The ellipsis character: a sentence may end with it, unlike with a run of dots.
constexpr char ARTICLE_ELLIPSIS = '\x85';

// The tokens that must stand before the first word after a subtitle's time line.
constexpr std::ptrdiff_t ARTICLE_TIME_LINE_TOKENS = 3;

// The words the rules name, in the program's encoding, made once.
struct article_words {
    std::string da = utf8_to_cp1251("да");
    std::string kato = utf8_to_cp1251("като");
    std::string nyama = utf8_to_cp1251("няма");
    std::string li = utf8_to_cp1251("ли");
    std::string tya = utf8_to_cp1251("тя");
    std::string si = utf8_to_cp1251("си");
    std::string go = utf8_to_cp1251("го");
    std::string mu = utf8_to_cp1251("му");
    std::string lakat = utf8_to_cp1251("лакът");
    std::string nechiya = utf8_to_cp1251("нечия");
    std::string chervenia = utf8_to_cp1251("червения");
    std::string buryata = utf8_to_cp1251("бурята");
    std::string p_se = utf8_to_cp1251("се");
    std::string p_da_i = utf8_to_cp1251("да|и");
    std::string p_skapa = utf8_to_cp1251("скъпа");
    std::array<std::string, 2> moya = {utf8_to_cp1251("моя"), utf8_to_cp1251("твоя")};
    std::array<std::string, 2> she = {utf8_to_cp1251("тя"), utf8_to_cp1251("си")};
    // The words after which "си" is the second person of "съм".
    std::array<std::string, 5> si_subjects = {utf8_to_cp1251("ти"), utf8_to_cp1251("че"),
                                              utf8_to_cp1251("когато"), utf8_to_cp1251("колкото"),
                                              utf8_to_cp1251("където")};
    std::array<std::string, 5> plural_sam = {utf8_to_cp1251("са"), utf8_to_cp1251("бяха"),
                                             utf8_to_cp1251("били"), utf8_to_cp1251("сме"),
                                             utf8_to_cp1251("сте")};
    std::array<std::string, 6> not_after_short = {utf8_to_cp1251("си"),   utf8_to_cp1251("са"),
                                                  utf8_to_cp1251("бяха"), utf8_to_cp1251("били"),
                                                  utf8_to_cp1251("сме"),  utf8_to_cp1251("сте")};
    // The two exceptions that the rule before a form of "съм" tests after all.
    std::array<std::string, 2> nobodys = {utf8_to_cp1251("нечия"), utf8_to_cp1251("ничия")};
    std::array<std::string, 4> quantity = {utf8_to_cp1251("ли"), utf8_to_cp1251("няколко"),
                                           utf8_to_cp1251("колко"), utf8_to_cp1251("толкова")};
};

const article_words& art_words() {
    static const article_words w;
    return w;
}

bool article_has_cr(string_view s) { return s.find('\r') != string_view::npos; }

// A form of "съм": the paradigm row has that one lemma, so a word none of its forms spells (in
// small letters) needs no look-up in the full-form table; the rest are looked up as always.
bool article_sam_form(string_view w) {
    static const std::vector<std::string> forms = [] {
        std::vector<std::string> out;
        const std::string lemma = utf8_to_cp1251("съм");
        std::string form;
        for (int slot = 0; slot < ARTICLE_SAM_SLOTS; ++slot) {
            GetBgForm(lemma, ROW_142, slot, form);
            if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(form);
        }
        return out;
    }();
    if (std::none_of(forms.begin(), forms.end(),
                     [w](const std::string& f) { return equal_nocase(w, f); }))
        return false;
    return TypeHas(w, ROW_142) != 0;
}

bool article_preposition(string_view w) { return list_holds(LIST_B_BULGARIAN_COMMA1, w); }

// The separator is made only of the given characters (the empty one too).
bool article_only(string_view s, string_view allowed) {
    return s.find_first_not_of(allowed) == string_view::npos;
}

// A separator that ends the sentence before the word: ".", "?", "!" or ";", but not a run of dots
// ("...", which mostly goes on with the same sentence).
bool article_sentence_mark(string_view s) {
    if (s.find_first_of("?!;") != string_view::npos) return true;
    const std::size_t dot = s.find('.');
    return dot != string_view::npos && (dot + 1 >= s.size() || s[dot + 1] != '.');
}

bool article_begins_capital(string_view w) { return !w.empty() && is_member(ascii_upper, w[0]); }
bool article_ends_capital(string_view w) { return !w.empty() && is_member(ascii_upper, w.back()); }
// A Cyrillic capital, then a small letter: a name, or the first word of a line.
bool article_capitalised(string_view w) {
    return w.size() >= 2 && is_member(ascii_cyrillic_upper, w[0]) &&
           is_member(ascii_cyrillic_lower, w[1]);
}

template <std::size_t N>
bool article_is(string_view w, const std::array<std::string, N>& words) {
    for (const std::string& x : words)
        if (equal_nocase(w, x)) return true;
    return false;
}

// The word is one of the alternatives "a|b|c", without regard to case.
bool article_one_of(string_view w, string_view alternatives) {
    for (std::size_t from = 0;;) {
        const std::size_t bar = alternatives.find('|', from);
        if (equal_nocase(w, alternatives.substr(from, bar - from))) return true;
        if (bar == string_view::npos) return false;
        from = bar + 1;
    }
}

bool article_is_verb(string_view w) { return TypeHasAscii(w, ascii_verb) >= 0; }

// The first noun analysis of the word is feminine.
bool article_feminine_noun(string_view w) {
    const int row = TypeHasAscii(w, ascii_noun);
    grammar_facts facts{};
    return row >= 0 && GetNounInfo(facts, row, w) == 1 && facts.gender == GENDER_FEMININE;
}

// Some analysis of the word is a noun of "баща" and its kin, in any slot or, with
// article_slots_only, in the two article slots.
bool article_either_noun(string_view w, bool article_slots_only) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return false;
    return walk_analyses(*rec, [&](const bg_analysis& a) {
        bool either = false;
        for (const paradigm_row_run& run : ROWS_ARTICLE_EITHER)
            either = either || (a.type >= run.first && a.type <= run.last);
        return either &&
               (!article_slots_only || a.slot == ARTICLE_SHORT_SLOT || a.slot == ARTICLE_FULL_SLOT);
    });
}

// The form of the word's lemma in slot `to`, when the facts are of a masculine form in slot
// `from`; empty otherwise.
std::string article_form_from(string_view w, const grammar_facts& facts, int from, int to) {
    std::string form;
    if (facts.gender != GENDER_MASCULINE || facts.slot != from) return form;
    std::string lemma;
    GetBgLemma(w, facts.type, lemma);
    GetBgForm(lemma, facts.type, to, form);
    return form;
}

// The word as a masculine noun in slot `from`, or else a masculine adjective there, turned into
// slot `to`; empty when it is neither.
std::string article_other_form(string_view w, int from, int to) {
    grammar_facts facts{};
    if (GetNounInfo(facts, -1, w) == 1) {
        std::string form = article_form_from(w, facts, from, to);
        if (!form.empty()) return form;
    }
    if (GetAdjInfo(facts, -1, w) == 1) return article_form_from(w, facts, from, to);
    return {};
}

// The word as written in its first letter, the corrected form from its second on.
std::string article_corrected(string_view written, string_view form) {
    std::string out(written.substr(0, 1));
    if (form.size() > 1) out.append(form.substr(1));
    return out;
}

// The token walk shared by the four categories: neighbours by position, the empty record outside
// [first, end).
class ArticleWalk {
public:
    explicit ArticleWalk(const reporter_context& ctx) : first_(ctx.first), end_(ctx.end) {
        for (const sen_array* a : {&sen_small, &sen_right, &sen_subtitle}) {
            const std::less<const sen_rec*> before;
            if (a->block != nullptr && !before(first_, a->block) &&
                before(first_, a->block + a->records))
                array_ = a;
        }
    }

    std::ptrdiff_t count() const { return end_ - first_; }
    const sen_rec& at(std::ptrdiff_t i) const {
        return i >= 0 && i < count() ? first_[i] : SEN_EMPTY_RECORD;
    }
    string_view word(std::ptrdiff_t i) const { return sen_word(at(i)); }
    string_view sep(std::ptrdiff_t i) const { return sen_sep(at(i)); }
    // test(word(i)), answered once per distinct word of the check.
    bool fact(std::ptrdiff_t i, word_fact f, bool (*test)(string_view)) const {
        return token_fact(at(i), f, test);
    }
    // The place the token patterns read, or an empty place for an array they do not know.
    sen_pos pos(std::ptrdiff_t i) const {
        if (array_ == nullptr) return {};
        return {array_, (first_ - array_->floor) + i};
    }

private:
    const sen_rec* first_;
    const sen_rec* end_;
    const sen_array* array_ = nullptr;
};

// Is a word `found(w)` reached from record `from` on over separators made only of `allowed`,
// before any record at or after `stop`?
template <class Found>
bool article_reached(const ArticleWalk& t, std::ptrdiff_t from, std::ptrdiff_t stop,
                     string_view allowed, Found found) {
    for (std::ptrdiff_t i = from; i < stop; ++i) {
        if (!article_only(t.sep(i), allowed)) return false;
        if (found(t.word(i))) return true;
    }
    return false;
}

// The finding of the two rules whose word at fault follows another (a preposition, a form of
// "съм"): the pair on one line, or, across a line break, the word and the one after it.
punctuation_finding article_finding_after(const ArticleWalk& t, std::ptrdiff_t i,
                                          string_view form) {
    const string_view w0 = t.word(i);
    const string_view s1 = t.sep(i + 1);
    const string_view w1 = t.word(i + 1);
    const std::string fixed = article_corrected(w1, form);
    if (!article_has_cr(s1))
        return plain_finding(std::string(w0) + std::string(s1) + std::string(w1),
                             " -> " + std::string(w0) + std::string(s1) + fixed);
    if (t.count() - i <= 3 || article_has_cr(t.sep(i + 2)))
        return plain_finding(std::string(w1), " -> " + fixed);
    const std::string tail = std::string(t.sep(i + 2)) + std::string(t.word(i + 2));
    return plain_finding(std::string(w1) + tail, " -> " + fixed + tail);
}

// The finding of the two rules whose word at fault comes first: across a line break the pair
// with a blank, the word's last letter marked where the break stood.
punctuation_finding article_finding_before(const ArticleWalk& t, std::ptrdiff_t i, string_view form,
                                           std::uint32_t colour) {
    const string_view w0 = t.word(i);
    const string_view s1 = t.sep(i + 1);
    const string_view w1 = t.word(i + 1);
    const std::string fixed = article_corrected(w0, form);
    if (!article_has_cr(s1))
        return plain_finding(std::string(w0) + std::string(s1) + std::string(w1),
                             " -> " + fixed + std::string(s1) + std::string(w1), colour);
    const std::string suggestion = " -> " + fixed + " " + std::string(w1);
    if (s1.empty() || !is_line_end(s1[0]) || w0.size() < 2)
        return plain_finding(std::string(w0) + " " + std::string(w1), suggestion, colour);
    punctuation_finding f;
    f.parts.push_back({std::string(w0.substr(0, w0.size() - 1)), colour, Effect::bold});
    f.parts.push_back({std::string(w0.substr(w0.size() - 1)), COLOUR_FAULT_CHAR, Effect::bold});
    f.parts.push_back({" " + std::string(w1), colour, Effect::bold});
    f.parts.push_back({suggestion, COLOUR_SUGGESTION, Effect::plain});
    return f;
}

bool article_preposition_skipped(const ArticleWalk& t, std::ptrdiff_t i) {
    const string_view w0 = t.word(i);
    // "без да", "преди да", "вместо да": the noun is the subject of the clause that follows.
    constexpr string_view blanks_commas_crs = " ,\r";
    if (in_fixed(gl_article_before_da, w0))
        return article_reached(t, i + 2, t.count(), blanks_commas_crs,
                               [](string_view w) { return equal_nocase(w, art_words().da); });
    if (!equal_nocase(w0, art_words().kato)) return false;
    // "тъй като", "след като", "щом като" and "като" before a verb join a clause.
    if (i > 0 && spaces_and_crs(t.sep(i)) && in_fixed(gl_article_before_kato, t.word(i - 1)))
        return true;
    return article_reached(t, i + 2, t.count(), blanks_commas_crs, [](string_view w) {
        return IsTypeVerbNotAdjOnly(w) != 0 || equal_nocase(w, art_words().nyama);
    });
}

bool article_after_sam_skipped(const ArticleWalk& t, std::ptrdiff_t i) {
    const string_view w0 = t.word(i);
    const string_view w1 = t.word(i + 1);
    if (article_either_noun(w1, true) || in_fixed(gl_article_exceptions, w1)) return true;
    const bool white_before = i > 0 && spaces_and_crs(t.sep(i));
    const string_view before = i > 0 ? t.word(i - 1) : string_view();
    // "видял е стола": the perfect tense, whose object takes the short article.
    if (white_before && (article_is_verb(before) || equal_nocase(before, art_words().li)))
        return true;
    // "моя" and "твоя" of a woman: "тя е моя", "е моя жена", "е моя."
    if (article_is(w1, art_words().moya)) {
        if (spaces_and_crs(t.sep(i + 2)) && article_feminine_noun(t.word(i + 2))) return true;
        if (article_sentence_mark(t.sep(i + 2))) return true;
        if (white_before && (article_feminine_noun(before) || article_is(before, art_words().she)))
            return true;
        if (white_before && i > 1 && spaces_and_crs(t.sep(i - 1)) &&
            (article_feminine_noun(t.word(i - 2)) || equal_nocase(t.word(i - 2), art_words().tya)))
            return true;
    }
    // "ти си", "че си": the second person, whose object the noun may be.
    if (equal_nocase(w0, art_words().si) && !article_is(before, art_words().si_subjects))
        return true;
    // The plural forms, and "сте" even after "вие".
    if (article_is(w0, art_words().plural_sam)) return true;
    return article_capitalised(w1);
}

// Where the word before a short-article word is read, when the word stands inside a sentence;
// nullopt when it does not. The first word after a subtitle's time line ("... --> 00:02") stands
// inside a sentence whatever its separator, and the word four tokens back is read instead.
std::optional<std::ptrdiff_t> article_before_sam_prior(const ArticleWalk& t, std::ptrdiff_t i) {
    if (gl_fg_subtitle != 0 && i >= ARTICLE_TIME_LINE_TOKENS && t.sep(i - 1) == ARTICLE_TIME_ARROW)
        return i - ARTICLE_TIME_LINE_TOKENS - 1;
    if (i == 0 || article_sentence_mark(t.sep(i))) return std::nullopt;
    return i - 1;
}

bool article_before_sam_skipped(const ArticleWalk& t, std::ptrdiff_t i, std::ptrdiff_t prior) {
    const string_view w0 = t.word(i);
    const string_view w1 = t.word(i + 1);
    if (article_ends_capital(t.word(i - 1)) ||
        !t.fact(i + 1, word_fact::sam_form, article_sam_form) || article_either_noun(w0, true))
        return true;
    // The word before: after a subtitle's time line the last word of the block before, so that
    // the time itself does not count as a number.
    const string_view before = t.word(prior);
    if (list_holds(LIST_B_BULGARIAN_COMMA1, before) || (!before.empty() && is_digit(before[0])))
        return true;
    if (in_fixed(gl_article_exceptions, w0) && !article_is(w0, art_words().nobodys)) return true;
    if (article_is(w1, art_words().not_after_short)) return true;
    // "видя стола е ...", "колко стола е ...", "два стола ...": an object or a counted form.
    if (spaces_and_crs(t.sep(prior + 1)) &&
        (article_is_verb(before) || article_is(before, art_words().quantity) ||
         TypeHasAscii(before, ascii_numeral) >= 0 || (!before.empty() && IsNumber(before) != 0)))
        return true;
    return article_capitalised(w0);
}

// Steps of the sentence-start rule that read only the separators and the neighbours: is the word
// the first of a sentence?
bool article_opens_sentence(const ArticleWalk& t, std::ptrdiff_t i) {
    if (i == 0) return true;
    const string_view s0 = t.sep(i);
    const bool subtitle_start = gl_fg_subtitle == 1 && i >= ARTICLE_TIME_LINE_TOKENS &&
                                t.sep(i - 1) == ARTICLE_TIME_ARROW &&
                                article_begins_capital(t.word(i));
    if (subtitle_start) return true;
    if (s0.find_first_of(".?!;") == string_view::npos &&
        s0.find(ARTICLE_ELLIPSIS) == string_view::npos)
        return false;
    const std::size_t dot = s0.find('.');
    if (dot != string_view::npos && dot + 1 < s0.size() && s0[dot + 1] == '.') return false;
    // "Д. Иванов", "САЩ. Днес": an initial or an abbreviation.
    return !article_ends_capital(t.word(i - 1));
}

// "се" that opens a clause after the word: "Отбора се" before a preposition, an adverb, "да" or
// "и", or as the sentence's last word.
bool article_clause_se(const ArticleWalk& t, std::ptrdiff_t i) {
    if (iz1(t.pos(i + 1), art_words().p_se.c_str()) != 1) return false;
    if (IsEndOfSentence(t.sep(i + 2)) != 0) return true;
    if (i + 2 >= t.count()) return false;
    const string_view w2 = t.word(i + 2);
    return list_holds(LIST_B_BULGARIAN_COMMA1, w2) || TypeHas(w2, ROW_ADVERB) != 0 ||
           iz1(t.pos(i + 2), art_words().p_da_i.c_str()) == 1;
}

// A word of several readings: is it left alone? Otherwise it is found in grey.
bool article_ambiguous_skipped(string_view w0, string_view w1) {
    if (gl_FIND_ARTICLES == 0) return true;
    // A name ("Русия", "Елена"), or a noun of another gender or number ("Кариера", "Хора") that
    // merely shares its spelling with a masculine form: the word is that, and the form the
    // finding would offer ("Русият", "Кариерът") is another word.
    // Of the names only those of persons and of countries and towns count: every village's name
    // would hide common nouns ("Потока").
    if (TypeHasAscii(w0, ascii_name) >= 0 || TypeHas(w0, ROW_PLACE) != 0 ||
        HasOtherThanMasculineSingularNoun(w0) != 0)
        return true;
    if (IsOnlyAsciiType(w1, ascii_noun) != 0 && in_fixed(gl_start_article_before_noun, w0))
        return true;
    if (const arl_rec* pair = find_sorted<cmp_g<arl_rec>>(w0, gl_start_article_skipped_pairs);
        pair != nullptr && article_one_of(w1, pair->value))
        return true;
    return in_fixed(gl_start_article_skipped, w0) || in_fixed(gl_start_article_skipped_next, w1);
}

// Exactly two readings, one an adjective and one a verb ("червения" of "червен" and "червя"):
// the adjective reading is taken as the one meant.
bool article_adjective_or_verb(string_view w) {
    if (PrintBgTypeAuto_CtOnly(w) != 2) return false;
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return false;
    bool adjective = false;
    bool verb = false;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        adjective = adjective || in_class(ascii_adj, a.type);
        verb = verb || in_class(ascii_verb, a.type);
        return false;
    });
    return adjective && verb;
}

// The full-article form of a sentence-start word, or empty when it is left alone.
std::string article_start_form(const ArticleWalk& t, std::ptrdiff_t i) {
    const string_view w0 = t.word(i);
    std::string form;
    if (article_either_noun(w0, false)) return form;
    grammar_facts facts{};
    const int noun = TypeHasAscii(w0, ascii_noun);
    if (noun >= 0) {
        if (GetNounInfo(facts, noun, w0) == 1)
            form = article_form_from(w0, facts, ARTICLE_SHORT_SLOT, ARTICLE_FULL_SLOT);
        // "Бога ми", "Тома Аквински": fixed phrases whose short article is right.
        for (const char* phrase : gl_start_article_phrases)
            if (iz2(t.pos(i), phrase) == 1) return {};
        if (equal_nocase(w0, art_words().buryata)) return {};
    }
    if (!form.empty()) return form;
    const int adjective = TypeHasAscii(w0, ascii_adj);
    if (adjective >= 0 && GetAdjInfo(facts, adjective, w0) == 1)
        form = article_form_from(w0, facts, ARTICLE_SHORT_SLOT, ARTICLE_FULL_SLOT);
    return form;
}

// "Отбора го видяха", "Мъжа, когото срещнах, го видяха": a fronted object; and the conjunctions
// that take the short article before a clause.
bool article_start_object_or_clause(const ArticleWalk& t, std::ptrdiff_t i) {
    const std::ptrdiff_t last = t.count() - 1;
    constexpr string_view blanks_commas = " ,";
    for (std::ptrdiff_t k = i + 2; k < last; ++k) {
        if (!article_only(t.sep(k), blanks_commas) || equal_nocase(t.word(k), art_words().mu))
            break;
        if (t.word(k) == art_words().go) return true;
    }
    const string_view w0 = t.word(i);
    if (in_fixed(gl_article_before_da, w0))
        return article_reached(t, i + 2, t.count(), blanks_commas,
                               [](string_view w) { return w == art_words().da; });
    if (!equal_nocase(w0, art_words().kato)) return false;
    if (i > 0 && spaces_and_crs(t.sep(i)) && in_fixed(gl_article_before_kato, t.word(i - 1)))
        return true;
    return article_reached(t, i + 2, t.count(), blanks_commas,
                           [](string_view w) { return IsTypeVerbNotAdjOnly(w) != 0; });
}

}  // namespace

punctuation_category find_preposition_full_article(const reporter_context& ctx) {
    punctuation_category category{u"<предлог><пълен член>", 0, {}};
    const ArticleWalk t(ctx);
    for (std::ptrdiff_t i = 0; i + 1 < t.count(); ++i) {
        // The preposition first: most words are none.
        if (!t.fact(i, word_fact::preposition, article_preposition)) continue;
        if (!spaces_and_crs(t.sep(i + 1)) || t.word(i + 1) == art_words().lakat) continue;
        const std::string form =
            article_other_form(t.word(i + 1), ARTICLE_FULL_SLOT, ARTICLE_SHORT_SLOT);
        if (form.empty() || article_preposition_skipped(t, i)) continue;
        category.findings.push_back(article_finding_after(t, i, form));
    }
    return category;
}

punctuation_category find_short_article_after_sam(const reporter_context& ctx) {
    punctuation_category category{
        u"непълен член след форма на \"съм\" (невинаги е грешка!)", 0, {}};
    const ArticleWalk t(ctx);
    for (std::ptrdiff_t i = 0; i + 1 < t.count(); ++i) {
        if (!t.fact(i, word_fact::sam_form, article_sam_form) || !spaces_and_crs(t.sep(i + 1)))
            continue;
        if (article_after_sam_skipped(t, i)) continue;
        const std::string form =
            article_other_form(t.word(i + 1), ARTICLE_SHORT_SLOT, ARTICLE_FULL_SLOT);
        if (form.empty()) continue;
        category.findings.push_back(article_finding_after(t, i, form));
    }
    return category;
}

punctuation_category find_short_article_before_sam(const reporter_context& ctx) {
    punctuation_category category{
        u"непълен член пред форма на \"съм\" (невинаги е грешка!)", 0, {}};
    const ArticleWalk t(ctx);
    for (std::ptrdiff_t i = 0; i + 1 < t.count(); ++i) {
        // A form of "съм" after the word first: most words stand before none.
        if (!t.fact(i + 1, word_fact::sam_form, article_sam_form) || !spaces_and_crs(t.sep(i + 1)))
            continue;
        const std::optional<std::ptrdiff_t> prior = article_before_sam_prior(t, i);
        if (!prior || article_before_sam_skipped(t, i, *prior)) continue;
        const std::string form =
            article_other_form(t.word(i), ARTICLE_SHORT_SLOT, ARTICLE_FULL_SLOT);
        if (form.empty()) continue;
        category.findings.push_back(article_finding_before(t, i, form, COLOUR_FOUND));
    }
    return category;
}

punctuation_category find_sentence_start_short_article(const reporter_context& ctx) {
    punctuation_category category{
        u"непълен член в начало на изречение (невинаги е грешка!)", 0, {}};
    const ArticleWalk t(ctx);
    for (std::ptrdiff_t i = 0; i + 1 < t.count(); ++i) {
        // The first word of a sentence of more than one word.
        // Most words open no sentence: that is asked first.
        if (!article_opens_sentence(t, i) || IsEndOfSentence(t.sep(i + 1)) != 0 ||
            article_clause_se(t, i))
            continue;
        const string_view w0 = t.word(i);
        const string_view w1 = t.word(i + 1);
        if (article_is(w0, art_words().moya) &&
            (article_feminine_noun(w1) || iz1(t.pos(i + 1), art_words().p_skapa.c_str()) == 1))
            continue;
        // "Първия ден ...": a time adverbial, not the subject.
        if (in_fixed(gl_start_article_ordinals, w0) && in_fixed(gl_start_article_time_words, w1))
            continue;
        if (equal_nocase(w0, art_words().nechiya)) continue;
        std::uint32_t colour = COLOUR_FOUND;
        const bool certain =
            article_adjective_or_verb(w0) || equal_nocase(w0, art_words().chervenia);
        if (!certain && IsOnlyType(w0, GetType(w0)) == 0) {
            if (article_ambiguous_skipped(w0, w1)) continue;
            colour = COLOUR_UNCERTAIN;
        }
        const std::string form = article_start_form(t, i);
        if (form.empty() || equal_nocase(w1, art_words().go) ||
            article_start_object_or_clause(t, i))
            continue;
        category.findings.push_back(article_finding_before(t, i, form, colour));
    }
    return category;
}
