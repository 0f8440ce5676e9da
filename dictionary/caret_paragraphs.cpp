// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/caret_paragraphs.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"

namespace {

// Walks a text pane's token array once to find the token under the caret and, in the same pass, to
// list the marked paragraphs in the bottom pane. A paragraph's line stays pending until the next
// mark, because only then is its length known, so the place of the caret's line is noted before
// that line is printed. The label and the final scrolling come after the walk and use what it left
// behind. Token offsets must ascend.
bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string number_prefix(std::int32_t n) { return "(" + std::to_string(n) + ") "; }

// The listing's state while the array is walked.
struct listing {
    std::string pending;  // the line of the paragraph before, printed at the next mark
    bool has_pending = false;
    int printed = 0;
    std::int32_t next_line_start = 0;  // where the next printed line begins in the pane
    std::int32_t last_line_start = 0;  // where the line printed last begins
};

// Keeps the listing's positions in step with the pane: a line of 40 characters starting at 0 puts
// the next one at 41, the line end counting as one position.
void print_line(platform::Pane* pane, listing& l, const std::string& line) {
    const std::u16string text = cp1251_to_utf16(line);
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_selection(-1, -1);
    pane->replace_selection(text + platform::LINE_END, false);
    pane->set_event_mask(mask);
    ++l.printed;
    l.last_line_start = l.next_line_start;
    l.next_line_start += static_cast<std::int32_t>(text.size()) + 1;
}

// Both positions use 0 for none. With a caret_line of 0 nothing is greyed and the view goes to the
// start; with a line_before of 0 it goes to the caret's line itself.
void show_caret_paragraph(platform::Pane* pane, std::int32_t caret_line, std::int32_t line_before) {
    const std::uint32_t mask = pane->event_mask();
    pane->hide_selection(false);
    pane->set_event_mask(platform::EVENT_SELECTION);
    if (caret_line != 0) {
        ColorRangeOnNoHide(pane, 0, caret_line, COLOUR_AND_BOLD, COLOUR_PARAGRAPHS_ABOVE, 0);
        const std::int32_t at = line_before != 0 ? line_before : caret_line;
        pane->set_selection(at, at);
    } else {
        pane->set_selection(0, 0);
    }
    scroll_to_caret(pane);
    pane->set_event_mask(mask);
}

}  // namespace

// Only the first ">" is tested: "\r\n>" is a mark, while ">", "\n >" and ">\n>" are not.
bool is_paragraph_mark(std::string_view sep) {
    const std::size_t gt = sep.find('>');
    return gt != std::string_view::npos && gt > 0 && (sep[gt - 1] == '\r' || sep[gt - 1] == '\n');
}

// The limit is tested before a token is added, so a line of exactly 450 characters takes one more
// separator and word and can reach 450 + 15 + 39 = 504. The first token's own separator is left
// out.
std::string paragraph_line(const sen_array& a, std::ptrdiff_t i) {
    std::string line(sen_word(sen_read(a, i)).substr(0, PARAGRAPH_LINE_LIMIT));
    int tokens = 1;
    for (std::ptrdiff_t j = i + 1; j < sen_count(a); ++j) {
        if (line.size() > PARAGRAPH_LINE_LIMIT || tokens >= PARAGRAPH_LINE_TOKENS) break;
        const sen_rec& r = sen_read(a, j);
        if (has_line_break(sen_sep(r))) break;
        line += sen_sep(r).substr(0, PARAGRAPH_SEP_CUT);
        line += sen_word(r).substr(0, PARAGRAPH_WORD_CUT);
        ++tokens;
    }
    return line;
}

void caret_paragraphs(const sen_array& a, std::int32_t selection_start,
                      std::int32_t selection_length, platform::Pane* bottom,
                      platform::Window* label) {
    const std::ptrdiff_t n = sen_count(a);
    if (n <= 0) return;
    platform::Pane* const bot = platform::is_window(bottom) ? bottom : nullptr;
    const bool empty = selection_length == 0;
    const bool list = empty && bot != nullptr && (gl_NOVEL_MODE != 0 || maintainer_mode());
    if (empty && bot != nullptr) bot->set_redraw(false);

    listing l;
    std::int32_t previous_mark = 0;  // offset of the marked token before
    std::int32_t paragraph_mark = a.floor[0].offset;
    bool caret_found = false;
    std::ptrdiff_t caret = n - 1;
    std::string caret_prefix;
    bool prefix_spent = false;
    std::int32_t caret_line = 0;
    std::int32_t caret_line_before = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const sen_rec& r = a.floor[i];
        // The last token counts as a mark so that the paragraph still pending gets printed. What
        // it leaves pending itself is not, so an array of one token only empties the pane.
        const bool marked = i == 0 || i == n - 1 || is_paragraph_mark(sen_sep(r));
        if (marked) paragraph_mark = r.offset;
        if (list && marked) {
            // The number is the length of the pending paragraph, not of the one starting here:
            // marks at 0 and 120 give the first paragraph "(120) ".
            const std::string number = number_prefix(i == 0 ? 0 : r.offset - previous_mark);
            previous_mark = r.offset;
            if (l.has_pending) {
                std::string line;
                // The first line printed after the caret's token was found is the caret's own
                // paragraph. With marks at 0, 120 and 300 and the caret's token at 150, it begins
                // "(30) (180) ".
                if (caret_found && !prefix_spent) {
                    line = caret_prefix;
                    prefix_spent = true;
                }
                print_line(bot, l, line + number + l.pending);
            }
            l.pending = paragraph_line(a, i);
            l.has_pending = true;
            // True at the first mark alone, since the second prints a line before it gets here.
            if (l.printed == 0) {
                const std::uint32_t mask = bot->set_event_mask(0);
                bot->set_text(u"");
                bot->set_event_mask(mask);
            }
        }
        // Renewed for each token up to the caret's, then frozen. The paragraph of this token is
        // still pending, so it will begin at next_line_start.
        if (!caret_found) {
            caret_prefix = number_prefix(r.offset - paragraph_mark);
            caret_line = l.next_line_start;
            caret_line_before = l.last_line_start;
            const bool inside =
                i + 1 < n && r.offset <= selection_start && selection_start < a.floor[i + 1].offset;
            // A caret before the first token counts as on the first, and one between two tokens as
            // on the earlier.
            if (i == n - 1 || inside || selection_start <= a.floor[0].offset) {
                caret_found = true;
                caret = i;
            }
        }
    }

    if (gl_cancel == 0 && platform::is_window(label)) {
        std::string text = std::string(sen_word(a.floor[caret])) + " " + std::to_string(caret);
        if (!empty) text += "(" + std::to_string(selection_length) + ")";
        label->set_caption(cp1251_to_utf16(std::string_view(text).substr(0, LAB2_LIMIT)));
    }
    if (l.printed > 0) show_caret_paragraph(bot, caret_line, caret_line_before);
    if (empty && bot != nullptr) bot->set_redraw(true);
}
