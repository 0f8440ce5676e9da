// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "foundation/base/hashing.h"
#include "foundation/text/lowered_index.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/codec.h"
#include "foundation/store/packed_check.h"
#include "foundation/store/ready_lists.h"
#include "foundation/text/key_prefixes.h"
#include "foundation/base/encoding.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/state.h"
#include "platform/program_windows.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::read_file;
using test::write_file;

// Checks how word lists and sentence tables get from files into the record pools arl and arl3. The
// same text can come from a plain file, a packed container with an optional seal, a built-in array
// or a ready file, and the tests compare the records, the boxes shown, the buffers kept and which
// source stands in when one is missing or damaged. WordLists gives each test an emptied store and
// a folder of its own. ReadyLists adds an observer that writes a ready file after a packed read,
// for the next read to use. Key summaries, hashed indexes and checksums are tested last.
struct Rec {
    std::string key;
    std::optional<std::string> value;
    bool operator==(const Rec&) const = default;
};

// Used by gtest in failure messages. Values stand in quotes, so an empty value and a missing one
// look different.
std::ostream& operator<<(std::ostream& os, const Rec& r) {
    os << "{" << test::u8_of_cp(r.key) << ", ";
    if (r.value)
        os << '"' << test::u8_of_cp(*r.value) << '"';
    else
        os << "NULL";
    return os << "}";
}

// A record written in UTF-8 for readability; the list holds its Windows-1251 bytes.
Rec rec(std::string_view key, std::optional<std::string_view> value = std::nullopt) {
    return {test::cp(key), value ? std::optional(test::cp(*value)) : std::nullopt};
}

// A sentence pair without its final marks: those are kept apart in en_end and bg_end, and 0 means
// that the sentence had none.
struct Pair {
    std::string en;
    std::string bg;
    char en_end;
    char bg_end;
    bool operator==(const Pair&) const = default;
};

// The end marks are printed as numbers because 0 and the ellipsis byte 133 do not show as readable
// characters.
std::ostream& operator<<(std::ostream& os, const Pair& p) {
    return os << "{" << p.en << ", " << test::u8_of_cp(p.bg) << ", " << int(p.en_end) << ", "
              << int(p.bg_end) << "}";
}

// The built-in array the test's hook hands out, and the plain name it answers to.
std::string builtin_array;
std::string builtin_name;

// Stands in for the program's lookup of built-in lists. Names match without regard to case, and
// another name gives nothing, as for a list that is not built in. The view points into
// builtin_array, which must stay unchanged while a read uses it.
std::optional<std::string_view> test_builtin(std::string_view plain_name) {
    if (compare_nocase(plain_name, builtin_name) != 0) return std::nullopt;
    return std::string_view(builtin_array);
}

std::string fixture(std::string_view name) { return read_file(fs::path("fixtures/lists") / name); }

class WordLists : public test::StateTest<reset_store_state> {
protected:
    void SetUp() override {
        // The fixture's path is relative, so it is read while the starting folder is still
        // current; a few lines further on the test's own folder takes over.
        fixture_text_ = fixture("mixed.txt");
        // A fatal failure in SetUp keeps the test body from running, so a wrong starting folder
        // shows as this one message.
        ASSERT_FALSE(fixture_text_.empty())
            << "run from tests/foundation/store, where the fixtures are";
        StateTest::SetUp();
        fs::current_path(folder_);
        // Room for the tests that do not set a size themselves. After reset_store_state the pool
        // is empty again and has to be resized before the next read.
        arl.resize(10'000);
        arl3.resize(1'000);
        builtin_array.clear();
        builtin_name.clear();
    }
    // Reads a list into the free part of the pool, from arl_nd on, and returns copies of its
    // records. Nothing here moves arl_nd, so a second read fills the same places unless the test
    // advances it. The copies stay valid after the pool is cleared or the store reset.
    std::vector<Rec> read(std::string_view name, int sorted = 0, int digits = 1, int packed = 0) {
        const std::span<arl_rec> room = std::span(arl).subspan(static_cast<std::size_t>(arl_nd));
        const int n = fl_to_list(
            room, name, {.sorted = sorted == 1, .digits = digits != 0, .packed = packed != 0});
        std::vector<Rec> out;
        for (const arl_rec& r : room.first(static_cast<std::size_t>(n))) {
            out.push_back(
                {std::string(r.key), r.value ? std::optional<std::string>(r.value) : std::nullopt});
        }
        return out;
    }

    // The same for sentence pairs, in the pool arl3 from arl3_nd on; digits are allowed in these
    // keys throughout.
    std::vector<Pair> read3(std::string_view name, int sorted = 0, int packed = 0) {
        const std::span<arl3_rec> room = std::span(arl3).subspan(static_cast<std::size_t>(arl3_nd));
        const int n =
            fl_to_list3(room, name, {.sorted = sorted == 1, .digits = true, .packed = packed != 0});
        std::vector<Pair> out;
        for (const arl3_rec& r : room.first(static_cast<std::size_t>(n)))
            out.push_back({r.en, r.bg, r.en_end, r.bg_end});
        return out;
    }

    std::string fixture_text_;
    test::TempFolder temp_{"word_lists_test"};
    // Initialised from temp_, so it has to stay declared below it.
    const fs::path folder_ = temp_.path();
};

// The records as an unsorted read gives them. "ябълка" and "Ябълка" are two records: keys that
// differ only in case are not merged by the readers.
const std::vector<Rec> MIXED_IN_FILE_ORDER = {
    rec("a_priori", "латински израз"),
    rec("key_only"),
    rec("key_tab"),
    rec("x/y", "a slash inside the key"),
    rec("число12", "с цифри"),
    rec("ябълка", "плод"),
    rec("Ябълка", "второ"),
    rec("завършек", "без край на реда"),
};
// The two spellings of "ябълка" are equal as keys, so their values decide: "второ" comes before
// "плод", which swaps them against the file order.
const std::vector<Rec> MIXED_SORTED = {
    rec("a_priori", "латински израз"),
    rec("key_only"),
    rec("key_tab"),
    rec("x/y", "a slash inside the key"),
    rec("завършек", "без край на реда"),
    rec("число12", "с цифри"),
    rec("Ябълка", "второ"),
    rec("ябълка", "плод"),
};

TEST_F(WordLists, PlainPackedAndBuiltInSourcesGiveTheSameRecords) {
    write_file("mixed.txt", fixture_text_);
    // The container alone, without a seal beside it, is enough for a packed read.
    write_file("_mixed.d", pack_container(fixture_text_));
    EXPECT_EQ(read("mixed.txt"), MIXED_IN_FILE_ORDER);
    EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);

    // With both files gone the same two calls have to fall back to the built-in array.
    fs::remove("mixed.txt");
    fs::remove("_mixed.d");
    builtin_array = pack_container(fixture_text_);
    // Written in capitals on purpose: the name asked for is in small letters.
    builtin_name = "MIXED.TXT";
    find_builtin_list = test_builtin;
    EXPECT_EQ(read("mixed.txt"), MIXED_IN_FILE_ORDER) << "plain file missing";
    EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER) << "packed file missing";
    // Four reads, each with a buffer that stays registered because the records point into it.
    EXPECT_EQ(mal_nd, 4);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordLists, SortedReadGivesTheSameOrderFromEverySource) {
    write_file("mixed.txt", fixture_text_);
    write_file("_mixed.d", pack_container(fixture_text_));
    builtin_array = pack_container(fixture_text_);
    builtin_name = "built_in.txt";
    find_builtin_list = test_builtin;
    // The notice shows the first neighbours found in the wrong order. Here these are equal keys
    // whose values, "плод" before "второ", are the wrong way round.
    const std::u16string box_tail = u" NOT SORTED\r\n|ябълка| |плод|\r\n|Ябълка| |второ|";
    // No file is called built_in.txt, so the third pass reaches the built-in array.
    for (const auto& [name, packed] :
         {std::pair{"mixed.txt", 0}, {"mixed.txt", 1}, {"built_in.txt", 1}}) {
        SCOPED_TRACE(testing::Message() << name << " packed " << packed);
        platform::memory_backend().reset();
        testing::internal::CaptureStderr();
        EXPECT_EQ(read(name, 1, 1, packed), MIXED_SORTED);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string(name) + " NOT SORTED, sorting\r\n");
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], std::u16string(test::u16(name)) + box_tail, nullptr);
    }
}

