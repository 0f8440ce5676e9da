// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/codec_fuzz.cpp: the packed form of word lists and of the lemma list. Any bytes as a stream:
// the fast unpackers give what a plain bit-by-bit reading of the format gives, and never write past
// the room. Any bytes as a text: packing then unpacking gives it back. Any bytes as a word-list
// container: it is taken apart and unpacked as its stated length and its stream say.
#include "foundation/store/codec.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// codec.h read literally: from the lowest bit up to the highest 1 bit, no two 0 bits in a row once
// a 1 bit has come.
bool is_code_word(std::uint32_t k) {
    std::string bits;  // lowest first
    for (; k != 0; k >>= 1) bits += (k & 1) != 0 ? '1' : '0';
    return bits.find("00", bits.find('1')) == std::string::npos;
}

// The byte of each code value (0 where the value is no code word of this code): the code words in
// rising order go to the symbols in rank order.
template <std::size_t N>
std::vector<unsigned char> symbols_of(const std::array<unsigned char, N>& ranking) {
    std::vector<unsigned char> symbols;
    std::size_t rank = 0;
    for (std::uint32_t k = 1; rank < N; ++k) {
        if (!is_code_word(k)) continue;
        symbols.resize(k + 1, 0);
        symbols[k] = ranking[rank++];
    }
    return symbols;
}

// The stream read bit by bit, each byte from its highest bit down; a code word collects its bits
// from the lowest up and ends with two 0 bits after its first 1 bit. What is left unended at the
// end is the padding of the last byte.
std::string plain_unpack(std::string_view stream, const std::vector<unsigned char>& symbols) {
    std::string out;
    std::uint64_t value = 0;
    unsigned length = 0;
    bool too_long = false;  // a 1 bit beyond 64 bits: no code word of either code
    bool one_seen = false;
    bool last_zero = false;
    for (const char c : stream) {
        for (int bit = 7; bit >= 0; --bit) {
            if (((static_cast<unsigned char>(c) >> bit) & 1) != 0) {
                if (length < 64)
                    value |= std::uint64_t{1} << length;
                else
                    too_long = true;
                one_seen = true;
                last_zero = false;
            } else if (one_seen && last_zero) {
                out += static_cast<char>(!too_long && value < symbols.size() ? symbols[value] : 0);
                value = 0;
                length = 0;
                too_long = one_seen = last_zero = false;
                continue;
            } else {
                last_zero = true;
            }
            ++length;
        }
    }
    return out;
}

using Unpacker = Unpacked (*)(std::string_view, std::span<char>);

// What an unpacking into out wrote, against the plain reading of the same stream.
void check_written(const Unpacked& got, std::span<const char> out, std::string_view expected) {
    const std::size_t kept = std::min(out.size(), expected.size());
    FUZZ_CHECK(got.status ==
               (expected.size() > out.size() ? PackedStatus::stream_overrun : PackedStatus::ok));
    FUZZ_CHECK(got.written == kept);
    FUZZ_CHECK(std::string_view(out.data(), kept) == expected.substr(0, kept));
}

// The fast unpacker into exactly `room` bytes, so that the sanitizer sees any write past them.
void check_unpacker(Unpacker unpack, std::string_view stream, std::string_view expected,
                    std::size_t room) {
    std::vector<char> out(room);
    check_written(unpack(stream, out), out, expected);
}

void check_stream(Unpacker unpack, std::string_view stream,
                  const std::vector<unsigned char>& symbols) {
    const std::string expected = plain_unpack(stream, symbols);
    const auto most = static_cast<std::size_t>(max_unpacked_length(stream.size()));
    FUZZ_CHECK(expected.size() <= most);
    check_unpacker(unpack, stream, expected, most);
    check_unpacker(unpack, stream, expected, expected.size());
    check_unpacker(unpack, stream, expected, expected.size() / 2);
}

void check_packing(std::string_view text, const std::vector<unsigned char>& symbols_256,
                   const std::vector<unsigned char>& symbols_128) {
    const std::string packed = malloc_co2(text);
    FUZZ_CHECK(plain_unpack(packed, symbols_256) == text);
    check_unpacker(malloc_de2, packed, text, text.size());

    bool packable = true;
    for (const char c : text)
        packable = packable && std::ranges::find(CODE_RANK_128, static_cast<unsigned char>(c)) !=
                                   CODE_RANK_128.end();
    const std::optional<std::string> lemma_packed = malloc_co(text);
    FUZZ_CHECK(lemma_packed.has_value() == packable);
    if (lemma_packed) {
        FUZZ_CHECK(plain_unpack(*lemma_packed, symbols_128) == text);
        check_unpacker(malloc_cd, *lemma_packed, text, text.size());
    }

    const std::string container = pack_container(text);
    std::vector<char> out(text.size());
    check_written(unpack_container(container, out), out, text);
}

void check_container(std::string_view packed, const std::vector<unsigned char>& symbols_256) {
    const std::optional<TrailingNumber> n = split_trailing_number(packed);
    if (n) {
        const std::string_view digits = packed.substr(n->head.size() + 1);
        FUZZ_CHECK(packed[n->head.size()] == ' ');
        FUZZ_CHECK(!digits.empty() && digits.size() <= MAX_LENGTH_DIGITS);
        FUZZ_CHECK(digits.find_first_not_of("0123456789") == std::string_view::npos);
    }
    const PackedContainer c = split_packed_container(packed);
    if (c.status != PackedStatus::ok) {
        FUZZ_CHECK(c.status == (n ? PackedStatus::length_beyond_stream : PackedStatus::no_length));
        return;
    }
    FUZZ_CHECK(n && c.stream == n->head && c.length == n->value);
    FUZZ_CHECK(c.length <= max_unpacked_length(c.stream.size()));

    // Room for a little less than stated is refused before anything is written.
    const auto length = static_cast<std::size_t>(c.length);
    if (length > 0) {
        std::vector<char> short_room(length - 1);
        const Unpacked refused = unpack_container(packed, short_room);
        FUZZ_CHECK(refused.status == PackedStatus::length_beyond_room && refused.written == 0);
    }
    std::vector<char> out(length);
    check_written(unpack_container(packed, out), out, plain_unpack(c.stream, symbols_256));
}

}  // namespace

// This reader never ends the program: a fatal exit would throw, uncaught, and stop the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<unsigned char> symbols_256 = symbols_of(CODE_RANK_256);
    static const std::vector<unsigned char> symbols_128 = symbols_of(CODE_RANK_128);
    const std::string_view input = fuzz::bytes_of(data, size);
    check_stream(malloc_de2, input, symbols_256);
    check_stream(malloc_cd, input, symbols_128);
    check_packing(input, symbols_256, symbols_128);
    check_container(input, symbols_256);
    return 0;
}
