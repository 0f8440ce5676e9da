// SPDX-License-Identifier: GPL-2.0-or-later
// The homograph dictionary and the end of the cascade: the built-in entries, a small table of our
// own for the kinds of rows, the deferred readings, the maintainer's check and the table
// generator's refusals.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/options.h"
#include "foundation/files/folders.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/stress_text_test.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

#include "homograph_fixture.inc"

namespace {

using test::cp;
using test::u8_of_cp;

// Checks how a word with several possible stresses gets its reading, at three depths: the whole
// translation of a text, the entry lookup for a single word, and the closing step that settles
// what the lookup put off. stressed() takes the first way. window() prepares one word for the
// other two, and a test then calls homograph_entries, end_of_cascade or both on it. The window and
// its frame are shared by the whole fixture, and the dictionary tables and word lists are global,
// so a test puts in its own before it asks for a word. The generator tests at the end run apart
// from the fixture.
class HomographDictionary : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gl_dir_res = results_.path().string();
        // Every word of the tests passes the gate.
        manual_ = test::TestList{{"власта", "власт`а"},
                                 {"грижи", "гр`иж`и"},
                                 {"сваля", "св`ал`я"},
                                 {"свалят", "св`алят"},
                                 {"света", "св`ет`а"}};
        manual_.install(b_glob[LIST_B_S3_MANUAL]);
    }
    // A test may have switched the global tables to the fixture's own. Passing null goes back to
    // the built-in ones, so the next test does not inherit the change.
    void TearDown() override {
        use_homograph_tables(nullptr);
        EngineTest::TearDown();
    }

    // The result is read from the string handed to translate_text, not from the left control, and
    // is converted to UTF-8 so that it can be compared with the literals.
    std::string stressed(std::string_view utf8) {
        put(other, utf8);
        std::string out;
        translate_text(&other, &left, &label, buffer, 0, nullptr, &out, 0, "debug_stress1",
                       windows_for(other));
        return u8_of_cp(out);
    }

    // The window of the word at `index` of the text.
    stress_window& window(std::string_view utf8, std::ptrdiff_t index) {
        // The index counts words from 0 over the whole text, and a dash between words is not
        // counted: in "Хайде — скастри той." the verb is word 1. The index must fall inside a
        // clause, because only then is the window set up anew. The result refers to the fixture's
        // one window, so the next call overwrites it.
        put(other, utf8);
        tokenise(other);
        frame_ = stress_frame{};
        cut_sentences(sen_small, frame_, [&](stress_frame& f, std::ptrdiff_t) {
            std::ptrdiff_t start = f.sentence_start;
            // Clauses lie end to end: the first starts where the sentence does, each later one at
            // the end of the one before. An end is exclusive, so a word on a border belongs to the
            // later clause only.
            for (int c = 0; c < f.clause_count; ++c) {
                const std::ptrdiff_t end = f.clause_end[static_cast<std::size_t>(c)];
                if (index >= start && index < end) {
                    f.clause_no = c;
                    f.clause_start = start;
                    // The window is cleared before it is filled, so a slot, mode or dash flag that
                    // a test set by hand for an earlier word does not carry over.
                    w_ = stress_window{};
                    set_up_window(w_, sen_small, f, index);
                }
                start = end;
            }
        });
        return w_;
    }

    test::TempFolder results_{"homograph_dictionary"};
    test::TestList manual_;
    // Empty and not installed by SetUp. The tests that need unique verb forms fill it and install
    // it themselves.
    test::TestList unique_;
    stress_frame frame_;
    stress_window w_;
};

// ---- the built-in entries ----

TEST_F(HomographDictionary, AFixedFormIsWrittenForItsSpellingOnly) {
    EXPECT_EQ(stressed("Видях власта."), "Видях властт`а.");
    // Neither capitalised spelling gets a stress from the rest of the cascade either, so the
    // sentence comes back unchanged.
    EXPECT_EQ(stressed("ВЛАСТА и Власта."), "ВЛАСТА и Власта.");
    // Only the exact spelling matches: the others go on through the cascade.
    for (const char* text : {"ВЛАСТА", "Власта"}) {
        stress_window& w = window(text, 0);
        EXPECT_FALSE(homograph_entries(w, frame_)) << text;
    }
}

