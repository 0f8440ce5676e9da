// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/translate_text.h"

#include "engine/check_hooks.h"
#include "engine/finding_colour.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_store.h"

#include <filesystem>
#include <functional>
#include <vector>
#include <string>

namespace {

using test::cp;
using test::u16;

// Checks a whole run over a pane: the guard against a second run, the questions asked first, the
// reports, and the text the stressed-text pass writes back. Most tests fill a pane with put() and
// start the run with full_check(), tokenise() or stress_pass(); those that need a buffer unlike
// the pane call translate_text() themselves. The runs share global state, such as the guard, the
// token arrays, the mode switches and the flags saying where a text came from. A test therefore
// sets its flags before the run and reads panes, labels, boxes and globals after it.
class TranslateText : public test::EngineTest {
protected:
    // The yes/no question put before a slow check. Yes means loading the text without checking it.
    static std::u16string slow_question() {
        return u16(
            "Текстът е без нормална пунктуация и ще се проверява бавно. Искате ли "
            "зареждане без проверка?");
    }
    // Counts by caption, so that error boxes are left out. The number covers all the boxes kept so
    // far, not just those of the last run.
    static std::size_t questions() {
        std::size_t n = 0;
        for (const auto& b : boxes()) n += b.caption == u"Warning!" ? 1 : 0;
        return n;
    }
    // The quotes the run takes out of the word characters and 0x7F, which it adds.
    static std::vector<unsigned char> run_bytes() {
        return {ascii_valid[0x84], ascii_valid[0x93], ascii_valid[0x94], ascii_valid[0x7F]};
    }
};

TEST_F(TranslateText, ACallDuringARunTouchesNothing) {
    put(right, "текст");
    left.set_text(u"отчет");
    buffer = "buffer";
    // Plays a run already under way. Each of the three calls must return before it changes
    // anything, and must leave the guard at 1, because the guard belongs to the outer run.
    gl_translate_text_running = 1;
    std::string out = "out";
    full_check(right);
    stress_pass(right, out);
    tokenise(right);
    EXPECT_EQ(left.text(), u"отчет");
    EXPECT_EQ(buffer, "buffer");
    EXPECT_EQ(out, "out");
    EXPECT_EQ(sen_ndR, nullptr);  // the array was never made
    EXPECT_EQ(gl_translate_text_running, 1);
}

TEST_F(TranslateText, EveryOtherExitClearsTheGuardAndRestoresTheWordCharacters) {
    // Taken before the first run, so each exit is compared with the untouched table and not with
    // what the exit before it left behind.
    const std::vector<unsigned char> before = run_bytes();
    put(right, "две думи");
    put(lookup, "думи");
    std::string out;
    const struct {
        const char* name;
        std::function<void()> run;
    } exits[] = {
        {"tokenise only", [&] { tokenise(right); }},
        {"stressed-text pass", [&] { stress_pass(right, out); }},
        {"full check", [&] { full_check(right); }},
        {"lookup box without sentences", [&] { full_check(lookup); }},
    };
    for (const auto& e : exits) {
        SCOPED_TRACE(e.name);
        e.run();
        EXPECT_EQ(gl_translate_text_running, 0);
        EXPECT_EQ(run_bytes(), before);
    }
}

TEST_F(TranslateText, AsksAboutASlowTextFrom3001BytesWithoutAFullStop) {
    // A text over 3,000 bytes needs both a full stop and a comma to pass without the question. The
    // second case lacks the full stop, the third the comma, and each is asked about; the last has
    // both near its start and is not.
    const struct {
        const char* name;
        std::string text;
        std::size_t asked;
    } cases[] = {
        {"3,000 bytes", std::string(1'500, 'a') + std::string(1'500, ','), 0},
        {"3,001 bytes", std::string(1'500, 'a') + std::string(1'501, ','), 1},
        {"no comma", std::string(1'500, 'a') + std::string(1'501, '.'), 1},
        {"a full stop and a comma early", "a, b." + std::string(3'000, 'c'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_run();
        right.set_text(u16(c.text));
        full_check(right);
        ASSERT_EQ(questions(), c.asked);
        // With no question there may be no box at all, and back() on an empty list is undefined.
        if (c.asked == 0) continue;
        EXPECT_EQ(boxes().back().text, slow_question());
        EXPECT_EQ(boxes().back().style, platform::MB_YESNO);
    }
}

TEST_F(TranslateText, YesToTheSlowTextQuestionOnlyTokenises) {
    right.set_text(u16(std::string(3'001, 'a')));
    left.set_text(u"старо");
    // The answer has to be scripted before the run, which asks while it is working.
    platform::memory_backend().script_answers({platform::IDYES});
    full_check(right);
    EXPECT_EQ(left.text(), u"старо");  // no report
    // The 3,001 letters make one long word, so the one stored token shows that the text was cut
    // even though no report was written.
    EXPECT_EQ(stored_words().size(), 1u);
}

TEST_F(TranslateText, NeverAsksAboutASelectionUnderHalfThePane) {
    right.set_text(u16(std::string(7'000, 'a')));
    // Over 3,000 bytes with neither full stop nor comma, so its length alone would bring the
    // question. It is held back because 3,001 is under half of the pane's 7,000.
    buffer = std::string(3'001, 'b');
    translate_text(&right, &left, &label, buffer, 1, nullptr, nullptr, 0, "", windows_for(right));
    EXPECT_EQ(questions(), 0u);
    // Half the pane or more is the text itself.
    buffer = std::string(3'500, 'b');
    translate_text(&right, &left, &label, buffer, 1, nullptr, nullptr, 0, "", windows_for(right));
    EXPECT_EQ(questions(), 1u);
}

TEST_F(TranslateText, AsksAboutColouringAboveAMillionEstimatedTokens) {
    gl_TEXT_COLORING = 1;
    colouring.set_checked(true);
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) text += "a ";
    put(other, text);
    tokenise(other);
    // The estimate covers the whole text: this pane uses the small array, which stores no more
    // than 2,000 tokens. Exactly a million asks nothing; the one word added below makes 1,000,001
    // and brings the question.
    EXPECT_EQ(token_estimate, 1'000'000u);
    EXPECT_EQ(questions(), 0u);

    put(other, text + "a");
    platform::memory_backend().script_answers({platform::IDYES});
    tokenise(other);
    ASSERT_EQ(questions(), 1u);
    EXPECT_EQ(boxes().back().text,
              u16("1000001 думи! Оцветяването в десния панел ще е бавно. Искате ли без "
                  "оцветяване?"));
    // Yes switches off both the setting and its check box, so the two stay in step.
    EXPECT_EQ(gl_TEXT_COLORING, 0);
    EXPECT_FALSE(colouring.checked());
}

TEST_F(TranslateText, ReportsCharactersOutsideTheCodePageFromOffsetOne) {
    put(right, "ωmega и €ж中");
    std::u16string textW;
    full_check(right, &textW);
    EXPECT_EQ(textW, right.text());
    // The euro sign and ж are in the code page and are not reported. The number after the
    // characters is the place of the first one counted from 1, so ω at the very start gives 1.
    EXPECT_EQ(upper.caption(), u"2 Unicode: ω中 1\r\n");
    EXPECT_EQ(bottom.text(), u"2 Unicode chars: ω中 (1st offset: 1)\r");
    // Each character outside the code page becomes one 0x7F byte, which keeps the buffer as long
    // as the pane's text, with matching offsets.
    EXPECT_EQ(buffer, cp("\x7Fmega и €ж\x7F"));
}

TEST_F(TranslateText, SaysAnsiForATextInsideTheCodePageAndKeepsTheLabelWhileCancelling) {
    put(right, "дума");
    std::u16string textW;
    full_check(right, &textW);
    EXPECT_EQ(upper.caption(), u"ANSI");
    EXPECT_EQ(bottom.text(), u"No Unicode chars\r");
    upper.set_caption(u"(cancel)");
    // While this is set the upper label keeps its caption, but the bottom pane still gets its
    // report.
    gl_cancel = 1;
    put(right, "ω");
    full_check(right, &textW);
    EXPECT_EQ(upper.caption(), u"(cancel)");
    EXPECT_EQ(bottom.text(), u"1 Unicode chars: ω (1st offset: 1)\r");
}

TEST_F(TranslateText, ACopyOfAnotherLengthIsReportedAndIgnored) {
    right.set_text(u"ωmega");
    // Two bytes for a pane of five characters. Offsets in the one would not fit the other, so the
    // run shows an error box and leaves the buffer as it is.
    buffer = cp("ab");
    std::u16string textW;
    translate_text(&right, &left, &label, buffer, 1, &textW, nullptr, 0, "", windows_for(right));
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Wrong bf or bfW size", nullptr);
    EXPECT_EQ(buffer, "ab");
}

TEST_F(TranslateText, AnEmptyPaneReportsNoWords) {
    left.set_text(u"старо");
    full_check(right);
    EXPECT_EQ(left.text(), u"0 words found (0 characters)\r\r");
    EXPECT_EQ(tok_end, tok_floor);
    // Starts out filled to show that the pass replaces the old contents even when there is no text
    // to write.
    std::string out = "x";
    stress_pass(right, out);
    EXPECT_EQ(out, "");
}

TEST_F(TranslateText, AFullCheckResetsTheSourceColouringAndTheReportPanes) {
    put(right, "една дума");
    right.set_format(0, 4,
                     platform::FORMAT_COLOUR | platform::FORMAT_BOLD | platform::FORMAT_UNDERLINE,
                     {COLOUR_FOUND, true, true});
    // The check has to clear the colour, bold and underline from the whole text without moving the
    // user's selection.
    right.set_selection(2, 3);
    saved.set_text(u"запазено");
    full_check(right);
    EXPECT_EQ(right.format_at(0), platform::CharFormat{});
    EXPECT_EQ(right.selection(), (platform::Range{2, 3}));
    EXPECT_EQ(saved.text(), u"");
    // Nine characters: two words of four letters and the blank between them.
    EXPECT_EQ(left.text(), u"2 words found (9 characters)\r\r");
}

TEST_F(TranslateText, TheStressedTextPassWritesTheTextBack) {
    put(right, "  Две думи, „в кавички“.\rКрай");
    std::string out;
    stress_pass(right, out);
    EXPECT_EQ(out, cp("  Две думи, „в кавички“.\rКрай")) << "the leading blanks too";
    EXPECT_EQ(tok_floor, sen_floorR);
}

// The token array keeps 511 bytes of a word or separator and pass 1 changes marks in place; the
// stressed text written back keeps every character all the same.
TEST_F(TranslateText, TheStressedTextKeepsEveryCharacterOfLongTokensAndChangedMarks) {
    // Used twice in a row below, which makes 1,000 bytes in the pane's code page, well past the
    // 511 the token array keeps.
    std::string long_word;
    for (int i = 0; i < 500; ++i) long_word += "ж";  // 1,000 bytes in UTF-8, 500 in the pane
    // A text that begins with this word goes to the small array, so its 2,101 words overrun the
    // 2,000 places there.
    std::string many_words = "Оук";
    for (int i = 0; i < 2'100; ++i) many_words += " дума";
    std::string too_many_words;  // more than the right array's MAX_WORDS_IN_FILE - 2,048
    for (int i = 0; i < test::TEST_MAX_WORDS; ++i) too_many_words += "дума ";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a word of 1,000 bytes", "Това е " + long_word + long_word + " край."},
        {"600 blanks", "едно" + std::string(600, ' ') + "две"},
        {"700 dashes", "едно " + std::string(700, '-') + " две"},
        {"600 line ends", "едно" + std::string(600, '\r') + "две\r"},
        {"blanks before and after", std::string(520, ' ') + "дума" + std::string(530, ' ')},
        {"a curly apostrophe in front of a word", "Той каза ’тест‘ и ‘друго’ -– край"},
        {"markup and marks", "<b>Думата</b> -- 'тест' ... \"да\" ?!"},
        {"past the small array's 2,000 tokens", many_words},
        {"past the right array's tokens", too_many_words},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(right, c.text);
        std::string out;
        stress_pass(right, out);
        // An exact comparison. Text rebuilt from the stored tokens alone would fail it, as they
        // are cut at 511 bytes and end where the array is full.
        EXPECT_EQ(out, cp(c.text));
    }
}

TEST_F(TranslateText, AStressedTextBeginningWithOukLeavesTheRightArrayAlone) {
    put(right, "едно две");
    tokenise(right);
    put(right, "Оук три");
    std::string out;
    stress_pass(right, out);
    // The source is the right pane, yet the small array is used, so the two tokens of the earlier
    // run are still in the right one.
    EXPECT_EQ(tok_floor, sen_floor);
    ASSERT_EQ(sen_ndR - sen_floorR, 2);
    EXPECT_EQ(test::u8_of_cp(sen_floorR[1].word), "две");
}

TEST_F(TranslateText, TheLookupBoxWithoutSentencesTokenisesNothing) {
    // Leaves a known token behind. A lookup without the sentence box checked must not touch it;
    // with the box checked the lookup's own words replace it.
    put(other, "едно");
    tokenise(other);
    put(lookup, "две три");
    full_check(lookup);
    EXPECT_EQ(stored_words(), std::vector<std::string>{"едно"});
    sentence.set_checked(true);
    full_check(lookup);
    EXPECT_EQ(stored_words(), (std::vector<std::string>{"две", "три"}));
}

TEST_F(TranslateText, FindsAKnownPhraseOfTheEnglishLists) {
    // The underscore in the list entry stands for the gap between the words, and three blanks in
    // the text still match it.
    test::TestList english{{"ice_cream", std::nullopt}};
    english.install(m_glob[LIST_WL_ENGLISH2]);
    put(other, "ice   cream");
    full_check(other);
    EXPECT_EQ(known_phrase, 1);
    put(other, "ice tea");
    full_check(other);
    // The flag is set anew by each run, so the phrase found before does not linger.
    EXPECT_EQ(known_phrase, 0);
}

TEST_F(TranslateText, ClearsFromDroppedUnlessTheTextGoesToTheEnglishLookup) {
    const struct {
        const char* text;
        std::int8_t kept;
    } cases[] = {{"word", 1}, {"две думи", 0}, {"дума", 0}, {"two words", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each case, because a run may clear it. Only the single English word keeps
        // it; a second word or Cyrillic letters clear it.
        fg_from_dropped = 1;
        put(other, c.text);
        full_check(other);
        EXPECT_EQ(fg_from_dropped, c.kept);
    }
}

TEST_F(TranslateText, TokeniseOnlyShowsItsTimeUnlessFromTheAudioButton) {
    put(right, "дума");
    tokenise(right);
    // The time itself changes from run to run, so just the words before it are compared.
    EXPECT_TRUE(status.caption().starts_with(u"Sent. done! Time: "));
    status.set_caption(u"");
    gl_from_audio_button = 1;
    tokenise(right);
    EXPECT_EQ(status.caption(), u"");
}

TEST_F(TranslateText, ShowsProgressEvery1000TokensOfALongFullCheck) {
    // The full stop and the comma near the start matter: the text is about 7,500 bytes long and
    // would otherwise bring the slow-text question. It has 2 + 1,499 × 2 = 3,000 words.
    std::string text = "a. b";
    for (int i = 1; i < 1'500; ++i) text += ", a b";
    put(other, text);
    full_check(other);
    EXPECT_EQ(token_no, 3'000u);
    // The last progress line came at token 2,000 of ~3,000, with (266 mod 40) bullets.
    std::string bar;
    for (int i = 0; i < 26; ++i) bar += "•";
    EXPECT_EQ(test::u8(label.caption()), "66.67%  2000 / ~ 3000  " + bar);
}

TEST_F(TranslateText, KeepsTheSpellCheckerLogsOrReportsThemOnce) {
    test::TempFolder folder("engine_logs");
    // The logs are made under bare names in the current folder, so the test moves to a temporary
    // one first.
    std::filesystem::current_path(folder.path());
    gl_SPELL_CHECKER_LOG = 1;
    gl_isFromFile = 1;
    put(right, "дума");
    full_check(right);
    EXPECT_EQ(gl_isFromFile, 0);
    for (const char* name : {"cyr_all.txt", "cyr_missing.txt", "cyr_upper_only.txt",
                             "cyr_lower_only.txt", "cyr_first_upper.txt", "cyr_mixed.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder.path() / name)) << name;
    // Lets go of the first run's logs before the files are changed, and makes sure that a log
    // found open later comes from the second run.
    cyr_logs = {};

    // A log that cannot be made: one box, and the run goes on without logs.
    std::filesystem::remove(folder.path() / "cyr_mixed.txt");
    // A folder under the log's name cannot be opened for writing, whatever rights the user has.
    std::filesystem::create_directory(folder.path() / "cyr_mixed.txt");
    // The first run cleared gl_isFromFile, so this run needs a mark of its own that a text was
    // loaded.
    gl_isFromClipboard = 1;
    EXPECT_NO_THROW(full_check(right));
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(cyr_logs[0], nullptr);
    EXPECT_EQ(stored_words(), std::vector<std::string>{"дума"});
}

// Only a full check of a text loaded from a file tells the windows that the loaded file was
// checked (the bookmark, the recent file), and the run forgets the load.
TEST_F(TranslateText, OnlyAFullCheckOfALoadedFileSaysTheLoadedFileWasChecked) {
    gl_full_check_phases.phase_G = phase_G;
    put(right, "Днес е хубаво.");
    std::string out;
    // Set just once. The stressed-text pass and the tokenise-only run must neither report the load
    // nor use it up, so that the first full check still finds it; the second full check finds it
    // cleared.
    fg_from_dropped = 1;
    stress_pass(right, out);
    EXPECT_FALSE(outcome.loaded_file);
    tokenise(right);
    EXPECT_FALSE(outcome.loaded_file);
    full_check(right);
    EXPECT_TRUE(outcome.loaded_file);
    EXPECT_EQ(fg_from_dropped, 0);
    full_check(right);
    EXPECT_FALSE(outcome.loaded_file);
}

}  // namespace

namespace {

// Kept outside the test so that the lambda stored in phase_D can count without capturing anything.
int phases_after_pass1 = 0;

TEST_F(TranslateText, ThePhraseStudySwitchesCallTheStudyAtTheEndOfPass1) {
    // The study finds no result folder it can use: each call shows the box that names the folder
    // it wanted, the one-word study the study folder under the result folder.
    const std::string no_folder = "/dev/null/results";
    // Nothing can lie below /dev/null, since it is not a folder, so the change of folder fails for
    // any user. The box text ends here for the plain study and goes on with a slash for the
    // one-word study.
    const std::u16string plain = u"Cannot change to folder " + u16(no_folder);
    const std::int32_t load_bg = OP[OPT_LOAD_BG].value;
    const std::string results = gl_dir_res;
    OP[OPT_LOAD_BG].value = 1;
    gl_dir_res = no_folder;
    const struct {
        const char* name;
        std::int8_t left, stress_context, one;
        std::vector<bool> calls;  // one_word of each call
        int phases;
    } cases[] = {
        {"none", 0, 0, 0, {}, 1},
        {"plain study of list a", 1, 0, 0, {false}, 1},
        {"stress context, plain", 0, 1, 0, {false}, 0},
        {"stress context, one word", 0, 1, 1, {true}, 0},
        {"both", 1, 1, 1, {false, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        phases_after_pass1 = 0;
        // Shows whether the run went on after pass 1. With the stress context switch on, the run
        // ends there and the count stays 0; the list study alone lets it go on.
        gl_full_check_phases.phase_D = [](const engine_run&) { ++phases_after_pass1; };
        gl_dir_to_list_bulk_LEFT = c.left;
        gl_dir_to_list_bulk_STRESS_CONTEXT = c.stress_context;
        gl_STRESS_CONTEXT_ONE = c.one;
        put(right, "две думи.");
        // Boxes pile up over the cases, so the search below starts at the first box of this run.
        const std::size_t before = boxes().size();
        full_check(right);
        // The one-word study also asks about its word's classes: only the folder boxes count.
        std::vector<std::u16string> folders;
        for (std::size_t i = before; i < boxes().size(); ++i)
            if (boxes()[i].text.starts_with(plain)) folders.push_back(boxes()[i].text);
        ASSERT_EQ(folders.size(), c.calls.size());
        // The order matters as well: with both switches on, the list study comes first and is
        // always the plain one, and gl_STRESS_CONTEXT_ONE changes just the second call.
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            if (c.calls[i])
                EXPECT_TRUE(folders[i].starts_with(plain + u"/")) << test::u8(folders[i]);
            else
                EXPECT_EQ(folders[i], plain);
        }
        EXPECT_EQ(phases_after_pass1, c.phases);
        // The guard must be cleared even when the run ends early after pass 1, or the next case
        // would do nothing.
        EXPECT_EQ(gl_translate_text_running, 0);
    }
    OP[OPT_LOAD_BG].value = load_bg;
    gl_dir_res = results;
}

}  // namespace
