// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/codec.h"

#include <bit>
#include <charconv>
#include <cstring>

// The rankings decide how small the packed lists are: the more often a byte occurs in the lists,
// the shorter its code word. They were counted once, over the Windows-1251 text of a Bulgarian
// and an English frequency list of 50,000 word forms each (lines of a word, a blank and a count,
// like our rank lists) and of the bgoffice morphological data, and are fixed here because every
// packed file and built-in list is made with exactly these tables: changing an entry makes them
// all unreadable. Within each group the bytes stand by their count, most frequent first; bytes
// counted fewer than 10 times count as absent and follow the others, capitals in the order of
// their small letters, then by byte value.
//
// 256-symbol code (word lists). "Common punctuation" is every ASCII mark counted at least 100
// times, plus "_" and the grave accent, which the lists use for the blanks of phrases and for
// stress marks although the counted text lacks them. The line ends and the control characters
// keep their fixed places.
constexpr std::array<unsigned char, 256> CODE_RANK_256 = {
    // the blank
    0x20,
    // lower case of both alphabets, digits and common punctuation
    0xE0, 0xEE, 0xE5, 0xE8, 0xED, 0xE2, 0xF0, 0xF2,  // а о е и н в р т
    0xEA, 0xEB, 0x31, 0xF1, 0x32, 0xEC, 0xE4, 0xEF,  // к л 1 с 2 м д п
    0x33, 0x65, 0x34, 0xF3, 0x35, 0x36, 0xE7, 0x61,  // 3 e 4 у 5 6 з a
    0x37, 0xFF, 0x38, 0x69, 0x39, 0x30, 0xF7, 0x73,  // 7 я 8 i 9 0 ч s
    0x72, 0x6E, 0xFA, 0xE1, 0x6F, 0x74, 0xE3, 0x6C,  // r n ъ б o t г l
    0xE6, 0xF8, 0x64, 0x63, 0xF5, 0x75, 0xE9, 0xF6,  // ж ш d c х u й ц
    0x6D, 0x68, 0x67, 0x70, 0x62, 0xF4, 0x79, 0x66,  // m h g p b ф y f
    0x6B, 0xF9, 0x2D, 0xFE, 0x77, 0x76, 0x2E, 0xFC,  // k щ - ю w v . ь
    0x6A, 0x7A, 0x2C, 0x78, 0x3A, 0x71, 0x3F, 0x23,  // j z , x : q ? #
    0x27, 0x29, 0x28, 0x3D, 0x60, 0x5F,              // ' ) ( = ` _
    // the line ends
    0x0D, 0x0A,  // CR LF
    // upper case, rarer punctuation and the other bytes above 127
    0xCA, 0xC1, 0xC4, 0xD1, 0xCC, 0xCF, 0xC3, 0xD2,  // К Б Д С М П Г Т
    0xC2, 0xC0, 0xD0, 0xCB, 0xD7, 0xD5, 0xCD, 0xD8,  // В А Р Л Ч Х Н Ш
    0xC7, 0xC5, 0xC8, 0xD4, 0xD6, 0xCE, 0xDF, 0xC6,  // З Е И Ф Ц О Я Ж
    0xC9, 0xD3, 0xDE, 0xD9, 0x5B, 0x5D, 0x7C, 0x5E,  // Й У Ю Щ [ ] | ^
    0x22, 0x21, 0x45, 0x41, 0x49, 0x53, 0x52, 0x4E,  // " ! E A I S R N
    0xDA, 0x4F, 0x54, 0x4C, 0x44, 0x43, 0x55, 0x4D,  // Ъ O T L D C U M
    0x48, 0x47, 0x50, 0x42, 0x59, 0x46, 0x4B, 0x57,  // H G P B Y F K W
    0x56, 0xDC, 0x4A, 0x5A, 0x58, 0x51, 0x24, 0x25,  // V Ь J Z X Q $ %
    0x26, 0x2A, 0x2B, 0x2F, 0x3B, 0x3C, 0x3E, 0x40,  // & * + / ; < > @
    0x5C, 0x7B, 0x7D, 0x7E, 0xDD, 0xDB, 0x80, 0x81,  // \ { } ~ Э Ы Ђ Ѓ
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,  // ‚ ѓ „ … † ‡ € ‰
    0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91,  // Љ ‹ Њ Ќ Ћ Џ ђ ‘
    0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,  // ’ “ ” • – — (undefined) ™
    0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1,  // љ › њ ќ ћ џ NBSP Ў
    0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9,  // ў Ј ¤ Ґ ¦ § Ё ©
    0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1,  // Є « ¬ SHY ® Ї ° ±
    0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9,  // І і ґ µ ¶ · ё №
    0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xFB, 0xFD,  // є » ј Ѕ ѕ ї ы э
    // control characters
    0x09, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,  // TAB ^00 ^01 ^02 ^03 ^04 ^05 ^06
    0x07, 0x08, 0x0B, 0x0C, 0x0E, 0x0F, 0x10, 0x11,  // ^07 ^08 ^0B ^0C ^0E ^0F ^10 ^11
    0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,  // ^12 ^13 ^14 ^15 ^16 ^17 ^18 ^19
    0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x7F,        // ^1A ^1B ^1C ^1D ^1E ^1F DEL
};

