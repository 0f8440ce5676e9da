// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian number grammar: numbers written out as words, the form an ordinal ending asks for,
// numbers read aloud piece by piece on a fixture set 8, and the readers of one key that fall back
// on the clip sets 3, 7 and 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "foundation/files/run_counter.h"
#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "speech/audio_masks.h"
#include "speech/numbers.h"
#include "speech/piece_list.h"
#include "speech/pieces.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/speech/spoken_fixture.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using Words = std::vector<std::string>;

// Template argument of the StateTest base of NumberString. It clears the speech layer's globals
// first and the foundation's after them, so both layers start from a known state.
void reset_for_numbers() {
    reset_speech_state();
    reset_foundation_state();
}

// Takes UTF-8, converts it to the program's own character set for make_number_string and converts
// the result back, so the tables below can hold plain literals on both sides. The buffer starts
// empty here, so clearing of old text has to be checked elsewhere, in TheBufferHoldsOnlyTheWords.
std::string written(std::string_view text) {
    std::string out;
    make_number_string(cp(text), out);
    return test::u8_of_cp(out);
}

// ---- written out as words ----

struct WrittenCase {
    const char* text;
    const char* words;
};

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. The trace puts
// the input text into the failure message, since the words alone would not tell which row failed.
void expect_written(std::span<const WrittenCase> cases) {
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(written(c.text), c.words);
    }
}

// The digit test reads the character tables that start-up builds.
class NumberString : public test::StateTest<reset_for_numbers> {
protected:
    // The base SetUp has to come first: the tables are then built on top of the state it leaves,
    // instead of being built before it and possibly reset.
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
    }
};

// The rows pin three rules. "и" goes before the last word of a group: 120 is "сто и двайсет", but
// 121 is "сто двайсет и едно". The count agrees with its scale: 21 ends in "едно", 21000 has
// "една", 21000000 has "един". A count of exactly one gives the singular, and for thousands drops
// the count word: 1000 is "хиляда", 1000000 is "един милион", yet 21000 takes "хиляди".
TEST_F(NumberString, Cardinals) {
    const WrittenCase cases[] = {
        {"0", "нула"},
        {"2", "две"},
        {"1", "едно"},
        {"10", "десет"},
        {"19", "деветнайсет"},
        {"21", "двайсет и едно"},
        {"40", "четиресет"},
        {"100", "сто"},
        {"101", "сто и едно"},
        {"111", "сто и единайсет"},
        {"120", "сто и двайсет"},
        {"121", "сто двайсет и едно"},
        {"200", "двеста"},
        {"999", "деветстотин деветдесет и девет"},
        {"1000", "хиляда"},
        {"1001", "хиляда и едно"},
        {"1020", "хиляда и двайсет"},
        {"1021", "хиляда двайсет и едно"},
        {"1100", "хиляда и сто"},
        {"1101", "хиляда сто и едно"},
        {"1500", "хиляда и петстотин"},
        {"2000", "две хиляди"},
        {"2555", "две хиляди петстотин петдесет и пет"},
        {"11000", "единайсет хиляди"},
        {"21000", "двайсет и една хиляди"},
        {"22000", "двайсет и две хиляди"},
        {"101000", "сто и една хиляди"},
        {"121000", "сто двайсет и една хиляди"},
        {"1000000", "един милион"},
        {"1001000", "един милион и хиляда"},
        {"1001001", "един милион хиляда и едно"},
        {"1000300", "един милион и триста"},
        {"2000000", "два милиона"},
        {"2000002", "два милиона и две"},
        {"21000000", "двайсет и един милиона"},
        {"22000000", "двайсет и два милиона"},
        {"101000000", "сто и един милиона"},
        {"1000000000", "един милиард"},
        {"3000000000000", "три трилиона"},
        {"1000000000000000", "един квадрилион"},
        {"123456789012345678",
         "сто двайсет и три квадрилиона четиристотин петдесет и шест трилиона седемстотин "
         "осемдесет и девет милиарда дванайсет милиона триста четиресет и пет хиляди шестстотин "
         "седемдесет и осем"},
        {"999999999999999999",
         "деветстотин деветдесет и девет квадрилиона деветстотин деветдесет и девет трилиона "
         "деветстотин деветдесет и девет милиарда деветстотин деветдесет и девет милиона "
         "деветстотин деветдесет и девет хиляди деветстотин деветдесет и девет"},
    };
    expect_written(cases);
}

