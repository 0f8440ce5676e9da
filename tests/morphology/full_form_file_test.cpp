// SPDX-License-Identifier: GPL-2.0-or-later
// The full-form table file the build writes beside the packed lemma list: start-up reads it only
// when it stands for exactly the table the lemma list makes.
#include "morphology/full_form_file.h"

#include "foundation/files/list_text.h"
#include "foundation/store/codec.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/full_form_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::boxes;
using test::cp;
using test::FullFormTest;

using record_text = test::full_form_record_text;

std::vector<record_text> table_text() { return test::full_form_table_text(); }

// The 14 numbers of the header of a table file; the records follow them, and the count of the
// records is the sixth.
constexpr std::size_t HEADER_BYTES = 14 * 8;
std::size_t records_of(const std::string& bytes) {
    std::uint64_t count = 0;
    std::memcpy(&count, bytes.data() + 5 * 8, sizeof count);
    return static_cast<std::size_t>(count);
}

// Changes record n of a table file's bytes with change(bgmul_rec&) and makes the checksum fit
// again.
template <class F>
void change_record(std::string& bytes, std::size_t n, F change) {
    bgmul_rec r{};
    char* const at = bytes.data() + HEADER_BYTES + n * sizeof r;
    std::memcpy(&r, at, sizeof r);
    change(r);
    std::memcpy(at, &r, sizeof r);
    reseal_full_form_file(bytes);
}

