// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speech/pieces_fixture.h: a data folder with a small set 8 (archive, b_english_ao8 with real
// masks, b_english_ao82 with packed piece lists) and an open WAV output whose bytes a test reads
// back.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/run_state.h"
#include "foundation/files/run_counter.h"
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "speech/audio.h"
#include "speech/audio_masks.h"
#include "speech/piece_list.h"
#include "speech/pieces.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace test {

inline void reset_pieces_state() {
    reset_speech_state();
    reset_foundation_state();
}

class PiecesTest : public StateTest<reset_pieces_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        sort_fixed_lists();
        init_ascii_LETTERS_arrays(charset_settings{});
        dir_alt = data_.path().u16string();
        std::filesystem::current_path(data_.outer());
        output_ = data_.path() / "out.raw";
        gl_fl_audio8.reset(std::fopen(output_.c_str(), "w+b"));
        gl_len_audio8 = 0;
        gl_fg_wav7 = 1;  // as start-up sets it
    }

    // A piece of set 8: `size` bytes of `fill` under the name (at most 3 ASCII characters).
    void piece(const std::string& name, std::size_t size, char fill) {
        pieces_.emplace_back(
            name, masked_ao_index_value(name, archive_.size(), static_cast<std::int64_t>(size)));
        archive_.append(size, fill);
    }
    // A key (UTF-8) of b_english_ao82 made of these pieces, parted by blanks.
    void key(const char* utf8, const std::string& names) {
        std::string packed;
        compress_audio_parts(names, packed);
        keys_.emplace_back(cp(utf8), packed);
    }
    // Writes the archive and installs both lists.
    void install() {
        std::filesystem::create_directories(data_.path() / "audio8");
        write_file(data_.path() / "audio8" / "audio", archive_);
        list87_ = {};
        for (auto& [k, v] : pieces_) list87_.add(k, v);
        list87_.install(descriptor(LIST_B_ENGLISH_AO8));
        list88_ = {};
        for (auto& [k, v] : keys_) list88_.add(k, v);
        list88_.install(descriptor(LIST_B_ENGLISH_AO82));
    }

    // The bytes appended to the WAV output so far.
    std::string written() const {
        std::fflush(gl_fl_audio8.get());
        return read_file(output_);
    }

    static std::vector<std::u16string> box_texts() {
        std::vector<std::u16string> texts;
        for (const platform::MessageBoxRecord& b : boxes()) texts.push_back(b.text);
        return texts;
    }

    TempFolder data_{"pieces"};
    std::filesystem::path output_;
    std::string archive_;
    std::vector<std::pair<std::string, std::string>> pieces_;
    std::vector<std::pair<std::string, std::string>> keys_;
    TestList list87_;
    TestList list88_;
};

}  // namespace test
