// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a text aloud, on a fixture set 8 whose piece of each word is the word in angle
// brackets: mixed tokens run by run, and the pause before each word.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/files/folders.h"
#include "platform/message_box.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/tokens.h"
#include "foundation/base/encoding.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "platform/memory_pane.h"
#include "speech/audio_read.h"
#include "speech/markup_cleaner.h"
#include "speech/numbers.h"
#include "speech/pauses.h"
#include "speech/read_aloud.h"
#include "speech/shell_quote.h"
#include "speech/wav.h"
#include "speech/wav_chunks.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "stress/word/latin_spelling.h"
#include "tests/speech/spoken_fixture.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;
using test::Words;

// An Esc test's event waits this long at most for the first word read, then comes all the same:
// a reading that reads nothing is stopped, not pumped for ever.
constexpr std::int64_t kEscWaitUs = 5'000'000;

// ---- mixed tokens ----

class MixedTokens : public test::SpokenWords {};

TEST_F(MixedTokens, EachRunIsReadByItsKindInOrderWithoutPauses) {
    std::string ab;
    // The Latin run is expected as latin_to_bg_translit spells it, so the test takes the piece for
    // "ab" from that function and does not settle on a spelling of its own.
    ASSERT_EQ(latin_to_bg_translit("ab", ab), 1);
    pieces({"ток", "пет", test::u8_of_cp(ab), "в`ода", "тире", "двайсет", "и", "едно"}, 0);
    const struct {
        const char* name;
        const char* token;
        Words said;
    } cases[] = {
        {"Bulgarian, digits, Latin", "ток5ab", {"ток", "пет", test::u8_of_cp(ab)}},
        {"Latin, Bulgarian", "abток", {test::u8_of_cp(ab), "ток"}},
        // A stressed word stays one run: its mark is not spelt.
        {"stress mark inside the Bulgarian run", "в`ода5", {"в`ода", "пет"}},
        {"a sign between runs is spelt", "ток-5", {"ток", "тире", units(4).c_str(), "пет"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new WAV. said(true) lists the silences between the words as well,
        // which shows that a spelt sign is followed by 4 units of silence, while a plain change of
        // script brings none.
        open_wav();
        EXPECT_EQ(read_8_complex(cp(c.token), 0, nullptr), 1);
        EXPECT_EQ(said(true), c.said);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MixedTokens, AnEmptyTokenReadsNothing) {
    pieces({"ток"}, 0);
    open_wav();
    // An empty token is no failure: the reader returns 1 as it does for words, and leaves the
    // sample count at 0.
    EXPECT_EQ(read_8_complex("", 0, nullptr), 1);
    EXPECT_EQ(gl_len_audio8, 0);
}

// ---- pauses between words ----

constexpr std::size_t kSentencePause = SENTENCE_PAUSE_BYTES;

class TokenArray : public test::SpokenWords {
protected:
    void SetUp() override {
        SpokenWords::SetUp();
        sort_fixed_lists();
        // The option is set before smakeR runs, and a derived fixture must change max_words_ in
        // its constructor, as Chunks does with 30'000, because SetUp reads it here.
        test::set_option("MAX_WORDS_IN_FILE", max_words_);
        smakeR();
    }
    std::int32_t max_words_ = 2'100;
};

class Pauses : public TokenArray {
protected:
    void SetUp() override {
        TokenArray::SetUp();
        // These are the words a pause itself can speak: for note marks and the end of a note,
        // asterisks, percent and number signs, and ".чук1", the knock of dictionary mode.
        pieces({"бележка", "звездичка", "звездички", "две", "няколко", "процента", "номер", "кр`ай",
                "на", "бележката", "едно", ".чук1"},
               0);
    }
};

struct PauseCase {
    const char* name;
    // Each token is a separator and the word behind it, so the pause of record `at` is decided by
    // that record's separator together with the words around it.
    std::vector<test::token_utf8> tokens;
    std::ptrdiff_t at;  // the record whose pause is read
    Words said;
    // True where the pause is one of sentence level. Its length does not tell, since a semicolon
    // is as long as a full stop and stays false.
    bool sentence_level = false;
    // True when the pause has already spoken the record's word, as with the number of a note
    // "[*1", so the walk must not read it again.
    bool record_done = false;
};

TEST_F(Pauses, TheFirstRuleThatAppliesDecides) {
    const std::string sentence = silence(kSentencePause);
    // The table shows which rule wins where several could apply. A comma is 7 units, but 2 before
    // "че"; with the mark ",-" it is 7 again. "и" between words is 2, 5 before a clitic, 7 before
    // a form of "съм", and nothing after "но".
    const PauseCase cases[] = {
        {"comma", {{"", "мама"}, {", ", "има"}}, 1, {units(7)}},
        {"comma before че", {{"", "каза"}, {", ", "че"}}, 1, {units(2)}},
        {"marked comma before че", {{"", "каза"}, {",- ", "че"}}, 1, {units(7)}},
        {"и after a word", {{"", "мама"}, {" ", "и"}, {" ", "татко"}}, 1, {units(2)}},
        {"и after но", {{"", "но"}, {" ", "и"}, {" ", "татко"}}, 1, {}},
        {"или after a word", {{"", "мама"}, {" ", "или"}, {" ", "татко"}}, 1, {units(2)}},
        {"и opening a clause, after a comma",
         {{"", "мама"}, {", ", "и"}, {" ", "който"}},
         1,
         {units(7)}},
        {"и before a form of съм", {{"", "мама"}, {" ", "и"}, {" ", "беше"}}, 1, {units(7)}},
        {"и before след като",
         {{"", "мама"}, {" ", "и"}, {" ", "след"}, {" ", "като"}},
         1,
         {units(7)}},
        {"и before a clitic", {{"", "мама"}, {" ", "и"}, {" ", "ме"}}, 1, {units(5)}},
        {"или before a clitic", {{"", "мама"}, {" ", "или"}, {" ", "ме"}}, 1, {units(7)}},
        {"и before a clitic after но", {{"", "но"}, {" ", "и"}, {" ", "ме"}}, 1, {}},
        {"line end and tab", {{"", "край"}, {"\r\t", "Мама"}}, 1, {units(14)}, true},
        {"numbered heading", {{"", "12"}, {"\r\r\t", "Мама"}}, 1, {units(30)}, true},
        {"numbered heading with a full stop",
         {{"", "3"}, {".\r\n\r\n\t", "Мама"}},
         1,
         {units(30)},
         true},
        {"empty line after a word", {{"", "край"}, {"\r\r\t", "Мама"}}, 1, {sentence}, true},
        {"note mark before its number",
         {{"", "текст"}, {" [*", "1"}, {"] ", "още"}},
         1,
         {units(12), "бележка", "едно", units(12)},
         false,
         true},
        {"note mark before a word",
         {{"", "текст"}, {" [*", "а"}},
         1,
         {units(12), "бележка", units(12)}},
        {"end of a note",
         {{"", "1"}, {"] ", "още"}},
         1,
         {units(12), "кр`ай", "на", "бележката", units(12)},
         true},
        {"one asterisk before a number",
         {{"", "текст"}, {"*", "1"}},
         1,
         {units(12), "звездичка", "едно", units(12)},
         false,
         true},
        {"one asterisk after a blank",
         {{"", "текст"}, {" * ", "още"}},
         1,
         {units(12), "звездичка", units(12)}},
        {"two asterisks",
         {{"", "текст"}, {"** ", "още"}},
         1,
         {units(12), "две", "звездички", units(12)}},
        {"three asterisks",
         {{"", "текст"}, {"*** ", "още"}},
         1,
         {units(12), "няколко", "звездички", units(12)}},
        {"percent", {{"", "5"}, {"% ", "души"}}, 1, {"процента"}},
        {"percent ending a sentence",
         {{"", "5"}, {"%. ", "Мама"}},
         1,
         {"процента", sentence},
         true},
        {"number sign", {{"", "стая"}, {" №", "5"}}, 1, {"номер"}},
        {"number sign in brackets", {{"", "стая"}, {" (№", "5"}}, 1, {units(6), "номер"}},
        {"semicolon", {{"", "мама"}, {"; ", "има"}}, 1, {sentence}},
        {"full stop", {{"", "мама"}, {". ", "Има"}}, 1, {sentence}, true},
        {"question mark", {{"", "мама"}, {"? ", "има"}}, 1, {sentence}, true},
        {"em dash with blanks", {{"", "мама"}, {" \xE2\x80\x94 ", "има"}}, 1, {sentence}, true},
        {"hyphen with blanks", {{"", "мама"}, {" - ", "има"}}, 1, {units(6)}},
        {"en dash with no-break spaces",
         {{"", "мама"}, {"\xC2\xA0\xE2\x80\x93\xC2\xA0", "има"}},
         1,
         {units(6)}},
        {"hyphen without blanks", {{"", "мама"}, {"-", "има"}}, 1, {}},
        {"opening bracket", {{"", "мама"}, {" (", "има"}}, 1, {units(6)}},
        {"closing bracket", {{"", "мама"}, {") ", "има"}}, 1, {units(7)}},
        {"opening quote", {{"", "каза"}, {" \xE2\x80\x9E", "има"}}, 1, {units(4)}},
        {"colon ending a sentence", {{"", "каза"}, {": ", "има"}}, 1, {sentence}, true},
        {"colon", {{"", "каза"}, {":", "има"}}, 1, {units(12)}},
        {"blank", {{"", "мама"}, {" ", "има"}}, 1, {}},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::put_tokens(sen_right, c.tokens);
        open_wav();
        const sen_pos token{&sen_right, c.at};
        // The conjunction flags are found first, from the same record, and handed to read_pause.
        // The first `false` in both calls says that this is not the first record of the reading,
        // so the word before it counts.
        const pause_outcome got =
            read_pause(token, false, find_conjunction_flags(token, false), false, nullptr);
        EXPECT_EQ(said(true), c.said);
        EXPECT_EQ(got.sentence_level, c.sentence_level);
        EXPECT_EQ(got.record_done, c.record_done);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Pauses, DictionaryModeKnocksAtASemicolon) {
    test::put_tokens(sen_right, {{"", "мама"}, {"; ", "mother"}});
    open_wav();
    const sen_pos token{&sen_right, 1};
    // Outside dictionary mode the same semicolon gives the sentence silence; here a knock stands
    // between the word and its translation, with no silence around it.
    const pause_outcome got = read_pause(token, false, {}, true, nullptr);
    EXPECT_EQ(said(true), (Words{".чук1"}));
    EXPECT_FALSE(got.sentence_level);
}

TEST_F(Pauses, TheFirstRecordReadHasNoPreviousWord) {
    // A selection that starts at "и": the word before it in the pane is "но", but it is not read,
    // so "и" is taken as joining a list.
    test::put_tokens(sen_right, {{"", "но"}, {" ", "и"}, {" ", "ме"}});
    open_wav();
    const sen_pos token{&sen_right, 1};
    // With `true` for the first record "но" is ignored and the 5 units of "и" before a clitic are
    // read. The table's case "и before a clitic after но", where "но" counts, has no pause at all.
    const conjunction_flags flags = find_conjunction_flags(token, true);
    EXPECT_TRUE(flags.clitic_i);
    read_pause(token, true, flags, false, nullptr);
    EXPECT_EQ(said(true), (Words{units(5)}));
}

// ---- the token loop ----

class ReadingTokens : public TokenArray {
protected:
    void SetUp() override {
        TokenArray::SetUp();
        pieces(words_);
    }
    // The words of the fixture set 8.
    Words words_ = {"мама", "има", "вода", "ток", "пет", "бележка", "едно"};
    // The range is half open: walk(1, 2) reads record 1 only, and walk(0, records()) the whole
    // text.
    token_walk walk(std::ptrdiff_t first, std::ptrdiff_t end) {
        return {.first = {&sen_right, first}, .end = {&sen_right, end}};
    }
    std::ptrdiff_t records() const { return sen_count(sen_right); }
    // The WAV at path: its two size fields and what its samples say.
    struct wav_file {
        std::uint32_t riff_size = 0;
        std::uint32_t data_size = 0;
        std::size_t samples = 0;
        Words said;
    };
    static wav_file read_wav(const std::filesystem::path& path) {
        const std::string bytes = test::read_file(path);
        wav_file w;
        if (bytes.size() < WAV_HEADER_SIZE) return w;
        // Puts the four bytes together lowest first, as WAV stores them, without depending on the
        // byte order of the machine: 0x40, 0x83, 0, 0 give 0x8340, which is 33,600.
        const auto u32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < 4; ++i)
                v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]))
                     << (8 * i);
            return v;
        };
        w.riff_size = u32(WAV_RIFF_SIZE_AT);
        w.data_size = u32(WAV_DATA_SIZE_AT);
        w.samples = bytes.size() - WAV_HEADER_SIZE;
        w.said = said_in(bytes.substr(WAV_HEADER_SIZE), true);
        return w;
    }
};

