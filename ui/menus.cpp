// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/menus.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/base/file_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "ui/bookmarks.h"

namespace {
#include "bgtext_menu.inc"
#include "context_menus.inc"
#include "dictionary_menu.inc"
#include "text_window_menu.inc"
#include "type_chooser.inc"

// The fixed words are tested before the list names, so a list called "bg" or "edit" could not be
// asked for. A name that is none of them goes to the loaded callback and fails when there is none.
bool term_holds(std::string_view name, const MenuContext& c) {
    if (name == "always") return true;
    if (name == "bg") return !c.english;
    if (name == "maintainer") return c.maintainer;
    if (name == "rtf_en") return c.english_rtf_open;
    if (name == "recent_file") return c.recent_path.has_value();
    if (name == "general") return c.general_menu;
    if (name == "edit") return !c.general_menu;
    if (name == "audio") {
        // The four names are not fixed words, so the inner calls end at the loaded callback and go
        // no deeper. One list with entries is enough.
        return term_holds("b_english_ao0", c) || term_holds("b_english_ao1", c) ||
               term_holds("b_english_ao2", c) || term_holds("b_english_ao8", c);
    }
    return c.loaded && c.loaded(name);
}

std::u16string label_of(const MenuRow& row, const MenuContext& c) {
    // A slot label wins over both labels of the row; the edition is not asked here.
    if (row.label_slot >= 0)
        return std::u16string(gl_lang[static_cast<std::size_t>(row.label_slot)]);
    return std::u16string(c.english ? row.label_en : row.label);
}

// Builds the entries up to the close of the current sub-menu; `at` ends after it.
platform::Menu build(std::span<const MenuRow> rows, std::size_t& at, const MenuContext& c) {
    // Calls itself for sub-menus and shares "at" with them, so the flat rows are read once from
    // front to back. A sub-menu opened at row 3 and closed at row 6 returns with "at" on 7, where
    // its parent goes on.
    platform::Menu menu;
    while (at < rows.size()) {
        const MenuRow& row = rows[at++];
        if (row.type == MenuRow::close) break;
        const bool present = menu_condition(row.condition, c);
        if (row.type == MenuRow::open) {
            // Built even when its condition fails, because only the inner call moves "at" past the
            // rows of the sub-menu. Skipping it would put those rows into the parent menu.
            platform::MenuItem sub = platform::menu_submenu(label_of(row, c), build(rows, at, c));
            if (present) menu.push_back(std::move(sub));
            continue;
        }
        if (!present) continue;
        if (row.type == MenuRow::separator) {
            menu.push_back(platform::menu_separator());
            continue;
        }
        platform::MenuItem item = platform::menu_command(row.id, label_of(row, c));
        if (row.id == ID_RECENT_FILE && c.recent_path) item.label = *c.recent_path;
        // "column" and "main_visible" have meanings of their own; another mark is taken as the
        // name of an option copy, and a value other than 0 sets the check.
        if (row.mark == "column") {
            item.column_break = true;
        } else if (row.mark == "main_visible") {
            item.checked = c.main_visible;
        } else if (!row.mark.empty() && c.copy) {
            item.checked = c.copy(row.mark) != 0;
        }
        menu.push_back(std::move(item));
    }
    return menu;
}

// The recorded path when it names an existing file or folder.
std::optional<std::u16string> recent_file_path() {
    const std::optional<std::u16string> path = read_recent_record();
    std::error_code error;
    // With the error code exists() reports a failure as false instead of throwing, so an
    // unreadable path counts as no recent file.
    if (!path || path->empty() || !std::filesystem::exists(fs_pathw(*path), error))
        return std::nullopt;
    return path;
}

}  // namespace

std::span<const MenuRow> text_window_menu_rows() { return TEXT_WINDOW_MENU_ROWS; }

std::span<const MenuRow> context_menu_rows() { return CONTEXT_MENU_ROWS; }

std::span<const MenuRow> type_chooser_rows() { return TYPE_CHOOSER_ROWS; }

std::span<const MenuRow> dictionary_menu_rows() { return DICTIONARY_MENU_ROWS; }

