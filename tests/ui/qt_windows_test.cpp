// SPDX-License-Identifier: GPL-2.0-or-later
// The real windows over Qt, headless: the whole start-up on the start folder the build assembles,
// a Cyrillic line typed into the text pane, and a picture of the text window for a person to look
// at (<build>/screenshots/text_window.png).
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDesktopServices>
#include <QMenu>
#include <QPainter>
#include <QRubberBand>
#include <QFileDialog>
#include <QFrame>
#include <QUrl>
#include <QScrollBar>
#include <QTextCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "corpus/aligner.h"
#include "corpus/candidates.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/word_store.h"
#include "foundation/text/strings.h"
#include "foundation/text/tokens.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/start_lists.h"
#include "session/startup.h"
#include "speech/phrase_export.h"
#include "ui/bgtext_window.h"
#include "ui/char_table.h"
#include "ui/check_path.h"
#include "tests/support/temp_folder.h"
#include "tests/support/files.h"
#include "vocabtest/test.h"
#include "ui/corpus_filing.h"
#include "ui/dictionary_menus.h"
#include "ui/dictionary_window.h"
#include "ui/find_replace.h"
#include "ui/input_dialog.h"
#include "ui/machine_window.h"
#include "ui/context_menus.h"
#include "ui/info_window.h"
#include "ui/menus.h"
#include "ui/module_views.h"
#include "ui/settings.h"
#include "ui/state.h"
#include "ui/text_files.h"
#include "speech/wav.h"
#include "ui/speech_commands.h"
#include "ui/translation_viewer.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

const fs::path START = SLOVO_START_FOLDER;
// The lock of one running copy lives in the runtime folder: this program's own, set before the
// application object reads it, so that a copy of the program the user runs is never in the way.
const bool RUNTIME_FOLDER_SET = setenv("XDG_RUNTIME_DIR", SLOVO_TEST_RUNTIME_FOLDER, 1) == 0;
const fs::path SCREENSHOTS = SLOVO_SCREENSHOT_FOLDER;

// A run past the first: no welcome box waits for a click.
void count_runs_past_the_first() {
    std::ofstream(START / "alt" / "set.txt", std::ios::binary | std::ios::trunc)
        << (5 * RUN_MASK_FACTOR + RUN_MASK_OFFSET);
}

// Each character as a key press carrying its text, as a Cyrillic keyboard sends it.
void type_text(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The text put on the clipboard and pasted into the pane with Ctrl+V, as a user pastes it.
void paste_into(QTextEdit* pane, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::qWait(20);
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(50);
}

// Clicks the button of that text on the message box up now; false when there is none.
bool click_box_button(const QString& label) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr || !box->isVisible()) continue;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() != label) continue;
            b->click();
            return true;
        }
    }
    return false;
}

// Closes a window as a user who lets its unsaved text go: the question about the text, when it
// comes, is answered "Не записвай".
void close_without_saving(QWidget* window) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout,
                     [] { click_box_button(QString::fromUtf8("Не записвай")); });
    answer.start(20);
    window->close();
}

// The mouse pressed at one place of the pane's text, dragged to another and released there.
void drag_select(QTextEdit* pane, int start, int end) {
    QTextCursor c(pane->document());
    c.setPosition(start);
    const QPoint from = pane->cursorRect(c).center();
    c.setPosition(end);
    const QPoint to = pane->cursorRect(c).center();
    QTest::mousePress(pane->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent drag(QEvent::MouseMove, to, pane->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &drag);
    QTest::mouseRelease(pane->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(100);
}

// The real windows on the Qt backend, from a fresh run's state; what a test changed is put back
// even when it stops early.
class RealWindows : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensure_qt_app();
        // A program end in an earlier test leaves Qt ending every event loop at once, modal
        // boxes too: one pass of the application's loop clears that.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        reset_ui_state();
        old_ = platform::set_backend(&qt_);
    }
    void TearDown() override {
        reset_ui_state();
        platform::set_backend(old_);
        fs::current_path(outer_);
    }
    // Starts the program with its windows in the real start folder, as a run past the first.
    void start_in_start_folder() {
        count_runs_past_the_first();
        fs::current_path(START);
        start_with_windows();
    }
    // Starts the program as a maintainer in a start folder of the test's own: the real settings
    // with the larger room of the maintainer's word lists, the maintainer's code and the settings
    // given, the data folder linked. Every box shows is closed as the maintainer would, through
    // the start-up and, with a timer given, on until the test stops it.
    void start_as_maintainer(const fs::path& start,
                             const std::vector<std::pair<std::string, std::string>>& extra,
                             QTimer* boxes = nullptr) {
        std::ifstream in(START / "settings.txt", std::ios::binary);
        std::string settings((std::istreambuf_iterator<char>(in)), {});
        const auto set = [&settings](const std::string& key, const std::string& value) {
            const std::size_t at = settings.find("\n" + key + " ");
            if (at == std::string::npos) {
                settings += "\r\n" + key + " " + value + "\r\n";
                return;
            }
            const std::size_t end = settings.find_first_of("\r\n", at + 1);
            settings.replace(at + 1, end - at - 1, key + " " + value);
        };
        const std::string room_key = "MAX_TOKENS_IN_ALL_DICTIONARIES ";
        const std::size_t at = settings.find(room_key);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = settings.find_first_of("\r\n", at);
        const long room =
            std::stol(settings.substr(at + room_key.size(), end - at - room_key.size()));
        set("MAX_TOKENS_IN_ALL_DICTIONARIES",
            std::to_string(room + test::maintainer_extra_records()));
        for (const auto& [key, value] : extra) set(key, value);
        set("REGKEY", "4711");
        std::ofstream(start / "settings.txt", std::ios::binary) << settings;
        std::ofstream(start / "settings_common.txt", std::ios::binary)
            << "MAINTAINER_CODE 4711\r\n";
        fs::create_directory_symlink(START / "alt", start / "alt");
        count_runs_past_the_first();
        fs::current_path(start);
        // A maintainer run tells of the plain data files it lacks ("Stuff missing, loading from
        // alternative!").
        QTimer own;
        QTimer* timer = boxes != nullptr ? boxes : &own;
        QObject::connect(timer, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
                    box->accept();
            }
        });
        timer->start(50);
        start_with_windows();
        if (boxes == nullptr) own.stop();
    }
    // The same, the text window given the size its pictures are taken at; nullptr when it did
    // not open.
    QMainWindow* start_with_sized_text_window() {
        start_in_start_folder();
        if (!platform::is_window(hBig)) return nullptr;
        auto* big = static_cast<QMainWindow*>(platform::widget_of(hBig));
        big->resize(1100, 720);
        QTest::qWait(20);
        fs::create_directories(SCREENSHOTS);
        return big;
    }

private:
    const fs::path outer_ = fs::current_path();
    platform::QtBackend qt_;
    platform::Backend* old_ = nullptr;
};

TEST_F(RealWindows, StartUpShowsTheTextWindowWithItsPanesAndTakesTypedCyrillic) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    QWidget* big = platform::widget_of(hBig);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->isVisible());
    EXPECT_FALSE(platform::widget_of(hMain)->isVisible());
    EXPECT_FALSE(hStart);

    // The user types into the text pane.
    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    type_text(edit, QString::fromUtf8("Днес времето е хубаво и слънчево."));
    EXPECT_EQ(hBigReRight->text(), u"Днес времето е хубаво и слънчево.");

    // Every pane and the menu bar are there; no maintainer button shows.
    for (platform::Pane* p : {hBigReRight, hBigReLeft, hBigReBot})
        EXPECT_TRUE(platform::widget_of(p)->isVisible());
    auto* bar = static_cast<QMainWindow*>(big)->menuBar();
    ASSERT_GE(bar->actions().size(), 4);
    EXPECT_EQ(bar->actions()[0]->text(), QString::fromUtf8("Файл"));
    for (int id : {1273, 1299, 1363, 1324}) {
        EXPECT_FALSE(platform::widget_of(hBig->child(id))->isVisible()) << id;
    }
    QTest::qWait(50);
    fs::create_directories(SCREENSHOTS);
    const QString file = QString::fromStdString((SCREENSHOTS / "text_window.png").string());
    EXPECT_TRUE(big->grab().save(file));

    // Esc reaches the main window's cancel toggle while the text pane has the keyboard, and the
    // keyboard stays there: the next keys typed go into the text.
    big->activateWindow();
    edit->setFocus();
    QTest::qWait(20);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(big->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
    QTest::qWait(20);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(big->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(hBigLabelUp->caption(), u"");
    QTest::qWait(20);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(big->windowHandle(), Qt::Key_Exclam, Qt::NoModifier);
    EXPECT_EQ(hBigReRight->text(), u"Днес времето е хубаво и слънчево.!");

    // The typed text is unsaved: closing asks, and "Отказ" keeps the window and the text.
    QStringList buttons;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&buttons] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible() || !buttons.isEmpty()) continue;
            for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                buttons << (box->button(b) != nullptr ? box->button(b)->text() : QString());
        }
        click_box_button(QString::fromUtf8("Отказ"));
    });
    cancel.start(20);
    big->close();
    cancel.stop();
    EXPECT_EQ(buttons.join(u'|'), QString::fromUtf8("Запиши|Не записвай|Отказ"));
    ASSERT_TRUE(platform::is_window(hBig));
    EXPECT_TRUE(big->isVisible());
    EXPECT_EQ(hBigReRight->text(), u"Днес времето е хубаво и слънчево.!");

    // "Не записвай": the window goes, and with the main window hidden the program ends.
    close_without_saving(big);
    EXPECT_FALSE(platform::is_window(hBig));
    EXPECT_FALSE(platform::is_window(hMain));
}

// A left click on the character at pos of an editor, scrolled into view first.
void click_at(QTextEdit* edit, int pos) {
    QTextCursor c(edit->document());
    c.setPosition(pos);
    QRect r = edit->cursorRect(c);
    if (r.top() < 0 || r.bottom() > edit->viewport()->height()) {
        QScrollBar* bar = edit->verticalScrollBar();
        bar->setValue(bar->value() + r.top() - 20);
        r = edit->cursorRect(c);
    }
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.x() + 2, r.center().y()));
}

// A paragraph with three misspellings pasted into the text pane is checked; a click on a
// suggestion corrects the text and Undo brings the word back. The window is saved as
// <build>/screenshots/check.png.
// The start arms one zero-time timer on the main window that makes the lookup's indexes at the
// first idle moment: it runs once, its timer goes while its own tick runs (without harm), and a
// word typed afterwards is answered as in a start whose idle moment never came.
TEST_F(RealWindows, TheIdleMomentAfterTheStartWarmsTheLookupOnceAndChangesNoAnswer) {
    const auto look_up = [] {
        auto* box = qobject_cast<QTextEdit*>(platform::widget_of(hAddReShort));
        EXPECT_NE(box, nullptr);
        if (box == nullptr) return std::u16string();
        box->setFocus();
        type_text(box, QStringLiteral("house"));
        return hAddReDictionary->text();
    };
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hMain));
    ASSERT_EQ(hMain->timers().size(), 1u);
    EXPECT_EQ(hMain->timers().begin()->second, 0) << "it runs at the first idle moment";
    QWidget* main = platform::widget_of(hMain);
    QTest::qWait(50);
    EXPECT_TRUE(hMain->timers().empty()) << "it ran once and stopped";
    EXPECT_TRUE(main->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).empty());
    const std::u16string warmed = look_up();
    EXPECT_NE(warmed.find(u"house"), std::u16string::npos);

    reset_ui_state();
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hMain));
    const int idle = hMain->timers().begin()->first;
    hMain->kill_timer(idle);
    EXPECT_EQ(look_up(), warmed);
}

TEST_F(RealWindows, APastedTextIsCheckedAndASuggestionClickCorrectsIt) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    gl_TRANSLATE_CLIPBOARD = 0;
    gl_SPELL_CHECKER_LOG = 1;

    const QString paragraph = QString::fromUtf8(
        "Днес времето е хубаво и слънчиво. Децата играят в парка, а родителите им седат "
        "на пейкитте. Вечерта всички се прибират у дума.");
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    auto* left = qobject_cast<QTextEdit*>(platform::widget_of(hBigReLeft));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    paste_into(right, paragraph);
    ASSERT_EQ(hBigReRight->text(), paragraph.toStdU16String());

    const std::u16string report = hBigReLeft->text();
    const std::u16string text = hBigReRight->text();
    for (const char16_t* word : {u"слънчиво", u"седат", u"пейкитте"}) {
        SCOPED_TRACE(std::string(QString::fromStdU16String(word).toUtf8()));
        EXPECT_NE(report.find(std::u16string(word) + u" -> "), std::u16string::npos)
            << QString::fromStdU16String(report).toStdString();
        const auto at = static_cast<std::int32_t>(text.find(word));
        EXPECT_EQ(hBigReRight->format_at(at).colour, 0x2A00FFu);
        EXPECT_TRUE(hBigReRight->format_at(at).bold);
    }

    // The key, then its suggestion.
    const std::size_t key = report.find(u"слънчиво");
    ASSERT_NE(key, std::u16string::npos);
    const std::size_t suggestion = report.find(u"слънчево", key);
    ASSERT_NE(suggestion, std::u16string::npos) << QString::fromStdU16String(report).toStdString();
    click_at(left, static_cast<int>(key) + 2);
    QTest::qWait(20);
    EXPECT_EQ(right->textCursor().selectedText(), QString::fromUtf8("слънчиво"));
    click_at(left, static_cast<int>(suggestion) + 2);
    QTest::qWait(50);
    const std::u16string corrected = hBigReRight->text();
    const auto fixed = static_cast<std::int32_t>(corrected.find(u"слънчево"));
    ASSERT_GE(fixed, 0) << QString::fromStdU16String(corrected).toStdString();
    EXPECT_EQ(hBigReRight->format_at(fixed).colour, 0x00A900u);
    EXPECT_EQ(corrected.find(u"слънчиво"), std::u16string::npos);

    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(platform::widget_of(hBig)->grab().save(
        QString::fromStdString((SCREENSHOTS / "check.png").string())));

    right->undo();
    QTest::qWait(50);
    EXPECT_EQ(hBigReRight->text(), paragraph.toStdU16String()) << "Undo brings the word back";

    close_without_saving(platform::widget_of(hBig));
}

