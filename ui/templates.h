// SPDX-License-Identifier: GPL-2.0-or-later
// ui/templates.h: the dialog templates of the windows (generated from resources/templates.txt)
// and the making of a window from its template.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/backend.h"
#include "platform/window.h"

// Which of the fixed groups a control of a template belongs to.
enum class ControlGroup : std::uint8_t {
    none,
    machine,  // the maintainer's corpus-filing, English-category and stress buttons
    bg_only,  // hidden in the English-language edition
    hidden,   // hidden at creation
};

// A dialog template: its size in dialog units, its font's size and weight and its caption.
struct template_head {
    int number;
    int width;
    int height;
    int points;
    int weight;
    std::u16string_view caption;
};

// One control of a template. The place is in dialog units. A tooltip is a user-interface slot
// (both editions) or a fixed text (the Bulgarian interface only); slot -1 and an empty text: none.
struct control_row {
    int template_number;
    int id;
    std::string_view name;
    std::string_view handle;
    platform::Kind kind;
    std::u16string_view caption;
    std::u16string_view caption_en;
    std::string_view caption_option;  // a string option that gives the caption, or empty
    platform::Rect place;
    ControlGroup group;
    int tooltip_slot;
    std::u16string_view tooltip;
};

// The templates of the windows made here.
inline constexpr int TEMPLATE_TEXT_WINDOW = 117;
inline constexpr int TEMPLATE_SPLASH = 105;
inline constexpr int TEMPLATE_LIVE = 109;
inline constexpr int TEMPLATE_ABOUT = 107;

std::span<const template_head> template_heads();
// The template's head; a number that has none is a fault of the program's and ends it.
const template_head& template_of(int number);
// The controls of one template, in template order.
std::span<const control_row> controls_of(int number);
// The row of a control of a template, or nullptr.
const control_row* control_of(int number, int id);

// Dialog units to pixels with the dialogs' font: x across in quarters of its average character
// width, y down in eighths of its height.
platform::Rect dialog_to_pixels(const platform::Rect& units, const platform::DialogFont& font);

// Makes a top-level window from its template, hidden, sized from the template and owning every
// control of it, each with its template caption, place and kind; the controls but the panes in
// the template's font.
std::unique_ptr<platform::Window> create_dialog(int number);
