// SPDX-License-Identifier: GPL-2.0-or-later
// The audio sets: the tool run twice on a tiny input, and the sets of the start folder the build
// made, read back through the masks and piece codes the program uses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/builtin_tables.h"
#include "foundation/text/sort_keys.h"
#include "speech/audio.h"
#include "speech/piece_list.h"
#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The shell chain ends with 0 only when each of the three programs is found; one missing makes it
// non-zero, and the callers then skip instead of failing.
bool tools_found() {
    return std::system(
               "command -v espeak-ng >/dev/null && command -v sox >/dev/null && "
               "command -v opusenc >/dev/null") == 0;
}

// Runs the tool; its exit code, -1 when it did not end by itself.
int run_tool(const fs::path& names, const fs::path& english, const fs::path& out,
             const fs::path& log, const std::string& options = {}) {
    // The four paths are quoted here, but options goes in as it stands, so a caller must quote the
    // paths inside it. Errors go to the same log as normal output, where the tests look for the
    // tool's messages.
    const std::string command = std::string("'") + MAKE_SPEECH_DATA + "' '" + names.string() +
                                "' '" + english.string() + "' '" + out.string() + "' 2 2 " +
                                options + " > '" + log.string() + "' 2>&1";
    // std::system gives a wait status, not the exit code: on Linux an exit with 1 comes back as
    // 256, so it has to be unpacked before a test can compare it.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file below the folder by its path inside it, with its bytes.
std::map<std::string, std::string> files_below(const fs::path& folder) {
    // Paths are kept relative so that the trees of two output folders can be compared, and the map
    // orders them, so the order in which the directory is walked does not matter.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = test::read_file(entry.path());
    return files;
}

// The "key value" lines of a list file, in their order.
std::vector<std::pair<std::string, std::string>> list_entries(const fs::path& path) {
    const std::string text = test::read_file(path);
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t pos = 0;
    // A final line without its line end still counts, and a line end at the very end of the text
    // adds no empty entry. A blank line in the middle does become an entry, with an empty key.
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        // Only the first blank splits the line, so the value may hold blanks but the key cannot:
        // "good 20" gives "good" and "20", and "zebra" gives "zebra" with an empty value.
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos)
            entries.emplace_back(line, "");
        else
            entries.emplace_back(line.substr(0, blank), line.substr(blank + 1));
    }
    return entries;
}

// Looks through the entries from the start, so the list need not be sorted and the first of
// several equal keys wins. The result points into the caller's vector and is valid only as long as
// that vector lives unchanged; it is null when the key is absent.
const std::pair<std::string, std::string>* find_nocase(
    const std::vector<std::pair<std::string, std::string>>& entries, std::string_view key) {
    for (const auto& entry : entries)
        if (compare_nocase(entry.first, key) == 0) return &entry;
    return nullptr;
}

// The tool's two input files in a temporary folder of the test's own.
class MakeSpeechData : public ::testing::Test {
protected:
    void write_inputs(std::string_view names_utf8, std::string_view english) {
        test::write_file(names, names_utf8);
        test::write_file(english_words, english);
    }
    // Must stay declared before the two paths: members are initialised in this order, and both
    // paths are built from the folder.
    test::TempFolder temp{"make_speech_data_test"};
    const fs::path names = temp.path() / "names.txt";
    const fs::path english_words = temp.path() / "wl_english.txt";
};

