// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/main_list_index.h"

#include "foundation/base/hashing.h"
#include "foundation/base/memory.h"
#include "foundation/files/summed_words.h"
#include "foundation/store/ready_lists.h"

#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace {

constexpr std::size_t PREFIX_BYTES = KEY_PREFIX_BYTES;

// Whether the slots kept at `place` are those of `forms`: the same number of them and the same sum,
// as the build writes both from the same keys; the copy at `place` is left unread.
bool main_slots_are_forms(const lowered_index& forms, const summed_words_place& place) {
    const index_slots& slots = forms.slots();
    return slots.size() == place.words &&
           lane_checksum(std::string_view(reinterpret_cast<const char*>(slots.data()),
                                          slots.size() * sizeof(std::uint32_t))) == place.sum;
}

bool built_for(const main_list_index& index, const b_glob_rec& d) {
    return index.items == d.items && index.count == d.count && index.first_key == d.items[0].key &&
           index.last_key == d.items[d.count - 1].key;
}

// The prefixes of the keys and the runs of records by their first bytes: the build wrote the
// prefixes beside the list when it came from its ready file; else they are made from the keys.
void make_prefixes(main_list_index& index, const b_glob_rec& d) {
    const auto count = static_cast<std::size_t>(d.count);
    std::optional<key_prefix_numbers> ready = take_ready_key_prefixes(d.items, count);
    index.prefixes =
        ready ? std::move(*ready)
              : key_prefixes(count, [&](std::size_t n) -> const char* { return d.items[n].key; });
    // Keys of fewer bytes than a table's have no run in it.
    index.by_first.assign(256, {});
    index.by_first_two.assign(256 * 256, {});
    const auto add = [](main_list_range& run, std::int32_t n) {
        if (run.empty()) run.first = n;
        run.last = n + 1;
    };
    for (std::int32_t n = 0; n < d.count; ++n) {
        const std::uint64_t number = index.prefixes[static_cast<std::size_t>(n)];
        if ((number >> 56) != 0) add(index.by_first[number >> 56], n);
        if (((number >> 48) & 0xFF) != 0) add(index.by_first_two[number >> 48], n);
    }
    index.prefixes_made = true;
}

void build(main_list_index& index, const b_glob_rec& d) {
    index.items = d.items;
    index.count = d.count;
    index.first_key = d.items[0].key;
    index.last_key = d.items[d.count - 1].key;
    // The letter triples the build wrote beside the list, when it came from its ready file; else
    // made now from the keys. Every lookup asks them; the prefixes are needed by the searches
    // among the keys that begin alike (a misspelling's candidates, and the words a pair may join
    // into, which every check asks): start-up reads them, a lookup before it on its own.
    const auto key = [&](std::size_t n) -> const char* { return d.items[n].key; };
    index.prefixes = {};
    index.by_first = {};
    index.by_first_two = {};
    index.prefixes_made = false;
    if (std::optional<key_letter_triples> triples =
            take_ready_key_triples(d.items, static_cast<std::size_t>(d.count))) {
        index.triples = *triples;
    } else {
        index.triples = {};
        index.triples.build(static_cast<std::size_t>(d.count), key);
    }
    // The index the build wrote beside the list, when the list came from its ready file. The build
    // makes the list of the full-form table's forms, record for record: then the two indexes are
    // the same slots, kept once.
    // Which is seen by the number and sum of the slots kept, without reading the list's copy.
    const std::optional<summed_words_place> place =
        take_ready_index_place(d.items, static_cast<std::size_t>(d.count));
    const lowered_index* forms = full_form_index();
    if (place && place->words != 0 && forms != nullptr && main_slots_are_forms(*forms, *place)) {
        index.keys.share(*forms);
        return;
    }
    index_slots ready = place ? read_summed_words(*place) : index_slots{};
    if (ready.empty() || !index.keys.adopt(std::move(ready), d.count))
        index.keys.build(d.count, [&](std::int32_t n) { return d.items[n].key; });
}

// The index of the main list, built when it is not the list's; nothing for a list searched as
// it is.
const main_list_index* current_index(const b_glob_rec& d) {
    if (d.items == nullptr || d.count < INDEXED_LIST_MIN || d.count > INDEXED_LIST_MAX)
        return nullptr;
    main_list_index& index = gl_main_list_index;
    if (!built_for(index, d)) build(index, d);
    return &index;
}

// The same with the prefixes of its keys made: for the searches among keys that begin alike.
const main_list_index* index_with_prefixes(const b_glob_rec& d) {
    if (current_index(d) == nullptr) return nullptr;
    main_list_index& index = gl_main_list_index;
    if (!index.prefixes_made) make_prefixes(index, d);
    return &index;
}

// The entry of w in the main list through its index, or by bisection when it has none.
const arl_rec* find_by_keys(const main_list_index* index, const b_glob_rec& d, std::string_view w) {
    if (index == nullptr) return find_in_list(d, w);
    const std::int32_t n = index->keys.find(w, [&](std::int32_t n) { return d.items[n].key; });
    return n < 0 ? nullptr : d.items + n;
}

}  // namespace

const arl_rec* find_in_main_list(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const main_list_index* index = current_index(d);
    if (index != nullptr && !index->triples.may_hold(w)) return nullptr;
    return find_by_keys(index, d, w);
}

void prepare_main_list_index() { index_with_prefixes(b_glob[LIST_B_BULGARIAN]); }

