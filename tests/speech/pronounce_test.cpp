// SPDX-License-Identifier: GPL-2.0-or-later
// Word pronunciation on a fixture data folder: the clips of the English sets copied out and
// played through the request's script, the records of a request, the variants and the names of
// the clips, the Bulgarian set's WAV and its player, and the selection rules.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "speech/shell_quote.h"
#include "speech/wav.h"
#include "tests/speech/pronounce_fixture.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::mem;
using test::u16;

std::string clip(std::string_view key) { return "OggS:" + std::string(key); }

// The 46-byte header with both sizes, then the samples.
std::string wav_of(const std::string& samples) {
    std::string wav(reinterpret_cast<const char*>(gl_wav_header->data()), WAV_HEADER_SIZE);
    fix_wav_header_in_memory(static_cast<std::uint32_t>(samples.size()),
                             reinterpret_cast<unsigned char*>(wav.data()));
    return wav + samples;
}

class Pronounce : public test::PronounceTest {
protected:
    // With gl_from_audio_button at 0 say_word finds a word but writes no clip, as
    // ALookupThatOnlyShowsTheWordWritesNoClip checks, so requests that should leave files start
    // with it at 1.
    void SetUp() override {
        PronounceTest::SetUp();
        gl_from_audio_button = 1;
    }
    std::string date() const { return output_file("___date.txt"); }
};

TEST_F(Pronounce, AnEnglishWordIsCopiedOutOfBothSetsAndPlayedThroughItsScript) {
    // "table" comes first so that "window" starts at offset 11 in the archive of set 0, behind the
    // 11 bytes of "OggS:table0": a copy that ignored the offset would give the wrong clip.
    audio_set(0, {{"table", clip("table0")}, {"window", clip("window0")}});
    audio_set(1, {{"window", clip("window1")}});
    const fs::path before = fs::current_path();
    const speech_display shown = say_word_outer("window");

    EXPECT_EQ(output_file("0/window.opus"), clip("window0"));
    EXPECT_EQ(output_file("1/window.opus"), clip("window1"));
    EXPECT_EQ(date(), "window\r\nwindow\r\n");
    EXPECT_EQ(output_file("___bulk.txt"), "file './0/window.opus'\r\nfile './1/window.opus'\r\n");
    ASSERT_EQ(processes().size(), 1u);
    EXPECT_EQ(processes()[0].program, u"/bin/sh");
    ASSERT_EQ(processes()[0].arguments.size(), 1u);
    EXPECT_EQ(fs::path(processes()[0].arguments[0]), output() / "__bulk_window.sh");
    const std::string o = output().string();
    // The script plays the clips one after another by absolute path, while ___bulk.txt names them
    // relative to the output folder. The player options are split at the blank and each part is
    // quoted on its own.
    EXPECT_EQ(output_file("__bulk_window.sh"),
              "#!/bin/sh\n# 0 window\n'/usr/bin/ffplay' '-autoexit' '-nodisp' '" + o +
                  "/0/window.opus'\n# 1 window\n'/usr/bin/ffplay' '-autoexit' '-nodisp' '" + o +
                  "/1/window.opus'\n");
    EXPECT_EQ(shown.button, AudioButton::green);
    EXPECT_EQ(shown.word_label, "window");
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(boxes().empty());

    // A word no set holds: nothing played, the button red, the log as it was.
    const speech_display missing = say_word_outer("qzxw");
    EXPECT_EQ(processes().size(), 1u);
    EXPECT_EQ(missing.button, AudioButton::red);
    EXPECT_EQ(date(), "window\r\nwindow\r\n");
}