TEST_F(MakeSpeechData, TinySetBuiltTwiceGivesTheSameBytes) {
#ifdef SLOVO_SANITIZED_BUILD
    GTEST_SKIP() << "runs the synthesiser: the plain build checks it";
#endif
    if (!tools_found()) GTEST_SKIP() << "espeak-ng, sox or opusenc is missing";
    // Two ranked words, one without a rank (never taken), the third rank beyond the tier.
    write_inputs("# three names\n3бъ\tбъ\nнула\tн`ула\nчук\tчук\n",
                 "good 20\r\nhello 7\r\nzebra\r\nyes 30\r\n");
    const fs::path& english = english_words;
    const fs::path first = temp.path() / "first";
    const fs::path second = temp.path() / "second";
    // A failed run stops the test here with the tool's own log as the message, since the checks
    // further down read the files this run writes.
    ASSERT_EQ(run_tool(names, english, first, temp.path() / "log1"), 0)
        << test::read_file(temp.path() / "log1");
    ASSERT_EQ(run_tool(names, english, second, temp.path() / "log2"), 0)
        << test::read_file(temp.path() / "log2");
    // Comparing whole maps catches a file present in only one folder as well as differing bytes.
    // The later checks then read the first folder only.
    const std::map<std::string, std::string> a = files_below(first);
    EXPECT_EQ(a, files_below(second));

    const auto words = list_entries(first / "b_english_ao0.txt");
    // Fatal, because the next lines index both entries. "good" comes first although its number,
    // 20, is larger than the 7 of "hello": the list is ordered by key, not by rank.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].first, "good");
    EXPECT_EQ(words[1].first, "hello");
    // The numbers 0 to 100, the two knocks and the short silence.
    EXPECT_EQ(list_entries(first / "b_english_ao3.txt").size(), 104u);
    // Three pieces by their names, and the placeholder's piece once more under its own key.
    const auto pieces = list_entries(first / "b_english_ao8.txt");
    EXPECT_EQ(pieces.size(), 4u);
    EXPECT_NE(find_nocase(pieces, test::cp("чук")), nullptr);
    EXPECT_EQ(list_entries(first / "b_english_ao82.txt").size(), 3u);
    // The log counts the three pieces of set 8 once each, while the list read above has four
    // entries because one piece is listed under two keys.
    const std::string log = test::read_file(temp.path() / "log1");
    EXPECT_NE(log.find("set 8: 3 pieces, 3 keys, "), std::string::npos) << log;
    EXPECT_NE(log.find("set 0: 2 pieces, 2 clips, "), std::string::npos) << log;
}

// Has no check for the sound programs, so it also runs where they are missing: the tool must
// refuse the file before it needs them.
TEST_F(MakeSpeechData, RefusesANamesFileWithAKeyTwice) {
    // The same key differing only in case: a list looked up without regard to case has it once.
    write_inputs("3бъ\tбъ\n3БЪ\tбъ\n", "good 1\r\n");
    const fs::path log = temp.path() / "log";
    EXPECT_EQ(run_tool(names, english_words, temp.path() / "out", log), 1);
    EXPECT_NE(test::read_file(log).find("names.txt:2: the key is there twice"), std::string::npos)
        << test::read_file(log);
}

// The words of a phrase file's values become keys of their own, a value of several words also its
// phrase key, each read by the syllables the start folder's lists split it into; a line without
// its tab stops the tool at that line.
TEST_F(MakeSpeechData, PhraseValuesBecomeKeysOfTheirSyllables) {
#ifdef SLOVO_SANITIZED_BUILD
    GTEST_SKIP() << "runs the synthesiser: the plain build checks it";
#endif
    if (!tools_found()) GTEST_SKIP() << "espeak-ng, sox or opusenc is missing";
    // SLOVO_START_ALT names the inner alt folder, while the tool's --start option takes the folder
    // above it.
    const fs::path start = fs::path(SLOVO_START_ALT).parent_path();
    if (!fs::exists(start / "alt" / "b_bulgarian.txt")) GTEST_SKIP() << "no start folder";
    write_inputs("3бъ\tбъ\n", "good 1\r\n");
    const fs::path frequency = temp.path() / "frequency.txt";
    // With an empty frequency file no words come from there, so the keys looked up below have to
    // come from the phrase values.
    test::write_file(frequency, "");
    const fs::path phrases = temp.path() / "phrases.txt";
    test::write_file(phrases, "т.е.\tт`оест\nкг/ч\tкилогр`ама на час\n");
    // Holds the path of the phrase file, not its text, so the same options serve the second run
    // after the file is rewritten.
    const std::string options = "--start '" + start.string() + "' --frequency '" +
                                frequency.string() + "' --words 0 --phrases '" + phrases.string() +
                                "'";
    const fs::path out = temp.path() / "out";
    const fs::path log = temp.path() / "log";
    ASSERT_EQ(run_tool(names, english_words, out, log, options), 0) << test::read_file(log);
    const auto keys = list_entries(out / "b_english_ao82.txt");
    // The word key keeps its stress mark and the syllable keys drop it: "килогр`ама" gives 3ки,
    // 3ло, 3гра and 3ма. The phrase key is the whole value after a 5, with underscores for blanks,
    // since a blank would end the key in the list.
    for (const char* key : {"т`оест", "килогр`ама", "на", "час", "5килогр`ама_на_час", "3то",
                            "3ест", "3ки", "3ло", "3гра", "3ма"})
        EXPECT_NE(find_nocase(keys, test::cp(key)), nullptr) << key;
    std::string phrase;
    std::string word;
    ASSERT_TRUE(
        decompress_audio_parts(find_nocase(keys, test::cp("5килогр`ама_на_час"))->second, phrase));
    ASSERT_TRUE(decompress_audio_parts(find_nocase(keys, test::cp("килогр`ама"))->second, word));
    // The added blank makes the word's last piece match whole; without it a longer piece name with
    // the same beginning would pass too.
    EXPECT_TRUE(phrase.starts_with(word + " ")) << "the phrase begins with the word's pieces";
    // Four syllables of the first word and one each for "на" and "час" make six pieces, which five
    // blanks separate.
    EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 5) << "six syllables";

    test::write_file(phrases, "т.е.\tт`оест\nкг килограма\n");
    EXPECT_EQ(run_tool(names, english_words, temp.path() / "out2", log, options), 1);
    EXPECT_NE(test::read_file(log).find("phrases.txt:2: a key, a tab and a value expected"),
              std::string::npos)
        << test::read_file(log);
}

