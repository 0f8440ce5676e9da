// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/pane_colour.h"

#include <algorithm>
#include <string>

#include "foundation/text/case_tables.h"
#include "foundation/base/encoding.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"

using platform::CharFormat;
using platform::Pane;

namespace {

// Formats ranges of a pane, in two layers for dictionary articles: the finders scan a string and
// return offsets into it, and the colourers add `base` to those offsets and pass each range to
// mark. The string must therefore match the pane unit for unit from `base` on. Formatting works by
// selecting, so these calls move the pane's selection; only CapitalizeRE puts the earlier one
// back. The ColorRangeOn pair also silences the pane's notifications, which the article colourers
// do not.
constexpr std::size_t npos = std::u16string_view::npos;

// I. II. III. IV. V. VI. VII. VIII. IX. with their full stop and blank; X? and on take 3.
constexpr std::int32_t roman_lengths[] = {2, 3, 4, 3, 2, 3, 4, 5, 3};
constexpr std::int32_t roman_length_from_ten = 3;

CharFormat format_of(std::uint32_t colour, std::uint32_t effects) {
    CharFormat f;
    f.colour = colour;
    f.bold = (effects & EFFECT_BOLD) != 0;
    f.underline = (effects & EFFECT_UNDERLINE) != 0;
    f.italic = (effects & EFFECT_ITALIC) != 0;
    return f;
}

void colour_range(Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t mask,
                  std::uint32_t colour, std::uint32_t effects, bool hide) {
    if (!platform::is_window(pane)) return;
    // With the mask at 0, selecting and formatting do not notify the owner; the old mask goes back
    // only after both are done.
    const std::uint32_t saved = pane->set_event_mask(0);
    if (hide) pane->hide_selection(true);
    pane->set_selection(start, end);
    // The pane may resolve the ends it was given, such as -1 for the end of the text, so the
    // format is applied to the range it reports back.
    const platform::Range sel = pane->selection();
    pane->set_format(sel.start, sel.end, mask, format_of(colour, effects));
    pane->set_event_mask(saved);
}

// The article colourers select and format directly, without touching the event mask.
void mark(Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t mask,
          const CharFormat& f) {
    pane->set_selection(start, end);
    pane->set_format(start, end, mask, f);
}

bool is_latin_letter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool is_cyrillic(char16_t c) { return c >= 0x0410 && c <= 0x044F; }

// à, è and ò end a run although they are Latin code points: DISPLAY_MAP shows them for stressed
// vowels, so they belong to Cyrillic words.
bool ends_latin_run(char16_t c) {
    return c == u'\n' || c == u';' || c == u'\u00E0' || c == u'\u00E8' || c == u'\u00F2' ||
           is_cyrillic(c);
}

// Every occurrence of `lead` + n + ". " for n = 1 .. 36; the span covers n, ". " (not the lead).
template <typename Keep>
std::vector<TextSpan> find_numbered(std::u16string_view text, char16_t lead, Keep keep) {
    std::vector<TextSpan> spans;
    for (int n = 1; n <= MAX_SENSE_NUMBER; ++n) {
        std::u16string needle(1, lead);
        needle += decimal_utf16(n);
        needle += u". ";
        // The lead keeps "2. " from matching inside "12. ". With "\n2. " found at 10, the span is
        // 11 to 14. Spans come out grouped by number, not in text order.
        for (std::size_t at = text.find(needle); at != npos; at = text.find(needle, at + 1)) {
            if (!keep(at)) continue;
            spans.push_back(
                {static_cast<std::int32_t>(at + 1), static_cast<std::int32_t>(at + needle.size())});
        }
    }
    return spans;
}

}  // namespace

void ColorRangeOn(Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t mask,
                  std::uint32_t colour, std::uint32_t effects) {
    colour_range(pane, start, end, mask, colour, effects, true);
}

void ColorRangeOnNoHide(Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t mask,
                        std::uint32_t colour, std::uint32_t effects) {
    colour_range(pane, start, end, mask, colour, effects, false);
}

