// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/warning_passes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/strings.h"
#include "speller/suggestion_text.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "grammar/forbidden_imperative.h"
#include "grammar/rule_tables.h"
#include "morphology/analysis.h"
#include "morphology/token_forms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "speller/state.h"
#include "speller/word_check.h"
#include "speller/word_verdict.h"

namespace {

using namespace grammar_tables;

// The verb slots of the plural and plural definite participles: a plural "са" agrees with them.
constexpr std::array<int, 7> PLURAL_PARTICIPLE_SLOTS = {45, 46, 54, 55, 36, 27, 28};
constexpr int SHORT_ARTICLE_PARTICIPLE_SLOT = 21;
// The character the engine puts in place of one outside Windows-1251.
constexpr std::string_view NON_ANSI_STANDIN = "\x7F";
// The start of an annotation without suggestions.

const std::string& NO_SUGGESTIONS() {
    static const std::string s = " -> no suggestions";
    return s;
}

// The single words and short patterns the passes name, in the program's encoding.
struct pass_words {
    std::string e = utf8_to_cp1251("е");
    std::string s = utf8_to_cp1251("с");
    std::string se = utf8_to_cp1251("се");
    std::string si = utf8_to_cp1251("си");
    std::string da = utf8_to_cp1251("да");
    std::string sa = utf8_to_cp1251("са");
    std::string bili = utf8_to_cp1251("били");
    std::string Bili = utf8_to_cp1251("Били");
    std::string neshto = utf8_to_cp1251("нещо");
    std::string vie = utf8_to_cp1251("вие");
    std::string viy = utf8_to_cp1251("вий");
    std::string ot = utf8_to_cp1251("от");
    std::string bi = utf8_to_cp1251("би");
    std::string mozhe = utf8_to_cp1251("може");
    std::string li = utf8_to_cp1251("ли");
    std::string vaprosat = utf8_to_cp1251("въпросът");
    std::string ne = utf8_to_cp1251("не");
    std::string samo = utf8_to_cp1251("само");
    std::string end = utf8_to_cp1251("енд");
    // "е" after "да"/"ще" or "може би" is no form to report.
    std::string p_da_shte = utf8_to_cp1251("да|ще");
    std::string p_mozhe_bi = utf8_to_cp1251("може би");
    std::string p_mayka = utf8_to_cp1251("майка родила|раждала");
    std::string p_bog_znae = utf8_to_cp1251("бог|господ|дявол знае");
    std::string p_bi_chudo = utf8_to_cp1251("би чудо видяло");
    std::string p_bili_sa = utf8_to_cp1251("били са|сте|сме");
    std::string p_sa_bili = utf8_to_cp1251("са|сте|сме|бяха|бяхме|биха|бихме|бихте били");
    std::string p_znachi = utf8_to_cp1251("значи");
    std::string p_polyata = utf8_to_cp1251("полята");
    std::string p_izglezhda = utf8_to_cp1251("изглежда");
    std::string p_obshto_vzeto = utf8_to_cp1251("общо взето");
    std::string p_toku_vizh = utf8_to_cp1251("току виж");
    std::string p_viy_ste = utf8_to_cp1251("вий сте");
};

const pass_words& W() {
    static const pass_words w;
    return w;
}

// ---- reading the array ----

struct walk {
    const sen_array& a;
    std::ptrdiff_t count = sen_count(a);

    std::string_view word(std::ptrdiff_t i) const { return sen_word(sen_read(a, i)); }
    std::string_view sep(std::ptrdiff_t i) const { return sen_sep(sen_read(a, i)); }
    sen_pos at(std::ptrdiff_t i) const { return {&a, i}; }
    bool exists(std::ptrdiff_t i) const { return i >= 0 && i < count; }
    // test(word(i)), answered once per distinct word of the check.
    bool fact(std::ptrdiff_t i, word_fact f, bool (*test)(std::string_view)) const {
        return token_fact(sen_read(a, i), f, test);
    }
};

bool has_line_end(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool begins_with_line_end(std::string_view s) {
    return !s.empty() && (s[0] == '\r' || s[0] == '\n');
}

bool latin_first(std::string_view w) { return !w.empty() && is_member(ascii_latin, w[0]); }

bool is(std::string_view w, std::string_view listed) { return equal_nocase(w, listed); }

bool matches2(sen_pos p, const std::string& pattern) { return iz2(p, pattern.c_str()) == 1; }
bool matches3(sen_pos p, const std::string& pattern) { return iz3(p, pattern.c_str()) == 1; }

bool in_patterns(sen_pos p, std::span<const char* const> patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const char* pattern) { return iz2(p, pattern) == 1; });
}

