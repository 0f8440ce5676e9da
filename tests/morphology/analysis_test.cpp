// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/analysis.h"

#include "foundation/store/word_store.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using test::boxes;
using test::cp;

// Homographs of several rows: "мира" is a form of "мир" twice (slots 1 and 5) and the lemma of
// "мира"; "права" the lemma of a noun and a form of an adjective; "Бор" a name and a noun.
constexpr std::string_view LEMMAS =
    "мир 1\nмира 41\nправа 41\nправ 76\nчета 145az\nБор name\nбор 1b\n"
    "вчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги 188\nникога 188\nчесто 188\n";

class AnalysisTest : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        load(LEMMAS);
    }

    // A word list of the store holding these (key, value) pairs, which must be in key order.
    void fill_list(int list, std::vector<std::pair<std::string, std::string>> pairs) {
        // The list stored in b_glob points into this entry, so the entry must outlive the call.
        // Adding to the end of a deque leaves its earlier elements where they are, so a second
        // fill_list doesn't disturb the first.
        auto& keep = lists_.emplace_back();
        for (auto& [k, v] : pairs) {
            keep.strings.push_back(cp(k));
            keep.strings.push_back(cp(v));
        }
        // The strings lie as key, value, key, value, so a record takes two neighbours. For one
        // pair these are strings 0 and 1, and the next pair starts at 2.
        for (std::size_t i = 0; i < keep.strings.size(); i += 2)
            keep.records.push_back({keep.strings[i].c_str(), keep.strings[i + 1].c_str()});
        // Taken after the last record was added, since a vector may move its contents while it
        // grows and the pointer would then be stale.
        b_glob[static_cast<std::size_t>(list)].items = keep.records.data();
        b_glob[static_cast<std::size_t>(list)].count =
            static_cast<std::int32_t>(keep.records.size());
    }

private:
    struct kept_list {
        // A deque and not a vector: the records keep c_str() pointers, and short strings hold
        // their characters inside the string object, so moving the strings would break those
        // pointers.
        std::deque<std::string> strings;
        std::vector<arl_rec> records;
    };
    std::deque<kept_list> lists_;
};

// One row per question. All queries are called through the same kind of function pointer, which is
// why the wrappers below exist.
struct query_case {
    const char* name;
    int (*query)(std::string_view);
    const char* word;
    int expected;
};

// These wrappers give the queries one signature and fix the second argument, a row or a class of
// rows, where a query takes one. A plain function pointer in the table can then name any of them.
int is_lemma(std::string_view w) { return IsLemma(w); }
int get_type(std::string_view w) { return GetType(w); }
int first_slot(std::string_view w) { return GetFirstTypeSuf(w); }
int paradigm_count(std::string_view w) { return PrintBgTypeAuto_CtOnly(w); }
int has_row_1(std::string_view w) { return TypeHas(w, ROW_1); }
int has_row_76(std::string_view w) { return TypeHas(w, ROW_76); }
int first_adjective(std::string_view w) { return TypeHasAscii(w, ascii_adj); }
int first_noun(std::string_view w) { return TypeHasAscii(w, ascii_noun); }
// Answers 1 for a word the table doesn't hold, since such a word has no adjective analysis either.
// A caller can't take 1 as a sign that the word is known.
int no_adjective(std::string_view w) { return TypeDoesNotHaveAscii(w, ascii_adj); }
int no_verb(std::string_view w) { return TypeDoesNotHaveAscii(w, ascii_verb); }

