// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/line_edges.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/finding_colour.h"
#include "engine/punctuation/paragraphs.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"

namespace {

using std::string;
using std::string_view;

constexpr string_view EDGE_END_MARKS = ".!?\x85";          // the last is the ellipsis character
constexpr string_view EDGE_CLOSING_QUOTES = "\xBB\x93\"";  // » “ "
// Quotes that open the next subtitle line: ” " “.
constexpr string_view EDGE_OPENING_QUOTES = "\x94\"\x93";
// What follows a tab at the start of a line of the e-book markup.
constexpr string_view EDGE_MARKUP_STARTS = "\t>@#|";
// The tag letters whose sections are not checked for paragraph ends.
constexpr string_view EDGE_BLOCK_LETTERS = "CDIPSMT";

struct edge_texts {
    string chapter_end = utf8_to_cp1251("край");
    // Prepositions that also end a line as adverbs: "отиде отвъд".
    std::array<string, 3> adverb_prepositions = {utf8_to_cp1251("отвъд"), utf8_to_cp1251("отсам"),
                                                 utf8_to_cp1251("оттатък")};
    // Conjunctions that may close a line: "и я", "две плюс", "той пък".
    std::array<string, 3> closing_conjunctions = {utf8_to_cp1251("я"), utf8_to_cp1251("плюс"),
                                                  utf8_to_cp1251("пък")};
};

const edge_texts& edge_text() {
    static const edge_texts texts;
    return texts;
}

bool edge_one_of(string_view w, const std::array<string, 3>& words) {
    for (const string& s : words)
        if (equal_nocase(w, s)) return true;
    return false;
}

bool edge_in(string_view set, char c) { return set.find(c) != string_view::npos; }

// The records of the walk: past either end of the array they read as empty.
struct edge_records {
    const sen_rec* first;
    const sen_rec* end;

