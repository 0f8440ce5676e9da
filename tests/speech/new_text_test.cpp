// SPDX-License-Identifier: GPL-2.0-or-later
// The speech-ready copy of the text pane's tokens: numbers, dates and Roman numerals (mode 0),
// marks and abbreviations (mode 1), both (mode 2); the NEW file, the ORIG copy and the box.
#include "speech/new_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "speech/state.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

using TokenList = std::initializer_list<test::token_utf8>;

// One table row. The token list is an initializer_list, which owns nothing: its array lives until
// the end of the check() call it is written in, so a row must not be kept for later use.
struct copy_case {
    const char* name;
    // A separator stands before its own word, so whatever follows the last word needs a closing
    // record with an empty word: {"V"}, {".", ""} is "V.".
    TokenList tokens;  // separator, word (UTF-8), as the tokeniser cuts them
    // UTF-8, compared byte for byte, so doubled blanks, stops and the backtick before a stressed
    // vowel (п`ети) all count.
    const char* expected;
};

// Fills the word lists afresh for each test, so a row's result depends on the lists below and on
// the tokens it puts in sen_right. A change to a list row can change the expected text of several
// tables.
class NewText : public test::ConcTest {
protected:
    // The base fixture comes up first and the speech state is reset before the lists are filled;
    // TearDown runs the other way round, with the speech state first and the base last.
    void SetUp() override {
        ConcTest::SetUp();
        reset_speech_state();
        // Words the tokeniser keeps a full stop in, and capitalised common words.
        lists_.put(LIST_B_BULGARIAN, {{"Утре", std::nullopt},
                                      {"Той", std::nullopt},
                                      {"г.", std::nullopt},
                                      {"т.", std::nullopt},
                                      {"пр.", std::nullopt},
                                      {"същ", std::nullopt},
                                      {"същ.", std::nullopt}});
        // The last three keys are the Cyrillic letters Х, С and М, which look like the Latin ones
        // but are different keys. The table is small on purpose of the lookups: a numeral such as
        // II has no row here, so a new case needs its row first.
        lists_.put(LIST_B_AUDIO_REPLACE_ROMAN, {{"I", "1"},
                                                {"III", "3"},
                                                {"V", "5"},
                                                {"X", "10"},
                                                {"XV", "15"},
                                                {"XVI", "16"},
                                                {"XIX", "19"},
                                                {"XX", "20"},
                                                {"XL", "40"},
                                                {"L", "50"},
                                                {"C", "100"},
                                                {"Х", "10"},
                                                {"С", "100"},
                                                {"М", "1000"}});
        // A key may carry its full stop, and the text may hold that stop in the word or in the
        // next separator: "т.е" followed by "." still finds "т.е.". A key with no value, such as
        // "стр", leaves the word as written.
        lists_.put(LIST_B_AUDIO_REPLACE, {{"гл.", "глава"},
                                          {"см", "сантиметра"},
                                          {"г.", "година"},
                                          {"т.е.", "т`оест"},
                                          {"кг", "килогр`ама"},
                                          {"ген.", "генерал"},
                                          {"същ.", "съществително"},
                                          {"стр", std::nullopt}});
        // Whole written forms of numbers, looked up apart from the general replacements. "1-ви"
        // before "март" has no row here and is spelled by the date rule instead.
        lists_.put(LIST_B_AUDIO_REPLACE_NUM, {{"1-во", "първо"}});
    }
    void TearDown() override {
        reset_speech_state();
        ConcTest::TearDown();
    }

    // Puts the tokens into the shared sen_right, in place of the row before, and turns the 8-bit
    // result back to UTF-8 so that a failing row prints readable text.
    static std::string copy(int mode, TokenList tokens) {
        test::put_tokens(sen_right, tokens);
        return u8_of_cp(speech_ready_text(mode, sen_right));
    }

