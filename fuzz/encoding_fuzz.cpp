// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/encoding_fuzz.cpp: the code-page conversions at the program's borders. Any bytes as
// Windows-1251 come back unchanged through UTF-16 and through UTF-8; as UTF-16 (little-endian
// pairs) they give one byte a character, table characters their own byte, and come back through
// UTF-8 but for lone surrogates; as UTF-8 a valid text comes back unchanged.
#include "foundation/base/encoding.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr char16_t REPLACEMENT = u'\uFFFD';

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void check_code_page(std::string_view bytes) {
    const std::u16string wide = cp1251_to_utf16(bytes);
    FUZZ_CHECK(wide.size() == bytes.size());
    FUZZ_CHECK(utf16_to_cp1251(wide) == bytes);
    FUZZ_CHECK(utf8_to_cp1251(cp1251_to_utf8(bytes)) == bytes);
}

void check_utf16(std::u16string_view wide) {
    const std::string narrow = utf16_to_cp1251(wide);
    std::u16string through_utf8;  // what UTF-8 keeps: everything but lone surrogates
    std::size_t out = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        FUZZ_CHECK(out < narrow.size());
        const auto byte = static_cast<unsigned char>(narrow[out++]);
        if (is_high_surrogate(c) && i + 1 < wide.size() && is_low_surrogate(wide[i + 1])) {
            FUZZ_CHECK(byte == BEST_FIT_DEFAULT);
            through_utf8 += c;
            through_utf8 += wide[++i];
            continue;
        }
        const bool lone_surrogate = is_high_surrogate(c) || is_low_surrogate(c);
        if (lone_surrogate) FUZZ_CHECK(byte == BEST_FIT_DEFAULT);
        if (std::ranges::find(cp1251_table(), c) != cp1251_table().end())
            FUZZ_CHECK(cp1251_table()[byte] == c);
        through_utf8 += lone_surrogate ? REPLACEMENT : c;
    }
    FUZZ_CHECK(out == narrow.size());
    FUZZ_CHECK(utf8_to_utf16(utf16_to_utf8(wide)) == through_utf8);
}

void check_utf8(std::string_view text) {
    const std::u16string wide = utf8_to_utf16(text);
    FUZZ_CHECK(wide.size() <= text.size());
    FUZZ_CHECK(utf8_to_utf16(utf16_to_utf8(wide)) == wide);
    if (wide.find(REPLACEMENT) == std::u16string::npos) FUZZ_CHECK(utf16_to_utf8(wide) == text);
}

}  // namespace

// This reader never ends the program: a fatal exit would throw, uncaught, and stop the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytes_of(data, size);
    check_code_page(input);
    std::u16string wide;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        wide += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    check_utf16(wide);
    check_utf8(input);
    return 0;
}