// 128-symbol code (the lemma list: a lemma, a blank, a type name such as "81a", LF). The letters
// are ranked by their counts in the bgoffice lemmas, the digits and "a", "b" by their counts in
// the type names of those lemmas, the other Latin letters and the Latin capitals by the English
// list. The three marks come first that can stand inside a lemma; "_" joins the words of a
// multi-word lemma.
constexpr std::array<unsigned char, 128> CODE_RANK_128 = {
    // the blank and the line feed
    0x20, 0x0A,  // blank LF
    // Bulgarian lower case
    0xE0, 0xE5, 0xED, 0xEE, 0xE8, 0xF0, 0xF2, 0xE2,  // а е н о и р т в
    0xF1, 0xEB, 0xEA, 0xEC, 0xEF, 0xE7, 0xE4, 0xFF,  // с л к м п з д я
    0xF3, 0xFA, 0xE1, 0xF7, 0xE3, 0xF6, 0xE6, 0xF5,  // у ъ б ч г ц ж х
    0xF8, 0xF4, 0xE9, 0xF9, 0xFE, 0xFC,              // ш ф й щ ю ь
    // punctuation inside lemmas
    0x2D, 0x2E, 0x27,  // - . '
    // digits
    0x31, 0x37, 0x38, 0x36, 0x34, 0x39, 0x32, 0x30,  // 1 7 8 6 4 9 2 0
    0x35, 0x33,                                      // 5 3
    // Latin lower case
    0x61, 0x62, 0x65, 0x69, 0x73, 0x72, 0x6E, 0x6F,  // a b e i s r n o
    0x74, 0x6C, 0x64, 0x63, 0x75, 0x6D, 0x68, 0x67,  // t l d c u m h g
    0x70, 0x79, 0x66, 0x6B, 0x77, 0x76, 0x6A, 0x7A,  // p y f k w v j z
    0x78, 0x71,                                      // x q
    // Bulgarian upper case
    0xCA, 0xD1, 0xCC, 0xC1, 0xCF, 0xC4, 0xD2, 0xC2,  // К С М Б П Д Т В
    0xC0, 0xC3, 0xD0, 0xCD, 0xCB, 0xD5, 0xC5, 0xC8,  // А Г Р Н Л Х Е И
    0xD7, 0xCE, 0xC7, 0xD4, 0xD6, 0xD8, 0xDF, 0xC9,  // Ч О З Ф Ц Ш Я Й
    0xD3, 0xC6, 0xDE, 0xD9, 0xDA, 0xDC,              // У Ж Ю Щ Ъ Ь
    // the joiner of multi-word lemmas
    0x5F,  // _
    // Latin upper case
    0x45, 0x41, 0x49, 0x53, 0x52, 0x4E, 0x4F, 0x54,  // E A I S R N O T
    0x4C, 0x44, 0x43, 0x55, 0x4D, 0x48, 0x47, 0x50,  // L D C U M H G P
    0x42, 0x59, 0x46, 0x4B, 0x57, 0x56, 0x4A, 0x5A,  // B Y F K W V J Z
    0x58, 0x51,                                      // X Q
};

