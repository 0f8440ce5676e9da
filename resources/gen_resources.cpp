// SPDX-License-Identifier: GPL-2.0-or-later
// resources/gen_resources.cpp: turns the readable window tables of resources/ into C++ tables.
// Usage: gen_resources <resources folder> <output folder>. Writes templates.inc (the rows of
// every dialog template), text_window_menu.inc (the rows of the text window's menu tree),
// context_menus.inc (the rows of the panes' right-click menus), filing_menus.inc (the rows of
// the corpus-filing menus), type_chooser.inc (the rows of the inflection-type chooser) and
// dictionary_menu.inc (the rows of the dictionary window's menu bar) and bgtext_menu.inc (the
// rows of the Bulgarian-text window's menu bar). The
// quoted texts are copied as they stand into UTF-16 literals, so \t and \" keep their meaning.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::cerr << "gen_resources: " << where << ": " << what << "\n";
    std::exit(1);
}

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits on "|" outside quoted texts.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\' && i + 1 < line.size()) {
            out.back() += c;
            out.back() += line[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == '|' && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    for (auto& f : out) f = trim(f);
    return out;
}

// The quoted texts of a field, without their quotes (escapes kept).
std::vector<std::string> quoted_texts(const std::string& field, const std::string& where) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < field.size()) {
        if (field[i] == ' ') {
            ++i;
            continue;
        }
        if (field[i] != '"') fail(where, "expected a quoted text in: " + field);
        std::string text;
        ++i;
        while (i < field.size() && field[i] != '"') {
            if (field[i] == '\\' && i + 1 < field.size()) text += field[i++];
            text += field[i++];
        }
        if (i >= field.size()) fail(where, "unterminated text in: " + field);
        ++i;
        out.push_back(text);
    }
    return out;
}

std::string u16(const std::string& text) { return "u\"" + text + "\""; }
std::string str(const std::string& text) { return "\"" + text + "\""; }

std::vector<std::pair<int, std::string>> lines_of(const fs::path& path) {
    std::ifstream in(path);
    if (!in) fail(path.string(), "cannot be read");
    std::vector<std::pair<int, std::string>> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        out.emplace_back(number, t);
    }
    return out;
}

std::string kind_of(const std::string& k, const std::string& where) {
    if (k == "pane") return "platform::Kind::pane";
    if (k == "button") return "platform::Kind::button";
    if (k == "check") return "platform::Kind::check_box";
    if (k == "label") return "platform::Kind::label";
    if (k == "edit") return "platform::Kind::edit";
    if (k == "group") return "platform::Kind::group_box";
    if (k == "list") return "platform::Kind::list_box";
    fail(where, "unknown kind " + k);
}

std::string group_of(const std::string& g, const std::string& where) {
    if (g == "-") return "ControlGroup::none";
    if (g == "machine") return "ControlGroup::machine";
    if (g == "bg_only") return "ControlGroup::bg_only";
    if (g == "hidden") return "ControlGroup::hidden";
    fail(where, "unknown group " + g);
}

