// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/paragraphs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/text/sentence_ends.h"
#include "platform/window.h"

namespace {

using std::string_view;

// Returns a count, not a yes or no, because count_paragraphs adds each CR of a separator as a
// paragraph of its own; find_unbalanced_paragraphs needs only paragraph_has_cr.
int paragraph_crs(string_view separator) {
    empty_info info;
    GetEmptyInfo(info, separator);
    return info.cr_count;
}

bool paragraph_has_cr(string_view s) { return s.find('\r') != string_view::npos; }

// ---- balance ----

// The sections a tag line opens and closes; the other tag letters only start a paragraph.
struct paragraph_sections {
    bool list = false;
    bool poem = false;
    bool i_section = false;
};

// Each flag stands alone and there is no nesting: a second "L>" changes nothing and one "L$" ends
// the section. A section never closed stays on to the end of the text. A mark other than
// PARAGRAPH_TAG_OPEN switches off, which relies on paragraph_tag letting only the two marks
// through.
void paragraph_switch_section(paragraph_sections& sections, char letter, char mark) {
    const bool on = mark == PARAGRAPH_TAG_OPEN;
    if (letter == 'L') sections.list = on;
    if (letter == 'P') sections.poem = on;
    if (letter == 'I') sections.i_section = on;
}

// Equal open and close characters mean that the two cannot be told apart, so check_paragraph tests
// whether their number is even instead of comparing two counts.
struct paragraph_pair {
    char open;
    char close;
    bool in_lists_and_poems;  // also counted inside a list or poem section
};

// In the order a paragraph's findings come out.
constexpr std::array<paragraph_pair, 7> PARAGRAPH_PAIRS = {{
    {'{', '}', true},
    {'[', ']', true},
    {'(', ')', true},
    {'\xAB', '\xBB', false},  // « »
    {'\x84', '\x93', false},  // „ “
    {'"', '"', false},
    {'_', '_', true},
}};
// The closing quote typed where "“" belongs.
constexpr char PARAGRAPH_WRONG_CLOSING_QUOTE = '\x94';  // ”

// The paragraph's text: its first separator from after the last CR, its words and separators,
// and the closing separator up to its first CR.
std::string paragraph_text(const sen_rec* from, const sen_rec* to, string_view closing) {
    // A record's separator stands before its word, so the one at a paragraph break is shared: with
    // ")\r\t" the ")" belongs to the paragraph that ends and the tab to the one that begins. The
    // text's first record may have no CR, and then its whole separator is kept.
    string_view lead = sen_sep(*from);
    const std::size_t cr = lead.rfind('\r');
    if (cr != string_view::npos) lead.remove_prefix(cr + 1);
    std::string text(lead);
    for (const sen_rec* r = from; r != to; ++r) {
        // The first record's separator is already in the text as the lead; adding it again would
        // count its brackets twice.
        if (r != from) text += r->sep;
        text += r->word;
    }
    // Without this a bracket or quote after the paragraph's last word would be lost and the pair
    // reported as open. With no CR in closing, find gives npos and substr takes it whole, which
    // for the last paragraph is the empty string.
    text += closing.substr(0, closing.find('\r'));
    return text;
}

std::string paragraph_times(int n) { return utf8_to_cp1251(n == 1 ? " път" : " пъти"); }

// The head is cut by bytes, which are characters in Windows-1251; a shorter text is taken whole.
// It may begin with what follows the CR, such as a tab.
punctuation_finding paragraph_finding(string_view text, std::string explanation) {
    punctuation_finding f;
    f.parts.push_back(
        {std::string(text.substr(0, PARAGRAPH_HEAD_CHARS)), COLOUR_FOUND, Effect::bold});
    f.parts.push_back({std::move(explanation), COLOUR_PARAGRAPH_NOTE, Effect::plain});
    return f;
}

// Only the numbers of the characters are compared, not their order or nesting. Each pair is judged
// separately, so one paragraph can add several findings, in the order of PARAGRAPH_PAIRS.
void check_paragraph(string_view text, const paragraph_sections& sections,
                     std::vector<punctuation_finding>& out) {
    if (sections.i_section && text.starts_with("\t$")) return;
    const bool all_pairs = !sections.list && !sections.poem;
    for (const paragraph_pair& pair : PARAGRAPH_PAIRS) {
        if (!all_pairs && !pair.in_lists_and_poems) continue;
        const int opened = static_cast<int>(std::count(text.begin(), text.end(), pair.open));
        const int closed = static_cast<int>(std::count(text.begin(), text.end(), pair.close));
        // Both counts are the same here, so the comparison below would never report anything; an
        // odd number is the sign of a missing partner. Three straight quotes give a finding, two
        // give none.
        if (pair.open == pair.close) {
            if (opened % 2 == 0) continue;
            out.push_back(paragraph_finding(text, utf8_to_cp1251(" -> символът ") + pair.open +
                                                      ' ' + std::to_string(opened) +
                                                      paragraph_times(opened)));
            continue;
        }
        if (opened == closed) continue;
        std::string explanation = " -> " + std::string(1, pair.open) + ' ' + pair.close + "  " +
                                  std::to_string(opened) + utf8_to_cp1251(" и ") +
                                  std::to_string(closed) + utf8_to_cp1251(" пъти");
        // The hint is added only when no right closing quote occurs at all: „дума” counts 1 and 0
        // and gets it, while a single “ anywhere in the paragraph suppresses it.
        if (pair.open == '\x84' && closed == 0 &&
            text.find(PARAGRAPH_WRONG_CLOSING_QUOTE) != string_view::npos)
            explanation += utf8_to_cp1251(" (затваряща кавичка с код x93 вместо x94)");
        out.push_back(paragraph_finding(text, std::move(explanation)));
    }
}

constexpr std::u16string_view PARAGRAPH_BALANCE_HEADING =
    u"*параграфи с различен брой отварящи и затварящи:\r\n„“  «»  \"\"  ()  {}  []  _";

}  // namespace

