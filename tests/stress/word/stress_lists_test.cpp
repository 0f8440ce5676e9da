// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/stress_lists.h"

#include "foundation/base/options.h"
#include "platform/memory_pane.h"
#include "stress/word/hooks.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

// Fills small stress lists with known words and checks what each lookup makes of them: the record
// found, the labelled text, the colour and the offsets of stressed vowels. The first fixture
// covers the order in which lists are asked, the main word list, and the difference between user
// and maintainer mode. The second prints whole lines into a memory pane and reads back text and
// colour runs. Its last test puts one word into one list at a time and sends it through the
// lookups in both modes. Message boxes are checked as well, since some bad entries report
// themselves that way.
class StressLookups : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        load(
            "чета 145az\nвчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги 188\nникога "
            "188\nкъде 188\n");
        // The stress file is keyed by lemma and type joined with an underscore, matching the
        // loaded line "чета 145az". The main list below holds the bare word, so its stress has to
        // come from here.
        lists_.put(LIST_B_STRESS_FILE3, {{"чета_145az", "чет`а"}});
        lists_.put(LIST_B_BULGARIAN, {{"чета", "1"}, {"вчера", "2"}, {"липсва", "3"}});
        // "дума" is also in the log2 list with the other vowel stressed, so the answer shows which
        // list was used. "празно" has a record but no value.
        lists_.put(LIST_B_S_SINGLE, {{"дума", "д`ума"}, {"да", "д`а"}, {"празно", std::nullopt}});
        lists_.put(LIST_B_S_LOG2, {{"дума", "дум`а"}, {"друга", "друг`а"}});
        lists_.put(LIST_B_S_NOT_FOUND, {{"сянка", "с`янка"}});
        lists_.put(LIST_B_S_ALT, {{"алт", "`алт"}});
        lists_.put(LIST_B_S_MISSPELLING, {{"грешка", "гр`ешка"}});
        lists_.put(LIST_B_S_SF, {{"по-смели", "п`о-см`ели"}, {"абв", "абв`"}});
        lists_.put(LIST_B_AUDIO_REPLACE, {{"ооо", "ооо"}, {"ааа", "а`аа"}});
        lists_.put(LIST_B_BULGARIAN_NEW, {{"нова", "1"}});
        lists_.put(LIST_B_S3_PREFER, {{"ти5ти", "т`и5ти"}});
    }
    // Both values have to agree: with the registration key at 4711 and the code at 0, the last
    // test of this file still expects user results.
    void maintainer() {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
    }
    // Keeps three outcomes apart: no record, a record without a value, and a value.
    static std::string value(const arl_rec* r) {
        return r == nullptr ? "none" : r->value == nullptr ? "no value" : u8_of_cp(r->value);
    }
    static std::string setname(const char* word, int want_length) {
        // The old content shows whether a lookup that finds nothing clears its output: "нищо" must
        // give an empty string, not "stale".
        std::string out = "stale";
        // The returned length is that of the stressed form without its label, 5 for "д`ума
        // (single)". For a word not found it is the length of the word itself, 4 for "нищо".
        EXPECT_EQ(stress_plus_setname(cp(word), out), want_length) << word;
        return u8_of_cp(out);
    }
    static std::string setname2(const char* word, int want_length) {
        std::string out = "stale";
        EXPECT_EQ(stress_plus_setname2(cp(word), out), want_length) << word;
        return u8_of_cp(out);
    }
    // first and second are positions in the word without marks, -1 where there is none. In
    // "п`о-см`ели" the marks stand at 1 and 6; taking off the one mark before the second gives 1
    // and 5.
    struct painted {
        std::uint32_t colour;
        int first;
        int second;
        bool operator==(const painted&) const = default;
    };
    static painted paint(const char* word) {
        painted p{};
        get_char_color_and_offset(cp(word), p.colour, p.first, p.second);
        return p;
    }
};