const arl_rec* find_near_in_main_list(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const main_list_index* index = index_with_prefixes(d);
    if (index == nullptr) return find_in_list(d, w);
    if (!index->triples.may_hold(w)) return nullptr;
    const auto [first, last] =
        std::equal_range(index->prefixes.begin(), index->prefixes.end(), word_key_prefix(w));
    const std::span<arl_rec> same(d.items + (first - index->prefixes.begin()),
                                  static_cast<std::size_t>(last - first));
    return find_sorted<cmp_g<arl_rec>>(w, same);
}

std::optional<std::bitset<256>> main_list_next_bytes(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const main_list_index* index = index_with_prefixes(d);
    // The runs below hold only for a list in order.
    if (index == nullptr || d.sorted == 0) return std::nullopt;
    std::bitset<256> next;
    const auto numbers = index->prefixes.begin();
    const auto end = index->prefixes.end();
    const std::uint64_t base = word_key_prefix(w);
    if (w.size() < PREFIX_BYTES) {
        // The keys that begin with w and are longer follow w's own number, up to the number of w
        // followed by bytes 0xFF; one bisection finds the run of each next byte.
        const unsigned shift = 8 * static_cast<unsigned>(PREFIX_BYTES - 1 - w.size());
        const std::uint64_t last = base | ((std::uint64_t{1} << (shift + 8)) - 1);
        auto at = std::upper_bound(numbers, end, base);
        while (at != end && *at <= last) {
            const auto byte = static_cast<unsigned>((*at >> shift) & 0xFF);
            next.set(byte);
            if (byte == 0xFF) break;
            at = std::lower_bound(at, end, base | (std::uint64_t{byte + 1} << shift));
        }
        return next;
    }
    // Longer words share their number with every key of the same first bytes: those keys are read.
    const auto [first, last] = std::equal_range(numbers, end, base);
    for (auto at = first; at != last; ++at) {
        const char* key = d.items[at - numbers].key;
        std::size_t i = 0;
        while (i < w.size() && key[i] != '\0' &&
               to_lower_cp1251(static_cast<unsigned char>(key[i])) ==
                   to_lower_cp1251(static_cast<unsigned char>(w[i])))
            ++i;
        if (i == w.size() && key[i] != '\0')
            next.set(to_lower_cp1251(static_cast<unsigned char>(key[i])));
    }
    return next;
}

std::optional<main_list_range> indexed_main_list() {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const main_list_index* index = index_with_prefixes(d);
    if (index == nullptr || !index->offers_ranges) return std::nullopt;
    return main_list_range{0, d.count};
}

void split_main_list(main_list_range within, std::size_t depth, main_list_split& by_byte) {
    by_byte.fill({});
    const main_list_index& index = gl_main_list_index;
    assert(index.prefixes_made);  // indexed_main_list came first
    if (within.empty()) return;
    // The first two depths come ready from the index.
    if (depth == 0) {
        std::copy(index.by_first.begin(), index.by_first.end(), by_byte.begin());
        return;
    }
    if (depth == 1) {
        const std::size_t first = index.prefixes[static_cast<std::size_t>(within.first)] >> 56;
        std::copy_n(index.by_first_two.begin() + static_cast<std::ptrdiff_t>(first << 8), 256,
                    by_byte.begin());
        return;
    }
    const auto byte_of = [&](std::int32_t i) -> unsigned {
        if (depth < PREFIX_BYTES)
            return (index.prefixes[static_cast<std::size_t>(i)] >> (56 - 8 * depth)) & 0xFF;
        // The key's first `depth` bytes are no NUL: the byte at depth is the key's or its end.
        return to_lower_cp1251(static_cast<unsigned char>(index.items[i].key[depth]));
    };
    // The records stand by their byte at depth; each run's end is found by galloping from its
    // start, so that many short runs cost little.
    for (std::int32_t i = within.first; i < within.last;) {
        const unsigned b = byte_of(i);
        std::int32_t below = i;  // a record of the run
        std::int32_t step = 1;
        while (within.last - below > step && byte_of(below + step) == b) {
            below += step;
            step *= 2;
        }
        std::int32_t above = std::min(within.last, below + step);  // past the run, or the end
        while (above - below > 1) {
            const std::int32_t mid = below + (above - below) / 2;
            if (byte_of(mid) == b)
                below = mid;
            else
                above = mid;
        }
        if (b != 0) by_byte[b] = {i, above};
        i = above;
    }
}

const arl_rec* find_in_main_list_range(main_list_range within, std::string_view w) {
    const main_list_index& index = gl_main_list_index;
    assert(index.prefixes_made);  // indexed_main_list came first
    const auto numbers = index.prefixes.begin();
    const auto end = numbers + within.last;
    const std::uint64_t number = word_key_prefix(w);
    // Most candidates of a misspelling share no key's first bytes: one bisection tells.
    const auto first = std::lower_bound(numbers + within.first, end, number);
    if (first == end || *first != number) return nullptr;
    const auto last = std::upper_bound(first + 1, end, number);
    const std::span<const arl_rec> same(index.items + (first - numbers),
                                        static_cast<std::size_t>(last - first));
    return find_sorted<cmp_g<arl_rec>>(w, same);
}

const arl_rec* find_held_in_main_list(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    return find_by_keys(current_index(d), d, w);
}