TEST_F(AnalysisTest, QueriesAnswerFromTheAnalysesInRisingTypeOrder) {
    // The analyses of a word are tried in rising row order. "права" has row 41 and then row 76, so
    // GetType answers 41 while TypeHas still finds 76. IsLemma passes over analyses with another
    // lemma: "мира" is first a form of "мир", and the answer is row 41, where it is its own lemma.
    // Paradigms are counted as different pairs of lemma and row, so the three analyses of "мира"
    // make 2 and the three slots of "чете" make 1.
    const query_case cases[] = {
        {"a word in other case is found", get_type, "МИРЪТ", ROW_1},
        {"absent word", get_type, "липсва", -1},
        {"first analysis of several", get_type, "права", ROW_41},
        {"lemma of its first analysis", is_lemma, "права", ROW_41},
        {"lemma of its second analysis only", is_lemma, "мира", ROW_41},
        {"inflected form, lemma of none", is_lemma, "мирът", -1},
        {"lemma in other case", is_lemma, "ЧЕТА", ROW_145AZ},
        {"lemma, absent word", is_lemma, "липсва", -1},
        {"has the row of a later analysis", has_row_76, "права", 1},
        {"lacks the row", has_row_1, "права", 0},
        {"has row, absent word", has_row_1, "липсва", 0},
        {"class member is the second analysis", first_adjective, "правата", ROW_76},
        {"class member is the first analysis", first_noun, "правата", ROW_41},
        {"no class member", first_adjective, "мира", -1},
        {"class member, absent word", first_adjective, "липсва", -1},
        {"does not have: has one", no_adjective, "права", 0},
        {"does not have: has none", no_verb, "права", 1},
        {"does not have: absent word", no_verb, "липсва", 1},
        {"slot of the first analysis of several", first_slot, "мира", 1},
        {"slot of one analysis", first_slot, "четеш", 1},
        {"slot, absent word", first_slot, "липсва", -1},
        {"paradigms: one analysis", paradigm_count, "мирът", 1},
        {"paradigms: one lemma twice in one row, and another", paradigm_count, "мира", 2},
        {"paradigms: a name and a noun of one spelling", paradigm_count, "бор", 2},
        {"paradigms: absent word", paradigm_count, "липсва", 0},
        {"paradigms: one lemma, one row, three slots", paradigm_count, "чете", 1},
    };
    for (const query_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(cp(c.word)), c.expected);
    }
    // None of the questions, including those for absent words, may show a message box.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AnalysisTest, FirstTypeNameAndWhetherThereAreSeveral) {
    std::string out = "old";
    // The return value is 1 for several analyses and -1 otherwise, so one analysis and none look
    // alike. The output tells them apart: it holds a row name for "четеш" and is empty for
    // "липсва".
    EXPECT_EQ(GetFirstTypeSlab(cp("четеш"), out), -1);
    EXPECT_EQ(out, "145az");
    EXPECT_EQ(GetFirstTypeSlab(cp("правата"), out), 1);
    EXPECT_EQ(out, "41");
    EXPECT_EQ(GetFirstTypeSlab(cp("липсва"), out), -1);
    EXPECT_EQ(out, "");
}

TEST_F(AnalysisTest, LemmaOfTheWantedRowOrElseOfTheFirstAnalysis) {
    struct lemma_case {
        const char* name;
        const char* word;
        int wanted;
        int type;
        const char* lemma;
    };
    // The wanted row is a preference, with -1 for none. If no analysis has it, the first one is
    // used, and a single analysis is given whatever was asked. The returned row says which
    // analysis was taken, so a caller that needs a certain row must compare it.
    const lemma_case cases[] = {
        {"several, any row", "правата", -1, ROW_41, "права"},
        {"several, the second row", "правата", ROW_76, ROW_76, "прав"},
        {"several, no analysis of the row", "правата", ROW_145AZ, ROW_41, "права"},
        {"one analysis, whatever is wanted", "четеш", ROW_1, ROW_145AZ, "чета"},
        {"absent word", "липсва", -1, -1, ""},
    };
    for (const lemma_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "old";
        EXPECT_EQ(GetBgLemma(cp(c.word), c.wanted, out), c.type);
        EXPECT_EQ(out, cp(c.lemma));
    }
}

