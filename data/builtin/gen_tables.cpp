// SPDX-License-Identifier: GPL-2.0-or-later
// data/builtin/gen_tables.cpp: build-time generator of the store's list descriptors, the built-in
// word tables, the English tables of the speller, the separator-pattern categories of the
// punctuation phase, the compiled-in packed lists, the option table, the option copies, the
// user-interface texts and the stress-shift rules.
//
//   gen_tables <data/builtin folder> <output folder> [<paradigms.txt> [<lemmas.txt>]]
//
// The stress-shift rules need the paradigm table, a readable list that takes the lemmas of a type
// needs the lemma list, and one that takes the forms of a type needs both.
//
// Reads the text tables of the folder (UTF-8) and writes them as C++ in Windows-1251, converted
// with the program's own code-page table. Any fault in a table stops the build with "file:line:
// reason", so a bad edit never reaches the program. An output whose text has not changed is left
// untouched, so an edit of one table does not rebuild what does not include it.
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/codec.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/paradigm_form.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int B_GLOB_ROWS = 112;
constexpr int M_GLOB_ROWS = 29;
constexpr int C_GLOB_ROWS = 635;
constexpr int CS_ARRAYS = 12;
constexpr int CS_PER_ARRAY = 22;
constexpr int CS_BULK_ROWS = 9;

std::string g_file;
int g_line = 0;

[[noreturn]] void fail(const std::string& reason) {
    tool::stop(tool::at_line(g_file, g_line), reason);
}

// ---- reading ----

// One field of a line: a bare word or a quoted text (already converted to Windows-1251).
struct Field {
    bool quoted = false;
    std::string text;
};

// The exact Windows-1251 byte of a character, or nothing: the generator never guesses.
std::optional<unsigned char> exact_byte(char16_t c) {
    const std::array<char16_t, 256>& table = cp1251_table();
    for (int b = 0; b < 256; ++b)
        if (table[static_cast<std::size_t>(b)] == c) return static_cast<unsigned char>(b);
    return std::nullopt;
}

std::string to_cp1251(const std::string& utf8) {
    const std::u16string wide = utf8_to_utf16(utf8);
    std::string out;
    for (const char16_t c : wide) {
        if (c == u'\uFFFD') fail("not UTF-8 text: \"" + utf8 + "\"");
        if (c < 0x20 || c == 0x7F || c == 0x98) fail("a control character in \"" + utf8 + "\"");
        const std::optional<unsigned char> b = exact_byte(c);
        if (!b) fail("a character Windows-1251 does not have in \"" + utf8 + "\"");
        out += static_cast<char>(*b);
    }
    return out;
}

// How the quoted texts of a line are read: converted to Windows-1251 with the escapes \" and \\;
// kept as UTF-8 with the line-end escapes \r and \n allowed besides; or converted to Windows-1251
// with \t (a tab) and \xHH (the byte HH, for the characters a table cannot show) allowed besides.
enum class Quoted { cp1251, utf8, bytes };

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::vector<Field> split_fields(const std::string& line, Quoted mode = Quoted::cp1251) {
    const bool utf8 = mode == Quoted::utf8;
    std::vector<Field> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Field f;
        if (line[i] == '"') {
            f.quoted = true;
            std::string raw;
            std::string bytes;  // what the \t and \xHH escapes and the text before them give
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size()) break;
                    const char e = line[i++];
                    if (utf8 && (e == 'r' || e == 'n')) {
                        raw += e == 'r' ? '\r' : '\n';
                    } else if (mode == Quoted::bytes && (e == 't' || e == 'x')) {
                        bytes += to_cp1251(raw);
                        raw.clear();
                        const int hi = e == 'x' && i < line.size() ? hex_digit(line[i]) : -1;
                        const int lo = hi >= 0 && i + 1 < line.size() ? hex_digit(line[i + 1]) : -1;
                        if (e == 'x' && (lo < 0 || hi * 16 + lo == 0))
                            fail("\\x takes two hex digits of a byte other than 00");
                        if (e == 'x') i += 2;
                        bytes += e == 't' ? '\t' : static_cast<char>(hi * 16 + lo);
                    } else if (e == '"' || e == '\\') {
                        raw += e;
                    } else {
                        fail(std::string("unknown escape \\") + e);
                    }
                } else {
                    raw += c;
                }
            }
            if (!closed) fail("a quoted text without its closing quote");
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                fail("a quoted text runs into the next field");
            if (utf8 && utf8_to_utf16(raw).find(u'\uFFFD') != std::u16string::npos)
                fail("not UTF-8 text: \"" + raw + "\"");
            f.text = utf8 ? raw : bytes + to_cp1251(raw);
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            f.text = line.substr(start, i - start);
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

// The lines of a file that are neither empty nor comments, with their numbers.
std::vector<tool::Line> read_lines(const fs::path& path) {
    g_file = path.string();
    g_line = 0;
    std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) fail("cannot open");
    return std::move(table->lines);
}

int number_field(const Field& f, const char* what, long lo, long hi) {
    if (f.quoted || f.text.empty() || f.text.find_first_not_of("0123456789") != std::string::npos)
        fail(std::string("bad ") + what + " \"" + f.text + "\"");
    const long v = std::strtol(f.text.c_str(), nullptr, 10);
    if (v < lo || v > hi) fail(std::string(what) + " " + f.text + " out of range");
    return static_cast<int>(v);
}

bool is_identifier(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    return s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
           std::string::npos;
}

// A list's base name becomes a file name: letters, digits and a few marks, no folder.
void check_file_name(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\:*?\"<>|") != std::string::npos ||
        name.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_,.+()-") !=
            std::string::npos)
        fail("bad list name \"" + name + "\"");
}

const Field& quoted_field(const std::vector<Field>& f, std::size_t i, const char* what) {
    if (i >= f.size() || !f[i].quoted) fail(std::string("expected the quoted ") + what);
    return f[i];
}

// A list's number is its place in the file, counted from 0: a list left out or moved shows.
void check_list_number(const Field& f, std::size_t expected) {
    if (number_field(f, "list number", 0, 9999) != static_cast<int>(expected))
        fail("misordered list number " + f.text + ", expected " + std::to_string(expected));
}

// Slots "11-19,1a-1f,1-8,51": each range runs its last character through 1-9, then a-f; a lone
// slot stands for itself.
std::vector<std::string> expand_slots(const std::string& slots_text) {
    std::vector<std::string> slots;
    std::stringstream in(slots_text);
    std::string range;
    static const std::string order = "123456789abcdef";
    while (std::getline(in, range, ',')) {
        const std::size_t dash = range.find('-');
        const std::string lo = range.substr(0, dash);
        const std::string hi = dash == std::string::npos ? lo : range.substr(dash + 1);
        if (lo.empty() || lo.size() != hi.size() || lo.size() > 2 ||
            lo.substr(0, lo.size() - 1) != hi.substr(0, hi.size() - 1))
            fail("bad slot range \"" + range + "\"");
        if (lo.size() == 2 && order.find(lo[0]) == std::string::npos)
            fail("bad slot range \"" + range + "\"");
        const std::size_t a = order.find(lo.back());
        const std::size_t b = order.find(hi.back());
        if (a == std::string::npos || b == std::string::npos || a > b)
            fail("bad slot range \"" + range + "\"");
        for (std::size_t k = a; k <= b; ++k)
            slots.push_back(lo.substr(0, lo.size() - 1) + order[k]);
    }
    if (slots.empty()) fail("no slots");
    return slots;
}

// ---- writing ----

// A C++ string literal of Windows-1251 bytes: every byte outside printable ASCII as a three-digit
// octal escape, which never runs into the character after it.
std::string literal(const std::string& s) {
    std::string out = "\"";
    char buf[8];
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + '"';
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string head(const std::string& sources) {
    return "// generated from " + sources +
           "; do not edit\n// (data/builtin/gen_tables.cpp writes it at build time)\n\n";
}

// Writes an output whose text changed, or stops the build when it cannot.
void write_output(const fs::path& path, const std::string& text) {
    if (!tool::write_file(path, text)) tool::stop(path.string(), "cannot write");
}

// ---- the store's descriptors ----

struct BRow {
    std::string name;
    int sorted = 1;
    int spare = 0;
    bool builtin = false;
};

std::vector<BRow> read_b_glob(const fs::path& path) {
    std::vector<BRow> rows;
    std::set<std::string> names;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() != 5) fail("expected \"number name sorted spare builtin\"");
        check_list_number(f[0], rows.size());
        BRow r;
        r.name = f[1].text;
        check_file_name(r.name);
        if (!names.insert(upper(r.name)).second) fail("duplicate list \"" + r.name + "\"");
        r.sorted = number_field(f[2], "sorted flag", 0, 1);
        r.spare = number_field(f[3], "spare room", 0, 1'000'000);
        if (f[4].text != "yes" && f[4].text != "no") fail("builtin must be yes or no");
        r.builtin = f[4].text == "yes";
        rows.push_back(r);
    }
    if (rows.size() != B_GLOB_ROWS)
        fail("expected " + std::to_string(B_GLOB_ROWS) + " lists, found " +
             std::to_string(rows.size()));
    return rows;
}

struct MRow {
    std::string name;
    int sorted = 1;
    std::string mark;
    std::string label;
};

std::vector<MRow> read_m_glob(const fs::path& path) {
    std::vector<MRow> rows;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() != 5) fail("expected \"number name sorted \\\"mark\\\" \\\"label\\\"\"");
        check_list_number(f[0], rows.size());
        MRow r;
        r.name = f[1].text;
        check_file_name(r.name);
        r.sorted = number_field(f[2], "sorted flag", 0, 1);
        r.mark = quoted_field(f, 3, "mark").text;
        r.label = quoted_field(f, 4, "label").text;
        rows.push_back(r);
    }
    if (rows.size() != M_GLOB_ROWS)
        fail("expected " + std::to_string(M_GLOB_ROWS) + " lists, found " +
             std::to_string(rows.size()));
    return rows;
}

struct CRow {
    std::string name;
    std::string label;
    int family = 0;
    int synset = 0;
};