// Stress mode with automatic stress: a pasted paragraph comes back with the words whose stress
// its context decides marked, in one replacement that one Undo takes back. The window is saved as
// <build>/screenshots/stressed_text.png.
TEST_F(RealWindows, StressModeWritesTheStressedTextAndUndoTakesItBack) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    gl_TRANSLATE_CLIPBOARD = 0;
    gl_STRESS_MODE = 1;
    gl_AUTO_STRESS = 1;

    const QString paragraph = QString::fromUtf8(
        "Утре тя ще носи куфара, а после ги води на разходка. Минерални води има навсякъде.");
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, paragraph);
    EXPECT_EQ(QString::fromStdU16String(hBigReRight->text()).toStdString(),
              "Утре тя щ'е н`оси куфара, а после ги в`оди на разходка. Минерални вод`и има "
              "навсякъде.");

    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(platform::widget_of(hBig)->grab().save(
        QString::fromStdString((SCREENSHOTS / "stressed_text.png").string())));

    hBigReRight->set_event_mask(0);  // the Undo button switches the notifications off
    right->undo();
    QTest::qWait(50);
    EXPECT_EQ(QString::fromStdU16String(hBigReRight->text()).toStdString(), paragraph.toStdString())
        << "one Undo brings the typed text back";

    close_without_saving(platform::widget_of(hBig));
}

// Fills in the next file dialog that opens with the path and accepts it, again until it closes:
// the dialog reads its folder in the background and takes a name only once it knows the folder.
// A question the dialog itself asks (a name that exists already) is answered yes: the next try
// is set before each accept, which waits inside that question. It looks for a minute, long
// enough for a machine busy with other tests, and stops once the dialog it answered has closed.
struct AnsweredDialog {
    bool seen = false;
    QPointer<QFileDialog> dialog;
};

void answer_file_dialog(const QString& path, int tries,
                        const std::shared_ptr<AnsweredDialog>& answered) {
    QTimer::singleShot(50, [path, tries, answered] {
        if (answered->seen && (answered->dialog == nullptr || !answered->dialog->isVisible()))
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box != nullptr && qobject_cast<QFileDialog*>(box->parentWidget()) != nullptr) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
            } else {
                box->accept();
            }
            if (tries > 0) answer_file_dialog(path, tries - 1, answered);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            answered->seen = true;
            answered->dialog = dialog;
            // Out of tries, the dialog is cancelled: the test then fails instead of waiting.
            if (tries == 0) {
                dialog->reject();
                return;
            }
            // The dialog puts the name it was opened with back into its box once it has read the
            // folder, so the path becomes its selection as well as the box's text.
            dialog->selectFile(path);
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
            answer_file_dialog(path, tries - 1, answered);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            return;
        }
        if (tries > 0) answer_file_dialog(path, tries - 1, answered);
    });
}

void answer_next_file_dialog(const QString& path) {
    answer_file_dialog(path, 1'200, std::make_shared<AnsweredDialog>());
}

// Closes the next message box that opens, keeping its text.
void close_next_message_box(QString* text, int tries = 1'200) {
    QTimer::singleShot(50, [text, tries] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible() ||
                qobject_cast<QFileDialog*>(box->parentWidget()) != nullptr)
                continue;
            *text = box->text();
            box->accept();
            return;
        }
        if (tries > 0) close_next_message_box(text, tries - 1);
    });
}

// A UTF-8 text opened through the real Open dialog is loaded and checked, a Windows-1251 file
// dropped on the text pane replaces it, and the Save dialog writes it as UTF-8. The window is
// saved as <build>/screenshots/open_file.png.
TEST_F(RealWindows, AFileOpenedDroppedAndSavedThroughTheDialogs) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    gl_TRANSLATE_CLIPBOARD = 0;
    const fs::path folder = SCREENSHOTS.parent_path() / "open_file_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path opened = folder / "разказ.txt";
    std::ofstream(opened, std::ios::binary)
        << "Вчера сутрента отидохме на пазара и купихме пресни зеленчоци.\n";
    answer_next_file_dialog(QString::fromStdString(opened.string()));
    hBig->choose_menu_item(9787);
    QTest::qWait(50);
    EXPECT_EQ(QString::fromStdU16String(hBigReRight->text()).toStdString(),
              "Вчера сутрента отидохме на пазара и купихме пресни зеленчоци.\r");
    EXPECT_EQ(QString::fromStdU16String(hBig->caption()).toStdString(), " " + opened.string());
    const std::string report = QString::fromStdU16String(hBigReLeft->text()).toStdString();
    EXPECT_NE(report.find("сутрента"), std::string::npos) << report;
    EXPECT_NE(report.find("зеленчоци"), std::string::npos) << report;
    EXPECT_FALSE(text_pane_unsaved()) << "the check of a loaded text changes nothing to save";
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(platform::widget_of(hBig)->grab().save(
        QString::fromStdString((SCREENSHOTS / "open_file.png").string())));

    // A Windows-1251 file with CR LF dropped on the text pane.
    const fs::path dropped = folder / "бележка.txt";
    std::ofstream(dropped, std::ios::binary)
        << "\xc4\xed\xe5\xf1 \xe5 \xf5\xf3\xe1\xe0\xe2\xee.\r\n";
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped.string()))});
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(right->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(right->viewport(), &drop);
    QTest::qWait(50);
    EXPECT_EQ(QString::fromStdU16String(hBigReRight->text()).toStdString(), "Днес е хубаво.\r");

    // Saved as UTF-8: the mark of an 8-bit file and its CR LF.
    const fs::path saved = folder / "saved.txt";
    answer_next_file_dialog(QString::fromStdString(saved.string()));
    QString done;
    close_next_message_box(&done);
    hBig->choose_menu_item(9789);
    QTest::qWait(50);
    std::ifstream in(saved, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + std::string("Днес е хубаво.\r\n"));
    EXPECT_TRUE(done.endsWith(QString::fromStdString(saved.string()))) << done.toStdString();

    // The text as saved closes without a question.
    platform::widget_of(hBig)->close();
    EXPECT_FALSE(platform::is_window(hBig));
}

// A click on the label "min" reaches the text window as its command, which puts the shown windows
// away.
TEST_F(RealWindows, TheMinLabelTakesAClick) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    QWidget* min = platform::widget_of(hBig->child(1350));
    ASSERT_NE(min, nullptr);
    QTest::mouseClick(min, Qt::LeftButton);
    EXPECT_TRUE(hBig->minimised());
    close_without_saving(platform::widget_of(hBig));
}

// With a menu of the text window open, Esc closes the menu and leaves the cancel state alone; a
// click on another menu title then opens that menu. In the text pane Esc toggles the cancel state.
TEST_F(RealWindows, EscClosesAnOpenMenuAndTogglesCancelOnlyOutsideIt) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    auto* big = static_cast<QMainWindow*>(platform::widget_of(hBig));
    QMenuBar* bar = big->menuBar();
    ASSERT_GE(bar->actions().size(), 2);
    const std::u16string before = hBigLabelUp->caption();

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions()[0]).center());
    QTest::qWait(20);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_EQ(menu, bar->actions()[0]->menu());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(menu->isVisible()) << "Esc closes the menu";
    EXPECT_EQ(hBigLabelUp->caption(), before) << "and leaves the cancel state alone";

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions()[0]).center());
    QTest::qWait(20);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions()[1]).center());
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activePopupWidget(), bar->actions()[1]->menu())
        << "a click on another title opens its menu";
    if (QWidget* open = QApplication::activePopupWidget()) QTest::keyClick(open, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(hBigLabelUp->caption(), before);

    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(hBigLabelUp->caption(), before);
    close_without_saving(big);
}

// The face, size and weight the editor shows at each character of its text.
std::vector<std::tuple<std::string, qreal, bool>> fonts_shown(QTextEdit* edit) {
    std::vector<std::tuple<std::string, qreal, bool>> out;
    for (int i = 1; i < edit->document()->characterCount(); ++i) {
        QTextCursor c(edit->document());
        c.setPosition(i);
        const QFont f = c.charFormat().font();
        out.emplace_back(f.family().toStdString(), f.pointSizeF(), f.bold());
    }
    return out;
}

// A text copied from a web page at 30 points and pasted with Ctrl+V lands in the text pane as
// plain text in the pane's own font: exactly as the clipboard option puts the same text there.
TEST_F(RealWindows, PastedHtmlGoesInAsPlainTextInTheTextPanesFont) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    gl_TRANSLATE_CLIPBOARD = 0;
    const QString words = QString::fromUtf8("Днес времето е хубаво.");
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    hBigReRight->set_text(words.toStdU16String());
    const auto own = fonts_shown(right);
    ASSERT_NE(std::get<1>(own.front()), 30.0);
    hBigReRight->set_text(u"");

    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<p style=\"font-size:30pt\"><b>") + words +
                  QStringLiteral("</b></p>"));
    data->setText(words);
    QApplication::clipboard()->setMimeData(data);
    QTest::qWait(20);
    if (!QApplication::clipboard()->mimeData()->hasHtml())
        GTEST_SKIP() << "this platform plugin has no clipboard";
    right->setFocus();
    QTest::keyClick(right, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(hBigReRight->text(), words.toStdU16String());
    EXPECT_EQ(fonts_shown(right), own);
    close_without_saving(platform::widget_of(hBig));
}

// The splash, the live-clipboard window and the About box, each saved for a look.
TEST_F(RealWindows, TheSmallWindows) {
    fs::create_directories(SCREENSHOTS);
    const auto save = [](platform::Window* w, const char* name) {
        QWidget* widget = platform::widget_of(w);
        ASSERT_NE(widget, nullptr) << name;
        QTest::qWait(20);
        EXPECT_TRUE(widget->grab().save(QString::fromStdString((SCREENSHOTS / name).string())));
    };
    KIVtitleS = u" Slovo Spell 1.0";
    create_splash();
    ASSERT_TRUE(hStart);
    EXPECT_EQ(hStart->child(1244)->caption(), u" Slovo Spell 1.0 стартира…");
    save(hStart.get(), "splash.png");
    hStart.reset();

    create_main_window();
    create_live_window();
    hLive->set_visible(true);
    save(hLive, "live_clipboard.png");

    // The About box with the program's own text, as start-up unscrambles it: every line of it
    // shows, and no button without a label.
    run_counter = 3;
    const std::string kept = get_sip;
    std::string about = scrambled_about_text();
    get_sip = textunscramble(about);
    bool looked = false;
    QTimer::singleShot(100, [&] {
        looked = true;
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(
            box->grab().save(QString::fromStdString((SCREENSHOTS / "about_box.png").string())));
        QLabel* text = nullptr;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Slovo"))) text = l;
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->wordWrap());
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the whole text shows";
        EXPECT_LE(text->geometry().bottom(), box->height());
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("run 3 times")) {
                EXPECT_TRUE(l->isVisible());
            }
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            if (b->text() == QStringLiteral("!")) {
                EXPECT_FALSE(b->isVisible());
            }
            if (b->text() == QStringLiteral("OK")) b->click();
        }
    });
    show_about();
    get_sip = kept;
    EXPECT_TRUE(looked) << "the box waited for its OK";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "OK ended the box";
}

// Whether the text drawn in the room, centred up and down as the styles draw it, shows whole: no
// wider than the room, and no pixel of its letters above or below it.
bool fits(const QFontMetrics& metrics, const QRect& room, const QString& text, QString* why) {
    const int width = metrics.horizontalAdvance(QString(text).remove(QChar(u'&')));
    const int line_top = room.top() + (room.height() - metrics.height()) / 2;
    const QRect ink = metrics.tightBoundingRect(text).translated(0, line_top + metrics.ascent());
    if (width > room.width()) {
        *why = QStringLiteral("%1 pixels wide in %2").arg(width).arg(room.width());
        return false;
    }
    if (ink.top() < room.top() || ink.bottom() > room.bottom()) {
        *why = QStringLiteral("letters from %1 to %2 in rows %3 to %4")
                   .arg(ink.top())
                   .arg(ink.bottom())
                   .arg(room.top())
                   .arg(room.bottom());
        return false;
    }
    return true;
}

