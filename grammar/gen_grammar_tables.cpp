// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/gen_grammar_tables.cpp: turns the readable rule and word tables of data/grammar/ into
// C++. Usage: gen_grammar_tables <data/grammar folder> <output folder>. It writes
// forbidden_imperative.inc and grammar_words.inc, and stops with the file, line and reason at the
// first line it cannot take, so that a malformed pattern never reaches the program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/generated_code.h"
#include "foundation/base/encoding.h"
#include "foundation/text/token_patterns.h"

namespace {

struct line_error {
    std::string reason;
};

// One line (continuation lines joined) cut into words and quoted strings.
struct item {
    std::string text;
    bool quoted = false;
};

struct source_line {
    int number = 0;
    std::vector<item> items;
};

[[noreturn]] void die(const std::filesystem::path& file, int line, const std::string& reason) {
    std::fprintf(stderr, "%s:%d: %s\n", file.string().c_str(), line, reason.c_str());
    std::exit(1);
}

std::vector<item> split_items(const std::string& text) {
    std::vector<item> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            item it{"", true};
            ++i;
            for (;;) {
                if (i >= text.size()) throw line_error{"a quoted text is not closed"};
                if (text[i] == '"') break;
                if (text[i] == '\\') {
                    if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
                        throw line_error{"unknown escape"};
                    ++i;
                }
                it.text += text[i++];
            }
            ++i;
            out.push_back(std::move(it));
            continue;
        }
        item it;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') it.text += text[i++];
        out.push_back(std::move(it));
    }
    return out;
}

std::vector<source_line> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) die(file, 0, "cannot open");
    std::vector<source_line> out;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        try {
            std::vector<item> items = split_items(text);
            if (items.empty()) continue;
            if (text[0] == ' ' || text[0] == '\t') {
                if (out.empty()) die(file, number, "a continuation line with no line before");
                for (item& it : items) out.back().items.push_back(std::move(it));
            } else {
                out.push_back({number, std::move(items)});
            }
        } catch (const line_error& e) {
            die(file, number, e.reason);
        }
    }
    return out;
}

// The pattern in Windows-1251, or the reason it cannot be one.
std::string pattern_of(const item& it) {
    if (!it.quoted) throw line_error{"a pattern must be quoted: " + it.text};
    const std::string cp = utf8_to_cp1251(it.text);
    if (cp1251_to_utf8(cp) != it.text)
        throw line_error{"a character outside Windows-1251 in " + it.text};
    const pattern_fault f = check_token_pattern(cp);
    if (f.kind != PatternFault::none)
        throw line_error{std::string("bad pattern (") + tool::pattern_fault_name(f.kind) +
                         "): " + it.text};
    return cp;
}

std::string word_of(const item& it) {
    if (!it.quoted) throw line_error{"a word must be quoted: " + it.text};
    if (it.text.empty() || it.text.find_first_of(" |,") != std::string::npos)
        throw line_error{"not a single word: \"" + it.text + "\""};
    const std::string cp = utf8_to_cp1251(it.text);
    if (cp1251_to_utf8(cp) != it.text)
        throw line_error{"a character outside Windows-1251 in " + it.text};
    return cp;
}

int to_int(const std::string& s) {
    const std::optional<int> v = tool::whole_number(s);
    if (!v) throw line_error{"not a number: " + s};
    return *v;
}

// ---- forbidden_imperative ----

struct test_row {
    int at = 0;
    bool three = true;
    std::string pattern;
};

struct rule_row {
    std::string id;
    std::size_t block = 0;
    test_row test;
    int unless = 0;  // 0 none, 1 any, 2 all
    std::size_t first = 0, count = 0;
};

struct block_row {
    std::string name;
    bool guarded = false;
    test_row guard;
    bool has_skip = false;
    test_row skip;
    std::size_t skip_first = 0, skip_count = 0;
};

class imperative_reader {
public:
    void read(const std::vector<source_line>& lines, const std::filesystem::path& file) {
        for (const source_line& l : lines) {
            try {
                take(l.items);
            } catch (const line_error& e) {
                die(file, l.number, e.reason);
            }
        }
        if (rules_.empty()) die(file, 0, "no rules");
    }

