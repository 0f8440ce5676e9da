// SPDX-License-Identifier: GPL-2.0-or-later
// platform/memory_pane.h: the in-memory pane that everything below the windows is tested on.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/pane.h"

namespace platform {

class MemoryPane : public Pane {
public:
    explicit MemoryPane(Window* parent = nullptr, int id = 0) : Pane(parent, id) {}

    std::int32_t length() const override;
    std::u16string text() const override { return text_; }
    const std::u16string* whole_text() const override { return &text_; }
    std::u16string text_range(std::int32_t start, std::int32_t end) const override;
    void set_text(std::u16string_view text) override;
    void replace_selection_formatted(std::u16string_view text, bool undoable, std::uint32_t mask,
                                     const CharFormat& format) override;
    RichText rich_text() const override;
    void set_rich_text(const RichText& content) override;

    Range selection() const override { return selection_; }
    void set_selection(std::int32_t start, std::int32_t end) override;
    void hide_selection(bool hidden) override { hidden_ = hidden; }
    bool selection_hidden() const override { return hidden_; }

    void set_format(std::int32_t start, std::int32_t end, std::uint32_t mask,
                    const CharFormat& format) override;
    CharFormat format_at(std::int32_t pos) const override;

    std::uint32_t set_event_mask(std::uint32_t mask) override;
    std::uint32_t event_mask() const override { return mask_; }

    bool can_undo() const override { return !undo_.empty(); }
    bool undo() override;
    bool can_redo() const override { return !redo_.empty(); }
    bool redo() override;
    void clear_undo() override;
    void begin_undo_step() override;
    void end_undo_step() override;

    void set_redraw(bool on) override;
    bool redraw() const override { return redraw_; }
    int repaint_count() const override { return repaints_; }

    void set_read_only(bool on) override { read_only_ = on; }
    bool read_only() const override { return read_only_; }

    bool line_in_view(std::int32_t line) const override {
        return line >= first_line_ && line < first_line_ + VIEW_LINES;
    }
    void scroll_to_end() override;
    void scroll_to_top() override { first_line_ = 0; }
    void scroll_lines(std::int32_t n) override;
    std::int32_t first_visible_line() const override { return first_line_; }
    std::int32_t visible_lines() const override { return VIEW_LINES; }
    std::int32_t first_line() const { return first_line_; }

    // How many lines the in-memory pane shows at once.
    static constexpr std::int32_t VIEW_LINES = 20;

    // What the user's typing does: refused when read-only, otherwise an undoable replacement of
    // the selection. Returns false when refused.
    bool user_types(std::u16string_view text);
    // The user's left button: pressed at pos (the caret moves there, or the selection stretches
    // to pos while the button is held from an earlier press), and released.
    void user_presses(std::int32_t pos);
    void user_drags_to(std::int32_t pos);
    void user_releases();
    // A press and a release at pos.
    void user_clicks(std::int32_t pos);
    // Two clicks at pos in quick succession: the second press is told as the double click.
    void user_double_clicks(std::int32_t pos);
    // Files dropped from outside: the pane only tells its owner.
    void user_drops_files(std::vector<std::u16string> paths);

private:
    // Equal formats of neighbouring characters, kept once: a check's colouring resets the
    // formats of the whole text, which are mostly one format.
    struct FormatRun {
        std::int32_t count;
        CharFormat format;
    };
    using FormatRuns = std::vector<FormatRun>;
    // Equal formats of neighbouring characters by their number in formats_, which stays while
    // there are steps to undo.
    struct NumberRun {
        std::int32_t count = 0;
        std::uint32_t number = 0;
    };
    // What a step keeps besides its first run.
    struct StepRest {
        std::vector<NumberRun> more_runs;
        // Empty for a formats-only step and for one that removed no text.
        std::u16string removed_text;
    };
    // What a step replaced at pos, and how much it put there instead. A step that changed formats
    // only keeps no text: undoing it finds that text in place. A check colours a long text range
    // by range, each range mostly of one format before: such a step is its first run and the
    // fields here, 40 bytes, with nothing beside it.
    struct UndoStep {
        std::int32_t pos = 0;
        std::int32_t removed_length = 0;
        std::int32_t inserted = 0;
        NumberRun first_run;
        Range selection_before;
        bool formats_only = false;
        bool joins_previous = false;  // undone together with the step below it
        // None while the step has at most one run and keeps no text.
        std::unique_ptr<StepRest> rest;
    };
    static_assert(sizeof(UndoStep) <= 40);

