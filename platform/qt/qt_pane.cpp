// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_pane.h"

#include "platform/qt/qt_window.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Keeps a baseline offset in twips that Qt itself has no field for; the editor shows a nonzero
// offset as super- or subscript.
constexpr int OFFSET_PROPERTY = QTextFormat::UserProperty + 1;

// The document writes its paragraph separator (and a line separator the user typed) where the
// pane has its line end.
std::u16string from_document(const QString& text) {
    const auto* from = reinterpret_cast<const char16_t*>(text.utf16());
    std::u16string out(static_cast<std::size_t>(text.size()), u'\0');
    std::transform(from, from + text.size(), out.begin(), [](char16_t c) {
        return c == u'\u2029' || c == u'\u2028' || c == u'\n' ? LINE_END : c;
    });
    return out;
}

QTextCharFormat to_qt_format(std::uint32_t mask, const CharFormat& f) {
    QTextCharFormat q;
    if (mask & FORMAT_COLOUR) q.setForeground(to_qcolor(f.colour));
    if (mask & FORMAT_BOLD) q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    if (mask & FORMAT_UNDERLINE) q.setFontUnderline(f.underline);
    if (mask & FORMAT_ITALIC) q.setFontItalic(f.italic);
    if (mask & FORMAT_SIZE) q.setFontPointSize(f.size / 20.0);
    if (mask & FORMAT_OFFSET) {
        q.setProperty(OFFSET_PROPERTY, f.offset);
        q.setVerticalAlignment(f.offset > 0   ? QTextCharFormat::AlignSuperScript
                               : f.offset < 0 ? QTextCharFormat::AlignSubScript
                                              : QTextCharFormat::AlignNormal);
    }
    return q;
}

constexpr std::uint32_t ALL_FORMAT =
    FORMAT_COLOUR | FORMAT_BOLD | FORMAT_UNDERLINE | FORMAT_ITALIC | FORMAT_SIZE | FORMAT_OFFSET;

CharFormat from_qt_format(const QTextCharFormat& q) {
    CharFormat f;
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush) {
        const QColor c = q.foreground().color();
        f.colour = static_cast<std::uint32_t>(c.red()) |
                   (static_cast<std::uint32_t>(c.green()) << 8) |
                   (static_cast<std::uint32_t>(c.blue()) << 16);
    }
    f.bold = q.hasProperty(QTextFormat::FontWeight) && q.fontWeight() >= QFont::Bold;
    f.underline = q.fontUnderline();
    f.italic = q.fontItalic();
    if (q.hasProperty(QTextFormat::FontPointSize) && q.fontPointSize() > 0)
        f.size = static_cast<std::int32_t>(std::lround(q.fontPointSize() * 20.0));
    if (q.hasProperty(OFFSET_PROPERTY)) f.offset = q.intProperty(OFFSET_PROPERTY);
    return f;
}

// The local files a drag carries, or none when it carries anything else.
std::vector<std::u16string> local_files(const QMimeData* data) {
    std::vector<std::u16string> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        const QString path = url.toLocalFile();
        paths.emplace_back(reinterpret_cast<const char16_t*>(path.utf16()),
                           static_cast<std::size_t>(path.size()));
    }
    return paths;
}

// The plain text a paste or a drop carries: its text, else the text of its HTML; null when it
// carries neither.
QString plain_text_of(const QMimeData* source) {
    if (source == nullptr) return {};
    if (source->hasText()) return source->text();
    if (source->hasHtml()) return QTextDocumentFragment::fromHtml(source->html()).toPlainText();
    return {};
}

}  // namespace

bool PaneEditor::canInsertFromMimeData(const QMimeData* source) const {
    return !plain_text_of(source).isNull();
}

void PaneEditor::insertFromMimeData(const QMimeData* source) {
    const QString text = plain_text_of(source);
    if (text.isNull()) return;
    // The pane's plain format, with what the text at the caret sets over it, as typing gets.
    QTextCursor c = textCursor();
    QTextCharFormat format = to_qt_format(ALL_FORMAT, CharFormat{});
    format.merge(c.charFormat());
    c.insertText(text, format);
    setTextCursor(c);
    ensureCursorVisible();
}

