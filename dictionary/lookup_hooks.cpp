// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/lookup_hooks.h"

namespace {
void no_audio(platform::Pane*) {}
void no_transfer(platform::Pane*, std::string_view, bool) {}
void no_note(std::string_view) {}
void no_alignment(platform::Pane*) {}
void no_bg_article(std::string_view, platform::Pane*) {}
void no_bg_blocks(std::string_view, platform::Pane*, platform::Pane*, platform::Pane*, bool) {}
void no_block(platform::Pane*, std::string_view, int) {}
void no_info(std::string_view) {}
int no_article(platform::Pane*, std::string_view) { return 0; }
int no_bg_search(std::string_view, platform::Pane*, platform::Pane*) { return 0; }
int no_bg_citations(std::string_view, platform::Pane*, std::string_view, std::uint32_t) {
    return 0;
}
int no_citations(std::string_view, platform::Pane*, std::string_view, std::string_view,
                 std::uint32_t) {
    return 0;
}
}  // namespace

lookup_hooks lookup_standins() {
    return {no_audio,     no_transfer,  no_note,         no_alignment, no_bg_article,
            no_bg_blocks, no_block,     no_info,         no_block,     no_article,
            no_article,   no_bg_search, no_bg_citations, no_citations};
}

lookup_hooks lookup_hook = lookup_standins();
