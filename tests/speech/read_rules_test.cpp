// SPDX-License-Identifier: GPL-2.0-or-later
// The word rules of the read-aloud on a fixture set 8 whose piece of each word is the word in
// angle brackets: numbers, dates and clock times, "I", abbreviations in both cuts of their full
// stop, initials, phrases, the particles and clitics, glued words and the missing-words log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/builtin_tables.h"
#include "foundation/text/tokens.h"
#include "speech/numbers.h"
#include "speech/pauses.h"
#include "speech/pieces.h"
#include "speech/read_aloud.h"
#include "speech/read_rules.h"
#include "tests/speech/spoken_fixture.h"
#include "tests/support/files.h"
#include "tests/support/options.h"
#include "tests/support/rule_walk.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;
using test::token_utf8;
using test::Words;
using Tokens = std::vector<token_utf8>;

// Stands in a list of heard words for a silence of SENTENCE_PAUSE_BYTES or more. heard() puts it
// there, and the expected lists in the tables compare against the same string.
const std::string kPause = "pause";
// Must give exactly the text that heard() puts in for a shorter silence, so U(2) is "(2 units)".
// heard() builds its entries with this same function.
std::string U(unsigned n) { return "(" + std::to_string(n) + " units)"; }

// The words of a number text as read_number says them (UTF-8).
Words number(const char* text_utf8) {
    // The rules work on code page bytes, while the test source is UTF-8, so the text is converted
    // on the way in and each word is converted back on the way out.
    const std::string text = cp(text_utf8);
    std::vector<std::string_view> words;
    // The ending after the hyphen selects the form and is not part of the digits: "1989-а" gives
    // the digits "1989", while number_form sees the whole text. Without a hyphen, find returns
    // npos and substr keeps the whole text, so "14" stays "14".
    const std::string digits = text.substr(0, text.find('-'));
    number_words(digits, number_form(text), words);
    Words out;
    for (const std::string_view w : words) out.push_back(test::u8_of_cp(std::string(w)));
    return out;
}