// On the editor's viewport: the left button is told before the editor moves the caret; a drag
// of files is accepted and its drop goes to the owner instead of into the text. Dragged text
// is left to the editor, as an ordinary edit.
class PaneInputFilter : public QObject {
public:
    explicit PaneInputFilter(QtPane* pane) : pane_(pane) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    pane_->on_button(event->type() == QEvent::MouseButtonPress);
                break;
            case QEvent::MouseButtonDblClick:
                // The second press is told only as the double click.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    pane_->on_double_click();
                break;
            case QEvent::ContextMenu: {
                // The window decides what a right click shows; the editor's own menu never shows.
                const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
                pane_->context_menu(at.x(), at.y());
                return true;
            }
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                if (local_files(drag->mimeData()).empty()) break;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                std::vector<std::u16string> paths = local_files(drop->mimeData());
                if (paths.empty()) break;
                drop->acceptProposedAction();
                pane_->on_files(std::move(paths));
                return true;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtPane* pane_;
};

// The layout's own timer that goes on laying out a long text a piece at a time runs at an
// interval; its other timer, which only tells the editor the size laid out so far, at none, and is
// let through. Every layout the program or the editor asks for still runs.
bool LayoutHoldFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Timer) return QObject::eventFilter(watched, event);
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return false;
    const int id = static_cast<QTimerEvent*>(event)->timerId();
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(watched))
        if (timer.timerId == id) return timer.interval > 0;
    return false;
}

QtPane::QtPane(QTextEdit* edit, Window* parent, int id) : Pane(parent, id), edit_(edit) {
    edit_->setAcceptRichText(false);
    QFont font = edit_->document()->defaultFont();
    font.setPointSizeF(DEFAULT_SIZE_TWIPS / 20.0);
    edit_->document()->setDefaultFont(font);
    change_conn_ = QObject::connect(edit_, &QTextEdit::textChanged, [this] { on_user_change(); });
    selection_conn_ =
        QObject::connect(edit_, &QTextEdit::cursorPositionChanged, [this] { on_user_selection(); });
    QObject::connect(edit_, &QTextEdit::selectionChanged, [this] { on_user_selection(); });
    last_selection_ = selection();
    input_filter_ = std::make_unique<PaneInputFilter>(this);
    edit_->setAcceptDrops(true);
    edit_->viewport()->setAcceptDrops(true);
    edit_->viewport()->installEventFilter(input_filter_.get());
}

QtPane::~QtPane() {
    if (edit_) {
        QObject::disconnect(edit_, nullptr, nullptr, nullptr);
        edit_->viewport()->removeEventFilter(input_filter_.get());
    }
}

Rect QtPane::screen_rect() const {
    if (!edit_) return Pane::screen_rect();
    const QPoint at = edit_->mapToGlobal(QPoint(0, 0));
    return {at.x(), at.y(), edit_->width(), edit_->height()};
}

void QtPane::on_button(bool down) { notify(down ? PaneEvent::button_down : PaneEvent::button_up); }

void QtPane::on_double_click() { notify(PaneEvent::double_click); }

void QtPane::on_files(std::vector<std::u16string> paths) { notify_drop(std::move(paths)); }

template <typename F>
void QtPane::program_change(F&& change, bool text_changed) {
    in_program_change_ = true;
    change();
    in_program_change_ = false;
    const Range now = selection();
    if (now != last_selection_) {
        last_selection_ = now;
        notify(PaneEvent::selection);
    }
    if (text_changed) {
        if (redraw_) ++repaints_;
        notify(PaneEvent::change);
    }
}

void QtPane::on_user_change() {
    if (in_program_change_) return;
    // What the user does goes where the editor's caret is, and the caret stays there.
    held_selection_.reset();
    if (redraw_) ++repaints_;
    notify(PaneEvent::change);
}

void QtPane::on_user_selection() {
    if (in_program_change_) return;
    held_selection_.reset();
    const Range now = selection();
    if (now == last_selection_) return;
    last_selection_ = now;
    notify(PaneEvent::selection);
}

std::int32_t QtPane::length() const {
    return static_cast<std::int32_t>(edit_->document()->characterCount() - 1);
}

std::int32_t QtPane::clamp(std::int32_t pos, std::int32_t len) {
    if (pos < 0 || pos > len) return len;
    return pos;
}

std::u16string QtPane::text() const { return text_range(0, -1); }

