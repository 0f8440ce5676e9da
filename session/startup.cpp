// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/startup.h"

#include "dictionary/hooks.h"
#include "dictionary/lookup_blocks.h"
#include "data/lemmas/builtin_a3hex.h"
#include "data/tools/shipped_store.h"
#include "engine/full_check.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/memory.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/settings.h"
#include "foundation/store/builtin_data.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/codec.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/message_box.h"
#include "stress/word/hooks.h"
#include "speller/main_list_index.h"
#include "speller/state.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "session/speech_hooks.h"
#include "platform/program_windows.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <malloc.h>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A block this large or larger has pages of its own, given back to the system when it is freed.
// Left to itself the C library raises this bound to the largest block freed so far, and blocks
// below it are then cut from the heap and kept there once freed: the bench's check of 900,000
// words ended with 16 MB held free, the copies of the text and the grown report of the checks
// before it. At 128 KiB more of the blocks a check of 1 MiB makes and frees again are mapped anew
// in every check, their pages faulted in each time; from 1 MiB on, the long text's blocks are still
// given back.
constexpr int OWN_PAGES_FROM_BYTES = 1024 * 1024;

void notice(std::u16string_view text) {
    platform::message_box(nullptr, text, u"Oops!", platform::MB_ICONERROR);
}

// The current folder in UTF-16, as the program's paths are; empty when it cannot be read.
std::u16string current_folder() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    return error ? std::u16string() : utf8_to_utf16(folder.string());
}

// What start-up found missing or empty, for the boxes that name it and for the size notice, which
// would otherwise blame the setting for lists that are not there.
struct MissingData {
    bool data_folder = false;
    bool main_list = false;
    bool corpus_folder = false;
};
MissingData missing;

// ---- the steps, in their order ----

void start_times() {
    i_start = kiv_mdate();
    gl_start_time_prog = getCPUTime();
    gl_start_time_prog3 = std::clock();
}

// The shipped lists and sentence tables outgrow any fixed default: without a value in
// "settings.txt" each pool is sized by what the build measured on them.
void shipped_defaults() {
    opt_rec& all = OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES];
    if (all.present == 0) {
        all.value = shipped_all_dictionaries();
        all.default_text = shipped_all_dictionaries_text();
    }
    opt_rec& sentences = OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES];
    if (sentences.present == 0) {
        sentences.value = shipped_sentence_dictionaries();
        sentences.default_text = shipped_sentence_dictionaries_text();
    }
}

void character_tables() {
    init_ascii_LETTERS_arrays();
    std::vector<std::string_view> names;
    names.reserve(bgtype_ar.size());
    for (const bgtype_rec& row : bgtype_ar) names.emplace_back(row.name);
    init_ascii_POS_arrays(names);
}

void user_interface_texts() {
    gl_lang.fill(gl_LH);
    init_messages();
}

void builtin_sorted_tables() {
    prepare_suffix_lists();
    sort_fixed_lists();
}

void run_state_values() {
    gl_audio_index = 1;
    gl_rtf_index = 1;
    gl_say_word = 1;
    gl_cancel_rtf = 0;
    gl_cancel_BG_in_c = 0;
    gl_inc_method = 0;
    gl_first_log2 = 0;
    gl_icon_exists = 0;
    gl_from_audio_button = 0;
    gl_from_audio_button_read = 0;
    gl_fg_Poveche_ot_edna_tabulacia = 0;
    gl_GetCleanTokenRunning = 0;
    gl_translate_text_running = 0;
    gl_onbuttondown_min = 0;
    gl_onbuttondown_max = 0;
    gl_fg_sfb = 0;
    gl_fg_subtitle = 0;
}

std::u16string title(Edition e, std::u16string_view version, std::u16string_view between) {
    std::u16string t =
        std::u16string(edition_texts(e).title) + std::u16string(between) + std::u16string(version);
    return t.substr(0, TITLE_MAX);
}

std::u16string title(Edition e) {
    return title(e, cp1251_to_utf16(edition_texts(e).version), u" ");
}

