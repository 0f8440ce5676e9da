// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/full_forms.h"
#include "morphology/analysis.h"

#include "foundation/store/codec.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_store.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using test::boxes;
using test::cp;
using test::FullFormTest;

// Adverbs (one slot, the lemma itself) that keep every lemma list above the 100 bytes a lemma
// list needs, and share no form with the lines of the tests.
constexpr std::string_view FILLER =
    "вчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги 188\nникога 188\nчесто 188\n"
    "рядко 188\nбързо 188\nбавно 188\nтихо 188\nвисоко 188\nниско 188\nдалеч 188\nблизо 188\n"
    "горе 188\nдолу 188\nвътре 188\nнавън 188\n";

std::string with_filler(std::string_view utf8_lines) {
    return std::string(utf8_lines) + std::string(FILLER);
}

// The record of a form, found by walking the whole table without regard to case.
const bgmul_rec* record(std::string_view utf8_form) {
    const std::string form = cp(utf8_form);
    for (int i = 0; i < bgmul_ct; ++i)
        if (compare_nocase(bgmul_form(bgmul_bottom[static_cast<std::size_t>(i)]), form) == 0)
            return &bgmul_bottom[static_cast<std::size_t>(i)];
    return nullptr;
}

std::string u8(const char* cp1251) { return cp1251 == nullptr ? "(null)" : test::u8_of_cp(cp1251); }

void turn_on_maintainer_mode() {
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
}

// The state of a new run, in maintainer mode or not.
void fresh_run(bool maintainer) {
    reset_foundation_state();
    reset_morphology_state();
    test::complete_paradigm_table();
    platform::memory_backend().reset();
    if (maintainer) turn_on_maintainer_mode();
}

std::string packed_file(const std::string& text, std::uint64_t stated_length) {
    lemma_list_trailer t = make_lemma_list_trailer(text);
    t.unpacked_length = stated_length;
    return *malloc_co(text) + test::trailer_text(t);
}

std::string dump_text(std::string_view first_line,
                      std::initializer_list<test::hand_analysis> records) {
    std::string text = std::string(first_line) + "\n";
    for (const test::hand_analysis& a : records) text += test::dump_line(a);
    for (std::string_view word : {"вчера", "днес", "утре", "сега", "после", "винаги", "никога"})
        text += test::dump_line({std::string(word), std::string(word), ROW_ADVERB, 0});
    return text;
}

// ---- building ----

TEST_F(FullFormTest, FormOfTwoTypesGetsOneRecordOfTheHigherTypeAndGroupsByRisingType) {
    // The feminine lemma comes first in the file; the group text still lists "1b" before "41".
    load(with_filler("мира 41\nмир 1b\n"));
    const bgmul_rec* r = record("мира");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(r->type, ROW_41);
    EXPECT_EQ(r->slot, 0);
    EXPECT_EQ(u8(bgmul_lemma(*r)), "мира");
    EXPECT_EQ(u8(bgmul_group(*r)), "(мир 1b същ. м.р. suf:1), (мира 41 същ. ж.р. suf:0)");

    const bgmul_rec* single = record("мирът");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->count, 1);
    EXPECT_EQ(bgmul_group(*single), nullptr);
    EXPECT_EQ(single->type, ROW_1B);
    EXPECT_EQ(single->slot, 2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FullFormTest, SlotsWithoutFormOrNeverGeneratedGiveNoRecordAndVariantsDo) {
    load(with_filler("чета 145az\nград 1\n"));
    EXPECT_NE(record("четял"), nullptr);    // slot 29
    EXPECT_EQ(record("четялия"), nullptr);  // slot 30, flag 2
    EXPECT_EQ(record("град-"), nullptr);    // slot 6, "-"
    // The counting form (slot 5, a variant) repeats slot 1: one record with both analyses.
    const bgmul_rec* r = record("града");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(r->slot, 5);
    EXPECT_EQ(u8(bgmul_group(*r)), "(град 1 същ. м.р. suf:1), (град 1 същ. м.р. suf:5)");
}

