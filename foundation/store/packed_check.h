// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/packed_check.h: whether a packed word list can be trusted before it is used: its
// container, what it unpacks to, and the size and checksum the build wrote beside it.
#pragma once
#include "foundation/store/codec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the build wrote beside a packed list: the packed file's size in bytes, the CRC-32 of those
// bytes and the unpacked length its container states.
struct PackedSeal {
    std::uint64_t packed_size = 0;
    std::uint32_t crc = 0;
    std::uint64_t unpacked_length = 0;
    bool operator==(const PackedSeal&) const = default;
};

// A container's stream and stated length as the reader takes them: the bytes before the last
// blank and the decimal digits right after it, up to anything else (no digit reads as 0, a number
// beyond 64 bits as the largest).
struct StatedLength {
    std::string_view stream;
    std::uint64_t length = 0;
};

// A side file longer than this holds no seal: the line the build writes is some thirty bytes.
inline constexpr std::size_t SEAL_MOST = std::size_t{1} << 20;

// The side file of the packed file "_name.d" is "_name.crc"; a name without ".d" gets ".crc"
// added.
std::string seal_name_of(std::string_view packed_name);

// The seal of a container, and the side file's text: one line of the packed size, the checksum in
// eight hexadecimal digits and the unpacked length, such as "8119724 0a1b2c3d 30517712".
PackedSeal seal_of(std::string_view container);
std::string seal_text(const PackedSeal& seal);
// The seal a side file's text holds (a line end after it or not); nothing when the text is no
// seal, and the list is then checked without one.
std::optional<PackedSeal> read_seal(std::string_view text);

// The CRC-32 of zlib (reflected 0xEDB88320) from a table of its own: lists are checked before
// start-up builds the program's CRC table.
std::uint32_t packed_crc32(std::string_view data);

// The stream and stated length of a container; nothing when it has no blank.
std::optional<StatedLength> read_stated_length(std::string_view container);

// What is wrong with a packed list before it is unpacked, in words for a message: a size or
// checksum other than its seal's, no blank, a stated length other than the seal's or more than
// the stream could unpack to. Nothing when none of these is found.
std::optional<std::string> container_fault(std::string_view container,
                                           const std::optional<PackedSeal>& seal);

// What is wrong with what a sound-looking container unpacked to: more or fewer bytes than it
// states. Nothing when the text is whole. (A zero byte proves nothing: a list that holds one packs
// to the same code as a code that is no code word.)
std::optional<std::string> unpacked_fault(const Unpacked& got, std::uint64_t stated);