    void replace(std::int32_t start, std::int32_t end, std::u16string_view text,
                 const FormatRuns& formats);
    // The whole text anew, with the formats of the given text's characters (a CR LF's two count
    // as its one), or none for the default throughout; caret at 0, no undo.
    void take_text(std::u16string_view text, std::span<const CharFormat> formats);
    void forget_undo();
    // The step that replaces [start, end) by `inserted` characters, with what stands there now.
    UndoStep saved_step(std::int32_t start, std::int32_t end, std::int32_t inserted,
                        bool formats_only) const;
    // What the step's undoing puts back in place of its inserted characters.
    std::u16string removed_text_of(const UndoStep& step) const;
    // What the step's undoing puts back as the formats of its text.
    FormatRuns removed_formats_of(const UndoStep& step) const;
    UndoStep reverse_of(const UndoStep& step) const;
    void change_selection(Range range);
    void notify_change();
    std::int32_t clamp(std::int32_t pos) const;
    // The top line of the view scrolled to the end.
    std::int32_t last_first_line() const;

    // The number of `format` in formats_, where a new format is added.
    std::uint32_t format_number(const CharFormat& format);

    // The format number of each character: a byte each while the pane has at most 256 formats
    // (the colours of a check's findings), four bytes each from the format after that on, so that
    // a long text costs what its characters do and not four times as much.
    class FormatNumbers {
    public:
        std::size_t size() const { return wide_on_ ? wide_.size() : narrow_.size(); }
        std::uint32_t operator[](std::size_t i) const { return wide_on_ ? wide_[i] : narrow_[i]; }
        void fill(std::size_t from, std::size_t count, std::uint32_t n);
        // count numbers n, and the narrow form again when n fits it.
        void assign(std::size_t count, std::uint32_t n);
        void reserve(std::size_t count);
        void push_back(std::uint32_t n);
        // count zeros at `at`.
        void insert_zeros(std::size_t at, std::size_t count);
        void erase(std::size_t from, std::size_t to);

    private:
        static constexpr std::uint32_t NARROW_MAX = 0xFF;
        void widen();

        std::vector<std::uint8_t> narrow_;
        std::vector<std::uint32_t> wide_;
        bool wide_on_ = false;
    };

    std::u16string text_;
    // The format of each character of text_, by its number: a check's colouring writes a few
    // formats over a long text, which keeps each one once.
    FormatNumbers format_numbers_;
    std::vector<CharFormat> formats_;
    // The line ends of text_, kept as the text changes, so that scrolling to the end of
    // a report that grows line by line does not count the whole text each time.
    std::int32_t line_ends_ = 0;
    Range selection_;
    bool hidden_ = false;
    std::uint32_t mask_ = 0;
    // A deque: a long check's colouring makes a step a range, and the steps are never moved.
    std::deque<UndoStep> undo_;
    // The steps undone, each group as undo() took it back (last change first), to be made again.
    std::vector<std::vector<UndoStep>> redo_;
    int open_steps_ = 0;
    std::size_t step_first_ = 0;  // the first entry of undo_ that the open step holds
    bool redraw_ = true;
    int repaints_ = 0;
    bool read_only_ = false;
    std::int32_t first_line_ = 0;
    std::int32_t press_at_ = 0;
};

}  // namespace platform
