// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt half against the same behaviour as the in-memory half, headless.
#include "platform/qt/qt_pane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "tests/platform/pane_behaviour.h"
#include "tests/platform/window_behaviour.h"
#include "tests/support/qt_pane_holder.h"

namespace platform {

namespace behaviour {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PaneBehaviour, test::QtPaneTraits);

// The Qt half: the user clicks the widget, picks the menu's action and presses keys on the
// focused widget.
struct QtWindowTraits {
    struct Holder {
        Holder() {
            test::ensure_qt_app();
            old = set_backend(&qt);
        }
        ~Holder() { set_backend(old); }
        QtBackend qt;
        Backend* old = nullptr;
    };
    static void click(Holder&, Window& control) {
        QTest::mouseClick(widget_of(&control), Qt::LeftButton);
    }
    static QAction* find_action(const QList<QAction*>& actions, int index_path_id,
                                const Window& window) {
        const MenuItem* item = find_menu_item(window.menu(), index_path_id);
        for (QAction* a : actions) {
            if (a->menu() != nullptr) {
                if (QAction* inner = find_action(a->menu()->actions(), index_path_id, window))
                    return inner;
            } else if (item != nullptr && a->text() == to_qstring(item->label)) {
                return a;
            }
        }
        return nullptr;
    }
    static void choose(Holder&, Window& window, int id) {
        auto* main = static_cast<QMainWindow*>(widget_of(&window));
        QAction* action = find_action(main->menuBar()->actions(), id, window);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
        QTest::qWait(5);
    }
    static void press(Holder&, Window& focus, int key, std::uint32_t modifiers) {
        int qt_key = key;
        if (key == KEY_ESCAPE) qt_key = Qt::Key_Escape;
        if (key >= KEY_F1 && key < KEY_F1 + 12) qt_key = Qt::Key_F1 + (key - KEY_F1);
        Qt::KeyboardModifiers m;
        if (modifiers & MOD_CTRL) m |= Qt::ControlModifier;
        if (modifiers & MOD_ALT) m |= Qt::AltModifier;
        if (modifiers & MOD_SHIFT) m |= Qt::ShiftModifier;
        QTest::keyClick(widget_of(&focus), static_cast<Qt::Key>(qt_key), m);
    }
    // The event as the desktop gives it to the client area, the buttons held and the modifiers
    // made from the key-state word.
    static void mouse(Holder&, Window& dialog, const MouseEvent& e) {
        QWidget* area = static_cast<QMainWindow*>(widget_of(&dialog))->centralWidget();
        Qt::MouseButton button = Qt::NoButton;
        QEvent::Type type = QEvent::MouseMove;
        switch (e.action) {
            case MouseEvent::Action::left_down:
                button = Qt::LeftButton;
                type = QEvent::MouseButtonPress;
                break;
            case MouseEvent::Action::left_up:
                button = Qt::LeftButton;
                type = QEvent::MouseButtonRelease;
                break;
            case MouseEvent::Action::right_up:
                button = Qt::RightButton;
                type = QEvent::MouseButtonRelease;
                break;
            case MouseEvent::Action::middle_up:
                button = Qt::MiddleButton;
                type = QEvent::MouseButtonRelease;
                break;
            case MouseEvent::Action::move:
                break;
        }
        Qt::MouseButtons held;
        if (e.keys & MOUSE_LEFT) held |= Qt::LeftButton;
        if (e.keys & MOUSE_RIGHT) held |= Qt::RightButton;
        if (e.keys & MOUSE_MIDDLE) held |= Qt::MiddleButton;
        Qt::KeyboardModifiers m;
        if (e.keys & MOUSE_SHIFT) m |= Qt::ShiftModifier;
        if (e.keys & MOUSE_CTRL) m |= Qt::ControlModifier;
        const QPointF at(e.x, e.y);
        QMouseEvent event(type, at, area->mapToGlobal(at), button, held, m);
        QApplication::sendEvent(area, &event);
    }
    // The desktop's context-menu event on the widget (a pane's on its editor's viewport).
    static void right_click(Holder&, Window& control, int x, int y) {
        QWidget* w = widget_of(&control);
        QPoint at(x, y);
        if (auto* edit = qobject_cast<QTextEdit*>(w)) {
            w = edit->viewport();
            at = w->mapFrom(edit, at);
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
    }
    // Once the popup is open: a click on the entry; an entry that takes no click (a greyed one)
    // leaves the menu open, and Escape then closes it.
    static void let_timers_run(Holder&, Window&, int ms) { QTest::qWait(ms); }
    static void pick(Holder&, int id) {
        QTimer::singleShot(30, [id] {
            QWidget* popup = QApplication::activePopupWidget();
            auto* menu = qobject_cast<QMenu*>(popup);
            if (menu == nullptr && popup != nullptr) {
                // A menu in columns: a popup of buttons, each carrying its command.
                for (QAbstractButton* b : popup->findChildren<QAbstractButton*>()) {
                    if (b->property("command").toInt() == id) QTest::mouseClick(b, Qt::LeftButton);
                }
                if (QApplication::activePopupWidget() == popup)
                    QTest::keyClick(popup, Qt::Key_Escape);
                return;
            }
            if (menu == nullptr) return;
            for (QAction* a : menu->actions()) {
                if (a->data().toInt() == id && !a->isSeparator())
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                      menu->actionGeometry(a).center());
            }
            if (QApplication::activePopupWidget() == menu) QTest::keyClick(menu, Qt::Key_Escape);
        });
    }
    // The user selects the whole text and types over it.
    static void type(Holder&, Window& edit, std::u16string_view text) {
        auto* line = qobject_cast<QLineEdit*>(widget_of(&edit));
        ASSERT_NE(line, nullptr);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        // Each character as a key carrying its text, as a Cyrillic keyboard sends it.
        for (const QChar c : to_qstring(text)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &release);
        }
    }
    // The focus arrives as the desktop tells a widget of it, whether its window is active or not.
    static void focus(Holder&, Window& edit) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(widget_of(&edit), &in);
    }
    static QPoint line_centre(QListWidget* list, int index) {
        return list->visualItemRect(list->item(index)).center();
    }
    static void select(Holder&, Window& list, int index, bool ctrl) {
        auto* w = qobject_cast<QListWidget*>(widget_of(&list));
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->viewport(), Qt::LeftButton,
                          ctrl ? Qt::ControlModifier : Qt::KeyboardModifiers(),
                          line_centre(w, index));
    }
    static void double_click(Holder&, Window& list, int index) {
        auto* w = qobject_cast<QListWidget*>(widget_of(&list));
        ASSERT_NE(w, nullptr);
        const QPoint at = line_centre(w, index);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), at);
        QTest::mouseDClick(w->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), at);
    }
    // The pointer's shape and the rubber bands on the client area match the window's.
    static void shows(Holder&, Window& dialog) {
        QWidget* area = static_cast<QMainWindow*>(widget_of(&dialog))->centralWidget();
        const Qt::CursorShape want = dialog.cursor() == Cursor::size_we   ? Qt::SizeHorCursor
                                     : dialog.cursor() == Cursor::size_ns ? Qt::SizeVerCursor
                                                                          : Qt::ArrowCursor;
        EXPECT_EQ(area->cursor().shape(), want);
        std::vector<Rect> shown;
        for (auto* band : area->findChildren<QRubberBand*>())
            if (band->isVisible()) {
                const QRect g = band->geometry();
                shown.push_back({g.x(), g.y(), g.width(), g.height()});
            }
        EXPECT_EQ(shown, dialog.focus_rects());
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, WindowBehaviour, QtWindowTraits);
}  // namespace behaviour