// Each title is the edition's title text and its version text; the English-language edition's
// version text brings its own blank.
void window_titles() {
    std::array<char, KIV_VERSION_S_MAX> unpacked{};
    const Unpacked u = malloc_de2(KIV_VERSION_S_PACKED, unpacked);
    kiv_versionS.assign(unpacked.data(), static_cast<std::size_t>(u.written));
    KIVtitle = title(Edition::dictionary);
    KIVtitleAl = title(Edition::english, cp1251_to_utf16(kiv_versionAl), u"");
    KIVtitleS = title(Edition::spell_checker, cp1251_to_utf16(kiv_versionS), u" ");
    KIVtitleM = title(Edition::machine_translation);
    KIVtitleM2 = title(Edition::context_viewer);
    KIVtitleCorpus = title(Edition::corpus);
    KIVtitleT = title(Edition::vocabulary_test);
    KIVtitleCurrentBig = KIVtitleS;
}

// Takes the lock of every edition's title in the order of Edition: false at the first one that
// another running copy of the program holds.
bool lock_every_edition() {
    const std::u16string* titles[] = {&KIVtitle,   &KIVtitleAl,     &KIVtitleS, &KIVtitleM,
                                      &KIVtitleM2, &KIVtitleCorpus, &KIVtitleT};
    for (const std::u16string* t : titles) {
        if (!platform::lock_instance(*t)) return false;
    }
    return true;
}

// One running copy per user, desktop and start folder. Where the program looked for a window
// carrying one of the titles, it takes a lock named after each title and holds it until it ends;
// the platform keeps the locks of each desktop and start folder apart, so that a copy on another
// display or from another checkout runs. The start folder is still current here.
void single_instance() {
    if (lock_every_edition()) return;
    platform::message_box(nullptr, u"It's already running!", u"Oops!", platform::MB_ICONERROR);
    platform::fatal_exit(1, "It's already running!");
}

void builtin_lists() {
    textunscramble(get_sip);
    gl_bct = B_GLOB_CT;
    gl_mct = M_GLOB_CT;
    gl_cct = C_GLOB_CT;
    register_builtin_lists();
}

// Where the folder exists below the data folder, that folder; else the data folder.
std::u16string recording_folder(std::string_view name) {
    const std::u16string folder = dir_alt + u"/" + cp1251_to_utf16(name);
    std::error_code error;
    return fs::is_directory(fs_pathw(folder), error) ? folder : dir_alt;
}

void folders() {
    start_dir = current_folder();
    if (!start_dir.empty() && !start_dir.ends_with(u'/')) start_dir += u'/';
    start_dirA = utf16_to_cp1251(start_dir);
    std::error_code error;
    fs::current_path(fs_pathw(start_dir), error);
    if (error) {
        notice(u"\nCannot change to folder " + start_dir + u", reason: " +
               utf8_to_utf16(error.message()) + u", (errno = " +
               utf8_to_utf16(std::to_string(error.value())) + u")\n");
    }
    // Without the data folder the start folder serves, and every data file is looked for there.
    fs::current_path(fs_path(DATA_FOLDER), error);
    missing.data_folder = static_cast<bool>(error);
    if (missing.data_folder)
        notice(u"The data folder " + cp1251_to_utf16(DATA_FOLDER) + u" is missing from " +
               start_dir + u"; the word lists are looked for in the start folder.");
    dir_alt = current_folder();
    dir_altA = utf16_to_cp1251(dir_alt);
    dir_fl = input_file_path();
    // The speech engine's install paths are Windows paths; here its dictionary is the data
    // folder's.
    gl_dir_customdic = dir_alt;
    gl_dir_wav77 = recording_folder(WAV77_FOLDER);
    gl_dir_wav78 = recording_folder(WAV78_FOLDER);
}

void more_start_values() {
    isCopyTranslate_gl = true;
    gl_isFromClipboard = 0;
    gl_isFromFile = 0;
    gl_info_printed = 0;
    arl_nd = 0;
    arl3_nd = 0;
}

