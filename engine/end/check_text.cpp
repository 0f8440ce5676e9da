// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/check_text.h"

#include "foundation/base/encoding.h"
#include "platform/memory_pane.h"

namespace {

// The stretches of equal format in the characters from..to of the rich text, positions counted
// from `from`; with skip_plain, the black plain stretches are left out.
std::vector<text_paint> paints_of(const platform::RichText& rich, std::size_t from, std::size_t to,
                                  bool skip_plain) {
    // Each stretch is closed when the format changes or the range ends, which is why the loop runs
    // up to and including `to`. With from 10, to 15 and a change at 12, the result is 0..2 and
    // 2..5. An empty range gives no stretches.
    std::vector<text_paint> out;
    std::size_t start = from;
    for (std::size_t i = from + 1; i <= to; ++i) {
        const platform::CharFormat& f = rich.formats[start];
        // The bound is tested first, so formats[to], which may lie past the end, is not read.
        if (i < to && rich.formats[i].colour == f.colour && rich.formats[i].bold == f.bold &&
            rich.formats[i].underline == f.underline)
            continue;
        if (!skip_plain || f.colour != 0 || f.bold || f.underline)
            out.push_back({static_cast<std::int32_t>(start - from),
                           static_cast<std::int32_t>(i - from), f.colour, f.bold, f.underline});
        start = i;
    }
    return out;
}

// Splits at each "\r". Empty lines in the middle are kept, but a final "\r" adds no empty line:
// "a\r\rb\r" gives "a", "" and "b".
std::vector<report_line> lines_of(const platform::Pane& pane) {
    const platform::RichText rich = pane.rich_text();
    std::vector<report_line> out;
    std::size_t from = 0;
    while (from < rich.text.size()) {
        std::size_t end = rich.text.find(u'\r', from);
        if (end == std::u16string::npos) end = rich.text.size();
        out.push_back({rich.text.substr(from, end - from), paints_of(rich, from, end, false)});
        from = end + 1;
    }
    return out;
}

}  // namespace

check_report check_text(std::string_view text, const check_options& options) {
    // Declared before the two panes that hold its address, so it is destroyed after them.
    platform::Window window;
    platform::MemoryPane source(&window);
    platform::MemoryPane report(&window);
    source.set_text(cp1251_to_utf16(text));
    check_report out;
    check_windows windows;
    windows.source = options.source;
    // The run writes straight into the vectors of the result, so `out` must stay in place until
    // translate_text returns.
    windows.findings = &out.findings;
    windows.files = &out.files;
    std::string buffer;
    out.outcome =
        translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "", windows);
    out.lines = lines_of(report);
    // Read after the run, because the check puts its colours on the source pane itself.
    const platform::RichText rich = source.rich_text();
    out.paints = paints_of(rich, 0, rich.text.size(), true);
    return out;
}
