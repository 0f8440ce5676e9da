// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/exports.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tools/state.h"

namespace {

using test::cp;

// A text cut into tokens as the tokenizer would: words are runs of letters and digits, the rest
// separators; offsets are the words' places in the text.
class Tokens {
public:
    // Each turn takes a separator and then a word, so "a, b" gives a with an empty separator at 0
    // and b with ", " at 3. Text after the last word yields no record, and an empty text yields
    // none at all.
    explicit Tokens(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t sep_start = i;
            while (i < text.size() && !is_word_byte(text[i])) ++i;
            const std::size_t word_start = i;
            while (i < text.size() && is_word_byte(text[i])) ++i;
            if (word_start == i) break;
            // The records keep bare pointers into these strings. A deque does not move its
            // elements when it grows at the end; a vector would, and short strings would take
            // their characters with them.
            const std::string& sep =
                store_.emplace_back(text.substr(sep_start, word_start - sep_start));
            const std::string& word = store_.emplace_back(text.substr(word_start, i - word_start));
            records_.push_back(
                sen_rec{word.c_str(), sep.c_str(), static_cast<std::int32_t>(word_start)});
        }
    }
    std::span<const sen_rec> span() const { return records_; }
    const sen_rec* first() const { return records_.data(); }
    // One past the last record, so first() and end() form the half-open range that the export
    // functions take.
    const sen_rec* end() const { return records_.data() + records_.size(); }

private:
    static bool is_word_byte(char c) {
        // Bytes from C0 up are the letters А to я in Windows-1251. The cast is needed because char
        // may be signed, which would make those bytes negative.
        return static_cast<unsigned char>(c) >= 0xC0 || (c >= '0' && c <= '9') ||
               (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    // Must live as long as the records are used, and a copied Tokens would still point into the
    // strings of the original.
    std::deque<std::string> store_;
    std::vector<sen_rec> records_;
};

// The words w0 ... w9, `times` times over, separated by blanks.
std::string ten_words(int times) {
    // Words of two characters with one blank between them: word n starts at offset 3n, so the
    // second round begins at 30.
    std::string text;
    for (int t = 0; t < times; ++t)
        for (int i = 0; i < 10; ++i) text += (text.empty() ? "w" : " w") + std::to_string(i);
    return text;
}

// stem0, stem1 and so on, each with a blank in front, so that pieces can be joined to a longer
// text without running two words together.
std::string words(std::string_view stem, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += " " + std::string(stem) + std::to_string(i);
    return text;
}

// Shared base for the word list and repeat tests; it sets the collector limits the slots work
// within.
class Exports : public test::StateTest<reset_tools_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        set_gmake4_limits();
    }
    // The records of one collector slot as pairs of word and count, in stored order, with the
    // words turned into UTF-8 for comparison.
    static std::vector<std::pair<std::string, std::uint32_t>> slot(int n) {
        std::vector<std::pair<std::string, std::uint32_t>> out;
        for (const g_rec* r = g_floor4[n]; r < g_nd4[n]; ++r)
            out.emplace_back(test::u8_of_cp(r->str), r->count);
        return out;
    }
};

// The text has къща first, so finding дом in front shows the sorting. The three spellings add up
// to one record with count 3.
TEST_F(Exports, TheWordListMergesCaseAndIsAlphabetical) {
    const Tokens t(cp("къща Дом дом ДОМ"));
    export_sorted_tokens_and_spaces(t.first(), t.end(), "UP");
    const auto records = slot(EXPORT_SLOT_TEXT);
    ASSERT_EQ(records.size(), 2u);
    // Which of the three spellings stands for the word is the collector's choice.
    EXPECT_TRUE(records[0].first == "дом" || records[0].first == "Дом" || records[0].first == "ДОМ")
        << records[0].first;
    EXPECT_EQ(records[0].second, 3u);
    EXPECT_EQ(records[1], (std::pair<std::string, std::uint32_t>{"къща", 1}));
    // Exporting ordinary tokens under "UP" fills the text slot and leaves the Bulgarian one empty;
    // the next test shows the reverse.
    EXPECT_EQ(g_floor4[EXPORT_SLOT_BULGARIAN], g_nd4[EXPORT_SLOT_BULGARIAN]);
}