void ColorRangeBig(Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t colour) {
    if (!platform::is_window(pane)) return;
    CharFormat f;
    f.colour = colour;
    f.bold = true;
    // Both values are in twentieths of a point: 200 / 20 = 10 points, and -100 / 20 = 5 points
    // below the base line.
    f.size = 200;
    f.offset = -100;
    pane->set_selection(start, end);
    const platform::Range sel = pane->selection();
    pane->set_format(sel.start, sel.end,
                     platform::FORMAT_SIZE | platform::FORMAT_OFFSET | platform::FORMAT_COLOUR |
                         platform::FORMAT_BOLD,
                     f);
}

// Expects text[open] to be the opening bracket. An empty group and one starting with B are labels;
// one starting with A is a transcription only when it goes on as AD or ABB.
bool is_transcription_group(std::u16string_view text, std::size_t open) {
    const std::u16string_view rest = text.substr(open + 1);
    if (rest.empty() || rest[0] == u']' || rest[0] == u'B') return false;
    if (rest[0] == u'A') return rest.substr(1, 1) == u"D" || rest.substr(1, 2) == u"BB";
    return true;
}

std::vector<TextSpan> find_transcriptions(std::u16string_view text, bool first_line) {
    const std::size_t first_lf = text.find(u'\n');
    std::vector<TextSpan> spans;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find(u'[', from);
        if (open == npos) break;
        const std::size_t close = text.find(u']', open + 1);
        // A bracket that is never closed ends the search, and the groups found so far are
        // returned.
        if (close == npos) break;
        // Without a line end first_lf is npos, so the whole text counts as the first line.
        if (first_line && open > first_lf) break;
        if (is_transcription_group(text, open))
            spans.push_back(
                {static_cast<std::int32_t>(open), static_cast<std::int32_t>(close + 1)});
        from = close + 1;
    }
    return spans;
}

std::vector<TextSpan> find_sense_numbers(std::u16string_view text, bool first_line) {
    const std::size_t first_lf = text.find(u'\n');
    // The number must follow a line end, so one at the very start of the text is not found. With
    // first_line set, only the number right after the first line end is kept.
    return find_numbered(text, u'\n',
                         [&](std::size_t at) { return !first_line || at == first_lf; });
}

std::vector<TextSpan> find_sense_numbers_on_one_line(std::u16string_view text, bool first_line) {
    const std::size_t first_lf = text.find(u'\n');
    return find_numbered(text, u' ', [&](std::size_t at) {
        return !first_line || first_lf == npos || at <= first_lf;
    });
}

