// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/result_clicks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "dictionary/selection_lookup.h"
#include "engine/finding_colour.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "stress/word/stress_log.h"
#include "ui/text_files.h"
#include "ui/window_state.h"

namespace {

using platform::EVENT_CHANGE;
using platform::EVENT_SELECTION;

// Colours the handler writes.
constexpr std::uint32_t COLOUR_NUMBER_CLICKED = 0xFF5500;
constexpr std::uint32_t COLOUR_FINISHED = 0xC3C3C3;
constexpr std::uint32_t COLOUR_NO_SUGGESTIONS_KEY = 0x7F7FFF;
constexpr std::uint32_t COLOUR_REPLACED = 0x00A900;

// The longest report line a click reads, in characters.
constexpr int REPORT_LINE_MAX = 1'023;
constexpr int LOOKUP_CALLER = 7;
// The number of lines left above a match when the text pane is scrolled to it.
constexpr int SHOW_MATCH_ON_LINE = 10;
// The number of tried matches of a bare fragment between two calls of unfreeze2.
constexpr int FRAGMENT_PUMP_EVERY = 1'000;

constexpr char16_t GRAVE = u'`';
// In a fragment key of the report this character marks a line end of the text, and the next
// constant a tab; fragment_text turns both back.
constexpr char16_t MIDDLE_DOT = u'\u00B7';
constexpr char16_t ANGLE = u'\u203A';

// The keys of punctuation findings, in Windows-1251.
const std::array<std::string_view, 66> PUNCTUATION_KEYS = {"!\x97",
                                                           "?\x97",
                                                           ",\x97",
                                                           ".\x97",
                                                           "\x97!",
                                                           "\x97?",
                                                           "\x97,",
                                                           "\x97.",
                                                           "\x97\x97",
                                                           "\x96\x96",
                                                           "--",
                                                           "\x97\x96",
                                                           "\x97-",
                                                           "\x96-",
                                                           "\x96\x97",
                                                           "-\x97",
                                                           "-\x96",
                                                           ",,",
                                                           ",-",
                                                           ",?",
                                                           "?,",
                                                           ",!",
                                                           "!,",
                                                           ",:",
                                                           ":,",
                                                           ":-",
                                                           ":\x96",
                                                           ":\x97",
                                                           "::",
                                                           "\x85\x85",
                                                           "\x85\x85\x85",
                                                           "\x85\x85\x85\x85",
                                                           "\x85\x85\x85\x85\x85",
                                                           "$",
                                                           ",\"",
                                                           ",\x93",
                                                           ",\xBB",
                                                           "\x84,",
                                                           "\xAB,",
                                                           "`",
                                                           "\x95",
                                                           "\xB0",
                                                           "^",
                                                           "#",
                                                           "{",
                                                           "}",
                                                           "~",
                                                           "<",
                                                           ">",
                                                           "@",
                                                           "\xA6",
                                                           "|",
                                                           "\xB7",
                                                           "\xB6",
                                                           "&",
                                                           "\xA7",
                                                           "\x86",
                                                           "\xA4",
                                                           "\x8B",
                                                           "\x9B",
                                                           "\xBA",
                                                           "\xB1",
                                                           "\x88",
                                                           "\xA9",
                                                           "\xB9",
                                                           "\xA0"};

bool letter_or_digit(char16_t c) {
    return is_member(ascii_latin_cyrillic_rus_digit, static_cast<char>(utf16_to_cp1251(c)));
}

// A character that joins a match to a word for the "not glued" test.
bool word_char(char16_t c) { return is_member(ascii_word, static_cast<char>(utf16_to_cp1251(c))); }

bool status(std::u16string_view text) {
    // Without the label nothing is shown and the result is false.
    if (!platform::is_window(hBigLabel)) return false;
    hBigLabel->set_caption(text);
    return true;
}

void result_oops(std::u16string_view text) {
    platform::message_box(hBig, text, u"Oops!", platform::MB_ICONERROR);
}

// Takes the key as the report prints it, not the search form with a line end in it, which would
// break the message.
void two_lines_box(std::u16string_view key) {
    result_oops(u"\"" + std::u16string(key) +
                u"\" е на два реда, коригирайте го ръчно в десния панел.");
}

// Colours a range of the result pane with its notifications off; the selection stays where the
// click put it.
void colour(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t c,
            bool bold) {
    // set_event_mask returns the mask it replaces, and the last line puts that one back. The
    // handlers below use the same pattern around their own changes to a pane.
    const std::uint32_t mask = pane->set_event_mask(0);
    platform::CharFormat f;
    f.colour = c;
    f.bold = bold;
    pane->set_format(start, end, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, f);
    pane->set_event_mask(mask);
}

bool same_ignoring_case(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold_for_search(a[i]) != fold_for_search(b[i])) return false;
    }
    return true;
}