// The words before the last keep their cardinal form, so 2100-ия gives "две хиляди и стотния".
// When the scale is the last word it takes the ordinal form in place of its plural: 2000000-ен is
// "два милионен", not "два милиона". Endings match in either case, and an ending that names no
// form, as in "5-ка", leaves the cardinal. The backtick is part of the expected word: "четв`ърти"
// has it, "четвъртия" does not.
TEST_F(NumberString, OrdinalEndingsChooseTheFormOfTheLastWordOnly) {
    const WrittenCase cases[] = {
        {"1-и", "първи"},
        {"1-а", "първа"},
        {"1-ви", "първи"},
        {"1-вия", "първия"},
        {"1-вият", "първият"},
        {"1-ва", "първа"},
        {"1-вата", "първата"},
        {"1-во", "първо"},
        {"1-вото", "първото"},
        {"1-вите", "първите"},
        {"1-ВИТЕ", "първите"},
        {"4-ти", "четв`ърти"},
        {"4-ия", "четвъртия"},
        {"4-тите", "четв`ъртите"},
        {"5-та", "п`ета"},
        {"5-ти", "п`ети"},
        {"5-тата", "п`етата"},
        {"21-ви", "двайсет и първи"},
        {"20-ти", "двайсети"},
        {"20-та", "двайсета"},
        {"3-то", "трето"},
        {"1-то", "първото"},
        {"2-то", "второто"},
        {"7-мо", "седмо"},
        {"21-то", "двайсет и първото"},
        {"11-то", "единайсето"},
        {"12-то", "дванайсето"},
        {"100-то", "стотно"},
        {"100-та", "стотната"},
        {"1-та", "първа"},
        {"100-ен", "стотен"},
        {"200-ните", "двестотните"},
        {"999-ия", "деветстотин деветдесет и деветия"},
        {"1000-ен", "хиляден"},
        {"2000-ен", "две хиляден"},
        {"2000-та", "две хилядната"},
        {"2000-ни", "две хилядни"},
        {"3000-ен", "три хиляден"},
        {"2100-ия", "две хиляди и стотния"},
        {"1989-та", "хиляда деветстотин осемдесет и девета"},
        {"1000000-ен", "един милионен"},
        {"2000000-ен", "два милионен"},
        {"1000000000-ният", "един милиардният"},
        {"1001000-ен", "един милион и хиляден"},
        {"5-ка", "пет"},
        {"5-", "пет"},
    };
    expect_written(cases);
}

// A leading zero switches the whole text to single digits, and the ending is then ignored:
// "007-ми" gives "седем" at the end, not "седми". The digits stop at the first other character, so
// "0а" is one zero. Reading aloud treats leading zeros differently, see EachWordIsOnePieceInOrder.
TEST_F(NumberString, ZerosAndLeadingZerosAreWrittenDigitByDigit) {
    const WrittenCase cases[] = {
        {"00", "нула нула"},
        {"000", "нула нула нула"},
        {"007", "нула нула седем"},
        {"05", "нула пет"},
        {"0-ти", "нула"},
        {"00-ия", "нула нула"},
        {"007-ми", "нула нула седем"},
        {"0а", "нула"},
    };
    expect_written(cases);
}

