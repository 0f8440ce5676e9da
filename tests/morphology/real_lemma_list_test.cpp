// SPDX-License-Identifier: GPL-2.0-or-later
// The full-form table of the real lemma list, as the program reads it from its data folder.
#include "data/lemmas/builtin_a3hex.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/inflection.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int count_lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class RealLemmaList : public test::FullFormTest {};

TEST(RealLemmaListFiles, DataFolderHoldsTheFilesTheBuildMakesFromLemmasTxt) {
    // When this fails, lemmas.txt changed: cmake --build <build folder> --target lemma_sources
    for (std::string_view name : {LEMMA_PLAIN_FILE, LEMMA_PACKED_FILE}) {
        SCOPED_TRACE(name);
        const std::string committed =
            read_file(std::filesystem::path(SLOVO_DATA_FOLDER) / BGTYPES_FOLDER / name);
        const std::string made = read_file(std::filesystem::path(SLOVO_GENERATED_LEMMAS) / name);
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(committed == made)
            << "run: cmake --build <build folder> --target lemma_sources";
    }
}

TEST_F(RealLemmaList, EveryRecordComesBackFromItsLemmaTypeAndSlot) {
    load_bgmul(SLOVO_DATA_FOLDER);
    EXPECT_TRUE(test::boxes().empty());
    EXPECT_EQ(gl_a2_ct, count_lines(read_file(SLOVO_LEMMA_LIST)));
    ASSERT_GT(bgmul_ct, 0);

    std::string form;
    std::size_t longest_group = 0;
    for (int i = 0; i < bgmul_ct; ++i) {
        const bgmul_rec& r = bgmul_bottom[static_cast<std::size_t>(i)];
        if (i > 0) {
            ASSERT_LT(compare_nocase(bgmul_bottom[static_cast<std::size_t>(i - 1)].form, r.form), 0)
                << test::u8_of_cp(r.form);
        }
        GetBgForm(r.lemma, r.type, r.slot, form);
        ASSERT_EQ(form, r.form) << test::u8_of_cp(r.lemma) << " " << r.type << " " << r.slot;
        if (r.count < 2) continue;
        ASSERT_NE(r.group, nullptr);
        longest_group = std::max(longest_group, std::string_view(r.group).size());
        int analyses = 0;
        walk_analyses(r, [&](const bg_analysis& a) {
            ++analyses;
            GetBgForm(a.lemma, a.type, a.slot, form);
            // Proper and common nouns of one spelling share the record, written as the last one.
            EXPECT_EQ(compare_nocase(form, r.form), 0)
                << test::u8_of_cp(r.form) << " from " << test::u8_of_cp(a.lemma) << " "
                << a.type_name;
            return false;
        });
        ASSERT_EQ(analyses, r.count) << test::u8_of_cp(r.form);
    }
    EXPECT_LE(longest_group, MAX_GROUP_TEXT);
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(RealLemmaList, BuiltInCopyGivesTheTableOfTheFiles) {
    load_bgmul(SLOVO_DATA_FOLDER);
    const int from_files = bgmul_ct;
    const std::string first = bgmul_bottom.front().form;
    const std::string last = bgmul_bottom.back().form;

    reset_morphology_state();
    test::complete_paradigm_table();
    a3hex = builtin_a3hex();
    load_bgmul(data_folder_);
    EXPECT_EQ(bgmul_ct, from_files);
    EXPECT_EQ(bgmul_bottom.front().form, first);
    EXPECT_EQ(bgmul_bottom.back().form, last);
    EXPECT_EQ(gl_a2_ct, count_lines(read_file(SLOVO_LEMMA_LIST)));
    EXPECT_TRUE(test::boxes().empty());
}

}  // namespace
