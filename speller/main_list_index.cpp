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

std::uint32_t lowered_at(const char* key, std::size_t i) {
    return to_lower_cp1251(static_cast<unsigned char>(key[i]));
}

// The head of a NUL-ended key.
std::size_t key_head(const char* key) {
    static_assert(KEY_HEAD_BYTES == 2);
    const std::uint32_t first = lowered_at(key, 0);
    return first == 0 ? 0 : (first << 8) | lowered_at(key, 1);
}

// The end of the run of records from `from` on, before `last`, that have the value of record
// `from` (value_of(n)): found by galloping from its start and bisecting, so that many short runs
// cost little.
template <class ValueOf>
std::int32_t run_end(std::int32_t from, std::int32_t last, ValueOf value_of) {
    const auto value = value_of(from);
    std::int32_t below = from;  // a record of the run
    std::int32_t step = 1;
    while (last - below > step && value_of(below + step) == value) {
        below += step;
        step *= 2;
    }
    std::int32_t above = std::min(last, below + step);  // past the run, or the end
    while (above - below > 1) {
        const std::int32_t mid = below + (above - below) / 2;
        if (value_of(mid) == value)
            below = mid;
        else
            above = mid;
    }
    return above;
}

// The first record of each head, KEY_HEADS + 1 of them, of a list in order. The heads are far
// fewer than the records: some forty keys are read a head (run_end).
std::vector<std::int32_t> head_starts(const b_glob_rec& d) {
    std::vector<std::int32_t> heads(KEY_HEADS + 1, d.count);
    const auto head_at = [&](std::int32_t n) { return key_head(d.items[n].key); };
    std::size_t next = 0;  // the first head whose start is not yet set
    for (std::int32_t i = 0; i < d.count;) {
        const std::size_t h = head_at(i);
        const std::int32_t above = run_end(i, d.count, head_at);
        // A list out of order gives runs of no use, never starts outside it.
        for (; next <= h && next < KEY_HEADS; ++next) heads[next] = i;
        i = above;
    }
    return heads;
}

main_list_range head_run(const main_list_index& index, std::size_t head) {
    return {index.heads[head], index.heads[head + 1]};
}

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

// The prefixes of the keys and the runs of records by their heads: the build wrote the prefixes
// beside the list when it came from its ready file; else they are made from the keys.
void make_prefixes(main_list_index& index, const b_glob_rec& d) {
    const auto count = static_cast<std::size_t>(d.count);
    std::optional<key_prefix_numbers> ready = take_ready_key_prefixes(d.items, count);
    index.prefixes =
        ready ? std::move(*ready)
              : key_prefixes(count, [&](std::size_t n) -> const char* { return d.items[n].key; });
    index.heads = head_starts(d);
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
    index.heads = {};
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
    return find_in_main_list_range({0, d.count}, w);
}

