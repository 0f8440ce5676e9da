// SPDX-License-Identifier: GPL-2.0-or-later
// platform/pane.h: the rich-text pane every result of the program is written into.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace platform {

// Event-mask bits: which notifications a pane sends to its owner.
inline constexpr std::uint32_t EVENT_CHANGE = 0x00000001;
inline constexpr std::uint32_t EVENT_SELECTION = 0x00080000;
inline constexpr std::uint32_t EVENT_MOUSE = 0x00020000;       // left button down, up, double
inline constexpr std::uint32_t EVENT_DROP_FILES = 0x00100000;  // files dropped on the pane

// Format-mask bits: which members of a CharFormat a format change applies.
inline constexpr std::uint32_t FORMAT_BOLD = 0x00000001;
inline constexpr std::uint32_t FORMAT_ITALIC = 0x00000002;
inline constexpr std::uint32_t FORMAT_UNDERLINE = 0x00000004;
inline constexpr std::uint32_t FORMAT_OFFSET = 0x10000000;
inline constexpr std::uint32_t FORMAT_COLOUR = 0x40000000;
inline constexpr std::uint32_t FORMAT_SIZE = 0x80000000;

// The pane's line end: one character.
inline constexpr char16_t LINE_END = u'\r';
inline constexpr std::int32_t DEFAULT_SIZE_TWIPS = 200;

// The format of one character. Sizes and offsets are in twips; a positive offset raises the
// character above the base line.
struct CharFormat {
    std::uint32_t colour = 0;  // 0x00BBGGRR
    bool bold = false;
    bool underline = false;
    bool italic = false;
    std::int32_t size = DEFAULT_SIZE_TWIPS;
    std::int32_t offset = 0;
    bool operator==(const CharFormat&) const = default;
};

// Text with one format per character (formats.size() == text.size()).
struct RichText {
    std::u16string text;
    std::vector<CharFormat> formats;
    bool operator==(const RichText&) const = default;
};

// A selection: start <= end, both within 0..length.
struct Range {
    std::int32_t start = 0;
    std::int32_t end = 0;
    bool operator==(const Range&) const = default;
};

// button_down comes before the press moves the caret, button_up before the release is handled;
// double_click stands for the second press of a double click with the left button; drop_files
// carries the dropped paths in dropped_files(), and the pane's text stays unchanged.
enum class PaneEvent { change, selection, button_down, button_up, double_click, drop_files };

// Turns CR LF and lone LF into the pane's lone CR.
std::u16string to_pane_line_ends(std::u16string_view text);

// Applies the members named by mask from `from` to `to`.
void merge_format(CharFormat& to, std::uint32_t mask, const CharFormat& from);

// A rich-text pane. Positions count UTF-16 units, each line end one. Every change the program
// makes notifies the owner's listener when the event mask holds the matching bit; with mask 0
// nothing is sent. Changes made with `undoable` false cannot be undone and, since older undo
// steps no longer fit the text, they clear the undo history; so does every whole-text
// replacement. A formatting change is an undo step of its own, as the user's typing is.
class Pane : public Window {
public:
    using Listener = std::function<void(Pane&, PaneEvent)>;

    explicit Pane(Window* parent = nullptr, int id = 0) : Window(parent, id, Kind::pane) {}

    virtual std::int32_t length() const = 0;
    virtual std::u16string text() const = 0;
    // The whole text where the pane keeps it as one string, valid until the next change; nullptr
    // where it does not. A reader of a long text reads it there rather than through text()'s copy.
    virtual const std::u16string* whole_text() const { return nullptr; }
    // The text from start to end; the ends are clamped, end -1 means the end of the text.
    virtual std::u16string text_range(std::int32_t start, std::int32_t end) const = 0;
    // Replaces the whole text (line ends normalised), formats the default, caret at 0.
    virtual void set_text(std::u16string_view text) = 0;
    // Replaces the selection (or inserts at the caret); the caret ends after the new text. The
    // new text takes the format of the character before it (the first character when it is
    // inserted at 0, the default in an empty pane).
    void replace_selection(std::u16string_view text, bool undoable) {
        replace_selection_formatted(text, undoable, 0, CharFormat{});
    }
    // The same, the new text given the masked members of format over the one it inherits; one
    // undo step.
    virtual void replace_selection_formatted(std::u16string_view text, bool undoable,
                                             std::uint32_t mask, const CharFormat& format) = 0;
    // The whole content with formats, and its replacement (as set_text, formats kept).
    virtual RichText rich_text() const = 0;
    virtual void set_rich_text(const RichText& content) = 0;

