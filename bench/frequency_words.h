// SPDX-License-Identifier: GPL-2.0-or-later
// bench/frequency_words.h: the real Bulgarian words that the text benchmarks draw their texts from,
// and the option the token arrays are sized by.
#pragma once
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline void set_option(std::string_view key, std::int32_t value) {
    for (const option_def& d : option_table())
        if (d.key == key) OP[static_cast<std::size_t>(d.number)].value = value;
}

// The real Bulgarian forms of the frequency list SLOVO_FREQUENCY_LIST (UTF-8 "word count" lines),
// in Windows-1251, with their counts.
inline void read_frequency_list(std::vector<std::string>& words, std::vector<double>& counts) {
    std::ifstream in(SLOVO_FREQUENCY_LIST);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        double count = 0;
        if (fields >> word >> count && count > 0) {
            words.push_back(utf8_to_cp1251(word));
            counts.push_back(count);
        }
    }
}

}  // namespace bench