    string_view word(const sen_rec* r) const {
        return r >= first && r < end ? sen_word(*r) : string_view();
    }
    string_view sep(const sen_rec* r) const {
        return r >= first && r < end ? sen_sep(*r) : string_view();
    }
};

// Where character i of the record's separator stands in the checked pane: the separator ends
// right before the word.
std::int32_t edge_sep_at(const sen_rec* r, std::size_t i) {
    return r->offset - pane_units(sen_sep(*r).substr(i));
}

punctuation_finding edge_finding(string found, string suggestion, std::int32_t marked_at) {
    punctuation_finding f = plain_finding(std::move(found), std::move(suggestion));
    f.marks.push_back({marked_at, marked_at + 1, COLOUR_FOUND, Effect::underline});
    return f;
}

// W-2, S-1, W-1 and `end_text`, from after the last line break among them: the line that ends
// before T0's separator.
string edge_line_before(const edge_records& a, const sen_rec* r, string_view end_text) {
    string line =
        string(a.word(r - 2)) + string(a.sep(r - 1)) + string(a.word(r - 1)) + string(end_text);
    if (const std::size_t cr = line.rfind('\r'); cr != string::npos) line.erase(0, cr + 1);
    return line;
}

string_view edge_after_last_cr(string_view s) {
    const std::size_t cr = s.rfind('\r');
    return cr == string_view::npos ? string_view() : s.substr(cr + 1);
}

// ---- paragraph ends ----

// How the paragraph before the break began: the record after the previous break.
struct edge_paragraph {
    const sen_rec* start;
    string_view sep;
    string_view word;
};

// The characters before the break (inside the separator) that close a paragraph.
bool edge_end_closes(string_view end) {
    const auto at = [&](std::size_t back) { return end[end.size() - back]; };
    const std::size_t n = end.size();
    if (n >= 1 && (edge_in(EDGE_END_MARKS, at(1)) || at(1) == ':' || at(1) == ' ')) return true;
    if (n >= 2 && edge_in(EDGE_END_MARKS, at(2)) &&
        (edge_in(EDGE_CLOSING_QUOTES, at(1)) || edge_in("_)*", at(1))))
        return true;
    // ".»_" and "!»*"; "._»" with the underscore that closes italics inside the quote
    return n >= 3 && edge_in(EDGE_END_MARKS, at(3)) &&
           ((edge_in(EDGE_CLOSING_QUOTES, at(2)) && edge_in("_*", at(1))) ||
            (at(2) == '_' && edge_in(EDGE_CLOSING_QUOTES, at(1))));
}

// The accepted ends that only need the characters before the break and how the paragraph began.
bool edge_paragraph_closed(const edge_paragraph& p, string_view end, bool first_paragraph,
                           string_view word_before) {
    const string_view from_last_cr =
        p.sep.rfind('\r') == string_view::npos ? string_view() : p.sep.substr(p.sep.rfind('\r'));
    if (!end.empty()) {
        // A bracketed note of the e-book markup, or its header line.
        if (end.back() == ']' && (p.sep.find("[*") != string_view::npos ||
                                  (p.sep.find('[') != string_view::npos &&
                                   p.word.find("Kodirane") != string_view::npos)))
            return true;
        if (edge_end_closes(end)) return true;
        if (p.sep.find("\r\t_") != string_view::npos) return true;
        if (end.back() == '}' && from_last_cr.starts_with("\r\t{")) return true;
    }
    for (const string_view markup : {">\t", "@\t", "#\t", "|\t"})
        if (from_last_cr.find(markup) != string_view::npos) return true;
    if (first_paragraph && p.sep.find("|\t") != string_view::npos) return true;
    return end.empty() && word_before.ends_with('.');
}

// Whether the word after the break begins a new sentence of a subtitle, so that the line before
// it should have ended with a mark.
bool edge_subtitle_sentence_starts(const edge_records& a, const sen_rec* r, string_view end) {
    const string_view w = a.word(r);
    const string_view before = a.word(r - 1);
    const string_view s = a.sep(r);
    if (a.sep(r - 1) == " --> " || a.sep(r + 1) == " --> ") return false;  // a time line
    if (w.empty() || w.size() >= SUBTITLE_START_WORD_MAX) return false;
    if (!is_member(ascii_cyrillic_upper, w.front())) return false;
    // A name or a word that is written with a capital anywhere.
    if (TypeHasAscii(w, ascii_proper) >= 0) return false;
    for (const int row : {ROW_76N, ROW_78T, ROW_78N, ROW_TRANS, ROW_CULT, ROW_ABBR})
        if (TypeHas(w, row) != 0) return false;
    if (!list_holds(LIST_B_BULGARIAN, w) || list_holds(LIST_B_BULGARIAN_CAPIT, w)) return false;
    if (w.size() > 1 && is_member(ascii_cyrillic_upper, w[1])) return false;
    if (!s.empty() && (is_member(ascii_apos, s.back()) || edge_in(EDGE_OPENING_QUOTES, s.back())))
        return false;
    // A line that ends with a preposition or a conjunction goes on on the next one.
    if (list_holds(LIST_B_BULGARIAN_COMMA1, before) &&
        !edge_one_of(before, edge_text().adverb_prepositions))
        return false;
    if (TypeHas(before, ROW_189) != 0 && !edge_one_of(before, edge_text().closing_conjunctions))
        return false;
    // A line that ends with a closing tag, "</i>".
    const string tail = string(a.sep(r - 1)) + string(before) + string(end);
    const std::size_t n = tail.size();
    return !(n >= 4 && tail[n - 4] == '<' && tail[n - 3] == '/' && tail[n - 1] == '>');
}

}  // namespace

punctuation_category paragraph_end_without_mark(const reporter_context& ctx) {
    punctuation_category category{u"потенциално грешен край на параграф", 0, {}};
    const bool subtitles = gl_fg_subtitle == 1;
    if (ctx.first == nullptr || ctx.first == ctx.end) return category;
    if (!paragraph_checks_apply(ctx) && !subtitles) return category;
    const edge_records a{ctx.first, ctx.end};
    std::array<bool, EDGE_BLOCK_LETTERS.size()> block_open{};
    edge_paragraph para{ctx.first, a.sep(ctx.first), a.word(ctx.first)};
    const auto begins_paragraph = [&](const sen_rec* r) { para = {r, a.sep(r), a.word(r)}; };
    for (const sen_rec* r = ctx.first + 1; r < ctx.end; ++r) {
        const string_view s = a.sep(r);
        const string_view before = a.word(r - 1);
        if (a.word(r).empty() && before.empty() && s.empty()) continue;
        const std::size_t break_pos = s.find('\r');
        if (break_pos == string_view::npos) continue;
        char letter = 0;
        char mark = 0;
        if (paragraph_tag(r, letter, mark)) {
            if (const std::size_t k = EDGE_BLOCK_LETTERS.find(letter); k != string_view::npos)
                block_open[k] = mark == PARAGRAPH_TAG_OPEN;
            begins_paragraph(r);
            continue;
        }
        const string_view end = s.substr(0, break_pos);
        bool accepted = false;
        for (const bool open : block_open) accepted = accepted || open;
        if (!accepted && end.empty() && equal_nocase(before, edge_text().chapter_end) &&
            edge_after_last_cr(para.sep).starts_with('\t'))
            continue;  // "\tКрай" closing a chapter; the paragraph goes on from where it began
        accepted = accepted || edge_paragraph_closed(para, end, para.start == ctx.first, before);
        begins_paragraph(r);
        if (accepted) continue;
        if (subtitles && !edge_subtitle_sentence_starts(a, r, end)) continue;
        string found;
        string suggestion;
        if (r == ctx.first + 1) {
            found = string(before) + string(end) + " ";
            suggestion = " -> no suggestions";
        } else {
            found = edge_line_before(a, r, end);
            string stopped = found;
            if (!stopped.empty() && (stopped.back() == ',' || stopped.back() == ';'))
                stopped.back() = '.';
            else
                stopped += '.';
            suggestion = " -> " + stopped;
        }
        category.findings.push_back(
            edge_finding(std::move(found), std::move(suggestion), edge_sep_at(r, break_pos)));
    }
    return category;
}

