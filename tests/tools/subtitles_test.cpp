// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/subtitles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tools/state.h"

namespace {

using test::cp;

const std::string HEAD1 = "1\r00:00:01,000 --> 00:00:02,000\r";
const std::string HEAD2 = "2\r00:00:03,000 --> 00:00:04,000\r";
const std::string HEAD3 = "3\r00:00:05,000 --> 00:00:06,000\r";
const std::string THREE_BLOCKS =
    HEAD1 + "Hello there.\r\r" + HEAD2 + "How are you?\r\r" + HEAD3 + "Fine, thanks.";

class Subtitles : public test::StateTest<reset_tools_state> {};

// The words of the text, its heads (number and time lines) left out.
std::vector<std::string> words_without_heads(const std::string& text) {
    // Both heads and words are found line by line, with CR as the line end. A line of digits alone
    // is taken for a block number, so the test texts must not have one as a word line.
    std::vector<std::string> out;
    std::string line;
    std::istringstream lines(text);
    while (std::getline(lines, line, '\r')) {
        if (line.find(" --> ") != std::string::npos) continue;
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) continue;
        std::istringstream words(line);
        for (std::string w; words >> w;) out.push_back(w);
    }
    return out;
}

// If the translation has as many parts between double CRs as the subtitle has blocks, the parts
// are laid one to one. Otherwise its words are shared out evenly and the last block takes the
// rest: ten words over three blocks give 3, 3 and 4. The return value is the offset of the first
// part in the result: 32 right after a head, 35 after a head and a three-byte tag, 48 after a head
// and a sixteen-byte one, and 0 where text stands before the first block or there is no time line.
TEST_F(Subtitles, TranslationsAreLaidOverTheBlocks) {
    const struct {
        const char* name;
        std::string translation;
        std::string subtitle;
        std::string out;
        std::size_t at;
    } cases[] = {
        {"ten words over three blocks: 3, 3 and 4",
         cp("едно две три четири пет шест седем осем девет десет"), THREE_BLOCKS,
         HEAD1 + cp("едно две три\r\r") + HEAD2 + cp("четири пет шест\r\r") + HEAD3 +
             cp("седем осем девет десет"),
         32},
        {"a line that ends in a hyphen joins without a blank", "abc de-\rfg hi",
         HEAD1 + "x\r\r" + HEAD2 + "y", HEAD1 + "abc\r\r" + HEAD2 + "de-fg hi", 32},
        {"other line ends and breaks become blanks before the split", "one\rtwo\r\rthree four",
         THREE_BLOCKS, HEAD1 + "one\r\r" + HEAD2 + "two\r\r" + HEAD3 + "three four", 32},
        {"text before the first block takes the first part", cp("Заглавие\r\rЗдравей\r\rЧао"),
         "Title\r\r" + HEAD1 + "Hello\r\r" + HEAD2 + "Bye",
         cp("Заглавие\r\r") + HEAD1 + cp("Здравей\r\r") + HEAD2 + cp("Чао"), 0},
        {"an italic tag keeps the part whole", cp("<i>Здравей</i>"), HEAD1 + "<i>Hello</i>",
         HEAD1 + "<i>" + cp("<i>Здравей</i>"), 35},
        {"a long tag drops the part's own first tag", cp("<font color=red>Здравей</font>"),
         HEAD1 + "<font color=red>Hello</font>", HEAD1 + "<font color=red>" + cp("Здравей</font>"),
         48},
        {"no time line: the translation as it stands", cp("Добро утро."), "Good morning.",
         cp("Добро утро."), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output starts with text in it, so a merge that appended instead of replacing would
        // show.
        std::string out = "left over";
        EXPECT_EQ(mix_many_time_codes(c.translation, c.subtitle, out), c.at);
        EXPECT_EQ(out, c.out);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Subtitles, AnUnclosedTagIsReportedAndTheMergeGoesOn) {
    const std::string subtitle = HEAD1 + "<i Hello\r\r" + HEAD2 + "Bye";
    std::string out;
    // With no closing bracket there is no tag to carry over, so the first part starts right after
    // the head, at 32. The box holds the whole subtitle, not just the faulty block.
    EXPECT_EQ(mix_many_time_codes(cp("едно\r\rдве"), subtitle, out), 32u);
    EXPECT_EQ(out, HEAD1 + cp("едно\r\r") + HEAD2 + cp("две"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Done!");
    EXPECT_EQ(boxes()[0].style, platform::MB_OK | platform::MB_ICONINFORMATION);
    EXPECT_EQ(boxes()[0].text, u"Wrong tag! No matching '>'\r\r" + test::u16(subtitle));
}

// A translation longer than the old 1,023-character working copy lost its tail.
TEST_F(Subtitles, ALongTranslationKeepsEveryWordInOrder) {
    std::string translation;
    std::vector<std::string> words;
    // Every sixth word is followed by a CR and the others by a blank, so the text has line ends
    // but no double CR, and its words have to be shared out over the two blocks. The letter before
    // each number keeps words_without_heads from taking a word for a block number.
    for (int i = 0; translation.size() < 3'000; ++i) {
        words.push_back("w" + std::to_string(i));
        translation += words.back();
        translation += i % 6 == 5 ? "\r" : " ";
    }
    const std::string original = translation;
    std::string out;
    mix_many_time_codes(translation, HEAD1 + "x\r\r" + HEAD2 + "y", out);
    // The merge must leave the caller's translation as it was, line ends included.
    EXPECT_EQ(translation, original);
    EXPECT_EQ(words_without_heads(out), words);
    EXPECT_NE(out.find(HEAD2), std::string::npos);
}

// A block without a part of the translation lost its time code.
TEST_F(Subtitles, EveryTimeCodeStaysWhenTheTranslationHasFewerWordsThanBlocks) {
    const struct {
        const char* name;
        std::string translation;
    } cases[] = {{"two words", "one two"},
                 {"a leading blank", " one two three"},
                 {"three CRs counted as two breaks", "one\r\r\rtwo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        // Where the words land is left open. The test asks that the three heads are there and that
        // the words come out complete and in order, even when there are fewer words than blocks.
        mix_many_time_codes(c.translation, THREE_BLOCKS, out);
        for (const std::string& head : {HEAD1, HEAD2, HEAD3})
            EXPECT_NE(out.find(head), std::string::npos) << head;
        std::vector<std::string> expected;
        std::istringstream words(std::string(c.translation));
        for (std::string w; words >> w;) expected.push_back(w);
        EXPECT_EQ(words_without_heads(out), expected);
    }
}

// A double CR followed by a head becomes one blank. A single CR inside a block stays, a double CR
// without a head after it stays too, and so does the head at the very start, which has no break
// before it.
TEST_F(Subtitles, BlocksAreJoinedIntoRunningText) {
    const struct {
        const char* name;
        std::string text;
        std::string joined;
    } cases[] = {
        {"one break", "one\r\r" + HEAD2 + "two", "one two"},
        {"no break", "one line\rand another", "one line\rand another"},
        {"three blocks, a line end inside one",
         HEAD1 + "one\r\r" + HEAD2 + "two\rmore\r\r" + HEAD3 + "three",
         HEAD1 + "one two\rmore three"},
        {"a break without a time line after it", "one\r\rtwo", "one\r\rtwo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_time_code rewrites its argument, and the table of cases is const, so each case
        // works on a copy.
        std::string text = c.text;
        remove_time_code(text);
        EXPECT_EQ(text, c.joined);
    }
}

}  // namespace
