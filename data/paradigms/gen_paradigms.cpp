// SPDX-License-Identifier: GPL-2.0-or-later
// data/paradigms/gen_paradigms.cpp: build-time generator of the compiled paradigm table.
//
//   gen_paradigms <paradigms.txt> <output.inc>
//
// Reads the text table (one paradigm a line, see the head of paradigms.txt) and writes one slot
// array per row plus the row list, as C++ the morphology library includes. Any fault in the table
// stops the build with "file:line: reason", so a bad edit never reaches the program.
#include "data/tools/tool_files.h"

#include <cstdio>
#include <cstdlib>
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

std::string u16_literal(const std::u16string& s) {
    std::string out = "u\"";
    char buf[8];
    for (char16_t c : s) {
        if (c < 0x80 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out + '"';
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return tool::usage("gen_paradigms <paradigms.txt> <output.inc>");
    g_path = argv[1];
    const std::optional<tool::TextTable> table = tool::read_table(g_path);
    if (!table) return tool::fail(g_path, "cannot open");
    std::vector<Row> rows;
    std::set<std::string> names;
    for (const tool::Line& line : table->lines) {
        g_line = line.number;
        rows.push_back(parse_row(line.text, static_cast<int>(rows.size()), names));
    }
    g_line = table->last_line;
    if (rows.empty()) fail("no rows");

    std::ostringstream out;
    out << "// generated from data/paradigms/paradigms.txt; do not edit\n"
        << "// (data/paradigms/gen_paradigms.cpp writes it at build time)\n\n"
        << "namespace bgtype_data {\n\n";
    for (const Row& row : rows) {
        // Every slot table ends with a record whose ending is null: calculate_suff_ct counts the
        // slots up to it.
        out << "inline constexpr bgtype_suff_rec " << array_name(row.name) << "[] = {";
        for (const Slot& s : row.slots)
            out << '{' << u16_literal(s.ending) << ", " << s.flag << "}, ";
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