// Takes each Latin letter as a seed, widens it to a stretch that ends before Cyrillic text, a
// semicolon or a line end, trims stray parentheses, and drops the stretch if it holds a number
// mark or a bracket. The order of the trims matters, since each one tests the end the previous one
// left.
std::vector<LatinRun> find_latin_runs(std::u16string_view text, bool skip_first_line) {
    std::vector<LatinRun> runs;
    std::size_t scan_start = 0;
    if (skip_first_line) {
        const std::size_t lf = text.find(u'\n');
        if (lf == npos) return runs;
        scan_start = lf + 1;
    }
    const auto len = static_cast<std::int64_t>(text.size());
    const auto s0 = static_cast<std::int64_t>(scan_start);
    // Reading outside the text gives NUL, so the trims can look around `end` without checking both
    // limits; NUL also stands for the end of the text.
    const auto at = [&](std::int64_t i) -> char16_t {
        return i >= 0 && i < len ? text[static_cast<std::size_t>(i)] : u'\0';
    };

    std::int64_t i = s0;
    while (i < len) {
        if (!is_latin_letter(at(i))) {
            ++i;
            continue;
        }
        const std::int64_t letter = i;
        std::int64_t start = i;
        // One opening parenthesis and then any digits directly before the letter join the run, so
        // "(abc" starts at the parenthesis and "2nd" at the digit.
        if (start > s0 && at(start - 1) == u'(') --start;
        while (start > s0 && is_digit(at(start - 1))) --start;
        const bool opens = at(start) == u'(';

        std::int64_t end = start + 1;
        while (end < len && !ends_latin_run(at(end))) ++end;

        // Trim what the run caught of the text after it.
        const auto distance = [&] { return end - s0; };
        // "a), кот" stops at 4 and is cut by 3 to "a"; "(a), кот" stops at 5 and is cut by 2,
        // keeping its own closing parenthesis.
        if (distance() > 2 && at(end - 3) == u')' && at(end - 2) == u',') end -= opens ? 2 : 3;
        // In "cat) кот" the parenthesis was opened before the run, so 5 becomes 3; in "cat (fig)
        // кот" the pair is inside and stays.
        if (distance() > 2 && at(end - 2) == u')' && !opens) {
            bool paren_after_start = false;
            for (std::int64_t k = start + 1; k <= end && k < len; ++k)
                paren_after_start |= at(k) == u'(';
            if (!paren_after_start) end -= 2;
        }
        // Finds the last parenthesis up to and including `end`. It matters only if it is an
        // opening one, which is then reported as `plain`.
        std::int64_t paren = start;
        for (std::int64_t k = std::min(end, len - 1); k >= start; --k) {
            if (at(k) == u'(' || at(k) == u')') {
                paren = k;
                break;
            }
        }
        // For "a) (кот" the end goes from 4 to 1, leaving "a".
        if (distance() > 3 && at(end - 3) == u')' && at(end - 1) == u'(' && !opens) end -= 3;
        if (distance() > 1 && (at(end) == u'\n' || at(end) == u'\0' || at(end) == u';') &&
            at(end - 1) == u')' && !opens)
            end -= 1;
        // An opening parenthesis whose partner lies beyond the run, as in "(cat кот)", is left out
        // of the run.
        if (opens) {
            bool closes = false;
            for (std::int64_t k = start; k < end; ++k) closes |= at(k) == u')';
            if (!closes) ++start;
        }

        // Sense numbers, numbered notes and transcriptions are not Latin text.
        std::int64_t hit = -1;
        const std::u16string_view run = end > start
                                            ? text.substr(static_cast<std::size_t>(start),
                                                          static_cast<std::size_t>(end - start))
                                            : std::u16string_view{};
        // The earliest mark wins. In "II. cat" it is "I." at 1, so scanning resumes at 3 and "cat"
        // becomes a run of its own.
        for (std::u16string_view mark : {u"I.", u"V.", u"X."}) {
            const std::size_t f = run.find(mark);
            if (f != npos && (hit < 0 || start + static_cast<std::int64_t>(f) < hit))
                hit = start + static_cast<std::int64_t>(f);
        }
        // Only the first full stop is tested: "cat 2. dog" has a digit before it and is a hit,
        // while "etc. " is not.
        if (hit < 0) {
            const std::size_t stop = run.find(u'.');
            if (stop != npos && stop > 0 && is_digit(run[stop - 1]))
                hit = start + static_cast<std::int64_t>(stop);
        }
        if (hit < 0) {
            const std::size_t b = run.find_first_of(u"[]");
            if (b != npos) hit = start + static_cast<std::int64_t>(b);
        }
        if (hit >= 0) {
            // Continues behind the mark without recording the stretch; letter + 1 guarantees that
            // the scan moves forward.
            i = std::max(hit + 2, letter + 1);
            continue;
        }
        // "cat (кот)" ends at 5 after the parenthesis; the run becomes 0 to 4 and `plain` stays 4.
        if (at(end - 1) == u'(') --end;
        if (end > start) {
            runs.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(end),
                            at(paren) == u'(' ? static_cast<std::int32_t>(paren) : -1});
        }
        // Trimming can pull `end` back before the letter: "),aк" ends at 3 and is cut to 0. No run
        // is recorded then, and without letter + 1 the scan would find the same letter forever.
        i = std::max(end, letter + 1);
    }
    return runs;
}

