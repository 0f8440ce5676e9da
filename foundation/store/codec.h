// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/codec.h: the packed form of word lists and the lemma list; unpacking and
// packing.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every symbol is a code word k whose bits, from the lowest up to its highest 1 bit, never hold
// two 0 bits in a row once a 1 bit has come; two 0 bits end it. Code words go to the symbols in
// rank order, the smallest k to the symbol ranked first. The 256-symbol code packs word lists,
// the 128-symbol code the lemma list.

// Code values are below this: the 256th code word is 735.
inline constexpr std::size_t CODE_TABLE_SIZE = 1024;
// The last integer considered as a code word.
inline constexpr std::uint32_t LAST_CODE_CANDIDATE = 65534;
// The number after the last blank of a container has at most this many digits.
inline constexpr std::size_t MAX_LENGTH_DIGITS = 15;
// The shortest code word and its two ending 0 bits take 3 bits.
inline constexpr std::uint64_t MIN_BITS_PER_SYMBOL = 3;

// The encoder entry of a symbol: its code word and the code word's length in bits (0: none).
struct ascii_co_rec {
    std::uint16_t code;
    std::uint8_t bits;
    bool operator==(const ascii_co_rec&) const = default;
};

enum class PackedStatus {
    ok,
    no_length,             // no blank, or no decimal number of 1 to 15 digits after the last one
    length_beyond_stream,  // the stated length is more than the stream could ever unpack to
    length_beyond_room,    // the stated length is more than the room the caller gave
    stream_overrun,        // the stream unpacks to more symbols than there is room for
};

// What an unpacking wrote: the status and the number of bytes written. On stream_overrun the
// room is full and the rest of the stream was not decoded.
struct Unpacked {
    PackedStatus status = PackedStatus::ok;
    std::uint64_t written = 0;
};

// A word-list container taken apart: the bit stream and the stated unpacked length.
struct PackedContainer {
    PackedStatus status = PackedStatus::ok;
    std::string_view stream;
    std::uint64_t length = 0;
};

// The text before the last blank of a container and the decimal number after it.
struct TrailingNumber {
    std::string_view head;
    std::uint64_t value = 0;
};

// The symbol rankings: entry j is the byte that gets the j-th code word.
extern const std::array<unsigned char, 256> CODE_RANK_256;
extern const std::array<unsigned char, 128> CODE_RANK_128;

// Unpacks a 256-symbol stream into out and returns what it wrote. Reads the bits of each byte
// from the highest down; the 0 bits that pad the last byte give nothing; a code value that is no
// code word gives the byte 0. Never writes past out: a stream with more symbols than out holds
// is reported as stream_overrun. The two bytes of out just past the ones written may have been
// written over.
Unpacked malloc_de2(std::string_view data, std::span<char> out);

// The same with the 128-symbol code (the lemma list).
Unpacked malloc_cd(std::string_view data, std::span<char> out);

// Packs text with the 256-symbol code: each byte's code word from its lowest bit up, then two 0
// bits, filling each output byte from its highest bit down; the last byte is padded with 0 bits.
// Empty text packs to nothing.
std::string malloc_co2(std::string_view text);

// Packs a lemma-list text with the 128-symbol code, bit for bit as malloc_co2 does, so that
// malloc_cd unpacks it. Nothing when the text holds a byte that has no code word in that code
// (a lemma with a byte outside the 128 symbols could not come back).
std::optional<std::string> malloc_co(std::string_view text);

// Finds the last blank of data and reads the decimal number after it (1 to MAX_LENGTH_DIGITS
// digits, nothing else). The lemma list's trailer is read by calling this four times, each time
// on the head of the call before.
std::optional<TrailingNumber> split_trailing_number(std::string_view data);

// The most bytes a stream of stream_bytes bytes can unpack to.
constexpr std::uint64_t max_unpacked_length(std::uint64_t stream_bytes) {
    return stream_bytes * 8 / MIN_BITS_PER_SYMBOL;
}

// Takes a word-list container apart: no_length when it has no length, length_beyond_stream when
// the length is more than the stream could unpack to (a damaged file must not make the reader
// allocate a huge buffer).
PackedContainer split_packed_container(std::string_view packed);

// Unpacks a word-list container into the first `length` bytes of out. Refuses before writing
// anything when the container is damaged or out has less room than the stated length; reports
// stream_overrun when the stream holds more symbols than stated. When the stream holds fewer,
// the status is ok and written is smaller than the stated length: the caller reports that.
Unpacked unpack_container(std::string_view packed, std::span<char> out);

// Packs text into a word-list container: the stream, one blank, the text's length in decimal.
std::string pack_container(std::string_view text);

// A short English description of a status, for messages.
std::string_view packed_status_text(PackedStatus status);

// Decoder tables, indexed by the code value: the byte of the 128-symbol (ascii_dc) and of the
// 256-symbol code (ascii_dc2); 0 where the value is no code word. The encoder table ascii_co2 of
// the 256-symbol code, indexed by byte. All three are fixed when the program is built.
extern const std::array<unsigned char, CODE_TABLE_SIZE> ascii_dc;
extern const std::array<unsigned char, CODE_TABLE_SIZE> ascii_dc2;
extern const std::array<ascii_co_rec, 256> ascii_co2;
