// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/settings.h: the settings table, filled once at start from the two settings files.
#pragma once
#include "foundation/records.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Records of "settings.txt" (option n is record n; record 0 is reserved) and of
// "settings_common.txt".
inline constexpr int OPTION_COUNT = 254;
inline constexpr int COMMON_OPTION_COUNT = 4;
// Lines of the two settings files together; lines past it are ignored.
inline constexpr int SETTINGS_POOL_SIZE = 10'000;

// Option numbers of "settings.txt" that the foundation and start-up read by name.
inline constexpr int OPT_ENGLISH_VERSION = 1;
inline constexpr int OPT_SPELL_UPPERCASE = 32;
inline constexpr int OPT_STRESS_MODE = 39;
inline constexpr int OPT_TREAT_AS_UNKNOWN = 91;
inline constexpr int OPT_ALLWAYS_SUGGEST = 93;
inline constexpr int OPT_DO_NOT_SHOW_RISKY_BG_WORDS = 95;
inline constexpr int OPT_MACHINE_TRANSLATION = 125;
inline constexpr int OPT_MAX_TOKENS_IN_ALL_DICTIONARIES = 189;
inline constexpr int OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES = 191;
inline constexpr int OPT_PRINT_OPTIONS = 192;
inline constexpr int OPT_REGKEY = 193;

// Option numbers of "settings_common.txt". MAINTAINER_CODE is the code that REGKEY must hold for
// maintainer mode; its default 0 means there is none, so maintainer mode is off whatever REGKEY
// holds.
inline constexpr int OPTC_PRINT_TIME = 0;
inline constexpr int OPTC_WRITESORTED = 1;
inline constexpr int OPTC_WRITE_ZERO = 2;
inline constexpr int OPTC_MAINTAINER_CODE = 3;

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

// Points OP and OPCOMMON at the tables, reads "settings_common.txt" and then "settings.txt" from
// the current folder into arls (arls_nd grows by their lines) and settles every option of both:
// present 1 and the file's value when the key has a line with a value, else present 0 and the
// default. With PRINT_OPTIONS above 0 every option of "settings.txt" is listed on standard error
// as it is settled. A missing file leaves its table at the defaults.
void init_settings();

// Linear search of a key-sorted array from `start`, comparing keys without regard to case: 1 and
// the index of the first equal key in `out`, or 0 and the index where the key would stand (the
// first greater key, or the end).
int inlist(int start, std::span<const arl_rec> items, std::string_view key, int& out);

// Sets the gl_ copies below from the settled table; start-up calls it once, the menus change the
// copies afterwards.
void copy_option_globals();

// True when MAINTAINER_CODE is not 0 and REGKEY holds it.
bool maintainer_mode();

extern std::array<opt_rec, OPTION_COUNT> opt;
extern std::array<opt_rec, COMMON_OPTION_COUNT> opt_common;
extern std::span<opt_rec> OP;
extern std::span<opt_rec> OPCOMMON;
// The lines of the two settings files, one after the other.
extern std::array<arl_rec, SETTINGS_POOL_SIZE> arls;
extern int arls_nd;

// One-byte copies of the options of the same keys.
extern std::uint8_t gl_ENGLISH_VERSION;
extern std::uint8_t gl_MACHINE_TRANSLATION;
extern std::uint8_t gl_STRESS_MODE;
extern std::uint8_t gl_ALLWAYS_SUGGEST;
extern std::uint8_t gl_TREAT_AS_UNKNOWN;
extern std::uint8_t gl_SPELL_UPPERCASE;
extern std::uint8_t gl_DO_NOT_SHOW_RISKY_BG_WORDS;
// 1 while the text window is the active checker, 0 in the main window.
extern std::uint8_t gl_SPELLING_MODE;
