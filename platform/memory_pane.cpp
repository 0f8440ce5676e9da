// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/memory_pane.h"

#include <algorithm>

namespace platform {

// Keeps a formatted text in memory, with one number per character that points into a table of the
// distinct formats. Edits go through replace, which keeps the text, the numbers and the count of
// line ends in step; take_text builds all of them anew, and set_format rewrites numbers alone. An
// undoable edit first saves what it is about to overwrite as a step. Undo and redo play such steps
// back through replace, each saving the reverse step before it writes. The user_ methods act as
// mouse and keyboard, and listeners hear of the results through notify.
std::int32_t MemoryPane::length() const { return static_cast<std::int32_t>(text_.size()); }

// A position outside the text, negative ones included, means its end: in a text of 5 characters
// both -1 and 9 give 5.
std::int32_t MemoryPane::clamp(std::int32_t pos) const {
    if (pos < 0 || pos > length()) return length();
    return pos;
}

std::u16string MemoryPane::text_range(std::int32_t start, std::int32_t end) const {
    std::int32_t a = clamp(start);
    std::int32_t b = clamp(end);
    // The ends may come in either order, also after clamping: for (-1, 2) in a text of 5 they
    // become 5 and 2, and the result is the characters from 2 up to 5.
    if (a > b) std::swap(a, b);
    return text_.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
}

namespace {

// Empties v and gives its room back (an assignment of {} keeps it).
template <class V>
void give_back(V& v) {
    V().swap(v);
}

std::int32_t line_ends_in(std::u16string_view text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), LINE_END));
}

}  // namespace

// Moves the numbers from bytes to 32 bits with their values unchanged. Only assign goes back to
// bytes.
void MemoryPane::FormatNumbers::widen() {
    wide_.assign(narrow_.begin(), narrow_.end());
    give_back(narrow_);
    wide_on_ = true;
}

void MemoryPane::FormatNumbers::fill(std::size_t from, std::size_t count, std::uint32_t n) {
    // The test comes before the write, since a number above NARROW_MAX would lose its high bits in
    // the byte store.
    if (!wide_on_ && n > NARROW_MAX) widen();
    if (wide_on_)
        std::fill_n(wide_.begin() + static_cast<std::ptrdiff_t>(from), count, n);
    else
        std::fill_n(narrow_.begin() + static_cast<std::ptrdiff_t>(from), count,
                    static_cast<std::uint8_t>(n));
}

void MemoryPane::FormatNumbers::assign(std::size_t count, std::uint32_t n) {
    // Made anew: the room a longer text before this one took goes back with it.
    wide_on_ = n > NARROW_MAX;
    if (wide_on_) {
        give_back(narrow_);
        wide_ = std::vector<std::uint32_t>(count, n);
    } else {
        give_back(wide_);
        narrow_ = std::vector<std::uint8_t>(count, static_cast<std::uint8_t>(n));
    }
}

void MemoryPane::FormatNumbers::reserve(std::size_t count) {
    if (wide_on_)
        wide_.reserve(count);
    else
        narrow_.reserve(count);
}

void MemoryPane::FormatNumbers::push_back(std::uint32_t n) {
    if (!wide_on_ && n > NARROW_MAX) widen();
    if (wide_on_)
        wide_.push_back(n);
    else
        narrow_.push_back(static_cast<std::uint8_t>(n));
}

// The zeros only hold the place: replace writes the real numbers over them at once.
void MemoryPane::FormatNumbers::insert_zeros(std::size_t at, std::size_t count) {
    if (wide_on_)
        wide_.insert(wide_.begin() + static_cast<std::ptrdiff_t>(at), count, 0);
    else
        narrow_.insert(narrow_.begin() + static_cast<std::ptrdiff_t>(at), count, 0);
}

void MemoryPane::FormatNumbers::erase(std::size_t from, std::size_t to) {
    if (wide_on_)
        wide_.erase(wide_.begin() + static_cast<std::ptrdiff_t>(from),
                    wide_.begin() + static_cast<std::ptrdiff_t>(to));
    else
        narrow_.erase(narrow_.begin() + static_cast<std::ptrdiff_t>(from),
                      narrow_.begin() + static_cast<std::ptrdiff_t>(to));
}

std::uint32_t MemoryPane::format_number(const CharFormat& format) {
    // A pane holds a few formats: the colours of its findings.
    const auto known = std::find(formats_.rbegin(), formats_.rend(), format);
    // The search runs from the newest entry, so the distance is turned back into an index: in a
    // table of 3, a match on the middle entry is 2 away from rend and gives 1.
    if (known != formats_.rend()) return static_cast<std::uint32_t>(formats_.rend() - known - 1);
    // Entries are only added while a text lives, so the numbers kept in the text and in undo steps
    // stay valid. take_text starts the table over, and therefore drops the steps as well.
    formats_.push_back(format);
    return static_cast<std::uint32_t>(formats_.size() - 1);
}

