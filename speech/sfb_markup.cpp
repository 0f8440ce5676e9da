// SPDX-License-Identifier: GPL-2.0-or-later
// speech/sfb_markup.cpp: the SFB line markup found in one scan and closed up in one pass.
#include "speech/sfb_markup.h"

#include <string_view>
#include <vector>

namespace {

// Cuts line markup out of a text in two passes: the first only flags characters in gone, the
// second closes the gaps. Because nothing moves during the scan, every look at a neighbouring
// character sees the text as it came in. Each rule that matches sets i past what it flagged, and a
// text without a match is returned untouched.
bool sfb_line_end(char c) { return c == '\r' || c == '\n'; }
bool sfb_prefix_char(char c) { return c == '>' || c == '#' || c == '@'; }
bool sfb_sign(char c) { return c == '>' || c == '$'; }
// The letters of ascii_sfb that mark a line; A, C, D and P do not.
bool sfb_marking_letter(char c) { return c == 'E' || c == 'F' || c == 'I' || c == 'M' || c == 'T'; }

}  // namespace

bool remove_sfb_tags(std::string& text) {
    const std::size_t n = text.size();
    std::vector<bool> gone(n, false);
    bool any = false;
    std::size_t i = 0;
    while (i < n) {
        const bool line_start = i == 0 || sfb_line_end(text[i - 1]);
        if (line_start && sfb_prefix_char(text[i])) {
            std::size_t j = i;
            while (j < n && sfb_prefix_char(text[j])) ++j;
            // Without the tab the signs are ordinary text and stay. With it, ">>" at 0 flags 0 and
            // 1 and goes on at the tab.
            if (j < n && text[j] == '\t') {
                for (std::size_t k = i; k < j; ++k) gone[k] = true;
                any = true;
                i = j;
                continue;
            }
        }
        if (line_start && text[i] == '|' && i + 1 < n && text[i + 1] == '\t') {
            gone[i] = any = true;
            i += 1;
            continue;
        }
        if (i > 0 && sfb_marking_letter(text[i]) && i + 1 < n && sfb_sign(text[i + 1])) {
            // A line end is required on both sides, so such a line closing the text without one is
            // kept.
            if (sfb_line_end(text[i - 1]) && i + 2 < n && sfb_line_end(text[i + 2])) {
                gone[i] = gone[i + 1] = any = true;
                i += 2;
                continue;
            }
            if (text[i] == 'M' && i + 2 < n && text[i + 2] == '\t') {
                std::size_t end = text.find('\r', i);
                if (end == std::string::npos) end = text.find('\n', i);
                // An M line with no line end after it is left as it is.
                if (end != std::string::npos) {
                    for (std::size_t k = i; k < end; ++k) gone[k] = true;
                    any = true;
                    i = end;
                    continue;
                }
            }
        }
        ++i;
    }
    if (!any) return false;
    std::size_t out = 0;
    // out never passes k, so no character is overwritten before it has been copied.
    for (std::size_t k = 0; k < n; ++k)
        if (!gone[k]) text[out++] = text[k];
    text.resize(out);
    return true;
}