// The texts of a window's buttons, check boxes and labels that do not show whole at the size the
// control has, each with the reason.
std::vector<std::string> cut_texts(const QWidget* window) {
    std::vector<std::string> cut;
    QString why;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty() || b->window() != window) continue;
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
        const QRect room = b->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, b);
        if (!fits(b->fontMetrics(), room, b->text(), &why))
            cut.push_back((b->text() + QStringLiteral(": ") + why).toStdString());
    }
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty() || l->window() != window) continue;
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                cut.push_back(
                    (l->text() + QStringLiteral(": wrapped taller than the label")).toStdString());
            continue;
        }
        // A text of several lines takes its lines' height in the label, each line on its own.
        const QStringList lines = l->text().split(QChar(u'\n'));
        QRect room = l->contentsRect();
        if (lines.size() > 1) {
            const int height = l->fontMetrics().lineSpacing() * static_cast<int>(lines.size());
            if (height > room.height())
                cut.push_back(
                    (l->text() + QStringLiteral(": lines taller than the label")).toStdString());
            room.setHeight(l->fontMetrics().height());
        }
        for (const QString& line : lines) {
            if (!fits(l->fontMetrics(), room, line, &why))
                cut.push_back((line + QStringLiteral(": ") + why).toStdString());
        }
    }
    return cut;
}

// Every window of the program, as it opens at its default size: no text of a button, a check box
// or a label is cut off. Pictures: <build>/screenshots/dictionary_window.png and test_window.png.
TEST_F(RealWindows, EveryWindowShowsTheWholeTextOfItsControlsAtItsDefaultSize) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    fs::create_directories(SCREENSHOTS);
    const auto look = [](platform::Window* window, const char* name, const char* picture) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(platform::is_window(window));
        QWidget* widget = platform::widget_of(window);
        QTest::qWait(30);
        if (picture != nullptr) {
            EXPECT_TRUE(
                widget->grab().save(QString::fromStdString((SCREENSHOTS / picture).string())));
        }
        for (const std::string& text : cut_texts(widget)) ADD_FAILURE() << "cut: " << text;
    };
    look(hBig, "text window", nullptr);
    hBig->choose_menu_item(ID_DICTIONARY_WINDOW);
    look(hMain, "dictionary window", "dictionary_window.png");
    hBig->command(ID_FIND_REPLACE);
    look(hRepl, "find window", nullptr);
    close_find_dialog();
    hBig->command(ID_INFO);
    look(hInfo, "info window", nullptr);
    hMain->command(ID_OPEN_SETTINGS);
    look(hSettings, "settings", nullptr);
    close_settings_dialog();
    hMain->command(ID_OPEN_CHAR_TABLE);
    look(hAscii, "character table", nullptr);
    close_char_table();
    open_input_dialog(hBig);
    look(hInput, "input dialog", nullptr);
    close_input_dialog();
    create_machine_window(true);
    look(hMachine, "context window", nullptr);
    destroy_machine_window();
    show_in_viewer("{\\rtf1 text}", u" Big");
    look(hTran, "translation viewer", nullptr);
    viewer_close();
    create_splash();
    look(hStart.get(), "splash", nullptr);
    hStart.reset();
    if (!platform::is_window(hLive)) create_live_window();
    hLive->set_visible(true);
    look(hLive, "live clipboard", nullptr);
    const test::TempFolder data("every_window");
    dir_alt = data.path().u16string();
    hBig->choose_menu_item(ID_ENGLISH_TEST);
    look(hTest, "test window", "test_window.png");
    hBig->choose_menu_item(ID_ENGLISH_TEST);
    platform::widget_of(hBig)->close();
}

// Qt's own boxes and dialogs speak Bulgarian: the question "Replace all" asks in the find window
// answers with "Да" and "Не", and the file dialog opens with "Отваряне". Picture: the find window
// with its question, <build>/screenshots/find_dialog.png.
TEST_F(RealWindows, QtsOwnBoxesAndDialogsSpeakBulgarian) {
    ASSERT_TRUE(static_cast<platform::QtBackend&>(platform::backend()).qt_texts_in_bulgarian(true))
        << "Qt's Bulgarian translations are installed";
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    hBigReRight->set_text(u"котка и котка и котка");
    hBig->command(ID_FIND_REPLACE);
    hBigReRight->set_selection(8, 8);
    ASSERT_TRUE(platform::is_window(hRepl));
    hReplReFind->set_text(u"котка");
    hReplReRepl->set_text(u"куче");
    QWidget* find = platform::widget_of(hRepl);
    QTest::qWait(30);

    // Replace all from the caret in the middle of the text asks whether to go on from its start.
    QStringList buttons;
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QAbstractButton* b : box->buttons()) buttons << b->text();
        QPixmap shot(find->width() + 10 + box->width(), std::max(find->height(), box->height()));
        shot.fill(Qt::white);
        {
            QPainter painter(&shot);
            painter.drawPixmap(0, 0, find->grab());
            painter.drawPixmap(find->width() + 10, 0, box->grab());
        }
        EXPECT_TRUE(shot.save(QString::fromStdString((SCREENSHOTS / "find_dialog.png").string())));
        box->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(platform::widget_of(hRepl->child(1240)), Qt::LeftButton);
    EXPECT_EQ(hBigReRight->text(), u"котка и куче и куче") << "No left the start as it was";
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Да"), QStringLiteral("&Не")}));
    close_find_dialog();

    QString open;
    QTimer::singleShot(100, [&open] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        open = box->button(QDialogButtonBox::Open)->text();
        dialog->reject();
    });
    EXPECT_FALSE(platform::choose_file(hBig, {}));
    EXPECT_EQ(open, QStringLiteral("&Отваряне"));
    close_without_saving(big);
}

// A typed text with punctuation faults gets them in the report, after its word lists. Picture:
// <build>/screenshots/punctuation.png.
TEST_F(RealWindows, ThePunctuationOfATypedTextIsReported) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    auto* big = static_cast<QMainWindow*>(platform::widget_of(hBig));
    big->resize(1100, 720);
    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    type_text(edit, QString::fromUtf8("Отбора спечели мача. Какво?!Това е  добре , нали.. "
                                      "Чакахме…и чакахме."));
    QTest::mouseClick(platform::widget_of(hBig->child(1263)), Qt::LeftButton);
    QTest::qWait(100);
    const std::u16string report = hBigReLeft->text();
    for (const char16_t* category :
         {u"непълен член в начало на изречение", u"слепване на пунктуация следващата дума",
          u"слепено многоточие", u"два интервала", u"<интервал><запетая>"})
        EXPECT_NE(report.find(category), std::u16string::npos)
            << QString::fromStdU16String(category).toStdString();
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(
        big->grab().save(QString::fromStdString((SCREENSHOTS / "punctuation.png").string())));
    close_without_saving(big);
}

// A pasted paragraph with planted faults gets them all under the punctuation title, which stands
// in its colour above the first category; the conjunction without its comma is coloured in the
// text. Picture, the report scrolled to the title: <build>/screenshots/punctuation_report.png.
TEST_F(RealWindows, APastedParagraphGetsItsPunctuationFindingsUnderTheTitle) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    gl_TRANSLATE_CLIPBOARD = 0;
    auto* big = static_cast<QMainWindow*>(platform::widget_of(hBig));
    big->resize(1100, 720);
    const QString paragraph = QString::fromUtf8(
        "Вчера сутринта отидохме на пазара с приятели. Той каза че ще дойде по-късно. Останахме "
        "вкъщи защото валеше силно. Станахме рано за да хванем първия влак. Отбора спечели. "
        "Дойдоха с 7 души на срещата. Оставих книгата на на масата в кухнята. Времето днес е "
        "хубаво и слънчево.");
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    auto* left = qobject_cast<QTextEdit*>(platform::widget_of(hBigReLeft));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    paste_into(right, paragraph);

    const std::u16string report = hBigReLeft->text();
    const std::size_t title = report.find(u"ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:");
    ASSERT_NE(title, std::u16string::npos) << QString::fromStdU16String(report).toStdString();
    const auto title_at = static_cast<std::int32_t>(title);
    EXPECT_EQ(hBigReLeft->format_at(title_at).colour, 0xFF00FFu);
    EXPECT_FALSE(hBigReLeft->format_at(title_at).bold);
    for (const char16_t* finding :
         {u"Отбора спечели -> Отборът спечели", u"на на -> на | на, на", u"с 7 -> със 7",
          u"каза че -> каза, че", u"вкъщи защото -> вкъщи, защото", u"рано за да -> рано, за да"})
        EXPECT_GT(report.find(finding), title) << QString::fromStdU16String(finding).toStdString();
    const std::u16string text = hBigReRight->text();
    const auto che = static_cast<std::int32_t>(text.find(u"каза че") + 5);
    EXPECT_EQ(hBigReRight->format_at(che).colour, 0x0055FFu);
    EXPECT_TRUE(hBigReRight->format_at(che - 1).underline);

    QTextCursor at_title = left->textCursor();
    at_title.setPosition(static_cast<int>(report.size()));
    left->setTextCursor(at_title);
    left->ensureCursorVisible();
    at_title.setPosition(title_at);
    left->setTextCursor(at_title);
    left->ensureCursorVisible();
    QTest::qWait(20);
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(big->grab().save(
        QString::fromStdString((SCREENSHOTS / "punctuation_report.png").string())));
    close_without_saving(big);
}

// Catches the web addresses the program opens, in place of the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

QAction* action_titled(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text) return a;
    return nullptr;
}

// The open menu drawn over the picture of its window.
void save_with_menu(QWidget* window, QWidget* menu, const fs::path& file) {
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)),
                       menu->grab());
    painter.end();
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string())));
}

// The sub-menu of `opener` put beside the open menu at its whole width (the offscreen desktop is
// narrower than the two menus side by side), and the window with both menus drawn over it saved.
bool save_with_submenu(QWidget* window, QMenu* menu, QAction* opener, const fs::path& file) {
    QMenu* sub = opener->menu();
    sub->resize(sub->sizeHint());
    sub->move(menu->geometry().topRight() + QPoint(0, menu->actionGeometry(opener).y()));
    QTest::qWait(20);
    const QRect whole = window->frameGeometry().united(menu->geometry()).united(sub->geometry());
    QPixmap shot(whole.size());
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - whole.topLeft(), window->grab());
    for (QWidget* m : {static_cast<QWidget*>(menu), static_cast<QWidget*>(sub)})
        painter.drawPixmap(m->mapToGlobal(QPoint(0, 0)) - whole.topLeft(), m->grab());
    painter.end();
    return shot.save(QString::fromStdString(file.string()));
}

// An Options item picked through the menu bar flips its mark; with "Реално време" unticked typing
// checks nothing until Refresh; the column splitter drags with the mouse and a resize keeps its
// proportion; "G" opens the selected word's search. Pictures: <build>/screenshots/options_menu.png
// (the open Options menu) and splitter_drag.png (a drag under way).
TEST_F(RealWindows, OptionsRealTimeSplitterAndWebSearchWorkWithTheMouse) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);

    // "Режим роман" through the menu bar.
    QMenuBar* bar = big->menuBar();
    QAction* options = action_titled(bar->actions(), QString::fromUtf8("Опции"));
    ASSERT_NE(options, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(options).center());
    QTest::qWait(30);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    save_with_menu(big, menu, SCREENSHOTS / "options_menu.png");
    QAction* novel = action_titled(menu->actions(), QString::fromUtf8("Режим роман"));
    ASSERT_NE(novel, nullptr);
    const bool was = novel->isChecked();
    EXPECT_EQ(was, gl_NOVEL_MODE != 0);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(novel).center());
    QTest::qWait(30);
    EXPECT_EQ(gl_NOVEL_MODE != 0, !was);
    options = action_titled(bar->actions(), QString::fromUtf8("Опции"));
    ASSERT_NE(options, nullptr);
    novel = action_titled(options->menu()->actions(), QString::fromUtf8("Режим роман"));
    ASSERT_NE(novel, nullptr);
    EXPECT_EQ(novel->isChecked(), !was) << "the menu shows the new mark";
    hBig->choose_menu_item(9818);
    EXPECT_EQ(gl_NOVEL_MODE != 0, was);

    // Typing without "Реално време" checks nothing; Refresh does.
    QWidget* realtime = platform::widget_of(hBig->child(1246));
    ASSERT_NE(realtime, nullptr);
    const bool realtime_was = hBig->child(1246)->checked();
    if (realtime_was) QTest::mouseClick(realtime, Qt::LeftButton);
    EXPECT_FALSE(hBig->child(1246)->checked());
    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    type_text(edit, QString::fromUtf8("Днес времето е хубво и слънчево."));
    QTest::qWait(100);
    EXPECT_EQ(hBigReLeft->text().find(u"хубво"), std::u16string::npos) << "no check while typing";
    QTest::mouseClick(platform::widget_of(hBig->child(1263)), Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_NE(hBigReLeft->text().find(u"хубво"), std::u16string::npos) << "Refresh checks";
    if (realtime_was) QTest::mouseClick(realtime, Qt::LeftButton);

    // The column splitter, dragged 120 pixels right with the mouse.
    QWidget* area = big->centralWidget();
    const platform::Rect left = hBigReLeft->geometry();
    const QPoint grab(left.right() + 1, left.y + 60);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(area, grab + QPoint(60, 0));
    QTest::mouseMove(area, grab + QPoint(120, 0));
    QTest::qWait(20);
    const auto bands = area->findChildren<QRubberBand*>();
    ASSERT_FALSE(bands.isEmpty());
    EXPECT_TRUE(bands[0]->isVisible());
    EXPECT_EQ(bands[0]->geometry().x(), left.right() + 120) << "the band follows the mouse";
    EXPECT_EQ(hBigReLeft->geometry().width, left.width) << "the panes wait for the release";
    EXPECT_TRUE(
        big->grab().save(QString::fromStdString((SCREENSHOTS / "splitter_drag.png").string())));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, grab + QPoint(120, 0));
    QTest::qWait(20);
    EXPECT_FALSE(bands[0]->isVisible());
    EXPECT_EQ(hBigReLeft->geometry().width, left.width + 120);
    const double share = static_cast<double>(hBigReLeft->geometry().width) /
                         (hBigReRight->geometry().right() + 3 - hBigReLeft->geometry().x - 5);
    big->resize(1300, 760);
    QTest::qWait(30);
    const double share_after = static_cast<double>(hBigReLeft->geometry().width) /
                               (hBigReRight->geometry().right() + 3 - hBigReLeft->geometry().x - 5);
    EXPECT_NEAR(share_after, share, 0.01) << "a resize keeps the proportion";
    EXPECT_GT(hBigReLeft->geometry().width, left.width + 120);

    // "G" on the selected word.
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QTextCursor cursor = edit->textCursor();
    const int at = edit->toPlainText().indexOf(QString::fromUtf8("хубво"));
    ASSERT_GE(at, 0);
    cursor.setPosition(at);
    cursor.setPosition(at + 5, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->setFocus();
    QTest::mouseClick(platform::widget_of(hBig->child(1210)), Qt::LeftButton);
    QTest::qWait(20);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(QUrl::FullyEncoded),
              QStringLiteral(
                  "https://www.google.com/search?&hl=en&q=%22%D1%85%D1%83%D0%B1%D0%B2%D0%BE%22"));
    close_without_saving(big);
}