TEST_F(FullFormTest, FormsThatDifferOnlyInCaseShareOneRecordWrittenAsTheLastAnalysis) {
    load(with_filler("Бор name\nбор 1b\n"));
    const bgmul_rec* r = record("БОР");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(u8(bgmul_form(*r)), "Бор");
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(r->type, ROW_NAME);
    // The label of "name" is empty, so two blanks stand before "suf:".
    EXPECT_EQ(u8(bgmul_group(*r)), "(бор 1b същ. м.р. suf:0), (Бор name  suf:0)");
    int records_of_the_form = 0;
    for (int i = 0; i < bgmul_ct; ++i)
        records_of_the_form +=
            compare_nocase(bgmul_form(bgmul_bottom[static_cast<std::size_t>(i)]), cp("бор")) == 0;
    EXPECT_EQ(records_of_the_form, 1);
}

TEST_F(FullFormTest, TypeNamesIgnoreCaseAndUnknownOnesGiveUnclassifiedAfterABox) {
    load(with_filler("чета 145AZ\nдума xyz\nстол 1b\r\n"));
    const bgmul_rec* verb = record("четеш");
    ASSERT_NE(verb, nullptr);
    EXPECT_EQ(verb->type, ROW_145AZ);
    for (const char* word : {"дума", "стол"}) {
        SCOPED_TRACE(word);
        const bgmul_rec* r = record(word);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, BGTYPE_UNCLASSIFIED);
        EXPECT_EQ(r->slot, 0);
    }
    // A CR left before the LF makes the type name "1b\r", which no row has.
    EXPECT_EQ(record("столът"), nullptr);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Oops!: DDD", "Oops!: DDD"}));
    EXPECT_EQ(gl_a2_ct, 23);
}

TEST_F(FullFormTest, FirstPassAndGroupCountAnnounceWhatTheGeneratorMakes) {
    const std::string text =
        cp(with_filler("мира 41\nмир 1b\nчета 145az\nград 1\nБор name\nбор 1b\nдума xyz\n"));
    std::int64_t string_bytes = 0;
    const std::int64_t records = make_bgmul_from_wordlist_FIRST_PASS(text, string_bytes);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Oops!: Broken database"});

    write_plain(text);
    full_form_records table;
    std::int64_t group_bytes = 0;
    ASSERT_EQ(make_bgmul_from_a3_or_a2(table, group_bytes, folder()),
              static_cast<std::size_t>(records));
    std::int64_t form_bytes = 0;
    for (const bgmul_rec& r : table)
        form_bytes += static_cast<std::int64_t>(std::string_view(bgmul_form(r)).size()) + 1;
    EXPECT_EQ(form_bytes, string_bytes);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), sort_less<cmp_alpha_bg>{}));

    const std::int64_t announced = calculate_bgmul_malloc(table);
    EXPECT_EQ(announced, group_bytes);
    std::int64_t written = 0;
    load_bgmul(data_folder_);
    for (const bgmul_rec& r : bgmul_bottom)
        if (r.count >= 2)
            written += static_cast<std::int64_t>(std::string_view(bgmul_group(r)).size()) + 1;
    EXPECT_EQ(written, announced);
}

TEST_F(FullFormTest, PackedFileComesFirstThenThePlainFileThenTheBuiltInCopy) {
    const std::string packed_list = cp(with_filler("мира 41\n"));
    const std::string plain_list = cp(with_filler("мир 1b\n"));
    const std::string builtin_list = cp(with_filler("град 1\n"));
    test::write_bytes(folder() / LEMMA_PACKED_FILE, packed_file(packed_list, packed_list.size()));
    write_plain(plain_list);
    const std::string builtin = packed_file(builtin_list, builtin_list.size());

    struct step {
        const char* remove_first;
        const char* present;
        const char* absent;
    };
    for (const step& s : {step{nullptr, "мирата", "мирът"}, step{"_a3.d", "мирът", "мирата"},
                          step{"_a2.txt", "градът", "мирът"}}) {
        SCOPED_TRACE(s.present);
        if (s.remove_first != nullptr) std::filesystem::remove(folder() / s.remove_first);
        reset_morphology_state();
        test::complete_paradigm_table();
        a3hex = builtin;
        load_bgmul(data_folder_);
        EXPECT_NE(record(s.present), nullptr);
        EXPECT_EQ(record(s.absent), nullptr);
        EXPECT_EQ(gl_a2_ct, 21);
    }
    EXPECT_TRUE(boxes().empty());
}

