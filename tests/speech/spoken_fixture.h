// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speech/spoken_fixture.h: a fixture set 8 whose piece of each word is the word in angle
// brackets, and the words (and silences) read back from the WAV output in order.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/run_counter.h"
#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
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

using Words = std::vector<std::string>;

inline void reset_spoken_state() {
    reset_speech_state();
    reset_foundation_state();
}

// The longest tail the readers cut off a stored piece.
inline constexpr std::size_t kSilentTail = 1'920;

class SpokenWords : public StateTest<reset_spoken_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        dir_alt = data_.path().u16string();
        std::filesystem::current_path(data_.outer());
        set_gmake4_limits();
    }
    void TearDown() override {
        gl_fl_audio8.reset();
        StateTest::TearDown();
    }

    // Every word gets a piece list of one piece whose bytes are "<word>" and `tail` zero bytes;
    // the longest cut a reader makes of a stored piece, the default, lets the word always survive
    // the cut.
    void pieces(const Words& words_utf8, std::size_t tail = kSilentTail) {
        std::string archive;
        for (std::size_t i = 0; i < words_utf8.size(); ++i) {
            const std::string word = cp(words_utf8[i]);
            const std::string name = {static_cast<char>('A' + i / 26),
                                      static_cast<char>('A' + i % 26)};
            const std::string bytes = "<" + word + ">" + std::string(tail, '\0');
            set8_.add(name, masked_ao_index_value(name, archive.size(), bytes.size()));
            archive += bytes;
            std::string packed;
            compress_audio_parts(name, packed);
            lists88_.add(word, packed);
        }
        std::filesystem::create_directories(data_.path() / "audio8");
        write_file(data_.path() / "audio8" / "audio", archive);
        set8_.install(descriptor(LIST_B_ENGLISH_AO8));
        lists88_.install(descriptor(LIST_B_ENGLISH_AO82));
    }

    void open_wav() {
        wav_ = data_.path() / "out.wav";
        gl_fl_audio8.reset(std::fopen(wav_.c_str(), "wb"));
        ASSERT_TRUE(gl_fl_audio8);
        gl_len_audio8 = 0;
    }

    // The words whose pieces reached the WAV, in order (UTF-8); with silences, each run of zero
    // bytes is an entry too, written by silence().
    Words said(bool silences = false) {
        std::fflush(gl_fl_audio8.get());
        return said_in(read_file(wav_), silences);
    }
    static Words said_in(const std::string& bytes, bool silences) {
        Words words;
        for (std::size_t at = 0; at < bytes.size();) {
            if (bytes[at] == '\0') {
                const std::size_t end = std::min(bytes.find_first_not_of('\0', at), bytes.size());
                if (silences) words.push_back(silence(end - at));
                at = end;
                continue;
            }
            const std::size_t end = bytes.find('>', at);
            if (bytes[at] != '<' || end == std::string::npos) {
                words.push_back("? " + std::to_string(bytes.size() - at) + " other bytes");
                break;
            }
            words.push_back(u8_of_cp(bytes.substr(at + 1, end - at - 1)));
            at = end + 1;
        }
        return words;
    }
    static std::string silence(std::size_t bytes) {
        return "(" + std::to_string(bytes) + " zero bytes)";
    }
    static std::string units(unsigned n) { return silence(n * SILENCE_UNIT_BYTES); }

    TempFolder data_{"spoken"};
    TestList set8_;
    TestList lists88_;
    std::filesystem::path wav_;
};

}  // namespace test