TEST_F(HomographDictionary, AStopEntryEndsTheCascadeButNotWhatFollowsIt) {
    stress_window& w = window("Много грижи", 1);
    // A match with an empty slot is a result of its own: the entry claims the word, and no stress
    // is written for it.
    EXPECT_TRUE(homograph_entries(w, frame_));
    EXPECT_EQ(w.stress_slot, "");
    // The unique verb forms after a clitic still act after it.
    unique_ = test::TestList{{"грижи", "гриж`и"}};
    unique_.install(b_glob[LIST_B_STR_VERB_UNIQUE]);
    // The same word stands in both sentences, but only the second has the clitic "се" before it.
    // The stop entry leaves the first bare, and the list of unique forms still stresses the
    // second.
    EXPECT_EQ(stressed("Много грижи. И се грижи."), "Много грижи. И се гриж`и.");
}

// ---- a table of our own ----

TEST_F(HomographDictionary, RowsAreTriedInOrderAndAMatchedEntryEndsTheCascade) {
    use_homograph_tables(&hd_fixture::tables);
    // The return value and the slot are checked apart, because an empty slot can mean two things.
    // For "Тя вали" the entry matched and no row gave a form; for "Кали" no entry took the word at
    // all. The neighbours choose the form: "Сняг вали" gives the verb "вал`и", "Норт Вали" the
    // name "В`али". The two forms of "да" differ only in the stress sign, so the slot is compared
    // exactly.
    const struct {
        const char* text;
        int index;
        bool matched;
        const char* slot;
    } cases[] = {
        {"бели ризи", 0, true, "б`ели"},
        {"бели коне", 0, true, ""},  // no row holds: the cascade ends all the same
        {"кали", 0, true, "кал`и"},
        {"Ще Кали", 1, true, "К`али"},
        {"Кали", 0, false, ""},  // the name's key condition fails, and "кали" is exact
        {"КАЛИ", 0, false, ""},
        {"Вали сняг", 0, true, "вал`и"},
        {"Сняг вали", 1, true, "вал`и"},
        {"Норт Вали", 1, true, "В`али"},
        {"Тя вали", 1, true, ""},
        {"ВАЛИ", 0, true, "В`али"},
        // The rule function decides, or the rows after it do.
        {"Макар той да дошъл", 2, true, "д'а"},
        {"Той да го", 1, true, ""},
        {"Той да дошъл", 1, true, "д`а"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window& w = window(c.text, c.index);
        EXPECT_EQ(homograph_entries(w, frame_), c.matched);
        EXPECT_EQ(u8_of_cp(w.stress_slot), c.slot);
    }
}

// ---- the deferred readings ----

TEST_F(HomographDictionary, AVerbPairIsDecidedByTheWordsBeforeIt) {
    // The word alone can be read with either stress, and what stands before it decides. "Аз" gives
    // "свал`я", also across "ще"; "започна да" gives "св`аля", also with "се" in between. With
    // nothing before it the word stays bare. So does "свалят" after "Аз", although the same form
    // is stressed after "Те започнаха да".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"Аз сваля.", "Аз свал`я."},
        {"Аз ще сваля.", "Аз ще свал`я."},
        {"Той започна да сваля.", "Той започна да св`аля."},
        {"Той започнал да се сваля.", "Той започнал да се св`аля."},
        {"Недей сваля.", "Недей св`аля."},
        {"Сваля.", "Сваля."},
        {"Те започнаха да свалят.", "Те започнаха да св`алят."},
        {"Аз свалят.", "Аз свалят."},
    };
    for (const auto& c : cases) EXPECT_EQ(stressed(c.text), c.written) << c.text;
}