TEST_F(AnalysisTest, TypeStringWithoutStressLists) {
    std::string out;
    const int length = GetBgType(cp("мирът"), out);
    // The length counts the bytes of the code page text, so it is compared before the text is
    // converted.
    EXPECT_EQ(length, static_cast<int>(out.size()));
    EXPECT_EQ(test::u8_of_cp(out), "(мир 1 същ. м.р. suf:2)");
    GetBgType(cp("правата"), out);
    EXPECT_EQ(test::u8_of_cp(out), "(права 41 същ. ж.р. suf:1), (прав 76 прил. suf:4)");
    EXPECT_EQ(GetBgType(cp("липсва"), out), 0);
    EXPECT_EQ(out, "");

    GetBgType_WithStress(cp("мирът"), out);
    EXPECT_EQ(test::u8_of_cp(out), "(мир 1 същ. м.р. suf:2)");
    // Three analyses of two paradigms, and the group text followed by a blank.
    GetBgType_WithStress(cp("мира"), out);
    // The number in front counts paradigms, not analyses: three analyses, two paradigms, so "(2)".
    // "чете" below also has three analyses but one paradigm, and no number is shown.
    EXPECT_EQ(test::u8_of_cp(out),
              "(2) (мир 1 същ. м.р. suf:1), (мир 1 същ. м.р. suf:5), (мира 41 същ. ж.р. suf:0) ");
    GetBgType_WithStress(cp("чете"), out);
    EXPECT_EQ(test::u8_of_cp(out),
              "(чета 145az глагол suf:2), (чета 145az глагол suf:7), (чета 145az глагол suf:8) ");
    out = "old";
    GetBgType_WithStress(cp("липсва"), out);
    EXPECT_EQ(out, "");
}

TEST_F(AnalysisTest, TypeStringsTakeStressedLemmasAndMarkersFromTheLists) {
    // The key is the lemma, an underscore and the row name, so two lemmas of one spelling in
    // different rows can be stressed differently. The entries are split over two lists to show
    // that both are searched.
    fill_list(LIST_B_STRESS_FILE3, {{"мир_1", "ми`р"}});
    fill_list(LIST_B_STRESS_FILE32, {{"мира_41", "ми`ра"}, {"прав_76", "пра`в"}});
    // These two lists are keyed by the lemma and give the endings " X" and " O". "чета" is put in
    // both to show which one is written.
    fill_list(LIST_B_BULGARIAN_N, {{"мир", ""}, {"чета", ""}});
    fill_list(LIST_B_BULGARIAN_OLVEK, {{"чета", ""}});
    fill_list(LIST_B_BULGARIAN_RISK, {{"мира", ""}});
    std::string out;
    // GetBgType takes the stressed lemma but writes no marker, although "мир" is in the list that
    // gives " X". The markers belong to the longer string below.
    GetBgType(cp("мирът"), out);
    EXPECT_EQ(test::u8_of_cp(out), "(ми`р 1 същ. м.р. suf:2)");
    GetBgType(cp("правия"), out);
    EXPECT_EQ(test::u8_of_cp(out), "(пра`в 76 прил. suf:1)");

    struct stress_case {
        const char* word;
        const char* expected;
    };
    // The markers follow the lemma of each analysis: both readings of "мир" get " X" and the
    // reading "мира" gets none. "риск" belongs to the word asked for and comes once, at the end.
    // "права" has no entry in the stress lists and stays plain beside the stressed "пра`в".
    const stress_case cases[] = {
        {"мирът", "(ми`р 1 същ. м.р. suf:2 X)"},
        // " O" wins over " X".
        {"четеш", "(чета 145az глагол suf:1 O)"},
        {"мира",
         "(2) (ми`р 1 същ. м.р. suf:1 X), (ми`р 1 същ. м.р. suf:5 X), (ми`ра 41 същ. ж.р. suf:0) "
         "риск"},
        {"правата", "(2) (права 41 същ. ж.р. suf:1), (пра`в 76 прил. suf:4)"},
    };
    for (const stress_case& c : cases) {
        SCOPED_TRACE(c.word);
        GetBgType_WithStress(cp(c.word), out);
        EXPECT_EQ(test::u8_of_cp(out), c.expected);
    }
}

TEST_F(AnalysisTest, WordsOfTheStressListsShowTheFormOfEachAnalysis) {
    fill_list(LIST_B_STRESS_FILE3, {{"мир_1", "ми`р"}});
    // A word that is itself a key of one of these two lists gets its form in front of each
    // analysis, "мира: " here. One word is put in each list, so both are seen to have this effect.
    fill_list(LIST_B_S3_BULK, {{"мира", "ми`ра"}});
    fill_list(LIST_B_S3_MANUAL, {{"правата", "пра`вата"}});
    std::string out;
    GetBgType_WithStress(cp("мира"), out);
    EXPECT_EQ(test::u8_of_cp(out),
              "(2) (мира: ми`р 1 същ. м.р. suf:1), (мира: ми`р 1 същ. м.р. suf:5), "
              "(мира: мира 41 същ. ж.р. suf:0)");
    GetBgType_WithStress(cp("правата"), out);
    EXPECT_EQ(test::u8_of_cp(out),
              "(2) (правата: права 41 същ. ж.р. suf:1), (правата: прав 76 прил. suf:4)");
}