std::u16string QtPane::text_range(std::int32_t start, std::int32_t end) const {
    const std::int32_t len = length();
    std::int32_t a = clamp(start, len);
    std::int32_t b = clamp(end, len);
    if (a > b) std::swap(a, b);
    QTextCursor c(edit_->document());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    return from_document(c.selectedText());
}

void QtPane::insert(std::int32_t at, std::u16string_view text,
                    std::span<const CharFormat> formats) {
    QTextCursor c(edit_->document());
    c.setPosition(at);
    if (formats.empty()) {
        c.insertText(to_qstring(text), to_qt_format(ALL_FORMAT, CharFormat{}));
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i + 1;
        while (j < text.size() && formats[j] == formats[i]) ++j;
        c.insertText(to_qstring(text.substr(i, j - i)), to_qt_format(ALL_FORMAT, formats[i]));
        i = j;
    }
}

void QtPane::set_text(std::u16string_view text) { replace_all(to_pane_line_ends(text), {}); }

void QtPane::set_rich_text(const RichText& given) {
    std::vector<CharFormat> formats;
    formats.reserve(given.text.size());
    for (std::size_t i = 0; i < given.text.size(); ++i) {
        if (given.text[i] == u'\r' && i + 1 < given.text.size() && given.text[i + 1] == u'\n')
            continue;
        formats.push_back(i < given.formats.size() ? given.formats[i] : CharFormat{});
    }
    replace_all(to_pane_line_ends(given.text), formats);
}

void QtPane::replace_all(std::u16string_view text, std::span<const CharFormat> formats) {
    program_change(
        [&] {
            QTextDocument* doc = edit_->document();
            // The editor's caret leaves the document while its text is replaced: it would
            // otherwise follow the new text to its end, and the editor would lay out the whole
            // text at once to repaint the old caret. As one change, the new text is laid out as
            // the editor shows it, from the top.
            edit_->setTextCursor(QTextCursor());
            doc->setUndoRedoEnabled(false);
            QTextCursor whole(doc);
            whole.beginEditBlock();
            doc->clear();
            insert(0, text, formats);
            whole.endEditBlock();
            doc->setUndoRedoEnabled(true);
            edit_->setTextCursor(QTextCursor(doc));
            place_selection(0, 0);
            scroll_to_top();
        },
        true);
}

void QtPane::replace_selection_formatted(std::u16string_view text, bool undoable,
                                         std::uint32_t mask, const CharFormat& format) {
    const std::u16string with = to_pane_line_ends(text);
    const Range sel = selection();
    // The editor's own format of the character before (the first one at 0), so that what the
    // pane does not describe, the editor's font size among it, stays as the text around it.
    QTextCursor probe(edit_->document());
    probe.setPosition(sel.start > 0 ? sel.start : std::min(1, length()));
    QTextCharFormat inherit = probe.charFormat();
    inherit.merge(to_qt_format(mask, format));
    program_change(
        [&] {
            QTextDocument* doc = edit_->document();
            if (!undoable) doc->setUndoRedoEnabled(false);
            // One undo step for the removal and the insertion, and never part of the step before.
            QTextCursor c(doc);
            c.beginEditBlock();
            c.setPosition(sel.start);
            c.setPosition(sel.end, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.insertText(to_qstring(with), inherit);
            c.endEditBlock();
            if (!undoable) doc->setUndoRedoEnabled(true);
            const std::int32_t caret = sel.start + static_cast<std::int32_t>(with.size());
            place_selection(caret, caret);
        },
        true);
}

RichText QtPane::rich_text() const {
    RichText out;
    out.text = text();
    out.formats.reserve(out.text.size());
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(out.text.size()); ++i)
        out.formats.push_back(format_at(i));
    return out;
}

Range QtPane::selection() const {
    if (held_selection_) return *held_selection_;
    const QTextCursor c = edit_->textCursor();
    return {static_cast<std::int32_t>(c.selectionStart()),
            static_cast<std::int32_t>(c.selectionEnd())};
}

void QtPane::set_selection(std::int32_t start, std::int32_t end) {
    const std::int32_t len = length();
    std::int32_t a = start < 0 ? len : std::min(start, len);
    std::int32_t b = clamp(end, len);
    if (a > b) std::swap(a, b);
    program_change([&] { place_selection(a, b); }, false);
}

