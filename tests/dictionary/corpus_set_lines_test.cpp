// SPDX-License-Identifier: GPL-2.0-or-later
// The corpus-set lines of the English lookup: the ranked translations read from a statistics
// value, their colours, the matching of a translation's words by the set's family, and the line
// layout on a recording pane.
#include "dictionary/corpus_set_lines.h"

#include "foundation/base/options.h"
#include "tests/dictionary/lookup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;
using strings = std::vector<std::string>;

// Checks the corpus-set code in two stages. The first tests feed short statistics values to
// read_slots and pass the slots it returns to slot_colour, marked_slot_colour and
// match_translation, comparing colours, positions and offsets. The later tests install lists, file
// words into sets and let print_c_colored_lines run the whole path onto a memory pane, which is
// compared both as text and as colour runs. The fixture turns on the synset lines before each test
// and turns slots and matches into strings, so that a failing comparison can be read directly.
class CorpusSetLines : public test::LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // Set after the base set-up, so that nothing done there can overwrite it.
        gl_PRINT_C_SYNSETS = 1;
    }
    // Every slot as "n:lemma/figure", slot 0 first when it is used.
    static strings slot_texts(const TranslationSlots& s) {
        strings out;
        // s.n is one past the last slot, not a count of used ones: slot 0 stays empty when no
        // translation is marked, and the loop skips it.
        for (int n = 0; n < s.n; ++n) {
            const TranslationSlot& slot = s.slot[static_cast<std::size_t>(n)];
            if (slot.lemma_count == 0) continue;
            // The first lemma stands for the slot. A translation without a figure leaves a bare
            // slash, as "2:дом/" for "дом".
            out.push_back(std::to_string(n) + ":" + u8_of_cp(slot.lemmas[0]) + "/" + slot.figure);
        }
        return out;
    }
    // The matched slots of a translation, as "slot kind offset+length".
    static strings matches(const TranslationSlots& s, int family, const char* translation) {
        // Offsets and lengths count letters of the one-byte text, not UTF-8 bytes: "градове" is
        // 0+7, though it takes 14 bytes in this source.
        const LineMatches m = match_translation(s, family, cp(translation));
        strings out;
        // Goes through every possible slot and not just the first s.n, so a match wrongly recorded
        // for an unused slot would show up too.
        for (int n = 0; n < SLOT_COUNT; ++n) {
            const SlotMatches& sm = m[static_cast<std::size_t>(n)];
            // A match that was not found adds nothing, so an empty list in a test means that no
            // slot matched in any of the three ways.
            const auto put = [&](const char* kind, const WordMatch& w) {
                if (w.found())
                    out.push_back(std::to_string(n) + kind + std::to_string(w.offset) + "+" +
                                  std::to_string(w.length));
            };
            put(" first ", sm.first);
            put(" second ", sm.second);
            put(" scan ", sm.scan);
        }
        return out;
    }
};

