// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/check_hooks.h"

#include <algorithm>

#include "foundation/panes/pane_colour.h"

bool chunk_found_nothing(const rich_chunk& chunk, std::string_view word) {
    if (chunk.found) return false;
    const auto at =
        std::min(static_cast<std::size_t>(std::max(chunk.position, 0)), chunk.chunk.size());
    return start_overlap(word, std::string_view(chunk.chunk).substr(at)) == 0;
}

check_hooks check_hook_standins() {
    check_hooks h{};
    h.GetRichChunk = [](std::span<const arl_rec>, std::string_view, rich_chunk&) { return false; };
    h.PrintH_Triple = [](platform::Pane*, std::string_view) {};
    h.print_DEL_HARD_data = [](platform::Pane*, std::string_view) {};
    h.print_corpus_data_Double = [](platform::Pane*, std::string_view) {};
    h.say_word_outer = [](std::string_view) {};
    h.GetRichChunkBg = [](std::string_view, rich_chunk&) { return false; };
    h.print_multiline_english_definition_to_re = [](platform::Pane*, std::string_view) {};
    h.print_English_definition = [](platform::Pane*, std::string_view) {};
    h.print_EN_detailed_SHORTER = [](platform::Pane*, std::string_view) {};
    h.WriteOneLineKeyPlusStem = [](platform::Pane*, std::string_view) {};
    h.export_sorted_tokens_and_spaces = [](const sen_rec*, const sen_rec*, std::string_view) {};
    h.export_duplicate_strings = [](const sen_rec*, const sen_rec*, std::string_view) {};
    h.mix_many_time_codes = [](std::string_view translation, std::string_view,
                               std::string& out) -> std::size_t {
        out.assign(translation);
        return 0;
    };
    h.PUNC_phrase_from_a = [](platform::Pane*, int, std::string_view, bool) { return 0; };
    return h;
}