// The count of a key's line: the number two places after the key's end, or 0.
int occurrence_count(std::string_view line, int key_end) {
    // In "1. foo  3 -> bar" the key ends at 6, so the count is read at 8 and gives 3. A line with
    // no digit at that place gives 0.
    const auto at = static_cast<std::size_t>(key_end) + 2;
    if (at >= line.size() || !is_digit(line[at])) return 0;
    return std::atoi(std::string(line.substr(at)).c_str());
}

void log_correction(std::string_view key, std::string_view alt, int count) {
    // The count is printed from 2 upwards. A count of 1 is tallied but not shown, and a count of
    // 0, for a line without a number, leaves both counters alone.
    if (count >= 2) {
        gl_log += std::string(key) + " -> " + std::string(alt) + " (" + std::to_string(count) +
                  " \xEF\xFA\xF2\xE8)\r\n";  // "пъти"
    } else {
        gl_log += std::string(key) + " -> " + std::string(alt) + "\r\n";
    }
    if (count > 0) {
        // gl_log_ct counts the corrections and gl_log_ct2 the occurrences they cover: a line with
        // count 3 adds 1 and 3.
        gl_log_ct += 1;
        gl_log_ct2 += count;
    }
}

// The tests that turn a match away (the search then goes on after it).
struct match_rules {
    // Set in stress mode: a match with a grave accent or an apostrophe right beside it is turned
    // away.
    bool stress;
    bool spaced_word;  // the key holds a blank and begins and ends with a letter or a digit
    // The key is exactly "..", which must not match the start of three dots.
    bool two_dots;
    bool bare_fragment;  // a fragment key without letters or digits
};

bool rejected(std::u16string_view text, int at, int len, const match_rules& r) {
    // At the edges of the text the missing neighbour is a NUL character, so the tests below need
    // no bounds checks of their own.
    const char16_t before = at > 0 ? text[static_cast<std::size_t>(at - 1)] : u'\0';
    const auto end = static_cast<std::size_t>(at + len);
    const char16_t after = end < text.size() ? text[end] : u'\0';
    if (r.stress && (before == GRAVE || before == u'\'' || after == GRAVE || after == u'\''))
        return true;
    // A key with a blank is searched without the whole-word flag, so this test stands in for it:
    // "in a" must not match inside "in an".
    if (r.spaced_word && (letter_or_digit(before) || letter_or_digit(after))) return true;
    // In "..." the match at 0 has a third dot at index 2 and is rejected; the search goes on from
    // 2, where a single dot is left.
    if (r.two_dots && static_cast<std::size_t>(at) + 2 < text.size() &&
        text[static_cast<std::size_t>(at) + 2] == u'.')
        return true;
    if (r.bare_fragment && (word_char(before) || word_char(after))) return true;
    return false;
}

// The next acceptable match of the key from `from`, or -1.
int search_key(std::u16string_view text, std::u16string_view key, int from, int flags,
               const match_rules& rules) {
    int tried = 0;
    // After a rejected match the search goes on behind it, by the key's whole length, so
    // overlapping matches are not tried.
    for (int at = find_text(text, key, from, flags); at >= 0;
         at = find_text(text, key, at + static_cast<int>(key.size()), flags)) {
        // Counted only for bare fragments, which consist of signs and blanks and can be tried very
        // often in a long text.
        if (rules.bare_fragment && ++tried % FRAGMENT_PUMP_EVERY == 0) unfreeze2();
        if (!rejected(text, at, static_cast<int>(key.size()), rules)) return at;
    }
    return -1;
}

std::u16string fragment_text(std::u16string text) {
    // Each character is replaced by one other, so the length and the offsets in the text stay the
    // same.
    for (char16_t& c : text) {
        if (c == MIDDLE_DOT) c = platform::LINE_END;
        if (c == ANGLE) c = u'\t';
    }
    return text;
}

}  // namespace

// ---- the report line ----

