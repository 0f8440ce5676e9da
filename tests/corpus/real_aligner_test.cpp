// SPDX-License-Identifier: GPL-2.0-or-later
// The aligner on the start folder the build assembles: the sentence pairs of its catalogue joined
// into an English text and its Bulgarian translation, aligned as a whole text.
#include "corpus/aligner.h"
#include "tests/corpus/aligner_windows.h"
#include "corpus/sets/match_weights.h"
#include "engine/phase_d.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/token_filler.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t PAIRS = 300;

// The pair a token belongs to, by where the pairs start in the text.
std::size_t pair_of(const std::vector<std::int32_t>& starts, std::int32_t offset) {
    // upper_bound finds the first start beyond the offset, so the pair is the one before it. With
    // starts 0, 40 and 95, offset 40 gives 2 - 1 = 1, and so does 94. The starts must be ascending
    // and the first must not lie beyond the offset, or the subtraction wraps around.
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                    starts.begin()) -
           1;
}

class RealAligner : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        hBgText = &bg_window_;
        hBgTextRe = &bg_pane_;
        hBigReRight = &right_;
        // The progress files are read back from this temporary folder, so the start directory has
        // to point here before the aligner runs.
        start_dir = folder_.path().u16string() + u"/";
        smakeR();
        smake2();
    }

    // The window is declared before the pane that takes its address, so it is built first and
    // destroyed last.
    platform::Window bg_window_;
    platform::MemoryPane bg_pane_{&bg_window_, 1303};
    platform::MemoryPane right_;
    test::TempFolder folder_{"real_aligner"};
};

TEST_F(RealAligner, TheCataloguePairsAlignAsAWholeText) {
    std::string en;
    std::string bg;
    std::vector<std::int32_t> en_starts;
    std::vector<std::int32_t> bg_starts;
    for (const arl3_rec& r : list_records(cs_glob_bulk[0])) {
        if (en_starts.size() == PAIRS) break;
        // The start is taken before the pair is appended, so it is the offset of the pair's first
        // byte, and the first start is 0 as pair_of needs.
        en_starts.push_back(static_cast<std::int32_t>(en.size()));
        bg_starts.push_back(static_cast<std::int32_t>(bg.size()));
        const aligned_pair parts = aligned_parts(r);
        en += aligned_side_text(parts.english, r.en_end) + " ";
        bg += aligned_side_text(parts.bulgarian, r.bg_end) + " ";
    }
    ASSERT_EQ(en_starts.size(), PAIRS);
    // Each text goes to its pane as UTF-16 and to its token store as Windows-1251. That encoding
    // has one byte per character, so offsets agree between the two.
    right_.set_text(cp1251_to_utf16(en));
    test::put_text(sen_right, en);
    bg_pane_.set_text(cp1251_to_utf16(bg));
    test::put_text(sen_bulgarian, bg);
    // The Bulgarian text's words with their counts, as its loading leaves them.
    gmake4(SLOT_BG_WORDS);
    for (const sen_rec* r = sen_bulgarian.floor; r != sen_bulgarian.nd; ++r)
        if (!sen_word(*r).empty()) PutInG4(SLOT_BG_WORDS, sen_word(*r));
    FinishGmakeAlphaCase4(SLOT_BG_WORDS);
    // Only these two spellings are counted, token by token, and the count has to be in place
    // before the aligner is called.
    gl_the_ct = 0;
    for (const sen_rec* r = sen_right.floor; r != sen_right.nd; ++r)
        gl_the_ct += sen_word(*r) == "the" || sen_word(*r) == "The" ? 1 : 0;

    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());

    const std::string progress = test::read_file(folder_.path() / "___csb__ALL2.txt");
    // The mark is nine characters long with its line break, hence last + 9 for the number.
    // Searching on from last + 2 skips that break, so any other break found would mean a line
    // after the loops line.
    const std::size_t last = progress.rfind("\r\nloops: ");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(progress.find("\r\n", last + 2), std::string::npos) << "the loops line ends it";
    const int loops = std::stoi(progress.substr(last + 9));
    EXPECT_GT(loops, 50);
    const std::string all = test::read_file(folder_.path() / "___csb__ALL.txt");
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), loops) << "one line per anchor";
    EXPECT_EQ(all.rfind("001.001_", 0), 0U);

    // How many best windows start in the anchor's own pair.
    int own = 0;
    int anchors = 0;
    std::istringstream lines(progress);
    std::string line;
    while (std::getline(lines, line)) {
        // An anchor line starts with a counter, the index of an English token and a field such as
        // bg:57, whose number is the index of a Bulgarian token. Lines of another shape are
        // skipped.
        std::istringstream in(line);
        int counter = 0;
        int index = 0;
        std::string best;
        if (!(in >> counter >> index >> best) || best.rfind("bg:", 0) != 0) continue;
        ++anchors;
        const int first = std::stoi(best.substr(3));
        // Both indexes are turned into text offsets and then into pair numbers, since the token
        // counts of the two languages differ and the indexes cannot be compared directly.
        own += pair_of(en_starts, sen_right.floor[index].offset) ==
                       pair_of(bg_starts, sen_bulgarian.floor[first].offset)
                   ? 1
                   : 0;
    }
    EXPECT_EQ(anchors, loops);
    std::printf("%d anchors over %zu pairs: %d best windows start in the anchor's own pair\n",
                anchors, PAIRS, own);
    // The share of anchors that hit their own pair is printed and recorded but not asserted, so a
    // change in alignment quality shows only in these figures.
    RecordProperty("own_pair", own);
}

}  // namespace