// Changes the first other analysis of the first form of two or more analyses with
// change(bgmul_other&) and makes the checksum fit again. The strings follow the records.
template <class F>
void change_other_analysis(std::string& bytes, F change) {
    const std::size_t strings = HEADER_BYTES + records_of(bytes) * sizeof(bgmul_rec);
    for (std::size_t n = 0; n < records_of(bytes); ++n) {
        bgmul_rec r{};
        std::memcpy(&r, bytes.data() + HEADER_BYTES + n * sizeof r, sizeof r);
        if (bgmul_other_count(r) == 0) continue;
        bgmul_other o = bgmul_other_at(bytes.data() + strings, r, 0);
        change(o);
        std::string other;
        append_other_analysis(other, o);
        bytes.replace(strings + r.form_at - OTHER_ANALYSIS_BYTES * bgmul_other_count(r),
                      other.size(), other);
        reseal_full_form_file(bytes);
        return;
    }
    ADD_FAILURE() << "no form of two or more analyses";
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lemmas of several rows, a form two lemmas share and a name that differs from a noun only in
// case, so that the table has group texts, counts above 1 and lemmas used by many records.
constexpr std::string_view LINES =
    "мира 41\nмир 1b\nчета 145az\nград 1\nБор name\nбор 1b\nвчера 188\nднес 188\nутре 188\n"
    "сега 188\nпосле 188\nвинаги 188\nникога 188\nчесто 188\nрядко 188\nбързо 188\nбавно 188\n"
    "тихо 188\nвисоко 188\nниско 188\nдалеч 188\nблизо 188\n";

class FullFormFileTest : public FullFormTest {
protected:
    std::filesystem::path table_file() const { return folder() / FULL_FORM_TABLE_FILE; }

    // Writes the packed lemma list of the lines, as the build writes it, and returns its bytes.
    std::string write_packed(std::string_view utf8_lines) {
        const std::string text = cp(utf8_lines);
        // A lemma list of less than 100 bytes ends the program.
        EXPECT_GE(malloc_co(text)->size(), LEMMA_DATA_MIN_SIZE);
        const std::string packed =
            *malloc_co(text) + test::trailer_text(make_lemma_list_trailer(text));
        test::write_bytes(folder() / LEMMA_PACKED_FILE, packed);
        platform::memory_backend().reset();
        return packed;
    }

    // The table the lemma list makes, and the file the build writes for it.
    std::vector<record_text> make_table_file(std::string_view utf8_lines) {
        const std::string packed = write_packed(utf8_lines);
        load_bgmul_from_lemma_list(data_folder_);
        const std::vector<record_text> made = table_text();
        const std::optional<std::string> bytes =
            full_form_file_bytes(bgmul_bottom, bgmul_lemma_text(), gl_a2_ct, packed);
        EXPECT_TRUE(bytes.has_value());
        if (bytes) test::write_bytes(table_file(), *bytes);
        restart_table();
        return made;
    }

    static void restart_table() {
        reset_morphology_state();
        complete_paradigm_table();
    }

    // Loads as start-up does and returns what it wrote on standard error.
    std::string load_noting() {
        testing::internal::CaptureStderr();
        load_bgmul(data_folder_);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(FullFormFileTest, TheTableReadFromTheFileIsTheTableTheLemmaListMakes) {
    const std::vector<record_text> made = make_table_file(LINES);
    ASSERT_GT(made.size(), 20u);
    const int lines = 22;
    // Twice, so that a second start-up in one run reads the file again with nothing left over.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(load_noting(), "");
        EXPECT_NE(bgmul_file, nullptr);
        EXPECT_EQ(table_text(), made);
        EXPECT_EQ(bgmul_ct, static_cast<int>(made.size()));
        EXPECT_EQ(gl_a2_ct, lines);
        EXPECT_TRUE(boxes().empty());
        restart_table();
    }
}

// The file holds the index of the forms as well: the first lookup takes it instead of building
// one, and every form is found as the table's own search finds it.
TEST_F(FullFormFileTest, TheFirstLookupTakesTheIndexOfTheFormsFromTheFile) {
    make_table_file(LINES);
    EXPECT_EQ(load_noting(), "");
    ASSERT_GT(bgmul_form_index.place.words, 0u);
    EXPECT_EQ(bgmul_form_index.generation, bgmul_generation);
    EXPECT_EQ(find_bgmul(cp("утре")), search_bgmul(cp("утре")));
    EXPECT_EQ(bgmul_form_index.place.words, 0u) << "taken by the first lookup";
    for (int n = 0; n < bgmul_ct; ++n) {
        const std::string form = bgmul_form(bgmul_bottom[static_cast<std::size_t>(n)]);
        EXPECT_EQ(find_bgmul(form), search_bgmul(form)) << n;
    }
    EXPECT_EQ(find_bgmul(cp("няма")), nullptr);

    // Slots changed in the file after start-up are not taken: the index is built instead.
    restart_table();
    EXPECT_EQ(load_noting(), "");
    std::string bytes = read_bytes(table_file());
    bytes[bytes.size() - 3] ^= 0x7F;
    test::write_bytes(table_file(), bytes);
    EXPECT_TRUE(take_form_index_slots().empty());
    for (int n = 0; n < bgmul_ct; ++n) {
        const std::string form = bgmul_form(bgmul_bottom[static_cast<std::size_t>(n)]);
        EXPECT_EQ(find_bgmul(form), search_bgmul(form)) << n;
    }
}

// The forms of one analysis are the main list's keys, which its ready file lays out one after the
// other: the file holds them last, and start-up reads them from the main list when its keys are
// those very bytes, else from the file. Either way the table is the lemma list's.
TEST_F(FullFormFileTest,
       TheFormsTheFileSharesWithTheMainListAreReadOnceAndOnlyFromBytesThatAreThem) {
    const std::string packed = write_packed(LINES);
    load_bgmul_from_lemma_list(data_folder_);
    const std::vector<record_text> made = table_text();
    // The keys as the main list's ready file lays them out: each record's form with its NUL.
    std::string keys;
    for (const bgmul_rec& r : bgmul_bottom) (keys += bgmul_form(r)) += '\0';
    const std::optional<std::string> bytes =
        full_form_file_bytes(bgmul_bottom, bgmul_lemma_text(), gl_a2_ct, packed, keys);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<std::string> unshared =
        full_form_file_bytes(bgmul_bottom, bgmul_lemma_text(), gl_a2_ct, packed);
    EXPECT_GT(bytes->size(), unshared->size()) << "the grouped forms are in it twice";
    test::write_bytes(table_file(), *bytes);
    restart_table();

    // The main list, its keys in a list text of their own as start-up reads its ready file.
    ListText text = allocate_text(keys.size());
    std::memcpy(text.buffer.get(), keys.data(), keys.size());
    end_text(text, keys.size());
    std::vector<arl_rec> records;
    for (std::size_t at = 0; at < keys.size(); at = keys.find('\0', at) + 1)
        records.push_back({text.buffer.get() + at, nullptr});
    b_glob_rec& main = b_glob[LIST_B_BULGARIAN];
    main.items = records.data();
    main.count = static_cast<std::int32_t>(records.size());
    const auto in_main_keys = [&](const char* p) {
        return p >= text.buffer.get() && p < text.buffer.get() + keys.size();
    };
    const auto shared_forms = [&] {
        return std::count_if(bgmul_bottom.begin(), bgmul_bottom.begin() + bgmul_ct,
                             [&](const bgmul_rec& r) { return in_main_keys(bgmul_form(r)); });
    };

    EXPECT_EQ(load_noting(), "");
    EXPECT_EQ(table_text(), made);
    const long single = std::count_if(bgmul_bottom.begin(), bgmul_bottom.begin() + bgmul_ct,
                                      [](const bgmul_rec& r) { return r.count < 2; });
    ASSERT_GT(single, 0);
    ASSERT_LT(single, bgmul_ct) << "the lines make forms of two analyses";
    EXPECT_EQ(shared_forms(), single) << "every form of one analysis is the main list's key";
    EXPECT_EQ(find_bgmul(cp("утре")), search_bgmul(cp("утре")));
    restart_table();

    // Keys of the same length that are not those bytes, and none: the forms are read from the file.
    text.buffer[keys.size() / 2] ^= 0x20;
    EXPECT_EQ(load_noting(), "");
    EXPECT_EQ(table_text(), made);
    EXPECT_EQ(shared_forms(), 0);
    restart_table();
    main.count = 0;
    EXPECT_EQ(load_noting(), "");
    EXPECT_EQ(table_text(), made);
    restart_table();

    EXPECT_TRUE(boxes().empty());

    // A shared form changed in the file, read from there, is found by its sum.
    std::uint64_t slots = 0;
    std::memcpy(&slots, bytes->data() + 9 * 8, sizeof slots);
    std::string damaged = *bytes;
    damaged[damaged.size() - 4 * slots - 2] ^= 0x01;
    test::write_bytes(table_file(), damaged);
    const std::string note = load_noting();
    EXPECT_NE(note.find("its checksum does not match"), std::string::npos) << note;
    EXPECT_EQ(table_text(), made);
    EXPECT_EQ(boxes().size(), 1u);
}

// A file that cannot stand for the lemma list must never give a table other than the lemma
// list's own: it is noted and passed over, and a damaged one is named in a box with its fault.
TEST_F(FullFormFileTest, AFileThatDoesNotFitTheLemmaListIsNotedAndTheTableIsMade) {
    struct fault_case {
        const char* name;
        std::function<void(std::string& bytes)> damage;
        const char* note;
        bool damaged;
    };
    const auto random_bytes = [](std::string& b) {
        std::mt19937 random(51);
        for (char& c : b) c = static_cast<char>(random());
    };
    const std::vector<fault_case> cases = {
        {"a byte of the body changed", [](std::string& b) { b[b.size() / 2] ^= 0x20; },
         "its checksum does not match", true},
        // The count of lemma lines in the header, which nothing else checks.
        {"a number of the header changed", [](std::string& b) { b[48] ^= 1; },
         "its checksum does not match", true},
        {"the last byte cut off", [](std::string& b) { b.pop_back(); },
         "it is not as long as its numbers state", true},
        {"cut to half", [](std::string& b) { b.resize(b.size() / 2); },
         "it is not as long as its numbers state", true},
        {"cut inside the header", [](std::string& b) { b.resize(40); },
         "it is not as long as its numbers state", true},
        {"empty", [](std::string& b) { b.clear(); }, "it is no full-form table", true},
        {"zero-filled", [](std::string& b) { std::fill(b.begin(), b.end(), '\0'); },
         "it is no full-form table", true},
        {"random bytes", random_bytes, "it is no full-form table", true},
        {"random bytes after the header",
         [&](std::string& b) {
             std::string body = b.substr(HEADER_BYTES);
             random_bytes(body);
             b.replace(HEADER_BYTES, std::string::npos, body);
         },
         "its checksum does not match", true},
        {"a byte added", [](std::string& b) { b += '\0'; },
         "it is not as long as its numbers state", true},
        {"no table at all", [](std::string& b) { b = "a text file\n"; }, "it is no full-form table",
         true},
        {"only the header", [](std::string& b) { b.resize(HEADER_BYTES); },
         "it is not as long as its numbers state", true},
        // A record's fields, the checksum made again: a value the table cannot hold must not
        // stand for another row, slot or string.
        {"a row past the paradigm table",
         [](std::string& b) { change_record(b, 0, [](bgmul_rec& r) { r.type = bgtypesct; }); },
         "a record points outside it", true},
        {"a row that reads as negative",
         [](std::string& b) { change_record(b, 1, [](bgmul_rec& r) { r.type = -1; }); },
         "a record points outside it", true},
        {"a slot that reads as negative",
         [](std::string& b) { change_record(b, 2, [](bgmul_rec& r) { r.slot = -1; }); },
         "a record points outside it", true},
        {"a lemma past the lemma text",
         [](std::string& b) { change_record(b, 3, [](bgmul_rec& r) { r.lemma_at = r.form_at; }); },
         "a record points outside it", true},
        {"a form inside the lemma text",
         [](std::string& b) { change_record(b, 4, [](bgmul_rec& r) { r.form_at = 0; }); },
         "a record points outside it", true},
        {"a form past the strings",
         [](std::string& b) { change_record(b, 5, [](bgmul_rec& r) { r.form_at = 0xFFFFFFF0u; }); },
         "a record points outside it", true},
        // The first form has no other analyses: 254 of them would lie before the forms.
        {"a count whose other analyses lie before the forms",
         [](std::string& b) { change_record(b, 0, [](bgmul_rec& r) { r.count = 255; }); },
         "a record points outside it", true},
        {"another analysis of a form with a row past the paradigm table",
         [](std::string& b) {
             change_other_analysis(
                 b, [](bgmul_other& o) { o.type = static_cast<std::uint16_t>(bgtypesct); });
         },
         "a record points outside it", true},
        {"another analysis of a form with the first slot a record cannot hold",
         [](std::string& b) {
             change_other_analysis(b, [](bgmul_other& o) { o.slot = MAX_RECORD_SLOTS; });
         },
         "a record points outside it", true},
        {"another analysis of a form with a lemma past the lemma text",
         [](std::string& b) {
             change_other_analysis(b, [](bgmul_other& o) { o.lemma_at = 0x7FFFFFFF; });
         },
         "a record points outside it", true},
        {"another version", [](std::string& b) { b[8] += 1; }, "it is of another version", false},
        {"another byte order", [](std::string& b) { std::swap(b[8], b[15]); },
         "it is of another version", false},
    };
    const std::vector<record_text> made = make_table_file(LINES);
    const std::string good = read_bytes(table_file());
    for (const fault_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        test::write_bytes(table_file(), bytes);
        const std::string note = load_noting();
        EXPECT_NE(note.find(c.note), std::string::npos) << note;
        EXPECT_NE(note.find(FULL_FORM_TABLE_FILE), std::string::npos) << note;
        EXPECT_EQ(bgmul_file, nullptr);
        EXPECT_EQ(table_text(), made);
        std::vector<std::string> expected;
        if (c.damaged)
            expected.push_back("Oops!: The full-form table _a3_table.d is damaged (" +
                               std::string(c.note) +
                               ") and is not used: the table is made from the lemma list.");
        EXPECT_EQ(boxes(), expected);
        platform::memory_backend().reset();
        restart_table();
    }
}

// Regression: the table file stayed mapped for the whole run, so a file cut while the program ran
// (a build writing it again in place) ended the program with SIGBUS at the next lookup, and one
// rewritten in place changed the table under its records. The table is now the program's own.
TEST_F(FullFormFileTest, AFileCutOrRewrittenAfterStartUpLeavesTheTableWhole) {
    const std::vector<record_text> made = make_table_file(LINES);
    const std::string good = read_bytes(table_file());
    const auto every_lookup_then_cut = [&](const std::function<void()>& change) {
        test::write_bytes(table_file(), good);
        load_bgmul(data_folder_);
        if (bgmul_file == nullptr) std::_Exit(2);
        change();
        // Every string of every record is read again, and every form looked up.
        if (table_text() != made) std::_Exit(3);
        for (const record_text& r : made)
            if (find_bgmul(std::get<0>(r)) == nullptr) std::_Exit(4);
        std::_Exit(0);
    };
    const std::size_t size = good.size();
    EXPECT_EXIT(every_lookup_then_cut([&] { std::filesystem::resize_file(table_file(), 0); }),
                testing::ExitedWithCode(0), "")
        << "cut to nothing";
    EXPECT_EXIT(
        every_lookup_then_cut([&] { std::filesystem::resize_file(table_file(), size / 2); }),
        testing::ExitedWithCode(0), "")
        << "cut to half";
    EXPECT_EXIT(
        every_lookup_then_cut([&] { test::write_bytes(table_file(), std::string(size, '\0')); }),
        testing::ExitedWithCode(0), "")
        << "rewritten in place with zeros";
}

// The build writes the table file anew and renames it over the old one: the old file is never
// written in place (a second name of it keeps its bytes), and nothing is left beside it.
TEST_F(FullFormFileTest, TheBuildToolReplacesTheTableFileWithoutWritingTheOldOne) {
    make_table_file(LINES);
    const std::string old_bytes = read_bytes(table_file());
    const std::filesystem::path second_name = data_folder_ / "old_table";
    std::filesystem::create_hard_link(table_file(), second_name);
    // Another lemma list, so that the tool has a new table to write.
    write_packed(std::string(LINES) + "стол 1b\n");
    const std::string command = std::string("\"") + MAKE_FULL_FORM_TABLE + "\" \"" +
                                data_folder_.string() + "\" \"" + data_folder_.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_bytes(second_name), old_bytes);
    EXPECT_NE(read_bytes(table_file()), old_bytes);
    EXPECT_EQ(load_noting(), "") << "start-up reads the new table";
    EXPECT_NE(bgmul_file, nullptr);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"_a3.d", "_a3_table.d"}));
}

