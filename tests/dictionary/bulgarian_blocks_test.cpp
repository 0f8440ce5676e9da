// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian road of the word lookup on the start folder the build makes, with the citations
// recorded and the corpus searches read from the statuses they leave in the text window's label:
// the order and switches of the blocks, the form loops, the fallback to the indefinite form, the
// article's pane and the bulk lines.
#include "dictionary/bulgarian_blocks.h"

#include "dictionary/lookup_hooks.h"
#include "dictionary/selection_lookup.h"
#include "foundation/files/run_counter.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "session/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/files.h"
#include "tests/support/pane_runs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::pane_lines;
using test::u8;
using test::u8_of_cp;
using strings = std::vector<std::string>;

void reset_everything() { reset_session_state(); }

// One recorded call of a citation search. The Bulgarian hook stores the label and the heading
// joined by "|"; the English one uses the label field to tell which pane it was given.
struct call {
    std::string what;
    std::string word;
    std::string label;  // the text window's label at the call
};

// The recording lambdas capture nothing and reach the list through this function. It outlives a
// test, so SetUp empties it, and a test that compares two lookups must empty it in between.
std::vector<call>& calls() {
    static std::vector<call> c;
    return c;
}

std::string label_now() { return platform::is_window(hBigLabel) ? u8(hBigLabel->caption()) : ""; }

// The text window's label, keeping every caption it was given.
struct recording_label : platform::Window {
    recording_label(platform::Window* parent, int id)
        : platform::Window(parent, id, platform::Kind::label) {}
    // The base window keeps only its latest caption, and a lookup overwrites the label many times,
    // so each text is stored before it is passed on.
    void set_caption(std::u16string_view text) override {
        captions.push_back(u8(text));
        platform::Window::set_caption(text);
    }
    std::vector<std::string> captions;
};

class BulgarianBlocks : public test::StateTest<reset_everything> {
protected:
    // Hides the suite-wide set-up inherited from the base, so nothing is prepared once for all
    // tests; SetUp does the whole start for each of them.
    static void SetUpTestSuite() {}
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        // The start folder must be the current one before the session starts. The old folder is
        // kept for TearDown, since the current folder belongs to the whole process and would
        // otherwise carry over into later tests.
        fs::current_path(SLOVO_START_FOLDER);
        start_without_windows();
        calls().clear();
        // The global handles name the same objects that windows() hands over, so code going by
        // either route writes to the panes the tests read.
        hBig = &big_;
        hBigReRight = &right_;
        hBigReLeft = &left_;
        hBigReBot = &bottom_;
        hBigLabel = &label_;
        // The label is read inside the call because later steps overwrite it. The hook writes to
        // no pane and answers 0, so what the panes show comes from the blocks themselves.
        lookup_hook.search_BG_in_bulk = [](std::string_view w, const citation_panes&,
                                           std::string_view heading, std::uint32_t) {
            calls().push_back({"citations", u8_of_cp(w), label_now() + "|" + std::string(heading)});
            return 0;
        };
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }
    // No machine translation or info window is given here; tests that need one add it to the
    // returned structure.
    lookup_windows windows() {
        return text_window_lookup(&big_, &right_, &left_, &bottom_, &label_, nullptr);
    }
    // Blocks and citations both go to the bottom pane. The source pane only picks the lookup
    // source: left_ means the left text pane, and any other pointer counts as the right one.
    void blocks(const char* utf8_key, platform::Pane* source) {
        lookup_panes panes;
        panes.primary = panes.citation = &bottom_;
        print_bulgarian_blocks(
            cp(utf8_key), source == &left_ ? LookupSource::text_left : LookupSource::text_right,
            windows(), panes, false);
    }
    // The words the corpus-set searches were run for, from the label: each search shows
    // "(ESC to cancel) <word> ..." for the sets it walks and ends on "DONE! (<hits>)".
    strings corpus_words() const {
        // Rebuilds the searches from the captions. The word starts after the 16 characters of
        // "(ESC to cancel) " and runs to the next blank. A search may show many such captions, but
        // its word is added only once, at "DONE! (".
        strings out;
        std::string word;
        for (const std::string& c : label_.captions) {
            constexpr std::string_view walking = "(ESC to cancel) ";
            if (c.starts_with(walking)) {
                word = c.substr(walking.size(), c.find(' ', walking.size()) - walking.size());
            } else if (c.starts_with("DONE! (")) {
                out.push_back(word);
                // Without this, a closing caption with no walking caption before it would repeat
                // the previous word; now it adds an empty one, which the comparisons show.
                word.clear();
            }
        }
        return out;
    }
    strings words_of(std::string_view what) const {
        strings out;
        for (const call& c : calls())
            if (c.what == what) out.push_back(c.word);
        return out;
    }
    // The pane's text without the stress marks the paradigms carry.
    std::string bottom_text() const {
        // Paradigm forms carry a ` at the stressed vowel, which would keep a plain search for
        // "котките" from finding them.
        std::string text = u8(bottom_.text());
        std::erase(text, '`');
        return text;
    }

    // The parent is declared first because the panes and the label take its address when they are
    // built; members are destroyed in reverse order, so it also goes last.
    platform::Window big_;
    platform::MemoryPane right_{&big_, 1171};
    platform::MemoryPane left_{&big_, 1172};
    platform::MemoryPane bottom_{&big_, 1170};
    recording_label label_{&big_, 1207};