std::vector<CRow> read_c_glob(const fs::path& path) {
    std::vector<CRow> rows;
    std::set<std::string> names;
    std::set<int> families;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() < 6) fail("expected \"family first stem slots suffixed|labels ...\"");
        const int family = number_field(f[0], "family", 0, 999);
        if (!families.insert(family).second) fail("duplicate family " + f[0].text);
        if (number_field(f[1], "first set", 0, 99999) != static_cast<int>(rows.size()))
            fail("family " + f[0].text + " starts at set " + f[1].text + ", but its first set is " +
                 std::to_string(rows.size()));
        const std::string stem = f[2].text;
        std::vector<std::string> slots;
        if (f[3].text != "-") slots = expand_slots(f[3].text);
        const std::size_t sets = slots.empty() ? 1 : slots.size();
        std::vector<std::string> labels;
        if (f[4].text == "suffixed") {
            if (f.size() != 6) fail("\"suffixed\" takes one quoted label stem");
            if (slots.empty()) fail("a family without slots needs its label");
            for (const std::string& s : slots)
                labels.push_back(quoted_field(f, 5, "label stem").text + s);
        } else if (f[4].text == "labels") {
            for (std::size_t i = 5; i < f.size(); ++i)
                labels.push_back(quoted_field(f, i, "label").text);
            if (labels.size() != sets)
                fail("family " + f[0].text + " has " + std::to_string(sets) + " sets and " +
                     std::to_string(labels.size()) + " labels");
        } else {
            fail("expected \"suffixed\" or \"labels\"");
        }
        for (std::size_t i = 0; i < sets; ++i) {
            CRow r;
            r.name = slots.empty() ? stem : stem + slots[i];
            check_file_name(r.name);
            if (!names.insert(upper(r.name)).second) fail("duplicate set \"" + r.name + "\"");
            r.label = labels[i];
            r.family = family;
            r.synset = (!slots.empty() && slots[i].size() == 2) ? slots[i][0] - '0' : 1;
            rows.push_back(r);
        }
    }
    if (rows.size() != C_GLOB_ROWS)
        fail("expected " + std::to_string(C_GLOB_ROWS) + " sets, found " +
             std::to_string(rows.size()));
    return rows;
}

struct CsArray {
    std::string array;
    std::vector<std::pair<std::string, std::string>> tables;  // name, label
};

std::vector<CsArray> read_cs_glob(const fs::path& path) {
    std::vector<std::string> slots;
    std::vector<CsArray> arrays;
    std::set<std::string> names;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (!f.empty() && f[0].text == "slots") {
            if (f.size() != 2 || !slots.empty()) fail("expected one \"slots\" line");
            slots = expand_slots(f[1].text);
            if (slots.size() != CS_PER_ARRAY)
                fail("every array holds " + std::to_string(CS_PER_ARRAY) + " tables");
            continue;
        }
        if (slots.empty()) fail("the \"slots\" line comes first");
        if (f.size() != 3) fail("expected \"array \\\"name-stem\\\" \\\"label-stem\\\"\"");
        if (!is_identifier(f[0].text)) fail("bad array name \"" + f[0].text + "\"");
        CsArray a;
        a.array = f[0].text;
        for (const std::string& s : slots) {
            const std::string name = quoted_field(f, 1, "name stem").text + s;
            check_file_name(name);
            if (!names.insert(upper(name)).second) fail("duplicate table \"" + name + "\"");
            a.tables.emplace_back(name, quoted_field(f, 2, "label stem").text + s);
        }
        arrays.push_back(std::move(a));
    }
    if (arrays.size() != CS_ARRAYS) fail("expected " + std::to_string(CS_ARRAYS) + " arrays");
    return arrays;
}

std::vector<std::pair<std::string, std::string>> read_cs_bulk(const fs::path& path) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() != 2) fail("expected \"\\\"name\\\" \\\"label\\\"\"");
        check_file_name(quoted_field(f, 0, "name").text);
        rows.emplace_back(f[0].text, quoted_field(f, 1, "label").text);
    }
    if (rows.size() != CS_BULK_ROWS) fail("expected " + std::to_string(CS_BULK_ROWS) + " tables");
    return rows;
}

std::string descriptors_source(const std::vector<BRow>& b, const std::vector<MRow>& m,
                               const std::vector<CRow>& c, const std::vector<CsArray>& cs,
                               const std::vector<std::pair<std::string, std::string>>& bulk) {
    std::ostringstream out;
    out << head("data/builtin/b_glob.txt, m_glob.txt, c_glob.txt, cs_glob.txt, cs_glob_bulk.txt");
    out << "namespace store_given {\n\n";
    out << "inline constexpr std::array<b_glob_rec, " << b.size() << "> b_glob = {{\n";
    for (const BRow& r : b)
        out << "    {.name = " << literal(r.name) << ", .sorted = " << r.sorted << "},\n";
    out << "}};\n\ninline constexpr std::array<std::int32_t, " << b.size() << "> b_glob_spare = {";
    for (const BRow& r : b) out << r.spare << ", ";
    out << "};\n\ninline constexpr std::array<bool, " << b.size() << "> b_glob_builtin = {";
    for (const BRow& r : b) out << (r.builtin ? "true" : "false") << ", ";
    out << "};\n\ninline constexpr std::array<m_glob_rec, " << m.size() << "> m_glob = {{\n";
    for (const MRow& r : m)
        out << "    {.name = " << literal(r.name) << ", .sorted = " << r.sorted
            << ", .mark = " << literal(r.mark) << ", .label = " << literal(r.label) << "},\n";
    out << "}};\n\ninline constexpr std::array<c_glob_rec, " << c.size() << "> c_glob = {{\n";
    for (const CRow& r : c)
        out << "    {.name = " << literal(r.name) << ", .sorted = 1, .label = " << literal(r.label)
            << ", .family = " << r.family << ", .synset = " << r.synset << "},\n";
    out << "}};\n\n";
    out << "inline constexpr std::array<std::array<cs_glob_rec, " << CS_PER_ARRAY << ">, "
        << cs.size() << "> cs_arrays = {{\n";
    for (const CsArray& a : cs) {
        out << "    // " << a.array << "\n    {{\n";
        for (const auto& [name, label] : a.tables)
            out << "        {.name = " << literal(name)
                << ", .sorted = 1, .label = " << literal(label) << "},\n";
        out << "    }},\n";
    }
    out << "}};\n\ninline constexpr std::array<cs_glob_rec, " << bulk.size()
        << "> cs_glob_bulk = {{\n";
    for (const auto& [name, label] : bulk)
        out << "    {.name = " << literal(name) << ", .sorted = 1, .label = " << literal(label)
            << "},\n";
    out << "}};\n\n}  // namespace store_given\n";
    return out.str();
}

std::string list_numbers_source(const std::vector<BRow>& b, const std::vector<MRow>& m) {
    std::map<std::string, int> count;
    for (const BRow& r : b) ++count[upper(r.name)];
    for (const MRow& r : m) ++count[upper(r.name)];
    std::ostringstream out;
    out << head("data/builtin/b_glob.txt, m_glob.txt");
    out << "// The number of every list of b_glob and m_glob, by its name (a name two lists share "
           "has none).\n";
    for (std::size_t i = 0; i < b.size(); ++i)
        if (count[upper(b[i].name)] == 1)
            out << "inline constexpr int LIST_" << upper(b[i].name) << " = " << i << ";\n";
    for (std::size_t i = 0; i < m.size(); ++i)
        if (count[upper(m[i].name)] == 1)
            out << "inline constexpr int LIST_" << upper(m[i].name) << " = " << i << ";\n";
    return out.str();
}

// ---- the option table ----

struct OptionRow {
    std::string key;  // empty for the reserved option 0
    bool text = false;
    std::string default_text;  // Windows-1251
};

struct Options {
    std::vector<OptionRow> settings;  // "settings.txt"
    std::vector<OptionRow> common;    // "settings_common.txt"
};

// A number option's default is a whole number, as a settings file would give it.
bool is_whole_number(const std::string& s) {
    const std::size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos;
}

Options read_options(const fs::path& path) {
    Options options;
    std::set<std::string> keys[2];
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() != 5) fail("expected 5 fields: file number key kind default");
        if (f[0].quoted || (f[0].text != "settings" && f[0].text != "common"))
            fail("the file is settings or common, not \"" + f[0].text + "\"");
        const bool common = f[0].text == "common";
        std::vector<OptionRow>& rows = common ? options.common : options.settings;
        if (number_field(f[1], "option number", 0, 9999) != static_cast<int>(rows.size()))
            fail("misordered option number " + f[1].text + ", expected " +
                 std::to_string(rows.size()));
        OptionRow row;
        const bool reserved = !common && rows.empty();
        if (reserved) {
            if (f[2].text != "-") fail("option 0 of settings is reserved: its key is \"-\"");
        } else {
            row.key = f[2].text;
            if (f[2].quoted || !is_identifier(row.key) ||
                row.key.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
                fail("bad option key \"" + row.key + "\"");
            if (!keys[common ? 1 : 0].insert(row.key).second)
                fail("duplicate option key " + row.key);
        }
        if (f[3].quoted || (f[3].text != "number" && f[3].text != "text"))
            fail("the kind is number or text, not \"" + f[3].text + "\"");
        row.text = f[3].text == "text";
        row.default_text = quoted_field(f, 4, "default").text;
        if (!row.text && !is_whole_number(row.default_text))
            fail("the default of a number option is a whole number, not \"" + row.default_text +
                 "\"");
        rows.push_back(std::move(row));
    }
    g_line = 0;
    if (options.settings.empty() || options.common.empty()) fail("both files need options");
    return options;
}

std::string option_numbers_source(const Options& options) {
    std::ostringstream out;
    out << head("data/builtin/options.txt");
    out << "// Records of \"settings.txt\" (option n is record n; record 0 is reserved) and of\n"
           "// \"settings_common.txt\".\n";
    out << "inline constexpr int OPTION_COUNT = " << options.settings.size() << ";\n";
    out << "inline constexpr int COMMON_OPTION_COUNT = " << options.common.size() << ";\n\n";
    out << "// The number of every option of \"settings.txt\", by its key.\n";
    for (std::size_t i = 1; i < options.settings.size(); ++i)
        out << "inline constexpr int OPT_" << options.settings[i].key << " = " << i << ";\n";
    out << "\n// The number of every option of \"settings_common.txt\", by its key.\n";
    for (std::size_t i = 0; i < options.common.size(); ++i)
        out << "inline constexpr int OPTC_" << options.common[i].key << " = " << i << ";\n";
    return out.str();
}

std::string option_table_source(const Options& options) {
    std::ostringstream out;
    out << head("data/builtin/options.txt");
    const auto table = [&out](const char* name, const char* count,
                              const std::vector<OptionRow>& rows) {
        out << "constexpr std::array<option_def, " << count << "> " << name << " = {{\n";
        for (std::size_t i = 0; i < rows.size(); ++i)
            out << "    {" << i << ", " << literal(rows[i].key)
                << ", OptionKind::" << (rows[i].text ? "text" : "number") << ", "
                << literal(rows[i].default_text) << "},\n";
        out << "}};\n";
    };
    table("OPTIONS", "OPTION_COUNT", options.settings);
    out << "\n";
    table("COMMON_OPTIONS", "COMMON_OPTION_COUNT", options.common);
    return out.str();
}