// A real right click on the text pane with a word selected opens the general menu, whose
// special-character sub-menu puts the em dash in place of the word. Ctrl+S is the File menu's
// "Запиши": its dialog writes the text as Windows-1251 and no "FIXED_" file appears; the menu's
// "Save All as ANSI file" writes "FIXED_" and the file's name beside the file. Picture, the menu
// and its sub-menu open: <build>/screenshots/context_menu.png.
TEST_F(RealWindows, TheRightClickMenuInsertsACharacterCtrlSSavesAndTheMenuSavesFixed) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    const fs::path file = SCREENSHOTS / "right_click.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "Тя дойде - и си тръгна.\n";
    fs::remove(SCREENSHOTS / "FIXED_right_click.txt");
    ASSERT_TRUE(dropped_file(hBigReRight, u"" + std::u16string(file.u16string())));
    QTest::qWait(100);

    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    const int at = edit->toPlainText().indexOf(QStringLiteral("-"));
    ASSERT_GE(at, 0);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->setFocus();

    // Inside the menu's own loop: open the sub-menu, take the picture, choose the em dash.
    bool chosen = false;
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        QAction* special =
            action_titled(menu->actions(), QString::fromUtf8("Вмъкни специален знак или символ"));
        if (special == nullptr) return;
        menu->setActiveAction(special);
        special->menu()->popup(menu->mapToGlobal(menu->actionGeometry(special).topRight()));
        QTimer::singleShot(100, [&, menu, special] {
            QMenu* sub = special->menu();
            save_with_submenu(big, menu, special, SCREENSHOTS / "context_menu.png");
            for (QAction* a : sub->actions()) {
                if (!a->text().contains(QString::fromUtf8("дълго тире"))) continue;
                chosen = true;
                QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier,
                                  sub->actionGeometry(a).center());
            }
        });
    });
    const QRect caret = edit->cursorRect(cursor);
    const QPoint click(caret.x(), caret.center().y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, click, edit->viewport()->mapToGlobal(click));
    QApplication::sendEvent(edit->viewport(), &event);
    QTest::qWait(100);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(hReFocus, hBigReRight);
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Тя дойде — и си тръгна.\n"));

    const std::string cp1251 =
        "\xD2\xFF \xE4\xEE\xE9\xE4\xE5 \x97 \xE8 \xF1\xE8 \xF2\xF0\xFA\xE3\xED\xE0.\n";
    const auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const fs::path saved_as = SCREENSHOTS / "right_click_saved.txt";
    fs::remove(saved_as);
    answer_next_file_dialog(QString::fromStdString(saved_as.string()));
    QString done;
    close_next_message_box(&done);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(300);
    EXPECT_TRUE(done.endsWith(QString::fromStdString(saved_as.string()))) << done.toStdString();
    EXPECT_EQ(read(saved_as), cp1251) << "Windows-1251, with the file's LF";
    EXPECT_FALSE(fs::exists(SCREENSHOTS / "FIXED_right_click.txt"));

    QTimer::singleShot(100, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        if (QAction* save = action_titled(menu->actions(), QStringLiteral("Save All as ANSI file")))
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(save).center());
    });
    done.clear();
    close_next_message_box(&done);
    QApplication::sendEvent(edit->viewport(), &event);
    QTest::qWait(300);
    EXPECT_TRUE(done.contains(QStringLiteral("FIXED_right_click.txt"))) << done.toStdString();
    EXPECT_EQ(read(SCREENSHOTS / "FIXED_right_click.txt"), cp1251);
    close_without_saving(big);
}

// Saving a text with NUL characters wrote only what stood before the first one. In the real pane
// a text with NULs and a 20 KB file of every byte value but CR, opened and saved over
// themselves, are the same bytes. (Nor a soft hyphen or a unit separator, of which the check run
// warns in a box.)
TEST_F(RealWindows, AFileWithNulsAndEveryByteIsSavedOverItselfUnchanged) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    std::string binary(20'480, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>((i * 131 + (i >> 8)) & 0xFF);
        if (binary[i] == '\r' || binary[i] == '\xAD' || binary[i] == '\x1F') ++binary[i];
    }
    const fs::path file = SCREENSHOTS / "whole.txt";
    for (const std::string& bytes : {std::string("ab\0cd efg", 9), binary}) {
        SCOPED_TRACE(bytes.size());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_TRUE(dropped_file(hBigReRight, u"" + std::u16string(file.u16string())));
        QTest::qWait(100);
        answer_next_file_dialog(QString::fromStdString(file.string()));
        QString done;
        close_next_message_box(&done);
        hBig->command(ID_SAVE);
        QTest::qWait(300);
        EXPECT_TRUE(done.endsWith(QString::fromStdString(file.string()))) << done.toStdString();
        std::ifstream in(file, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(saved.size(), bytes.size());
        EXPECT_TRUE(saved == bytes);
    }
    close_without_saving(big);
}

// A word selected in a typed text goes into the find box of "Find+replace"; Find Next walks to
// its next occurrence and the label shows where. Picture: <build>/screenshots/find_replace.png.
TEST_F(RealWindows, FindReplaceFindsTheSelectedWordAgain) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    type_text(edit, QString::fromUtf8("Котката спи. Кучето лае, котката бяга."));
    hBigReRight->set_selection(0, 7);
    QTest::mouseClick(platform::widget_of(hBig->child(ID_FIND_REPLACE)), Qt::LeftButton);
    QTest::qWait(20);
    ASSERT_TRUE(platform::is_window(hRepl));
    EXPECT_EQ(hReplReFind->text(), u"Котката");
    // The search starts at the top: the selected word itself, then its next occurrence.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(platform::widget_of(hRepl->child(ID_REPL_FIND_NEXT)), Qt::LeftButton);
        QTest::qWait(20);
    }
    EXPECT_EQ(hBigReRight->selection(), (platform::Range{25, 32}));
    EXPECT_TRUE(platform::widget_of(hRepl)->grab().save(
        QString::fromStdString((SCREENSHOTS / "find_replace.png").string())));
}

// "инфо" opens the info window right of the text window, its two panes one above the other.
// Picture: <build>/screenshots/info_window.png.
TEST_F(RealWindows, TheInfoButtonOpensTheInfoWindowBesideTheTextWindow) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    fs::create_directories(SCREENSHOTS);
    QTest::mouseClick(platform::widget_of(hBig->child(ID_INFO)), Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_TRUE(platform::is_window(hInfo));
    EXPECT_TRUE(platform::widget_of(hInfo)->isVisible());
    EXPECT_GT(hInfo->geometry().x, 0);
    EXPECT_GT(hInfo->geometry().width, 0);
    // Beside a text window as wide as this small desktop it is a narrow strip: widened by hand,
    // as the user would, its panes follow.
    platform::widget_of(hInfo)->resize(420, 360);
    QTest::qWait(20);
    hInfoReTop->set_text(u"Горен панел: определения и резултати.");
    hInfoReBot->set_text(u"Долен панел: редовете се пренасят по ширината на панела.");
    QTest::qWait(50);
    EXPECT_TRUE(platform::widget_of(hInfo)->grab().save(
        QString::fromStdString((SCREENSHOTS / "info_window.png").string())));
}

// The main window's commands open the settings dialog and the character table. In the settings
// the user types a number and a note and presses OK; in the table a double click collects a code.
// Pictures: <build>/screenshots/settings.png and character_table.png.
TEST_F(RealWindows, TheSettingsAndTheCharacterTableOpenThroughTheMainWindowsCommands) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hMain));
    fs::create_directories(SCREENSHOTS);
    hMain->command(ID_OPEN_SETTINGS);
    ASSERT_TRUE(platform::is_window(hSettings));
    QTest::qWait(50);
    auto* rank =
        qobject_cast<QLineEdit*>(platform::widget_of(hSettings->child(ID_SETTINGS_RANK_FILTER)));
    ASSERT_NE(rank, nullptr);
    rank->setFocus();
    rank->selectAll();
    QTest::keyClicks(rank, QStringLiteral("15"));
    auto* note = qobject_cast<QTextEdit*>(platform::widget_of(hSettingsRe));
    ASSERT_NE(note, nullptr);
    note->setFocus();
    type_text(note, QString::fromUtf8("Бележка за този сеанс."));
    QTest::qWait(50);
    EXPECT_TRUE(platform::widget_of(hSettings)->grab().save(
        QString::fromStdString((SCREENSHOTS / "settings.png").string())));
    QTest::mouseClick(platform::widget_of(hSettings->child(ID_SETTINGS_OK)), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(platform::is_window(hSettings));
    EXPECT_EQ(gl_RANK_FILTER, 15);
    EXPECT_EQ(gl_belezhnik, u"Бележка за този сеанс.");

    hMain->command(ID_OPEN_CHAR_TABLE);
    ASSERT_TRUE(platform::is_window(hAscii));
    QTest::qWait(50);
    auto* list = qobject_cast<QListWidget*>(platform::widget_of(hAsciiList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 256);
    list->scrollToItem(list->item(192));
    QTest::qWait(20);
    const QPoint at = list->visualItemRect(list->item(192)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), at);
    QTest::qWait(20);
    EXPECT_EQ(hAsciiEdit->text(), u"192 ");
    EXPECT_TRUE(platform::widget_of(hAscii)->grab().save(
        QString::fromStdString((SCREENSHOTS / "character_table.png").string())));
    QTest::mouseClick(platform::widget_of(hAscii->child(ID_ASCII_OK)), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(platform::is_window(hAscii));
}

// Modules -> the context view, chosen through the menu bar, opens the machine-translation window
// at the desktop's right edge titled "Контекст" and gives the text window its context title;
// choosing it again closes the window. A checked text saved as "FILE.rtf" then shows in the
// translation viewer. Pictures: <build>/screenshots/context_view.png (the text window with the
// machine-translation window where they stand) and translation_viewer.png.
TEST_F(RealWindows, TheContextViewOpensItsWindowAndTheViewerShowsASavedRtfText) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    gl_TRANSLATE_CLIPBOARD = 0;
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, QString::fromUtf8("Днес времето е хубаво и слънчиво. Децата играят в "
                                        "парка, а родителите им седат на пейкитте."));

    QMenuBar* bar = big->menuBar();
    QAction* modules = action_titled(bar->actions(), QString::fromUtf8("Модули"));
    ASSERT_NE(modules, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(modules).center());
    QTest::qWait(30);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* context =
        action_titled(menu->actions(),
                      QString::fromUtf8("Показвай в контекст всички срещания на избраната дума"));
    ASSERT_NE(context, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(context).center());
    QTest::qWait(50);

    ASSERT_TRUE(platform::is_window(hMachine));
    QWidget* machine = platform::widget_of(hMachine);
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->isVisible());
    EXPECT_EQ(machine->windowTitle(), QString::fromUtf8("Контекст"));
    EXPECT_EQ(big->windowTitle().toStdU16String(), KIVtitleM2);
    EXPECT_EQ(gl_SHOW_CONTEXT, 1);
    const platform::Rect desk = platform::desktop_area();
    EXPECT_EQ(hMachine->geometry().right(), desk.right());
    EXPECT_EQ(hMachine->geometry().bottom(), desk.bottom() - 40);
    hMachineReFilter->set_text(u"време");
    QTest::qWait(20);

    // The two windows as they stand on the desktop.
    const QRect whole = big->frameGeometry().united(machine->frameGeometry());
    QPixmap shot(whole.size());
    shot.fill(Qt::white);
    QPainter painter(&shot);
    for (QWidget* w : {static_cast<QWidget*>(big), machine})
        painter.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - whole.topLeft(), w->grab());
    painter.end();
    EXPECT_TRUE(shot.save(QString::fromStdString((SCREENSHOTS / "context_view.png").string())));

    hBig->choose_menu_item(ID_SHOW_CONTEXT);
    QTest::qWait(20);
    EXPECT_FALSE(platform::is_window(hMachine));
    EXPECT_EQ(big->windowTitle().toStdU16String(), KIVtitleS);
    EXPECT_EQ(gl_SHOW_CONTEXT, 0);

    // The checked text as RTF, shown big.
    const fs::path rtf_file = fs::path(start_dir) / "FILE.rtf";
    fs::remove(rtf_file);
    hReFocus = hBigReRight;
    QString saved;
    close_next_message_box(&saved);
    ContextMenu(ID_CM_SAVE_RTF);
    QTest::qWait(100);
    std::ifstream in(rtf_file, std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0U);
    show_in_viewer(rtf, u" Big");
    QTest::qWait(20);
    ASSERT_TRUE(platform::is_window(hTran));
    QWidget* viewer = platform::widget_of(hTran);
    viewer->resize(1000, 600);
    QTest::qWait(20);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral(" Big"));
    EXPECT_NE(hTranReRight->text().find(u"слънчиво"), std::u16string::npos);
    EXPECT_EQ(hTranReLeft->text(), hTranReRight->text());
    EXPECT_EQ(hTranReLeft->geometry().width, 370);
    EXPECT_EQ(hTranReRight->geometry().x, 397);
    EXPECT_TRUE(viewer->grab().save(
        QString::fromStdString((SCREENSHOTS / "translation_viewer.png").string())));
    viewer_close();
    fs::remove(rtf_file);
    close_without_saving(big);
}