TEST_F(NumberString, LongTextsAreWrittenDigitByDigit) {
    const std::string ten = "едно две три четири пет шест седем осем девет нула";
    EXPECT_EQ(written("12345678901234567890"), ten + " " + ten);
    // One and eighteen zeros make 19 characters, just past the limit of 18. The largest value in
    // Cardinals, eighteen nines, is the last length still composed as a number.
    std::string one_and_zeros = "едно";
    for (int i = 0; i < 18; ++i) one_and_zeros += " нула";
    EXPECT_EQ(written("1000000000000000000"), one_and_zeros);
    // Longer than 18 characters only with its ending: the digits are written, the ending dropped.
    EXPECT_EQ(written("1234567890123456-ти"), ten + " едно две три четири пет шест");
    // Only the first 127 characters are looked at.
    std::string digits(200, '7');
    // Starts with old content so that the check of the first letter, the "с" of "седем", also
    // shows that the text was replaced and not appended to.
    std::string out = "old";
    make_number_string(digits, out);
    std::size_t words = 0;
    // Starting at 0 counts the first word, and each space found adds one more: "a b" gives 2. A
    // doubled space would raise the count and so fail the test as well.
    for (std::size_t at = 0; at != std::string::npos; at = out.find(' ', at + 1)) ++words;
    EXPECT_EQ(words, NUMBER_TEXT_MAX);
    EXPECT_EQ(out.front(), cp("с")[0]);
    EXPECT_NE(out.back(), ' ');
}

// One buffer is used for all three calls. An input that yields no words must still empty it,
// otherwise a caller would go on with the words of the previous number.
TEST_F(NumberString, TheBufferHoldsOnlyTheWords) {
    std::string out = cp("стар текст ");
    make_number_string("21", out);
    EXPECT_EQ(out, cp("двайсет и едно"));
    make_number_string("", out);
    EXPECT_EQ(out, "");
    out = "x";
    make_number_string("-5", out);
    EXPECT_EQ(out, "") << "no digit before the ending names nothing";
}

// Most endings fix the form by themselves, but "то" and "та" depend on the digits. With "то", a
// last digit of 1, 2, 7 or 8 gives form 7, unless the number ends in a teen: 108-то is 7, 118-то
// is 6. With "та", 100 and 2000 give form 5, while 20, 101 and the bare zeros of "00-та" give 4. A
// second ending, as in "5-ти-то", yields 0.
TEST_F(NumberString, FormOfTheEnding) {
    const struct {
        const char* text;
        int form;
    } cases[] = {
        {"5", 0},     {"5-ка", 0},  {"5-", 0},     {"1-н", 1},    {"10-ен", 1},   {"20-тен", 1},
        {"2-ден", 1}, {"9-нен", 1}, {"1-ия", 2},   {"1-вия", 2},  {"3-тия", 2},   {"4-рия", 2},
        {"7-мия", 2}, {"9-ния", 2}, {"1-ият", 3},  {"2-рият", 3}, {"1-а", 4},     {"1-ва", 4},
        {"2-ра", 4},  {"7-ма", 4},  {"9-на", 4},   {"1-ата", 5},  {"2-рата", 5},  {"3-тата", 5},
        {"1-о", 6},   {"2-ро", 6},  {"1-ото", 7},  {"3-тото", 7}, {"1-и", 8},     {"5-ти", 8},
        {"2-ри", 8},  {"1-ите", 9}, {"5-тите", 9}, {"2-РИТЕ", 9}, {"1-то", 7},    {"2-то", 7},
        {"7-то", 7},  {"8-то", 7},  {"21-то", 7},  {"108-то", 7}, {"3-то", 6},    {"11-то", 6},
        {"12-то", 6}, {"17-то", 6}, {"118-то", 6}, {"100-то", 6}, {"100-та", 5},  {"2000-та", 5},
        {"00-та", 4}, {"1-та", 4},  {"20-та", 4},  {"101-та", 4}, {"5-ти-то", 0}, {"1-ТО", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_form(cp(c.text)), c.form);
    }
}

// ---- read aloud, on a fixture set 8 whose piece of each word is the word in angle brackets ----

class NumbersAloud : public test::SpokenWords {
protected:
    // Opens the WAV anew for each number, so said() returns the words of this call alone. Without
    // that, the rows of a table would pile up in one file.
    Words read(std::string_view text_utf8) {
        open_wav();
        read_number(cp(text_utf8), nullptr);
        return said();
    }
};

// The pieces the reading tests can hear. A new row there needs its words in this list, spelled
// exactly as the number grammar produces them, stress mark included, or they will be missing from
// the result.
const Words kNumberWords = {
    "нула",     "и",           "едно",    "две",        "три",       "пет",         "седем",
    "девет",    "единайсет",   "двайсет", "деветдесет", "сто",       "деветстотин", "хиляда",
    "хиляди",   "една",        "един",    "два",        "милион",    "милиона",     "милиарда",
    "трилиона", "квадрилиона", "първи",   "двайсети",   "четв`ърти", "първото",     "единайсето",
    "стотно",   "стотната",    "хиляден", "милионен",   "стотния",   "седми",       "шест",
    "осем",     "четири"};