TEST_F(HomographDictionary, AVerbOfSayingIsDecidedByTheSpeakerAfterADash) {
    use_homograph_tables(&hd_fixture::tables);
    // Sets by hand what earlier steps of the cascade would have left in the window, so that the
    // closing step can be tried with any mode and form without a table entry for each.
    const auto decided = [&](const char* text, std::ptrdiff_t index, const char* verb, int mode) {
        stress_window& w = window(text, index);
        // The first rule groups set the dash flag.
        w.dash_before = w.s0.find('\x97') != std::string_view::npos;
        // Mode 5 accepts "той" or "го Иван" after the verb but not "Иван" alone. Mode 3 lets "му"
        // stand between the verb and "той".
        w.speech_verb_mode = mode;
        w.speech_verb_form = cp(verb);
        end_of_cascade(w, frame_);
        return u8_of_cp(w.stress_slot);
    };
    EXPECT_EQ(decided("Хайде — скастри той.", 1, "ск`астри", 5), "ск`астри");
    EXPECT_EQ(decided("Хайде — скастри Иван.", 1, "ск`астри", 5), "")
        << "mode 5 wants a pronoun or a clitic first";
    EXPECT_EQ(decided("Хайде — скастри го Иван.", 1, "ск`астри", 5), "ск`астри");
    EXPECT_EQ(decided("Хайде — извика му той.", 1, "изв`ика", 3), "изв`ика");
    EXPECT_EQ(decided("Хайде — извика ни той.", 1, "изв`ика", 3), "")
        << "\"ни\" stands between only after an adverb after the dash";
    EXPECT_EQ(decided("Хайде извика той.", 1, "изв`ика", 3), "") << "no dash";

    // Through the entry: the fixture's verb of saying of mode 3.
    stress_window& w = window("Хайде — извика му той.", 1);
    // The mode and the form now come from the table entry, but the dash flag is still set by hand,
    // because calling the lookup directly skips the rules that would set it.
    w.dash_before = true;
    ASSERT_TRUE(homograph_entries(w, frame_));
    end_of_cascade(w, frame_);
    EXPECT_EQ(u8_of_cp(w.stress_slot), "изв`ика");
}

TEST_F(HomographDictionary, AFilledSlotSkipsTheDeferredReadings) {
    unique_ = test::TestList{{"сваля", "св`аля"}};
    unique_.install(b_glob[LIST_B_STR_VERB_UNIQUE]);
    stress_window& w = window("И се сваля той", 2);
    // Each later source is given all it needs to write a form: a unique form after "се", a verb
    // pair, and a verb of saying with a dash before it and "той" after it. The slot holds a value
    // that none of them could produce, so any overwriting would show.
    w.stress_slot = cp("x");
    w.verb_pair_mode = 1;
    w.verb_pair_form_a = cp("св`аля");
    w.verb_pair_form_b = cp("свал`я");
    w.speech_verb_mode = 5;
    w.speech_verb_form = cp("свал`я");
    w.dash_before = true;
    end_of_cascade(w, frame_);
    EXPECT_EQ(u8_of_cp(w.stress_slot), "x");
}

// ---- the maintainer's check ----

TEST_F(HomographDictionary, TheMaintainersCheckAlertsOnAFormThatDoesNotSpellTheWord) {
    const std::u16string data_folder = dir_alt;
    // The file that the alert opens is looked for in this folder, so it is pointed at the test's
    // own folder and put back at the end.
    dir_alt = test::u16(results_.path().string());
    const auto check = [&](bool maintainer, const char* slot) {
        // Boxes and opened files are cleared for each check, so the counts below belong to the
        // latest call alone.
        platform::memory_backend().reset();
        // The check is active when this option equals the registration value set on the next line;
        // 0 makes them differ.
        OPCOMMON[OPTC_MAINTAINER_CODE].value = maintainer ? 4711 : 0;
        OP[OPT_REGKEY].value = 4711;
        stress_window& w = window("Видях света вчера", 1);
        w.stress_slot = cp(slot);
        end_of_cascade(w, frame_);
        EXPECT_EQ(u8_of_cp(w.stress_slot), slot) << "the check changes nothing";
    };
    check(true, "свет`Ъ");  // a listed pair
    check(true, "св`ета");  // the form spells the word
    EXPECT_TRUE(platform::memory_backend().boxes().empty());
    // "св`ят" does not spell "света", so one box shows the form with its whole sentence, and one
    // file is opened.
    check(true, "св`ят");
    const auto& boxes = platform::memory_backend().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    test::expect_error_box(boxes[0], u"2 rp |св`ят| |Видях света вчера|", nullptr);
    ASSERT_EQ(platform::memory_backend().opened().size(), 1u);
    EXPECT_EQ(std::filesystem::path(platform::memory_backend().opened()[0]),
              results_.path() / "rainbow.opus");
    // The same wrong form without a stress sign is caught as well, but with a different message.
    // The boxes are fetched again because the call has reset them.
    check(true, "свят");
    ASSERT_EQ(platform::memory_backend().boxes().size(), 1u);
    test::expect_error_box(platform::memory_backend().boxes()[0],
                           u"1 rp |свят| p0 |Видях света вчера|", nullptr);
    // This form raised an alert above, so the silence here comes from the option alone.
    check(false, "св`ят");
    EXPECT_TRUE(platform::memory_backend().boxes().empty());
    EXPECT_TRUE(platform::memory_backend().opened().empty());
    dir_alt = data_folder;
}