TEST_F(Pronounce, TheTextIsCleanedAndAWordFallsBackOnItsVariant) {
    // Set 1: a word that set 0 lacks is asked of sets 1 and 2 only.
    audio_set(1, {{"happy", clip("happy")},
                  {"happi", clip("happi")},
                  {"kind", clip("kind")},
                  {"John", clip("John")},
                  {"it", clip("it")},
                  {"ice_cream", clip("ice_cream")},
                  {"window", clip("window")},
                  {"1990", clip("1990")}});
    // Both digit texts have clips, so with gl_AUDIO_DIGITS_ONLY at 0 their silence comes from the
    // switch and not from an unknown word.
    audio_set(3, {{"1990", clip("1990")}, {"12-15", clip("12-15")}});
    std::string hundred_words;
    // A hundred times "window" with 99 blanks is 699 characters. The word itself is in set 1, so
    // the case shows that a long run of known words is not pronounced word by word.
    for (int i = 0; i < 100; ++i) hundred_words += i == 0 ? "window" : " window";
    const struct {
        const char* name;
        std::string text;
        // Without -ly, "happily" leaves "happi". If the dictionary holds that stem, the clip of
        // "happi" is used as it stands; if not, the clip of "happy" is.
        bool happi_in_dictionary;
        const char* file;  // the clip file written, UTF-8; nullptr: nothing pronounced
        const char* key;   // whose clip it holds
    } cases[] = {
        {"-ly, the stem not in the dictionary", "happily", false, "1/happily.opus", "happy"},
        {"-ly, the stem in the dictionary", "happily", true, "1/happily.opus", "happi"},
        {"-ness", "kindness", false, "1/kindness.opus", "kind"},
        {"'s", "John's", false, "1/John's.opus", "John"},
        {"'ll", "it'll", false, "1/it'll.opus", "it"},
        {"a phrase", "ice cream", false, "1/ice_cream.opus", "ice_cream"},
        {"typographic quotes", cp("“window”"), false, "1/window.opus", "window"},
        {"straight quotes and a line end", "\"window\"\r\n", false, "1/window.opus", "window"},
        {"digits, skipped", "1990", false, nullptr, nullptr},
        {"digits and a hyphen, skipped", "12-15", false, nullptr, nullptr},
        {"a hundred words", hundred_words, false, nullptr, nullptr},
    };
    gl_AUDIO_DIGITS_ONLY = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The files and recorded processes of the last case are cleared, or the count of one
        // process and the check for folder 1 would see them.
        fs::remove_all(output());
        mem().reset();
        // The list is installed in both branches: an empty one must replace the "happi" of the
        // case before.
        if (c.happi_in_dictionary)
            list(LIST_B_EN_BG, {{"happi", "happi"}});
        else
            list(LIST_B_EN_BG, {});
        gl_from_audio_button = 1;
        say_word_outer(c.text);
        if (c.file == nullptr) {
            EXPECT_TRUE(processes().empty());
            EXPECT_FALSE(fs::exists(output() / "1"));
            continue;
        }
        // The file keeps the name of the word asked for, whatever entry its bytes come from.
        EXPECT_EQ(output_file(c.file), clip(c.key));
        EXPECT_EQ(processes().size(), 1u);
    }
}

TEST_F(Pronounce, TheSetsSpeakInTheirOrderAndOnlyTheirOwnConcatLines) {
    audio_set(0, {{"cat", clip("cat0")}});
    audio_set(1, {{"cat", clip("cat1")}});
    audio_set(4, {{"cat", clip("cat4")}});
    audio_set(2, {{"dog", clip("dog2")}});
    // Set 5 exists but holds another word, which is what makes "cat" a recording still to be made
    // there; set 2 lacks "cat" as well and leaves no trace in the log.
    audio_set(5, {{"x", clip("x")}});
    say_word_outer("cat");
    const std::string o = output().string();
    // The sets were installed as 0, 1, 4 but speak as 0, 4, 1. The log shows set 5 between 4 and
    // 1: two clips, the marked line, then the clip of set 1.
    EXPECT_EQ(output_file("___bulk.txt"),
              "file './0/cat.opus'\r\nfile './4/cat.opus'\r\nfile './1/cat.opus'\r\n");
    // Missing from set 5: a line and an empty file to record it into later.
    EXPECT_EQ(date(), "cat\r\ncat\r\n_ cat\r\ncat\r\n");
    EXPECT_EQ(output_file("_ cat"), "");
    // Without set 0, only sets 1 and 2 are asked.
    say_word_outer("dog");
    EXPECT_EQ(output_file("2/dog.opus"), clip("dog2"));
    EXPECT_EQ(output_file("___bulk.txt"), "file './2/dog.opus'\r\n");
}