namespace {

template <std::size_t N>
constexpr bool all_distinct(const std::array<unsigned char, N>& bytes) {
    std::array<bool, 256> seen{};
    for (unsigned char b : bytes) {
        if (seen[b]) return false;
        seen[b] = true;
    }
    return true;
}
// A repeated byte would leave another byte without a code word.
static_assert(all_distinct(CODE_RANK_256));
static_assert(all_distinct(CODE_RANK_128));

// A 0 bit below the lowest 1 bit is allowed; a second 0 in a row above it is not.
constexpr bool is_code_word(std::uint32_t k) {
    bool seen_one = false;
    int zeros = 0;
    for (; k != 0; k >>= 1) {
        if ((k & 1) != 0) {
            seen_one = true;
            zeros = 0;
        } else if (seen_one && ++zeros == 2) {
            return false;
        }
    }
    return true;
}

constexpr std::uint8_t bit_length(std::uint32_t k) {
    std::uint8_t n = 0;
    for (; k != 0; k >>= 1) ++n;
    return n;
}

struct CodeTables {
    std::array<unsigned char, CODE_TABLE_SIZE> dc{};
    std::array<unsigned char, CODE_TABLE_SIZE> dc2{};
    std::array<ascii_co_rec, 256> co{};
    std::array<ascii_co_rec, 256> co2{};
    std::uint32_t last_code = 0;
};

// The j-th code word goes to the symbol ranked j in each code.
constexpr CodeTables build_code_tables() {
    CodeTables t;
    std::size_t j = 0;
    for (std::uint32_t k = 1; k <= LAST_CODE_CANDIDATE && j < CODE_RANK_256.size(); ++k) {
        if (!is_code_word(k)) continue;
        if (j < CODE_RANK_128.size()) {
            t.dc[k] = CODE_RANK_128[j];
            t.co[CODE_RANK_128[j]] = {static_cast<std::uint16_t>(k), bit_length(k)};
        }
        t.dc2[k] = CODE_RANK_256[j];
        t.co2[CODE_RANK_256[j]] = {static_cast<std::uint16_t>(k), bit_length(k)};
        t.last_code = k;
        ++j;
    }
    return t;
}

constexpr CodeTables CODE_TABLES = build_code_tables();
static_assert(CODE_TABLES.last_code < CODE_TABLE_SIZE);

constexpr unsigned VALUE_BITS = 10;
static_assert(std::size_t{1} << VALUE_BITS == CODE_TABLE_SIZE);

using Decoder = std::array<unsigned char, CODE_TABLE_SIZE>;

// The stream from bit `first_bit` on, bit by bit, `value` collecting the code word's bits from
// the lowest up. A value past the table (a damaged stream) is carried as `too_long` and gives 0,
// as any value that is no code word does.
Unpacked unpack_bits(const Decoder& decoder, std::string_view data, std::size_t first_bit,
                     std::span<char> out, std::size_t written) {
    std::uint32_t value = 0;
    unsigned position = 0;
    bool too_long = false;
    bool after_zero = false;
    for (std::size_t i = first_bit / 8; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        const int top = i == first_bit / 8 ? 7 - static_cast<int>(first_bit % 8) : 7;
        for (int bit = top; bit >= 0; --bit) {
            if (((byte >> bit) & 1) != 0) {
                if (position < VALUE_BITS)
                    value |= 1u << position;
                else
                    too_long = true;
                after_zero = false;
            } else if (after_zero && (value != 0 || too_long)) {
                if (written == out.size()) return {PackedStatus::stream_overrun, written};
                out[written++] = static_cast<char>(too_long ? 0 : decoder[value]);
                value = 0;
                position = 0;
                too_long = false;
                after_zero = false;
                continue;
            } else {
                after_zero = true;
            }
            if (position < VALUE_BITS) ++position;
        }
    }
    return {PackedStatus::ok, written};
}

// The longest code word with its two ending 0 bits.
constexpr unsigned STEP_BITS = VALUE_BITS + 2;

// What the next STEP_BITS bits of a stream start with: a whole code word, its byte and its
// length with the ending 0 bits (consumed 0 when they hold no whole code word); and when the bits
// after it hold a second whole code word, its byte and the length of both (both_consumed 0 when
// they do not).
struct Step {
    unsigned char symbol = 0;
    unsigned char consumed = 0;
    unsigned char second = 0;
    unsigned char both_consumed = 0;
};
using Steps = std::array<Step, std::size_t{1} << STEP_BITS>;

// The code word at bit `from` of `bits` (the first bit highest) and the bits it takes with its
// ending 0 bits, or 0 bits when it does not end within STEP_BITS.
struct Word {
    unsigned char symbol = 0;
    unsigned consumed = 0;
};
constexpr Word word_at(const Decoder& decoder, std::uint32_t bits, unsigned from) {
    std::uint32_t value = 0;
    bool after_zero = false;
    for (unsigned i = from; i < STEP_BITS; ++i) {
        if (((bits >> (STEP_BITS - 1 - i)) & 1) != 0) {
            value |= 1u << (i - from);
            after_zero = false;
        } else if (after_zero && value != 0) {
            return {decoder[value], i + 1 - from};
        } else {
            after_zero = true;
        }
    }
    return {};
}

constexpr Steps make_steps(const Decoder& decoder) {
    Steps steps{};
    for (std::uint32_t bits = 0; bits < steps.size(); ++bits) {
        const Word first = word_at(decoder, bits, 0);
        if (first.consumed == 0) continue;
        steps[bits].symbol = first.symbol;
        steps[bits].consumed = static_cast<unsigned char>(first.consumed);
        const Word second = word_at(decoder, bits, first.consumed);
        if (second.consumed == 0) continue;
        steps[bits].second = second.symbol;
        steps[bits].both_consumed = static_cast<unsigned char>(first.consumed + second.consumed);
    }
    return steps;
}

constexpr Steps STEPS_128 = make_steps(CODE_TABLES.dc);
constexpr Steps STEPS_256 = make_steps(CODE_TABLES.dc2);

// The eight bytes from p, the first highest.
std::uint64_t eight_bytes_at(const char* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

// One look-up of the first loop: the one or two code words a step takes, as the bytes they give
// (the first in the low byte), their number (bits 16 and 17; 0 when the bits hold no whole code
// word) and the bits they take with their ending 0 bits (from bit 24).
using Pairs = std::array<std::uint32_t, std::size_t{1} << STEP_BITS>;

constexpr Pairs make_pairs(const Steps& steps) {
    Pairs pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Step& s = steps[i];
        if (s.consumed == 0) continue;
        const bool two = s.both_consumed != 0;
        pairs[i] = std::uint32_t{s.symbol} | (two ? std::uint32_t{s.second} << 8 : 0) |
                   (two ? 2u : 1u) << 16 | std::uint32_t{two ? s.both_consumed : s.consumed} << 24;
    }
    return pairs;
}

constexpr Pairs PAIRS_128 = make_pairs(STEPS_128);
constexpr Pairs PAIRS_256 = make_pairs(STEPS_256);

// The built-in lists unpack at every start, so code words are taken whole from a 64-bit window
// (next stream bit highest), one or two with one look-up. A code word ends where its bits end,
// whatever follows, so two words taken at once are the two the look-ups one by one would take.
// While eight bytes of stream and eight of room are left, the window is loaded whole and gives
// four look-ups (four steps take at most 4 * STEP_BITS of its at least 57 bits), each writing
// two bytes and counting the ones it took; the rest of the stream goes on a byte at a time,
// and its last bits and anything a valid stream never holds (a code word past the table) bit by
// bit from the same place, with the same result.
Unpacked unpack_with(const Decoder& decoder, const Steps& steps, const Pairs& pairs,
                     std::string_view data, std::span<char> out) {
    constexpr int LOOKUPS = 4;
    static_assert(LOOKUPS * STEP_BITS <= 57);
    std::size_t bit = 0;
    std::size_t written = 0;
    char* const to = out.data();
    while (bit / 8 + 8 <= data.size() && out.size() - written >= 2 * LOOKUPS) {
        std::uint64_t window = eight_bytes_at(data.data() + bit / 8) << (bit % 8);
        std::uint32_t e = 0;
        // A look-up that takes nothing leaves the window as it is, so the ones after it take
        // nothing either, and the last one tells.
        for (int k = 0; k < LOOKUPS; ++k) {
            e = pairs[window >> (64 - STEP_BITS)];
            to[written] = static_cast<char>(e & 0xFF);
            to[written + 1] = static_cast<char>((e >> 8) & 0xFF);
            written += (e >> 16) & 3;
            const unsigned used = e >> 24;
            window <<= used;
            bit += used;
        }
        if (((e >> 16) & 3) == 0) break;
    }
    std::size_t next_byte = bit / 8;
    std::uint64_t window = 0;
    unsigned valid = 0;
    if (next_byte < data.size()) {
        window = std::uint64_t{static_cast<unsigned char>(data[next_byte++])} << (56 + bit % 8);
        valid = 8 - static_cast<unsigned>(bit % 8);
    }
    for (;;) {
        if (valid < STEP_BITS) {
            while (valid <= 56 && next_byte < data.size()) {
                window |= std::uint64_t{static_cast<unsigned char>(data[next_byte++])}
                          << (56 - valid);
                valid += 8;
            }
        }
        const Step step = steps[window >> (64 - STEP_BITS)];
        if (step.consumed == 0 || step.consumed > valid) break;
        if (step.both_consumed != 0 && step.both_consumed <= valid && out.size() - written >= 2) {
            out[written] = static_cast<char>(step.symbol);
            out[written + 1] = static_cast<char>(step.second);
            written += 2;
            window <<= step.both_consumed;
            valid -= step.both_consumed;
            continue;
        }
        if (written == out.size()) return {PackedStatus::stream_overrun, written};
        out[written++] = static_cast<char>(step.symbol);
        window <<= step.consumed;
        valid -= step.consumed;
    }
    return unpack_bits(decoder, data, next_byte * 8 - valid, out, written);
}

}  // namespace