// ---- the sets of the start folder ----

class StartFolderSpeech : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests of this class can open the
    // audio files without checking for them again.
    void SetUp() override {
        if (!fs::exists(alt_ / "audio8" / "audio"))
            GTEST_SKIP() << "the build made no audio sets (SLOVO_SPEECH_DATA off or tools missing)";
    }
    const fs::path alt_ = SLOVO_START_ALT;
};

TEST_F(StartFolderSpeech, EveryIndexedClipLiesInsideItsArchive) {
    // A set without a list is passed over, but one with a list must have its folder and archive.
    // The piece lists of ao82 are outside this range and have their own test.
    for (int set = 0; set <= 8; ++set) {
        const fs::path list = alt_ / ("b_english_ao" + std::to_string(set) + ".txt");
        if (!fs::exists(list)) continue;
        const fs::path folder = alt_ / ("audio" + std::to_string(set));
        EXPECT_TRUE(fs::exists(folder / "SOURCE.md")) << folder;
        const std::uintmax_t size = fs::file_size(folder / "audio");
        const auto entries = list_entries(list);
        EXPECT_FALSE(entries.empty()) << list;
        for (const auto& [key, value] : entries) {
            const std::optional<ao_index_value> place = unmask_ao_index_value(key, value);
            ASSERT_TRUE(place.has_value()) << list << ": " << key;
            EXPECT_GT(place->length, 0) << list << ": " << key;
            // A clip may end exactly at the end of the archive: with 100 bytes, offset 90 and
            // length 10 pass, length 11 fails. The cast makes the sum at least 64 bits wide, so it
            // is not cut to 32.
            EXPECT_LE(place->offset + static_cast<std::uint64_t>(place->length), size)
                << list << ": " << key;
        }
    }
}

TEST_F(StartFolderSpeech, EveryPieceListExpandsToNamedPiecesWithSoundAtBothEnds) {
    const auto named = list_entries(alt_ / "b_english_ao8.txt");
    const std::string archive = test::read_file(alt_ / "audio8" / "audio");
    const auto lists = list_entries(alt_ / "b_english_ao82.txt");
    // Without this an empty list would pass, because the loop would have nothing to check.
    ASSERT_FALSE(lists.empty());
    for (const auto& [key, packed] : lists) {
        ASSERT_NE(packed.front(), PARTS_DELTA) << "the tool writes plain lists only: " << key;
        std::string parts;
        ASSERT_TRUE(decompress_audio_parts(packed, parts)) << key;
        std::size_t pos = 0;
        // The body runs at least once, so a list that expands to nothing looks up an empty name
        // and fails instead of passing unchecked. For "a b" pos goes 0, 2, 4 and stops past the
        // size of 3.
        do {
            std::size_t end = parts.find(' ', pos);
            if (end == std::string::npos) end = parts.size();
            const std::string name = parts.substr(pos, end - pos);
            pos = end + 1;
            const auto* entry = find_nocase(named, name);
            ASSERT_NE(entry, nullptr) << key << ": piece " << name;
            // Unmasked with the key as the list spells it, because name was matched without regard
            // to case and may differ from it.
            const std::optional<ao_index_value> place =
                unmask_ao_index_value(entry->first, entry->second);
            ASSERT_TRUE(place.has_value());
            // Fatal, because a length below 2 would put the last pair of bytes before the clip's
            // start.
            ASSERT_GE(place->length, 2);
            const auto at = static_cast<std::size_t>(place->offset);
            // The first byte of the clip's last pair: offset 100 and length 6 give 104, and the
            // pair ends at 106, which may not exceed the archive's size.
            const auto last = at + static_cast<std::size_t>(place->length) - 2;
            ASSERT_LE(last + 2, archive.size());
            // A pair is silent only when both its bytes are zero, so one non-zero byte of either
            // is enough.
            EXPECT_TRUE(archive[at] != 0 || archive[at + 1] != 0) << key << " begins silent";
            EXPECT_TRUE(archive[last] != 0 || archive[last + 1] != 0) << key << " ends silent";
            // The last pair lines up with the pairs counted from the clip's start only if the
            // length is even.
            EXPECT_EQ(place->length % 2, 0) << key;
        } while (pos < parts.size());
    }
}