// A lemma list that unpacks to another length than it states showed every user a box of two bare
// numbers ("|1722978 1722979|"), which only the maintainer who packs the data can act on: it is
// his alone now. The text is used either way.
TEST_F(FullFormTest, PackedTextOfAnotherLengthIsUsedAndItsNumbersShownInMaintainerModeOnly) {
    const std::string text = cp(with_filler("мира 41\n"));
    const std::string numbers =
        "Oops!: |" + std::to_string(text.size()) + " " + std::to_string(text.size() + 5) + "|";
    for (const bool maintainer : {false, true}) {
        SCOPED_TRACE(maintainer ? "maintainer mode" : "normal run");
        fresh_run(maintainer);
        test::write_bytes(folder() / LEMMA_PACKED_FILE, packed_file(text, text.size() + 5));
        load_bgmul(data_folder_);
        const std::vector<std::string> shown = boxes();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), numbers), maintainer ? 1 : 0)
            << testing::PrintToString(shown);
        if (!maintainer) {
            EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        }
        EXPECT_NE(record("мирата"), nullptr);
        EXPECT_NE(record("навън"), nullptr);
    }
}

// Regression: an empty or short "_a3.d" ended the program with "Stuff missing (size = 0)!", which
// named no file. A short file is now passed over with its name; only when the built-in copy too is
// short does the program stop, or in maintainer mode go on with an empty table.
TEST_F(FullFormTest, ShortBuiltInLemmaDataStopsTheProgramAfterTheShortFiles) {
    const std::string short_data(LEMMA_DATA_MIN_SIZE - 1, 'x');
    const auto short_box = [](std::string_view name) {
        return "Oops!: The lemma list " + std::string(name) +
               " is damaged (it is 99 bytes long, too short for a lemma list) and is not used.";
    };
    for (const bool maintainer : {false, true}) {
        SCOPED_TRACE(maintainer ? "maintainer mode" : "normal run");
        fresh_run(maintainer);
        test::write_bytes(folder() / LEMMA_PACKED_FILE, short_data);
        test::write_bytes(folder() / LEMMA_PLAIN_FILE, short_data);
        a3hex = short_data;
        try {
            load_bgmul(data_folder_);
            EXPECT_TRUE(maintainer) << "the program went on";
        } catch (const platform::FatalExit& e) {
            EXPECT_FALSE(maintainer) << "the program ended";
            EXPECT_EQ(e.code, -1);
        }
        std::vector<std::string> expected = {short_box(LEMMA_PACKED_FILE),
                                             short_box(LEMMA_PLAIN_FILE),
                                             short_box("built into the program")};
        if (maintainer)
            expected.insert(expected.begin(), "Oops!: Stuff missing, loading from alternative!");
        EXPECT_EQ(boxes(), expected);
        EXPECT_EQ(bgmul_ct, 0);
        if (maintainer) {
            EXPECT_EQ(OP[OPT_LOAD_BG].value, 0);
        }
    }
}

TEST_F(FullFormTest, LoadBgOffLeavesTheTableEmpty) {
    OP[OPT_LOAD_BG].value = 0;
    load(with_filler("мира 41\n"));
    EXPECT_EQ(bgmul_ct, 0);
    EXPECT_TRUE(bgmul_bottom.empty());
}

TEST_F(FullFormTest, TableAndMainListOfDifferentSizesAreFlagged) {
    const std::string lines = with_filler("мира 41\nмир 1b\n");
    load(lines);
    const int records = bgmul_ct;
    EXPECT_EQ(gl_fg_bulg_cut, 1);

    reset_morphology_state();
    test::complete_paradigm_table();
    b_glob[LIST_B_BULGARIAN].count = records;
    load(lines);
    EXPECT_EQ(gl_fg_bulg_cut, 0);

    reset_morphology_state();
    test::complete_paradigm_table();
    OP[OPT_LOAD_BG].value = 0;
    load(lines);
    EXPECT_EQ(gl_fg_bulg_cut, 1);
}

// ---- limits ----

