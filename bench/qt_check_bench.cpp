// SPDX-License-Identifier: GPL-2.0-or-later
// qt_check_bench: the full check of a pasted text in the real text window's two panes, the text
// and its report, both Qt editors of the windows (offscreen), with the window's event pumping,
// beside the same check with both panes in memory and no event loop, which is the engine's own
// time: 1 MiB and 5 MiB of the fortunes-bg prose (GPL), in processor seconds. Targets: the Qt
// panes at most 3 times the engine's time for 1 MiB, and 5 MiB at most 5.5 times the 1 MiB time
// (linear). Beside them: the paste itself, and what the editors lay out after the check, while
// the window already answers (the rest of a long text below its first screen).
//
//   qt_check_bench [KiB ...]   the sizes to check instead of 1024 and 5120
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/fortunes.h"
#include "bench/outside_program.h"
#include "engine/full_check.h"
#include "engine/token_count.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/backend.h"
#include "platform/memory_pane.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_pane.h"
#include "session/startup.h"

namespace {

constexpr double QT_LEAD = 3.0;
constexpr double LINEAR = 5.5;

struct check_times {
    double paste = 0;  // putting the text in the source pane
    double check = 0;  // the check and its colouring, to the window's first screen
    double after = 0;  // the editors' layout of the rest, after the check
};

// Processor seconds of one full check of the text on the source pane, colouring on, the findings
// written to the report pane, as the text window's check of a pasted text runs it: the text comes
// from the clipboard, the source pane is quiet, and the redraw of both panes is off until the run
// ends.
check_times check_seconds(platform::Pane& source, platform::Pane& report, const std::string& text) {
    check_times times;
    double from = bench::process_cpu_seconds();
    source.set_text(cp1251_to_utf16(text));
    times.paste = bench::process_cpu_seconds() - from;
    hBigReRight = &source;
    hBigReLeft = &report;
    std::string buffer;
    from = bench::process_cpu_seconds();
    fg_from_clipboard = 1;
    const std::uint32_t mask = source.set_event_mask(0);
    source.set_selection(0, 0);
    source.set_redraw(false);
    report.set_redraw(false);
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    report.set_redraw(true);
    source.set_redraw(true);
    source.set_event_mask(mask);
    fg_from_clipboard = 0;
    QApplication::processEvents();
    times.check = bench::process_cpu_seconds() - from;
    from = bench::process_cpu_seconds();
    for (platform::Pane* pane : {&source, &report})
        if (auto* qt = dynamic_cast<platform::QtPane*>(pane))
            qt->editor()->document()->documentLayout()->documentSize();
    times.after = bench::process_cpu_seconds() - from;
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string prose_utf8 = bench::read_fortunes();
    if (prose_utf8.empty()) {
        std::printf("No fortunes in %s: install fortunes-bg\n", bench::FORTUNES_FOLDER);
        return 1;
    }
    const std::string prose = utf8_to_cp1251(prose_utf8);
    std::vector<std::size_t> kib = {1024, 5120};
    if (argc > 1) {
        kib.clear();
        for (int i = 1; i < argc; ++i) kib.push_back(std::strtoul(argv[i], nullptr, 10));
    }

    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    install_full_check();
    gl_TEXT_COLORING = 1;
    gl_STRESS_MODE = 0;

    platform::Window window;
    // Shown, as in the text window: a shown editor lays out what changes.
    platform::PaneEditor source_editor;
    source_editor.resize(900, 700);
    source_editor.show();
    platform::PaneEditor report_editor;
    report_editor.resize(500, 700);
    report_editor.show();
    platform::QtPane qt_source(&source_editor, &window, 1171);
    platform::QtPane qt_report(&report_editor, &window, 1170);
    platform::MemoryPane memory_source(&window, 1171);
    platform::MemoryPane memory_report(&window, 1170);
    // A first check builds what the checks look words up in: it is not what is measured here.
    check_seconds(memory_source, memory_report, bench::repeated_to(prose, 64 << 10));
    // The window pumps its events through Qt while it checks; the engine's own time has none.
    platform::QtBackend qt_backend;

    std::printf("Processor seconds of a full check, colouring on:\n");
    double first_qt = 0;
    std::size_t first_kib = 0;
    for (const std::size_t k : kib) {
        const std::string text = bench::repeated_to(prose, k << 10);
        const std::uint64_t words = get_token_count_in_string(text);
        if (words > static_cast<std::uint64_t>(OP[OPT_MAX_WORDS_IN_FILE].value))
            std::printf(
                "%6zu KiB: %llu words, more than MAX_WORDS_IN_FILE: the check stops at "
                "%d words\n",
                k, static_cast<unsigned long long>(words),
                static_cast<int>(OP[OPT_MAX_WORDS_IN_FILE].value));
        const double engine = check_seconds(memory_source, memory_report, text).check;
        platform::Backend* const own = platform::set_backend(&qt_backend);
        const check_times qt = check_seconds(qt_source, qt_report, text);
        platform::set_backend(own);
        std::printf(
            "%6zu KiB: in-memory pane %.2f s, Qt pane %.2f s (%.1f times; at most %.0f "
            "wanted: %s)\n",
            k, engine, qt.check, qt.check / engine, QT_LEAD,
            qt.check <= QT_LEAD * engine ? "reached" : "NOT reached");
        std::printf(
            "%6zu KiB: the paste into the Qt pane %.2f s; the editors' layout of the rest "
            "after the check %.2f s\n",
            k, qt.paste, qt.after);
        if (first_qt == 0) {
            first_qt = qt.check;
            first_kib = k;
        } else {
            const double wanted = LINEAR * static_cast<double>(k) / (5.0 * first_kib);
            std::printf("%6zu KiB take %.1f times the %zu KiB (at most %.1f wanted): %s\n", k,
                        qt.check / first_qt, first_kib, wanted,
                        qt.check / first_qt <= wanted ? "reached" : "NOT reached");
        }
    }
    return 0;
}