// A fresh pool, zero throughout; its pages are touched only as the lists fill it.
template <class Record>
void allocate_pool(zeroed_pool<Record>& pool, std::int32_t records) {
    if (records < 0) mallocexit();
    try {
        pool = zeroed_pool<Record>(static_cast<std::size_t>(records));
    } catch (const std::bad_alloc&) {
        mallocexit();
    }
}

// The main list has no built-in data: without its file no Bulgarian word can be checked. The box
// names the file the run reads (the packed one in normal runs) and the folder it was looked for in.
void main_list_notice() {
    const b_glob_rec& main = b_glob[LIST_B_BULGARIAN];
    // Set at every start, so that a start after one without the main list says its notices again.
    missing.main_list =
        option_value(OPT_LOAD_B_BULGARIAN) != 0 && gl_ENGLISH_VERSION == 0 && main.count == 0;
    if (!missing.main_list) return;
    const std::string plain = std::string(main.name) + ".txt";
    const std::string file = maintainer_mode() ? plain : "_" + std::string(main.name) + ".d";
    std::error_code error;
    // A file that is there but gave nothing has had its own box.
    if (fs::exists(fs_path(file), error)) return;
    notice(u"The main word list " + cp1251_to_utf16(plain) + u" is missing from " + dir_alt +
           u" (no file " + cp1251_to_utf16(file) + u"); Bulgarian words cannot be checked.");
}

// Without its corpus folder the corpus editor refuses to edit and the sets come from the data
// folder itself, if at all: the folder is named. A missing data folder has said so already.
void corpus_folder_notice() {
    missing.corpus_folder =
        gl_fg_c_folder_missing != 0 && gl_ENGLISH_VERSION == 0 && !missing.data_folder;
    if (!missing.corpus_folder) return;
    const std::string_view folder = maintainer_mode() ? CORPUS_FOLDER_MAINTAINER : CORPUS_FOLDER;
    notice(u"The corpus folder " + cp1251_to_utf16(folder) + u" is missing from " + dir_alt +
           u"; the corpus sets and sentence tables are looked for in the data folder.");
}

// MAX_TOKENS_IN_ALL_DICTIONARIES is sized for the shipped lists; the lines of the user's own lists
// come on top, so that a list the user grew is never what stops the start.
void room_for_user_lists() {
    opt_rec& all = OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES];
    if (all.value < 0) return;
    all.value = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{all.value} + user_list_lines(), std::numeric_limits<std::int32_t>::max()));
}

// A room far larger than the lists take only costs memory: the user is told and start-up goes on.
// Missing data is no reason to shrink the room, so then nothing is said.
void size_notices() {
    if (missing.data_folder || missing.main_list || missing.corpus_folder) return;
    const auto used = static_cast<std::uint32_t>(arl_nd);
    const std::int32_t all = option_value(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES);
    const std::u16string too_big = u"Option MAX_TOKENS_IN_ALL_DICTIONARIES too big: " +
                                   utf8_to_utf16(std::to_string(all)) + u", needed: " +
                                   utf8_to_utf16(std::to_string(arl_nd + 1));
    if (!maintainer_mode()) {
        if (static_cast<std::uint32_t>(all) > used + SIZE_SLACK) notice(too_big);
        return;
    }
    if (static_cast<std::uint32_t>(all) > used + SIZE_SLACK_MAINTAINER) notice(too_big);
    const std::int32_t words = option_value(OPT_MAX_WORDS_IN_FILE);
    if (words > WORDS_IN_FILE_NOTICE)
        notice(u"Option MAX_WORDS_IN_FILE too big (" + utf8_to_utf16(std::to_string(words)) +
               u"), unless you generate STRESS_CONTEXT_SINGLE; needed ~671K");
}