// Reads the record before next, so next must not be the array's first. The CR must come straight
// after the mark: ">\r" passes, "> \r" does not. On false, letter and mark are left as they were.
bool paragraph_tag(const sen_rec* next, char& letter, char& mark) {
    const string_view sep = sen_sep(*next);
    const string_view word = sen_word(*(next - 1));
    if (sep.size() < 2 || sep[1] != '\r') return false;
    if (sep[0] != PARAGRAPH_TAG_OPEN && sep[0] != PARAGRAPH_TAG_CLOSE) return false;
    if (word.size() != 1 || PARAGRAPH_TAG_LETTERS.find(word[0]) == string_view::npos) return false;
    letter = word[0];
    mark = sep[0];
    return true;
}

bool paragraph_checks_apply(const reporter_context& ctx) {
    return gl_NOVEL_MODE != 0 && ctx.source != check_source::lookup_box &&
           ctx.source != check_source::lookup_copy;
}

paragraph_statistics count_paragraphs(const sen_rec* first, const sen_rec* end) {
    paragraph_statistics stats;
    const auto n = static_cast<std::size_t>(end - first);
    stats.tokens = n;
    if (n == 0) return stats;
    // The current paragraph is the records from start up to, but not including, the next one whose
    // separator holds a CR. For "a b", two CRs and "c" the result is 3 paragraphs, 2 with text, 3
    // tokens and a longest of 2.
    std::size_t start = 0;
    std::size_t longest_start = 0;
    const auto close = [&](std::size_t stop) {
        // Strictly greater, so among paragraphs of equal length the first one is shown.
        if (stop - start > stats.longest) {
            stats.longest = stop - start;
            longest_start = start;
        }
        start = stop;
    };
    for (std::size_t i = 1; i < n; ++i) {
        const int crs = paragraph_crs(first[i].sep);
        if (crs == 0) continue;
        stats.paragraphs += crs;
        ++stats.with_text;
        close(i);
    }
    // No separator follows the last paragraph, so the loop never closes it.
    close(n);
    const sen_rec& last = first[n - 1];
    // The loop counted the closing record as a paragraph with text because of its CR; that one is
    // taken back here, while paragraphs keeps the CR.
    if (*last.word == '\0' && paragraph_has_cr(last.sep)) {
        stats.ends_with_line_break = true;
        --stats.with_text;
    }
    const std::size_t words = std::min(stats.longest, PARAGRAPH_HEAD_WORDS);
    for (std::size_t k = 0; k < words; ++k) {
        if (k > 0) stats.longest_head += first[longest_start + k].sep;
        stats.longest_head += first[longest_start + k].word;
    }
    return stats;
}

