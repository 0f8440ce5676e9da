// SPDX-License-Identifier: GPL-2.0-or-later
// The audio sets on a fixture data folder: archives opened at start and on demand, index values
// unmasked, clips cut out of files and out of the in-memory set 8.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/run_counter.h"
#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "platform/message_box.h"
#include "speech/audio.h"
#include "speech/audio_masks.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace {

namespace fs = std::filesystem;

void reset_speech_and_foundation() {
    reset_speech_state();
    reset_foundation_state();
}

class AudioSets : public test::StateTest<reset_speech_and_foundation> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = data_.path().u16string();
        fs::current_path(data_.outer());
    }

    fs::path set_folder(int set) const { return data_.path() / ("audio" + std::to_string(set)); }

    // The archive of the set: its folder and its "audio" file holding these bytes.
    void archive(int set, std::string_view bytes) {
        fs::create_directories(set_folder(set));
        test::write_file(set_folder(set) / "audio", bytes);
    }

    // Index list of the set; keys and values in Windows-1251.
    void index(int set, std::vector<std::pair<std::string, std::string>> lines) {
        test::TestList& list = lists_[static_cast<std::size_t>(set)];
        list = {};
        for (auto& [key, value] : lines) list.add(key, value);
        list.install(descriptor(LIST_B_ENGLISH_AO0 + set));
    }
    void index_without_value(int set, std::string key) {
        test::TestList& list = lists_[static_cast<std::size_t>(set)];
        list = {};
        list.add(std::move(key), std::nullopt);
        list.install(descriptor(LIST_B_ENGLISH_AO0 + set));
    }

    static std::vector<std::u16string> box_texts() {
        std::vector<std::u16string> texts;
        for (const platform::MessageBoxRecord& b : boxes()) texts.push_back(b.text);
        return texts;
    }

    test::TempFolder data_{"audio_sets"};
    std::array<test::TestList, gl_audio_fl_ct> lists_;
};

// The stored form is part of the shipped data: the fixed amounts must not drift between the tool
// that writes index lists and the readers.
TEST_F(AudioSets, AValueWrittenWithTheShippedAmountsUnmasks) {
    // "ab": byte sum 195, last byte 98; offset 10 + 7,340,033 + 131 * 195, length 4 + 98 + 195 -
    // 1,021.
    const auto place = unmask_ao_index_value("ab", "7365588 -724");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->offset, 10u);
    EXPECT_EQ(place->length, 4);
}

