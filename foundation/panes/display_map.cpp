// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/display_map.h"

// Translates text in place between substitutes and display forms, each function rebuilding the
// string from DISPLAY_MAP lookups and copying a unit that has no entry as it is.
void ReplaceAChars(std::u16string& text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char16_t c : text) {
        const display_mapping* hit = nullptr;
        for (const auto& m : DISPLAY_MAP) {
            if (m.substitute == c) hit = &m;
        }
        if (hit != nullptr) {
            out += hit->display;
        } else {
            out += c;
        }
    }
    text = std::move(out);
}

void ReplaceWChars(std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const display_mapping* hit = nullptr;
        for (const auto& m : DISPLAY_MAP) {
            if (std::u16string_view(text).substr(i, m.display.size()) == m.display) {
                // A one-unit form must not take the vowel of a two-unit one.
                if (hit == nullptr || m.display.size() > hit->display.size()) hit = &m;
            }
        }
        if (hit != nullptr) {
            out += hit->substitute;
            // The loop's own ++i steps over one unit, so only the rest is added: и with U+0300 has
            // size 2, which adds 1 here and keeps the accent from being read again.
            i += hit->display.size() - 1;
        } else {
            out += text[i];
        }
    }
    text = std::move(out);
}