TEST_F(Exports, TheBulgarianWindowAlsoGetsTheFrequencyWeights) {
    test::set_option("MAX_WORDS_IN_FILE", 5'000);
    smake2();
    // 1,000 tokens: "и" 997 times, "дом" twice in two spellings, "къща" once; each lands in a
    // different frequency class, and 1.1 is a weight whose hundredfold is not exact.
    std::string text = "дом къща Дом";
    for (int i = 0; i < 997; ++i) text += " и";
    const Tokens t(cp(text));
    // The tokens have to be in the Bulgarian array itself, because it is that array's range which
    // is exported below.
    for (const sen_rec& r : t.span()) sen_put(sen_bulgarian, r.sep, r.word, r.offset);
    sen_end_text(sen_bulgarian, static_cast<std::int32_t>(text.size()));
    export_sorted_tokens_and_spaces(sen_bulgarian.floor, sen_bulgarian.nd, "");
    EXPECT_EQ(slot(EXPORT_SLOT_BULGARIAN).size(), 3u);
    const auto weights = slot(EXPORT_SLOT_WEIGHTS);
    ASSERT_EQ(weights.size(), 3u);
    // дом, with 2 of 1,000 tokens, weighs 80. Its spelling is not compared because two were merged
    // and either may stand for the word.
    EXPECT_EQ(weights[0].second, 80u);
    EXPECT_EQ(weights[1], (std::pair<std::string, std::uint32_t>{"и", 10}));
    // The weight 1.1 is stored as 110, a hundred times its value; the product in floating point is
    // not exactly 110, so this also pins down the conversion to a whole number.
    EXPECT_EQ(weights[2], (std::pair<std::string, std::uint32_t>{"къща", 110}));
    EXPECT_EQ(g_floor4[EXPORT_SLOT_TEXT], g_nd4[EXPORT_SLOT_TEXT]);
}

// A repeat is given once, from the token where it really begins, even when the search first meets
// it further in.
TEST_F(Exports, RepeatsAreFoundFromTheirTrueStartOnce) {
    // A = a0..a10, x, B = b0..b9, y, A, z, B: with a step of 2, B begins two tokens after A ends.
    const std::string plus_text =
        words("a", 11) + " x" + words("b", 10) + " y" + words("a", 11) + " z" + words("b", 10);
    const struct {
        const char* name;
        std::string text;
        // The distance between the positions examined. With 5, the run that starts at token 3 is
        // first met at token 5 and has to be followed back to its start.
        int check_each;
        // The limit is exclusive: a run of ten words is found with 9 and not with 10.
        int longer_than;
        // Length, first token, second token and plus mark. {10, 0, 10, false} is ten words at
        // token 0 that come again at token 10. In the text given three times, {11, 0, 10} covers
        // tokens 0 to 10 and 10 to 20, so both share token 10.
        std::vector<repeat_entry> found;
    } cases[] = {
        {"twice", ten_words(2), 50, 9, {{10, 0, 10, false}}},
        {"three times: the two share one token", ten_words(3), 50, 9, {{11, 0, 10, false}}},
        {"not longer than the limit", ten_words(2), 50, 10, {}},
        {"case and punctuation differ",
         ten_words(1) + ". W0, W1! w2 (w3) w4 w5; w6 w7 w8 - w9",
         50,
         9,
         {{10, 0, 10, false}}},
        {"a step below 1 steps by 50", ten_words(2), 0, 9, {{10, 0, 10, false}}},
        {"a step from a negative setting", ten_words(2), -56, 9, {{10, 0, 10, false}}},
        {"begun between examined positions, found again later",
         words("u", 3) + words("w", 10) + words("v", 17) + words("w", 10),
         5,
         9,
         {{10, 3, 30, false}}},
        {"of equal runs the later wins",
         words("w", 10) + " x" + words("w", 10) + " y" + words("w", 10),
         50,
         9,
         {{10, 0, 22, false}}},
        {"two tokens after the previous end",
         plus_text,
         2,
         9,
         {{11, 0, 23, false}, {10, 12, 35, true}}},
        {"every word once", words("u", 40), 1, 1, {}},
        {"one token", "w0", 50, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tokens t(c.text);
        const auto found = find_repeats(t.span(), c.check_each, c.longer_than);
        // Stops the case on a wrong number of entries, since the loop uses one index for both
        // lists.
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].length, c.found[i].length);
            EXPECT_EQ(found[i].first, c.found[i].first);
            EXPECT_EQ(found[i].second, c.found[i].second);
            EXPECT_EQ(found[i].plus, c.found[i].plus);
        }
    }
}

// The ranges include their ends: the tenth word starts at offset 27 and has two characters, so the
// first run ends at 28 and the second, begun at 30, at 58.
TEST_F(Exports, AnEntryNamesWordsCharactersAndContext) {
    const Tokens t(ten_words(2));
    EXPECT_EQ(format_repeat_entry(t.span(), {10, 0, 10, false}),
              "ct:10, word: 0 to 9 -- 10 to 19 (char: 0 to 28 -- 30 to 58)\r\n"
              "... w0 w1 w2 w3 w4 ... w5 w6 w7 w8 w9\r\n");
    // The plus mark becomes a leading + sign. The context shows five words from the start even
    // though the run has three, and its second half stays empty.
    EXPECT_EQ(format_repeat_entry(t.span(), {3, 0, 10, true}),
              "+ct:3, word: 0 to 2 -- 10 to 12 (char: 0 to 7 -- 30 to 37)\r\n"
              "... w0 w1 w2 w3 w4 ... \r\n");
    // Five words of 60 letters and four blanks are 304 characters, too much for an entry, which
    // must then come out at exactly the maximum length.
    const Tokens long_words(std::string(60, 'a') + " " + std::string(60, 'b') + " " +
                            std::string(60, 'c') + " " + std::string(60, 'd') + " " +
                            std::string(60, 'e'));
    EXPECT_EQ(format_repeat_entry(long_words.span(), {5, 0, 0, false}).size(), REPEATED_ENTRY_MAX);
}

