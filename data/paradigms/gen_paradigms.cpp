// SPDX-License-Identifier: GPL-2.0-or-later
// data/paradigms/gen_paradigms.cpp: build-time generator of the compiled paradigm table.
//
//   gen_paradigms <paradigms.txt> <output.inc> [<row_names.txt> <rows.inc>]
//
// Reads the text table (one paradigm a line, see the head of paradigms.txt) and writes one slot
// array per row plus the row list, as C++ the morphology library includes. Given a names file (see
// the head of row_names.txt) it also writes the row numbers the program names rows by, each looked
// up by its type name, so that a row that moves takes its name along. Any fault in either file
// stops the build with "file:line: reason", so a bad edit never reaches the program.
#include "data/tools/tool_files.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int MAX_SLOTS = 68;
constexpr int MAX_ENDING = 12;
constexpr int MAX_CUT = 9;
constexpr int MAX_LETTERPOS = 5;
constexpr int MAX_QMARK_POS = 2;

struct Slot {
    std::u16string ending;
    int flag = 0;
};

struct Row {
    int number = 0;
    std::string name;
    int cut = 0;
    int letterpos = 0;
    std::vector<Slot> slots;
};

// A constant of the names file: one row (ROW_*) or runs of rows (ROWS_*).
struct Named {
    std::string name;
    bool single = true;
    std::vector<std::pair<int, int>> runs;  // first and last row of each run
    std::vector<std::string> texts;         // how the names file wrote each run
};

std::string g_path;
int g_line = 0;

[[noreturn]] void fail(const std::string& reason) {
    tool::stop(tool::at_line(g_path, g_line), reason);
}

// UTF-8 to UTF-16; the table holds Cyrillic letters, "-" and "?" only, so no surrogates occur.
std::u16string widen(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += char16_t(c);
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            out += char16_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
            out +=
                char16_t(((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                         (static_cast<unsigned char>(s[i + 2]) & 0x3F));
            i += 3;
        } else {
            fail("ending is not UTF-8 text of the Basic Multilingual Plane");
        }
    }
    return out;
}

int number_field(const std::string& text, const char* what, int lo, int hi) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        fail(std::string("bad ") + what + " \"" + text + "\"");
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < lo || v > hi) fail(std::string(what) + " " + text + " out of range");
    return static_cast<int>(v);
}

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

Slot parse_slot(const std::string& field, int letterpos) {
    Slot slot;
    std::string text = field;
    const auto slash = field.rfind('/');
    if (slash != std::string::npos) {
        const std::string flag = field.substr(slash + 1);
        if (flag != "0" && flag != "1" && flag != "2") fail("bad flag in \"" + field + "\"");
        slot.flag = flag[0] - '0';
        text = field.substr(0, slash);
    }
    if (text.empty()) fail("missing ending in \"" + field + "\"");
    slot.ending = text == "0" ? std::u16string() : widen(text);
    if (slot.ending.size() > MAX_ENDING) fail("ending longer than 12 characters: \"" + text + "\"");
    const auto q = slot.ending.find(u'?');
    if (q != std::u16string::npos) {
        if (letterpos == 0) fail("\"?\" in a row without letterpos: \"" + text + "\"");
        if (q > MAX_QMARK_POS) fail("\"?\" after the third character: \"" + text + "\"");
        if (slot.ending.find(u'?', q + 1) != std::u16string::npos)
            fail("two \"?\" in \"" + text + "\"");
    }
    return slot;
}

