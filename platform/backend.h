// SPDX-License-Identifier: GPL-2.0-or-later
// platform/backend.h: the desktop services behind the layer, and the free functions that reach
// them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Window;

// An outside program to start: the program and its arguments are passed as a list, never
// through a shell. With `wait` the call returns when the program has ended.
struct ProcessRequest {
    std::u16string program;
    std::vector<std::u16string> arguments;
    std::u16string working_folder;  // empty: the current folder
    bool wait = false;
    bool operator==(const ProcessRequest&) const = default;
};

struct ProcessResult {
    bool started = false;
    int exit_code = 0;  // meaningful only when waited for
};

// One implementation of the desktop services: the in-memory one (the default, for tests) or the
// Qt one (the program). The free functions below call the installed one.
class Backend {
public:
    virtual ~Backend() = default;

    virtual int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                            std::uint32_t style) = 0;

    // The clipboard's text, or nothing when it holds no text.
    virtual std::optional<std::u16string> clipboard_text() = 0;
    virtual void set_clipboard_text(std::u16string_view text) = 0;
    virtual void clear_clipboard() = 0;
    // Called (as a pending event) after every change of the clipboard.
    virtual void set_clipboard_listener(std::function<void()> listener) = 0;

    // Opens a document or a web address in the program the desktop chooses.
    virtual bool open_document(std::u16string_view target) = 0;
    virtual ProcessResult start_process(const ProcessRequest& request) = 0;

    // Queues a call to run the next time events are pumped.
    virtual void post_event(std::function<void()> event) = 0;
    virtual bool has_pending_events() = 0;
    // Runs pending events in order until none is left or, when limit_us >= 0, until limit_us
    // microseconds of monotonic_us have passed since the call; returns how many ran.
    virtual int pump_events(std::int64_t limit_us) = 0;

    // Lets the user pick a folder in the desktop's folder dialog; nothing when the user cancels.
    virtual std::optional<std::u16string> choose_folder(Window* owner) = 0;

    // Takes the user's lock of this name and holds it until the process ends: true when it is
    // ours now (or was already), false while another running process holds it. A lock left by a
    // process that has ended is taken over.
    virtual bool lock_instance(std::u16string_view name) = 0;
    // Lowers the process's scheduling priority as far as it goes, so that every long run gives
    // way to other programs.
    virtual void lower_priority() = 0;
};

// The installed backend (the in-memory one until another is installed).
Backend& backend();
// Installs a backend and returns the previous one; nullptr reinstalls the in-memory one.
Backend* set_backend(Backend* b);

std::optional<std::u16string> clipboard_text();
void set_clipboard_text(std::u16string_view text);
void clear_clipboard();
void set_clipboard_listener(std::function<void()> listener);
bool open_document(std::u16string_view target);
ProcessResult start_process(const ProcessRequest& request);
void post_event(std::function<void()> event);
bool has_pending_events();
int pump_events(std::int64_t limit_us);
std::optional<std::u16string> choose_folder(Window* owner);
bool lock_instance(std::u16string_view name);
void lower_priority();

}  // namespace platform