TEST_F(FullFormTest, GroupTextStopsBeforeTheAnalysisThatWouldPassItsLimit) {
    // The same adverb listed 60 times: 60 analyses whose items do not all fit 1,023 characters.
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "многозначителнодълговато 188\n";
    load(with_filler(lines));
    const bgmul_rec* r = record("многозначителнодълговато");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 60);
    const std::string group = u8(bgmul_group(*r));
    const std::string item = "(многозначителнодълговато 188 наречие suf:0)";
    // Each item is 44 characters and ", " joins them: 22 items make 1,010 characters.
    std::string expected = item;
    for (int i = 1; i < 22; ++i) expected += ", " + item;
    EXPECT_EQ(group, expected);
    EXPECT_LE(std::string_view(bgmul_group(*r)).size(), MAX_GROUP_TEXT);
}

TEST_F(FullFormTest, AnalysisCountStopsAt255) {
    std::string lines;
    for (int i = 0; i < 300; ++i) lines += "хоп 190\n";
    load(with_filler(lines));
    const bgmul_rec* r = record("хоп");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, MAX_ANALYSES);
}

// A dump whose group texts pass its group bytes was made for another paradigm table: the
// maintainer is told to make it again.
TEST_F(FullFormTest, DumpGroupTextsBeyondTheAnnouncedBytesEndTheProgram) {
    turn_on_maintainer_mode();
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE,
                      dump_text("10 10", {{"град", "град", ROW_1, 0},
                                          {"града", "град", ROW_1, 1},
                                          {"града", "град", ROW_1, 5},
                                          {"градове", "град", ROW_1, 3}}));
    try {
        load_bgmul(data_folder_);
        ADD_FAILURE() << "the program went on";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Oops!: New type added? Malloc not big enough. Delete (rename) "
                           "_D2_ungrouped_sorted.txt and try again. Exiting!",
                           "Up to:: града"}));
}

TEST_F(FullFormTest, TrailerThatAnnouncesTooLittleStillGivesEveryForm) {
    const std::string text = cp(with_filler("мира 41\nмир 1b\nчета 145az\n"));
    write_plain(text);
    load_bgmul(data_folder_);
    std::vector<std::string> full;
    for (const bgmul_rec& r : bgmul_bottom) full.emplace_back(bgmul_form(r));

    reset_morphology_state();
    test::complete_paradigm_table();
    lemma_list_trailer t = make_lemma_list_trailer(text);
    t.record_count = 1;
    t.string_bytes = 1;
    test::write_bytes(folder() / LEMMA_PLAIN_FILE, text + test::trailer_text(t));
    load_bgmul(data_folder_);
    std::vector<std::string> undercounted;
    for (const bgmul_rec& r : bgmul_bottom) undercounted.emplace_back(bgmul_form(r));
    EXPECT_EQ(undercounted, full);
}

