// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/text_words.h"

#include "foundation/base/hashing.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace {

// The records as the globals stand at this call. The span owns nothing, so it must not be kept
// across a change of the collector.
std::span<const g_rec> current_g() {
    if (g_floor == nullptr || g_nd <= g_floor) return {};
    return {g_floor, static_cast<std::size_t>(g_nd - g_floor)};
}

// Longer strings are no candidate of any word the generator takes.
constexpr std::size_t LONGEST_GAPPED = 64;

// The hash of s with a gap before place q.
std::uint64_t gap_hash(std::string_view s, std::size_t q) {
    // The place goes into the hash so that the same remaining letters with the gap elsewhere give
    // another key; q + 1 makes place 0 count as well.
    return mix_bits(bytes_hash(s) + (q + 1) * 0x9E3779B97F4A7C15u);
}

// The low bit is forced on because tag 0 marks an empty slot.
std::uint32_t gap_tag(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32) | 1u; }

}  // namespace

// Enters each record once for every letter it could lose: "бал" without its "а" is stored as "бл"
// with the gap at 1, and the slot collects the letters that fill that gap.
void text_word_index::build_gaps() {
    std::size_t gaps = 0;
    for (const g_rec& r : records_) gaps += std::min(std::strlen(r.str), LONGEST_GAPPED + 1);
    // A power of two, so the mask can replace a division, and at most half full, so every probe
    // meets an empty slot. Seven gaps give 16 slots.
    gaps_.assign(std::bit_ceil(2 * gaps + 2), gap_slot{});
    const std::size_t mask = gaps_.size() - 1;
    std::string rest;
    for (const g_rec& r : records_) {
        const std::string_view s(r.str);
        if (s.size() > LONGEST_GAPPED) continue;
        for (std::size_t q = 0; q < s.size(); ++q) {
            const auto letter = static_cast<unsigned char>(s[q]);
            if (letter < 0xC0) continue;
            rest.assign(s.substr(0, q)).append(s.substr(q + 1));
            const std::uint64_t h = gap_hash(rest, q);
            const std::uint32_t tag = gap_tag(h);
            std::size_t i = static_cast<std::size_t>(h) & mask;
            while (gaps_[i].tag != 0 && gaps_[i].tag != tag) i = (i + 1) & mask;
            // Slots are told apart by tag alone. Two gaps with equal tags may share one, which can
            // add letters to an answer but never lose any.
            gaps_[i].tag = tag;
            // In Windows-1251 capitals and small letters lie 32 apart, so 0xC1 and 0xE1 both set
            // bit 1.
            gaps_[i].letters |= std::uint32_t{1} << ((letter - 0xC0u) % 32);
        }
    }
}

// A set bit means the letter may give a record when put in before place q, and find has to confirm
// it.
std::uint32_t text_word_index::letters_put_in(std::string_view s, std::size_t q) const {
    if (gaps_.empty()) return 0;
    const std::uint64_t h = gap_hash(s, q);
    const std::uint32_t tag = gap_tag(h);
    const std::size_t mask = gaps_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
        if (gaps_[i].tag == tag) return gaps_[i].letters;
        if (gaps_[i].tag == 0) return 0;
    }
}

void text_word_index::build(std::span<const g_rec> records) {
    clear();
    if (records.empty()) return;
    // Only a view is kept: the records and their strings must stay in place until clear.
    records_ = records;
    // At most half full: a missing word, what most candidates are, ends at an empty slot soon.
    slots_.assign(std::bit_ceil(2 * records.size() + 2), slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const std::uint64_t h = bytes_hash(records[n].str);
        std::size_t i = static_cast<std::size_t>(h) & mask;
        while (slots_[i].record != 0) i = (i + 1) & mask;
        // The number is stored plus one, since 0 means an empty slot; find takes the one off
        // again.
        slots_[i] = {static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(n + 1)};
    }
    triples_.build(records.size(), [&](std::size_t n) -> const char* { return records[n].str; });
    build_gaps();
}

const g_rec* text_word_index::find(std::string_view w) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t h = bytes_hash(w);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
        const slot& s = slots_[i];
        if (s.record == 0) return nullptr;
        // The tag turns away most other words without touching their records; equal tags still
        // need the comparison of the text.
        if (s.tag != tag) continue;
        const g_rec& r = records_[s.record - 1];
        if (same_text_word(w, r.str)) return &r;
    }
}

void text_word_index::clear() {
    records_ = {};
    // Swapping with an empty vector gives the memory back, which clear() on the vector need not
    // do.
    std::vector<slot>().swap(slots_);
    std::vector<gap_slot>().swap(gaps_);
}

const g_rec* find_text_word(std::string_view w) {
    const std::span<const g_rec> g = current_g();
    if (g.empty()) return nullptr;
    if (gl_text_word_index.built_for(g))
        return gl_text_word_index.may_hold(w) ? gl_text_word_index.find(w) : nullptr;
    // Without an index for these records this search needs them in the order of cmp_in_g.
    return find_sorted<cmp_in_g>(w, g);
}

std::optional<std::span<const g_rec>> indexed_text_words() {
    const std::span<const g_rec> g = current_g();
    if (g.empty() || !gl_text_word_index.built_for(g)) return std::nullopt;
    return g;
}

// There is one index for the whole program: a second such object inside the first rebuilds it, and
// its end empties it for both.
text_words_indexed::text_words_indexed() { gl_text_word_index.build(current_g()); }

text_words_indexed::~text_words_indexed() { gl_text_word_index.clear(); }
