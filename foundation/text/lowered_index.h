// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/lowered_index.h: a hash table beside a sorted list that leads from a word,
// without regard to case, to the first record whose key it is: the record the list's own
// bisection finds, for one slot read instead of some twenty records and their keys.
#pragma once
#include "foundation/base/hashing.h"
#include "foundation/base/memory.h"
#include "foundation/text/case_tables.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The hash of the lowered bytes: FNV-1a over them, whose low bits alone see little of the high
// ones, then mixed through so that every bit of it counts.
inline std::uint64_t lowered_hash(std::string_view w) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : w) {
        h ^= to_lower_cp1251(static_cast<unsigned char>(c));
        h *= 0x100000001b3u;
    }
    return mix_bits(h);
}

// compare_nocase(w, key) == 0 for a NUL-ended key, without measuring the key first.
inline bool equal_lowered(std::string_view w, const char* key) {
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (key[i] == '\0') return false;
        if (to_lower_cp1251(static_cast<unsigned char>(w[i])) !=
            to_lower_cp1251(static_cast<unsigned char>(key[i])))
            return false;
    }
    return key[w.size()] == '\0';
}

// The records are numbered from 0, and key(n) gives record n's NUL-ended key. Each slot holds 0
// (empty) or the top eight bits of its key's hash above the record's number plus 1, so that a
// lookup reads a record's key only when those bits agree; at most half the slots are taken. Two
// indexes over lists whose record n has the same key without regard to case have the same slots,
// which they may share (share).
class lowered_index {
public:
    // Records numbered below this fit a slot.
    static constexpr std::int32_t MAX_RECORDS = (1 << 24) - 1;

    // Indexes records 0 to count - 1 (at most MAX_RECORDS of them); a key met again, in other
    // case too, keeps its first record, which for a sorted list is the one its bisection finds.
    template <class Key>
    void build(std::int32_t count, Key key) {
        index_slots slots(std::bit_ceil(2 * static_cast<std::size_t>(std::max(count, 1))), 0);
        for (std::int32_t n = 0; n < count; ++n) {
            const std::string_view k = key(n);
            const std::uint64_t hash = lowered_hash(k);
            std::uint32_t& s = slots[slot_of(slots, k, hash, key)];
            if (s == 0) s = (tag_of(hash) << NUMBER_BITS) | static_cast<std::uint32_t>(n + 1);
        }
        slots_ = std::make_shared<const index_slots>(std::move(slots));
    }

    // The number of the first record whose key is w without regard to case; -1 when none is.
    template <class Key>
    std::int32_t find(std::string_view w, Key key) const {
        const index_slots& slots = *slots_;
        const std::uint32_t s = slots[slot_of(slots, w, lowered_hash(w), key)];
        return s == 0 ? -1 : static_cast<std::int32_t>(s & NUMBER_MASK) - 1;
    }

    void clear() { slots_ = std::make_shared<const index_slots>(); }

    // The slots as build made them, to be kept in a file and taken back by adopt.
    const index_slots& slots() const { return *slots_; }
    // Takes the slots of `other`, kept once for both: for an index over a list whose record n has
    // the same key, without regard to case, as record n of the list `other` indexes.
    void share(const lowered_index& other) { slots_ = other.slots_; }
    // Takes slots that build made for `count` records: true when they have the size build gives
    // that count, leave at least half the slots empty and name no record past the count; else
    // false, and the index stays as it was.
    bool adopt(index_slots slots, std::int32_t count) {
        if (count < 0 || count > MAX_RECORDS ||
            slots.size() != std::bit_ceil(2 * static_cast<std::size_t>(std::max(count, 1))))
            return false;
        // Without a branch on each slot: the slots of millions of records are about half empty,
        // in no order a branch could guess.
        std::size_t taken = 0;
        bool past_count = false;
        for (const std::uint32_t s : slots) {
            taken += s != 0 ? 1 : 0;
            past_count |= (s & NUMBER_MASK) > static_cast<std::uint32_t>(count);
        }
        if (past_count || 2 * taken > slots.size()) return false;
        slots_ = std::make_shared<const index_slots>(std::move(slots));
        return true;
    }

private:
    static constexpr unsigned NUMBER_BITS = 24;
    static constexpr std::uint32_t NUMBER_MASK = (std::uint32_t{1} << NUMBER_BITS) - 1;
    static_assert(MAX_RECORDS <= static_cast<std::int32_t>(NUMBER_MASK));

    static std::uint32_t tag_of(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 56);
    }

    // The slot of w: the first empty one, or the one whose record has w for its key.
    template <class Key>
    static std::size_t slot_of(const index_slots& slots, std::string_view w, std::uint64_t hash,
                               Key& key) {
        const std::size_t mask = slots.size() - 1;
        const std::uint32_t tag = tag_of(hash);
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            const std::uint32_t s = slots[i];
            if (s == 0) return i;
            if (s >> NUMBER_BITS == tag &&
                equal_lowered(w, key(static_cast<std::int32_t>(s & NUMBER_MASK) - 1)))
                return i;
        }
    }

    // Never null: an index made by none of the above has no slots.
    std::shared_ptr<const index_slots> slots_ = std::make_shared<const index_slots>();
};
