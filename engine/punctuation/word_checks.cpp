// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/word_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/records.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/roman_numerals.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"
#include "morphology/analysis.h"
#include "morphology/token_forms.h"

namespace {

using std::string;
using std::string_view;

// The program's own texts and the words the checks compare with, in Windows-1251.
struct word_check_texts {
    // Words that stand twice in correct text: particles and pronouns ("ни ни", "те те"),
    // abbreviations and names ("Бора Бора", "Джей Джей"). The first of the two is compared byte
    // for byte.
    std::vector<string> doubled_words;
    string klin = utf8_to_cp1251("клин");  // "клин клин избива", in any case
    string bi = utf8_to_cp1251("би");
    string mozhe = utf8_to_cp1251("може");
    string i_small = utf8_to_cp1251("и");
    string i_capital = utf8_to_cp1251("И");
    string i_y_small = utf8_to_cp1251("и й | й и | ");
    string i_y_capital = utf8_to_cp1251("И й | ");
    string v = utf8_to_cp1251("в");
    string vav = utf8_to_cp1251("във");
    string s = utf8_to_cp1251("с");
    string sas = utf8_to_cp1251("със");
    string av = utf8_to_cp1251("ъв");
    string as = utf8_to_cp1251("ъс");
    string ili = utf8_to_cp1251("или");
    // The first letters that make "в" into "във" and "с" into "със".
    string v_sounds = utf8_to_cp1251("вВфФvVfF");
    string s_sounds = utf8_to_cp1251("сСзЗsSzZ");

    word_check_texts() {
        for (const char* w : {"000", "ни", "св.", "си", "им", "ми", "му", "те", "ти", "Би", "Ес",
                              "Ен", "Бора", "Дюран", "Джей", "Паго"})
            doubled_words.push_back(utf8_to_cp1251(w));
    }
};

const word_check_texts& word_text() {
    static const word_check_texts texts;
    return texts;
}

string_view wc_w(const sen_rec* r) { return sen_word(*r); }
string_view wc_s(const sen_rec* r) { return sen_sep(*r); }

bool wc_begins_with_one_of(string_view w, string_view letters) {
    return !w.empty() && letters.find(w.front()) != string_view::npos;
}

// A number that opens a new paragraph is a list's or a heading's, not a preposition's object.
bool wc_paragraph_start(string_view s) { return s.starts_with("\r\r"); }

// Whether the number the word begins with is read with an initial "с" sound: седем...,
// седемнадесет, сто..., сто хиляди..., сто милиона...
bool wc_number_read_with_s(string_view w) {
    if (w.empty() || !is_digit(w.front())) return false;
    if (w.front() == '7') return true;
    std::size_t digits = 0;
    while (digits < w.size() && is_digit(w[digits])) ++digits;
    // The value, whatever its length: the digits without leading zeros.
    string_view n = w.substr(0, digits);
    n.remove_prefix(std::min(n.find_first_not_of('0'), n.size()));
    if (n == "17") return true;
    return n.starts_with('1') && (n.size() == 3 || n.size() == 6 || n.size() == 9);
}

source_mark wc_mark(std::int32_t from, std::int32_t to) {
    return {from, to, COLOUR_FOUND, Effect::underline};
}

// Where the record's separator begins in the checked pane: it ends right before the word.
std::int32_t wc_sep_start(const sen_rec* r) { return r->offset - pane_units(wc_s(r)); }

// "W-1 W0" with the line-break mark on W-1, then the suggestion; the checked text is marked
// from W-1 up to `to`.
punctuation_finding wc_pair_finding(const sen_rec* r, string suggestion, std::int32_t to) {
    const string_view p = wc_w(r - 1);
    const string_view w = wc_w(r);
    const string_view s = wc_s(r);
    punctuation_finding f;
    if (!s.empty() && is_line_end(s.front()) && p.size() >= 2) {
        f.parts.push_back({string(p.substr(0, p.size() - 1)), COLOUR_FOUND, Effect::bold});
        f.parts.push_back({string(p.substr(p.size() - 1)), COLOUR_FAULT_CHAR, Effect::bold});
        f.parts.push_back({" " + string(w), COLOUR_FOUND, Effect::bold});
    } else {
        f.parts.push_back({string(p) + " " + string(w), COLOUR_FOUND, Effect::bold});
    }
    f.parts.push_back({std::move(suggestion), COLOUR_SUGGESTION, Effect::plain});
    f.marks.push_back(wc_mark((r - 1)->offset, to));
    return f;
}

// The pair "W-1 W0" of a preposition, marked up to the first letter of W0; the preposition is
// offered with `ending` after it ("във") or with its first letter only ("в").
punctuation_finding wc_preposition_finding(const sen_rec* r, string_view ending) {
    const string_view p = wc_w(r - 1);
    const string corrected = ending.empty() ? string(1, p.front()) : string(p) + string(ending);
    return wc_pair_finding(r, " -> " + corrected + " " + string(wc_w(r)), r->offset + 1);
}

bool wc_letter(char c) { return is_member(ascii_cyrillic, c) || is_member(ascii_latin, c); }

// Case conversion touches only Cyrillic and Latin letters (small_letters for the other way).

string wc_upper(string_view w) {
    string out(w);
    for (char& c : out)
        if (wc_letter(c)) c = upper_char(c);
    return out;
}

string wc_capitalised(string_view w) {
    string out = small_letters(w);
    if (!out.empty() && wc_letter(out.front())) out.front() = upper_char(out.front());
    return out;
}

bool wc_small(char c, bool cyrillic) {
    return is_member(cyrillic ? ascii_cyrillic_lower : ascii_latin_lower, c);
}
bool wc_capital(char c, bool cyrillic) {
    return is_member(cyrillic ? ascii_cyrillic_upper : ascii_latin_upper, c);
}

// A small letter right before a capital of the same alphabet; with `after_hyphen_too` off, not
// when the small letter follows a hyphen.
bool wc_small_before_capital(string_view w, bool after_hyphen_too) {
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (!after_hyphen_too && i > 0 && w[i - 1] == '-') continue;
        for (const bool cyrillic : {true, false})
            if (wc_small(w[i], cyrillic) && wc_capital(w[i + 1], cyrillic)) return true;
    }
    return false;
}