private:
    fs::path outer_;
};

TEST_F(BulgarianBlocks, AKnownNounShowsItsEntryParadigmSimilarWordsAndPronunciation) {
    gl_SEARCH_IN_C_BG = 1;
    blocks("котка", &right_);
    const std::string text = bottom_text();
    // These inflected forms are not contained in the key, so an echo of the looked-up word alone
    // cannot satisfy the check.
    for (const char* form : {"котката", "котки", "котките"})
        EXPECT_NE(text.find(form), std::string::npos) << form << "\n" << text;
    // Only the corpus-set switch is on, without the one for all forms, so the word as selected is
    // searched and nothing else.
    EXPECT_EQ(corpus_words(), (strings{"котка"}));
}

TEST_F(BulgarianBlocks, TheLeftPaneShowsNoParadigmsSimilarWordsOrCorpusSearch) {
    gl_SEARCH_IN_C_BG = 1;
    blocks("котка", &right_);
    const std::string from_right = bottom_text();
    // The pane, the recorded calls and the captions all keep what the first lookup left, so all
    // three are emptied before the same key is looked up from the left pane.
    bottom_.set_text(u"");
    calls().clear();
    label_.captions.clear();
    blocks("котка", &left_);
    const std::string from_left = bottom_text();
    // "котките" serves as the sign of a paradigm: the noun test finds it for the right pane.
    EXPECT_EQ(from_left.find("котките"), std::string::npos) << from_left;
    EXPECT_LT(from_left.size(), from_right.size());
    EXPECT_TRUE(corpus_words().empty());
}

TEST_F(BulgarianBlocks, AMisspeltWordGetsSuggestionsAndNoParadigm) {
    blocks("коткаа", &right_);
    const std::string text = bottom_text();
    EXPECT_NE(text.find("котка"), std::string::npos) << text;
    EXPECT_EQ(text.find("котките"), std::string::npos) << text;
}

// The three switches turn on the corpus sets, the search of all forms and the citations. Each form
// then gets one corpus search and one citation call, and the two lists are checked against each
// other.
TEST_F(BulgarianBlocks, AVerbIsSearchedInItsPresentAoristAndFirstParticipleForms) {
    gl_SEARCH_IN_C_BG = 1;
    gl_SEARCH_ALL_BG_FORMS = 1;
    gl_SEARCH_IN_BULK_BG = 1;
    blocks("пиша", &right_);
    const strings corpus = corpus_words();
    ASSERT_FALSE(corpus.empty());
    EXPECT_EQ(corpus[0], "пиша");
    // The number of forms is held between bounds, not fixed. Only the first place is pinned: the
    // selected word comes first and is not searched again among its forms.
    EXPECT_GE(corpus.size(), 10u);
    EXPECT_LE(corpus.size(), 17u);
    for (std::size_t i = 1; i < corpus.size(); ++i) EXPECT_NE(corpus[i], "пиша");
    // One bullet more per form in the label of each form's citations.
    int n = 0;
    for (const call& c : calls()) {
        if (c.what != "citations" || c.word == "пиша") continue;
        // The form number decides the bullets expected: one in the label of the first form's
        // citations, three in that of the third.
        ++n;
        const std::string bullets = [&] {
            std::string b;
            for (int i = 0; i < n; ++i) b += "•";
            return b;
        }();
        EXPECT_NE(c.label.find(bullets + "|-------google citations (form) ------"),
                  std::string::npos)
            << c.label;
    }
    // The forms counted plus the selected word itself must equal the corpus searches, so no form
    // gets one kind of search without the other.
    EXPECT_EQ(n + 1, static_cast<int>(corpus.size()));
    // The closing text is "Done!", in other letters than the "DONE! (" that ends one corpus
    // search, so corpus_words does not take it for another search.
    EXPECT_EQ(label_now(), "Done!");
}