bool plural_participle(std::string_view w) {
    return std::any_of(PLURAL_PARTICIPLE_SLOTS.begin(), PLURAL_PARTICIPLE_SLOTS.end(),
                       [&](int slot) { return TypeVerbSUF_ID(w, slot) == 1; });
}

// The word in the case of the text's word (capitalize_suggestion2).
std::string in_case_of(std::string_view model, std::string_view word) {
    std::string out(word);
    capitalize_suggestion2(model, out);
    return out;
}

// The line-break mark of passes 1 to 3: the last letter of the first word when the next word
// stands on the next line.
std::int32_t line_break_mark(std::string_view first, std::string_view sep_after) {
    if (!begins_with_line_end(sep_after) || first.size() < 2) return -1;
    return static_cast<std::int32_t>(first.size()) - 1;
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view p : parts) out += p;
    return out;
}

// The alternatives to a wrong "са" before or after a verb: "се", "си", "да" and "с" in its place
// and in its case, then a comma between the two words.
std::string sa_suggestions(std::string_view w0, std::string_view w1, bool sa_first) {
    const pass_words& w = W();
    const std::string_view sa = sa_first ? w0 : w1, verb = sa_first ? w1 : w0;
    std::string out = " -> ";
    for (const std::string* particle : {&w.se, &w.si, &w.da, &w.s}) {
        const std::string instead = in_case_of(sa, *particle);
        out += sa_first ? joined({instead, " ", verb}) : joined({verb, " ", instead});
        out += " | ";
    }
    return out + joined({w0, ", ", w1});
}

// The found text of passes 5 and 6: the two words before token i and the token with the
// separators between them, as far as they stand on the token's line; when the token begins a
// line, the token and the next word on that line. Before the first token the word is empty.
std::string context_on_its_line(const walk& t, std::ptrdiff_t i) {
    const std::string_view w = t.word(i), s = t.sep(i), p = t.word(i - 1), ps = t.sep(i - 1);
    if (!has_line_end(s) && !has_line_end(ps)) return joined({t.word(i - 2), ps, p, s, w});
    if (!has_line_end(s)) return joined({p, s, w});
    if (t.exists(i + 1) && !t.word(i + 1).empty() && !has_line_end(t.sep(i + 1)))
        return joined({w, t.sep(i + 1), t.word(i + 1)});
    return std::string(w);
}

// Puts a value of an option copy back when the walk ends, however it ends.
class restore_on_exit {
public:
    explicit restore_on_exit(std::int8_t& target) : target_(target), saved_(target) {}
    ~restore_on_exit() { target_ = saved_; }
    restore_on_exit(const restore_on_exit&) = delete;
    restore_on_exit& operator=(const restore_on_exit&) = delete;

private:
    std::int8_t& target_;
    std::int8_t saved_;
};

// ---- the passes: whether token i starts a hit, and what the hit suggests ----

// A verb and nothing else; a noun and nothing else.
bool verb_only(std::string_view w) { return IsTypeVerbOnly(w) == 1; }
bool noun_only(std::string_view w) { return IsOnlyAsciiType(w, ascii_noun) == 1; }
// A plural form of "съм" or "бивам" before a verb, and after it.
bool sa_form(std::string_view w) { return in_words(sa_forms, w) || w == W().bili; }
bool sa2_form(std::string_view w) { return in_words(sa2_forms, w) || w == W().bili; }
// A form that is only an imperative.
bool imperative_only_form(std::string_view w) { return TypeVerbImperativeOnly(w) == 1; }
// A past active participle in the slot of the short article, of a verb of the aorist rows.
bool participle_of_slot21(std::string_view w) {
    // The slot query first: it passes over most words by their last letter alone.
    return !w.empty() && TypeVerbSUF_ID(w, SHORT_ARTICLE_PARTICIPLE_SLOT) == 1 &&
           TypeHasAscii(w, ascii_verb_az) != -1;
}

