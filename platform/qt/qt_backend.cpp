// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/qt/qt_pane.h"
#include "platform/qt/qt_window.h"

namespace platform {

namespace {

std::u16string from_qt(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

struct ButtonMap {
    int id;
    QMessageBox::StandardButton button;
};

constexpr ButtonMap button_map[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

QMessageBox::Icon icon_of(std::uint32_t style) {
    switch (style & MB_ICONS) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A folder of the user's alone: made with mode 0700 where it is missing, and used only when it is
// a real folder (not a link) that the user owns; rights that others have on it are taken away.
bool own_private_folder(const QByteArray& path) {
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    return (st.st_mode & 077) == 0 || chmod(path.constData(), 0700) == 0;
}

// The folder of the instance locks: the user's runtime folder; without one, a private folder of
// the user's in /tmp (the one run.sh gives Qt), or in the home folder where another user holds
// that name. Empty when there is none of these.
QString lock_folder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/')) return QFile::decodeName(runtime);
    const QByteArray in_tmp = "/tmp/slovo-runtime-" + QByteArray::number(geteuid());
    if (own_private_folder(in_tmp)) return QFile::decodeName(in_tmp);
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/') && own_private_folder(home + "/.slovo-runtime"))
        return QFile::decodeName(home + "/.slovo-runtime");
    return {};
}

// The lock file of an instance lock. One copy runs per user, desktop and start folder: a copy on
// another display or started from another folder takes locks of its own. The desktop is the
// Wayland socket's name, else the X display; the start folder is the current folder, as the
// locks are taken at start. The file is named after the lock, with every character but letters,
// digits, "." and "-" made "_" so that no name reaches another folder, and a digest of the rest.
QString lock_path(const QString& folder, std::u16string_view name) {
    QString file = to_qstring(name);
    for (QChar& c : file) {
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-') c = u'_';
    }
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray desktop = wayland.isEmpty() ? "x:" + qgetenv("DISPLAY") : "wayland:" + wayland;
    QString start = QDir::current().canonicalPath();
    if (start.isEmpty()) start = QDir::currentPath();
    const QByteArray key = QByteArray::number(geteuid()) + '\0' + desktop + '\0' + start.toUtf8();
    const QByteArray digest =
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return folder + QChar(u'/') + file + QChar(u'-') + QString::fromLatin1(digest) +
           QStringLiteral(".lock");
}

// The key of an accelerator for a key event: letters and digits as their upper-case character.
int key_of(int qt_key) {
    if (qt_key == Qt::Key_Escape) return KEY_ESCAPE;
    if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) return KEY_ENTER;
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return KEY_F1 + (qt_key - Qt::Key_F1);
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
        (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
        return qt_key;
    return 0;
}

std::uint32_t modifiers_of(Qt::KeyboardModifiers m) {
    std::uint32_t out = 0;
    if (m & Qt::ControlModifier) out |= MOD_CTRL;
    if (m & Qt::AltModifier) out |= MOD_ALT;
    if (m & Qt::ShiftModifier) out |= MOD_SHIFT;
    return out;
}

// A click on a label reaches its window as the label's command, as a click on a button does.
class LabelClicks : public QObject {
public:
    LabelClicks(QtWindow* window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && is_window(window_) &&
            window_->parent() != nullptr) {
            window_->parent()->command(window_->id());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtWindow* window_;
};

// The user moves the keyboard focus into an edit box: the program hears it as its own set_focus.
class FocusReport : public QObject {
public:
    FocusReport(QtWindow* window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && is_window(window_)) note_focus(window_);
        return QObject::eventFilter(watched, event);
    }

private:
    QtWindow* window_;
};

// Sees every key press of the application before its widget does.
class KeyFilter : public QObject {
public:
    KeyFilter(std::vector<Accelerator> table, std::function<void(int)> handler)
        : table_(std::move(table)), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        // A modal box runs its own loop and an open menu takes the keys itself (Esc closes it):
        // accelerators wait for the program's loop.
        if (QApplication::activeModalWidget() != nullptr ||
            QApplication::activePopupWidget() != nullptr)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int k = key_of(key->key());
        const std::uint32_t mods = modifiers_of(key->modifiers());
        for (const Accelerator& a : table_) {
            if (k != 0 && a.key == k && a.modifiers == mods) {
                const auto handler = handler_;
                handler(a.command);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Accelerator> table_;
    std::function<void(int)> handler_;
};

// The program's icon: a blue square with a white "С".
QIcon program_icon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0x2A, 0x5D, 0xB0));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8("\u0421"));
    return QIcon(pixmap);
}

// A pane whose editor has no window to go with: the pane deletes it.
class OwningPane : public QtPane {
public:
    explicit OwningPane(QTextEdit* edit) : QtPane(edit), owned_(edit) {}
    ~OwningPane() override { delete owned_; }

private:
    QTextEdit* owned_;
};

}  // namespace

QtBackend::QtBackend() = default;

QtBackend::~QtBackend() {
    QObject::disconnect(clipboard_conn_);
    if (key_filter_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(key_filter_.get());
}

int QtBackend::message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                           std::uint32_t style, std::span<const std::u16string_view> labels) {
    QMessageBox box(icon_of(style), to_qstring(caption), to_qstring(text), QMessageBox::NoButton,
                    widget_of(owner));
    const std::span<const int> ids = style_buttons(style);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (const auto& b : button_map) {
            if (b.id != ids[i]) continue;
            box.addButton(b.button);
            if (i < labels.size() && !labels[i].empty())
                box.button(b.button)->setText(to_qstring(labels[i]));
        }
    }
    for (const auto& b : button_map) {
        if (b.id == default_button(style)) box.setDefaultButton(b.button);
    }
    const int clicked = box.exec();
    for (const auto& b : button_map) {
        if (clicked == b.button) return b.id;
    }
    // Closed without a button: Cancel where the box has one, else its default.
    return style_has_button(style, IDCANCEL) ? IDCANCEL : default_button(style);
}

