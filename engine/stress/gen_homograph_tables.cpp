// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/gen_homograph_tables.cpp: turns the homograph tables of data/homographs/ (format:
// data/homographs/README.md) into C++.
//
//   gen_homograph_tables <table folder> <b_glob.txt> <built-in table folder> <output .inc>
//                        <namespace> [<list folder>]
//
// Reads every "*.txt" of the table folder in name order and writes the entries, their rows and
// conditions, the pattern groups and the check pairs into the output file inside the namespace.
// With a list folder it also writes the free-stress list b_S3_manual there (plain, packed and
// sealed): every spelling a table writes a form for, with a backquote before each vowel one of
// its forms stresses. Stops at the first fault with the file, the line and the reason: a
// malformed pattern, an unknown list, group or condition name, a count that the file does not
// hold, a spelling two entries of one case mode claim, a row after one that always holds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/list_files.h"
#include "data/tools/generated_code.h"
#include "engine/stress/homograph_functions.h"
#include "engine/stress/homograph_names.h"
#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/token_patterns.h"

namespace {

namespace fs = std::filesystem;

struct line_error {
    std::string reason;
};

[[noreturn]] void die(const fs::path& file, int line, const std::string& reason) {
    tool::stop(tool::at_line(file.string(), line), reason);
}

// ---- lexing ----

struct token {
    std::string text;  // UTF-8
    bool quoted = false;
    bool glued = false;  // no blank before it
};

std::vector<token> lex(const std::string& s) {
    std::vector<token> out;
    std::size_t i = 0;
    bool blank = true;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            blank = true;
            ++i;
            continue;
        }
        token t;
        t.glued = !blank;
        blank = false;
        if (c == '"') {
            t.quoted = true;
            for (++i;; ++i) {
                if (i >= s.size()) throw line_error{"a quoted text is not closed"};
                if (s[i] == '"') break;
                if (s[i] == '\\') {
                    if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\'))
                        throw line_error{"unknown escape"};
                    ++i;
                }
                t.text += s[i];
            }
            ++i;
        } else if (c == '(' || c == ')') {
            t.text = std::string(1, c);
            ++i;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '(' && s[i] != ')' &&
                   s[i] != '"')
                t.text += s[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::string cp_of(const std::string& utf8) {
    const std::string cp = utf8_to_cp1251(utf8);
    if (cp1251_to_utf8(cp) != utf8) throw line_error{"a character outside Windows-1251 in " + utf8};
    return cp;
}

std::string lowered(std::string s) {
    for (char& c : s) c = lower_char(c);
    return s;
}

std::string pattern_of(const token& t) {
    if (!t.quoted) throw line_error{"a pattern must be quoted: " + t.text};
    const std::string cp = cp_of(t.text);
    const pattern_fault f = check_token_pattern(cp);
    if (f.kind != PatternFault::none)
        throw line_error{std::string("bad pattern (") + tool::pattern_fault_name(f.kind) +
                         "): " + t.text};
    return cp;
}

int to_int(const std::string& s) {
    const std::optional<int> v = tool::whole_number(s);
    if (!v) throw line_error{"not a number: " + s};
    return *v;
}

// ---- what the files say ----

struct node {
    std::string op;  // the hd_op name
    std::string word = "word";
    int at = 0;
    int kind = 0;
    int a = 0;
    int b = 0;
    std::string text;  // Windows-1251, or empty for nullptr
};

struct result {
    std::string kind = "none";
    int mode = 0;
    std::string a, b;  // Windows-1251
};

struct row {
    int cond = 0;
    result res;
    int line = 0;
};

struct entry {
    std::string key;  // Windows-1251
    bool exact = false;
    int key_cond = -1;
    result first;
    std::vector<row> rows;
    fs::path file;
    int line = 0;
};

struct tables {
    std::vector<std::string> strings;
    std::vector<node> nodes;
    std::vector<entry> entries;
    std::map<std::string, std::vector<std::string>> groups;  // patterns
    std::map<std::string, std::vector<std::string>> words;   // word sets
    std::map<std::string, std::vector<row>> rule_tables;     // rows tried in order
    std::map<std::string, fs::path> table_files;
    std::vector<std::pair<std::string, std::string>> marked, plain;
    struct written_form {
        std::string word, form;
        fs::path file;
        int line = 0;
    };
    std::vector<written_form> written;       // the forms other rules write
    std::map<std::string, int> store_lists;  // b_glob names
    fs::path table_folder;
    std::map<std::string, int> conditions;  // named conditions: their nodes
};

// The patterns of a built-in table of words (data/builtin/tables/NAME.txt): its quoted entries,
// each checked as a pattern.
std::vector<std::string> builtin_patterns(const fs::path& folder, const std::string& name) {
    const std::optional<std::string> data = tool::read_file(folder / (name + ".txt"));
    if (!data) throw line_error{"unknown group @" + name};
    std::vector<std::string> out;
    for (const tool::Line& l : tool::split_lines(*data)) {
        std::string text = l.text;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.starts_with("\"")) continue;
        try {
            out.push_back(pattern_of(lex(text).front()));
        } catch (const line_error& e) {
            throw line_error{name + ".txt:" + std::to_string(l.number) + ": " + e.reason};
        }
    }
    if (out.empty()) throw line_error{"the table " + name + " holds no entries"};
    return out;
}

// ---- conditions ----

const char* const CMP_NAMES[] = {"<", "<=", "=", "!=", ">=", ">"};

class condition_parser {
public:
    condition_parser(tables& t, const std::vector<token>& toks, std::size_t end)
        : t_(t), toks_(toks), end_(end) {}

