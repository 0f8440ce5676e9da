// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/lookup_key.h"

#include <algorithm>

#include "foundation/base/encoding.h"
#include "foundation/base/window_handles.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"

namespace {

constexpr char QUOTE_OPEN = '\x93';
constexpr char QUOTE_CLOSE = '\x94';
constexpr char APOSTROPHE_RIGHT = '\x92';
constexpr char STRESS_MARK = '`';

// Э Ы Ё Ь э ы ё ь: letters of Russian that a Bulgarian word does not hold, still the Bulgarian
// road.
constexpr std::string_view RUSSIAN_ONLY = "\xDD\xDB\xA8\xDC\xFD\xFB\xB8\xFC";

bool is_quote(char c) { return c == QUOTE_OPEN || c == QUOTE_CLOSE || c == '"'; }

void clean_key(std::string& key) {
    if (!key.empty() && is_quote(key.back())) key.pop_back();
    if (!key.empty() && is_quote(key.front())) key.erase(0, 1);
    replace_EOLs_with_spaces(key);
    remove_char(key, STRESS_MARK);
    if (const std::size_t caret = key.find('^'); caret != std::string::npos) key.resize(caret);
    std::replace(key.begin(), key.end(), '\t', ' ');
    std::replace(key.begin(), key.end(), APOSTROPHE_RIGHT, '\'');
    remove_extra_spaces(key);
}

bool latin_at(std::string_view key, std::size_t i) {
    return i < key.size() && is_member(ascii_latin, key[i]);
}

}  // namespace

bool starts_bulgarian_road(char c) {
    return is_member(ascii_cyrillic, c) || RUSSIAN_ONLY.find(c) != std::string_view::npos;
}

int latin_phrase_key(std::string& key) {
    if (!latin_at(key, 0) && !latin_at(key, 1)) return 1;
    int words = 1;
    for (char& c : key) {
        if (c != ' ') continue;
        c = '_';
        ++words;
    }
    return words;
}

std::u16string selection_size_message(int selection_length) {
    return u"SELECTION SIZE: " + utf8_to_utf16(std::to_string(selection_length)) + u" (> 256)";
}

lookup_key make_lookup_key(std::string_view selection, int selection_length) {
    lookup_key r;
    if (selection_length < 1 || selection_length >= LOOKUP_SELECTION_LIMIT) {
        r.outcome = LookupOutcome::too_big;
        return r;
    }
    std::string key(selection);
    while (!key.empty() && (key.back() == '\r' || key.back() == '\n')) {
        key.pop_back();
        ++r.line_ends;
    }
    remove_extra_spaces(key);
    r.stressed = key.find(STRESS_MARK) != std::string::npos;
    clean_key(key);
    // A selection of quotes, marks or a note alone leaves nothing to look up.
    if (key.empty()) return r;
    r.latin_key = latin_at(key, 0) || latin_at(key, 1);
    r.words = latin_phrase_key(key);
    r.key = std::move(key);
    if (r.words > LOOKUP_MAX_WORDS)
        r.outcome = LookupOutcome::status_only;
    else
        r.outcome = starts_bulgarian_road(r.key.front()) ? LookupOutcome::bulgarian
                                                         : LookupOutcome::english;
    return r;
}

bool in_test_window(const platform::Window* pane) {
    return pane != nullptr && hTest != nullptr && pane->parent() == hTest;
}

bool in_info_window(const platform::Window* pane) {
    return pane != nullptr && hInfo != nullptr && pane->parent() == hInfo;
}

lookup_panes choose_lookup_panes(const platform::Pane* source, bool print_down) {
    lookup_panes p;
    const bool info = platform::is_window(hInfo);
    if (print_down) {
        p.primary = hBigReBot;
        if (info) p.primary = source == hInfoReBot ? hInfoReTop : hInfoReBot;
        if (in_test_window(source) && source != hTestReLeft) p.primary = hTestReLeft;
        if (source == hBigReBot && !info) p.stop = true;
    } else {
        p.primary = hBigReLeft;
    }
    p.citation = hBigReBot;
    if (source == hTestReTop || source == hTestReWord) p.citation = hTestReBot;
    if (source == hBigReBot) p.citation = hInfoReBot;
    return p;
}

std::u16string lookup_box_nothing_found(std::u16string_view box_text) {
    const std::size_t start = std::min(box_text.find_first_not_of(u' '), box_text.size());
    std::u16string_view text = box_text.substr(start);
    if (text.empty() || !is_member(ascii_cyrillic, utf16_to_cp1251(text.substr(0, 1)).front()))
        return {};
    text = text.substr(0, std::min(text.find_first_of(u"\r\n"), LOOKUP_BOX_QUOTED));
    return u"Нищо не е намерено за „" + std::u16string(text) + u"“.";
}
