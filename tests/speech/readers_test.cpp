// SPDX-License-Identifier: GPL-2.0-or-later
// The readers that fall back on one another, on a fixture set 8: syllables, a missing syllable
// retried with "ъ", letter names, Latin words, and the chain that comes back to its own key.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/records.h"
#include "speech/sfb_markup.h"
#include "stress/word/latin_spelling.h"
#include "tests/speech/pieces_fixture.h"

namespace {

using test::cp;

// Gives each test its own set of keys, with a distinct fill byte for each piece, so the bytes
// written show which pieces were read and in what order. Keys are added with recorded() first, and
// install() then puts them in place for the readers.
class Readers : public test::PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        // A temporary file is open for both writing and reading and disappears when closed, so
        // log_text() can read back what the readers wrote.
        log_.reset(std::tmpfile());
    }
    // A key (UTF-8) whose one piece is `size` bytes of a fill byte of its own; returns the bytes
    // read_8 appends for it.
    std::string recorded(const char* utf8, std::size_t size = 100) {
        // The fill is taken before next_ is raised, so the first key of a test is "k0" filled with
        // 'A', the second "k1" filled with 'B'. Two tests below rely on 'A' being the first.
        const char fill = static_cast<char>('A' + next_);
        const std::string name = "k" + std::to_string(next_++);
        piece(name, size, fill);
        key(utf8, name);
        return std::string(size, fill);
    }
    std::string log_text() {
        // A C stream may not go straight from writing to reading; it has to be flushed or
        // repositioned in between. Reading starts at the beginning, so each call returns the whole
        // log so far.
        std::fflush(log_.get());
        std::rewind(log_.get());
        std::string text;
        char block[4096];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, log_.get())) > 0) text.append(block, got);
        return text;
    }
    // Silence in these recordings is made of zero bytes, which differ from the letter fills of the
    // pieces.
    static std::string pause(unsigned units) {
        return std::string(units * SILENCE_UNIT_BYTES, '\0');
    }

    FilePtr log_;
    // Counts on across repeated install() calls within a test, so keys added later do not reuse a
    // name or fill.
    int next_ = 0;
};

TEST_F(Readers, AWordWithoutRecordingIsReadBySyllables) {
    const std::string vo = recorded("3во");
    const std::string da = recorded("3да");
    install();
    // The return value reports on the word's own recording, not on whether anything was heard: it
    // is -1 here although both syllables are appended.
    EXPECT_EQ(read_8(cp("вода"), 1, log_.get()), -1) << "the word's own recording is missing";
    EXPECT_EQ(written(), vo + da);
    EXPECT_EQ(log_text(), cp("чете срички: |вода| -> |во да|\r\n"));
}