// What the corpus writers were asked, as "set whole lower".
std::vector<std::string> filed;

// In maintainer mode (a start folder of its own: the two settings files with the maintainer code,
// the real data folder linked) the filing strip shows; "a-s" opens hMenuAdj in its seven columns
// and "adv11" files into c_adv11. Picture, the menu open over the window:
// <build>/screenshots/filing_menu.png.
TEST_F(RealWindows, AMaintainerFilesThroughTheColumnsOfAFilingMenu) {
    test::TempFolder start("filing_menu_start");
    start_as_maintainer(start.path(), {});
    ASSERT_TRUE(platform::is_window(hBig));
    ASSERT_TRUE(maintainer_mode());
    auto* big = static_cast<QMainWindow*>(platform::widget_of(hBig));
    big->resize(1100, 720);
    QTest::qWait(20);
    fs::create_directories(SCREENSHOTS);
    for (int id : {1292, 1275, 1356, ID_MENU_ADJ, ID_CAPITALIZE})
        EXPECT_TRUE(platform::widget_of(hBig->child(id))->isVisible()) << id;

    filed.clear();
    corpus_writer_hook.write_to_c = [](int set, int whole, int lower) {
        filed.push_back(std::to_string(set) + " " + std::to_string(whole) + " " +
                        std::to_string(lower));
        return true;
    };
    int columns = 0;
    bool chosen = false;
    QTimer::singleShot(100, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) return;
        for (const QFrame* line : popup->findChildren<QFrame*>()) {
            if (line->frameShape() == QFrame::VLine) ++columns;
        }
        ++columns;
        const QRect whole = big->frameGeometry().united(popup->geometry());
        QPixmap shot(whole.size());
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawPixmap(big->mapToGlobal(QPoint(0, 0)) - whole.topLeft(), big->grab());
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - whole.topLeft(), popup->grab());
        painter.end();
        shot.save(QString::fromStdString((SCREENSHOTS / "filing_menu.png").string()));
        for (QAbstractButton* item : popup->findChildren<QAbstractButton*>()) {
            if (item->text() != QStringLiteral("adv11")) continue;
            chosen = true;
            QTest::mouseClick(item, Qt::LeftButton);
        }
    });
    QTest::mouseClick(platform::widget_of(hBig->child(ID_MENU_ADJ)), Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(columns, 7);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed on the choice";
    EXPECT_EQ(filed, std::vector<std::string>{"133 0 0"});
    close_without_saving(big);
}

// A right click on "min" opens the Input dialog with the word selected in the text pane and what
// the program knows of it; a right click in its first box offers the chooser of paradigms, and
// the paradigm picked prints the word's forms and names the type. Pictures:
// <build>/screenshots/input_dialog.png and <build>/screenshots/type_chooser.png.
TEST_F(RealWindows, TheMinRightClickOpensTheInputDialogWhoseChooserPrintsAParadigm) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    auto* edit = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(edit, nullptr);
    edit->setPlainText(QString::fromUtf8("Новият учител дойде рано."));
    const QString word = QString::fromUtf8("учител");
    const int at = static_cast<int>(edit->toPlainText().indexOf(word));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->setFocus();
    hReFocus = hBigReRight;

    QWidget* min = platform::widget_of(hBig->child(1350));
    ASSERT_NE(min, nullptr);
    const QPoint inside(3, 3);
    QContextMenuEvent on_min(QContextMenuEvent::Mouse, inside, min->mapToGlobal(inside));
    QApplication::sendEvent(min, &on_min);
    QTest::qWait(100);
    ASSERT_TRUE(platform::is_window(hInput));
    QWidget* dialog = platform::widget_of(hInput);
    dialog->resize(700, 640);
    QTest::qWait(50);
    EXPECT_EQ(hInputRe1->text(), u"учител");
    EXPECT_FALSE(hInputReDown->text().empty());
    EXPECT_TRUE(
        dialog->grab().save(QString::fromStdString((SCREENSHOTS / "input_dialog.png").string())));

    bool chosen = false;
    QTimer::singleShot(150, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        QAction* paradigm = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QString::fromUtf8("- (лъч, месец)"))) paradigm = a;
        if (paradigm == nullptr) return;
        menu->setActiveAction(paradigm);
        QTest::qWait(20);
        save_with_menu(dialog, menu, SCREENSHOTS / "type_chooser.png");
        chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(paradigm).center());
    });
    auto* first = qobject_cast<QTextEdit*>(platform::widget_of(hInputRe1));
    ASSERT_NE(first, nullptr);
    QContextMenuEvent on_box(QContextMenuEvent::Mouse, inside,
                             first->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(first->viewport(), &on_box);
    QTest::qWait(200);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(hInputEdit1->caption(), u"7");
    EXPECT_NE(hInputRe1->text().find(u"учител"), std::u16string::npos);

    // A click into the emptied second type box gives it the second word's type.
    hInputRe2->set_text(u"вода");
    hInputEdit2->set_caption(u"");
    QTest::mouseClick(platform::widget_of(hInputEdit2), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(hReFocus, hInputEdit2);
    EXPECT_EQ(hInputEdit2->caption(), u"41");
    dialog->close();
    QTest::qWait(20);
    EXPECT_EQ(hInput, nullptr);
    close_without_saving(big);
}

// The Modules item opens the vocabulary test window, its files in `data`, at 960 by 720 pixels;
// nullptr when it did not open.
QWidget* open_vocabulary_test(const test::TempFolder& data) {
    dir_alt = data.path().u16string();
    hBig->choose_menu_item(ID_ENGLISH_TEST);
    if (!platform::is_window(hTest)) return nullptr;
    QWidget* window = platform::widget_of(hTest);
    window->resize(960, 720);
    QTest::qWait(20);
    return window;
}

// "Consecutive" ticked with the mouse and the ranks from and to typed into their boxes.
void ask_ranks_in_turn(const char* from, const char* to) {
    QTest::mouseClick(platform::widget_of(hTestCons), Qt::LeftButton);
    for (const auto& [box, text] : {std::pair{hTestFrom, from}, std::pair{hTestTo, to}}) {
        auto* edit = qobject_cast<QLineEdit*>(platform::widget_of(box));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
}

// The vocabulary test as a learner takes it: the Modules item opens the window, "Consecutive"
// ticked, ranks 378 to 379 typed, "New test" pressed, a translation typed and Enter pressed. The
// window is saved as <build>/screenshots/vocab_test.png.
TEST_F(RealWindows, AVocabularyTestAsksWaterJudgesTheAnswerAndMovesToPerson) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    const test::TempFolder data("vocab_test_window");
    QWidget* window = open_vocabulary_test(data);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ASSERT_NO_FATAL_FAILURE(ask_ranks_in_turn("378", "379"));
    EXPECT_EQ(gl_TEST_CONSECUTIVE, 1);
    QTest::mouseClick(platform::widget_of(hTestNew), Qt::LeftButton);
    EXPECT_EQ(hTestReWord->text(), u"378  water");
    auto* answer = qobject_cast<QTextEdit*>(platform::widget_of(hTestReMid));
    ASSERT_NE(answer, nullptr);
    answer->setFocus();
    type_text(answer, QString::fromUtf8("поливам"));
    QTest::keyClick(answer, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(hTestLabel->caption(), u"Правилно!");
    EXPECT_EQ(hTestResult->caption(), u"1 1/1");
    EXPECT_EQ(hTestReWord->text(), u"379  person");
    const std::u16string history = hTestReTop->text();
    EXPECT_EQ(history.rfind(u"378  water  поливам ", 0), 0u);
    EXPECT_EQ(hTestReTop->format_at(0).colour, 0x004000u);
    EXPECT_EQ(hTestReTop->format_at(12).colour, 0x888888u);
    QTest::qWait(400);
    EXPECT_NE(hTestClock->caption(), u"0:00:00:000") << "the whole-test clock ticks";
    EXPECT_TRUE(
        window->grab().save(QString::fromStdString((SCREENSHOTS / "vocab_test.png").string())));
    hBig->choose_menu_item(ID_ENGLISH_TEST);
    EXPECT_FALSE(platform::is_window(hTest));
    EXPECT_EQ(test::read_file(data.path() / "test_range.txt"), "378\n379");
}

// An inflected form of a translation is right: the candidates of "water" hold "вода", so
// "водата" is taken, while "xyzq" stays wrong and the word stays asked.
TEST_F(RealWindows, AVocabularyTestTakesAnInflectedFormOfATranslation) {
    ASSERT_NE(start_with_sized_text_window(), nullptr);
    const test::TempFolder data("vocab_test_inflected");
    ASSERT_NE(open_vocabulary_test(data), nullptr);
    ASSERT_NO_FATAL_FAILURE(ask_ranks_in_turn("378", "379"));
    QTest::mouseClick(platform::widget_of(hTestNew), Qt::LeftButton);
    ASSERT_EQ(hTestReWord->text(), u"378  water");
    auto* answer = qobject_cast<QTextEdit*>(platform::widget_of(hTestReMid));
    ASSERT_NE(answer, nullptr);
    answer->setFocus();
    type_text(answer, QStringLiteral("xyzq"));
    QTest::keyClick(answer, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(hTestLabel->caption(), u"Грешно!");
    EXPECT_EQ(hTestReWord->text(), u"378  water");
    answer->clear();
    type_text(answer, QString::fromUtf8("водата"));
    QTest::keyClick(answer, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(hTestLabel->caption(), u"Правилно!");
    EXPECT_EQ(hTestReWord->text(), u"379  person");
    hBig->choose_menu_item(ID_ENGLISH_TEST);
}

// Two windows side by side, 5 pixels apart, saved as one picture of that name in the screenshots.
bool save_side_by_side(QWidget* left, QWidget* right, const char* name) {
    QPixmap shot(left->width() + 5 + right->width(), std::max(left->height(), right->height()));
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, left->grab());
        painter.drawPixmap(left->width() + 5, 0, right->grab());
    }
    return shot.save(QString::fromStdString((SCREENSHOTS / name).string()));
}

// In the vocabulary test window "person" selected with the mouse in the word pane is looked up
// into the left pane (the start folder's settings print lookups down), and "Find+replace" opens the
// find window beside the test window with the selection in its find box; the find window goes with
// the test window. Picture: <build>/screenshots/vocab_test_find.png.
TEST_F(RealWindows, TheTestWindowLooksUpAWordSelectedWithTheMouseAndFindsIt) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    const test::TempFolder data("vocab_test_find");
    QWidget* window = open_vocabulary_test(data);
    ASSERT_NE(window, nullptr);
    hTestReLeft->set_text(u"before");
    // The citations would empty the left pane for their statistics.
    gl_TEST_SHOW_TRANS = 0;
    hTestReWord->set_text(u"379  person");
    auto* word = qobject_cast<QTextEdit*>(platform::widget_of(hTestReWord));
    ASSERT_NE(word, nullptr);
    drag_select(word, 5, 11);
    EXPECT_EQ(word->textCursor().selectedText(), QStringLiteral("person"));
    EXPECT_EQ(hReFocus, hTestReWord);
    const std::u16string entry = hTestReLeft->text();
    EXPECT_EQ(entry.find(u"before"), std::u16string::npos) << "the lookup filled the pane anew";
    EXPECT_NE(entry.find(u"person"), std::u16string::npos);

    QTest::mouseClick(platform::widget_of(hTestFind), Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_TRUE(platform::is_window(hRepl));
    EXPECT_TRUE(platform::widget_of(hRepl)->isVisible());
    EXPECT_EQ(hRepl->caption(), u"Търсене");
    EXPECT_EQ(hReplReFind->text(), u"person");
    // The two windows side by side, as they stand on the desktop.
    EXPECT_TRUE(save_side_by_side(window, platform::widget_of(hRepl), "vocab_test_find.png"));
    hBig->choose_menu_item(ID_ENGLISH_TEST);
    EXPECT_FALSE(platform::is_window(hTest));
    EXPECT_FALSE(platform::is_window(hRepl));
    close_without_saving(big);
}

// Answers the next message box that opens with the button given, keeping its text.
void answer_next_message_box(QMessageBox::StandardButton answer, QString* text, int tries = 1'200) {
    QTimer::singleShot(50, [answer, text, tries] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            *text = box->text();
            if (QAbstractButton* button = box->button(answer)) button->click();
            return;
        }
        if (tries > 0) answer_next_message_box(answer, text, tries - 1);
    });
}