std::string templates(const fs::path& path) {
    std::ostringstream heads;
    std::ostringstream rows;
    int current = 0;
    for (const auto& [number, line] : lines_of(path)) {
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        const auto f = fields(line);
        if (line.rfind("template ", 0) == 0) {
            if (f.size() != 4) fail(where, "a template has 4 fields");
            current = std::stoi(f[0].substr(9));
            int w = 0, h = 0;
            std::istringstream(f[1]) >> w >> h;
            int points = 0, weight = 400;
            std::istringstream font(f[2]);
            if (!(font >> points)) fail(where, "a font is points and an optional weight");
            font >> weight;
            const auto caption = quoted_texts(f[3], where);
            heads << "    {" << current << ", " << w << ", " << h << ", " << points << ", "
                  << weight << ", " << u16(caption.empty() ? "" : caption[0]) << "},\n";
            continue;
        }
        if (f.size() != 8) fail(where, "a control has 8 fields");
        if (current == 0) fail(where, "a control before its template");
        std::string caption = u16(""), caption_en = u16(""), option;
        if (f[4].rfind("option ", 0) == 0) {
            option = f[4].substr(7);
        } else {
            const auto texts = quoted_texts(f[4], where);
            if (texts.empty() || texts.size() > 2) fail(where, "one or two captions");
            caption = u16(texts[0]);
            caption_en = u16(texts.size() == 2 ? texts[1] : texts[0]);
        }
        int x = 0, y = 0, w = 0, h = 0;
        std::istringstream place(f[5]);
        if (!(place >> x >> y >> w >> h)) fail(where, "a place is x y width height");
        int slot = -1;
        std::string tooltip = u16("");
        if (f[7].rfind("slot ", 0) == 0) {
            slot = std::stoi(f[7].substr(5));
        } else if (f[7] != "-") {
            tooltip = u16(quoted_texts(f[7], where).at(0));
        }
        rows << "    {" << current << ", " << std::stoi(f[0]) << ", "
             << str(f[1] == "-" ? "" : f[1]) << ", " << str(f[2] == "-" ? "" : f[2]) << ", "
             << kind_of(f[3], where) << ", " << caption << ", " << caption_en << ", " << str(option)
             << ", {" << x << ", " << y << ", " << w << ", " << h << "}, " << group_of(f[6], where)
             << ", " << slot << ", " << tooltip << "},\n";
    }
    return "// Generated from resources/templates.txt; do not edit.\n"
           "inline constexpr template_head TEMPLATE_HEADS[] = {\n" +
           heads.str() + "};\ninline constexpr control_row CONTROL_ROWS[] = {\n" + rows.str() +
           "};\n";
}

// A label "ui N" is slot N; any other text is the label itself.
std::string label_fields(const std::string& bg, const std::string& en) {
    if (bg.rfind("ui ", 0) == 0) return u16("") + ", " + u16("") + ", " + bg.substr(3);
    return u16(bg) + ", " + u16(en.empty() ? bg : en) + ", -1";
}

// A menu tree as the rows of the named C++ table.
std::string menu(const fs::path& path, const std::string& table) {
    std::ostringstream rows;
    int depth = 0;
    for (const auto& [number, line] : lines_of(path)) {
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        const auto f = fields(line);
        if (line == "end") {
            if (--depth < 0) fail(where, "an end without its menu");
            rows << "    {MenuRow::close, 0, \"\", u\"\", u\"\", -1, \"\", \"\"},\n";
        } else if (line.rfind("menu ", 0) == 0) {
            if (f.size() != 4) fail(where, "a menu has 4 fields");
            ++depth;
            const auto bg = quoted_texts(f[1], where).at(0);
            const auto en = quoted_texts(f[2], where).at(0);
            rows << "    {MenuRow::open, 0, " << str(f[0].substr(5)) << ", " << label_fields(bg, en)
                 << ", " << str(f[3]) << ", \"\"},\n";
        } else if (f[0] == "---") {
            if (f.size() != 2) fail(where, "a separator has 2 fields");
            rows << "    {MenuRow::separator, 0, \"\", u\"\", u\"\", -1, " << str(f[1])
                 << ", \"\"},\n";
        } else {
            if (f.size() != 5) fail(where, "a command has 5 fields");
            const auto bg = quoted_texts(f[1], where).at(0);
            const auto en = quoted_texts(f[2], where).at(0);
            rows << "    {MenuRow::command, " << std::stoi(f[0]) << ", \"\", "
                 << label_fields(bg, en) << ", " << str(f[3]) << ", "
                 << str(f[4] == "-" ? "" : f[4]) << "},\n";
        }
    }
    if (depth != 0) fail(path.string(), "a menu without its end");
    return "// Generated from resources/" + path.filename().string() +
           "; do not edit.\ninline constexpr MenuRow " + table + "[] = {\n" + rows.str() + "};\n";
}

// The place of a filing label's slot character: the last before a blank, else the last.
std::size_t slot_place(const std::string& label) {
    const auto blank = label.find(' ');
    return (blank == std::string::npos ? label.size() : blank) - 1;
}