bool wc_capitals_before_small(string_view w) {
    for (std::size_t i = 0; i + 2 < w.size(); ++i)
        for (const bool cyrillic : {true, false})
            if (wc_capital(w[i], cyrillic) && wc_capital(w[i + 1], cyrillic) &&
                wc_small(w[i + 2], cyrillic))
                return true;
    return false;
}

bool wc_case_length(string_view w) {
    return w.size() >= CASE_WORD_MIN && w.size() <= CASE_WORD_MAX;
}

// The word shapes of the two case checks, in words of a length they test.
bool wc_small_then_capital_shape(string_view w) {
    return wc_case_length(w) && wc_small_before_capital(w, false);
}
bool wc_capitals_then_small_shape(string_view w) {
    return wc_case_length(w) && !wc_small_before_capital(w, true) && wc_capitals_before_small(w);
}

punctuation_finding wc_word_finding(const sen_rec* r, string suggestion) {
    punctuation_finding f = plain_finding(string(wc_w(r)), std::move(suggestion));
    f.marks.push_back(wc_mark(r->offset, r->offset + pane_units(wc_w(r))));
    return f;
}

// The words of a case shape, each suggested in three spellings in the order given.
punctuation_category wc_case_category(const reporter_context& ctx, std::u16string_view name,
                                      word_fact fact, bool (*shape)(string_view),
                                      std::array<string (*)(string_view), 3> spellings) {
    return walk_array(ctx, name, true, [&](const sen_rec* r) -> std::optional<punctuation_finding> {
        if (!token_fact(*r, fact, shape)) return std::nullopt;
        const string_view w = wc_w(r);
        return wc_word_finding(
            r, " -> " + spellings[0](w) + " | " + spellings[1](w) + " | " + spellings[2](w));
    });
}

// Only Latin letters, hyphens and apostrophes (the empty word too).
bool wc_latin_only(string_view w) {
    return std::all_of(w.begin(), w.end(), [](char c) {
        return is_member(ascii_latin, c) || is_member(ascii_aposhyp, c);
    });
}

// A capital letter before ">" or "$" marks a block of a structured text ("C>" ... "C$").
bool wc_block_marker(string_view word, string_view next_sep) {
    constexpr string_view markers = "ACDEFILMPST";
    return word.size() == 1 && markers.find(word.front()) != string_view::npos &&
           (next_sep.starts_with('>') || next_sep.starts_with('$'));
}

// The record after r, or none at the end of the walk (an empty word and separator).
struct wc_next {
    string_view word;
    string_view sep;
};
wc_next wc_after(const reporter_context& ctx, const sen_rec* r) {
    if (r + 1 >= ctx.end) return {};
    return {wc_w(r + 1), wc_s(r + 1)};
}

