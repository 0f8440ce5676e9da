// SPDX-License-Identifier: GPL-2.0-or-later
// platform/memory_backend.h: desktop services that record what they were asked and answer from
// a script, for tests.
#pragma once
#include <deque>
#include <set>

#include "platform/backend.h"

namespace platform {

// A popup menu the program showed: its owner, its entries and the screen point.
struct PopupRecord {
    Window* owner;
    Menu menu;
    int x;
    int y;
};

struct MessageBoxRecord {
    Window* owner;
    std::u16string text;
    std::u16string caption;
    std::uint32_t style;
    std::vector<std::u16string> labels;  // the buttons' own labels, when the box gave them
};

class MemoryBackend : public Backend {
public:
    int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                    std::uint32_t style, std::span<const std::u16string_view> labels) override;
    std::optional<std::u16string> clipboard_text() override { return clipboard_; }
    void set_clipboard_text(std::u16string_view text) override;
    void clear_clipboard() override;
    void set_clipboard_listener(std::function<void()> listener) override;
    bool open_document(std::u16string_view target) override;
    ProcessResult start_process(const ProcessRequest& request) override;
    bool last_process_running() override;
    void post_event(std::function<void()> event) override;
    bool has_pending_events() override { return !events_.empty(); }
    int pump_events(std::int64_t limit_us) override;
    int popup_menu(Window* owner, const Menu& menu, int x, int y) override;
    Point cursor_position() override { return cursor; }
    std::optional<std::u16string> choose_folder(Window* owner) override;
    std::optional<std::u16string> choose_file(Window* owner,
                                              const FileDialogRequest& request) override;
    std::optional<Font> choose_font(Window* owner, const Font& start) override;
    bool lock_instance(std::u16string_view name) override;
    void lower_priority() override { ++priority_lowered_; }
    std::unique_ptr<Window> create_window(Window* parent, Kind kind, int id,
                                          std::u16string_view caption) override;
    std::unique_ptr<Pane> create_pane(Window* parent, int id) override;
    Rect desktop_area() override { return desktop; }
    // `font` at DIALOG_POINTS, in proportion at other sizes, whatever the weight.
    DialogFont dialog_font(int points, int) override {
        return {font.char_width * points / DIALOG_POINTS,
                font.char_height * points / DIALOG_POINTS};
    }
    int run_modal(Window& window) override;
    void end_modal(Window& window, int code) override;
    void set_accelerators(std::vector<Accelerator> table,
                          std::function<void(int command)> handler) override;
    bool add_tray_icon(std::function<void(TrayEvent)> handler) override;
    void remove_tray_icon() override;
    void show_tray_message(std::u16string_view text) override;
    void alert(Window* window) override;
    void quit(int code) override { exit_codes_.push_back(code); }

    // The desktop and the dialog font the windows are laid out on.
    Rect desktop{0, 0, 1920, 1040};
    DialogFont font{6, 13};
    // Where the mouse pointer is.
    Point cursor{0, 0};

    // A key the user presses anywhere: true when an accelerator took it.
    bool press_key(int key, std::uint32_t modifiers);
    const std::vector<Accelerator>& accelerators() const { return accelerators_; }

    // Runs inside each modal loop, as the user would act in the box; the loop ends at end_modal
    // (or at once, with code 0, when the hook does not end it).
    std::function<void(Window&)> modal_hook;
    const std::vector<std::u16string>& modal_captions() const { return modal_captions_; }

    // Whether the desktop has a tray; the icon while shown, and what the user does to it.
    bool tray_available = true;
    bool tray_icon_shown() const { return static_cast<bool>(tray_handler_); }
    void tray(TrayEvent event);
    // The balloon texts shown, in order.
    const std::vector<std::u16string>& tray_messages() const { return tray_messages_; }

    // The windows the user's eye was drawn to, in order.
    const std::vector<Window*>& alerts() const { return alerts_; }

    // The codes the program asked to end with, in order.
    const std::vector<int>& exit_codes() const { return exit_codes_; }

    // Answers for the next boxes, in order. A box with no scripted answer, or whose style lacks
    // the scripted button, gets its default button.
    void script_answers(std::vector<int> answers);
    const std::vector<MessageBoxRecord>& boxes() const { return boxes_; }

    // The commands the user chooses from the next popup menus, in order (0, or none left: the
    // menu is closed without a choice; a greyed or missing entry counts as no choice), and the
    // menus shown.
    void script_popups(std::vector<int> choices);
    const std::vector<PopupRecord>& popups() const { return popups_; }

    const std::vector<std::u16string>& opened() const { return opened_; }
    bool open_result = true;

    const std::vector<ProcessRequest>& processes() const { return processes_; }
    ProcessResult process_result{true, 0};
    // The next this many questions whether the last program started still runs answer yes; the
    // questions asked.
    int process_running_answers = 0;
    int running_questions() const { return running_questions_; }

    // The folder the next folder dialogs answer (nothing: the user cancels), and their owners.
    std::optional<std::u16string> folder_answer;
    const std::vector<Window*>& folder_dialogs() const { return folder_dialogs_; }

    // The answers of the next file dialogs, in order (nothing: the user cancels; no answer left:
    // cancel too), and the dialogs asked for with their owners.
    void script_files(std::vector<std::optional<std::u16string>> answers);
    const std::vector<std::pair<Window*, FileDialogRequest>>& file_dialogs() const {
        return file_dialogs_;
    }
    // The answers of the next font dialogs, in order (nothing, or none left: the user cancels),
    // and the fonts they started from.
    void script_fonts(std::vector<std::optional<Font>> answers);
    const std::vector<Font>& font_dialogs() const { return font_dialogs_; }

    // The locks another running process holds; the locks taken, in order. Nothing is lowered in
    // memory: only the requests are counted.
    std::set<std::u16string, std::less<>> locks_held_elsewhere;
    const std::vector<std::u16string>& locks() const { return locks_; }
    int priority_lowered() const { return priority_lowered_; }

    // Forgets everything recorded, scripted, queued and the clipboard.
    void reset();

private:
    std::vector<MessageBoxRecord> boxes_;
    std::deque<int> answers_;
    std::deque<int> popup_choices_;
    std::vector<PopupRecord> popups_;
    std::optional<std::u16string> clipboard_;
    std::function<void()> clipboard_listener_;
    std::vector<std::u16string> opened_;
    std::vector<ProcessRequest> processes_;
    int running_questions_ = 0;
    std::deque<std::function<void()>> events_;
    std::vector<Window*> folder_dialogs_;
    std::deque<std::optional<std::u16string>> file_answers_;
    std::vector<std::pair<Window*, FileDialogRequest>> file_dialogs_;
    std::deque<std::optional<Font>> font_answers_;
    std::vector<Font> font_dialogs_;
    std::vector<std::u16string> locks_;
    int priority_lowered_ = 0;
    std::vector<Accelerator> accelerators_;
    std::function<void(int)> accelerator_handler_;
    std::vector<std::u16string> modal_captions_;
    std::vector<std::pair<Window*, int>> modal_ends_;
    std::function<void(TrayEvent)> tray_handler_;
    std::vector<std::u16string> tray_messages_;
    std::vector<Window*> alerts_;
    std::vector<int> exit_codes_;
};

// The in-memory backend, whether or not it is the installed one.
MemoryBackend& memory_backend();

}  // namespace platform