    int parse() {
        const int n = expr();
        if (i_ != end_) throw line_error{"unexpected text: " + toks_[i_].text};
        return n;
    }

private:
    bool at_end() const { return i_ >= end_; }
    const token& peek() const {
        if (at_end()) throw line_error{"a condition ends too early"};
        return toks_[i_];
    }
    const token& next() {
        const token& t = peek();
        ++i_;
        return t;
    }
    bool take(const char* word) {
        if (!at_end() && !toks_[i_].quoted && toks_[i_].text == word) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(const char* word) {
        if (!take(word)) throw line_error{std::string("\"") + word + "\" expected"};
    }

    int add(node n) {
        t_.nodes.push_back(std::move(n));
        return static_cast<int>(t_.nodes.size()) - 1;
    }
    int add_strings(const std::vector<std::string>& s) {
        const int first = static_cast<int>(t_.strings.size());
        t_.strings.insert(t_.strings.end(), s.begin(), s.end());
        return first;
    }

    int expr() {
        int left = term();
        while (take("or")) left = add({"any", "word", 0, 0, left, term(), ""});
        return left;
    }
    int term() {
        int left = factor();
        while (take("and")) left = add({"all", "word", 0, 0, left, factor(), ""});
        return left;
    }
    int factor() {
        if (take("not")) return add({"negate", "word", 0, 0, factor(), 0, ""});
        if (!peek().quoted && peek().text.starts_with("@")) {
            const std::string name = next().text.substr(1);
            const auto c = t_.conditions.find(name);
            if (c == t_.conditions.end()) throw line_error{"unknown condition @" + name};
            return c->second;
        }
        if (!peek().quoted && peek().text == "(") {
            ++i_;
            const int n = expr();
            expect(")");
            return n;
        }
        return atom();
    }

    // "T-1", "W+2", "L0": the letter and the offset.
    static bool place(const std::string& s, char letter, int& at) {
        if (s.size() < 2 || s[0] != letter) return false;
        if (s == std::string(1, letter) + "0") {
            at = 0;
            return true;
        }
        if (s[1] != '+' && s[1] != '-') return false;
        try {
            at = to_int(s.substr(1));
        } catch (const line_error&) {
            return false;
        }
        return true;
    }

    // A word of the window: W±k, bare(W±k), L±k, S±k, or N0, the first word of the next clause.
    void word_ref(node& n) {
        const token& t = next();
        if (t.text == "N0") {
            n.word = "next_clause";
            return;
        }
        if (t.text == "bare" && !at_end() && peek().text == "(" && peek().glued) {
            ++i_;
            const token& w = next();
            if (!place(w.text, 'W', n.at)) throw line_error{"bare() of a W±k expected"};
            if (n.at == 0 || n.at < -11 || n.at > 4) throw line_error{"no bare copy of " + w.text};
            n.word = "bare";
            expect(")");
            return;
        }
        if (place(t.text, 'W', n.at)) {
            if (n.at < -12 || n.at > 4) throw line_error{"outside the window: " + t.text};
            n.word = "word";
        } else if (place(t.text, 'L', n.at)) {
            if (n.at < -4 || n.at > 2) throw line_error{"no lemma " + t.text};
            n.word = "lemma";
        } else if (place(t.text, 'S', n.at)) {
            if (n.at < -12 || n.at > 4) throw line_error{"outside the window: " + t.text};
            n.word = "sep";
        } else {
            throw line_error{"a word of the window expected: " + t.text};
        }
    }

    std::vector<std::string> quoted_words() {
        std::vector<std::string> out;
        if (!at_end() && !peek().quoted && peek().text.starts_with("@")) {
            const std::string name = next().text.substr(1);
            const auto g = t_.words.find(name);
            if (g == t_.words.end()) throw line_error{"unknown word set @" + name};
            return g->second;
        }
        while (!at_end() && peek().quoted) out.push_back(cp_of(next().text));
        if (out.empty()) throw line_error{"a quoted word expected"};
        return out;
    }

    int compare(node n) {
        const token& c = next();
        const auto it = std::find(std::begin(CMP_NAMES), std::end(CMP_NAMES), c.text);
        if (it == std::end(CMP_NAMES)) throw line_error{"a comparison expected: " + c.text};
        n.kind = static_cast<int>(it - std::begin(CMP_NAMES));
        n.b = to_int(next().text);
        return add(std::move(n));
    }

    int atom() {
        const token& t = peek();
        if (t.quoted) throw line_error{"a condition expected: \"" + t.text + "\""};
        const std::string& s = t.text;
        int at = 0;
        // T±k iz1|iz2|iz3 PATTERN...|@GROUP
        if (place(s, 'T', at) && i_ + 1 < end_ && toks_[i_ + 1].text.starts_with("iz")) {
            i_ += 2;
            const std::string& m = toks_[i_ - 1].text;
            if (m != "iz1" && m != "iz2" && m != "iz3") throw line_error{"unknown matcher " + m};
            if (at < -15 || at > 4) throw line_error{"outside the window: " + s};
            std::vector<std::string> patterns;
            if (!at_end() && !peek().quoted && peek().text.starts_with("@")) {
                const std::string name = next().text.substr(1);
                const auto g = t_.groups.find(name);
                if (g != t_.groups.end())
                    patterns = g->second;
                else if (name.starts_with("gl_"))
                    patterns = builtin_patterns(t_.table_folder, name);
                else
                    throw line_error{"unknown group @" + name};
            }
            while (!at_end() && peek().quoted) patterns.push_back(pattern_of(next()));
            if (patterns.empty()) throw line_error{"a pattern expected after " + m};
            const int first = add_strings(patterns);
            return add(
                {"match", "word", at, m[2] - '0', first, static_cast<int>(patterns.size()), ""});
        }
        // Flags.
        if (hd_name_index(HD_FLAG_NAMES, s) >= 0) {
            ++i_;
            return add({"flag", "word", 0, 0, hd_name_index(HD_FLAG_NAMES, s), 0, ""});
        }
        if (hd_name_index(HD_COUNT_NAMES, s) >= 0) {
            ++i_;
            return compare({"count", "word", 0, 0, hd_name_index(HD_COUNT_NAMES, s), 0, ""});
        }
        // A-k.field, N+1.field.
        if ((s.starts_with("A-") || s.starts_with("N+1.")) && s.find('.') != std::string::npos) {
            ++i_;
            const std::string field = s.substr(s.find('.') + 1);
            if (s[0] == 'N') {
                const int f = hd_name_index(HD_NOUN_FIELDS, field);
                if (f < 0) throw line_error{"unknown noun flag " + s};
                return add({"noun", "word", 1, 0, f, 0, ""});
            }
            const int k = to_int(s.substr(1, s.find('.') - 1));
            const int f = hd_name_index(HD_ADJECTIVE_FIELDS, field);
            if (k > -1 || k < -4 || f < 0) throw line_error{"unknown adjective flag " + s};
            return add({"adjective", "word", k, 0, f, 0, ""});
        }
        // name(...) forms.
        if (i_ + 1 < end_ && toks_[i_ + 1].text == "(" && toks_[i_ + 1].glued) {
            if (s == "name_count") {
                i_ += 2;
                const token& name = next();
                if (!name.quoted) throw line_error{"name_count needs a quoted name"};
                node n{"name_count", "word", 0, 0, 0, 0, cp_of(name.text)};
                expect(")");
                return compare(std::move(n));
            }
            if (hd_name_index(HD_RECORD_TEST_NAMES, s) >= 0) {
                i_ += 2;
                const token& r = next();
                if (!place(r.text, 'T', at) || at < -15 || at > 4)
                    throw line_error{"a record T±k expected: " + r.text};
                expect(")");
                return add(
                    {"record_test", "word", at, 0, hd_name_index(HD_RECORD_TEST_NAMES, s), 0, ""});
            }
            if (hd_name_index(HD_WORD_TEST_NAMES, s) >= 0) {
                i_ += 2;
                node n{"word_test", "word", 0, 0, hd_name_index(HD_WORD_TEST_NAMES, s), 0, ""};
                word_ref(n);
                expect(")");
                return add(std::move(n));
            }
            if (s != "bare") throw line_error{"unknown condition " + s + "()"};
        }
        // Tests of a word: ≈, ≉, exactly, in, begins.
        node n{"", "word", 0, 0, 0, 0, ""};
        word_ref(n);
        const std::string how = next().text;
        if (how == "in") {
            const std::string list = next().text;
            if (list.starts_with("b_")) {
                const auto l = t_.store_lists.find(list);
                if (l == t_.store_lists.end()) throw line_error{"unknown list " + list};
                n.op = "in_store_list";
                n.a = l->second;
            } else if (list.starts_with("gl_") && fs::exists(t_.table_folder / (list + ".txt"))) {
                n.op = "in_table";
                n.text = list;
            } else {
                throw line_error{"unknown list " + list};
            }
            return add(std::move(n));
        }
        bool negated = false;
        if (how == "≈" || how == "≉") {
            n.op = "word_is";
            negated = how == "≉";
        } else if (how == "exactly") {
            n.op = "word_exactly";
        } else if (how == "begins") {
            if (n.word != "sep") throw line_error{"only a separator begins with a text"};
            n.op = "begins";
        } else {
            throw line_error{"≈, ≉, exactly, in or begins expected: " + how};
        }
        const std::vector<std::string> w = quoted_words();
        n.a = add_strings(w);
        n.b = static_cast<int>(w.size());
        const int id = add(std::move(n));
        return negated ? add({"negate", "word", 0, 0, id, 0, ""}) : id;
    }

    tables& t_;
    const std::vector<token>& toks_;
    std::size_t i_ = 0;
    std::size_t end_;
};

// ---- results ----

// The names of the rule functions, in the engine's order.
#define HD_FUNCTION_NAME(name) #name,
const char* const FUNCTION_NAMES[] = {HD_FUNCTIONS(HD_FUNCTION_NAME)};
#undef HD_FUNCTION_NAME

result result_of(const tables& t, const std::vector<token>& toks, std::size_t i) {
    result r;
    const auto rest = toks.size() - i;
    if (rest == 2 && toks[i].text == "value") {
        const auto list = t.store_lists.find(toks[i + 1].text);
        if (list == t.store_lists.end()) throw line_error{"unknown list " + toks[i + 1].text};
        r.kind = "list_value";
        r.mode = list->second;
        return r;
    }
    if (rest == 1 && toks[i].quoted) {
        r.kind = "form";
        r.a = cp_of(toks[i].text);
        if (r.a.empty()) throw line_error{"an empty form: write nothing"};
        return r;
    }
    if (rest == 1 && toks[i].text == "nothing") {
        r.kind = "nothing";
        return r;
    }
    if (rest == 2 && toks[i].text == "function" && !toks[i + 1].quoted) {
        const auto* name =
            std::find(std::begin(FUNCTION_NAMES), std::end(FUNCTION_NAMES), toks[i + 1].text);
        if (name == std::end(FUNCTION_NAMES))
            throw line_error{"no rule function is registered as " + toks[i + 1].text +
                             " (engine/stress/homograph_functions.h)"};
        r.kind = "function";
        r.mode = static_cast<int>(name - std::begin(FUNCTION_NAMES));
        r.a = toks[i + 1].text;
        return r;
    }
    if (rest == 1 && toks[i].text == "default") {
        r.kind = "default_form";
        return r;
    }
    if (rest >= 4 && toks[i].text == "verb" && toks[i + 1].text == "pair") {
        r.kind = "verb_pair";
        r.mode = to_int(toks[i + 2].text);
        if (r.mode < 1 || r.mode > 3) throw line_error{"a verb pair's mode is 1, 2 or 3"};
        const std::size_t forms = r.mode == 3 ? 1 : 2;
        if (rest != 3 + forms) throw line_error{"a verb pair of mode 3 has one form, else two"};
        for (std::size_t k = 0; k < forms; ++k)
            if (!toks[i + 3 + k].quoted) throw line_error{"a quoted form expected"};
        r.a = cp_of(toks[i + 3].text);
        if (forms == 2) r.b = cp_of(toks[i + 4].text);
        return r;
    }
    if (rest == 4 && toks[i].text == "speech" && toks[i + 1].text == "verb" && toks[i + 3].quoted) {
        r.kind = "speech_verb";
        r.mode = to_int(toks[i + 2].text);
        if (r.mode < 1 || r.mode > 5) throw line_error{"a verb of saying's mode is 1 to 5"};
        r.a = cp_of(toks[i + 3].text);
        return r;
    }
    throw line_error{
        "a result expected: a quoted form, nothing, default, value b_LIST, verb pair, speech verb "
        "or function NAME"};
}

// ---- files ----

struct source_line {
    int number = 0;
    int indent = 0;
    std::string text;
};

std::vector<source_line> read_lines(const fs::path& file) {
    const std::optional<std::string> data = tool::read_file(file);
    if (!data) die(file, 0, "cannot read the file");
    std::vector<source_line> out;
    for (const tool::Line& l : tool::split_lines(*data)) {
        std::string text = l.text;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        out.push_back({l.number, static_cast<int>(first), text.substr(first)});
    }
    return out;
}

void read_file(tables& t, const fs::path& file) {
    const std::vector<source_line> lines = read_lines(file);
    std::map<std::string, std::pair<int, int>> counts;  // kind -> (stated, line)
    int entries = 0;
    std::string open;  // "group NAME", "words NAME", "entry" or ""
    std::string open_name;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const source_line& l = lines[li];
        try {
            std::vector<token> toks = lex(l.text);
            // A row may go on on lines indented further.
            while (l.indent > 0 && li + 1 < lines.size() && lines[li + 1].indent > l.indent) {
                for (token& tk : lex(lines[++li].text)) toks.push_back(std::move(tk));
            }
            if (l.indent > 0) {
                if (open == "group") {
                    for (const token& tk : toks) t.groups[open_name].push_back(pattern_of(tk));
                } else if (open == "words") {
                    for (const token& tk : toks) {
                        if (!tk.quoted) throw line_error{"a word must be quoted: " + tk.text};
                        t.words[open_name].push_back(cp_of(tk.text));
                    }
                } else if (open == "condition") {
                    if (t.conditions.contains(open_name))
                        throw line_error{
                            "a named condition is one line; it goes on indented further"};
                    t.conditions[open_name] = condition_parser(t, toks, toks.size()).parse();
                } else if (open == "entry" || open == "table") {
                    entry scratch;
                    entry& e = open == "entry" ? t.entries.back() : scratch;
                    std::vector<row>& rows = open == "entry" ? e.rows : t.rule_tables[open_name];
                    if (open == "entry" && toks[0].text == "set") {
                        if (!e.rows.empty() || e.first.kind != "none")
                            throw line_error{"a deferred reading is set once, before the rows"};
                        e.first = result_of(t, toks, 1);
                        if (e.first.kind != "verb_pair" && e.first.kind != "speech_verb")
                            throw line_error{"only a verb pair or a verb of saying is set"};
                        continue;
                    }
                    const auto arrow = std::find_if(toks.begin(), toks.end(), [](const token& x) {
                        return !x.quoted && x.text == "->";
                    });
                    if (arrow == toks.end()) throw line_error{"a row needs \"->\" and a result"};
                    // A rule function may leave the decision to the rows after it.
                    if (!rows.empty() &&
                        t.nodes[static_cast<std::size_t>(rows.back().cond)].op == "always" &&
                        rows.back().res.kind != "function")
                        throw line_error{"a row after one that always holds"};
                    row r;
                    const auto at = static_cast<std::size_t>(arrow - toks.begin());
                    if (at == 0) {
                        t.nodes.push_back({"always", "word", 0, 0, 0, 0, ""});
                        r.cond = static_cast<int>(t.nodes.size()) - 1;
                    } else {
                        r.cond = condition_parser(t, toks, at).parse();
                    }
                    if (at + 1 >= toks.size()) throw line_error{"a row needs a result"};
                    r.res = result_of(t, toks, at + 1);
                    r.line = l.number;
                    rows.push_back(std::move(r));
                } else {
                    throw line_error{
                        "an indented line belongs to a group, a word set, a table, a condition or "
                        "an entry"};
                }
                continue;
            }
            open.clear();
            const std::string& kind = toks[0].text;
            if (kind == "count") {
                if (toks.size() != 3) throw line_error{"count KIND NUMBER"};
                counts[toks[1].text] = {to_int(toks[2].text), l.number};
            } else if (kind == "group" || kind == "words" || kind == "table" ||
                       kind == "condition") {
                if (toks.size() != 2) throw line_error{kind + " NAME, then its lines"};
                open = kind;
                open_name = toks[1].text;
                if (t.groups.contains(open_name) || t.words.contains(open_name) ||
                    t.rule_tables.contains(open_name) || t.conditions.contains(open_name))
                    throw line_error{"named twice: " + open_name};
                if (kind == "group") t.groups[open_name];
                if (kind == "words") t.words[open_name];
                if (kind == "table") {
                    t.rule_tables[open_name];
                    t.table_files[open_name] = file;
                }
            } else if (kind == "entry") {
                if (toks.size() < 3 || !toks[1].quoted)
                    throw line_error{"entry \"KEY\" exact|any [if CONDITION]"};
                entry e;
                e.key = cp_of(toks[1].text);
                if (e.key.empty() || e.key.find(' ') != std::string::npos)
                    throw line_error{"a key is one word"};
                if (toks[2].text != "exact" && toks[2].text != "any")
                    throw line_error{"exact or any expected: " + toks[2].text};
                e.exact = toks[2].text == "exact";
                if (toks.size() > 3) {
                    if (toks[3].text != "if" || toks.size() == 4)
                        throw line_error{"\"if CONDITION\" expected"};
                    std::vector<token> cond(toks.begin() + 4, toks.end());
                    e.key_cond = condition_parser(t, cond, cond.size()).parse();
                }
                e.file = file;
                e.line = l.number;
                t.entries.push_back(std::move(e));
                ++entries;
                open = "entry";
            } else if (kind == "marked" || kind == "plain" || kind == "written") {
                if (toks.size() != 3 || !toks[1].quoted || !toks[2].quoted)
                    throw line_error{kind + " \"TEXT\" \"TEXT\""};
                if (kind == "written") {
                    t.written.push_back({cp_of(toks[1].text), cp_of(toks[2].text), file, l.number});
                } else {
                    (kind == "marked" ? t.marked : t.plain)
                        .emplace_back(cp_of(toks[1].text), cp_of(toks[2].text));
                }
            } else {
                throw line_error{"unknown line kind: " + kind};
            }
        } catch (const line_error& e) {
            die(file, l.number, e.reason);
        }
    }
    for (const auto& [kind, stated] : counts) {
        const std::size_t held = kind == "entries"              ? static_cast<std::size_t>(entries)
                                 : kind == "marked_pairs"       ? t.marked.size()
                                 : kind == "plain_pairs"        ? t.plain.size()
                                 : t.groups.contains(kind)      ? t.groups.at(kind).size()
                                 : t.words.contains(kind)       ? t.words.at(kind).size()
                                 : t.rule_tables.contains(kind) ? t.rule_tables.at(kind).size()
                                                                : static_cast<std::size_t>(-1);
        if (held == static_cast<std::size_t>(-1)) die(file, stated.second, "unknown count " + kind);
        if (held != static_cast<std::size_t>(stated.first))
            die(file, stated.second,
                "the count says " + std::to_string(stated.first) + " " + kind +
                    ", the file holds " + std::to_string(held));
    }
}

std::map<std::string, int> read_store_lists(const fs::path& b_glob) {
    std::map<std::string, int> out;
    for (const source_line& l : read_lines(b_glob)) {
        std::istringstream in(l.text);
        int number = -1;
        std::string name;
        if (in >> number >> name) out[name] = number;
    }
    return out;
}

// Two entries of one spelling and case mode, or an exact entry that an entry of any case before
// it hides.
void check_spellings(const tables& t) {
    std::map<std::string, const entry*> exact, any;
    for (const entry& e : t.entries) {
        const std::string low = lowered(e.key);
        if (e.exact) {
            const auto hidden = any.find(low);
            if (hidden != any.end())
                die(e.file, e.line,
                    "the entry of any case at " +
                        tool::at_line(hidden->second->file.string(), hidden->second->line) +
                        " takes this spelling first");
        }
        auto& seen = e.exact ? exact : any;
        const std::string k = e.exact ? e.key : low;
        const auto [it, fresh] = seen.emplace(k, &e);
        if (!fresh && !(e.exact && it->second->key_cond >= 0))
            die(e.file, e.line,
                "the spelling is claimed already at " +
                    tool::at_line(it->second->file.string(), it->second->line));
    }
}

// ---- output ----

std::string text_or_null(const std::string& s) {
    return s.empty() ? "nullptr" : tool::cpp_literal(s);
}

std::string result_text(const result& r) {
    return "{hd_result_kind::" + r.kind + ", " + std::to_string(r.mode) + ", " + text_or_null(r.a) +
           ", " + text_or_null(r.b) + "}";
}

std::string write_tables(const tables& t, const std::string& ns) {
    std::ostringstream o;
    o << "// generated from data/homographs/; do not edit\n#pragma once\n";
    o << "namespace " << ns << " {\n\n";
    o << "inline constexpr std::array<const char*, " << t.strings.size() << "> strings = {{\n";
    for (const std::string& s : t.strings) o << "    " << tool::cpp_literal(s) << ",\n";
    o << "}};\n";
    o << "inline constexpr std::array<hd_node, " << t.nodes.size() << "> nodes = {{\n";
    for (const node& n : t.nodes)
        o << "    {hd_op::" << n.op << ", hd_word::" << n.word << ", " << n.at << ", " << n.kind
          << ", " << n.a << ", " << n.b << ", " << text_or_null(n.text) << "},\n";
    o << "}};\n";
    // The entries grouped by their spelling without regard to case, in file order inside a group.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const entry*>> by_spelling;
    for (const entry& e : t.entries) {
        const std::string low = lowered(e.key);
        if (!by_spelling.contains(low)) order.push_back(low);
        by_spelling[low].push_back(&e);
    }
    std::ostringstream rows, entries, spellings;
    std::size_t row_count = 0, entry_count = 0;
    for (const std::string& low : order) {
        spellings << "    {" << tool::cpp_literal(low) << ", " << entry_count << ", "
                  << by_spelling[low].size() << "},\n";
        for (const entry* e : by_spelling[low]) {
            entries << "    {" << tool::cpp_literal(e->key) << ", " << (e->exact ? "true" : "false")
                    << ", " << e->key_cond << ", " << result_text(e->first) << ", " << row_count
                    << ", " << e->rows.size() << "},\n";
            ++entry_count;
            for (const row& r : e->rows) {
                rows << "    {" << r.cond << ", " << result_text(r.res) << "},\n";
                ++row_count;
            }
        }
    }
    o << "inline constexpr std::array<hd_row, " << row_count << "> rows = {{\n"
      << rows.str() << "}};\n";
    o << "inline constexpr std::array<hd_entry, " << entry_count << "> entries = {{\n"
      << entries.str() << "}};\n";
    o << "inline constexpr std::array<hd_spelling, " << order.size() << "> spellings = {{\n"
      << spellings.str() << "}};\n";
    o << "inline constexpr homograph_tables tables{spellings, entries, rows, nodes, strings};\n\n";
    for (const auto& [name, patterns] : t.groups) {
        o << "inline constexpr std::array<const char*, " << patterns.size() << "> group_" << name
          << " = {{\n";
        for (const std::string& p : patterns) o << "    " << tool::cpp_literal(p) << ",\n";
        o << "}};\n";
    }
    for (const auto& [name, words] : t.words) {
        o << "inline constexpr std::array<const char*, " << words.size() << "> words_" << name
          << " = {{\n";
        for (const std::string& w : words) o << "    " << tool::cpp_literal(w) << ",\n";
        o << "}};\n";
    }
    for (const auto& [name, rows] : t.rule_tables) {
        o << "inline constexpr std::array<hd_row, " << rows.size() << "> table_" << name
          << " = {{\n";
        for (const row& r : rows) o << "    {" << r.cond << ", " << result_text(r.res) << "},\n";
        o << "}};\n";
    }
    for (const auto& [name, pairs] :
         {std::pair{"marked_pairs", &t.marked}, std::pair{"plain_pairs", &t.plain}}) {
        o << "inline constexpr std::array<hd_pair, " << pairs->size() << "> " << name << " = {{\n";
        for (const auto& [form, word] : *pairs)
            o << "    {" << tool::cpp_literal(form) << ", " << tool::cpp_literal(word) << "},\n";
        o << "}};\n";
    }
    o << "\n}  // namespace " << ns << "\n";
    return o.str();
}

bool vowel(char c) {
    static const std::string vowels = utf8_to_cp1251("аеиоуъюяАЕИОУЪЮЯ");
    return vowels.find(c) != std::string::npos;
}

// The places, counted by vowel, of the vowels the form marks with a backquote or an apostrophe.
std::set<int> stressed_vowels(const std::string& form) {
    std::set<int> out;
    int v = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (!vowel(form[i])) continue;
        if (i > 0 && (form[i - 1] == '`' || form[i - 1] == '\'')) out.insert(v);
        ++v;
    }
    return out;
}