report_line_parts parse_report_line(std::string_view line, int offset) {
    // Splits a report line around the clicked offset. In "1. foo  3 -> bar | baz" a click at 14
    // gives key_start 3, key_end 6 and alt_start 13; a click at 20 gives alt_start 19, and a click
    // on the key leaves alt_start at -1.
    report_line_parts parts;
    const int n = static_cast<int>(line.size());
    // Reading outside the line gives NUL, so the tests below may look a few places ahead or back
    // without checking the bounds.
    const auto at = [&](int i) {
        return i >= 0 && i < n ? line[static_cast<std::size_t>(i)] : '\0';
    };
    // The running number must begin the line. A key that itself contains something like "3. " is
    // not cut there, because the characters before the 3 are not all digits.
    const auto leading_digits_to = [&](int last) {
        for (int i = 0; i <= last; ++i) {
            if (!is_digit(at(i))) return false;
        }
        return true;
    };
    const std::size_t arrow = line.find(" -> ");
    // The offset is brought into the line; an empty line gives 0 and ends the walk at once.
    int p = std::clamp(offset, 0, std::max(n - 1, 0));
    for (;;) {
        // The walk goes left from the click until it meets the blank after the running number, or
        // the start of the line if there is none.
        if (p >= 2 && at(p) == ' ' && at(p - 1) == '.' && is_digit(at(p - 2)) &&
            leading_digits_to(p - 2)) {
            parts.key_start = p + 1;
            break;
        }
        if (p == 0) {
            parts.key_start = 0;
            break;
        }
        --p;
        // A blank after ">" or "|" starts an alternative, but only to the right of the first
        // arrow, so the same signs inside a key do not count. The first one met on the way left is
        // kept: it belongs to the alternative that was clicked.
        if (at(p) == ' ' && (at(p - 1) == '>' || at(p - 1) == '|') && arrow != std::string::npos &&
            static_cast<int>(arrow) < p && parts.alt_start < 0)
            parts.alt_start = p + 1;
    }
    // The key runs up to the arrow, or to the end of the line when it has none. A count may still
    // be attached to it at this point.
    int e = parts.key_start;
    while (e < n && at(e) != '\r' && at(e) != '\0' &&
           !(at(e) == ' ' && at(e + 1) == '-' && at(e + 2) == '>'))
        ++e;
    int q = e;
    while (q > parts.key_start && is_digit(at(q - 1))) --q;
    // Trailing digits are a count only if exactly two blanks stand before them. "foo  3" is cut to
    // "foo", while "page 95", with one blank, stays whole.
    if (q < e && q - 2 >= parts.key_start && at(q - 1) == ' ' && at(q - 2) == ' ' &&
        (q - 3 < parts.key_start || at(q - 3) != ' '))
        e = q - 2;
    parts.key_end = e;
    // Without a running number to the left of the click, the click may have hit the number itself:
    // digits, a dot and a blank at the start of the line.
    if (parts.key_start == 0) {
        int d = 0;
        while (is_digit(at(d))) ++d;
        parts.number_click = d > 0 && at(d) == '.' && at(d + 1) == ' ';
    }
    return parts;
}

int alternative_end(std::string_view line, int alt_start) {
    const int n = static_cast<int>(line.size());
    // An alternative ends before " |" or " (", at a line end or with the line. In "1. foo  3 ->
    // bar | baz" the one that starts at 13 ends at 16.
    for (int i = alt_start; i < n; ++i) {
        const char c = line[static_cast<std::size_t>(i)];
        if (c == '\0' || c == '\r') return i;
        if (c == ' ' && i + 1 < n &&
            (line[static_cast<std::size_t>(i) + 1] == '|' ||
             line[static_cast<std::size_t>(i) + 1] == '('))
            return i;
    }
    return n;
}

bool is_punctuation_key(std::string_view key) {
    return std::find(PUNCTUATION_KEYS.begin(), PUNCTUATION_KEYS.end(), key) !=
           PUNCTUATION_KEYS.end();
}

int search_flags(std::string_view key, bool fragment) {
    // Whole-word matching would fail for keys made of signs or holding blanks, so these are
    // searched literally with the case respected. rejected then makes up for the missing word test
    // where it matters.
    const bool searched_as_is =
        fragment || key.find_first_of(" \t.;\x96\xAD\x1F") != key.npos || is_punctuation_key(key);
    if (searched_as_is) return FIND_DOWN | FIND_MATCH_CASE;
    constexpr int all = FIND_DOWN | FIND_WHOLE_WORD | FIND_MATCH_CASE;
    // Stress mode comes before the options below, so they cannot relax the case there.
    if (gl_STRESS_MODE != 0) return all;
    // A key that begins with a Cyrillic letter follows the TREAT_AS_UNKNOWN options and other keys
    // the ENGLIST ones. In both groups the case is ignored only when the first option is on and
    // its case option is off.
    if (!key.empty() && is_member(ascii_cyrillic_rus, key[0]))
        return gl_TREAT_AS_UNKNOWN != 0 && gl_TREAT_AS_UNKNOWN_CASE == 0
                   ? FIND_DOWN | FIND_WHOLE_WORD
                   : all;
    return gl_ENGLIST_ALL != 0 && gl_ENGLIST_CASE == 0 ? FIND_DOWN | FIND_WHOLE_WORD : all;
}

