// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/subtitles.h"

#include <algorithm>

#include "foundation/base/encoding.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"

namespace {

constexpr std::string_view BLOCK_BREAK = "\r\r";

// The first character of the line that holds pos.
std::size_t line_start(std::string_view s, std::size_t pos) {
    if (pos == 0) return 0;
    const std::size_t cr = s.rfind('\r', pos - 1);
    return cr == std::string_view::npos ? 0 : cr + 1;
}

// Where the head of the block whose time line holds the arrow at `arrow` begins: its number line,
// or the line above that one when the number line is empty; never before `from`.
std::size_t head_start(std::string_view s, std::size_t arrow, std::size_t from) {
    const std::size_t time_line = line_start(s, arrow);
    std::size_t start = time_line;
    if (time_line > 0) {
        start = line_start(s, time_line - 1);
        if (start == time_line - 1 && start > 0) start = line_start(s, start - 1);
    }
    return std::max(start, from);
}

void wrong_tag_box(std::string_view rest_of_subtitle) {
    std::string text = "Wrong tag! No matching '>'\r\r";
    text.append(rest_of_subtitle.substr(0, WRONG_TAG_MESSAGE_MAX - 1 - text.size()));
    platform::message_box(nullptr, cp1251_to_utf16(text), u"Done!",
                          platform::MB_OK | platform::MB_ICONINFORMATION);
}

// A block's head as it is copied: its last character and whether a tag read for it is long.
struct block_head {
    std::size_t last = 0;
    bool long_tag = false;
};

// The head from `start` through the CR that ends the time line at `arrow`, then the tags that
// open the text line, each beginning right after the previous one's ">".
block_head read_head(std::string_view s, std::size_t start, std::size_t arrow) {
    block_head h;
    const std::size_t time_line_end = s.find('\r', arrow);
    if (time_line_end == std::string_view::npos) {
        h.last = s.size() - 1;
        return h;
    }
    h.last = time_line_end;
    std::size_t p = time_line_end + 1;
    while (p < s.size() && s[p] == '<') {
        std::size_t q = p + 1;
        while (q < s.size() && s[q] != '>' && s[q] != '\r') ++q;
        // A tag of one letter (length 2, as "<i") keeps the part's own tag; longer ones do not.
        if (q - p >= 3) h.long_tag = true;
        if (q >= s.size() || s[q] != '>') {
            wrong_tag_box(s.substr(start));
            break;
        }
        h.last = q;
        p = q + 1;
    }
    return h;
}

}  // namespace

int count_block_breaks(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\r') ++n;
    return n;
}

std::string resplit_translation(std::string_view translation, int blocks) {
    std::string joined(translation);
    for (std::size_t i = 0; i < joined.size();) {
        if (joined[i] != '\r') {
            ++i;
            continue;
        }
        if (i > 0 && joined[i - 1] == '-') {
            // A word divided at the line end is joined; what moved into the CR's place is not
            // looked at again.
            joined.erase(i, 1);
            ++i;
            continue;
        }
        joined[i] = ' ';
        if (i + 1 < joined.size() && joined[i + 1] == '\r') joined.erase(i + 1, 1);
        ++i;
    }
    const int words = GetWordCountA(joined);
    const int n = std::max(blocks, 1);
    int per = words / n;
    int rest = words % n;
    if (per == 0) {
        // Fewer words than blocks: one word to a block while they last.
        per = 1;
        rest = 0;
    }
    std::string out;
    out.reserve(joined.size() + static_cast<std::size_t>(n));
    int blank = 0;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined[i] == ' ') {
            ++blank;
            if (blank % per == 0 && blank < words - rest && i != 0) {
                out += BLOCK_BREAK;
                continue;
            }
        }
        out += joined[i];
    }
    return out;
}

std::size_t mix_many_time_codes(std::string_view translation, std::string_view subtitle,
                                std::string& out) {
    out.clear();
    const int breaks = count_block_breaks(subtitle);
    std::string resplit;
    std::string_view t = translation;
    if (breaks > count_block_breaks(translation)) {
        resplit = resplit_translation(translation, breaks + 1);
        t = resplit;
    }
    std::size_t result = 0;
    std::size_t rs = 0;  // read position in the subtitle
    std::size_t rt = 0;  // read position in the translation
    bool head_copied = false;
    bool leading_text = false;
    bool leading_text_done = false;
    bool translation_done = false;
    for (;;) {
        const std::size_t arrow = subtitle.find(TIME_CODE_ARROW, rs);
        if (arrow == std::string_view::npos) {
            if (!translation_done) out.append(t.substr(rt));
            return result;
        }
        const std::size_t start = head_start(subtitle, arrow, rs);
        bool long_tag = false;
        if (!head_copied && !leading_text_done && start > rs) {
            // Text before the first block takes the translation's first part, and the result
            // stays at the start of out.
            leading_text = true;
            leading_text_done = true;
        } else {
            // A block past the translation's last part is still written, with an empty text.
            if (translation_done) out += BLOCK_BREAK;
            const block_head h = read_head(subtitle, start, arrow);
            out.append(subtitle.substr(start, h.last + 1 - start));
            if (!head_copied && !leading_text) result = out.size();
            head_copied = true;
            long_tag = h.long_tag;
            rs = h.last;
            if (translation_done) continue;
        }
        if (long_tag) {
            const std::size_t line_end = std::min(t.find('\r', rt), t.size());
            const std::size_t gt = t.substr(0, line_end).find('>', rt);
            if (gt != std::string_view::npos) rt = gt + 1;
        }
        const std::size_t brk = t.find(BLOCK_BREAK, rt);
        if (brk == std::string_view::npos) {
            out.append(t.substr(rt));
            rt = t.size();
            translation_done = true;
            leading_text_done = true;
            continue;
        }
        out.append(t.substr(rt, brk + BLOCK_BREAK.size() - rt));
        rt = brk + BLOCK_BREAK.size();
    }
}

void remove_time_code(std::string& text) {
    for (;;) {
        const std::size_t brk = text.find(BLOCK_BREAK);
        if (brk == std::string::npos) return;
        const std::size_t arrow = text.find(TIME_CODE_ARROW, brk);
        if (arrow == std::string::npos) return;
        const std::size_t time_line_end = text.find('\r', arrow);
        if (time_line_end == std::string::npos) return;
        text[brk] = ' ';
        text.erase(brk + 1, time_line_end - brk);
    }
}