constexpr std::array<unsigned char, CODE_TABLE_SIZE> ascii_dc = CODE_TABLES.dc;
constexpr std::array<unsigned char, CODE_TABLE_SIZE> ascii_dc2 = CODE_TABLES.dc2;
constexpr std::array<ascii_co_rec, 256> ascii_co2 = CODE_TABLES.co2;

Unpacked malloc_de2(std::string_view data, std::span<char> out) {
    return unpack_with(ascii_dc2, STEPS_256, PAIRS_256, data, out);
}

Unpacked malloc_cd(std::string_view data, std::span<char> out) {
    return unpack_with(ascii_dc, STEPS_128, PAIRS_128, data, out);
}

namespace {

// Each byte's code word from its lowest bit up, then two 0 bits, filling each output byte from
// its highest bit down; the last byte is padded with 0 bits.
std::string pack_with(const std::array<ascii_co_rec, 256>& encoder, std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    unsigned acc = 0;
    int filled = 0;
    auto put = [&](unsigned bit) {
        acc = (acc << 1) | bit;
        if (++filled == 8) {
            packed.push_back(static_cast<char>(acc));
            acc = 0;
            filled = 0;
        }
    };
    for (const char c : text) {
        const ascii_co_rec& e = encoder[static_cast<unsigned char>(c)];
        for (int i = 0; i < e.bits; ++i) put((e.code >> i) & 1u);
        put(0);
        put(0);
    }
    if (filled != 0) packed.push_back(static_cast<char>(acc << (8 - filled)));
    return packed;
}

}  // namespace

