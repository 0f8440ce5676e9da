// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/text_search.h"

#include <algorithm>
#include <cstddef>

#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"

namespace {

// The test is made on the character's code page 1251 byte, because the letter table is indexed by
// such bytes.
bool letter_or_digit(char16_t c) {
    return is_member(ascii_latin_cyrillic_rus_digit, static_cast<char>(utf16_to_cp1251(c)));
}

}  // namespace

// Each capital maps to one unit, so positions stay the same: U+0410 becomes U+0430 and U+0401
// becomes U+0451.
char16_t fold_for_search(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= u'\u0410' && c <= u'\u042F') return static_cast<char16_t>(c + 0x20);
    if (c >= u'\u0400' && c <= u'\u040F') return static_cast<char16_t>(c + 0x50);
    return c;
}

int find_text(std::u16string_view text, std::u16string_view key, int from, int flags) {
    if (key.empty()) return -1;
    const bool match_case = (flags & FIND_MATCH_CASE) != 0;
    const bool whole = (flags & FIND_WHOLE_WORD) != 0;
    const std::size_t n = text.size();
    // Adding on the left avoids an unsigned wrap when the key is longer than the text; the loop
    // then never runs.
    for (std::size_t at = static_cast<std::size_t>(std::max(from, 0)); at + key.size() <= n; ++at) {
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i)
            same = match_case ? text[at + i] == key[i]
                              : fold_for_search(text[at + i]) == fold_for_search(key[i]);
        if (!same) continue;
        if (whole) {
            const bool glued_before = at > 0 && letter_or_digit(text[at - 1]);
            const std::size_t end = at + key.size();
            const bool glued_after = end < n && letter_or_digit(text[end]);
            // A glued match does not end the search: for the whole word "cat" in "concat cat",
            // position 3 is rejected and 7 returned.
            if (glued_before || glued_after) continue;
        }
        return static_cast<int>(at);
    }
    return -1;
}
