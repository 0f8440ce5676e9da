// SPDX-License-Identifier: GPL-2.0-or-later
// The per-word check on the real main list and full-form table, with the list of second parts
// built into the program: real words and real mistakes get their verdicts; the second parts of
// number compounds are every form our paradigm table makes.
#include "morphology/inflection.h"
#include "morphology/paradigms.h"
#include "speller/word_check.h"
#include "tests/speller/real_lists.h"
#include "tests/speller/word_check_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

class RealWordCheck : public test::RealMainList {
protected:
    void SetUp() override {
        RealMainList::SetUp();
        load_builtin(LIST_B_BULGARIAN_SECONDPART);
    }

    static test::checked check(std::string_view utf8) {
        test::checked c;
        std::array<char, GLSUG_SIZE> room{};
        c.length = get_lensug(cp(utf8), room, c.result);
        c.text = u8_of_cp(room.data());
        return c;
    }
};

// The words of the readable source of the list, with their row's paradigm when its note names one.
struct source_row {
    std::vector<std::string> words;  // UTF-8
    std::string paradigm;            // empty: no paradigm named
};

std::vector<source_row> secondpart_source() {
    std::vector<source_row> rows;
    std::istringstream lines(test::read_file(SLOVO_BUILTIN_LISTS "/b_bulgarian_secondpart.txt"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t hash = line.find('#');
        if (hash == std::string::npos || line.find_first_not_of(' ') == hash) continue;
        source_row row;
        std::istringstream words(line.substr(0, hash));
        for (std::string w; words >> w;) row.words.push_back(w);
        const std::string note = line.substr(hash);
        if (const std::size_t at = note.find("paradigm "); at != std::string::npos)
            row.paradigm = note.substr(at + 9, note.find(':', at) - at - 9);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(RealWordCheck, TheBuiltInSecondPartsAreEveryFormOfTheirParadigm) {
    const std::vector<source_row> rows = secondpart_source();
    std::set<std::string> all;
    int compounds = 0;
    for (const source_row& row : rows) {
        SCOPED_TRACE(row.words.front());
        for (const std::string& w : row.words) {
            all.insert(w);
            EXPECT_NE(find_in_list(b_glob[LIST_B_BULGARIAN_SECONDPART], cp(w)), nullptr) << w;
        }
        if (row.paradigm.empty()) continue;
        ++compounds;
        const int type = find_bgtype(row.paradigm);
        ASSERT_GE(type, 0) << row.paradigm;
        const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(type)];
        std::vector<std::string> forms;
        for (int slot = 0; slot < r.suff_ct; ++slot) {
            if (r.suffs[slot].flag == 2 || std::u16string_view(r.suffs[slot].ending) == u"-")
                continue;
            std::string form;
            GetBgForm(cp(row.words.front()), type, slot, form);
            forms.push_back(u8_of_cp(form));
        }
        EXPECT_EQ(row.words, forms);
    }
    EXPECT_GE(compounds, 15);
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_SECONDPART].count, static_cast<std::int32_t>(all.size()));
}

TEST_F(RealWordCheck, RealWordsAndRealMistakesGetTheirVerdicts) {
    struct Case {
        const char* kind;
        const char* word;
        const char* begins;  // the annotation begins with this
        std::uint32_t colour;
        int known;
    };
    // None of these verdicts turns on vocatives, abbreviations or words the lemma list may still
    // gain, except where a row says so; ranks are not compared, as new words move them.
    const Case cases[] = {
        {"main list", "къща", " ", 0x080808, 1},
        {"main list, capital", "Благодаря", " ", 0x080808, 1},
        {"main list, no rank", "хубавата", " (", 0x080808, 1},
        {"comparative", "по-добър", " -> добър ", 0x080808, 1},
        {"superlative", "най-хубавата", " -> хубавата (", 0x080808, 1},
        {"comparative of an adverb", "по-бързо", " -> бързо ", 0x080808, 1},
        // "малко" is listed only against "по" written apart, so its comparative stays known.
        {"comparative of an adverb that по apart may precede", "по-малко", " -> малко ", 0x080808,
         1},
        {"noun with по-", "по-къща", " -> по къща", 0x007F00, 0},
        {"letter dropped", "благодря", " -> благодаря", 0x007F00, 0},
        {"letters swapped", "защтоо", " -> защото", 0x007F00, 0},
        {"glued words", "незнам", " -> не знам", 0x007F00, 0},
        {"letter dropped", "хубво", " -> хубаво", 0x007F00, 0},
        {"comma glued", "дом,къща", " -> дом, къща | дом. Къща | дом къща", 0x007F00, 0},
        {"full stop glued", "добре.Утре", " -> добре. Утре | добре Утре", 0x007F00, 0},
        {"question mark glued", "защо?добре", " -> защо добре | защо? Добре | защо? добре",
         0x007F00, 0},
        {"Latin a", "мaмa", " -> мама (mixed Cyrillic 2 Latin 2)", 0x20C000, 0},
        {"Latin o", "кoтка", " -> котка (mixed Cyrillic 4 Latin 1)", 0x20C000, 0},
        {"Latin capitals", "MAMA", " -> МАМА (mixed Latin 4)", 0x20C000, 0},
        {"6 for ш", "6апка", " -> шапка", 0x20C000, 0},
        {"4 for ч", "о4и", " -> очи", 0x20C000, 0},
        {"6т for щ", "6тастие", " -> щастие", 0x20C000, 0},
        {"ordinal without hyphen", "5ти", " -> 5-ти", 0x20C000, 0},
        {"ordinal in -ра without hyphen", "2ра", " -> 2-ра", 0x20C000, 0},
        {"ordinal", "5-ти", " (correct second part)", 0x20C000, 1},
        {"ordinal, plural with article", "1-вите", " (correct second part)", 0x20C000, 1},
        {"decade", "1990-те", " (correct second part)", 0x20C000, 1},
        {"approximate number", "10-ина", " (correct second part)", 0x20C000, 1},
        {"compound", "3-годишната", " (correct second part)", 0x20C000, 1},
        {"a word after the hyphen", "5-къща", " -> no suggestions (incorrect second part)",
         0x080808, 0},
        // "г" (the gram) is a word of the main list, and a main-list word after a number comes
        // before the year's dot: the blank alone. The year form itself is tested on fixture lists.
        {"number and a unit", "1999г", " -> 1999 г", 0x20C000, 0},
        {"capitalised unknown word", "Шварценегер", " (uppercase, no spell checking)", 0x080808, 0},
    };
    int right = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.word);
        const test::checked r = check(c.word);
        EXPECT_TRUE(r.text.starts_with(c.begins)) << r.text;
        EXPECT_EQ(r.result.colour, c.colour);
        EXPECT_EQ(r.result.known, c.known);
        right += r.text.starts_with(c.begins) && r.result.colour == c.colour &&
                 r.result.known == c.known;
    }
    EXPECT_EQ(right, std::ssize(cases));
}

}  // namespace
