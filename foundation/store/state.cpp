// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the store room, each defined here with its start value, and their reset.
#include "foundation/store/state.h"

#include "foundation/store/builtin_data.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/ready_lists.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"

// -- word_lists: empty pools until start-up sizes them; no built-in lists --
zeroed_pool<arl_rec> arl;
std::int32_t arl_nd = 0;
zeroed_pool<arl3_rec> arl3;
std::int32_t arl3_nd = 0;
BuiltinListFinder find_builtin_list = nullptr;

// -- ready_lists: no observer; no index kept --
ready_list_observer on_packed_list_read = nullptr;
ready_table_observer on_packed_table_read = nullptr;
std::vector<ready_index> ready_indexes;

// -- dictionary_merge: no merge running --
std::vector<arl_plus_rec> arl_plus;
std::int32_t arl2_nd = 0;
std::int64_t i_start = 0;
std::int64_t phase_start = 0;

// -- word_store: the descriptor tables with nothing loaded; the corpus folder not yet looked for --
std::array<b_glob_rec, B_GLOB_CT> b_glob = make_b_glob();
std::array<m_glob_rec, M_GLOB_CT> m_glob = make_m_glob();
std::array<c_glob_rec, C_GLOB_CT> c_glob = make_c_glob();
cs_array cs_glob = make_cs_array(0), csq_glob = make_cs_array(1), cse_glob = make_cs_array(2),
         csc_glob = make_cs_array(3), cs_globC = make_cs_array(4), csq_globC = make_cs_array(5),
         cse_globC = make_cs_array(6), csc_globC = make_cs_array(7),
         cs_cust_glob = make_cs_array(8), csq_cust_glob = make_cs_array(9),
         cse_cust_glob = make_cs_array(10), csc_cust_glob = make_cs_array(11);
std::array<cs_glob_rec, gl_cs_bulk_ct> cs_glob_bulk = make_cs_glob_bulk();
std::uint8_t gl_fg_c_folder_missing = 0;
std::int32_t gl_ct_max_added_to_c = CORPUS_ADDITIONS_AT_START;
std::vector<waiting_list> waiting_lists;

// -- user_lists: nothing added yet; the counted list's pool all free --
std::deque<std::string> user_list_strings;
std::array<char, GL_CUSTOM2_SIZE> gl_custom2{};
std::size_t gl_custom2_off = 0;

// -- builtin_data: nothing registered until start-up --
std::int32_t gl_bct = 0;
std::int32_t gl_mct = 0;
std::int32_t gl_cct = 0;
std::vector<const char*> hex_b;
std::vector<std::uint64_t> hex_b_sz;
std::vector<const char*> hex_wl;
std::vector<std::uint64_t> hex_wl_sz;
std::vector<const char*> hex_c;
std::vector<std::uint64_t> hex_c_sz;

// -- builtin_tables: every table in its text file's order until start-up sorts it; the end
// pointers of the ending groups null until start-up sets them (generated from data/builtin/tables)
// --
#include "builtin_tables_given.inc"
#include "builtin_tables_state.inc"

void reset_store_state() {
    // -- word_store: no list waits to be read into the pools emptied below --
    waiting_lists.clear();
    // -- word_lists, dictionary_merge --
    restart(arl, arl_nd, arl3, arl3_nd, find_builtin_list, arl_plus, arl2_nd, i_start, phase_start);
    // -- ready_lists (the observer is the build tool's) --
    ready_indexes.clear();
    // -- word_store --
    b_glob = make_b_glob();
    m_glob = make_m_glob();
    c_glob = make_c_glob();
    {
        int k = 0;
        for (cs_array* tables : cs_arrays_in_order()) *tables = make_cs_array(k++);
    }
    cs_glob_bulk = make_cs_glob_bulk();
    gl_fg_c_folder_missing = 0;
    gl_ct_max_added_to_c = CORPUS_ADDITIONS_AT_START;
    // -- user_lists --
    restart(user_list_strings, gl_custom2, gl_custom2_off);
    // -- builtin_data --
    restart(gl_bct, gl_mct, gl_cct, hex_b, hex_b_sz, hex_wl, hex_wl_sz, hex_c, hex_c_sz);
    // -- builtin_tables --
    reset_builtin_tables();

    reset_files_state();
}
