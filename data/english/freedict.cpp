// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/english/freedict.h"

#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/panes/display_map.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace english {

namespace {

using tool::at_line;
using tool::stop;
using tool::trim;

constexpr std::string_view BLANKS = " \t";
// What a transcription writes that is no letter: stress, length, optional sounds, hyphens.
constexpr std::string_view TRANSCRIPTION_MARKS = "',:()- ";
constexpr std::string_view DROP = "drop";

// The line's two fields, "first rest"; nothing when there are not exactly two.
std::optional<std::pair<std::string, std::string>> two_fields(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view first = line.substr(0, blank);
    const std::string_view second = trim(line.substr(blank + 1));
    if (first.empty() || second.empty() || second.find(' ') != std::string_view::npos)
        return std::nullopt;
    return std::pair{std::string(first), std::string(second)};
}

std::string hex_of(char16_t c) {
    char text[8];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// "U+XXXX" or one character of the basic plane; nothing for anything else.
std::optional<char16_t> symbol_of(std::string_view token) {
    if (token.size() == 6 && token.starts_with("U+")) {
        unsigned value = 0;
        for (const char c : token.substr(2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return static_cast<char16_t>(value);
    }
    const std::u16string units = utf8_to_utf16(token);
    if (units.size() != 1 || units[0] == u'\uFFFD') return std::nullopt;
    return units[0];
}

// The Windows-1251 form of a table's UTF-8 text; nothing when the code page cannot spell it.
std::optional<std::string> exact_cp1251(std::string_view utf8) {
    std::string text = utf8_to_cp1251(utf8);
    if (cp1251_to_utf8(text) != utf8) return std::nullopt;
    return text;
}

tool::TextTable table_or_stop(const std::string& path) {
    std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) stop(path, "cannot read the file");
    return std::move(*table);
}

// ---- entries ----

// "[[target|shown]]" and "[[shown]]" links of the dictionary's wiki source, as their shown text.
std::string unwrap_links(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find("[[", pos);
        const std::size_t close = open == std::string_view::npos ? open : text.find("]]", open + 2);
        if (close == std::string_view::npos) break;
        out += text.substr(pos, open - pos);
        std::string_view inner = text.substr(open + 2, close - open - 2);
        if (const std::size_t bar = inner.rfind('|'); bar != std::string_view::npos)
            inner.remove_prefix(bar + 1);
        out += inner;
        pos = close + 2;
    }
    out += text.substr(pos);
    return out;
}

// Vowels written with a grave accent, which the code page has no letter for, and the plain vowel.
constexpr std::pair<char16_t, char16_t> STRESSED_VOWELS[] = {
    {u'\u045D', u'\u0438'},  // ѝ и
    {u'\u040D', u'\u0418'},  // Ѝ И
    {u'\u0450', u'\u0435'},  // ѐ е
    {u'\u0400', u'\u0415'},  // Ѐ Е
};

// Takes the stress marks off Bulgarian text: combining accents and the stressed vowels above.
std::u16string without_stress(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'\u0300' || c == u'\u0301') continue;
        for (const auto& [stressed, plain] : STRESSED_VOWELS) {
            if (c == stressed) c = plain;
        }
        out += c;
    }
    return out;
}

// A sense line "N. text" (blanks before N allowed): the position of its text; nothing for another
// line.
std::optional<std::size_t> sense_number_end(std::string_view line) {
    std::size_t k = line.find_first_not_of(BLANKS);
    const std::size_t digits = k;
    while (k < line.size() && line[k] >= '0' && line[k] <= '9') ++k;
    if (k == digits || k == std::string_view::npos || k >= line.size() || line[k] != '.')
        return std::nullopt;
    ++k;
    if (k < line.size() && line[k] != ' ') return std::nullopt;
    return k;
}