// Sets up a dropped file by name alone, since the export needs only its name and folder to place
// the output and the book is never created on disk.
class RepeatFile : public Exports {
protected:
    void SetUp() override {
        Exports::SetUp();
        dropped_ = folder_.path() / "book.txt";
        gl_dropped = dropped_.string();
        // Name and folder are kept in a narrow and a wide form, and the folder ends in a slash;
        // all four are set so that they agree.
        gl_droppedW = dropped_.u16string();
        gl_dropped_folder = folder_.path().string() + "/";
        gl_dropped_folderW = folder_.path().u16string() + u"/";
        gl_REPEATED_CHECK_EACH = 50;
        // Ten words are just long enough to be reported, which is what ten_words(2) provides.
        gl_REPEATED_LONGER_THAN = 9;
        hBig = &big_;
        hBigReBot = &bottom_;
    }
    std::filesystem::path written() const { return folder_.path() / "_REPEATED_book.txt"; }

    test::TempFolder folder_{"repeated"};
    std::filesystem::path dropped_;
    platform::Window big_;
    platform::MemoryPane bottom_{&big_, 1173};
};

// The file gets CR LF at its line ends, while the pane shows the same entry with a bare CR.
TEST_F(RepeatFile, EntriesGoToTheFileBesideTheDroppedOneAndToTheBottomPane) {
    const Tokens t(ten_words(2));
    export_duplicate_strings(t.first(), t.end(), hBigReBot);
    const std::string entry =
        "ct:10, word: 0 to 9 -- 10 to 19 (char: 0 to 28 -- 30 to 58)\r\n"
        "... w0 w1 w2 w3 w4 ... w5 w6 w7 w8 w9\r\n";
    EXPECT_EQ(test::read_file(written()), entry);
    EXPECT_EQ(bottom_.text(),
              u"ct:10, word: 0 to 9 -- 10 to 19 (char: 0 to 28 -- 30 to 58)\r"
              u"... w0 w1 w2 w3 w4 ... w5 w6 w7 w8 w9\r");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Info");
    EXPECT_EQ(boxes()[0].text, u"DONE! Check the file named \"_REPEATED_... .txt\"");
}

// A single token cannot repeat, so no file is made, but the closing box still appears.
TEST_F(RepeatFile, OneTokenMakesNoFileButEndsWithTheBox) {
    const Tokens t("w0");
    export_duplicate_strings(t.first(), t.end(), hBigReBot);
    EXPECT_FALSE(std::filesystem::exists(written()));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Info");
}

// Unlike the single token, several tokens without a repeat do create the file, and it stays empty.
TEST_F(RepeatFile, WordsThatOccurOnceGiveAnEmptyFile) {
    const Tokens t(words("u", 30));
    export_duplicate_strings(t.first(), t.end(), hBigReBot);
    ASSERT_TRUE(std::filesystem::exists(written()));
    EXPECT_EQ(test::read_file(written()), "");
    EXPECT_EQ(bottom_.text(), u"");
}

// A file that could not be made was followed by a box saying it was written.
TEST_F(RepeatFile, AFileThatCannotBeMadeIsReportedOnceWithoutTheDoneBox) {
    // A folder under the output's name makes opening that file for writing fail, whatever rights
    // the test runs with.
    std::filesystem::create_directory(written());
    const Tokens t(ten_words(2));
    export_duplicate_strings(t.first(), t.end(), hBigReBot);
    // One box in all: it names the file, and its caption shows that it is not the closing box.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(test::u8(boxes()[0].text).find("_REPEATED_book.txt"), std::string::npos);
    EXPECT_NE(boxes()[0].caption, u"Info");
}

// When the maintainer code and REGKEY hold the same number, the closing box gives the time taken
// in place of the usual message.
TEST_F(RepeatFile, TheMaintainerSeesThePhaseTime) {
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    test::set_option("REGKEY", 4711);
    const Tokens t(ten_words(2));
    export_duplicate_strings(t.first(), t.end(), hBigReBot);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Done!");
    // Only the start and the end are compared because the last part of the time varies; the zeros
    // assume a run that takes less than a second.
    EXPECT_TRUE(test::u8(boxes()[0].text).starts_with("phase time: 0:00:00:"));
    EXPECT_TRUE(test::u8(boxes()[0].text).ends_with("\r\n\r\n"));
}

}  // namespace
