// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/entry_writers.h: an English word's English-Bulgarian entry shown as one coloured line,
// split into its numbered senses and Roman groups, and as a few lines of the tray balloon; the
// word, its contraction and its base words one after another.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/records.h"
#include "platform/pane.h"

// Colours of the entry displays (0x00BBGGRR).
inline constexpr std::uint32_t COLOUR_LINE_HEADWORD = 0xFF00AA;
inline constexpr std::uint32_t COLOUR_LINE_RANK = 0x878787;
inline constexpr std::uint32_t COLOUR_SPLIT_HEADWORD = 0x0000FF;
inline constexpr std::uint32_t COLOUR_BG_PANE_HEADWORD = 0x7C3816;
inline constexpr std::uint32_t COLOUR_SUGGESTION_CAPTION = 0x0000FF;
inline constexpr std::uint32_t COLOUR_SUGGESTIONS = 0xFF0000;
inline constexpr std::uint32_t COLOUR_SIMILAR = 0x0000FF;
inline constexpr std::uint32_t COLOUR_SIMILAR_LIST = 0x7C3816;
inline constexpr std::uint32_t COLOUR_STEM_ARROW_WORD = 0xFF55D4;
// The rank that asks for none to be shown.
inline constexpr int RANK_NOT_SHOWN = 600'000;
// A display line holds at most this many characters; rank texts and headers at most 128.
inline constexpr std::size_t DISPLAY_LINE_MAX = 32'767;
inline constexpr std::size_t HEADER_TEXT_MAX = 128;
// Sense numbers 1 to this are put on lines of their own.
inline constexpr int SPLIT_SENSES = 36;
// The English definition in the balloon of a word without an entry is cut to this many bytes.
inline constexpr std::size_t BALLOON_DEFINITION_MAX = 130;
// The kinds of WriteCompleteToken: the looked-up word, its contraction variant, a base word.
inline constexpr int TOKEN_WORD = 1;
inline constexpr int TOKEN_VARIANT = 2;
inline constexpr int TOKEN_BASE = 3;

// The other panes an entry display goes to, each null when its window is not open: the main
// window's short pane 3, long pane and Bulgarian pane with its "update after add" box, the live
// window's pane, and the info window (its top pane takes the status lines of a word without an
// entry; what prints into its bottom pane is copied nowhere).
struct entry_echoes {
    platform::Pane* short3 = nullptr;
    platform::Pane* long_pane = nullptr;
    platform::Pane* bulgarian = nullptr;
    platform::Window* update_after_add = nullptr;
    platform::Pane* live = nullptr;
    platform::Window* info = nullptr;
    platform::Pane* info_top = nullptr;
    platform::Pane* info_bottom = nullptr;
};

// The display line of an entry, UTF-16, before the display letters: the headword (the entry's key,
// or the caller's spelling of it), a blank, the rank "%i " when PRINT_RANK_IN_ONELINE is on and
// rank is not RANK_NOT_SHOWN, then the value cut to 30,719 characters with sense numbers and
// without origin labels, or "+bg, no definition". At most DISPLAY_LINE_MAX characters.
struct entry_line {
    std::u16string text;
    std::int32_t headword_length = 0;
    std::int32_t rank_length = 0;  // the rank and its blank; 0 when none is shown
};
entry_line make_entry_line(const arl_rec& entry, std::u16string_view spelling, int rank);

// Writes the entry's display line (with the display letters) at `position` of the pane, which the
// caller has put at its end, then a line end; colours the headword, the rank, labels, Latin text
// and sense numbers; then the same in the live window's pane. key_from_entry 1 takes the headword
// from the entry, 0 the caller's spelling (of the same length). Returns the line as written.
std::u16string WriteOneColoredLine(platform::Pane* pane, const arl_rec& entry,
                                   std::u16string_view spelling, int rank, int key_from_entry,
                                   std::int32_t position, platform::Pane* live);

// The display line split into senses: the Roman groups " I. " .. " IX. " (the first under the
// header "   rank sets"), then the sense numbers " 1. " .. " 36. " each at a line start (the header
// above "1." when there are no groups), or, without either, the header after the last bracketed
// label or the headword. roman[k] is the text position of numeral k (1..roman_count).
struct split_entry {
    std::u16string text;
    std::vector<std::int32_t> roman;
    int roman_count = 0;
};
split_entry split_senses(std::u16string_view line, std::u16string_view rank_text,
                         std::u16string_view set_names);
// Appends the split entry and a line end to the pane at `position` (its end), scrolls it to the
// top and colours it: the headword (headword_length characters) red and bold, labels, Roman
// numerals, sense numbers and Latin text. Returns the text shown.
std::u16string WriteSplitColoredDefinition(platform::Pane* pane, std::u16string_view line,
                                           std::u16string_view rank_text,
                                           std::u16string_view set_names,
                                           std::int32_t headword_length, std::int32_t position);

// "rank:<rank>", "(rare, no rank)" or "-en" by wl_english; the word-set labels " (labels)" or
// " (CAP labels)", or empty.
std::u16string rank_text_of(std::string_view word);
std::u16string set_names_of(std::string_view word);

// The display line with the balloon's header "   <rank><sets>\n\n" before its first "I. " or
// "1. " (not at its start), or where the sense split puts a header without numbers; the line
// unchanged when no header fits.
std::u16string balloon_entry(std::u16string_view line, std::u16string_view rank_text,
                             std::u16string_view set_names);

// The whole display of one key into the pane (kind TOKEN_WORD, TOKEN_VARIANT or TOKEN_BASE, the
// last after a separator): with an entry, its line in the short pane 3, the balloon, the Bulgarian
// pane and the split entry; without one, the "-bg" line, the status lines of the info window, the
// spelling suggestions. Returns 1, or -1 when a command of the main window asks for nothing more.
int WriteCompleteToken(platform::Pane* pane, std::string_view key, int kind,
                       const entry_echoes& echoes);
// The key, its contraction variant, its base word and the base word's base word.
void print_multiline_english_definition_to_re(platform::Pane* pane, std::string_view key,
                                              const entry_echoes& echoes);

// The one-line entry of the word (its b_en_bg record with a value) at `position` (the pane's end)
// and, when its definition names a stem with an entry of its own, a second line "word -> " with
// the stem's one-line entry; each line echoed into `live` (null: none).
void WriteOneLineKeyPlusStem(platform::Pane* pane, std::string_view word, const arl_rec& entry,
                             std::int32_t position, platform::Pane* live);
