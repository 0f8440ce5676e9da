// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/latin_spelling.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "stress/word/stress_marks.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr std::string_view LONG_MARKER = "\xC4\xDA\xCB\xC3\xCE";  // ДЪЛГО

// A Latin capital lowered; every other byte as it is.
char ascii_lower_latin(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One alternative of a byte's spelling rule: the bytes one of which must stand right before it
// (empty: any), the sets the bytes right after it must match one by one, what is written, and how
// many bytes after it are used up.
struct spelling_alternative {
    std::string after;
    std::vector<std::string> before;
    std::string written;
    int uses_up = 0;
};

// The rules of a spelling table by byte; a byte without a row has none.
using spelling_rules = std::array<std::vector<spelling_alternative>, 256>;

std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = s.find(by, from);
        parts.push_back(
            s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

spelling_alternative parse_alternative(std::string_view text) {
    const std::vector<std::string_view> fields = split(text, '|');
    spelling_alternative a;
    if (fields.size() < 3) return a;
    a.after = trim_spaces(fields[0]);
    for (const std::string_view set : split(trim_spaces(fields[1]), ' '))
        if (!set.empty()) a.before.emplace_back(set);
    a.written = trim_spaces(fields[2]);
    if (fields.size() > 3) {
        const std::string_view n = trim_spaces(fields[3]);
        std::from_chars(n.data(), n.data() + n.size(), a.uses_up);
    }
    return a;
}

spelling_rules load_rules(std::string_view table_name) {
    spelling_rules rules;
    const builtin_table* table = find_builtin_table(table_name);
    if (table == nullptr) return rules;
    for (const pair_given& row : table->pairs_given) {
        auto& alternatives = rules[static_cast<unsigned char>(row.key[0])];
        for (const std::string_view text : split(row.value, ';'))
            alternatives.push_back(parse_alternative(text));
    }
    return rules;
}

const spelling_rules& latin_rules() {
    static const spelling_rules rules = load_rules("gl_latin_translit");
    return rules;
}

const spelling_rules& transcription_rules() {
    static const spelling_rules rules = load_rules("gl_transcription_translit");
    return rules;
}

// The names of a pair table by the byte of their key.
using byte_names = std::array<std::string, 256>;

byte_names load_names(std::string_view table_name) {
    byte_names names;
    if (const builtin_table* table = find_builtin_table(table_name))
        for (const pair_given& row : table->pairs_given)
            names[static_cast<unsigned char>(row.key[0])] = row.value;
    return names;
}

// The English name of a Latin letter (either case) or a digit; nullptr for another byte.
const std::string* english_name(char c) {
    static const byte_names names = load_names("gl_latin_letter_names");
    const std::string& name = names[static_cast<unsigned char>(ascii_lower_latin(c))];
    return name.empty() ? nullptr : &name;
}

const std::string* spoken_name(char c) {
    static const byte_names names = load_names("gl_spoken_char_names");
    const std::string& name = names[static_cast<unsigned char>(c)];
    return name.empty() ? nullptr : &name;
}

// The alternative of the byte at `at` whose neighbours fit; nullptr when the byte has no rule.
const spelling_alternative* applying(const spelling_rules& rules, std::string_view text,
                                     std::size_t at) {
    const char c = ascii_lower_latin(text[at]);
    for (const spelling_alternative& a : rules[static_cast<unsigned char>(c)]) {
        if (!a.after.empty() && (at == 0 || a.after.find(text[at - 1]) == std::string::npos))
            continue;
        bool fits = true;
        for (std::size_t k = 0; k < a.before.size() && fits; ++k)
            fits =
                at + 1 + k < text.size() && a.before[k].find(text[at + 1 + k]) != std::string::npos;
        if (fits) return &a;
    }
    return nullptr;
}

bool skips_silently(char c) { return c == '-' || c == '\'' || c == TYPOGRAPHIC_APOSTROPHE; }

void start_output(std::string_view input, std::string& out) {
    out.clear();
    if (input.size() > LONG_SPELLING_ABOVE) out = LONG_MARKER;
}

bool contains(std::string_view text, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (text.find(p) != std::string_view::npos) return true;
    return false;
}

// Moves every `mark` that stands before a byte other than a vowel right before the next vowel; a
// mark that no vowel follows is dropped.
void move_marks_to_vowels(std::string& text, char mark) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != mark) continue;
        if (at + 1 < text.size() && is_member(ascii_cyrillic_vowel, text[at + 1])) continue;
        std::size_t vowel = at + 1;
        while (vowel < text.size() && !is_member(ascii_cyrillic_vowel, text[vowel])) ++vowel;
        text.erase(at, 1);
        if (vowel == text.size() + 1) {
            --at;
            continue;
        }
        --vowel;
        if (vowel > 0 && text[vowel - 1] == mark) continue;
        text.insert(vowel, 1, mark);
        at = vowel;
    }
}

