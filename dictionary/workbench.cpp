// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/workbench.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/state.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/strings.h"

// Prepares text for the workbench as plain strings and structs; only word_file_bytes reads a pane,
// and only these four globals last between calls. Taking from the input list changes neither the
// list nor this memory: the caller puts the returned text back and passes the line and word to
// remember_taken_line. web_button_query finds its first word through the same take. The dictionary
// search compares copies made by multi_lower but returns the text as shown, with marks that count
// positions in it.
std::u16string glob_line_copyW;
std::u16string glob_one_copyW;
std::u16string glob_previous_line_copyW;
std::u16string glob_previous_one_copyW;

void reset_workbench_state() {
    restart(glob_line_copyW, glob_one_copyW, glob_previous_line_copyW, glob_previous_one_copyW);
}

namespace {

// The end of the first word: the first blank, or the first CR when no blank comes before it.
std::size_t first_word_end(std::u16string_view text) {
    const std::size_t blank = text.find(u' ');
    const std::size_t cr = text.find(u'\r');
    // A failed find gives npos, the largest value, so the minimum picks whichever end exists, or
    // the text's length when there is none.
    return std::min({blank, cr, text.size()});
}

}  // namespace

// With whole_line, "one  two", CR LF, "three" gives the word "one", the line "one two" and the
// rest "three" with CR LF added.
std::optional<input_take> take_from_input_list(std::u16string_view list_crlf, bool whole_line) {
    if (list_crlf.empty()) return std::nullopt;
    input_take take;
    take.list = std::u16string(list_crlf);
    remove_extra_spacesW(take.list);
    if (take.list.empty() || take.list.back() != u'\n') take.list += u"\r\n";
    // A view into take.list, so take.list must not change from here on.
    const std::u16string_view list = take.list;
    const std::size_t word_end = first_word_end(list);
    take.word = std::u16string(list.substr(0, std::min(word_end, TAKEN_LINE_MAX)));
    const std::size_t line_end = whole_line ? std::min(list.find(u'\r'), list.size()) : word_end;
    take.line = std::u16string(list.substr(0, std::min(line_end, TAKEN_LINE_MAX)));
    // The rest starts after the line feed that ends the first line.
    std::size_t at = word_end;
    while (at < list.size() && (at == 0 || list[at - 1] != u'\n')) ++at;
    // The rest skips the whole first line even when only its first word was taken, and it is
    // measured from the uncut word end, so TAKEN_LINE_MAX does not affect it.
    take.rest = std::u16string(list.substr(at));
    return take;
}

void remember_taken_line(std::u16string_view line, std::u16string_view word) {
    // The current pair has to move before it is overwritten. The arguments must not be views of
    // the current pair, which is moved away before they are read.
    glob_previous_line_copyW = std::move(glob_line_copyW);
    glob_previous_one_copyW = std::move(glob_one_copyW);
    glob_line_copyW = std::u16string(line);
    glob_one_copyW = std::u16string(word);
}

std::u16string auto_search_word(std::u16string_view word) {
    std::u16string out(word);
    // Replaced before the collapsing, so that a run such as "a__b" ends up with a single blank.
    std::replace(out.begin(), out.end(), u'_', u' ');
    remove_extra_spacesW(out);
    return out;
}

// A selection of 600 characters is cut to its first 511; one of 2 turns to the lookup box; none at
// all, or one of 2000, turns to the focused pane. An empty source gives an empty query.
std::u16string web_button_query(std::size_t selection_length, std::u16string_view selected,
                                std::u16string_view focused_text, std::u16string_view lookup_text) {
    if (selection_length >= WEB_SELECTION_MIN && selection_length <= WEB_SELECTION_MAX)
        return std::u16string(selected.substr(0, WEB_SELECTION_READ));
    const std::u16string_view source =
        selection_length > 0 && selection_length < WEB_SELECTION_MIN ? lookup_text : focused_text;
    const std::optional<input_take> take = take_from_input_list(source, false);
    return take ? take->word : std::u16string();
}

std::string word_file_bytes(platform::Pane* pane) {
    std::u16string text = REtoWideCRLF(pane, SIZE_MAX);
    // Must come before the conversion, since Windows-1251 has no place for the characters replaced
    // here.
    ReplaceWChars(text);
    return utf16_to_cp1251(text);
}