// ---- the click ----

void result_pane_clicked() {
    // Handles one click on a finding. The colour under the click decides whether it counts, the
    // line gives the key and perhaps an alternative, and the alternative is adopted or put in
    // place of the key selected in the text pane. Then the next occurrence of the key is selected
    // there. Repeated clicks on one line thus walk through its occurrences, with gl_word_start and
    // gl_search_start holding the place between clicks.
    platform::Pane* const left = hBigReLeft;
    platform::Pane* const right = hBigReRight;
    if (!platform::is_window(left) || !platform::is_window(right)) return;
    // The selection changes made below would otherwise be reported as new clicks. The next button
    // press in this pane turns the notification on again.
    left->set_event_mask(left->event_mask() & ~EVENT_SELECTION);

    // 2, 3. the colour at the click decides; a drag only empties the status line
    const platform::Range click = left->selection();
    const std::uint32_t clicked_colour = left->format_at(click.start).colour;
    const ClickClass cls = click_class(clicked_colour);
    if (cls == ClickClass::inert) return;
    const bool adopting = cls == ClickClass::adopt || gl_ALLWAYS_SUGGEST != 0;
    status(u"");
    if (left->length() == 0 || click.start != click.end) return;

    // 4, 5. the character and the line under the click
    const std::int32_t pos = click.start;
    // A click behind the last character or on a line end hits no finding.
    if (pos >= left->length() || left->text_range(pos, pos + 1)[0] == platform::LINE_END) return;
    const std::u16string all = left->text();
    // Looks for the last line end before the click: in a text with a line end at 2, a click at 4
    // gives line_start 3. The first line has none before it and starts at 0.
    const std::size_t cr_before =
        std::u16string_view(all).substr(0, static_cast<std::size_t>(pos)).rfind(platform::LINE_END);
    const auto line_start =
        static_cast<std::int32_t>(cr_before == std::u16string::npos ? 0 : cr_before + 1);
    std::size_t line_end = all.find(platform::LINE_END, static_cast<std::size_t>(line_start));
    if (line_end == std::u16string::npos) line_end = all.size();
    line_end = std::min(line_end, static_cast<std::size_t>(line_start) + REPORT_LINE_MAX);
    // The two copies of the line hold the same characters, so that their indexes agree.
    const std::u16string lineW = all.substr(static_cast<std::size_t>(line_start),
                                            line_end - static_cast<std::size_t>(line_start));
    // A character without a place in Windows-1251 becomes one byte 0x7F, so an index found in line
    // holds for lineW too and, with line_start added, for the pane.
    const std::string line = utf16_to_cp1251_default(lineW, '\x7F');
    const int offset = pos - line_start;

    // The key, the alternative, the search state, the running number
    const report_line_parts parts = parse_report_line(line, offset);
    if (gl_word_start == 0) {
        gl_word_start = line_start;
    } else if (gl_word_start != line_start) {
        gl_word_start = line_start;
        // Another line means another key, so its search begins at the top of the text. A second
        // click on the same line leaves the position alone and goes on to the next occurrence.
        gl_search_start = 0;
    }
    if (parts.key_start == 0 && parts.number_click) {
        // For "12. word" the dot is at 2 and the range 0 to 3 is coloured. The click ends here:
        // the clipboard and the text pane are not touched.
        const auto dot = static_cast<std::int32_t>(line.find('.'));
        colour(left, line_start, line_start + dot + 1, COLOUR_NUMBER_CLICKED, true);
        left->set_event_mask(left->event_mask() & ~EVENT_SELECTION);
        return;
    }
    const std::string K = line.substr(static_cast<std::size_t>(parts.key_start),
                                      static_cast<std::size_t>(parts.key_end - parts.key_start));
    std::u16string K1 = lineW.substr(static_cast<std::size_t>(parts.key_start), K.size());
    // K2 keeps the key as printed for the message boxes, while K1 is turned into the form to
    // search for.
    const std::u16string K2 = K1;
    const std::int32_t key_from = line_start + parts.key_start;
    const std::int32_t key_to = key_from + static_cast<std::int32_t>(K.size());

    // Characters after which the text has a line break
    for (std::size_t i = 1; i + 1 < K1.size(); ++i) {
        const std::uint32_t c = left->format_at(key_from + static_cast<std::int32_t>(i)).colour;
        if (c == COLOUR_FAULT_CHAR || c == COLOUR_FAULT_CHAR_WEAK) {
            // The coloured character is followed by a line end in the text. If the character at
            // index 1 of the key has that colour, index 2 of K1 becomes the line end, so that the
            // search can match across the two lines. Only the first such place is handled.
            K1[i + 1] = platform::LINE_END;
            break;
        }
    }
    // Fragment keys
    bool fragment = false;
    // A fragment is printed between bars, "|...|". The bars are taken off K1 but stay in K and in
    // the range key_from to key_to, which still covers them in the report.
    if (K1.size() > 2 && K1.front() == u'|' && K1.back() == u'|') {
        K1 = fragment_text(K1.substr(1, K1.size() - 2));
        fragment = true;
    }
    // Asked after both conversions, so it covers line ends from a coloured character and from a
    // fragment alike.
    const bool key_has_cr = K1.find(platform::LINE_END) != std::u16string::npos;

    // The key goes on to the lookup box, the Input dialog and the clipboard
    if (maintainer_mode() && platform::is_window(hAddReShort)) {
        // With the mask at 0 the box does not report this text as typed by the user.
        const std::uint32_t m = hAddReShort->set_event_mask(0);
        hAddReShort->set_text(K1);
        hAddReShort->set_event_mask(m);
    }
    if (platform::is_window(hInput) && platform::is_window(hInputRe1)) hInputRe1->set_text(K1);
    CopyToClipboard(K1);

    // The alternative
    std::int32_t target_from = key_from;
    std::int32_t target_to = key_to;
    std::string T;
    bool adopted_alternative = false;
    if (parts.alt_start >= 0) {
        const int alt_end = alternative_end(line, parts.alt_start);
        T = line.substr(static_cast<std::size_t>(parts.alt_start),
                        static_cast<std::size_t>(alt_end - parts.alt_start));
        const std::u16string T16 = cp1251_to_utf16(T);
        target_from = line_start + parts.alt_start;
        target_to = target_from + static_cast<std::int32_t>(T.size());
        // Adopting needs a grave accent in the alternative. Others are handled as replacements
        // even when the colour or the option asks for adopting.
        adopted_alternative = adopting && T.find('`') != std::string::npos;
        // The colours change only if add_to_log2 returns 1. With another result the alternative
        // still counts as adopted, so the text is not replaced below.
        if (adopted_alternative && add_to_log2(K, T, 1, hBigLabel) == 1) {
            colour(left, key_from, key_to, COLOUR_FINISHED, true);
            colour(left, target_from, target_to, COLOUR_ADOPTED_ALTERNATIVE, true);
        }
        if (same_ignoring_case(T16, u"no suggestions")) {
            // A key with a line end would break the one-line report entry, so the user is told to
            // correct it by hand.
            if (key_has_cr) {
                two_lines_box(K2);
            } else {
                // The key takes the place of "no suggestions", in the colour of a replaced one.
                const std::uint32_t m = left->set_event_mask(0);
                left->set_selection(target_from, target_to);
                platform::CharFormat f;
                f.colour = COLOUR_NO_SUGGESTIONS_KEY;
                f.bold = true;
                left->replace_selection_formatted(
                    K1, false, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, f);
                left->set_event_mask(m);
                // The key and the words it replaced may differ in length: a key of 5 characters
                // ends the target 5 after target_from. The selection below relies on this.
                target_to = target_from + static_cast<std::int32_t>(K1.size());
            }
        } else if (K1 == T16) {
            result_oops(
                u"Предложението \"" + K1 +
                u"\" е еднакво с думата. Изключете \"On\" и коригирайте ръчно предложението. "
                u"После включете \"On\" и опитайте пак");
        } else if (!adopted_alternative) {
            const platform::Range sel = right->selection();
            // The text is replaced only when its selection is exactly the key, as an earlier click
            // on this line leaves it. Without that, the click just goes on to search.
            if (right->text_range(sel.start, sel.end) == K1 && sel.start != sel.end) {
                // An ordinary alternative has no line end, so putting it in would join the two
                // lines. A fragment carries its line ends in its own signs, which fragment_text
                // turns back.
                if (key_has_cr && !fragment) {
                    two_lines_box(K2);
                } else {
                    // A change notification runs the command of the text pane; it is held back
                    // while the program itself writes the replacement.
                    const std::uint32_t m =
                        right->set_event_mask(right->event_mask() & ~EVENT_CHANGE);
                    platform::CharFormat green;
                    green.colour = COLOUR_REPLACED;
                    right->replace_selection_formatted(
                        fragment ? fragment_text(T16) : T16, true,
                        platform::FORMAT_COLOUR | platform::FORMAT_BOLD, green);
                    right->set_event_mask(m);
                }
            }
        }
    }

    // The target shown in the result pane
    left->set_selection(target_from, target_to);
    left->hide_selection(false);
    if (gl_PRINT_DOWN != 0) {
        const std::int8_t say = gl_say_word;
        // The look-up runs with gl_say_word at 0, and the user's value is put back right after it.
        gl_say_word = 0;
        click_hook.GetCleanToken(left, LOOKUP_CALLER);
        gl_say_word = say;
    }

    // The next occurrence of the key in the text pane
    const int flags = search_flags(K, fragment);
    // The notifications of the text pane stay off until the end of the function. No return may be
    // added between here and the line that restores right_mask.
    const std::uint32_t right_mask = right->set_event_mask(0);
    // The context search takes the whole-word flag from the key's own search but the case from its
    // own option.
    if (gl_SHOW_CONTEXT != 0)
        click_hook.print_context(
            K1, right,
            1 | (flags & FIND_WHOLE_WORD) | (gl_CONTEXT_CASE_SENSITIVE != 0 ? FIND_MATCH_CASE : 0),
            fragment);
    // Read only now, because a replacement above may have changed the text and moved the offsets.
    const std::u16string text = right->text();
    match_rules rules{};
    rules.stress = gl_STRESS_MODE != 0;
    rules.spaced_word = K.find(' ') != std::string::npos && !K.empty() &&
                        is_member(ascii_latin_cyrillic_rus_digit, K.front()) &&
                        is_member(ascii_latin_cyrillic_rus_digit, K.back());
    rules.two_dots = K == "..";
    // For a fragment of signs and blanks the neighbours are tested, since no whole-word flag
    // guards it.
    rules.bare_fragment = fragment && HasLatinCyrillicRusDigit(K) == 0 && !rules.two_dots;
    const int found = search_key(text, K1, gl_search_start, flags, rules);
    if (found >= 0) {
        const int end = found + static_cast<int>(K1.size());
        // The next click on this line searches from behind this match.
        gl_search_start = end;
        right->set_selection(found, end);
        right->hide_selection(false);
        // Counts the line ends before the match. The pane goes to the top first, so the scroll
        // starts from a known place: with 25 line ends it moves 15 lines down and leaves ten above
        // the match.
        const auto line = static_cast<std::int32_t>(
            std::count(text.begin(), text.begin() + found, platform::LINE_END));
        right->scroll_to_top();
        right->scroll_lines(line - SHOW_MATCH_ON_LINE);
        click_hook.find_bg_part();
    } else {
        // No occurrence left: the search starts again from the beginning
        gl_search_start = 0;
        gl_word_start = 0;
        const platform::Range sel = right->selection();
        const std::u16string selected = right->text_range(sel.start, sel.end);
        // The key is still selected from the last match, or nothing is selected: the occurrences
        // are used up and the status line says so. A different selection gets a message box.
        if (selected == K1 || sel.start == sel.end) {
            // After an adopted alternative the status line is left alone, as add_to_log2 was given
            // the same label.
            if (!(adopted_alternative && parts.alt_start >= 0))
                status(std::u16string(gl_lang[40]) + u" \"" + K1 + u"\" " +
                       std::u16string(gl_lang[41]));
            // With nothing left selected in the text the finding is done, and both key and
            // alternative take the finished colour.
            if (sel.start == sel.end) {
                colour(left, target_from, target_to, COLOUR_FINISHED, true);
                colour(left, key_from, key_to, COLOUR_FINISHED, true);
                // A correction is logged when an alternative was clicked, with the count printed
                // in the report line. A click on the key alone has no correction to log.
                if (!maintainer_mode() && gl_SPELL_CHECKER_LOG != 0 && parts.alt_start >= 0)
                    log_correction(K, T, occurrence_count(line, parts.key_end));
            }
        } else {
            result_oops(K1 + u" " + std::u16string(gl_lang[42]));
        }
    }

    // The focus back to the result pane
    SetFocusKIV(left);
    if (!K.empty() && is_digit(K.front()) && K.back() == '.') left->hide_selection(true);
    right->set_event_mask(right_mask);
    left->set_event_mask(left->event_mask() & ~EVENT_SELECTION);
}

