// SPDX-License-Identifier: GPL-2.0-or-later
// tests/engine/engine_fixture.h: the text window's and the dictionary window's panes in memory,
// and a fixture that starts every engine test from a fresh run with the character tables built.
#pragma once
#include "engine/full_check.h"
#include "engine/reporters.h"
#include "engine/state.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "session/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/run_count.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

// A fresh run of the session and the engine, for the tests that start the real program.
inline void reset_session_and_engine() {
    reset_session_state();
    reset_engine_state();
}

// The context a reporter of the punctuation phase gets: the tokens of the last run, reporting into
// `out` and marking in `src`.
inline reporter_context context_over_tokens(platform::Pane* out, platform::Pane* src) {
    reporter_context ctx;
    ctx.first = tok_floor;
    ctx.end = tok_end;
    ctx.out = out;
    ctx.src = src;
    return ctx;
}

// The program started without windows in the start folder the build assembles, from a fresh
// run's state; the current folder comes back afterwards.
class RealStartTest : public StateTest<reset_session_and_engine> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = std::filesystem::current_path();
        std::filesystem::current_path(SLOVO_START_FOLDER);
        test::pass_the_update_question(std::filesystem::path(SLOVO_START_FOLDER) / "alt");
        start_without_windows();
    }
    void TearDown() override {
        std::filesystem::current_path(outer_);
        StateTest::TearDown();
    }

private:
    std::filesystem::path outer_;
};

// The real start folder with the text window's panes in memory: the context a reporter of the
// punctuation phase gets for a text tokenised as a check of the text window tokenises it.
class RealReporterTest : public RealStartTest {
protected:
    // Tokenises the UTF-8 text and empties the report pane.
    reporter_context context(std::string_view utf8) {
        source_.set_text(u16(utf8));
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 1, "", text_pane_);
        report_.set_text(u"");
        return context_over_tokens(&report_, &source_);
    }

    platform::Window window_;
    platform::MemoryPane source_{&window_, 1171};
    platform::MemoryPane report_{&window_, 1170};
    const check_windows text_pane_{.source = check_source::text_pane};
};

// Enough records for every test's text and quick to make.
inline constexpr int TEST_MAX_WORDS = 5'000;

class EngineTest : public StateTest<reset_engine_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        prepare();
    }

    // A fresh run's state, the tables built and the windows made.
    void fresh_run() {
        reset_engine_state();
        platform::memory_backend().reset();
        prepare();
    }

    void prepare() {
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        set_option("MAX_WORDS_IN_FILE", TEST_MAX_WORDS);
        set_gmake4_limits();
        respond_token = 10'000;
        hMain = &main_;
        hAdd = &main_;
        hBig = &big_;
        hBigReRight = &right;
        hBigReLeft = &left;
        hBigReBot = &bottom;
        hBigLabel = &status;
        hAddReShort = &lookup;
        hAddReShortCopy = &lookup_copy;
        windows = {};
        windows.owner = &main_;
        windows.status = &status;
        windows.unicode_label = &upper;
        windows.bottom = &bottom;
        windows.colouring_box = &colouring;
        windows.saved = &saved;
        windows.short3 = &short3;
    }

    // The windows of a run from the pane, as the windows would give them: the source told by
    // the pane, the lookup box's sentence box and the main window as they stand.
    check_windows windows_for(const platform::Pane& src) const {
        check_windows w = windows;
        w.source = &src == &right         ? check_source::text_pane
                   : &src == &lookup      ? check_source::lookup_box
                   : &src == &lookup_copy ? check_source::lookup_copy
                                          : check_source::other;
        w.sentences = sentence.checked();
        w.listing = main_.visible();
        return w;
    }

    // Sets the pane's text (UTF-8 in).
    static void put(platform::MemoryPane& pane, std::string_view utf8) { pane.set_text(u16(utf8)); }

    // A run of the engine on the pane's text: tokenise only, a stressed-text pass into out, or a
    // full check reporting into the left pane.
    // What the run left to the windows is kept in `outcome`.
    void tokenise(platform::Pane& src) {
        outcome = translate_text(&src, &left, &label, buffer, 0, nullptr, nullptr, 1, "",
                                 windows_for(src));
    }
    void stress_pass(platform::Pane& src, std::string& out) {
        outcome = translate_text(&src, &left, &label, buffer, 0, nullptr, &out, 0, "debug_stress1",
                                 windows_for(src));
    }
    void full_check(platform::Pane& src, std::u16string* textW = nullptr) {
        outcome =
            translate_text(&src, &left, &label, buffer, 0, textW, nullptr, 0, "", windows_for(src));
    }

    // Tokenises the pane's text (UTF-8 in) and empties the left pane: the context a reporter of
    // the punctuation phase gets, reporting into the left pane.
    reporter_context tokenised_context(platform::MemoryPane& src, std::string_view utf8) {
        put(src, utf8);
        tokenise(src);
        left.set_text(u"");
        reporter_context ctx = context_over_tokens(&left, &src);
        ctx.source = windows_for(src).source;
        return ctx;
    }

    // The stored tokens of the array the last run filled, separator and word in UTF-8.
    static std::vector<std::pair<std::string, std::string>> stored() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const sen_rec* r = tok_floor; r != tok_end; ++r)
            out.emplace_back(u8_of_cp(r->sep), u8_of_cp(r->word));
        return out;
    }
    // The words of the stored tokens, without the empty word of a text's closing separator.
    static std::vector<std::string> stored_words() {
        std::vector<std::string> out;
        for (const auto& [sep, word] : stored())
            if (!word.empty()) out.push_back(word);
        return out;
    }

    platform::Window main_;
    platform::Window big_;
    platform::MemoryPane right{&big_, 1171};
    platform::MemoryPane left{&big_, 1170};
    platform::MemoryPane bottom{&big_, 1173};
    platform::Window status{&big_, 1179};
    platform::Window upper{&big_, 1276};
    platform::Window colouring{&big_, 1300};
    platform::Window label;
    platform::MemoryPane lookup{&main_, 1001};
    platform::MemoryPane lookup_copy{&main_, 1002};
    platform::MemoryPane saved{&main_, 1003};
    platform::MemoryPane short3{&main_, 1004};
    platform::Window sentence{&main_, 1005};
    platform::MemoryPane other;  // a pane of no window the engine knows: the small array
    std::string buffer;
    check_windows windows;  // the panes around every run; windows_for adds the source
    check_outcome outcome;  // of the last run
};

// The phases of a full check up to its end and its lookup, without the word lists and the
// punctuation phase, whose reports the end phase's tests do not look at.
class EndPhaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        install_full_check();
        gl_full_check_phases.phase_E = nullptr;
        gl_full_check_phases.phase_F = nullptr;
    }
};

}  // namespace test