// ---- the option copies ----

struct CopyRow {
    std::string key;
    std::string name;  // gl_KEY, or gl_KEY_save
    int width = 8;
};

std::vector<CopyRow> read_option_copies(const fs::path& path, const Options& options) {
    std::vector<CopyRow> rows;
    std::set<std::string> names;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() != 2 && !(f.size() == 3 && f[2].text == "save" && !f[2].quoted))
            fail("expected \"key width\" or \"key width save\"");
        CopyRow row;
        row.key = f[0].text;
        const auto option = std::find_if(options.settings.begin() + 1, options.settings.end(),
                                         [&](const OptionRow& o) { return o.key == row.key; });
        if (f[0].quoted || option == options.settings.end())
            fail("no option " + row.key + " in options.txt");
        if (option->text) fail("the text option " + row.key + " has no copy");
        row.width = number_field(f[1], "width", 8, 32);
        if (row.width != 8 && row.width != 32) fail("the width is 8 or 32, not " + f[1].text);
        row.name = "gl_" + row.key + (f.size() == 3 ? "_save" : "");
        if (!names.insert(row.name).second) fail("duplicate copy " + row.name);
        rows.push_back(std::move(row));
    }
    g_line = 0;
    if (rows.empty()) fail("no option copies");
    return rows;
}

std::string copy_type(const CopyRow& row) {
    return row.width == 8 ? "std::int8_t" : "std::int32_t";
}

// The copies' declarations, their definitions (0 until start-up copies the settings) and their
// table, in the file's order.
struct CopySources {
    std::string decl, state, table;
};

CopySources option_copies_sources(const std::vector<CopyRow>& rows) {
    std::ostringstream decl, state, table;
    decl << head("data/builtin/option_copies.txt");
    state << head("data/builtin/option_copies.txt");
    table << head("data/builtin/option_copies.txt");
    table << "constexpr std::array<option_copy, " << rows.size() << "> OPTION_COPIES = {{\n";
    for (const CopyRow& r : rows) {
        decl << "extern " << copy_type(r) << " " << r.name << ";\n";
        state << copy_type(r) << " " << r.name << " = 0;\n";
        table << "    {OPT_" << r.key << ", " << literal(r.name) << ", "
              << (r.width == 8 ? "&" + r.name + ", nullptr" : "nullptr, &" + r.name) << "},\n";
    }
    table << "}};\n";
    return {decl.str(), state.str(), table.str()};
}

// ---- the user-interface texts ----

// The slots of the program's table (GL_LANG_SLOTS in ui/messages.h).
constexpr int MESSAGE_SLOTS = 200;

std::string messages_source(const fs::path& path) {
    std::ostringstream rows;
    int previous = -1;
    int count = 0;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line, Quoted::utf8);
        if (f.size() != 2 || !f[1].quoted) fail("expected \"slot \"text\"\"");
        const int slot = number_field(f[0], "slot", 0, MESSAGE_SLOTS - 1);
        if (slot <= previous)
            fail("slot " + f[0].text + " after slot " + std::to_string(previous) +
                 ": the slots go up");
        if (f[1].text.empty()) fail("an empty text: leave the slot out");
        previous = slot;
        ++count;
        rows << "    {" << slot << ", " << tool::utf16_literal(utf8_to_utf16(f[1].text)) << "},\n";
    }
    g_line = 0;
    if (count == 0) fail("no texts");
    std::ostringstream out;
    out << head("data/builtin/messages.txt");
    out << "constexpr std::array<message_text, " << count << "> MESSAGES = {{\n"
        << rows.str() << "}};\n";
    return out.str();
}

// ---- compiled-in packed lists ----

// Without regard to case, as the store sorts and searches its lists.
bool less_nocase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return to_lower_cp1251(static_cast<unsigned char>(x)) <
               to_lower_cp1251(static_cast<unsigned char>(y));
    });
}

// The lemma list the readable lists take words from ("lemma type" a line, Windows-1251), when the
// generator was given it.
std::optional<fs::path> g_lemma_list;

// The lemmas of the lemma list by their type name, each once a type, in the list's order: the
// list is read once, on first use, however many lists ask for a type.
const std::unordered_map<std::string, std::vector<std::string>>& lemmas_by_type() {
    static const std::unordered_map<std::string, std::vector<std::string>> by_type = [] {
        const std::optional<std::vector<tool::Line>> lines = tool::read_lines(*g_lemma_list);
        if (!lines) fail("cannot open " + g_lemma_list->string());
        std::unordered_map<std::string, std::vector<std::string>> lemmas;
        std::unordered_map<std::string, std::unordered_set<std::string>> seen;
        static constexpr std::string_view blanks = " \t\r\n\v\f";
        for (const tool::Line& line : *lines) {
            // The first two fields of the line; a line with fewer names no lemma.
            const std::string_view text = line.text;
            std::size_t at = 0;
            const auto next_field = [&text, &at] {
                const std::size_t from = std::min(text.find_first_not_of(blanks, at), text.size());
                at = std::min(text.find_first_of(blanks, from), text.size());
                return text.substr(from, at - from);
            };
            std::string lemma(next_field());
            std::string type(next_field());
            if (type.empty()) continue;
            if (seen[type].insert(lemma).second) lemmas[type].push_back(std::move(lemma));
        }
        return lemmas;
    }();
    return by_type;
}

// The lemmas of the lemma list whose type name is `type`, in its order, each once.
const std::vector<std::string>& lemmas_of_type(const std::string& type) {
    if (!g_lemma_list)
        fail(
            "\"@type\" takes its words from the lemma list: gen_tables <in> <out> <paradigms.txt> "
            "<lemmas.txt>");
    const auto& by_type = lemmas_by_type();
    const auto found = by_type.find(type);
    if (found == by_type.end()) fail("the lemma list has no lemma of type \"" + type + "\"");
    return found->second;
}

// The paradigm table the readable lists take the endings of a type from, when the generator was
// given it.
std::optional<fs::path> g_paradigm_table;

// Every form of every lemma of the lemma list whose type name is `type`, made by the rule of
// paradigm_form from the endings of the type's row in the paradigm table: the variant forms ("/1")
// included, the slots without a form ("-") and the forms kept out of the word table ("/2") left
// out. Each form once, in the order made.
std::vector<std::string> forms_of_type(const std::string& type) {
    if (!g_paradigm_table)
        fail(
            "\"@forms-of-type\" needs the paradigm table: gen_tables <in> <out> <paradigms.txt> "
            "<lemmas.txt>");
    const std::string list_file = g_file;
    const int list_line = g_line;
    std::vector<std::string> endings;
    std::size_t cut = 0;
    std::size_t letterpos = 0;
    bool found = false;
    for (const auto& [number, line] : read_lines(*g_paradigm_table)) {
        g_line = number;
        std::istringstream row(line);
        std::string index, name, colon;
        if (!(row >> index >> name) || name != type) continue;
        std::size_t slots = 0;
        if (!(row >> cut >> letterpos >> slots >> colon) || colon != ":")
            fail("expected \"row name cut letterpos slots : endings\"");
        for (std::string ending; row >> ending;) {
            if (ending == "-" || ending.ends_with("/2")) continue;
            if (ending.ends_with("/1")) ending.resize(ending.size() - 2);
            endings.push_back(ending == "0" ? std::string() : to_cp1251(ending));
        }
        found = true;
        break;
    }
    g_file = list_file;
    g_line = list_line;
    if (!found) fail("the paradigm table has no type \"" + type + "\"");
    std::vector<std::string> forms;
    std::set<std::string> seen;
    std::string form;
    for (const std::string& lemma : lemmas_of_type(type))
        for (const std::string& ending : endings) {
            paradigm_form(lemma, cut, letterpos, ending, form);
            if (seen.insert(form).second) forms.push_back(form);
        }
    g_file = list_file;
    g_line = list_line;
    return forms;
}

// A readable word list of lists/: on every line the words of one entry group and, after "#", the
// note that says where they come from; a line "@type NAME" stands for every lemma of that type in
// the lemma list, and a line "@forms-of-type NAME ..." for every form of the lemmas of those types
// (a form that several of them make is taken once). Gives the list's text as the store reads it
// (one word a line, CR LF, sorted without regard to case; "word:value" gives a word its value),
// packed. A list the store keeps in file order holds one entry a line instead, its key and its
// value, and is written so, in file order.
std::string packed_readable_list(const fs::path& file, bool file_order) {
    std::vector<std::string> words;
    std::map<std::string, std::string> values;  // the words of a sorted list that carry a value
    std::map<std::string, int, decltype(&less_nocase)> seen(less_nocase);
    std::set<std::string, decltype(&less_nocase)> formed(less_nocase);  // made by @forms-of-type
    for (const auto& [number, line] : read_lines(file)) {
        g_line = number;
        const std::size_t hash = line.find('#');
        if (hash == std::string::npos ||
            line.find_first_not_of(" \t", hash + 1) == std::string::npos)
            fail("a row needs the note of its source after \"#\"");
        std::istringstream row(line.substr(0, hash));
        std::vector<std::string> group;
        for (std::string word; row >> word;) group.push_back(word);
        if (!group.empty() && group[0] == "@type") {
            if (group.size() != 2 || file_order)
                fail("\"@type\" takes one type name, in a list the store sorts");
            const std::string list_file = g_file;
            const std::vector<std::string>& lemmas = lemmas_of_type(group[1]);
            g_file = list_file;
            for (const std::string& lemma : lemmas) {
                if (const auto [at, added] = seen.emplace(lemma, number); !added)
                    fail("the lemma list's \"" + utf16_to_utf8(cp1251_to_utf16(lemma)) +
                         "\" stands on line " + std::to_string(at->second) + " too");
                words.push_back(lemma);
            }
            continue;
        }
        if (!group.empty() && group[0] == "@forms-of-type") {
            if (group.size() < 2 || file_order)
                fail("\"@forms-of-type\" takes type names, in a list the store sorts");
            for (std::size_t i = 1; i < group.size(); ++i)
                for (const std::string& form : forms_of_type(group[i])) {
                    const auto [at, added] = seen.emplace(form, number);
                    if (added) {
                        words.push_back(form);
                        formed.insert(form);
                    } else if (!formed.contains(form)) {
                        fail("the form \"" + utf16_to_utf8(cp1251_to_utf16(form)) +
                             "\" stands on line " + std::to_string(at->second) + " too");
                    }
                }
            continue;
        }
        if (file_order) {
            if (!group.empty() && group.size() != 2)
                fail("a row of a list kept in file order is \"key value\"");
            if (!group.empty()) group = {group[0] + ' ' + group[1]};
        }
        for (const std::string& entry : group) {
            // In a sorted list "word:value" gives the word a value; the store reads "word value".
            const std::size_t colon = file_order ? std::string::npos : entry.find(':');
            const std::string cp = to_cp1251(entry.substr(0, colon));
            if (colon != std::string::npos && (cp.empty() || colon + 1 == entry.size()))
                fail("\"" + entry + "\" needs a word before \":\" and a value after it");
            if (const auto [at, added] = seen.emplace(cp, number); !added)
                fail("\"" + entry + "\" stands on line " + std::to_string(at->second) + " too");
            words.push_back(cp);
            if (colon != std::string::npos) values[cp] = to_cp1251(entry.substr(colon + 1));
        }
    }
    if (!file_order) std::sort(words.begin(), words.end(), less_nocase);
    std::string text;
    for (const std::string& w : words) {
        const auto value = values.find(w);
        text += w + (value == values.end() ? "" : " " + value->second) + "\r\n";
    }
    return pack_container(text);
}