Words join(std::initializer_list<Words> parts) {
    Words out;
    for (const Words& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Number texts whose words SetUp gives a piece. A number used in an expected list through number()
// belongs here too, or its words may have no recording and be read by a fallback instead.
const char* const kNumbers[] = {"1989-а",   "2000-а", "19-и", "20-и", "1-и", "3",
                                "14",       "12",     "30",   "7",    "45",  "25",
                                "12345678", "12345",  "6789", "5",    "2"};

// Keys that get a piece, written exactly as the readers look them up. Variants of one word are
// separate entries, such as "го" and "1го", or "н'е" and "н`е", so a test can tell which one a
// rule chose. "морскавода", "задомакина", "пясъка" and "реката" are left out because the
// missing-words test needs them unrecorded. The entries "3за", "3до", "3ма", "3ки" and "3на" are
// the syllables of "задомакина".
const Words kVocabulary = {"година",
                           "век",
                           "час`а",
                           "и",
                           "минути",
                           "цяло",
                           "двоеточие",
                           "точка",
                           "запетая",
                           "ай",
                           "утре",
                           "мама",
                           "кръг",
                           "в",
                           "тоест",
                           "т`оест",
                           "бележка",
                           "на",
                           "преводача",
                           "на_редактора",
                           "и_прочие",
                           "5тази_година",
                           "5квадратни_метра",
                           "5така_нататък",
                           "преди",
                           "христа",
                           "5новата_ера",
                           "послепис",
                           "други",
                           "1дръ",
                           "1гъ",
                           "Дъ",
                           "Ръ",
                           "А",
                           "Пъ",
                           "Иванов",
                           "Яворов",
                           "5на_брега_на_морето_днес",
                           "брега",
                           "морето",
                           "днес",
                           "5той_не",
                           "той",
                           "не",
                           "бе",
                           "тук",
                           "5морска_вода",
                           "5морска_вода_за",
                           "морска",
                           "вода",
                           "за",
                           "н'е",
                           "н`е",
                           "знам",
                           "по-добре",
                           "го",
                           "1го",
                           "щ`е",
                           "щ'е",
                           "д'а",
                           "да",
                           "дойде",
                           "едно",
                           "двайсет",
                           "анотацията",
                           "5начало_на",
                           "5кр`ай_на",
                           "а",
                           "3за",
                           "3до",
                           "3ма",
                           "3ки",
                           "3на"};

// Sets up the recordings and word lists that the rules consult, then turns a list of tokens into
// the list of words heard. A test fills tokens, calls read() and compares; direct() gives the same
// kind of result for readers called without the rules.
class WordRules : public test::SpokenWords {
protected:
    void SetUp() override {
        SpokenWords::SetUp();
        sort_fixed_lists();
        smakeR();
        Words all = kVocabulary;
        // Number words are taken from number() rather than typed out, so they follow read_number's
        // own wording. The search keeps a word that is already in the list, or shared by two
        // numbers, from getting a second piece.
        for (const char* n : kNumbers)
            for (const std::string& w : number(n))
                if (std::find(all.begin(), all.end(), w) == all.end()) all.push_back(w);
        pieces(all);
        // Membership here steers several rules. "вода" is listed and "знам" is not, which decides
        // the accent of "не" before them; "Иванов" is listed and "Яворов" is not, which changes
        // the silences around a surname. "морска" and "вода" let a glued word be split, and "за"
        // stops such a search.
        main_list_ = test::TestList{{"вода", {}}, {"го", {}},   {"морска", {}},
                                    {"за", {}},   {"мама", {}}, {"Иванов", {}}};
        main_list_.install(descriptor(LIST_B_BULGARIAN));
        // The first key is in Latin letters and the second in Cyrillic ones that look the same, so
        // both spellings of a Roman century lead to digits. "I" is absent here, and its readings
        // are tested separately.
        roman_ = test::TestList{{"XIX", "19"}, {"ХХ", "20"}};
        roman_.install(descriptor(LIST_B_AUDIO_REPLACE_ROMAN));
        // The replacement carries an accent mark, "т`оест", while the rule for two separate tokens
        // says plain "тоест". The result therefore shows which of the two routes was taken.
        replace_ = test::TestList{{"т.е.", "т`оест"}};
        replace_.install(descriptor(LIST_B_AUDIO_REPLACE));
    }

    // Reads the tokens the way the token loop does: the pause before each word unless the rule
    // before skipped it, then the word by the rules, going on after the records it consumed.
    Words read(const Tokens& tokens, bool silences = true) {
        // sen_right is a shared global that is refilled for each call. open_wav then starts an
        // empty recording, so the words returned belong to this call and to no earlier one.
        test::put_tokens(sen_right, tokens);
        open_wav();
        test::read_with_rules(sen_right, missing_, phrases_);
        return silences ? heard(said(true)) : said(false);
    }

    // The words with the silences between them as the rules meant them: the piece tails are
    // dropped, a silence of the sentence pause or more is "pause", any other "(n units)".
    static Words heard(const Words& said) {
        // Expected lists stay readable because exact byte counts are reduced to steps here. A
        // silence shorter than one unit leaves no entry at all, so these lists cannot show a
        // change in such a short gap; the byte comparison of the year test can.
        Words out;
        for (const std::string& w : said) {
            std::size_t bytes = 0;
            // sscanf returns 1 when it reads a byte count, which marks the entry as a silence.
            // Another result means a word, which is passed on unchanged.
            if (std::sscanf(w.c_str(), "(%zu zero bytes)", &bytes) != 1) {
                out.push_back(w);
            } else if (bytes >= SENTENCE_PAUSE_BYTES) {
                // This test has to come before the one for units, since a sentence pause is longer
                // than a unit and would otherwise be reported as a number of units.
                out.push_back(kPause);
            } else if (bytes >= SILENCE_UNIT_BYTES) {
                // The division rounds down, so a silence of two and a half units is reported as
                // "(2 units)".
                out.push_back(U(static_cast<unsigned>(bytes / SILENCE_UNIT_BYTES)));
            }
        }
        return out;
    }

    // What the readers themselves append for `act`, for comparing.
    Words direct(const std::function<void()>& act, bool silences = true) {
        // Starts from an empty recording just as read() does, which makes the two results directly
        // comparable.
        open_wav();
        act();
        return silences ? heard(said(true)) : said(false);
    }

    test::TestList main_list_;
    test::TestList roman_;
    test::TestList replace_;
    // Both log files stay null unless a test opens one, and read() hands them on as they are. A
    // test that opens a file also closes it and sets the pointer back to null, so a later read()
    // cannot write to a closed file.
    std::FILE* missing_ = nullptr;
    std::FILE* phrases_ = nullptr;
};

struct Case {
    const char* name;
    Tokens tokens;
    Words said;
};

// Runs a table of cases through one reader. A mismatch does not stop the loop, so one run reports
// every failing row, and the trace gives the name of the row.
void expect_cases(const std::vector<Case>& cases, const std::function<Words(const Tokens&)>& read) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.tokens), c.said);
    }
}