// The tested word used to overwrite the text pane for good. A text typed while it is checked goes
// for "water" at "New test" and comes back with one Ctrl+Z; a text typed with "Реално време" off
// makes "Next" ask, and a "No" keeps it. Picture, the test window beside the text window:
// <build>/screenshots/test_window.png.
TEST_F(RealWindows, TheVocabularyTestKeepsTheUsersTextOrUndoBringsItBack) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    right->setFocus();
    type_text(right, QString::fromUtf8("Моят текст."));
    ASSERT_EQ(hBigReRight->text(), u"Моят текст.");
    const test::TempFolder data("vocab_test_text");
    QWidget* window = open_vocabulary_test(data);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(ask_ranks_in_turn("378", "380"));
    QTest::mouseClick(platform::widget_of(hTestNew), Qt::LeftButton);
    EXPECT_EQ(hTestReWord->text(), u"378  water");
    EXPECT_EQ(hBigReRight->text(), u"water");
    QTest::keyClick(right, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hBigReRight->text(), u"Моят текст.") << "one Undo brings the text back";

    // Typed without the check, the text is asked about; "No" keeps it.
    QTest::mouseClick(platform::widget_of(hBig->child(ID_REAL_TIME)), Qt::LeftButton);
    ASSERT_EQ(gl_REAL_TIME, 0);
    QTest::mouseClick(right->viewport(), Qt::LeftButton);
    right->moveCursor(QTextCursor::End);
    type_text(right, QString::fromUtf8(" Още."));
    ASSERT_EQ(hBigReRight->text(), u"Моят текст. Още.");
    QString question;
    answer_next_message_box(QMessageBox::No, &question);
    QTest::mouseClick(platform::widget_of(hTestNext), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(question.toStdU16String(), TEST_REPLACE_TYPED_TEXT);
    EXPECT_EQ(hTestReWord->text(), u"379  person");
    EXPECT_EQ(hBigReRight->text(), u"Моят текст. Още.");

    EXPECT_TRUE(save_side_by_side(window, platform::widget_of(hBig), "test_window.png"));
    hBig->choose_menu_item(ID_ENGLISH_TEST);
    EXPECT_FALSE(platform::is_window(hTest));
    close_without_saving(big);
}

// "The dog barks." is checked in the text pane; "dog" selected with the mouse is looked up, and the
// bottom pane holds its English block. Picture: <build>/screenshots/word_lookup.png.
TEST_F(RealWindows, AWordSelectedWithTheMouseIsLookedUpInTheBottomPane) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    gl_TRANSLATE_CLIPBOARD = 0;
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, QStringLiteral("The dog barks."));
    ASSERT_EQ(hBigReRight->text(), u"The dog barks.");
    hBigReBot->set_text(u"before");
    // The citation search would take the bottom pane over.
    gl_SEARCH_IN_BULK_EN = 0;

    // The mouse drags over "dog".
    drag_select(right, 4, 7);
    EXPECT_EQ(right->textCursor().selectedText(), QStringLiteral("dog"));

    const std::u16string bottom = hBigReBot->text();
    EXPECT_EQ(bottom.find(u"before"), std::u16string::npos) << "the lookup filled the pane anew";
    EXPECT_EQ(hBigLabelUp->caption(), u"dog 1(3)");
    EXPECT_TRUE(bottom.starts_with(u"11: dog пес"))
        << QString::fromStdU16String(bottom).toStdString();
    EXPECT_TRUE(
        big->grab().save(QString::fromStdString((SCREENSHOTS / "word_lookup.png").string())));
    close_without_saving(big);
}

// Whether a pair of the sentence tables holds the English word as the citations look for it.
bool tables_hold(std::string_view word) {
    for (const cs_glob_rec& d : cs_glob_bulk)
        for (const arl3_rec& r : list_records(d)) {
            if (r.en == nullptr || r.bg == nullptr) continue;
            const std::string_view en = r.en;
            const std::size_t blank = en.find('_');
            const std::string_view sentence = blank == en.npos ? en : en.substr(blank + 1);
            if (my_strcasestr_word_no_hyphen(sentence, word) != std::string_view::npos) return true;
        }
    return false;
}

// An English word selected with the mouse in the text pane brings up its citations in the bottom
// pane: the grey heading, the sentence pairs that hold it (the word dark blue and bold in its
// English line) and the table's summary, which the status label shows too. The word is "water"
// once the sentence tables hold it, "window" until then. Picture:
// <build>/screenshots/citations.png.
TEST_F(RealWindows, AnEnglishWordSelectedWithTheMouseListsItsCitationsInTheBottomPane) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    gl_TRANSLATE_CLIPBOARD = 0;
    gl_SEARCH_IN_BULK_EN = 1;
    // The word's dictionary article, where there is one, would stand in for the citations.
    gl_SEARCH_IN_BULK_FORCED = 1;
    const std::string word = tables_hold("water") ? "water" : "window";
    ASSERT_TRUE(tables_hold(word)) << word;
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, QString::fromStdString("Close the " + word + " now."));
    drag_select(right, 10, 10 + static_cast<int>(word.size()));
    EXPECT_EQ(right->textCursor().selectedText().toStdString(), word);

    const std::u16string bottom = hBigReBot->text();
    const std::size_t heading = bottom.find(u"-------- citations --------");
    ASSERT_NE(heading, std::u16string::npos) << QString::fromStdU16String(bottom).toStdString();
    EXPECT_EQ(hBigReBot->format_at(static_cast<std::int32_t>(heading)).colour, 0x878787U);
    const std::u16string wide(word.begin(), word.end());
    int marked = 0;
    for (std::size_t p = bottom.find(wide, heading); p != std::u16string::npos;
         p = bottom.find(wide, p + 1)) {
        const platform::CharFormat f = hBigReBot->format_at(static_cast<std::int32_t>(p));
        if (f.colour == 0xB34517 && f.bold) ++marked;
    }
    EXPECT_GT(marked, 0);
    const std::string label = QString::fromStdU16String(hBigLabel->caption()).toStdString();
    EXPECT_NE(label.find(" files, "), std::string::npos) << label;
    EXPECT_NE(bottom.find(cp1251_to_utf16(label)), std::u16string::npos) << label;
    EXPECT_EQ(fg_rtf_running, 0);
    // The row splitter dragged up, so that the picture shows the citations.
    QWidget* area = big->centralWidget();
    const platform::Rect text = hBigReRight->geometry();
    const QPoint grab(text.x + 60, text.bottom() + 1);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(area, grab - QPoint(0, 200));
    QTest::mouseMove(area, grab - QPoint(0, 400));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, grab - QPoint(0, 400));
    QTest::qWait(20);
    hBigReBot->scroll_to_top();
    QTest::qWait(50);
    EXPECT_TRUE(big->grab().save(QString::fromStdString((SCREENSHOTS / "citations.png").string())));
    close_without_saving(big);
}

// "котка спи." is checked in the text pane; "котка" selected with the mouse takes the Bulgarian
// road: its entry line, paradigm, similar words and pronunciation, then, with the corpus search
// of Bulgarian words on, the corpus-set entry whose translation holds it under "котка:".
// Picture: <build>/screenshots/bulgarian_lookup.png.
TEST_F(RealWindows, ABulgarianWordSelectedWithTheMouseShowsItsBlocksAndCorpusHits) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    gl_TRANSLATE_CLIPBOARD = 0;
    gl_SEARCH_IN_C_BG = 1;
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, QString::fromUtf8("котка спи."));
    ASSERT_EQ(hBigReRight->text(), u"котка спи.");

    drag_select(right, 0, 5);
    EXPECT_EQ(right->textCursor().selectedText(), QString::fromUtf8("котка"));

    // The paradigm's forms carry their stress marks.
    const QString bottom = QString::fromStdU16String(hBigReBot->text()).remove(QChar('`'));
    const QStringList lines = bottom.split(QChar('\r'));
    const std::string shown = bottom.toStdString();
    for (const char* part : {"котката", "котки", "котките"})
        EXPECT_TRUE(bottom.contains(QString::fromUtf8(part))) << part << "\n" << shown;
    const auto heading = lines.indexOf(QString::fromUtf8("котка:"));
    ASSERT_GE(heading, 0) << shown;
    const std::string hits = lines.mid(heading, 4).join(QChar('|')).toStdString();
    const auto at = [&](const char* start) {
        for (auto i = heading + 1; i < lines.size(); ++i)
            if (lines[i].startsWith(QString::fromUtf8(start))) return i;
        return qsizetype(-1);
    };
    // The start folder's corpus holds "котка" in one translation: the cats themselves are
    // "котак" and "котарак" there.
    EXPECT_EQ(at("n2: fishing cat котка рибар"), heading + 1) << hits;
    EXPECT_TRUE(
        big->grab().save(QString::fromStdString((SCREENSHOTS / "bulgarian_lookup.png").string())));
    close_without_saving(big);
}

// The dictionary window shown from the text window's Modules item: "котка" typed into its lookup
// box is looked up at once. Picture: <build>/screenshots/dictionary_lookup.png.
TEST_F(RealWindows, TheDictionaryWindowLooksUpAWordAsItIsTyped) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    ASSERT_TRUE(platform::is_window(hMain));
    hBig->choose_menu_item(ID_DICTIONARY_WINDOW);
    QWidget* main = platform::widget_of(hMain);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    main->resize(1280, 760);
    QTest::qWait(50);
    for (platform::Pane* p : {hAddReShort, hAddReShortCopy, hAddReDictionary, hAddReShort3,
                              hAddReSaved, hAddReHyphen, hAddReLong, hAddReBg, hAddReInputFile})
        EXPECT_TRUE(platform::widget_of(p)->isVisible());
    EXPECT_FALSE(platform::widget_of(hAddReShort2)->isVisible()) << "the maintainer's list";
    EXPECT_TRUE(hAddLabel->caption().starts_with(u"en_bg: 28383 words"));

    // The full edition: a word of the lookup box also goes to the second box, whose check shows
    // the word's neighbourhood in the dictionary pane.
    OP[OPT_SPELL_CHECKER].value = 0;
    // The real engine, its runs counted.
    static std::vector<std::u16string> looked_up;
    looked_up.clear();
    check_engine = [](platform::Pane* source, platform::Pane* report, platform::Window* label,
                      std::string& text, std::int8_t given, std::u16string* textW, std::string* out,
                      std::int8_t no_check, std::string_view tag, const check_windows& windows) {
        if (source == hAddReShort && report == hAddReDictionary && label == hAddLabel)
            looked_up.push_back(source->text());
        return translate_text(source, report, label, text, given, textW, out, no_check, tag,
                              windows);
    };
    auto* box = qobject_cast<QTextEdit*>(platform::widget_of(hAddReShort));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    type_text(box, QString::fromUtf8("котка"));
    QTest::qWait(50);
    EXPECT_EQ(hAddReShort->text(), u"котка");
    EXPECT_EQ(looked_up, (std::vector<std::u16string>{u"к", u"ко", u"кот", u"котк", u"котка"}))
        << "every change of the box is looked up once";
    EXPECT_EQ(hAddReShortCopy->text(), u"котка") << "copied without a second lookup";
    // Typed into the second box, the word is checked: its neighbourhood in the main list.
    auto* copy_box = qobject_cast<QTextEdit*>(platform::widget_of(hAddReShortCopy));
    ASSERT_NE(copy_box, nullptr);
    copy_box->clear();
    copy_box->setFocus();
    type_text(copy_box, QString::fromUtf8("котка"));
    QTest::qWait(50);
    EXPECT_NE(hAddReDictionary->text().find(u"котка"), std::u16string::npos)
        << "the neighbourhood of the word";
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(main->grab().save(
        QString::fromStdString((SCREENSHOTS / "dictionary_lookup.png").string())));

    // Its close box hides it while the text window is open.
    main->close();
    QTest::qWait(20);
    EXPECT_TRUE(platform::is_window(hMain));
    EXPECT_FALSE(main->isVisible());
    close_without_saving(platform::widget_of(hBig));
    EXPECT_FALSE(platform::is_window(hMain));
}

// "къща" typed into the dictionary window's lookup box used to leave every pane blank: the box
// looks up only English, so the dictionary pane now says nothing was found; typed into the second
// box, or with "изреч." ticked, the word gets its neighbourhood in the Bulgarian list and its
// English translation in the label.
TEST_F(RealWindows, ABulgarianWordInTheDictionaryWindowIsAnsweredOrNotFound) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    hBig->choose_menu_item(ID_DICTIONARY_WINDOW);
    ASSERT_TRUE(platform::is_window(hMain));
    const auto type_into = [](platform::Pane* pane) {
        auto* box = qobject_cast<QTextEdit*>(platform::widget_of(pane));
        ASSERT_NE(box, nullptr);
        box->clear();
        box->setFocus();
        type_text(box, QString::fromUtf8("къща"));
        QTest::qWait(50);
    };
    ASSERT_NO_FATAL_FAILURE(type_into(hAddReShort));
    EXPECT_EQ(hAddReDictionary->text(), u"Нищо не е намерено за „къща“.");

    for (const bool sentence : {false, true}) {
        SCOPED_TRACE(sentence ? "изреч." : "the second box");
        hAddReDictionary->set_text(u"");
        hAddLabel->set_caption(u"");
        if (sentence) QTest::mouseClick(platform::widget_of(hAddSentence), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(type_into(sentence ? hAddReShort : hAddReShortCopy));
        const std::u16string neighbourhood = hAddReDictionary->text();
        EXPECT_NE(neighbourhood.find(u"къща"), std::u16string::npos)
            << QString::fromStdU16String(neighbourhood.substr(0, 200)).toStdString();
        EXPECT_EQ(hAddLabel->caption(), u"building");
    }
    platform::widget_of(hBig)->close();
}