TEST_F(CorpusSetLines, SlotsFromAStatisticsValue) {
    struct row {
        const char* name;
        const char* value;
        strings slots;
        // The marked translation's place in the value, counted from 1, with 0 for none: in "куче5
        // пес3/40 -псе2" it is 3. Plain translations keep their order from slot 1, while the
        // marked one goes to slot 0.
        int marked_position;
    };
    const row rows[] = {
        {"a value beginning with a colon gives none", ":куче5 пес3", {}, 0},
        {"plain, plain with two numbers, marked",
         "куче5 пес3/40 -псе2",
         {"0:псе/2", "1:куче/5", "2:пес/3/40"},
         3},
        {"a tilde after a plain word is skipped", "град~7 дом", {"1:град/7", "2:дом/"}, 0},
        {"a second marked translation is ignored", "+дом1 град2 -път3", {"0:дом/1", "1:град/2"}, 1},
        {"forms give their lemmas", "градове4", {"1:град/4"}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const TranslationSlots s = read_slots(cp(r.value));
        EXPECT_EQ(slot_texts(s), r.slots);
        EXPECT_EQ(s.marked_position, r.marked_position);
    }
    std::string many;
    // Builds "wa1 wb1 ... wu1 ", two translations more than the slots can take. None is marked, so
    // slot 0 stays free and still is not given to a plain one.
    for (int i = 0; i < 21; ++i) many += "w" + std::string(1, static_cast<char>('a' + i)) + "1 ";
    const TranslationSlots s = read_slots(many);
    EXPECT_EQ(s.n, SLOT_COUNT) << "21 plain translations fill slots 1 to 19";
    // The nineteenth letter is "s", so the last slot holds "ws", and "wt" and "wu" are dropped.
    EXPECT_EQ(s.slot[19].lemmas[0], "ws");
}

TEST_F(CorpusSetLines, SlotColoursByRankAndShare) {
    struct row {
        const char* value;
        // The slot is the place in the value, not the rank: in "a5 b9" slot 2 has the larger
        // figure and so takes the first-rank colour.
        int slot;
        std::uint32_t colour;
    };
    // The figure before the slash sets the rank, and the share after it changes the shade.
    // Second-rank b3/15 is 0x00AAFF under a first share of 40 but 0x00BCFF under 60, and b3/9 is
    // 0x00BCFF even under 40. With equal figures the first one's share counts for both: b3/20 is
    // 0x0000FF beside a3/60. A figure with a leading zero is grey whatever its share, as b05/30
    // shows.
    const row rows[] = {
        {"a7 b7", 1, 0x6565FF},
        {"a7 b7", 2, 0x6565FF},  // the same number, the same rank colour
        {"a5 b9", 2, 0x6565FF},
        {"a9 b5", 2, 0x00AAFF},
        {"a9 b7 c5", 3, 0x7D7DD4},
        {"a9 b0", 2, 0xB4B4B4},
        {"a9 b", 2, 0xB4B4B4},  // no figure
        {"a9 b05/30", 2, 0xB4B4B4},
        {"a9 b5/1", 2, 0x787878},
        {"a4/60", 1, 0x0000FF},
        {"a4/40", 1, 0x6565FF},
        {"a3/40 b3/20", 2, 0x6565FF},
        {"a3/60 b3/20", 2, 0x0000FF},
        {"a5/40 b3/9", 2, 0x00BCFF},
        {"a5/60 b3/15", 2, 0x00BCFF},
        {"a5/40 b3/15", 2, 0x00AAFF},
        {"a5/40 b3/15 c3/10", 3, 0x00AAFF},
        {"a5/40 b3/9 c3/10", 3, 0x00BCFF},
        {"a5/40 b3/15 c2/5", 3, 0x9F9FF4},
        {"a5/40 b3/15 c2/5 d2/4", 4, 0x9F9FF4},
        {"a5/40 b3/15 c2/25 d2/4", 4, 0x7D7DD4},
        {"a5/40 b3/15 c2/25 d1/4 e1/3", 5, 0x00E000},
        {"a5/40 b3/15 c2/25 d1/4 e2/3", 5, 0x00A800},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.value) + " slot " + std::to_string(r.slot));
        EXPECT_EQ(slot_colour(read_slots(r.value), r.slot), r.colour);
    }
}

TEST_F(CorpusSetLines, TheMarkedSlotColour) {
    struct row {
        const char* value;
        // The family matters as well as the value: "-a3" in family 0 has a colour of its own,
        // while the rows of family 62 vary with the share and with what stands before the marked
        // translation.
        int family;
        std::uint32_t colour;
    };
    // The figure does not rank the marked translation: in "x1 y2 -a3/9" its 3 is the largest, yet
    // the two translations before it give 0x9F9FF4, where "x1 -a3/9" gives 0x00BFFF. A leading
    // zero wins over the share, so "-a07/80" is grey like "-a0".
    const row rows[] = {
        {"-a3", 0, 0x008CC0},       {"-a0", 0, 0x878787},          {"-a07/80", 62, 0x878787},
        {"x1 -a3", 62, 0x00AAFF},   {"-a3/1", 62, 0x787878},       {"-a3/50", 62, 0x0000FF},
        {"x1 -a3/9", 62, 0x00BFFF}, {"x1 y2 -a3/9", 62, 0x9F9FF4}, {"x1 -a3/20", 62, 0x00AAFF},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.value) + " family " + std::to_string(r.family));
        EXPECT_EQ(marked_slot_colour(read_slots(r.value), r.family), r.colour);
    }
}

