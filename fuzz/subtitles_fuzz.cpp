// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/subtitles_fuzz.cpp: the time-code files. Input: the translation, a NUL, the subtitle (as
// panes give them: Windows-1251, lone CRs; the input's LFs become CRs). A translation laid over
// the subtitle's blocks loses no time line (an arrow on a line that is no tag line), and its
// result lies inside what it wrote; a translation cut for more blocks keeps every character but
// its line ends and blanks and, when it has no line ends, makes fewer breaks than blocks; time
// codes removed from either text leave the text before the first block break as it was and never
// lengthen it.
#include "fuzz/fuzz_support.h"
#include "tools/subtitles.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

std::string pane_form(std::string_view bytes) {
    std::string s(bytes);
    std::replace(s.begin(), s.end(), '\n', '\r');
    return s;
}

// The time lines of a text: the arrows on lines that are not tag lines (beginning with "<"); the
// text line's opening tags go with the head of its block and may take an arrow with them.
std::size_t time_lines(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(TIME_CODE_ARROW); at != std::string_view::npos;
         at = text.find(TIME_CODE_ARROW, at + 1)) {
        const std::size_t cr = at == 0 ? std::string_view::npos : text.rfind('\r', at - 1);
        const std::size_t line = cr == std::string_view::npos ? 0 : cr + 1;
        if (text[line] != '<') ++n;
    }
    return n;
}

std::size_t arrows(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(TIME_CODE_ARROW); at != std::string_view::npos;
         at = text.find(TIME_CODE_ARROW, at + 1))
        ++n;
    return n;
}

// The text without its CRs and blanks: what a new cut must keep. A CR after a hyphen joins a
// divided word, so the hyphen stays and only the CR goes.
std::string letters_of(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != ' ') out += c;
    return out;
}

// The breaks a cut put in: each CR pair once (a run of blanks makes breaks side by side).
int breaks_made(std::string_view text) {
    int n = 0;
    for (std::size_t at = text.find("\r\r"); at != std::string_view::npos;
         at = text.find("\r\r", at + 2))
        ++n;
    return n;
}

void check_removal(std::string text) {
    const std::size_t first_break = text.find("\r\r");
    const std::string before = text.substr(0, first_break);
    const std::size_t size = text.size();
    remove_time_code(text);
    FUZZ_CHECK(text.size() <= size);
    FUZZ_CHECK(text.starts_with(before));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::forget_boxes();
    const auto [translation_bytes, subtitle_bytes] =
        fuzz::split_at(fuzz::bytes_of(data, size), std::string_view("\0", 1));
    const std::string translation = pane_form(translation_bytes);
    const std::string subtitle = pane_form(subtitle_bytes);

    std::string out;
    const std::size_t result = mix_many_time_codes(translation, subtitle, out);
    FUZZ_CHECK(result <= out.size());
    FUZZ_CHECK(arrows(out) >= time_lines(subtitle));

    const int blocks = count_block_breaks(subtitle) + 1;
    const std::string cut = resplit_translation(translation, blocks);
    FUZZ_CHECK(letters_of(cut) == letters_of(translation));
    // A CR kept after a joined word may stand beside a new break; without CRs the breaks are the
    // cut's own.
    if (translation.find('\r') == std::string::npos) FUZZ_CHECK(breaks_made(cut) < blocks);

    check_removal(subtitle);
    check_removal(translation);
    return 0;
}