// Here say_word is called directly, without say_word_outer, so the fixture makes the output
// folder, enters it and only then opens the log by its relative name. gl_AUDIO_OGG_WORD_ONLY at 0
// turns on the composed names.
class PronounceNames : public Pronounce {
protected:
    void SetUp() override {
        Pronounce::SetUp();
        gl_AUDIO_OGG_WORD_ONLY = 0;
        audio_set(0, {{"window", clip("window")},
                      {"table", clip("table")},
                      {"cat", clip("cat")},
                      {"dog", clip("dog")}});
        audio_set(1, {{"window", clip("window")}});
        audio_set(4, {{"window", clip("window")}});
        corpus_.file("c_c11", "window", "прозорец");
        corpus_.file("c_c11", "dog", "куче");
        corpus_.rank("window", "1200");
        corpus_.rank("dog", "900");
        // "cat" in "hard" brings the mark (H) at the end of the name, "dog" in "hard3" brings (h)
        // right behind the word; "dog" has its translation and rank from the entries above.
        corpus_.file("hard", "cat", "котка");
        corpus_.file("hard3", "dog");
        fs::create_directories(output());
        fs::current_path(output());
        gl_fl_audio_date.reset(std::fopen("___date.txt", "ab+"));
    }
    // Returns the result of say_word and what this one call logged, as in "1 table -": 1 for a
    // clip found, 2 for none. Closing the log flushes it to disk before it is read, and removing
    // it keeps the line out of the next call's answer.
    std::string said(std::string_view word, int list) {
        const int result = say_word(word, list, 0);
        gl_fl_audio_date.reset();
        std::string log = date();
        fs::remove(output() / "___date.txt");
        gl_fl_audio_date.reset(std::fopen("___date.txt", "ab+"));
        return std::to_string(result) + " " + test::u8_of_cp(log);
    }
};

