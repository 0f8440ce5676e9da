// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the base room, each defined here with its start value, and their reset.
#include "foundation/base/state.h"

#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/records.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/base/ui_texts.h"
#include "foundation/base/program_windows.h"
#include "platform/program_windows.h"

namespace {

// A copy to the clipboard translates unless a caller has just put text there itself.
constexpr bool COPY_TRANSLATE_AT_START = true;

// What list_str reads as slot 0 before its side table is made.
constexpr const char* NO_SIDE_STRINGS[1] = {nullptr};

}  // namespace

// -- memory: no room for list strings until list_texts reserves one (never reset: records made
// before main name strings through them) --
const char* list_str_base = nullptr;
std::uint32_t list_str_span = 0;
const char* const* list_str_side = NO_SIDE_STRINGS;

// -- system: clipboard flag, CRC-32 table (built once by init_crc_table, read-only afterwards,
// so not reset), byte2bin dump --
bool isCopyTranslate_gl = COPY_TRANSLATE_AT_START;
std::array<std::uint32_t, 256> gl_table_crc{};
std::string byte2bin_gl;

// -- options: every option at its default until the settings files settle the table --
std::array<opt_rec, OPTION_COUNT> opt = default_options();
std::array<opt_rec, COMMON_OPTION_COUNT> opt_common = default_common_options();
std::span<opt_rec> OP{opt};
std::span<opt_rec> OPCOMMON{opt_common};
#include "option_copies_state.inc"

// -- run_state: 0 or none until start-up sets them --
std::int8_t gl_SPELLING_MODE = 0;
std::string clock_buffer128;
std::int8_t gl_SHOW_ONCE = 0;
std::int8_t gl_SEN_ONLY = 0;
std::int8_t gl_REMOVE_STRESS_AND_PHRASES = 0;
std::int8_t gl_MACH_FAST = 0;
std::int8_t gl_MACHINE_ON = 0;
std::int8_t gl_SEARCH_IN_C_NO_BG = 0;
std::int8_t gl_SEARCH_IN_C_FROM_LEFT = 0;
std::int8_t gl_SEARCH_IN_C_LIMITED = 0;
std::int8_t gl_CORPUS_COLOR = 0;
std::int8_t gl_CORPUS_ACTIVE = 0;
std::int8_t gl_AUDIO_TEXT_ONLY = 0;
std::int8_t gl_AUDIO_GER = 0;
std::int8_t gl_AUDIO_SKIP = 0;
std::int8_t gl_AUDIO_REPEAT = 0;
std::int8_t gl_AUDIO_NOLATIN = 0;
std::int8_t gl_AUDIO_OGG_WITHOUT_H = 0;
std::int32_t gl_CORPUS_FILE_INDEX = 0;
std::int8_t gl_CORPUS_DEBUG_FILES = 0;
std::int8_t gl_SHOW_CONTROLS = 0;
std::int32_t gl_ct_added_to_last_set = 0;
std::int8_t fg_from_dropped = 0;
std::int8_t fg_from_clipboard = 0;
std::int8_t fg_from_add = 0;
std::int8_t fg_rtf_running = 0;
std::int8_t fg_audio_running = 0;
std::int8_t fg_BG_in_c_running = 0;
std::int8_t gl_fg_wav7 = 0;
std::uint32_t gl_fg_stress_crc = 0;
std::int32_t gl_ct_open_files = 0;
std::uint32_t gl_audio_index = 0;
std::uint32_t gl_rtf_index = 0;
std::int8_t gl_say_word = 0;
std::int8_t gl_cancel_rtf = 0;
std::int8_t gl_cancel_BG_in_c = 0;
std::int32_t gl_inc_method = 0;
std::int8_t gl_first_log2 = 0;
std::int8_t gl_icon_exists = 0;
std::int8_t gl_from_audio_button = 0;
std::int8_t gl_from_audio_button_read = 0;
std::int8_t gl_fg_Poveche_ot_edna_tabulacia = 0;
std::int8_t gl_GetCleanTokenRunning = 0;
std::int8_t gl_cancel = 0;
std::int8_t gl_translate_text_running = 0;
std::int32_t gl_onbuttondown_min = 0;
std::int32_t gl_onbuttondown_max = 0;
std::int8_t gl_fg_sfb = 0;
std::int8_t gl_fg_subtitle = 0;
std::int8_t gl_rtf_opened = 0;
std::int8_t gl_bg_rtf_opened = 0;
std::int8_t gl_isFromClipboard = 0;
std::int8_t gl_isFromFile = 0;
std::int8_t gl_0A = 0, gl_0D = 0, gl_0D0A = 0;
std::int8_t gl_fg_utf8header = 0, gl_fg_ansi = 0;
std::int8_t gl_info_printed = 0;
std::int8_t gl_BIG_ACTIVE = 0;
std::int8_t gl_TEST_SEARCH_IN_BULK_FORCED = 0;
std::int8_t gl_TEST_SEARCH_IN_BULK_LEMMA = 0;