TEST_F(AnalysisTest, TypeStringEndsWhereTheStressServiceFindsNoForm) {
    // Only a maintainer's dump can give a table analysis in a slot without a form (30, flag 2).
    reset_morphology_state();
    test::complete_paradigm_table();
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    // In the order of the generated table, which the lookups rely on.
    std::string dump = "10 60\n";
    for (std::string_view word : {"винаги", "вчера", "днес", "никога", "после", "сега", "утре"})
        dump += test::dump_line({std::string(word), std::string(word), ROW_ADVERB, 0});
    // The lemma needs a line of its own, and "чете" then gets two analyses, slot 2 with a form and
    // slot 30 without one.
    dump += test::dump_line({"чета", "чета", ROW_145AZ, 0});
    dump += test::dump_line({"чете", "чета", ROW_145AZ, 2});
    dump += test::dump_line({"чете", "чета", ROW_145AZ, 30});
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE, dump);
    load_bgmul(data_folder_);
    fill_list(LIST_B_STRESS_FILE3, {{"мир_1", "ми`р"}});
    // Having "чете" in this list makes the string show the form of each analysis, and so the
    // stress service is asked for the form of slot 30.
    fill_list(LIST_B_S3_BULK, {{"чете", "че`те"}});
    fill_list(LIST_B_BULGARIAN_RISK, {{"чете", ""}});
    std::string out;
    GetBgType_WithStress(cp("чете"), out);
    // The string breaks off at the second analysis. The comma and blank after the first are
    // already written and stay, and "риск" is not added although the word is in that list.
    EXPECT_EQ(test::u8_of_cp(out), "(чете: чета 145az глагол suf:2), ");
}

TEST_F(AnalysisTest, GroupItemsAreReadOneByOne) {
    std::string_view rest = "(lemma 1 label suf:5), (x 76 more words suf:12)";
    bg_analysis a{};
    // The call moves the view past the item it has read, so repeated calls walk the group until
    // one returns false.
    ASSERT_TRUE(next_group_analysis(rest, a));
    EXPECT_EQ(a.lemma, "lemma");
    EXPECT_EQ(a.type_name, "1");
    EXPECT_EQ(a.type, ROW_1);
    EXPECT_EQ(a.slot, 5);
    ASSERT_TRUE(next_group_analysis(rest, a));
    // The label may have several words, as "more words" here. The row is read from the second word
    // and the slot from the number after "suf:".
    EXPECT_EQ(a.type, ROW_76);
    EXPECT_EQ(a.slot, 12);
    EXPECT_FALSE(next_group_analysis(rest, a));
    EXPECT_TRUE(boxes().empty());

    // A type name no row has: the box, and the item is passed over.
    rest = "(a nosuchtype x suf:1), (b 41 y suf:3)";
    // One call shows the box, passes over the broken item and returns the next good one, so the
    // caller never sees the first item.
    ASSERT_TRUE(next_group_analysis(rest, a));
    EXPECT_EQ(a.lemma, "b");
    EXPECT_EQ(a.slot, 3);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Oops!: Broken database"});

    // Lemmas and type names longer than 127 characters are cut.
    const std::string long_item = "(" + std::string(200, 'l') + " 41 x suf:0)";
    // The view points into long_item, which is a named string so that it lives on while the view
    // is read.
    rest = long_item;
    ASSERT_TRUE(next_group_analysis(rest, a));
    // The lemma of 200 letters is cut, and the row and slot after it are still read from their
    // proper places.
    EXPECT_EQ(a.lemma, std::string(MAX_ANALYSIS_FIELD, 'l'));
    EXPECT_EQ(a.type, ROW_41);
}

