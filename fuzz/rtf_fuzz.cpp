// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/rtf_fuzz.cpp: the RTF reader and writer. Any bytes read as RTF give one format a character,
// and what was read, written out and read again, stays the same. Any bytes taken as a rich text
// (characters with colour, bold, size and offset) are written as plain ASCII and read back with
// the same text and formats, sizes and offsets rounded to half points and colours without their
// top byte.
#include "foundation/panes/rtf.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <string>

namespace {

using platform::CharFormat;
using platform::RichText;

// One character of the rich text the input stands for: its UTF-16 unit, then its colour, bold,
// size and offset, little-endian.
constexpr std::size_t CHARACTER_BYTES = 11;

std::uint32_t little_endian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Whole characters get the format the input gives them; a last unit with fewer bytes after it
// than a format takes has none, so the writer gives it the default.
RichText rich_text_of(const std::uint8_t* data, std::size_t size) {
    RichText content;
    std::size_t i = 0;
    for (; i + CHARACTER_BYTES <= size; i += CHARACTER_BYTES) {
        const std::uint8_t* c = data + i;
        content.text += static_cast<char16_t>(little_endian(c, 2));
        content.formats.push_back({.colour = little_endian(c + 2, 4),
                                   .bold = (c[6] & 1) != 0,
                                   .size = static_cast<std::int16_t>(little_endian(c + 7, 2)),
                                   .offset = static_cast<std::int16_t>(little_endian(c + 9, 2))});
    }
    if (i + 2 <= size) content.text += static_cast<char16_t>(little_endian(data + i, 2));
    return content;
}

// Twips to the nearest half point (10 twips), halves away from zero.
std::int32_t to_half_points(std::int32_t twips) {
    const std::int32_t sign = twips < 0 ? -1 : 1;
    return sign * ((sign * twips + 5) / 10 * 10);
}

RichText as_read_back(RichText content) {
    content.formats.resize(content.text.size());
    for (CharFormat& f : content.formats) {
        f.colour &= 0x00FFFFFF;
        f.size = to_half_points(f.size);
        f.offset = to_half_points(f.offset);
    }
    return content;
}

RichText written_and_read(const RichText& content) {
    const std::string rtf = rich_text_to_rtf(content);
    for (const char byte : rtf) FUZZ_CHECK(static_cast<unsigned char>(byte) < 0x80);
    return rtf_to_rich_text(rtf);
}

}  // namespace

// This reader never ends the program: a fatal exit would throw, uncaught, and stop the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RichText read = rtf_to_rich_text(fuzz::bytes_of(data, size));
    FUZZ_CHECK(read.formats.size() == read.text.size());
    FUZZ_CHECK(written_and_read(read) == read);

    const RichText built = rich_text_of(data, size);
    FUZZ_CHECK(written_and_read(built) == as_read_back(built));
    return 0;
}
