// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/entry_text.h: how a stored definition is shown: its sense marks as numbers,
// its origin labels hidden, an over-long one cut for the time of one display.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The hard limits callers pass to the cut: most displays, and the stem line of a rare word.
inline constexpr std::size_t DEFINITION_CUT_LIMIT = 8000;
inline constexpr std::size_t STEM_LINE_CUT_LIMIT = 9000;
// A cut that leaves no more than this many bytes behind ends the text without a marker.
inline constexpr std::size_t CUT_WITHOUT_MARKER = 20;
// A value longer than this is cut to it before its sense marks are numbered.
inline constexpr std::size_t SHOWN_DEFINITION_MAX = 30'719;

// out becomes src (Windows-1251) with every "# " sense mark numbered "1. ", "2. ", ... (the count
// starting again after every "@") and every "@ " group mark made "I. " to "IX. ", then "X?. ";
// out is empty when src holds no mark, and callers then show src itself.
void number_signs_to_numbers(std::string_view src, std::string& out);

// The origin labels " [BULK]", " [AUTO]", " [B]", " (M)", " (M2)", " (M3)" and " (E)" removed from
// text, the other buffer taking each label's result in turn, with its blanks tidied
// (remove_extra_spaces) after a label that was there. Returns the buffer that holds the result;
// other points to the one that does not, free as scratch.
std::u16string& remove_bulk_labelW(std::u16string& text, std::u16string& spare,
                                   std::u16string*& other);
std::string& remove_bulk_labelA(std::string& text, std::string& spare, std::string*& other);

// Every " # " of src (UTF-16) made a line feed and a sense number "\n1. ", "\n2. ", ...; out is
// empty when src holds no " # ".
void make_numberedW(std::u16string_view src, std::u16string& out);

// How a definition is cut: a marker " [n CHARS CUT]" written at the cut, the text ended at the
// cut, or left whole.
enum class cut_mode : std::uint8_t { marker, ended, none };

// Where a definition is cut. With max_length (MAX_DEFINITION_LENGTH) 0, or a text not longer, it
// is left whole. Otherwise the cut falls at max_length or, looking on up to `limit`, on the first
// character followed by "#", "@" or a written sense number ("2. "), so that whole senses stay; the
// text from the cut on is replaced by the marker, or dropped when it is CUT_WITHOUT_MARKER bytes
// or fewer.
struct definition_cut_point {
    cut_mode mode = cut_mode::none;
    std::size_t at = 0;  // where the text is cut (its length when it is left whole)
    std::size_t cut_bytes = 0;
};
definition_cut_point find_definition_cut(std::string_view text, std::size_t max_length,
                                         std::size_t limit);
// The marker written at a cut of n bytes: " [n CHARS CUT]".
std::string cut_marker(std::size_t cut_bytes);
// The definition as a display shows it: cut as find_definition_cut says, with the marker.
std::string shortened_definition(std::string_view text, std::size_t max_length, std::size_t limit);

// The record of one cut made in place: every byte the cut overwrote, to be put back. A marker of
// a cut from 1,000,000 bytes on takes more than twenty bytes; all of them are kept.
struct defcut {
    cut_mode mode = cut_mode::none;
    char* position = nullptr;
    std::string saved;
};
// Cuts the NUL-terminated text in place under gl_MAX_DEFINITION_LENGTH (find_definition_cut) and
// fills the record; restore_definition puts back every byte, leaving the text as it was, and
// empties the record (a second restore does nothing).
void shorten_definition(char* text, defcut& cut, std::size_t limit);
void restore_definition(defcut& cut);

// A cut for the time of one display: made at construction, undone when the object goes, on every
// way out. One at a time: a cut made while another is in force is refused and leaves its text
// whole (cut() is false).
class scoped_definition_cut {
public:
    scoped_definition_cut(char* text, std::size_t limit);
    ~scoped_definition_cut();
    scoped_definition_cut(const scoped_definition_cut&) = delete;
    scoped_definition_cut& operator=(const scoped_definition_cut&) = delete;
    bool cut() const { return record_.mode != cut_mode::none; }
    bool refused() const { return refused_; }

private:
    defcut record_;
    bool refused_ = false;
};