    // Uses EXPECT and a trace with the row's name, so one wrong row is named and the rows after it
    // still run.
    static void check(int mode, std::initializer_list<copy_case> cases) {
        for (const copy_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(copy(mode, c.tokens), c.expected);
        }
    }

    // A reference to the backend's own record, which grows with each box shown. The counts in a
    // test are therefore running totals: a second box makes 2, not 1.
    static const std::vector<platform::MessageBoxRecord>& boxes() {
        return platform::memory_backend().boxes();
    }
};

// A stop after an abbreviation can belong to it or also end the sentence, and the next word
// decides. "1989 г. Утре" gets ",," before Утре, a capitalised word from the main list, while
// "1989 г. в" goes on with a plain blank.
TEST_F(NewText, NumbersAndDatesAreSpelledInModeZero) {
    // The neighbours choose the form of a number. 1944 after "през" is an ordinal, and so are both
    // ends of 1941–1944, which loses its dash; 19410–1944 has a five-digit end, so both are plain
    // counts. 12:30 before "ч" gets hours and minutes, 7:45 alone is joined by "и", and 25:10 is
    // past 24, so its colon is read out. 12, 345 and 678 parted by single blanks make one number,
    // 12,345,678, but two blanks keep 12 and 345 apart.
    check(
        NEW_TEXT_NUMBERS,
        {
            {"a year closes its abbreviation before a new sentence",
             {{"", "1989"}, {" ", "г."}, {" ", "Утре"}},
             "хиляда деветстотин осемдесет и девета година,, Утре"},
            {"no new sentence before a small letter",
             {{"", "1989"}, {" ", "г."}, {" ", "в"}},
             "хиляда деветстотин осемдесет и девета година в"},
            {"the year word written out",
             {{"", "1989"}, {" ", "година"}},
             "хиляда деветстотин осемдесет и девета година"},
            {"a year after през",
             {{"", "през"}, {" ", "1944"}},
             "през хиляда деветстотин четиресет и четвърта"},
            {"a day before a month", {{"", "5"}, {" ", "май"}}, "п`ети май"},
            {"a day before an abbreviated month",
             {{"", "21"}, {" ", "ян"}, {". ", "Утре"}},
             "двайсет и първи януари,, Утре"},
            {"a written day ordinal", {{"", "1-ви"}, {" ", "март"}}, "първи март"},
            {"day 0 is no day", {{"", "0"}, {" ", "май"}}, "нула май"},
            {"clock time with an hour word",
             {{"", "12:30"}, {" ", "ч"}, {".", ""}},
             "дванайсет час`а и трийсет минути."},
            {"clock time alone", {{"", "7:45"}}, "седем и четиресет и пет"},
            {"past 24 is a ratio", {{"", "25:10"}}, "двайсет и пет двоеточие десет"},
            {"a decimal comma makes no clock time", {{"", "3,14"}}, "три цяло и четиринайсет"},
            {"a fraction read digit by digit", {{"", "1.000"}}, "едно цяло и нула нула нула"},
            {"a number and a letter", {{"", "5а"}}, " пет `А"},
            {"leading zeros are read digit by digit", {{"", "007"}}, "нула нула седем"},
            {"zero alone", {{"", "0"}}, "нула"},
            {"leading zeros before letters stay as written", {{"", "0а"}}, "0а"},
            {"hyphenated numbers", {{"", "2-3-4"}}, "две три четири"},
            {"an ordinal ending", {{"", "5-ти"}}, "п`ети"},
            {"the number list", {{"", "1-во"}}, "първо"},
            {"groups of three with one blank are one number",
             {{"", "12"}, {" ", "345"}, {"\xC2\xA0", "678"}},
             "дванайсет милиона триста четиресет и пет хиляди шестстотин седемдесет и осем"},
            {"two blanks part the groups",
             {{"", "12"}, {"  ", "345"}},
             "дванайсет  триста четиресет и пет"},
            {"a range of years",
             {{"", "1941"}, {"\xE2\x80\x93", "1944"}},
             "хиляда деветстотин четиресет и първа хиляда деветстотин четиресет и четвърта"},
            {"a range of long numbers",
             {{"", "19410"}, {"\xE2\x80\x93", "1944"}},
             "деветнайсет хиляди четиристотин и десет хиляда деветстотин четиресет и четири"},
            {"a century with its era",
             {{"", "19"}, {" ", "в.пр.н.е"}, {". ", "Утре"}},
             "деветнайсети век преди новата ера,, Утре"},
            {"a century abbreviated", {{"", "19"}, {" ", "в"}, {". ", "и"}}, "деветнайсети век и"},
            {"a century abbreviation that kept its stop",
             {{"", "19"}, {" ", "в."}, {" ", "и"}},
             "деветнайсети век и"},
            {"a century two words on",
             {{"", "15"}, {" \xE2\x80\x93 ", "16"}, {" ", "в."}},
             "петнайсети \xE2\x80\x93 шестнайсети век."},
            {"a note number after an asterisk stays", {{"", "звезда"}, {"*", "3"}}, "звезда*3"},
            {"a percent sign stays in mode 0", {{"", "50"}, {"% ", "от"}}, "петдесет% от"},
        });
}