std::string packed_source(const fs::path& manifest, const fs::path& folder,
                          const std::vector<BRow>& b) {
    std::ostringstream arrays;
    std::ostringstream table;
    std::set<std::string> seen;
    int n = 0;
    for (const auto& [number, line] : read_lines(manifest)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (f.size() != 2 || f[0].quoted || f[1].quoted) fail("expected \"list packed-file\"");
        const std::string& name = f[0].text;
        const auto row =
            std::find_if(b.begin(), b.end(), [&](const BRow& r) { return r.name == name; });
        if (row == b.end()) fail("\"" + name + "\" is no list of b_glob.txt");
        if (!row->builtin) fail("list \"" + name + "\" carries no built-in data (b_glob.txt)");
        if (!seen.insert(name).second) fail("duplicate list \"" + name + "\"");
        if (f[1].text.find("..") != std::string::npos || f[1].text.find('/') != std::string::npos)
            fail("the file must lie in packed/ or lists/");
        const bool readable = f[1].text.ends_with(".txt");
        const fs::path file = folder / (readable ? "lists" : "packed") / f[1].text;
        std::string bytes;
        if (readable) {
            const std::string manifest_file = g_file;
            bytes = packed_readable_list(file, row->sorted == 0);
            g_file = manifest_file;
            g_line = number;
        } else {
            const std::optional<std::string> read = tool::read_file(file);
            if (!read) fail("cannot open " + file.string());
            bytes = *read;
        }
        // The loader trusts a compiled-in array to be a container: stream, blank, unpacked length.
        const std::size_t blank = bytes.rfind(' ');
        const std::size_t digits = blank == std::string::npos ? 0 : bytes.size() - blank - 1;
        if (digits == 0 || digits > MAX_LENGTH_DIGITS ||
            bytes.find_first_not_of("0123456789", blank + 1) != std::string::npos)
            fail(file.string() + " does not end in a blank and its unpacked length");
        const std::size_t index = static_cast<std::size_t>(row - b.begin());
        const std::string array = name + "_hex";
        arrays << "inline constexpr char " << array << "[] =\n";
        for (std::size_t i = 0; i < bytes.size(); i += 64)
            arrays << "    " << literal(bytes.substr(i, 64)) << '\n';
        if (bytes.empty()) arrays << "    \"\"\n";
        arrays << ";\n// The zero byte the literal ends with is not part of the list's data.\n"
               << "inline constexpr std::uint64_t sizeof_" << array << " = sizeof(" << array
               << ") - 1;\n\n";
        table << "    {" << index << ", " << array << ", sizeof_" << array << "},\n";
        ++n;
    }
    std::ostringstream out;
    out << head(
        "data/builtin/packed_lists.txt, the packed files of data/builtin/packed/ and the readable "
        "lists of data/builtin/lists/");
    out << "namespace builtin_packed {\n\n" << arrays.str();
    out << "inline constexpr std::array<builtin_packed_list, " << n << "> lists = {{\n"
        << table.str() << "}};\n\n";
    out << "}  // namespace builtin_packed\n";
    return out.str();
}

// ---- built-in word tables ----

enum class Kind { words, pairs, suffixes };

struct Table {
    std::string name;
    Kind kind = Kind::words;
    std::string count;
    std::string top;
    bool lengths_at_start_up = false;
    bool stored_order = false;  // a word table tried in its file's order, never sorted
    int size = -1;
    bool complete = true;
    std::vector<std::pair<std::string, std::string>> entries;  // text (or key) and value
};

Table read_table(const fs::path& path) {
    Table t;
    bool have_kind = false;
    int size_line = 0;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        if (!f[0].quoted) {
            if (!t.entries.empty()) fail("\"" + f[0].text + "\" after the entries");
            const std::string& d = f[0].text;
            if (d == "incomplete") {
                t.complete = false;
                continue;
            }
            if (f.size() != 2 || f[1].quoted) fail("expected \"" + d + " value\"");
            const std::string& v = f[1].text;
            if (d == "table") {
                if (!is_identifier(v)) fail("bad table name \"" + v + "\"");
                if (v != path.stem().string())
                    fail("table " + v + " in the file " + path.filename().string());
                t.name = v;
            } else if (d == "kind") {
                if (v == "words")
                    t.kind = Kind::words;
                else if (v == "pairs")
                    t.kind = Kind::pairs;
                else if (v == "suffixes")
                    t.kind = Kind::suffixes;
                else
                    fail("kind is words, pairs or suffixes");
                have_kind = true;
            } else if (d == "count") {
                if (!is_identifier(v)) fail("bad count name \"" + v + "\"");
                t.count = v;
            } else if (d == "top") {
                if (!is_identifier(v)) fail("bad end-pointer name \"" + v + "\"");
                t.top = v;
            } else if (d == "lengths") {
                if (v != "start-up") fail("\"lengths\" can only be \"start-up\"");
                t.lengths_at_start_up = true;
            } else if (d == "order") {
                if (v != "stored") fail("\"order\" can only be \"stored\"");
                t.stored_order = true;
            } else if (d == "size") {
                t.size = number_field(f[1], "size", 0, 1'000'000);
                size_line = number;
            } else {
                fail("unknown directive \"" + d + "\"");
            }
            continue;
        }
        if (t.name.empty() || !have_kind || t.size < 0)
            fail("\"table\", \"kind\" and \"size\" come before the entries");
        const std::size_t fields = t.kind == Kind::pairs ? 2 : 1;
        bool repeat = false;
        std::size_t n = f.size();
        if (n == fields + 1 && !f.back().quoted && f.back().text == "repeat") {
            repeat = true;
            --n;
        }
        if (n != fields)
            fail("expected " + std::to_string(fields) + " quoted field(s), found a line of " +
                 std::to_string(f.size()));
        for (std::size_t i = 0; i < n; ++i)
            if (!f[i].quoted) fail("\"" + f[i].text + "\" is not quoted");
        // A pair table is searched by key: a second entry of the same key is a duplicate too.
        const std::pair<std::string, std::string> entry{f[0].text,
                                                        fields == 2 ? f[1].text : std::string()};
        const std::pair<std::string, std::string> key{entry.first, std::string()};
        const bool again = !seen.insert(t.kind == Kind::pairs ? key : entry).second;
        if (again && !repeat)
            fail("duplicate entry (mark it \"repeat\" if the table holds it twice)");
        if (!again && repeat) fail("\"repeat\" on an entry that does not stand before");
        t.entries.push_back(entry);
    }
    // What is wrong with the table as a whole is reported at its "size" line.
    g_line = size_line;
    if (t.name.empty()) fail("no \"table\" line");
    if (!have_kind || t.size < 0) fail("no \"kind\" or \"size\" line");
    if (t.kind != Kind::suffixes && t.count.empty()) fail("no \"count\" line");
    if (t.kind == Kind::suffixes && t.top.empty()) fail("a suffix group needs its \"top\" line");
    if (t.kind != Kind::suffixes && (!t.top.empty() || t.lengths_at_start_up))
        fail("\"top\" and \"lengths\" belong to suffix groups");
    if (t.stored_order && t.kind != Kind::words) fail("\"order stored\" belongs to word tables");
    const int n = static_cast<int>(t.entries.size());
    if (t.complete && n != t.size)
        fail("the table holds " + std::to_string(n) + " entries, not " + std::to_string(t.size) +
             " (mark it \"incomplete\" if the rest is not known yet)");
    if (!t.complete && n >= t.size)
        fail("an incomplete table holds fewer than its " + std::to_string(t.size) + " entries");
    return t;
}

// `given`: the type of the constant table the entries are compiled into, whose pairs are plain
// pointers (pair_given), where the program's table holds records (arl_rec).
std::string element_type(Kind k, bool given) {
    if (k == Kind::pairs) return given ? "pair_given" : "arl_rec";
    return k == Kind::words ? "const char*" : "suf_rec";
}

// The four generated files of the word tables.
struct TableSources {
    std::string decl;      // declarations, for the header
    std::string given;     // the entries in their text file's order
    std::string state;     // the tables the program sorts, for the state file
    std::string registry;  // one row per table
};

TableSources table_sources(const std::vector<Table>& tables) {
    std::ostringstream decl;
    std::ostringstream given;
    std::ostringstream state;
    std::ostringstream registry;
    decl << head("data/builtin/tables/*.txt");
    given << head("data/builtin/tables/*.txt") << "namespace builtin_given {\n\n";
    state << head("data/builtin/tables/*.txt");
    registry << head("data/builtin/tables/*.txt") << "inline const std::array<builtin_table, "
             << tables.size() << "> registry = {{\n";
    for (const Table& t : tables) {
        const std::size_t n = t.entries.size();
        const std::string type =
            "std::array<" + element_type(t.kind, false) + ", " + std::to_string(n) + ">";
        const std::string given_type =
            "std::array<" + element_type(t.kind, true) + ", " + std::to_string(n) + ">";
        if (!t.count.empty())
            decl << "inline constexpr std::int32_t " << t.count << " = " << n << ";\n";
        decl << "extern " << type << ' ' << t.name << ";\n";
        if (!t.top.empty()) decl << "extern const suf_rec* " << t.top << ";\n";

        given << "inline constexpr " << given_type << ' ' << t.name << " = {{";
        for (const auto& [text, value] : t.entries) {
            given << "\n    ";
            if (t.kind == Kind::words)
                given << literal(text) << ',';
            else if (t.kind == Kind::pairs)
                given << '{' << literal(text) << ", " << literal(value) << "},";
            else
                given << '{' << literal(text) << ", " << (t.lengths_at_start_up ? 0u : text.size())
                      << "},";
        }
        given << "\n}};\n";

        if (t.kind == Kind::pairs)
            state << type << ' ' << t.name << " = records_of(builtin_given::" << t.name << ");\n";
        else
            state << type << ' ' << t.name << " = builtin_given::" << t.name << ";\n";
        if (!t.top.empty()) state << "const suf_rec* " << t.top << " = nullptr;\n";

        const char* kind = t.kind == Kind::words   ? "words"
                           : t.kind == Kind::pairs ? "pairs"
                                                   : "suffixes";
        registry << "    {.name = \"" << t.name << "\", .kind = BuiltinKind::" << kind << ", ."
                 << kind << " = " << t.name << ", ." << kind
                 << "_given = builtin_given::" << t.name;
        if (!t.top.empty()) registry << ", .top = &" << t.top;
        registry << ", .size = " << t.size << ", .complete = " << (t.complete ? "true" : "false");
        if (t.stored_order) registry << ", .stored_order = true";
        registry << "},\n";
    }
    given << "\n}  // namespace builtin_given\n";
    registry << "}};\n";
    return {decl.str(), given.str(), state.str(), registry.str()};
}

