// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/text_words.h"

#include "foundation/base/hashing.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"

#include <bit>

namespace {

std::span<const g_rec> current_g() {
    if (g_floor == nullptr || g_nd <= g_floor) return {};
    return {g_floor, static_cast<std::size_t>(g_nd - g_floor)};
}

}  // namespace

void text_word_index::build(std::span<const g_rec> records) {
    clear();
    if (records.empty()) return;
    records_ = records;
    // At most half full: a missing word, what most candidates are, ends at an empty slot soon.
    slots_.assign(std::bit_ceil(2 * records.size() + 2), slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const std::uint64_t h = bytes_hash(records[n].str);
        std::size_t i = static_cast<std::size_t>(h) & mask;
        while (slots_[i].record != 0) i = (i + 1) & mask;
        slots_[i] = {static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(n + 1)};
    }
    triples_.build(records.size(), [&](std::size_t n) -> const char* { return records[n].str; });
}

const g_rec* text_word_index::find(std::string_view w) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t h = bytes_hash(w);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
        const slot& s = slots_[i];
        if (s.record == 0) return nullptr;
        if (s.tag != tag) continue;
        const g_rec& r = records_[s.record - 1];
        if (same_text_word(w, r.str)) return &r;
    }
}

void text_word_index::clear() {
    records_ = {};
    std::vector<slot>().swap(slots_);
}

const g_rec* find_text_word(std::string_view w) {
    const std::span<const g_rec> g = current_g();
    if (g.empty()) return nullptr;
    if (gl_text_word_index.built_for(g))
        return gl_text_word_index.may_hold(w) ? gl_text_word_index.find(w) : nullptr;
    return find_sorted<cmp_in_g>(w, g);
}

std::optional<std::span<const g_rec>> indexed_text_words() {
    const std::span<const g_rec> g = current_g();
    if (g.empty() || !gl_text_word_index.built_for(g)) return std::nullopt;
    return g;
}

text_words_indexed::text_words_indexed() { gl_text_word_index.build(current_g()); }

text_words_indexed::~text_words_indexed() { gl_text_word_index.clear(); }
