// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/messages.h"

#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/message_box.h"

namespace {

// Appends text to panes, keeps events running during long jobs and shows error boxes. The three
// KivShowMessage forms differ only in the conversion to UTF-16 before they meet in append_at_end,
// which does nothing for a pane that is no window. Fatal errors narrow down the same way: the
// option number is looked up in OP, its key and value become a text, and oops_exit shows the box
// before it ends the program.
int append_at_end(platform::Pane* pane, std::u16string_view text, int n) {
    if (!platform::is_window(pane)) return 0;
    // The line and its line ends go in as one text, which takes the format the line would: a
    // report's thousands of lines pay for one change of the pane each.
    std::u16string line(text);
    for (int i = 0; i < n; ++i) line += u"\r\n";
    // An empty selection at the end makes the replacement an insertion; without it the new text
    // would overwrite whatever is selected in the pane.
    pane->set_selection(-1, -1);
    pane->replace_selection(line, false);
    pane->scroll_to_end();
    return 0;
}

}  // namespace

int KivShowMessage(platform::Pane* pane, std::string_view text, int n) {
    return append_at_end(pane, cp1251_to_utf16(text), n);
}

int KivShowMessageW(platform::Pane* pane, std::u16string_view text, int n) {
    return append_at_end(pane, text, n);
}

int KivShowMessageUTF8(platform::Pane* pane, std::string_view text, int n) {
    return append_at_end(pane, utf8_to_utf16(text), n);
}

void unfreeze2() { platform::pump_events(PUMP_LIMIT_US); }

void unfreeze3() { platform::pump_events(-1); }

void unfreeze() {
    const std::int64_t start = platform::monotonic_us();
    // The time is tested only between steps, so one idle sleep of 50 ms already passes the 10 ms:
    // a call that finds nothing pending returns after about 50 ms.
    while (platform::monotonic_us() - start < UNFREEZE_US) {
        if (platform::has_pending_events()) {
            platform::pump_events(UNFREEZE_US - (platform::monotonic_us() - start));
        } else {
            platform::sleep_us(UNFREEZE_SLEEP_US);
        }
    }
}

platform::Window* KIV_GetDlgItem(platform::Window* dialog, int id, std::string_view name) {
    // A dialog that is no window takes the same path as a missing control: the box, then nullptr.
    platform::Window* control = platform::is_window(dialog) ? dialog->child(id) : nullptr;
    if (control != nullptr) return control;
    std::u16string text = u"Creating handle of ";
    text += cp1251_to_utf16(name);
    text += u" failed, error code: ";
    const std::string num = std::to_string(CONTROL_NOT_FOUND);
    // Decimal digits are ASCII, so widening each char gives correct UTF-16.
    text += std::u16string(num.begin(), num.end());
    oops_box(nullptr, text);
    return nullptr;
}

void oops_box(platform::Window* owner, std::u16string_view text) {
    platform::message_box(owner, text, u"Oops!", platform::MB_OK | platform::MB_ICONERROR);
}

void oops_exit(platform::Window* owner, std::u16string_view text, int code) {
    oops_box(owner, text);
    platform::fatal_exit(code, utf16_to_utf8(text));
}

void option_too_small(platform::Window* owner, std::string_view key, std::int64_t value) {
    oops_exit(owner, u"The option \"" + cp1251_to_utf16(key) + u"\" (" +
                         utf8_to_utf16(std::to_string(value)) +
                         u") is not big enough. Put a bigger value in settings.txt and try "
                         u"again. Now exiting...\r\n");
}

// The number indexes OP unchecked, so it must be a valid option number.
void option_too_small(platform::Window* owner, int option) {
    const opt_rec& o = OP[static_cast<std::size_t>(option)];
    option_too_small(owner, o.key, o.value);
}
