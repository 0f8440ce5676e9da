// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <sys/resource.h>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/qt/qt_window.h"

namespace platform {

namespace {

QString to_qt(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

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

// The lock file of an instance lock: in the user's runtime folder, named after the lock with every
// character but letters, digits, "." and "-" made "_", so that no name reaches another folder.
QString lock_path(std::u16string_view name) {
    QString file = to_qt(name);
    for (QChar& c : file) {
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-') c = u'_';
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QChar(u'/') + file +
           QStringLiteral(".lock");
}

}  // namespace

QtBackend::QtBackend() = default;

QtBackend::~QtBackend() { QObject::disconnect(clipboard_conn_); }

int QtBackend::message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                           std::uint32_t style) {
    QMessageBox box(icon_of(style), to_qt(caption), to_qt(text), QMessageBox::NoButton,
                    widget_of(owner));
    for (const auto& b : button_map) {
        if (style_has_button(style, b.id)) box.addButton(b.button);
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
    QGuiApplication::clipboard()->setText(to_qt(text));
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
    const QString t = to_qt(target);
    const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    return QDesktopServices::openUrl(url);
}

ProcessResult QtBackend::start_process(const ProcessRequest& request) {
    QStringList args;
    for (const auto& a : request.arguments) args << to_qt(a);
    const QString dir = to_qt(request.working_folder);
    if (!request.wait) return {QProcess::startDetached(to_qt(request.program), args, dir), 0};
    QProcess p;
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.start(to_qt(request.program), args);
    if (!p.waitForStarted()) return {false, 0};
    p.waitForFinished(-1);
    return {true, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1};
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

std::optional<std::u16string> QtBackend::choose_folder(Window* owner) {
    const QString folder = QFileDialog::getExistingDirectory(widget_of(owner));
    if (folder.isEmpty()) return std::nullopt;
    return from_qt(folder);
}

bool QtBackend::lock_instance(std::u16string_view name) {
    if (locks_.contains(name)) return true;
    auto lock = std::make_unique<QLockFile>(lock_path(name));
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

}  // namespace platform