Row parse_row(const std::string& line, int expected_number, std::set<std::string>& names) {
    std::istringstream in(line);
    std::vector<std::string> head;
    std::string field;
    while (in >> field && field != ":") head.push_back(field);
    if (field != ":" || head.size() != 5)
        fail("expected \"row name cut letterpos slots : endings\"");
    Row row;
    row.number = number_field(head[0], "row number", 0, 65535);
    if (row.number != expected_number)
        fail("misordered row " + head[0] + ", expected " + std::to_string(expected_number));
    row.name = head[1];
    if (row.name.find_first_not_of(
            "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos)
        fail("bad type name \"" + row.name + "\"");
    if (!names.insert(lower_ascii(row.name)).second) fail("duplicate row \"" + row.name + "\"");
    row.cut = number_field(head[2], "cut", 0, MAX_CUT);
    row.letterpos = number_field(head[3], "letterpos", 0, MAX_LETTERPOS);
    const int count = number_field(head[4], "slot count", 1, MAX_SLOTS);
    while (in >> field) row.slots.push_back(parse_slot(field, row.letterpos));
    if (static_cast<int>(row.slots.size()) != count)
        fail("row \"" + row.name + "\" announces " + std::to_string(count) + " slots and has " +
             std::to_string(row.slots.size()));
    return row;
}

// "bgtype001", "bgtype001a", "bgtype0901" (row "901"), "bgtype145az_", "bgtype_abbr".
std::string array_name(const std::string& name) {
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == 0) return "bgtype_" + name;
    std::string number = name.substr(0, digits);
    if (number == "901" || number == "902" || number == "903") return "bgtype0" + name;
    while (number.size() < 3) number = "0" + number;
    return "bgtype" + number + name.substr(digits);
}

int row_of_type(const std::map<std::string, int>& rows, const std::string& type) {
    const auto it = rows.find(type);
    if (it == rows.end()) fail("no row has the type \"" + type + "\"");
    return it->second;
}

// "type" or "first..last", both types of the table.
std::pair<int, int> parse_run(const std::map<std::string, int>& rows, const std::string& field) {
    const auto dots = field.find("..");
    if (dots == std::string::npos) {
        const int row = row_of_type(rows, field);
        return {row, row};
    }
    const int first = row_of_type(rows, field.substr(0, dots));
    const int last = row_of_type(rows, field.substr(dots + 2));
    if (first > last) fail("run \"" + field + "\" runs backwards");
    return {first, last};
}

// "ROW_NAME type" or "ROWS_NAME run run ..."; a ROWS_ name met again adds its runs.
void parse_named(const std::string& line, const std::map<std::string, int>& rows,
                 std::vector<Named>& named, std::map<int, std::string>& single_rows) {
    std::istringstream in(line);
    std::string name;
    in >> name;
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    const bool single = name.starts_with("ROW_");
    if ((!single && !name.starts_with("ROWS_")) ||
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
        fail("bad name \"" + name + "\": a ROW_ or ROWS_ name in capitals");
    if (fields.empty()) fail("\"" + name + "\" names no row");
    if (single && (fields.size() > 1 || fields[0].find("..") != std::string::npos))
        fail("\"" + name + "\" names one row; several rows take a ROWS_ name");

    Named* entry = nullptr;
    for (Named& n : named)
        if (n.name == name) entry = &n;
    if (entry != nullptr && single) fail("duplicate name \"" + name + "\"");
    if (entry == nullptr) {
        named.push_back({name, single, {}, {}});
        entry = &named.back();
    }
    for (const std::string& field : fields) {
        entry->runs.push_back(parse_run(rows, field));
        entry->texts.push_back(field);
    }
    if (!single) return;
    const auto [it, added] = single_rows.emplace(entry->runs[0].first, name);
    if (!added) fail("type \"" + fields[0] + "\" is already " + it->second);
}

std::string row_names_text(const std::vector<Named>& named, std::size_t row_count) {
    std::ostringstream out;
    out << "// generated from data/paradigms/row_names.txt; do not edit\n"
        << "// (data/paradigms/gen_paradigms.cpp writes it at build time, each row found by\n"
        << "// its type in data/paradigms/paradigms.txt)\n\n"
        << "// The rows of the table.\n"
        << "inline constexpr int PARADIGM_TABLE_ROWS = " << row_count << ";\n\n";
    for (const Named& n : named) {
        if (n.single) {
            out << "inline constexpr int " << n.name << " = " << n.runs[0].first << ";  // \""
                << n.texts[0] << "\"\n";
            continue;
        }
        out << "inline constexpr paradigm_row_run " << n.name << "[] = {\n";
        for (std::size_t i = 0; i < n.runs.size(); ++i)
            out << "    {" << n.runs[i].first << ", " << n.runs[i].second << "},  // \""
                << n.texts[i] << "\"\n";
        out << "};\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5)
        return tool::usage(
            "gen_paradigms <paradigms.txt> <output.inc> [<row_names.txt> <rows.inc>]");
    // Calls `take` with each line that is neither blank nor a comment; g_path and g_line name it.
    const auto read_lines = [](const char* path, auto take) {
        g_path = path;
        const std::optional<tool::TextTable> table = tool::read_table(g_path);
        if (!table) tool::stop(g_path, "cannot open");
        for (const tool::Line& line : table->lines) {
            g_line = line.number;
            take(line.text);
        }
        g_line = table->last_line;
    };
    std::vector<Row> rows;
    std::set<std::string> names;
    read_lines(argv[1], [&](const std::string& line) {
        rows.push_back(parse_row(line, static_cast<int>(rows.size()), names));
    });
    if (rows.empty()) fail("no rows");

    if (argc == 5) {
        std::map<std::string, int> row_by_type;
        for (const Row& row : rows) row_by_type.emplace(row.name, row.number);
        std::vector<Named> named;
        std::map<int, std::string> single_rows;
        read_lines(argv[3], [&](const std::string& line) {
            parse_named(line, row_by_type, named, single_rows);
        });
        if (!tool::write_file(argv[4], row_names_text(named, rows.size())))
            return tool::fail(argv[4], "cannot write");
    }

    std::ostringstream out;
    out << "// generated from data/paradigms/paradigms.txt; do not edit\n"
        << "// (data/paradigms/gen_paradigms.cpp writes it at build time)\n\n"
        << "namespace bgtype_data {\n\n";
    for (const Row& row : rows) {
        // Every slot table ends with a record whose ending is null: calculate_suff_ct counts the
        // slots up to it.
        out << "inline constexpr bgtype_suff_rec " << array_name(row.name) << "[] = {";
        for (const Slot& s : row.slots)
            out << '{' << tool::utf16_literal(s.ending) << ", " << s.flag << "}, ";
        out << "{nullptr, 0}};\n";
    }
    out << "\ninline constexpr int compiled_ct = " << rows.size() << ";\n\n"
        << "inline constexpr bgtype_rec compiled[compiled_ct] = {\n";
    for (const Row& row : rows)
        out << "    {\"" << row.name << "\", " << array_name(row.name) << ", " << row.cut << ", "
            << row.letterpos << ", 0, nullptr},\n";
    out << "};\n\n}  // namespace bgtype_data\n";

    if (!tool::write_file(argv[2], out.str())) return tool::fail(argv[2], "cannot write");
    return 0;
}