// Pass 1: "е", "бъде", "ще" and the like at i, a noun and a verb.
bool sum_plus_noun_verb_at(const walk& t, std::ptrdiff_t i) {
    const pass_words& w = W();
    const std::string_view w0 = t.word(i), w1 = t.word(i + 1), w2 = t.word(i + 2);
    if (w1.empty() || !spaces_and_crs(t.sep(i + 1)) || !spaces_and_crs(t.sep(i + 2))) return false;
    if (cyrillic_capital_first(w1) || cyrillic_capital_first(w2)) return false;
    if (!t.fact(i + 1, word_fact::noun_only, noun_only) ||
        !t.fact(i + 2, word_fact::verb_only, verb_only))
        return false;
    std::string lemma;
    GetBgLemma(w0, -1, lemma);
    if (!in_words(sum_lemmas, lemma)) return false;
    if (is(w1, w.neshto) || w0 == w.Bili) return false;
    if (i >= 1 && (matches3(t.at(i - 1), w.p_da_shte) || matches3(t.at(i - 1), w.p_mozhe_bi)))
        return false;
    return !(matches2(t.at(i + 1), w.p_mayka) || matches2(t.at(i + 1), w.p_bog_znae) ||
             matches2(t.at(i), w.p_bi_chudo) || matches2(t.at(i + 2), w.p_mozhe_bi));
}

// "с" in place of a wrong "е", and a comma before the verb.
std::string sum_plus_noun_verb_suggestions(const walk& t, std::ptrdiff_t i) {
    const pass_words& w = W();
    const std::string_view w0 = t.word(i), w1 = t.word(i + 1), w2 = t.word(i + 2);
    if (is(w0, w.e))
        return joined(
            {" -> ", in_case_of(w0, w.s), " ", w1, " ", w2, " | ", w0, " ", w1, ", ", w2});
    return joined({" -> ", w0, " ", w1, ", ", w2});
}

// Pass 2: a plural form of "съм" or "бивам" at i and a verb that cannot follow it.
bool sa_at(const walk& t, std::ptrdiff_t i) {
    const pass_words& w = W();
    const std::string_view w1 = t.word(i + 1);
    if (w1.empty()) return false;
    if (!t.fact(i, word_fact::plural_of_sam, sa_form) ||
        !t.fact(i + 1, word_fact::verb_only, verb_only))
        return false;
    if (matches2(t.at(i + 1), w.p_mozhe_bi) || matches2(t.at(i), w.p_bili_sa)) return false;
    if (!spaces_and_crs(t.sep(i + 1)) || cyrillic_capital_first(w1)) return false;
    return !plural_participle(w1);
}

std::string sa_suggestions_at(const walk& t, std::ptrdiff_t i) {
    const std::string_view w0 = t.word(i), w1 = t.word(i + 1);
    if (is(w0, W().sa)) return sa_suggestions(w0, w1, true);
    return NO_SUGGESTIONS();
}

// Pass 3: a verb at i and then a plural form of "съм" or "бивам".
bool sa2_at(const walk& t, std::ptrdiff_t i) {
    const pass_words& w = W();
    const std::string_view w0 = t.word(i), w1 = t.word(i + 1);
    if (w1.empty()) return false;
    if (!t.fact(i + 1, word_fact::plural_of_sam_after_verb, sa2_form) ||
        !t.fact(i, word_fact::verb_only, verb_only))
        return false;
    const sen_pos p0 = t.at(i);
    if (matches2(p0, w.p_sa_bili) || matches2(p0, w.p_znachi) || matches2(p0, w.p_polyata) ||
        matches2(p0, w.p_izglezhda))
        return false;
    if (i >= 1 && (matches3(t.at(i - 1), w.p_obshto_vzeto) || matches3(t.at(i - 1), w.p_toku_vizh)))
        return false;
    if (!spaces_and_crs(t.sep(i + 1)) || cyrillic_capital_first(w0)) return false;
    return !plural_participle(w0);
}

std::string sa2_suggestions(const walk& t, std::ptrdiff_t i) {
    const pass_words& w = W();
    const std::string_view w0 = t.word(i), w1 = t.word(i + 1);
    if (is(w1, w.sa)) return sa_suggestions(w0, w1, false);
    if (matches2(t.at(i), w.p_viy_ste)) return joined({" -> ", in_case_of(w0, w.vie), " ", w1});
    return joined({" -> ", w0, ", ", w1});
}