TEST_F(ReadingTokens, AShortTextBecomesOneWavWithItsPauses) {
    test::put_tokens(sen_right, {{"", "мама"}, {", ", "има"}, {" ", "вода"}});
    const std::string stem = first_wav_stem({&sen_right, 0}, {&sen_right, records()});
    EXPECT_EQ(test::u8_of_cp(stem), "мама_има_вода");
    const std::filesystem::path path = data_.path() / (stem + ".wav");
    ASSERT_TRUE(open_wav_output(path));
    EXPECT_FALSE(read_tokens(walk(0, records())));
    // The output is finished before the file is read back, since the checks below compare both
    // size fields with the samples.
    finish_wav_output();
    const wav_file w = read_wav(path);
    // The comma's pause is 7 units, and 33,600 bytes make one unit 4,800. The plain blank before
    // "вода" adds no silence.
    EXPECT_EQ(w.said, (Words{"мама", silence(33'600), "има", "вода"}));
    EXPECT_EQ(w.data_size, w.samples);
    EXPECT_EQ(w.riff_size, w.samples + WAV_RIFF_EXTRA);
}

TEST_F(ReadingTokens, EachTokenGoesToItsReader) {
    test::put_tokens(sen_right, {{"", "ток5"}, {" ", "вода"}, {" ", "5"}});
    open_wav();
    read_tokens(walk(0, records()));
    // "ток5" is split into its runs, "вода" is read as a word and "5" as a number, so "пет" is
    // reached twice, once inside a mixed token and once on its own.
    EXPECT_EQ(said(), (Words{"ток", "пет", "вода", "пет"}));
}

TEST_F(ReadingTokens, TheWalkReadsOnlyItsRange) {
    test::put_tokens(sen_right, {{"", "мама"}, {", ", "има"}, {" ", "вода"}});
    open_wav();
    // The pause of the first record is read although "мама" before it is not: the 7 units belong
    // to the record whose separator holds the comma.
    read_tokens(walk(1, 2));
    EXPECT_EQ(said(true), (Words{units(7), "има"}));
}

TEST_F(ReadingTokens, ANoteNumberReadByItsPauseIsNotReadAgain) {
    test::put_tokens(sen_right, {{"", "мама"}, {" [*", "1"}});
    open_wav();
    // The pause before record 1 says "бележка" and "едно" and reports the record done; a walk that
    // ignored it would say "едно" twice. said() without an argument leaves the silences out.
    read_tokens(walk(0, records()));
    EXPECT_EQ(said(), (Words{"мама", "бележка", "едно"}));
}

// The fixture words and a recording of the phrase "има вода".
class ReadingPhrases : public ReadingTokens {
protected:
    // SetUp hands words_ to pieces(), so the phrase has to be there before it runs; its key joins
    // the words with an underscore.
    ReadingPhrases() { words_.emplace_back("5има_вода"); }
};

TEST_F(ReadingPhrases, ARecordedPhraseIsReadWholeAndTheWalkGoesOnBehindIt) {
    test::put_tokens(sen_right, {{"", "мама"}, {" ", "има"}, {" ", "вода"}, {", ", "ток"}});
    open_wav();
    const std::filesystem::path list = data_.path() / "phrases.txt";
    token_walk w = walk(0, records());
    // The walk notes the phrase it used in this file and leaves it open; the test closes it before
    // reading it back, so that the buffered line is on disk.
    w.phrases = std::fopen(list.c_str(), "wb");
    ASSERT_NE(w.phrases, nullptr);
    EXPECT_FALSE(read_tokens(w));
    std::fclose(w.phrases);
    // The phrase's short recording keeps its tail, which runs into the comma's pause.
    EXPECT_EQ(said(true), (Words{"мама", "5има_вода",
                                 silence(test::kSilentTail + 7 * SILENCE_UNIT_BYTES), "ток"}));
    EXPECT_EQ(test::read_file(list), cp("5има_вода") + "\r\n");
}

TEST_F(ReadingTokens, EscStopsTheWalkAfterThePauseAndKeepsWhatWasRead) {
    test::put_tokens(sen_right, {{"", "мама"}, {", ", "има"}, {" ", "вода"}});
    // Esc arrives while "мама" is being read: the event comes back until something was read.
    const std::int64_t give_up = platform::monotonic_us() + kEscWaitUs;
    // The event posts itself again until the WAV has samples, so the flag is raised while a word
    // is being read and not before the walk starts. It captures itself by reference and must
    // outlive the walk.
    std::function<void()> esc = [&] {
        if (gl_len_audio8 > 0 || platform::monotonic_us() > give_up)
            gl_cancel_audio = 1;
        else
            platform::post_event(esc);
    };
    platform::post_event(esc);
    const auto label = platform::create_window(nullptr, platform::Kind::label, 1, u"");
    open_wav();
    token_walk w = walk(0, records());
    w.label = label.get();
    EXPECT_TRUE(read_tokens(w));
    // The comma's pause before "има" is still written, then the walk stops and "има" is not read.
    // The flag is back at 0 afterwards, or the next reading would be stopped as well.
    EXPECT_EQ(said(true), (Words{"мама", units(7)}));
    EXPECT_EQ(label->caption(), u"AUDIO CANCELED!");
    EXPECT_EQ(gl_cancel_audio, 0);
}

}  // namespace

// ---- WAV chunks and encoder scripts ----

namespace {

namespace fs = std::filesystem;

class Chunks : public TokenArray {
protected:
    // The texts here run to 25,000 words, above the 2'100 of the base class, and SetUp passes
    // max_words_ on as the word limit.
    Chunks() { max_words_ = 30'000; }
    void SetUp() override {
        TokenArray::SetUp();
        pieces({"мама", "5начало_на", "5кр`ай_на", "анотацията"});
    }
    // A text of `count` words, a sentence ending before every hundredth; at `marker` (unless 0)
    // the annotation marker "A" before the separator `after_marker`.
    void long_text(std::ptrdiff_t count, std::ptrdiff_t marker = 0,
                   std::string_view after_marker = "") {
        std::vector<test::token_utf8> tokens;
        // The separator stands before its word, so ". " on record 100 ends a sentence of the words
        // 0 to 99, and the pauses where a cut may come lie at 100, 200 and so on.
        for (std::ptrdiff_t i = 0; i < count; ++i)
            tokens.push_back({i == 0 ? "" : (i % 100 == 0 ? ". " : " "), "мама"});
        if (marker != 0) {
            // The marker keeps its own separator, and the line break goes on the next record, so
            // marker + 1 must still lie inside the text. 0 stands for no marker, so record 0
            // cannot be one.
            tokens[marker].word = "A";
            tokens[marker + 1].sep = after_marker;
        }
        test::put_tokens(sen_right, tokens);
    }
    wav_chunks::setup setup_in(const fs::path& folder, const fs::path& encoder) {
        fs::create_directories(folder);
        wav_chunks::setup s;
        s.folder = folder;
        s.first_name = "first.wav";
        s.encoder = encoder;
        // The rate takes two digits in the name: 8 gives 8 / 10 = 0 and 8 % 10 = 8, so "_08.sh",
        // and 48 gives "_48.sh".
        for (std::size_t i = 0; i < 3; ++i)
            s.scripts[i] = folder / ("_" + std::to_string(SCRIPT_BIT_RATES[i] / 10) +
                                     std::to_string(SCRIPT_BIT_RATES[i] % 10) + ".sh");
        return s;
    }
    // Reads the whole array into chunks: whether it was stopped.
    bool read_all(wav_chunks& chunks) {
        if (!open_wav_output(chunks.folder() / chunks.first_name())) return true;
        token_walk w{.first = {&sen_right, 0}, .end = {&sen_right, sen_count(sen_right)}};
        w.chunks = &chunks;
        return read_tokens(w);
    }
    // The words of a finished chunk; its header must count exactly its samples.
    static std::size_t words_in(const fs::path& wav) {
        const std::string bytes = test::read_file(wav);
        EXPECT_GE(bytes.size(), WAV_HEADER_SIZE);
        // Only the three low bytes are put together, enough for chunks below 16 MiB (2 to the
        // 24th); a longer one would fail the comparison. Silences are not counted among the words.
        const std::uint32_t data = static_cast<unsigned char>(bytes[WAV_DATA_SIZE_AT]) |
                                   static_cast<unsigned char>(bytes[WAV_DATA_SIZE_AT + 1]) << 8 |
                                   static_cast<unsigned char>(bytes[WAV_DATA_SIZE_AT + 2]) << 16;
        EXPECT_EQ(data, bytes.size() - WAV_HEADER_SIZE) << wav;
        const Words said = said_in(bytes.substr(WAV_HEADER_SIZE), false);
        return said.size();
    }
};

TEST_F(Chunks, ALongTextIsCutAtSentencePausesFarEnoughApart) {
    long_text(25'000);
    const fs::path folder = data_.path() / "out";
    wav_chunks chunks(setup_in(folder, "/x/opusenc"));
    EXPECT_FALSE(read_all(chunks));
    // finish(false) ends the last chunk of a reading that was not canceled. It has to come before
    // the checks, which read the third WAV and the scripts.
    chunks.finish(false);
    // Sentence ends every 100 records: the cuts come at the first after 9,000 records of a
    // chunk, 9,100 and 18,200; the next would be 27,300, past the end.
    EXPECT_EQ(chunks.chunk(), 3);
    EXPECT_EQ(words_in(folder / "first.wav"), 9'100u);
    EXPECT_EQ(words_in(folder / "0002.wav"), 9'100u);
    EXPECT_EQ(words_in(folder / "0003.wav"), 6'800u);
    const std::string f = folder.string();
    // Each chunk adds one encoder call run in the background, and the waits hold the script until
    // those calls have ended.
    EXPECT_EQ(test::read_file(folder / "_48.sh"),
              "#!/bin/sh\n"
              "'/x/opusenc' '--bitrate' '48' '" +
                  f + "/first.wav' '" + f +
                  "/48_first.wav.opus' &\n"
                  "'/x/opusenc' '--bitrate' '48' '" +
                  f + "/0002.wav' '" + f +
                  "/48_0002.wav.opus' &\n"
                  "'/x/opusenc' '--bitrate' '48' '" +
                  f + "/0003.wav' '" + f +
                  "/48_0003.wav.opus' &\n"
                  "wait\n"
                  "wait\n");
    const std::string eight = test::read_file(folder / "_08.sh");
    // The first line ends at index 9, so the search from 11 finds the end of the second line and
    // the comparison covers just the first chunk. At 8 kbit/s the encoder gets a frame size of 60
    // in addition.
    EXPECT_EQ(eight.substr(0, eight.find('\n', 11) + 1),
              "#!/bin/sh\n'/x/opusenc' '--bitrate' '8' '--framesize' '60' '" + f + "/first.wav' '" +
                  f + "/08_first.wav.opus' &\n");
    EXPECT_TRUE(test::mem().processes().empty()) << "no direct encoding asked";
}

TEST_F(Chunks, NoCutNearTheEndOrTooSoon) {
    // The sentence end at 9,100 leaves 1,400 records of 10,500, and only 900 of 10,000.
    for (const auto& [count, cut] : {std::pair{10'500, 2}, std::pair{10'000, 1}}) {
        SCOPED_TRACE(count);
        long_text(count);
        const fs::path folder = data_.path() / ("out" + std::to_string(count));
        wav_chunks chunks(setup_in(folder, "/x/opusenc"));
        read_all(chunks);
        chunks.finish(false);
        EXPECT_EQ(chunks.chunk(), cut);
    }
}

TEST_F(Chunks, TheEndOfTheAnnotationInTheFirstChunkStartsItsCountAgain) {
    // Without a restart the cuts come at 9,100 and 18,200, leaving 6,800 words for the third
    // chunk; the end of an annotation at 2,050 moves them to 11,100 and 20,200.
    const struct {
        std::ptrdiff_t marker;
        const char* after;
        // Counting from 2,050, the first sentence end more than 9,000 records on is 11,100, and
        // the one more than 9,000 after that is 20,200; 25,000 - 20,200 leaves 4,800. Without the
        // restart 25,000 - 18,200 leaves 6,800.
        std::size_t third;
    } cases[] = {
        {2'050, "$\r\n", 4'800},
        {2'050, ">\r\n", 6'800},   // the start of an annotation moves nothing
        {2'050, "$ ", 6'800},      // nor a "$" without a line break
        {12'050, "$\r\n", 6'800},  // the first chunk was cut already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.marker) + c.after);
        long_text(25'000, c.marker, c.after);
        const fs::path folder = data_.path() / ("out" + std::to_string(&c - cases));
        wav_chunks chunks(setup_in(folder, "/x/opusenc"));
        EXPECT_FALSE(read_all(chunks));
        chunks.finish(false);
        // All cases end with three chunks, so only the length of the third tells whether the cuts
        // moved.
        EXPECT_EQ(chunks.chunk(), 3);
        EXPECT_EQ(words_in(folder / "0003.wav"), c.third);
    }
}

TEST_F(Chunks, DirectEncodingNamesEachChunkButNotTheLastOfACanceledReading) {
    long_text(10'500);
    const fs::path folder = data_.path() / "out";
    wav_chunks::setup s = setup_in(folder, "/x/opusenc");
    s.direct = true;
    wav_chunks chunks(s);
    read_all(chunks);
    // The cut at 9,100 ended the first chunk, which was encoded at once. The reading is then
    // finished as canceled, so the second chunk starts no encoder but is entered in the scripts
    // for a later run.
    chunks.finish(true);
    ASSERT_EQ(test::mem().processes().size(), 1u);
    const platform::ProcessRequest& p = test::mem().processes()[0];
    EXPECT_EQ(p.program, u"/x/opusenc");
    EXPECT_EQ(p.arguments,
              (std::vector<std::u16string>{u"--bitrate", u"16", (folder / "first.wav").u16string(),
                                           (folder / "16_first.wav.opus").u16string()}));
    EXPECT_NE(test::read_file(folder / "_16.sh").find("/0002.wav'"), std::string::npos)
        << "the last chunk still gets its script lines";
}

TEST_F(Chunks, BesideADroppedFileTheNumberComesFirst) {
    long_text(10'500);
    const fs::path folder = data_.path() / "book";
    wav_chunks::setup s = setup_in(folder, "/x/opusenc");
    s.first_name = "0001_book.txt.wav";
    // With a dropped name the later chunks put their number in front of it, "0002_book.txt.wav" in
    // place of "0002.wav", in line with the first name given here.
    s.dropped_name = "book.txt";
    wav_chunks chunks(s);
    read_all(chunks);
    chunks.finish(false);
    EXPECT_TRUE(fs::exists(folder / "0002_book.txt.wav"));
}

TEST_F(Chunks, AChunkThatCannotBeCreatedEndsTheReadingNotTheProgram) {
    long_text(10'500);
    const fs::path folder = data_.path() / "out";
    wav_chunks::setup s = setup_in(folder, "/x/opusenc");
    fs::create_directories(folder / "0002.wav");  // a folder where the chunk should go
    wav_chunks chunks(s);
    // The first chunk is cut and complete before the second fails, so its 9,100 words and its
    // header still agree; the failure shows as one box and a reading reported as stopped.
    EXPECT_TRUE(read_all(chunks));
    chunks.finish(true);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_EQ(words_in(folder / "first.wav"), 9'100u);
}

TEST_F(Chunks, TheScriptPassesEveryPathWholeToTheEncoder) {
    long_text(10'500);
    // A folder whose name the shell would otherwise split, expand and run.
    const fs::path folder = data_.path() / "a b'c$(x)`y`";
    const fs::path encoder = data_.path() / "fake opusenc";
    // Each run writes its arguments, bracketed, beside the Opus file it was to write.
    test::write_file(encoder,
                     "#!/bin/sh\nfor a in \"$@\"; do last=$a; done\n"
                     "printf '[%s]' \"$@\" > \"$last.args\"\n");
    fs::permissions(encoder, fs::perms::owner_all);
    wav_chunks chunks(setup_in(folder, encoder));
    read_all(chunks);
    chunks.finish(false);
    const fs::path script = folder / "_48.sh";
    ASSERT_EQ(std::system(("sh -n " + shell_quote(script.string())).c_str()), 0);
    // The encoders run in the background, and the script's closing wait lets system() return only
    // when their .args files are written.
    ASSERT_EQ(std::system(("sh " + shell_quote(script.string())).c_str()), 0);
    for (const char* wav : {"first.wav", "0002.wav"}) {
        SCOPED_TRACE(wav);
        const fs::path opus = folder / (std::string("48_") + wav + ".opus");
        EXPECT_EQ(test::read_file(opus.string() + ".args"),
                  "[--bitrate][48][" + (folder / wav).string() + "][" + opus.string() + "]");
    }
    EXPECT_FALSE(fs::exists(data_.path() / "x")) << "nothing in the name ran";
}

}  // namespace

// ---- the records a reading walks ----

namespace {

using RangeTest = TokenArray;

TEST_F(RangeTest, ASelectionReadsTheRecordsItTouches) {
    // Offsets: мама 0, има 5, вода 9 (ends at 13).
    test::put_tokens(sen_right, {{"", "мама"}, {" ", "има"}, {" ", "вода"}});
    const struct {
        const char* name;
        std::int32_t start, end;
        std::ptrdiff_t first, last;
    } cases[] = {
        {"one whole word", 5, 8, 1, 2},
        {"from inside a word", 6, 8, 1, 2},
        {"up to inside the next word", 5, 10, 1, 3},
        {"the whole text", 0, 13, 0, 3},
        {"the blank before a word", 4, 8, 1, 2},
        {"past the last word's start", 12, 13, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is half open: selecting 5 to 10 touches "има" (5 to 7) and the start of
        // "вода" at 9, so records 1 and 2 are read and `end` is 3. Offset 4 is the blank behind
        // "мама" and does not bring that word in.
        const record_range r = selection_records(sen_right, c.start, c.end);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.end, c.last);
    }
}

TEST_F(RangeTest, TheColophonEndsAWholeText) {
    std::vector<test::token_utf8> text;
    for (int i = 0; i < 10; ++i) text.push_back({i == 0 ? "" : " ", "дума"});
    std::vector<test::token_utf8> info = text;
    for (const char* w : {"Информация", "за", "текста", "автор", "година", "издание"})
        info.push_back({" ", w});
    test::put_tokens(sen_right, info);
    EXPECT_EQ(reading_end(sen_right), 10);

    std::vector<test::token_utf8> id = text;
    // "id" is record 10, its value 11 and "source" 12, so the reading ends before "source".
    id.push_back({"\r\t$", "id"});
    id.push_back({" = ", "1234"});
    id.push_back({"\r\t$", "source"});
    id.push_back({" = ", "web"});
    test::put_tokens(sen_right, id);
    EXPECT_EQ(reading_end(sen_right), 12) << "\"id\" and the record after it are read";

    // Here the colophon begins at record 9 and its other two words are the last two records, 10
    // and 11, so it is not recognised and all 12 are read.
    text.resize(9);
    text.push_back({" ", "Информация"});
    text.push_back({" ", "за"});
    text.push_back({" ", "текста"});
    test::put_tokens(sen_right, text);
    EXPECT_EQ(reading_end(sen_right), 12) << "the last two records are not looked at";

    test::put_tokens(sen_right, {{"", "Информация"}, {" ", "за"}, {" ", "текста"}, {" ", "а"}});
    EXPECT_EQ(reading_end(sen_right), 4) << "a short text is read whole";
}

TEST_F(RangeTest, OldSpellingsAndUnknownCharactersAreReadAsToday) {
    test::TestList old_forms;
    old_forms.add(cp("градъ"), cp("град"));
    // An entry with no modern form: the word stays as it is and the box reports it, once.
    old_forms.add(cp("царьтъ"), "");
    old_forms.install(descriptor(LIST_B_AUDIO_REPLACE_OLD_FORMS));
    test::put_tokens(sen_right, {{"", "градъ"}, {" ", "царьтъ"}, {" ", "мама"}});
    const std::string unknown = "\x7F";
    // The character is put straight into the record, which then points at `unknown`: the string
    // must live until the words are collected below. Such a character is replaced by "й".
    sen_right.floor[2].word = unknown.c_str();
    sen_right.floor[2].word_size = 1;
    modernise_words(sen_right, {0, 3});
    Words words;
    for (std::ptrdiff_t i = 0; i < 3; ++i)
        words.push_back(test::u8_of_cp(sen_word(sen_right.floor[i])));
    EXPECT_EQ(words, (Words{"град", "царьтъ", "й"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Missing comment in audio_replace_old_forms!");
}

}  // namespace

// ---- the census of a reading ----

namespace {

using CensusTest = TokenArray;

TEST_F(CensusTest, WordsAreCountedByTheirFirstCharacter) {
    test::put_tokens(sen_right, {{"", "мама"},
                                 {" ", "`има"},
                                 {" ", "house"},
                                 {" ", "12"},
                                 {" ", "5-ти"},
                                 {" ", "§"},
                                 {" ", "№5"},
                                 {" ", "'"}});
    // The stress mark before "има" does not make it other: the letter behind the mark decides.
    // "5-ти" counts as digits by its first character, and "№5" as other although it holds a digit.
    const token_census c = count_scripts(sen_right, {0, sen_count(sen_right)});
    EXPECT_EQ(c.bulgarian, 2);
    EXPECT_EQ(c.latin, 1);
    EXPECT_EQ(c.digits, 2);
    EXPECT_EQ(c.other, 3);
    // The line has five places for the other words; three are filled, and the unused two stay as
    // empty bars.
    EXPECT_EQ(test::u8_of_cp(census_line(c)),
              "bg: 2, lat: 1, digit: 2, other: 3 |§| |№5| |'| || ||\r\n");
}

TEST_F(CensusTest, DictionaryModeNeedsBothScriptsInComparableShares) {
    const struct {
        int bulgarian, latin;
        bool mixed;
    } cases[] = {
        {10, 0, false}, {0, 10, false}, {19, 2, true},
        {20, 2, false}, {2, 19, true},  {2, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bulgarian) + " " + std::to_string(c.latin));
        token_census census;
        census.bulgarian = c.bulgarian;
        census.latin = c.latin;
        // The border is a ratio of ten in either direction: 19 to 2 is 9.5 and mixed, 20 to 2 is
        // 10 and not. A text with none of one script is not mixed.
        EXPECT_EQ(mixed_scripts(census), c.mixed);
    }
}

}  // namespace

// ---- a reading of the pane's records ----

namespace {

class Reading : public ReadingTokens {
protected:
    reading_request request() {
        reading_request r;
        r.output_folder = data_.path() / "audio_opus";
        std::filesystem::create_directories(r.output_folder);
        return r;
    }
};

TEST_F(Reading, AShortTextIsOneWavWithoutScripts) {
    test::put_tokens(sen_right, {{"", "мама"}, {", ", "има"}, {" ", "вода"}});
    OP[OPT_DIGITS_ONLY_TOKENS].value = 0;
    const reading_request r = request();
    const reading_result got = read_records(sen_right, {0, 3}, r);
    EXPECT_FALSE(got.canceled);
    EXPECT_EQ(got.first_wav, "мама_има_вода.wav");
    EXPECT_FALSE(gl_fl_audio8) << "the WAV is closed";
    const wav_file w = read_wav(r.output_folder / got.first_wav);
    EXPECT_EQ(w.said, (Words{"мама", silence(33'600), "има", "вода"}));
    EXPECT_EQ(w.data_size, w.samples);
    EXPECT_TRUE(std::filesystem::exists(r.output_folder / "___bulk.txt"));
    // Three words get the concatenation list but no encoder script; the six words of the next test
    // do get one.
    EXPECT_FALSE(std::filesystem::exists(r.output_folder / "_16.sh"));
    EXPECT_EQ(OP[OPT_DIGITS_ONLY_TOKENS].value, 0);
}

TEST_F(Reading, ALongerTextGetsItsEncoderScripts) {
    test::put_tokens(
        sen_right,
        {{"", "мама"}, {" ", "има"}, {" ", "вода"}, {". ", "Мама"}, {" ", "има"}, {" ", "вода"}});
    const reading_request r = request();
    const reading_result got = read_records(sen_right, {0, 6}, r);
    const std::string script = test::read_file(r.output_folder / "_16.sh");
    EXPECT_NE(script.find("/" + got.first_wav + "' '"), std::string::npos) << script;
    EXPECT_TRUE(script.ends_with("wait\n"));
    EXPECT_EQ(read_wav(r.output_folder / got.first_wav).said.size(), 7u)
        << "six words and the sentence pause";
}

TEST_F(Reading, TheFinalBoxNamesTheFirstWavAndPlaysItOnYes) {
    test::put_tokens(sen_right, {{"", "мама"}, {", ", "има"}, {" ", "вода"}});
    const reading_result got = read_records(sen_right, {0, 3}, request());
    dir_PlayerExeA = "/usr/bin/player";
    OP[OPT_PLAYER_OPTIONS].str = "-q";
    // The same result is offered twice, refused first and then accepted: No must leave the process
    // list empty, and Yes adds the one player.
    test::mem().script_answers({platform::IDNO, platform::IDYES});
    offer_to_play(got);
    EXPECT_TRUE(test::mem().processes().empty()) << "No plays nothing";
    offer_to_play(got);
    const std::filesystem::path wav = got.folder / got.first_wav;
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, u"Готово! Генерираният файл е:\r\n\r\n" + wav.u16string() +
                                   u"\r\n\r\nИскате ли да го чуете?");
    ASSERT_EQ(test::mem().processes().size(), 1u);
    EXPECT_EQ(test::mem().processes()[0].program, u"/usr/bin/player");
    EXPECT_EQ(test::mem().processes()[0].arguments,
              (std::vector<std::u16string>{u"-q", wav.u16string()}));
}

TEST_F(Reading, NoBoxWhenNoWavWasWritten) {
    // An empty reading_result has no first WAV name, and that is what keeps the box away.
    offer_to_play({});
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

// ---- the e-book markup of pictures and notes ----

namespace {

TEST(MarkupCleaner, NotesPicturesScriptsAndSoftHyphensGo) {
    const struct {
        const char* name;
        const char* text;
        // 1 asks for the note lines to go. Pictures, sub- and superscript marks and soft hyphens
        // are removed at 0 as well.
        int notes;
        // A note goes with its tab and with one line end before it: CR LF, LF CR or a single
        // character, so "ab", CR, CR, tab keeps the first CR. An opening {sub} or {sup} leaves a
        // blank and its closing mark nothing, which makes "H 2O" of H{sub}2{/sub}O.
        const char* cleaned;
    } cases[] = {
        {"a note line and the CR LF before it", "Текст\r\n\t[*1 бележка]\r\nНататък", 1,
         "Текст\r\nНататък"},
        {"notes stay unless asked", "Текст\r\n\t[*1 бележка]\r\nНататък", 0,
         "Текст\r\n\t[*1 бележка]\r\nНататък"},
        {"a lone LF before it", "ab\n\t[*1]\nc", 1, "ab\nc"},
        {"an LF CR pair, the note ending the text", "ab\n\r\t[*x]", 1, "ab"},
        {"two CR: only the one before the tab", "ab\r\r\t[*x]\rc", 1, "ab\r\rc"},
        {"no closing bracket: the line stays", "a\r\n\t[*1 бележка\r\nb", 1,
         "a\r\n\t[*1 бележка\r\nb"},
        {"text after the bracket: the line stays", "a\r\n\t[*1] още\r\nb", 1,
         "a\r\n\t[*1] още\r\nb"},
        {"the bracket before the fourth character", "\n\t[*1]\nb", 1, "\n\t[*1]\nb"},
        {"a picture line, notes or not", "a\r\n\t{img:p.jpg}\r\nb", 0, "a\r\nb"},
        {"a picture in a line and its blank", "виж {img:p.jpg} тук", 0, "виж тук"},
        {"a picture without its brace on the line", "a {img:p\r\n}b", 0, "a {img:p\r\n}b"},
        {"sub- and superscripts", "H{sub}2{/sub}O и x{sup}2{/sup}", 0, "H 2O и x 2"},
        {"soft hyphens", "раз\xC2\xADказ", 0, "разказ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = test::cp(c.text);
        const bool changed = remove_sfb_img_suX(text, c.notes);
        EXPECT_EQ(test::u8_of_cp(text), c.cleaned);
        // The function must report a change exactly when the text differs, so the cases left as
        // they were expect false.
        EXPECT_EQ(changed, std::string_view(c.text) != c.cleaned);
    }
}

}  // namespace

// ---- dates ----

namespace {

class Dates : public TokenArray {};

TEST_F(Dates, ADayBeforeAMonthIsReadAsItsOrdinal) {
    const struct {
        const char* day;
        const char* month;
        // The ordinal, or the day unchanged where the rule does not apply. Accepted are 1 to 31 in
        // at most three digits: "012" is read as 12 but "0012" is left, as are 0, 32 and "5а". The
        // word behind must be a month, with a capital or without.
        const char* read;
    } cases[] = {
        {"12", "март", "дванайсети"},
        {"1", "Януари", "първи"},
        {"31", "декември", "трийсети-първи"},
        {"24", "май", "двайсети-четв`ърти"},
        {"012", "май", "дванайсети"},
        {"0", "март", "0"},
        {"32", "март", "32"},
        {"0012", "май", "0012"},
        {"5", "стола", "5"},
        {"5а", "март", "5а"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " " + c.month);
        test::put_tokens(sen_right, {{"", "на"}, {" ", c.day}, {" ", c.month}});
        replace_dates(sen_right, {0, sen_count(sen_right)});
        EXPECT_EQ(test::u8_of_cp(sen_word(sen_read(sen_right, 1))), c.read);
        EXPECT_EQ(test::u8_of_cp(sen_word(sen_read(sen_right, 2))), c.month);
    }
}

TEST_F(Dates, TheLastRecordIsNoDayAndTheRangeIsKept) {
    test::put_tokens(sen_right, {{"", "12"}, {" ", "март"}, {" ", "12"}});
    // The range starts at 1, so "12" in record 0 keeps its digits although a month follows. Record
    // 2 is the last, with no word behind it that could be a month.
    replace_dates(sen_right, {1, 3});
    EXPECT_EQ(test::u8_of_cp(sen_word(sen_read(sen_right, 0))), "12") << "before the range";
    EXPECT_EQ(test::u8_of_cp(sen_word(sen_read(sen_right, 2))), "12") << "the last record";
}

}  // namespace

// ---- a reading of the text window ----

namespace {

namespace fs = std::filesystem;

// The engine as the reading calls it: pass 1 reads the pane and writes "вода" stressed, pass 2
// changes nothing more, a tokenising run puts the text into the right-pane array.
struct engine_call {
    std::string tag;
    // True when the reading handed the text over and the engine does not read the pane.
    bool given = false;
    // True when the caller asked for stressed output, which is how the passes differ from the
    // tokenising run.
    bool stressing = false;
};
std::vector<engine_call> g_engine_calls;

check_outcome fake_engine(platform::Pane* source, platform::Pane*, platform::Window*,
                          std::string& text, std::int8_t given, std::u16string*, std::string* out,
                          std::int8_t no_check, std::string_view tag,
                          const check_windows& windows) {
    g_engine_calls.push_back({std::string(tag), given != 0, out != nullptr});
    EXPECT_EQ(windows.source, check_source::text_pane);
    // A call without a given text takes it from the pane, converted to Windows-1251; otherwise
    // `text` is used as handed over.
    if (given == 0) text = utf16_to_cp1251_default(source->text(), MISSING_CHAR);
    if (out != nullptr) {
        *out = text;
        const std::string plain = test::cp("вода");
        const std::string stressed = test::cp("вод`а");
        // The search goes on behind the inserted word. On text that is stressed already it finds
        // nothing, so the second pass returns its input and no third pass is called for.
        for (std::size_t at = out->find(plain); at != std::string::npos;
             at = out->find(plain, at + stressed.size()))
            out->replace(at, plain.size(), stressed);
    }
    if (no_check == 1) {
        // The array is rewound before it is filled, so that the records of an earlier run do not
        // stay in front of the new ones.
        sen_rewind(sen_right);
        test::put_text(sen_right, text);
    }
    return {};
}

class AudioRead : public ReadingTokens {
protected:
    AudioRead() {
        for (const char* w : {"вод`а", "тя", "е", "у", "дома", "дванайсети", "март"})
            words_.emplace_back(w);
    }
    void SetUp() override {
        ReadingTokens::SetUp();
        fs::create_directories(start());
        start_dir = (start() / "").u16string();
        g_engine_calls.clear();
        w_.right = &right_;
        w_.left = &left_;
        w_.bottom = &bottom_;
        w_.label = label_.get();
        w_.engine = fake_engine;
    }
    fs::path output() const { return data_.path() / "audio_opus"; }
    fs::path start() const { return data_.path() / "start"; }
    fs::path start_file(std::string_view utf8) const {
        return start() / fs::path(std::u8string(utf8.begin(), utf8.end()));
    }
    // The WAV the final box names.
    fs::path named_wav() const {
        for (const platform::MessageBoxRecord& b : boxes()) {
            // The path stands between two blank lines of the final box, and `at + 4` steps over
            // the CR LF CR LF before it. The first such box decides; without one the result is an
            // empty path.
            const std::size_t at = b.text.find(u"\r\n\r\n");
            if (at == std::u16string::npos || !b.text.starts_with(u"Готово!")) continue;
            const std::size_t end = b.text.find(u"\r\n\r\n", at + 4);
            return fs::path(b.text.substr(at + 4, end - at - 4));
        }
        return {};
    }

    platform::Window window_;
    platform::MemoryPane left_{&window_}, right_{&window_}, bottom_{&window_};
    std::unique_ptr<platform::Window> label_ =
        platform::create_window(nullptr, platform::Kind::label, 1, u"");
    read_aloud_windows w_;
};

TEST_F(AudioRead, AWholeTextIsStressedCleanedAndReadIntoTheFirstWav) {
    right_.set_text(u"мама има вода, мама {img:p.jpg} има вода");
    test::mem().script_answers({platform::IDNO});
    EXPECT_EQ(audio_read(std::nullopt, w_), AudioButton::unchanged);
    // Pass 2 changes nothing: no third pass.
    ASSERT_EQ(g_engine_calls.size(), 3u);
    // The order matters: stress first, then the cleaning, then the tokenising run that fills the
    // records from the cleaned text. `given` shows that pass 2 works on text handed over and not
    // on the pane.
    EXPECT_EQ(g_engine_calls[0].tag, "debug_stress21");
    EXPECT_FALSE(g_engine_calls[0].given) << "pass 1 reads the pane itself";
    EXPECT_TRUE(g_engine_calls[0].stressing);
    EXPECT_EQ(g_engine_calls[1].tag, "debug_stress22");
    EXPECT_TRUE(g_engine_calls[1].given);
    EXPECT_EQ(g_engine_calls[2].tag, "debug_sfb");
    EXPECT_FALSE(g_engine_calls[2].stressing);
    EXPECT_EQ(test::u8_of_cp(test::read_file(start_file("_УДАРЕНИЯ1.txt"))),
              "мама има вод`а, мама {img:p.jpg} има вод`а");
    EXPECT_FALSE(fs::exists(start_file("_УДАРЕНИЯ2.txt"))) << "pass 2 changed nothing";
    EXPECT_EQ(test::u8_of_cp(test::read_file(start_file("_БЕЗ_SFB.txt"))),
              "мама има вод`а, мама има вод`а");
    const fs::path wav = named_wav();
    EXPECT_EQ(wav, output() / "мама_има_вод`а_мама_има_вод`а.wav");
    EXPECT_EQ(read_wav(wav).said,
              (Words{"мама", "има", "вод`а", silence(33'600), "мама", "има", "вод`а"}));
    EXPECT_TRUE(fs::exists(start_file("_missing.txt")));
    EXPECT_TRUE(fs::exists(start_file("_concatenations.txt")));
    EXPECT_FALSE(fs::exists(start_file("_vs.txt"))) << "the maintainer's only";
    // Both flags are lowered again; with fg_audio_running left at 1 the next reading would not
    // start.
    EXPECT_EQ(fg_audio_running, 0);
    EXPECT_EQ(gl_from_audio_button_read, 0);
    EXPECT_EQ(right_.text(), u"мама има вода, мама {img:p.jpg} има вода")
        << "the pane keeps its text";
}

TEST_F(AudioRead, ThePaneTheWindowStressedItselfIsReadWithoutPasses) {
    right_.set_text(u"мама има вода");
    // The checksum of the pane's text in Windows-1251 tells the reading that this text is stressed
    // already. Both passes are then left out and only the tokenising run remains, so "вода" keeps
    // its plain form, which the engine of this test would have changed.
    gl_fg_stress_crc = crc32c(test::cp("мама има вода"));
    audio_read(std::nullopt, w_);
    ASSERT_EQ(g_engine_calls.size(), 1u);
    EXPECT_EQ(g_engine_calls[0].tag, "debug_sfb");
    EXPECT_FALSE(fs::exists(start_file("_УДАРЕНИЯ1.txt")));
    EXPECT_EQ(read_wav(output() / "мама_има_вода.wav").said, (Words{"мама", "има", "вода"}));
}

TEST_F(AudioRead, ASelectionReadsItsRecordsWithoutTheEngine) {
    right_.set_text(u"мама има вода тя е у дома");
    // No engine runs for a selection, so the array must already hold the records of the pane's
    // text, at the same offsets.
    test::put_text(sen_right, test::cp("мама има вода тя е у дома"));
    // The selection starts inside "има" (5 to 7) and ends inside "вода" (9 to 12); both are read
    // whole.
    right_.set_selection(6, 11);  // "ма вод"
    audio_read(std::nullopt, w_);
    EXPECT_TRUE(g_engine_calls.empty());
    EXPECT_EQ(read_wav(output() / "има_вода.wav").said, (Words{"има", "вода"}));
    EXPECT_EQ(right_.selection(), (platform::Range{6, 11}));
    EXPECT_FALSE(fs::exists(start_file("_missing.txt"))) << "a short reading has no side files";
}

TEST_F(AudioRead, ADateIsReadAsADay) {
    right_.set_text(u"12 март");
    gl_fg_stress_crc = crc32c(test::cp("12 март"));
    audio_read(std::nullopt, w_);
    // The first WAV is named before the words are read as they are said.
    EXPECT_EQ(read_wav(output() / "12_март.wav").said, (Words{"дванайсети", "март"}));
}

TEST_F(AudioRead, OneWordGoesIntoItsOwnWavAndPlays) {
    dir_PlayerExeA = "/usr/bin/player";
    const struct {
        const char* word;
        AudioButton button;
        Words said;
    } cases[] = {// A recording this short keeps its tail when read on its own.
                 {"вода", AudioButton::green, {"вода", silence(test::kSilentTail)}},
                 {"вадо", AudioButton::red, {}}};
    std::size_t started = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string word = test::cp(c.word);
        EXPECT_EQ(audio_read(word, w_), c.button);
        const fs::path wav = output() / (std::string(c.word) + ".wav");
        const wav_file got = read_wav(wav);
        // "вадо" has no recording, so its button is red. What its WAV says is not compared, only
        // that header and samples agree and that the player is started for it as well.
        if (!c.said.empty()) {
            EXPECT_EQ(got.said, c.said);
        }
        EXPECT_EQ(got.data_size, got.samples);
        ASSERT_EQ(test::mem().processes().size(), ++started);
        EXPECT_EQ(test::mem().processes().back().program, u"/usr/bin/player");
        EXPECT_EQ(test::mem().processes().back().arguments.back(), wav.u16string());
    }
    EXPECT_TRUE(g_engine_calls.empty());
    EXPECT_FALSE(fs::exists(output() / "___bulk.txt")) << "no reading of the pane";
}

TEST_F(AudioRead, NothingStartsWhileAReadingRunsAndAnEmptyPaneReadsNothing) {
    right_.set_text(u"мама има вода");
    // While the flag is 1 both forms are refused, the whole pane and the single word, before the
    // output folder is made.
    fg_audio_running = 1;
    EXPECT_EQ(audio_read(std::nullopt, w_), AudioButton::unchanged);
    EXPECT_EQ(audio_read(test::cp("вода"), w_), AudioButton::unchanged);
    EXPECT_FALSE(fs::exists(output()));
    fg_audio_running = 0;
    right_.set_text(u"");
    audio_read(std::nullopt, w_);
    EXPECT_TRUE(g_engine_calls.empty());
    EXPECT_TRUE(boxes().empty());
    // The empty pane gets past the flag and shows this caption, but the reading ends before the
    // engine is called.
    EXPECT_EQ(label_->caption(), u"Starting sen...");
}

TEST_F(AudioRead, AnUncheckedActiveBoxEncodesEveryChunkAtOnce) {
    right_.set_text(u"мама има вода. Мама има вода.");
    w_.active = false;
    // The answers are used in the order of the boxes: OK for the notice, No for the offer to play.
    // The one recorded process is therefore the encoder and not the player.
    test::mem().script_answers({platform::IDOK, platform::IDNO});
    audio_read(std::nullopt, w_);
    ASSERT_GE(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              u"Active checkbox unchecked, opus files will be generated (plus wav).");
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    // The encoder on the only chunk: 16 kbit/s into the output folder.
    ASSERT_EQ(test::mem().processes().size(), 1u);
    EXPECT_EQ(test::mem().processes()[0].arguments[0], u"--bitrate");
    EXPECT_EQ(test::mem().processes()[0].arguments[1], u"16");
}

TEST_F(AudioRead, TheClipsAReadingAskedForAreMadeAtItsEndUnlessEscStopsThem) {
    ResetGmake4(G4_READ_ALOUD_CLIPS);
    // The entry is key and set joined by two underscores: "ключ__7" asks for "ключ" of set 7 and
    // ends up as 7/ключ.opus.
    PutInG4(G4_READ_ALOUD_CLIPS, test::cp("ключ__7"));
    gl_cancel_audio = 1;
    EXPECT_TRUE(read_aloud_clips(output(), label_.get()));
    EXPECT_EQ(label_->caption(), u"AUDIO CANCELED!");
    EXPECT_EQ(gl_cancel_audio, 0);
    EXPECT_FALSE(fs::exists(output() / "7" / "ключ.opus"));
    const fs::path before = fs::current_path();
    // The canceled call kept the entry, so this one still finds it and counts 0 / 1.
    EXPECT_FALSE(read_aloud_clips(output(), label_.get()));
    EXPECT_EQ(label_->caption(), u"Generating audio: 0 / 1");
    // Set 7 lacks the key: a placeholder and its marker.
    EXPECT_TRUE(fs::exists(output() / "7" / "ключ.opus"));
    EXPECT_TRUE(fs::exists(output() / "7" / "__ ключ.opus_(missing_audio)"));
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(AudioRead, AMaintainersMixedTextIsCountedAndReadInDictionaryMode) {
    right_.set_text(u"мама има вода tom has");
    gl_fg_stress_crc = crc32c(test::cp("мама има вода tom has"));
    // The silence between "вода" and whatever the spelt Latin words leave.
    const auto silence_after_voda = [this] {
        const Words said = read_wav(named_wav()).said;
        EXPECT_GE(said.size(), 4u);
        if (said.size() < 4 || said[2] != "вода" || !said[3].starts_with("(")) return 0ul;
        // A silence is listed as its length after an opening bracket, so the number starts at the
        // second character. The entry before it must be "вода", third of what was said; otherwise
        // 0 comes back.
        return std::stoul(said[3].substr(1));
    };
    test::mem().script_answers({platform::IDNO});
    audio_read(std::nullopt, w_);
    const unsigned long plain = silence_after_voda();
    EXPECT_TRUE(bottom_.text().empty()) << "the census is the maintainer's";
    EXPECT_FALSE(fs::exists(start_file("_vs.txt")));

    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    // The boxes of the first reading are still in the list, so the new ones start at this index.
    const std::size_t shown = boxes().size();
    test::mem().script_answers({platform::IDOK, platform::IDNO});
    // named_wav returns the WAV of the first final box, so the later measurement counts on this
    // reading writing to the same name as the one before.
    audio_read(std::nullopt, w_);
    EXPECT_TRUE(bottom_.text().starts_with(u"bg: 3, lat: 2, digit: 0, other: 0 || || || || ||"))
        << test::u8(bottom_.text());
    ASSERT_GT(boxes().size(), shown);
    EXPECT_EQ(boxes()[shown].text, u"Dictionary Mode (mixed Bg & Latin)");
    EXPECT_TRUE(fs::exists(start_file("_vs.txt")));
    EXPECT_TRUE(fs::exists(start_file("_vs2.txt")));
    // Only the difference is compared, because the silence also holds what the spelt Latin words
    // leave; that part is the same in both readings and drops out.
    EXPECT_EQ(silence_after_voda() - plain, PAUSE_TO_LATIN * SILENCE_UNIT_BYTES)
        << "the pause from a Bulgarian word to a Latin one";
}

TEST_F(AudioRead, EscDuringTheReadingKeepsWhatWasReadAndASecondReadingStartsNothing) {
    right_.set_text(u"мама има вода. Мама има вода.");
    gl_fg_stress_crc = crc32c(test::cp("мама има вода. Мама има вода."));
    // While "мама" is read: "R" again, then Esc.
    std::size_t engine_runs = 0;
    AudioButton again = AudioButton::green;
    const std::int64_t give_up = platform::monotonic_us() + kEscWaitUs;
    std::function<void()> esc = [&] {
        if (gl_len_audio8 == 0 && platform::monotonic_us() <= give_up) {
            platform::post_event(esc);
            return;
        }
        engine_runs = g_engine_calls.size();
        // This call comes from inside the running reading, through its event loop, so
        // fg_audio_running is still 1 and it returns at once. `again` starts as green, so
        // unchanged must come from the call.
        again = audio_read(std::nullopt, w_);
        gl_cancel_audio = 1;
    };
    platform::post_event(esc);
    test::mem().script_answers({platform::IDNO});
    audio_read(std::nullopt, w_);
    EXPECT_EQ(again, AudioButton::unchanged);
    EXPECT_EQ(g_engine_calls.size(), engine_runs) << "the second reading ran no engine";
    EXPECT_EQ(label_->caption(), u"AUDIO CANCELED!");
    const fs::path wav = named_wav();
    // The last record, the text's final stop with no word, adds its "_" too.
    EXPECT_EQ(wav, output() / "мама_има_вода_Мама_има_вода_.wav") << "the box still names it";
    const wav_file w = read_wav(wav);
    // Only the first word was read: the blank before "има" has no pause, so the WAV ends without a
    // silence. The header is finished nevertheless, and the script line allows encoding it later.
    EXPECT_EQ(w.said, (Words{"мама"}));
    EXPECT_EQ(w.data_size, w.samples);
    const std::string script = test::read_file(output() / "_16.sh");
    EXPECT_NE(script.find(wav.filename().string()), std::string::npos) << "its script line";
    EXPECT_TRUE(test::mem().processes().empty()) << "no encoder, no player";
}

TEST_F(AudioRead, ADroppedFilesWavsAndScriptsGoBesideIt) {
    const fs::path books = data_.path() / "books";
    fs::create_directories(books);
    gl_droppedW = (books / "кн ига.txt").u16string();
    gl_dropped = utf16_to_cp1251(gl_droppedW);
    right_.set_text(u"мама има вода. Мама има вода.");
    test::mem().script_answers({platform::IDNO});
    audio_read(std::nullopt, w_);
    // The number comes first, then the full name of the text file with its own ending. The scripts
    // and the stressed copy put that name behind their own instead.
    EXPECT_EQ(named_wav(), books / "0001_кн ига.txt.wav");
    EXPECT_EQ(read_wav(books / "0001_кн ига.txt.wav").said.size(), 7u);
    const std::string script = test::read_file(books / "_16_кн ига.txt.sh");
    // The blank in the name makes the quoting visible: the whole path stands as one argument.
    EXPECT_NE(script.find(shell_quote((books / "0001_кн ига.txt.wav").string())), std::string::npos)
        << script;
    EXPECT_TRUE(fs::exists(books / "_УДАРЕНИЯ1_кн ига.txt.txt"));
    EXPECT_TRUE(fs::exists(output() / "___bulk.txt")) << "the concatenation list stays";
}

}  // namespace
