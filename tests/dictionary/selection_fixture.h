// SPDX-License-Identifier: GPL-2.0-or-later
// The windows the word lookup writes into, as memory panes: the text window always, the info,
// machine-translation and vocabulary test windows and the Bulgarian-text window when a test opens
// them; and a recorder in every slot of the lookup's hook table.
#pragma once
#include "dictionary/lookup_hooks.h"
#include "dictionary/selection_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/state.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/text_window_panes.h"
#include "tests/support/token_filler.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

inline void reset_lookup_test_state() {
    reset_foundation_state();
    reset_selection_lookup();
}

// One call of a hook: its name, the pane it was given and the word (UTF-8).
struct hook_call {
    std::string name;
    const platform::Pane* pane;
    std::string word;
    bool operator==(const hook_call&) const = default;
};

class SelectionTest : public StateTest<reset_lookup_test_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays();
        calls().clear();
        article_shown() = 0;
        mask_while_printing() = ~0u;
        panes_.install();
        lookup_hook.GetCleanTokenAudio = [](platform::Pane* p) { record("audio", p, ""); };
        lookup_hook.print_EN_detailed = [](platform::Pane* p, std::string_view k, int flag) {
            if (p != nullptr) mask_while_printing() = p->event_mask();
            record("entry" + std::to_string(flag), p, k);
            if (p != nullptr) p->replace_selection(u"entry of " + cp1251_to_utf16(k), false);
        };
        lookup_hook.print_in_info = [](std::string_view k) { record("info", nullptr, k); };
        lookup_hook.print_English_definition = [](platform::Pane* p, std::string_view k, int) {
            record("definition", p, k);
        };
        lookup_hook.rtf_word = [](platform::Pane* p, std::string_view k) {
            record("article", p, k);
            return article_shown();
        };
        lookup_hook.search_EN_in_bulk = [](std::string_view w, platform::Pane* p, std::string_view,
                                           std::string_view, std::uint32_t) {
            record("citations", p, w);
            return 0;
        };
        lookup_hook.print_bulgarian_blocks = [](std::string_view k, platform::Pane*,
                                                platform::Pane* primary, platform::Pane*,
                                                bool) { record("bulgarian", primary, k); };
    }
    void TearDown() override {
        sen_rewind(sen_right);
        StateTest::TearDown();
    }

    static std::vector<hook_call>& calls() {
        static std::vector<hook_call> c;
        return c;
    }
    static int& article_shown() {
        static int shown = 0;
        return shown;
    }
    static std::uint32_t& mask_while_printing() {
        static std::uint32_t m = 0;
        return m;
    }
    static void record(std::string name, const platform::Pane* pane, std::string_view word) {
        calls().push_back({std::move(name), pane, u8_of_cp(word)});
    }
    static long count_calls(std::string_view name) {
        long n = 0;
        for (const hook_call& c : calls()) n += c.name == name ? 1 : 0;
        return n;
    }
    static std::vector<std::string> call_names() {
        std::vector<std::string> names;
        for (const hook_call& c : calls()) names.push_back(c.name);
        return names;
    }

    // The info window with its two panes.
    void open_info() {
        info_ = std::make_unique<platform::Window>();
        info_top_ = std::make_unique<platform::MemoryPane>(info_.get(), 1279);
        info_bot_ = std::make_unique<platform::MemoryPane>(info_.get(), 1280);
        hInfo = info_.get();
        hInfoReTop = info_top_.get();
        hInfoReBot = info_bot_.get();
    }
    // The machine-translation window: its pane and its label of counts.
    void open_machine() {
        machine_ = std::make_unique<platform::Window>();
        machine_pane_ = std::make_unique<platform::MemoryPane>(machine_.get(), 1277);
        machine_label_ =
            std::make_unique<platform::Window>(machine_.get(), 1298, platform::Kind::label);
        hMachine = machine_.get();
        hMachineRe = machine_pane_.get();
    }
    // The vocabulary test window with its four panes.
    void open_test_window() {
        test_ = std::make_unique<platform::Window>();
        for (auto& p : test_panes_) p = std::make_unique<platform::MemoryPane>(test_.get());
        hTest = test_.get();
        hTestReLeft = test_panes_[0].get();
        hTestReTop = test_panes_[1].get();
        hTestReBot = test_panes_[2].get();
        hTestReWord = test_panes_[3].get();
    }
    // The Bulgarian-text window with its pane.
    void open_bg_text() {
        bg_ = std::make_unique<platform::Window>();
        bg_pane_ = std::make_unique<platform::MemoryPane>(bg_.get(), 1303);
        hBgText = bg_.get();
        hBgTextRe = bg_pane_.get();
    }

    // The text in the right pane, its token array filled as the check fills it.
    void right_text(std::string_view utf8) {
        OP[OPT_MAX_WORDS_IN_FILE].value = 300'000;
        smakeR();
        const std::string text = cp(utf8);
        right.set_text(cp1251_to_utf16(text));
        put_text(sen_right, text);
    }

    // The user selects start..end in the pane and the lookup runs.
    static void select(platform::MemoryPane& pane, std::int32_t start, std::int32_t end) {
        pane.set_selection(start, end);
        GetCleanToken(&pane, 7);
    }
    // Selects the first occurrence of the UTF-8 text in the pane.
    static void select_text(platform::MemoryPane& pane, std::string_view utf8) {
        const std::u16string t = u16(utf8);
        const auto at = static_cast<std::int32_t>(pane.text().find(t));
        ASSERT_GE(at, 0) << utf8;
        select(pane, at, at + static_cast<std::int32_t>(t.size()));
    }

    text_window_panes panes_;
    platform::MemoryPane& right = panes_.right;
    platform::MemoryPane& left = panes_.left;
    platform::MemoryPane& bottom = panes_.bottom;
    platform::Window& status = panes_.status;
    platform::Window& lab2 = panes_.lab2;
    std::unique_ptr<platform::Window> info_;
    std::unique_ptr<platform::MemoryPane> info_top_, info_bot_;
    std::unique_ptr<platform::Window> machine_;
    std::unique_ptr<platform::MemoryPane> machine_pane_;
    std::unique_ptr<platform::Window> machine_label_;
    std::unique_ptr<platform::Window> test_;
    std::unique_ptr<platform::MemoryPane> test_panes_[4];
    std::unique_ptr<platform::Window> bg_;
    std::unique_ptr<platform::MemoryPane> bg_pane_;
};

}  // namespace test
