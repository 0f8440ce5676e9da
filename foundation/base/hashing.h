// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/hashing.h: the last step of the program's 64-bit hashes.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Mixes every bit of h into every other (the finish of MurmurHash3), so that any part of the
// result, its low bits as well, depends on all of h.
inline std::uint64_t mix_bits(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53u;
    h ^= h >> 33;
    return h;
}

// The hash of exact bytes for the program's in-memory tables: FNV-1a over them, then mixed
// through so that its low bits alone can pick a slot.
inline std::uint64_t bytes_hash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return mix_bits(h);
}

// A checksum of bytes given in parts of any sizes, four words at a time in four lanes so that a
// start-up reads the tens of megabytes of its data files at memory speed. Each step is one-to-one
// on its lane, so a change in the words of one lane always changes the sum. The sum is the same
// however the bytes are parted.
class lane_hasher {
public:
    void add(std::string_view bytes) {
        length_ += bytes.size();
        if (bytes.empty()) return;
        // A block begun by an earlier part is filled first.
        if (carried_ > 0) {
            const std::size_t n = std::min(bytes.size(), BLOCK - carried_);
            std::memcpy(carry_.data() + carried_, bytes.data(), n);
            carried_ += n;
            bytes.remove_prefix(n);
            if (carried_ < BLOCK) return;
            block(carry_.data());
            carried_ = 0;
        }
        std::size_t i = 0;
        for (; i + BLOCK <= bytes.size(); i += BLOCK) block(bytes.data() + i);
        carried_ = bytes.size() - i;
        if (carried_ > 0) std::memcpy(carry_.data(), bytes.data() + i, carried_);
    }
    std::uint64_t sum() const {
        std::uint64_t tail = length_;
        for (std::size_t i = 0; i < carried_; ++i)
            tail = (tail ^ static_cast<unsigned char>(carry_[i])) * K;
        std::uint64_t h = mix_bits(tail);
        for (const std::uint64_t l : lane_) h = mix_bits(h ^ l) + K;
        return h;
    }

private:
    static constexpr std::uint64_t K = 0x9e3779b97f4a7c15u;
    static constexpr std::size_t BLOCK = 32;
    void block(const char* p) {
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint64_t word;
            std::memcpy(&word, p + 8 * j, sizeof word);
            const std::uint64_t x = (lane_[j] ^ word) * K;
            lane_[j] = x ^ (x >> 29);
        }
    }
    std::array<std::uint64_t, 4> lane_ = {K, K ^ 1, K ^ 2, K ^ 3};
    std::uint64_t length_ = 0;
    std::array<char, BLOCK> carry_{};  // the bytes of a block not yet whole
    std::size_t carried_ = 0;
};

// The lane_hasher's sum of the bytes in one part.
inline std::uint64_t lane_checksum(std::string_view bytes) {
    lane_hasher h;
    h.add(bytes);
    return h.sum();
}