// Pass 4: a past active participle in slot 21 at i, outside the exception list.
bool risky_participle_at(const walk& t, std::ptrdiff_t i) {
    if (!t.fact(i, word_fact::participle_of_slot21, participle_of_slot21)) return false;
    return !in_patterns(t.at(i), suffix21_exceptions);
}

// What the spell checker says of the participle: the word itself when it knows it.
std::string risky_participle_suggestions(const walk& t, std::ptrdiff_t i) {
    const std::string_view word = t.word(i);
    lensug_result result;
    get_lensug(word, glSug, result);
    const std::string_view annotation(glSug.data());
    if (result.known != 0) return joined({" -> ", word});
    if (annotation.empty() || annotation.starts_with(NO_SUGGESTIONS_START)) return NO_SUGGESTIONS();
    return std::string(annotation);
}

bool not_purely_a_verb(std::string_view word) { return IsOnlyAsciiType(word, ascii_verb_az) != 1; }

// Pass 5: an imperative-only form at i where forbidden_imperative rules an imperative out.
bool wrong_imperative_at(const walk& t, std::ptrdiff_t i) {
    const std::string_view word = t.word(i), s = t.sep(i);
    // The cheap word tests first: the rule table is walked only for an imperative-only verb.
    if (!t.fact(i, word_fact::imperative_only_form, imperative_only_form) || !spaces_and_crs(s) ||
        cyrillic_capital_first(word) || is(word, W().viy))
        return false;
    return forbidden_imperative(t.at(i)) == 1;
}

// Pass 6: X Y X with the second X at i.
bool xyx_letter_word(std::string_view w) {
    return in_words(xyx_letter_words, w) || in_words_exact(xyx_letter_words_exact, w) ||
           w == NON_ANSI_STANDIN;
}

bool simple_number(std::string_view w) {
    return find_sorted<cmp_simple>(w, gl_fx_num_simple) != nullptr;
}

bool conjunction_or_preposition(std::string_view w) {
    return TypeHas(w, ROW_189) == 1 || TypeHas(w, ROW_192) == 1;
}

// The X Y X rules for X2 at i (the walk starts at i = 2).
bool xyx_hit(const walk& t, std::ptrdiff_t i) {
    const pass_words& w = W();
    const std::string_view x = t.word(i), y = t.word(i - 1);
    const std::string_view p3 = t.word(i - 3), p4 = t.word(i - 4), n = t.word(i + 1);
    // The repeated word first: most places repeat none.
    if (!equal_nocase(x, t.word(i - 2)) || equal_nocase(x, y)) return false;
    if (!spaces_and_crs(t.sep(i)) || !spaces_and_crs(t.sep(i - 1))) return false;
    if (latin_first(x) && latin_first(y)) return false;
    if (!in_list(LIST_B_BULGARIAN, x) && !in_list(LIST_B_BULGARIAN, y)) return false;
    if (simple_number(x) && simple_number(y)) return false;
    if (conjunction_or_preposition(x) || conjunction_or_preposition(y)) return false;
    if (in_words(xyx_after_ot_middle, y) && t.exists(i - 3) && is(p3, w.ot)) return false;
    for (const word_pair& pair : xyx_pairs)
        if (is(x, pair.x) && is(y, pair.y)) return false;
    if (is(x, w.bi) && t.exists(i - 3) && is(p3, w.mozhe)) return false;
    if (is(x, w.e) && is(y, w.da)) {
        if (t.exists(i - 3) && in_words(xyx_e_da_before, p3)) return false;
        if (t.exists(i - 3) && is(p3, w.li) && t.exists(i - 4) && in_words(xyx_e_da_before, p4))
            return false;
    }
    if (is(x, w.e) && in_patterns(t.at(i - 1), xyx_question_words) && t.exists(i - 3) &&
        is(p3, w.vaprosat))
        return false;
    if (is(x, w.ne) && t.exists(i + 1) && is(n, w.samo)) return false;
    if (is(y, w.end)) return false;
    if (in_words(xyx_relative_middle, y) && TypeVerb_0_37(x) == 1) return false;
    if (xyx_letter_word(x) || xyx_letter_word(y)) return false;
    if (in_words(xyx_not_x, x) || in_words(xyx_not_y, y)) return false;
    if (is(y, w.ne) && in_words(xyx_before_ne, x)) return false;
    if (in_words(xyx_clitics, x)) return false;
    if (is(x, w.ne) && in_words(xyx_ne_middle, y)) return false;
    return true;
}