    void write(std::ostream& out) const {
        out << "// generated from data/grammar/forbidden_imperative.txt; do not edit\n";
        out << "inline constexpr imperative_test imperative_exception_tests[] = {\n";
        for (const test_row& t : exceptions_) out << "    " << test_text(t) << ",\n";
        if (exceptions_.empty()) out << "    {0, false, nullptr},\n";
        out << "};\n";
        out << "inline constexpr imperative_block imperative_blocks[] = {\n";
        for (const block_row& b : blocks_)
            out << "    {" << tool::cpp_literal(b.name) << ", " << (b.guarded ? "true" : "false")
                << ", " << test_text(b.guard) << ", " << (b.has_skip ? "true" : "false") << ", "
                << test_text(b.skip) << ", " << b.skip_first << ", " << b.skip_count << "},\n";
        out << "};\n";
        out << "inline constexpr imperative_rule imperative_rules[] = {\n";
        for (const rule_row& r : rules_)
            out << "    {" << tool::cpp_literal(r.id) << ", " << r.block << ", "
                << test_text(r.test) << ", " << r.unless << ", " << r.first << ", " << r.count
                << "},\n";
        out << "};\n";
    }

private:
    static std::string test_text(const test_row& t) {
        if (t.pattern.empty()) return "{0, false, nullptr}";
        return "{" + std::to_string(t.at) + ", " + (t.three ? "true" : "false") + ", " +
               tool::cpp_literal(t.pattern) + "}";
    }

    // Reads "POSITION iz2|iz3 PATTERN" at items[i], expanding a group; moves i past it.
    std::vector<test_row> tests_at(const std::vector<item>& items, std::size_t& i) const {
        if (i + 3 > items.size()) throw line_error{"a test needs a position, a test and a pattern"};
        test_row t;
        t.at = to_int(items[i].text);
        if (t.at < -5 || t.at > 1) throw line_error{"a position out of -5..+1: " + items[i].text};
        if (items[i + 1].text == "iz2")
            t.three = false;
        else if (items[i + 1].text != "iz3")
            throw line_error{"iz2 or iz3 expected: " + items[i + 1].text};
        const item& p = items[i + 2];
        i += 3;
        if (!p.quoted && !p.text.empty() && p.text[0] == '@') {
            const auto g = groups_.find(p.text.substr(1));
            if (g == groups_.end()) throw line_error{"unknown group " + p.text};
            std::vector<test_row> out;
            for (const std::string& pattern : g->second) out.push_back({t.at, t.three, pattern});
            return out;
        }
        t.pattern = pattern_of(p);
        return {t};
    }

    static test_row single(std::vector<test_row> v) {
        if (v.size() != 1) throw line_error{"a group cannot stand here"};
        return v[0];
    }