// The translation of one sense: links unwrapped, stress taken off, the number of the next sense
// that the dictionary sometimes leaves glued to its end ("вода 2.") cut, a translation repeated
// within the sense ("книга, книга") written once.
std::string bulgarian_text(std::string_view line) {
    std::u16string text = without_stress(utf8_to_utf16(unwrap_links(line)));
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    if (end > 0 && text[end - 1] == u'.') {
        std::size_t k = end - 1;
        while (k > 0 && text[k - 1] >= u'0' && text[k - 1] <= u'9') --k;
        if (k < end - 1 && k > 0 && text[k - 1] == u' ') end = k - 1;
    }
    text.resize(end);
    const std::string cut(trim(utf16_to_cp1251(text)));
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos <= cut.size()) {
        std::size_t comma = cut.find(", ", pos);
        if (comma == std::string::npos) comma = cut.size();
        std::string item = cut.substr(pos, comma - pos);
        bool seen = false;
        for (const std::string& other : items) seen = seen || other == item;
        if (!seen) items.push_back(std::move(item));
        pos = comma + 2;
    }
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

std::string gloss_text(std::string_view line) {
    return std::string(trim(utf8_to_cp1251(unwrap_links(line))));
}

// The senses of an entry from the lines after its first: either numbered senses ("1. ...", the
// first one sometimes without its number), each followed by its glosses, or one sense, its
// translation and its gloss.
std::vector<Sense> senses_of(const std::vector<std::string_view>& lines) {
    bool numbered = false;
    for (const std::string_view line : lines) numbered = numbered || sense_number_end(line);
    std::vector<Sense> senses;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::size_t> text = sense_number_end(lines[i]);
        if (text || i == 0) {
            senses.push_back({bulgarian_text(lines[i].substr(text.value_or(0))), {}});
        } else if (std::string gloss = gloss_text(lines[i]); !gloss.empty()) {
            senses.back().glosses.push_back(std::move(gloss));
        }
        if (!numbered && i == 0) {
            for (std::size_t k = 1; k < lines.size(); ++k) {
                if (std::string gloss = gloss_text(lines[k]); !gloss.empty())
                    senses.back().glosses.push_back(std::move(gloss));
            }
            break;
        }
    }
    return senses;
}

// One pronunciation group of an entry's first line: " //phonemic//", " /phonemic/" or
// " /[phonetic]/".
struct Group {
    bool phonetic = false;
    std::string_view text;
};

// The groups that make up the whole of `s`; nothing when `s` is not such a sequence.
std::optional<std::vector<Group>> groups_of(std::string_view s) {
    std::vector<Group> groups;
    while (!s.empty()) {
        if (!s.starts_with(" /") || s.size() < 3) return std::nullopt;
        std::string_view closing = "/";
        std::size_t open = 2;
        if (s[2] == '/') {
            closing = "//";
            open = 3;
        } else if (s[2] == '[') {
            closing = "]/";
            open = 3;
        }
        const std::size_t close = s.find(closing, open);
        if (close == std::string_view::npos) return std::nullopt;
        groups.push_back({s[2] == '[', s.substr(open, close - open)});
        s.remove_prefix(close + closing.size());
    }
    return groups;
}

// The transcription of one group through the IPA table; an unknown symbol stops the tool.
std::string transcribe(std::string_view group, const IpaTable& ipa, const std::string& where) {
    char16_t c = 0;
    std::optional<std::string> out = written_ipa(group, ipa, &c);
    if (!out)
        stop(where, "the IPA symbol " + hex_of(c) + " \"" + utf16_to_utf8(std::u16string(1, c)) +
                        "\" is not in the IPA table");
    return std::move(*out);
}

std::size_t letters_in(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += TRANSCRIPTION_MARKS.find(c) == std::string_view::npos;
    return n;
}

// The entry's first phonemic group of two or more letters that is a whole pronunciation (not a
// fragment such as "-saɪ"), as the lists write it; a group that lists alternatives gives its
// first. Empty when there is none.
std::string transcription_of(const std::vector<Group>& groups, const IpaTable& ipa,
                             const std::string& where) {
    for (const Group& g : groups) {
        if (g.phonetic) continue;
        std::string_view text = trim(g.text);
        text = text.substr(0, std::min(text.find(", "), text.find(" ~ ")));
        if (text.empty() || text.front() == '-' || text.back() == '-') continue;
        std::string t(trim(transcribe(text, ipa, where)));
        if (letters_in(t) >= 2) return t;
    }
    return {};
}

// The entry's text with its escaped line breaks and backslashes as they are.
std::vector<std::string> entry_lines(std::string_view escaped) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == 'n') {
            lines.emplace_back();
            ++i;
        } else if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == '\\') {
            lines.back() += '\\';
            ++i;
        } else {
            lines.back() += escaped[i];
        }
    }
    return lines;
}