// ---- numbers ----

TEST_F(WordRules, NumbersDatesAndClockTimes) {
    const std::string& pause = kPause;
    // In each token the first string is the separator before the word, so the full stop of "г."
    // can sit in the word itself or in the separator of the next token, ". ". Both cuts must sound
    // alike. Groups of three digits join across blanks, so "12 345 678" is one number, but "12 345
    // 6789" breaks into 12345 and 6789. "12:30" is a time, while "25:30" has no such hour and the
    // colon is named.
    const std::vector<Case> cases = {
        {"year before a capital, dot kept",
         {{"", "1989"}, {" ", "г."}, {" ", "Утре"}},
         join({number("1989-а"), {"година", pause, "утре"}})},
        {"year before a capital, dot in the separator",
         {{"", "1989"}, {" ", "г"}, {". ", "Утре"}},
         join({number("1989-а"), {"година", pause, "утре"}})},
        {"year before a small letter",
         {{"", "1989"}, {" ", "г."}, {" ", "в"}},
         join({number("1989-а"), {"година", "в"}})},
        {"year two words on",
         {{"", "1989"}, {" ", "мама"}, {" ", "година"}},
         join({number("1989-а"), {"мама", "година"}})},
        {"century after the number, read once",
         {{"", "20"}, {" ", "век"}, {" ", "мама"}},
         join({number("20-и"), {"век", "мама"}})},
        {"century abbreviated, dot in the separator",
         {{"", "20"}, {" ", "в"}, {". ", "мама"}},
         join({number("20-и"), {"век", pause, "мама"}})},
        {"Roman century", {{"", "XIX"}, {" ", "век"}}, join({number("19-и"), {"век"}})},
        {"Roman century in Cyrillic letters",
         {{"", "ХХ"}, {" ", "век"}},
         join({number("20-и"), {"век"}})},
        {"decimal comma", {{"", "3,14"}}, join({number("3"), {"цяло", "и"}, number("14")})},
        {"clock time with ч., dot kept",
         {{"", "12:30"}, {" ", "ч."}, {" ", "Утре"}},
         join({number("12"), {"час`а", "и"}, number("30"), {"минути", pause, "утре"}})},
        {"clock time with ч, dot in the separator",
         {{"", "12:30"}, {" ", "ч"}, {". ", "Утре"}},
         join({number("12"), {"час`а", "и"}, number("30"), {"минути", pause, "утре"}})},
        {"clock time alone", {{"", "7:45"}}, join({number("7"), {"и"}, number("45")})},
        {"no such hour", {{"", "25:30"}}, join({number("25"), {"двоеточие"}, number("30")})},
        {"only the first part a number", {{"", "5.мама"}}, join({number("5"), {"точка", "мама"}})},
        {"neither part a number", {{"", "1а.б"}}, {}},
        {"digit groups after blanks",
         {{"", "12"}, {" ", "345"}, {"\xC2\xA0", "678"}},
         number("12345678")},
        {"a group of four is a number of its own",
         {{"", "12"}, {" ", "345"}, {" ", "6789"}},
         join({number("12345"), number("6789")})},
        {"year after joined groups",
         {{"", "2"}, {" ", "000"}, {" ", "г."}},
         join({number("2000-а"), {"година", pause}})},
    };
    expect_cases(cases, [&](const Tokens& t) { return read(t); });
    // These inputs are ordinary text, so reading them must not leave an entry in boxes().
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordRules, LongNumbersAndLeadingZerosAreSpelt) {
    // Two reasons for spelling digits one by one: nineteen digits are too long to be said as a
    // number, and a leading zero would be lost if "0123" were read as 123.
    for (const char* digits : {"1234567890123456789", "0123"}) {
        SCOPED_TRACE(digits);
        // The expected list comes from the letter reader itself, so the test does not depend on
        // how each digit is named or which names have a recording.
        const Words spelt = direct([&] { read_letter_by_letter(digits, nullptr); });
        EXPECT_EQ(read({{"", digits}}), spelt);
        // Without this check the comparison above would also pass if both sides were silent.
        EXPECT_FALSE(spelt.empty());
    }
}

