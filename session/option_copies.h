// SPDX-License-Identifier: GPL-2.0-or-later
// session/option_copies.h: the option copies and the run-state start values that start-up sets once
// the settings are read.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

// One run-state global with the value start-up gives it; a flag of one byte or a 32-bit number.
struct start_value {
    std::string_view name;
    std::variant<std::int8_t*, std::uint8_t*, std::int32_t*, std::uint32_t*> global;
    std::int32_t value;
    std::int32_t maintainer_value;  // in maintainer mode

    int width() const { return global.index() < 2 ? 8 : 32; }
    std::int64_t get() const;
    void set(std::int32_t v) const;
};

// The start values in the order start-up sets them.
std::span<const start_value> start_values();

// Once the settings are read, every option copy from the settled table OP (option_copies, the
// one-byte ones keeping the value's low 8 bits as a signed number), every entry of MAX4 to
// MAX_UNIQUE_TOKENS4 and of AVER4 to AVER_LEN, every start value (its maintainer value in
// maintainer mode) and the text window's work buffer bf_GL emptied. Nothing reads a copy before
// this; the menus and dialogs change the copies afterwards, never the settings.
void copy_option_globals();