// ---- the stress-shift rules ----

// The type names of data/paradigms/paradigms.txt by row: each line that says something starts
// with its row number, counted from 0 in file order, and its name.
std::vector<std::string> read_paradigm_names(const fs::path& path) {
    std::vector<std::string> names;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        std::istringstream in(line);
        std::string row;
        std::string name;
        if (!(in >> row >> name)) fail("expected a row number and a type name");
        if (row != std::to_string(names.size()))
            fail("row " + row + " where row " + std::to_string(names.size()) + " belongs");
        names.push_back(name);
    }
    return names;
}

constexpr int MASK_ROWS = 512;
constexpr int MAX_RULE = 47;

struct RuleTarget {
    int first = 0;
    int last = 0;
    int from_end = 0;
    std::string box;  // empty: none
};

struct RuleLine {
    int number = 0;
    bool any_type = false;
    std::set<int> rows;
    std::string lemmas = "any";  // any, words, list, ends, contains
    std::vector<std::string> words;
    std::string list;
    std::vector<RuleTarget> targets;
};

struct StressRules {
    std::string file;  // the file name, for the generated heading
    int gate_first = 0;
    int gate_last = -1;
    std::string gate_list;
    std::set<int> gate_rows;
    std::vector<RuleLine> lines;
};

std::vector<std::string> split_on(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) parts.emplace_back(tool::trim(part));
    if (!s.empty() && s.back() == sep) parts.emplace_back();
    return parts;
}

// "61 \"24\"" or "362-369 \"168\" \"169\"": the rows the names give must be the rows the numbers
// give, in order; a name that is no row's own stands for its four verb rows.
void add_type_item(const std::string& item, const std::vector<std::string>& names,
                   std::set<int>& rows) {
    const std::vector<Field> f = split_fields(item);
    if (f.size() < 2 || f[0].quoted) fail("expected rows and their type names in \"" + item + "\"");
    const std::size_t dash = f[0].text.find('-');
    const int max_row = static_cast<int>(names.size()) - 1;
    const int first = number_field({false, f[0].text.substr(0, dash)}, "row", 0, max_row);
    const int last = dash == std::string::npos
                         ? first
                         : number_field({false, f[0].text.substr(dash + 1)}, "row", first, max_row);
    std::vector<int> named;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (!f[i].quoted) fail("type name \"" + f[i].text + "\" is not quoted");
        const std::string& name = f[i].text;
        const auto own = std::find(names.begin(), names.end(), name);
        if (own != names.end()) {
            named.push_back(static_cast<int>(own - names.begin()));
            continue;
        }
        for (const char* ending : {"az", "az_", "da", "da_"}) {
            const auto row = std::find(names.begin(), names.end(), name + ending);
            if (row == names.end())
                fail("paradigms.txt has no type \"" + name + "\" and no row \"" + name + ending +
                     "\"");
            named.push_back(static_cast<int>(row - names.begin()));
        }
    }
    std::vector<int> numbered;
    for (int r = first; r <= last; ++r) numbered.push_back(r);
    if (named != numbered) {
        std::string found;
        for (const int r : named) found += " " + std::to_string(r);
        fail("rows " + f[0].text + " are not the rows of those names in paradigms.txt:" + found);
    }
    rows.insert(numbered.begin(), numbered.end());
}

std::set<int> read_types(const std::string& text, const std::vector<std::string>& names,
                         bool& any) {
    std::set<int> rows;
    any = text == "any";
    if (any) return rows;
    for (const std::string& item : split_on(text, ',')) add_type_item(item, names, rows);
    return rows;
}

int target_from_end(const std::string& t) {
    static const std::array<std::string, 4> targets = {"last", "2nd last", "3rd last", "4th last"};
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (t == targets[k]) return static_cast<int>(k);
    fail("target \"" + t + "\" is not last, 2nd last, 3rd last or 4th last");
}

// "1-3, 5 > last; 4 > 2nd last \"DDD 1\"".
std::vector<RuleTarget> read_targets(const std::string& text) {
    std::vector<RuleTarget> targets;
    for (const std::string& group : split_on(text, ';')) {
        const std::size_t arrow = group.find('>');
        if (arrow == std::string::npos) fail("expected \"slots > target\" in \"" + group + "\"");
        std::string target(tool::trim(group.substr(arrow + 1)));
        std::string box;
        if (const std::size_t quote = target.find('"'); quote != std::string::npos) {
            const std::vector<Field> f = split_fields(target.substr(quote));
            if (f.size() != 1 || !f[0].quoted) fail("expected one quoted box text");
            box = f[0].text;
            for (const char c : box)
                if (static_cast<unsigned char>(c) >= 0x80) fail("a box text is ASCII");
            target = std::string(tool::trim(target.substr(0, quote)));
        }
        const int from_end = target_from_end(target);
        for (const std::string& item : split_on(group.substr(0, arrow), ',')) {
            RuleTarget t{.from_end = from_end, .box = box};
            if (!item.empty() && item.back() == '+') {
                t.first = number_field({false, item.substr(0, item.size() - 1)}, "slot", 0, 254);
                t.last = 255;
            } else {
                const std::size_t dash = item.find('-');
                t.first = number_field({false, item.substr(0, dash)}, "slot", 0, 254);
                t.last = dash == std::string::npos
                             ? t.first
                             : number_field({false, item.substr(dash + 1)}, "slot", t.first, 254);
            }
            targets.push_back(t);
        }
    }
    return targets;
}

// The words of a lemma field, each converted to Windows-1251.
std::vector<std::string> lemma_words(const std::string& text, char sep) {
    std::vector<std::string> words;
    for (const std::string& w : split_on(text, sep)) {
        if (w.empty()) fail("an empty word in \"" + text + "\"");
        words.push_back(to_cp1251(w));
    }
    return words;
}

void read_lemmas(const std::string& text, RuleLine& r, const std::set<std::string>& word_tables) {
    if (text == "any") return;
    if (text.rfind("list ", 0) == 0) {
        r.lemmas = "list";
        r.list = std::string(tool::trim(text.substr(5)));
        if (word_tables.count(r.list) == 0) fail("no word table \"" + r.list + "\" in this folder");
    } else if (text == "ends consonant й") {
        r.lemmas = "ends";
    } else if (text.rfind("contains ", 0) == 0) {
        r.lemmas = "contains";
        r.words = lemma_words(std::string(tool::trim(text.substr(9))), ' ');
    } else {
        r.lemmas = "words";
        r.words = lemma_words(text, ',');
    }
}

StressRules read_stress_rules(const fs::path& path, const std::vector<std::string>& names,
                              const std::set<std::string>& word_tables) {
    StressRules rules;
    rules.file = path.filename().string();
    bool headed = false;
    std::set<int> numbers;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        if (!headed) {
            if (line != "rules " + path.stem().string())
                fail("the first line is \"rules " + path.stem().string() + "\"");
            headed = true;
            continue;
        }
        if (line.rfind("gate ", 0) == 0) {
            const std::string what(tool::trim(line.substr(5)));
            if (what.rfind("rules ", 0) == 0) {
                const std::string run(tool::trim(what.substr(6)));
                const std::size_t dash = run.find('-');
                if (dash == std::string::npos) fail("expected \"gate rules first-last\"");
                rules.gate_first = number_field({false, run.substr(0, dash)}, "rule", 1, MAX_RULE);
                rules.gate_last =
                    number_field({false, run.substr(dash + 1)}, "rule", rules.gate_first, MAX_RULE);
            } else if (what.rfind("list ", 0) == 0) {
                rules.gate_list = std::string(tool::trim(what.substr(5)));
                if (word_tables.count(rules.gate_list) == 0)
                    fail("no word table \"" + rules.gate_list + "\" in this folder");
            } else if (what.rfind("types ", 0) == 0) {
                bool any = false;
                rules.gate_rows = read_types(std::string(tool::trim(what.substr(6))), names, any);
                if (any) fail("the gate names its types");
            } else {
                fail("a gate line is \"gate rules\", \"gate list\" or \"gate types\"");
            }
            continue;
        }
        const std::vector<std::string> fields = split_on(line, '|');
        if (fields.size() != 4) fail("expected four fields separated by \"|\"");
        RuleLine r;
        r.number = number_field({false, fields[0]}, "rule number", 1, MAX_RULE);
        if (!rules.lines.empty() && r.number < rules.lines.back().number)
            fail("rule " + fields[0] + " after rule " + std::to_string(rules.lines.back().number));
        r.rows = read_types(fields[1], names, r.any_type);
        read_lemmas(fields[2], r, word_tables);
        r.targets = read_targets(fields[3]);
        numbers.insert(r.number);
        rules.lines.push_back(std::move(r));
    }
    g_line = 1;
    if (!headed) fail("no \"rules\" line");
    if (rules.gate_last < 0 || rules.gate_list.empty() || rules.gate_rows.empty())
        fail("the gate needs its \"gate rules\", \"gate list\" and \"gate types\" lines");
    for (int n = 1; n <= MAX_RULE; ++n)
        if (numbers.count(n) == 0) fail("rule " + std::to_string(n) + " has no line");
    return rules;
}

std::string mask_source(const std::set<int>& rows) {
    std::array<std::uint64_t, MASK_ROWS / 64> mask{};
    for (const int r : rows) mask[static_cast<std::size_t>(r) / 64] |= std::uint64_t{1} << (r % 64);
    std::ostringstream out;
    out << "{{";
    for (std::size_t i = 0; i < mask.size(); ++i)
        out << (i ? ", " : "") << "0x" << std::hex << mask[i] << std::dec << "u";
    out << "}}";
    return out.str();
}