// Regression: damaged lemma lists crashed (an announced count of 10^15 reserved without limit),
// showed the wrong messages ("DDD", "New type added?") or none at all (a zero-filled file gave an
// empty table, so every word would be unknown). A damaged file is now reported by name and the
// next copy is read, down to the one built into the program.
TEST_F(FullFormTest, DamagedLemmaListIsReportedAndTheNextCopyIsRead) {
    const std::string list = cp(with_filler("мира 41\n"));
    const lemma_list_trailer good = make_lemma_list_trailer(list);
    const std::string good_packed = packed_file(list, list.size());
    const auto announcing = [&](auto change) {
        lemma_list_trailer t = good;
        change(t);
        return test::trailer_text(t);
    };
    const std::string huge_records =
        announcing([](lemma_list_trailer& t) { t.record_count = 999'999'999'999'999; });
    const std::string huge_bytes =
        announcing([](lemma_list_trailer& t) { t.string_bytes = 999'999'999'999'999; });
    const std::string huge_groups =
        announcing([](lemma_list_trailer& t) { t.group_bytes = 9'000'000'000; });
    const std::string numbers_missing = "the lemma list does not end with its four numbers";
    const std::string too_much = "its numbers announce more than its lines make";
    // A form of two lemmas, whose group text needs more than the 10 group bytes announced.
    const std::string grouped = cp(with_filler("мира 41\nмир 1b\n"));
    lemma_list_trailer few = make_lemma_list_trailer(grouped);
    few.group_bytes = 10;
    const std::string too_few_groups = "its numbers announce fewer group bytes than its lines make";
    struct Case {
        const char* name;
        std::string_view file;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"packed, 10^15 records", LEMMA_PACKED_FILE, *malloc_co(list) + huge_records, too_much},
        {"plain, 10^15 records", LEMMA_PLAIN_FILE, list + huge_records, too_much},
        {"plain, 10^15 form bytes", LEMMA_PLAIN_FILE, list + huge_bytes, too_much},
        {"plain, 9e9 group bytes", LEMMA_PLAIN_FILE, list + huge_groups, too_much},
        // Longer than any number the trailer holds: no number at all.
        {"packed, a number beyond 64 bits", LEMMA_PACKED_FILE,
         *malloc_co(list) + " 99999999999999999999999 1 1 1", numbers_missing},
        {"packed, cut by 30 bytes", LEMMA_PACKED_FILE,
         good_packed.substr(0, good_packed.size() - 30), numbers_missing},
        {"packed, zero-filled", LEMMA_PACKED_FILE, std::string(good_packed.size(), '\0'),
         numbers_missing},
        {"plain, no numbers", LEMMA_PLAIN_FILE, list, numbers_missing},
        {"plain, zero-filled", LEMMA_PLAIN_FILE, std::string(500, '\0'), numbers_missing},
        {"packed, empty", LEMMA_PACKED_FILE, "", "it is 0 bytes long, too short for a lemma list"},
        {"packed, 99 bytes", LEMMA_PACKED_FILE, good_packed.substr(0, 99),
         "it is 99 bytes long, too short for a lemma list"},
        {"plain, 99 bytes", LEMMA_PLAIN_FILE, std::string(99, 'x'),
         "it is 99 bytes long, too short for a lemma list"},
        {"packed, too few group bytes", LEMMA_PACKED_FILE,
         *malloc_co(grouped) + test::trailer_text(few), too_few_groups},
        {"plain, too few group bytes", LEMMA_PLAIN_FILE, grouped + test::trailer_text(few),
         too_few_groups},
    };
    const std::string builtin_list = cp(with_filler("град 1\n"));
    const std::string builtin = packed_file(builtin_list, builtin_list.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder() / LEMMA_PACKED_FILE);
        std::filesystem::remove(folder() / LEMMA_PLAIN_FILE);
        test::write_bytes(folder() / c.file, c.bytes);
        reset_morphology_state();
        test::complete_paradigm_table();
        platform::memory_backend().reset();
        a3hex = builtin;
        load_bgmul(data_folder_);
        const std::string reason =
            c.reason == numbers_missing ? "it does not end with its four numbers" : c.reason;
        EXPECT_EQ(boxes(),
                  std::vector<std::string>{"Oops!: The lemma list " + std::string(c.file) +
                                           " is damaged (" + reason + ") and is not used."});
        EXPECT_NE(record("градът"), nullptr) << "the built-in copy is read";
        EXPECT_EQ(record("мирата"), nullptr);
        EXPECT_EQ(gl_a2_ct, 21);
    }

    // A damaged packed file gives way to a sound plain one, as a missing one does, whether the
    // damage shows before the forms are made or only when they are grouped.
    for (const std::string& damaged :
         {*malloc_co(list) + huge_records, *malloc_co(grouped) + test::trailer_text(few)}) {
        platform::memory_backend().reset();
        reset_morphology_state();
        test::complete_paradigm_table();
        test::write_bytes(folder() / LEMMA_PACKED_FILE, damaged);
        write_plain(cp(with_filler("мир 1b\n")));
        load_bgmul(data_folder_);
        EXPECT_EQ(boxes().size(), 1u);
        EXPECT_NE(record("мирът"), nullptr);
        EXPECT_EQ(record("мирата"), nullptr);
        EXPECT_EQ(gl_a2_ct, 21);
    }
}

TEST_F(FullFormTest, LemmaListFileLargerThanAnyLemmaListIsNotRead) {
    // Sparse: no disk is spent, and the loader must not read it to find out.
    { std::ofstream make(folder() / LEMMA_PACKED_FILE, std::ios::binary); }
    std::filesystem::resize_file(folder() / LEMMA_PACKED_FILE, LEMMA_DATA_MAX_SIZE + 1);
    const std::string builtin_list = cp(with_filler("град 1\n"));
    const std::string builtin = packed_file(builtin_list, builtin_list.size());
    a3hex = builtin;
    load_bgmul(data_folder_);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Oops!: The lemma list _a3.d is damaged (it is "
                                                "larger than any lemma list) and is not used."});
    EXPECT_NE(record("градът"), nullptr);
}