std::optional<std::u16string> QtBackend::clipboard_text() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return from_qt(data->text());
}

void QtBackend::set_clipboard_text(std::u16string_view text) {
    QGuiApplication::clipboard()->setText(to_qstring(text));
}

void QtBackend::clear_clipboard() { QGuiApplication::clipboard()->clear(); }

void QtBackend::set_clipboard_listener(std::function<void()> listener) {
    clipboard_listener_ = std::move(listener);
    QObject::disconnect(clipboard_conn_);
    clipboard_conn_ =
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] {
            if (clipboard_listener_) post_event(clipboard_listener_);
        });
}

bool QtBackend::open_document(std::u16string_view target) {
    const QString t = to_qstring(target);
    const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    return QDesktopServices::openUrl(url);
}

ProcessResult QtBackend::start_process(const ProcessRequest& request) {
    QStringList args;
    for (const auto& a : request.arguments) args << to_qstring(a);
    const QString dir = to_qstring(request.working_folder);
    if (!request.wait) {
        qint64 pid = 0;
        const bool started = QProcess::startDetached(to_qstring(request.program), args, dir, &pid);
        last_started_ = started ? pid : 0;
        return {started, 0};
    }
    QProcess p;
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.start(to_qstring(request.program), args);
    if (!p.waitForStarted()) return {false, 0};
    p.waitForFinished(-1);
    return {true, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1};
}

// A detached program is no child of ours: once it ends the system reaps it, and signal 0 finds
// no process of that id.
bool QtBackend::last_process_running() {
    if (last_started_ <= 0) return false;
    if (::kill(static_cast<pid_t>(last_started_), 0) == 0 || errno == EPERM) return true;
    last_started_ = 0;
    return false;
}

void QtBackend::post_event(std::function<void()> event) {
    posted_.push_back(std::move(event));
    schedule();
}

void QtBackend::schedule() {
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            // Inside a pump the pump runs the posted calls itself, under its own time limit.
            if (pumping_ == 0) run_one();
        },
        Qt::QueuedConnection);
}

void QtBackend::run_one() {
    if (posted_.empty()) return;  // a pump ran it already
    auto event = std::move(posted_.front());
    posted_.pop_front();
    ++runs_;
    event();
}

bool QtBackend::has_pending_events() { return !posted_.empty(); }