TEST_F(StressLookups, FirstListInEachOrderWins) {
    EXPECT_EQ(value(is_in_stress_sets(cp("дума"))), "д`ума");
    EXPECT_EQ(value(is_in_stress_sets_NO_LOG(cp("дума"))), "д`ума");
    EXPECT_EQ(setname("дума", 5), "д`ума (single)");
    EXPECT_EQ(setname2("дума", 5), "single д`ума");
    // The offsets are filled in only while this switch is on; with it at 0 even a listed word gets
    // the plain colour and -1.
    gl_COLOR_STRESSED_VOWELS = 1;
    EXPECT_EQ(paint("дума"), (painted{0x2AAAFF, 1, -1}));
    // Only in a log: is_in_stress_sets finds it, the lookup without logs does not.
    EXPECT_EQ(value(is_in_stress_sets(cp("ДРУГА"))), "друг`а");
    EXPECT_EQ(is_in_stress_sets_NO_LOG(cp("друга")), nullptr);
    EXPECT_EQ(setname("друга", 6), "друг`а (log2)");
    // Outside maintainer mode a word found only in a log is painted like an unlisted one.
    EXPECT_EQ(paint("друга"), (painted{0x020202, -1, -1}));
    EXPECT_EQ(is_in_stress_sets(cp("нищо")), nullptr);
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(StressLookups, NotFoundListAndMaintainerMode) {
    EXPECT_EQ(value(is_in_stress_sets(cp("сянка"))), "с`янка");
    EXPECT_EQ(value(is_in_stress_sets_NO_LOG(cp("сянка"))), "с`янка");
    EXPECT_EQ(setname("сянка", 6), "с`янка (неоткрито у-е)");
    EXPECT_EQ(setname2("сянка", 6), "not_found с`янка");
    EXPECT_EQ(setname("алт", 4), "`алт (алтернат. форма)");
    gl_COLOR_STRESSED_VOWELS = 1;
    EXPECT_EQ(paint("сянка"), (painted{0x020202, -1, -1}));
    EXPECT_EQ(paint("грешка"), (painted{0x020202, -1, -1}));
    maintainer();
    // Maintainer mode leaves the colour of a not-found word plain but now reports its stressed
    // vowel; a misspelling gains both a colour and an offset.
    EXPECT_EQ(paint("сянка"), (painted{0x020202, 1, -1}));
    EXPECT_EQ(paint("грешка"), (painted{0xFF0099, 2, -1}));
    // The label changes with the mode too; the same word had the Bulgarian label before
    // maintainer() was called.
    EXPECT_EQ(setname("алт", 4), "`алт (alt)");
}

TEST_F(StressLookups, MainListAndClitics) {
    EXPECT_EQ(setname("чета", 5), "чет`а (бг)");
    EXPECT_EQ(setname2("чета", 5), "БГ чет`а");
    // "вчера" is in the main list but has no stress entry, so the word comes back unmarked and the
    // label says so.
    EXPECT_EQ(setname("вчера", 5), "вчера (бг без у-е)");
    EXPECT_EQ(setname2("вчера", 5), "БГ без у-е");
    // Only stress_plus_setname adds the clitic note; the second variant gives the same word
    // without it.
    EXPECT_EQ(setname("да", 3), "д`а (single) клитика");
    EXPECT_EQ(setname2("да", 3), "single д`а");
    EXPECT_EQ(setname("нищо", 4), "");
    EXPECT_EQ(setname("", 0), "");
    EXPECT_TRUE(test::boxes().empty());
    // A main-list word the full-form table does not know.
    EXPECT_EQ(setname("липсва", 6), "");
    // The box appears because "липсва" is in the main list while no form of it was loaded. The
    // second variant also returns nothing for it but stays silent, so the count remains 1.
    EXPECT_EQ(test::boxes(), std::vector<std::string>{"Oops!: DDD 8"});
    EXPECT_EQ(setname2("липсва", 6), "");
    EXPECT_EQ(test::boxes().size(), 1u);
}

TEST_F(StressLookups, SpeechListsAndNewWordsAfterTheStressLists) {
    // The value equals the word and so carries no mark, which the label reports; "ааа" below has a
    // mark and gets the list name alone.
    EXPECT_EQ(setname2("ооо", 3), "audio_replace без у-е ооо");
    EXPECT_EQ(setname2("ааа", 4), "audio_replace а`аа");
    EXPECT_EQ(setname2("нова", 4), "new");
    // stress_plus_setname does not ask the new-word list, so the same word that gave "new" gives
    // nothing here.
    EXPECT_EQ(setname("нова", 4), "");
}

TEST_F(StressLookups, CanFindStress) {
    EXPECT_EQ(can_find_stress(cp("сън")), 1);    // one syllable, in no list
    // The digit takes away the one-syllable shortcut, so such a word needs a list entry, as
    // "ти5ти" has in the next line.
    EXPECT_EQ(can_find_stress(cp("сън5")), 0);   // one syllable with a digit
    EXPECT_EQ(can_find_stress(cp("ти5ти")), 1);  // the preferred stresses
    EXPECT_EQ(can_find_stress(cp("вчера")), 1);
    EXPECT_EQ(can_find_stress(cp("друга")), 1);
    EXPECT_EQ(can_find_stress(cp("ли")), 1);
    EXPECT_EQ(can_find_stress(cp("нова")), 1);
    EXPECT_EQ(can_find_stress(cp("ооо")), 1);
    EXPECT_EQ(can_find_stress(cp("непозната")), 0);
}

TEST_F(StressLookups, ColourAndOffsets) {
    gl_COLOR_STRESSED_VOWELS = 0;
    EXPECT_EQ(paint("по-смели"), (painted{0x020202, -1, -1}));
    gl_COLOR_STRESSED_VOWELS = 1;
    EXPECT_EQ(paint("по-смели"), (painted{0x2AAAFF, 1, 5}));
    // The mark in "абв`" stands at index 3, past the last letter, so the offset is held at 2, the
    // last letter of the word.
    EXPECT_EQ(paint("абв"), (painted{0x2AAAFF, 2, -1}));  // the mark at the very end
    // Has to come before "празно", whose missing value brings up a box.
    EXPECT_TRUE(test::boxes().empty());
    // The record alone decides the colour; without a value there is no mark to find, so both
    // offsets stay -1.
    EXPECT_EQ(paint("празно"), (painted{0x2AAAFF, -1, -1}));
    EXPECT_EQ(test::boxes(),
              std::vector<std::string>{"Oops!: Comment missing in b_stress_XXX! празно"});
}

}  // namespace