namespace {

TEST(QtBackend, PostedEventsRunWhenPumpedAndTheWindowCaptionIsTheWidgetsTitle) {
    test::ensure_qt_app();
    QtBackend qt;
    Backend* old = set_backend(&qt);
    int ran = 0;
    post_event([&] { ++ran; });
    post_event([&] { ++ran; });
    EXPECT_TRUE(has_pending_events());
    EXPECT_EQ(pump_events(20000), 2);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(has_pending_events());
    set_backend(old);

    QWidget w;
    QtWindow window(&w);
    window.set_caption(u"Речник");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Речник"));
    EXPECT_EQ(window.caption(), u"Речник");
}

TEST(QtBackend, PumpStopsAtItsTimeLimitWhileEventsKeepComingAndTheLoopRunsTheRest) {
    test::ensure_qt_app();
    QtBackend qt;
    Backend* old = set_backend(&qt);
    int ran = 0;
    {
        ManualClock clock;
        // Every event costs 3 ms and posts the next one, so the queue is never empty.
        std::function<void()> busy = [&] {
            ++ran;
            clock.advance(3000);
            if (ran < 50) post_event(busy);
        };
        post_event(busy);
        EXPECT_EQ(pump_events(20000), 7);
        EXPECT_EQ(pump_events(0), 0);
        EXPECT_TRUE(has_pending_events());
        // What the pump left runs from the event loop.
        for (int i = 0; i < 200 && has_pending_events(); ++i) QCoreApplication::processEvents();
        EXPECT_EQ(ran, 50);
    }
    set_backend(old);
}

TEST(QtBackend, MessageBoxShowsTheButtonsAndIconOfItsStyleAndReturnsThePressedOne) {
    test::ensure_qt_app();
    QtBackend qt;
    using B = QMessageBox;
    const std::u16string_view close_labels[] = {u"Запиши", u"Не записвай", u"Отказ"};
    const std::u16string_view one_label[] = {u"Запиши като UTF-8 файл"};
    const struct {
        std::uint32_t style;
        std::span<const std::u16string_view> labels;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int expected;
        QStringList texts;  // the buttons' texts in the style's order; empty: Qt's own
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, {}, B::Yes | B::No, B::Question, B::No, IDNO, {}},
        {MB_OK | MB_ICONERROR, {}, B::Ok, B::Critical, B::Ok, IDOK, {}},
        {MB_OKCANCEL | MB_ICONINFORMATION,
         {},
         B::Ok | B::Cancel,
         B::Information,
         B::Cancel,
         IDCANCEL,
         {}},
        {MB_YESNOCANCEL | MB_ICONWARNING,
         {},
         B::Yes | B::No | B::Cancel,
         B::Warning,
         B::Yes,
         IDYES,
         {}},
        {MB_ABORTRETRYIGNORE,
         {},
         B::Abort | B::Retry | B::Ignore,
         B::NoIcon,
         B::Ignore,
         IDIGNORE,
         {}},
        {MB_RETRYCANCEL, {}, B::Retry | B::Cancel, B::NoIcon, B::Retry, IDRETRY, {}},
        // Buttons that say what they do answer as the style's buttons.
        {MB_YESNOCANCEL | MB_ICONWARNING,
         close_labels,
         B::Yes | B::No | B::Cancel,
         B::Warning,
         B::No,
         IDNO,
         {"Запиши", "Не записвай", "Отказ"}},
        {MB_YESNOCANCEL,
         one_label,
         B::Yes | B::No | B::Cancel,
         B::NoIcon,
         B::Yes,
         IDYES,
         {"Запиши като UTF-8 файл", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon = B::NoIcon;
        QString text, caption;
        QStringList texts;
        // Answers the box once it is up, as the user would.
        std::function<void()> answer = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box == nullptr || !box->isVisible()) continue;
                shown = box->standardButtons();
                icon = box->icon();
                text = box->text();
                caption = box->windowTitle();
                for (const B::StandardButton b : {B::Yes, B::No, B::Cancel}) {
                    if (box->button(b) != nullptr) texts << box->button(b)->text();
                }
                box->button(c.press)->click();
                return;
            }
            QTimer::singleShot(10, answer);
        };
        QTimer::singleShot(0, answer);
        EXPECT_EQ(qt.message_box(nullptr, u"Презапис?", u"Warning!", c.style, c.labels),
                  c.expected);
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(icon, c.icon);
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            if (!c.texts[i].isEmpty()) {
                EXPECT_EQ(texts.value(i), c.texts[i]) << i;
            }
        }
        if (c.labels.size() == 1) {
            EXPECT_NE(texts.value(1), c.texts[0]) << "No keeps its own";
        }
        EXPECT_EQ(text, QString::fromUtf8("Презапис?"));
        EXPECT_EQ(caption, QStringLiteral("Warning!"));
    }
}