std::string malloc_co2(std::string_view text) { return pack_with(ascii_co2, text); }

std::optional<std::string> malloc_co(std::string_view text) {
    for (const char c : text)
        if (CODE_TABLES.co[static_cast<unsigned char>(c)].bits == 0) return std::nullopt;
    return pack_with(CODE_TABLES.co, text);
}

std::optional<TrailingNumber> split_trailing_number(std::string_view data) {
    const std::size_t blank = data.rfind(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view digits = data.substr(blank + 1);
    if (digits.empty() || digits.size() > MAX_LENGTH_DIGITS) return std::nullopt;
    TrailingNumber n{data.substr(0, blank), 0};
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), n.value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

PackedContainer split_packed_container(std::string_view packed) {
    const std::optional<TrailingNumber> n = split_trailing_number(packed);
    if (!n) return {PackedStatus::no_length, {}, 0};
    if (n->value > max_unpacked_length(n->head.size()))
        return {PackedStatus::length_beyond_stream, n->head, n->value};
    return {PackedStatus::ok, n->head, n->value};
}

Unpacked unpack_container(std::string_view packed, std::span<char> out) {
    const PackedContainer c = split_packed_container(packed);
    if (c.status != PackedStatus::ok) return {c.status, 0};
    if (c.length > out.size()) return {PackedStatus::length_beyond_room, 0};
    return malloc_de2(c.stream, out.first(static_cast<std::size_t>(c.length)));
}

std::string pack_container(std::string_view text) {
    std::string packed = malloc_co2(text);
    packed += ' ';
    packed += std::to_string(text.size());
    return packed;
}

std::string_view packed_status_text(PackedStatus status) {
    switch (status) {
        case PackedStatus::ok:
            return "ok";
        case PackedStatus::no_length:
            return "no unpacked length after the last blank";
        case PackedStatus::length_beyond_stream:
            return "the stated length is more than the packed data can hold";
        case PackedStatus::length_beyond_room:
            return "the stated length is more than the room for the unpacked text";
        case PackedStatus::stream_overrun:
            return "the packed data unpacks to more bytes than expected";
    }
    return "unknown";
}