    void take(const std::vector<item>& items) {
        const std::string& kind = items[0].text;
        if (kind == "group") {
            if (items.size() < 3) throw line_error{"a group needs a name and patterns"};
            std::vector<std::string>& g = groups_[items[1].text];
            if (!g.empty()) throw line_error{"group defined twice: " + items[1].text};
            for (std::size_t i = 2; i < items.size(); ++i) g.push_back(pattern_of(items[i]));
        } else if (kind == "block") {
            if (items.size() < 2) throw line_error{"a block needs a name"};
            block_row b;
            b.name = items[1].text;
            for (const block_row& other : blocks_)
                if (other.name == b.name) throw line_error{"block named twice: " + b.name};
            std::size_t i = 2;
            if (i < items.size() && items[i].text == "guard") {
                ++i;
                b.guarded = true;
                b.guard = single(tests_at(items, i));
            }
            if (i < items.size() && items[i].text == "skip-when") {
                ++i;
                b.has_skip = true;
                b.skip = single(tests_at(items, i));
                if (i >= items.size() || items[i].text != "and-any")
                    throw line_error{"a skip-when needs its and-any tests"};
                ++i;
                b.skip_first = exceptions_.size();
                while (i < items.size())
                    for (test_row& t : tests_at(items, i)) exceptions_.push_back(std::move(t));
                b.skip_count = exceptions_.size() - b.skip_first;
            }
            if (i != items.size()) throw line_error{"unexpected text: " + items[i].text};
            blocks_.push_back(std::move(b));
        } else if (kind == "rule") {
            if (blocks_.empty()) throw line_error{"a rule before the first block"};
            if (items.size() < 5) throw line_error{"a rule needs an id and a test"};
            std::size_t i = 2;
            const std::vector<test_row> tests = tests_at(items, i);
            rule_row r;
            r.id = items[1].text;
            for (const rule_row& other : rules_)
                if (other.id == r.id) throw line_error{"rule id twice: " + r.id};
            r.block = blocks_.size() - 1;
            if (i < items.size()) {
                if (items[i].text != "unless" || i + 1 >= items.size())
                    throw line_error{"\"unless any|all\" expected"};
                const std::string& how = items[i + 1].text;
                if (how == "any")
                    r.unless = 1;
                else if (how == "all")
                    r.unless = 2;
                else
                    throw line_error{"any or all expected: " + how};
                i += 2;
                r.first = exceptions_.size();
                while (i < items.size())
                    for (test_row& t : tests_at(items, i)) exceptions_.push_back(std::move(t));
                r.count = exceptions_.size() - r.first;
                if (r.count == 0) throw line_error{"an exception without tests"};
            }
            for (const test_row& t : tests) {
                rule_row copy = r;
                copy.test = t;
                rules_.push_back(std::move(copy));
            }
        } else {
            throw line_error{"unknown line kind: " + kind};
        }
    }

    std::map<std::string, std::vector<std::string>> groups_;
    std::vector<block_row> blocks_;
    std::vector<rule_row> rules_;
    std::vector<test_row> exceptions_;
};

// ---- word lists ----

void write_lists(const std::vector<source_line>& lines, const std::filesystem::path& file,
                 std::ostream& out) {
    out << "// generated from data/grammar/grammar_words.txt; do not edit\n";
    std::map<std::string, int> seen;
    for (const source_line& l : lines) {
        try {
            const std::vector<item>& it = l.items;
            if (it.size() < 3) throw line_error{"a list needs a kind, a name and entries"};
            const std::string& kind = it[0].text;
            const std::string& name = it[1].text;
            if (seen[name]++ != 0) throw line_error{"list named twice: " + name};
            std::vector<std::string> entries;
            for (std::size_t i = 2; i < it.size(); ++i) {
                if (kind == "patterns")
                    entries.push_back(pattern_of(it[i]));
                else if (kind == "words" || kind == "pairs")
                    entries.push_back(word_of(it[i]));
                else
                    throw line_error{"unknown list kind: " + kind};
            }
            if (kind == "pairs") {
                if (entries.size() % 2 != 0) throw line_error{"a pair without its second word"};
                out << "inline constexpr word_pair " << name << "[] = {\n";
                for (std::size_t i = 0; i < entries.size(); i += 2)
                    out << "    {" << tool::cpp_literal(entries[i]) << ", "
                        << tool::cpp_literal(entries[i + 1]) << "},\n";
            } else {
                out << "inline constexpr const char* " << name << "[] = {\n";
                for (const std::string& e : entries) out << "    " << tool::cpp_literal(e) << ",\n";
            }
            out << "};\n";
        } catch (const line_error& e) {
            die(file, l.number, e.reason);
        }
    }
}

void write_if_changed(const std::filesystem::path& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream old;
            old << in.rdbuf();
            if (old.str() == text) return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) die(path, 0, "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_grammar_tables <data/grammar> <output folder>\n");
        return 2;
    }
    const std::filesystem::path in = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);

    const std::filesystem::path imperative = in / "forbidden_imperative.txt";
    imperative_reader reader;
    reader.read(read_lines(imperative), imperative);
    std::ostringstream a;
    reader.write(a);
    write_if_changed(out / "forbidden_imperative.inc", a.str());

    const std::filesystem::path lists = in / "grammar_words.txt";
    std::ostringstream b;
    write_lists(read_lines(lists), lists, b);
    write_if_changed(out / "grammar_words.inc", b.str());
    return 0;
}