// The word in the Cyrillic letters its Latin letters look like; none when a character has no
// look-alike.
std::optional<string> wc_lookalike(string_view w) {
    string out;
    for (const char c : w) {
        const auto e =
            std::find_if(gl_fixed_latin_lookalike.begin(), gl_fixed_latin_lookalike.end(),
                         [c](const arl_rec& p) { return p.key[0] == c; });
        if (e == gl_fixed_latin_lookalike.end()) return std::nullopt;
        out += e->value[0];
    }
    if (out.size() > LOOKALIKE_SUGGESTION_MAX) out.resize(LOOKALIKE_SUGGESTION_MAX);
    return out;
}

}  // namespace

punctuation_category repeated_word(const reporter_context& ctx) {
    const word_check_texts& t = word_text();
    return walk_array(ctx, u"повторение на дума", false,
                      [&ctx, &t](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view w = wc_w(r);
                          const string_view p = wc_w(r - 1);
                          if (w.empty() || !equal_nocase(w, p) || !white_separator(wc_s(r)))
                              return std::nullopt;
                          // The first word decides: "Ни ни" opening a sentence is reported.
                          if (std::find(t.doubled_words.begin(), t.doubled_words.end(), p) !=
                                  t.doubled_words.end() ||
                              equal_nocase(w, t.klin))
                              return std::nullopt;
                          if (w == t.bi && r - ctx.first >= 2 && wc_w(r - 2) == t.mozhe)
                              return std::nullopt;
                          string suggestion = " -> ";
                          if (p == t.i_small)
                              suggestion += t.i_y_small;
                          else if (p == t.i_capital)
                              suggestion += t.i_y_capital;
                          suggestion.append(w).append(" | ").append(p).append(", ").append(w);
                          return wc_pair_finding(r, std::move(suggestion),
                                                 r->offset + pane_units(w));
                      });
}

punctuation_category v_before_v_sound(const reporter_context& ctx) {
    const word_check_texts& t = word_text();
    return walk_array(ctx, u"в -> във", false,
                      [&t](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view w = wc_w(r);
                          if (w.empty() || !equal_nocase(wc_w(r - 1), t.v) ||
                              !white_separator(wc_s(r)) || !wc_begins_with_one_of(w, t.v_sounds))
                              return std::nullopt;
                          return wc_preposition_finding(r, t.av);
                      });
}

punctuation_category vav_before_other_sound(const reporter_context& ctx) {
    const word_check_texts& t = word_text();
    return walk_array(ctx, u"във -> в", false,
                      [&t](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view w = wc_w(r);
                          const string_view s = wc_s(r);
                          if (w.empty() || !equal_nocase(wc_w(r - 1), t.vav)) return std::nullopt;
                          if (is_digit(w.front()) && wc_paragraph_start(s)) return std::nullopt;
                          if (!white_separator(s) || wc_begins_with_one_of(w, t.v_sounds))
                              return std::nullopt;
                          return wc_preposition_finding(r, "");
                      });
}

punctuation_category s_before_s_sound(const reporter_context& ctx) {
    const word_check_texts& t = word_text();
    return walk_array(ctx, u"с -> със", false,
                      [&t](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view w = wc_w(r);
                          const string_view s = wc_s(r);
                          if (w.empty() || !equal_nocase(wc_w(r - 1), t.s)) return std::nullopt;
                          if (is_digit(w.front())) {
                              if (!wc_number_read_with_s(w) || wc_paragraph_start(s))
                                  return std::nullopt;
                          } else if (!white_separator(s) || !wc_begins_with_one_of(w, t.s_sounds)) {
                              return std::nullopt;
                          }
                          return wc_preposition_finding(r, t.as);
                      });
}

punctuation_category sas_before_other_sound(const reporter_context& ctx) {
    const word_check_texts& t = word_text();
    return walk_array(
        ctx, u"със -> с", false, [&t](const sen_rec* r) -> std::optional<punctuation_finding> {
            const string_view w = wc_w(r);
            const string_view s = wc_s(r);
            if (w.empty()) return std::nullopt;
            if (is_digit(w.front()) && (wc_number_read_with_s(w) || wc_paragraph_start(s)))
                return std::nullopt;
            if (!equal_nocase(wc_w(r - 1), t.sas) || !white_separator(s) ||
                wc_begins_with_one_of(w, t.s_sounds) || w == t.ili)
                return std::nullopt;
            return wc_preposition_finding(r, "");
        });
}

