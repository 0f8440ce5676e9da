// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/pane_runs.h: what a pane shows, as lines of text and as runs of one colour and
// weight, for tests of the coloured displays.
#pragma once
#include "platform/pane.h"
#include "tests/support/literals.h"

#include <cstdio>
#include <string>
#include <vector>

namespace test {

// The pane's lines (UTF-8), split at its line ends; the last, empty after a final line end, is
// dropped.
inline std::vector<std::string> pane_lines(const platform::Pane& pane) {
    std::vector<std::string> lines;
    std::u16string line;
    for (const char16_t c : pane.text()) {
        if (c == platform::LINE_END) {
            lines.push_back(u8(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(u8(line));
    return lines;
}

// The runs of characters of one colour and weight as "RRGGBB:text" or "RRGGBB b:text" (the
// colour as 0x00BBGGRR, six hex digits; line ends shown as "\n").
inline std::vector<std::string> pane_runs(const platform::Pane& pane) {
    const platform::RichText rich = pane.rich_text();
    std::vector<std::string> runs;
    std::u16string run;
    for (std::size_t i = 0; i <= rich.text.size(); ++i) {
        const bool ends = i == rich.text.size() ||
                          (i > 0 && (rich.formats[i].colour != rich.formats[i - 1].colour ||
                                     rich.formats[i].bold != rich.formats[i - 1].bold));
        if (ends && !run.empty()) {
            char head[16];
            std::snprintf(head, sizeof head,
                          "%06X%s:", static_cast<unsigned>(rich.formats[i - 1].colour),
                          rich.formats[i - 1].bold ? " b" : "");
            std::string text = u8(run);
            for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r'))
                text.replace(at, 1, "\\n");
            runs.push_back(head + text);
            run.clear();
        }
        if (i < rich.text.size()) run += rich.text[i];
    }
    return runs;
}

// The runs of each line, line ends left out: a run ends at a change of colour or weight and at a
// line end, so the expected runs of a line do not depend on how its line end is formatted.
inline std::vector<std::string> pane_line_runs(const platform::Pane& pane) {
    const platform::RichText rich = pane.rich_text();
    std::vector<std::string> runs;
    std::u16string run;
    const auto close = [&](std::size_t last) {
        if (run.empty()) return;
        char head[16];
        std::snprintf(head, sizeof head,
                      "%06X%s:", static_cast<unsigned>(rich.formats[last].colour),
                      rich.formats[last].bold ? " b" : "");
        runs.push_back(head + u8(run));
        run.clear();
    };
    for (std::size_t i = 0; i < rich.text.size(); ++i) {
        if (rich.text[i] == platform::LINE_END) {
            if (i > 0) close(i - 1);
            continue;
        }
        if (i > 0 && rich.text[i - 1] != platform::LINE_END &&
            (rich.formats[i].colour != rich.formats[i - 1].colour ||
             rich.formats[i].bold != rich.formats[i - 1].bold))
            close(i - 1);
        run += rich.text[i];
    }
    if (!rich.text.empty()) close(rich.text.size() - 1);
    return runs;
}

// Whether `runs` holds `part` as a run of its own.
inline bool has_run(const std::vector<std::string>& runs, const std::string& part) {
    for (const std::string& r : runs)
        if (r == part) return true;
    return false;
}

}  // namespace test