// The same numeral is read by its surroundings: XV is "петнайсета" before "глава", "петнайсет"
// after it, and "петнайсети" before "век". Single letters are the doubtful ones: C is "це" after
// "витамин", "сто" after "глава" and a letter name when alone; V is an ordinal after "том" or
// "Пий" and otherwise a letter name.
TEST_F(NewText, RomanNumeralsAndLatinLettersInModeZero) {
    // A stop kept inside the numeral counts as the start of the next separator. So "XV." and "XVI"
    // are no range: the separator between them reads as ". – ", and both the stop and the dash
    // stay in the result. The order of the rules shows in pairs that look alike: "XIX в. и" loses
    // the stop after the century, while "I в. и" keeps it. In the marker rows the ">" or "$" goes
    // with its letter, but the line end after it stays.
    check(NEW_TEXT_NUMBERS,
          {
              {"a century", {{"", "XIX"}, {" ", "век"}}, "деветнайсети век"},
              {"the full stop after век ends a sentence",
               {{"", "XIX"}, {" ", "век"}, {". ", "Утре"}},
               "деветнайсети век. Утре"},
              // The numeral's full stop in the word reads as one in the separator.
              {"a numeral that kept its stop before век",
               {{"", "XIX."}, {" ", "век"}, {", ", "и"}},
               "деветнайсети век, и"},
              {"a century abbreviation that kept its stop",
               {{"", "XIX"}, {" ", "в."}, {" ", "и"}},
               "деветнайсети век и"},
              {"both kept their stops", {{"", "XV."}, {" ", "в."}}, "петнайсети век."},
              {"I in a century that kept its stop",
               {{"", "I"}, {" ", "в."}, {" ", "и"}},
               "първи век. и"},
              {"a range after a kept stop is none",
               {{"", "XV."}, {" \xE2\x80\x93 ", "XVI"}, {" ", "и"}, {" ", "а"}},
               "петнайсет. \xE2\x80\x93 шестнайсет и а"},
              {"a ruler's numeral keeps its stop",
               {{"", "Наполеон"}, {" ", "III."}, {" ", "Утре"}},
               "Наполеон трети. Утре"},
              {"a century and its era",
               {{"", "XX"}, {" ", "в.сл.Хр."}, {" ", "Утре"}},
               "двайсети век след Христа Утре"},
              {"after a chapter word", {{"", "глава"}, {" ", "XV"}}, "глава петнайсет"},
              {"before a chapter word", {{"", "XV"}, {" ", "глава"}}, "петнайсета глава"},
              {"a range drops its dash",
               {{"", "XV"}, {" \xE2\x80\x93 ", "XVI"}, {" ", "век"}, {".", ""}},
               "петнайсети шестнайсети век."},
              {"a ruler", {{"", "Наполеон"}, {" ", "III"}}, "Наполеон трети"},
              {"vitamin C", {{"", "витамин"}, {" ", "C"}}, "витамин це"},
              {"chapter C", {{"", "глава"}, {" ", "C"}}, "глава сто"},
              {"a lone C", {{"", "C"}}, "С`И"},
              {"a small c in quotes",
               {{"\xE2\x80\x9E", "c"}, {"\xE2\x80\x9C", ""}},
               "\xE2\x80\x9E"
               "с`и\xE2\x80\x9C"},
              {"volume V", {{"", "том"}, {" ", "V"}, {".", ""}}, "том п`ети."},
              {"a lone V", {{"", "V"}}, "В`е"},
              {"a Pope", {{"", "Пий"}, {" ", "V"}}, "Пий П`ети"},
              {"a lone L", {{"", "L"}}, "`Ел"},
              {"XL with no row", {{"", "XL"}}, "четиресет"},
              {"XL as a size", {{"", "размер"}, {" ", "XL"}}, "размер Х`икс `Ел"},
              {"Х before a chapter word", {{"", "Х"}, {" ", "глава"}}, "десета глава"},
              {"the letter Х", {{"", "буквата"}, {" ", "Х"}}, "буквата Х`ъ"},
              {"Х Фактор", {{"", "Х"}, {" ", "Фактор"}}, "`Екс Фактор"},
              {"Х as an initial drops its dot", {{"", "Х"}, {". ", "Борхес"}}, "Х`ъ Борхес"},
              {"a lone Х", {{"", "Х"}}, "Хикс"},
              // The Cyrillic twins of the numerals count only in capitals, and a lone capital
              // before a small word is the preposition.
              {"the preposition с", {{"", "скочи"}, {" ", "с"}, {" ", "50"}}, "скочи с петдесет"},
              {"the preposition С at a sentence's head", {{"", "С"}, {" ", "тези"}}, "С тези"},
              {"a Cyrillic capital numeral", {{"", "глава"}, {" ", "С"}}, "глава сто"},
              {"the postscript", {{"", "P"}, {". ", "S"}, {".", ""}}, "послепис."},
              {"a lone I", {{"", "I"}}, "ай"},
              {"I after т", {{"", "т."}, {" ", "I"}}, "т. едно"},
              {"an annotation marker",
               {{"", "A"}, {">\r", "Текст"}},
               "\tНачало на анотацията.\rТекст"},
              {"a poem ends", {{"", "P"}, {"$\r", "Текст"}}, "\tКр`ай на стихотворението.\rТекст"},
              // Not a numeral alone: the Latin letter's rules read it.
              {"a lone i is not a numeral", {{"", "i"}}, "ай"},
              {"i beside a numeral",
               {{"", "i"}, {"\xE2\x80\x93", "V"}, {" ", "и"}, {" ", "а"}},
               "първи В`е и а"},
              {"a Latin word passes", {{"", "Windows"}}, "Windows"},
          });
}