// In maintainer mode with the workbench shown (a start folder of its own whose data folder links
// every real data file, so that what the workbench writes stays there): "darkness" in the lookup
// box and "Go" define it in the long and the Bulgarian panes; "darkness" in the input list and
// "one" file its -ness line. Picture: <build>/screenshots/batch_definitions.png.
TEST_F(RealWindows, GoDefinesTheLookupBoxAndOneFilesANessLine) {
    test::TempFolder start("batch_start");
    QTimer boxes;
    start_as_maintainer(start.path(), {{"START_DICTIONARY_EDIT_MODE", "1"}}, &boxes);
    // What the workbench writes goes to a folder of the test's own.
    test::TempFolder words("batch_words");
    const fs::path alt = words.path();
    const std::u16string data_folder = dir_alt;
    dir_alt = alt.u16string();
    ASSERT_TRUE(maintainer_mode());
    ASSERT_TRUE(platform::is_window(hMain));
    QWidget* main = platform::widget_of(hMain);
    hMain->set_visible(true);
    main->resize(1280, 800);
    QTest::qWait(50);
    QWidget* go = platform::widget_of(hMain->child(1049));
    QWidget* one = platform::widget_of(hMain->child(1105));
    ASSERT_NE(go, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(go->isVisible() && one->isVisible()) << "the workbench is shown";

    hAddReShort->set_text(u"darkness");
    QTest::qWait(20);
    QTest::mouseClick(go, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(hAddReLong->text().starts_with(u"darkness RANK:2417"))
        << QString::fromStdU16String(hAddReLong->text()).toStdString();
    EXPECT_TRUE(hAddReBg->text().starts_with(u"darkness ['darknis] n "))
        << QString::fromStdU16String(hAddReBg->text()).toStdString();
    EXPECT_TRUE(hAddReShort->text().starts_with(u"darkness ['darknis] n "));
    EXPECT_TRUE(fs::exists(alt / "output_bg.txt"));

    hAddReShort2->set_text(u"darkness\r\nstopped\r\n");
    QTest::mouseClick(one, Qt::LeftButton);
    QTest::qWait(50);
    std::ifstream ness(alt / "inflect_output_ness.txt", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(ness)), {});
    EXPECT_EQ(line, "darkness ['darknis] n see dark [B]; \r\n");
    EXPECT_EQ(hAddReShort2->text(), u"stopped\r");
    EXPECT_EQ(hAddReSaved->text(), u"darkness ['darknis] n see dark [B]; \r");
    boxes.stop();
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(main->grab().save(
        QString::fromStdString((SCREENSHOTS / "batch_definitions.png").string())));
    dir_alt = data_folder;
    main->close();
}

// A maintainer in Dictionary Edit Mode works through an input list of "dog" and "cat": "+" takes
// "dog" into both lookup boxes, the maintainer completes its entry and keep1 files it in
// file1.txt, which the word-file pane then shows. Picture:
// <build>/screenshots/dictionary_workbench.png.
TEST_F(RealWindows, AMaintainerTakesTheNextWordOfTheInputListAndFilesItsEntry) {
    test::TempFolder start("workbench_start");
    QTimer boxes;
    start_as_maintainer(start.path(), {{"START_DICTIONARY_EDIT_MODE", "1"}}, &boxes);
    ASSERT_TRUE(maintainer_mode());
    ASSERT_TRUE(platform::is_window(hMain));
    // The word files go to a folder of the test's own, not into the shared data folder.
    test::TempFolder words("workbench_words");
    const std::u16string data_folder = dir_alt;
    dir_alt = words.path().u16string();
    QWidget* main = platform::widget_of(hMain);
    if (!main->isVisible()) hBig->choose_menu_item(ID_DICTIONARY_WINDOW);
    main->resize(1280, 760);
    QTest::qWait(50);
    EXPECT_TRUE(platform::widget_of(hAddReShort2)->isVisible()) << "the input list";
    hAddReShort2->set_text(u"dog\r\ncat");
    QTest::mouseClick(platform::widget_of(hMain->child(1053)), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(hAddReShort->text(), u"dog");
    EXPECT_EQ(hAddReShortCopy->text(), u"dog");
    EXPECT_EQ(hAddReShort2->text(), u"cat\r");
    auto* box = qobject_cast<QTextEdit*>(platform::widget_of(hAddReShort));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    type_text(box, QString::fromUtf8(" [dɔg] куче"));
    QTest::qWait(50);
    QTest::mouseClick(platform::widget_of(hMain->child(1057)), Qt::LeftButton);
    QTest::qWait(50);
    boxes.stop();
    EXPECT_EQ(test::read_file(words.path() / "file1.txt"), "dog [d\xA9g] \xEA\xF3\xF7\xE5");
    EXPECT_TRUE(fs::exists(words.path() / "file1" / "file1_000001.txt"));
    EXPECT_EQ(hAddReSaved->text(), u"dog [dɔg] куче");
    EXPECT_EQ(hAddReShort->text(), u"dog [dɔg] куче") << "keep1 leaves the box for more edits";
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(main->grab().save(
        QString::fromStdString((SCREENSHOTS / "dictionary_workbench.png").string())));
    dir_alt = data_folder;
    if (platform::is_window(hBig)) close_without_saving(platform::widget_of(hBig));
}

// A maintainer switches the dictionary window to Dictionary Edit Mode, types an entry into the
// lookup box and presses "fix". Picture, with the Insert menu open over the workbench:
// <build>/screenshots/dictionary_edit_mode.png.
TEST_F(RealWindows, AMaintainerFixesAnEntryInDictionaryEditMode) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hMain));
    // The window made again as a maintainer's, starting in its normal face.
    const std::int32_t code = OPCOMMON[OPTC_MAINTAINER_CODE].value;
    const std::int32_t key = OP[OPT_REGKEY].value;
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    OP[OPT_START_DICTIONARY_EDIT_MODE].value = 0;
    create_main_window();
    QWidget* main = platform::widget_of(hMain);
    ASSERT_NE(main, nullptr);
    hMain->set_visible(true);
    main->resize(1280, 760);
    QTest::qWait(50);
    auto* bar = main->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(action_titled(bar->actions(), "Insert"), nullptr);
    EXPECT_FALSE(platform::widget_of(hMain->child(ID_FIX))->isVisible());

    hMain->choose_menu_item(ID_EDIT_MODE);
    QTest::qWait(50);
    bar = main->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().front()->text(), "Insert");
    QWidget* fix = platform::widget_of(hMain->child(ID_FIX));
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->isVisible());

    auto* box = qobject_cast<QTextEdit*>(platform::widget_of(hAddReShort));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    type_text(box, QString::fromUtf8("cat [kæt] ~ food."));
    QTest::qWait(50);
    EXPECT_EQ(hAddReShort->text(), u"cat [kæt] ~ food.");
    QTest::mouseClick(fix, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(hAddReShort->text(), u"cat [kæt] CAT food (M)");

    QAction* insert = action_titled(bar->actions(), "Insert");
    ASSERT_NE(insert, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(insert).center());
    QTest::qWait(50);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 6);
    fs::create_directories(SCREENSHOTS);
    save_with_menu(main, menu, SCREENSHOTS / "dictionary_edit_mode.png");
    menu->close();
    QTest::qWait(20);

    OPCOMMON[OPTC_MAINTAINER_CODE].value = code;
    OP[OPT_REGKEY].value = key;
}

// The first file of the folder whose name holds the part; empty when none does.
fs::path file_named(const fs::path& folder, const std::string& part) {
    std::error_code error;
    for (const auto& e : fs::directory_iterator(folder, error))
        if (e.path().filename().string().find(part) != std::string::npos) return e.path();
    return {};
}

// Modules → 8225 opens the Bulgarian-text window; its Файл → "Отвори папка с 2 файла" on a folder
// of an EN_ and a BG_ file of 300 catalogue pairs fills both panes and the status line's
// statistics; Start aligns the two into "___csb__ALL2", which ends with its "loops:" line; a double
// click on "window" in the text pane colours the forms of "прозорец" in the part of the Bulgarian
// text aligned with it. Picture: <build>/screenshots/bgtext_window.png.
TEST_F(RealWindows, TheBulgarianTextWindowAlignsAFoldersPairAndColoursAWordsCandidates) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    gl_TRANSLATE_CLIPBOARD = 0;
    // Every box of the runs ("Done!" and the like) is closed as the user would.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
            } else {
                box->accept();
            }
        }
    });
    boxes.start(50);
    hBig->choose_menu_item(ID_CORPUS_TRANSLATION);
    QTest::qWait(50);
    ASSERT_TRUE(platform::is_window(hBgText));
    EXPECT_EQ(QString::fromStdU16String(hBgText->caption()).toStdString(), "Български текст");
    EXPECT_TRUE(platform::widget_of(hBgText)->isVisible());

    const fs::path folder = SCREENSHOTS.parent_path() / "bgtext_window_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string en;
    std::string bg;
    // 300 pairs in table order around the first that speaks of a "window", which the double click
    // below looks up.
    const std::span<const arl3_rec> table = list_records(cs_glob_bulk[0]);
    const auto first_window = std::find_if(table.begin(), table.end(), [](const arl3_rec& r) {
        return aligned_side_text(aligned_parts(r).english, 0).find(" window ") != std::string::npos;
    });
    ASSERT_NE(first_window, table.end());
    const std::size_t from =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, first_window - table.begin() - 150));
    ASSERT_GE(table.size(), from + 300);
    for (const arl3_rec& r : table.subspan(from, 300)) {
        const aligned_pair parts = aligned_parts(r);
        en += aligned_side_text(parts.english, r.en_end) + " ";
        bg += aligned_side_text(parts.bulgarian, r.bg_end) + " ";
    }
    std::ofstream(folder / "EN_text.txt", std::ios::binary) << en;
    std::ofstream(folder / "BG_text.txt", std::ios::binary) << "\xEF\xBB\xBF" << cp1251_to_utf8(bg);
    answer_next_file_dialog(QString::fromStdString(folder.string()));
    hBgText->choose_menu_item(ID_BGTEXT_OPEN_FOLDER);
    QTest::qWait(100);
    EXPECT_EQ(utf16_to_cp1251(hBigReRight->text()).substr(0, 40), en.substr(0, 40));
    EXPECT_EQ(utf16_to_cp1251(hBgTextRe->text()).substr(0, 40), bg.substr(0, 40));
    EXPECT_GT(sen_count(sen_right), 1000);
    EXPECT_GT(sen_count(sen_bulgarian), 1000);
    const std::string label = QString::fromStdU16String(hBgTextLabel->caption()).toStdString();
    EXPECT_EQ(label.rfind("100.00%", 0), 0u) << label;
    EXPECT_NE(label.find("average word length"), std::string::npos) << label;

    QTest::mouseClick(platform::widget_of(hBgText->child(ID_BGTEXT_START)), Qt::LeftButton);
    QTest::qWait(100);
    fs::path progress = file_named(folder, "___csb__ALL2");
    if (progress.empty()) progress = file_named(START, "___csb__ALL2");
    ASSERT_FALSE(progress.empty());
    std::ifstream in(progress, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    const std::size_t loops = written.rfind("\r\nloops: ");
    ASSERT_NE(loops, std::string::npos) << written.substr(0, 400);
    EXPECT_EQ(written.find("\r\n", loops + 2), std::string::npos) << "the loops line is the last";
    if (progress.parent_path() == START) fs::remove(progress);

    // A double click on an English "window": its Bulgarian forms in the part aligned with it. The
    // Start run coloured its worst windows in the same red: the pane is made black first, and the
    // text window is active, as a click in it makes it.
    hBgTextRe->set_format(0, hBgTextRe->length(), platform::FORMAT_COLOUR, platform::CharFormat{});
    platform::widget_of(hBig)->activateWindow();
    QTest::qWait(50);
    gl_BIG_ACTIVE = 1;
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    const std::u16string text = hBigReRight->text();
    const std::size_t word = text.find(u" window ");
    ASSERT_NE(word, std::u16string::npos);
    QTextCursor c(right->document());
    c.setPosition(static_cast<int>(word) + 3);
    right->setTextCursor(c);
    right->ensureCursorVisible();
    QTest::qWait(20);
    const QPoint at = right->cursorRect(c).center();
    QTest::mouseDClick(right->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The button comes up after the second press, which the test's double click leaves out.
    QTest::mouseRelease(right->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(200);
    const std::u16string bulgarian = hBgTextRe->text();
    int red = 0;
    for (std::size_t p = bulgarian.find(u"прозор"); p != std::u16string::npos;
         p = bulgarian.find(u"прозор", p + 1))
        if (hBgTextRe->format_at(static_cast<std::int32_t>(p)).colour == COLOUR_CANDIDATE) {
            ++red;
            // A candidate of "window" itself, not only a word of a badly scored window.
            const std::u16string form =
                bulgarian.substr(p, bulgarian.find_first_of(u" .,…", p) - p);
            EXPECT_NE(check_in_G4_X(utf16_to_cp1251(form), false, SLOT_CARET_WORD), nullptr)
                << QString::fromStdU16String(form).toStdString();
        }
    EXPECT_GT(red, 0);
    const std::string caret_label =
        QString::fromStdU16String(hBgTextLabel->caption()).toStdString();
    EXPECT_EQ(caret_label.rfind("ratio:", 0), 0u) << caret_label;
    boxes.stop();
    // The picture shows the first of them: the caret before it, no selection over its colour.
    for (std::size_t p = bulgarian.find(u"прозор"); p != std::u16string::npos;
         p = bulgarian.find(u"прозор", p + 1)) {
        const auto at_word = static_cast<std::int32_t>(p);
        if (hBgTextRe->format_at(at_word).colour != COLOUR_CANDIDATE) continue;
        hBgTextRe->set_selection(at_word, at_word);
        break;
    }
    QTest::qWait(50);
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(platform::widget_of(hBgText)->grab().save(
        QString::fromStdString((SCREENSHOTS / "bgtext_window.png").string())));
    close_without_saving(platform::widget_of(hBig));
}

// "time" selected in the text pane of the real start folder and spoken with "?": its clips are
// written, the player (here /bin/true) started, the button green. The window is saved as
// <build>/screenshots/speak_word.png.
TEST_F(RealWindows, TheAudioButtonSpeaksTheSelectedWordAndTurnsGreen) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    if (b_glob[LIST_B_ENGLISH_AO0].count == 0 && b_glob[LIST_B_ENGLISH_AO1].count == 0)
        GTEST_SKIP() << "the build made no audio sets (no synthesiser, sox or opusenc)";
    gl_TRANSLATE_CLIPBOARD = 0;
    dir_PlayerExeA = "/bin/true";
    platform::Window* button = hBig->child(ID_TEXT_AUDIO_BUTTON);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visible());
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, QString::fromUtf8("time"));
    hBigReRight->set_selection(0, 4);
    hReFocus = hBigReRight;
    QTest::qWait(20);
    auto* push = qobject_cast<QAbstractButton*>(platform::widget_of(button));
    ASSERT_NE(push, nullptr);
    QTest::mouseClick(push, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(button->background(), AUDIO_BUTTON_GREEN);
    const fs::path output = START / "alt" / "audio_opus";
    EXPECT_TRUE(fs::exists(output / "0" / "time.opus") || fs::exists(output / "1" / "time.opus"));
    EXPECT_EQ(hBigLabelUp->caption(), u"time");
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(platform::widget_of(hBig)->grab().save(
        QString::fromStdString((SCREENSHOTS / "speak_word.png").string())));
    close_without_saving(platform::widget_of(hBig));
    // The start folder as the build made it, for the tests after this one.
    fs::remove_all(output);
}