namespace {

// Prints lines into a memory pane, which collects them, so that text and colours can be compared
// after several calls.
class StressLine : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        lists_.put(LIST_B_S_SINGLE, {{"мама", "м`ама"}, {"ли", "л`и"}, {"празно", std::nullopt}});
        lists_.put(LIST_B_S_DIAL, {{"чедо", "ч`едо"}});
        // Membership in a second list changes the label or adds a note: "чедо" becomes "dial+",
        // "кът" gets "+ synonym" and "мама" gets the form-of-address note.
        lists_.put(LIST_B_BULGARIAN_DIALECT, {{"чедо", "1"}});
        lists_.put(LIST_B_S_UNSORTED, {{"кът", "к`ът"}});
        lists_.put(LIST_B_BULGARIAN_SYNONYM, {{"кът", "ъгъл"}});
        lists_.put(LIST_B_S_NOT_FOUND, {{"сянка", "с`янка"}});
        lists_.put(LIST_B_BULGARIAN_OBRASHT, {{"мама", "1"}});
    }
    // The pane's text (UTF-8) and its colour runs as "colour:text".
    std::pair<std::string, std::vector<std::string>> shown() const {
        const platform::RichText rich = pane_.rich_text();
        std::vector<std::string> runs;
        std::uint32_t colour = 0;
        std::u16string run;
        // Runs one step past the last character, so that the final run is closed by the same code
        // as the others. The end test comes first in the condition because formats has no entry at
        // that index.
        for (std::size_t i = 0; i <= rich.text.size(); ++i) {
            if (i == rich.text.size() || (i > 0 && rich.formats[i].colour != colour)) {
                if (!run.empty()) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "%06X:", static_cast<unsigned>(colour));
                    runs.push_back(hex + test::u8(run));
                }
                run.clear();
                // Leaves before the reads below, which would go past the end of the text.
                if (i == rich.text.size()) break;
            }
            colour = rich.formats[i].colour;
            run += rich.text[i];
        }
        return {test::u8(rich.text), runs};
    }
    platform::MemoryPane pane_;
};

TEST_F(StressLine, LineWithAndWithoutRank) {
    EXPECT_EQ(print_stress_setname(&pane_, cp("мама")), 1);
    // The value in the corpus list is printed as the rank between the word and its stressed form.
    // The first line was printed without it, so the two lines differ only there.
    lists_.put(LIST_B_BULGARIAN_CORPUS, {{"мама", "42"}});
    EXPECT_EQ(print_stress_setname(&pane_, cp("мама")), 1);
    const auto [text, runs] = shown();
    EXPECT_EQ(text,
              "мама м`ама (single) (м`амЪ) (обръщение)\r"
              "мама 42 м`ама (single) (м`амЪ) (обръщение)\r");
    // The line end keeps the pane's own format.
    EXPECT_EQ(runs, (std::vector<std::string>{"020202:мама", "FF3800: м`ама ", "2A00FF:(single)",
                                              "878787: (м`амЪ) (обръщение)", "000000:\r",
                                              "020202:мама", "FF3800: 42 м`ама ", "2A00FF:(single)",
                                              "878787: (м`амЪ) (обръщение)", "000000:\r"}));
}