// ---- one driver over the table of passes ----

// What a hit shows as found: tokens i to i + words_after joined by blanks, or
// context_on_its_line.
enum class found_text { words, context_on_line };

// One pass: the heading of its block, where the walk runs, how a hit at token i is found and how
// it reads.
struct grammar_pass {
    std::u16string_view heading;
    // The walk tries token i from first on while token i + words_after exists.
    std::ptrdiff_t first = 0;
    std::ptrdiff_t words_after = 0;
    found_text found = found_text::words;
    // The pass asks the spell checker, which then suggests for known words too.
    bool always_suggest = false;
    // The found text marks the last letter of token i when token i + 1 begins the next line.
    bool marks_line_break = false;
    bool (*is_hit)(const walk& t, std::ptrdiff_t i) = nullptr;
    // nullptr: " -> no suggestions".
    std::string (*suggest)(const walk& t, std::ptrdiff_t i) = nullptr;
    // The hit shows in grey when this says so of token i; nullptr: never.
    bool (*grey)(std::string_view word) = nullptr;
};

enum pass_id : std::size_t {
    SUM_PLUS_NOUN_VERB,
    SA,
    SA2,
    SUFFIX21,
    WRONG_IMPERATIVE,
    XYX,
    PASS_COUNT
};

// The passes in the order a full check runs them; the headings as the report shows them.
constexpr std::array<grammar_pass, PASS_COUNT> PASSES{{
    {.heading = u"потенциално грешно \"е\" или липсваща запетая пред обособ. част, започваща с "
                u"причастие/дееприч.",
     .words_after = 2,
     .marks_line_break = true,
     .is_hit = sum_plus_noun_verb_at,
     .suggest = sum_plus_noun_verb_suggestions},
    {.heading = u"потенциално несъгласувани форми на съм (са/бяха/били и пр.)",
     .words_after = 1,
     .marks_line_break = true,
     .is_hit = sa_at,
     .suggest = sa_suggestions_at},
    {.heading = u"потенциално грешно \"са\" или липсваща запетая в края на вмъкнато "
                u"да-изречение, подчин. изреч. или обособ. част",
     .words_after = 1,
     .marks_line_break = true,
     .is_hit = sa2_at,
     .suggest = sa2_suggestions},
    {.heading = u"рискови мин.св.деят.прич.",
     .always_suggest = true,
     .is_hit = risky_participle_at,
     .suggest = risky_participle_suggestions,
     .grey = not_purely_a_verb},
    {.heading = u"потенциално грешна заповедна форма",
     .first = 1,
     .found = found_text::context_on_line,
     .is_hit = wrong_imperative_at},
    {.heading = u"потенциално грешен израз (X Y X) или липсваща запетая",
     .first = 2,
     .found = found_text::context_on_line,
     .is_hit = xyx_hit},
}};

std::string words_from(const walk& t, std::ptrdiff_t i, std::ptrdiff_t words_after) {
    std::string out(t.word(i));
    for (std::ptrdiff_t k = 1; k <= words_after; ++k) out.append(" ").append(t.word(i + k));
    return out;
}

std::vector<grammar_hit> find_hits(const sen_array& a, const grammar_pass& pass) {
    const walk t{a};
    std::optional<restore_on_exit> keep;
    if (pass.always_suggest) {
        keep.emplace(gl_ALLWAYS_SUGGEST);
        gl_ALLWAYS_SUGGEST = 1;
    }
    std::vector<grammar_hit> hits;
    for (std::ptrdiff_t i = pass.first; i + pass.words_after < t.count; ++i) {
        if (!pass.is_hit(t, i)) continue;
        grammar_hit h;
        h.found = pass.found == found_text::context_on_line ? context_on_its_line(t, i)
                                                            : words_from(t, i, pass.words_after);
        h.suggestions = pass.suggest != nullptr ? pass.suggest(t, i) : NO_SUGGESTIONS();
        if (pass.grey != nullptr && pass.grey(t.word(i)))
            h.found_colour = h.suggestion_colour = GRAMMAR_GREY_COLOUR;
        if (pass.marks_line_break) h.mark = line_break_mark(t.word(i), t.sep(i + 1));
        hits.push_back(std::move(h));
    }
    return hits;
}