int QtBackend::pump_events(std::int64_t limit_us) {
    const std::int64_t start = monotonic_us();
    const long long runs_before = runs_;
    const auto left_ms = [&] {
        return static_cast<int>(
            std::max<std::int64_t>(0, (limit_us - (monotonic_us() - start)) / 1000));
    };
    ++pumping_;
    if (limit_us < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents, std::max(1, left_ms()));
    }
    while (!posted_.empty()) {
        if (limit_us >= 0 && monotonic_us() - start >= limit_us) break;
        run_one();
    }
    // The event loop lost its calls for what is left while the pump held them back.
    if (--pumping_ == 0) {
        for (std::size_t i = 0; i < posted_.size(); ++i) schedule();
    }
    return static_cast<int>(runs_ - runs_before);
}

namespace {

// The entries of a popup menu; each command action carries its id.
void popup_fill(QMenu* into, const Menu& menu) {
    for (const MenuItem& item : menu) {
        switch (item.type) {
            case MenuItem::Type::separator:
                into->addSeparator();
                break;
            case MenuItem::Type::submenu: {
                QMenu* sub = into->addMenu(to_qstring(item.label));
                sub->setEnabled(item.enabled);
                popup_fill(sub, item.items);
                break;
            }
            case MenuItem::Type::command: {
                QAction* action = into->addAction(to_qstring(item.label));
                action->setData(item.id);
                action->setEnabled(item.enabled);
                action->setCheckable(item.checked);
                action->setChecked(item.checked);
                break;
            }
        }
    }
}

// A menu in columns. Qt's menus have no column breaks, so the columns stand side by side in a
// popup of our own, each a list of flat buttons with lines for separators and between columns;
// it closes on a choice or on a click outside it.
class ColumnPopup : public QFrame {
public:
    explicit ColumnPopup(QWidget* owner) : QFrame(owner, Qt::Popup) {
        setFrameShape(QFrame::StyledPanel);
        setStyleSheet(
            QStringLiteral("QPushButton { border: none; text-align: left; padding: 1px 10px; }"
                           "QPushButton:hover { background: palette(highlight); color: "
                           "palette(highlighted-text); }"
                           "QPushButton:disabled { color: palette(mid); }"));
        row_ = new QHBoxLayout(this);
        row_->setContentsMargins(2, 2, 2, 2);
        row_->setSpacing(2);
    }

    void fill(const Menu& menu) {
        for (const MenuItem& item : menu) {
            if (column_ == nullptr || (item.column_break && !column_->isEmpty())) start_column();
            if (item.type == MenuItem::Type::separator) {
                auto* line = new QFrame(this);
                line->setFrameShape(QFrame::HLine);
                line->setFrameShadow(QFrame::Sunken);
                column_->addWidget(line);
                continue;
            }
            auto* button = new QPushButton(to_qstring(item.label), this);
            button->setFlat(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setEnabled(item.enabled && item.type == MenuItem::Type::command);
            const int id = item.id;
            button->setProperty("command", id);
            QObject::connect(button, &QPushButton::clicked, this, [this, id] {
                chosen_ = id;
                close();
            });
            column_->addWidget(button);
        }
        if (column_ != nullptr) column_->addStretch();
    }

    // Shows the popup at the point, kept on its screen, until it closes: the id chosen or 0.
    int exec_at(QPoint at) {
        adjustSize();
        if (const QScreen* screen = QGuiApplication::screenAt(at)) {
            const QRect room = screen->availableGeometry();
            at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width())));
            at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - height())));
        }
        move(at);
        show();
        if (isVisible()) loop_.exec();
        return chosen_;
    }

protected:
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        loop_.quit();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QFrame::keyPressEvent(event);
    }

private:
    void start_column() {
        if (column_ != nullptr) {
            column_->addStretch();
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            row_->addWidget(line);
        }
        column_ = new QVBoxLayout();
        column_->setSpacing(0);
        row_->addLayout(column_);
    }

    QHBoxLayout* row_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QEventLoop loop_;
    int chosen_ = 0;
};

}  // namespace

