// SPDX-License-Identifier: GPL-2.0-or-later
// speech/piece_list.h: the piece lists of the recorded Bulgarian words (list b_english_ao82) and
// their codes: the run-compressed part list, the delta entry that reuses the pieces of the entry
// before it, the base-252 count code and the base-148/147 piece name codes.
//
// An expanded part list is piece names parted by single blanks. A run-compressed list writes the
// names without separators in runs of equal length, each run closed by its marker byte: "/" for
// names of 2 characters, 0x03 for 3, 0x01 for 1. A delta value is "/", a count in the base-252
// code, then optionally a blank and a run-compressed tail: the first count parts of the entry
// before it (all when the count is 0 or not smaller than their number), then the tail's parts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The marker bytes that close a run of names of 2, 3 and 1 characters.
inline constexpr char PARTS_RUN_2 = '/';
inline constexpr char PARTS_RUN_3 = '\x03';
inline constexpr char PARTS_RUN_1 = '\x01';
// The first byte of a delta value.
inline constexpr char PARTS_DELTA = '/';
// The most bytes of a delta's count text looked at.
inline constexpr std::size_t DELTA_COUNT_MAX = 19;
// A base-252 count has at most this many digits; a longer code decodes to 0.
inline constexpr std::size_t ALIAS252_DIGITS_MAX = 4;
// The bases of the name codes, and the room any code of a 32-bit number needs.
inline constexpr std::uint32_t alias252_ct = 252;
inline constexpr std::uint32_t alias8_ct = 148;
inline constexpr std::uint32_t alias9_ct = 147;
inline constexpr std::size_t ALIAS_ROOM = 5;

// The expanded part list of the word (looked up in b_english_ao82 without regard to case) into
// out, whatever its length: 1; -1 when the word is absent. A delta entry with no plain entry
// before it, or a run whose text is not a whole multiple of its name length, gives -1 and the
// box "Broken piece list: <word>" (caption "Oops!"); out is then emptied.
int uncompress_audio82(std::string_view key, std::string& out);
// Expands a run-compressed list into out (bytes after the last marker are ignored). false when a
// run's text is not a whole multiple of its marker's length; out then holds the names up to it.
bool decompress_audio_parts(std::string_view packed, std::string& out);
// The reverse: the names of an expanded list run-compressed into out. Names of 4 or more
// characters take the marker of 1 and do not come back unchanged.
void compress_audio_parts(std::string_view parts, std::string& out);
// The number of a base-252 code, its digits least significant first; more than four digits
// decode to 0.
std::uint32_t decompress_alias252(std::string_view code);
// The code of n written into out (at least ALIAS_ROOM bytes, no NUL added), least significant
// digit first; returns the number of digits (0 gives one digit).
int make_alias252(std::uint32_t n, char* out);
int make_alias8(std::uint32_t n, char* out);
int make_alias9(std::uint32_t n, char* out);