bool load_bg() { return OP[OPT_LOAD_BG].value != 0; }

void run_pass(const sen_array& tokens, platform::Pane* report, const grammar_pass& pass) {
    if (!load_bg()) return;
    const std::vector<grammar_hit> hits = find_hits(tokens, pass);
    write_grammar_block(report, pass.heading, hits);
}

}  // namespace

bool in_words(std::span<const char* const> words, std::string_view word) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return equal_nocase(word, w); });
}

bool in_words_exact(std::span<const char* const> words, std::string_view word) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return word == std::string_view(w); });
}

std::vector<grammar_hit> find_sum_plus_noun_verb_hits(const sen_array& a) {
    return find_hits(a, PASSES[SUM_PLUS_NOUN_VERB]);
}
std::vector<grammar_hit> find_sa_hits(const sen_array& a) { return find_hits(a, PASSES[SA]); }
std::vector<grammar_hit> find_sa2_hits(const sen_array& a) { return find_hits(a, PASSES[SA2]); }
std::vector<grammar_hit> find_suffix21_hits(const sen_array& a) {
    return find_hits(a, PASSES[SUFFIX21]);
}
std::vector<grammar_hit> find_wrong_imperative_hits(const sen_array& a) {
    return find_hits(a, PASSES[WRONG_IMPERATIVE]);
}
std::vector<grammar_hit> find_xyx_hits(const sen_array& a) { return find_hits(a, PASSES[XYX]); }

void write_grammar_block(platform::Pane* report, std::u16string_view heading,
                         std::span<const grammar_hit> hits) {
    if (hits.empty() || !platform::is_window(report)) return;
    const std::uint32_t mask = platform::FORMAT_COLOUR | platform::FORMAT_BOLD;
    std::int32_t start = SelectReEnd(report).end;
    KivShowMessageW(report, heading, 1);
    ColorRangeOn(report, start, start + static_cast<std::int32_t>(heading.size()), mask,
                 GRAMMAR_HEADING_COLOUR, EFFECT_BOLD);
    for (const grammar_hit& h : hits) {
        start = SelectReEnd(report).end;
        KivShowMessage(report, h.found + h.suggestions, 1);
        const auto found = static_cast<std::int32_t>(h.found.size());
        const auto sugg = static_cast<std::int32_t>(h.suggestions.size());
        ColorRangeOn(report, start, start + found, mask, h.found_colour, EFFECT_BOLD);
        if (h.mark >= 0 && h.mark < found)
            ColorRangeOn(report, start + h.mark, start + h.mark + 1, mask,
                         GRAMMAR_LINE_BREAK_COLOUR, EFFECT_BOLD);
        ColorRangeOn(report, start + found, start + found + sugg, mask, h.suggestion_colour, 0);
    }
    KivShowMessage(report, "", 1);
}

void PUNC_sum_plus_noun_verb(const sen_array& tokens, platform::Pane* report) {
    run_pass(tokens, report, PASSES[SUM_PLUS_NOUN_VERB]);
}
void PUNC_sa(const sen_array& tokens, platform::Pane* report) {
    run_pass(tokens, report, PASSES[SA]);
}
void PUNC_sa2(const sen_array& tokens, platform::Pane* report) {
    run_pass(tokens, report, PASSES[SA2]);
}
void PUNC_suffix21(const sen_array& tokens, platform::Pane* report) {
    run_pass(tokens, report, PASSES[SUFFIX21]);
}
void PUNC_wrong_imperative(const sen_array& tokens, platform::Pane* report) {
    run_pass(tokens, report, PASSES[WRONG_IMPERATIVE]);
}
void PUNC_XYX(const sen_array& tokens, platform::Pane* report) {
    run_pass(tokens, report, PASSES[XYX]);
}

void run_grammar_passes(const sen_array& tokens, platform::Pane* report) {
    for (const grammar_pass& pass : PASSES) run_pass(tokens, report, pass);
}
