// SPDX-License-Identifier: GPL-2.0-or-later
// tests/dictionary/dictionary_fixture.h: small dictionary lists installed in the store, memory
// panes standing in for the main window's panes, and the pane's runs of one colour.
#pragma once
#include "dictionary/entry_writers.h"
#include "dictionary/state.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_pane.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace test {

// The panes the displays echo into: those the test made the windows' handles.
inline entry_echoes handle_echoes() {
    entry_echoes e;
    e.short3 = hAddReShort3;
    e.long_pane = hAddReLong;
    e.bulgarian = hAddReBg;
    e.update_after_add = hAddUpdateDefAfterAdd;
    e.live = hLiveRe;
    e.info = hInfo;
    e.info_top = hInfoReTop;
    e.info_bottom = hInfoReBot;
    return e;
}

class DictionaryTest : public StateTest<reset_dictionary_state> {
protected:
    using Lines = std::initializer_list<std::pair<const char*, std::optional<const char*>>>;

    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        gl_PRINT_RANK_IN_ONELINE = 1;
        gl_MAX_DEFINITION_LENGTH = 8000;
        OP[OPT_LOAD_B_CORPUS].value = 1;
        OP[OPT_HIDE_MARKERS].value = 1;
    }
    void TearDown() override {
        for (platform::Pane** handle :
             {&hAddReShort3, &hAddReBg, &hAddReLong, &hAddReHyphen, &hInfoReTop, &hLiveRe})
            *handle = nullptr;
        hInfo = nullptr;
        hAddUpdateDefAfterAdd = nullptr;
        StateTest::TearDown();
    }

    // The lists the displays read, each replaced whole by the lines given (UTF-8).
    void en_bg(Lines lines) { install(b_glob[LIST_B_EN_BG], lines); }
    void english(Lines lines) { install(m_glob[LIST_WL_ENGLISH], lines); }
    void english2(Lines lines) { install(m_glob[LIST_WL_ENGLISH2], lines); }
    void deleted(Lines lines) { install(b_glob[LIST_B_ENGLISH_DELETED], lines); }
    void corpus(Lines lines) { install(b_glob[LIST_B_CORPUS], lines); }
    void bulgarian(Lines lines) { install(b_glob[LIST_B_BULGARIAN], lines); }
    void fixed_stems(Lines lines) { install(b_glob[LIST_B_OSPD_DEFS_FIXED_STEMS], lines); }
    // A corpus set by its file name ("hard", "hard3").
    void set(std::string_view name, Lines lines) {
        for (int n = 0; n < C_GLOB_CT; ++n)
            if (c_glob[static_cast<std::size_t>(n)].name == name) {
                install(c_glob[static_cast<std::size_t>(n)], lines);
                return;
            }
        ADD_FAILURE() << "no set " << name;
    }

    // The pane's text in UTF-8, each line end "\n".
    static std::string text_of(const platform::Pane& pane) {
        std::string text = u8(pane.text());
        for (char& c : text)
            if (c == '\r') c = '\n';
        return text;
    }

    platform::Window window;

private:
    template <class Desc>
    void install(Desc& d, Lines lines) {
        TestList& list = lists_[static_cast<void*>(&d)];
        list = TestList(lines);
        list.install(d);
    }
    std::map<void*, TestList> lists_;
};

}  // namespace test
