// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/literals.h: test sources are UTF-8; literals in the program's encoding come from
// here.
#pragma once
#include <string>
#include <string_view>

namespace test {

// The Windows-1251 bytes of a UTF-8 literal.
std::string cp(std::string_view utf8);
// The UTF-16 text of a UTF-8 literal.
std::u16string u16(std::string_view utf8);
// UTF-8 of UTF-16 or Windows-1251 text, for failure messages.
std::string u8(std::u16string_view text);
std::string u8_of_cp(std::string_view cp1251);

}  // namespace test