// Unlike the written form, reading aloud skips leading zeros: "007" is "седем", "0020" is
// "двайсет", and "007-ми" even keeps its ordinal. A text of zeros alone still sounds each one, and
// 19 digits are read one by one.
TEST_F(NumbersAloud, EachWordIsOnePieceInOrder) {
    pieces(kNumberWords);
    const Words nine = {"деветстотин", "деветдесет", "и", "девет"};
    Words all_nines;
    // Builds the longest number: five groups of "деветстотин деветдесет и девет", each followed by
    // its scale from the largest down, then a last group without a scale. That makes 5 * 5 + 4 =
    // 29 pieces.
    for (const char* scale : {"квадрилиона", "трилиона", "милиарда", "милиона", "хиляди"}) {
        all_nines.insert(all_nines.end(), nine.begin(), nine.end());
        all_nines.push_back(scale);
    }
    all_nines.insert(all_nines.end(), nine.begin(), nine.end());
    const struct {
        const char* text;
        Words words;
    } cases[] = {
        {"0", {"нула"}},
        {"000", {"нула", "нула", "нула"}},
        {"007", {"седем"}},
        {"007-ми", {"седми"}},
        {"0020", {"двайсет"}},
        {"0-ти", {"нула"}},
        {"2", {"две"}},
        {"21", {"двайсет", "и", "едно"}},
        {"101", {"сто", "и", "едно"}},
        {"120", {"сто", "и", "двайсет"}},
        {"999", nine},
        {"1000", {"хиляда"}},
        {"1001", {"хиляда", "и", "едно"}},
        {"1100", {"хиляда", "и", "сто"}},
        {"2000", {"две", "хиляди"}},
        {"21000", {"двайсет", "и", "една", "хиляди"}},
        {"121000", {"сто", "двайсет", "и", "една", "хиляди"}},
        {"1000000", {"един", "милион"}},
        {"1001000", {"един", "милион", "и", "хиляда"}},
        {"2000000", {"два", "милиона"}},
        {"101000000", {"сто", "и", "един", "милиона"}},
        {"999999999999999999", all_nines},
        {"21-ви", {"двайсет", "и", "първи"}},
        {"20-ти", {"двайсети"}},
        {"4-ти", {"четв`ърти"}},
        {"1-то", {"първото"}},
        {"11-то", {"единайсето"}},
        {"100-то", {"стотно"}},
        {"100-та", {"стотната"}},
        {"1000-ен", {"хиляден"}},
        {"2000-ен", {"две", "хиляден"}},
        {"1000000-ен", {"един", "милионен"}},
        {"2100-ия", {"две", "хиляди", "и", "стотния"}},
        {"5-ка", {"пет"}},
        {"1234567890123456789",
         {"едно", "две", "три", "четири", "пет", "шест", "седем", "осем", "девет", "нула", "едно",
          "две", "три", "четири", "пет", "шест", "седем", "осем", "девет"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read(c.text), c.words);
    }
    // An empty box list shows that no row hit a missing piece, which a comparison of the heard
    // words alone might not explain.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(NumbersAloud, TheLengthCountsEveryByteAppended) {
    pieces(kNumberWords);
    open_wav();
    read_number("21", nullptr);
    // The stream is still open, so its buffer must reach the disk before the size is taken.
    // Otherwise file_size would come out lower than the counted length.
    std::fflush(gl_fl_audio8.get());
    EXPECT_EQ(gl_len_audio8, static_cast<std::int64_t>(fs::file_size(wav_)));
    std::string heard = test::read_file(wav_);
    // Silence is zero bytes. With those removed, what stays is the content of the pieces
    // themselves, joined in the order they were appended.
    std::erase(heard, '\0');
    EXPECT_EQ(heard, cp("<двайсет><и><едно>"));
}

// The full reading of 121 is "сто двайсет и едно". The fixture lacks the last two words, and the
// first two must still be heard in order.
TEST_F(NumbersAloud, AMissingPieceLeavesOnlyItsWordOut) {
    // No "и": it is read as stored, and that reader says so in a box. No "едно": an ordinary
    // word goes to the reader with fallbacks, which never shows that box.
    pieces({"нула", "двайсет", "сто"});
    EXPECT_EQ(read("121"), (Words{"сто", "двайсет"}));
    std::vector<std::u16string> texts;
    for (const platform::MessageBoxRecord& b : boxes()) texts.push_back(b.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), test::u16("|и|")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), test::u16("|едно|")), 0);
}

