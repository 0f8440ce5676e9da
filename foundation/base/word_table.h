// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/word_table.h: the distinct words of one piece of work, each with its entry.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/hashing.h"

// The entries of the distinct words of one piece of work (a run, a pass), found by the word's
// exact bytes through a table of open addressing by their hash. Entry has a std::string `word`,
// set when the entry is added. Entries stay in place while the table grows; clear() forgets them.
template <class Entry>
class word_table {
public:
    static std::uint64_t hash(std::string_view w) { return bytes_hash(w); }

    // The entry of w, whose hash is h, or nullptr.
    Entry* find(std::string_view w, std::uint64_t h) {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
            const slot& s = slots_[i];
            if (s.entry == nullptr) return nullptr;
            if (s.hash == h && s.entry->word == w) return s.entry;
        }
    }

    // A new entry for w, whose hash is h and which the table does not hold.
    Entry& add(std::string_view w, std::uint64_t h) {
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        Entry& e = entries_.emplace_back();
        e.word = std::string(w);
        put({h, &e});
        return e;
    }

    // The entry of w, added when the table does not hold it.
    Entry& of(std::string_view w) {
        const std::uint64_t h = hash(w);
        if (Entry* e = find(w, h)) return *e;
        return add(w, h);
    }

    void clear() {
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), slot{});
    }

private:
    struct slot {
        std::uint64_t hash = 0;
        Entry* entry = nullptr;
    };
    void put(slot s) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>(s.hash) & mask;
        while (slots_[i].entry != nullptr) i = (i + 1) & mask;
        slots_[i] = s;
    }
    void grow() {
        std::vector<slot> old = std::exchange(
            slots_, std::vector<slot>(std::max<std::size_t>(FIRST_SLOTS, 2 * slots_.size())));
        for (const slot& s : old)
            if (s.entry != nullptr) put(s);
    }
    static constexpr std::size_t FIRST_SLOTS = 1024;
    std::vector<slot> slots_;
    std::deque<Entry> entries_;
};
