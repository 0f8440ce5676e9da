// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/builtin_data.h"

#include "foundation/text/sort_keys.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"

#include <array>
#include <string>

namespace {

#include "builtin_packed.inc"

// The array every list without built-in data is registered with.
constexpr char EMPTY_HEX[2] = {0, 0};

// The list whose file name (name and ".txt") equals plain_name without regard to case.
template <class Table>
std::optional<std::size_t> list_number(const Table& table, std::string_view plain_name) {
    constexpr std::string_view txt = ".txt";
    // The length test comes first because the subtraction in substr is unsigned and would wrap for
    // a name shorter than four characters.
    if (plain_name.size() < txt.size() ||
        compare_nocase(plain_name.substr(plain_name.size() - txt.size()), txt) != 0)
        return std::nullopt;
    const std::string_view base = plain_name.substr(0, plain_name.size() - txt.size());
    // The index returned doubles as the list number, so table order must match the order of the
    // registered arrays.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (compare_nocase(base, table[i].name) == 0) return i;
    return std::nullopt;
}

std::string_view registered(const std::vector<const char*>& arrays,
                            const std::vector<std::uint64_t>& sizes, std::size_t i) {
    // Before registration the vectors are empty, so every index fails the bounds test and yields
    // an empty view instead of an out-of-range read.
    if (i >= arrays.size() || i >= sizes.size() || arrays[i] == nullptr) return {};
    return {arrays[i], static_cast<std::size_t>(sizes[i])};
}

}  // namespace

std::span<const builtin_packed_list> builtin_packed_lists() { return builtin_packed::lists; }

void register_builtin_lists() {
    gl_bct = B_GLOB_CT;
    gl_mct = M_GLOB_CT;
    gl_cct = C_GLOB_CT;
    // Every slot gets the placeholder first, so the loop below only has to overwrite the lists
    // that have packed data.
    hex_b.assign(static_cast<std::size_t>(gl_bct), EMPTY_HEX);
    hex_b_sz.assign(static_cast<std::size_t>(gl_bct), EMPTY_BUILTIN_SIZE);
    for (const builtin_packed_list& list : builtin_packed::lists) {
        // The number is used as an index unchecked, so it must lie between 0 and gl_bct - 1.
        hex_b[static_cast<std::size_t>(list.number)] = list.data;
        hex_b_sz[static_cast<std::size_t>(list.number)] = list.size;
    }
    // Slots from FIRST_WORK_LIST on keep this null and size 0, which registered() turns into an
    // empty view.
    hex_wl.assign(static_cast<std::size_t>(gl_mct), nullptr);
    hex_wl_sz.assign(static_cast<std::size_t>(gl_mct), 0);
    for (std::size_t i = 0; i < FIRST_WORK_LIST; ++i) {
        hex_wl[i] = EMPTY_HEX;
        hex_wl_sz[i] = EMPTY_BUILTIN_SIZE;
    }
    hex_c.assign(static_cast<std::size_t>(gl_cct), EMPTY_HEX);
    hex_c_sz.assign(static_cast<std::size_t>(gl_cct), EMPTY_BUILTIN_SIZE);
    find_builtin_list = find_registered_list;
}

std::optional<std::string_view> find_registered_list(std::string_view plain_name) {
    // A name match ends the search even when its view is empty; only an unknown name reaches
    // nullopt.
    if (const auto i = list_number(b_glob, plain_name)) return registered(hex_b, hex_b_sz, *i);
    if (const auto i = list_number(m_glob, plain_name)) return registered(hex_wl, hex_wl_sz, *i);
    if (const auto i = list_number(c_glob, plain_name)) return registered(hex_c, hex_c_sz, *i);
    return std::nullopt;
}
