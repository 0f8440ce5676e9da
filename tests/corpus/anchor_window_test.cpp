// SPDX-License-Identifier: GPL-2.0-or-later
// The aligner's English context window around an anchor, and the candidate set its words and
// phrases give from the corpus sets.
#include "corpus/anchor_window.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/collectors.h"
#include "tests/corpus/corpus_marks.h"
#include "tests/corpus/mini_catalogue.h"

#include <string>
#include <vector>

namespace {

using test::cp;
using test::marked_runs;
using test::marked_text;
using Runs = std::vector<std::string>;

// Gives the tests the letter tables, sorted lists and collector limits, with underlining and
// colouring switched on. The phrase tests then look at two results of one build_candidates call:
// the words in the global candidate slot and the marks on the text's pane.
class AnchorWindow : public test::MiniCatalogue {
protected:
    void SetUp() override {
        MiniCatalogue::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        set_gmake4_limits();
        gl_CORPUS_UNDERLINE = 1;
        gl_CORPUS_COLOR = 1;
    }
    static std::span<const sen_rec> tokens(const marked_text& t) {
        return {t.first(), static_cast<std::size_t>(t.end() - t.first())};
    }
    // The candidate set of the whole text as one window.
    static std::vector<std::string> candidates_of(marked_text& t) {
        const std::span<const sen_rec> all = tokens(t);
        // The last index is inclusive, hence the minus one, and the length is passed as 0. The
        // pane goes along to receive the phrase marks.
        build_candidates(all, {0, static_cast<std::ptrdiff_t>(all.size()) - 1, 0}, &t.pane);
        std::vector<std::string> out;
        // The slot is a half-open range from its floor to its end pointer. Its order is kept,
        // because one test compares the whole list.
        for (const g_rec* r = g_floor4[SLOT_CANDIDATES]; r != g_nd4[SLOT_CANDIDATES]; ++r)
            out.push_back(test::u8_of_cp(r->str));
        return out;
    }
};

TEST_F(AnchorWindow, ArticlesLengthenTheWindowAndOfIsLeftOutOfItsLength) {
    marked_text t("one of the two dogs ran to a big house");
    struct row {
        std::ptrdiff_t anchor;
        int wide;
        context_window expected;
    };
    // An article counts in W but does not use up the width, whereas "of" does neither. From anchor
    // 0 with width 2 the window takes "two" and "dogs" and passes over "of the" on the way: five
    // tokens, W = 4. From anchor 9 with width 3 it reaches back over "big", "a", "to" and "ran",
    // so W = 5.
    for (const row& r : {row{0, 2, {0, 4, 4}},  // of, the, two, dogs: "of" not counted in W
                         row{5, 2, {3, 8, 6}},  // two dogs | ran | to a big
                         row{9, 3, {5, 9, 5}},  // ran to a big | house: the end of the text
                         row{4, 1, {3, 5, 3}}}) {
        SCOPED_TRACE(r.anchor);
        const context_window w = anchor_window(tokens(t), r.anchor, r.wide);
        EXPECT_EQ(w.first, r.expected.first);
        EXPECT_EQ(w.last, r.expected.last);
        EXPECT_EQ(w.length, r.expected.length);
    }
}

TEST_F(AnchorWindow, AWideSettingNeverMakesTheWindowLongerThanTheMatchRing) {
    std::string text;
    for (int i = 0; i < 600; ++i) text += "word the ";
    marked_text t(text);
    // Every second word is an article and costs no width, so 200 words to the right alone would
    // span about 400 tokens.
    const context_window w = anchor_window(tokens(t), 300, 200);
    EXPECT_EQ(w.length, MATCH_RING);
    // The text has no "of", so W and the number of tokens must agree.
    EXPECT_EQ(w.last - w.first + 1, MATCH_RING);
}

// The ending goes with a straight apostrophe as well as with \x92, the curly one of Windows-1251.
// Some words keep theirs whole, and an article or "of" gives an empty key, whatever its capitals.
TEST_F(AnchorWindow, ASingleWordLosesItsPossessiveEnding) {
    for (const auto& [word, key] :
         std::initializer_list<std::pair<const char*, const char*>>{{"James's", "James"},
                                                                    {"James\x92s", "James"},
                                                                    {"it's", "it's"},
                                                                    {"that's", "that's"},
                                                                    {"dogs'", "dogs"},
                                                                    {"Al's", "Al's"},
                                                                    {"cats", "cats"},
                                                                    {"the", ""},
                                                                    {"Of", ""}}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(single_word_key(word), key);
    }
}

TEST_F(AnchorWindow, PhrasesGiveTheirCandidatesAndAreMarked) {
    // A phrase key joins its words with underscores and keeps the comma. The capital in "Google"
    // does not hinder the match with the lower-case key.
    file("c_c11", "red,_wine", "червено вино");
    file("c_c11", "google", "Гугъл");
    marked_text t("red, wine from Google");
    const std::vector<std::string> c = candidates_of(t);
    // The words of the window stand beside the words of the translations, where "червено вино" is
    // split into two. The order ignores case, so "Google" comes between "from" and "red".
    EXPECT_EQ(
        c, (std::vector<std::string>{"from", "Google", "red", "wine", "вино", "Гугъл", "червено"}));
    // The mark covers the comma and the blank inside the phrase. "Google" was found too, but a
    // single word gets no mark.
    EXPECT_EQ(marked_runs(t.pane), (Runs{"red, wine:u"}));
}

TEST_F(AnchorWindow, APhraseWithAnEmptyValueStopsTheShorterOnesAtItsStart) {
    file("c_c11", "ice_cream");
    file("c_c11", "ice", "лед");
    file("c_c11", "cream", "сметана");
    marked_text t("ice cream");
    const std::vector<std::string> c = candidates_of(t);
    // The longer phrase is found first and, even without a value, ends the search at "ice". The
    // next start, "cream", is looked up as usual.
    EXPECT_EQ(std::count(c.begin(), c.end(), "лед"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "сметана"), 1);
    // Without a translation the phrase is not marked either.
    EXPECT_EQ(marked_runs(t.pane), Runs{});
}

TEST_F(AnchorWindow, LongerPhrasesAreColouredUnlessOnlyTwoWordsAreLookedUp) {
    file("c_c11", "big_red_house", "голяма къща");
    marked_text t("a big red house");
    candidates_of(t);
    // In a phrase of three words the first letter of each word is coloured and underlined and its
    // other letters are coloured. The blanks between the words stay plain.
    EXPECT_EQ(marked_runs(t.pane), (Runs{"b:319F71u", "ig:319F71", "r:319F71u", "ed:319F71",
                                         "h:319F71u", "ouse:319F71"}));
    gl_CORPUS_MAXTWO = 1;
    // A fresh text is needed here, since the first pane already carries marks.
    marked_text two("a big red house");
    const std::vector<std::string> c = candidates_of(two);
    EXPECT_EQ(marked_runs(two.pane), Runs{});
    EXPECT_EQ(std::count(c.begin(), c.end(), "къща"), 0);
}

}  // namespace
