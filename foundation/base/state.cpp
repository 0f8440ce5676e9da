// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the base room, each defined here with its start value, and their reset.
#include "foundation/base/state.h"

#include "foundation/base/options.h"
#include "foundation/base/system.h"
#include "foundation/base/window_handles.h"

namespace {

// A copy to the clipboard translates unless a caller has just put text there itself.
constexpr bool COPY_TRANSLATE_AT_START = true;

}  // namespace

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
std::uint8_t gl_ENGLISH_VERSION = 0;
std::uint8_t gl_MACHINE_TRANSLATION = 0;
std::uint8_t gl_STRESS_MODE = 0;
std::uint8_t gl_ALLWAYS_SUGGEST = 0;
std::uint8_t gl_TREAT_AS_UNKNOWN = 0;
std::uint8_t gl_SPELL_UPPERCASE = 0;
std::uint8_t gl_DO_NOT_SHOW_RISKY_BG_WORDS = 0;
std::uint8_t gl_ENGLIST_ALLWAYS_SUGGEST = 0;
std::uint8_t gl_SPELLING_MODE = 0;

// -- window_handles: no window made yet --
platform::Window* hMain = nullptr;
platform::Pane* hAddReDictionary = nullptr;
platform::Pane* hAddReLong = nullptr;
platform::Pane* hInfoReBot = nullptr;
platform::Window* hBig = nullptr;
platform::Window* hReFocus = nullptr;
std::unique_ptr<platform::Window> hStart;

void reset_base_state() {
    // -- system --
    isCopyTranslate_gl = COPY_TRANSLATE_AT_START;
    restart(byte2bin_gl);
    // -- options --
    opt = default_options();
    opt_common = default_common_options();
    OP = opt;
    OPCOMMON = opt_common;
    restart(gl_ENGLISH_VERSION, gl_MACHINE_TRANSLATION, gl_STRESS_MODE, gl_ALLWAYS_SUGGEST,
            gl_TREAT_AS_UNKNOWN, gl_SPELL_UPPERCASE, gl_DO_NOT_SHOW_RISKY_BG_WORDS,
            gl_ENGLIST_ALLWAYS_SUGGEST, gl_SPELLING_MODE);
    // -- window_handles --
    restart(hMain, hAddReDictionary, hAddReLong, hInfoReBot, hBig, hReFocus, hStart);
}
