// SPDX-License-Identifier: GPL-2.0-or-later
// The runs of words a checked text shares with the corpus, marked in its pane: phrases of the
// corpus sets, sentences of the sentence tables, keys of the dictionary list, and the Bulgarian
// pairs of the two- and three-word stress table.
#include "corpus/sets/collocations.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "stress/context/preferred_stress.h"
#include "tests/corpus/corpus_marks.h"
#include "tests/corpus/mini_catalogue.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::marked_runs;
using test::marked_text;
using Runs = std::vector<std::string>;

// Checks which word runs get marked in an in-memory pane when the consecutive-word colouring runs
// over a text in windows of n words. A test first installs phrases, sentences or dictionary keys
// in global tables, then builds a marked_text, which fills both the pane and the one shared small
// token array, and compares the runs read back from the pane. A new marked_text refills that
// array, so an earlier one can no longer be coloured. The stress fixture adds stress entries and
// the option that governs their colouring.
class TestSentences {
public:
    explicit TestSentences(std::initializer_list<const char*> keys) {
        for (const char* k : keys) keys_.emplace_back(cp(k));
    }
    void install(cs_glob_rec& d) {
        records_.clear();
        // The records point into the strings of keys_, so they are built only once all keys are in
        // place, and this object must outlive the use of the table.
        for (const std::string& k : keys_) records_.push_back({k.c_str(), "x", 0, 0});
        std::stable_sort(records_.begin(), records_.end(), sort_less<cmp_alpha3<arl3_rec>>{});
        d.items = records_.data();
        d.count = static_cast<std::int32_t>(records_.size());
    }

private:
    std::deque<std::string> keys_;
    std::vector<arl3_rec> records_;
};

class Collocations : public test::MiniCatalogue {
protected:
    void SetUp() override {
        MiniCatalogue::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
    }
    void sentences(cs_array& family, std::initializer_list<const char*> keys) {
        tables_.emplace_back(keys).install(family[0]);
    }
    static Runs colour(const marked_text& t, int n, std::uint32_t colour, bool marks = true) {
        // The callers' panes are not const objects; the const reference only lets temporaries be
        // passed, so the cast is valid. Earlier marks are not cleared: a second call on the same
        // text adds to them.
        color_consecutive_words(const_cast<platform::MemoryPane*>(&t.pane), t.first(), t.end(), n,
                                colour, marks);
        return marked_runs(t.pane);
    }

    // A deque leaves its elements where they are when it grows at the end, so the record pointers
    // handed to the global tables stay valid while further tables are added.
    std::deque<TestSentences> tables_;
    std::deque<test::TestList> lists_;
};

TEST_F(Collocations, PhrasesOfTheSetsAreUnderlinedOrColouredWithoutTheLastLetters) {
    file("c_c11", "ice_cream", "сладолед");
    file("c_c12", "big_red_house", "голяма червена къща");
    marked_text t("we like ice cream and the big red house.");
    EXPECT_EQ(colour(t, 2, 0x009800), (Runs{"ice cream:u"}));
    // The first run is left over from the two-word pass above. In the three-word window each word
    // goes without its last letter, big as bi and house as hous, and only the first is italic.
    EXPECT_EQ(colour(t, 3, 0x00C000),
              (Runs{"ice cream:u", "bi:00C000i", "re:00C000", "hous:00C000"}));
    // A stop between the words, a word that is not Latin, and too short a text are no windows.
    for (const char* text : {"ice. cream", "ice-cream", "ice", "ice крем"}) {
        SCOPED_TRACE(text);
        marked_text other(text);
        EXPECT_EQ(colour(other, 2, 0x009800), Runs{});
    }
    // A comma and a line end between the words are read across: the key keeps the comma.
    file("c_c13", "red,_wine", "червено вино");
    marked_text comma("red, wine\rice\rcream");
    EXPECT_EQ(colour(comma, 2, 0x009800), (Runs{"red, wine:u", "ice\rcream:u"}));
}