int QtBackend::popup_menu(Window* owner, const Menu& menu, int x, int y) {
    const bool columns = std::any_of(menu.begin(), menu.end(),
                                     [](const MenuItem& item) { return item.column_break; });
    if (columns) {
        ColumnPopup popup(widget_of(owner));
        popup.fill(menu);
        return popup.exec_at(QPoint(x, y));
    }
    QMenu popup(widget_of(owner));
    popup_fill(&popup, menu);
    const QAction* chosen = popup.exec(QPoint(x, y));
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

Point QtBackend::cursor_position() {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

std::optional<std::u16string> QtBackend::choose_folder(Window* owner) {
    const QString folder = QFileDialog::getExistingDirectory(widget_of(owner));
    if (folder.isEmpty()) return std::nullopt;
    return from_qt(folder);
}

std::optional<std::u16string> QtBackend::choose_file(Window* owner,
                                                     const FileDialogRequest& request) {
    // Qt's own dialog, the same on every desktop, which a test can fill in.
    QFileDialog dialog(widget_of(owner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << to_qstring(f.label) + " (" + to_qstring(f.patterns).replace(';', ' ') + ")";
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.folder.empty()) dialog.setDirectory(to_qstring(request.folder));
    if (!request.default_suffix.empty())
        dialog.setDefaultSuffix(to_qstring(request.default_suffix));
    if (!request.proposed_name.empty()) dialog.selectFile(to_qstring(request.proposed_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return from_qt(dialog.selectedFiles().front());
}

std::optional<Font> QtBackend::choose_font(Window* owner, const Font& start) {
    QFont initial(to_qstring(start.face));
    if (start.points > 0) initial.setPointSize(start.points);
    initial.setWeight(static_cast<QFont::Weight>(start.weight));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, widget_of(owner), QString(),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok) return std::nullopt;
    return Font{from_qt(chosen.family()), chosen.pointSize(), static_cast<int>(chosen.weight())};
}

bool QtBackend::lock_instance(std::u16string_view name) {
    if (locks_.contains(name)) return true;
    const QString folder = lock_folder();
    // With no folder of the user's own to lock in, the copy runs rather than claim another one.
    if (folder.isEmpty()) return true;
    auto lock = std::make_unique<QLockFile>(lock_path(folder, name));
    // A lock is stale only when its process has ended, never by its age: the program runs for
    // days and keeps its lock all the while.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    locks_.emplace(std::u16string(name), std::move(lock));
    return true;
}

void QtBackend::lower_priority() {
    // The largest nice value: the process runs when nothing else wants the processor.
    constexpr int NICEST = 19;
    setpriority(PRIO_PROCESS, 0, NICEST);
}

std::unique_ptr<Window> QtBackend::create_window(Window* parent, Kind kind, int id,
                                                 std::u16string_view caption) {
    QWidget* client = client_of(parent);
    std::unique_ptr<QtWindow> window;
    if (kind == Kind::dialog || kind == Kind::pane || client == nullptr) {
        window = std::make_unique<QtWindow>(nullptr, parent, id, Kind::dialog, true);
        auto* widget = new DialogWidget(window.get());
        widget->setWindowIcon(program_icon());
        window->adopt(widget);
    } else {
        QWidget* widget = nullptr;
        if (kind == Kind::button) {
            auto* b = new QPushButton(client);
            b->setFlat(false);
            b->setFocusPolicy(Qt::NoFocus);
            widget = b;
        } else if (kind == Kind::check_box) {
            auto* c = new QCheckBox(client);
            c->setFocusPolicy(Qt::NoFocus);
            widget = c;
        } else if (kind == Kind::edit) {
            widget = new QLineEdit(client);
        } else if (kind == Kind::group_box) {
            // A frame drawn under the controls made after it.
            widget = new QGroupBox(client);
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else if (kind == Kind::list_box) {
            auto* list = new QListWidget(client);
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            widget = list;
        } else {
            widget = new QLabel(client);
        }
        window = std::make_unique<QtWindow>(widget, parent, id, kind, false);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->installEventFilter(new LabelClicks(window.get(), label));
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->installEventFilter(new FocusReport(window.get(), line));
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
            QtWindow* w = window.get();
            QObject::connect(b, &QAbstractButton::clicked, b, [w, b](bool on) {
                if (!is_window(w)) return;
                if (b->isCheckable()) w->user_checked(on);
                if (w->parent() != nullptr) w->parent()->command(w->id());
            });
        }
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            QtWindow* w = window.get();
            QObject::connect(list, &QListWidget::itemSelectionChanged, list, [w, list] {
                if (!is_window(w)) return;
                for (int i = 0; i < list->count(); ++i)
                    w->user_item_selected(i, list->item(i)->isSelected());
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                             [w, list](QListWidgetItem* item) {
                                 if (is_window(w)) w->double_click(list->row(item));
                             });
        }
        widget->show();
    }
    window->set_caption(caption);
    return window;
}

std::unique_ptr<Pane> QtBackend::create_pane(Window* parent, int id) {
    QWidget* client = client_of(parent);
    if (client == nullptr) return std::make_unique<OwningPane>(new PaneEditor);
    auto* edit = new PaneEditor(client);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->show();
    return std::make_unique<QtPane>(edit, parent, id);
}

Rect QtBackend::desktop_area() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {0, 0, 800, 600};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

DialogFont QtBackend::dialog_font(int points, int weight) {
    // The dialogs' face, or the desktop's substitute for it.
    QFont font(to_qstring(DIALOG_FACE));
    font.setPointSize(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return {std::max(1, width), std::max(1, metrics.height())};
}

int QtBackend::run_modal(Window& window) {
    QWidget* widget = widget_of(&window);
    if (widget == nullptr) return 0;
    widget->setWindowModality(Qt::ApplicationModal);
    window.set_visible(true);
    QEventLoop loop;
    modal_loops_[&window] = &loop;
    const int code = loop.exec();
    modal_loops_.erase(&window);
    if (is_window(&window)) window.set_visible(false);
    return code;
}

void QtBackend::end_modal(Window& window, int code) {
    const auto it = modal_loops_.find(&window);
    if (it != modal_loops_.end()) it->second->exit(code);
}

void QtBackend::set_accelerators(std::vector<Accelerator> table,
                                 std::function<void(int command)> handler) {
    if (key_filter_) QCoreApplication::instance()->removeEventFilter(key_filter_.get());
    key_filter_ = std::make_unique<KeyFilter>(std::move(table), std::move(handler));
    QCoreApplication::instance()->installEventFilter(key_filter_.get());
}

bool QtBackend::add_tray_icon(std::function<void(TrayEvent)> handler) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    tray_ = std::make_unique<QSystemTrayIcon>(program_icon());
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated,
                     [handler](QSystemTrayIcon::ActivationReason reason) {
                         switch (reason) {
                             case QSystemTrayIcon::Trigger:
                                 handler(TrayEvent::left_click);
                                 break;
                             case QSystemTrayIcon::Context:
                                 handler(TrayEvent::right_click);
                                 break;
                             case QSystemTrayIcon::MiddleClick:
                                 handler(TrayEvent::middle_click);
                                 break;
                             default:
                                 break;
                         }
                     });
    tray_->show();
    return true;
}

void QtBackend::remove_tray_icon() { tray_.reset(); }

void QtBackend::show_tray_message(std::u16string_view text) {
    // An empty text takes the last balloon's text away: no balloon is shown for it.
    if (tray_ != nullptr && !text.empty()) tray_->showMessage(QString(), to_qstring(text));
}

void QtBackend::alert(Window* window) {
    if (QWidget* w = widget_of(window)) QApplication::alert(w->window(), 0);
}

void QtBackend::quit(int code) { QCoreApplication::exit(code); }

bool QtBackend::qt_texts_in_bulgarian(bool on) {
    if (qt_texts_) QCoreApplication::removeTranslator(qt_texts_.get());
    qt_texts_.reset();
    if (!on) return true;
    auto texts = std::make_unique<QTranslator>();
    if (!texts->load(QStringLiteral("qtbase_bg"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(texts.get());
    qt_texts_ = std::move(texts);
    return true;
}

QWidget* widget_of(Window* window) {
    if (!is_window(window)) return nullptr;
    if (auto* w = dynamic_cast<QtWindow*>(window)) return w->widget();
    if (auto* p = dynamic_cast<QtPane*>(window)) return p->editor();
    return nullptr;
}

QWidget* client_of(Window* window) {
    QWidget* w = widget_of(window);
    if (auto* d = dynamic_cast<DialogWidget*>(w)) return d->client();
    return w;
}

}  // namespace platform