std::string stress_rules_source(const StressRules& rules) {
    std::ostringstream out;
    out << head("data/builtin/tables/" + rules.file) << "namespace stress_shift_data {\n\n";
    std::ostringstream lines;
    std::size_t target_at = 0;
    std::ostringstream targets;
    for (std::size_t i = 0; i < rules.lines.size(); ++i) {
        const RuleLine& r = rules.lines[i];
        const std::string words = "words" + std::to_string(i);
        if (!r.words.empty()) {
            out << "inline constexpr const char* " << words << "[] = {";
            for (const std::string& w : r.words) out << literal(w) << ", ";
            out << "};\n";
        }
        for (const RuleTarget& t : r.targets) {
            targets << "    {" << t.first << ", " << t.last << ", " << t.from_end << ", ";
            if (t.box.empty())
                targets << "nullptr";
            else
                targets << "u" << literal(t.box);
            targets << "},\n";
        }
        const char* kind = r.lemmas == "any"     ? "any"
                           : r.lemmas == "words" ? "words"
                           : r.lemmas == "list"  ? "list"
                           : r.lemmas == "ends"  ? "ends_consonant_or_j"
                                                 : "contains";
        lines << "    {.number = " << r.number << std::boolalpha
              << ", .gated = " << (r.number >= rules.gate_first && r.number <= rules.gate_last)
              << ", .any_type = " << r.any_type << ", .types = " << mask_source(r.rows)
              << ", .lemmas = shift_lemmas::" << kind;
        if (!r.words.empty()) lines << ", .words = " << words;
        if (!r.list.empty()) lines << ", .list = " << r.list;
        lines << ", .targets = std::span<const shift_target>(targets + " << target_at << ", "
              << r.targets.size() << ")},\n";
        target_at += r.targets.size();
    }
    out << "\ninline constexpr shift_target targets[] = {\n" << targets.str() << "};\n\n";
    out << "inline const shift_rule rules[] = {\n" << lines.str() << "};\n\n";
    out << "inline const shift_gate gate = {.list = " << rules.gate_list
        << ", .types = " << mask_source(rules.gate_rows) << "};\n";
    out << "\n}  // namespace stress_shift_data\n";
    return out.str();
}

// Whether a table file holds stress-shift rules: its first line says "rules".
bool is_rules_file(const fs::path& path) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    return table && !table->lines.empty() && table->lines.front().text.rfind("rules ", 0) == 0;
}

// ---- the separator-pattern categories of the punctuation phase ----
//
// tables/punctuation/separator_calls.txt gives the calls in their order, with the places of the
// small-letter and glued-dash reporters among them; separator_suggestions.txt the text each pattern
// prints after it. Both become separator_calls.inc, whose types
// engine/punctuation/separator_calls.h defines.

constexpr int SEPARATOR_CALLS = 125;
// The flags a conjunction of the missing-comma check can carry.
constexpr std::size_t MAX_COMMA_FLAGS = 6;
constexpr std::size_t MAX_SEPARATOR_PATTERN = 15;

struct SeparatorStep {
    std::string kind;  // call, small_letter_reporters or glued_dash_reporters
    std::u16string name;
    std::string pattern;  // Windows-1251
    std::string condition = "none";
};

std::vector<SeparatorStep> read_separator_calls(const fs::path& path) {
    static const std::map<std::string, std::string> conditions = {
        {"gl_fg_subtitle", "no_fg_subtitle"},
        {"frame_numbered", "not_frame_numbered"},
        {"subtitle_layout", "not_subtitle_layout"},
        {"gl_NOVEL_MODE", "no_novel_mode"},
    };
    static const std::map<std::string, std::string> reporters = {
        {"small_letters", "small_letter_reporters"},
        {"glued_dashes", "glued_dash_reporters"},
    };
    g_file = path.string();
    g_line = 0;
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) fail("cannot open");
    std::vector<SeparatorStep> steps;
    std::set<std::string> places;
    int calls = 0;
    for (const auto& [number, line] : table->lines) {
        g_line = number;
        const std::vector<Field> f = split_fields(line, Quoted::bytes);
        if (!f[0].quoted) {
            if (f[0].text != "reporters" || f.size() != 2 || f[1].quoted ||
                !reporters.contains(f[1].text))
                fail("expected \"reporters small_letters\" or \"reporters glued_dashes\"");
            if (!places.insert(f[1].text).second)
                fail("the " + f[1].text + " reporters have their place already");
            SeparatorStep place;
            place.kind = reporters.at(f[1].text);
            steps.push_back(std::move(place));
            continue;
        }
        if (f.size() != 2 && f.size() != 4)
            fail("expected \"\\\"name\\\" \\\"pattern\\\"\" and at most \"unless condition\"");
        if (f[0].text.empty()) fail("an empty category name");
        SeparatorStep step;
        step.kind = "call";
        step.name = cp1251_to_utf16(f[0].text);  // the heading is printed in UTF-16
        step.pattern = quoted_field(f, 1, "pattern").text;
        if (step.pattern.empty() || step.pattern.size() > MAX_SEPARATOR_PATTERN)
            fail("the pattern has " + std::to_string(step.pattern.size()) +
                 " bytes; a pattern has 1 to " + std::to_string(MAX_SEPARATOR_PATTERN));
        if (f.size() == 4) {
            if (f[2].quoted || f[2].text != "unless" || f[3].quoted ||
                !conditions.contains(f[3].text))
                fail(
                    "expected \"unless\" and gl_fg_subtitle, frame_numbered, subtitle_layout or "
                    "gl_NOVEL_MODE");
            step.condition = conditions.at(f[3].text);
        }
        if (++calls > SEPARATOR_CALLS)
            fail("a call beyond the " + std::to_string(SEPARATOR_CALLS) + " calls");
        steps.push_back(std::move(step));
    }
    g_line = table->last_line;
    if (calls != SEPARATOR_CALLS)
        fail("the table holds " + std::to_string(calls) + " calls, not " +
             std::to_string(SEPARATOR_CALLS));
    for (const auto& reporter : reporters)
        if (!places.contains(reporter.first))
            fail("no place for the " + reporter.first + " reporters");
    return steps;
}

// The suggestions, in file order: each for the pattern of a call, and each pattern once.
std::vector<std::pair<std::string, std::string>> read_separator_suggestions(
    const fs::path& path, const std::vector<SeparatorStep>& steps) {
    std::set<std::string> called;
    for (const SeparatorStep& s : steps)
        if (s.kind == "call") called.insert(s.pattern);
    std::vector<std::pair<std::string, std::string>> rows;
    std::map<std::string, int> seen;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line, Quoted::bytes);
        if (f.size() != 2 || !f[0].quoted || !f[1].quoted)
            fail("expected \"\\\"pattern\\\" \\\"suggestion\\\"\"");
        if (!called.contains(f[0].text)) fail("\"" + f[0].text + "\" is the pattern of no call");
        if (const auto [at, added] = seen.emplace(f[0].text, number); !added)
            fail("the pattern stands on line " + std::to_string(at->second) + " too");
        if (f[1].text.empty()) fail("an empty suggestion: leave the pattern out");
        rows.emplace_back(f[0].text, f[1].text);
    }
    return rows;
}

std::string separator_calls_source(const fs::path& folder) {
    const std::vector<SeparatorStep> steps = read_separator_calls(folder / "separator_calls.txt");
    const std::vector<std::pair<std::string, std::string>> suggestions =
        read_separator_suggestions(folder / "separator_suggestions.txt", steps);
    std::ostringstream out;
    out << head("data/builtin/tables/punctuation/separator_calls.txt, separator_suggestions.txt");
    out << "inline constexpr int gl_separator_call_ct = " << SEPARATOR_CALLS << ";\n\n";
    out << "inline constexpr std::array<separator_step, " << steps.size()
        << "> gl_separator_steps = {{\n";
    for (const SeparatorStep& s : steps)
        out << "    {separator_step_kind::" << s.kind << ", " << tool::utf16_literal(s.name) << ", "
            << literal(s.pattern) << ", separator_condition::" << s.condition << "},\n";
    out << "}};\n\ninline constexpr std::array<separator_suggestion, " << suggestions.size()
        << "> gl_separator_suggestions = {{\n";
    for (const auto& [pattern, text] : suggestions)
        out << "    {" << literal(pattern) << ", " << literal(text) << "},\n";
    out << "}};\n";
    return out.str();
}

// ---- the noun pairs of the consecutive-noun check ----
//
// tables/punctuation/noun_pairs.txt gives the pairs of nouns written right without a comma: each
// side a list of forms and a list of lemmas. They become noun_pairs.inc, whose types
// engine/punctuation/noun_pairs.h defines.

struct NounPairSide {
    std::vector<std::string> forms;   // Windows-1251
    std::vector<std::string> lemmas;  // Windows-1251
};

// "form A, B; lemma C" into its forms and lemmas.
NounPairSide noun_pair_side(std::string_view text) {
    NounPairSide side;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t semicolon = std::min(text.find(';', from), text.size());
        const std::string_view cell = tool::trim(text.substr(from, semicolon - from));
        from = semicolon + 1;
        const std::size_t blank = std::min(cell.find(' '), cell.size());
        const std::string tag(cell.substr(0, blank));
        if (tag != "form" && tag != "lemma")
            fail("the cell \"" + std::string(cell) + "\" is neither \"form\" nor \"lemma\"");
        std::vector<std::string>& words = tag == "form" ? side.forms : side.lemmas;
        const std::string_view list = cell.substr(blank);
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t comma = std::min(list.find(',', at), list.size());
            const std::string_view w = tool::trim(list.substr(at, comma - at));
            at = comma + 1;
            if (w.empty()) fail("an empty word in the cell \"" + std::string(cell) + "\"");
            words.push_back(to_cp1251(std::string(w)));
        }
    }
    return side;
}

std::string noun_pairs_source(const fs::path& path) {
    std::vector<std::pair<NounPairSide, NounPairSide>> pairs;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos || line.find('|', bar + 1) != std::string::npos)
            fail("expected \"FIRST | SECOND\"");
        const std::string_view text = line;
        pairs.emplace_back(noun_pair_side(text.substr(0, bar)),
                           noun_pair_side(text.substr(bar + 1)));
    }
    g_line = 0;
    std::ostringstream words;
    std::ostringstream rows;
    std::size_t total = 0;
    const auto range = [&](const std::vector<std::string>& list) {
        for (const std::string& w : list) words << "    " << literal(w) << ",\n";
        std::string out = "{" + std::to_string(total) + ", " + std::to_string(list.size()) + "}";
        total += list.size();
        return out;
    };
    for (const auto& [first, second] : pairs) {
        rows << "    {{" << range(first.forms) << ", " << range(first.lemmas) << "}, {";
        rows << range(second.forms) << ", " << range(second.lemmas) << "}},\n";
    }
    std::ostringstream out;
    out << head("data/builtin/tables/punctuation/noun_pairs.txt");
    out << "inline constexpr std::array<std::string_view, " << total
        << "> gl_noun_pair_words = {{\n"
        << words.str() << "}};\n\n";
    out << "inline constexpr std::array<noun_pair, " << pairs.size() << "> gl_noun_pairs = {{\n"
        << rows.str() << "}};\n";
    return out.str();
}

