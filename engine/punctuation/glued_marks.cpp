// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/glued_marks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"

namespace {

using std::string;
using std::string_view;

// Finds punctuation that is glued to a word or wrongly spaced, by looking at the separator in
// front of each record and the words on both sides of it. Each category hands walk_array a test
// that returns a finding or nothing; the test compares the separator, builds the found text and
// the alternatives, and computes the range to mark in the checked pane. Tests that read the
// previous word run from the second record, the two line-start tests from the first. The last two
// categories also ask the main word list whether the two parts form a word.
constexpr char GLUED_ELLIPSIS = '\x85';
constexpr char GLUED_EN_DASH = '\x96';
constexpr char GLUED_EM_DASH = '\x97';
constexpr string_view GLUED_QUOTES = "\"\x84\x93\x94";
// All four may occur in a glued run, but only "!" and "?" survive in the shortened alternative.
constexpr string_view GLUED_RUN_MARKS = "!?:;";

// The program's own texts of the suggestions, in Windows-1251.
struct glued_texts {
    string added_blank = utf8_to_cp1251(" (добавен интервал)");
    string reduced_and_blank = utf8_to_cp1251(" (съкратена пунктуация плюс добавен интервал)");
    string three_dots = utf8_to_cp1251(" (три точки)");
    string ellipsis = utf8_to_cp1251(" (многоточие)");
    string po = utf8_to_cp1251("по");
    string nai = utf8_to_cp1251("най");
    string i = utf8_to_cp1251("и");
};

// Converted once, on the first call; later calls return the same object.
const glued_texts& glued_text() {
    static const glued_texts texts;
    return texts;
}

string_view glued_w(const sen_rec* r) { return sen_word(*r); }
string_view glued_s(const sen_rec* r) { return sen_sep(*r); }

// Where character i of the record's separator stands in the checked pane: the separator ends
// right before the word.
std::int32_t glued_sep_at(const sen_rec* r, std::size_t i) {
    // Counts back from the word by the pane length of the separator's tail. With a separator of
    // two units before a word at offset 10, i = 0 gives 8 and i = 1 gives 9. i must not exceed the
    // separator's length, or substr throws.
    return r->offset - pane_units(glued_s(r).substr(i));
}

source_mark glued_mark(std::int32_t from, std::int32_t to, Effect effect = Effect::underline) {
    return {from, to, COLOUR_FOUND, effect};
}

// From the word before to the end of the word.
source_mark glued_pair_mark(const sen_rec* r) {
    // Reads the record before r, so it suits only walks that start at the second record.
    return glued_mark((r - 1)->offset, r->offset + pane_units(glued_w(r)));
}

punctuation_finding glued_finding(string found, string suggestion, const source_mark& mark) {
    punctuation_finding f = plain_finding(std::move(found), std::move(suggestion));
    f.marks.push_back(mark);
    return f;
}

// W-1, S0 and W0 as they stand in the text.
string glued_as_written(const sen_rec* r) {
    // Needs a record before r as well. The separator goes in unchanged, line breaks included.
    return string(glued_w(r - 1)) + string(glued_s(r)) + string(glued_w(r));
}

// False for an empty word, so callers need no empty test of their own.
bool glued_begins_small(string_view w) {
    return !w.empty() &&
           (is_member(ascii_cyrillic_lower, w.front()) || is_member(ascii_latin_lower, w.front()));
}

string glued_upper_first(string_view w) {
    string s(w);
    if (!s.empty()) s.front() = upper_char(s.front());
    return s;
}

// Compares byte by byte, which is enough because the text has one byte per character; words of
// different length differ at once.
bool glued_same_ignoring_case(string_view a, string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (lower_char(a[k]) != lower_char(b[k])) return false;
    return true;
}

// W-1 and W0 joined, with `between` (if any) between them, cut for the lookup.
string glued_joined(const sen_rec* r, string_view between) {
    // The cut applies to the whole joined text: parts of 70 and 60 characters with a hyphen make
    // 131 and keep the first 127.
    string s = string(glued_w(r - 1)) + string(between) + string(glued_w(r));
    if (s.size() > JOINED_WORD_MAX) s.resize(JOINED_WORD_MAX);
    return s;
}

bool glued_known(string_view word) { return list_holds(LIST_B_BULGARIAN, word); }

}  // namespace

