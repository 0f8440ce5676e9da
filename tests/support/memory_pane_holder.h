// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/memory_pane_holder.h: an in-memory pane for the suites that run on both halves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_pane.h"

namespace test {

struct MemoryPaneTraits {
    struct Holder {
        platform::MemoryPane memory;
        platform::Pane& pane() { return memory; }
    };
    static void type(Holder& h, std::u16string_view text) { h.memory.user_types(text); }
    static void click(Holder& h, std::int32_t pos) { h.memory.user_clicks(pos); }
    static void double_click(Holder& h, std::int32_t pos) { h.memory.user_double_clicks(pos); }
    static void drop_files(Holder& h, const std::vector<std::u16string>& paths) {
        h.memory.user_drops_files(paths);
    }
};

}  // namespace test