// ---- the conjunctions of the missing-comma check ----
//
// tables/punctuation/comma_walks.txt gives the named word lists, the conjunctions of one to four
// words with their groups and flags, and the relative constructions; they become comma_walks.inc,
// whose types engine/punctuation/comma_walks.h defines.

struct CommaConjunction {
    std::vector<std::string> words;  // Windows-1251; "*" any word
    std::string group;               // one-word conjunctions: the group ("" for "-")
    std::vector<std::string> flags;  // list names
    int line = 0;
};

// The lists the walks read by name besides the groups' and the flags' lists.
const std::vector<std::string> COMMA_WALK_LISTS = {"before-two",
                                                   "before-listed",
                                                   "before-listed-any",
                                                   "before-three",
                                                   "before-three-general",
                                                   "before-four",
                                                   "H",
                                                   "G-free"};

std::string comma_walks_source(const fs::path& path) {
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;  // in file order
    std::map<std::string, std::size_t> list_at;
    std::vector<CommaConjunction> conjunctions;
    std::vector<std::vector<std::string>> relatives;
    const std::map<std::string, std::size_t> lengths = {
        {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        const std::vector<Field> f = split_fields(line);
        for (const Field& one : f)
            if (one.quoted) fail("the words of this table are bare, not quoted");
        const std::string& kind = f[0].text;
        if (kind == "list") {
            if (f.size() < 2) fail("expected \"list NAME WORD ...\"");
            auto [at, added] = list_at.emplace(f[1].text, lists.size());
            if (added) lists.emplace_back(f[1].text, std::vector<std::string>());
            std::vector<std::string>& words = lists[at->second].second;
            for (std::size_t i = 2; i < f.size(); ++i) {
                const std::string w = to_cp1251(f[i].text);
                for (const std::string& had : words)
                    if (!less_nocase(had, w) && !less_nocase(w, had))
                        fail("\"" + f[i].text + "\" stands twice in the list " + f[1].text);
                words.push_back(w);
            }
        } else if (kind == "relative") {
            if (f.size() != 4 && f.size() != 5) fail("a relative construction has 3 or 4 words");
            std::vector<std::string> words;
            for (std::size_t i = 1; i < f.size(); ++i) words.push_back(to_cp1251(f[i].text));
            relatives.push_back(std::move(words));
        } else if (kind == "one") {
            if (f.size() < 3) fail("expected \"one GROUP WORD ...\"");
            for (std::size_t i = 2; i < f.size(); ++i) {
                CommaConjunction c;
                c.words = {to_cp1251(f[i].text)};
                c.group = f[1].text == "-" ? "" : f[1].text;
                c.line = number;
                conjunctions.push_back(std::move(c));
            }
        } else if (lengths.contains(kind)) {
            const std::size_t n = lengths.at(kind);
            if (f.size() < n + 1) fail("a " + kind + "-word conjunction needs its words");
            CommaConjunction c;
            for (std::size_t i = 1; i <= n; ++i) c.words.push_back(to_cp1251(f[i].text));
            for (std::size_t i = n + 1; i < f.size(); ++i) c.flags.push_back(f[i].text);
            c.line = number;
            conjunctions.push_back(std::move(c));
        } else {
            fail("expected a line of list, one, two, three, four or relative");
        }
    }
    for (const CommaConjunction& c : conjunctions) {
        g_line = c.line;
        if (c.words.size() == 1 && !list_at.contains("except-" + c.group))
            fail("the group " + (c.group.empty() ? std::string("-") : c.group) +
                 " has no list except-" + c.group);
        for (const std::string& flag : c.flags)
            if (!list_at.contains(flag)) fail("the flag " + flag + " names no list");
    }
    g_line = 0;
    for (const std::string& name : COMMA_WALK_LISTS)
        if (!list_at.contains(name)) fail("the walks read a list " + name + ", which is missing");
    for (const auto& r : relatives)
        for (const std::string& w : r)
            if (w.empty()) fail("an empty word in a relative construction");

    // The words of every list one after another, the lists as ranges of them.
    std::ostringstream words;
    std::ostringstream ranges;
    std::size_t total = 0;
    for (const auto& [name, list] : lists) {
        ranges << "    {" << literal(name) << ", " << total << ", " << list.size() << "},\n";
        for (const std::string& w : list) words << "    " << literal(w) << ",\n";
        total += list.size();
    }
    std::ostringstream out;
    out << head("data/builtin/tables/punctuation/comma_walks.txt");
    out << "inline constexpr std::array<std::string_view, " << total << "> gl_comma_words = {{\n"
        << words.str() << "}};\n\n";
    out << "inline constexpr std::array<comma_list, " << lists.size() << "> gl_comma_lists = {{\n"
        << ranges.str() << "}};\n\n";
    out << "inline constexpr std::array<comma_conjunction, " << conjunctions.size()
        << "> gl_comma_conjunctions = {{\n";
    for (const CommaConjunction& c : conjunctions) {
        out << "    {" << c.words.size() << ", {{";
        for (std::size_t i = 0; i < 4; ++i)
            out << (i ? ", " : "") << literal(i < c.words.size() ? c.words[i] : "");
        out << "}}, " << literal(c.group) << ", {{";
        for (std::size_t i = 0; i < MAX_COMMA_FLAGS; ++i)
            out << (i ? ", " : "") << literal(i < c.flags.size() ? c.flags[i] : "");
        out << "}}},\n";
        if (c.flags.size() > MAX_COMMA_FLAGS) fail("more than six flags");
    }
    out << "}};\n\ninline constexpr std::array<comma_relative, " << relatives.size()
        << "> gl_comma_relatives = {{\n";
    for (const auto& r : relatives) {
        out << "    {" << r.size() << ", {{";
        for (std::size_t i = 0; i < 4; ++i)
            out << (i ? ", " : "") << literal(i < r.size() ? r[i] : "");
        out << "}}},\n";
    }
    out << "}};\n";
    return out.str();
}

// ---- the English tables of the speller ----
//
// tables/english/ holds tables of their own shapes; each becomes one constexpr array (or two) in
// english_tables.inc, whose element types speller/english_tables.h defines.

// The directive lines and the entry lines of one English table, with the "table" and "size"
// directives read and checked.
struct EnglishTable {
    std::string name;
    int size = -1;
    int size_line = 0;
    std::vector<std::pair<int, std::vector<Field>>> lines;  // every other line, with its number
};

EnglishTable read_english_table(const fs::path& path) {
    EnglishTable t;
    for (const auto& [number, line] : read_lines(path)) {
        g_line = number;
        std::vector<Field> f = split_fields(line);
        if (!f[0].quoted && f[0].text == "table") {
            if (f.size() != 2 || f[1].quoted || f[1].text != path.stem().string())
                fail("expected \"table " + path.stem().string() + "\"");
            t.name = f[1].text;
        } else if (!f[0].quoted && f[0].text == "size") {
            if (f.size() != 2) fail("expected \"size value\"");
            t.size = number_field(f[1], "size", 1, 10'000);
            t.size_line = number;
        } else {
            if (t.name.empty() || t.size < 0) fail("\"table\" and \"size\" come first");
            t.lines.emplace_back(number, std::move(f));
        }
    }
    g_line = 0;
    if (t.name.empty() || t.size < 0) fail("no \"table\" or \"size\" line");
    return t;
}

void check_count(const EnglishTable& t, std::size_t n, const char* what) {
    g_line = t.size_line;
    if (static_cast<int>(n) != t.size)
        fail("the table holds " + std::to_string(n) + " " + what + ", not " +
             std::to_string(t.size));
}

// Only small Latin letters: the tables are compared with words without regard to case.
void check_latin(const std::string& text) {
    if (text.empty() || text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        fail("\"" + text + "\" is not a word of small Latin letters");
}

// The suffixes of the suffix analysis in their groups.
std::string english_suffixes(const fs::path& path) {
    static const std::set<std::string> attempts = {
        "strip",  "e",   "y",         "ion",     "ity", "ian",        "ial",
        "y-only", "eds", "first-two", "ion-any", "ia",  "e-for-last", "et"};
    static const std::set<std::string> conditions = {"not-after-sibilant", "after-sibilant",
                                                     "not-after-bl"};
    const EnglishTable t = read_english_table(path);
    std::ostringstream groups, suffixes;
    std::set<std::string> seen;
    int group_ct = 0, groups_wanted = -1, groups_line = 0, length = 0, in_group = 0;
    int suffix_ct = 0;
    std::string group_head;
    const auto close_group = [&] {
        if (group_ct == 0) return;
        if (in_group == 0) fail("a group without suffixes");
        groups << group_head << suffix_ct - in_group << ", " << in_group << "},\n";
    };
    auto enum_name = [](std::string s) {
        std::replace(s.begin(), s.end(), '-', '_');
        return s;
    };
    for (const auto& [number, f] : t.lines) {
        g_line = number;
        if (!f[0].quoted && f[0].text == "groups") {
            if (f.size() != 2) fail("expected \"groups value\"");
            groups_wanted = number_field(f[1], "groups", 1, 1000);
            groups_line = number;
            continue;
        }
        if (!f[0].quoted && f[0].text == "group") {
            close_group();
            if (f.size() < 3 || f.size() > 9) fail("expected \"group LENGTH ATTEMPT...\" (1 to 7)");
            const int k = number_field(f[1], "length", 1, 10);
            if (k < length) fail("the groups go from the shortest suffixes to the longest");
            length = k;
            std::string list;
            for (std::size_t i = 2; i < f.size(); ++i) {
                if (f[i].quoted || !attempts.contains(f[i].text))
                    fail("unknown attempt \"" + f[i].text + "\"");
                list += (i > 2 ? ", en_attempt::" : "en_attempt::") + enum_name(f[i].text);
            }
            group_head = "    {" + std::to_string(k) + ", " + std::to_string(f.size() - 2) + ", {" +
                         list + "}, ";
            ++group_ct;
            in_group = 0;
            continue;
        }
        if (!f[0].quoted) fail("unknown directive \"" + f[0].text + "\"");
        if (group_ct == 0) fail("a suffix before the first \"group\" line");
        if (f.size() > 2) fail("expected a quoted suffix and at most one condition");
        const std::string& text = f[0].text;
        check_latin(text);
        if (static_cast<int>(text.size()) != length)
            fail("\"" + text + "\" has " + std::to_string(text.size()) +
                 " letters in a group of length " + std::to_string(length));
        if (!seen.insert(text).second) fail("duplicate suffix \"" + text + "\"");
        std::string condition = "none";
        if (f.size() == 2) {
            if (f[1].quoted || !conditions.contains(f[1].text))
                fail("unknown condition \"" + f[1].text + "\"");
            condition = enum_name(f[1].text);
        }
        suffixes << "    {" << literal(text) << ", en_condition::" << condition << "},\n";
        ++suffix_ct;
        ++in_group;
    }
    close_group();
    check_count(t, static_cast<std::size_t>(suffix_ct), "suffixes");
    g_line = groups_line;
    if (groups_wanted != group_ct)
        fail("the table holds " + std::to_string(group_ct) + " groups, not " +
             std::to_string(groups_wanted));
    return "inline constexpr std::array<en_suffix, " + std::to_string(suffix_ct) + "> " + t.name +
           " = {{\n" + suffixes.str() + "}};\ninline constexpr std::array<en_suffix_group, " +
           std::to_string(group_ct) + "> " + t.name + "_groups = {{\n" + groups.str() + "}};\n";
}

// A table of quoted words of small Latin letters, each of `lo` to `hi` letters, the lengths never
// falling.
std::string english_words(const fs::path& path, std::size_t lo, std::size_t hi) {
    const EnglishTable t = read_english_table(path);
    std::ostringstream out;
    std::set<std::string> seen;
    std::size_t length = 0;
    for (const auto& [number, f] : t.lines) {
        g_line = number;
        if (f.size() != 1 || !f[0].quoted) fail("expected one quoted word");
        const std::string& w = f[0].text;
        check_latin(w);
        if (w.size() < lo || w.size() > hi)
            fail("\"" + w + "\" is not of " + std::to_string(lo) + " to " + std::to_string(hi) +
                 " letters");
        if (w.size() < length) fail("the words go from the shortest to the longest");
        length = w.size();
        if (!seen.insert(w).second) fail("duplicate word \"" + w + "\"");
        out << "    " << literal(w) << ",\n";
    }
    check_count(t, seen.size(), "words");
    return "inline constexpr std::array<std::string_view, " + std::to_string(seen.size()) + "> " +
           t.name + " = {{\n" + out.str() + "}};\n";
}

// The ending pairs of one changed letter, each written both ways.
std::string english_ending_swaps(const fs::path& path) {
    const EnglishTable t = read_english_table(path);
    std::ostringstream out;
    std::set<std::pair<std::string, std::string>> seen;
    int place = 0, longer = 0, entries = 0;
    for (const auto& [number, f] : t.lines) {
        g_line = number;
        if (!f[0].quoted && f[0].text == "place") {
            if (f.size() != 3) fail("expected \"place N LONGER\"");
            const int p = number_field(f[1], "place", 1, 20);
            if (p <= place) fail("the places go from the last letter backwards");
            place = p;
            longer = number_field(f[2], "word length", 0, 60);
            continue;
        }
        if (!f[0].quoted) fail("unknown directive \"" + f[0].text + "\"");
        if (place == 0) fail("a pair before the first \"place\" line");
        if (f.size() < 2 || f.size() > 3 || !f[1].quoted)
            fail("expected two quoted endings and at most \"after-sibilant\"");
        const bool sibilant = f.size() == 3;
        if (sibilant && (f[2].quoted || f[2].text != "after-sibilant"))
            fail("unknown condition \"" + f[2].text + "\"");
        const std::string& a = f[0].text;
        const std::string& b = f[1].text;
        check_latin(a);
        check_latin(b);
        std::size_t differ = 0, at = 0;
        for (std::size_t i = 0; i < a.size() && a.size() == b.size(); ++i)
            if (a[i] != b[i]) {
                ++differ;
                at = a.size() - i;
            }
        if (a.size() != b.size() || differ != 1 || static_cast<int>(at) != place)
            fail("\"" + a + "\" and \"" + b + "\" do not differ in just the letter " +
                 std::to_string(place) + " from the end");
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            if (!seen.insert({from, to}).second)
                fail("duplicate pair \"" + from + "\" \"" + to + "\"");
            out << "    {" << place << ", " << longer << ", " << literal(from) << ", "
                << literal(to) << ", " << (sibilant ? "true" : "false") << "},\n";
        }
        ++entries;
    }
    check_count(t, static_cast<std::size_t>(entries), "pairs");
    return "inline constexpr std::array<en_ending_swap, " + std::to_string(seen.size()) + "> " +
           t.name + " = {{\n" + out.str() + "}};\n";
}

// The word sets: lists of m_glob with their labels.
std::string english_sets(const fs::path& path, const std::vector<MRow>& m) {
    const EnglishTable t = read_english_table(path);
    std::ostringstream out;
    std::set<std::string> seen;
    for (const auto& [number, f] : t.lines) {
        g_line = number;
        if (f.size() != 3 || !f[0].quoted || !f[1].quoted || f[2].quoted ||
            (f[2].text != "any" && f[2].text != "capitalised"))
            fail("expected \"list\" \"label\" any|capitalised");
        const std::string& list = f[0].text;
        const auto row =
            std::find_if(m.begin(), m.end(), [&list](const MRow& r) { return r.name == list; });
        if (row == m.end()) fail("\"" + f[0].text + "\" is no list of m_glob.txt");
        if (!seen.insert(f[0].text).second) fail("duplicate list \"" + f[0].text + "\"");
        if (f[1].text.empty()) fail("an empty label");
        out << "    {" << (row - m.begin()) << ", " << literal(f[1].text) << ", "
            << (f[2].text == "capitalised" ? "true" : "false") << "},\n";
    }
    check_count(t, seen.size(), "sets");
    return "inline constexpr std::array<en_word_set, " + std::to_string(seen.size()) + "> " +
           t.name + " = {{\n" + out.str() + "}};\n";
}

std::string english_tables_source(const fs::path& folder, const std::vector<MRow>& m) {
    return head("data/builtin/tables/english/*.txt") +
           english_suffixes(folder / "gl_en_suffixes.txt") + '\n' +
           english_words(folder / "gl_en_prefixes.txt", 2, 7) + '\n' +
           english_words(folder / "gl_en_common_two.txt", 2, 2) + '\n' +
           english_ending_swaps(folder / "gl_en_ending_swaps.txt") + '\n' +
           english_sets(folder / "gl_en_sets.txt", m);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5)
        return tool::usage(
            "gen_tables <data/builtin folder> <output folder> [<paradigms.txt> [<lemmas.txt>]]");
    const fs::path in = argv[1];
    const fs::path out = argv[2];
    if (argc >= 4) g_paradigm_table = argv[3];
    if (argc == 5) g_lemma_list = argv[4];

    const std::vector<BRow> b = read_b_glob(in / "b_glob.txt");
    const std::vector<MRow> m = read_m_glob(in / "m_glob.txt");
    const std::vector<CRow> c = read_c_glob(in / "c_glob.txt");
    const std::vector<CsArray> cs = read_cs_glob(in / "cs_glob.txt");
    const auto bulk = read_cs_bulk(in / "cs_glob_bulk.txt");
    const Options options = read_options(in / "options.txt");
    const std::vector<CopyRow> copies = read_option_copies(in / "option_copies.txt", options);
    const std::string messages = messages_source(in / "messages.txt");

    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(in / "tables"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<Table> tables;
    std::set<std::string> globals;
    std::vector<fs::path> rule_files;
    for (const fs::path& file : files) {
        if (is_rules_file(file)) {
            rule_files.push_back(file);
            continue;
        }
        tables.push_back(read_table(file));
        const Table& t = tables.back();
        for (const std::string& name : {t.name, t.count, t.top})
            if (!name.empty() && !globals.insert(name).second)
                fail("the name " + name + " is taken by another table");
    }
    if (tables.empty()) {
        g_file = (in / "tables").string();
        fail("no tables");
    }
    // The stress-shift rules name paradigm rows, so they need the paradigm table's names.
    if (!rule_files.empty() && argc < 4) {
        g_file = rule_files.front().string();
        g_line = 1;
        fail("stress-shift rules need the paradigm table: gen_tables <in> <out> <paradigms.txt>");
    }
    if (rule_files.size() > 1) {
        g_file = rule_files.back().string();
        g_line = 1;
        fail("a second file of stress-shift rules");
    }
    const std::string packed = packed_source(in / "packed_lists.txt", in, b);

    std::error_code error;
    fs::create_directories(out, error);
    write_output(out / "store_descriptors.inc", descriptors_source(b, m, c, cs, bulk));
    write_output(out / "store_list_numbers.inc", list_numbers_source(b, m));
    write_output(out / "builtin_packed.inc", packed);
    write_output(out / "option_numbers.inc", option_numbers_source(options));
    write_output(out / "option_table.inc", option_table_source(options));
    const CopySources copy_sources = option_copies_sources(copies);
    write_output(out / "option_copies_decl.inc", copy_sources.decl);
    write_output(out / "option_copies_state.inc", copy_sources.state);
    write_output(out / "option_copies_table.inc", copy_sources.table);
    write_output(out / "messages_table.inc", messages);
    const TableSources sources = table_sources(tables);
    write_output(out / "builtin_tables_decl.inc", sources.decl);
    write_output(out / "builtin_tables_given.inc", sources.given);
    write_output(out / "builtin_tables_state.inc", sources.state);
    write_output(out / "builtin_tables_registry.inc", sources.registry);
    write_output(out / "english_tables.inc", english_tables_source(in / "tables" / "english", m));
    write_output(out / "separator_calls.inc",
                 separator_calls_source(in / "tables" / "punctuation"));
    write_output(out / "comma_walks.inc",
                 comma_walks_source(in / "tables" / "punctuation" / "comma_walks.txt"));
    write_output(out / "noun_pairs.inc",
                 noun_pairs_source(in / "tables" / "punctuation" / "noun_pairs.txt"));

    if (!rule_files.empty()) {
        const std::vector<std::string> names = read_paradigm_names(argv[3]);
        std::set<std::string> word_tables;
        for (const Table& t : tables)
            if (t.kind == Kind::words) word_tables.insert(t.name);
        write_output(out / "stress_shift_rules.inc", stress_rules_source(read_stress_rules(
                                                         rule_files.front(), names, word_tables)));
    }
    return 0;
}