TEST_F(FullFormTest, DamagedBuiltInCopyEndsTheProgramOutsideMaintainerMode) {
    const std::string list = cp(with_filler("град 1\n"));
    const std::string without_numbers = *malloc_co(list);
    a3hex = without_numbers;
    try {
        load_bgmul(data_folder_);
        ADD_FAILURE() << "the program went on";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Oops!: The lemma list built into the program is damaged (it does not "
                           "end with its four numbers) and is not used."});

    platform::memory_backend().reset();
    reset_morphology_state();
    test::complete_paradigm_table();
    turn_on_maintainer_mode();
    a3hex = without_numbers;
    load_bgmul(data_folder_);
    EXPECT_EQ(boxes().size(), 2u) << "the dump is missing, then the built-in copy is damaged";
    EXPECT_EQ(bgmul_ct, 0);
    EXPECT_EQ(OP[OPT_LOAD_BG].value, 0);
}

TEST_F(FullFormTest, LemmaShorterThanItsCutGivesItselfInEverySlot) {
    load(with_filler("а 145az\n"));
    const bgmul_rec* r = record("а");
    ASSERT_NE(r, nullptr);
    // 57 slots, 5 of them never generated.
    EXPECT_EQ(r->count, 52);
    EXPECT_EQ(r->type, ROW_145AZ);
    EXPECT_EQ(u8(bgmul_lemma(*r)), "а");
}

// ---- the maintainer's dump ----

TEST_F(FullFormTest, MaintainerReadsTheDumpInItsOrderAndGroupsIt) {
    turn_on_maintainer_mode();
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE,
                      dump_text("10 60", {{"град", "град", ROW_1, 0},
                                          {"града", "град", ROW_1, 1},
                                          {"града", "град", ROW_1, 5},
                                          {"градове", "град", ROW_1, 3}}));
    load_bgmul(data_folder_);
    EXPECT_TRUE(boxes().empty());
    const bgmul_rec* r = record("града");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(u8(bgmul_group(*r)), "(град 1 същ. м.р. suf:1), (град 1 същ. м.р. suf:5)");
    EXPECT_EQ(u8(bgmul_lemma(*r)), "град");
    // "град" in slot 0 and the seven adverbs.
    EXPECT_EQ(gl_a2_ct, 8);
    EXPECT_EQ(bgmul_ct, 10);
}

// A dump out of order is searched as it stands: the lookup gives what the binary search gives.
TEST_F(FullFormTest, LookupsOfADumpOutOfOrderAreTheBinarySearchs) {
    turn_on_maintainer_mode();
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE,
                      dump_text("10 60", {{"юг", "юг", ROW_1, 0},
                                          {"град", "град", ROW_1, 0},
                                          {"града", "град", ROW_1, 1}}));
    load_bgmul(data_folder_);
    for (const char* w : {"юг", "град", "ГРАДА", "вчера", "никога", "сега", "няма"})
        EXPECT_EQ(find_bgmul(cp(w)), search_bgmul(cp(w))) << w;
}

// Another table of the same size in the same place is looked up in, not the index of the first.
TEST_F(FullFormTest, ATableLoadedAgainIsLookedUpAfresh) {
    turn_on_maintainer_mode();
    const auto load_with = [&](const char* word) {
        reset_morphology_state();
        complete_paradigm_table();
        // In order, so that the lookups go through the index.
        std::string text = "8 60\n" + test::dump_line({word, word, ROW_1, 0});
        for (std::string_view other : {"вчера", "днес", "никога", "после", "сега", "утре", "юг"})
            text += test::dump_line({std::string(other), std::string(other), ROW_ADVERB, 0});
        test::write_bytes(folder() / FULL_FORM_DUMP_FILE, text);
        load_bgmul(data_folder_);
        ASSERT_EQ(bgmul_ct, 8);
    };
    load_with("бор");
    ASSERT_NE(find_bgmul(cp("бор")), nullptr);
    load_with("блок");
    EXPECT_EQ(find_bgmul(cp("бор")), nullptr);
    ASSERT_NE(find_bgmul(cp("Блок")), nullptr);
    EXPECT_EQ(u8(bgmul_form(*find_bgmul(cp("Блок")))), "блок");
}

