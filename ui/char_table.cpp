// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/char_table.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/base/encoding.h"
#include "ui/window_handles.h"
#include "platform/message_box.h"
#include "ui/templates.h"

// Builds the texts of a character table and runs the dialog that shows them, collecting the codes
// the user picks as decimal numbers separated by blanks. Opening creates the window, fills its
// panes, then hooks up the handlers and shows it. From then on a command reads the selected list
// rows, turns them into codes and rewrites the collected text. The file-level pointers are shared
// by all these steps and are valid only between opening and closing, so code that may run after a
// close tests them first.
platform::Window* hAscii = nullptr;
platform::Window* hAsciiList = nullptr;
platform::Pane *hAsciiEdit = nullptr, *hAsciiReUtf8 = nullptr;

namespace {

// Sole owner of the dialog. The global pointers only borrow from it, so they must be cleared
// whenever it is reset.
std::unique_ptr<platform::Window> ascii_window;
constexpr int CT_CODES = 256;

// Indexed by the code itself, so the order is fixed: entry 9 is the tab. Code 127 lies outside
// this range and is handled separately.
constexpr std::array<std::u16string_view, 32> CT_CONTROL_NAMES = {u"Null character",
                                                                  u"Start of Header",
                                                                  u"Start of Text",
                                                                  u"End of Text",
                                                                  u"End of Transmission",
                                                                  u"Enquiry",
                                                                  u"Acknowledgment",
                                                                  u"Bell (\\a)",
                                                                  u"Backspace (\\b)",
                                                                  u"Horizontal Tab (\\t)",
                                                                  u"Line feed (\\n)",
                                                                  u"Vertical Tab (\\v)",
                                                                  u"Form feed (\\f)",
                                                                  u"Carriage return (\\r)",
                                                                  u"Shift Out",
                                                                  u"Shift In",
                                                                  u"Data Link Escape",
                                                                  u"Device Control 1",
                                                                  u"Device Control 2",
                                                                  u"Device Control 3",
                                                                  u"Device Control 4",
                                                                  u"Negative Acknowledgement",
                                                                  u"Synchronous Idle",
                                                                  u"End of Trans. Block",
                                                                  u"Cancel",
                                                                  u"End of Medium",
                                                                  u"Substitute",
                                                                  u"Escape (\\e)",
                                                                  u"File Separator",
                                                                  u"Group Separator",
                                                                  u"Record Separator",
                                                                  u"Unit Separator"};
constexpr int CT_DELETE = 127;
constexpr int CT_SPACE = 32;

// Widens byte by byte without any code page, so it suits plain ASCII only; 8-bit characters go
// through cp1251_to_utf16 instead.
std::u16string ct_ascii(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

// Code 10 gives "(A)  10  Line feed (\n)", code 65 gives "(41)  65  A" and a blank.
std::u16string ascii_list_line(int code) {
    char head[32];
    std::snprintf(head, sizeof head, "(%X)  %i  ", static_cast<unsigned>(code), code);
    std::u16string line = ct_ascii(head);
    // The lower bound matters as much as the upper one: a negative code cast to size_t would index
    // far outside the names.
    if (code >= 0 && code < static_cast<int>(CT_CONTROL_NAMES.size())) {
        line += CT_CONTROL_NAMES[static_cast<std::size_t>(code)];
    } else if (code == CT_DELETE) {
        line += u"Delete";
    } else {
        line += cp1251_to_utf16(static_cast<unsigned char>(code));
        line += u' ';
    }
    return line;
}

std::u16string utf8_table_text() {
    std::u16string text;
    // Starts at C2 because C0 and C1 could only encode values below 80 hex, which UTF-8 writes as
    // one byte. The 30 leads times 64 continuation bytes give the 1920 lines of UTF8_TABLE_LINES;
    // change the bounds and that constant together.
    for (unsigned lead = 0xC2; lead <= 0xDF; ++lead) {
        for (unsigned next = 0x80; next <= 0xBF; ++next) {
            char pair[16];
            std::snprintf(pair, sizeof pair, "%02X %02X  ", lead, next);
            text += ct_ascii(pair);
            text += u' ';
            // Five bits of the lead and six of the next byte make the character: C2 80 gives 2 <<
            // 6 = 80 hex, DF BF gives 7FF hex. All of them fit in one UTF-16 unit.
            text += static_cast<char16_t>(((lead & 0x1F) << 6) | (next & 0x3F));
            text += u"\r\n";
        }
    }
    return text;
}

// Works on its own copy of the text. With "65 " and the codes 0, 32, 66 it returns "65 32 66 ";
// repeated codes are kept.
std::u16string ascii_add_codes(std::u16string collected, std::span<const int> codes) {
    for (const int code : codes) {
        if (code == 0) {
            platform::message_box(hMain, u"Zero is not allowed!", u"Oops!", platform::MB_ICONERROR);
            // Only the zero is dropped; the codes after it are still added.
            continue;
        }
        // A warning, not a refusal: 32 is appended like the others once the box is closed.
        if (code == CT_SPACE)
            platform::message_box(
                hMain,
                u"Parsing space (code 32) means \"sentence mode\" (consecutive words will be "
                u"treated as one token).\r\nYou must AVER_LEN in settings.txt to 50 or more, "
                u"otherwise the program will crash!\r\nAlso uncheck Noneng suggest and Spell check "
                u"(very slow and useless for sentences).",
                u"WARNING!", platform::MB_OK);
        // The trailing blank keeps this number apart from the one the next call appends.
        collected += ct_ascii(std::to_string(code).c_str()) + u" ";
    }
    return collected;
}

namespace {

// The collected codes with these appended.
void ascii_append(std::span<const int> codes) {
    if (!platform::is_window(hAsciiEdit)) return;
    const std::u16string text = ascii_add_codes(hAsciiEdit->text(), codes);
    // Tested again because ascii_add_codes may show message boxes, and the dialog can be gone by
    // the time they return.
    if (!platform::is_window(hAsciiEdit)) return;
    hAsciiEdit->set_text(text);
    hAsciiEdit->set_selection(-1, -1);
}

void ascii_command(int id) {
    switch (id) {
        case ID_ASCII_LIST:
        case ID_ASCII_ADD:
            if (platform::is_window(hAsciiList)) {
                // Row numbers serve directly as codes, which holds only because open_char_table
                // adds the rows in order from 0 without gaps. The local vector also keeps the
                // codes alive if the dialog closes while they are being added.
                const std::vector<int> codes = hAsciiList->selected_items();
                ascii_append(codes);
            }
            return;
        case ID_ASCII_CLEAR:
            if (platform::is_window(hAsciiEdit)) hAsciiEdit->set_text(u"");
            return;
        case ID_ASCII_OK:
        case ID_ASCII_CANCEL:
            close_char_table();
            return;
        default:
            return;
    }
}

}  // namespace

void open_char_table() {
    // A second dialog would replace the owner and destroy the first one while it is in use.
    if (platform::is_window(hAscii)) return;
    ascii_window = create_dialog(TEMPLATE_CHAR_TABLE);
    hAscii = ascii_window.get();
    hAsciiList = hAscii->child(ID_ASCII_LIST);
    // The cast yields null when the control is absent or is not a pane, and the filling steps
    // below then skip it.
    hAsciiEdit = dynamic_cast<platform::Pane*>(hAscii->child(ID_ASCII_EDIT));
    hAsciiReUtf8 = dynamic_cast<platform::Pane*>(hAscii->child(ID_ASCII_UTF8));
    if (hAsciiList != nullptr) {
        std::vector<std::u16string> lines;
        lines.reserve(CT_CODES);
        for (int code = 0; code < CT_CODES; ++code) lines.push_back(ascii_list_line(code));
        hAsciiList->set_items(std::move(lines));
    }
    if (hAsciiEdit != nullptr) hAsciiEdit->set_wrap(true);
    if (hAsciiReUtf8 != nullptr) {
        hAsciiReUtf8->set_read_only(true);
        hAsciiReUtf8->set_text(utf8_table_text());
        hAsciiReUtf8->scroll_to_top();
    }
    if (platform::Window* count = hAscii->child(ID_ASCII_COUNT))
        count->set_caption(u"count: " + ct_ascii(std::to_string(UTF8_TABLE_LINES).c_str()));
    hAscii->set_command_handler(ascii_command);
    hAscii->set_close_handler(close_char_table);
    const platform::Rect desktop = platform::desktop_area();
    const platform::Rect size = hAscii->geometry();
    // Half the spare space goes on each side: a dialog 600 wide on a desktop 1920 wide starts 660
    // from its left edge. The desktop origin is added since it need not be zero.
    hAscii->set_geometry({desktop.x + (desktop.width - size.width) / 2,
                          desktop.y + (desktop.height - size.height) / 2, size.width, size.height});
    // Shown last, so the user sees it already filled and centred.
    hAscii->set_visible(true);
}

void close_char_table() {
    if (!platform::is_window(hAscii)) return;
    // The pointers are cleared before the window is destroyed, so code reached during destruction
    // finds no dialog and a nested close does not reset the owner again.
    hAscii = hAsciiList = nullptr;
    hAsciiEdit = hAsciiReUtf8 = nullptr;
    ascii_window.reset();
}