// A word asked for again must not keep the answers of the table it was first asked in, and a
// broken group item must show its box at every walk, not at the first only.
TEST_F(AnalysisTest, AnswersFollowTheTableLoadedNowAndBrokenItemsSayItEachTime) {
    // Asks the words once with the first table, so that any answers kept for them exist before the
    // table is replaced.
    EXPECT_EQ(GetType(cp("права")), ROW_41);
    EXPECT_EQ(PrintBgTypeAuto_CtOnly(cp("мира")), 2);
    load(
        "мира 41\nправ 76\nвчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\n"
        "винаги 188\nникога 188\nчесто 188\n");
    // "права" was a noun of row 41 first, and in the new table it is a form of "прав" alone.
    // "мира" goes from two paradigms to one, and "мирът" is no longer there.
    EXPECT_EQ(GetType(cp("права")), ROW_76);
    EXPECT_EQ(PrintBgTypeAuto_CtOnly(cp("мира")), 1);
    EXPECT_EQ(GetType(cp("мирът")), -1);
    EXPECT_TRUE(boxes().empty());

    load(LEMMAS);
    const bgmul_rec* several = find_bgmul(cp("права"));
    ASSERT_NE(several, nullptr);
    ASSERT_NE(bgmul_group(*several), nullptr);
    // Asked before the table is changed by hand, so that an answer kept from the old analyses
    // would show up in the walks below.
    EXPECT_EQ(TypeHas(cp("права"), ROW_76), 1);
    // The table changes under the same words, as a loader changes it: the form again at the end
    // of its string store, after another analysis of a row whose name the type-name index does
    // not hold, and its own of row 76.
    ASSERT_EQ(bgmul_strings, bgmul_text.data());
    bgtype_ar[ROW_145AZ].name = "nosuchtype";
    // find_bgmul gives a constant record, so its distance from the start of the table is used to
    // reach the same record for writing.
    bgmul_rec& changed = bgmul_bottom[static_cast<std::size_t>(several - bgmul_bottom.data())];
    std::string entry;
    append_other_analysis(entry, {changed.lemma_at, ROW_145AZ, 1});
    // A copy, because the insertion below may move the string store and leave a pointer into it
    // stale.
    const std::string form = bgmul_form(changed);
    bgmul_text.insert(bgmul_text.end(), entry.begin(), entry.end());
    // Read between the two insertions, so it is the position where the form begins, directly
    // behind the entry of the other analysis.
    const auto form_at = static_cast<std::uint32_t>(bgmul_text.size());
    // The extra 1 copies the closing zero, which ends the form in the store.
    bgmul_text.insert(bgmul_text.end(), form.c_str(), form.c_str() + form.size() + 1);
    // The store may have moved while it grew, so the pointer the lookups use is set again.
    bgmul_strings = bgmul_text.data();
    changed.form_at = form_at;
    // Two analyses: the one in the entry before the form, with the unknown row name, and the
    // record's own, set in the next two lines.
    changed.count = 2;
    changed.type = ROW_76;
    changed.slot = 3;
    // Tells the lookups that the table has changed. Without it they could go on giving answers
    // kept for the old content.
    ++bgmul_generation;
    for (int walk = 1; walk <= 2; ++walk) {
        SCOPED_TRACE(walk);
        EXPECT_EQ(TypeHas(cp("права"), ROW_76), 1);
        EXPECT_EQ(TypeHas(cp("права"), ROW_41), 0);
        // Two questions per walk, and each meets the broken item once: 2 boxes after the first
        // walk and 4 after the second. An answer kept without its box would leave the count
        // behind.
        EXPECT_EQ(boxes().size(), static_cast<std::size_t>(2 * walk));
    }
}

TEST_F(AnalysisTest, EmptyTableAnswersEveryWordAsAbsent) {
    reset_morphology_state();
    // The paradigm rows are there but no forms are loaded, so the answers come from an empty table
    // of forms and not from missing rows.
    test::complete_paradigm_table();
    std::string out = "old";
    EXPECT_EQ(GetType(cp("мир")), -1);
    EXPECT_EQ(IsLemma(cp("мир")), -1);
    EXPECT_EQ(GetBgLemma(cp("мир"), -1, out), -1);
    // The empty word is asked of the empty table, where a search has no record to compare it with
    // and must still return a null pointer.
    EXPECT_EQ(find_bgmul(""), nullptr);
}

}  // namespace