// ---- the readers of one key with fallbacks ----

class KeyReaders : public NumbersAloud {
protected:
    // The list is opened in binary mode because the tests compare the "\r\n" endings byte by byte.
    // The fatal assertion keeps the test body from running with a null stream, which the readers
    // would take as a request to write no list.
    void SetUp() override {
        NumbersAloud::SetUp();
        bulk_path_ = data_.path() / "___bulk.txt";
        bulk_ = std::fopen(bulk_path_.c_str(), "wb");
        ASSERT_NE(bulk_, nullptr);
        // As the read-aloud job does when it starts.
        ResetGmake4(G4_READ_ALOUD_CLIPS);
    }
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the stream may still be
    // null here. It is closed before the base fixture does its own clean-up.
    void TearDown() override {
        if (bulk_ != nullptr) std::fclose(bulk_);
        NumbersAloud::TearDown();
    }

    // The index list of clip set 3, 6 or 7; the values are never read.
    void clip_set(int set, const Words& keys_utf8) {
        // The list lives in the fixture's map so that it outlasts this call. std::map does not
        // move its elements, so adding another set leaves the lists already installed where they
        // are.
        test::TestList& list = clip_sets_[set];
        // Clears earlier keys, so a second call for the same set replaces its list. The descriptor
        // is found by adding the set number to the first list's id, which requires those ids to be
        // consecutive.
        list = {};
        for (const std::string& k : keys_utf8) list.add(cp(k), "1 1");
        list.install(descriptor(LIST_B_ENGLISH_AO0 + set));
    }

    // Slot 98 as the read-aloud job finds it: each distinct text with its count (UTF-8).
    std::map<std::string, std::uint32_t> recorded() {
        std::map<std::string, std::uint32_t> texts;
        // Collection has to be finished before the records are walked. They run from g_floor4 up
        // to, but not including, g_nd4, and a null floor gives an empty map.
        FinishGmake4(G4_READ_ALOUD_CLIPS);
        for (g_rec* r = g_floor4[G4_READ_ALOUD_CLIPS];
             r != nullptr && r < g_nd4[G4_READ_ALOUD_CLIPS]; ++r)
            texts[test::u8_of_cp(r->str)] = r->count;
        return texts;
    }

    // Flushes first, as the list file stays open for the whole test and its last lines may still
    // sit in the buffer.
    std::string bulk_lines() {
        std::fflush(bulk_);
        return test::read_file(bulk_path_);
    }

    // The bytes read_8 alone appends for the keys (a key it lacks goes to its syllable and letter
    // fallbacks, which append silences even when they find no piece); the WAV is opened afresh.
    std::int64_t read_8_alone(const Words& keys_utf8) {
        // The length is saved before the second open_wav, which starts the file again. A test can
        // therefore read its keys straight afterwards and compare gl_len_audio8 with the returned
        // value, with no open_wav of its own.
        open_wav();
        for (const std::string& k : keys_utf8) read_8(cp(k), 0, nullptr);
        const std::int64_t appended = gl_len_audio8;
        open_wav();
        return appended;
    }

    std::map<int, test::TestList> clip_sets_;
    fs::path bulk_path_;
    std::FILE* bulk_ = nullptr;
};

