// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/suggestion_outputs.h: what one call of a speller's suggestions left in its buffers, to
// compare two calls.
#pragma once
#include "speller/suggestion_buffers.h"

#include <cstdint>
#include <string>

namespace fuzz {

struct suggestion_outputs {
    std::string sh;
    std::string long_list;
    std::int32_t count = 0;
    bool operator==(const suggestion_outputs&) const = default;

    static suggestion_outputs taken() { return {spelling_sh, spelling_long, gl_suggest_ct}; }
};

}  // namespace fuzz
