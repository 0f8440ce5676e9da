// SPDX-License-Identifier: GPL-2.0-or-later
// platform/qt/qt_pane.h: the pane over a Qt text editor, for the program's real windows.
#pragma once
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pane.h"

namespace platform {

// The editor of a pane: what the user pastes or drops goes in as plain text, in the format of the
// place it goes to (the pane's plain format at the start of an empty pane), never with the fonts
// and colours of where it came from.
class PaneEditor : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// Installed on a document's layout while a pane's redraw is off: nothing is drawn, and the held
// changes would make the layout lay out again what it laid out in the background meanwhile.
class LayoutHoldFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Positions are those of the editor's document: each paragraph separator (the pane's CR) is one
// character, as in the in-memory pane. The program's own changes notify the listener exactly as
// the in-memory pane does; the user's typing and clicking notify through the editor's signals,
// under the same event mask. The pane does not own the editor: the window that holds both keeps
// the editor alive at least as long as the pane.
class QtPane : public Pane {
public:
    explicit QtPane(QTextEdit* edit, Window* parent = nullptr, int id = 0);
    ~QtPane() override;

    QTextEdit* editor() const { return edit_; }

    std::int32_t length() const override;
    std::u16string text() const override;
    std::u16string text_range(std::int32_t start, std::int32_t end) const override;
    void set_text(std::u16string_view text) override;
    void replace_selection_formatted(std::u16string_view text, bool undoable, std::uint32_t mask,
                                     const CharFormat& format) override;
    RichText rich_text() const override;
    void set_rich_text(const RichText& content) override;

    Range selection() const override;
    void set_selection(std::int32_t start, std::int32_t end) override;
    void hide_selection(bool hidden) override;
    bool selection_hidden() const override { return hidden_; }

    void set_format(std::int32_t start, std::int32_t end, std::uint32_t mask,
                    const CharFormat& format) override;
    CharFormat format_at(std::int32_t pos) const override;

    std::uint32_t set_event_mask(std::uint32_t mask) override;
    std::uint32_t event_mask() const override { return mask_; }

    bool can_undo() const override;
    bool undo() override;
    bool can_redo() const override;
    bool redo() override;
    void clear_undo() override;
    void begin_undo_step() override;
    void end_undo_step() override;

    void set_redraw(bool on) override;
    bool redraw() const override { return redraw_; }
    int repaint_count() const override { return repaints_; }

    void set_read_only(bool on) override;
    void set_single_line(bool on) override;
    bool read_only() const override;

    bool line_in_view(std::int32_t line) const override;
    void scroll_to_end() override;
    void scroll_to_top() override;
    void scroll_lines(std::int32_t n) override;
    std::int32_t first_visible_line() const override;
    std::int32_t visible_lines() const override;
    Rect screen_rect() const override;

protected:
    void take_focus() override;
    void changed(Attribute what) override;

private:
    // Runs one change of the program's: the editor's own signals are ignored meanwhile, and the
    // listener hears of it afterwards as it would from the in-memory pane.
    template <typename F>
    void program_change(F&& change, bool text_changed);
    void on_user_change();
    void on_user_selection();
    // pos, or len when it is negative or past len.
    static std::int32_t clamp(std::int32_t pos, std::int32_t len);
    // The editor's format that applies the masked members of format: a colouring applies the same
    // few formats to word after word, each made once.
    const QTextCharFormat& made_format(std::uint32_t mask, const CharFormat& format);
    // formats: one per character of text, or none for the default format throughout.
    void insert(std::int32_t at, std::u16string_view text, std::span<const CharFormat> formats);
    // The whole text and its formats, as the program's one change, not undoable.
    void replace_all(std::u16string_view text, std::span<const CharFormat> formats);
    // Puts the program's selection in the editor, or holds it while redraw is off.
    void place_selection(std::int32_t start, std::int32_t end);
    // Gives the editor the selection held while redraw was off.
    void release_selection();
    // Makes the scroll asked for while redraw was off.
    void release_scroll();
    // The editor lays a long text out a piece at a time, from the top, as it shows it, and its
    // scroll bar covers only what is laid out: a scroll the program asks for lays out the rest
    // first.
    void settle_layout();
    // Sets the editor's own selection, anchored at start.
    void give_editor_selection(std::int32_t start, std::int32_t end);

    QPointer<QTextEdit> edit_;
    QMetaObject::Connection change_conn_;
    QMetaObject::Connection selection_conn_;
    bool in_program_change_ = false;
    Range last_selection_;
    std::uint32_t mask_ = 0;
    bool hidden_ = false;
    bool redraw_ = true;
    int repaints_ = 0;
    // The edit block that makes an open undo step one step of the document's.
    int open_steps_ = 0;
    QTextCursor step_cursor_;
    // While redraw is off the document's changes are held in one edit block, so that they are
    // laid out once when it is switched on again, not at every change (a check's colouring of a
    // long text otherwise lays the text out again at every word); they undo as one step.
    QTextCursor held_cursor_;
    // The program's selection while redraw is off, given to the editor when it is switched on:
    // the editor lays out the paragraph of each new caret to keep it in view, which a check's
    // selection of every word it colours would otherwise pay for at every word.
    std::optional<Range> held_selection_;
    // A scroll to the end or to the top asked for while redraw is off, made when it is switched on,
    // before the held selection is given: the document's size is known only once it is laid out.
    enum class HeldScroll : std::uint8_t { none, end, top };
    HeldScroll held_scroll_ = HeldScroll::none;
    LayoutHoldFilter layout_hold_;
    QPointer<QObject> held_layout_;
    // Hears the editor's left button and the files dropped on it.
    friend class PaneInputFilter;
    void on_button(bool down);
    void on_double_click();
    void on_files(std::vector<std::u16string> paths);
    std::unique_ptr<QObject> input_filter_;
    struct MadeFormat {
        std::uint32_t mask;
        CharFormat format;
        QTextCharFormat made;
    };
    static constexpr std::size_t MADE_FORMATS = 16;
    std::vector<MadeFormat> made_formats_;
    std::size_t next_made_ = 0;
};

}  // namespace platform
