// SPDX-License-Identifier: GPL-2.0-or-later
// make_roman_list: writes the list of Roman numerals, b_audio_replace_roman, into a data folder.
//
//   make_roman_list out_folder
//
// Every numeral from 1 to 3999 in the standard subtractive form ("XIV", "MCMXCIX"), in Latin
// capitals, and again in the Cyrillic capitals that look like them, І Х С М, when each of its
// letters has such a twin (V, L and D have none); the value of each is the number in digits.
// Windows-1251 lines "numeral value" with CR LF, sorted as the list store sorts a list; written
// plain ("b_audio_replace_roman.txt", read in maintainer runs) and packed
// ("_b_audio_replace_roman.d", read in normal runs).
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/records.h"
#include "foundation/text/roman_numerals.h"
#include "foundation/text/sort_keys.h"

namespace {

// The Cyrillic twin of a numeral, or "" when one of its letters has none.
std::string cyrillic_twin(std::string_view latin) {
    std::string out;
    for (const char c : latin) {
        switch (c) {
            case 'I':
                out += utf8_to_cp1251("І");  // U+0406
                break;
            case 'X':
                out += utf8_to_cp1251("Х");
                break;
            case 'C':
                out += utf8_to_cp1251("С");
                break;
            case 'M':
                out += utf8_to_cp1251("М");
                break;
            default:
                return {};
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return tool::usage("make_roman_list out_folder");
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (int n = 1; n <= ROMAN_MAX; ++n) {
        const std::string latin = roman_numeral(n);
        keys.push_back(latin);
        values.push_back(std::to_string(n));
        if (std::string twin = cyrillic_twin(latin); !twin.empty()) {
            keys.push_back(std::move(twin));
            values.push_back(std::to_string(n));
        }
    }
    std::vector<arl_rec> records;
    for (std::size_t i = 0; i < keys.size(); ++i)
        records.push_back({keys[i].c_str(), values[i].c_str()});
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
    std::string text;
    for (const arl_rec& r : records) {
        text += r.key;
        text += ' ';
        text += r.value;
        text += "\r\n";
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    const std::filesystem::path folder = argv[1];
    if (const auto failed = tool::write_list_files(folder, "b_audio_replace_roman", text))
        return tool::fail(failed->string(), "cannot write the file");
    return 0;
}
