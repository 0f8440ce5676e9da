// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pane.h"

namespace platform {

// Pane behaviour that does not depend on how the text is stored: line-end conversion, masked
// format merging, and event delivery gated by the event mask.
std::u16string to_pane_line_ends(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR without an LF after it, even as the last unit, is copied below as it stands;
        // "a\r\nb\n" shrinks from five units to four.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += LINE_END;
            ++i;
        } else if (text[i] == u'\n') {
            out += LINE_END;
        } else {
            out += text[i];
        }
    }
    return out;
}

void merge_format(CharFormat& to, std::uint32_t mask, const CharFormat& from) {
    if (mask & FORMAT_COLOUR) to.colour = from.colour;
    if (mask & FORMAT_BOLD) to.bold = from.bold;
    if (mask & FORMAT_UNDERLINE) to.underline = from.underline;
    if (mask & FORMAT_ITALIC) to.italic = from.italic;
    if (mask & FORMAT_SIZE) to.size = from.size;
    if (mask & FORMAT_OFFSET) to.offset = from.offset;
}

void Pane::notify(PaneEvent event) {
    std::uint32_t bit = 0;
    switch (event) {
        case PaneEvent::change:
            bit = EVENT_CHANGE;
            break;
        case PaneEvent::selection:
            bit = EVENT_SELECTION;
            break;
        case PaneEvent::button_down:
        case PaneEvent::button_up:
        case PaneEvent::double_click:
            bit = EVENT_MOUSE;
            break;
        case PaneEvent::drop_files:
            bit = EVENT_DROP_FILES;
            break;
    }
    // Without its mask bit or a listener the event is lost, not queued; calling an empty
    // std::function would throw.
    if ((event_mask() & bit) != 0 && listener_) listener_(*this, event);
}

void Pane::notify_drop(std::vector<std::u16string> paths) {
    // Stored before notifying, so the listener finds these paths in dropped_files(); they replace
    // the previous ones even when the mask blocks the event.
    dropped_ = std::move(paths);
    notify(PaneEvent::drop_files);
}

}  // namespace platform
