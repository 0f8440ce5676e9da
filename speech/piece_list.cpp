// SPDX-License-Identifier: GPL-2.0-or-later
// speech/piece_list.cpp: expanding and compressing the piece lists, and the number codes.
#include "speech/piece_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/word_store.h"

namespace {

// Digit 0 first. No lower-case letter, blank or "/": codes stay distinct in a list compared
// without regard to case. The alias9 alphabet is the same without the vertical bar.
constexpr std::string_view alias8_alphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\x80\x81\x82\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9B\xA0\xA1"
    "\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB0\xB1\xB2"
    "\xB5\xB6\xB7\xB9\xBB\xBD"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
    "_,'-=.;:?@!\"&#$%*+()[]^{}~><|\\`";
// Built at compile time, where a write past the array is an error, so the alphabet cannot hold
// more than alias9_ct characters besides the bar.
constexpr auto alias9_chars = [] {
    std::array<char, alias9_ct> chars{};
    std::size_t n = 0;
    for (const char c : alias8_alphabet)
        if (c != '|') chars[n++] = c;
    return chars;
}();
constexpr std::string_view alias9_alphabet(alias9_chars.data(), alias9_chars.size());
static_assert(alias8_alphabet.size() == alias8_ct);
static_assert(alias9_alphabet.size() == alias9_ct);

// Writes the lowest digit first: 2 * base + 5 gives the character of 5, then that of 2. Zero still
// gives one digit. No NUL is added, so the caller needs the returned length.
int write_code(std::uint32_t n, char* out, std::string_view alphabet) {
    const auto base = static_cast<std::uint32_t>(alphabet.size());
    int digits = 0;
    do {
        out[digits++] = alphabet[n % base];
        n /= base;
    } while (n != 0);
    return digits;
}

// Skips the bytes NUL, LF, CR and blank, so a code fits in a text line and ends at a blank.
char alias252_byte(std::uint32_t d) {
    // Each range steps over one more skipped byte: digit 8 gives 9, digit 9 gives 11, digit 11
    // gives 14 and digit 29 gives 33.
    return static_cast<char>(d <= 8 ? d + 1 : d <= 10 ? d + 2 : d <= 28 ? d + 3 : d + 4);
}
// Inverse of alias252_byte: 11 gives 9, 14 gives 11, 33 gives 29. NUL counts as digit 0, and LF,
// CR and blank read like the byte after them.
std::uint32_t alias252_digit(unsigned char b) {
    if (b == 0) return 0;
    return b <= 10 ? b - 1u : b <= 13 ? b - 2u : b <= 32 ? b - 3u : b - 4u;
}

// The result is the length of the names in the run that the marker closes; 0 means the byte is
// part of a name.
std::size_t marker_length(char c) {
    switch (c) {
        case PARTS_RUN_2:
            return 2;
        case PARTS_RUN_3:
            return 3;
        case PARTS_RUN_1:
            return 1;
        default:
            return 0;
    }
}

// Names must be one to three bytes long, since any other length gets the marker for single bytes.
char marker_of(std::size_t length) {
    return length == 2 ? PARTS_RUN_2 : length == 3 ? PARTS_RUN_3 : PARTS_RUN_1;
}

std::string_view value_of(const arl_rec& r) {
    // A null value is read as empty, because a string_view must not be built from a null pointer.
    return r.value == nullptr ? std::string_view() : std::string_view(r.value);
}

// The end of the first n parts of an expanded list: its n-th blank, or its end when it has fewer
// parts or n is 0.
std::size_t kept_end(std::string_view list, std::uint32_t n) {
    if (n == 0) return list.size();
    std::size_t blank = 0;
    // For "aa bb cc", n = 2 stops at the second blank, offset 5, and keeps "aa bb"; n = 3 finds no
    // third blank and keeps everything.
    for (std::size_t from = 0; n > 0; --n, from = blank + 1) {
        blank = list.find(' ', from);
        if (blank == std::string_view::npos) return list.size();
    }
    return blank;
}

// Applies one delta value to the current expanded list; false for a broken tail.
bool apply_delta(std::string_view value, std::string& current) {
    const std::string_view rest = value.substr(1);
    // The first blank ends the count, which is possible because alias252 codes contain no blank.
    const std::size_t blank = rest.find(' ');
    const std::string_view count = rest.substr(0, std::min(blank, DELTA_COUNT_MAX));
    // An empty count decodes to 0, which keeps the whole list. The resize can only shorten it.
    current.resize(kept_end(current, decompress_alias252(count)));
    if (blank == std::string_view::npos) return true;
    std::string tail;
    // With "aa bb cc", a count of 2 and a tail that expands to "dd", the result is "aa bb dd".
    if (!decompress_audio_parts(rest.substr(blank + 1), tail)) return false;
    if (!tail.empty()) {
        if (!current.empty()) current += ' ';
        current += tail;
    }
    return true;
}

// Clears the output so that no partial list is left. The result is the same -1 as for a missing
// key, but here a box is shown.
int broken_list(std::string_view key, std::string& out) {
    out.clear();
    oops_box(nullptr, u"Broken piece list: " + cp1251_to_utf16(key));
    return -1;
}

}  // namespace