void write_paragraph_statistics(platform::Pane* out, const paragraph_statistics& stats) {
    if (!platform::is_window(out)) return;
    if (stats.ends_with_line_break) {
        KivShowMessage(out, "", 1);
        const std::string note = utf8_to_cp1251("Нов ред в края на текста!");
        const ReportPart parts[] = {{note, COLOUR_PARAGRAPH_NOTE, Effect::bold}};
        write_report_line(out, parts);
    }
    // Every paragraph but the first starts with a token, so from three paragraphs on the text
    // has at least one paragraph with text.
    if (stats.paragraphs < PARAGRAPH_STATISTICS_FROM || stats.with_text <= 0) return;
    char average[64];
    // The cast makes the division a floating one and matches the L in the format.
    std::snprintf(average, sizeof average, "%.2Lf",
                  static_cast<long double>(stats.tokens) / stats.with_text);
    const std::string counts = utf8_to_cp1251("Параграфи: ") + std::to_string(stats.paragraphs) +
                               utf8_to_cp1251(", празни: ") +
                               std::to_string(stats.paragraphs - stats.with_text) +
                               utf8_to_cp1251(", с текст: ") + std::to_string(stats.with_text) +
                               utf8_to_cp1251(", средно ") + average + utf8_to_cp1251(" думи");
    KivShowMessage(out, "", 1);
    const ReportPart counts_part[] = {{counts, COLOUR_PARAGRAPH_NOTE, Effect::plain}};
    write_report_line(out, counts_part, 2);
    const std::string longest =
        utf8_to_cp1251("Параграф с най-много думи (") + std::to_string(stats.longest) + "):";
    const ReportPart longest_part[] = {{longest, COLOUR_PARAGRAPH_NOTE, Effect::plain}};
    write_report_line(out, longest_part);
    const ReportPart head_part[] = {{stats.longest_head, COLOUR_FOUND, Effect::bold}};
    write_report_line(out, head_part);
}

std::vector<punctuation_finding> find_unbalanced_paragraphs(const sen_rec* first,
                                                            const sen_rec* end) {
    std::vector<punctuation_finding> out;
    if (first == end) return out;
    paragraph_sections sections;
    const sen_rec* start = first;
    // Starting at the second record keeps paragraph_tag's look at the previous record inside the
    // array. The CR found in r's separator ends the paragraph at start and makes r the next start.
    // A tag line changes the sections for the paragraphs after it and is not checked itself.
    for (const sen_rec* r = first + 1; r < end; ++r) {
        const string_view sep = sen_sep(*r);
        if (!paragraph_has_cr(sep)) continue;
        char letter = 0;
        char mark = 0;
        if (paragraph_tag(r, letter, mark))
            paragraph_switch_section(sections, letter, mark);
        else
            check_paragraph(paragraph_text(start, r, sep), sections, out);
        start = r;
    }
    // The last paragraph ends with the array, not with a CR, so it is checked here with an empty
    // closing separator and never tested as a tag line.
    check_paragraph(paragraph_text(start, end, {}), sections, out);
    return out;
}

void write_unbalanced_paragraphs(platform::Pane* out,
                                 const std::vector<punctuation_finding>& findings) {
    if (findings.empty() || !platform::is_window(out)) return;
    write_report_line_w(out, PARAGRAPH_BALANCE_HEADING, COLOUR_HEADING, Effect::bold, 2);
    std::vector<ReportPart> parts;
    for (const punctuation_finding& f : findings) {
        parts.clear();
        for (const finding_part& p : f.parts) parts.push_back({p.text, p.colour, p.effect});
        write_report_line(out, parts);
    }
    KivShowMessage(out, "", 1);
}

void print_paragraph_statistics(const reporter_context& ctx) {
    if (!paragraph_checks_apply(ctx)) return;
    write_paragraph_statistics(ctx.out, count_paragraphs(ctx.first, ctx.end));
}

void print_unbalanced_paragraphs(const reporter_context& ctx) {
    if (!paragraph_checks_apply(ctx)) return;
    write_unbalanced_paragraphs(ctx.out, find_unbalanced_paragraphs(ctx.first, ctx.end));
}
