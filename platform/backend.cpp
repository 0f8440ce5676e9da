// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/backend.h"

#include "platform/message_box.h"
#include "platform/pane.h"
#include "platform/window.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace platform {

namespace {
// Passes the layer's free functions on to whichever backend is installed at the moment of the
// call, so a caller never holds a backend itself. Owners given to boxes, menus and dialogs are
// first checked with is_window, and one that fails is replaced by nullptr. Message boxes are also
// counted. Two pieces do work of their own: the height estimate for wrapped text, and the pane's
// copy, cut and paste, which reach the clipboard through the same free functions.
std::atomic<std::uint64_t> boxes_shown{0};
}  // namespace

std::uint64_t message_boxes_shown() { return boxes_shown.load(std::memory_order_relaxed); }

int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                std::uint32_t style) {
    return message_box(owner, text, caption, style, {});
}

int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                std::uint32_t style, std::span<const std::u16string_view> labels) {
    // Counted before the box opens, so the number already includes a box that is still waiting for
    // its answer. Both overloads pass here, and each box counts once.
    boxes_shown.fetch_add(1, std::memory_order_relaxed);
    return backend().message_box(is_window(owner) ? owner : nullptr, text, caption, style, labels);
}

std::optional<std::u16string> clipboard_text() { return backend().clipboard_text(); }
void set_clipboard_text(std::u16string_view text) { backend().set_clipboard_text(text); }
void clear_clipboard() { backend().clear_clipboard(); }
void set_clipboard_listener(std::function<void()> listener) {
    backend().set_clipboard_listener(std::move(listener));
}
bool open_document(std::u16string_view target) { return backend().open_document(target); }
ProcessResult start_process(const ProcessRequest& request) {
    return backend().start_process(request);
}
bool last_process_running() { return backend().last_process_running(); }
void post_event(std::function<void()> event) { backend().post_event(std::move(event)); }
bool has_pending_events() { return backend().has_pending_events(); }
int pump_events(std::int64_t limit_us) { return backend().pump_events(limit_us); }
int popup_menu(Window* owner, const Menu& menu, int x, int y) {
    return backend().popup_menu(is_window(owner) ? owner : nullptr, menu, x, y);
}
Point cursor_position() { return backend().cursor_position(); }

std::optional<std::u16string> choose_folder(Window* owner) {
    return backend().choose_folder(is_window(owner) ? owner : nullptr);
}
std::optional<std::u16string> choose_file(Window* owner, const FileDialogRequest& request) {
    return backend().choose_file(is_window(owner) ? owner : nullptr, request);
}
std::optional<Font> choose_font(Window* owner, const Font& start) {
    return backend().choose_font(is_window(owner) ? owner : nullptr, start);
}
bool lock_instance(std::u16string_view name) { return backend().lock_instance(name); }
void lower_priority() { backend().lower_priority(); }
std::unique_ptr<Window> create_window(Window* parent, Kind kind, int id,
                                      std::u16string_view caption) {
    return backend().create_window(parent, kind, id, caption);
}
std::unique_ptr<Pane> create_pane(Window* parent, int id) {
    return backend().create_pane(parent, id);
}
Rect desktop_area() { return backend().desktop_area(); }
DialogFont dialog_font(int points, int weight) { return backend().dialog_font(points, weight); }

// A window without a toolkit of its own estimates its wrapped text from the dialog font: the
// window knows no fonts, the layer does.
int Window::wrapped_text_height(int width) const {
    const DialogFont font = dialog_font();
    // The inner max prevents a division by a zero character width. The outer one keeps at least
    // one character per line, without which the loop that cuts long words would never end.
    const std::size_t per_line =
        static_cast<std::size_t>(std::max(1, width / std::max(1, font.char_width)));
    int lines = 0;
    std::u16string_view rest = caption_;
    while (true) {
        const std::size_t end = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        // Words go onto the line while they fit; a word longer than a line is cut.
        int taken = 1;
        std::size_t used = 0;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t blank = std::min(line.find(u' ', at), line.size());
            std::size_t word = blank - at;
            // The 1 is the blank before the word. With 10 characters per line, "hello big world"
            // fills 5, then 5 + 1 + 3 = 9; "world" would need 15, so it starts a second line with
            // 5 used.
            if (used > 0 && used + 1 + word > per_line) {
                ++taken;
                used = 0;
            }
            if (used > 0) ++used;
            // A word too long for a line starts here with used at 0, because the test above has
            // already moved it to a fresh line. With 10 per line, a word of 25 adds two lines and
            // leaves 5 used on the last.
            for (; word > per_line; word -= per_line) ++taken;
            used += word;
            at = blank + 1;
        }
        // An empty line still counts as one, so an empty caption is one line high and a final line
        // feed adds another.
        lines += taken;
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines * font.char_height;
}
int run_modal(Window& window) { return backend().run_modal(window); }
void end_modal(Window& window, int code) { backend().end_modal(window, code); }
void set_accelerators(std::vector<Accelerator> table, std::function<void(int command)> handler) {
    backend().set_accelerators(std::move(table), std::move(handler));
}
bool add_tray_icon(std::function<void(TrayEvent)> handler) {
    return backend().add_tray_icon(std::move(handler));
}
void remove_tray_icon() { backend().remove_tray_icon(); }
void show_tray_message(std::u16string_view text) { backend().show_tray_message(text); }
void alert(Window* window) { backend().alert(window); }
void quit(int code) { backend().quit(code); }

// The editing keys of a pane go through the installed backend's clipboard.
void Pane::copy() const {
    const Range r = selection();
    if (r.start == r.end) return;
    std::u16string text;
    // The clipboard gets a line feed after each LINE_END; paste converts line ends back to the
    // pane's form.
    for (const char16_t c : text_range(r.start, r.end)) {
        text += c;
        if (c == LINE_END) text += u'\n';
    }
    set_clipboard_text(text);
}

void Pane::cut() {
    const Range r = selection();
    // Checked before copying, so a cut in a read-only pane leaves the clipboard as it was.
    if (r.start == r.end || read_only()) return;
    // Must come before the replacement, which removes the selected text that copy reads.
    copy();
    replace_selection(u"", true);
}

void Pane::paste() {
    const std::optional<std::u16string> text = clipboard_text();
    // Empty clipboard text stops here; otherwise the replacement would delete the selection and
    // put nothing in its place.
    if (!text || text->empty() || read_only()) return;
    replace_selection(to_pane_line_ends(*text), true);
}

}  // namespace platform