// The speech-ready copies through the text window's menu: a dropped file, then item 9844 and item
// 9846 of the submenu "Подготви текста за превръщане в говор (TTS)", each writing "NEW_<file>"
// beside the dropped file and ending with the "Готово!" box. Picture:
// <build>/screenshots/speech_ready_menu.png (the submenu open).
TEST_F(RealWindows, TheSpeechReadyCopiesAreWrittenThroughTheMenu) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    const fs::path file = SCREENSHOTS / "speech_ready.txt";
    const fs::path copy = SCREENSHOTS / "NEW_speech_ready.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "През 1989 г. т.е. в края на XIX век цените скочиха с 50% и повече.\n";
    fs::remove(copy);
    ASSERT_TRUE(dropped_file(hBigReRight, u"" + std::u16string(file.u16string())));
    QTest::qWait(100);

    QMenuBar* bar = big->menuBar();
    QAction* modules = action_titled(bar->actions(), QString::fromUtf8("Модули"));
    ASSERT_NE(modules, nullptr);
    QAction* tts = action_titled(modules->menu()->actions(),
                                 QString::fromUtf8("Подготви текста за превръщане в говор (TTS)"));
    ASSERT_NE(tts, nullptr);
    ASSERT_NE(tts->menu(), nullptr);
    QAction* numbers = nullptr;
    QAction* abbreviations = nullptr;
    for (QAction* a : tts->menu()->actions()) {
        if (a->text().startsWith(QString::fromUtf8("Генерирай файл, в който числата"))) numbers = a;
        if (a->text().startsWith(QString::fromUtf8("Генерирай файл, в който съкращенията")))
            abbreviations = a;
    }
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(abbreviations, nullptr);

    // The picture: the Modules menu with the submenu open beside it.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(modules).center());
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        menu->setActiveAction(tts);
        tts->menu()->popup(menu->mapToGlobal(menu->actionGeometry(tts).topRight()));
        QTimer::singleShot(100, [&, menu] {
            EXPECT_TRUE(save_with_submenu(big, menu, tts, SCREENSHOTS / "speech_ready_menu.png"));
            tts->menu()->close();
            menu->close();
        });
    });
    QTest::qWait(400);

    // Each item ends with its box, which the user closes.
    int done = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            if (box->text().startsWith(QString::fromUtf8("Готово! Генерираният файл е:"))) ++done;
            box->accept();
        }
    });
    closer.start(50);
    numbers->trigger();
    QTest::qWait(100);
    const std::string spelled = cp1251_to_utf8(test::read_file(copy));
    EXPECT_NE(spelled.find("хиляда деветстотин осемдесет и девета година"), std::string::npos)
        << spelled;
    EXPECT_NE(spelled.find("деветнайсети век"), std::string::npos) << spelled;
    EXPECT_NE(spelled.find("скочиха с петдесет%"), std::string::npos) << spelled;
    abbreviations->trigger();
    QTest::qWait(100);
    closer.stop();
    const std::string marks = cp1251_to_utf8(test::read_file(copy));
    EXPECT_NE(marks.find("1989"), std::string::npos) << marks;
    EXPECT_NE(marks.find("50 процента"), std::string::npos) << marks;
    EXPECT_NE(marks.find("1989 година т`оест в края на XIX век"), std::string::npos) << marks;
    EXPECT_EQ(done, 2);
}

// -- read aloud --
// «Мама има вода. Тя е у дома.» typed into the text pane of the real start folder and read with
// "R": the box names the first WAV in "audio_opus" and "Да" plays it (the player here /bin/true).
// The window after the reading is saved as <build>/screenshots/read_aloud.png.
TEST_F(RealWindows, RReadsTheTextIntoAWavAndOffersToPlayIt) {
    start_in_start_folder();
    ASSERT_TRUE(platform::is_window(hBig));
    if (b_glob[LIST_B_ENGLISH_AO82].count == 0)
        GTEST_SKIP() << "the build made no Bulgarian voice (no synthesiser or sox)";
    gl_TRANSLATE_CLIPBOARD = 0;
    dir_PlayerExeA = "/bin/true";
    platform::Window* button = hBig->child(ID_READ_ALOUD_BUTTON);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visible());
    auto* right = qobject_cast<QTextEdit*>(platform::widget_of(hBigReRight));
    ASSERT_NE(right, nullptr);
    paste_into(right, QString::fromUtf8("Мама има вода. Тя е у дома."));
    QTest::qWait(50);
    hReFocus = hBigReRight;
    // Every box is answered: the final one with "Да", any other with its default.
    std::vector<QString> texts;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&texts] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            texts.push_back(box->text());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (box->text().startsWith(QString::fromUtf8("Готово!")) && yes != nullptr)
                yes->click();
            else
                box->accept();
        }
    });
    answer.start(20);
    auto* push = qobject_cast<QAbstractButton*>(platform::widget_of(button));
    ASSERT_NE(push, nullptr);
    QTest::mouseClick(push, Qt::LeftButton);
    QTest::qWait(100);
    answer.stop();
    const fs::path output = START / "alt" / "audio_opus";
    QString final_box;
    for (const QString& t : texts)
        if (t.startsWith(QString::fromUtf8("Готово!"))) final_box = t;
    ASSERT_FALSE(final_box.isEmpty());
    const QStringList parts = final_box.split(QString::fromUtf8("\r\n\r\n"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QString::fromUtf8("Готово! Генерираният файл е:"));
    EXPECT_EQ(parts[2], QString::fromUtf8("Искате ли да го чуете?"));
    const fs::path wav = fs::path(parts[1].toStdU16String());
    EXPECT_EQ(wav.parent_path(), output);
    EXPECT_EQ(wav.extension(), ".wav");
    ASSERT_TRUE(fs::exists(wav));
    EXPECT_GT(fs::file_size(wav), WAV_HEADER_SIZE) << "the pieces follow the header";
    EXPECT_EQ(fg_audio_running, 0);
    fs::create_directories(SCREENSHOTS);
    EXPECT_TRUE(platform::widget_of(hBig)->grab().save(
        QString::fromStdString((SCREENSHOTS / "read_aloud.png").string())));
    close_without_saving(platform::widget_of(hBig));
    // The start folder as the build made it, for the tests after this one.
    fs::remove_all(output);
    for (const char* name : {"_УДАРЕНИЯ1.txt", "_УДАРЕНИЯ2.txt", "_БЕЗ_SFB.txt", "_missing.txt",
                             "_concatenations.txt"})
        fs::remove(START / name);
}
// -- read aloud end --

// -- phrase export --

// The TTS submenu of "Модули" opened through the menu bar; nullptr when it is not there.
QMenu* open_tts_submenu(QMainWindow* big) {
    QMenuBar* bar = big->menuBar();
    QAction* modules = action_titled(bar->actions(), QString::fromUtf8("Модули"));
    if (modules == nullptr) return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(modules).center());
    QTest::qWait(30);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return nullptr;
    QAction* tts = action_titled(menu->actions(),
                                 QString::fromUtf8("Подготви текста за превръщане в говор (TTS)"));
    if (tts == nullptr || tts->menu() == nullptr) return nullptr;
    menu->setActiveAction(tts);
    tts->menu()->popup(menu->mapToGlobal(menu->actionGeometry(tts).topRight()));
    QTest::qWait(50);
    return tts->menu();
}

// The phrase export sits in the TTS submenu; with stress mode on, a dropped two-paragraph text is
// exported into "tts/<name>/" beside the file and the summary box begins "max len:". Picture:
// <build>/screenshots/phrase_export_menu.png (the open submenu over the text window).
TEST_F(RealWindows, ThePhraseExportWritesTheBookFilesBesideTheDroppedText) {
    QMainWindow* big = start_with_sized_text_window();
    ASSERT_NE(big, nullptr);
    gl_STRESS_MODE = 1;
    gl_TRANSLATE_CLIPBOARD = 0;
    const fs::path folder = SCREENSHOTS.parent_path() / "phrase_export_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    gl_phrase_delivery_root = (folder / "delivery").string();
    const fs::path file = folder / "разказ.txt";
    std::ofstream(file, std::ios::binary)
        << "Под игото\n\nТой дойде вечерта, сър, и каза, че ще остане.\n\nНа сутринта си тръгна.\n";
    ASSERT_TRUE(dropped_file(hBigReRight, u"" + std::u16string(file.u16string())));
    QTest::qWait(100);

    QMenu* tts = open_tts_submenu(big);
    ASSERT_NE(tts, nullptr);
    QAction* item = action_titled(
        tts->actions(), QString::fromUtf8("Експорт на фразите за външен говорен синтез (TTS)"));
    ASSERT_NE(item, nullptr);
    {
        QPixmap shot = big->grab();
        QPainter painter(&shot);
        for (QWidget* m :
             {static_cast<QWidget*>(QApplication::activePopupWidget()), static_cast<QWidget*>(tts)})
            if (m != nullptr && m->isVisible())
                painter.drawPixmap(m->mapToGlobal(QPoint(0, 0)) - big->mapToGlobal(QPoint(0, 0)),
                                   m->grab());
        painter.end();
        EXPECT_TRUE(
            shot.save(QString::fromStdString((SCREENSHOTS / "phrase_export_menu.png").string())));
    }
    QTest::keyClick(tts, Qt::Key_Escape);
    QTest::keyClick(
        QApplication::activePopupWidget() != nullptr ? QApplication::activePopupWidget() : big,
        Qt::Key_Escape);

    // Every box the export shows is closed; its texts are kept.
    QStringList shown;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                shown.push_back(box->text());
                box->accept();
            }
        }
    });
    boxes.start(50);
    hBigReRight->set_selection(0, 0);  // no selection: the whole pane
    hBig->choose_menu_item(9923);
    boxes.stop();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().startsWith("max len:")) << shown.join("|").toStdString();
    const fs::path out = folder / "tts" / "разказ";
    EXPECT_TRUE(fs::exists(out / "___ФРАЗИ.txt"));
    EXPECT_TRUE(fs::exists(out / "custom.dic"));
    EXPECT_TRUE(fs::exists(out / "TEXT_with_stress.txt"));
    bool script = false;
    for (const auto& e : fs::directory_iterator(out)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".sh")) {
            script = true;
            EXPECT_EQ(std::system(("sh -n '" + e.path().string() + "'").c_str()), 0) << name;
        }
        EXPECT_FALSE(name.ends_with(".bat")) << name;
        if (name.ends_with(".sqt.txt")) {
            EXPECT_TRUE(fs::exists(e.path().string() + ".espeak")) << name;
        }
    }
    EXPECT_TRUE(script);
    std::ifstream in(out / "___ФРАЗИ.txt", std::ios::binary);
    const std::string review((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(review.find(",- "), std::string::npos) << "the address joined: \"вечерта,- сър\"";
}
// -- phrase export end --

}  // namespace

#include "qt_windows_test.moc"