    virtual Range selection() const = 0;
    // -1, -1 puts the caret at the end; an end of -1 reaches the end; ends are clamped and put
    // in order.
    virtual void set_selection(std::int32_t start, std::int32_t end) = 0;
    virtual void hide_selection(bool hidden) = 0;
    virtual bool selection_hidden() const = 0;

    // Applies the masked members of format to start..end (clamped; an empty range does nothing).
    virtual void set_format(std::int32_t start, std::int32_t end, std::uint32_t mask,
                            const CharFormat& format) = 0;
    // The format of the character at pos (clamped to the last character; the default when empty).
    virtual CharFormat format_at(std::int32_t pos) const = 0;

    // Sets the event mask and returns the previous one.
    virtual std::uint32_t set_event_mask(std::uint32_t mask) = 0;
    virtual std::uint32_t event_mask() const = 0;
    void set_listener(Listener listener) { listener_ = std::move(listener); }

    virtual bool can_undo() const = 0;
    // Reverts the last undoable change; false when there is none.
    virtual bool undo() = 0;
    // Makes the last undone step again; false when there is none. A new undoable change forgets
    // what could be redone.
    virtual bool can_redo() const = 0;
    virtual bool redo() = 0;
    // Forgets every undo step; the text stays as it is. While a step is open (below) it does
    // nothing, so that the step is not lost.
    virtual void clear_undo() = 0;
    // The undoable changes from begin_undo_step to end_undo_step, text and formats, undo as one
    // step: the program's replacement of a text and its colouring of the new text go back
    // together. Calls nest; the outermost pair makes the step. A step without changes adds none.
    virtual void begin_undo_step() = 0;
    virtual void end_undo_step() = 0;

    // With redraw off the pane does not repaint; switching it on repaints once.
    virtual void set_redraw(bool on) = 0;
    virtual bool redraw() const = 0;
    virtual int repaint_count() const = 0;

    // A one-line box: its lines never wrap and it shows no scroll bars, the caret's place kept
    // in view as the text moves under it.
    virtual void set_single_line(bool on) { single_line_ = on; }
    bool single_line() const { return single_line_; }

    // Read-only stops the user's typing, never the program's changes.
    virtual void set_read_only(bool on) = 0;
    virtual bool read_only() const = 0;

    // Whether line n (counted from 0, lines end at CR) is in view.
    virtual bool line_in_view(std::int32_t line) const = 0;
    virtual void scroll_to_end() = 0;
    virtual void scroll_to_top() = 0;
    // Scrolls the view by n lines, down for positive n, up for negative; it stops at the top and
    // where scroll_to_end would stop.
    virtual void scroll_lines(std::int32_t n) = 0;
    // The line at the top of the view.
    virtual std::int32_t first_visible_line() const = 0;
    // How many lines the view shows at once (at least 1).
    virtual std::int32_t visible_lines() const = 0;

    bool has_focus() const { return focused_window() == this; }

    // The editing keys of the pane: copy puts the selection on the clipboard (line ends as CR LF)
    // and cut removes it too; paste replaces the selection with the clipboard's text. Cut and
    // paste are undo steps, as typing is, and do nothing to a read-only pane; an empty selection
    // copies nothing and an empty clipboard pastes nothing.
    void copy() const;
    void cut();
    void paste();

    // The paths of the files dropped last on the pane.
    const std::vector<std::u16string>& dropped_files() const { return dropped_; }

protected:
    void notify(PaneEvent event);
    // Files dropped on the pane: kept for dropped_files, then the owner hears of them.
    void notify_drop(std::vector<std::u16string> paths);

private:
    bool single_line_ = false;
    Listener listener_;
    std::vector<std::u16string> dropped_;
};

}  // namespace platform
