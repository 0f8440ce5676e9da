// SPDX-License-Identifier: GPL-2.0-or-later
// engine/list_lookup.h: the word-list lookups and the list-writing constants the phases of a full
// check share.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"

// The collector slot of the Latin-script words of a check (G3).
inline constexpr int G3_LATIN = 1;
// A list of this many entries or more is numbered.
inline constexpr std::size_t LIST_NUMBERED_FROM = 4;
// While a list is written, pending events are handled once every so many entries.
inline constexpr int LIST_PUMP_EVERY = 500;
// The number of a list line.
inline constexpr std::uint32_t COLOUR_LIST_NUMBER = 0x080808;

// The entry of the word in list `list` of b_glob (without regard to case); nullptr when absent,
// for an empty word, and for a list that was not loaded. Every word of a check is tested against
// several lists: through their hashes, not a bisection each.
inline const arl_rec* b_entry(int list, std::string_view w) {
    return w.empty() ? nullptr : find_listed(list, w);
}
inline bool in_b(int list, std::string_view w) { return b_entry(list, w) != nullptr; }
inline bool in_m(int list, std::string_view w) {
    return list_holds_key(m_glob[static_cast<std::size_t>(list)], w);
}
inline bool b_loaded(int list) { return b_glob[static_cast<std::size_t>(list)].count > 0; }