void QtPane::place_selection(std::int32_t start, std::int32_t end) {
    if (!held_cursor_.isNull()) {
        held_selection_ = Range{start, end};
        return;
    }
    give_editor_selection(start, end);
}

void QtPane::release_selection() {
    if (!held_selection_) return;
    const Range r = *held_selection_;
    held_selection_.reset();
    give_editor_selection(std::min(r.start, length()), std::min(r.end, length()));
}

void QtPane::give_editor_selection(std::int32_t start, std::int32_t end) {
    QTextCursor c(edit_->document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

void QtPane::hide_selection(bool hidden) {
    hidden_ = hidden;
    QPalette p = edit_->palette();
    // A colouring hides the selection before every word it colours: once is enough.
    if (hidden && p.color(QPalette::Highlight) == p.color(QPalette::Base) &&
        p.color(QPalette::HighlightedText) == p.color(QPalette::Text))
        return;
    const QPalette standard =
        edit_->style() != nullptr ? edit_->style()->standardPalette() : QPalette();
    p.setColor(QPalette::Highlight,
               hidden ? p.color(QPalette::Base) : standard.color(QPalette::Highlight));
    p.setColor(QPalette::HighlightedText,
               hidden ? p.color(QPalette::Text) : standard.color(QPalette::HighlightedText));
    edit_->setPalette(p);
}

void QtPane::set_format(std::int32_t start, std::int32_t end, std::uint32_t mask,
                        const CharFormat& format) {
    const std::int32_t len = length();
    std::int32_t a = clamp(start, len);
    std::int32_t b = clamp(end, len);
    if (a > b) std::swap(a, b);
    if (a == b) return;
    program_change(
        [&] {
            QTextCursor c(edit_->document());
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            c.mergeCharFormat(made_format(mask, format));
        },
        true);
}

const QTextCharFormat& QtPane::made_format(std::uint32_t mask, const CharFormat& format) {
    for (const MadeFormat& m : made_formats_)
        if (m.mask == mask && m.format == format) return m.made;
    MadeFormat made{mask, format, to_qt_format(mask, format)};
    if (made_formats_.size() < MADE_FORMATS) {
        made_formats_.push_back(std::move(made));
        return made_formats_.back().made;
    }
    // Full: the oldest one made goes.
    MadeFormat& slot = made_formats_[next_made_];
    next_made_ = (next_made_ + 1) % MADE_FORMATS;
    slot = std::move(made);
    return slot.made;
}

CharFormat QtPane::format_at(std::int32_t pos) const {
    const std::int32_t len = length();
    if (len == 0) return {};
    pos = std::clamp(pos, 0, len - 1);
    const QTextDocument* doc = edit_->document();
    const QTextBlock block = doc->findBlock(pos);
    if (pos == block.position() + block.length() - 1) {
        // The separator keeps its format as the character format of the block after it.
        return from_qt_format(block.next().charFormat());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (pos >= fr.position() && pos < fr.position() + fr.length())
            return from_qt_format(fr.charFormat());
    }
    return from_qt_format(block.charFormat());
}

std::uint32_t QtPane::set_event_mask(std::uint32_t mask) {
    const std::uint32_t old = mask_;
    mask_ = mask;
    return old;
}

bool QtPane::can_undo() const { return edit_->document()->isUndoAvailable(); }

bool QtPane::undo() {
    if (!can_undo()) return false;
    program_change(
        [&] {
            release_selection();
            edit_->undo();
        },
        true);
    return true;
}

bool QtPane::can_redo() const { return edit_->document()->isRedoAvailable(); }

bool QtPane::redo() {
    if (!can_redo()) return false;
    program_change(
        [&] {
            release_selection();
            edit_->redo();
        },
        true);
    return true;
}

void QtPane::clear_undo() {
    if (open_steps_ == 0) edit_->document()->clearUndoRedoStacks();
}

void QtPane::begin_undo_step() {
    if (open_steps_++ > 0) return;
    step_cursor_ = QTextCursor(edit_->document());
    step_cursor_.beginEditBlock();
}

void QtPane::end_undo_step() {
    if (open_steps_ == 0 || --open_steps_ > 0) return;
    // The document tells of the block's changes only now; each was told as it was made.
    program_change([&] { step_cursor_.endEditBlock(); }, false);
    step_cursor_ = QTextCursor();
}

void QtPane::set_redraw(bool on) {
    if (on && !redraw_) {
        ++repaints_;
        if (!held_cursor_.isNull()) {
            // Laid out once, then the view and the caret go where the program left them.
            program_change(
                [&] {
                    held_cursor_.endEditBlock();
                    held_cursor_ = QTextCursor();
                    release_scroll();
                    release_selection();
                },
                false);
        }
        if (held_layout_ != nullptr) held_layout_->removeEventFilter(&layout_hold_);
        held_layout_ = nullptr;
        edit_->viewport()->setUpdatesEnabled(true);
        edit_->viewport()->update();
    } else if (!on) {
        if (redraw_) {
            held_cursor_ = QTextCursor(edit_->document());
            held_cursor_.beginEditBlock();
            held_layout_ = edit_->document()->documentLayout();
            held_layout_->installEventFilter(&layout_hold_);
        }
        edit_->viewport()->setUpdatesEnabled(false);
    }
    redraw_ = on;
}

void QtPane::set_read_only(bool on) { edit_->setReadOnly(on); }

void QtPane::set_single_line(bool on) {
    Pane::set_single_line(on);
    const Qt::ScrollBarPolicy bars = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    edit_->setVerticalScrollBarPolicy(bars);
    edit_->setHorizontalScrollBarPolicy(bars);
    if (on) edit_->setLineWrapMode(QTextEdit::NoWrap);
}

bool QtPane::read_only() const { return edit_->isReadOnly(); }

bool QtPane::line_in_view(std::int32_t line) const {
    const QTextBlock block = edit_->document()->findBlockByNumber(line);
    if (!block.isValid()) return false;
    QRectF r = edit_->document()->documentLayout()->blockBoundingRect(block);
    r.translate(0, -edit_->verticalScrollBar()->value());
    return r.bottom() > 0 && r.top() < edit_->viewport()->height();
}

void QtPane::scroll_to_end() {
    if (!held_cursor_.isNull()) {
        held_scroll_ = HeldScroll::end;
        return;
    }
    settle_layout();
    QScrollBar* bar = edit_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void QtPane::settle_layout() {
    QAbstractTextDocumentLayout* layout = edit_->document()->documentLayout();
    // Finishes the layout; the editor hears of the size only from the event loop otherwise.
    const QSizeF size = layout->documentSize();
    Q_EMIT layout->documentSizeChanged(size);
}

void QtPane::scroll_to_top() {
    if (!held_cursor_.isNull()) {
        held_scroll_ = HeldScroll::top;
        return;
    }
    edit_->verticalScrollBar()->setValue(0);
}

void QtPane::release_scroll() {
    const HeldScroll scroll = held_scroll_;
    held_scroll_ = HeldScroll::none;
    if (scroll == HeldScroll::end) scroll_to_end();
    if (scroll == HeldScroll::top) scroll_to_top();
}

// The top line is the one just below the viewport's upper edge, which is also the bottom of the
// line above.
std::int32_t QtPane::first_visible_line() const {
    return edit_->cursorForPosition(QPoint(0, 1)).block().blockNumber();
}

// The lines of the pane's font that fit in the viewport's height.
std::int32_t QtPane::visible_lines() const {
    const int spacing = std::max(1, edit_->fontMetrics().lineSpacing());
    return std::max(1, edit_->viewport()->height() / spacing);
}

void QtPane::scroll_lines(std::int32_t n) {
    // Lines are the document's blocks, as line_in_view counts them; the bar stops at its ends.
    QTextDocument* doc = edit_->document();
    settle_layout();
    const std::int32_t top = first_visible_line();
    const QTextBlock target = doc->findBlockByNumber(std::clamp(top + n, 0, doc->blockCount() - 1));
    const QRectF r = doc->documentLayout()->blockBoundingRect(target);
    edit_->verticalScrollBar()->setValue(static_cast<int>(r.top()));
}

void QtPane::take_focus() { edit_->setFocus(Qt::OtherFocusReason); }

void QtPane::changed(Attribute what) {
    if (edit_) apply_attribute(edit_, *this, what);
}

}  // namespace platform