int uncompress_audio82(std::string_view key, std::string& out) {
    const arl_rec* found = key.empty() ? nullptr : find_listed(LIST_B_ENGLISH_AO82, key);
    if (found == nullptr) return -1;
    const arl_rec* items = descriptor(LIST_B_ENGLISH_AO82).items;
    const arl_rec* plain = found;
    // A delta builds on the entry stored just before it, so this walks back to the nearest full
    // value. A delta in the first entry has no base and counts as broken. The order of the entries
    // is therefore part of the data.
    while (value_of(*plain).starts_with(PARTS_DELTA)) {
        if (plain == items) return broken_list(key, out);
        --plain;
    }
    std::string current;
    if (!decompress_audio_parts(value_of(*plain), current)) return broken_list(key, out);
    // Replays the deltas forward in stored order up to the entry found; each one needs the list
    // its predecessor produced.
    for (const arl_rec* r = plain + 1; r <= found; ++r)
        if (!apply_delta(value_of(*r), current)) return broken_list(key, out);
    out = std::move(current);
    return 1;
}

// A marker follows the run it describes: "aabb" and PARTS_RUN_2 give "aa bb". `packed` must not
// view `out`, which is cleared first.
bool decompress_audio_parts(std::string_view packed, std::string& out) {
    out.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const std::size_t length = marker_length(packed[i]);
        if (length == 0) continue;
        const std::string_view run = packed.substr(start, i - start);
        // A run that does not divide into whole names fails; `out` then keeps the parts expanded
        // before it.
        if (run.size() % length != 0) {
            if (!out.empty()) out.pop_back();
            return false;
        }
        for (std::size_t at = 0; at < run.size(); at += length) {
            out += run.substr(at, length);
            out += ' ';
        }
        start = i + 1;
    }
    // Removes the blank after the last part. Bytes after the last marker belong to no run and are
    // not output.
    if (!out.empty()) out.pop_back();
    return true;
}

void compress_audio_parts(std::string_view parts, std::string& out) {
    out.clear();
    std::size_t previous = 0;
    std::size_t at = 0;
    while (at < parts.size()) {
        std::size_t end = parts.find(' ', at);
        if (end == std::string_view::npos) end = parts.size();
        const std::string_view name = parts.substr(at, end - at);
        // A change of length closes the run before the new name is added: "aa bb c" becomes
        // "aabb", PARTS_RUN_2, "c", PARTS_RUN_1. A `previous` of 0 means that no run is open.
        if (previous != 0 && name.size() != previous) out += marker_of(previous);
        out += name;
        previous = name.size();
        at = end + 1;
    }
    if (previous != 0) out += marker_of(previous);
}

std::uint32_t decompress_alias252(std::string_view code) {
    // A code that is too long gives 0, the same result as an empty code.
    if (code.size() > ALIAS252_DIGITS_MAX) return 0;
    std::uint32_t n = 0;
    std::uint32_t weight = 1;
    for (const char c : code) {
        // The lowest digit comes first, as make_alias252 writes it, so the weight grows with each
        // byte.
        n += alias252_digit(static_cast<unsigned char>(c)) * weight;
        weight *= alias252_ct;
    }
    return n;
}

// Zero gives one byte, never an empty code. No NUL is added; the caller uses the returned length.
int make_alias252(std::uint32_t n, char* out) {
    int digits = 0;
    do {
        out[digits++] = alias252_byte(n % alias252_ct);
        n /= alias252_ct;
    } while (n != 0);
    return digits;
}

int make_alias8(std::uint32_t n, char* out) { return write_code(n, out, alias8_alphabet); }
int make_alias9(std::uint32_t n, char* out) { return write_code(n, out, alias9_alphabet); }
