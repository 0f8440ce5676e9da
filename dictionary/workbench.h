// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/workbench.h: the window-free half of the dictionary window's editing workbench: the
// next word or line of the input list and the memory of the lines taken, the form an entry is
// filed in, the numbered copies of the word files, and the search of a string in every
// definition or headword of the dictionary with the places of its matches.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/records.h"

namespace platform {
class Pane;
}

// A word or line taken from the input list holds at most this many characters.
inline constexpr std::size_t TAKEN_LINE_MAX = 1'023;
// A search string holds at most this many characters; one of MULTI_SEARCH_MIN_CHARS or fewer is
// not searched.
inline constexpr std::size_t MULTI_SEARCH_MAX = 1'023;
inline constexpr std::size_t MULTI_SEARCH_MIN_CHARS = 3;
// The colours of a match: an exact headword or any match in a definition, and a headword that
// only holds the string.
inline constexpr std::uint32_t MULTI_EXACT_COLOUR = 0x0000FF;
inline constexpr std::uint32_t MULTI_PART_COLOUR = 0xFF2A00;
// Waiting messages run once every this many entries of a search.
inline constexpr std::size_t MULTI_PUMP_EVERY = 1'024;
// An entry shorter than this many characters is filed only after a question.
inline constexpr std::size_t SHORT_ENTRY_CHARS = 4;
// Every this many copies of a word file the user is told that the folder grows large.
inline constexpr unsigned SNAPSHOT_WARNING_EVERY = 500;

// ---- the input list ----

// What taking the first line of the input list gives: the list's text as it is to stand (blanks
// collapsed, ended by CR LF), the rest of that text after the first line, the first word and
// the line taken (the word itself when only a word is taken). Word and line are cut to
// TAKEN_LINE_MAX characters.
struct input_take {
    std::u16string list;
    std::u16string rest;
    std::u16string word;
    std::u16string line;
};

// The first word (up to the first blank or CR) or the whole first line (up to the first CR) of
// the list, read with CR LF line ends; nothing for an empty list.
std::optional<input_take> take_from_input_list(std::u16string_view list_crlf, bool whole_line);

// The lines taken, for the run: the last taken line and word, and those taken before them.
// Remembering a new pair moves the current pair into the previous one.
void remember_taken_line(std::u16string_view line, std::u16string_view word);

// The word of an automatic web search: underscores become blanks, blanks are collapsed.
std::u16string auto_search_word(std::u16string_view word);

// ---- the word files ----

// The lookup box's text (CR LF line ends) in the form it is filed in: blanks collapsed, the ends
// trimmed, and, when it holds a "[", every blank before the one that directly precedes the first
// "[" made "_" (the words of a headword before its transcription).
std::u16string word_file_entry(std::u16string_view box_text);

// The bytes a word file is saved as from its pane: the pane's text with CR LF line ends, its
// characters that Windows-1251 lacks replaced as a display does, in Windows-1251.
std::string word_file_bytes(platform::Pane* pane);

// The name of copy n of the base in a folder of copies: base, "_", n in six digits, ".txt".
std::u16string snapshot_name(std::u16string_view base, unsigned n);
// The smallest n from 1 up whose copy name is not taken in the folder (a folder that cannot be
// read takes none).
unsigned first_free_snapshot(const std::filesystem::path& folder, std::u16string_view base);

// ---- the web-search buttons ----

// A selection of WEB_SELECTION_MIN to WEB_SELECTION_MAX characters is searched, cut to
// WEB_SELECTION_READ characters.
inline constexpr std::size_t WEB_SELECTION_MIN = 3;
inline constexpr std::size_t WEB_SELECTION_MAX = 1'023;
inline constexpr std::size_t WEB_SELECTION_READ = 511;

// The text a web button searches, from the length of the focused pane's selection, the selected
// text, the focused pane's text and the lookup box's text (CR LF line ends): the selection when
// it is long enough and not too long; the first word of the lookup box for a selection of one or
// two characters; else the first word of the focused pane.
std::u16string web_button_query(std::size_t selection_length, std::u16string_view selected,
                                std::u16string_view focused_text, std::u16string_view lookup_text);

// ---- the search in the dictionary ----

// One marked match of a search: its place in the text, end exclusive, and its colour.
struct multi_mark {
    std::int32_t start;
    std::int32_t end;
    std::uint32_t colour;
    bool operator==(const multi_mark&) const = default;
};

// What a search writes: the entries shown (each a headword, a blank and the shown definition, or
// the headword alone, then a line end written as one CR), the marks of every match, counted in
// that text, and the counts.
struct multi_result {
    std::u16string text;
    std::vector<multi_mark> marks;
    int matches = 0;
    int headwords = 0;
};

// The shown definition of a stored value: its first SHOWN_DEFINITION_MAX bytes with sense and
// group marks numbered, in UTF-16 with the IPA substitutes mapped.
std::u16string multi_shown_definition(std::string_view value);

// Looks for the string (lower-cased; it is searched in lower-cased copies) in every definition,
// or in every headword, of the entries in their order. Matches do not overlap. A headword match
// is marked MULTI_EXACT_COLOUR when the headword is the string, else MULTI_PART_COLOUR; every
// definition match MULTI_EXACT_COLOUR. `pump` runs once every MULTI_PUMP_EVERY entries.
multi_result multi_search(std::span<const arl_rec> entries, std::u16string_view text,
                          bool in_headwords, void (*pump)() = nullptr);
// The string lower-cased as the search compares.
std::u16string multi_lower(std::u16string_view text);

// ---- state (defined in dictionary/workbench.cpp) ----

// The taken-line memory of the workbench.
extern std::u16string glob_line_copyW;
extern std::u16string glob_one_copyW;
extern std::u16string glob_previous_line_copyW;
extern std::u16string glob_previous_one_copyW;
void reset_workbench_state();