// ---- the panes' notifications ----

namespace {

// A result pane saved as "<name>.rtf" may have its text pane beside it as "<name>_right.rtf".
void load_right_companion() {
    const std::u16string& path = gl_droppedW;
    // "a.rtf" leads to "a_right.rtf". A path with another ending, or one whose companion cannot be
    // opened, leaves the text pane as it is.
    if (path.size() <= 4 || !path.ends_with(u".rtf")) return;
    const std::u16string companion = path.substr(0, path.size() - 4) + u"_right.rtf";
    std::ifstream in(fs_pathw(companion), std::ios::binary);
    if (!in || !platform::is_window(hBigReRight)) return;
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Loading the companion must not be reported as an edit of the text, so the mask is 0 until
    // the text is in and the caret is at the start.
    const std::uint32_t mask = hBigReRight->set_event_mask(0);
    StreamRtfStringIntoRichEdit(rtf, hBigReRight);
    move_carret_to_the_start(hBigReRight);
    hBigReRight->set_event_mask(mask);
}

void drop_on(platform::Pane& pane) {
    for (const std::u16string& path : pane.dropped_files()) {
        // The first file the hook accepts ends the drop; those after it are not tried.
        if (!click_hook.dropped_file(&pane, path)) continue;
        if (&pane == hBigReLeft) {
            pane.scroll_to_end();
            load_right_companion();
        }
        return;
    }
}

}  // namespace

