// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speech/pronounce_fixture.h: a data folder with small audio sets whose index values are
// masked as the shipped ones, the lists the pronunciation reads, and the output folder's files.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/run_counter.h"
#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "speech/audio.h"
#include "speech/audio_masks.h"
#include "speech/clips.h"
#include "speech/piece_list.h"
#include "speech/pronounce.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/mini_corpus.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace test {

namespace fs = std::filesystem;

// The speech layer is reset before the foundation layer it stands on. PronounceTest passes this
// function to StateTest as its template argument.
inline void reset_speech_and_below() {
    reset_speech_state();
    reset_foundation_state();
}

using Clips = std::vector<std::pair<std::string, std::string>>;

// Set `set` of the data folder: its archive of the clips back to back, and its index list (keys
// Windows-1251) installed from `list`.
inline void install_audio_set(const fs::path& data, int set, const Clips& clips, TestList& list) {
    std::string archive;
    list = {};
    for (const auto& [key, bytes] : clips) {
        // The entry is added before the clip joins the archive, because the archive's length at
        // that moment is the clip's offset: clips of 10 and 4 bytes are entered with offsets 0 and
        // 10.
        list.add(key, masked_ao_index_value(key, archive.size(),
                                            static_cast<std::int64_t>(bytes.size())));
        archive += bytes;
    }
    fs::create_directories(data / ("audio" + std::to_string(set)));
    write_file(data / ("audio" + std::to_string(set)) / "audio", archive);
    // The list numbers of the sets must follow one another, since set 3 is installed at
    // LIST_B_ENGLISH_AO0 + 3.
    list.install(descriptor(LIST_B_ENGLISH_AO0 + set));
    // Drops the handle held for this set's archive, so that a test installing the set a second
    // time is not served from the file opened before.
    gl_audio_fl[static_cast<std::size_t>(set)].reset();
}

class PronounceTest : public StateTest<reset_speech_and_below> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        set_data_folder(folder_.path() / "alt");
        gl_say_word = 1;
        gl_AUDIO_NOLATIN = 1;
        gl_AUDIO_DIGITS_ONLY = 1;
        gl_AUDIO_OGG_WORD_ONLY = 1;
        gl_audio_index = 1;
        dir_PlayerExeA = "/usr/bin/ffplay";
        OP[OPT_PLAYER_OPTIONS].str = "-autoexit -nodisp";
    }
    // Moves out first, since a test may have left the working folder inside the temporary one.
    void TearDown() override {
        fs::current_path(folder_.outer());
        StateTest::TearDown();
    }

    // May be called again by a test that wants another path, but before audio_set, which writes
    // below data_. The working folder ends up outside the output folder, and
    // AnEnglishClipIsWrittenOnlyIntoTheOutputFolder counts on that.
    void set_data_folder(const fs::path& data) {
        data_ = data;
        fs::create_directories(data_);
        dir_alt = data_.u16string();
        fs::current_path(folder_.outer());
    }
    fs::path data() const { return data_; }
    fs::path output() const { return data_ / "audio_opus"; }

    // The index list is kept in lists_, one per set, so `set` must be below gl_audio_fl_ct.
    void audio_set(int set, const Clips& clips) {
        install_audio_set(data_, set, clips, lists_[static_cast<std::size_t>(set)]);
    }
    // The piece lists: each word's pieces, blank-separated (Windows-1251).
    void piece_lists(const std::vector<std::pair<std::string, std::string>>& words) {
        pieces_ = {};
        for (const auto& [word, parts] : words) {
            std::string packed;
            compress_audio_parts(parts, packed);
            pieces_.add(word, packed);
        }
        pieces_.install(descriptor(LIST_B_ENGLISH_AO82));
    }
    // Any other list of b_glob, lines in UTF-8.
    void list(int number,
              std::initializer_list<std::pair<const char*, std::optional<const char*>>> lines) {
        // A second call with the same number replaces the lines of the first.
        TestList& l = other_[number];
        l = TestList(lines);
        l.install(descriptor(number));
    }

    // A file that does not exist reads as "(none)", so an expected "" proves that an empty file
    // was written.
    std::string output_file(const fs::path& name) const {
        return fs::exists(output() / name) ? read_file(output() / name) : std::string("(none)");
    }
    static const std::vector<platform::ProcessRequest>& processes() { return mem().processes(); }

    TempFolder folder_{"pronounce"};
    fs::path data_;
    std::array<TestList, gl_audio_fl_ct> lists_;
    TestList pieces_;
    std::map<int, TestList> other_;
    MiniCorpus corpus_;
};

}  // namespace test