punctuation_category blank_before_ellipsis(const reporter_context& ctx) {
    return walk_array(
        ctx, u"<интервал><многоточие>", false,
        [](const sen_rec* r) -> std::optional<punctuation_finding> {
            const string_view s = glued_s(r);
            // Only the first blank and ellipsis in the separator is examined.
            const std::size_t at = s.find(string{' ', GLUED_ELLIPSIS});
            if (at == string_view::npos) return std::nullopt;
            if (at > 0 && s[at - 1] == GLUED_EM_DASH) return std::nullopt;  // "дума — …"
            const string p(glued_w(r - 1));
            // The range covers two units, the blank and the ellipsis.
            const source_mark mark = glued_mark(glued_sep_at(r, at), glued_sep_at(r, at) + 2);
            // At position 0 the blank directly follows the previous word, so the remedy is plain:
            // the ellipsis moves up to that word.
            if (at == 0)
                return glued_finding(p + " " + GLUED_ELLIPSIS, " -> " + p + GLUED_ELLIPSIS, mark);
            // Other characters stand between the word and the blank here. On one line the whole
            // passage is shown without a suggestion; with a line break in the separator only the
            // blank and the ellipsis are shown, which keeps the finding on one line.
            if (s.find('\r') == string_view::npos)
                return glued_finding(glued_as_written(r), " -> no suggestions", mark);
            return glued_finding(string{' ', GLUED_ELLIPSIS}, string(" -> ") + GLUED_ELLIPSIS,
                                 mark);
        });
}

punctuation_category glued_em_dash(const reporter_context& ctx) {
    return walk_array(ctx, u"слепено m-тире", false,
                      [](const sen_rec* r) -> std::optional<punctuation_finding> {
                          // The separator must be exactly the dash; a blank on either side makes
                          // it longer and ends the test.
                          if (glued_s(r) != string_view(&GLUED_EM_DASH, 1)) return std::nullopt;
                          const string p(glued_w(r - 1));
                          const string w(glued_w(r));
                          return glued_finding(glued_as_written(r),
                                               " -> " + p + " " + GLUED_EM_DASH + " " + w + " | " +
                                                   p + GLUED_EN_DASH + w + " (ndash)",
                                               glued_pair_mark(r));
                      });
}

punctuation_category glued_quotes(const reporter_context& ctx) {
    return walk_array(ctx, u"слепени кавички", false,
                      [](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view s = glued_s(r);
                          // An empty word has nothing for the quote to be glued to. The size test
                          // must precede front(), which needs a character.
                          if (glued_w(r).empty() || s.size() != 1 ||
                              GLUED_QUOTES.find(s.front()) == string_view::npos)
                              return std::nullopt;
                          const string p(glued_w(r - 1));
                          const string w(glued_w(r));
                          const char q = s.front();
                          // A lone quote may close the text before it or open the text after it,
                          // so both readings are offered: for дума"друга they are дума" друга and
                          // дума "друга.
                          return glued_finding(glued_as_written(r),
                                               " -> " + p + q + " " + w + " | " + p + " " + q + w,
                                               glued_pair_mark(r));
                      });
}

punctuation_category glued_ellipsis(const reporter_context& ctx) {
    return walk_array(ctx, u"слепено многоточие", false,
                      [](const sen_rec* r) -> std::optional<punctuation_finding> {
                          // The whole separator must be the single ellipsis character; an ellipsis
                          // with a blank or another mark beside it is not reported here.
                          if (glued_w(r).empty() || glued_s(r) != string_view(&GLUED_ELLIPSIS, 1))
                              return std::nullopt;
                          return glued_finding(glued_as_written(r),
                                               " -> " + string(glued_w(r - 1)) + GLUED_ELLIPSIS +
                                                   " " + string(glued_w(r)) +
                                                   glued_text().added_blank,
                                               glued_pair_mark(r));
                      });
}

punctuation_category glued_three_dots(const reporter_context& ctx) {
    return walk_array(ctx, u"слепено многоточие (три точки)", false,
                      [](const sen_rec* r) -> std::optional<punctuation_finding> {
                          // Exactly three dots; two or four do not match.
                          if (glued_w(r).empty() || glued_s(r) != "...") return std::nullopt;
                          const string p(glued_w(r - 1));
                          const string w(glued_w(r));
                          // Two alternatives, both with a blank before the next word: the three
                          // dots kept, or replaced by the ellipsis character.
                          return glued_finding(glued_as_written(r),
                                               " -> " + p + "... " + w + glued_text().three_dots +
                                                   " | " + p + GLUED_ELLIPSIS + " " + w +
                                                   glued_text().ellipsis,
                                               glued_pair_mark(r));
                      });
}