// The labels of a run from `first` to `last`, advancing the slot character 1 to 9, then a to f.
std::vector<std::string> label_run(const std::string& first, const std::string& last,
                                   const std::string& where) {
    static const std::string slots = "123456789abcdef";
    const std::size_t at = slot_place(first);
    if (first.empty() || last.size() != first.size() || slot_place(last) != at ||
        first.substr(0, at) != last.substr(0, at) || first.substr(at + 1) != last.substr(at + 1))
        fail(where, "the run's labels differ outside their slot: " + first + " " + last);
    std::size_t a = slots.find(first[at]);
    const std::size_t b = slots.find(last[at]);
    if (a == std::string::npos || b == std::string::npos || b < a)
        fail(where, "the run's slots do not advance: " + first + " " + last);
    std::vector<std::string> out;
    for (; a <= b; ++a) {
        std::string label = first;
        label[at] = slots[a];
        out.push_back(label);
    }
    return out;
}

// The filing menus as rows: menu, kind (an item, an item that starts a column, a separator), id,
// label.
std::string filing_menus(const fs::path& path) {
    std::ostringstream rows;
    std::string menu;
    int columns = 0;
    bool column_starts = false;
    for (const auto& [number, line] : lines_of(path)) {
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        if (line.rfind("menu ", 0) == 0) {
            menu = trim(line.substr(5));
            columns = 0;
            continue;
        }
        if (menu.empty()) fail(where, "an entry before its menu");
        if (line == "column") {
            if (column_starts) fail(where, "an empty column");
            column_starts = columns++ > 0;
            continue;
        }
        const std::string head = "    {" + str(menu) + ", filing_menu_row::";
        if (line == "---") {
            if (column_starts) fail(where, "a column that begins with a separator");
            rows << head << "separator, 0, u\"\"},\n";
            continue;
        }
        const auto texts_end = line.rfind('"');
        if (texts_end == std::string::npos) fail(where, "an item without its label");
        std::string labels = line.substr(0, texts_end + 1);
        const std::string ids = trim(line.substr(texts_end + 1));
        std::vector<std::string> run;
        const auto dash = labels.find("\"-\"");
        if (dash != std::string::npos) {
            run = label_run(quoted_texts(labels.substr(0, dash + 1), where).at(0),
                            quoted_texts(labels.substr(dash + 2), where).at(0), where);
        } else {
            run = quoted_texts(labels, where);
            if (run.size() != 1) fail(where, "one label or a run");
        }
        int first = 0, last = 0;
        const auto id_dash = ids.find('-');
        try {
            first = std::stoi(ids.substr(0, id_dash));
            last = id_dash == std::string::npos ? first : std::stoi(ids.substr(id_dash + 1));
        } catch (const std::exception&) {
            fail(where, "an id or a range of ids: " + ids);
        }
        if (last - first + 1 != static_cast<int>(run.size()))
            fail(where, "the run has " + std::to_string(run.size()) + " labels and " +
                            std::to_string(last - first + 1) + " ids");
        for (std::size_t i = 0; i < run.size(); ++i) {
            rows << head << (column_starts ? "column_item" : "item") << ", "
                 << first + static_cast<int>(i) << ", " << u16(run[i]) << "},\n";
            column_starts = false;
        }
    }
    return "// Generated from resources/filing_menus.txt; do not edit.\n"
           "inline constexpr filing_menu_row FILING_MENU_ROWS[] = {\n" +
           rows.str() + "};\n";
}

void write(const fs::path& path, const std::string& text) {
    std::ifstream old(path);
    std::stringstream was;
    was << old.rdbuf();
    if (old && was.str() == text) return;
    std::ofstream out(path);
    out << text;
    if (!out) fail(path.string(), "cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) fail("usage", "gen_resources <resources folder> <output folder>");
    const fs::path in = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);
    write(out / "templates.inc", templates(in / "templates.txt"));
    write(out / "text_window_menu.inc", menu(in / "text_window_menu.txt", "TEXT_WINDOW_MENU_ROWS"));
    write(out / "context_menus.inc", menu(in / "context_menus.txt", "CONTEXT_MENU_ROWS"));
    write(out / "filing_menus.inc", filing_menus(in / "filing_menus.txt"));
    write(out / "type_chooser.inc", menu(in / "type_chooser.txt", "TYPE_CHOOSER_ROWS"));
    write(out / "dictionary_menu.inc", menu(in / "dictionary_menu.txt", "DICTIONARY_MENU_ROWS"));
    write(out / "bgtext_menu.inc", menu(in / "bgtext_menu.txt", "BGTEXT_MENU_ROWS"));
    return 0;
}
