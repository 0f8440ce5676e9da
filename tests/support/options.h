// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/options.h: setting a "settings.txt" option by its key, as a user would.
#pragma once
#include "foundation/base/options.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace test {

// Gives the option of this key the value; a key the option table lacks fails the test (in SetUp,
// before its body runs).
inline void set_option(std::string_view key, std::int32_t value) {
    for (const option_def& d : option_table())
        if (d.key == key) {
            OP[static_cast<std::size_t>(d.number)].value = value;
            return;
        }
    FAIL() << "no option " << key;
}

}  // namespace test
