// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the foundation, each defined here with its start value, and their reset.
#include "foundation/state.h"
#include "foundation/word_store.h"
#include "foundation/builtin_data.h"
#include "foundation/builtin_tables.h"
#include "foundation/output_names.h"
#include "foundation/run_counter.h"
#include "foundation/dictionary_merge.h"
#include "foundation/pane_text.h"
#include "foundation/window_handles.h"
#include "foundation/output_files.h"
#include "foundation/settings.h"
#include "foundation/word_lists.h"
#include "foundation/system.h"
#include "foundation/char_tables.h"
#include "foundation/tokens.h"
#include "foundation/collectors.h"
#include "foundation/memory.h"

// ---- globals (each module's section, in the order of its header) ----

// -- char_tables: character classes and word classes, zero until start-up builds them --
ascii_letters_array ascii_cyrillic{}, ascii_cyrillic_upper{}, ascii_cyrillic_lower{},
    ascii_cyrillic_rus{}, ascii_cyrillic_vowel{}, ascii_cyrillic_vowel10{},
    ascii_cyrillic_vowel_stress{}, ascii_cyrillic_conson{}, ascii_cyrillic_slav{}, ascii_latin{},
    ascii_latin_upper{}, ascii_latin_lower{}, ascii_latin_vowel{}, ascii_latin_cyrillic{},
    ascii_latin_cyrillic_rus_digit{}, ascii_upper{}, ascii_lower{}, ascii_digit{}, ascii_word{},
    ascii_valid{}, ascii_apos{}, ascii_aposhyp{}, ascii_hyp{}, ascii_punct{}, ascii_punctnocomma{},
    ascii_punctmain{}, ascii_left_quote{}, ascii_right_quote{}, ascii_space{}, ascii_nl{},
    ascii_sxz{}, ascii_sfb{}, ascii_grave{}, ascii_filename{}, ascii_list_t{}, ascii_settings{};
ascii_pos_array ascii_noun{}, ascii_adj{}, ascii_numeral{}, ascii_verb{}, ascii_verb_az{},
    ascii_verb_da{}, ascii_proper{}, ascii_name{}, ascii_188{};

// -- system: clipboard flag, CRC-32 table (built once by init_crc_table, read-only afterwards,
// so not reset), byte2bin dump --
bool isCopyTranslate_gl = true;
std::array<std::uint32_t, 256> gl_table_crc{};
std::string byte2bin_gl;

// -- settings: every option at its default until init_settings settles the table --
std::array<opt_rec, OPTION_COUNT> opt = default_options();
std::array<opt_rec, COMMON_OPTION_COUNT> opt_common = default_common_options();
std::span<opt_rec> OP{opt};
std::span<opt_rec> OPCOMMON{opt_common};
std::array<arl_rec, SETTINGS_POOL_SIZE> arls{};
int arls_nd = 0;
std::uint8_t gl_ENGLISH_VERSION = 0;
std::uint8_t gl_MACHINE_TRANSLATION = 0;
std::uint8_t gl_STRESS_MODE = 0;
std::uint8_t gl_ALLWAYS_SUGGEST = 0;
std::uint8_t gl_TREAT_AS_UNKNOWN = 0;
std::uint8_t gl_SPELL_UPPERCASE = 0;
std::uint8_t gl_DO_NOT_SHOW_RISKY_BG_WORDS = 0;
std::uint8_t gl_SPELLING_MODE = 0;

// -- output_files: no output file open --
FilePtr fl_output;
FilePtr fl_output_bg;

// -- word_lists: empty pools until start-up sizes them; no list read, no built-in lists --
std::vector<arl_rec> arl;
std::int32_t arl_nd = 0;
std::vector<arl3_rec> arl3;
std::int32_t arl3_nd = 0;
std::vector<ListBuffer> mal_gl;
int mal_nd = 0;
BuiltinListFinder find_builtin_list = nullptr;

// -- window_handles and pane_text: no window made yet, nothing streaming --
platform::Window* hMain = nullptr;
platform::Pane* hAddReDictionary = nullptr;
platform::Pane* hAddReLong = nullptr;
platform::Window* hReFocus = nullptr;
std::unique_ptr<platform::Window> hStart;
platform::Pane* gl_stream_RE = nullptr;
bool gl_stream_bottom = false;

