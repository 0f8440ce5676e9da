// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/phrase_status.h"

#include "corpus/sets/catalogue.h"
#include "foundation/base/encoding.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"

namespace {

// Walks the catalogue from its start and returns the index find_in_set needs; -1 for an unknown
// name, which phrase_status_line treats as a miss for that set.
int set_number(std::string_view name) {
    for (int i = 0; i < C_GLOB_CT; ++i) {
        if (c_glob[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

// The custom table and the main table of a final mark; nullptrs for any other character.
struct table_pair {
    const cs_glob_rec* custom = nullptr;
    const cs_glob_rec* main = nullptr;
};

table_pair tables_of(char mark) {
    switch (mark) {
        case '.':
        case ';':
        case ':':
            return {&cs_cust_glob[0], &cs_glob[0]};
        case '!':
            return {&cse_cust_glob[0], &cse_glob[0]};
        case '?':
            return {&csq_cust_glob[0], &csq_glob[0]};
        case ',':
            return {&csc_cust_glob[0], &csc_glob[0]};
        default:
            return {};
    }
}

const arl3_rec* find_sentence(const cs_glob_rec& table, std::string_view key) {
    return find_sorted<cmp_3<arl3_rec>>(key, list_records(table));
}

void status(std::u16string_view text) {
    if (platform::is_window(hBigLabel)) hBigLabel->set_caption(text);
}

}  // namespace

// For example '.', "Da" and '!' give "(.) Da!"; with a bg_end of 0 the result is "(.) Da".
std::string sentence_status_text(char en_end, std::string_view bg, char bg_end) {
    std::string s = "(";
    s += en_end;
    s += ") ";
    s += bg;
    if (bg_end != 0) s += bg_end;
    return s;
}

void phrase_status_line(std::string& key, int words) {
    if (key.empty()) return;
    for (std::string_view name : PHRASE_SETS) {
        const int set = set_number(name);
        const arl_rec* hit = set < 0 ? nullptr : find_in_set(set, key);
        if (hit == nullptr) continue;
        // A record without a value still counts as the hit: it shows an empty status and ends the
        // search through the sets.
        status(cp1251_to_utf16(hit->value != nullptr ? hit->value : ""));
        break;
    }
    const char mark = key.back();
    const table_pair tables = tables_of(mark);
    // This return must stay above the pop_back, or a key without a final mark would lose its last
    // character.
    if (tables.main == nullptr) return;
    key.pop_back();
    // The custom table is asked first, so a custom pair hides a main pair with the same key.
    const arl3_rec* pair = find_sentence(*tables.custom, key);
    if (pair == nullptr) pair = find_sentence(*tables.main, key);
    if (pair != nullptr) {
        const std::u16string text = cp1251_to_utf16(
            sentence_status_text(pair->en_end, pair->bg != nullptr ? pair->bg : "", pair->bg_end));
        // Replaces a phrase translation that the loop above may have put there.
        status(text);
        if (platform::is_window(hInfo) && platform::is_window(hInfoReTop) &&
            (words > 1 || !list_holds(LIST_B_EN_BG, key))) {
            // With the event mask at 0 the pane sends no change notifications while the text is
            // set.
            const std::uint32_t mask = hInfoReTop->set_event_mask(0);
            hInfoReTop->set_text(text);
            hInfoReTop->set_event_mask(mask);
            gl_info_printed = 1;
        }
    }
    // Reached on a hit and on a miss alike, so callers can go on using the key.
    key.push_back(mark);
}