TEST_F(FullFormFileTest, AFileOfAnotherLemmaListIsPassedOverForTheListInTheFolder) {
    make_table_file(LINES);
    // One lemma more: the file was made from the list before it.
    const std::string packed = write_packed(std::string(LINES) + "стол 1b\n");
    load_bgmul_from_lemma_list(data_folder_);
    const std::vector<record_text> made = table_text();
    restart_table();

    const std::string note = load_noting();
    EXPECT_NE(note.find("it was made from another lemma list"), std::string::npos) << note;
    EXPECT_EQ(bgmul_file, nullptr);
    EXPECT_EQ(table_text(), made);
    restart_table();

    // Without its packed lemma list the program reads the plain one, which the file cannot
    // stand for either.
    std::filesystem::remove(folder() / LEMMA_PACKED_FILE);
    const std::string text = cp(std::string(LINES) + "стол 1b\n");
    test::write_bytes(folder() / LEMMA_PLAIN_FILE,
                      text + test::trailer_text(make_lemma_list_trailer(text)));
    platform::memory_backend().reset();
    const std::string without = load_noting();
    EXPECT_NE(without.find("it was made from another lemma list"), std::string::npos) << without;
    EXPECT_EQ(table_text(), made);
}

// The group texts are made when first asked for, from the analyses the table keeps of each form:
// exactly the texts the whole runs of the sorted, ungrouped records give, cut where a whole item
// no longer fits, both in the table the lemma list makes and in the one its table file holds.
TEST_F(FullFormFileTest, GroupTextsAreTheTextsOfTheWholeRunsOfTheSortedRecords) {
    std::string lines = std::string(LINES) + "прав 76\nправо 41\n";
    // 60 analyses of one form, which no group text holds whole.
    for (int i = 0; i < 60; ++i) lines += "многозначителнодълговато 188\n";
    const std::vector<record_text> made = make_table_file(lines);
    std::vector<std::string> from_list;
    for (const record_text& r : made) from_list.push_back(std::get<2>(r));

    EXPECT_EQ(load_noting(), "");
    ASSERT_NE(bgmul_file, nullptr);
    const std::vector<std::string> from_file = test::group_texts_of_table();
    // Asked again, a record gives the text it gave first, where it was.
    const bgmul_rec* several = find_bgmul(cp("многозначителнодълговато"));
    ASSERT_NE(several, nullptr);
    const char* const first_asked = bgmul_group(*several);
    for (const bgmul_rec& r : bgmul_bottom) bgmul_group(r);
    EXPECT_EQ(bgmul_group(*several), first_asked);
    restart_table();

    full_form_records sorted;
    std::int64_t group_bytes = 0;
    ASSERT_GT(make_bgmul_from_a3_or_a2(sorted, group_bytes, folder()), made.size());
    const std::vector<std::string> expected = test::group_texts_of_runs(sorted);
    EXPECT_EQ(from_list, expected);
    EXPECT_EQ(from_file, expected);
    const auto texts = std::count_if(expected.begin(), expected.end(),
                                     [](const std::string& t) { return t != "(none)"; });
    EXPECT_GE(texts, 5);
    const auto cut = std::count_if(expected.begin(), expected.end(), [](const std::string& t) {
        return t.size() > MAX_GROUP_TEXT - 50 && t != "(none)";
    });
    EXPECT_EQ(cut, 1);
}

TEST_F(FullFormFileTest, WithoutAFileTheTableIsMadeWithoutANote) {
    write_packed(LINES);
    EXPECT_EQ(load_noting(), "");
    EXPECT_EQ(bgmul_file, nullptr);
    EXPECT_GT(bgmul_ct, 20);
}

TEST_F(FullFormFileTest, ALemmaOutsideTheLemmaTextGivesNoFile) {
    const std::string packed = write_packed(LINES);
    load_bgmul_from_lemma_list(data_folder_);
    full_form_records table = bgmul_bottom;
    // A form of the same store, past the lemma text.
    table[1].lemma_at = table[1].form_at;
    EXPECT_FALSE(full_form_file_bytes(table, bgmul_lemma_text(), gl_a2_ct, packed).has_value());
}

}  // namespace