// -- tokens: no token array made until start-up (or its first user) makes it --
const char glZero[GL_ZERO_SIZE] = {};
sen_array sen_small{};
sen_array sen_right{};
sen_array sen_subtitle{};
sen_array sen_bulgarian{};
sen_rec*& sen_floor = sen_small.floor;
sen_rec*& sen_nd = sen_small.nd;
char*& malsen1 = sen_small.words;
char*& malsen1_offset = sen_small.words_next;
char*& malsen1c = sen_small.seps;
char*& malsen1c_offset = sen_small.seps_next;
sen_rec*& sen_floorR = sen_right.floor;
sen_rec*& sen_ndR = sen_right.nd;
char*& malsenR = sen_right.words;
char*& malsenR_offset = sen_right.words_next;
char*& malsenRc = sen_right.seps;
char*& malsenRc_offset = sen_right.seps_next;
sen_rec*& sen_floorS = sen_subtitle.floor;
sen_rec*& sen_ndS = sen_subtitle.nd;
sen_rec*& sen_floor2 = sen_bulgarian.floor;
sen_rec*& sen_nd2 = sen_bulgarian.nd;
char*& malsen2 = sen_bulgarian.words;
char*& malsen2_offset = sen_bulgarian.words_next;
char*& malsen2c = sen_bulgarian.seps;
char*& malsen2c_offset = sen_bulgarian.seps_next;

// -- collectors: none made; G4 limits 0 until start-up sets them (set_gmake4_limits) --
g_list collector_g{};
std::array<g_list, G3_COUNT> collectors_g3{};
std::array<g_list, G4_COUNT> collectors_g4{};
g_rec*& g_floor = collector_g.g_floor;
g_rec*& g_nd = collector_g.g_nd;
const g_list_field<g_rec*, &g_list::g_floor, G3_COUNT> g_floor3{&collectors_g3};
const g_list_field<g_rec*, &g_list::g_nd, G3_COUNT> g_nd3{&collectors_g3};
const g_list_field<g_rec*, &g_list::g_floor, G4_COUNT> g_floor4{&collectors_g4};
const g_list_field<g_rec*, &g_list::g_nd, G4_COUNT> g_nd4{&collectors_g4};
const g_list_field<const char**, &g_list::tok_floor, G4_COUNT> tok_floor4{&collectors_g4};
const g_list_field<const char**, &g_list::tok_nd, G4_COUNT> tok_nd4{&collectors_g4};
std::array<std::int32_t, G4_COUNT> MAX4{};
std::array<std::int32_t, G4_COUNT> AVER4{};
std::array<std::uint8_t, G4_COUNT> gl_fg_gmake4_created{};
platform::Pane* hInfoReBot = nullptr;

// -- output_names, run_counter, dictionary_merge: nothing dropped, no folders known, nothing
// counted, the About text still scrambled, no merge running --
std::string gl_dropped;
std::u16string gl_droppedW;
std::u16string start_dir;
std::u16string dir_alt;
int run_counter = 0;
std::string get_sip = scrambled_about_text();
std::vector<arl_plus_rec> arl_plus;
std::int32_t arl2_nd = 0;
std::int64_t i_start = 0;

// -- word_store: the descriptor tables with nothing loaded; the corpus folder not yet looked for --
std::array<b_glob_rec, B_GLOB_CT> b_glob = make_b_glob();
std::array<m_glob_rec, M_GLOB_CT> m_glob = make_m_glob();
std::array<c_glob_rec, C_GLOB_CT> c_glob = make_c_glob();
cs_array cs_glob = make_cs_array(0), csq_glob = make_cs_array(1), cse_glob = make_cs_array(2),
         csc_glob = make_cs_array(3), cs_globC = make_cs_array(4), csq_globC = make_cs_array(5),
         cse_globC = make_cs_array(6), csc_globC = make_cs_array(7), cs_cust_glob = make_cs_array(8),
         csq_cust_glob = make_cs_array(9), cse_cust_glob = make_cs_array(10),
         csc_cust_glob = make_cs_array(11);
std::array<cs_glob_rec, gl_cs_bulk_ct> cs_glob_bulk = make_cs_glob_bulk();
std::uint8_t gl_fg_c_folder_missing = 0;
std::int32_t gl_ct_max_added_to_c = 100;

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
// pointers of the ending groups null until start-up sets them (generated from data/builtin/tables) --
#include "builtin_tables_given.inc"
#include "builtin_tables_state.inc"