TEST_F(AudioSets, IndexValuesUnmaskOrAreBroken) {
    const struct {
        const char* name;
        std::string value;
        bool good;
        std::uint64_t offset;
        std::int64_t length;
    } cases[] = {
        {"plain", masked_ao_index_value("key", 123, 45), true, 123, 45},
        {"extra text after the length", masked_ao_index_value("key", 7, 8) + " tail", true, 7, 8},
        {"offset above 4 GiB", masked_ao_index_value("key", 5ull << 30, 96'000), true, 5ull << 30,
         96'000},
        {"no blank", std::to_string(mask_audio_offset(1, "key")), false, 0, 0},
        {"empty", "", false, 0, 0},
        {"length below zero once unmasked",
         masked_ao_index_value("key", 0, 0).substr(0, 8) + " -5000", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = unmask_ao_index_value("key", c.value);
        ASSERT_EQ(place.has_value(), c.good);
        if (!c.good) continue;
        EXPECT_EQ(place->offset, c.offset);
        EXPECT_EQ(place->length, c.length);
    }
}

TEST_F(AudioSets, AKeyDifferingOnlyInCaseUnmasksWithTheStoredKey) {
    archive(0, "0123456789abcdef");
    index(0, {{"Run", masked_ao_index_value("Run", 4, 6)}});
    std::string clip = "XY";
    EXPECT_EQ(audio_to_buffer("run", LIST_B_ENGLISH_AO0, clip), 6);
    EXPECT_EQ(clip, "XY456789") << "appended after what the buffer held";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(fs::current_path(), data_.outer());

    // Cyrillic keys: the bytes are Windows-1251, each counted from 0 to 255.
    const std::string word = test::cp("Дума");
    archive(8, "..........PIECE...");
    index(8, {{word, masked_ao_index_value(word, 10, 5)}});
    clip.clear();
    EXPECT_EQ(audio_to_buffer(test::cp("дума"), LIST_B_ENGLISH_AO8, clip), 5);
    EXPECT_EQ(clip, "PIECE");
}

TEST_F(AudioSets, WhatIsNotThereGivesMinusOneAndAppendsNothing) {
    archive(1, "abcdef");
    index(1, {{"one", masked_ao_index_value("one", 0, 3)}});
    std::string clip = "kept";
    const struct {
        const char* name;
        const char* key;
        int list;
    } cases[] = {
        {"absent key", "two", LIST_B_ENGLISH_AO1},
        {"set with an empty index list", "one", LIST_B_ENGLISH_AO2},
        {"the piece lists are no set", "one", LIST_B_ENGLISH_AO82},
        {"a list below the sets", "one", LIST_B_ENGLISH_AO0 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(audio_to_buffer(c.key, c.list, clip), -1);
        EXPECT_EQ(clip, "kept");
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(gl_audio_fl[2]) << "a set without entries is never opened";
}

TEST_F(AudioSets, ABrokenValueSaysBrokenFile) {
    archive(0, "abcdef");
    for (const bool without_value : {false, true}) {
        SCOPED_TRACE(without_value ? "no value" : "no blank");
        platform::memory_backend().reset();
        if (without_value)
            index_without_value(0, "word");
        else
            index(0, {{"word", "12345"}});
        std::string clip;
        EXPECT_EQ(audio_to_buffer("word", LIST_B_ENGLISH_AO0, clip), -1);
        EXPECT_TRUE(clip.empty());
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], u"Broken File", nullptr);
        EXPECT_EQ(fs::current_path(), data_.outer());
    }
}

TEST_F(AudioSets, ClipsOfNoLengthAndPastTheEnd) {
    archive(0, "abcdef");
    index(0, {{"empty", masked_ao_index_value("empty", 2, 0)},
              {"short", masked_ao_index_value("short", 4, 5)},
              {"beyond", masked_ao_index_value("beyond", 100, 3)}});
    std::string clip = "=";
    EXPECT_EQ(audio_to_buffer("empty", LIST_B_ENGLISH_AO0, clip), 0);
    EXPECT_EQ(clip, "=");
    // The archive ends inside the clip: the index's length still comes back, and nothing of an
    // earlier clip reaches the WAV: the rest is silence.
    EXPECT_EQ(audio_to_buffer("short", LIST_B_ENGLISH_AO0, clip), 5);
    EXPECT_EQ(clip, std::string("=ef\0\0\0", 6));
    EXPECT_EQ(audio_to_buffer("beyond", LIST_B_ENGLISH_AO0, clip), 3);
    EXPECT_EQ(clip, std::string("=ef\0\0\0\0\0\0", 9));
    // A read that ran off the end leaves the archive fit for the next clip.
    clip.clear();
    index(0, {{"again", masked_ao_index_value("again", 1, 2)}});
    EXPECT_EQ(audio_to_buffer("again", LIST_B_ENGLISH_AO0, clip), 2);
    EXPECT_EQ(clip, "bc");
}

TEST_F(AudioSets, AClipAtFiveGibibytesOfASparseArchiveReadsBack) {
    constexpr std::uint64_t at = 5ull << 30;
    fs::create_directories(set_folder(3));
    {
        std::FILE* f = std::fopen((set_folder(3) / "audio").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fseeko(f, static_cast<off_t>(at), SEEK_SET), 0);
        std::fputs("far away", f);
        std::fclose(f);
    }
    index(3, {{"17", masked_ao_index_value("17", at + 4, 4)}});
    std::string clip;
    EXPECT_EQ(audio_to_buffer("17", LIST_B_ENGLISH_AO3, clip), 4);
    EXPECT_EQ(clip, "away");
}

TEST_F(AudioSets, SetEightComesFromMemoryWhenLoadedOtherSetsFromTheirFiles) {
    archive(8, "file-piece");
    archive(0, "file-clip");
    index(8,
          {{"p", masked_ao_index_value("p", 0, 4)}, {"tail", masked_ao_index_value("tail", 8, 6)}});
    index(0, {{"c", masked_ao_index_value("c", 5, 4)}});
    gl_BIG8 = "MEMORYPIECE";
    std::string clip;
    EXPECT_EQ(audio_to_buffer("p", LIST_B_ENGLISH_AO8, clip), 4);
    EXPECT_EQ(clip, "MEMO");
    clip.clear();
    EXPECT_EQ(audio_to_buffer("c", LIST_B_ENGLISH_AO0, clip), 4);
    EXPECT_EQ(clip, "clip");
    // An entry past the end of the memory copy: what lies inside, then silence.
    clip.clear();
    EXPECT_EQ(audio_to_buffer("tail", LIST_B_ENGLISH_AO8, clip), 6);
    EXPECT_EQ(clip, std::string("ECE\0\0\0", 6));
}

TEST_F(AudioSets, StartOpensTheLoadedSetsAndNamesAMissingFolderOnce) {
    archive(0, "zero");
    fs::create_directories(set_folder(1));  // a folder without its archive: no word at start
    index(0, {{"a", masked_ao_index_value("a", 0, 1)}});
    index(1, {{"b", masked_ao_index_value("b", 0, 1)}});
    index(3, {{"1", masked_ao_index_value("1", 0, 1)}});
    archive(4, "four");  // its index list is empty: not opened
    open_audio_files_now();
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Папката ./audio3 липсва!", nullptr);
    EXPECT_TRUE(gl_audio_fl[0]);
    EXPECT_FALSE(gl_audio_fl[1]);
    EXPECT_FALSE(gl_audio_fl[3]);
    EXPECT_FALSE(gl_audio_fl[4]);
    EXPECT_EQ(fs::current_path(), data_.outer());

    // Later uses try again: the missing folder is named again, the missing archive is quiet.
    std::string clip;
    EXPECT_EQ(audio_to_buffer("1", LIST_B_ENGLISH_AO3, clip), -1);
    ASSERT_EQ(boxes().size(), 2u);
    test::expect_error_box(boxes()[1], u"Липсва папката ./audio3", nullptr);
    EXPECT_EQ(audio_to_buffer("b", LIST_B_ENGLISH_AO1, clip), -1);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(clip.empty());

    // A folder made while the program runs is found on the next use.
    archive(3, "3");
    EXPECT_EQ(audio_to_buffer("1", LIST_B_ENGLISH_AO3, clip), 1);
    EXPECT_EQ(clip, "3");
    EXPECT_EQ(fs::current_path(), data_.outer());
}

}  // namespace