// -- ui_texts: "-" in every slot until start-up fills the table --
std::array<std::u16string_view, GL_LANG_SLOTS> gl_lang = unfilled_ui_texts();

// -- messages: no long run paced before start-up --
std::int32_t respond_token = 0;

void reset_base_state() {
    // -- system --
    isCopyTranslate_gl = COPY_TRANSLATE_AT_START;
    restart(byte2bin_gl);
    // -- options --
    opt = default_options();
    opt_common = default_common_options();
    OP = opt;
    OPCOMMON = opt_common;
    for (const option_copy& c : option_copies()) c.set(0);
    // -- run_state --
    restart(gl_SPELLING_MODE, gl_SHOW_ONCE, gl_SEN_ONLY, gl_REMOVE_STRESS_AND_PHRASES, gl_MACH_FAST,
            gl_MACHINE_ON, gl_SEARCH_IN_C_NO_BG, gl_SEARCH_IN_C_FROM_LEFT, gl_SEARCH_IN_C_LIMITED,
            gl_CORPUS_COLOR, gl_CORPUS_ACTIVE, gl_AUDIO_TEXT_ONLY, gl_AUDIO_GER, gl_AUDIO_SKIP,
            gl_AUDIO_REPEAT, gl_AUDIO_NOLATIN, gl_AUDIO_OGG_WITHOUT_H, gl_CORPUS_FILE_INDEX,
            gl_CORPUS_DEBUG_FILES, gl_SHOW_CONTROLS, gl_ct_added_to_last_set, clock_buffer128);
    restart(fg_from_dropped, fg_from_clipboard, fg_from_add, fg_rtf_running, fg_audio_running,
            fg_BG_in_c_running, gl_fg_wav7, gl_fg_stress_crc, gl_ct_open_files);
    restart(gl_audio_index, gl_rtf_index, gl_say_word, gl_cancel_rtf, gl_cancel_BG_in_c,
            gl_inc_method, gl_first_log2, gl_icon_exists, gl_from_audio_button,
            gl_from_audio_button_read, gl_fg_Poveche_ot_edna_tabulacia, gl_GetCleanTokenRunning,
            gl_cancel, gl_translate_text_running, gl_onbuttondown_min, gl_onbuttondown_max,
            gl_fg_sfb, gl_fg_subtitle, gl_rtf_opened, gl_bg_rtf_opened, gl_isFromClipboard,
            gl_isFromFile, gl_0A, gl_0D, gl_0D0A, gl_fg_utf8header, gl_fg_ansi, gl_info_printed,
            gl_BIG_ACTIVE, gl_TEST_SEARCH_IN_BULK_FORCED, gl_TEST_SEARCH_IN_BULK_LEMMA);
    // -- messages --
    restart(respond_token);
    platform::forget_program_windows();
    // -- ui_texts --
    gl_lang = unfilled_ui_texts();
}