punctuation_category glued_marks_next_word(const reporter_context& ctx) {
    return walk_array(
        ctx, u"слепване на пунктуация следващата дума", false,
        [](const sen_rec* r) -> std::optional<punctuation_finding> {
            const string_view s = glued_s(r);
            // The empty separator is refused explicitly because find_first_not_of returns npos for
            // it too, which would pass as a run of marks.
            if (glued_w(r).empty() || s.empty() ||
                s.find_first_not_of(GLUED_RUN_MARKS) != string_view::npos)
                return std::nullopt;
            string reduced_marks;
            // Keeps "!" and "?" in their order, drops ":" and ";", and stops adding at
            // REDUCED_MARKS_MAX: "?!;" becomes "?!", and thirty "!" become 23.
            for (const char c : s)
                if ((c == '!' || c == '?') && reduced_marks.size() < REDUCED_MARKS_MAX)
                    reduced_marks += c;
            if (reduced_marks.empty()) return std::nullopt;  // "Добре:Това"
            const string p(glued_w(r - 1));
            const string w(glued_w(r));
            string suggestion = " -> " + p + string(s) + " " + w + glued_text().added_blank;
            // The second alternative appears only when shortening changed something. «Добре!Това»
            // reduces to the same "!" and gets the blank alone; with "?!;" both are offered.
            if (s != reduced_marks)
                suggestion += " | " + p + reduced_marks + " " + w + glued_text().reduced_and_blank;
            return glued_finding(glued_as_written(r), std::move(suggestion), glued_pair_mark(r));
        });
}

punctuation_category line_start_hyphen_glued(const reporter_context& ctx) {
    // May start at the first record because the test never reads r - 1.
    return walk_array(ctx, u"<нов ред><тире><буква>", true,
                      [](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view w = glued_w(r);
                          // The line break must be in the separator itself, so a hyphen that opens
                          // the text with no CR before it is not found.
                          if (w.empty() || !glued_s(r).ends_with("\r-")) return std::nullopt;
                          // A small first letter is raised in the suggestion; a word that begins
                          // with anything else is shown as it stands.
                          const string shown =
                              glued_begins_small(w) ? glued_upper_first(w) : string(w);
                          // Marks the hyphen, one unit before the word, and the word's first
                          // letter.
                          return glued_finding("-" + string(w), " -> - " + shown,
                                               glued_mark(r->offset - 1, r->offset + 1));
                      });
}

punctuation_category line_start_hyphen_small_letter(const reporter_context& ctx) {
    return walk_array(ctx, u"<нов ред><тире><интервал><малка буква>", true,
                      [](const sen_rec* r) -> std::optional<punctuation_finding> {
                          // A capital or a digit after the hyphen and blank is accepted; only a
                          // small Cyrillic or Latin letter makes a finding.
                          const string_view w = glued_w(r);
                          if (!glued_s(r).ends_with("\r- ") || !glued_begins_small(w))
                              return std::nullopt;
                          // The range starts two units before the word, at the hyphen, and ends
                          // after the first letter.
                          return glued_finding("- " + string(w), " -> - " + glued_upper_first(w),
                                               glued_mark(r->offset - 2, r->offset + 1));
                      });
}

// The order of these calls is the order of the categories in the result; reordering them reorders
// the report.
std::vector<punctuation_category> glued_mark_categories(const reporter_context& ctx) {
    std::vector<punctuation_category> out;
    out.push_back(blank_before_ellipsis(ctx));
    out.push_back(glued_em_dash(ctx));
    out.push_back(glued_quotes(ctx));
    out.push_back(glued_ellipsis(ctx));
    out.push_back(glued_three_dots(ctx));
    out.push_back(glued_marks_next_word(ctx));
    out.push_back(line_start_hyphen_glued(ctx));
    out.push_back(line_start_hyphen_small_letter(ctx));
    return out;
}