TEST_F(WordRules, TheYearWritesTheSameBytesAsItsReaders) {
    read({{"", "1989"}, {" ", "г."}, {" ", "Утре"}});
    // The bytes have to be taken before the next open_wav, which empties the recording. Comparing
    // bytes also covers piece tails and exact silence lengths, which heard() leaves out.
    const std::string by_rules = test::read_file(wav_);
    open_wav();
    // The expected sequence in reader calls: the year with its ending, "година", the sentence
    // pause, then the next word. The full stop of "г." leads to the pause because a capital
    // follows.
    read_number(cp("1989-а"), nullptr);
    read_8(cp("година"), 1, nullptr);
    read_8_silence_057();
    read_8_no_search(cp("Утре"), 1);
    // Bytes still held in the stream's buffer would be missing from the file when it is read by
    // name.
    std::fflush(gl_fl_audio8.get());
    EXPECT_EQ(by_rules, test::read_file(wav_));
}

// ---- Latin words ----

TEST_F(WordRules, TheLetterI) {
    const std::string& pause = kPause;
    // One letter has three readings, chosen by its neighbours. Before "кръг" or "век" it is the
    // ordinal "1-и"; between ordinary words it is the English pronoun "ай"; between two full stops
    // it numbers a sentence and is read "едно". The last reading must hold for both cuts of the
    // second stop, "I." and ". ".
    const std::vector<Case> cases = {
        {"before кръг", {{"", "I"}, {" ", "кръг"}}, join({number("1-и"), {"кръг"}})},
        {"inside a sentence", {{"", "мама"}, {" ", "I"}, {" ", "мама"}}, {"мама", "ай", "мама"}},
        {"a numbered sentence, dot in the separator",
         {{"", "мама"}, {". ", "I"}, {". ", "Мама"}},
         {"мама", pause, "едно", pause, "мама"}},
        {"a numbered sentence, dot kept",
         {{"", "мама"}, {". ", "I."}, {" ", "мама"}},
         {"мама", pause, "едно", pause, "мама"}},
        {"century",
         {{"", "I"}, {" ", "век"}, {" ", "мама"}},
         join({number("1-и"), {"век", "мама"}})},
    };
    expect_cases(cases, [&](const Tokens& t) { return read(t); });
}

// ---- abbreviations, each in both cuts of its full stop ----

TEST_F(WordRules, AbbreviationsInBothCuts) {
    const std::string& pause = kPause;
    // A rule may take several records at once, and reading must go on after the last one: "пр. н.
    // е." uses three and then reads "мама". The cut can matter for the silence. "и пр." before a
    // small letter has no pause when the stop is kept in the word, but a sentence pause when it is
    // in the separator. The row ending in an empty word carries a final full stop. With no number
    // before it, "г." falls back to its letter name and three units.
    const std::vector<Case> cases = {
        {"т.е. as one listed word", {{"", "т.е."}, {" ", "мама"}}, {"т`оест", "мама"}},
        {"т. е., dot kept", {{"", "т."}, {" ", "е"}, {". ", "мама"}}, {"тоест", "мама"}},
        {"т. е., dots in the separators",
         {{"", "т"}, {". ", "е"}, {". ", "Мама"}},
         {"тоест", "мама"}},
        {"Б. пр., dots kept", {{"", "Б."}, {" ", "пр."}}, {"бележка", "на", "преводача"}},
        {"Б. пр., dots in the separators",
         {{"", "Б"}, {". ", "пр"}, {".", ""}},
         {"бележка", "на", "преводача"}},
        {"Б. ред. before a word",
         {{"", "Б."}, {" ", "ред."}, {" ", "мама"}},
         {"бележка", "на_редактора", "мама"}},
        {"и пр., dot kept",
         {{"", "мама"}, {" ", "и"}, {" ", "пр."}, {" ", "мама"}},
         {"мама", U(2), "и_прочие", "мама"}},
        {"и пр., dot in the separator",
         {{"", "мама"}, {" ", "и"}, {" ", "пр"}, {". ", "мама"}},
         {"мама", U(2), "и_прочие", pause, "мама"}},
        {"т. г. before a capital, dots kept",
         {{"", "т."}, {" ", "г."}, {" ", "Утре"}},
         {"5тази_година", pause, "утре"}},
        {"т. г. before a capital, dots in the separators",
         {{"", "т"}, {". ", "г"}, {". ", "Утре"}},
         {"5тази_година", pause, "утре"}},
        {"т. г. before a small letter",
         {{"", "т."}, {" ", "г."}, {" ", "и"}, {" ", "мама"}},
         {"5тази_година", "и", "мама"}},
        {"т. н.", {{"", "т."}, {" ", "н"}, {". ", "мама"}}, {"5така_нататък", "мама"}},
        {"пр. н. е., three records",
         {{"", "пр."}, {" ", "н"}, {". ", "е"}, {". ", "мама"}},
         {"преди", "5новата_ера", "мама"}},
        {"пр. Хр.", {{"", "пр."}, {" ", "Хр."}, {" ", "Утре"}}, {"преди", "христа", pause, "утре"}},
        {"кв. метра, dot kept",
         {{"", "кв."}, {" ", "метра"}, {" ", "мама"}},
         {"5квадратни_метра", "мама"}},
        {"кв. метра, dot in the separator",
         {{"", "кв"}, {". ", "метра"}, {" ", "мама"}},
         {"5квадратни_метра", "мама"}},
        {"п. п.", {{"", "П."}, {" ", "П."}, {" ", "Мама"}}, {"послепис", "мама"}},
        {"др. before a capital",
         {{"", "мама"}, {" ", "др."}, {" ", "Утре"}},
         {"мама", "други", pause, "утре"}},
        {"Др. capitalised", {{"", "Др."}, {" ", "мама"}}, {"1дръ", U(3), "мама"}},
        {"г. after no number",
         {{"", "мама"}, {" ", "г."}, {" ", "мама"}},
         {"мама", "1гъ", U(3), "мама"}},
    };
    expect_cases(cases, [&](const Tokens& t) { return read(t); });
    EXPECT_TRUE(boxes().empty());
}

