// SPDX-License-Identifier: GPL-2.0-or-later
// The batch tools reach the speech output through their hooks once start-up fills them.
#include "session/speech_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/temp_folder.h"
#include "tools/book_results.h"
#include "tools/folder_tools.h"

namespace {

using SpeechHooks = test::StateTest<reset_session_state>;

TEST_F(SpeechHooks, TheToolsGetTheNameCodeAndTheTrimming) {
    EXPECT_EQ(make_alias9(147), "");
    install_speech_hooks();
    EXPECT_EQ(make_alias9(147), "01");
    EXPECT_EQ(make_alias9(0), "0");

    const test::TempFolder work("speech_hooks");
    std::filesystem::current_path(work.path());
    // 16 bytes up to "fmt ", 22 filler bytes, the 4-byte chunk name and a 4-byte size make 46. The
    // explicit length 16 keeps the zero bytes, which would otherwise end the literal.
    const std::string head = std::string("RIFF\x08\0\0\0WAVEfmt ", 16) + std::string(22, '\x01') +
                             "data" + std::string(4, '\0');
    ASSERT_EQ(head.size(), 46u);
    test::write_file("in.wav", head + std::string("\0\0\x07\0\0\0", 6));
    audio_trim_zeros("in.wav", "out", nullptr);
    const std::string out = test::read_file("out/in.wav");
    ASSERT_EQ(out.size(), 48u);
    // Of the samples 0, 7, 0 only the 7 is left, as 2 bytes after the 46 of the header.
    EXPECT_EQ(out.substr(46), std::string("\x07\0", 2));
    // Both sizes are rewritten: the data size at 42 to 2, the RIFF size at 4 to 48 - 8 = 40.
    EXPECT_EQ(out[42], 2);
    EXPECT_EQ(out[4], 40);

    reset_session_state();
    EXPECT_EQ(make_alias9(147), "");
}

}  // namespace
