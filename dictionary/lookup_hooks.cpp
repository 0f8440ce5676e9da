// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/lookup_hooks.h"

namespace {
void no_audio(platform::Pane*) {}
int no_bg_citations(std::string_view, const citation_panes&, std::string_view, std::uint32_t) {
    return 0;
}
int no_citations(std::string_view, const citation_panes&, std::string_view, std::string_view,
                 std::uint32_t) {
    return 0;
}
}  // namespace

lookup_hooks lookup_standins() { return {no_audio, no_bg_citations, no_citations}; }

lookup_hooks lookup_hook = lookup_standins();