// "black bird [x] y" becomes "black_bird [x] y": the blank before the bracket and those after it
// stay.
std::u16string word_file_entry(std::u16string_view box_text) {
    std::u16string entry(box_text);
    remove_extra_spacesW(entry);
    // The ends trimmed: a line end or blank left at either end goes.
    const auto is_end_blank = [](char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    while (!entry.empty() && is_end_blank(entry.back())) entry.pop_back();
    std::size_t first = 0;
    while (first < entry.size() && is_end_blank(entry[first])) ++first;
    entry.erase(0, first);
    const std::size_t bracket = entry.find(u'[');
    // A bracket at position 0 has no headword before it, and entry[bracket - 1] would be out of
    // range.
    if (bracket != std::u16string::npos && bracket > 0) {
        // The blank right before the bracket stays; every blank before it joins the headword.
        const std::size_t kept = entry[bracket - 1] == u' ' ? bracket - 1 : bracket;
        std::replace(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(kept), u' ', u'_');
    }
    return entry;
}

std::u16string snapshot_name(std::u16string_view base, unsigned n) {
    // Just large enough: "_", up to ten digits of a 32-bit number, ".txt" and the closing zero
    // make 16. Numbers above 999999 simply grow wider than six digits.
    char digits[16];
    std::snprintf(digits, sizeof digits, "_%06u.txt", n);
    return std::u16string(base) + utf8_to_utf16(digits);
}

// Reads the folder once and then tests numbers against the sorted names, so gaps are filled: with
// copies 1 and 3 present it gives 2. A read error ends the listing with the names found so far.
unsigned first_free_snapshot(const std::filesystem::path& folder, std::u16string_view base) {
    std::vector<std::u16string> names;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        names.push_back(it->path().filename().u16string());
    std::sort(names.begin(), names.end());
    unsigned n = 1;
    while (std::binary_search(names.begin(), names.end(), snapshot_name(base, n))) ++n;
    return n;
}

// Changes characters one for one and keeps the length, which lets multi_search use positions in
// the lower-cased copy as positions in the shown text.
std::u16string multi_lower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        const unsigned char byte = utf16_to_cp1251(c);
        // A character that does not survive the trip to the code page and back is left alone
        // instead of turning into its substitute.
        if (cp1251_to_utf16(byte) != c) continue;  // no letter of the code page
        c = cp1251_to_utf16(to_lower_cp1251(byte));
    }
    return out;
}

std::u16string multi_shown_definition(std::string_view value) {
    const std::string_view cut = value.substr(0, SHOWN_DEFINITION_MAX);
    std::string numbered;
    number_signs_to_numbers(cut, numbered);
    std::u16string shown = cp1251_to_utf16(numbered.empty() ? cut : std::string_view(numbered));
    ReplaceAChars(shown);
    return shown;
}

multi_result multi_search(std::span<const arl_rec> entries, std::u16string_view text,
                          bool in_headwords, void (*pump)()) {
    multi_result result;
    const std::u16string needle = multi_lower(text.substr(0, MULTI_SEARCH_MAX));
    // An empty needle would match everywhere without moving the search position on, and the match
    // loop would never end.
    if (needle.empty()) return result;
    std::size_t visited = 0;
    for (const arl_rec& entry : entries) {
        // Entries skipped below are counted too, so the pump keeps its pace through long runs
        // without definitions.
        if (pump != nullptr && ++visited % MULTI_PUMP_EVERY == 0) pump();
        const bool has_value = entry.value != nullptr;
        // A headword search keeps entries without a value and shows their headword alone.
        if (!in_headwords && !has_value) continue;
        const std::u16string headword = cp1251_to_utf16(entry.key != nullptr ? entry.key : "");
        const std::u16string shown =
            has_value ? multi_shown_definition(entry.value) : std::u16string();
        const std::u16string haystack = multi_lower(in_headwords ? headword : shown);
        // Where the searched text starts in the pane once the entry is written.
        const auto base = static_cast<std::int32_t>(result.text.size()) +
                          (in_headwords ? 0 : static_cast<std::int32_t>(headword.size()) + 1);
        const std::uint32_t colour =
            in_headwords && haystack != needle ? MULTI_PART_COLOUR : MULTI_EXACT_COLOUR;
        bool shown_entry = false;
        // Going on after the whole match keeps matches apart: "aa" is found twice in "aaaa", at 0
        // and 2.
        for (std::size_t at = haystack.find(needle); at != std::u16string::npos;
             at = haystack.find(needle, at + needle.size())) {
            // The entry is written at its first match only; base was taken before that, so it
            // holds for the later matches too.
            if (!shown_entry) {
                shown_entry = true;
                ++result.headwords;
                result.text += headword;
                if (has_value) {
                    result.text += u' ';
                    result.text += shown;
                }
                result.text += u'\r';
            }
            ++result.matches;
            // In a definition search with 10 characters already written and the headword "cat",
            // base is 10 + 3 + 1 = 14; a four-character match at 5 is marked 19 to 23.
            const auto start = base + static_cast<std::int32_t>(at);
            result.marks.push_back(
                {start, start + static_cast<std::int32_t>(needle.size()), colour});
        }
    }
    return result;
}