TEST_F(Readers, AVowelFinalAndAVowelInitialSyllableAreOnePieceWhenJoinedIsListed) {
    const std::string na = recorded("3на");
    const std::string o = recorded("3о");
    const std::string ko = recorded("3ко");
    const std::string lo = recorded("3ло");
    install();
    EXPECT_EQ(read_sylables8(cp("наоколо"), nullptr), 1);
    EXPECT_EQ(written(), na + o + ko + lo);
    // This piece is longer than the others because its tail is cut. Of 3000 bytes, 1920 are
    // dropped and 1080 remain before "ко" and "ло".
    const std::string nao = recorded("нао", 3'000);
    install();
    // The recording keeps growing within a test, so the length before the call marks where the new
    // bytes start.
    const std::int64_t before = gl_len_audio8;
    EXPECT_EQ(read_sylables8(cp("наоколо"), nullptr), 1);
    EXPECT_EQ(written().substr(static_cast<std::size_t>(before)),
              nao.substr(0, 3'000 - 1'920) + ko + lo)
        << "the joined piece is read without fallbacks, its tail cut";
}

TEST_F(Readers, AMissingSyllableIsRetriedWithHardSign) {
    // The piece is stored under "мсък" without the leading "3", while the log names the key tried
    // as "3мсък". The retry must therefore also find the key without its prefix.
    const std::string msak = recorded("мсък");
    install();
    EXPECT_EQ(read_sylables8(cp("3мск"), log_.get()), 1);
    EXPECT_EQ(written(), msak);
    EXPECT_EQ(log_text(),
              cp("липсва сричка \"3мск\", пробва с добавено Ъ между крайните съгласни: 3мсък\r\n"));
}

TEST_F(Readers, APhraseKeyIsNotReadBySyllables) {
    recorded("3во");
    install();
    // The underscore marks a phrase. "3во" is recorded, but no part of the phrase may be read: the
    // result is -1 and both the recording and the log stay empty.
    EXPECT_EQ(read_sylables8(cp("во_да"), log_.get()), -1);
    EXPECT_EQ(written(), "");
    EXPECT_EQ(log_text(), "");
}

TEST_F(Readers, SpellingReadsTheNamesWithFourUnitsAfterEach) {
    const std::string a = recorded("3ей");
    const std::string b = recorded("3би");
    const std::string one = recorded("едно");
    const std::string dot = recorded("точка");
    const std::string i = recorded("и", 2'000);
    const std::string semi = recorded("запетая");
    const std::string i_short = recorded("1и");
    const std::string short_word = recorded("кратко");
    const std::string double_u = recorded("дабъл");
    const std::string u = recorded("3ю");
    const std::string er = recorded("1ъ");
    const std::string hammer = recorded("чук");
    install();
    // "ab1" gives three names of 100 bytes with four units after each. The semicolon is "точка",
    // "и", "запетая": the middle piece loses 960 of its 2000 bytes and the four units come once,
    // at the end. Byte 127 alone reads the whole "и" with no pause, but inside a text it is named
    // "1ъ". A sign without a name gets the "чук" piece.
    const struct {
        const char* name;
        std::string text;
        std::string appended;
    } cases[] = {
        {"letters and a digit", "ab1", a + pause(4) + b + pause(4) + one + pause(4)},
        {"semicolon", ";", dot + i.substr(0, 2'000 - 960) + semi + pause(4)},
        {"lone byte 127", "\x7F", i},
        {"byte 127 in a text", "a\x7F", a + pause(4) + er + pause(4)},
        {"short i", cp("й"), i_short + short_word + pause(4)},
        {"double u", "w", double_u + u + pause(4)},
        {"no name", cp("€"), hammer + pause(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = gl_len_audio8;
        EXPECT_EQ(read_letter_by_letter(c.text, log_.get()), 1);
        EXPECT_EQ(written().substr(static_cast<std::size_t>(before)), c.appended);
    }
    // Of all the texts above, the sign without a name is the one that leaves a log line.
    EXPECT_EQ(log_text(), "Missing char: |" + cp("€") + "|\r\n");
    EXPECT_TRUE(boxes().empty());
}

// Letter names missing from list 88 once sent read_8, the syllable reader and the letter reader
// round and round on the same key.
TEST_F(Readers, MissingLetterNamesEndTheChainWithoutAppending) {
    // With a single name recorded, its fill is 'A', so the check below can allow just that letter
    // and the zero bytes of pauses.
    recorded("3ъ");
    install();
    for (const char* text : {"а", "б", "мбк"}) {
        SCOPED_TRACE(text);
        const std::int64_t before = gl_len_audio8;
        read_8(cp(text), 1, log_.get());
        const std::string appended = written().substr(static_cast<std::size_t>(before));
        // The length 2 is needed because a string built from the literal alone would end at the
        // zero byte and be empty.
        EXPECT_EQ(appended.find_first_not_of(std::string("\0A", 2)), std::string::npos)
            << "only pauses and the one listed name";
        // Keys being read are held in gl_read_chain. It must be empty again after each text, so
        // that one text leaves nothing behind for the next.
        EXPECT_TRUE(gl_read_chain.empty());
    }
    const std::string log = log_text();
    EXPECT_NE(log.find("|" + cp("3а") + "|"), std::string::npos) << log;
    EXPECT_NE(log.find("|" + cp("3бъ") + "|"), std::string::npos) << log;
}

// ---- Latin words ----

class LatinWords : public Readers {
protected:
    void SetUp() override {
        Readers::SetUp();
        // An entry holds the transcription in square brackets, followed by the translation. The
        // tests use the bracketed part, from which the Cyrillic spelling is made.
        en_bg_ = {{"house", "[haus] къща"}};
        en_bg_.install(b_glob[LIST_B_EN_BG]);
        // The spelling is computed by the program's own function, so the tests follow its rules.
        // If this fails in SetUp, the test body does not run with an empty spelling.
        ASSERT_EQ(transcription_to_bg_translit("[haus]", spelling_), 1);
    }
    test::TestList en_bg_;
    std::string spelling_;
};

TEST_F(LatinWords, AWordWithATranscriptionReadsItsCyrillicSpelling) {
    const std::string house = recorded(cp1251_to_utf8(spelling_).c_str());
    install();
    EXPECT_EQ(read_latin("house", nullptr), 1);
    EXPECT_EQ(written(), house);
}

TEST_F(LatinWords, APossessiveGetsTheBulgarianEnding) {
    // The spelling ends in "с", so the ending is "из".
    ASSERT_EQ(spelling_.back(), cp("с").back());
    const std::string houses = recorded((cp1251_to_utf8(spelling_) + "из").c_str());
    install();
    // Byte 0x92 is the curly apostrophe in the Windows code page. The second call below uses a
    // straight one and a capital letter, and both must find the same recording.
    const std::string word = "house\x92s";
    EXPECT_EQ(read_latin(word, nullptr), 1);
    EXPECT_EQ(written(), houses);
    EXPECT_EQ(read_latin("House's", nullptr), 1);
    EXPECT_EQ(written(), houses + houses);
}

TEST_F(LatinWords, AThreeLetterWordWithApostropheSIsNoPossessive) {
    en_bg_ = {{"a", "[ei] а"}};
    en_bg_.install(b_glob[LIST_B_EN_BG]);
    std::string a_spelling;
    ASSERT_EQ(transcription_to_bg_translit("[ei]", a_spelling), 1);
    // This is the key a possessive reading of "a's" would use. It is the first piece of the test,
    // so an 'A' in the recording would show that it was read.
    recorded((cp1251_to_utf8(a_spelling) + "с").c_str());
    install();
    read_latin("a's", nullptr);
    EXPECT_EQ(written().find('A'), std::string::npos) << "not read as the possessive of \"a\"";
}

TEST_F(LatinWords, AWordWithNoWayToReadItAppendsNothing) {
    install();
    EXPECT_EQ(read_latin("", nullptr), -1);
    EXPECT_EQ(written(), "");
}

// ---- SFB markup ----

TEST(SfbMarkup, LineMarkupGoesAndTextStays) {
    // The markup must stand at a line start and be followed by the right character. "x\n>>\tquote"
    // loses ">>" but keeps the tab, while "a > b" is untouched. An M line is removed up to CR or
    // LF, and both stay; with no line end it is left whole. At the very start of the text a prefix
    // before a tab is removed, but a letter line is not.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"a letter line vanishes, its line ends stay", "one\r\nT$\r\ntwo", "one\r\n\r\ntwo"},
        {"a prefix before a tab keeps the tab", "x\n>>\tquote", "x\n\tquote"},
        {"a prefix at the very start", "#\ttitle", "\ttitle"},
        {"a bar before a tab loses the bar", "x\r|\tpoem", "x\r\tpoem"},
        {"an M line goes up to its line end", "x\nM>\tmeta data\r\nnext", "x\n\r\nnext"},
        {"an M line without CR goes up to LF", "x\nM$\tmeta\nnext", "x\n\nnext"},
        {"an M line with no line end stays", "x\nM>\tmeta", "x\nM>\tmeta"},
        {"an A line stays", "x\nA>\ny", "x\nA>\ny"},
        {"a sign in mid-line stays", "a > b\n", "a > b\n"},
        {"a letter line at the very start stays", "T$\nx", "T$\nx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // The result says whether the text was changed. C++ does not fix which argument is
        // evaluated first, so text may still be unchanged when the right side is computed;
        // comparing c.text with c.expected gives the answer in either order.
        EXPECT_EQ(remove_sfb_tags(text), text != c.text || c.text != c.expected);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