// Digits stay digits here unless a mark or abbreviation rule takes the number along with it. "50%"
// keeps its 50 and "10 см" its 10, but the 5 of "гл. 5", the 25 of "с. 25" and the 3 after an
// asterisk are spelled, because those rules write both parts.
TEST_F(NewText, MarksAndAbbreviationsInModeOne) {
    // Several rules override the replacement list. "гл." is "глава" in the list and before 5, but
    // "гл`авен" before "редактор". "същ." is replaced inside a line, yet left alone before a line
    // end or the text's end, where its stop closes a sentence; the rows give both cuts of the stop
    // to hold them to one result. "кв. м" takes the singular after "на" and the plural after 5.
    // Initials drop their stops before a surname, but "А. Б. Утре" keeps the second, since Утре
    // starts a sentence.
    check(NEW_TEXT_ABBREVIATIONS,
          {
              {"percent", {{"", "50"}, {"% ", "от"}}, "50 процента от"},
              {"degrees Celsius", {{"", "20"}, {"\xC2\xB0", "С"}}, "20 градуса  целзий"},
              {"number sign", {{"", "стая"}, {" \xE2\x84\x96 ", "5"}}, "стая номер 5"},
              {"equals", {{"", "дължина"}, {" = ", "5"}}, "дължина равна на 5"},
              {"asterisk before a number",
               {{"", "звезда"}, {"*", "3"}, {" ", "и"}},
               "звезда, звездичка три, и"},
              {"asterisk before a comma", {{"", "звезда"}, {"*, ", "и"}}, "звезда, звездичка, и"},
              {"three stars pass", {{"", "край"}, {"\r* * *\r", "Начало"}}, "край\r* * *\rНачало"},
              {"two asterisks at the end pass", {{"", "звезда"}, {"**", "и"}}, "звезда**и"},
              {"a numbered note",
               {{"", "текст"}, {" [*", "12"}, {"] ", "и"}},
               "текст [бележка дванайсет.] и"},
              {"translator's note",
               {{"", "Б"}, {". ", "пр."}, {" ", "Той"}},
               "бележка на преводача. Той"},
              {"and so on before a capital",
               {{"", "т."}, {" ", "н"}, {". ", "Утре"}},
               "така нататък,, Утре"},
              // The full stop the last word kept ends the text, as it would in a separator.
              {"plural", {{"", "мн"}, {". ", "ч."}}, "множествено число."},
              {"and others", {{"", "и"}, {" ", "др."}}, "и други."},
              {"and others before a word",
               {{"", "и"}, {" ", "др."}, {" ", "Утре"}},
               "и други,, Утре"},
              {"a volume", {{"", "т."}, {" ", "XV"}, {" ", "и"}}, "том петнайсти и"},
              {"a volume beyond the table", {{"", "т."}, {" ", "XL"}}, "т. XL"},
              {"a square metre", {{"", "на"}, {" ", "кв."}, {" ", "м"}}, "на квадратен метър"},
              {"square metres closed",
               {{"", "5"}, {" ", "кв."}, {" ", "м"}, {".", ""}},
               "5 квадратни метра."},
              {"speed", {{"", "км"}, {"/", "ч"}}, "километра в час"},
              {"a chapter number", {{"", "гл."}, {" ", "5"}}, "глава пет"},
              {"an editor in chief", {{"", "гл."}, {" ", "редактор"}}, "гл`авен редактор"},
              {"a page", {{"", "с"}, {". ", "25"}}, "страница двайсет и пет"},
              {"a village",
               {{"", "родом"}, {" ", "от"}, {" ", "с"}, {". ", "Равда"}},
               "родом от село Равда"},
              {"centimetres", {{"", "10"}, {" ", "см"}}, "10 сантиметра"},
              {"a lone см", {{"", "см"}}, "с`ъм'ъ"},
              {"a year in mode 1", {{"", "1999"}, {" ", "г."}}, "1999 година"},
              {"two initials before a surname",
               {{"", "Д"}, {". ", "Р"}, {". ", "Иванов"}},
               "Д`ъ Р`ъ Иванов"},
              {"two initials before a sentence keep the dot",
               {{"", "А"}, {". ", "Б"}, {". ", "Утре"}},
               "`А Б`ъ. Утре"},
              {"a replacement with its dot", {{"", "т.е"}, {".", ""}}, "т`оест"},
              {"capitals stay capitals", {{"", "ГЕН"}, {". ", "Кирил"}}, "ГЕНЕРАЛ Кирил"},
              {"a listed word without a value stays", {{"", "стр"}}, "стр"},
              // A main-list word whose full stop ends the line ends a sentence there.
              {"a word ending its line is no abbreviation",
               {{"", "един"}, {" ", "и"}, {" ", "същ."}, {"\r", "Той"}},
               "един и същ.\rТой"},
              {"the same with its stop in the separator",
               {{"", "и"}, {" ", "същ"}, {".\r", "Той"}},
               "и същ.\rТой"},
              {"the same at the text's end", {{"", "и"}, {" ", "същ."}}, "и същ."},
              {"inside a line it is the abbreviation",
               {{"", "е"}, {" ", "същ."}, {" ", "и"}},
               "е съществително и"},
              {"before Christ", {{"", "пр."}, {" ", "Хр."}, {" ", "и"}}, "преди Христа и"},
              {"so called", {{"", "т.н."}, {" ", "демокрация"}}, "т.н. демокрация"},
              {"the so called",
               {{"", "така"}, {" ", "т.н."}, {" ", "демокрация"}},
               "така тъй нареченото демокрация"},
              {"southern latitude", {{"", "юж."}, {" ", "ш"}, {".", ""}}, "южна ширина."},
              {"a quote glued to a hyphen", {{"", "каза"}, {"\xE2\x80\x9C-", "той"}}, "каза-той"},
              {"a Latin word passes", {{"", "Windows"}}, "Windows"},
          });
}