// A box that nobody answers fails the running test, naming what it says, and is closed, instead
// of holding the test program until its time limit.
TEST(QtBackend, ABoxNoTestAnswersFailsTheTestNamingItsText) {
    test::ensure_qt_app();
    QtBackend qt;
    const std::chrono::milliseconds grace =
        std::exchange(test::unanswered_box_grace(), std::chrono::milliseconds(200));
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        answer = qt.message_box(nullptr, u"Липсва файлът.", u"Oops!", MB_OK | MB_ICONERROR, {}),
        "A box that no test answered stayed up: Oops!: Липсва файлът.");
    test::unanswered_box_grace() = grace;
    EXPECT_EQ(answer, IDOK);
}

TEST(QtBackend, ProcessesGetTheirArgumentsAsAListNeverThroughAShell) {
    test::ensure_qt_app();
    QtBackend qt;
    const ProcessRequest req{u"/bin/sh", {u"-c", u"exit 3", u"ignored; exit 9"}, u"", true};
    const ProcessResult r = qt.start_process(req);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_FALSE(qt.start_process({u"/no/such/program", {}, u"", true}).started);
}

// The wait for a player still playing asks this while the program runs, and stops once it ended.
TEST(QtBackend, TheLastProgramStartedRunsUntilItEnds) {
    test::ensure_qt_app();
    QtBackend qt;
    EXPECT_FALSE(qt.last_process_running()) << "none started";
    ASSERT_TRUE(qt.start_process({u"/bin/sleep", {u"0.3"}, u"", false}).started);
    EXPECT_TRUE(qt.last_process_running());
    const std::int64_t start = monotonic_us();
    while (qt.last_process_running() && monotonic_us() - start < 5'000'000) sleep_us(20'000);
    EXPECT_FALSE(qt.last_process_running());
    EXPECT_GE(monotonic_us() - start, 100'000);
    EXPECT_FALSE(qt.start_process({u"/no/such/program", {}, u"", false}).started);
    EXPECT_FALSE(qt.last_process_running());
}

TEST(QtBackend, ClipboardTextRoundTrips) {
    test::ensure_qt_app();
    QtBackend qt;
    qt.set_clipboard_text(u"ябълка");
    const auto text = qt.clipboard_text();
    if (!text) GTEST_SKIP() << "this platform plugin has no clipboard";
    EXPECT_EQ(*text, u"ябълка");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(QtWindows, TheWidgetsShowWhatTheProgramSetAndReportWhatTheUserDid) {
    test::ensure_qt_app();
    QtBackend qt;
    Backend* old = set_backend(&qt);
    auto d = create_window(nullptr, Kind::dialog, 1, u"Прозорец");
    Window* box = d->own(create_window(d.get(), Kind::check_box, 2, u"Кутия"));
    Window* label = d->own(create_window(d.get(), Kind::label, 3, u"Етикет"));
    Pane* pane = d->own(create_pane(d.get(), 4));
    d->set_geometry({0, 0, 300, 200});
    d->set_visible(true);
    auto* qbox = qobject_cast<QAbstractButton*>(widget_of(box));
    ASSERT_NE(qbox, nullptr);
    box->set_checked(true);
    EXPECT_TRUE(qbox->isChecked());
    qbox->click();
    EXPECT_FALSE(box->checked()) << "the user's click reaches the window's state";
    label->set_tooltip(u"подсказка");
    EXPECT_EQ(widget_of(label)->toolTip(), QString::fromUtf8("подсказка"));
    label->set_visible(false);
    EXPECT_TRUE(widget_of(label)->isHidden());
    box->set_enabled(false);
    EXPECT_FALSE(qbox->isEnabled());
    pane->set_background(0xDCDCDC);
    EXPECT_EQ(widget_of(pane)->palette().color(QPalette::Base), QColor(0xDC, 0xDC, 0xDC));
    pane->set_font({u"DejaVu Sans", 14, 500});
    EXPECT_EQ(widget_of(pane)->font().pointSize(), 14);
    EXPECT_EQ(widget_of(d.get())->windowTitle(), QString::fromUtf8("Прозорец"));
    d.reset();
    set_backend(old);
}

// A text with the look of a web page: 30 points, bold and red, with a plain text beside it.
std::unique_ptr<QMimeData> styled_text(bool with_plain) {
    auto data = std::make_unique<QMimeData>();
    data->setHtml(
        QStringLiteral("<p><span style=\"font-size:30pt; font-weight:700; color:#ff0000\">Днес е "
                       "хубаво</span></p>"));
    if (with_plain) data->setText(QString::fromUtf8("Днес е хубаво"));
    return data;
}

// What the editor shows at each character: its face, size, weight and colour.
std::vector<QString> shown_fonts(QTextEdit* edit) {
    std::vector<QString> out;
    for (int i = 1; i < edit->document()->characterCount(); ++i) {
        QTextCursor c(edit->document());
        c.setPosition(i);
        const QTextCharFormat f = c.charFormat();
        out.push_back(f.font().toString() + QChar(u' ') + f.foreground().color().name());
    }
    return out;
}

// A long text set in a shown pane is laid out a piece at a time from the event loop; while the
// pane's redraw is off (a check colouring it) none of it is laid out in the background, which
// the check's changes would make be done again; once it is on the layout goes on.
TEST(QtPane, ALongTextIsNotLaidOutInTheBackgroundWhileRedrawIsOff) {
    test::QtPaneTraits::Holder h;
    std::u16string text;
    for (int i = 0; i < 5'000; ++i) text += u"a line of a long text\r";
    const auto end_laid_out = [&] {
        return h.edit->document()->lastBlock().layout()->lineCount() > 0;
    };
    const auto wait_for_end = [&] {
        for (int waited = 0; waited < 5'000 && !end_laid_out(); waited += 10) QTest::qWait(10);
        return end_laid_out();
    };

    h.pane().set_text(text);
    EXPECT_FALSE(end_laid_out()) << "only the top is laid out at once";
    EXPECT_TRUE(wait_for_end()) << "the rest from the event loop";

    h.pane().set_text(text);
    h.pane().set_redraw(false);
    QTest::qWait(200);
    EXPECT_FALSE(end_laid_out());
    h.pane().set_redraw(true);
    EXPECT_TRUE(wait_for_end());
}

// Pasted or dropped text goes into a pane with the pane's font, as the clipboard option puts it
// there; HTML alone gives its plain text. The pane hears of it as of the user's typing.
TEST(QtWindows, PastedAndDroppedTextIsPlainInThePanesOwnFont) {
    test::ensure_qt_app();
    QtBackend qt;
    Backend* old = set_backend(&qt);
    auto d = create_window(nullptr, Kind::dialog, 1, u"Прозорец");
    Pane* pane = d->own(create_pane(d.get(), 4));
    d->set_geometry({0, 0, 400, 200});
    d->set_visible(true);
    pane->set_font({u"DejaVu Sans", 14, 500});
    pane->set_event_mask(EVENT_CHANGE);
    int changes = 0;
    pane->set_listener([&](Pane&, PaneEvent e) {
        if (e == PaneEvent::change) ++changes;
    });
    auto* edit = qobject_cast<QTextEdit*>(widget_of(pane));
    ASSERT_NE(edit, nullptr);
    pane->set_text(u"Днес е хубаво");
    const std::vector<QString> plain = shown_fonts(edit);

    enum class Way { paste, drop };
    for (const auto& [way, with_plain] :
         {std::pair{Way::paste, true}, std::pair{Way::paste, false}, std::pair{Way::drop, true}}) {
        SCOPED_TRACE(testing::Message() << (way == Way::paste ? "paste" : "drop")
                                        << " with plain text " << with_plain);
        pane->set_text(u"");
        changes = 0;
        const std::unique_ptr<QMimeData> data = styled_text(with_plain);
        if (way == Way::paste) {
            QApplication::clipboard()->setMimeData(styled_text(with_plain).release());
            if (QApplication::clipboard()->mimeData() == nullptr ||
                !QApplication::clipboard()->mimeData()->hasHtml())
                continue;  // this platform plugin has no clipboard
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit->viewport(), &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(edit->viewport(), &drop);
        }
        EXPECT_EQ(pane->text(), u"Днес е хубаво");
        EXPECT_EQ(shown_fonts(edit), plain);
        EXPECT_EQ(pane->format_at(0), CharFormat{});
        EXPECT_GT(changes, 0);
    }
    d.reset();
    set_backend(old);
}

}  // namespace
}  // namespace platform
