// SPDX-License-Identifier: GPL-2.0-or-later
// The word lookup given back as display blocks, with no window open, on the start folder the
// build makes: an English word and a Bulgarian one, into the text window's panes alone and with
// the info window beside them.
#include "dictionary/selection_lookup.h"

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "session/startup.h"
#include "session/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8;
using strings = std::vector<std::string>;

// Looks up words on the real start data and checks the returned blocks in two forms: plain lines
// for the wording and coloured runs for the formatting. The fixture moves into the start folder,
// loads the data and sets the options, and each test then calls lookup() once. The target passed
// to lookup() decides which blocks are filled, so the tests also check that the other blocks stay
// empty. Session state and the current folder are shared by the whole process, which is why both
// are handled around each test.
void reset_for_a_lookup() { reset_session_state(); }

// The block's runs as "RRGGBB:text" or "RRGGBB b:text" (the colour as 0x00BBGGRR), line ends as
// "\n".
strings block_runs(const display_block& block) {
    strings runs;
    for (const display_range& r : block.ranges) {
        // Six hex digits, " b", the colon and the end mark take 10 bytes. Even a colour that used
        // all 32 bits would need only 12.
        char head[16];
        // The number is printed as stored, with red in its lowest byte, so "0000FF" in an expected
        // run means red.
        std::snprintf(head, sizeof head, "%06X%s:", static_cast<unsigned>(r.colour),
                      r.bold ? " b" : "");
        // A range counts UTF-16 units and excludes its end, so the piece is cut first and
        // converted to UTF-8 afterwards. Cutting the converted text would miss the place, as a
        // Cyrillic letter takes two bytes there.
        std::string text = u8(block.text.substr(static_cast<std::size_t>(r.start),
                                                static_cast<std::size_t>(r.end - r.start)));
        // The search may start from the beginning each time, since the replacement holds no '\r'
        // and the loop therefore ends.
        for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r'))
            text.replace(at, 1, "\\n");
        runs.push_back(head + text);
    }
    return runs;
}

class WordLookup : public test::StateTest<reset_for_a_lookup> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The current folder is kept before it changes, so that TearDown can go back to it.
        outer_ = fs::current_path();
        fs::current_path(SLOVO_START_FOLDER);
        // Relative paths are resolved against the current folder, so the move has to come before
        // the start. The options follow it, so that nothing the start sets can replace them.
        start_without_windows();
        gl_PRINT_DOWN = 1;
        // The citation search empties the pane it writes into; the blocks are looked at here.
        gl_SEARCH_IN_BULK_EN = 0;
    }
    void TearDown() override {
        // The current folder belongs to the process, so without this step later tests would run in
        // the start folder.
        fs::current_path(outer_);
        StateTest::TearDown();
    }

private:
    fs::path outer_;
};

// The block's lines (UTF-8), split at its line ends.
strings block_lines(const display_block& block) {
    // The list starts with one empty line, so even an empty block gives an element 0 that the
    // tests can index. A text that ends in a line end gives a last empty line.
    strings lines{""};
    // Each UTF-16 unit is converted by itself. That suits Latin, Cyrillic and phonetic letters,
    // which take one unit each, but would split a surrogate pair.
    for (const char16_t c : block.text) {
        if (c == platform::LINE_END)
            lines.emplace_back();
        else
            lines.back() += u8(std::u16string(1, c));
    }
    return lines;
}

// The whole run must match, with colour, weight, text and blanks: " house" with its leading blank
// is a different run from "house".
bool has(const strings& runs, std::string_view run) {
    return std::find(runs.begin(), runs.end(), run) != runs.end();
}

TEST_F(WordLookup, AnEnglishWordGivesItsCorpusLinesAndFormsInTheBottomBlock) {
    const word_lookup r = lookup("house", LookupTarget::text_window);
    const strings lines = block_lines(r.text_bottom);
    // rfind with position 0 tests only the start of the line, so the rest of the line may change
    // with the data.
    EXPECT_EQ(lines[0].rfind("11: house стопанство", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("12: house къща", 0), 0u) << lines[1];
    const strings runs = block_runs(r.text_bottom);
    // The line number, the word and its translation are separate runs, each with its own colour.
    for (const char* run : {"FF3800:11:", "010101: house", "010101 b:стопанство",
                            "FFAA00:21:", "FFAA00 b:house", "FF3800 b:houses"})
        EXPECT_TRUE(has(runs, run)) << run << "\n" << testing::PrintToString(runs);
    EXPECT_TRUE(r.text_left.text.empty());
    EXPECT_TRUE(r.info_top.text.empty()) << "no info window";
    EXPECT_TRUE(r.info_bottom.text.empty());
}

TEST_F(WordLookup, ABulgarianWordGivesItsTypesAndParadigm) {
    const word_lookup r = lookup(cp("котка"), LookupTarget::text_window);
    const strings lines = block_lines(r.text_bottom);
    ASSERT_FALSE(lines.empty());
    // The mark before a vowel shows the stress, so the displayed word differs from the one looked
    // up.
    EXPECT_EQ(lines[0].rfind("к`отка ", 0), 0u) << lines[0];
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "\"котка\" се среща в 2 типа") !=
                lines.end());
    const strings runs = block_runs(r.text_bottom);
    // A form is split into its stem and a bold ending. "ата" is a noun's ending with the article
    // and "ахме" a verb's past ending, so the paradigms of both types are covered.
    for (const char* run :
         {"010101:0. к`отк", "FF00AB b:а", "FF0000:  - ед.ч.", "FF00AB b:ата", "FF00AB b:ахме"})
        EXPECT_TRUE(has(runs, run)) << run << "\n" << testing::PrintToString(runs);
    EXPECT_TRUE(r.text_left.text.empty());
    EXPECT_TRUE(r.info_top.text.empty());
}

TEST_F(WordLookup, WithTheInfoWindowTheEntryGoesUpAndTheBlocksDown) {
    // The same word as in the first test, so the two differ only in where the blocks go.
    const word_lookup r = lookup("house", LookupTarget::with_info_window);
    EXPECT_TRUE(r.text_bottom.text.empty()) << "the info window's bottom pane takes the blocks";
    EXPECT_EQ(block_lines(r.info_bottom)[0].rfind("11: house стопанство", 0), 0u);
    const strings top = block_lines(r.info_top);
    EXPECT_EQ(top[0], "house [haus]   rank:213  (Eng, Eng2)");
    EXPECT_EQ(top[2], "I. n");
    EXPECT_EQ(top[3], "1. стопанство, къща");
    const strings runs = block_runs(r.info_top);
    // The word occurs in two colours and both must be found. The heading between the parts is one
    // run together with its line ends, which block_runs writes as a backslash and an n.
    for (const char* run :
         {"0000FF b:house", "FE5500:[haus]", "FF5500 b:I.", "FF5500:1. ",
          "7C3816:\\n-------------------- Eng to Eng ------------------------\\n\\n",
          "2A00FF b:house"})
        EXPECT_TRUE(has(runs, run)) << run << "\n" << testing::PrintToString(runs);
}

}  // namespace
