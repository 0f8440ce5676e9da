// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/system.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "foundation/base/encoding.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace {

// Helpers over the operating system and raw bytes: clipboard transfer, finding and terminating
// processes, time texts, CRC-32, dumps and logs that may have no file. Process searches take a
// fresh listing from running_processes, which collects names through names_of, and compare those
// names themselves. The clipboard writers signal the main window's watcher through
// isCopyTranslate_gl. The crc32c pair reads gl_table_crc, so init_crc_table has to run first,
// while crc32b needs no preparation.
constexpr std::uint32_t CRC_POLYNOMIAL = 0xEDB88320u;

// The names a process is known by: /proc/<pid>/comm (the kernel cuts it to 15 bytes), the file
// name of its executable (readable only for our own user's processes) and of its first
// command-line word (which names a symlink or copy it was started through).
struct ProcessNames {
    pid_t pid;
    std::vector<std::string> names;
};

// The part after the last slash: "/usr/bin/mpv" gives "mpv", a path without a slash comes back
// whole, and one ending in a slash gives the empty string.
std::string file_name_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads up to the first `end` byte, which is dropped; a file that cannot be opened gives the empty
// string, which names_of discards.
std::string read_first_line(const std::filesystem::path& path, char end) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (in) std::getline(in, line, end);
    return line;
}

// Collects up to three distinct, non-empty names. Sources that cannot be read are skipped one by
// one, so a process that ends midway just has fewer names, perhaps none.
std::vector<std::string> names_of(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    auto add = [&](std::string name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    };
    add(read_first_line(dir / "comm", '\n'));
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink(dir / "exe", ec);
    if (!ec) add(file_name_of(exe.native()));
    // The kernel separates the command-line words with zero bytes, so reading up to the first one
    // yields the program word without its arguments.
    add(file_name_of(read_first_line(dir / "cmdline", '\0')));
    return names;
}

// Every process in /proc, lowest process id first; nothing when /proc cannot be read.
std::optional<std::vector<ProcessNames>> running_processes() {
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec);
    if (ec) return std::nullopt;
    std::vector<ProcessNames> list;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string id = it->path().filename().native();
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), pid);
        // Keeps entries that are a number from start to end: "self" fails to parse, and "12ab"
        // would stop after two characters, short of the end.
        if (error != std::errc{} || end != id.data() + id.size()) continue;
        list.push_back({pid, names_of(it->path())});
    }
    // A failed increment turns the iterator into the end iterator and so ends the loop quietly; ec
    // tells a broken listing from a complete one.
    if (ec) return std::nullopt;
    std::sort(list.begin(), list.end(),
              [](const ProcessNames& a, const ProcessNames& b) { return a.pid < b.pid; });
    return list;
}

// Independent of the locale: bytes outside a to z, Cyrillic letters included, stay as they are.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_upper(x) == ascii_upper(y);
           });
}

std::string ascii_upper_case(std::string_view s) {
    std::string up(s);
    std::transform(up.begin(), up.end(), up.begin(), ascii_upper);
    return up;
}

// No text and an empty text both come back as the empty string, so a caller that must tell them
// apart asks the clipboard first, as GetClipboardA does.
std::string ansi_from_clipboard() {
    const std::optional<std::u16string> text = platform::clipboard_text();
    return text ? utf16_to_cp1251(*text) : std::string();
}

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

}  // namespace

void CopyToClipboard(std::u16string_view text) {
    // The length is tested before the flag is cleared: a refused text causes no clipboard change,
    // and a flag left clear would make the watcher skip the next copy from elsewhere.
    if (text.empty() || text.size() > CLIPBOARD_MAX_UNITS) return;
    isCopyTranslate_gl = false;
    // One replacement, so the clipboard watcher sees exactly one change.
    platform::set_clipboard_text(text);
}

void CopyToClipboardA(std::string_view text) {
    if (text.empty() || text.size() >= CLIPBOARD_ANSI_LIMIT) return;
    isCopyTranslate_gl = false;
    platform::set_clipboard_text(cp1251_to_utf16(text));
}

void GetClipboardA(std::string& out) {
    if (!platform::clipboard_text()) return;
    std::string text = ansi_from_clipboard();
    if (text.size() < CLIPBOARD_ANSI_LIMIT)
        out = std::move(text);
    else
        out.clear();
}

// The clipboard is emptied in every case, also when its text was too long and out received the
// empty text.
void GetClipboardAAndEmpty(std::string& out) {
    GetClipboardA(out);
    platform::clear_clipboard();
}

int IsDataInClipboard(platform::Window* /*window*/) { return platform::clipboard_text() ? 1 : 0; }

int kill_proc_by_name(std::string_view name) {
    const auto processes = running_processes();
    if (!processes) return PROC_LIST_UNREADABLE;
    const pid_t self = getpid();
    for (const ProcessNames& p : *processes) {
        // Without this skip, a search for this program's own name could terminate the caller.
        if (p.pid == self) continue;
        const bool match = std::any_of(p.names.begin(), p.names.end(), [&](const std::string& n) {
            return equal_ignoring_ascii_case(n, name);
        });
        if (!match) continue;
        // The process may have ended since it was listed, or belong to another user: the
        // request was made either way, as closing another program's windows would be.
        ::kill(p.pid, SIGTERM);
        return 1;
    }
    return 0;
}