TEST_F(Collocations, ALongTextLooksInTheSameSetsAsAShortOne) {
    file("c_c11", "ice_cream", "сладолед");
    file("hard", "red_wine");
    std::string text;
    for (int i = 0; i < 800; ++i) text += "one two ";
    marked_text t(text + "red wine ice cream");
    // 800 rounds give 1,600 words and the last four make 1,604. Without this check a shorter token
    // array would let the test pass without covering the long case.
    ASSERT_GT(t.end() - t.first(), 1'500);
    EXPECT_EQ(colour(t, 2, 0x009800), (Runs{"ice cream:u"}));
    EXPECT_EQ(colour(marked_text("red wine ice cream"), 2, 0x009800), (Runs{"ice cream:u"}));
}

TEST_F(Collocations, TheMarkAfterASentenceChoosesItsTable) {
    sentences(cs_glob, {"close_the_door_now", "go_home"});
    const Runs bold4{"clos:FF552Abi", "th:FF552Ab", "doo:FF552Ab", "no:FF552Ab"};
    EXPECT_EQ(colour(marked_text("close the door now."), 4, 0xFF552A), bold4);
    EXPECT_EQ(colour(marked_text("close the door now;"), 4, 0xFF552A), bold4);
    EXPECT_EQ(colour(marked_text("close the door now?"), 4, 0xFF552A), Runs{});
    EXPECT_EQ(colour(marked_text("close the door now"), 4, 0xFF552A), Runs{});
    // A two-word sentence is bold and underlined over its whole length and ignores the colour
    // passed; the bold sets it apart from a set phrase, which is only underlined.
    EXPECT_EQ(colour(marked_text("go home."), 2, 0x009800), (Runs{"go home:bu"}));
    sentences(csq_cust_glob, {"close_the_door_now"});
    EXPECT_EQ(colour(marked_text("close the door now?"), 4, 0xFF552A), bold4);
    // "!" reads the exclamation tables only; "." falls back on them.
    sentences(cse_glob, {"stop_it"});
    EXPECT_EQ(colour(marked_text("stop it!"), 2, 0), (Runs{"stop it:bu"}));
    EXPECT_EQ(colour(marked_text("stop it."), 2, 0), (Runs{"stop it:bu"}));
    EXPECT_EQ(colour(marked_text("go home!"), 2, 0), Runs{});
}

TEST_F(Collocations, ADictionaryKeyMakesCharactersFromTheFirstWordsSecondBold) {
    lists_
        .emplace_back(std::initializer_list<std::pair<const char*, std::optional<const char*>>>{
            {"ice_cream", "сладолед"}, {"big_red_house", "x"}})
        .install(b_glob[LIST_B_ENGLISH_BULGARIAN]);
    // The bold stretch differs with the window: one character, the c of ice, for two words, and
    // two, the ig of big, for three. The colour passed does not show.
    EXPECT_EQ(colour(marked_text("ice cream"), 2, 0x009800), (Runs{"c:b"}));
    EXPECT_EQ(colour(marked_text("a big red house"), 3, 0x00C000), (Runs{"ig:b"}));
}

TEST_F(Collocations, WithMarksOffNothingIsMarked) {
    file("c_c11", "ice_cream", "сладолед");
    sentences(cs_glob, {"ice_cream"});
    marked_text t("ice cream.");
    EXPECT_EQ(colour(t, 2, 0x009800, false), Runs{});
}

class StressCollocations : public Collocations {
protected:
    void SetUp() override {
        Collocations::SetUp();
        gl_STRESS_COLORING_CONCAT = 1;
    }
    // A key starts with the position of its target word: 2на_мен is about мен. The value spells
    // that word with a backtick before the stressed letter, and characters in front, such as ##,
    // choose the marking.
    void concat(std::initializer_list<std::pair<const char*, std::optional<const char*>>> lines) {
        lists_.emplace_back(lines).install(b_glob[LIST_B_STR_CONCAT_NO]);
    }
    void problem(const char* word) {
        lists_
            .emplace_back(std::initializer_list<std::pair<const char*, std::optional<const char*>>>{
                {word, std::nullopt}})
            .install(b_glob[LIST_B_S3_PROBLEM]);
    }
    static Runs colour_stress(const marked_text& t, int n) {
        color_consecutive_words_stress(const_cast<platform::MemoryPane*>(&t.pane), t.first(),
                                       t.end(), n, 0x009800);
        return marked_runs(t.pane);
    }
    static std::string hex(std::uint32_t c) {
        char out[16];
        std::snprintf(out, sizeof out, "%06X", static_cast<unsigned>(c));
        return out;
    }
};

TEST_F(StressCollocations, AFlaggedTargetIsBoldByItsListAndItsStressedLetterMarked) {
    concat({{"2на_мен", "##м`ен"}});
    problem("мен");
    const std::string letter =
        "е:" + hex(is_preferred_stress(cp("м`ен")) != 0 ? 0xFF8CAD : 0x888888) + "b";
    const Runs detailed{"на:i", "м:2A00FFb", letter, "н:2A00FFb"};
    EXPECT_EQ(colour_stress(marked_text("дай на мен"), 2), detailed);
    // The separators are given token by token: ",- " and ",+" still count as tightly joined, while
    // the full stop and the double space below do not.
    EXPECT_EQ(colour_stress(marked_text({{"", "на"}, {",- ", "мен"}}), 2), detailed);
    EXPECT_EQ(colour_stress(marked_text({{"", "на"}, {",+", "мен"}}), 2), detailed);
    // Not tightly joined: only underlined, the first word italic.
    EXPECT_EQ(colour_stress(marked_text("на. мен"), 2), (Runs{"на:iu", "мен:u"}));
    EXPECT_EQ(colour_stress(marked_text("на  мен"), 2), (Runs{"на:iu", "мен:u"}));
}

TEST_F(StressCollocations, SomeValuesAndStressedTargetsLeaveTheWindowUnmarked) {
    for (const char* value : {"#м`ен", "@@м`ен"}) {
        SCOPED_TRACE(value);
        concat({{"2на_мен", value}});
        EXPECT_EQ(colour_stress(marked_text("на мен"), 2), Runs{});
    }
    // This value does mark a plain на мен, as the next test shows, so the empty results below come
    // from the stress written in the text, the one-word window and the missing word.
    concat({{"2на_мен", "м`ен"}});
    EXPECT_EQ(colour_stress(marked_text("на м`ен"), 2), Runs{});
    EXPECT_EQ(colour_stress(marked_text("на мен"), 1), Runs{});
    EXPECT_EQ(colour_stress(marked_text("мен"), 2), Runs{});
}

TEST_F(StressCollocations, AnUnflaggedValueTakesTheWindowColourOnlyWithConcatColouring) {
    concat({{"2на_мен", "м`ен"}, {"1дай_на_мен", "1д`ай"}});
    const bool preferred = is_preferred_stress(cp("м`ен")) != 0;
    const std::string window = hex(preferred ? 0xFFAA00 : 0x009800);
    const std::string letter = "е:" + hex(preferred ? 0x2AAAFF : 0xFF0099) + "b";
    EXPECT_EQ(colour_stress(marked_text("на мен"), 2),
              (Runs{"на:" + window + "i", "м:" + window, letter, "н:" + window}));
    gl_STRESS_COLORING_CONCAT = 0;
    EXPECT_EQ(colour_stress(marked_text("на мен"), 2), Runs{});
    // A value that begins with a condition digit is only underlined.
    EXPECT_EQ(colour_stress(marked_text("дай на мен"), 3), (Runs{"дай:iu", "на:u", "мен:u"}));
}

}  // namespace