TEST_F(StartFolderSpeech, EverySpellingKeyHasAPieceList) {
    // The keys the spelling reader asks for, letter names, digits and signs.
    constexpr std::string_view keys[] = {
        "3а",        "3бъ",     "3въ",       "3гъ",       "3дъ",      "3жъ",       "3зъ",
        "3къ",       "3лъ",     "3мъ",       "3нъ",       "3пъ",      "3ръ",       "3съ",
        "3тъ",       "3фъ",     "3хъ",       "3цъ",       "3чъ",      "3шъ",       "3щъ",
        "3е",        "3и",      "3о",        "3у",        "3ъ",       "3ю",        "3я",
        "1и",        "кратко",  "1ер",       "малък",     "3ъй",      "3йо",       "3джъ",
        "3ждъ",      "3йе",     "3ий",       "3йъ",       "3лйъ",     "3нйъ",      "3кйъ",
        "3дзъ",      "3ей",     "3би",       "3си",       "3ди",      "3еф",       "3джи",
        "3ейч",      "3ай",     "3джей",     "3кей",      "3ел",      "3ем",       "3ен",
        "3оу",       "3пи",     "3кю",       "3ар",       "3ес",      "3ти",       "3ви",
        "дабъл",     "3екс",    "3уай",      "3зет",      "нула",     "едно",      "две",
        "три",       "четири",  "пет",       "шест",      "седем",    "осем",      "девет",
        "тире",      "точка",   "запетайка", "двоеточие", "и",        "запетая",   "маймунско",
        "наклонена", "черта",   "обратна",   "кавичка",   "апостроф", "ударение",  "1ъ",
        "диез",      "процент", "долар",     "отвесна",   "карета",   "амперсанд", "чук"};
    // Read once for all the keys. The lookups do not stop at the first failure, so one run names
    // every key that is missing.
    const auto lists = list_entries(alt_ / "b_english_ao82.txt");
    for (const std::string_view key : keys)
        EXPECT_NE(find_nocase(lists, test::cp(key)), nullptr) << key;
    // Here the key must also name a piece of set 8 directly, besides having a piece list.
    EXPECT_NE(find_nocase(list_entries(alt_ / "b_english_ao8.txt"), test::cp("чук")), nullptr);
}

// The keys the read-aloud rules read exactly, the number words and the day names of a date are
// all recorded; the readers of one key find their knocks and their short pause in set 3.
TEST_F(StartFolderSpeech, EveryFixedKeyNumberWordAndFallbackClipIsThere) {
    const auto lists = list_entries(alt_ / "b_english_ao82.txt");
    std::vector<std::string> keys;
    const std::string fixed = test::read_file(SLOVO_FIXED_KEYS);
    for (std::size_t at = 0, end = 0; at < fixed.size(); at = end + 1) {
        // Lines end in a bare newline here, unlike the lists; a carriage return would stay in the
        // key. For a last line without a newline, min turns "not found" into the size, and the
        // next step leaves the loop.
        end = std::min(fixed.find('\n', at), fixed.size());
        const std::string line = fixed.substr(at, end - at);
        if (!line.empty() && line[0] != '#') keys.push_back(test::cp(line));
    }
    // Keeps a missing or nearly empty key file from passing, as the loop below would then check
    // little more than the number words.
    EXPECT_GT(keys.size(), 60u);
    // The number tables go in without test::cp because they already hold the lists' encoding; the
    // literals and the key file are UTF-8 and need converting.
    for (const char* w : gl_number_units) keys.emplace_back(w);
    for (const char* w : gl_number_tens) keys.emplace_back(w);
    for (const char* w : gl_number_hundreds) keys.emplace_back(w);
    for (const char* w : gl_number_scales) keys.emplace_back(w);
    for (const char* w : gl_number_small_words) keys.emplace_back(w);
    for (const char* day : {"двайсети-първи", "двайсети-девети", "трийсети-първи"})
        keys.push_back(test::cp(day));
    for (const std::string& key : keys)
        EXPECT_NE(find_nocase(lists, key), nullptr) << test::u8_of_cp(key);
    // These three are clips of set 3 itself, not piece lists, so they are looked up in its own
    // index.
    const auto set3 = list_entries(alt_ / "b_english_ao3.txt");
    for (const char* clip : {".чук1", ".чук3", ".тт.оо02"})
        EXPECT_NE(find_nocase(set3, test::cp(clip)), nullptr) << clip;
}

}  // namespace
