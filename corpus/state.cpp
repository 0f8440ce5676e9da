// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/state.cpp: the corpus folder's globals, each with its start value, and their reset.
#include "corpus/state.h"

#include "corpus/hooks.h"

void remove_time_code_standin(std::string&) {}

corpus_hooks corpus_standins() {
    return {[](platform::Pane*, std::string_view, int) {},
            [](platform::Pane*, std::string_view) { return 0; },
            [](std::string_view, platform::Pane*, std::string_view, std::string_view,
               std::uint32_t) { return 0; }};
}

// -- hooks: nothing removed until the subtitle tools are there --
time_code_remover remove_time_code_hook = remove_time_code_standin;
corpus_hooks corpus_hook = corpus_standins();

void reset_corpus_state() {
    remove_time_code_hook = remove_time_code_standin;
    corpus_hook = corpus_standins();
}