// One input and the records it gives. The bytes are written to the file as they are, and digits is
// the reader's flag for digits in keys.
struct LineCase {
    const char* name;
    std::string bytes;
    int digits;
    std::vector<Rec> expected;
};

TEST_F(WordLists, LineFormat) {
    // A value can be missing or empty: TAB and blanks after a key give no value, while another
    // control character ends the key, is dropped, and leaves an empty value. The form feed case is
    // split into several literals because a hex escape would otherwise take the letters b and c
    // after it as further digits.
    const LineCase cases[] = {
        {"last line without a line end", "a 1\nb 2", 1, {rec("a", "1"), rec("b", "2")}},
        {"CR LF line ends", "a 1\r\nb 2\r\n", 1, {rec("a", "1"), rec("b", "2")}},
        {"key alone", "abc\n", 1, {rec("abc")}},
        {"key, TAB and blanks", "abc\t  \n", 1, {rec("abc")}},
        {"value of several words", "abc one two three\n", 1, {rec("abc", "one two three")}},
        {"TAB and blanks before the value", "abc \t one\n", 1, {rec("abc", "one")}},
        {"digits not allowed: the digit ends the key and is lost",
         "word7rest of it\n",
         0,
         {rec("word", "rest of it")}},
        {"digits allowed", "word7rest of it\n", 1, {rec("word7rest", "of it")}},
        {"comment, also indented", "/a b\n  /c d\n\t/e\n", 1, {}},
        {"slash inside a key", "a/b c\n", 1, {rec("a/b", "c")}},
        {"empty lines and indentation", "\n\n   a 1\n\t\tb\n\r\n", 1, {rec("a", "1"), rec("b")}},
        {"control character after the key gives an empty value", "abc\x01\n", 1, {rec("abc", "")}},
        {"only the CR before the LF is cut", "a 1\r\r\n", 1, {rec("a", "1\r")}},
        {"every punctuation mark of a key",
         "_,/'-=.;:?@!\"&#$%*+()[]^{}~><|\\` v\n",
         1,
         {rec("_,/'-=.;:?@!\"&#$%*+()[]^{}~><|\\`", "v")}},
        {"form feed and DEL belong to keys",
         "a\x0c\x7f"
         "b c\n",
         1,
         {rec("a\x0c\x7f"
              "b",
              "c")}},
        {"Cyrillic keys",
         test::cp("дума_с_долна черта значение\n"),
         1,
         {rec("дума_с_долна", "черта значение")}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("list.txt", c.bytes);
        EXPECT_EQ(read("list.txt", 0, c.digits), c.expected);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordLists, DamagedInputsAreReadWithoutHarm) {
    std::string all_bytes;
    // Three rounds put every byte value after every kind of neighbour that the sequence has, the
    // wrap from 255 back to 0 included.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
    std::string random_bytes(1 << 16, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(20240521);
    for (char& c : random_bytes) c = static_cast<char>(generator());
    const std::string huge_key(1'000'000, 'k');

    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::vector<Rec>> expected;  // nothing: only that reading is safe
    } cases[] = {
        {"NUL inside a key ends it", "ab\0cd ef\n"s, {{rec("ab", "cd ef")}}},
        {"NUL at the start of a line gives an empty key", "\0x y\n"s, {{rec("", "x y")}}},
        {"NUL at the very end", "a 1\0"s, {{rec("a", "1")}}},
        {"CR-only line ends make one line", "a 1\rb 2\r", {{rec("a", "1\rb 2\r")}}},
        {"huge line", huge_key + " v\n", {{rec(huge_key, "v")}}},
        {"key without value", "a\nb\n", {{rec("a"), rec("b")}}},
        {"only comments and blanks", "/a\n  \n\t/b", {{}}},
        {"unsorted keys", "b 1\na 2\n", {{rec("a", "2"), rec("b", "1")}}},
        {"every byte value", all_bytes, std::nullopt},
        {"random bytes", random_bytes, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("damaged.txt", c.bytes);
        testing::internal::CaptureStderr();
        // Read with sorting on, so that damaged records pass through the comparison and the sort
        // as well.
        const std::vector<Rec> got = read("damaged.txt", 1, 1);
        testing::internal::GetCapturedStderr();
        if (c.expected) {
            EXPECT_EQ(got, *c.expected);
        }
        // Holds for the two inputs without an expected result too: a line end always ends a key.
        for (const Rec& r : got) EXPECT_EQ(r.key.find('\n'), std::string::npos);
    }
    // The store is not reset between the passes, so the number of buffers grows by one with each
    // input.
    EXPECT_EQ(mal_nd, static_cast<int>(std::size(cases)))
        << "every file's buffer is kept, records or not";
}

// A damaged packed list used to load as garbage with only a box of two numbers: now each fault is
// named and the list comes from the plain copy beside it.
TEST_F(WordLists, DamagedPackedListIsNamedAndThePlainCopyIsRead) {
    const std::string text = fixture_text_;
    // A container is this packed stream, a blank and the unpacked length in digits. The cases
    // below put the stream together with other endings to get containers that state a wrong
    // length.
    const std::string stream = malloc_co2(text);
    const std::string sound = pack_container(text);
    const std::string seal = seal_text(seal_of(sound));
    std::string noise(4096, '\0');
    std::mt19937 generator(7);
    // The code of a blank, 0x20, is even. Setting the lowest bit makes each byte odd, so the noise
    // has no blank before a length.
    for (char& c : noise) c = static_cast<char>(generator() | 0x01);  // no blank inside the noise
    std::string flipped = sound;
    // Changes one bit and keeps the size, so the size in the seal still fits and the checksum has
    // to find the damage.
    flipped[flipped.size() / 3] ^= 0x10;
    const std::string cut = sound.substr(0, sound.size() / 2);
    // A sound container of a longer text; beside the old seal it stands for a list that was packed
    // again without its seal.
    const std::string newer = pack_container(text + test::cp("нов 1\n"));
    const std::string sound_size = std::to_string(sound.size()) + " bytes";

    const struct {
        const char* name;
        std::string container;
        std::optional<std::string> seal;  // the side file "_lies.crc"; nothing: none
        std::string fault;                // empty: sound, no box
    } cases[] = {
        {"sound, sealed", sound, seal, ""},
        {"sound, without a seal (lists packed before seals)", sound, std::nullopt, ""},
        {"sound, a seal that is no seal", sound, "not a seal\n", ""},
        {"stated larger", stream + " " + std::to_string(text.size() + 5), std::nullopt,
         "it unpacks to 256 bytes, not the 261 bytes it states"},
        {"stated smaller", stream + " 3", std::nullopt,
         "it unpacks to more than the 3 bytes it states"},
        {"stated far beyond any stream", stream + " 99999999999999", std::nullopt,
         "it states 99999999999999 bytes unpacked, more than its 223 bytes of packed data can "
         "hold"},
        {"no number after the blank", stream + " xyz", std::nullopt,
         "it unpacks to more than the 0 bytes it states"},
        {"no blank at all", noise, std::nullopt, "no unpacked length after the last blank"},
        {"only a length", " 5", std::nullopt,
         "it states 5 bytes unpacked, more than its 0 bytes of packed data can hold"},
        {"cut", cut, seal,
         "the file has " + std::to_string(cut.size()) + " bytes, the build wrote " + sound_size},
        {"cut to nothing", "", seal, "the file has 0 bytes, the build wrote " + sound_size},
        {"zero-filled", std::string(sound.size(), '\0'), seal,
         "its checksum is not the one the build wrote"},
        {"one bit changed", flipped, seal, "its checksum is not the one the build wrote"},
        {"stale seal", newer, seal,
         "the file has " + std::to_string(newer.size()) + " bytes, the build wrote " + sound_size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A damaged list is read once with its plain copy beside it, which then gives the records,
        // and once without, which gives none. The box is the same both times.
        for (const bool plain_copy : {true, false}) {
            SCOPED_TRACE(plain_copy ? "with the plain copy" : "without it");
            reset_store_state();
            arl.resize(100);
            platform::memory_backend().reset();
            // The folder is emptied on each pass, or a seal or plain copy of the pass before would
            // change the result.
            for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
            write_file("_lies.d", c.container);
            if (c.seal) write_file("_lies.crc", *c.seal);
            if (plain_copy) write_file("lies.txt", text);
            const std::vector<Rec> got = read("lies.txt", 0, 1, 1);
            if (c.fault.empty()) {
                EXPECT_EQ(got, MIXED_IN_FILE_ORDER);
                EXPECT_TRUE(boxes().empty());
                // A sound list is finished here; what follows expects exactly one box.
                continue;
            }
            EXPECT_EQ(got, plain_copy ? MIXED_IN_FILE_ORDER : std::vector<Rec>{});
            ASSERT_EQ(boxes().size(), 1u);
            test::expect_error_box(
                boxes()[0],
                test::u16("The word list lies.txt is damaged (" + c.fault + ") and is not used."),
                nullptr);
        }
    }
}

// A zero byte in a packed list is no sign of damage: a list that holds one packs to it.
TEST_F(WordLists, PackedListWithAZeroByteIsReadAsItsPlainFileIs) {
    // The s suffix keeps the bytes after the zero; a plain literal would end the string at "ab".
    const std::string text = "ab\0cd ef\nx 1\n"s;
    write_file("zero.txt", text);
    write_file("_zero.d", pack_container(text));
    write_file("_zero.crc", seal_text(seal_of(pack_container(text))));
    EXPECT_EQ(read("zero.txt", 0, 1, 1), read("zero.txt", 0, 1, 0));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordLists, DamagedPackedListFallsBackToTheBuiltInData) {
    builtin_array = pack_container("b two\na one\n");
    builtin_name = "known.txt";
    find_builtin_list = test_builtin;
    // Two bytes of the container beside the seal of the whole one. There is no known.txt, so the
    // built-in array is the next source.
    write_file("_known.d", pack_container("c three\n").substr(0, 2));
    write_file("_known.crc", seal_text(seal_of(pack_container("c three\n"))));
    // The records are those of the built-in array: "c three" from the damaged file must not
    // appear.
    EXPECT_EQ(read("known.txt", 0, 1, 1), (std::vector<Rec>{rec("b", "two"), rec("a", "one")}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"The word list known.txt is damaged (the file has 2"))
        << test::u8(boxes()[0].text);
}

// A built-in list that unpacks to another length than it states showed every user a box of two
// bare numbers, which only the maintainer who packs the data can act on. The text is used.
TEST_F(WordLists, BuiltInListOfAnotherLengthIsUsedAndItsNumbersShownInMaintainerModeOnly) {
    const std::string stream = malloc_co2("b two\na one\n");
    for (const bool maintainer : {false, true}) {
        SCOPED_TRACE(maintainer ? "maintainer mode" : "normal run");
        reset_store_state();
        arl.resize(100);
        // The text has 12 bytes and the container states 15, which gives the two numbers in the
        // box below: the real length first, then the stated one.
        builtin_array = stream + " 15";
        builtin_name = "known.txt";
        find_builtin_list = test_builtin;
        // The box comes when this option holds the same number as OP[OPT_REGKEY]. At 0 the list is
        // used just the same, without a word.
        opt_common[OPTC_MAINTAINER_CODE].value = maintainer ? 4711 : 0;
        OP[OPT_REGKEY].value = 4711;
        platform::memory_backend().reset();
        EXPECT_EQ(read("known.txt", 0, 1, 1), (std::vector<Rec>{rec("b", "two"), rec("a", "one")}));
        if (maintainer) {
            ASSERT_EQ(boxes().size(), 1u);
            test::expect_error_box(boxes()[0], u"|known.txt| |12 15|", nullptr);
        } else {
            EXPECT_TRUE(boxes().empty());
        }
    }
}

TEST_F(WordLists, DamagedPackedSentenceTableReadsItsPlainCopy) {
    const std::string pairs = test::cp("Go. Иди.\n");
    // The added 7 becomes one more digit of the stated length: these 9 bytes are then said to be
    // 97. The table is refused and cs_11.txt is read.
    write_file("_cs_11.d", pack_container(pairs) + "7");
    write_file("cs_11.txt", pairs);
    EXPECT_EQ(read3("cs_11.txt", 0, 1), (std::vector<Pair>{{"Go", test::cp("Иди"), '.', '.'}}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"The word list cs_11.txt is damaged ("))
        << test::u8(boxes()[0].text);
}

TEST_F(WordLists, MissingSources) {
    builtin_array = pack_container("b two\na one\n");
    builtin_name = "known.txt";
    // The fields after the name are the list asked for, whether it is read as packed, the
    // WRITE_ZERO option, and then what must be left: records, files and kept buffers. unknown.txt
    // never matches the built-in name, so it has no source at all.
    const struct {
        const char* name;
        std::string list;
        int packed;
        int write_zero;
        std::string builtin;  // the array of known.txt
        std::vector<Rec> expected;
        std::vector<std::string> files_after;
        int buffers;
    } cases[] = {
        {"plain missing, no built-in list of the name",
         "unknown.txt",
         0,
         0,
         builtin_array,
         {},
         {},
         0},
        {"plain missing, WRITE_ZERO makes it empty",
         "unknown.txt",
         0,
         1,
         builtin_array,
         {},
         {"unknown.txt"},
         0},
        {"packed missing, WRITE_ZERO makes the plain name",
         "unknown.txt",
         1,
         1,
         builtin_array,
         {},
         {"unknown.txt"},
         0},
        {"built-in list",
         "known.txt",
         1,
         0,
         builtin_array,
         {rec("b", "two"), rec("a", "one")},
         {},
         1},
        {"built-in array of size 2 holds nothing", "known.txt", 1, 0, "x ", {}, {}, 0},
        {"built-in array of size 9 holds nothing", "known.txt", 1, 0, "123456 78", {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_store_state();
        arl.resize(100);
        find_builtin_list = test_builtin;
        builtin_array = c.builtin;
        opt_common[OPTC_WRITE_ZERO].value = c.write_zero;
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
        EXPECT_EQ(read(c.list, 0, 1, c.packed), c.expected);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            files.push_back(entry.path().filename().string());
            // WRITE_ZERO leaves files of no length. For a word list the plain name is the one
            // created, even when the packed one was asked for.
            EXPECT_EQ(fs::file_size(entry.path()), 0u);
        }
        EXPECT_EQ(files, c.files_after);
        // A buffer is kept just for the list that was really unpacked; a missing source or an
        // array that holds nothing registers none.
        EXPECT_EQ(mal_nd, c.buffers);
    }
    EXPECT_TRUE(boxes().empty());
}

// A missing packed list used to give the built-in data, often none, while its plain copy lay beside
// it: the main list was then empty. The plain copy now stands in when it holds anything; an empty
// one (WRITE_ZERO leaves them) gives way to the built-in data.
TEST_F(WordLists, MissingPackedListReadsItsPlainCopy) {
    const std::string pairs = test::cp("Go. Иди.\n");
    // An empty packed file counts as missing here, and so does an empty plain copy. The order is
    // therefore the packed file, the plain copy, the built-in array, each one used if it holds
    // anything.
    const struct {
        const char* name;
        std::optional<std::string> packed;  // "_list.d"; nothing: none
        std::optional<std::string> plain;   // "list.txt"
        std::vector<Rec> expected;
    } cases[] = {
        {"no packed file", std::nullopt, "plain 0\n", {rec("plain", "0")}},
        {"empty packed file", "", "plain 0\n", {rec("plain", "0")}},
        {"no packed file, empty plain copy", std::nullopt, "", {rec("a_longer_key", "1")}},
        {"neither", std::nullopt, std::nullopt, {rec("a_longer_key", "1")}},
        {"a packed file wins", pack_container("packed 2\n"), "plain 0\n", {rec("packed", "2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_store_state();
        arl.resize(100);
        builtin_array = pack_container("a_longer_key 1\n");
        builtin_name = "list.txt";
        find_builtin_list = test_builtin;
        // The files of the pass before are removed, since each case depends on which of the two
        // exist.
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
        if (c.packed) write_file("_list.d", *c.packed);
        if (c.plain) write_file("list.txt", *c.plain);
        EXPECT_EQ(read("list.txt", 0, 1, 1), c.expected);
    }
    reset_store_state();
    arl3.resize(10);
    write_file("cs_11.txt", pairs);
    // After the reset there is only the plain file, yet the packed read succeeds without a box.
    EXPECT_EQ(read3("cs_11.txt", 0, 1), (std::vector<Pair>{{"Go", test::cp("Иди"), '.', '.'}}))
        << "a sentence table as well";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordLists, OneRecordIsNeitherWalkedNorSorted) {
    write_file("one.txt", "z 1\n");
    testing::internal::CaptureStderr();
    // Sorting is asked for, but with a single record there is no neighbour to compare, so no
    // notice is printed.
    EXPECT_EQ(read("one.txt", 1), std::vector<Rec>{rec("z", "1")});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(WordLists, UnsortedKeysAreSortedAfterANotice) {
    // Five records with two faults: equal keys b and B with the values x and 2, then c before a.
    // The notice is about the first.
    write_file("order.txt", "b x\nB 2\nc\na y\nb 1\n");
    testing::internal::CaptureStderr();
    // Unsorted lists keep the file order.
    EXPECT_EQ(read("order.txt", 0), (std::vector<Rec>{rec("b", "x"), rec("B", "2"), rec("c"),
                                                      rec("a", "y"), rec("b", "1")}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(read("order.txt", 1), (std::vector<Rec>{rec("a", "y"), rec("b", "1"), rec("B", "2"),
                                                      rec("b", "x"), rec("c")}));
    // The first finding is the equal keys b and B with the values x and 2.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "order.txt NOT SORTED, sorting\r\n");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"order.txt NOT SORTED\r\n|b| |x|\r\n|B| |2|");

    write_file("order2.txt", "b 1\na 2\n");
    testing::internal::CaptureStderr();
    read("order2.txt", 1);
    // Keys in the wrong order are named in the printed line and show no box.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "order2.txt NOT SORTED, sorting (b > a)\r\n");
    // Still the one box of the first list: a box comes for equal keys with their values out of
    // order.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(WordLists, PoolCapacity) {
    // The read ends the program when the records in use and the new ones together reach the
    // option: 5 + 3 = 8 fails at 8 and passes at 9. A pool smaller than the option ends it as well
    // when it is full, and the message still names the option's value.
    const struct {
        const char* name;
        int nd;
        int option;
        std::size_t pool;
        int lines;
        std::optional<int> fatal_value;  // the option value the message names
    } cases[] = {
        {"below the limit", 0, 4, 10, 3, std::nullopt},
        {"at the limit", 0, 3, 10, 3, 3},
        {"records in use count", 5, 8, 10, 3, 8},
        {"records in use, below", 5, 9, 10, 3, std::nullopt},
        {"pool smaller than the option", 0, 780000, 2, 3, 780000},
        {"pool full already", 2, 780000, 2, 1, 780000},
    };
    platform::Window main_window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_store_state();
        platform::memory_backend().reset();
        platform::main_window() = &main_window;
        // The pool gets its size apart from the option, so that either of them can be the limit
        // that is hit first.
        arl.assign(c.pool, arl_rec{});
        arl_nd = c.nd;
        opt[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = c.option;
        std::string list;
        for (int i = 0; i < c.lines; ++i) list += "k" + std::to_string(i) + " v\n";
        write_file("pool.txt", list);
        try {
            EXPECT_EQ(read("pool.txt").size(), static_cast<std::size_t>(c.lines));
            // Reached when the read did not throw, which is right just for the cases without a
            // fatal value.
            EXPECT_FALSE(c.fatal_value) << "no fatal exit";
        } catch (const platform::FatalExit& e) {
            ASSERT_TRUE(c.fatal_value) << e.message;
            const std::string text =
                "The option \"MAX_TOKENS_IN_ALL_DICTIONARIES\" (" + std::to_string(*c.fatal_value) +
                ") is not big enough. Put a bigger value in settings.txt and try again. Now "
                "exiting...\r\n";
            EXPECT_EQ(e.code, -1);
            EXPECT_EQ(e.message, text);
            ASSERT_EQ(boxes().size(), 1u);
            test::expect_error_box(boxes()[0], test::u16(text), &main_window);
        }
    }
}

TEST_F(WordLists, SentencePoolCapacityNamesItsOption) {
    // Two pairs reach a limit of 2: as for word lists, the option has to be greater than the
    // number of records.
    opt[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value = 2;
    write_file("cs_11.txt", test::cp("Go. Върви.\nRun! Бягай!\n"));
    try {
        read3("cs_11.txt");
        ADD_FAILURE() << "no fatal exit";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
        EXPECT_EQ(e.message,
                  "The option \"MAX_TOKENS_IN_SENTENCE_DICTIONARIES\" (2) is not big enough. Put a "
                  "bigger value in "
                  "settings.txt and try again. Now exiting...\r\n");
    }
}

// A table in the aligner's layout reads with the id in the English key, the Bulgarian side whole
// up to its tag (so no Bulgarian final mark), and the ellipsis as the mark of an English sentence
// that has none; its parts come apart at the id, the score field and the tag.
TEST_F(WordLists, AlignedPairsKeepTheirIdScoreAndTag) {
    // The ellipsis is byte 0x85 of Windows-1251 and no valid UTF-8 by itself, so it is added
    // outside the text that test::cp converts.
    write_file("csb.txt",
               test::cp("001.00a_Do_you_want_to_continue? 10.0/4/4 Искате ли да "
                        "продължите? 0'0-0'0\r\n"
                        "002.1000_Authentication_failure") +
                   "\x85" +
                   test::cp(" 10.0/3/3 Грешка при удостоверяване 0'0-0'0\r\n"
                            "00f.0ff_Time_is_up. 7.5/2/3 Времето изтече. 12'3-14'0\r\n"));
    const std::vector<Pair> pairs = read3("csb.txt", 1);
    ASSERT_EQ(pairs.size(), 3U);
    const struct {
        char en_end;
        std::string_view id;
        std::string_view english;
        std::string_view score;
        std::string bulgarian;
        std::string_view tag;
    } expected[] = {
        {'?', "001.00a_", "Do_you_want_to_continue", "10.0/4/4",
         test::cp("Искате ли да продължите?"), "0'0-0'0"},
        {'\x85', "002.1000_", "Authentication_failure", "10.0/3/3",
         test::cp("Грешка при удостоверяване"), "0'0-0'0"},
        {'.', "00f.0ff_", "Time_is_up", "7.5/2/3", test::cp("Времето изтече."), "12'3-14'0"},
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Put together again from the copied pair. The record points into pairs, and the parts are
        // compared while pairs is still alive.
        const arl3_rec r{pairs[i].en.c_str(), pairs[i].bg.c_str(), pairs[i].en_end,
                         pairs[i].bg_end};
        const aligned_pair parts = aligned_parts(r);
        EXPECT_EQ(r.en_end, expected[i].en_end) << i;
        // The full stop of the third pair stays in the Bulgarian text: the line ends in its tag,
        // so there is no final mark to take off.
        EXPECT_EQ(r.bg_end, 0) << i;
        EXPECT_EQ(parts.id, expected[i].id) << i;
        EXPECT_EQ(parts.english, expected[i].english) << i;
        EXPECT_EQ(parts.score, expected[i].score) << i;
        EXPECT_EQ(parts.bulgarian, expected[i].bulgarian) << i;
        EXPECT_EQ(parts.tag, expected[i].tag) << i;
    }
    // Underscores turn back into blanks and the mark that was kept apart is put on again. A null
    // Bulgarian side is accepted.
    EXPECT_EQ(aligned_side_text(aligned_parts({pairs[0].en.c_str(), nullptr, '?', 0}).english, '?'),
              "Do you want to continue?");
}

// A pair in the plain layout, or one whose sides only look like the aligner's in part, reads whole.
TEST(AlignedPairs, ThePartsAreTakenOnlyWhereTheyAreWhole) {
    // An id is taken in small hex digits with three before the dot; "ab.def_", "abc.de_",
    // "abc.abcdef_" and capitals stay part of the key, and so does an id with no sentence after
    // it. The score and the tag are taken together or not at all: "10.0/1/1 Иди" without a tag
    // stays whole, as does a score without its decimal point. Negative numbers are fine in a tag.
    const struct {
        const char* en;
        const char* bg;
        std::string_view id;
        std::string_view score;
        std::string_view bulgarian;
    } cases[] = {
        {"Go", "Иди", "", "", "Иди"},
        {"1.5_litres", "1.5 литра", "", "", "1.5 литра"},
        {"abc.def_x", "x", "abc.def_", "", "x"},
        {"ab.def_x", "x", "", "", "x"},
        {"abc.de_x", "x", "", "", "x"},
        {"abc.abcdef_x", "x", "", "", "x"},
        {"ABC.DEF_x", "x", "", "", "x"},
        {"001.001_", "x", "", "", "x"},
        {"001.001_x", "10.0/1/1 Иди 0'0-0'0", "001.001_", "10.0/1/1", "Иди"},
        {"001.001_x", "10.0/1/1 Иди", "001.001_", "", "10.0/1/1 Иди"},
        {"001.001_x", "Иди 0'0-0'0", "001.001_", "", "Иди 0'0-0'0"},
        {"001.001_x", "10/1/1 Иди 0'0-0'0", "001.001_", "", "10/1/1 Иди 0'0-0'0"},
        {"001.001_x", "10.0/1/1 Иди -1'0-3'-2", "001.001_", "10.0/1/1", "Иди"},
        {"001.001_x", "10.0/1/1 Иди 0'0-0", "001.001_", "", "10.0/1/1 Иди 0'0-0"},
        {"001.001_x", nullptr, "001.001_", "", ""},
    };
    for (const auto& c : cases) {
        // Kept in a named string because the record and the parts compared below refer to its
        // bytes.
        const std::string bg = c.bg != nullptr ? test::cp(c.bg) : "";
        const aligned_pair parts =
            aligned_parts({c.en, c.bg != nullptr ? bg.c_str() : nullptr, '.', 0});
        EXPECT_EQ(parts.id, c.id) << c.en << " " << c.bg;
        // The English part is exactly what follows the id, so nothing is lost between the two.
        EXPECT_EQ(parts.english, std::string_view(c.en).substr(c.id.size())) << c.en;
        EXPECT_EQ(parts.score, c.score) << c.en << " " << (c.bg ? c.bg : "");
        EXPECT_EQ(parts.bulgarian, test::cp(c.bulgarian)) << c.en << " " << (c.bg ? c.bg : "");
    }
}

TEST_F(WordLists, SentencePairs) {
    // The four lines differ in what closes them: an ellipsis, underscores for blanks in the key, a
    // comma as the English mark, and trailing blank and TAB that are cut from the Bulgarian side.
    write_file("cs_11.txt", "Wait\x85" + test::cp(" Чакай малко.\nHow_are_you? Как си?\n"
                                                  "I_see, Разбирам\r\nStop! Стоп \t\n"));
    // The ellipsis (byte 133) ends an English sentence; a Bulgarian one may have no final mark.
    const std::vector<Pair> expected = {
        {"Wait", test::cp("Чакай малко"), '\x85', '.'},
        {"How_are_you", test::cp("Как си"), '?', '?'},
        {"I_see", test::cp("Разбирам"), ',', 0},
        {"Stop", test::cp("Стоп"), '!', 0},
    };
    EXPECT_EQ(read3("cs_11.txt"), expected);

    // Packed under another number, so no plain cs_12.txt can stand in for it and the pairs must
    // come from the container.
    write_file("_cs_12.d", pack_container(read_file("cs_11.txt")));
    EXPECT_EQ(read3("cs_12.txt", 0, 1), expected);

    testing::internal::CaptureStderr();
    const std::vector<Pair> sorted = read3("cs_11.txt", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cs_11.txt NOT SORTED, sorting\r\n");
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].en, "How_are_you");
    EXPECT_EQ(sorted[3].en, "Wait");
}

TEST_F(WordLists, MalformedSentenceLinesEndTheProgram) {
    // Every malformed line ends the program. Some messages end with the line itself, and that copy
    // stops at a NUL: "Hello. " is quoted without the bytes behind it.
    const struct {
        const char* name;
        std::string line;
        std::string message;
    } cases[] = {
        {"no Bulgarian sentence", "Hello.",
         "Missing Bulgarian sentence, please fix the sentence file and try again. Now "
         "exiting...\r\nHello."},
        {"first character ends the run", "\x01Hi. Здрасти.",
         "Some sentence not starting with a valid char, pleas fix the sentence file and try again. "
         "Now exiting...\r\n"},
        {"run of one character", ". Точка.",
         "Some sentence starting with punctuation mark, please fix the sentence file and try "
         "again. Now exiting...\r\n"},
        {"English sentence ends in a letter", "Hello Здравей.",
         "Some English sentence not ending with punctuation mark, please fix the sentence file and "
         "try again. Now "
         "exiting...\r\nHello Здравей."},
        {"Bulgarian sentence too short", "Hi.   Я",
         "Some Bulgarian sentence in cs_13.txt is too short, please fix the sentence file and try "
         "again. Now "
         "exiting...\r\n"},
        // A NUL ends the line as the program holds it: the bytes after it make no sentence.
        {"Bulgarian sentence cut short by a NUL", "Hi. Я \0стига"s,
         "Some Bulgarian sentence in cs_13.txt is too short, please fix the sentence file and try "
         "again. Now "
         "exiting...\r\n"},
        {"Bulgarian sentence after a NUL", "Hello. \0Здравей."s,
         "Missing Bulgarian sentence, please fix the sentence file and try again. Now "
         "exiting...\r\nHello. "},
    };
    platform::Window main_window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::memory_backend().reset();
        platform::main_window() = &main_window;
        // The bad line stands between two good ones, so the first is read without trouble and the
        // last must not rescue the table.
        write_file("cs_13.txt", test::cp("Fine. Добре.\n" + c.line + "\nZoo. Зоо.\n"));
        try {
            read3("cs_13.txt");
            // Reached when the read returns normally, which a malformed line must not allow.
            ADD_FAILURE() << "no fatal exit";
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, -1);
            EXPECT_EQ(e.message, c.message);
        }
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], test::u16(c.message), &main_window);
    }
}

// A table written back from its pairs, as a filing writes it, reads as the same pairs: a NUL in a
// line ends its pair there.
TEST_F(WordLists, ANulEndsASentencePairWhereTheProgramEndsIt) {
    // In the first line a whole pair stands before the NUL and "junk." is dropped. In the second
    // the blanks before the NUL are cut as at a real line end.
    write_file("cs_14.txt",
               test::cp("Hi. Здрасти.") + "\0junk.\n"s + test::cp("Go! Върви \t") + "\0\n"s);
    const std::vector<Pair> expected = {
        {"Hi", test::cp("Здрасти"), '.', '.'},
        {"Go", test::cp("Върви"), '!', 0},
    };
    EXPECT_EQ(read3("cs_14.txt"), expected);
    // The same pairs as they would be written back, without the bytes after each NUL.
    write_file("cs_15.txt", test::cp("Hi. Здрасти.\nGo! Върви\n"));
    EXPECT_EQ(read3("cs_15.txt"), expected);
}

TEST_F(WordLists, MissingSentenceTables) {
    opt_common[OPTC_WRITE_ZERO].value = 1;
    // Neither read finds a source, but each leaves an empty file under the name it tried. For
    // sentence tables that is the packed name, unlike for word lists.
    EXPECT_TRUE(read3("cs_21.txt").empty());
    EXPECT_TRUE(read3("cs_22.txt", 0, 1).empty());
    EXPECT_TRUE(fs::exists("cs_21.txt"));
    EXPECT_TRUE(fs::exists("_cs_22.d")) << "the name that was tried";
    EXPECT_FALSE(fs::exists("cs_22.txt"));
    // An empty packed table is a table with no records, not a missing one.
    EXPECT_TRUE(read3("cs_22.txt", 0, 1).empty());
    // The buffer belongs to the third read, which found the empty file the second had made; the
    // first two had nothing to read.
    EXPECT_EQ(mal_nd, 1);
}

TEST_F(WordLists, SecondReadAfterResetStartsClean) {
    write_file("mixed.txt", fixture_text_);
    EXPECT_EQ(read("mixed.txt"), MIXED_IN_FILE_ORDER);
    reset_store_state();
    EXPECT_EQ(mal_nd, 0);
    EXPECT_TRUE(arl.empty());
    arl.resize(100);
    EXPECT_EQ(read("mixed.txt"), MIXED_IN_FILE_ORDER);
    // One and not two: the buffer of the read before the reset is no longer registered.
    EXPECT_EQ(mal_nd, 1);
}

// The ready files the observer wrote, by name, as the build's writer writes them.
int ready_files_written = 0;

// Stands where the build's writer would: called after a packed read, it turns the records, their
// text, the seal and the flags into a ready file beside the packed list, and counts the call. The
// counter is how the tests tell whether the records came from the packed list or from a ready
// file, which does not call it.
void write_ready_file(std::string_view packed_name, const PackedSeal& seal, const ListFlags& flags,
                      std::span<const arl_rec> records, std::span<const char> text) {
    const std::optional<std::string> bytes = ready_list_bytes(records, text, seal, flags);
    ASSERT_TRUE(bytes.has_value());
    write_file(ready_name_of(packed_name), *bytes);
    ++ready_files_written;
}

// Adds the observer to the fixture of WordLists. It is set after the base SetUp and removed before
// the base TearDown, so that later tests with packed lists do not write ready files.
class ReadyLists : public WordLists {
protected:
    void SetUp() override {
        WordLists::SetUp();
        ready_files_written = 0;
        on_packed_list_read = write_ready_file;
    }
    void TearDown() override {
        on_packed_list_read = nullptr;
        WordLists::TearDown();
    }
    // The packed list "_mixed.d" of the text and its seal, as the build writes them.
    static void write_packed(const std::string& text) {
        // The seal is made from the very bytes written, so the two files always belong together.
        const std::string container = pack_container(text);
        write_file("_mixed.d", container);
        write_file("_mixed.crc", seal_text(seal_of(container)));
    }
};

TEST_F(ReadyLists, AReadyFileStandsForItsPackedListAndGivesItsRecords) {
    write_packed(fixture_text_);
    // There is no ready file yet: this read unpacks the list and the observer writes _mixed.r.
    EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    ASSERT_EQ(ready_files_written, 1);
    ASSERT_TRUE(fs::exists("_mixed.r"));
    const std::string ready = read_file("_mixed.r");

    // Read again: from the ready file, which the observer is not told of, with the same records.
    EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    EXPECT_EQ(ready_files_written, 1);
    // The ready file's text is kept in a registered buffer too, as its records point into it.
    EXPECT_EQ(mal_nd, 2);
    // The plain read never looks at it.
    write_file("mixed.txt", fixture_text_);
    EXPECT_EQ(read("mixed.txt"), MIXED_IN_FILE_ORDER);
    EXPECT_EQ(ready_files_written, 1);
    // Read with other flags it stands for nothing: the list comes from its packed file, in the
    // order those flags give.
    EXPECT_EQ(read("mixed.txt", 1, 1, 1), MIXED_SORTED);
    EXPECT_TRUE(boxes().size() == 1u) << "the out-of-order box of the packed read";
    EXPECT_EQ(ready_files_written, 1) << "no ready file for a list read out of order";
    // Neither the plain read nor the read with other flags has touched the ready file.
    EXPECT_EQ(read_file("_mixed.r"), ready);
}

TEST_F(ReadyLists, AStaleOrDamagedReadyFileGivesWayToThePackedList) {
    write_packed(fixture_text_);
    // This first read has the observer write a sound ready file, from which the damaged ones below
    // are made.
    ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    const std::string ready = read_file("_mixed.r");
    // The fixture's last line has no line end, so the new line has to bring one in front of it.
    const std::string newer = fixture_text_ + test::cp("\r\nново 1\r\n");
    std::vector<Rec> newer_records = MIXED_IN_FILE_ORDER;
    newer_records.push_back(rec("ново", "1"));

    std::string flipped = ready;
    // Near the end of the file, where the text lies, so the header and the records stay as they
    // were.
    flipped[flipped.size() - 10] ^= 1;
    std::string record_outside = ready;
    // The first record's key place, after the header of nine words.
    record_outside[72] = '\xFF', record_outside[73] = '\xFF';
    const struct {
        const char* name;
        std::optional<std::string> ready;  // the ready file; nothing: none
        bool newer_packed;                 // the packed list changed after the ready file
        bool seal;                         // a seal beside the packed list
        std::vector<Rec> expected;
    } cases[] = {
        {"the packed list changed", ready, true, true, newer_records},
        {"a text byte changed", flipped, false, true, MIXED_IN_FILE_ORDER},
        {"a record points outside the text", record_outside, false, true, MIXED_IN_FILE_ORDER},
        {"cut short", ready.substr(0, ready.size() - 1), false, true, MIXED_IN_FILE_ORDER},
        {"cut between its records and its text",
         ready.substr(0, 104 + 8 * MIXED_IN_FILE_ORDER.size() + 3), false, true,
         MIXED_IN_FILE_ORDER},
        {"one byte longer", ready + "x", false, true, MIXED_IN_FILE_ORDER},
        {"no header", ready.substr(0, 20), false, true, MIXED_IN_FILE_ORDER},
        {"no seal beside the packed list", ready, false, false, MIXED_IN_FILE_ORDER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_packed(c.newer_packed ? newer : fixture_text_);
        if (!c.seal) fs::remove("_mixed.crc");
        // The room the text of the packed list takes, read without a ready file.
        fs::remove("_mixed.r");
        arl.assign(arl.size(), arl_rec{});
        const std::size_t before_packed = list_texts.taken();
        // For a sealed list this read also makes the observer write a ready file; the case's own
        // file replaces it below.
        ASSERT_EQ(read("mixed.txt", 0, 1, 1), c.expected);
        const std::size_t packed_room = list_texts.taken() - before_packed;

        if (c.ready) write_file("_mixed.r", *c.ready);
        // The counter and the boxes start at nothing for the read that is really being tested.
        ready_files_written = 0;
        platform::memory_backend().reset();
        // The pool is blanked, so any record filled afterwards is the work of the next read.
        arl.assign(arl.size(), arl_rec{});
        const std::size_t before = list_texts.taken();
        EXPECT_EQ(read("mixed.txt", 0, 1, 1), c.expected);
        EXPECT_TRUE(boxes().empty()) << "a ready file is only a faster way to the packed list";
        // With a seal the packed read is reported and writes a fresh ready file. Without one there
        // is nothing to tie a ready file to, and the observer is not called.
        EXPECT_EQ(ready_files_written, c.seal ? 1 : 0);
        // The records a rejected ready file had made, and the records' bytes it had read into the
        // pool's free room, are emptied again.
        EXPECT_TRUE(
            std::all_of(arl.begin() + static_cast<std::ptrdiff_t>(c.expected.size()), arl.end(),
                        [](const arl_rec& r) { return r.key == nullptr && r.value == nullptr; }));
        // Its text gave its room back: the list holds the room of one text.
        EXPECT_EQ(list_texts.taken() - before, packed_room);
    }
}

// A store emptied and read again takes the same room for its texts, from nothing, and gives the
// same records: starting again and again (the tests, the start-up benchmark) does not grow.
TEST_F(ReadyLists, AListReadAgainAfterTheStoreIsEmptiedTakesTheSameRoom) {
    write_packed(fixture_text_);
    write_file("plain.txt", fixture_text_);
    // Reads two lists one after the other into a freshly sized pool and returns the room their
    // texts take, so that two rounds can be compared.
    const auto read_both = [&] {
        arl.resize(10'000);
        EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
        // The reader leaves arl_nd alone; it is moved past the first list so that the second does
        // not overwrite it.
        arl_nd = static_cast<std::int32_t>(MIXED_IN_FILE_ORDER.size());
        EXPECT_EQ(read("plain.txt"), MIXED_IN_FILE_ORDER);
        return list_texts.taken();
    };
    ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER) << "writes the ready file";
    reset_store_state();
    // The reset gives back the room of the texts as well as the records.
    EXPECT_EQ(list_texts.taken(), 0u);
    const std::size_t first = read_both();
    EXPECT_EQ(ready_files_written, 1) << "the second read came from the ready file";
    reset_store_state();
    EXPECT_EQ(list_texts.taken(), 0u);
    EXPECT_EQ(mal_nd, 0);
    EXPECT_EQ(read_both(), first);
    EXPECT_EQ(mal_nd, 2);
}

TEST_F(ReadyLists, TheIndexSlotsOfAReadyFileAreKeptForTheRecordsTheyWereMadeFor) {
    write_packed(fixture_text_);
    // The observer would write a ready file without index slots. This test writes its own below,
    // so the hook is switched off for the read.
    on_packed_list_read = nullptr;
    ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    const std::span<const arl_rec> records(arl.data(), MIXED_IN_FILE_ORDER.size());
    lowered_index keys;
    // The index is built over the very records that go into the file; its slots hold record
    // numbers, so they fit these records in this order and no others.
    keys.build(static_cast<std::int32_t>(records.size()),
               [&](std::int32_t n) { return records[static_cast<std::size_t>(n)].key; });
    const std::string container = pack_container(fixture_text_);
    // The text as the packed read left it: the records point into the last kept buffer.
    const char* text = mal_gl.back().get();
    const std::size_t text_bytes = test::cp(fixture_text_).size() + LIST_BUFFER_SLACK;
    const std::optional<std::string> bytes =
        ready_list_bytes(records, std::span<const char>(text, text_bytes), seal_of(container),
                         {.sorted = false, .digits = true, .packed = true}, keys.slots());
    ASSERT_TRUE(bytes.has_value());
    write_file("_mixed.r", *bytes);

    // Blanked so that the records compared next cannot be left over from the packed read.
    arl.assign(arl.size(), arl_rec{});
    EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    ASSERT_EQ(ready_indexes.size(), 1u);
    // The slots are handed out by the address and number of the records. A request that begins one
    // record later gets nothing and leaves the entry waiting.
    EXPECT_TRUE(take_ready_index(arl.data() + 1, MIXED_IN_FILE_ORDER.size()).empty())
        << "other records";
    index_slots slots = take_ready_index(arl.data(), MIXED_IN_FILE_ORDER.size());
    EXPECT_EQ(slots, keys.slots());
    EXPECT_TRUE(ready_indexes.empty()) << "taken once";
    // The slots are read when they are taken: changed in the file by then, they are not taken.
    arl.assign(arl.size(), arl_rec{});
    ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    std::string changed = *bytes;
    // The slots are the last thing in this file, so a byte near the end changes one of them and
    // their checksum no longer fits.
    changed[changed.size() - 2] ^= 0x55;
    write_file("_mixed.r", changed);
    EXPECT_TRUE(take_ready_index(arl.data(), MIXED_IN_FILE_ORDER.size()).empty());
    // Their place alone names the slots the build wrote, by number and sum, whatever the file
    // holds now: a caller that has those slots already compares them without reading the copy.
    arl.assign(arl.size(), arl_rec{});
    ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    // Taking the place gives the number of slots and their checksum as noted at the read, without
    // looking at the copy in the file.
    const std::optional<summed_words_place> place =
        take_ready_index_place(arl.data(), MIXED_IN_FILE_ORDER.size());
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->words, keys.slots().size());
    EXPECT_EQ(place->sum,
              lane_checksum(std::string_view(reinterpret_cast<const char*>(keys.slots().data()),
                                             keys.slots().size() * sizeof(std::uint32_t))));
    EXPECT_TRUE(ready_indexes.empty()) << "taken once";
    EXPECT_TRUE(read_summed_words(*place).empty()) << "the copy in the file was changed";
    lowered_index adopted;
    // The slots taken earlier, while the file was sound, are moved into an index that never saw
    // the keys. The lookups that follow pass the keys in.
    ASSERT_TRUE(adopted.adopt(std::move(slots), static_cast<std::int32_t>(records.size())));
    const auto key = [&](std::int32_t n) { return arl[static_cast<std::size_t>(n)].key; };
    // Records 5 and 6, "ябълка" and "Ябълка", both match without regard to case; the earlier one
    // is the answer.
    EXPECT_EQ(adopted.find(test::cp("ЯБЪЛКА"), key), 5);
    EXPECT_EQ(adopted.find("x/y", key), 3);
    EXPECT_EQ(adopted.find("nothing", key), -1);
}

TEST_F(ReadyLists, TheKeySummaryOfAReadyFileIsKeptForTheRecordsItWasMadeFor) {
    write_packed(fixture_text_);
    on_packed_list_read = nullptr;
    ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
    const std::span<const arl_rec> records(arl.data(), MIXED_IN_FILE_ORDER.size());
    const auto key = [&](std::size_t n) -> const char* { return records[n].key; };
    // The summary has two parts: a number made from the beginning of each key, and the set of
    // letter triples the keys hold.
    const key_summary made = key_summary::of(records.size(), key);
    const std::string container = pack_container(fixture_text_);
    const char* text = mal_gl.back().get();
    const std::size_t text_bytes = test::cp(fixture_text_).size() + LIST_BUFFER_SLACK;
    const ListFlags flags{.sorted = false, .digits = true, .packed = true};
    // Made from one record fewer, so it has seven prefixes for eight records and the writer must
    // refuse it.
    key_summary short_one = key_summary::of(records.size() - 1, key);
    EXPECT_FALSE(ready_list_bytes(records, std::span<const char>(text, text_bytes),
                                  seal_of(container), flags, {}, &short_one))
        << "a prefix for each record or none";
    const std::optional<std::string> bytes = ready_list_bytes(
        records, std::span<const char>(text, text_bytes), seal_of(container), flags, {}, &made);
    ASSERT_TRUE(bytes.has_value());
    write_file("_mixed.r", *bytes);

    arl.assign(arl.size(), arl_rec{});
    EXPECT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER) << "read from the ready file";
    const std::size_t count = MIXED_IN_FILE_ORDER.size();
    // A wrong start address gets neither part and does not use them up: both are still there for
    // the right records below.
    EXPECT_FALSE(take_ready_key_triples(arl.data() + 1, count)) << "other records";
    EXPECT_FALSE(take_ready_key_prefixes(arl.data() + 1, count)) << "other records";
    // The triples at once, the prefixes whenever they are first wanted: each read on its own.
    const std::optional<key_letter_triples> triples = take_ready_key_triples(arl.data(), count);
    ASSERT_TRUE(triples.has_value());
    EXPECT_EQ(triples->words(), made.triples.words());
    EXPECT_FALSE(take_ready_key_triples(arl.data(), count)) << "taken once";
    const std::optional<key_prefix_numbers> prefixes = take_ready_key_prefixes(arl.data(), count);
    ASSERT_TRUE(prefixes.has_value());
    EXPECT_TRUE(*prefixes == made.prefixes);
    EXPECT_FALSE(take_ready_key_prefixes(arl.data(), count)) << "taken once";
    // Read when taken: changed in the file by then, neither is taken.
    for (const std::size_t from_end : {std::size_t{5}, 8 * key_letter_triples::WORDS + 5}) {
        SCOPED_TRACE(from_end);
        arl.assign(arl.size(), arl_rec{});
        write_file("_mixed.r", *bytes);
        ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
        std::string changed = *bytes;
        changed[changed.size() - from_end] ^= 0x21;
        // Written after the list was read and before the parts are taken: a check made at the read
        // would miss this change.
        write_file("_mixed.r", changed);
        const bool in_triples = from_end <= 8 * key_letter_triples::WORDS;
        EXPECT_EQ(take_ready_key_triples(arl.data(), count).has_value(), !in_triples);
        EXPECT_EQ(take_ready_key_prefixes(arl.data(), count).has_value(), in_triples);
    }
    // A file of the layout before, whose prefixes took eight bytes a record, or one cut or grown
    // by a prefix's four bytes is not read: the list comes from its packed file, no summary kept.
    std::string older = *bytes;
    const std::uint64_t version_before = READY_LIST_VERSION - 1;
    // The version is the second eight-byte word of the header.
    std::memcpy(older.data() + 8, &version_before, sizeof version_before);
    const struct {
        const char* name;
        std::string file;
    } refused[] = {
        {"of the version before", older},
        {"a prefix short", bytes->substr(0, bytes->size() - 4)},
        {"a prefix longer", *bytes + std::string(4, '\0')},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        arl.assign(arl.size(), arl_rec{});
        write_file("_mixed.r", c.file);
        // The records are still right, since the sealed packed list is beside the refused file;
        // what is lost is the summary.
        ASSERT_EQ(read("mixed.txt", 0, 1, 1), MIXED_IN_FILE_ORDER);
        EXPECT_FALSE(take_ready_key_prefixes(arl.data(), count));
        EXPECT_FALSE(take_ready_key_triples(arl.data(), count));
    }
}

// Which letter triples a table of keys lacks, and where a word holds them.
TEST(KeyLetterTriples, TellsTheTriplesNoKeyHolds) {
    const std::vector<std::string> keys = {test::cp("котка"), test::cp("куче"), "x-y"};
    key_letter_triples triples;
    triples.build(keys.size(), [&](std::size_t n) { return keys[n].c_str(); });
    using places = std::optional<std::pair<std::size_t, std::size_t>>;
    // Place p is the triple of the letters p-2, p-1 and p, with the word's edge standing in where
    // there is no letter. lacking gives the first and the last place whose triple no key holds. In
    // "кучка" place 3 is "учк" and place 4 "чка", held by no key, while "ка" at the end is held by
    // "котка": the answer is 3 and 4.
    const struct {
        const char* word;
        places lacking;
    } cases[] = {
        {"котка", std::nullopt},
        {"КОТКА", std::nullopt},  // without regard to case
        {"ко", places{{2, 2}}},   // "ко" never ends a key
        {"кот", places{{3, 3}}},
        {"откат", places{{0, 5}}},  // no key begins "о" and none ends "ат"
        {"куткa", places{{2, 5}}},  // a Latin "a" at the end
        {"кучка", places{{3, 4}}},
        {"", places{{0, 0}}},  // no key is empty
    };
    for (const auto& c : cases) {
        const std::string w = test::cp(c.word);
        EXPECT_EQ(triples.lacking(w), c.lacking) << c.word;
        EXPECT_EQ(triples.may_hold(w), !c.lacking.has_value()) << c.word;
    }
    EXPECT_TRUE(triples.may_hold("X-Y"));
    EXPECT_TRUE(triples.may_hold("z-q"))
        << "Latin letters are one class: too often, never too seldom";
    // A digit is not in the class of the Latin letters, so "x-y" does not stand for it.
    EXPECT_FALSE(triples.may_hold("x-1"));
}

// The triples a word holds place by place, and the letters that fit a place where a letter is put
// in or changed: just those with which the three triples that hold the new letter are held.
TEST(KeyLetterTriples, TellsTheLettersThatFitBesideAnEdit) {
    const std::vector<std::string> keys = {test::cp("котка"), test::cp("куче"), test::cp("кът"),
                                           test::cp("ток"), "x-y"};
    key_letter_triples triples;
    triples.build(keys.size(), [&](std::size_t n) { return keys[n].c_str(); });
    const char* words[] = {"котка", "КОТКА", "кочка", "отка", "кот", "к", "", "куче", "x-", "ткн"};
    for (const char* word : words) {
        const std::string w = test::cp(word);
        // A word of n letters has the places 0 to n, the last one holding its end.
        const std::size_t end = w.size() + 1;  // one past the last place
        if (const auto lacking = triples.lacking(w)) {
            // Together these pin down both bounds: what lies before the first lacking place is
            // held, both bounds themselves are not, and what lies after the last is held. Places
            // past the end of the word count as held.
            EXPECT_TRUE(triples.holds_between(w, 0, lacking->first)) << word;
            EXPECT_FALSE(triples.holds_between(w, lacking->first, lacking->first + 1)) << word;
            EXPECT_FALSE(triples.holds_between(w, lacking->second, lacking->second + 1)) << word;
            EXPECT_TRUE(triples.holds_between(w, lacking->second + 1, end + 3)) << word;
        } else {
            EXPECT_TRUE(triples.holds_between(w, 0, end)) << word;
        }
        for (std::size_t q = 0; q <= w.size(); ++q) {
            // Put in before q, and put for the letter at q.
            for (const bool replace : {false, true}) {
                // At the end of the word a letter can be put in, but there is none to change.
                if (replace && q == w.size()) continue;
                const std::string before = w.substr(0, q), after = w.substr(q + (replace ? 1 : 0));
                const std::uint32_t letters = triples.letters_between(before, after);
                for (unsigned k = 0; k < 32; ++k) {
                    // Bit k of the mask stands for the small letter 0xE0 + k of Windows-1251, from
                    // а to я; 0xC0 + k is its capital and must fit in the same places.
                    const std::string made = before + static_cast<char>(0xE0 + k) + after;
                    const std::string raised = before + static_cast<char>(0xC0 + k) + after;
                    const bool fits = ((letters >> k) & 1) != 0;
                    // The new letter at q is in the triples of the places q, q+1 and q+2, so these
                    // three decide whether it fits.
                    EXPECT_EQ(fits, triples.holds_between(made, q, q + 3)) << word << " " << q;
                    EXPECT_EQ(fits, triples.holds_between(raised, q, q + 3)) << word << " " << q;
                    const auto lacking = triples.lacking(made);
                    // If a triple elsewhere in the word is lacking, no letter put here can help,
                    // so the mask is compared with the whole word only when the lacking places are
                    // all among those three.
                    if (!lacking || (lacking->first >= q && lacking->second < q + 3)) {
                        EXPECT_EQ(fits, triples.may_hold(made)) << word << " " << q;
                    }
                }
            }
        }
    }
}

TEST(LoweredIndex, AdoptsOnlySlotsThatBuildCouldHaveMade) {
    const std::vector<std::string> keys = {"a", "b", "c", "d", "e"};
    const auto key = [&](std::int32_t n) { return keys[static_cast<std::size_t>(n)].c_str(); };
    lowered_index built;
    built.build(5, key);
    const index_slots good = built.slots();
    // Five keys get 16 slots; the altered copies below rely on that size.
    ASSERT_EQ(good.size(), 16u);
    index_slots past_count = good;
    for (std::uint32_t& s : past_count)
        if (s != 0) s = (s & 0xFF000000u) | 6u;
    index_slots too_full = good;
    // Fills the first nine slots where they are empty: nine of 16 is more than half, although each
    // entry names a record that exists.
    for (std::size_t i = 0; i < 9; ++i) too_full[i] = too_full[i] != 0 ? too_full[i] : 1u;
    const struct {
        const char* name;
        index_slots slots;
        std::int32_t count;
        bool taken;
    } cases[] = {
        {"as built", good, 5, true},
        {"for another count", good, 9, false},
        {"another size", index_slots(good.begin(), good.begin() + 8), 5, false},
        {"a record past the count", past_count, 5, false},
        {"more than half the slots taken", too_full, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lowered_index index;
        EXPECT_EQ(index.adopt(c.slots, c.count), c.taken);
        if (c.taken) {
            EXPECT_EQ(index.find("C", key), 2);
        } else {
            // A refused index stays empty and does not keep slots that could lead to wrong
            // records.
            EXPECT_TRUE(index.slots().empty());
        }
    }
}

TEST(LoweredIndex, AnIndexThatSharesSlotsKeepsItsAnswersWhenTheOtherIsMadeAgain) {
    const std::vector<std::string> forms = {"bar", "Baz", "foo"};
    // The same words as the forms, in the same order but spelled with other capitals. The index
    // ignores case, so slots built from one list answer for the other.
    const std::vector<std::string> keys = {"Bar", "baz", "FOO"};
    const auto form = [&](std::int32_t n) { return forms[static_cast<std::size_t>(n)].c_str(); };
    const auto key = [&](std::int32_t n) { return keys[static_cast<std::size_t>(n)].c_str(); };
    lowered_index of_forms;
    of_forms.build(3, form);
    lowered_index of_keys;
    of_keys.share(of_forms);
    EXPECT_EQ(of_keys.slots().data(), of_forms.slots().data()) << "kept once";
    const std::vector<std::string> other = {"x", "y"};
    // Building and clearing the first index must leave the shared slots as they were: the second
    // still finds its old words and does not find "x".
    of_forms.build(2, [&](std::int32_t n) { return other[static_cast<std::size_t>(n)].c_str(); });
    of_forms.clear();
    const struct {
        const char* word;
        std::int32_t found;
    } cases[] = {{"bar", 0}, {"BAZ", 1}, {"Foo", 2}, {"x", -1}, {"ba", -1}};
    // The slots give a candidate and the keys confirm it, so the lookup passes in the keys of its
    // own list.
    for (const auto& c : cases) EXPECT_EQ(of_keys.find(c.word, key), c.found) << c.word;
}

TEST(LaneHasher, TheSumIsTheSameHoweverTheBytesAreParted) {
    std::string bytes(1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    const std::uint64_t whole = lane_checksum(bytes);
    // The cuts fall before, on and after 32 bytes, at a later multiple of it, 992, and one byte
    // from the end, so that pieces leave remainders of different sizes to carry over.
    for (const std::size_t first : {0u, 1u, 31u, 32u, 33u, 64u, 500u, 992u, 999u}) {
        for (const std::size_t second : {0u, 1u, 7u, 40u}) {
            lane_hasher h;
            const std::string_view all(bytes);
            h.add(all.substr(0, first));
            h.add(all.substr(first, second));
            // Held to the size because substr throws when its start lies past the end: 999 + 40
            // would be outside these 1000 bytes.
            h.add(all.substr(std::min(all.size(), first + second)));
            EXPECT_EQ(h.sum(), whole) << first << " " << second;
        }
    }
    EXPECT_NE(lane_checksum(bytes.substr(1)), whole);
    std::string changed = bytes;
    // One bit in the middle is enough to change the sum.
    changed[500] ^= 1;
    EXPECT_NE(lane_checksum(changed), whole);
}

}  // namespace