// The number and the mark after it must both be handled in one pass. For "50% от" mode 0 gives
// "петдесет% от" and mode 1 gives "50 процента от"; here neither the digits nor the sign may
// remain.
TEST_F(NewText, ModeTwoDoesBoth) {
    check(
        NEW_TEXT_BOTH,
        {
            {"percent after a spelled number", {{"", "50"}, {"% ", "от"}}, "петдесет процента от"},
            {"a fraction and a unit", {{"", "3,5"}, {" ", "кг"}}, "три цяло и пет килогр`ама"},
            {"a date takes no marks", {{"", "5"}, {" ", "май"}}, "п`ети май"},
        });
}

TEST_F(NewText, ContextStressIsWrittenInEveryModeAndItsSeparatorOnce) {
    // This row is what gives "пари" its stress mark. It is added before the first copy, and SetUp
    // does not put it in.
    lists_.put(LIST_B_STR_CONCAT, {{"1пари", "п`ари"}});
    for (const int mode : {NEW_TEXT_NUMBERS, NEW_TEXT_ABBREVIATIONS, NEW_TEXT_BOTH}) {
        SCOPED_TRACE(mode);
        // The separator before a context-stressed word is written as it stands, so " % " stays a
        // sign even in the two modes that otherwise write marks as words.
        EXPECT_EQ(copy(mode, {{"", "много"}, {" % ", "пари"}}), "много % п`ари");
    }
    // The abbreviation before it has written the separator already.
    EXPECT_EQ(copy(NEW_TEXT_ABBREVIATIONS, {{"", "т."}, {" ", "н"}, {". ", "пари"}}),
              "така нататък п`ари");
}

