// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/memory_backend.h"

#include "platform/clock.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"

#include <algorithm>

namespace platform {

namespace {
// Plays the desktop in memory: a request is noted in a list or a counter, and its answer comes
// from a scripted queue or a public field. Nothing here waits for a user: an empty queue means a
// default button or a cancelled dialog, and a modal loop is one call of modal_hook. Posted events,
// the clipboard notices among them, wait in one queue until pump_events runs them. The backend
// function hands out the installed backend, and the shared memory one when none is installed.
Backend* installed = nullptr;
}

int MemoryBackend::message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                               std::uint32_t style, std::span<const std::u16string_view> labels) {
    boxes_.push_back({owner,
                      std::u16string(text),
                      std::u16string(caption),
                      style,
                      {labels.begin(), labels.end()}});
    if (answers_.empty()) return default_button(style);
    const int answer = answers_.front();
    answers_.pop_front();
    // The scripted answer is used up even when the box lacks that button, so the answers after it
    // still meet the boxes they were meant for.
    return style_has_button(style, answer) ? answer : default_button(style);
}

void MemoryBackend::set_clipboard_text(std::u16string_view text) {
    clipboard_ = std::u16string(text);
    // The listener is queued, not called: it runs in a later pump_events, after the code that
    // changed the clipboard has gone on.
    if (clipboard_listener_) post_event(clipboard_listener_);
}

void MemoryBackend::clear_clipboard() {
    clipboard_.reset();
    if (clipboard_listener_) post_event(clipboard_listener_);
}

void MemoryBackend::set_clipboard_listener(std::function<void()> listener) {
    clipboard_listener_ = std::move(listener);
}

bool MemoryBackend::open_document(std::u16string_view target) {
    opened_.emplace_back(target);
    return open_result;
}

ProcessResult MemoryBackend::start_process(const ProcessRequest& request) {
    processes_.push_back(request);
    return process_result;
}

bool MemoryBackend::last_process_running() {
    ++running_questions_;
    // With process_running_answers at 2 the replies are yes, yes, no, and running_questions_
    // stands at 3.
    if (process_running_answers <= 0) return false;
    --process_running_answers;
    return true;
}

void MemoryBackend::post_event(std::function<void()> event) { events_.push_back(std::move(event)); }

int MemoryBackend::pump_events(std::int64_t limit_us) {
    const std::int64_t start = monotonic_us();
    int ran = 0;
    while (!events_.empty()) {
        // A negative limit runs until the queue is empty, and a limit of 0 runs nothing, as 0
        // elapsed already reaches it. The time is looked at only between events, so a long event
        // is never cut short.
        if (limit_us >= 0 && monotonic_us() - start >= limit_us) break;
        // Taken off the queue before it runs, because the event may post more events or pump them
        // itself. What it posts is run by this same loop while the limit allows.
        auto event = std::move(events_.front());
        events_.pop_front();
        event();
        ++ran;
    }
    return ran;
}

int MemoryBackend::popup_menu(Window* owner, const Menu& menu, int x, int y) {
    popups_.push_back({owner, menu, x, y});
    if (popup_choices_.empty()) return 0;
    const int choice = popup_choices_.front();
    popup_choices_.pop_front();
    const MenuItem* item = find_menu_item(menu, choice);
    if (item == nullptr || item->type != MenuItem::Type::command || !item->enabled) return 0;
    return choice;
}

void MemoryBackend::script_popups(std::vector<int> choices) {
    // Replaces the choices still waiting, as the file and font scripts do; script_answers adds to
    // its queue instead.
    popup_choices_.assign(choices.begin(), choices.end());
}

std::optional<std::u16string> MemoryBackend::choose_folder(Window* owner) {
    folder_dialogs_.push_back(owner);
    // The folder answer is not used up: each later dialog gets it too, until the field is changed
    // or reset.
    return folder_answer;
}

std::optional<std::u16string> MemoryBackend::choose_file(Window* owner,
                                                         const FileDialogRequest& request) {
    file_dialogs_.emplace_back(owner, request);
    if (file_answers_.empty()) return std::nullopt;
    std::optional<std::u16string> answer = std::move(file_answers_.front());
    file_answers_.pop_front();
    return answer;
}

std::optional<Font> MemoryBackend::choose_font(Window*, const Font& start) {
    font_dialogs_.push_back(start);
    if (font_answers_.empty()) return std::nullopt;
    std::optional<Font> answer = std::move(font_answers_.front());
    font_answers_.pop_front();
    return answer;
}

void MemoryBackend::script_fonts(std::vector<std::optional<Font>> answers) {
    font_answers_.assign(answers.begin(), answers.end());
}

void MemoryBackend::script_files(std::vector<std::optional<std::u16string>> answers) {
    file_answers_.assign(std::make_move_iterator(answers.begin()),
                         std::make_move_iterator(answers.end()));
}