void text_window_pane_event(platform::Pane& pane, platform::PaneEvent event) {
    using platform::PaneEvent;
    if (event == PaneEvent::button_up) hReFocus = &pane;
    if (&pane == hBigReLeft) {
        switch (event) {
            case PaneEvent::button_down:
                // This arms the pane for one click: result_pane_clicked runs on the selection
                // notification and takes it away again.
                pane.set_event_mask(pane.event_mask() | EVENT_SELECTION | EVENT_CHANGE);
                break;
            case PaneEvent::selection:
                result_pane_clicked();
                break;
            case PaneEvent::drop_files:
                drop_on(pane);
                break;
            default:
                break;
        }
        return;
    }
    const bool text_pane = &pane == hBigReRight;
    // The text pane and the bottom pane share the code below; other panes are ignored.
    if (!text_pane && &pane != hBigReBot) return;
    switch (event) {
        case PaneEvent::change:
            if (text_pane) text_window_commands().dispatch(ID_TEXT_PANE);
            break;
        case PaneEvent::button_down: {
            const platform::Range sel = pane.selection();
            // The selection at the press is kept so that the release can tell whether the mouse
            // changed it.
            gl_onbuttondown_min = sel.start;
            gl_onbuttondown_max = sel.end;
            if (text_pane) {
                // Without the real-time check, changes of the text need no report.
                if (gl_REAL_TIME == 0) pane.set_event_mask(pane.event_mask() & ~EVENT_CHANGE);
                pane.hide_selection(false);
            }
            break;
        }
        case PaneEvent::button_up: {
            const platform::Range sel = pane.selection();
            // A look-up follows only when the selection differs from the one at the press, so a
            // click that changes nothing looks nothing up.
            if (sel.start != gl_onbuttondown_min || sel.end != gl_onbuttondown_max)
                click_hook.GetCleanToken(&pane, LOOKUP_CALLER);
            break;
        }
        case PaneEvent::selection:
            // While one of the three views is on, selecting in the text pane makes the selection
            // of the bottom pane visible as well.
            if (text_pane &&
                (gl_MACHINE_TRANSLATION == 1 || gl_SHOW_CONTEXT == 1 ||
                 gl_CORPUS_TRANSLATION == 1) &&
                platform::is_window(hBigReBot))
                hBigReBot->hide_selection(false);
            break;
        case PaneEvent::drop_files:
            // Runs before the files are tried, so also when none of them is accepted.
            if (text_pane) boxes_for_a_loaded_text();
            drop_on(pane);
            break;
        case PaneEvent::double_click:
            break;
    }
}

