// SPDX-License-Identifier: GPL-2.0-or-later
// speller/token_suggest.cpp: the English suggestions of one token as a short report, and the
// definition lines of its suggestions, for the dictionary displays.
#include "speller/token_suggest.h"

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/panes/display_map.h"
#include "foundation/store/word_store.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/english_sets.h"
#include "speller/suggest_en.h"
#include "speller/suggestion_buffers.h"

namespace {

constexpr std::string_view SUB = "   sub->";

bool in_english(std::string_view word) {
    return find_in_list(m_glob[LIST_WL_ENGLISH], word) != nullptr;
}

// Runs the checker over the whole English list; its results are read afterwards from the shared
// buffers spelling_sh and spelling_long, so each call has to be used before the next one.
void suggest_english(std::string_view word) {
    spellcheck(word, list_records(m_glob[LIST_WL_ENGLISH]));
}

// The line of a part on the suggestion path.
void suggestion_line(std::string_view part, bool sub, std::string& out) {
    // The check comes first because the lines below print the buffers it fills. It runs for a
    // correct part too, whose suggestions are then headed "CORRECT! similar:" instead of
    // "suggest:".
    suggest_english(part);
    if (sub) out += SUB;
    out.append(part).append(" (").append(in_english(part) ? "CORRECT! similar: " : "suggest: ");
    if (spelling_long.empty())
        out.append("no suggestions)\r\n");
    else
        out.append(spelling_sh).append(") (suggest extra: ").append(spelling_long).append(")\r\n");
}

// The line of a part on the contraction path.
void contraction_line(std::string_view part, int found, bool sub, std::string& out) {
    std::string labels;
    // bf_deriv is the form isapostrophe derived for this same part, so no other contraction test
    // may run between that call and this one. The names of the sets holding it go to labels; no
    // name at all gives the "not found in sets" wording.
    isinset(bf_deriv, labels);
    if (sub) out += SUB;
    out.append(part).append(" (").append(bf_deriv);
    if (labels.empty())
        out.append(" correct, not found in sets) ");
    else
        out.append(" is ").append(labels).append(") ");
    // The result of isapostrophe is used directly as an index, and gl_aposlong has two notes. The
    // caller keeps APOS_NONE away from here, and a further kind of contraction would need its own
    // note in the array.
    out.append(gl_aposlong[static_cast<std::size_t>(found)]).append("\r\n");
}

// The suggestion of one entry of spelling_sh: up to the blank before its last "(", or before the
// "|" that ends it, or to its end.
std::string_view entry_suggestion(std::string_view entry, bool before_bar) {
    std::size_t end = entry.size();
    // The search runs from the end, so an earlier "(" inside the suggestion itself is kept. For "a
    // (x) " the bracket is at 2 and the result is the one byte "a"; a bracket at 0 gives an empty
    // suggestion instead of wrapping below zero.
    if (const std::size_t open = entry.rfind('('); open != std::string_view::npos)
        end = open == 0 ? 0 : open - 1;
    else if (before_bar && end > 0)
        end -= 1;
    return entry.substr(0, end);
}

// Gives exactly one line, ended by LF, in each of three cases: the suggestion is not in the list,
// it is there without a definition, or its definition follows, shortened when long.
std::string definition_line(std::string_view suggestion, std::span<const arl_rec> list) {
    std::string line = "-> ";
    line.append(suggestion);
    const arl_rec* e = find_sorted<cmp_g<arl_rec>>(suggestion, list);
    if (e == nullptr) return line.append(gl_ENGLISH_VERSION != 0 ? " +en2\n" : " +en2 -bg\n");
    if (e->value == nullptr) return line.append(" +en2, no definition\n");
    const std::string_view definition = e->value;
    // substr takes at most what is there, so a definition of exactly 100 bytes is shown whole and
    // without the ellipsis, while one of 101 bytes shows its first 100 and then the ellipsis.
    line.append(" ").append(definition.substr(0, DEFINITION_SHOWN));
    if (definition.size() > DEFINITION_SHOWN) line += ELLIPSIS;
    return line.append("\n");
}

// The line as a pane shows it: sense numbers, no origin labels, display letters.
std::u16string wide_line(const std::string& line) {
    std::string numbered;
    number_signs_to_numbers(line, numbered);
    // An empty result of the numbering means the line is taken as it came, so a line is not lost
    // when there is nothing in numbered.
    std::u16string rbl1 = cp1251_to_utf16(numbered.empty() ? line : numbered);
    if (rbl1.size() > DEFINITION_LINE_WIDE - 1) rbl1.resize(DEFINITION_LINE_WIDE - 1);
    std::u16string rbl2;
    std::u16string* other = nullptr;
    // The label removal is handed both buffers and gives back a reference, so rbl1 and rbl2 must
    // both live until the return, which copies the text out. The display letters are replaced in
    // place before that copy.
    std::u16string& shown = remove_bulk_labelW(rbl1, rbl2, other);
    ReplaceAChars(shown);
    return shown;
}

}  // namespace

void token_suggest(std::string_view word, std::string& out) {
    out.clear();
    spelling_sh.clear();
    spelling_long.clear();
    gl_suggest_ct = 0;
    false_positive = 0;
    // The buffers are emptied before this test, so a correct word leaves an empty report and no
    // suggestions of the previous token behind.
    if (gl_ENGLIST_ALLWAYS_SUGGEST == 0 && in_english(word)) return;
    token_suggest2(word, out);
}

// Appends to out without emptying it. A token without a hyphen is one part, and if that part is a
// contraction no spell check is run here, so the suggestion buffers stay as the caller left them.
void token_suggest2(std::string_view word, std::string& out) {
    std::size_t start = 0;
    bool hyphen_met = false;
    for (;;) {
        // Searching from start + 1 keeps a leading hyphen inside the first part: "-well-known"
        // gives "-well" and then "known", with no empty part in front.
        const std::size_t hyphen = word.find('-', start + 1);
        const bool ended_by_hyphen = hyphen != std::string_view::npos;
        const std::string_view part =
            word.substr(start, ended_by_hyphen ? hyphen - start : std::string_view::npos);
        const int found = isapostrophe(part, bf_deriv);
        if (found == APOS_NONE)
            suggestion_line(part, ended_by_hyphen || start != 0, out);
        else
            contraction_line(part, found, ended_by_hyphen, out);
        if (!ended_by_hyphen) break;
        hyphen_met = true;
        start = hyphen;
        while (start < word.size() && word[start] == '-') ++start;
        // Only hyphens were left, as in "well-", so there is no further part; hyphen_met is
        // already set and the whole token is still checked below.
        if (start >= word.size()) break;
    }
    // This must come after the parts, since each suggestion line runs its own check through the
    // same buffers and define_all_suggestions later reads spelling_sh.
    if (hyphen_met) suggest_english(word);
}

void define_all_suggestions(std::span<const arl_rec> list) {
    bF.clear();
    bW.clear();
    // A view into spelling_sh, not a copy: nothing in the loop may change that buffer.
    const std::string_view all = spelling_sh;
    for (std::size_t from = 0; from < all.size();) {
        const std::size_t bar = all.find('|', from);
        const std::string_view entry =
            all.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        const std::string line =
            definition_line(entry_suggestion(entry, bar != std::string_view::npos), list);
        bF += line;
        bW += wide_line(line);
        if (bar == std::string_view::npos) break;
        // Steps over the bar and the one blank after it. In "a (x) | b (y)" the bar is at 6 and
        // the next entry starts at 8. A bar that ends the text puts from past the end, which stops
        // the loop without an empty line.
        from = bar + 2;
    }
}
