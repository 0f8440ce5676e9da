// SPDX-License-Identifier: GPL-2.0-or-later
// The windows the word lookup writes into, as memory panes: the text window always, the info,
// machine-translation and vocabulary test windows and the Bulgarian-text window when a test opens
// them; and recorders in the lookup's hook table and in the slots of the check's table the
// English entry block calls.
#pragma once
#include "dictionary/lookup_hooks.h"
#include "engine/check_hooks.h"
#include "dictionary/selection_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/state.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "tests/dictionary/dictionary_fixture.h"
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
    check_hook = check_hook_standins();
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
        mask_while_printing() = ~0u;
        panes_.install();
        lookup_hook.GetCleanTokenAudio = [](platform::Pane* p) { record("audio", p, ""); };
        // The English entry block: "entry0", or "entry1" when it also asks for the corpus data
        // of a word the dictionary lacks; it writes "entry of <key>" where it begins.
        check_hook.PrintH_Triple = [](platform::Pane* p, std::string_view k) {
            if (p != nullptr) mask_while_printing() = p->event_mask();
            record("entry0", p, k);
            if (p != nullptr) p->replace_selection(u"entry of " + cp1251_to_utf16(k), false);
        };
        check_hook.print_corpus_data_Double = [](platform::Pane* p, std::string_view k, bool) {
            if (!calls().empty() && calls().back() == hook_call{"entry0", p, u8_of_cp(k)})
                calls().back().name = "entry1";
        };
        lookup_hook.search_EN_in_bulk = [](std::string_view w, const citation_panes& c,
                                           std::string_view, std::string_view, std::uint32_t) {
            record("citations", c.output, w);
            return 0;
        };
        lookup_hook.search_BG_in_bulk = [](std::string_view w, const citation_panes& c,
                                           std::string_view, std::uint32_t) {
            record("bg citations", c.output, w);
            return 0;
        };
    }
    void TearDown() override {
        sen_rewind(sen_right);
        StateTest::TearDown();
    }

    static std::vector<hook_call>& calls() {
        static std::vector<hook_call> c;
        return c;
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

    // The windows the test opened, as the lookup is given them.
    static lookup_windows windows() {
        lookup_windows w =
            text_window_lookup(hBig, hBigReRight, hBigReLeft, hBigReBot, hBigLabel, hBigLabelUp);
        w.echoes = handle_echoes();
        w.info = hInfo;
        w.info_top = hInfoReTop;
        w.info_bottom = hInfoReBot;
        w.machine = hMachine;
        w.machine_pane = hMachineRe;
        w.test = hTest;
        w.test_left = hTestReLeft;
        w.test_bottom = hTestReBot;
        w.test_label = hTestLabelBot;
        w.bulgarian_text = hBgText;
        w.bulgarian_text_pane = hBgTextRe;
        w.bulgarian_tokens_empty = sen_floor2 != nullptr && sen_nd2 == sen_floor2;
        return w;
    }
    // Which of those panes the selection is in.
    static LookupSource source_of(const platform::Pane* pane) {
        if (pane == hBigReRight) return LookupSource::text_right;
        if (pane == hBigReLeft) return LookupSource::text_left;
        if (pane == hBigReBot) return LookupSource::text_bottom;
        if (pane != nullptr && pane == hInfoReTop) return LookupSource::info_top;
        if (pane != nullptr && pane == hInfoReBot) return LookupSource::info_bottom;
        if (pane != nullptr && pane == hMachineRe) return LookupSource::machine;
        if (pane != nullptr && pane == hTestReLeft) return LookupSource::test_left;
        if (pane != nullptr && pane == hTestReTop) return LookupSource::test_top;
        if (pane != nullptr && pane == hTestReWord) return LookupSource::test_word;
        if (pane != nullptr && pane == hBgTextRe) return LookupSource::bulgarian_text;
        if (hTest != nullptr && pane != nullptr && pane->parent() == hTest)
            return LookupSource::test_other;
        return LookupSource::other;
    }
    // The user selects start..end in the pane and the lookup runs.
    static void select(platform::MemoryPane& pane, std::int32_t start, std::int32_t end) {
        pane.set_selection(start, end);
        look_up_selection(&pane, source_of(&pane), windows());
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
