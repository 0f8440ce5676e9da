// SPDX-License-Identifier: GPL-2.0-or-later
// The read-aloud's replacement lists of the start folder the build makes, and a sentence full of
// numbers and abbreviations read with them and the shipped set 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/tokeniser.h"
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "speech/audio.h"
#include "speech/pauses.h"
#include "speech/pieces.h"
#include "speech/read_rules.h"
#include "speech/read_words.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/speech/real_start_test.h"
#include "tests/support/literals.h"
#include "tests/support/rule_walk.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test::cp;

class RealRules : public test::RealStartSpeechTest {
protected:
    void TearDown() override {
        gl_fl_audio8.reset();
        RealStartSpeechTest::TearDown();
    }
};

TEST_F(RealRules, TheListsHoldTheirEntriesWithValues) {
    const struct {
        int list;
        const char* key;
        const char* value;
    } cases[] = {
        {LIST_B_AUDIO_REPLACE, "т.е.", "т`оест"},
        {LIST_B_AUDIO_REPLACE, "кг", "килогр`ама"},  // stressed by its paradigm
        {LIST_B_AUDIO_REPLACE, "б.пр.", "бел`ежка на превод`ача"},
        {LIST_B_AUDIO_REPLACE, "г.", "год`ина"},
        {LIST_B_AUDIO_REPLACE_LATIN, "etc", "`ет цет`ера"},
        {LIST_B_AUDIO_REPLACE_LATIN, "status", "ст`атус"},
        {LIST_B_AUDIO_REPLACE_NUM, "2-ма", "дв`ама"},
        {LIST_B_AUDIO_REPLACE_NUM, "10-ина", "десет`ина"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(list_value(c.list, cp(c.key)), cp(c.value));
    }
    // The English list is made only where the synthesiser was found.
    if (descriptor(LIST_B_AUDIO_REPLACE_ENG).count != 0) {
        EXPECT_EQ(list_value(LIST_B_AUDIO_REPLACE_ENG, "going"), cp("г`оуинг"));
        EXPECT_EQ(list_value(LIST_B_AUDIO_REPLACE_ENG, "that's"), cp("д`етс"));
        // The dictionary transcribes "house": the reading takes its transcription.
        EXPECT_FALSE(list_holds(LIST_B_AUDIO_REPLACE_ENG, "house"));
    }
    // The read-aloud's own rules say the one-letter abbreviations.
    EXPECT_FALSE(list_holds(LIST_B_AUDIO_REPLACE, cp("т.")));
    // "7-ма" is an ordinal, read as one.
    EXPECT_FALSE(list_holds(LIST_B_AUDIO_REPLACE_NUM, cp("7-ма")));
}

// Each word the rules read from a list value has its own recording, not only its syllables: the
// words of lists 93 and 97 as written, those of list 96 without their stress marks. (The English
// words of list 95 are said by syllables: recorded whole they would take set 8 past its size.)
TEST_F(RealRules, EveryWordOfAListValueIsRecorded) {
    if (descriptor(LIST_B_ENGLISH_AO82).count == 0) GTEST_SKIP() << "no speech data in this build";
    const struct {
        int list;
        bool unmarked;
    } lists[] = {{LIST_B_AUDIO_REPLACE, false},
                 {LIST_B_AUDIO_REPLACE_NUM, false},
                 {LIST_B_AUDIO_REPLACE_LATIN, true}};
    for (const auto& l : lists) {
        for (const arl_rec& r : list_records(descriptor(l.list))) {
            const char* written = r.value;
            if (written == nullptr) continue;
            const std::string value =
                l.unmarked ? read_rules_detail::without_marks(written) : std::string(written);
            for (std::size_t at = 0, end = 0; at < value.size(); at = end + 1) {
                end = std::min(value.find(' ', at), value.size());
                const std::string word = value.substr(at, end - at);
                if (word.empty()) continue;
                EXPECT_TRUE(list_holds(LIST_B_ENGLISH_AO82, word))
                    << test::u8_of_cp(r.key) << ": " << test::u8_of_cp(word);
            }
        }
    }
}

TEST_F(RealRules, ASentenceOfNumbersAndAbbreviationsNeedsNoMissingPiece) {
    if (descriptor(LIST_B_ENGLISH_AO82).count == 0) GTEST_SKIP() << "no speech data in this build";
    for (const char* key : {"н`е", "д'а", "1го", "цяло", "5тази_година"})
        if (!list_holds(LIST_B_ENGLISH_AO82, cp(key)))
            GTEST_SKIP() << "the shipped set 8 has no piece of the rule key " << key;
    ASSERT_TRUE(open_audio_file(gl_audio_fl_ct - 1));
    smakeR();
    std::string text = cp("През 1989 г., т.е. в края на XX век, не го видях. Б. пр.");
    pass1_request request;
    request.array = &sen_right;
    run_pass1(text, request);
    const test::TempFolder out("real_rules");
    gl_fl_audio8.reset(std::fopen((out.path() / "out.wav").c_str(), "wb"));
    ASSERT_TRUE(gl_fl_audio8);
    gl_len_audio8 = 0;
    const fs::path log = out.path() / "_missing.txt";
    std::FILE* missing = std::fopen(log.c_str(), "wb");
    ASSERT_NE(missing, nullptr);
    test::read_with_rules(sen_right, missing);
    std::fclose(missing);
    EXPECT_TRUE(boxes().empty());
    EXPECT_GT(gl_len_audio8, 0);
    EXPECT_EQ(test::read_file(log).find(cp("липсва дума")), std::string::npos)
        << test::read_file(log);
}

}  // namespace
