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

// One option copy: the option it copies and the copy, one byte (read as a signed number, so a
// value of 200 reads as -56) or 32 bits.
struct option_copy {
    int option;
    std::string_view name;  // "gl_" and the key; "_save" after it for a second copy
    std::int8_t* byte;      // the one-byte copy, or nullptr
    std::int32_t* word;     // the 32-bit copy, or nullptr

    int width() const { return byte != nullptr ? 8 : 32; }
    // Puts the value into the copy: all of it, or its low 8 bits.
    void set(std::int32_t value) const {
        if (byte != nullptr)
            *byte = static_cast<std::int8_t>(value);
        else
            *word = value;
    }
};

// Every option copy in the order start-up makes them (generated from
// data/builtin/option_copies.txt).
std::span<const option_copy> option_copies();

// True when MAINTAINER_CODE is not 0 and REGKEY holds it.
bool maintainer_mode();
// The value of option `number` of the settings table: OP[number].value.
std::int32_t option_value(int number);

extern std::array<opt_rec, OPTION_COUNT> opt;
extern std::array<opt_rec, COMMON_OPTION_COUNT> opt_common;
extern std::span<opt_rec> OP;
extern std::span<opt_rec> OPCOMMON;

// The copies of the options of the same keys, gl_ENGLISH_VERSION, gl_FIND_COMMA, ...: 0 until
// start-up copies the settled table; afterwards only the menus and dialogs change them.
#include "option_copies_decl.inc"