TEST_F(FullFormTest, MaintainerDumpProblems) {
    turn_on_maintainer_mode();
    // A row past the table: the dump was made with another paradigm table.
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE,
                      dump_text("10 60", {{"град", "град", BGTYPE_ROWS, 0}}));
    try {
        load_bgmul(data_folder_);
        ADD_FAILURE() << "the program went on";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(boxes(),
              std::vector<std::string>{
                  "Oops!: _D2_ungrouped_sorted is not from the same version, now exiting..."});

    platform::memory_backend().reset();
    reset_morphology_state();
    test::complete_paradigm_table();
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE,
                      "1 0\n" + test::dump_line({"град", "град", ROW_1, 0}));
    write_plain(cp(with_filler("мир 1b\n")));
    load_bgmul(data_folder_);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Oops!: Stuff missing!"});
    EXPECT_EQ(bgmul_ct, 0);
    EXPECT_EQ(OP[OPT_LOAD_BG].value, 0);
}

// A record holds slots below MAX_RECORD_SLOTS: a dump's slot past that must not wrap into a small
// slot of the row, but reads as the last slot a record holds, a slot no row has, as before.
TEST_F(FullFormTest, DumpSlotsPastWhatARecordHoldsReadAsItsLastSlot) {
    turn_on_maintainer_mode();
    const int last = MAX_RECORD_SLOTS - 1;
    test::write_bytes(folder() / FULL_FORM_DUMP_FILE,
                      dump_text("10 200", {{"града", "град", ROW_1, last - 1},
                                           {"града", "град", ROW_1, last},
                                           {"града", "град", ROW_1, last + 1},
                                           {"града", "град", ROW_1, 70000}}));
    load_bgmul(data_folder_);
    EXPECT_TRUE(boxes().empty());
    const bgmul_rec* r = record("града");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 4);
    EXPECT_EQ(r->slot, last);
    const std::string item = "(град 1 същ. м.р. suf:" + std::to_string(last) + ")";
    EXPECT_EQ(u8(bgmul_group(*r)), "(град 1 същ. м.р. suf:" + std::to_string(last - 1) + "), " +
                                       item + ", " + item + ", " + item);
}

// Regression: a dump announcing 9e18 records or group bytes ended the program with an uncaught
// length error. A dump cannot hold more records than lines, nor more group bytes than they make.
TEST_F(FullFormTest, DamagedMaintainerDumpIsReportedAndTheLemmaListIsRead) {
    turn_on_maintainer_mode();
    for (const char* first_line : {"9000000000000000000 10", "3 9000000000000000000"}) {
        SCOPED_TRACE(first_line);
        platform::memory_backend().reset();
        reset_morphology_state();
        test::complete_paradigm_table();
        turn_on_maintainer_mode();
        test::write_bytes(
            folder() / FULL_FORM_DUMP_FILE,
            dump_text(first_line, {{"град", "град", ROW_1, 0}, {"градът", "град", ROW_1, 2}}));
        write_plain(cp(with_filler("мир 1b\n")));
        load_bgmul(data_folder_);
        EXPECT_EQ(boxes(), std::vector<std::string>{
                               "Oops!: The lemma list _D2_ungrouped_sorted.txt is damaged (its "
                               "numbers announce more than its lines make) and is not used."});
        EXPECT_NE(record("мирът"), nullptr);
        EXPECT_EQ(record("градът"), nullptr);
    }
}

TEST_F(FullFormTest, LoadingAgainAfterAResetKeepsNothingOfTheFirstTable) {
    load(with_filler("мира 41\n"));
    ASSERT_NE(record("мирата"), nullptr);
    reset_morphology_state();
    EXPECT_EQ(bgmul_ct, 0);
    EXPECT_TRUE(bgmul_bottom.empty());
    test::complete_paradigm_table();
    load(with_filler("мир 1b\n"));
    EXPECT_EQ(record("мирата"), nullptr);
    const bgmul_rec* r = record("мира");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 1);
}

}  // namespace