bool MemoryBackend::lock_instance(std::u16string_view name) {
    if (locks_held_elsewhere.contains(name)) return false;
    // Taking a lock again succeeds but is listed once. A lock goes only with reset.
    if (std::find(locks_.begin(), locks_.end(), name) == locks_.end()) locks_.emplace_back(name);
    return true;
}

std::unique_ptr<Window> MemoryBackend::create_window(Window* parent, Kind kind, int id,
                                                     std::u16string_view caption) {
    auto w = std::make_unique<Window>(parent, id, kind);
    w->set_caption(caption);
    return w;
}

std::unique_ptr<Pane> MemoryBackend::create_pane(Window* parent, int id) {
    return std::make_unique<MemoryPane>(parent, id);
}

int MemoryBackend::run_modal(Window& window) {
    modal_captions_.push_back(window.caption());
    window.set_visible(true);
    // The hook stands for the whole loop: it acts as the user and returns, and only then is the
    // code given to end_modal looked up.
    if (modal_hook) modal_hook(window);
    int code = 0;
    for (auto it = modal_ends_.begin(); it != modal_ends_.end(); ++it) {
        // Ends are matched by window, so a box opened inside another box's hook takes its own code
        // and leaves the outer one's in the list.
        if (it->first == &window) {
            code = it->second;
            modal_ends_.erase(it);
            break;
        }
    }
    // The hook may have destroyed the window. Until here only its address was compared, so
    // is_window is asked before the window is hidden.
    if (is_window(&window)) window.set_visible(false);
    return code;
}

void MemoryBackend::end_modal(Window& window, int code) { modal_ends_.emplace_back(&window, code); }

void MemoryBackend::set_accelerators(std::vector<Accelerator> table,
                                     std::function<void(int command)> handler) {
    accelerators_ = std::move(table);
    accelerator_handler_ = std::move(handler);
}

bool MemoryBackend::press_key(int key, std::uint32_t modifiers) {
    for (const Accelerator& a : accelerators_) {
        if (a.key == key && a.modifiers == modifiers && accelerator_handler_) {
            // Called through a copy, so that the command may install another table and handler
            // while it runs. The loop must not go on afterwards, as the table it walks may be
            // gone.
            const auto handler = accelerator_handler_;
            handler(a.command);
            return true;
        }
    }
    return false;
}

bool MemoryBackend::add_tray_icon(std::function<void(TrayEvent)> handler) {
    if (!tray_available) return false;
    tray_handler_ = std::move(handler);
    return true;
}

void MemoryBackend::remove_tray_icon() { tray_handler_ = nullptr; }

void MemoryBackend::show_tray_message(std::u16string_view text) {
    // Without an icon the text is dropped, so tray_messages_ holds only what could have been
    // shown.
    if (tray_handler_) tray_messages_.emplace_back(text);
}

void MemoryBackend::alert(Window* window) {
    if (is_window(window)) alerts_.push_back(window);
}

void MemoryBackend::tray(TrayEvent event) {
    if (tray_handler_) {
        // A copy again: the handler may remove the icon, which empties tray_handler_, while it is
        // still running.
        const auto handler = tray_handler_;
        handler(event);
    }
}

void MemoryBackend::script_answers(std::vector<int> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// The values set here repeat the initial ones in the class, so a new field or a changed default
// must be carried over to this list.
void MemoryBackend::reset() {
    popup_choices_.clear();
    popups_.clear();
    file_answers_.clear();
    file_dialogs_.clear();
    font_answers_.clear();
    font_dialogs_.clear();
    boxes_.clear();
    answers_.clear();
    clipboard_.reset();
    clipboard_listener_ = nullptr;
    opened_.clear();
    processes_.clear();
    running_questions_ = 0;
    process_running_answers = 0;
    events_.clear();
    folder_dialogs_.clear();
    folder_answer.reset();
    locks_held_elsewhere.clear();
    locks_.clear();
    priority_lowered_ = 0;
    open_result = true;
    process_result = {true, 0};
    desktop = {0, 0, 1920, 1040};
    cursor = {0, 0};
    font = {6, 13};
    accelerators_.clear();
    accelerator_handler_ = nullptr;
    modal_hook = nullptr;
    modal_captions_.clear();
    modal_ends_.clear();
    tray_available = true;
    tray_handler_ = nullptr;
    tray_messages_.clear();
    alerts_.clear();
    exit_codes_.clear();
}

MemoryBackend& memory_backend() {
    static MemoryBackend b;
    return b;
}

Backend& backend() { return installed != nullptr ? *installed : memory_backend(); }

Backend* set_backend(Backend* b) {
    // The result is never null: with nothing installed it is the memory backend, so passing it
    // back later restores the same behaviour.
    Backend* old = &backend();
    installed = b;
    return old;
}

}  // namespace platform
