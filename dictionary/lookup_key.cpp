// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/lookup_key.h"

#include <algorithm>

#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"

namespace {

// Turns a selection into a cleaned key with an outcome, and picks the panes that its results go
// to. make_lookup_key refuses by length, cuts line ends, runs clean_key and latin_phrase_key, and
// takes the outcome from the word count and first character. choose_lookup_panes works with pane
// names and resolves them through pane_of at the end, while citation_panes_of goes by the output
// pane's parent window. Nothing is kept between calls; the open windows come in through
// lookup_windows.
constexpr char QUOTE_OPEN = '\x93';
constexpr char QUOTE_CLOSE = '\x94';
constexpr char APOSTROPHE_RIGHT = '\x92';
constexpr char STRESS_MARK = '`';

// Э Ы Ё Ь э ы ё ь: letters of Russian that a Bulgarian word does not hold, still the Bulgarian
// road.
constexpr std::string_view RUSSIAN_ONLY = "\xDD\xDB\xA8\xDC\xFD\xFB\xB8\xFC";

bool is_quote(char c) { return c == QUOTE_OPEN || c == QUOTE_CLOSE || c == '"'; }

// Quotes go first, at most one from each end; the second test for an empty key is needed because a
// key of one quote is already gone by then. Blanks are collapsed last, since line ends, tabs and
// removed stress marks can leave new runs of them.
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

// False past the end, so index 1 of a one-character key may be tested.
bool latin_at(std::string_view key, std::size_t i) {
    return i < key.size() && is_member(ascii_latin, key[i]);
}

}  // namespace

lookup_windows text_window_lookup(platform::Window* window, platform::Pane* right,
                                  platform::Pane* left, platform::Pane* bottom,
                                  platform::Window* label, platform::Window* label_up) {
    lookup_windows w;
    w.text = window;
    w.text_right = right;
    w.text_left = left;
    w.text_bottom = bottom;
    w.text_label = label;
    w.text_label_up = label_up;
    return w;
}

citation_panes citation_panes_of(platform::Pane* output, const lookup_windows& w, CitationUse use) {
    citation_panes c;
    c.output = output;
    c.statistics = output;
    c.status_label = w.text_label;
    // The null test on the parent keeps an output without a parent from matching a test window
    // that is closed and so null too.
    const platform::Window* parent = output != nullptr ? output->parent() : nullptr;
    if (parent != nullptr && parent == w.test) {
        c.statistics = w.test_left;
        c.status_label = w.test_label;
    } else if (use == CitationUse::dictionary_entry && parent != nullptr && parent == w.text) {
        c.statistics = w.text_left;
    }
    if (use == CitationUse::dictionary_entry) return c;
    // Only one window takes the copies, and the Bulgarian-text window wins when both qualify.
    if (platform::is_window(w.bulgarian_text) && platform::is_window(w.bulgarian_text_pane) &&
        w.bulgarian_tokens_empty) {
        c.missing = w.bulgarian_text_pane;
        c.missing_window = w.bulgarian_text;
    } else if (platform::is_window(w.machine) && platform::is_window(w.machine_pane)) {
        c.missing = w.machine_pane;
        c.missing_window = w.machine;
    }
    return c;
}

platform::Pane* pane_of(const lookup_windows& w, LookupPane pane) {
    switch (pane) {
        case LookupPane::text_bottom:
            return w.text_bottom;
        case LookupPane::text_left:
            return w.text_left;
        case LookupPane::info_top:
            return w.info_top;
        case LookupPane::info_bottom:
            return w.info_bottom;
        case LookupPane::test_left:
            return w.test_left;
        case LookupPane::test_bottom:
            return w.test_bottom;
    }
    return nullptr;
}

bool starts_bulgarian_road(char c) {
    return is_member(ascii_cyrillic, c) || RUSSIAN_ONLY.find(c) != std::string_view::npos;
}

// Two characters are tested, so one leading sign does not hide a Latin phrase: "(to go" becomes
// "(to_go" and gives 2.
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
    // The pane's length decides, not selection.size(): 255 passes, 256 is refused, and so is 0.
    if (selection_length < 1 || selection_length >= LOOKUP_SELECTION_LIMIT) {
        r.outcome = LookupOutcome::too_big;
        return r;
    }
    std::string key(selection);
    // CR and LF count singly, so one CR LF pair at the end gives line_ends 2.
    while (!key.empty() && (key.back() == '\r' || key.back() == '\n')) {
        key.pop_back();
        ++r.line_ends;
    }
    remove_extra_spaces(key);
    // Must be read before clean_key, which removes the stress marks.
    r.stressed = key.find(STRESS_MARK) != std::string::npos;
    clean_key(key);
    // A selection of quotes, marks or a note alone leaves nothing to look up.
    if (key.empty()) return r;
    r.latin_key = latin_at(key, 0) || latin_at(key, 1);
    r.words = latin_phrase_key(key);
    r.key = std::move(key);
    // 30 words still take a road, 31 do not; a key that is not Latin counts as one word.
    if (r.words > LOOKUP_MAX_WORDS)
        r.outcome = LookupOutcome::status_only;
    else
        r.outcome = starts_bulgarian_road(r.key.front()) ? LookupOutcome::bulgarian
                                                         : LookupOutcome::english;
    return r;
}

bool in_test_window(LookupSource from) {
    return from == LookupSource::test_left || from == LookupSource::test_top ||
           from == LookupSource::test_word || from == LookupSource::test_other;
}

bool in_info_window(LookupSource from) {
    return from == LookupSource::info_top || from == LookupSource::info_bottom ||
           from == LookupSource::info_other;
}

// Later tests override earlier ones, so the test-window rule beats the info-window rule.
lookup_panes choose_lookup_panes(LookupSource from, bool print_down, const lookup_windows& w) {
    lookup_panes p;
    const bool info = platform::is_window(w.info);
    if (print_down) {
        p.primary_is = LookupPane::text_bottom;
        if (info)
            p.primary_is =
                from == LookupSource::info_bottom ? LookupPane::info_top : LookupPane::info_bottom;
        if (in_test_window(from) && from != LookupSource::test_left)
            p.primary_is = LookupPane::test_left;
        if (from == LookupSource::text_bottom && !info) p.stop = true;
    } else {
        p.primary_is = LookupPane::text_left;
    }
    p.citation_is = LookupPane::text_bottom;
    if (from == LookupSource::test_top || from == LookupSource::test_word)
        p.citation_is = LookupPane::test_bottom;
    if (from == LookupSource::text_bottom) p.citation_is = LookupPane::info_bottom;
    p.primary = pane_of(w, p.primary_is);
    p.citation = pane_of(w, p.citation_is);
    return p;
}

std::u16string lookup_box_nothing_found(std::u16string_view box_text) {
    // A text of blanks alone gives npos, which substr would throw on; the minimum turns it into
    // the size.
    const std::size_t start = std::min(box_text.find_first_not_of(u' '), box_text.size());
    std::u16string_view text = box_text.substr(start);
    if (text.empty() || !is_member(ascii_cyrillic, utf16_to_cp1251(text.substr(0, 1)).front()))
        return {};
    // Without a line end the limit applies: 70 characters on one line are cut to 64.
    text = text.substr(0, std::min(text.find_first_of(u"\r\n"), LOOKUP_BOX_QUOTED));
    return u"Нищо не е намерено за „" + std::u16string(text) + u"“.";
}
