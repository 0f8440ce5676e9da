// SPDX-License-Identifier: GPL-2.0-or-later
// platform/qt/qt_backend.h: the desktop services over Qt, installed by the program at start.
#pragma once
#include <QLockFile>
#include <QMetaObject>
#include <QEventLoop>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <QWidget>

#include <deque>
#include <map>
#include <memory>

#include "platform/backend.h"

namespace platform {

class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                    std::uint32_t style, std::span<const std::u16string_view> labels) override;
    std::optional<std::u16string> clipboard_text() override;
    void set_clipboard_text(std::u16string_view text) override;
    void clear_clipboard() override;
    void set_clipboard_listener(std::function<void()> listener) override;
    bool open_document(std::u16string_view target) override;
    ProcessResult start_process(const ProcessRequest& request) override;
    bool last_process_running() override;
    void post_event(std::function<void()> event) override;
    bool has_pending_events() override;
    int pump_events(std::int64_t limit_us) override;
    int popup_menu(Window* owner, const Menu& menu, int x, int y) override;
    Point cursor_position() override;
    std::optional<std::u16string> choose_folder(Window* owner) override;
    std::optional<std::u16string> choose_file(Window* owner,
                                              const FileDialogRequest& request) override;
    std::optional<Font> choose_font(Window* owner, const Font& start) override;
    bool lock_instance(std::u16string_view name) override;
    void lower_priority() override;
    std::unique_ptr<Window> create_window(Window* parent, Kind kind, int id,
                                          std::u16string_view caption) override;
    std::unique_ptr<Pane> create_pane(Window* parent, int id) override;
    Rect desktop_area() override;
    DialogFont dialog_font(int points, int weight) override;
    int run_modal(Window& window) override;
    void end_modal(Window& window, int code) override;
    void set_accelerators(std::vector<Accelerator> table,
                          std::function<void(int command)> handler) override;
    bool add_tray_icon(std::function<void(TrayEvent)> handler) override;
    void remove_tray_icon() override;
    void show_tray_message(std::u16string_view text) override;
    void alert(Window* window) override;
    void quit(int code) override;

    // Qt's own texts (the buttons of the boxes, the file and font dialogs) in Bulgarian, from the
    // translations installed with Qt, or in English again when `on` is false; false when the
    // Bulgarian ones cannot be loaded, and the texts stay English.
    bool qt_texts_in_bulgarian(bool on);

private:
    std::function<void()> clipboard_listener_;
    QMetaObject::Connection clipboard_conn_;
    // Posted calls wait here: the event loop runs them one by one, and a pump runs them under its
    // own time limit.
    std::deque<std::function<void()>> posted_;
    // The process id of the program last started without waiting; 0 for none.
    qint64 last_started_ = 0;
    QObject context_;     // queued calls die with the backend
    long long runs_ = 0;  // posted calls run so far
    int pumping_ = 0;     // depth of pumps running (an event may pump again)
    // The instance locks taken, by name; held while the backend lives, which is the program's life.
    std::map<std::u16string, std::unique_ptr<QLockFile>, std::less<>> locks_;
    std::map<Window*, QEventLoop*> modal_loops_;
    std::unique_ptr<QObject> key_filter_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QTranslator> qt_texts_;
    void schedule();
    void run_one();
};

// The widget behind a window or a pane of the Qt half, or nullptr.
QWidget* widget_of(Window* window);
// The widget a window's controls are placed on: its client area.
QWidget* client_of(Window* window);

}  // namespace platform