TEST_F(KeyReaders, AKeyOnlySetSevenHoldsIsRecordedForTheJob) {
    // A Latin key never gets this far: read_8 spells it. A Cyrillic one read_8 lacks does.
    pieces({"мама"});
    // The sets hold the name with capitals and the request is in lower case. It is still found,
    // and the record carries the key as requested. Set 6 holds it too but gets no record, since
    // read_3_7 stops at set 7.
    clip_set(7, {"О'Нийл"});
    clip_set(6, {"О'Нийл"});
    open_wav();
    EXPECT_EQ(read_3_7(cp("о'нийл"), 0, bulk_), 1);
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{{"о'нийл__7", 1}}));
    // The path stands in single quotes, so an apostrophe in the key is written as a closing quote,
    // an escaped apostrophe and an opening quote.
    EXPECT_EQ(bulk_lines(), "file './7/о'\\''нийл.opus'\r\n");
    EXPECT_EQ(said(), Words{});
}

// "мама" is also in set 7, yet the recorded piece wins and nothing is collected for it. "дом" and
// "път" are each in both 3 and 7, so the number after the underscores shows which set the reader
// tried first: 3 for read_3_7, 7 for read_7_3.
TEST_F(KeyReaders, ARecordedPieceComesFirstThenTheSetsInTheReadersOrder) {
    pieces({"мама"});
    clip_set(3, {"дом", "път"});
    clip_set(7, {"мама", "дом", "път"});
    clip_set(6, {"път", "кон"});
    open_wav();
    EXPECT_EQ(read_3_7(cp("мама"), 0, bulk_), 1);
    EXPECT_EQ(read_3_7(cp("дом"), 0, bulk_), 1);
    EXPECT_EQ(read_7_3(cp("път"), 0, bulk_), 1);
    read_6(cp("път"), bulk_);
    read_6(cp("кон"), bulk_);
    EXPECT_EQ(said(), Words{"мама"});
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{
                              {"дом__3", 1}, {"път__7", 1}, {"път__6", 1}, {"кон__6", 1}}));
    EXPECT_EQ(bulk_lines(),
              "file './3/дом.opus'\r\nfile './7/път.opus'\r\nfile './6/път.opus'\r\n"
              "file './6/кон.opus'\r\n")
        << "keys reach the encoder's list in UTF-8";
}

TEST_F(KeyReaders, AnAllDigitKeyIsReadAsANumber) {
    pieces(kNumberWords);
    // read_8 is offered the key first and reads what its fallbacks find before it says no.
    const auto fallback = [&](std::string_view key) {
        open_wav();
        read_8(std::string(key), 0, nullptr);
        return said();
    };
    // Expected words are gathered in the order of the calls below: the fallbacks for "21", its
    // words, the fallbacks for "2000", its words. "1001" has no such part because read_6 goes
    // straight to the number. All this must happen before the next open_wav, as the lambda reopens
    // the file each time.
    Words expected = fallback("21");
    expected.insert(expected.end(), {"двайсет", "и", "едно"});
    const Words before_2000 = fallback("2000");
    expected.insert(expected.end(), before_2000.begin(), before_2000.end());
    expected.insert(expected.end(), {"две", "хиляди", "хиляда", "и", "едно"});
    open_wav();
    EXPECT_EQ(read_3_7("21", 0, bulk_), 1);
    EXPECT_EQ(read_7_3("2000", 0, bulk_), 1);
    read_6("1001", bulk_);
    EXPECT_EQ(said(), expected);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(KeyReaders, SpellingRecordsEachCharacterWithPauses) {
    pieces({"мама"});
    clip_set(7, {"а"});
    open_wav();
    // "ж" has no clip: the knock stands for it.
    const std::int64_t fallback = read_8_alone({"жа"});
    // No set holds the whole key, and the flag 1 allows spelling it. The knock is recorded under
    // set 3 although no list for that set was installed.
    EXPECT_EQ(read_3_7(cp("жа"), 1, bulk_), 1);
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{{".чук3__3", 1}, {"а__7", 1}}));
    EXPECT_EQ(bulk_lines(), "file './3/.чук3.opus'\r\nfile './7/а.opus'\r\n");
    // The clips are recorded for the job and add no bytes here. The length is therefore what
    // read_8 appended before giving up, plus eight units of silence for the two letters.
    EXPECT_EQ(gl_len_audio8, fallback + static_cast<std::int64_t>(8 * SILENCE_UNIT_BYTES));
    std::fflush(gl_fl_audio8.get());
    const std::string wav = test::read_file(wav_);
    EXPECT_EQ(static_cast<std::int64_t>(wav.size()), gl_len_audio8);
    EXPECT_EQ(wav.find_first_not_of('\0'), std::string::npos) << "no piece, only pauses";
}