punctuation_category glued_line_end_hyphen(const reporter_context& ctx) {
    return walk_array(ctx, u"слепено опашно тире", false,
                      [&ctx](const sen_rec* r) -> std::optional<punctuation_finding> {
                          const string_view w = glued_w(r);
                          const string_view p = glued_w(r - 1);
                          // The hyphen must directly follow the previous word and the line break
                          // must directly follow the hyphen.
                          if (w.empty() || p.empty() || !glued_s(r).starts_with("-\r"))
                              return std::nullopt;
                          // «по» and «най» are regularly joined to the next word by a hyphen, so
                          // one left at the line end is no fault. Case is ignored, which covers
                          // «По-» at the start of a sentence.
                          if (glued_same_ignoring_case(p, glued_text().po) ||
                              glued_same_ignoring_case(p, glued_text().nai))
                              return std::nullopt;
                          // A word broken over two lines: "из-" and "вестен", "горе-" and "долу".
                          if (glued_known(glued_joined(r, "")) || glued_known(glued_joined(r, "-")))
                              return std::nullopt;
                          string found;
                          // The second record has no word two places back, so reading r - 2 would
                          // leave the array. Later records show that word too, as context.
                          if (r == ctx.first + 1) {
                              found = string(p) + "-";
                          } else {
                              found =
                                  string(glued_w(r - 2)) + string(glued_s(r - 1)) + string(p) + "-";
                              // Cuts everything up to the last line break, so the finding stays on
                              // one line: a «стар», CR, «град-» sequence leaves «град-». The text
                              // ends in the hyphen, so something always remains.
                              if (const std::size_t cr = found.rfind('\r'); cr != string::npos)
                                  found.erase(0, cr + 1);
                          }
                          // The suggestion is the found text without its last character, the
                          // hyphen. It must be built before found is moved away below.
                          string suggestion = " -> " + found.substr(0, found.size() - 1);
                          // The hyphen is the separator's first character, hence index 0.
                          const std::int32_t hyphen = glued_sep_at(r, 0);
                          return glued_finding(std::move(found), std::move(suggestion),
                                               glued_mark(hyphen, hyphen + 1, Effect::colour_only));
                      });
}

punctuation_category wrong_dash(const reporter_context& ctx) {
    return walk_array(
        ctx, u"грешно тире", false, [](const sen_rec* r) -> std::optional<punctuation_finding> {
            const string_view s = glued_s(r);
            const string w(glued_w(r));
            const string p(glued_w(r - 1));
            // Only a hyphen with one blank, on one side, counts; " - " is left alone. The
            // exception for «и» lets a hanging hyphen pass, as in «дву- и триетажен».
            if (w.empty() || p.empty() || (s != "- " && s != " -") || w == glued_text().i)
                return std::nullopt;
            // These two are cut for the lookup and may also be shown as suggestions, whereas
            // with_hyphen is never cut.
            const string joined = glued_joined(r, "");
            const string hyphenated = glued_joined(r, "-");
            const bool joined_known = glued_known(joined);
            const bool hyphenated_known = glued_known(hyphenated);
            const string with_hyphen = p + "-" + w;
            const string apart = p + " " + w;
            const string dashes = p + " " + GLUED_EM_DASH + " " + w + " | " + p + " - " + w;
            string suggestion = " -> ";
            // The comparison is exact, so a capitalised «По» goes to the general cases below. With
            // «по -добре» the line offers «по-добре» and «по добре», preceded by the joined form
            // only if the word list has it; a spaced dash is not offered.
            if (p == glued_text().po) {
                if (joined_known) suggestion += joined + " | ";
                suggestion += with_hyphen + " | " + apart;
            } else if (p == glued_text().nai) {
                // The conditional covers the whole right side: a known joined word is offered
                // alone, otherwise the hyphenated and the separate forms.
                suggestion += joined_known ? joined : with_hyphen + " | " + apart;
            } else if (joined_known && !hyphenated_known) {
                // When the list knows just one of the two forms, that form comes first, then the
                // dashes, then the words apart.
                suggestion += joined + " | " + dashes + " | " + apart;
            } else if (hyphenated_known && !joined_known) {
                suggestion += hyphenated + " | " + dashes + " | " + apart;
            } else if (joined_known) {
                // Reached only when both forms are known, since the two branches above took the
                // cases with one; the words apart are then left out.
                suggestion += joined + " | " + hyphenated + " | " + dashes;
            } else {
                // Neither form is known, so the plain blank leads and the hyphenated form comes
                // last.
                suggestion += apart + " | " + dashes + " | " + with_hyphen;
            }
            string found = glued_as_written(r);
            const std::int32_t from = (r - 1)->offset;
            // Computed before found is moved into the finding, because its pane length gives the
            // end of the range. The range runs from the previous word to the end of the current
            // one.
            const source_mark mark =
                glued_mark(from, from + pane_units(found), Effect::colour_only);
            return glued_finding(std::move(found), std::move(suggestion), mark);
        });
}