// ---- the generator ----

TEST(HomographTableGenerator, RefusesAFaultyTableNamingItsLine) {
    // Each text is a small table source with one fault, and the expected words need only occur
    // somewhere in the error output. Some stop at "at " because the place of the earlier entry
    // follows. Two entries clash even when their spellings differ in case, since an entry for any
    // case already covers "Бели". Groups and conditions share their names, so "plural" cannot be
    // both. A wrong count is reported at the line that states it, not at the end of the file.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"entry \"бели\" any\n  T+1 iz1 \"ризи||гащи\" -> \"б`ели\"\n",
         "t.txt:2: bad pattern (two bars in a row)"},
        {"entry \"бели\" any\n  W-1 in b_no_such_list -> \"б`ели\"\n",
         "t.txt:2: unknown list b_no_such_list"},
        {"count entries 2\nentry \"бели\" any\n",
         "t.txt:1: the count says 2 entries, the file "
         "holds 1"},
        {"entry \"бели\" any\nentry \"Бели\" any\n",
         "t.txt:2: the spelling is claimed already at "},
        {"entry \"бели\" any\nentry \"бели\" exact\n", "t.txt:2: the entry of any case at "},
        {"entry \"бели\" any\n  -> \"б`ели\"\n  W-1 ≈ \"а\" -> nothing\n",
         "t.txt:3: a row after one that always holds"},
        {"entry \"бели\" any\n  no_such(W+1) -> \"б`ели\"\n",
         "t.txt:2: unknown condition no_such()"},
        {"entry \"бели\" any\n  -> \"бел`ел`и\"\n", "stresses a vowel the word бели does not have"},
        {"entry \"бели\" any\n  @plural -> \"б`ели\"\n", "t.txt:2: unknown condition @plural"},
        {"group plural\n  \"ризи\"\ncondition plural\n  W+1 ≈ \"ризи\"\n",
         "t.txt:3: named twice: plural"},
        {"entry \"бели\" any\n  -> function no_such\n",
         "t.txt:2: no rule function is registered as no_such"},
        {"entry \"бели\" any\n  T+1 iz1 @gl_no_such_table -> \"б`ели\"\n",
         "t.txt:2: unknown group @gl_no_such_table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const test::generator_run run = test::run_homograph_generator(c.text);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        // A refused source must give no tables at all, not even those for the entries before the
        // faulty line.
        EXPECT_TRUE(run.tables.empty());
    }
}

// The counterpart of the refusals: a group name that begins with @ is accepted when it names a
// table the generator knows, and its patterns are counted along with those written in the source.
// The blank that ends "пратениче " is part of the pattern and no fault.
TEST(HomographTableGenerator, TakesTheEntriesOfABuiltInTableAndAPatternEndingInABlank) {
    // "Попи" reads the words that make it the verb from the table the name count reads.
    const test::generator_run run = test::run_homograph_generator(
        "entry \"Попи\" exact\n  T+1 iz1 @gl_stress_popi_common -> \"поп`и\"\n"
        "entry \"о\" any\n  T+1 iz1 \"пратениче \" -> \"`о\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The table's 13 patterns and the one of "о".
    EXPECT_NE(run.tables.find("std::array<const char*, 14> strings"), std::string::npos)
        << run.tables;
}

}  // namespace
