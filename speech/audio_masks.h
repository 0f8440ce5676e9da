// SPDX-License-Identifier: GPL-2.0-or-later
// speech/audio_masks.h: how an audio index value hides where its clip lies: the two fixed amounts
// and the multiplier, shared by every reader of the archives and by the tool that builds them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Added to a clip's offset, with AUDIO_OFFSET_MULTIPLIER times the key's byte sum (64-bit,
// wrapping); subtracted, with the key's last byte and byte sum added, from its length.
// Changing any of them makes every shipped index list unreadable.
inline constexpr std::uint64_t AUDIO_OFFSET_AMOUNT = 7'340'033;
inline constexpr std::uint64_t AUDIO_OFFSET_MULTIPLIER = 131;
inline constexpr std::int64_t AUDIO_LENGTH_AMOUNT = 1'021;

// The sum of the key's bytes, each from 0 to 255: the key as the list stores it, not as typed.
constexpr std::uint64_t audio_key_byte_sum(std::string_view key) {
    std::uint64_t sum = 0;
    for (const char c : key) sum += static_cast<unsigned char>(c);
    return sum;
}

// The key's last byte, 0 to 255; 0 for an empty key.
constexpr std::int64_t audio_key_last_byte(std::string_view key) {
    return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}

// The offset and length as the index stores them for this key, and back.
constexpr std::uint64_t mask_audio_offset(std::uint64_t offset, std::string_view key) {
    return offset + AUDIO_OFFSET_AMOUNT + AUDIO_OFFSET_MULTIPLIER * audio_key_byte_sum(key);
}
constexpr std::uint64_t unmask_audio_offset(std::uint64_t stored, std::string_view key) {
    return stored - AUDIO_OFFSET_AMOUNT - AUDIO_OFFSET_MULTIPLIER * audio_key_byte_sum(key);
}
constexpr std::int64_t mask_audio_length(std::int64_t length, std::string_view key) {
    return length + audio_key_last_byte(key) + static_cast<std::int64_t>(audio_key_byte_sum(key)) -
           AUDIO_LENGTH_AMOUNT;
}
constexpr std::int64_t unmask_audio_length(std::int64_t stored, std::string_view key) {
    return stored - audio_key_last_byte(key) - static_cast<std::int64_t>(audio_key_byte_sum(key)) +
           AUDIO_LENGTH_AMOUNT;
}

// The index value of the key's clip as a list stores it: the masked offset, one blank, the masked
// length.
inline std::string masked_ao_index_value(std::string_view key, std::uint64_t offset,
                                         std::int64_t length) {
    return std::to_string(mask_audio_offset(offset, key)) + " " +
           std::to_string(mask_audio_length(length, key));
}