TEST_F(CorpusSetLines, WordsMatchedBySetFamily) {
    const TranslationSlots nouns = read_slots(cp("град5 дом3"));
    // Both slots hold forms of one noun, so either could match "града"; the row using them shows
    // that slot 1 takes it and slot 2 gets nothing.
    const TranslationSlots same = read_slots(cp("град5 градове3"));
    const TranslationSlots quick = read_slots(cp("бърз5"));
    const TranslationSlots adverb = read_slots(cp("бързо5"));
    struct row {
        const char* name;
        // Points at the slots read above, which must outlive the table.
        const TranslationSlots* slots;
        int family;
        const char* translation;
        strings matched;
    };
    // Results are listed by slot, not by place in the text. In "дом и град" slot 1 is "град",
    // found at offset 6 by the scan, and it comes before slot 2, "дом", found at 0 as the first
    // word. For "по-бързи" the prefix is dropped for the comparison but stays in the range, hence
    // 0+8.
    const row rows[] = {
        {"a noun's first word by its noun lemmas", &nouns, 0, "градове", {"1 first 0+7"}},
        {"a later slot only while none before it matched", &same, 0, "града", {"1 first 0+5"}},
        {"the other words scanned after a matched first word",
         &nouns,
         0,
         "дом и град",
         {"1 scan 6+4", "2 first 0+3"}},
        {"all words scanned when the first has no noun reading",
         &nouns,
         0,
         "нов дом",
         {"2 scan 4+3"}},
        {"an adjective set drops the comparative prefix", &quick, 7, "по-бързи", {"1 first 0+8"}},
        {"one word in an adverb-adjective set: the first word only", &quick, 8, "бързо", {}},
        {"an adverb is matched as itself", &adverb, 8, "бързо", {"1 first 0+5"}},
        {"the second word of an adverb-adjective set by its adjective lemmas",
         &quick,
         8,
         "много бързи",
         {"1 second 6+5", "1 scan 6+5"}},
        {"every other family scans every word",
         &nouns,
         30,
         "дом, град",
         {"1 scan 5+4", "2 scan 0+3"}},
        {"a hyphen joins a scanned word", &nouns, 30, "дом-град", {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(matches(*r.slots, r.family, r.translation), r.matched);
    }
}

TEST_F(CorpusSetLines, LineLayoutOnARecordingPane) {
    file("c_adj11", "quick", "бърз");
    file("c_adv11", "quick", "бързо");
    // Filed last and without a translation, yet its line is expected first: the lines follow the
    // order of the sets, not of filing.
    file("c_c11", "quick");
    print_c_colored_lines(&pane_, "quick");
    EXPECT_EQ(lines(),
              (strings{"11: quick (no definition)", "a11: quick бърз", "adv11: quick бързо"}));
    // No statistics are installed, so the translations stay in plain bold 010101 and just the
    // labels differ by set. The blank before a translation is a run of its own.
    EXPECT_EQ(runs(), (strings{"FF3800:11:", "010101: quick", "000000: (no definition)",
                               "00A800:a11:", "010101: quick", "000000: ", "010101 b:бърз",
                               "277ABD:adv11:", "010101: quick", "000000: ", "010101 b:бързо"}));
}

TEST_F(CorpusSetLines, FiguresPaintingAndNotes) {
    // Gives slot 1 "бърз", slot 2 "нов" and, being marked, slot 0 "бързо", so each line below can
    // match a different choice of slots.
    list(LIST_B_STATSBG, {{"quick", "бърз5/60 нов2/10 -бързо3"}});
    list(LIST_B_BULGARIAN, {{"бърз", "2"}});
    file("c_adj11", "quick", "нов бърз");
    file("c_adj12", "quick", "бърз");
    file("c_adv11", "quick", "бързо");
    print_c_colored_lines(&pane_, "quick");
    // A line shows figures just for the slots its translation matched, plain slots first and the
    // marked one last: a11 has 5/60 2/10 3, a12 lacks "нов" and so 2/10, and adv11 keeps the 3
    // alone. The stress note follows the figures on a12, whose translation is the single word
    // listed above.
    EXPECT_EQ(lines(), (strings{"a11: quick нов бърз 5/60 2/10 3", "a12: quick бърз 5/60 3  б`ърз",
                                "adv11: quick бързо 3"}));
    // Slot 1 paints over the marked slot 0 on the word they share.
    EXPECT_EQ(runs(), (strings{"00A800:a11:", "010101: quick", "000000: ", "00BCFF b:нов",
                               "010101 b: ", "0000FF b:бърз", "010101 b: 5/60 2/10 3",
                               "00A800:a12:", "010101: quick", "000000: ", "0000FF b:бърз",
                               "010101 b: 5/60 3", "B4B4B4:  б`ърз", "277ABD:adv11:",
                               "010101: quick", "000000: ", "008CC0 b:бързо", "010101 b: 3"}));
}

TEST_F(CorpusSetLines, NoSlotsStillLeaveLabelsBoldTranslationsAndNotes) {
    // The leading colon makes read_slots return no slots, so neither figure nor paint can appear
    // although "бърз" is in the value.
    list(LIST_B_STATSBG, {{"quick", ":бърз5"}});
    list(LIST_B_S_SINGLE, {{"бърз", "бъ`рз"}});
    file("c_adj11", "quick", "бърз");
    print_c_colored_lines(&pane_, "quick");
    EXPECT_EQ(lines(), (strings{"a11: quick бърз бъ`рз, single"}));
    EXPECT_EQ(runs(), (strings{"00A800:a11:", "010101: quick", "000000: ", "010101 b:бърз",
                               "B4B4B4: бъ`рз, single"}));
}

TEST_F(CorpusSetLines, TheHardSetIsNeitherPaintedNorGivenFigures) {
    list(LIST_B_STATSBG, {{"quick", "бърз5"}});
    file("hard", "quick", "бърз");
    file("c_adj11", "quick", "бърз");
    file("hard", "slow", "бавен");
    // The other sets give "slow" two translations and "hard" repeats one of them, which makes it a
    // part of the summary and not equal to it.
    file("c_adj11", "slow", "бавен");
    file("c_adj12", "slow", "муден");
    file("hard", "late", "късен");
    print_c_colored_lines(&pane_, "quick");
    EXPECT_TRUE(test::has_run(runs(), "0000FF:hard:")) << "equal to the summary";
    // The line ends at the translation: no 5 follows, though the statistics hold "бърз5".
    EXPECT_EQ(lines().back(), "hard: quick бърз");
    // A fresh pane for each word keeps the label runs of the earlier words out of the check.
    platform::MemoryPane slow;
    print_c_colored_lines(&slow, "slow");
    EXPECT_TRUE(test::has_run(test::pane_line_runs(slow), "007FFF:hard:")) << "inside the summary";
    platform::MemoryPane late;
    print_c_colored_lines(&late, "late");
    EXPECT_TRUE(test::has_run(test::pane_line_runs(late), "277ABD:hard:")) << "no summary";
}

TEST_F(CorpusSetLines, LookupLabelColoursDifferFromTheSearchTable) {
    struct row {
        int family;
        int synset;
        std::uint32_t colour;
    };
    // Family 43 comes twice, to show that the synset alone can change the colour: 0xFF3800 for 1
    // and 0xFFAA00 for 2.
    const row rows[] = {{43, 1, 0xFF3800}, {43, 2, 0xFFAA00}, {8, 2, 0x00E000},  {9, 1, 0x00A800},
                        {44, 1, 0xFF00AB}, {45, 1, 0x277ABD}, {46, 1, 0x557FFF}, {47, 1, 0x277ABD},
                        {48, 2, 0x2A55FF}, {10, 1, 0x277ABD}, {62, 1, 0x277ABD}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.family);
        // Key and translation are the same in each row, so a difference in colour can come from
        // the family and synset alone.
        EXPECT_EQ(lookup_label_colour(r.family, r.synset, "k", "t"), r.colour);
    }
}

}  // namespace