punctuation_category blank_before_dot(const reporter_context& ctx) {
    return walk_array(
        ctx, u"<интервал><точка>", true,
        [&ctx](const sen_rec* r) -> std::optional<punctuation_finding> {
            const string_view s = wc_s(r);
            if (!s.starts_with(" .") || (s.size() > 2 && s[2] == '.')) return std::nullopt;
            string before;
            if (r - ctx.first >= 3 && !wc_s(r - 1).empty() && !wc_w(r - 1).empty() &&
                !wc_w(r - 2).empty() && wc_s(r - 1).find('\r') == string_view::npos)
                before = string(wc_w(r - 2)) + string(wc_s(r - 1)) + string(wc_w(r - 1));
            else if (r != ctx.first && !wc_w(r - 1).empty())
                before = string(wc_w(r - 1));
            punctuation_finding f = plain_finding(before + " .", " -> " + before + ".");
            f.marks.push_back(wc_mark(wc_sep_start(r), wc_sep_start(r) + 2));
            return f;
        });
}

punctuation_category two_dots(const reporter_context& ctx) {
    punctuation_category category{u"<точка><точка>", 0, {}};
    category.count_colour = COLOUR_COUNT_COLUMN;
    punctuation_finding line;
    for (const sen_rec* r = ctx.first; r != nullptr && r < ctx.end; ++r) {
        const string_view s = wc_s(r);
        const std::size_t at = s.find("..");
        if (at == string_view::npos) continue;
        if (at == 0 && r != ctx.first && wc_w(r - 1).ends_with('.')) continue;  // "св.."
        if (at + 2 < s.size() && s[at + 2] == '.') continue;
        ++category.shown_count;
        line.marks.push_back(
            wc_mark(wc_sep_start(r), wc_sep_start(r) + pane_units(s.substr(0, at + 2))));
    }
    if (category.shown_count == 0) return category;
    line.parts = plain_finding("..", string(" -> . (one dot) | ") + '\x85' + " (three dots)").parts;
    category.findings.push_back(std::move(line));
    return category;
}

punctuation_category small_then_capital(const reporter_context& ctx) {
    return wc_case_category(ctx, u"<малка буква><главна буква>", word_fact::small_then_capital,
                            wc_small_then_capital_shape, {small_letters, wc_upper, wc_capitalised});
}

punctuation_category capitals_then_small(const reporter_context& ctx) {
    return wc_case_category(ctx, u"<главни букви><малка буква>", word_fact::capitals_then_small,
                            wc_capitals_then_small_shape,
                            {wc_capitalised, small_letters, wc_upper});
}

punctuation_category latin_lookalike_word(const reporter_context& ctx) {
    punctuation_category category{u"потенциална българска дума с латински букви", 0, {}};
    bool latin_before = false;
    for (const sen_rec* r = ctx.first; r != nullptr && r < ctx.end; ++r) {
        const string_view w = wc_w(r);
        if (w.empty() || w == "n") continue;
        const wc_next next = wc_after(ctx, r);
        if (!wc_latin_only(w) || wc_block_marker(w, next.sep)) {
            latin_before = false;
            continue;
        }
        if (latin_before) continue;
        latin_before = true;
        // Two Latin words in a row are a Latin phrase, not a Bulgarian word mistyped.
        if (wc_latin_only(next.word) &&
            !wc_block_marker(next.word, r + 2 < ctx.end ? wc_s(r + 2) : string_view{}))
            continue;
        if (equal_nocase(w, "bueno") || equal_nocase(w, "year") || equal_nocase(w, "book") ||
            w == "XX")
            continue;
        // A Roman numeral; "I" only after a person's name ("Борис I"), since a letter alone may be
        // a Cyrillic one typed in Latin ("C" for "С").
        if (roman_value(w) != 0 &&
            (w.size() >= 2 || (w == "I" && r != ctx.first && wc_s(r) == " " &&
                               TypeHasAscii(wc_w(r - 1), ascii_name) >= 0)))
            continue;
        if (equal_nocase(w, "i")) {
            category.findings.push_back(plain_finding(string(w), " -> no suggestions"));
            continue;
        }
        if (const std::optional<string> cyrillic = wc_lookalike(w))
            category.findings.push_back(plain_finding(string(w), " -> " + *cyrillic));
    }
    return category;
}

std::vector<punctuation_category> word_check_categories(const reporter_context& ctx) {
    return {repeated_word(ctx),
            v_before_v_sound(ctx),
            vav_before_other_sound(ctx),
            s_before_s_sound(ctx),
            sas_before_other_sound(ctx),
            blank_before_dot(ctx),
            two_dots(ctx),
            small_then_capital(ctx),
            capitals_then_small(ctx),
            latin_lookalike_word(ctx)};
}