DictEntry entry_of(std::string_view text, const IpaTable& ipa, const TagTable& tags,
                   const std::string& where) {
    const std::vector<std::string> lines = entry_lines(text);
    DictEntry e;
    std::string_view head = trim(lines[0]);
    if (head.ends_with('>')) {
        const std::size_t open = head.rfind(" <");
        if (open == std::string_view::npos) stop(where, "a tag without its \"<\"");
        e.tagged = true;
        e.tag = head.substr(open + 2, head.size() - open - 3);
        const auto label = tags.find(e.tag);
        if (label == tags.end()) stop(where, "the tag <" + e.tag + "> is not in the tag table");
        e.label = label->second;
        head = head.substr(0, open);
    }
    std::optional<std::vector<Group>> groups;
    std::size_t p = head.find(" /");
    while (p != std::string_view::npos && !(groups = groups_of(head.substr(p))))
        p = head.find(" /", p + 1);
    if (!groups && head.find(" /") != std::string_view::npos)
        stop(where, "a pronunciation not closed by \"/\"");
    e.headword = trim(head.substr(0, p));
    if (e.headword.empty()) stop(where, "no headword before the pronunciation");
    if (groups) e.transcription = transcription_of(*groups, ipa, where);
    e.senses = senses_of(std::vector<std::string_view>(lines.begin() + 1, lines.end()));
    return e;
}

}  // namespace

std::optional<std::string> written_ipa(std::string_view ipa, const IpaTable& table,
                                       char16_t* unknown) {
    std::string out;
    for (const char16_t c : utf8_to_utf16(ipa)) {
        if ((c >= u'a' && c <= u'z') || c == u' ') {
            out += static_cast<char>(c);
            continue;
        }
        const auto hit = table.find(c);
        if (hit == table.end()) {
            if (unknown != nullptr) *unknown = c;
            return std::nullopt;
        }
        out += hit->second;
    }
    return out;
}

IpaTable read_ipa_table(const std::string& path) {
    IpaTable ipa;
    for (const tool::Line& line : table_or_stop(path).lines) {
        const std::string where = at_line(path, line.number);
        const auto fields = two_fields(line.text);
        if (!fields) stop(where, "not \"symbol replacement\"");
        const std::optional<char16_t> symbol = symbol_of(fields->first);
        if (!symbol) stop(where, "the symbol is not one character or U+XXXX");
        std::optional<std::string> written;
        if (fields->second != DROP) written = exact_cp1251(fields->second);
        if (fields->second != DROP && !written) stop(where, "the replacement is not Windows-1251");
        for (const display_mapping& m : DISPLAY_MAP) {
            const std::string substitute = utf16_to_cp1251(std::u16string(1, m.substitute));
            if (m.display == std::u16string_view(&*symbol, 1) && written != substitute)
                stop(where, "the display map shows this letter for \"" +
                                cp1251_to_utf8(substitute) + "\": write that");
        }
        if (!ipa.emplace(*symbol, written.value_or("")).second)
            stop(where, "the symbol is listed twice");
    }
    return ipa;
}

TagTable read_tag_table(const std::string& path) {
    TagTable tags;
    for (const tool::Line& line : table_or_stop(path).lines) {
        const std::string where = at_line(path, line.number);
        const auto fields = two_fields(line.text);
        if (!fields) stop(where, "not \"tag label\"");
        if (!exact_cp1251(fields->second)) stop(where, "the label is not Windows-1251");
        if (!tags.emplace(fields->first, fields->second).second)
            stop(where, "the tag is listed twice");
    }
    return tags;
}

std::vector<DictEntry> read_dictionary(const std::string& path, const IpaTable& ipa,
                                       const TagTable& tags) {
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(path);
    if (!lines) stop(path, "cannot read the file");
    std::vector<DictEntry> entries;
    for (const tool::Line& line : *lines) {
        if (trim(line.text).empty()) continue;
        const std::string where = at_line(path, line.number);
        const std::size_t tab = line.text.find('\t');
        if (tab == std::string::npos || tab == 0) stop(where, "not \"index-word TAB entry\"");
        entries.push_back(entry_of(std::string_view(line.text).substr(tab + 1), ipa, tags, where));
    }
    return entries;
}

}  // namespace english
