// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/literals.h"

#include "foundation/base/encoding.h"

namespace test {

// These wrappers use the program's own converters, so a change there also changes the tests'
// literals; "на" goes from four bytes to two.
std::string cp(std::string_view utf8) { return utf8_to_cp1251(utf8); }
std::u16string u16(std::string_view utf8) { return utf8_to_utf16(utf8); }
std::string u8(std::u16string_view text) { return utf16_to_utf8(text); }
std::string u8_of_cp(std::string_view cp1251) { return cp1251_to_utf8(cp1251); }

}  // namespace test
