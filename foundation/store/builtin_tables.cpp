// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/builtin_tables.h"

#include "foundation/base/messages.h"

#include "foundation/base/encoding.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "platform/fatal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

#include "builtin_tables_given.inc"
#include "builtin_tables_registry.inc"

// The 100-slot collector sizes each of its slots by this option; an ending swap of gl_suf_all can
// fill gl_suf_all_ct squared strings into one slot.
[[noreturn]] void suffixes_do_not_fit(std::int32_t value) {
    // The count is widened to 64 bits before it is squared, so the product in the message cannot
    // overflow std::int32_t.
    const std::u16string text =
        u"gl_suf_all_ct ^ 2 is bigger than MAX_UNIQUE_TOKENS4 (" +
        utf8_to_utf16(std::to_string(std::int64_t{gl_suf_all_ct} * gl_suf_all_ct)) + u" > " +
        utf8_to_utf16(std::to_string(value)) + u"), fix MAX_UNIQUE_TOKENS4, now exiting...";
    oops_exit(nullptr, text, 1);
}

}  // namespace

std::span<const builtin_table> builtin_tables() { return registry; }

// Scans the registry from the front, so its order does not matter to the search. The result points
// at the registry's own entry, not at a copy.
const builtin_table* find_builtin_table(std::string_view name) {
    const auto it = std::find_if(registry.begin(), registry.end(),
                                 [&](const builtin_table& t) { return t.name == name; });
    return it == registry.end() ? nullptr : &*it;
}

// The end pointers are set first, before the option is looked at. The root is truncated, so with a
// gl_suf_all_ct of 10 a value of 99 gives 9 and ends the program, while 100 gives 10 and passes.
void prepare_suffix_lists() {
    for (const builtin_table& t : registry)
        if (t.top != nullptr) *t.top = t.suffixes.data() + t.suffixes.size();
    const std::int32_t value = OP[OPT_MAX_UNIQUE_TOKENS4].value;
    // A negative value has no square root; it is as much too small as any other.
    if (value < 0 ||
        static_cast<std::int64_t>(std::sqrt(static_cast<double>(value))) < gl_suf_all_ct)
        suffixes_do_not_fit(value);
    for (suf_rec& s : gl_suf_all) s.len = static_cast<std::int32_t>(std::strlen(s.suf));
}

// Ending groups match neither branch and keep their order. A second run changes nothing, because
// the sorts are stable.
void sort_fixed_lists() {
    for (const builtin_table& t : registry) {
        if (t.kind == BuiltinKind::words && !t.stored_order)
            std::stable_sort(t.words.begin(), t.words.end(), sort_less<cmp_simple>{});
        else if (t.kind == BuiltinKind::pairs)
            std::stable_sort(t.pairs.begin(), t.pairs.end(), sort_less<cmp_alpha2>{});
    }
}

// Copies the constant entries over the working tables, which must have at least as much room,
// since nothing here checks it. Sorted searches need sort_fixed_lists again afterwards, and the
// end pointers need prepare_suffix_lists.
void reset_builtin_tables() {
    for (const builtin_table& t : registry) {
        std::copy(t.words_given.begin(), t.words_given.end(), t.words.begin());
        for (std::size_t i = 0; i < t.pairs_given.size(); ++i)
            t.pairs[i] = {t.pairs_given[i].key, t.pairs_given[i].value};
        std::copy(t.suffixes_given.begin(), t.suffixes_given.end(), t.suffixes.begin());
        if (t.top != nullptr) *t.top = nullptr;
    }
}