TEST_F(BulgarianBlocks, AnArticledNounWithoutHitsIsSearchedInItsIndefiniteForm) {
    gl_SEARCH_IN_C_BG = 1;
    gl_SEARCH_IN_BULK_BG = 1;
    blocks("котката", &right_);
    // The articled form is tried first, as selected, and then the indefinite one. Citations follow
    // the same order, and "(2)" in the heading marks the second round.
    EXPECT_EQ(corpus_words(), (strings{"котката", "котка"}));
    ASSERT_EQ(words_of("citations"), (strings{"котката", "котка"}));
    EXPECT_NE(calls().back().label.find("|------google citations (2) -----"), std::string::npos);
}

TEST_F(BulgarianBlocks, TheArticleGoesToTheInfoWindowOrElseTheMachineTranslationPane) {
    // A ready-made article of the key in the data folder.
    const test::TempFolder data{"bg_articles"};
    // Points the data folder at the temporary one, where the article is written below. The file,
    // an entry in the list of articles and the option are all set up before the first call.
    dir_alt = data.path().u16string();
    fs::create_directories(data.path() / "rtf_bg_new");
    // The file name is the Cyrillic key, while the body says "kotka" in Latin letters, so finding
    // that word in a pane can only come from the article's content.
    test::write_file(data.path() / "rtf_bg_new" / fs::path(u8"котка.rtf"),
                     "{\\rtf1\\ansi kotka\\par}");
    test::TestList index;
    index.add(cp("котка"), "0");
    index.install(b_glob[LIST_B_BULGARIAN_RTF]);
    OP[OPT_LOAD_BULGARIAN_RTF].value = 1;
    const std::string key = cp("котка");
    lookup_windows w = windows();
    platform::Window machine, info;
    platform::MemoryPane machine_pane(&machine), info_top(&info);
    // Whether the pane was given the article since last asked.
    const auto shown = [](platform::MemoryPane& pane) {
        const bool there = pane.text().find(u"kotka") != std::u16string::npos;
        pane.set_text(u"");
        return there;
    };
    // With neither window given, the call only has to return without writing through the missing
    // panes.
    print_bg_rtf_article(key, LookupSource::text_right, w);  // no window to show it in
    w.machine = &machine;
    w.machine_pane = &machine_pane;
    print_bg_rtf_article(key, LookupSource::text_right, w);
    EXPECT_TRUE(shown(machine_pane));
    print_bg_rtf_article(key, LookupSource::machine, w);
    EXPECT_FALSE(shown(machine_pane)) << "never into its own source";
    // From here on both windows are present, and the info window takes the article.
    w.info = &info;
    w.info_top = &info_top;
    print_bg_rtf_article(key, LookupSource::text_right, w);
    EXPECT_TRUE(shown(info_top));
    print_bg_rtf_article(key, LookupSource::text_left, w);
    EXPECT_FALSE(shown(info_top)) << "from the left pane only with a switch on";
    gl_STRESS_MODE = 1;
    print_bg_rtf_article(key, LookupSource::text_left, w);
    EXPECT_TRUE(shown(info_top));
    // The machine pane was last emptied before the info window was added, so this covers all three
    // calls since: none of them wrote the article there as well.
    EXPECT_FALSE(shown(machine_pane));
}

