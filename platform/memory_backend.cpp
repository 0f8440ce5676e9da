// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/memory_backend.h"

#include "platform/clock.h"
#include "platform/message_box.h"

#include <algorithm>

namespace platform {

int MemoryBackend::message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                               std::uint32_t style) {
    boxes_.push_back({owner, std::u16string(text), std::u16string(caption), style});
    if (answers_.empty()) return default_button(style);
    const int answer = answers_.front();
    answers_.pop_front();
    return style_has_button(style, answer) ? answer : default_button(style);
}

void MemoryBackend::set_clipboard_text(std::u16string_view text) {
    clipboard_ = std::u16string(text);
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

void MemoryBackend::post_event(std::function<void()> event) { events_.push_back(std::move(event)); }

int MemoryBackend::pump_events(std::int64_t limit_us) {
    const std::int64_t start = monotonic_us();
    int ran = 0;
    while (!events_.empty()) {
        if (limit_us >= 0 && monotonic_us() - start >= limit_us) break;
        auto event = std::move(events_.front());
        events_.pop_front();
        event();
        ++ran;
    }
    return ran;
}

std::optional<std::u16string> MemoryBackend::choose_folder(Window* owner) {
    folder_dialogs_.push_back(owner);
    return folder_answer;
}

bool MemoryBackend::lock_instance(std::u16string_view name) {
    if (locks_held_elsewhere.contains(name)) return false;
    if (std::find(locks_.begin(), locks_.end(), name) == locks_.end()) locks_.emplace_back(name);
    return true;
}

void MemoryBackend::script_answers(std::vector<int> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void MemoryBackend::reset() {
    boxes_.clear();
    answers_.clear();
    clipboard_.reset();
    clipboard_listener_ = nullptr;
    opened_.clear();
    processes_.clear();
    events_.clear();
    folder_dialogs_.clear();
    folder_answer.reset();
    locks_held_elsewhere.clear();
    locks_.clear();
    priority_lowered_ = 0;
    open_result = true;
    process_result = {true, 0};
}

MemoryBackend& memory_backend() {
    static MemoryBackend b;
    return b;
}

}  // namespace platform
