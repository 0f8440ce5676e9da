// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/packed_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the seal kept beside a packed list: its packed size, checksum and unpacked length. A seal
// is made from a container, written as text and read back equal, and the checksum is compared with
// known CRC-32 values, including a text of 100,003 bytes, which leaves three over after steps of
// eight. Reading accepts either case of hex digits and an optional line end. It gives nothing for
// a missing or extra field, a sign, a checksum wider than 32 bits or a size too large for 64 bits.
TEST(PackedSeal, ReadsBackWhatTheBuildWritesAndRefusesAnythingElse) {
    const std::string container = pack_container("word 1\r\n");
    const PackedSeal seal = seal_of(container);
    EXPECT_EQ(seal.packed_size, container.size());
    EXPECT_EQ(seal.unpacked_length, 8u);
    EXPECT_EQ(read_seal(seal_text(seal)), seal);
    EXPECT_EQ(packed_crc32("123456789"), 0xCBF43926u) << "the CRC-32 of zlib";
    // Shorter and longer than the eight bytes it takes a step, and not a whole number of steps.
    std::string long_text(100'003, '\0');
    for (std::size_t i = 0; i < long_text.size(); ++i)
        long_text[i] = static_cast<char>((i * 7 + 3) % 256);
    const struct {
        std::string data;
        std::uint32_t crc;
    } known[] = {
        {"", 0u},
        {"a", 0xE8B7BE43u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {long_text, 0xCD676DABu},
    };
    for (const auto& k : known) EXPECT_EQ(packed_crc32(k.data), k.crc) << k.data.size() << " bytes";

    const struct {
        const char* text;
        std::optional<PackedSeal> expected;
    } cases[] = {
        {"12 0a1B2c3D 40\n", PackedSeal{12, 0x0A1B2C3Du, 40}},
        {"12 0a1b2c3d 40\r\n", PackedSeal{12, 0x0A1B2C3Du, 40}},
        {"12 0a1b2c3d 40", PackedSeal{12, 0x0A1B2C3Du, 40}},
        {"", std::nullopt},
        {"12 0a1b2c3d", std::nullopt},
        {"12 0a1b2c3d 40 7", std::nullopt},
        {"12 xyz 40", std::nullopt},
        {"-12 0a1b2c3d 40", std::nullopt},
        {"12 1ffffffff 40", std::nullopt},
        {"99999999999999999999 0 1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_seal(c.text), c.expected);
    }
}

TEST(PackedSeal, SideFileNames) {
    // The extension is replaced where there is one and added where there is none.
    EXPECT_EQ(seal_name_of("_b_bulgarian.d"), "_b_bulgarian.crc");
    EXPECT_EQ(seal_name_of("_list"), "_list.crc");
}

}  // namespace