// Only a selection in the text pane whose blocks go to the info window's bottom pane brings up the
// English of the corpus-set hits: every hit's in the top pane, the first one's citations below.
TEST_F(BulgarianBlocks, TheSetHitsFromTheTextPaneBringUpTheirEnglishInTheInfoWindow) {
    gl_SEARCH_IN_C_BG = 1;
    gl_SEARCH_IN_BULK_EN = 1;
    gl_SEARCH_IN_BULK_FORCED = 1;
    // Answers 1 where the Bulgarian hook answers 0, and notes whether the citations were sent to
    // the text window's bottom pane.
    lookup_hook.search_EN_in_bulk = [](std::string_view w, const citation_panes& panes,
                                       std::string_view, std::string_view, std::uint32_t) {
        calls().push_back(
            {"english citations", u8_of_cp(w), panes.output == hBigReBot ? "bottom" : ""});
        return 1;
    };
    platform::Window info;
    platform::MemoryPane info_top(&info), info_bottom(&info);
    lookup_windows w = windows();
    w.info = &info;
    w.info_top = &info_top;
    w.info_bottom = &info_bottom;
    // The two roles are split here: the blocks go to the info window's bottom pane and the
    // citations to the text window's. The blocks() helper uses one pane for both, so this test
    // calls the function directly.
    lookup_panes panes;
    panes.primary_is = LookupPane::info_bottom;
    panes.primary = &info_bottom;
    panes.citation = &bottom_;
    print_bulgarian_blocks(cp("котка"), LookupSource::text_right, w, panes, false);
    const strings english = words_of("english citations");
    ASSERT_EQ(english.size(), 1u) << "the first hit's citations only";
    EXPECT_EQ(calls().back().label, "bottom");
    const std::string top = u8(info_top.text());
    EXPECT_NE(top.find(english[0]), std::string::npos) << top;
    // The key handed to the citations may hold "_" where the hit line shows a blank, as "a_b" for
    // "a b", so it is converted before the search. The top pane is searched for the unconverted
    // key.
    std::string shown_key = english[0];
    std::replace(shown_key.begin(), shown_key.end(), '_', ' ');
    EXPECT_NE(u8(info_bottom.text()).find(": " + shown_key + " "), std::string::npos)
        << "the first hit line names the key";

    info_top.set_text(u"");
    calls().clear();
    // The same key and panes with another source: a selection in the info window's own top pane
    // must not bring up the English, nor overwrite the text it was made in.
    print_bulgarian_blocks(cp("котка"), LookupSource::info_top, w, panes, false);
    EXPECT_TRUE(words_of("english citations").empty());
    EXPECT_TRUE(info_top.text().empty()) << u8(info_top.text());
}

TEST_F(BulgarianBlocks, TheBulkLinesOfTheReversedDictionary) {
    test::TestList sorted{{"котка", "cat"}};
    sorted.install(b_glob[LIST_B_BULGARIAN_ENGLISH]);
    // The unsorted list keeps its file order.
    const std::string keep[] = {cp("коте"), "cat", cp("куче"), "dog", cp("котка"), "CAT"};
    // The records point into keep, and the global list points at the records, so both must stay
    // alive and unmoved until the lookup is done.
    std::vector<arl_rec> unsorted{{keep[0].c_str(), keep[1].c_str()},
                                  {keep[2].c_str(), keep[3].c_str()},
                                  {keep[4].c_str(), keep[5].c_str()}};
    b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED].items = unsorted.data();
    b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED].count = 3;
    gl_SEARCH_BG_IN_UNSORTED = 1;
    // The type and similar-word blocks are switched off before the last four lines of the pane are
    // compared with the bulk lines.
    gl_PRINT_BG_TYPE = 0;
    gl_PRINT_BG_SIMILAR = 0;
    blocks("котка", &right_);
    const strings lines = pane_lines(bottom_);
    ASSERT_GE(lines.size(), 4u);
    // The numbers are places in the unsorted list, counted from 0: "коте" is entry 0 and "котка"
    // entry 2. Entry 1, "куче", is left out, and the numbering keeps the gap.
    EXPECT_EQ(strings(lines.end() - 4, lines.end()),
              (strings{"bulk: котка cat", "", "0. коте cat", "2. котка CAT"}));
    // The colours set the exact entry apart: "2. котка" is one run, number and word together,
    // while for "коте" the number, the word and the translation are three runs in different
    // colours.
    const strings runs = test::pane_runs(bottom_);
    for (const char* run : {"FF3800:bulk: котка cat", "FF3800:0.", "010101: коте", "878787: cat",
                            "FF3800:2. котка", "00007F: CAT"})
        EXPECT_TRUE(test::has_run(runs, run)) << run << "\n" << testing::PrintToString(runs);
}

}  // namespace
