// SPDX-License-Identifier: GPL-2.0-or-later
// The article categories of the punctuation phase on the start folder the build assembles: they
// read the real morphology.
#include "engine/punctuation/articles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/finding_colour.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

using article_walk = punctuation_category (*)(const reporter_context&);

class RealArticles : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        hBigReRight = &source_;
    }

    // The category the walk finds in the UTF-8 text, tokenised as a check of the text window
    // tokenises it.
    punctuation_category find(article_walk walk, std::string_view utf8) {
        source_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        reporter_context ctx;
        ctx.first = tok_floor;
        ctx.end = tok_end;
        ctx.out = &report_;
        ctx.src = &source_;
        return walk(ctx);
    }

    // The findings' lines in UTF-8, one after another, each ending in "\n".
    std::string lines(article_walk walk, std::string_view utf8) {
        std::string out;
        for (const punctuation_finding& f : find(walk, utf8).findings) {
            for (const finding_part& p : f.parts) out += test::u8_of_cp(p.text);
            out += "\n";
        }
        return out;
    }

    platform::Window window_;
    platform::MemoryPane source_{&window_, 1171};
    platform::MemoryPane report_{&window_, 1170};
};

TEST_F(RealArticles, Explore) {
    for (const char* text : {"Отбора спечели. Отбора спечели.", "Дума... Отбора спечели.",
                             "Дума… Отбора спечели.", "Иван Д. Отбора спечели."}) {
        source_.set_text(test::u16(text));
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        for (const sen_rec* r = tok_floor; r != tok_end; ++r)
            std::printf("[%s|%s] ", test::u8_of_cp(r->sep).c_str(), test::u8_of_cp(r->word).c_str());
        std::printf("\n%s", lines(find_sentence_start_short_article, text).c_str());
    }
}

}  // namespace