// List 48: each spelling a table writes a form for, marked at the vowels its forms stress.
std::string manual_list(const tables& t) {
    std::map<std::string, std::pair<std::string, std::set<int>>> words;  // lowered -> key, vowels
    const auto add = [&](const std::string& key, const std::string& form, const fs::path& file,
                         int line) {
        auto& [spelling, marks] = words[lowered(key)];
        if (spelling.empty()) spelling = lowered(key);
        const std::set<int> v = stressed_vowels(form);
        const int vowels = static_cast<int>(std::count_if(key.begin(), key.end(), vowel));
        for (const int k : v)
            if (k >= vowels)
                die(file, line,
                    "the form " + cp1251_to_utf8(form) + " stresses a vowel the word " +
                        cp1251_to_utf8(key) + " does not have");
        marks.insert(v.begin(), v.end());
    };
    for (const entry& e : t.entries) {
        const auto forms = [&](const result& r) {
            if (r.kind == "none" || r.kind == "nothing" || r.kind == "function") return;
            add(e.key, r.a, e.file, e.line);
            if (!r.b.empty()) add(e.key, r.b, e.file, e.line);
        };
        forms(e.first);
        for (const row& r : e.rows) forms(r.res);
    }
    for (const tables::written_form& w : t.written) add(w.word, w.form, w.file, w.line);
    // A row of a rule table that names W0 writes its form for each spelling it names.
    for (const auto& [name, rows] : t.rule_tables) {
        for (const row& r : rows) {
            if (r.res.kind != "form") continue;
            const node& n = t.nodes[static_cast<std::size_t>(r.cond)];
            if ((n.op != "word_is" && n.op != "word_exactly") || n.word != "word" || n.at != 0)
                continue;
            for (int k = n.a; k < n.a + n.b; ++k)
                add(t.strings[static_cast<std::size_t>(k)], r.res.a, t.table_files.at(name),
                    r.line);
        }
    }
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& [low, value] : words) {
        const auto& [spelling, marks] = value;
        if (marks.empty()) continue;
        std::string marked;
        int v = 0;
        for (const char c : spelling) {
            if (vowel(c) && marks.contains(v++)) marked += '`';
            marked += c;
        }
        lines.emplace_back(spelling, marked);
    }
    std::string text;
    for (const auto& [key, value] : lines) text += key + " " + value + "\r\n";
    return text;
}

void write_if_changed(const fs::path& path, const std::string& text) {
    if (const auto old = tool::read_file(path); old && *old == text) return;
    if (!tool::write_file(path, text)) die(path, 0, "cannot write the file");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7)
        return tool::usage(
            "gen_homograph_tables <table folder> <b_glob.txt> <built-in table folder> "
            "<output .inc> <namespace> [<list folder>]");
    const fs::path folder = argv[1];
    tables t;
    t.store_lists = read_store_lists(argv[2]);
    t.table_folder = argv[3];
    std::vector<fs::path> files;
    for (const fs::directory_entry& f : fs::directory_iterator(folder))
        if (f.path().extension() == ".txt") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) read_file(t, f);
    check_spellings(t);
    const std::string list = manual_list(t);
    const fs::path out = argv[4];
    fs::create_directories(out.parent_path());
    write_if_changed(out, write_tables(t, argv[5]));
    if (argc == 7) {
        const fs::path lists = argv[6];
        fs::create_directories(lists);
        if (const auto failed = tool::write_list_files(lists, "b_S3_manual", list))
            die(*failed, 0, "cannot write the file");
    }
    return 0;
}