TEST_F(KeyReaders, WithoutTheSpellFlagNothingIsDone) {
    pieces({"мама"});
    // Lists the same three keys, in the same order, as the calls below, so the lengths can be
    // compared directly. The helper leaves a fresh WAV open for them.
    const std::int64_t fallback = read_8_alone({"жж", "жж", "ж`ж"});
    EXPECT_EQ(read_3_7(cp("жж"), 0, bulk_), -1);
    EXPECT_EQ(read_7_3(cp("жж"), 0, bulk_), -1);
    EXPECT_EQ(read_7_3_stress(cp("ж`ж"), 0, bulk_), -1);
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(bulk_lines(), "");
    EXPECT_EQ(gl_len_audio8, fallback) << "only what read_8's own fallbacks append";
}

TEST_F(KeyReaders, WithoutAPieceIndexThePauseClipStandsInForSilence) {
    // Neither pieces() nor open_wav() is called in this test, so pauses become records of this
    // clip instead of silence in a WAV. Both letters get a knock, and a text requested twice stays
    // one record with count 2.
    clip_set(3, {".тт.оо02"});
    EXPECT_EQ(read_3_7(cp("жз"), 1, bulk_), 1);
    EXPECT_EQ(recorded(),
              (std::map<std::string, std::uint32_t>{{".чук3__3", 2}, {".тт.оо02__3", 2}}));
}

// The pause clip itself missing once asked for the pause clip again, without end.
TEST_F(KeyReaders, APauseClipNoSetHoldsIsLeftOut) {
    // No set is installed, so the pause clip cannot be found and is dropped, while the knock is
    // still recorded.
    read_6(cp("ж"), bulk_);
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{{".чук3__3", 1}}));
    // Here the key is the pause clip itself, with spelling allowed. Spelling it calls for pauses,
    // which would call for the same clip again, so returning at all is part of what is checked.
    EXPECT_EQ(read_3_7(cp(".тт.оо02"), 1, bulk_), 1);
}

// For "в`ода" set 7 has the bare word and set 3 the stressed one, and set 7 wins: the reader's set
// order counts for more than an exact match of the mark. "рек`а" is found with its mark, so the
// mark stays in the record.
TEST_F(KeyReaders, AStressedKeyFoundOnlyWithoutItsMarkRecordsTheBareKey) {
    pieces({"мама"});
    clip_set(7, {"вода"});
    clip_set(3, {"в`ода", "рек`а"});
    open_wav();
    EXPECT_EQ(read_7_3_stress(cp("в`ода"), 0, bulk_), 1);
    EXPECT_EQ(read_7_3_stress(cp("рек`а"), 0, bulk_), 1);
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{{"вода__7", 1}, {"рек`а__3", 1}}));
}

// A recorded piece is still used first, so "мама" is heard and not collected. "нищо" is in no set
// and is recorded all the same, so the caller has to know that the clip exists. The set number in
// the text keeps the two requests apart as separate records.
TEST_F(KeyReaders, TheNoSearchReadersRecordWithoutLooking) {
    pieces({"мама"});
    open_wav();
    read_3_no_search(cp("мама"), bulk_);
    read_3_no_search(cp("нищо"), bulk_);
    read_7_no_search(cp("нищо"), bulk_);
    EXPECT_EQ(said(), Words{"мама"});
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{{"нищо__3", 1}, {"нищо__7", 1}}));
    EXPECT_EQ(bulk_lines(), "file './3/нищо.opus'\r\nfile './7/нищо.opus'\r\n");
}

// A null stream skips the encoder's list, but the reader still reports success and collects the
// clip.
TEST_F(KeyReaders, WithoutAListFileOnlyTheSlotIsFilled) {
    clip_set(3, {"дом"});
    EXPECT_EQ(read_3_7(cp("дом"), 0, nullptr), 1);
    EXPECT_EQ(recorded(), (std::map<std::string, std::uint32_t>{{"дом__3", 1}}));
}

}  // namespace
