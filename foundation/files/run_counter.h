// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/run_counter.h: the run count kept in "set.txt", the update question, the About
// text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// "set.txt" holds the run count n masked as n * RUN_MASK_FACTOR + RUN_MASK_OFFSET, so that a
// number typed in by hand is almost never taken for a count.
inline constexpr std::int64_t RUN_MASK_FACTOR = 97;
inline constexpr std::int64_t RUN_MASK_OFFSET = 1'000'003;
// A "set.txt" longer than this is not ours: nothing is counted.
inline constexpr std::int64_t RUN_FILE_MAX = 1018;
// The number is read from at most this many characters of the first line.
inline constexpr std::size_t RUN_NUMBER_MAX_CHARS = 9;
// Every this many runs, outside maintainer mode, the user is asked to look for a newer version.
inline constexpr int RUN_UPDATE_EVERY = 60;

// The scrambler shifts byte i by 1 + i % SCRAMBLE_PERIOD. textscramble shifts up the bytes below
// SCRAMBLE_HIGH, textunscramble shifts down the bytes above SCRAMBLE_LOW, so neither ever makes
// a NUL or leaves the byte range, and the two undo each other for every byte from SCRAMBLE_LOW
// to SCRAMBLE_HIGH - 1: tabs, line ends, ASCII, the capital Cyrillic letters and most small ones.
inline constexpr int SCRAMBLE_PERIOD = 7;
inline constexpr unsigned char SCRAMBLE_LOW = 7;
inline constexpr unsigned char SCRAMBLE_HIGH = 249;

// Where the update question's Yes leads: a web search for the edition's name in quotation marks.
inline constexpr std::string_view UPDATE_SEARCH_ADDRESS = "https://duckduckgo.com/?q=";

// That search for the running edition: UPDATE_SEARCH_ADDRESS and the edition's name.
std::u16string update_search_address();

// Reads, advances and writes the run count in "set.txt" of the data folder (dir_alt), and sets
// run_counter to the new count. A number that is not a masked count restarts the count at 1. A
// missing file is created with the masked 0 in maintainer mode; outside it, a missing file or
// one longer than RUN_FILE_MAX counts nothing and leaves run_counter 0. On every multiple of
// RUN_UPDATE_EVERY outside maintainer mode, closes the splash window hStart and asks whether to
// look for a newer version; Yes opens the web search. The current folder is the same afterwards.
void update_counter_file();

// Unscrambles the text in place, up to its first NUL, and returns it.
std::string& textunscramble(std::string& s);
// Scrambles the text in place, up to its first NUL, and returns it.
std::string& textscramble(std::string& s);

// The About text as stored: scrambled until start-up unscrambles it.
std::string scrambled_about_text();

// The plain run count after update_counter_file, 0 when nothing was counted.
extern int run_counter;
// The About text: scrambled, then plain once start-up has unscrambled it.
extern std::string get_sip;
// The data folder, UTF-16; routines that change folder make it current again.
extern std::u16string dir_alt;