// ---- initials ----

TEST_F(WordRules, Initials) {
    // The silences tell the cases apart. There are two units before the first initial and three
    // between initials. A surname from the main list gets four units before it, while one outside
    // the list gets two before and two after. A consonant is named with "ъ", as in "Дъ", and a
    // vowel by itself.
    const std::vector<Case> cases = {
        {"two initials, dots kept",
         {{"", "Д."}, {" ", "Р."}, {" ", "Иванов"}},
         {U(2), "Дъ", U(3), "Ръ", U(4), "Иванов"}},
        {"two initials, dots in the separators",
         {{"", "Д"}, {". ", "Р"}, {". ", "Иванов"}},
         {U(2), "Дъ", U(3), "Ръ", U(4), "Иванов"}},
        {"initial before a surname outside the main list",
         {{"", "П."}, {" ", "Яворов"}},
         {U(2), "Пъ", U(2), "Яворов", U(2)}},
        {"a vowel is named alone",
         {{"", "А."}, {" ", "Яворов"}},
         {U(2), "А", U(2), "Яворов", U(2)}},
    };
    expect_cases(cases, [&](const Tokens& t) { return read(t); });
}

// ---- phrases, particles and clitics ----

TEST_F(WordRules, PhrasesParticlesAndClitics) {
    // Phrase keys start with "5" and join their words with underscores. "5морска_вода_за" is
    // recorded, yet the comma keeps "за" out, so the shorter phrase is used. In "той не бе тук"
    // the phrase takes "не", which then gets no accent rule. Elsewhere the accent of "не" and "ще"
    // depends on the next word, and a clitic after "не" changes its own key too: "го" becomes
    // "1го".
    const std::vector<Case> cases = {
        {"a five-word phrase",
         {{"", "на"}, {" ", "брега"}, {" ", "на"}, {" ", "морето"}, {" ", "днес"}},
         {"5на_брега_на_морето_днес"}},
        {"a pair that forms no phrase cuts it",
         {{"", "той"}, {" ", "не"}, {" ", "бе"}, {" ", "тук"}},
         {"5той_не", "бе", "тук"}},
        {"a comma stops the phrase",
         {{"", "морска"}, {" ", "вода"}, {", ", "за"}},
         {"5морска_вода", "за"}},
        {"не before a word the main list lacks", {{"", "не"}, {" ", "знам"}}, {"н'е", "знам"}},
        {"не before a noun", {{"", "не"}, {" ", "вода"}}, {"н`е", "вода"}},
        {"не before по-", {{"", "не"}, {" ", "по-добре"}}, {"н`е", "по-добре"}},
        {"не before a clitic", {{"", "не"}, {" ", "го"}}, {"н`е", "1го"}},
        {"ще before да", {{"", "ще"}, {" ", "да"}, {" ", "дойде"}}, {"щ`е", "д'а", "дойде"}},
        {"ще before a verb", {{"", "ще"}, {" ", "дойде"}}, {"щ'е", "дойде"}},
        {"го elsewhere", {{"", "мама"}, {" ", "го"}}, {"мама", "го"}},
    };
    // Silences are left out here, since these cases are about which key is chosen for each word.
    expect_cases(cases, [&](const Tokens& t) { return read(t, false); });
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordRules, ARecordedPhraseIsListedInThePhraseFile) {
    const std::filesystem::path file = data_.path() / "phrases.txt";
    // Binary mode keeps the line ends as they are written, so the comparison with "\r\n" below
    // holds on each platform.
    phrases_ = std::fopen(file.c_str(), "wb");
    ASSERT_NE(phrases_, nullptr);
    // Both calls write to the same open file, so the phrases appear in reading order. "днес" after
    // "морска вода" is read as a single word and is not listed.
    read({{"", "морска"}, {" ", "вода"}, {" ", "днес"}});
    read({{"", "на"}, {" ", "брега"}, {" ", "на"}, {" ", "морето"}, {" ", "днес"}});
    // Closing writes out the buffered text before the file is read by name.
    std::fclose(phrases_);
    phrases_ = nullptr;
    EXPECT_EQ(test::read_file(file), cp("5морска_вода\r\n5на_брега_на_морето_днес\r\n"));
}