TEST_F(NewText, WordsNoRuleCanSpellAreBoxedAndSpelledAnyway) {
    // The box does not stop the copy: the letters are kept, the hyphen becomes a blank and 5 is
    // spelled.
    EXPECT_EQ(copy(NEW_TEXT_NUMBERS, {{"", "ab-5"}}), "ab пет");
    // ASSERT, because the next lines read boxes()[0], which must exist.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    // The first 22 characters run up to and including the bracket; what the box says after it is
    // not fixed here.
    EXPECT_EQ(boxes()[0].text.substr(0, 22), u"Оправете ръчно: ab-5 (");
    // An ordinal ending after letters: the box names its kind, the letters are spelled.
    EXPECT_FALSE(copy(NEW_TEXT_NUMBERS, {{"", "5а-ти"}}).empty());
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text.substr(0, 19), u"(1) Оправете ръчно:");
    // Set only after the two boxes above have been counted. With the switch on, another mixed word
    // adds none, so the total stays at 2.
    gl_STRESS_SILENT = 1;
    copy(NEW_TEXT_NUMBERS, {{"", "ab5"}});
    EXPECT_EQ(boxes().size(), 2u);
}

// Rules that look at the words after an abbreviation or a number must stop at the end of the
// array and at a record that only carries a separator; the text's last separator is kept.
TEST_F(NewText, RulesAtTheEndOfTheArrayKeepTheLastSeparator) {
    // Owning vectors instead of TokenList: this table is used after its own statement, and a
    // vector of initializer_lists would by then refer to arrays that are gone. Each row ends in a
    // record with an empty word, at the place where a rule looks for its next word.
    const std::vector<std::vector<test::token_utf8>> arrays = {
        {{"", "т"}, {". ", "н"}, {".\r", ""}},
        {{"", "кв."}, {"\r", ""}},
        {{"", "с"}, {". ", ""}},
        {{"", "XV"}, {" \xE2\x80\x93 ", ""}},
        {{"", "Х"}, {". ", ""}},
        {{"", "гл."}, {" ", ""}},
        {{"", "1989"}, {" ", "г."}, {"\r", ""}},
        {{"", "P"}, {". ", "S"}, {"\r", ""}},
        {{"", "и"}, {" ", "т.н."}, {"\r", ""}},
        {{"", "Д"}, {". ", "Р"}, {". ", ""}},
        {{"", "21"}, {" ", "ян"}, {". ", ""}},
        {{"", "12:30"}, {" ", "ч"}, {"\r", ""}},
    };
    for (const auto& tokens : arrays) {
        // Reads the first two records, so a row needs at least two.
        SCOPED_TRACE(std::string(tokens[0].word) + "|" + std::string(tokens[1].sep));
        // Filled once for the three modes, so a copy that altered the array would spoil the input
        // of the next mode.
        test::put_tokens(sen_right, tokens);
        const std::string last = cp(tokens.back().sep);
        for (const int mode : {NEW_TEXT_NUMBERS, NEW_TEXT_ABBREVIATIONS, NEW_TEXT_BOTH}) {
            const std::string out = speech_ready_text(mode, sen_right);
            // Leading stops are left out of the comparison because an abbreviation may use up its
            // own: of ".\r" just "\r" must remain. A last separator made of stops alone would make
            // substr throw, so each row's holds some other character.
            EXPECT_TRUE(out.ends_with(last.substr(last.find_first_not_of('.'))))
                << mode << " " << u8_of_cp(out);
        }
    }
}

