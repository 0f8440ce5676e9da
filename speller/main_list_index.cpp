// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/main_list_index.h"

#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"

#include <bit>
#include <cstring>

namespace {

constexpr unsigned NUMBER_BITS = 24;
constexpr std::uint32_t NUMBER_MASK = (std::uint32_t{1} << NUMBER_BITS) - 1;
static_assert(INDEXED_LIST_MAX <= static_cast<std::int32_t>(NUMBER_MASK));

// The hash of the lowered bytes (FNV-1a, 64 bits).
std::uint64_t lowered_hash(std::string_view w) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : w) {
        h ^= to_lower_cp1251(static_cast<unsigned char>(c));
        h *= 0x100000001b3u;
    }
    return h;
}

std::uint32_t tag_of(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 56); }

// compare_nocase(w, key) == 0 for a NUL-ended key, without measuring the key first.
bool equal_lowered(std::string_view w, const char* key) {
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (key[i] == '\0') return false;
        if (to_lower_cp1251(static_cast<unsigned char>(w[i])) !=
            to_lower_cp1251(static_cast<unsigned char>(key[i])))
            return false;
    }
    return key[w.size()] == '\0';
}

bool built_for(const main_list_index& index, const b_glob_rec& d) {
    return index.items == d.items && index.count == d.count && index.first_key == d.items[0].key &&
           index.last_key == d.items[d.count - 1].key;
}

// The slot of w: the first empty one, or the one whose record has w for its key.
std::size_t slot_of(const main_list_index& index, std::string_view w, std::uint64_t hash) {
    const std::size_t mask = index.slots.size() - 1;
    const std::uint32_t tag = tag_of(hash);
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const std::uint32_t s = index.slots[i];
        if (s == 0) return i;
        if (s >> NUMBER_BITS == tag && equal_lowered(w, index.items[(s & NUMBER_MASK) - 1].key))
            return i;
    }
}

void build(main_list_index& index, const b_glob_rec& d) {
    index.items = d.items;
    index.count = d.count;
    index.first_key = d.items[0].key;
    index.last_key = d.items[d.count - 1].key;
    // At most half the slots are taken.
    index.slots.assign(std::bit_ceil(2 * static_cast<std::size_t>(d.count)), 0);
    for (std::int32_t n = 0; n < d.count; ++n) {
        const std::string_view key = d.items[n].key;
        const std::uint64_t hash = lowered_hash(key);
        std::uint32_t& s = index.slots[slot_of(index, key, hash)];
        // A key met again (in other case) keeps its first record.
        if (s == 0) s = (tag_of(hash) << NUMBER_BITS) | static_cast<std::uint32_t>(n + 1);
    }
}

}  // namespace

const arl_rec* find_in_main_list(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    if (d.items == nullptr || d.count < INDEXED_LIST_MIN || d.count > INDEXED_LIST_MAX)
        return find_in_list(d, w);
    main_list_index& index = gl_main_list_index;
    if (!built_for(index, d)) build(index, d);
    const std::uint32_t s = index.slots[slot_of(index, w, lowered_hash(w))];
    return s == 0 ? nullptr : d.items + ((s & NUMBER_MASK) - 1);
}
