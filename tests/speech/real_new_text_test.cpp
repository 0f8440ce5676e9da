// SPDX-License-Identifier: GPL-2.0-or-later
// The speech-ready copy of texts cut by the real tokeniser with the lists of the start folder the
// build makes: the full stop of an abbreviation or a numeral stands where the tokeniser puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <initializer_list>
#include <string_view>

#include "engine/tokeniser.h"
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "morphology/state.h"
#include "speech/new_text.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/speech/real_start_test.h"
#include "tests/support/literals.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

class RealNewText : public test::RealStartSpeechTest {
protected:
    // The UTF-8 text cut into the right-pane array by the tokeniser, then its copy in the mode.
    static std::string copy(int mode, std::string_view utf8) {
        smakeR();
        std::string text = cp(utf8);
        pass1_request request;
        request.array = &sen_right;
        run_pass1(text, request);
        return u8_of_cp(speech_ready_text(mode, sen_right));
    }

    struct real_case {
        int mode;
        const char* text;  // UTF-8, cut by the tokeniser
        const char* expected;
    };
    static void check_cases(std::initializer_list<real_case> cases) {
        for (const real_case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(copy(c.mode, c.text), c.expected) << c.mode;
        }
    }
};

// The tokeniser keeps the full stop of "г.", "т.е.", "в.", "Б." and "пр." (main-list keys) and
// leaves that of "н" and of the Roman numerals in the separator after them.
TEST_F(RealNewText, TheDroppedFileSentenceInEachMode) {
    const char* text = "През 1989 г. т.е. в края на XIX век…";
    check_cases({
        {NEW_TEXT_NUMBERS, text,
         "През хиляда деветстотин осемдесет и девета година т.е. в края на деветнайсети век…"},
        {NEW_TEXT_ABBREVIATIONS, text, "През 1989 година т`оест в края на XIX век…"},
        {NEW_TEXT_BOTH, text,
         "През хиляда деветстотин осемдесет и девета година т`оест в края на деветнайсети век…"},
    });
}

TEST_F(RealNewText, AbbreviationsInEitherCutOfTheirFullStop) {
    check_cases({
        {NEW_TEXT_ABBREVIATIONS, "Б. пр. Той дойде.", "бележка на преводача. Той дойде."},
        {NEW_TEXT_ABBREVIATIONS, "и т. н. Утре", "и така нататък,, Утре"},
        {NEW_TEXT_ABBREVIATIONS, "в мн. ч. и", "в множествено число и"},
        {NEW_TEXT_ABBREVIATIONS, "т. XV и т. V. Той", "том петнайсти и том п`ети. Той"},
        {NEW_TEXT_ABBREVIATIONS, "гл. 5, с. 25", "глава пет, страница двайсет и пет"},
        {NEW_TEXT_ABBREVIATIONS, "II в. пр. Хр. и", "II в. преди Христа и"},
        {NEW_TEXT_ABBREVIATIONS, "дълго 10 см", "дълго 10 сантиметра"},
        // "същ." is a main-list key, and so is the word "същ".
        {NEW_TEXT_ABBREVIATIONS, "почти един и същ.\nТой", "почти един и същ.\nТой"},
    });
    // The unit as the list says it.
    EXPECT_EQ(copy(NEW_TEXT_BOTH, "тежи 3,5 кг и"),
              "тежи три цяло и пет " + u8_of_cp(list_value(LIST_B_AUDIO_REPLACE, cp("кг"))) + " и");
}

// A century written "в." (the tokeniser keeps its stop) reads as one written "в" and ".".
TEST_F(RealNewText, CenturiesWithTheirAbbreviation) {
    check_cases({
        {NEW_TEXT_NUMBERS, "в XIX в. и XX в.", "в деветнайсети век и двайсети век."},
        {NEW_TEXT_NUMBERS, "през 19 в. нататък", "през деветнайсети век нататък"},
        {NEW_TEXT_NUMBERS, "15 – 16 в. и", "петнайсети – шестнайсети век и"},
        {NEW_TEXT_BOTH, "II в. пр. Хр. и", "втори век преди Христа и"},
        // The full stop after the word "век" ends the sentence.
        {NEW_TEXT_NUMBERS, "XIX век. Утре", "деветнайсети век. Утре"},
        {NEW_TEXT_NUMBERS, "и XIX. век, и", "и деветнайсети век, и"},
    });
}

// A ruler's name is told by its readings: the full-form table start-up loads is loaded here.
TEST_F(RealNewText, ARulersNameMakesTheNumeralAnOrdinal) {
    complete_paradigm_table();
    load_bgmul(fs::path(SLOVO_START_FOLDER) / "alt");
    ASSERT_GT(bgmul_ct, 0);
    check_cases({
        // Only personal-name readings: a ruler.
        {NEW_TEXT_NUMBERS, "княз Борис III и", "княз Борис трети и"},
        {NEW_TEXT_NUMBERS, "цар Симеон II и", "цар Симеон втори и"},
        // One of the list.
        {NEW_TEXT_NUMBERS, "Наполеон III и", "Наполеон трети и"},
        // Not a name: the cardinal.
        {NEW_TEXT_NUMBERS, "Глава III и", "Глава три и"},
    });
    reset_morphology_state();
}

}  // namespace
