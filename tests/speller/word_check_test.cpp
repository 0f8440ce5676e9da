// SPDX-License-Identifier: GPL-2.0-or-later
// The per-word check on small lists: the fixed order of its verdicts, the scan of a word no list
// accepts, glued punctuation, capitalised words, comparison prefixes, and an annotation that
// never passes the room it is given.
#include "speller/word_check.h"

#include "foundation/base/run_state.h"
#include "foundation//base/options.h"
#include "foundation/text/char_tables.h"
#include "speller/first_suggestion.h"
#include "speller/word_scan.h"
#include "tests/speller/word_check_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

class WordCheck : public test::WordCheckTest {};

TEST_F(WordCheck, VerdictsComeInTheirFixedOrder) {
    struct Case {
        const char* name;
        std::int8_t* option;  // switched on for this row
        const char* word;
        const char* text;
        std::uint32_t colour;
        int known;
        int user_list;
        std::uint8_t* flag;  // the flag of the verdict, if it has one
        const char* value;
    };
    // Words that stand in two lists fix the order. бате and кур are in the main list too, but the
    // dialect and risk verdicts come first; with gl_DO_NOT_SHOW_RISKY_BG_WORDS the risk verdict is
    // passed over and кур is accepted. gl_TREAT_AS_UNKNOWN stops before the lists and gives a bare
    // " -> ".
    const Case cases[] = {
        {"treated as unknown, even a word of the main list", &gl_TREAT_AS_UNKNOWN, "дом", " -> ",
         0xCDCDCD, 0, 0, nullptr, "preset"},
        {"misspelling", nullptr, "къшта", " -> къща", 0xFF552A, 0, 0, nullptr, "preset"},
        {"misspelling, first letter a capital", nullptr, "Къшта", " -> Къща", 0xFF552A, 0, 0,
         nullptr, "preset"},
        {"misspelling in capitals", nullptr, "КЪШТА", " -> КЪЩА", 0xFF552A, 0, 0, nullptr,
         "preset"},
        {"misspelling without a value", nullptr, "кушта", " -> no suggestions", 0xFF552A, 0, 0,
         nullptr, "preset"},
        {"fast misspelling", nullptr, "мъщо", " -> нещо", 0xFF552A, 0, 0, nullptr, "preset"},
        {"dialect word of the main list too", nullptr, "бате", " -> брат (dialect, bg)", 0xFF5555,
         0, 0, &gl_found_dialect, "preset"},
        {"dialect word alone, no value", nullptr, "чуек", " -> no suggestions (dialect)", 0xFF5555,
         0, 0, &gl_found_dialect, "preset"},
        {"better synonym", nullptr, "шофьор", " -> водач (better)", 0xFF2A55, 0, 0,
         &gl_found_synonym, "preset"},
        {"risky word", nullptr, "кур", " -> no suggestions (risk)", 0xFA2A55, 0, 0, &gl_found_risk,
         "preset"},
        {"risky word not shown: the main list accepts it", &gl_DO_NOT_SHOW_RISKY_BG_WORDS, "кур",
         "", 0x080808, 1, 0, nullptr, "null"},
        {"custom word", nullptr, "кьоше", " (custom)", 0x080808, 1, 1, nullptr, "preset"},
        {"new word", nullptr, "балкон", " (new)", 0x080808, 1, 1, nullptr, "preset"},
        {"main list", nullptr, "дом", " 10 (дом 1 същ. м.р. suf:0)", 0x080808, 1, 0, nullptr, "10"},
        {"full-form table only", nullptr, "домът", " (дом 1 същ. м.р. suf:2)", 0x080808, 1, 0,
         nullptr, "preset"},
        {"always suggest: a main-list word gets suggestions", &gl_ALLWAYS_SUGGEST, "дом",
         " -> дим | дома", 0x007F00, 0, 0, nullptr, "preset"},
    };
    // Twice, so that nothing of one call stays for the next.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.option != nullptr) *c.option = 1;
            const test::checked r = check(c.word);
            if (c.option != nullptr) *c.option = 0;
            EXPECT_EQ(r.text, c.text);
            // The length counts bytes of the code page, one per letter, so the UTF-8 text is
            // converted before it is measured.
            EXPECT_EQ(r.length, static_cast<std::int32_t>(cp(c.text).size()));
            EXPECT_EQ(r.result.colour, c.colour);
            EXPECT_EQ(r.result.known, c.known);
            EXPECT_EQ(r.result.user_list, c.user_list);
            EXPECT_EQ(r.result.has_latin, 0);
            EXPECT_EQ(value_of(r), c.value);
            // The flags that do not belong to the row must be 0, which also shows that the flag of
            // the previous row was cleared.
            for (std::uint8_t* flag : {&gl_found_dialect, &gl_found_synonym, &gl_found_risk})
                EXPECT_EQ(*flag, flag == c.flag ? 1 : 0);
        }
}

