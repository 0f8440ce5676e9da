// SPDX-License-Identifier: GPL-2.0-or-later
// speech/markup_cleaner.cpp: e-book pictures, notes, sub- and superscripts and soft hyphens out.
#include "speech/markup_cleaner.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// Kept as a char so that it compares equal to the text's bytes; the integer 0xAD would never match
// where char is signed.
constexpr char SOFT_HYPHEN = '\xAD';

bool line_break(char c) { return c == '\r' || c == '\n'; }

// Gives the text's size when no line break follows, so callers can subtract and compare without
// testing for npos.
std::size_t line_end(const std::string& text, std::size_t from) {
    const std::size_t end = text.find_first_of("\r\n", from);
    return end == std::string::npos ? text.size() : end;
}

// Removes every line of a tab, `open` and text ending in `close`, with the line break before it.
bool remove_marked_lines(std::string& text, std::string_view open, char close) {
    bool changed = false;
    const std::string marker = "\t" + std::string(open);
    for (std::size_t tab = text.find(marker); tab != std::string::npos;
         tab = text.find(marker, tab + 1)) {
        // The line break before the tab, and the bracket at the fourth character or later.
        if (tab < 2 || !line_break(text[tab - 1])) continue;
        const std::size_t end = line_end(text, tab);
        // At least one character must follow the marker, so the closing bracket is never looked
        // for inside the marker itself.
        if (end < tab + marker.size() + 1 || text[end - 1] != close) continue;
        std::size_t start = tab - 1;
        // Two different break characters are one line end and go together; two equal ones are two
        // line ends. After "a\n\n" only the second "\n" goes and the empty line stays.
        if (line_break(text[tab - 2]) && text[tab - 2] != text[tab - 1]) --start;
        text.erase(start, end - start);
        changed = true;
        tab = start;
    }
    return changed;
}

bool remove_inline_pictures(std::string& text) {
    constexpr std::string_view open = "{img:";
    bool changed = false;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t close = text.find('}', at);
        // A brace on a later line does not close this picture. The search then moves one character
        // on, or it would find the same place forever.
        if (close == std::string::npos || close >= line_end(text, at)) {
            ++at;
            continue;
        }
        const std::size_t start = at > 0 && text[at - 1] == ' ' ? at - 1 : at;
        text.erase(start, close + 1 - start);
        changed = true;
        at = start;
    }
    return changed;
}

// The search resumes behind the inserted text, so a replacement is not searched again. The text
// looked for must not be empty, since that would match without end.
bool replace_all(std::string& text, std::string_view what, std::string_view with) {
    bool changed = false;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
        changed = true;
    }
    return changed;
}

}  // namespace

bool remove_sfb_img_suX(std::string& text, int remove_footnotes) {
    bool changed = false;
    if (remove_footnotes == 1) changed |= remove_marked_lines(text, "[*", ']');
    // Whole picture lines go before inline pictures; in the other order the inline rule would take
    // the braces and leave a line holding just a tab.
    changed |= remove_marked_lines(text, "{img:", '}');
    changed |= remove_inline_pictures(text);
    // The blank keeps the script apart from what precedes it: "H{sub}2{/sub}O" becomes "H 2O".
    for (const std::string_view script : {"{sub}", "{sup}"})
        changed |= replace_all(text, script, " ");
    for (const std::string_view end : {"{/sub}", "{/sup}"}) changed |= replace_all(text, end, "");
    const std::size_t before = text.size();
    text.erase(std::remove(text.begin(), text.end(), SOFT_HYPHEN), text.end());
    return changed || text.size() != before;
}