namespace {
void no_lookup(platform::Pane*, int) {}
void no_context(std::u16string_view, platform::Pane*, int, bool) {}
void no_alignment() {}
}  // namespace

// Hooks with which look-up, context and alignment do nothing, while dropped files still reach
// dropped_file.
click_hooks click_standins() { return {no_lookup, no_context, no_alignment, dropped_file}; }

void lookup_pane_event(platform::Pane& pane, platform::PaneEvent event, int caller) {
    // The press and release logic of the text pane for other windows. It shares the two globals
    // with the text window, so a release is compared with the latest press in whichever pane
    // handled here or there.
    if (event == platform::PaneEvent::button_down) {
        const platform::Range r = pane.selection();
        gl_onbuttondown_min = r.start;
        gl_onbuttondown_max = r.end;
        pane.hide_selection(false);
    } else if (event == platform::PaneEvent::button_up) {
        const platform::Range r = pane.selection();
        if (r.start != gl_onbuttondown_min || r.end != gl_onbuttondown_max)
            click_hook.GetCleanToken(&pane, caller);
        hReFocus = &pane;
    }
}

entry_echoes open_entry_echoes() {
    // Copies the window handles as they are at the moment of the call, so the result should not be
    // kept while windows open and close.
    entry_echoes e;
    e.short3 = hAddReShort3;
    e.long_pane = hAddReLong;
    e.bulgarian = hAddReBg;
    e.update_after_add = hAddUpdateDefAfterAdd;
    e.live = hLiveRe;
    e.info = hInfo;
    e.info_top = hInfoReTop;
    e.info_bottom = hInfoReBot;
    return e;
}