void ColorTranscription(Pane* pane, std::u16string_view text, std::int32_t base, bool first_line) {
    if (!platform::is_window(pane)) return;
    // The mask used below names colour alone, so the effects value 0 does not take away bold that
    // is already there.
    const CharFormat f = format_of(COLOUR_TRANSCRIPTION, 0);
    for (const TextSpan& s : find_transcriptions(text, first_line))
        mark(pane, base + s.start, base + s.end, platform::FORMAT_COLOUR, f);
}

void ColorRoman(Pane* pane, std::span<const std::int32_t> positions, int count) {
    if (!platform::is_window(pane)) return;
    const CharFormat f = format_of(COLOUR_SENSE_NUMBER, EFFECT_BOLD);
    // Stops at the end of `positions` even if `count` is larger, and a count of 0 colours nothing.
    for (int k = 1; k <= count && static_cast<std::size_t>(k) < positions.size(); ++k) {
        // k counts from 1 and the table from 0: k = 4 reads roman_lengths[3], which is 3, the
        // length of "IV.".
        const std::int32_t len = k <= 9 ? roman_lengths[k - 1] : roman_length_from_ten;
        mark(pane, positions[static_cast<std::size_t>(k)],
             positions[static_cast<std::size_t>(k)] + len,
             platform::FORMAT_COLOUR | platform::FORMAT_BOLD, f);
    }
}

void ColorNumeric(Pane* pane, std::u16string_view text, std::int32_t base, bool first_line) {
    if (!platform::is_window(pane)) return;
    const CharFormat f = format_of(COLOUR_SENSE_NUMBER, 0);
    for (const TextSpan& s : find_sense_numbers(text, first_line))
        mark(pane, base + s.start, base + s.end, platform::FORMAT_COLOUR, f);
}

void ColorNumericOnOneLine(Pane* pane, std::u16string_view text, std::int32_t base,
                           bool first_line) {
    if (!platform::is_window(pane)) return;
    const CharFormat f = format_of(COLOUR_SENSE_NUMBER, 0);
    for (const TextSpan& s : find_sense_numbers_on_one_line(text, first_line))
        mark(pane, base + s.start, base + s.end, platform::FORMAT_COLOUR, f);
    pane->set_selection(0, 0);
}

void ColorLatin(Pane* pane, std::u16string_view text, std::int32_t base, bool skip_first_line) {
    if (!platform::is_window(pane)) return;
    CharFormat bold;
    bold.bold = true;
    const CharFormat plain;
    for (const LatinRun& r : find_latin_runs(text, skip_first_line)) {
        mark(pane, base + r.start, base + r.end, platform::FORMAT_BOLD, bold);
        // Must come after the bold pass, which would otherwise make a parenthesis inside the run
        // bold again.
        if (r.plain >= 0)
            mark(pane, base + r.plain, base + r.plain + 1, platform::FORMAT_BOLD, plain);
    }
    pane->set_selection(0, 0);
}

// Compares byte by byte, which is character by character in Windows-1251, and stops at the shorter
// string's end: "Cat" and "cart" give 2.
int start_overlap(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() &&
           to_lower_cp1251(static_cast<unsigned char>(a[n])) ==
               to_lower_cp1251(static_cast<unsigned char>(b[n])))
        ++n;
    return static_cast<int>(n);
}

void CapitalizeRE(Pane* pane, bool upper) {
    if (!platform::is_window(pane) || pane->length() == 0) return;
    // Replacing the first character needs the selection for itself, so the user's is kept here and
    // restored afterwards.
    const platform::Range kept = pane->selection();
    pane->set_selection(0, 1);
    std::string first = utf16_to_cp1251(pane->text_range(0, 1));
    for (char& c : first) {
        const auto b = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? to_upper_cp1251(b) : to_lower_cp1251(b));
    }
    pane->replace_selection(cp1251_to_utf16(first), true);
    pane->set_selection(kept.start, kept.end);
    SetFocusKIV(pane);
}
