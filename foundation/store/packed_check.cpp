// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/packed_check.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

namespace {

// Checks packed word lists against a seal, a one-line record of a container's size, its CRC-32 and
// its stated unpacked length. Making a seal and checking one go through the same checksum and the
// same reading of the trailing length, so both sides agree. Checking has two stages: the container
// is tested before unpacking, with or without a seal, and the unpacker's result is tested
// afterwards against the stated length. Each stage returns a message for the first fault it finds,
// or nothing.
constexpr std::uint32_t SEAL_CRC_POLYNOMIAL = 0xEDB88320u;

// Each entry is what one byte value leaves after its 8 bits are shifted out, lowest first; the
// polynomial is in bit-reversed form to match the right shift.
constexpr std::array<std::uint32_t, 256> make_seal_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) != 0 ? (c >> 1) ^ SEAL_CRC_POLYNOMIAL : c >> 1;
        table[n] = c;
    }
    return table;
}

// Eight tables, each the one before it a byte further on, for eight bytes a step: the start-up
// checks some megabytes of packed lists.
constexpr std::array<std::array<std::uint32_t, 256>, 8> make_seal_crc_tables() {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    tables[0] = make_seal_crc_table();
    // tables[k][n] is the effect of byte n followed by k zero bytes, which lets the eight lookups
    // of one step be xored together. Each table is built from the one before, so k must rise.
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFu];
    return tables;
}

constexpr std::array<std::array<std::uint32_t, 256>, 8> SEAL_CRC_TABLES = make_seal_crc_tables();

// Four bytes as a number, the first the lowest.
std::uint32_t low_first(const unsigned char* p) {
    // Shifts make the result independent of the machine's byte order, and widening first keeps
    // p[3] << 24 out of signed int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One decimal number of the seal's line at `pos`, and `pos` past it and the blanks after it.
template <class Number>
bool seal_number(std::string_view text, std::size_t& pos, Number& out, int base) {
    const char* first = text.data() + pos;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), out, base);
    // A number too large for its type is an error as well, and pos then stays where it was.
    if (error != std::errc{} || end == first) return false;
    pos = static_cast<std::size_t>(end - text.data());
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return true;
}

std::string bytes_text(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

}  // namespace

std::string seal_name_of(std::string_view packed_name) {
    constexpr std::string_view d = ".d";
    // "_words.d" gives "_words.crc"; a name without the ending just gets ".crc" added.
    if (packed_name.ends_with(d)) packed_name.remove_suffix(d.size());
    return std::string(packed_name) + ".crc";
}

std::uint32_t packed_crc32(std::string_view data) {
    const auto& t = SEAL_CRC_TABLES;
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t left = data.size();
    for (; left >= 8; p += 8, left -= 8) {
        // The running value is folded into the first four bytes. The first byte has seven more
        // after it in this step and so uses t[7]; the eighth uses t[0].
        const std::uint32_t lo = low_first(p) ^ crc;
        const std::uint32_t hi = low_first(p + 4);
        crc = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^
              t[4][lo >> 24] ^ t[3][hi & 0xFFu] ^ t[2][(hi >> 8) & 0xFFu] ^
              t[1][(hi >> 16) & 0xFFu] ^ t[0][hi >> 24];
    }
    // Takes the last 0 to 7 bytes singly: 20 bytes are two steps of eight and four of one.
    for (; left > 0; ++p, --left) crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::optional<StatedLength> read_stated_length(std::string_view container) {
    // The stream may itself hold blank bytes, so the last blank is the one that parts it from the
    // length.
    const std::size_t blank = container.rfind(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    StatedLength s{container.substr(0, blank), 0};
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = blank + 1;
         i < container.size() && container[i] >= '0' && container[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(container[i] - '0');
        // Stops at the largest value instead of wrapping round, so an absurd length stays absurd
        // and fails the later comparison. No digits at all leave the length at 0.
        s.length = s.length > (most - digit) / 10 ? most : s.length * 10 + digit;
    }
    return s;
}

PackedSeal seal_of(std::string_view container) {
    const std::optional<StatedLength> s = read_stated_length(container);
    // The checksum covers the whole container, the blank and the digits included. A container with
    // no blank is sealed with length 0.
    return {container.size(), packed_crc32(container), s ? s->length : 0};
}

std::string seal_text(const PackedSeal& seal) {
    // Eight hex digits and the ending null.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(seal.crc));
    return std::to_string(seal.packed_size) + " " + crc + " " +
           std::to_string(seal.unpacked_length) + "\n";
}

std::optional<PackedSeal> read_seal(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    PackedSeal seal;
    std::size_t pos = 0;
    // The three numbers must come in the order seal_text writes them, and pos must reach the end,
    // so a line with anything more after them is refused.
    if (!seal_number(text, pos, seal.packed_size, 10) || !seal_number(text, pos, seal.crc, 16) ||
        !seal_number(text, pos, seal.unpacked_length, 10) || pos != text.size())
        return std::nullopt;
    return seal;
}

std::optional<std::string> container_fault(std::string_view container,
                                           const std::optional<PackedSeal>& seal) {
    // The size is compared first because it costs nothing and tells more than a checksum that
    // differs.
    if (seal && seal->packed_size != container.size())
        return "the file has " + bytes_text(container.size()) + ", the build wrote " +
               bytes_text(seal->packed_size);
    if (seal && seal->crc != packed_crc32(container))
        return std::string("its checksum is not the one the build wrote");
    const std::optional<StatedLength> s = read_stated_length(container);
    if (!s) return std::string(packed_status_text(PackedStatus::no_length));
    if (seal && seal->unpacked_length != s->length)
        return "it states " + bytes_text(s->length) + " unpacked, the build wrote " +
               bytes_text(seal->unpacked_length);
    // This holds without a seal too: 100 bytes of stream can give at most 800 / 3 = 266 symbols,
    // so a stated 267 is refused before anyone makes room for it.
    if (s->length > max_unpacked_length(s->stream.size()))
        return "it states " + bytes_text(s->length) + " unpacked, more than its " +
               bytes_text(s->stream.size()) + " of packed data can hold";
    return std::nullopt;
}

std::optional<std::string> unpacked_fault(const Unpacked& got, std::uint64_t stated) {
    // Must come before the count is compared: on an overrun the room is full, so written can equal
    // the stated length.
    if (got.status == PackedStatus::stream_overrun)
        return "it unpacks to more than the " + bytes_text(stated) + " it states";
    if (got.written != stated)
        return "it unpacks to " + bytes_text(got.written) + ", not the " + bytes_text(stated) +
               " it states";
    return std::nullopt;
}