punctuation_category paragraph_start_without_tab(const reporter_context& ctx) {
    punctuation_category category{u"параграф без табулатор в началото", 0, {}};
    if (ctx.first == nullptr || ctx.first == ctx.end || !paragraph_checks_apply(ctx))
        return category;
    const edge_records a{ctx.first, ctx.end};
    for (const sen_rec* r = ctx.first + 1; r < ctx.end; ++r) {
        const string_view s = a.sep(r);
        const string_view w = a.word(r);
        if (w.empty() && s.empty()) continue;
        const std::size_t cr = s.rfind('\r');
        if (cr == string_view::npos) continue;
        if (cr + 1 < s.size() && edge_in(EDGE_MARKUP_STARTS, s[cr + 1])) continue;
        if (w.size() == 1 && PARAGRAPH_TAG_LETTERS.find(w.front()) != string_view::npos &&
            (a.sep(r + 1).starts_with(PARAGRAPH_TAG_OPEN) ||
             a.sep(r + 1).starts_with(PARAGRAPH_TAG_CLOSE)))
            continue;
        if (r == ctx.end - 1 && w.empty()) break;
        string start(s.substr(cr + 1));
        start += w;
        for (const sen_rec* next = r + 1; next <= r + 4; ++next) {
            start += a.sep(next);
            start += a.word(next);
        }
        if (start.size() > PARAGRAPH_START_MAX) start.resize(PARAGRAPH_START_MAX);
        start.resize(std::min(start.size(), start.find('\r')));
        string suggestion = " -> \t" + start;
        category.findings.push_back(plain_finding(std::move(start), std::move(suggestion)));
    }
    return category;
}

punctuation_category trailing_blank(const reporter_context& ctx) {
    punctuation_category category{u"опашен интервал", 0, {}};
    if (ctx.first == nullptr || ctx.first == ctx.end) return category;
    const edge_records a{ctx.first, ctx.end};
    for (const sen_rec* r = ctx.first + 1; r < ctx.end; ++r) {
        const string_view s = a.sep(r);
        const std::size_t blank = s.find(" \r");
        if (blank == string_view::npos) continue;
        const string_view end = s.substr(0, blank);
        string found;
        string suggestion;
        if (r == ctx.first + 1) {
            found = string(a.word(r - 1)) + string(end) + " ";
            suggestion = " -> " + string(a.word(r - 1)) + string(end);
        } else {
            found = edge_line_before(a, r, end) + " ";
            suggestion = " -> " + found.substr(0, found.size() - 1);
        }
        category.findings.push_back(
            edge_finding(std::move(found), std::move(suggestion), edge_sep_at(r, blank)));
    }
    return category;
}

punctuation_category leading_blank(const reporter_context& ctx) {
    punctuation_category category{u"водещ интервал", 0, {}};
    if (ctx.first == nullptr) return category;
    const edge_records a{ctx.first, ctx.end};
    for (const sen_rec* r = ctx.first; r < ctx.end; ++r) {
        const string_view s = a.sep(r);
        const string_view w = a.word(r);
        const std::size_t cr = s.find("\r ");
        if (w.empty() || cr == string_view::npos) continue;
        string shown(w);
        if (r != ctx.end - 1 && !a.word(r + 1).empty() && !a.sep(r + 1).empty())
            shown += string(a.sep(r + 1)) + string(a.word(r + 1));
        // Only a blank that stands right before the word is offered for removal.
        const bool removable = s.ends_with("\r ");
        string found = removable ? " " + shown : shown;
        string suggestion =
            removable ? " -> " + shown + " (remove leading space)" : string(" -> no suggestions");
        category.findings.push_back(
            edge_finding(std::move(found), std::move(suggestion), edge_sep_at(r, cr + 1)));
    }
    return category;
}