// In one pass from the left: `mark` + у + one of `then` becomes у + `mark` + it; after a change
// the next two bytes are passed over.
void shift_across_u(std::string& text, char mark, std::initializer_list<std::string_view> then) {
    constexpr char small_u = '\xF3';  // у
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] != mark || text[at + 1] != small_u) continue;
        const std::string_view rest = std::string_view(text).substr(at + 2);
        bool follows = false;
        for (const std::string_view t : then) follows = follows || rest.starts_with(t);
        if (!follows) continue;
        text[at] = small_u;
        text[at + 1] = mark;
        at += 2;
    }
}

void wrong_char(char c) {
    oops_box(nullptr,
             cp1251_to_utf16("Wrong char in the transcription: " + std::string(1, c) + "|"));
}

}  // namespace

int latin_to_bg_translit(std::string_view word, std::string& out) {
    if (word.empty()) {
        oops_box(nullptr, u"DDD");
        return -1;
    }
    start_output(word, out);
    if (word.size() == 1 || (word.size() == 2 && word[1] == '.')) {
        if (const std::string* name = english_name(word[0])) {
            out += *name;
            return 1;
        }
        return skips_silently(word[0]) ? 1 : -1;
    }
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (is_member(ascii_digit, word[at])) {
            if (const std::string* name = english_name(word[at])) out += *name;
            continue;
        }
        const spelling_alternative* a = applying(latin_rules(), word, at);
        if (a == nullptr) return -1;
        out += a->written;
        at += static_cast<std::size_t>(a->uses_up);
    }
    return 1;
}

int mixed_to_bg(std::string_view token, std::string& out) {
    out.clear();
    if (token.empty()) {
        oops_box(nullptr, u"DDD 7");
        return -1;
    }
    start_output(token, out);
    for (const char c : token) {
        const std::string* name = is_member(ascii_latin, c) ? english_name(c) : spoken_name(c);
        if (name != nullptr) out += *name;
    }
    return 1;
}

int transcription_to_bg_translit(std::string_view transcription, std::string& out) {
    if (transcription.empty()) {
        oops_box(nullptr, u"DDD");
        return -1;
    }
    out.clear();
    if (transcription.size() == 1) {
        const char c = transcription.front();
        if (const std::string* name = english_name(c))
            out = *name;
        else if (!skips_silently(c))
            oops_box(nullptr, u"DDD 3");
        return 1;
    }
    for (std::size_t at = 0; at < transcription.size(); ++at) {
        if (transcription[at] == '(') {
            const std::size_t close = transcription.find(')', at);
            if (close == std::string_view::npos) break;
            at = close;
            continue;
        }
        const spelling_alternative* a = applying(transcription_rules(), transcription, at);
        if (a == nullptr) {
            wrong_char(transcription[at]);
            continue;
        }
        out += a->written;
        at += static_cast<std::size_t>(a->uses_up);
    }
    move_marks_to_vowels(out, STRESS_MARK);
    move_marks_to_vowels(out, HALF_STRESS_MARK);
    // а, и, о, е after у take the stress that the transcription put on у; so does ъъ.
    shift_across_u(out, STRESS_MARK, {"\xE0", "\xE8", "\xEE", "\xE5"});
    shift_across_u(out, HALF_STRESS_MARK, {"\xE0", "\xE8", "\xEE"});
    shift_across_u(out, STRESS_MARK, {"\xFA\xFA"});
    shift_across_u(out, HALF_STRESS_MARK, {"\xFA\xFA"});
    if (out.find(STRESS_MARK) == std::string::npos &&
        out.find(HALF_STRESS_MARK) == std::string::npos) {
        const int n = get_ct_stress(out);
        if (n == 1) {
            add_stress(out, 1);
        } else if (n == 2) {
            // аа оо уу ъъ юу юъ еъ иъ ийъ уъ оу ау: a long first vowel or a diphthong
            if (contains(out, {"\xE0\xE0", "\xEE\xEE", "\xF3\xF3", "\xFA\xFA", "\xFE\xF3",
                               "\xFE\xFA", "\xE5\xFA", "\xE8\xFA", "\xE8\xE9\xFA", "\xF3\xFA",
                               "\xEE\xF3", "\xE0\xF3"}))
                add_stress(out, 1);
            // уо уе уа уи
            else if (contains(out, {"\xF3\xEE", "\xF3\xE5", "\xF3\xE0", "\xF3\xE8"}))
                add_stress(out, 2);
            else
                return 2;
        } else if (n == 3) {
            // уеъ уъъ уаа уоо уоу уау уиъ ууу иъъ
            if (contains(out, {"\xF3\xE5\xFA", "\xF3\xFA\xFA", "\xF3\xE0\xE0", "\xF3\xEE\xEE",
                               "\xF3\xEE\xF3", "\xF3\xE0\xF3", "\xF3\xE8\xFA", "\xF3\xF3\xF3",
                               "\xE8\xFA\xFA"})) {
                add_stress(out, 2);
            } else if (contains(out, {"\xEE\xF3\xFA"})) {  // оуъ
                add_stress(out, 1);
            } else {
                add_stress(out, 2);
                return 3;
            }
        } else if (maintainer_mode()) {
            return 4;
        }
    }
    if (out.empty())
        oops_box(nullptr, cp1251_to_utf16("Empty transcription: " + std::string(transcription)));
    return 1;
}
