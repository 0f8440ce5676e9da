// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/main_list_index.h"

#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t PREFIX_BYTES = 8;

// The lowered first bytes, the first the highest, zeros after a shorter word: the numbers rise
// as the words do without regard to case, because no key holds a zero byte.
std::uint64_t prefix_of(std::string_view w) {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < PREFIX_BYTES; ++i) {
        const unsigned char c = i < w.size() ? static_cast<unsigned char>(w[i]) : 0;
        n = (n << 8) | to_lower_cp1251(c);
    }
    return n;
}

bool built_for(const main_list_index& index, const b_glob_rec& d) {
    return index.items == d.items && index.count == d.count && index.first_key == d.items[0].key &&
           index.last_key == d.items[d.count - 1].key;
}

void build(main_list_index& index, const b_glob_rec& d) {
    index.items = d.items;
    index.count = d.count;
    index.first_key = d.items[0].key;
    index.last_key = d.items[d.count - 1].key;
    index.prefixes.clear();
    for (const arl_rec& r : list_records(d))
        index.prefixes.push_back(prefix_of(std::string_view(r.key, strnlen(r.key, PREFIX_BYTES))));
}

}  // namespace

const arl_rec* find_in_main_list(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    if (d.items == nullptr || d.count < INDEXED_LIST_MIN) return find_in_list(d, w);
    main_list_index& index = gl_main_list_index;
    if (!built_for(index, d)) build(index, d);
    const auto [first, last] =
        std::equal_range(index.prefixes.begin(), index.prefixes.end(), prefix_of(w));
    const std::span<arl_rec> same(d.items + (first - index.prefixes.begin()),
                                  static_cast<std::size_t>(last - first));
    return find_sorted<cmp_g<arl_rec>>(w, same);
}