void reset_foundation_state() {
    // ---- resets (each module's section) ----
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
    gl_ct_max_added_to_c = 100;
    // -- builtin_data --
    gl_bct = gl_mct = gl_cct = 0;
    for (std::vector<const char*>* v : {&hex_b, &hex_wl, &hex_c}) v->clear();
    for (std::vector<std::uint64_t>* v : {&hex_b_sz, &hex_wl_sz, &hex_c_sz}) v->clear();
    // -- builtin_tables --
    reset_builtin_tables();
    // -- window_handles and pane_text --
    hMain = nullptr;
    hAddReDictionary = nullptr;
    hAddReLong = nullptr;
    hReFocus = nullptr;
    hStart.reset();
    gl_stream_RE = nullptr;
    gl_stream_bottom = false;
    // -- char_tables --
    for (ascii_letters_array* t :
         {&ascii_cyrillic, &ascii_cyrillic_upper, &ascii_cyrillic_lower, &ascii_cyrillic_rus,
          &ascii_cyrillic_vowel, &ascii_cyrillic_vowel10, &ascii_cyrillic_vowel_stress,
          &ascii_cyrillic_conson, &ascii_cyrillic_slav, &ascii_latin, &ascii_latin_upper,
          &ascii_latin_lower, &ascii_latin_vowel, &ascii_latin_cyrillic,
          &ascii_latin_cyrillic_rus_digit, &ascii_upper, &ascii_lower, &ascii_digit, &ascii_word,
          &ascii_valid, &ascii_apos, &ascii_aposhyp, &ascii_hyp, &ascii_punct, &ascii_punctnocomma,
          &ascii_punctmain, &ascii_left_quote, &ascii_right_quote, &ascii_space, &ascii_nl,
          &ascii_sxz, &ascii_sfb, &ascii_grave, &ascii_filename, &ascii_list_t, &ascii_settings})
        t->fill(0);
    for (ascii_pos_array* t : {&ascii_noun, &ascii_adj, &ascii_numeral, &ascii_verb, &ascii_verb_az,
                               &ascii_verb_da, &ascii_proper, &ascii_name, &ascii_188})
        t->fill(0);
    // -- system --
    isCopyTranslate_gl = true;
    byte2bin_gl.clear();
    // -- settings --
    opt = default_options();
    opt_common = default_common_options();
    OP = opt;
    OPCOMMON = opt_common;
    arls.fill(arl_rec{});
    arls_nd = 0;
    for (std::uint8_t* copy :
         {&gl_ENGLISH_VERSION, &gl_MACHINE_TRANSLATION, &gl_STRESS_MODE, &gl_ALLWAYS_SUGGEST,
          &gl_TREAT_AS_UNKNOWN, &gl_SPELL_UPPERCASE, &gl_DO_NOT_SHOW_RISKY_BG_WORDS,
          &gl_SPELLING_MODE})
        *copy = 0;
    // -- output_files --
    fl_output.reset();
    fl_output_bg.reset();
    // -- word_lists --
    arl.clear();
    arl_nd = 0;
    arl3.clear();
    arl3_nd = 0;
    mal_gl.clear();
    mal_nd = 0;
    find_builtin_list = nullptr;
    // -- tokens: the arrays' memory goes back, so the next test makes them anew --
    for (sen_array* a : {&sen_small, &sen_right, &sen_subtitle, &sen_bulgarian}) {
        kiv_free(a->block);
        kiv_free(a->words);
        kiv_free(a->seps);
        *a = sen_array{};
    }
    // -- collectors --
    auto release = [](g_list& c) {
        kiv_free(c.tok_floor);
        kiv_free(c.maltok);
        kiv_free(c.g_floor);
        kiv_free(c.malg);
        c = g_list{};
    };
    release(collector_g);
    for (g_list& c : collectors_g3) release(c);
    for (g_list& c : collectors_g4) release(c);
    MAX4.fill(0);
    AVER4.fill(0);
    gl_fg_gmake4_created.fill(0);
    hInfoReBot = nullptr;
    // -- output_names, run_counter, dictionary_merge --
    gl_dropped.clear();
    gl_droppedW.clear();
    start_dir.clear();
    dir_alt.clear();
    run_counter = 0;
    get_sip = scrambled_about_text();
    std::vector<arl_plus_rec>().swap(arl_plus);
    arl2_nd = 0;
    i_start = 0;
}