// ---- the job ----

class NewTextJob : public NewText {
protected:
    // Start, data and current folders are three different places, so a file written to the wrong
    // one is noticed.
    void SetUp() override {
        NewText::SetUp();
        fs::create_directories(data_);
        fs::create_directories(elsewhere_);
        // start_dir carries its closing slash and dir_alt does not.
        start_dir = start_.u16string() + u"/";
        dir_alt = data_.u16string();
        // The job begins in a folder that is neither of its own, which lets a test check that it
        // comes back there.
        fs::current_path(elsewhere_);
    }
    void TearDown() override {
        fs::current_path(temp_.path());
        NewText::TearDown();
    }

    // The paths are built from temp_, and data_ from start_. Members are initialised in the order
    // they are declared, so this order must stay.
    test::TempFolder temp_{"new_text_test"};
    const fs::path start_ = temp_.path() / "start";
    const fs::path data_ = start_ / "alt";
    const fs::path elsewhere_ = temp_.path() / "elsewhere";
};

TEST_F(NewTextJob, WritesTheNewFileAndSaysWhere) {
    test::put_tokens(sen_right, {{"", "XIX"}, {" ", "век"}, {"\r", ""}});
    // A null file means the job makes NEW.txt itself, in the start folder.
    EXPECT_TRUE(new_text(NEW_TEXT_NUMBERS, nullptr, 1));
    // Line ends stay a bare "\r" in the NEW file, and the last separator is written although no
    // word follows it.
    EXPECT_EQ(test::read_file(start_ / "NEW.txt"), cp("деветнайсети век\r"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Done!");
    EXPECT_EQ(boxes()[0].text, u"Готово! Генерираният файл е:\r NEW.txt");
    EXPECT_EQ(boxes()[0].style, platform::MB_OK | platform::MB_ICONINFORMATION);
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(fs::current_path(), elsewhere_);
    EXPECT_FALSE(fs::exists(start_ / "ORIG.txt"));  // not in maintainer mode
}

TEST_F(NewTextJob, AnEmptyArrayGivesAnEmptyFileAndCancelHidesTheBox) {
    smakeR();
    // No tokens is not a failure: the job returns true, makes an empty file and still shows its
    // box.
    EXPECT_TRUE(new_text(NEW_TEXT_ABBREVIATIONS, nullptr, 1));
    EXPECT_EQ(test::read_file(start_ / "NEW.txt"), "");
    EXPECT_EQ(boxes().size(), 1u);
    // From here the job still writes and returns true, but announces nothing; the 1 counted at the
    // end is the box of the first run.
    gl_cancel = 1;
    test::put_tokens(sen_right, {{"", "текст"}});
    EXPECT_TRUE(new_text(NEW_TEXT_ABBREVIATIONS, nullptr, 1));
    EXPECT_EQ(test::read_file(start_ / "NEW.txt"), cp("текст"));
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(NewTextJob, MaintainerModeWritesTheOrigCopyInTheDocumentsLineEnds) {
    // Both options are given the same number, which turns maintainer mode on for this test. The
    // earlier test that sets neither finds no ORIG file.
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    gl_0D0A = 1;
    test::put_tokens(sen_right, {{"", "XX"}, {"\r", "текст"}, {"\r", ""}});
    EXPECT_TRUE(new_text(NEW_TEXT_NUMBERS, nullptr, 1));
    EXPECT_EQ(test::read_file(start_ / "NEW.txt"), cp("двайсет\rтекст\r"));
    // ORIG holds the tokens before any spelling, so XX is still a numeral, and gl_0D0A turns each
    // "\r" into "\r\n". The NEW file above keeps the bare "\r" under the same setting.
    EXPECT_EQ(test::read_file(start_ / "ORIG.txt"), cp("XX\r\nтекст\r\n"));
    // The interrupted auto-stress run writes it only while its show-once switch is on.
    fs::remove(start_ / "ORIG.txt");
    // Maintainer mode is still on; the last argument, now 0, makes the difference. The old copy
    // was removed first, or it would be mistaken for a new one.
    EXPECT_TRUE(new_text(NEW_TEXT_BOTH, nullptr, 0));
    EXPECT_FALSE(fs::exists(start_ / "ORIG.txt"));
}

// A NEW file that cannot be made must not end with "Готово!" as if it had been written.
TEST_F(NewTextJob, AFileThatCannotBeMadeIsReportedAndNotAnnounced) {
    test::put_tokens(sen_right, {{"", "текст"}});
    // Makes the opening step of the save fail without touching the disk's rights.
    gl_failing_save_step = SaveStep::open;
    EXPECT_FALSE(new_text(NEW_TEXT_NUMBERS, nullptr, 1));
    // Exactly one box, and it is the error: a "Готово!" after it would make two.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find(u"Cannot open"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(start_ / "NEW.txt"));
    // A global that outlives the test object, so it is put back for the saves of later tests.
    gl_failing_save_step = SaveStep::none;
}

TEST_F(NewTextJob, AGivenFileIsWrittenInsteadOfTheNewFile) {
    test::put_tokens(sen_right, {{"", "5"}, {" ", "май"}});
    const fs::path given = temp_.path() / "given.txt";
    std::FILE* f = std::fopen(given.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The caller owns the file: the job writes to it and leaves it open.
    EXPECT_TRUE(new_text(NEW_TEXT_NUMBERS, f, 1));
    // Closing also flushes the buffered text, so it has to come before the file is read back.
    std::fclose(f);
    EXPECT_EQ(test::read_file(given), cp("п`ети май"));
    EXPECT_FALSE(fs::exists(start_ / "NEW.txt"));
}

}  // namespace