TEST_F(WordCheck, SpellCheckerModeWritesNothingForAcceptedWords) {
    gl_SPELLING_MODE = 1;
    for (const char* w : {"дом", "домът"}) {
        SCOPED_TRACE(w);
        const test::checked r = check(w);
        // A length of 0 here means accepted, not failed: the buffer keeps its old content, and
        // known is what a caller has to read.
        EXPECT_EQ(r.length, 0);
        EXPECT_EQ(r.text, "old");
        EXPECT_EQ(r.result.known, 1);
    }
    EXPECT_EQ(value_of(check("дом")), "10");
    // Other verdicts write as ever.
    EXPECT_EQ(check("балкон").text, " (new)");
}

TEST_F(WordCheck, TheScanCountsWhatAWordIsMadeOf) {
    ascii_valid[0x7F] = 1;  // as the text check engine sets it while it reads a text
    struct Case {
        const char* word;
        int total;
        int dots;
        char last_mark;
        word_shape shape;
        const char* note;
    };
    // A final dot counts just in "стр.", which the main list holds with its dot: 4 characters, 1
    // dot. "стрх." drops it and has its 4 letters; "т.е." drops the last dot and keeps the inner
    // one, which gives 3, 1 and '.' as last_mark. The "!" at the end of "дом!" is dropped too. One
    // digit among letters makes "о4и" a number, and "мaмa" contains two Latin letters.
    const Case cases[] = {
        {"стр.", 4, 1, 0, word_shape::bulgarian, " (mixed Cyrillic 3)"},
        {"стрх.", 4, 0, 0, word_shape::bulgarian, " (mixed Cyrillic 4)"},
        {"т.е.", 3, 1, '.', word_shape::bulgarian, " (mixed Cyrillic 2)"},
        {"дом,къща", 8, 0, 0, word_shape::bulgarian, " (mixed Cyrillic 7)"},
        {"дом!", 3, 0, 0, word_shape::bulgarian, " (mixed Cyrillic 3)"},
        {"дом?къща", 8, 0, '?', word_shape::bulgarian, " (mixed Cyrillic 7)"},
        {"12,5", 4, 0, 0, word_shape::number, " (mixed digits 3)"},
        {"мaмa", 4, 0, 0, word_shape::latin_lookalikes, " (mixed Cyrillic 2 Latin 2)"},
        {"о4и", 3, 0, 0, word_shape::number, " (mixed Cyrillic 2 digits 1)"},
        {"мыло", 4, 0, 0, word_shape::other_mix, " (mixed Cyrillic 3 Russian 1)"},
        {"къ\x7Fща", 5, 0, 0, word_shape::bulgarian, " (mixed Cyrillic 4 Unicode 1)"},
        {"", 0, 0, 0, word_shape::bulgarian, " (mixed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const word_scan s = scan_word(cp(c.word));
        EXPECT_EQ(s.total, c.total);
        EXPECT_EQ(s.dots, c.dots);
        EXPECT_EQ(s.last_mark, c.last_mark);
        EXPECT_EQ(shape_of(s), c.shape);
        // The note counts letters, digits and odd characters but not marks, so its numbers may add
        // up to less than total: "дом,къща" has 8 characters and Cyrillic 7.
        EXPECT_EQ(u8_of_cp(mixed_note(s)), c.note);
    }
}

TEST_F(WordCheck, PunctuationGluedBetweenKnownWordsIsOfferedApart) {
    struct Case {
        const char* word;
        const char* text;
    };
    // For "дом,къща" the parts дом and къща are both known, so three readings are built: comma and
    // blank, full stop and capital, blank alone. A part that starts with a capital or a digit
    // keeps it, as in "дом. 12". The mark decides the order, so ":" puts the full stop first and
    // "." the blank alone.
    const Case cases[] = {
        {"дом,къща", " -> дом, къща | дом. Къща | дом къща"},
        {"дом,Къща", " -> дом, Къща | дом. Къща | дом Къща"},
        {"дом,12", " -> дом, 12 | дом 12 | дом. 12"},
        {"дом.къща", " -> дом къща | дом. Къща | дом. къща"},
        {"дом?Къща", " -> дом? Къща | дом Къща"},
        {"дом:12", " -> дом. 12 | дом 12 | дом, 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const test::checked r = check(c.word);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.result.colour, 0x007F00u);
        EXPECT_EQ(r.length, static_cast<std::int32_t>(cp(c.text).size()));
    }
    // Parts that are no words are left as one word for the generator.
    EXPECT_EQ(check("абв.где").text, " -> no suggestions");
    // Without suggestions the colour is the same 0x080808 as for accepted words, so the colour
    // alone does not mean that a word passed.
    EXPECT_EQ(check("абв.где").result.colour, 0x080808u);
    EXPECT_EQ(check("12,5").text.find("12, 5"), std::string::npos);
}

TEST_F(WordCheck, AKnownAbbreviationGoesToTheGeneratorWhole) {
    // "стр." is in the main list and would be accepted at once; forcing suggestions is what sends
    // it on to the generator.
    gl_ALLWAYS_SUGGEST = 1;
    const test::checked r = check("стр.");
    EXPECT_EQ(r.text, " -> стр");
    EXPECT_EQ(r.result.colour, 0x007F00u);
}

TEST_F(WordCheck, CapitalisedUnknownWordsAreLeftUnchecked) {
    struct Case {
        const char* word;
        std::uint8_t spell_uppercase;
        const char* text;
        int skipped;
    };
    // Skipping needs a capital at the start, small letters after it and the setting off. A capital
    // after the apostrophe is allowed in "О'Конъри", whereas capitals throughout or at the end, as
    // in "ПловдиВ", bring the normal check back.
    const Case cases[] = {
        {"Пловдивчанин", 0, " (uppercase, no spell checking)", 1},
        {"О'Конъри", 0, " (uppercase, no spell checking)", 1},
        {"Пловдивчанин", 1, " -> no suggestions", 0},
        {"ПЛОВДИВЧАНИН", 0, " -> no suggestions", 0},
        {"ПловдиВ", 0, " -> no suggestions", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        gl_SPELL_UPPERCASE = c.spell_uppercase;
        const test::checked r = check(c.word);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.result.upper_skipped, c.skipped);
        EXPECT_EQ(r.result.colour, 0x080808u);
    }
}

TEST_F(WordCheck, ComparisonPrefixes) {
    const test::checked good = check("по-добър");
    EXPECT_EQ(good.text, " -> добър 30 (добър 80 прил. suf:0)");
    EXPECT_EQ(good.result.known, 1);
    EXPECT_EQ(value_of(good), "30");
    EXPECT_EQ(good.result.colour, 0x080808u);
    EXPECT_EQ(check("най-добър").text, " -> добър 30 (добър 80 прил. suf:0)");
    EXPECT_EQ(check("НАЙ-ДОБЪР").result.known, 1);
    // A form of the full-form table: accepted, its value left alone.
    const test::checked table = check("по-късия");
    EXPECT_EQ(table.result.known, 1);
    EXPECT_EQ(value_of(table), "preset");

    // A noun cannot take the prefix: the particle apart, then the comparable suggestions with it.
    const test::checked noun = check("по-къща");
    EXPECT_EQ(noun.text, " -> по къща | по-къса");
    EXPECT_EQ(noun.result.known, 0);
    EXPECT_EQ(noun.result.colour, 0x007F00u);
    // A copy leaves main_ alone. With "покъща" listed, the fused spelling is offered ahead of the
    // two others, and this list stays installed for the checks that follow.
    test::TestList fused = main_;
    fused.add(cp("покъща"), std::nullopt);
    fused.install(b_glob[LIST_B_BULGARIAN]);
    EXPECT_EQ(check("по-къща").text, " -> покъща | по къща | по-къса");
    // A word of b_bulgarian_po_nai takes "най-" but not "по-".
    EXPECT_EQ(check("най-късо").result.known, 1);
    EXPECT_EQ(check("по-късо").result.known, 0);
    // Unknown after the prefix: suggestions with the prefix, nothing fused.
    EXPECT_EQ(check("по-дубър").text, " -> по-добър");
}

TEST_F(WordCheck, AFirstSuggestionIsTakenFromTheAnnotation) {
    std::string out = "old";
    // дом is accepted and its annotation has no " -> ", so both functions return 0 and leave out
    // as it was.
    EXPECT_EQ(get_first_suggestion(cp("дом"), out), 0);
    EXPECT_EQ(get_first_nonsplit_suggestion(cp("дом"), out), 0);
    EXPECT_EQ(get_first_nonsplit_suggestion("", out), 0);
    EXPECT_EQ(out, "old");

    // The annotation is " -> не знам | незнам": the first alternative is a split, so this function
    // passes it over, and get_first_suggestion below takes it.
    EXPECT_EQ(get_first_nonsplit_suggestion(cp("ндм"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "незнам");
    EXPECT_EQ(get_first_suggestion(cp("ндм"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "не знам");

    // The setting is off for the check only.
    gl_TREAT_AS_UNKNOWN = 1;
    // With the setting on, the check itself would give a bare " -> " and nothing could be taken
    // from it. The function must also put the setting back afterwards, which the comparison with 1
    // shows.
    EXPECT_EQ(get_first_suggestion(cp("къшта"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "къща");
    EXPECT_EQ(gl_TREAT_AS_UNKNOWN, 1);
    gl_TREAT_AS_UNKNOWN = 0;

    // A dialect word gives nothing, unless suggestions are forced; then without its note.
    EXPECT_EQ(get_first_suggestion(cp("бате"), out), 0);
    gl_ALLWAYS_SUGGEST = 1;
    EXPECT_EQ(get_first_suggestion(cp("бате"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "брат");
    EXPECT_EQ(get_first_suggestion(cp("дом"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "дим");
}

// The annotation as a room of `room` bytes holds it: true when the text is all of `full`, or its
// beginning up to a separator, or empty.
bool whole_alternatives(const std::string& text, const std::string& full) {
    if (text == full || text.empty()) return true;
    // The cut must fall just before a bar. For "не знам | незнам" a text ending in "не" fails, as
    // " знам" follows and not " | ".
    return full.starts_with(text) && full.substr(text.size()).starts_with(" | ");
}

TEST_F(WordCheck, TheAnnotationNeverPassesItsRoom) {
    test::TestList long_value{{"ндм", "не знам | незнам | не зная | не знаем | незнание"}};
    long_value.install(b_glob[LIST_B_BULGARIAN_MISSPELLING]);
    const std::string full = check("ндм").text;
    ASSERT_EQ(full, " -> не знам | незнам | не зная | не знаем | незнание");
    const std::size_t full_bytes = cp(full).size();
    // The rooms run past both limits: full_bytes has no byte left for the closing zero, full_bytes
    // + 1 is the first that holds everything.
    for (std::size_t room = 0; room <= full_bytes + 2; ++room) {
        SCOPED_TRACE(room);
        // In rooms of 1 to 3 bytes the buffer starts without a zero, so an empty text means that
        // the check wrote the zero itself.
        const test::checked r = check("ндм", room);
        if (room == 0) {
            EXPECT_EQ(r.length, 0);
            continue;
        }
        EXPECT_EQ(r.length, static_cast<std::int32_t>(cp(r.text).size()));
        EXPECT_LT(static_cast<std::size_t>(r.length), room);
        EXPECT_TRUE(whole_alternatives(r.text, full)) << r.text;
        if (room > full_bytes) {
            EXPECT_EQ(r.text, full);
        }
    }
    // The arrow with its blanks takes 4 bytes and "не знам" 7, which with the closing zero makes
    // exactly 12. At 11 the first alternative no longer fits and the arrow is dropped with it.
    EXPECT_EQ(check("ндм", 12).text, " -> не знам");
    EXPECT_EQ(check("ндм", 11).text, "");
}

TEST_F(WordCheck, LongWordsAndRandomBytesStayInsideTheRoom) {
    ascii_valid[0x7F] = 1;
    std::mt19937 random(19);
    // The long words reach different branches: Cyrillic letters, Latin letters, digits ending in
    // one letter, a comparison prefix, and a known word with glued punctuation.
    std::vector<std::string> words = {
        std::string(1000, '\xE0'), std::string(1000, 'a'), std::string(1023, '6') + "\xEE",
        cp("по-") + std::string(1100, '\xE0'), cp("дом,") + std::string(1000, '\xE0')};
    for (int i = 0; i < 1500; ++i) {
        std::string w(random() % 90, '\0');
        for (char& c : w) c = static_cast<char>(random() % 256);
        words.push_back(w);
    }
    constexpr std::size_t MARGIN = 64;
    for (const std::string& w : words) {
        const std::uint8_t options = static_cast<std::uint8_t>(random());
        gl_ALLWAYS_SUGGEST = options & 1;
        gl_SPELL_UPPERCASE = (options >> 1) & 1;
        gl_SPELLING_MODE = (options >> 2) & 1;
        const std::size_t room = random() % 200;
        // The buffer is 64 bytes longer than the room announced. Those bytes must still hold 0x55
        // after the call, which catches a write past the end.
        std::string buffer(room + MARGIN, '\x55');
        lensug_result result;
        const std::int32_t n = get_lensug(w, std::span<char>(buffer.data(), room), result);
        for (std::size_t k = room; k < buffer.size(); ++k) ASSERT_EQ(buffer[k], '\x55');
        ASSERT_GE(n, 0);
        if (room == 0) continue;
        std::array<char, 65'536> big{};
        lensug_result again;
        // The same word under the same options in a large room gives the complete annotation, the
        // reference for the shortened one.
        const std::int32_t full_length = get_lensug(w, big, again);
        const std::string full(big.data(), static_cast<std::size_t>(full_length));
        // A result of 0 has two forms: an annotation that does not fit leaves a zero at the start,
        // while spell-checker mode leaves 0x55 there. Just the second is skipped.
        if (n == 0 && buffer[0] != '\0') continue;  // spell-checker mode wrote nothing
        const std::string text(buffer.c_str());
        ASSERT_EQ(text.size(), static_cast<std::size_t>(n));
        ASSERT_LT(text.size(), room);
        ASSERT_TRUE(whole_alternatives(text, full)) << u8_of_cp(text);
    }
}

}  // namespace