void word_lists_and_morphology() {
    room_for_user_lists();
    allocate_pool(arl, option_value(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES));
    allocate_pool(arl3, option_value(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES));
    fill_arl_arrays(maintainer_mode() ? 0 : 1);
    main_list_notice();
    corpus_folder_notice();
    complete_paradigm_table();
    a3hex = builtin_a3hex();
    load_bgmul();
    install_word_stress_hooks();
    install_full_check();
    install_dictionary_hooks();
    install_lookup_block_hooks();
    install_speech_hooks();
    gl_enrank_one.value = ENRANK_ONE_VALUE;
    // The full-form table's index is built here, not at the first check's first word.
    prepare_full_form_index();
    // And the main list's, which shares the other's slots when its keys are the table's forms.
    prepare_main_list_index();
    size_notices();
}

void maintainer_folders() {
    if (!maintainer_mode()) return;
    {
        const RememberedFolder remembered;
        delete_folder(AUDIO_OPUS_FOLDER);
    }
    empty_rtf_folder();
}

void english_types() { fix_english_types(find_bgtype); }

bool loaded(int list) { return b_glob[static_cast<std::size_t>(list)].count != 0; }

// A player path with a colon (a drive) or a leading "/" is a full path; any other is taken below
// the start folder.
void audio() {
    if (!loaded(LIST_B_ENGLISH_AO0) && !loaded(LIST_B_ENGLISH_AO1) && !loaded(LIST_B_ENGLISH_AO2) &&
        !loaded(LIST_B_ENGLISH_AO8))
        return;
    open_audio_files();
    const std::string_view player = OP[OPT_PLAYER_PATH].str;
    const bool full = player.find(':') != std::string_view::npos || player.starts_with('/');
    dir_PlayerExeA =
        (full ? std::string(player) : start_dirA + std::string(player)).substr(0, PLAYER_PATH_MAX);
}

void run_count() {
    update_counter_file();
    fg_run_first = run_counter == 1 ? 1 : 0;
}

void dictionary_articles() {
    gl_rtf_opened = 0;
    gl_bg_rtf_opened = 0;
    if (maintainer_mode()) open_rtf();
    open_bg_rtf();
}

// The text window's pace: gl_SPELLING_MODE is 1 here.
void pace_of_long_runs() {
    respond_token = option_value(OPT_RESPOND_TOKEN) * (gl_SPELLING_MODE * 9 + 1);
}

void collectors_and_token_arrays() {
    gmake1();
    gmake3(STARTUP_G3);
    smake();
    if (option_value(OPT_LOAD_SMAKE2) != 0) smake2();
    smakeR();
    gmake4(STARTUP_G4);
}

}  // namespace

std::u16string input_file_path() {
    const std::u16string path = cp1251_to_utf16(OP[OPT_INPUT_FILE].str);
    if (path.empty() || path.front() == u'/') return path;
    return dir_alt + u"/" + path;
}

void start_without_windows() {
    mallopt(M_MMAP_THRESHOLD, OWN_PAGES_FROM_BYTES);
    missing = {};
    start_times();
    // The system code page is not asked: Linux has none, which counts as a failed query, and
    // nothing is shown.
    init_settings();
    shipped_defaults();
    // LOCALE is read and kept without effect: case and character classes come from the program's
    // own tables. The splitter cursors are the windows'.
    copy_option_globals();
    character_tables();
    user_interface_texts();
    // The token arrays and the collectors are none until they are made below.
    builtin_sorted_tables();
    run_state_values();
    window_titles();
    single_instance();
    // The settings dialog's notebook text is the dialog's own.
    builtin_lists();
    // The fonts and colours are the windows' own; the splash shows while the data load.
    show_splash();
    // In memory nothing is lowered.
    platform::lower_priority();
    folders();
    more_start_values();
    word_lists_and_morphology();
    load_rechnik_BAN_to_arrays();
    maintainer_folders();
    // The bitmaps are the windows'.
    english_types();
    c_files_menus();
    context_menus();
    bgtypes_popup_menus();
    audio();
    run_count();
    dictionary_articles();
    // The menu-item record and the icons are the windows'.
    pace_of_long_runs();
    collectors_and_token_arrays();
    platform::close_splash();
    // Main window, text window, live window, tray icon, viewer link and accelerators come here.
    init_crc_table();
}