TEST_F(PronounceNames, NamesCarryTheTranslationAndTheMarkOfAHardWord) {
    const struct {
        const char* word;
        const char* said;
    } cases[] = {
        {"window", "1 window прозорец n; 1200\r\n"},
        {"table", "1 table -\r\n"},
        {"cat", "1 cat котка (H)\r\n"},
        {"dog", "1 dog (h) куче n; 900\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(said(c.word, LIST_B_ENGLISH_AO0), c.said);
    }
    // The clip of the entry found is written under the composed name.
    EXPECT_EQ(output_file("0/cat котка (H).opus"), clip("cat"));
}

TEST_F(PronounceNames, TheRunningIndexCountsMissingWordsAndTheRankEndsEveryTenthName) {
    // Counting starts at 1 from the fixture. The word missing from set 1 takes number 2 though it
    // leaves no line, so the next name carries 000003, and the placeholder in set 4 gets 000004.
    gl_AUDIO_OGG_INDEX = 1;
    EXPECT_EQ(said("table", LIST_B_ENGLISH_AO0), "1 000001  table -\r\n");
    EXPECT_EQ(said("qzxw", LIST_B_ENGLISH_AO1), "2 ") << "missing from set 1: nothing written";
    EXPECT_EQ(said("table", LIST_B_ENGLISH_AO0), "1 000003  table -\r\n");
    EXPECT_FALSE(fs::exists(output() / "_ 000002  qzxw -"));
    EXPECT_EQ(said("qzxw", LIST_B_ENGLISH_AO4), "2 _ 000004  qzxw -\r\n");
    EXPECT_EQ(output_file("_ 000004  qzxw -"), "");

    gl_AUDIO_OGG_INDEX = 0;
    gl_AUDIO_OGG_INDEX_END = 1;
    // The three calls run at 9, 10 and 11, and only the tenth adds the count and the rank to its
    // name: "10 1200".
    gl_audio_index = 9;
    EXPECT_EQ(said("window", LIST_B_ENGLISH_AO0), "1 window прозорец n; 1200\r\n");
    EXPECT_EQ(said("window", LIST_B_ENGLISH_AO0), "1 window прозорец n; 1200 10 1200\r\n");
    EXPECT_EQ(said("window", LIST_B_ENGLISH_AO0), "1 window прозорец n; 1200\r\n");
}

TEST_F(PronounceNames, ALookupThatOnlyShowsTheWordWritesNoClip) {
    gl_from_audio_button = 0;
    speech_display shown;
    EXPECT_EQ(say_word("table", LIST_B_ENGLISH_AO0, 1, &shown), 1);
    EXPECT_EQ(shown.word_label, "table");
    EXPECT_FALSE(fs::exists(output() / "0"));
    // The log is empty and not "(none)", because SetUp has created the file by opening it.
    EXPECT_EQ(date(), "");
}

// The two pieces differ in length and byte, 6 times 0x11 and 4 times 0x22, and the two words use
// them in opposite order, so the samples of a WAV show which pieces went in and in what order. A
// phrase is keyed with an underscore for its blank.
class PronounceBulgarian : public Pronounce {
protected:
    void SetUp() override {
        Pronounce::SetUp();
        audio_set(8, {{cp("во"), std::string(6, '\x11')}, {cp("да"), std::string(4, '\x22')}});
        piece_lists({{cp("вода"), cp("во да")}, {cp("добър_ден"), cp("да во")}});
    }
    fs::path wav() const { return output() / "8" / "вода.wav"; }
};

TEST_F(PronounceBulgarian, AWordWithAPieceListIsWrittenAndPlayedInItsFolder) {
    const speech_display shown = say_word_outer(cp("вода"));
    EXPECT_EQ(test::read_file(wav()), wav_of(std::string(6, '\x11') + std::string(4, '\x22')));
    ASSERT_EQ(processes().size(), 1u);
    const platform::ProcessRequest& p = processes()[0];
    EXPECT_EQ(p.program, u"/usr/bin/ffplay");
    // A single Bulgarian word needs no script: the player starts directly in folder 8 and gets the
    // bare file name, which resolves only with that working folder.
    EXPECT_EQ(p.arguments, (std::vector<std::u16string>{u"-autoexit", u"-nodisp", u"вода.wav"}));
    EXPECT_EQ(fs::path(p.working_folder), output() / "8");
    EXPECT_EQ(shown.button, AudioButton::green);
}

TEST_F(PronounceBulgarian, ThePlayerStillPlayingTheLastWordIsWaitedFor) {
    platform::ManualClock clock;
    mem().process_running_answers = 3;
    say_word_outer(cp("вода"));
    // Three answers of "still running" and the fourth that says it ended make four questions.
    EXPECT_EQ(mem().running_questions(), 4);
    EXPECT_EQ(processes().size(), 1u);

    // One that never ends is given ten seconds.
    mem().process_running_answers = INT_MAX;
    const std::int64_t start = clock.now();
    say_word_outer(cp("вода"));
    EXPECT_EQ(processes().size(), 2u);
    EXPECT_GE(clock.now() - start, PLAYER_WAIT_MAX_US);
    EXPECT_LT(clock.now() - start, PLAYER_WAIT_MAX_US + 100'000);

    // Another player starts at once.
    dir_PlayerExeA = "/usr/bin/aplay";
    mem().process_running_answers = INT_MAX;
    const int asked = mem().running_questions();
    say_word_outer(cp("вода"));
    // The program has changed, so the count of questions stands still although the last process
    // would answer that it is still running.
    EXPECT_EQ(mem().running_questions(), asked);
    EXPECT_EQ(processes().size(), 3u);
}

TEST_F(PronounceBulgarian, SwitchesWriteWithoutPlayingOrPlayTwice) {
    gl_AUDIO_GER = 1;
    say_word_outer(cp("вода"));
    EXPECT_TRUE(fs::exists(wav()));
    EXPECT_TRUE(processes().empty());
    gl_AUDIO_GER = 0;
    gl_AUDIO_REPEAT = 1;
    say_word_outer(cp("вода"));
    ASSERT_EQ(processes().size(), 2u);
    EXPECT_EQ(processes()[0], processes()[1]);
}

// A word of many pieces once overran the fixed work buffer.
TEST_F(PronounceBulgarian, PiecesLongerThanTheOldBufferAreWrittenWhole) {
    const std::string first(600'000, '\x41'), second(600'000, '\x42');
    audio_set(8, {{cp("во"), first}, {cp("да"), second}});
    say_word_outer(cp("вода"));
    EXPECT_EQ(test::read_file(wav()), wav_of(first + second));
}

TEST_F(PronounceBulgarian, AFailedPlayerStartIsReported) {
    mem().process_result = {false, 0};
    say_word_outer(cp("вода"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Failed to open player!");
}

TEST_F(PronounceBulgarian, TheTranslationFollowsTheEnglishClipsInTheScript) {
    audio_set(0, {{"hello", clip("hello")}});
    // Only the part before the comma, "добър ден", is spoken, and its blank becomes an underscore
    // to match the key of the piece list.
    corpus_.file("c_c11", "hello", "добър ден, здравей");
    gl_AUDIO_BG_AFTER_EN = 1;
    say_word_outer("hello");
    const std::string o = output().string();
    const std::string script = output_file("__bulk_hello.sh");
    const std::size_t english = script.find("/0/hello.opus'");
    const std::size_t bulgarian = script.find("# 8 добър_ден\n");
    ASSERT_NE(english, std::string::npos) << script;
    ASSERT_NE(bulgarian, std::string::npos) << script;
    EXPECT_LT(english, bulgarian);
    EXPECT_NE(script.find("'" + o + "/8/добър_ден.wav'\n"), std::string::npos) << script;
    EXPECT_EQ(output_file("8/добър_ден.wav"),
              wav_of(std::string(4, '\x22') + std::string(6, '\x11')));

    gl_AUDIO_BG_AFTER_EN = 0;
    EXPECT_EQ(fake_bg_audio("hello", 8, 0), 0);
    say_word_outer("hello");
    EXPECT_EQ(output_file("__bulk_hello.sh").find("# 8 "), std::string::npos);
}

TEST_F(PronounceBulgarian, TheEnglishTranslationFollowsABulgarianWord) {
    audio_set(0, {{"water", clip("water")}});
    list(LIST_B_BULGARIAN_ENGLISH, {{"вода", "water"}});
    gl_AUDIO_BG_TO_EN = 1;
    const speech_display shown = say_word_outer(cp("вода"));
    EXPECT_EQ(shown.status_label, "water");
    EXPECT_EQ(output_file("0/water.opus"), clip("water"));
    ASSERT_EQ(processes().size(), 2u) << "the Bulgarian word at once, then the English clips";
    EXPECT_EQ(processes()[0].arguments.back(), u"вода.wav");
    EXPECT_EQ(processes()[1].program, u"/bin/sh");
    EXPECT_EQ(fs::path(processes()[1].arguments.at(0)).filename(), "__bulk_вода.sh");
    EXPECT_NE(output_file("__bulk_вода.sh").find("# 0 water\n"), std::string::npos);
}

TEST_F(Pronounce, AWordOfTheSkipListIsSkippedOnlyWhenAsked) {
    audio_set(0, {{"window", clip("window")}});
    list(LIST_B_AUDIO_SKIP, {{"window", std::nullopt}});
    gl_AUDIO_SKIP = 1;
    EXPECT_EQ(say_word_outer("window").button, AudioButton::red);
    EXPECT_TRUE(processes().empty());
    gl_AUDIO_SKIP = 0;
    gl_from_audio_button = 1;
    EXPECT_EQ(say_word_outer("window").button, AudioButton::green);
    EXPECT_EQ(processes().size(), 1u);
}

TEST_F(Pronounce, AnEnglishClipIsWrittenOnlyIntoTheOutputFolder) {
    audio_set(0, {{"window", clip("window")}});
    // Called directly, with the working folder outside the output folder as the fixture left it:
    // the function refuses with a box and -1 and makes no folder 0.
    EXPECT_EQ(say_word_internal("window", LIST_B_ENGLISH_AO0, 1), -1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Wrong folder!");
    EXPECT_FALSE(fs::exists(output() / "0"));
}

TEST_F(Pronounce, ALongWordGetsTheSilenceClipCopiedAfterIt) {
    audio_set(0, {{"window", clip("window")}});
    gl_AUDIO_MAKE_LONG = 1;
    // Without _silence.ogg beside the archive of set 0 the request reports it, but the word is
    // still written. Once the file is there, it is copied to _empty.ogg in the same folder.
    say_word_outer("window");
    ASSERT_EQ(boxes().size(), 1u) << "no silence clip yet";
    EXPECT_EQ(boxes()[0].text, u"Файлът _silence.ogg липсва в папката audio!");
    EXPECT_EQ(output_file("0/window.opus"), clip("window")) << "the clip stays";
    test::write_file(data() / "audio0" / "_silence.ogg", "quiet");
    say_word_outer("window");
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(test::read_file(data() / "audio0" / "_empty.ogg"), "quiet");
}

TEST_F(Pronounce, ANumberOfSetThreeNeedsNoScript) {
    audio_set(3, {{"1990", clip("1990")}});
    const speech_display shown = say_word_outer("1990");
    EXPECT_TRUE(boxes().empty()) << "no \"bat file not opened!\"";
    ASSERT_EQ(processes().size(), 1u);
    EXPECT_EQ(processes()[0].program, u"/usr/bin/ffplay");
    // A lone clip of set 3 goes to the player by its absolute path, with no shell script between.
    // It is spoken at all because the fixture sets gl_AUDIO_DIGITS_ONLY to 1.
    EXPECT_EQ(fs::path(processes()[0].arguments.back()), output() / "3" / "1990.opus");
    EXPECT_EQ(output_file("___bulk.txt"), "file './3/1990.opus'\r\n");
    EXPECT_EQ(shown.button, AudioButton::green);
}

TEST(ShellQuote, EveryWordComesBackWhole) {
    // Inside single quotes the shell takes everything literally except the quote itself, so a
    // quote ends the quoted part, is written as \' and opens the next part. An empty string must
    // still give '' or the argument would vanish.
    EXPECT_EQ(shell_quote("it's"), "'it'\\''s'");
    EXPECT_EQ(shell_quote(""), "''");
}

// Names and paths with a blank, a quote, $() and a backquote reach the player as written and run
// nothing.
TEST_F(Pronounce, AScriptKeepsEveryArgumentWholeAndRunsNothingElse) {
    set_data_folder(folder_.path() / "my 'data' $(touch pwned) `touch pwned2`");
    // Folder and word each carry a $() and a backquote command, and each command would create its
    // own file, pwned to pwned4, so a leftover tells which part was run.
    const std::string word = "it's$(id>pwned3)`id>pwned4`";
    audio_set(0, {{word, clip("x")}});
    const fs::path log = folder_.path() / "argv.log";
    const fs::path player = folder_.path() / "player.sh";
    // The test's player writes each argument on a line of its own, which shows how the shell split
    // them.
    test::write_file(player, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                 log.string() + "'; done\n");
    fs::permissions(player, fs::perms::owner_all);
    dir_PlayerExeA = player.string();
    say_word_outer(word);
    ASSERT_EQ(processes().size(), 1u);
    const std::string script = test::u8(processes()[0].arguments[0]);
    // sh -n parses the script without running it; the real run follows in folder_, where a command
    // that got through would leave its file for the check below.
    EXPECT_EQ(std::system(("sh -n " + shell_quote(script)).c_str()), 0);
    fs::current_path(folder_.path());
    EXPECT_EQ(std::system(("sh " + shell_quote(script)).c_str()), 0);
    EXPECT_EQ(test::read_file(log),
              "-autoexit\n-nodisp\n" +
                  (output() / "0" / "it's$(id_pwned3)`id_pwned4`.opus").string() + "\n");
    for (const char* name : {"pwned", "pwned2", "pwned3", "pwned4"}) {
        EXPECT_FALSE(fs::exists(folder_.path() / name)) << name;
        EXPECT_FALSE(fs::exists(output() / name)) << name;
    }
}

TEST_F(Pronounce, APlaceholderClipHoldsThePieceOfSetEight) {
    audio_set(8, {{cp("чук"), "\x01\x02\x03"}});
    fs::create_directories(output());
    fs::current_path(output());
    EXPECT_EQ(print_fake_audio("zebra", cp("чук"), 4), 0);
    // The clip holds the raw piece without a WAV header, and the empty file with "(missing_audio)"
    // in its name marks it as a placeholder. With a key that set 8 lacks the clip is still made,
    // but empty.
    EXPECT_EQ(output_file("4/zebra.opus"), "\x01\x02\x03");
    EXPECT_EQ(output_file("4/__ zebra.opus_(missing_audio)"), "");
    EXPECT_EQ(print_fake_audio("yak", cp("нищо"), 4), 0);
    EXPECT_EQ(output_file("4/yak.opus"), "");
}

// Each pane has its whole text selected, and each text is a different word of set 0, so spoken()
// can tell from the clip files which pane was read.
class SpeakSelection : public Pronounce {
protected:
    void SetUp() override {
        Pronounce::SetUp();
        audio_set(0, {{"left", clip("left")}, {"right", clip("right")}});
        left_.set_text(u"left");
        right_.set_text(u"right");
        left_.set_selection(0, 4);
        right_.set_selection(0, 5);
    }
    std::string spoken() const {
        std::string words;
        for (const char* w : {"left", "right"})
            if (fs::exists(output() / "0" / (std::string(w) + ".opus"))) words += w;
        return words;
    }
    platform::Window window_;
    platform::MemoryPane left_{&window_}, right_{&window_};
};

TEST_F(SpeakSelection, TheReportPaneAsksFirst) {
    const struct {
        const char* name;
        int answer;
        const char* spoken;
    } cases[] = {
        {"yes: the left pane", platform::IDYES, "left"},
        {"cancel: the right pane", platform::IDCANCEL, "right"},
        {"no: nothing", platform::IDNO, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(output());
        mem().reset();
        mem().script_answers({c.answer});
        // Yes reads the pane given first, Cancel the one given last, No neither. The flag is
        // raised again for every case because speak_selection leaves it at 0.
        gl_from_audio_button = 1;
        speak_selection(&left_, SpeakSource::text_window_left, &right_);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text,
                  u"Ще чете левия панел (Cancel за десния). Искате ли да продължите?");
        EXPECT_EQ(spoken(), c.spoken);
        EXPECT_EQ(gl_from_audio_button, 0);
    }
}

TEST_F(SpeakSelection, NothingSelectedOrTooMuchSpeaksNothing) {
    right_.set_selection(2, 2);
    speak_selection(&right_, SpeakSource::other, nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              u"Първо изберете дума, като я кликнете два пъти, после натиснете бутона.");
    EXPECT_EQ(gl_from_audio_button, 0);

    // Talking mode asks nothing when nothing is selected.
    gl_TALKING_MODE = 1;
    speak_selection(&right_, SpeakSource::other, nullptr);
    EXPECT_EQ(boxes().size(), 1u);

    const struct {
        std::size_t length;
        bool spoken;
    } lengths[] = {{127, true}, {128, false}};
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.length);
        fs::remove_all(output());
        // The word of `a` letters is put into set 0 at each length, so 128 fails because of the
        // limit and not because the clip is unknown: 127 characters are the most that is spoken.
        audio_set(0, {{std::string(l.length, 'a'), clip("long")}});
        right_.set_text(std::u16string(l.length, u'a'));
        right_.set_selection(0, static_cast<std::int32_t>(l.length));
        gl_from_audio_button = 1;
        speak_selection(&right_, SpeakSource::other, nullptr);
        EXPECT_EQ(fs::exists(output() / "0"), l.spoken);
    }
}

TEST_F(SpeakSelection, WithoutTheCommandOrTalkingModeNothingHappens) {
    // Either gl_from_audio_button or gl_TALKING_MODE is enough: with both at 0 the call does
    // nothing, and the second call speaks with talking mode alone.
    gl_from_audio_button = 0;
    gl_TALKING_MODE = 0;
    speak_selection(&right_, SpeakSource::other, nullptr);
    EXPECT_EQ(spoken(), "");
    gl_TALKING_MODE = 1;
    speak_selection(&right_, SpeakSource::other, nullptr);
    EXPECT_EQ(spoken(), "right");
}

TEST_F(SpeakSelection, ASelectionWithACyrillicLetterIsLeftToTheReadAloud) {
    // A single "ж" would be enough to hand the whole selection over. Eight units are selected, the
    // line end among them. The text comes back in read_aloud as Windows-1251 for the caller to
    // read, so no clip, process or folder is made here.
    right_.set_text(u"riжht\rда");
    right_.set_selection(0, 8);
    const speech_display shown = speak_selection(&right_, SpeakSource::other, nullptr);
    EXPECT_FALSE(fs::exists(output()));
    EXPECT_TRUE(processes().empty());
    ASSERT_TRUE(shown.read_aloud);
    EXPECT_EQ(*shown.read_aloud, test::cp("riжht да")) << "line ends made blanks";
    EXPECT_EQ(shown.button, AudioButton::unchanged);
}

}  // namespace
