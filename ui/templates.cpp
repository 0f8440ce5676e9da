// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/templates.h"

#include <algorithm>

#include "platform/fatal.h"
#include "platform/pane.h"

namespace {
#include "templates.inc"

// Finds the first run of rows with the number and stops where it changes, so a template's rows
// must stand together in the table: in 5, 5, 7, 5 a search for 5 gives the first two. An unknown
// number gives an empty span.
template <class Row>
std::span<const Row> rows_of(std::span<const Row> all, int number) {
    const auto first = std::find_if(all.begin(), all.end(),
                                    [number](const Row& r) { return r.template_number == number; });
    const auto last = std::find_if(first, all.end(),
                                   [number](const Row& r) { return r.template_number != number; });
    return {first, last};
}
}  // namespace

std::span<const template_head> template_heads() { return TEMPLATE_HEADS; }

// An unknown number ends the program, so callers can use the reference without a test.
const template_head& template_of(int number) {
    for (const template_head& t : TEMPLATE_HEADS) {
        if (t.number == number) return t;
    }
    platform::fatal_exit(1, "no dialog template " + std::to_string(number));
}

std::span<const control_row> controls_of(int number) {
    return rows_of<control_row>(CONTROL_ROWS, number);
}

// Null when the template has no such control; if an id occurs twice, the first row wins.
const control_row* control_of(int number, int id) {
    for (const control_row& r : controls_of(number)) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

// A horizontal unit is a quarter of the font's character width, a vertical one an eighth of its
// height. Multiplying first limits the rounding loss: 10 units at width 7 give 70 / 4 = 17, where
// dividing first would give 14.
platform::Rect dialog_to_pixels(const platform::Rect& units, const platform::DialogFont& font) {
    return {units.x * font.char_width / 4, units.y * font.char_height / 8,
            units.width * font.char_width / 4, units.height * font.char_height / 8};
}

// Builds the dialog at (0, 0) with its controls in table order. The dialog owns them, and the
// caller owns the dialog.
std::unique_ptr<platform::Window> create_dialog(int number) {
    const template_head& head = template_of(number);
    const platform::DialogFont font = platform::dialog_font(head.points, head.weight);
    // The units are measured in the template's font: its controls show their texts in it, so that
    // a text fits the control it was sized for.
    const platform::Font controls_font{std::u16string(platform::DIALOG_FACE), head.points,
                                       head.weight};
    std::unique_ptr<platform::Window> dialog =
        platform::create_window(nullptr, platform::Kind::dialog, number, head.caption);
    const platform::Rect size = dialog_to_pixels({0, 0, head.width, head.height}, font);
    dialog->set_geometry({0, 0, size.width, size.height});
    for (const control_row& row : controls_of(number)) {
        // Panes have their own factory, which takes no caption; the cast gives both branches the
        // same pointer type.
        platform::Window* control =
            row.kind == platform::Kind::pane
                ? static_cast<platform::Window*>(
                      dialog->own(platform::create_pane(dialog.get(), row.id)))
                : dialog->own(platform::create_window(dialog.get(), row.kind, row.id, row.caption));
        control->set_geometry(dialog_to_pixels(row.place, font));
        if (row.kind != platform::Kind::pane) control->set_font(controls_font);
    }
    return dialog;
}