// Needs 0 <= start <= end <= length(), line ends already in the pane's form, and runs whose counts
// add up to the length of the text; otherwise numbers and characters fall out of step.
void MemoryPane::replace(std::int32_t start, std::int32_t end, std::u16string_view text,
                         const FormatRuns& formats) {
    // Counted before the text changes, as the line ends being removed can be seen only now.
    line_ends_ += line_ends_in(text) -
                  line_ends_in(std::u16string_view(text_).substr(
                      static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    // The numbers of [start, end) make room for the new ones, or give it back, in one move.
    std::int32_t inserted = 0;
    for (const FormatRun& run : formats) inserted += run.count;
    auto& numbers = format_numbers_;
    // For [2, 5), five new characters insert two numbers at 5 and then fill 2 to 7; one new
    // character erases the numbers 3 and 4 and fills only 2.
    if (inserted > end - start)
        numbers.insert_zeros(static_cast<std::size_t>(end),
                             static_cast<std::size_t>(inserted - (end - start)));
    else
        numbers.erase(static_cast<std::size_t>(start + inserted), static_cast<std::size_t>(end));
    auto at = static_cast<std::size_t>(start);
    for (const FormatRun& run : formats) {
        numbers.fill(at, static_cast<std::size_t>(run.count), format_number(run.format));
        at += static_cast<std::size_t>(run.count);
    }
}

void MemoryPane::forget_undo() {
    undo_.clear();
    redo_.clear();
    step_first_ = 0;
}

void MemoryPane::clear_undo() {
    // Ignored while a step is open, so that the edits already made in it can still be taken back
    // together.
    if (open_steps_ == 0) forget_undo();
}

void MemoryPane::begin_undo_step() {
    // Steps may nest: only the outermost begin marks where the group starts, and only its matching
    // end closes the group.
    if (open_steps_++ == 0) step_first_ = undo_.size();
}

void MemoryPane::end_undo_step() {
    if (open_steps_ == 0 || --open_steps_ > 0) return;
    // All but the first step of the group join the one before. With step_first_ at 3 and six steps
    // saved, 4 and 5 are marked, and one undo takes back 5, 4 and 3.
    for (std::size_t i = step_first_ + 1; i < undo_.size(); ++i) undo_[i].joins_previous = true;
}

void MemoryPane::notify_change() {
    if (redraw_) ++repaints_;
    notify(PaneEvent::change);
}

void MemoryPane::change_selection(Range range) {
    // Setting the selection that is already there tells nobody, so a selection notice always means
    // a move.
    if (range == selection_) return;
    selection_ = range;
    notify(PaneEvent::selection);
}

RichText MemoryPane::rich_text() const {
    RichText content;
    content.text = text_;
    content.formats.reserve(text_.size());
    for (std::size_t i = 0; i < format_numbers_.size(); ++i)
        content.formats.push_back(formats_[format_numbers_[i]]);
    return content;
}

void MemoryPane::set_text(std::u16string_view text) { take_text(text, {}); }

void MemoryPane::set_rich_text(const RichText& content) {
    take_text(content.text, content.formats);
}

void MemoryPane::take_text(std::u16string_view text, std::span<const CharFormat> formats) {
    text_ = to_pane_line_ends(text);
    line_ends_ = line_ends_in(text_);
    // Number 0 is the default format from here on, which is why an unformatted text can be filled
    // with zeros.
    formats_.assign(1, CharFormat{});
    if (formats.empty()) {
        format_numbers_.assign(text_.size(), 0);
    } else {
        format_numbers_.assign(0, 0);
        format_numbers_.reserve(text_.size());
        // A CR LF in the given text became one character: keep the formats in step with the text.
        const bool same_length = text_.size() == text.size();
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The CR is skipped and the LF's format stands for the pair: for "a", CR, LF, "b" the
            // formats 0, 2 and 3 are kept.
            if (!same_length && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            // A format list shorter than the text leaves the remaining characters in the default
            // format.
            const CharFormat& format = i < formats.size() ? formats[i] : CharFormat{};
            const std::size_t filled = format_numbers_.size();
            // A character formatted like the one before takes over its number, so the table is
            // searched only where the format changes.
            format_numbers_.push_back(filled != 0 && format == formats_[format_numbers_[filled - 1]]
                                          ? format_numbers_[filled - 1]
                                          : format_number(format));
        }
    }
    forget_undo();
    first_line_ = 0;
    change_selection({0, 0});
    notify_change();
}

void MemoryPane::replace_selection_formatted(std::u16string_view text, bool undoable,
                                             std::uint32_t mask, const CharFormat& format) {
    const std::u16string with = to_pane_line_ends(text);
    const auto inserted = static_cast<std::int32_t>(with.size());
    const Range sel = selection_;
    // New text takes the format of the character before the selection. At the start of the text,
    // position -1 is clamped to the first character, and an empty pane gives the default.
    CharFormat inherit = format_at(sel.start - 1);
    merge_format(inherit, mask, format);
    FormatRuns formats;
    if (inserted > 0) formats.push_back({inserted, inherit});

    if (undoable) {
        // Must come before replace, because the step copies the text and the formats that are
        // about to go.
        undo_.push_back(saved_step(sel.start, sel.end, inserted, false));
        redo_.clear();
    } else {
        // The saved steps hold positions in the text as it was; after an edit they know nothing
        // of, they would write in the wrong place.
        forget_undo();
    }
    replace(sel.start, sel.end, with, formats);
    const std::int32_t caret = sel.start + inserted;
    change_selection({caret, caret});
    notify_change();
}

bool MemoryPane::user_types(std::u16string_view text) {
    if (read_only_) return false;
    replace_selection(text, true);
    return true;
}

// In a text of 5 characters, (0, -1) selects everything and (-1, -1) puts the caret at the end.
void MemoryPane::set_selection(std::int32_t start, std::int32_t end) {
    std::int32_t a = start < 0 ? length() : std::min(start, length());
    std::int32_t b = clamp(end);
    if (a > b) std::swap(a, b);
    change_selection({a, b});
}

void MemoryPane::set_format(std::int32_t start, std::int32_t end, std::uint32_t mask,
                            const CharFormat& format) {
    std::int32_t a = clamp(start);
    std::int32_t b = clamp(end);
    if (a > b) std::swap(a, b);
    if (a == b) return;
    // The length stays the same, so the step removes and inserts b - a characters and, being
    // formats-only, keeps no copy of the text.
    undo_.push_back(saved_step(a, b, b - a, true));
    redo_.clear();
    // Characters of one format get one new format: the colouring of a whole text looks up few.
    for (auto i = static_cast<std::size_t>(a); i < static_cast<std::size_t>(b);) {
        const std::uint32_t from = format_numbers_[i];
        std::size_t run_end = i + 1;
        while (run_end < static_cast<std::size_t>(b) && format_numbers_[run_end] == from) ++run_end;
        // A copy, not a reference: format_number may grow formats_ and move its entries.
        CharFormat changed = formats_[from];
        merge_format(changed, mask, format);
        format_numbers_.fill(i, run_end - i, format_number(changed));
        i = run_end;
    }
    notify_change();
}

CharFormat MemoryPane::format_at(std::int32_t pos) const {
    // Tested first, since an empty text would give the clamp below an upper bound of -1.
    if (format_numbers_.size() == 0) return {};
    const std::int32_t last = length() - 1;
    return formats_[format_numbers_[static_cast<std::size_t>(std::clamp(pos, 0, last))]];
}

std::uint32_t MemoryPane::set_event_mask(std::uint32_t mask) {
    const std::uint32_t old = mask_;
    mask_ = mask;
    return old;
}

MemoryPane::UndoStep MemoryPane::saved_step(std::int32_t start, std::int32_t end,
                                            std::int32_t inserted, bool formats_only) const {
    UndoStep step;
    step.pos = start;
    step.removed_length = end - start;
    step.inserted = inserted;
    step.selection_before = selection_;
    step.formats_only = formats_only;
    // Allocated at the first use only, so a step that removes no text and meets at most one format
    // run needs no extra memory.
    const auto rest = [&step]() -> StepRest& {
        if (!step.rest) step.rest = std::make_unique<StepRest>();
        return *step.rest;
    };
    // Text appended at the end removes nothing: the step keeps no text then.
    if (!formats_only && end > start)
        rest().removed_text =
            text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    // Equal formats have one number.
    NumberRun* last = nullptr;
    // Neighbouring equal numbers are packed into runs: 0, 0, 3 becomes a first_run of two zeros
    // and one entry in more_runs.
    for (auto i = static_cast<std::size_t>(start); i < static_cast<std::size_t>(end); ++i) {
        const std::uint32_t number = format_numbers_[i];
        if (last != nullptr && last->number == number) {
            ++last->count;
        } else if (last == nullptr) {
            step.first_run = {1, number};
            last = &step.first_run;
        } else {
            // The pointer is set anew with each added run, because growing the vector may move the
            // earlier ones.
            last = &rest().more_runs.emplace_back(NumberRun{1, number});
        }
    }
    return step;
}

std::u16string MemoryPane::removed_text_of(const UndoStep& step) const {
    // Undoing goes back in order, so the text a formats-only step saw is the text in place.
    return step.formats_only ? text_.substr(static_cast<std::size_t>(step.pos),
                                            static_cast<std::size_t>(step.removed_length))
           : step.rest       ? step.rest->removed_text
                             : std::u16string();
}

MemoryPane::FormatRuns MemoryPane::removed_formats_of(const UndoStep& step) const {
    FormatRuns runs;
    // A step that only inserted has no old formats; the empty list makes replace erase the range.
    if (step.first_run.count == 0) return runs;
    const std::span<const NumberRun> more =
        step.rest ? std::span<const NumberRun>(step.rest->more_runs) : std::span<const NumberRun>();
    runs.reserve(1 + more.size());
    runs.push_back({step.first_run.count, formats_[step.first_run.number]});
    for (const NumberRun& run : more) runs.push_back({run.count, formats_[run.number]});
    return runs;
}

// The step that takes a step's change back: what now stands where it wrote.
MemoryPane::UndoStep MemoryPane::reverse_of(const UndoStep& step) const {
    // Must be taken before the step is played back. A step that put 5 characters in place of 2 at
    // position 4 is reversed by saving 4 to 9 and noting 2 as inserted.
    return saved_step(step.pos, step.pos + step.inserted, step.removed_length, step.formats_only);
}

bool MemoryPane::undo() {
    if (undo_.empty()) return false;
    Range selection;
    std::vector<UndoStep> undone;
    for (bool more = true; more && !undo_.empty();) {
        UndoStep step = std::move(undo_.back());
        undo_.pop_back();
        undone.push_back(reverse_of(step));
        replace(step.pos, step.pos + step.inserted, removed_text_of(step),
                removed_formats_of(step));
        // Overwritten on each turn, so what remains is the selection from before the first edit of
        // the group.
        selection = step.selection_before;
        more = step.joins_previous;
    }
    redo_.push_back(std::move(undone));
    // An undo inside an open step may take back steps from before it; the start mark moves down
    // with them, so that later edits are still grouped from the right place.
    step_first_ = std::min(step_first_, undo_.size());
    change_selection(selection);
    notify_change();
    return true;
}

bool MemoryPane::redo() {
    if (redo_.empty()) return false;
    std::vector<UndoStep> group = std::move(redo_.back());
    redo_.pop_back();
    Range selection;
    // The group was stored newest edit first, so it is walked backwards to make the edits again in
    // their first order.
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
        UndoStep again = reverse_of(*it);
        // The first step made again starts the group and the others join it, so one undo takes the
        // whole group back once more.
        again.joins_previous = it != group.rbegin();
        replace(it->pos, it->pos + it->inserted, removed_text_of(*it), removed_formats_of(*it));
        // The steps held for redo are reversed ones: what they call removed is the text now put
        // back, and the caret goes behind it.
        const std::int32_t end = it->pos + it->removed_length;
        selection = {end, end};
        undo_.push_back(std::move(again));
    }
    change_selection(selection);
    notify_change();
    return true;
}

void MemoryPane::user_presses(std::int32_t pos) {
    // Told before the selection moves, so a listener still sees the old one. The position is
    // clamped afterwards, against whatever text the listener leaves.
    notify(PaneEvent::button_down);
    press_at_ = clamp(pos);
    change_selection({press_at_, press_at_});
}

void MemoryPane::user_drags_to(std::int32_t pos) {
    const std::int32_t at = clamp(pos);
    // The pressed position stays the anchor: after a press at 6, dragging to 2 selects 2 to 6, and
    // going on to 9 selects 6 to 9.
    change_selection({std::min(press_at_, at), std::max(press_at_, at)});
}

void MemoryPane::user_releases() { notify(PaneEvent::button_up); }

// The button notices come as down, up, double click, up.
void MemoryPane::user_double_clicks(std::int32_t pos) {
    user_clicks(pos);
    // The second press is told only as the double click.
    notify(PaneEvent::double_click);
    press_at_ = clamp(pos);
    change_selection({press_at_, press_at_});
    user_releases();
}

void MemoryPane::user_clicks(std::int32_t pos) {
    user_presses(pos);
    user_releases();
}

void MemoryPane::user_drops_files(std::vector<std::u16string> paths) {
    notify_drop(std::move(paths));
}

void MemoryPane::set_redraw(bool on) {
    // Changes made while redraw is off add no repaints; turning it on counts one for all of them,
    // and turning it on twice counts nothing more.
    if (on && !redraw_) ++repaints_;
    redraw_ = on;
}

std::int32_t MemoryPane::last_first_line() const {
    // A text has one line more than it has line ends. If the view held 10 lines, 24 line ends
    // would give 25 lines and 15 as the last first line; a text that fits gives 0.
    return std::max(0, line_ends_ + 1 - VIEW_LINES);
}

void MemoryPane::scroll_to_end() { first_line_ = last_first_line(); }

void MemoryPane::scroll_lines(std::int32_t n) {
    first_line_ = std::clamp(first_line_ + n, 0, last_first_line());
}

}  // namespace platform