// Only the process's names are raised to upper case, not NAME, so a lower-case letter in NAME can
// never match.
int find_proc_by_name(std::string_view NAME) {
    const auto processes = running_processes();
    if (!processes) return PROC_LIST_UNREADABLE;
    for (const ProcessNames& p : *processes)
        for (const std::string& n : p.names)
            if (ascii_upper_case(n) == NAME) return 1;
    return 0;
}

std::int64_t kiv_mdate() { return platform::monotonic_us(); }

std::string clock_text(std::int64_t us) {
    // Whole milliseconds, the rest cut off: 3,725,042,999 µs becomes 3,725,042 ms and prints as
    // "1:02:05:042". Hours are not wrapped into days.
    const std::int64_t ms = std::max<std::int64_t>(us, 0) / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%i:%02i:%02i:%03lld", static_cast<int>(ms / 3'600'000),
                  static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000));
    return text;
}

long double getCPUTime() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return -1.0L;
    // Seconds and microseconds are joined as whole milliseconds, cutting the rest: 2 s and 345,678
    // µs give 2345, returned as 2.345. System time (ru_stime) is not counted.
    const long long milliseconds =
        static_cast<long long>(usage.ru_utime.tv_sec) * 1000 + usage.ru_utime.tv_usec / 1000;
    return static_cast<long double>(milliseconds) / 1000.0L;
}

void init_crc_table() {
    for (std::uint32_t i = 0; i < gl_table_crc.size(); ++i) {
        std::uint32_t r = i;
        // One division step per bit, lowest first. For i = 128, seven plain shifts bring the set
        // bit down to 1, and the eighth step leaves the polynomial itself, so entry 128 is
        // 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) r = (r & 1u) != 0 ? (r >> 1) ^ CRC_POLYNOMIAL : r >> 1;
        gl_table_crc[i] = r;
    }
}

std::uint32_t crc32c(std::span<const unsigned char> data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // The table entry stands for the eight bit steps of crc32b. With the table still all zero, any
    // input of four or more bytes would give 0xFFFFFFFF.
    for (const unsigned char b : data) crc = gl_table_crc[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t crc32c(std::string_view data) {
    return crc32c({reinterpret_cast<const unsigned char*>(data.data()), data.size()});
}

std::uint32_t crc32b(std::span<const unsigned char> data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : data) {
        // The byte enters at the low end because the CRC is reflected; the eight steps below are
        // those init_crc_table precomputes, so both routines agree for the same bytes.
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ CRC_POLYNOMIAL : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t crc32b(std::string_view data) {
    return crc32b({reinterpret_cast<const unsigned char*>(data.data()), data.size()});
}

std::array<unsigned char, 4> int_to_4bytes_little_endian(std::uint32_t value) {
    // Shifts rather than a memory copy make the order independent of the machine: 0x01020304 gives
    // 04 03 02 01.
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

int change_endianness(std::span<char16_t> text) {
    int swapped = 0;
    for (char16_t& unit : text) {
        if (unit == 0) break;
        // The shift works in int, and the cast drops the bits above 16: 0x0441 becomes 0x4104. A
        // second call restores the text.
        unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
        ++swapped;
    }
    return swapped;
}

int is_zero(std::span<const unsigned char> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; }) ? 1 : 0;
}

std::string byte2bin(std::span<const unsigned char> bytes) {
    std::string dump;
    dump.reserve(bytes.size() * BYTE2BIN_LINE);
    // The global is rebuilt on each call, so `bytes` must not point into byte2bin_gl itself.
    byte2bin_gl.clear();
    for (const unsigned char b : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            // The byte 0x41 gives the line "0100 0001 A 41"; with its line feed that is the
            // BYTE2BIN_LINE characters reserved above. A change of layout has to change that
            // constant too.
            dump += ((b >> bit) & 1) != 0 ? '1' : '0';
            if (bit == 4) dump += ' ';
        }
        dump += ' ';
        dump += (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '?';
        dump += ' ';
        dump += HEX_DIGITS[b >> 4];
        dump += HEX_DIGITS[b & 0xF];
        dump += '\n';
        byte2bin_gl += "\\x";
        byte2bin_gl += HEX_DIGITS[b >> 4];
        byte2bin_gl += HEX_DIGITS[b & 0xF];
    }
    return dump;
}

int fprintf_NULL(std::FILE* file, const char* format, ...) {
    if (file == nullptr) return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(file, format, args);
    va_end(args);
    return n;
}

int fprintf_NULL_text(std::string_view flag, std::FILE* file, const char* format, ...) {
    // Tests just the first character, so "10" also writes, and an empty flag writes nothing.
    if (file == nullptr || !flag.starts_with('1')) return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(file, format, args);
    va_end(args);
    return n;
}

int fflush_NULL(std::FILE* file) { return file == nullptr ? 0 : std::fflush(file); }
