// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/check_text.h: the full check of a text given as text, its report returned as values.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check_windows.h"
#include "engine/output_files.h"
#include "engine/punctuation/findings.h"
#include "engine/translate_text.h"

// A coloured stretch of a text, end exclusive, in the text's own characters (UTF-16 as a pane
// shows it: each line end one "\r").
struct text_paint {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::uint32_t colour = 0;
    bool bold = false;
    bool underline = false;
    bool operator==(const text_paint&) const = default;
};

// One line of the report and its coloured stretches, counted within the line.
struct report_line {
    std::u16string text;
    std::vector<text_paint> paints;
};

// How to check: the pane whose rules the check follows (the text pane's by default). Everything
// else comes from the program's settings, as for a check in the windows.
struct check_options {
    check_source source = check_source::text_pane;
};

// What a check gives back: the report as it would stand in the report pane, line by line; the
// stretches of the checked text the check coloured (black plain text left out); the categories
// of the punctuation phase with their findings; the files the settings ask for, with what they
// hold (written too, as by any check); and what the run leaves to the windows.
struct check_report {
    std::vector<report_line> lines;
    std::vector<text_paint> paints;
    std::vector<punctuation_category> findings;
    std::vector<output_file> files;
    check_outcome outcome;
};

// Checks the text (Windows-1251) as the text window's check does, into panes of its own, and
// returns the report. A call while a run is under way returns an empty report.
check_report check_text(std::string_view text, const check_options& options = {});