// ---- words without a recording ----

TEST_F(WordRules, GluedWordsAndTheMissingWordsLog) {
    const std::filesystem::path log = data_.path() / "missing.txt";
    missing_ = std::fopen(log.c_str(), "wb");
    ASSERT_NE(missing_, nullptr);
    // The two extra lists separate the outcomes for words without a recording: "пясъка" in the
    // bulk list is logged with its own message, while "реката" in the manual list gets neither of
    // the two messages checked below.
    test::TestList bulk{{"пясъка", {}}};
    bulk.install(descriptor(LIST_B_S3_BULK));
    test::TestList manual{{"реката", {}}};
    manual.install(descriptor(LIST_B_S3_MANUAL));

    // Both halves are in the main list and have pieces, so the glued word is read as two words and
    // is not logged as missing.
    EXPECT_EQ(read({{"", "морскавода"}}, false), (Words{"морска", "вода"}));
    // This word cannot be split, so the rules must give the same result as the syllable reader
    // called directly. The check that follows rules out a match between two empty lists.
    const Words syllables = direct([] { read_sylables8(cp("задомакина"), nullptr); }, false);
    EXPECT_FALSE(syllables.empty());
    EXPECT_EQ(read({{"", "задомакина"}}, false), syllables);
    read({{"", "пясъка"}});
    read({{"", "реката"}});
    std::fclose(missing_);
    missing_ = nullptr;
    const std::string text = test::read_file(log);
    EXPECT_NE(text.find(cp("липсва дума: задомакина\r\n")), std::string::npos);
    EXPECT_EQ(text.find(cp("липсва дума: морскавода")), std::string::npos);
    EXPECT_NE(text.find(cp("- - - дума с подвижно у-е, липсваща в prefer (чете се на срички): "
                           "пясъка\r\n")),
              std::string::npos);
    EXPECT_EQ(text.find(cp("липсва дума: реката")), std::string::npos);
    EXPECT_EQ(text.find(cp("(чете се на срички): реката")), std::string::npos);
}

TEST_F(WordRules, GetTwoParts) {
    // Both outputs start with old text, so the test shows that they are overwritten and not
    // appended to.
    std::string first = "old";
    std::string second = "old";
    EXPECT_TRUE(get_two_parts(cp("морскавода"), first, second));
    EXPECT_EQ(first, cp("морска"));
    EXPECT_EQ(second, cp("вода"));
    // A known word of at most three letters at the front ends the search.
    EXPECT_FALSE(get_two_parts(cp("задомакина"), first, second));
    // Failure clears both outputs. They held "морска" and "вода" from the call before, so a caller
    // cannot pick up a stale split.
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
}

}  // namespace
