// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/system.h: clipboard, outside processes, clocks, CRC-32, byte order and optional
// logs.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

// CopyToClipboard takes texts of 1 to this many UTF-16 units.
inline constexpr std::size_t CLIPBOARD_MAX_UNITS = 2046;
// The ANSI clipboard routines take and give texts shorter than this many bytes.
inline constexpr std::size_t CLIPBOARD_ANSI_LIMIT = 1024;
// kill_proc_by_name and find_proc_by_name: the list of running processes cannot be read.
inline constexpr int PROC_LIST_UNREADABLE = 605;
// byte2bin writes this many characters per byte.
inline constexpr std::size_t BYTE2BIN_LINE = 15;

// Puts a UTF-16 text of 1 to CLIPBOARD_MAX_UNITS units on the clipboard, replacing what it held,
// after clearing isCopyTranslate_gl; any other length changes nothing.
void CopyToClipboard(std::u16string_view text);

// The same for a Windows-1251 text of 1 to CLIPBOARD_ANSI_LIMIT - 1 bytes.
void CopyToClipboardA(std::string_view text);

// When the clipboard holds text, sets out to it in Windows-1251 if that is shorter than
// CLIPBOARD_ANSI_LIMIT bytes and to the empty text otherwise; without text, out is unchanged.
void GetClipboardA(std::string& out);

// As GetClipboardA, then empties the clipboard.
void GetClipboardAAndEmpty(std::string& out);

// 1 when the clipboard holds text, else 0. The window is the one that asks.
int IsDataInClipboard(platform::Window* window);

// Asks the first running process (lowest process id first, never this one) whose name is `name`
// without regard to ASCII case to close, with a polite terminate request; 1 when one was found,
// 0 when none, PROC_LIST_UNREADABLE when /proc cannot be read. A process's names are its
// /proc comm, the file name of its executable and of its first command-line word; a process
// whose names cannot be read matches nothing.
int kill_proc_by_name(std::string_view name);

// 1 when a process runs (this one included) one of whose names, in ASCII upper case, equals
// NAME exactly (so NAME must be given in upper case); 0 when none does; PROC_LIST_UNREADABLE as
// above.
int find_proc_by_name(std::string_view NAME);

// Microseconds of the monotonic clock (platform::monotonic_us); only differences mean anything.
std::int64_t kiv_mdate();
// A span of microseconds as "h:mm:ss:mmm" (hours, minutes, seconds, milliseconds); a negative
// span as 0.
std::string clock_text(std::int64_t us);

// The user-mode processor time of the process so far, in seconds with millisecond precision;
// -1 when it cannot be read.
long double getCPUTime();

// Fills gl_table_crc: entry i is the remainder of byte i under the reflected polynomial
// 0xEDB88320. Start-up calls it once before any checksum is taken.
void init_crc_table();

// The CRC-32 of zlib and PNG (reflected 0xEDB88320, initial value and final XOR 0xFFFFFFFF),
// a byte at a time through gl_table_crc; 0 for no bytes.
std::uint32_t crc32c(std::span<const unsigned char> data);
std::uint32_t crc32c(std::string_view data);

// The same CRC computed bit by bit without the table.
std::uint32_t crc32b(std::span<const unsigned char> data);
std::uint32_t crc32b(std::string_view data);

// The 32-bit value as 4 bytes, least significant first (the sizes of a WAV header).
std::array<unsigned char, 4> int_to_4bytes_little_endian(std::uint32_t value);

// Swaps the two bytes of every unit of text in place, up to its first zero unit or its end;
// returns the number of units swapped.
int change_endianness(std::span<char16_t> text);

// 1 when every byte is zero (also for no bytes), else 0.
int is_zero(std::span<const unsigned char> bytes);

// A dump of the bytes, one line of BYTE2BIN_LINE characters each: the bits high first with a
// blank after the fourth, a blank, the byte when printable ASCII (else "?"), a blank, its two
// hexadecimal digits in upper case, LF. Also sets byte2bin_gl to the bytes as "\xHH" escapes.
std::string byte2bin(std::span<const unsigned char> bytes);

// printf to the file; does nothing and returns 0 when there is no file, else returns the count
// written (negative on a write error).
int fprintf_NULL(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// printf to the file only when flag begins with "1" and there is a file; otherwise returns 0.
int fprintf_NULL_text(std::string_view flag, std::FILE* file, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Flushes the file when there is one; returns fflush's result, or 0 without a file.
int fflush_NULL(std::FILE* file);

// Cleared by the clipboard writers so that the main window's clipboard watcher, finding it
// clear, sets it again and skips the change the program made itself.
extern bool isCopyTranslate_gl;
// The CRC-32 table that init_crc_table fills; all zero before.
extern std::array<std::uint32_t, 256> gl_table_crc;
// The bytes of the last byte2bin call as "\xHH" escapes.
extern std::string byte2bin_gl;