std::span<const MenuRow> bgtext_menu_rows() { return BGTEXT_MENU_ROWS; }

platform::Menu build_menu_rows(std::span<const MenuRow> rows, const MenuContext& context) {
    // Starts at the first row; a close row without its open would end the whole menu there.
    std::size_t at = 0;
    return build(rows, at, context);
}

platform::Menu build_context_menu(const MenuContext& context) {
    std::size_t at = 0;
    return build(CONTEXT_MENU_ROWS, at, context);
}

// Splits at "&" first and at "/" inside each part, so "bg&audio/maintainer" means bg together with
// audio or maintainer. An empty condition holds; an empty part before a further "&", as in
// "bg&&audio", does not.
bool menu_condition(std::string_view condition, const MenuContext& context) {
    while (!condition.empty()) {
        const std::size_t amp = condition.find('&');
        std::string_view term = trim_spaces(condition.substr(0, amp));
        condition = amp == std::string_view::npos ? std::string_view() : condition.substr(amp + 1);
        bool any = false;
        while (!term.empty()) {
            const std::size_t slash = term.find('/');
            // A table name may hold "/" only inside parentheses, which no name here does.
            any = any || term_holds(trim_spaces(term.substr(0, slash)), context);
            term = slash == std::string_view::npos ? std::string_view() : term.substr(slash + 1);
        }
        if (!any) return false;
    }
    return true;
}

platform::Menu build_text_window_menu(const MenuContext& context) {
    std::size_t at = 0;
    platform::Menu menu = build(TEXT_WINDOW_MENU_ROWS, at, context);
    // The entry is missing from the tree when its condition failed, hence the test of the pointer.
    // Without a copy callback it is greyed.
    if (platform::MenuItem* item = platform::find_menu_item(menu, ID_TREAT_AS_UNKNOWN_CASE))
        item->enabled = context.copy && context.copy("gl_TREAT_AS_UNKNOWN") != 0;
    if (!context.maintainer) {
        // Removing an entry by its id is a method of the window class, so the menu passes through
        // a temporary window and is taken back.
        platform::Window holder;
        holder.set_menu(std::move(menu));
        holder.remove_menu_item(ID_SHOW_MESSAGES);
        holder.remove_menu_item(ID_SHOW_ONCE);
        menu = holder.menu();
    }
    return menu;
}

// Option copies are searched before start values, so a name found in both gives the option copy.
std::optional<std::int64_t> copy_by_name(std::string_view name) {
    for (const option_copy& c : option_copies()) {
        // A copy is held through one of two pointers: when byte is null, word is read and must be
        // set.
        if (c.name == name) return c.byte != nullptr ? *c.byte : *c.word;
    }
    for (const start_value& s : start_values()) {
        if (s.name == name) return s.get();
    }
    return std::nullopt;
}

// The first descriptor with the name decides, in the order b_glob, m_glob, c_glob, cs_glob_bulk.
// An empty list there hides a filled one of the same name further on.
bool list_loaded_by_name(std::string_view name) {
    for (const auto& d : b_glob) {
        if (d.name == name) return d.count != 0;
    }
    for (const auto& d : m_glob) {
        if (d.name == name) return d.count != 0;
    }
    for (const auto& d : c_glob) {
        if (d.name == name) return d.count != 0;
    }
    for (const auto& d : cs_glob_bulk) {
        if (d.name == name) return d.count != 0;
    }
    return false;
}

// The flags and the recent path are taken now, while the two callbacks look up their values when
// the menu is built. general_menu stays false, so a caller who wants the general menu sets it.
MenuContext current_menu_context() {
    MenuContext c;
    c.english = gl_ENGLISH_VERSION != 0;
    c.maintainer = maintainer_mode();
    c.loaded = list_loaded_by_name;
    // A name the program lacks reads as 0, which leaves its entry unchecked.
    c.copy = [](std::string_view name) { return copy_by_name(name).value_or(0); };
    c.english_rtf_open = gl_rtf_opened == 1;
    // The window test must come first, since hMain is followed right after it.
    c.main_visible = platform::is_window(hMain) && hMain->visible();
    c.recent_path = recent_file_path();
    return c;
}
