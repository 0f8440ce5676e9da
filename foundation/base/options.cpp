// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/options.h"

#include <limits>

namespace {

// The option tables of "settings.txt" and "settings_common.txt", generated from
// data/builtin/options.txt.
#include "option_table.inc"
#include "option_copies_table.inc"

// Builds the default records of both settings tables from the generated lists and reads option
// values. Defaults and decimal_value go through the same parse_decimal, so a built-in number
// follows the same rules as any other text. option_value and maintainer_mode read OP and OPCOMMON
// instead, which must refer to filled tables by then.
constexpr bool is_c_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr std::int32_t parse_decimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_c_space(text[i])) ++i;
    bool negative = false;
    // Only one sign is taken: "-5" gives -5, but "+-5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // 2^31, the magnitude of the lowest 32-bit value and one more than the highest.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication far inside 64 bits, however long
        // the text. "2147483648" ends as 2147483647, "-9999999999" as -2147483648.
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(magnitude == limit ? limit - 1 : magnitude);
}

constexpr opt_rec default_record(const option_def& def) {
    opt_rec rec{};
    rec.key = def.key;
    rec.is_string = def.kind == OptionKind::text ? 1 : 0;
    rec.default_text = def.default_text;
    rec.present = 0;
    // Only one of the two is filled: a text option keeps value 0, a number option an empty str.
    if (def.kind == OptionKind::text)
        rec.str = def.default_text;
    else
        rec.value = parse_decimal(def.default_text);
    return rec;
}

template <std::size_t N>
constexpr std::array<opt_rec, N> default_records(const std::array<option_def, N>& defs) {
    std::array<opt_rec, N> records{};
    for (std::size_t i = 0; i < N; ++i) records[i] = default_record(defs[i]);
    return records;
}

}  // namespace

std::span<const option_def> option_table() { return OPTIONS; }
std::span<const option_def> common_option_table() { return COMMON_OPTIONS; }

std::array<opt_rec, OPTION_COUNT> default_options() { return default_records(OPTIONS); }
std::array<opt_rec, COMMON_OPTION_COUNT> default_common_options() {
    return default_records(COMMON_OPTIONS);
}

std::int32_t decimal_value(std::string_view text) { return parse_decimal(text); }

std::span<const option_copy> option_copies() { return OPTION_COPIES; }

std::int32_t option_value(int number) { return OP[static_cast<std::size_t>(number)].value; }

bool maintainer_mode() {
    const std::int32_t code = OPCOMMON[OPTC_MAINTAINER_CODE].value;
    // Without the zero test, a REGKEY of 0 would match a code of 0.
    return code != 0 && OP[OPT_REGKEY].value == code;
}
