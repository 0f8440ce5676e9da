// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/options.h: the option table of both settings files, its defaults and the copies
// of single options that the program reads.
#pragma once
// OPTION_COUNT, COMMON_OPTION_COUNT and every OPT_<KEY> and OPTC_<KEY> option number, generated
// from data/builtin/options.txt. MAINTAINER_CODE is the code that REGKEY must hold for maintainer
// mode; its default 0 means there is none, so maintainer mode is off whatever REGKEY holds.
#include "option_numbers.inc"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum class OptionKind : char { number, text };

// One row of the built-in option list: what a settings file may set and what it gets if not.
struct option_def {
    int number;
    std::string_view key;
    OptionKind kind;
    std::string_view default_text;
};

// One option of the settings table. `str` (text options only) is the file's text or
// `default_text`; either way it lives for the whole run and is followed by a NUL.
struct opt_rec {
    std::string_view key;
    char is_string;  // 1 text option, 0 number option
    std::string_view default_text;
    char present;  // 1 when the file gave the key a value
    std::int32_t value;
    std::string_view str;
};

// The built-in option lists of "settings.txt" and "settings_common.txt", in option order.
std::span<const option_def> option_table();
std::span<const option_def> common_option_table();

// The two tables with every option at its default, present 0: what they hold before
// init_settings and after a reset.
std::array<opt_rec, OPTION_COUNT> default_options();
std::array<opt_rec, COMMON_OPTION_COUNT> default_common_options();

// The number a number option's text stands for: leading white space, an optional sign, then
// digits; anything else ends the reading, and text without digits reads as 0. A number beyond 32
// bits is held at the nearest end of the range.
std::int32_t decimal_value(std::string_view text);

// Sets the gl_ copies below from the settled table; start-up calls it once, the menus change the
// copies afterwards.
void copy_option_globals();

// True when MAINTAINER_CODE is not 0 and REGKEY holds it.
bool maintainer_mode();

extern std::array<opt_rec, OPTION_COUNT> opt;
extern std::array<opt_rec, COMMON_OPTION_COUNT> opt_common;
extern std::span<opt_rec> OP;
extern std::span<opt_rec> OPCOMMON;

// One-byte copies of the options of the same keys.
extern std::uint8_t gl_ENGLISH_VERSION;
extern std::uint8_t gl_MACHINE_TRANSLATION;
extern std::uint8_t gl_STRESS_MODE;
extern std::uint8_t gl_ALLWAYS_SUGGEST;
extern std::uint8_t gl_TREAT_AS_UNKNOWN;
extern std::uint8_t gl_SPELL_UPPERCASE;
extern std::uint8_t gl_DO_NOT_SHOW_RISKY_BG_WORDS;
extern std::uint8_t gl_ENGLIST_ALLWAYS_SUGGEST;
// 1 while the text window is the active checker, 0 in the main window.
extern std::uint8_t gl_SPELLING_MODE;