lookup_windows open_lookup_windows() {
    // text_window_lookup fills in the part of the text window; the lines below add the other
    // windows from their handles.
    lookup_windows w =
        text_window_lookup(hBig, hBigReRight, hBigReLeft, hBigReBot, hBigLabel, hBigLabelUp);
    w.echoes = open_entry_echoes();
    w.info = w.echoes.info;
    w.info_top = w.echoes.info_top;
    w.info_bottom = w.echoes.info_bottom;
    w.machine = hMachine;
    w.machine_pane = hMachineRe;
    w.machine_filter = hMachineReFilter;
    w.test = hTest;
    w.test_left = hTestReLeft;
    w.test_bottom = hTestReBot;
    w.test_label = hTestLabelBot;
    w.bulgarian_text = hBgText;
    // True only when the token array exists and holds nothing, its end being equal to its start.
    // An array that was not made gives false.
    w.bulgarian_tokens_empty = sen_floor2 != nullptr && sen_nd2 == sen_floor2;
    w.bulgarian_text_pane = hBgTextRe;
    w.bulgarian_text_label = hBgTextLabel;
    w.replace = hRepl;
    w.replace_copy = hReplCopy;
    w.replace_find = hReplReFind;
    w.main_short = hAddReShort;
    w.main_long = hAddReLong;
    w.main_hyphen = hAddReHyphen;
    w.input = hInput;
    w.input_first = hInputRe1;
    w.input_second = hInputRe2;
    w.input_type = hInputEdit1;
    return w;
}

LookupSource lookup_source_of(const platform::Pane* pane) {
    // This test has to come first: the handle of a closed window may be null too, and a null pane
    // would then be taken for one of its panes.
    if (pane == nullptr) return LookupSource::other;
    if (pane == hBigReRight) return LookupSource::text_right;
    if (pane == hBigReLeft) return LookupSource::text_left;
    if (pane == hBigReBot) return LookupSource::text_bottom;
    if (pane == hInfoReTop) return LookupSource::info_top;
    if (pane == hInfoReBot) return LookupSource::info_bottom;
    if (pane == hMachineRe) return LookupSource::machine;
    if (pane == hTestReLeft) return LookupSource::test_left;
    if (pane == hTestReTop) return LookupSource::test_top;
    if (pane == hTestReWord) return LookupSource::test_word;
    if (pane == hBgTextRe) return LookupSource::bulgarian_text;
    // The named panes are tested above, so this catches the remaining ones of the info window. The
    // null test keeps a pane without a parent from matching a window that is not open.
    if (hInfo != nullptr && pane->parent() == hInfo) return LookupSource::info_other;
    if (hTest != nullptr && pane->parent() == hTest) return LookupSource::test_other;
    return LookupSource::other;
}

void GetCleanToken(platform::Pane* source, int) {
    // The caller number is not used: the source follows from the pane itself, and the window
    // handles are gathered anew for each look-up.
    look_up_selection(source, lookup_source_of(source), open_lookup_windows());
}
