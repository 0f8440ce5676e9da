// SPDX-License-Identifier: GPL-2.0-or-later
// The suggestions for some three hundred misspellings of real prose, made the way the misspelt-text
// benchmark makes them (one typing edit each, none alike), stay those recorded in a fixture: the
// same alternatives in the same order, and the same long list with notes and ranks (kept as its
// hash), from the main list and from the text's own words.
#include "foundation/base/encoding.h"
#include "speller/suggest_bg.h"
#include "speller/suggestion_buffers.h"
#include "speller/text_words.h"
#include "tests/speller/real_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// FNV-1a, written out here so that the fixture does not follow the program's own hashes.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return h;
}

std::string hex(std::uint64_t n) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(n));
    return text;
}

std::string read_all(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The fields of a fixture line, split at tabs.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
    return out;
}

class RealSuggestions : public test::RealMainList {
protected:
    // The text's words as the check collects them: every distinct run of Cyrillic letters of the
    // prose, and the misspellings, in Windows-1251 and in the order of their bytes.
    void collect(const std::vector<std::string>& typed) {
        const std::string prose = utf8_to_cp1251(read_all(SLOVO_BENCH_FOLDER "/quiet_prose.txt"));
        std::set<std::string> words(typed.begin(), typed.end());
        for (std::size_t i = 0; i < prose.size();) {
            std::size_t end = i;
            while (end < prose.size() && static_cast<unsigned char>(prose[end]) >= 0xC0) ++end;
            if (end > i) words.insert(prose.substr(i, end - i));
            i = end + 1;
        }
        strings_.assign(words.begin(), words.end());
        for (const std::string& s : strings_) records_.push_back({s.c_str(), 1});
        g_floor = records_.data();
        g_nd = records_.data() + records_.size();
    }
    void TearDown() override {
        if (g_floor == records_.data()) g_floor = g_nd = nullptr;
        test::RealMainList::TearDown();
    }

    // The line of a misspelling: the alternatives, the hash of the long list and the count, for
    // the main list and then for the text's words.
    static std::string line_of(const std::string& typed) {
        std::string line = cp1251_to_utf8(typed);
        for (const int list : {LIST_B_BULGARIAN, 0}) {
            spellcheck_bg(list, typed);
            line += "\t" + cp1251_to_utf8(spelling_sh) + "\t" + hex(fnv1a(spelling_long)) + "\t" +
                    std::to_string(gl_suggest_ct);
        }
        return line;
    }

    std::vector<std::string> strings_;
    std::vector<g_rec> records_;
};

TEST_F(RealSuggestions, RealMisspellingsKeepTheirRecordedSuggestions) {
    load_corpus_list();
    std::vector<std::vector<std::string>> expected;
    std::vector<std::string> typed;
    {
        std::ifstream in(SLOVO_SPELLER_FIXTURES "/misspelt_prose_suggestions.txt",
                         std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            expected.push_back(fields(line));
            typed.push_back(utf8_to_cp1251(expected.back().at(0)));
        }
    }
    ASSERT_GE(typed.size(), 300u);
    collect(typed);
    const text_words_indexed indexed;
    std::size_t differ = 0;
    std::string first_difference, all;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::string got = line_of(typed[i]);
        all += got + "\n";
        if (fields(got) == expected[i]) continue;
        if (differ++ == 0) {
            std::string want;
            for (const std::string& f : expected[i]) want += (want.empty() ? "" : "\t") + f;
            first_difference = "got:  " + got + "\nwant: " + want;
        }
    }
    if (differ != 0) {
        // Every line as it came, to compare with the fixture.
        const std::string path = testing::TempDir() + "misspelt_prose_suggestions.txt";
        std::ofstream(path, std::ios::binary) << all;
        first_difference += "\nall lines: " + path;
    }
    EXPECT_EQ(differ, 0u) << first_difference;
}

}  // namespace