TEST_F(StressLine, LabelsAndNotes) {
    EXPECT_EQ(print_stress_setname(&pane_, cp("ли")), 1);
    EXPECT_EQ(print_stress_setname(&pane_, cp("чедо")), 1);
    EXPECT_EQ(print_stress_setname(&pane_, cp("кът")), 1);
    // Outside maintainer mode a word from the not-found list returns 0 and leaves no line, so the
    // text below has three lines for four calls.
    EXPECT_EQ(print_stress_setname(&pane_, cp("сянка")), 0);
    EXPECT_EQ(shown().first,
              "ли л`и (single) (л`и) (КЛИТИКА)\r"
              "чедо ч`едо (dial+) (ч`едо)\r"
              "кът к`ът (unsorted + synonym) (к`ът)\r");
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    EXPECT_EQ(print_stress_setname(&pane_, cp("сянка")), 1);
    // The three earlier lines are still in the pane, so only its end is compared.
    EXPECT_TRUE(shown().first.ends_with("сянка с`янка (not_found) (с`янкЪ)\r"));
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(StressLine, RecordWithoutValue) {
    // Both words return 0 and print nothing, but only the record without a value brings up a box,
    // which names the list and the word.
    EXPECT_EQ(print_stress_setname(&pane_, cp("празно")), 0);
    EXPECT_EQ(print_stress_setname(&pane_, cp("нищо")), 0);
    EXPECT_EQ(shown().first, "");
    EXPECT_EQ(test::boxes(), std::vector<std::string>{"Oops!: Comment missing in single! празно"});
}

// A list left out of one lookup, or given another list's label or colour there, shows here: each
// list alone holds the word, and every lookup says what it makes of it, in and out of maintainer
// mode.
TEST_F(StressLine, EachListThroughEachLookup) {
    using paint = std::pair<std::uint32_t, int>;  // the colour and the first stressed vowel
    // One row per list: whether each of the two set lookups sees it, the text of both label
    // variants, then the paint and the printed line for each mode. An empty string means that the
    // lookup gives nothing for that list.
    struct row {
        const char* name;
        int list;
        bool in_sets;
        bool in_sets_no_log;
        const char* setname;
        const char* setname2;
        paint painted;
        paint maintainer_painted;
        // The colour of the stressed form and the label of print_stress_setname; "" prints none.
        const char* printed;
        const char* maintainer_printed;
    };
    // The result for a word that is not to be highlighted: plain text colour and no vowel.
    const paint none{0x020202, -1};
    // clang-format off
    const row rows[] = {
        {"single", LIST_B_S_SINGLE, true, true, "д`ума (single)", "single д`ума",
         {0x2AAAFF, 1}, {0x2AAAFF, 1}, "FF3800 (single)", "FF3800 (single)"},
        {"risk", LIST_B_S_RISK, true, true, "д`ума (risk)", "risk д`ума",
         {0x2AAAFF, 1}, {0x2AAAFF, 1}, "FF3800 (risk)", "FF3800 (risk)"},
        {"sf", LIST_B_S_SF, true, true, "д`ума (sf)", "sf д`ума",
         {0x2AAAFF, 1}, {0x2AAAFF, 1}, "FF3800 (sf)", "FF3800 (sf)"},
        {"misspelling", LIST_B_S_MISSPELLING, true, true, "д`ума (грешка)", "missp д`ума",
         none, {0xFF0099, 1}, "FF0099 (misspelling)", "FF0099 (misspelling)"},
        {"miss_fast", LIST_B_S_MISS_FAST, true, true, "д`ума (грешка fast)", "missp_fast д`ума",
         none, {0xFF0099, 1}, "FF0099 (miss_fast)", "FF0099 (miss_fast)"},
        {"unsorted", LIST_B_S_UNSORTED, true, true, "д`ума (unsorted)", "unsorted д`ума",
         {0x888888, 1}, {0x888888, 1}, "020202 (unsorted)", "020202 (unsorted)"},
        {"alt", LIST_B_S_ALT, true, true, "д`ума (алтернат. форма)", "alt д`ума",
         {0x020202, 1}, {0x020202, 1}, "020202 (alt)", "020202 (alt)"},
        {"broken", LIST_B_S_BROKEN, true, true, "д`ума (broken)", "broken д`ума",
         {0x888888, 1}, {0x888888, 1}, "FF3800 (broken)", "FF3800 (broken)"},
        {"dial", LIST_B_S_DIAL, true, true, "д`ума (диалект)", "dialect д`ума",
         {0x888888, 1}, {0x888888, 1}, "FF3800 (dial)", "FF3800 (dial)"},
        {"log", LIST_B_S_LOG, true, false, "д`ума (log)", "log д`ума",
         none, {0x020202, 1}, "878787 (log)", "878787 (log)"},
        {"log2", LIST_B_S_LOG2, true, false, "д`ума (log2)", "log2 д`ума",
         none, {0x020202, 1}, "797979 (log2)", "797979 (log2)"},
        {"log3", LIST_B_S_LOG3, true, false, "д`ума (log3)", "log3 д`ума",
         none, {0x020202, 1}, "878787 (log3)", "878787 (log3)"},
        {"not_found", LIST_B_S_NOT_FOUND, true, true, "д`ума (неоткрито у-е)", "not_found д`ума",
         none, {0x020202, 1}, "", "020202 (not_found)"},
        {"audio_replace", LIST_B_AUDIO_REPLACE, false, false, "", "audio_replace д`ума",
         none, none, "", ""},
        {"audio_reduction", LIST_B_AUDIO_REDUCTION, false, false, "", "audio_reduction д`ума",
         none, none, "878787 (reduct)", "878787 (reduct)"},
        {"prefer", LIST_B_S3_PREFER, false, false, "", "", none, none, "", ""},
        {"new", LIST_B_BULGARIAN_NEW, false, false, "", "new", none, none, "", ""},
    };
    // clang-format on
    const auto printed = [&](const char* word) -> std::string {
        // Earlier lines would leave runs of the same word behind, and the search below could pick
        // one of those.
        pane_.set_text(u"");
        if (print_stress_setname(&pane_, cp(word)) != 1) return "";
        // The stressed form's run, which a plain colour joins to the word's.
        const std::vector<std::string> runs = shown().second;
        // Matching the end of a run covers both layouts: " д`ума " on its own, or "дума д`ума "
        // where word and form share the plain colour. The label is the run after it. Cutting 6
        // characters of colour from one run and dropping 7, colour and colon, from the other gives
        // "FF3800 (single)".
        for (std::size_t k = 0; k + 1 < runs.size(); ++k)
            if (runs[k].ends_with(" д`ума "))
                return runs[k].substr(0, 6) + " " + runs[k + 1].substr(7);
        return "no run of the stressed form";
    };
    gl_COLOR_STRESSED_VOWELS = 1;
    // Set for both passes, so that the maintainer code alone switches the mode.
    OP[OPT_REGKEY].value = 4711;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        lists_.put(r.list, {{"дума", "д`ума"}});
        for (const bool maintainer : {false, true}) {
            SCOPED_TRACE(maintainer ? "maintainer" : "user");
            OPCOMMON[OPTC_MAINTAINER_CODE].value = maintainer ? 4711 : 0;
            EXPECT_EQ(is_in_stress_sets(cp("дума")) != nullptr, r.in_sets);
            EXPECT_EQ(is_in_stress_sets_NO_LOG(cp("дума")) != nullptr, r.in_sets_no_log);
            // Holds for every list in the table, even the preferred stresses, for which the label
            // lookups return nothing.
            EXPECT_EQ(can_find_stress(cp("дума")), 1);
            std::string out;
            stress_plus_setname2(cp("дума"), out);
            EXPECT_EQ(u8_of_cp(out), r.setname2);
            paint p{};
            int second = 0;
            // In this pair first receives the colour and second the offset of the first stressed
            // vowel; the second offset is not compared.
            get_char_color_and_offset(cp("дума"), p.first, p.second, second);
            EXPECT_EQ(p, maintainer ? r.maintainer_painted : r.painted);
            EXPECT_EQ(printed("дума"), maintainer ? r.maintainer_printed : r.printed);
            // The row keeps only the user label of stress_plus_setname, and in maintainer mode
            // that label can differ, as "(alt)" does.
            if (maintainer) continue;
            stress_plus_setname(cp("дума"), out);
            EXPECT_EQ(u8_of_cp(out), r.setname);
        }
        // The first list that holds the word wins, so an entry left here could hide the next list
        // from the lookups.
        lists_.put(r.list, {});
    }
    // With two syllables the word has no one-syllable shortcut, so the results of 1 above came
    // from the lists.
    EXPECT_EQ(can_find_stress(cp("дума")), 0);
    EXPECT_TRUE(test::boxes().empty());
}

}  // namespace
