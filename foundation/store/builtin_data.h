// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/builtin_data.h: the packed word lists compiled into the program, registered by
// list number for the list reader.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The stored size of a list registered without built-in data: its array holds two zero bytes.
inline constexpr std::uint64_t EMPTY_BUILTIN_SIZE = 2;

// One list compiled into the program: its number in b_glob and its packed container (the packed
// stream, a blank, the unpacked length), followed by a zero byte the size does not count.
struct builtin_packed_list {
    int number;
    const char* data;
    std::uint64_t size;
};

// The lists compiled into this build (generated from data/builtin/packed_lists.txt).
std::span<const builtin_packed_list> builtin_packed_lists();

// Start-up step before the store loads: sets gl_bct, gl_mct and gl_cct, fills hex_b/hex_b_sz,
// hex_wl/hex_wl_sz and hex_c/hex_c_sz by list number (a list without built-in data gets the
// two-zero-byte array and size 2; the English work lists 25 to 28 get no array and size 0), and
// makes the list reader find its fallback data through find_registered_list.
void register_builtin_lists();

// The built-in array of the list whose file name (name and ".txt") this is, compared without
// regard to case with the lists of b_glob, then m_glob, then c_glob; the first match wins. Nothing
// for a name no list has; an empty view for a list registered without an array. A view shorter
// than 10 bytes holds no data.
std::optional<std::string_view> find_registered_list(std::string_view plain_name);

// ---- state (defined in foundation/state.cpp) ----

// Number of lists of b_glob, m_glob and c_glob; 0 until registration.
extern std::int32_t gl_bct;
extern std::int32_t gl_mct;
extern std::int32_t gl_cct;
// By list number: the built-in array and its stored size in bytes. Empty until registration.
extern std::vector<const char*> hex_b;
extern std::vector<std::uint64_t> hex_b_sz;
extern std::vector<const char*> hex_wl;
extern std::vector<std::uint64_t> hex_wl_sz;
extern std::vector<const char*> hex_c;
extern std::vector<std::uint64_t> hex_c_sz;
