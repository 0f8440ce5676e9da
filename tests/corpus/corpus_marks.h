// SPDX-License-Identifier: GPL-2.0-or-later
// tests/corpus/corpus_marks.h: a text put into the small token array beside a pane that shows it,
// and the pane's marked runs spelled out, for the tests of the corpus marks.
#pragma once
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "tests/support/literals.h"
#include "tests/support/token_filler.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// The runs of one format that are not the default, as "text:flags": the colour as six hex digits
// (0x00BBGGRR) when it is not 0, then "b", "i", "u" for bold, italic, underlined.
inline std::vector<std::string> marked_runs(const platform::Pane& pane) {
    const platform::RichText rich = pane.rich_text();
    std::vector<std::string> runs;
    const platform::CharFormat plain{};
    std::size_t i = 0;
    while (i < rich.text.size()) {
        std::size_t j = i + 1;
        while (j < rich.text.size() && rich.formats[j] == rich.formats[i]) ++j;
        const platform::CharFormat& f = rich.formats[i];
        if (!(f == plain)) {
            std::string flags;
            if (f.colour != 0) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(f.colour));
                flags += hex;
            }
            if (f.bold) flags += "b";
            if (f.italic) flags += "i";
            if (f.underline) flags += "u";
            runs.push_back(u8(rich.text.substr(i, j - i)) + ":" + flags);
        }
        i = j;
    }
    return runs;
}

// A text (UTF-8) in a pane and in the small token array.
struct marked_text {
    platform::MemoryPane pane;
    explicit marked_text(std::string_view utf8) {
        pane.set_text(u16(utf8));
        smake();
        sen_rewind(sen_small);
        put_text(sen_small, cp(utf8));
    }
    // The tokens as given (separator and word, UTF-8); the pane shows them joined.
    explicit marked_text(std::initializer_list<token_utf8> tokens) {
        std::string text;
        for (const token_utf8& t : tokens) text.append(t.sep).append(t.word);
        pane.set_text(u16(text));
        smake();
        put_tokens(sen_small, tokens);
    }
    const sen_rec* first() const { return sen_small.floor; }
    const sen_rec* end() const { return sen_small.nd; }
};

}  // namespace test