std::optional<std::bitset<256>> main_list_next_bytes(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const main_list_index* index = index_with_prefixes(d);
    // The runs below hold only for a list in order.
    if (index == nullptr || d.sorted == 0) return std::nullopt;
    std::bitset<256> next;
    // Shorter than a head: the heads that begin with w and have a run.
    if (w.size() < KEY_HEAD_BYTES) {
        const std::size_t first = w.empty() ? 0 : lowered_at(w.data(), 0);
        for (std::size_t b = 1; b < 256; ++b) {
            const main_list_range run =
                w.empty() ? main_list_range{index->heads[b << 8], index->heads[(b + 1) << 8]}
                          : head_run(*index, (first << 8) | b);
            if (!run.empty()) next.set(b);
        }
        return next;
    }
    const std::uint64_t prefix = word_key_prefix(w);
    const main_list_range run = head_run(*index, prefix_head(prefix));
    const auto numbers = index->prefixes.begin();
    const auto from = numbers + run.first;
    const auto end = numbers + run.last;
    const std::uint64_t base = prefix_tail(prefix);
    if (w.size() < PREFIX_BYTES) {
        // The keys that begin with w and are longer follow w's own number, up to the number of w
        // followed by bytes 0xFF; one bisection finds the run of each next byte.
        const unsigned shift = 8 * static_cast<unsigned>(PREFIX_BYTES - 1 - w.size());
        const std::uint64_t last = base | ((std::uint64_t{1} << (shift + 8)) - 1);
        auto at = std::upper_bound(from, end, base);
        while (at != end && *at <= last) {
            const auto byte = static_cast<unsigned>((*at >> shift) & 0xFF);
            next.set(byte);
            if (byte == 0xFF) break;
            at = std::lower_bound(at, end, base | (std::uint64_t{byte + 1} << shift));
        }
        return next;
    }
    // Longer words share their number with every key of the same first bytes: those keys are read.
    const auto [first, last] = std::equal_range(from, end, base);
    for (auto at = first; at != last; ++at) {
        const char* key = d.items[at - numbers].key;
        std::size_t i = 0;
        while (i < w.size() && key[i] != '\0' && lowered_at(key, i) == lowered_at(w.data(), i)) ++i;
        if (i == w.size() && key[i] != '\0') next.set(lowered_at(key, i));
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
    const main_list_index& index = gl_main_list_index;
    assert(index.prefixes_made);  // indexed_main_list came first
    // The first two depths come ready from the heads, a run for every byte, many of them empty:
    // copied without a branch, as every misspelling splits them.
    if (!within.empty() && depth == 0) {
        by_byte[0] = {};
        for (std::size_t b = 1; b < 256; ++b)
            by_byte[b] = {index.heads[b << 8], index.heads[(b + 1) << 8]};
        return;
    }
    if (!within.empty() && depth == 1) {
        const std::int32_t* starts =
            index.heads.data() + (std::size_t{lowered_at(index.items[within.first].key, 0)} << 8);
        by_byte[0] = {};
        for (std::size_t b = 1; b < 256; ++b) by_byte[b] = {starts[b], starts[b + 1]};
        return;
    }
    by_byte.fill({});
    if (within.empty()) return;
    const auto byte_of = [&](std::int32_t i) -> unsigned {
        if (depth < PREFIX_BYTES)
            return (index.prefixes[static_cast<std::size_t>(i)] >>
                    (8 * (PREFIX_BYTES - 1 - depth))) &
                   0xFF;
        // The key's first `depth` bytes are no NUL: the byte at depth is the key's or its end.
        return lowered_at(index.items[i].key, depth);
    };
    // The records stand by their byte at depth.
    for (std::int32_t i = within.first; i < within.last;) {
        const unsigned b = byte_of(i);
        const std::int32_t above = run_end(i, within.last, byte_of);
        if (b != 0) by_byte[b] = {i, above};
        i = above;
    }
}

main_list_range main_list_run_of_two(unsigned char first, unsigned char second) {
    const main_list_index& index = gl_main_list_index;
    assert(index.prefixes_made && first != 0 && second != 0);  // indexed_main_list came first
    return head_run(index, (std::size_t{first} << 8) | second);
}

const arl_rec* find_in_main_list_range(main_list_range within, std::string_view w) {
    const main_list_index& index = gl_main_list_index;
    assert(index.prefixes_made);  // indexed_main_list came first
    const std::uint64_t prefix = word_key_prefix(w);
    const main_list_range run = head_run(index, prefix_head(prefix));
    const std::int32_t from = std::max(within.first, run.first);
    const std::int32_t to = std::min(within.last, run.last);
    if (from >= to) return nullptr;
    const auto numbers = index.prefixes.begin();
    const auto end = numbers + to;
    const std::uint32_t number = prefix_tail(prefix);
    // Most candidates of a misspelling share no key's first bytes: one bisection tells.
    const auto first = std::lower_bound(numbers + from, end, number);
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
