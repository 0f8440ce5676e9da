// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/text_study.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/ui_texts.h"
#include "foundation/base/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"
#include "platform/window.h"
#include "tools/folder_tools.h"

namespace {

constexpr unsigned char STUDY_SOFT_HYPHEN = 0xAD;
constexpr unsigned char STUDY_UNIT_SEPARATOR = 0x1F;
// The quotes that are no word characters while a book is cut into tokens.
constexpr unsigned char STUDY_QUOTES[] = {0x84, 0x93, 0x94};

// The word characters as they were before the call, back on every way out.
class WordCharacters {
public:
    WordCharacters() : saved_(ascii_valid) {
        for (const unsigned char q : STUDY_QUOTES) ascii_valid[q] = 0;
        ascii_valid[static_cast<unsigned char>(MISSING_CHAR)] = 1;
    }
    ~WordCharacters() { ascii_valid = saved_; }
    WordCharacters(const WordCharacters&) = delete;
    WordCharacters& operator=(const WordCharacters&) = delete;

private:
    ascii_letters_array saved_;
};

bool at(const ascii_letters_array& table, std::string_view t, std::size_t i) {
    return i < t.size() && is_member(table, t[i]);
}

// A word character that is neither apostrophe-like nor a hyphen.
bool plain(std::string_view t, std::size_t i) {
    return at(ascii_valid, t, i) && !is_member(ascii_aposhyp, t[i]);
}

bool in_english_lists(std::string_view key) {
    return find_listed(LIST_B_EN_BG, key) != nullptr ||
           find_in_list(m_glob[LIST_WL_ENGLISH2], key) != nullptr;
}

// Whether a final full stop stays with the word (given without it): an English list knows a Latin
// word with it, the main list a Cyrillic one, or the word is a year such as "1990г".
bool keeps_final_stop(std::string_view word) {
    bool latin = true;
    bool cyrillic = true;
    bool letters = false;
    for (const char c : word) {
        if (is_member(ascii_latin, c)) {
            cyrillic = false;
            letters = true;
        } else if (is_member(ascii_cyrillic, c)) {
            latin = false;
            letters = true;
        } else if (!is_member(ascii_digit, c) && c != '.') {
            return false;
        }
    }
    if (!letters || (!latin && !cyrillic)) return false;
    const std::string key = std::string(word) + ".";
    if (latin) return in_english_lists(key);
    const std::string year = utf8_to_cp1251("г");
    if (word.size() > year.size() && word.ends_with(year) &&
        IsDigitsOnlyStrict(word.substr(0, word.size() - year.size())) != 0)
        return true;
    return find_listed(LIST_B_BULGARIAN, key) != nullptr;
}

struct study_token {
    std::string sep;
    std::string word;
    std::int32_t offset = 0;
};

class StudyScanner {
public:
    StudyScanner(std::string_view text, std::size_t lead) : t_(text), lead_(lead) {}

    // The next token; both parts empty at the end of the text.
    study_token next() {
        study_token tok;
        tok.sep = std::move(carry_);
        carry_.clear();
        p_ = read_separator(p_, tok.sep);
        const std::size_t start = p_;
        p_ = read_word(p_);
        tok.word.assign(t_.substr(start, p_ - start));
        std::size_t word_at = start;
        trim_marks(tok, word_at);
        if (tok.word.size() > SEN_CUT) tok.word.resize(SEN_CUT);
        if (tok.sep.size() > SEN_CUT) tok.sep.resize(SEN_CUT);
        tok.offset = static_cast<std::int32_t>(word_at + lead_);
        return tok;
    }

private:
    std::size_t read_separator(std::size_t p, std::string& sep) {
        while (p < t_.size() &&
               (!is_member(ascii_valid, t_[p]) || is_member(ascii_aposhyp, t_[p]))) {
            const char c = t_[p];
            // Short markup tags ("<i>", "</i>") stay in the separator.
            if (c == '<' && p + 2 < t_.size() && t_[p + 2] == '>') {
                sep.append(t_.substr(p, 3));
                p += 3;
                continue;
            }
            if (c == '<' && p + 3 < t_.size() && t_[p + 1] == '/' && t_[p + 3] == '>') {
                sep.append(t_.substr(p, 4));
                p += 4;
                continue;
            }
            const auto b = static_cast<unsigned char>(c);
            if ((b == STUDY_SOFT_HYPHEN || b == STUDY_UNIT_SEPARATOR) && !warned_) {
                warned_ = true;
                oops_box(nullptr, gl_lang[LANG_SOFT_HYPHENS]);
            }
            if (is_member(ascii_aposhyp, c)) {
                std::size_t q = p;
                while (at(ascii_aposhyp, t_, q)) ++q;
                if (at(ascii_valid, t_, q)) return p;  // the run begins the word
                sep.append(t_.substr(p, q - p));
                p = q;
                continue;
            }
            sep += c;
            ++p;
        }
        return p;
    }

    std::size_t read_word(std::size_t p) {
        const std::size_t start = p;
        const auto only_marks = [&] {
            return std::all_of(t_.begin() + static_cast<std::ptrdiff_t>(start),
                               t_.begin() + static_cast<std::ptrdiff_t>(p),
                               [](char c) { return is_member(ascii_aposhyp, c); });
        };
        for (; p < t_.size() && (is_member(ascii_valid, t_[p]) || is_member(ascii_punct, t_[p]));
             ++p) {
            const char c = t_[p];
            if (is_member(ascii_aposhyp, c)) {
                if (p > start && at(ascii_aposhyp, t_, p + 1) && !only_marks()) {
                    // A stress mark beside a hyphen inside a Cyrillic word stays ("-`ала").
                    const bool stress_pair =
                        ((c == '-' && (t_[p + 1] == '`' || t_[p + 1] == '\'')) ||
                         (c == '`' && t_[p + 1] == '-')) &&
                        at(ascii_cyrillic, t_, p + 2);
                    if (!stress_pair) break;
                }
            } else if (c == ',') {
                const bool decimal =
                    p > start && is_member(ascii_digit, t_[p - 1]) && at(ascii_digit, t_, p + 1);
                if (!decimal && !plain(t_, p + 1)) break;
            } else if (c == '?' || c == '!' || c == ';' || c == ':') {
                if (!plain(t_, p + 1)) break;
            } else if (c == '.') {
                if (!plain(t_, p + 1) && !keeps_final_stop(t_.substr(start, p - start))) break;
            }
        }
        return p;
    }

    // Apostrophes and hyphens at the word's edges go to the separators, save a stress mark or a
    // drop-stress spelling in stress mode, the apostrophe of an English word ("'em") and that of
    // an English plural or dropped g ("boys'", "goin'").
    void trim_marks(study_token& tok, std::size_t& word_at) {
        std::string& w = tok.word;
        const auto mark = [](char c) { return is_member(ascii_aposhyp, c); };
        if (std::none_of(w.begin(), w.end(), mark) || std::all_of(w.begin(), w.end(), mark)) return;
        std::size_t run = 0;
        while (run < w.size() && mark(w[run])) ++run;
        const bool kept = gl_STRESS_MODE != 0 &&
                          (w[0] == '`' || (w[0] == '\'' && in_fixed(gl_fixed_drop_stress, w)));
        if (run > 0 && !kept) {
            tok.sep.append(w, 0, run);
            std::string rest = w.substr(run);
            if (is_member(ascii_apos, w[run - 1]) && in_english_lists("'" + rest)) {
                tok.sep.pop_back();
                w = "'" + rest;
                word_at += run - 1;
            } else {
                w = std::move(rest);
                word_at += run;
            }
        }
        if (std::none_of(w.begin(), w.end(), mark) || !mark(w.back())) return;
        if (HasCyrrilic(w) != 0 && w.back() == '`') return;
        std::size_t end = w.size();
        while (end > 0 && mark(w[end - 1])) --end;
        const std::string removed = w.substr(end);
        w.resize(end);
        const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
        const bool dropped_g = w.size() > 3 && is_member(ascii_apos, removed[0]) &&
                               lower(w[w.size() - 2]) == 'i' && lower(w.back()) == 'n';
        const bool plural = !w.empty() && (w.back() == 's' || w.back() == 'S');
        if (dropped_g || plural) {
            w += removed[0];
            carry_ = removed.substr(1);
        } else {
            carry_ = removed;
        }
    }

    std::string_view t_;
    std::size_t lead_;
    std::size_t p_ = 0;
    std::string carry_;
    bool warned_ = false;
};

void report_foreign(std::string& text, const std::u16string& wide) {
    int count = 0;
    std::size_t first = 0;
    std::u16string listed;
    for (std::size_t i = 0; i < text.size() && i < wide.size(); ++i) {
        if (cp1251_to_utf16(static_cast<unsigned char>(text[i])) == wide[i]) continue;
        ++count;
        if (listed.size() < STUDY_FOREIGN_LISTED) listed += wide[i];
        if (first == 0) first = i + 1;
        text[i] = MISSING_CHAR;
    }
    const bool shown = platform::is_window(hBig);
    if (count == 0) {
        if (shown && platform::is_window(hBigLabelUp)) hBigLabelUp->set_caption(u"ANSI");
        WideToREKillNoFocusDef(hBigReBot, u"No Unicode chars\r\n");
        return;
    }
    const std::u16string n = decimal_utf16(count);
    const std::u16string offset = decimal_utf16(first);
    if (shown && platform::is_window(hBigLabelUp))
        hBigLabelUp->set_caption(n + u" Unicode: " + listed.substr(0, 2) + u" " + offset + u"\r\n");
    WideToREKillNoFocusDef(
        hBigReBot, n + u" Unicode chars: " + listed + u" (1st offset: " + offset + u")\r\n");
}

void array_full_box() {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The option \"MAX_WORDS_IN_FILE\" (%i) is not big enough. Put a bigger value in "
                  "settings.txt and try again.\r\n",
                  static_cast<int>(OP[OPT_MAX_WORDS_IN_FILE].value));
    oops_box(nullptr, cp1251_to_utf16(text));
}

bool opens_information_block(const sen_rec& r, const sen_rec& next) {
    const std::string_view s = sen_sep(next);
    return sen_word(r) == STUDY_INFO_WORD && s.size() >= 2 && s[0] == '>' &&
           (s[1] == '\r' || s[1] == '\n');
}

bool begins_nocase(std::string_view w, std::string_view prefix) {
    if (w.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((w[i] | 0x20) != prefix[i]) return false;
    return true;
}

// "x>" or "x$" at a line end, maybe with one tab or blank before it: a tag line of a book file.
bool tag_separator(std::string_view s) {
    if (s.empty() || (s[0] != '>' && s[0] != '$')) return false;
    std::size_t i = 1;
    if (i < s.size() && (s[i] == '\t' || s[i] == ' ')) ++i;
    return i < s.size() && (s[i] == '\r' || s[i] == '\n');
}

bool recognised(std::string_view w) {
    for (const int list : {LIST_B_BULGARIAN, LIST_B_S_SINGLE, LIST_B_S_RISK, LIST_B_S_SF,
                           LIST_B_S_MISS_FAST, LIST_B_S_UNSORTED, LIST_B_S_ALT, LIST_B_S_DIAL})
        if (find_listed(list, w) != nullptr) return true;
    return false;
}

study_counts classify_records() {
    static const std::string russian = utf8_to_cp1251("ыЫэЭёЁ");
    static const std::string hard = utf8_to_cp1251("ъЪ");
    study_counts c;
    bool in_info = false;
    bool id_found = false;
    for (const sen_rec* r = sen_right.floor; r < sen_right.nd; ++r) {
        const std::string_view w = sen_word(*r);
        const std::string_view s = sen_sep(r[1]);
        if (begins_nocase(w, "file") && s.starts_with('}')) c.container = true;
        if (opens_information_block(*r, r[1])) {
            if (!c.container) break;
            in_info = true;
        }
        if (in_info && c.container && w == "book" && s == "_" && sen_word(r[1]) == "id") {
            id_found = true;
            if (gl_fl_stat_misc != nullptr) {
                const std::string_view id = sen_word(r[2]);
                std::fprintf(gl_fl_stat_misc, "https://%.*s/book/%.*s.sfb\r\n",
                             static_cast<int>(LIBRARY_HOST.size()), LIBRARY_HOST.data(),
                             static_cast<int>(id.size()), id.data());
                std::fflush(gl_fl_stat_misc);
            }
        }
        ++c.counted;
        if (IsDigitsOnly(w) != 0) {
            ++c.digits;
        } else if (w.size() == 1 && is_member(ascii_latin, w[0]) && tag_separator(s)) {
            ++c.tags;
        } else if (!w.empty() && is_member(ascii_latin, w[0])) {
            ++c.latin;
        } else {
            if (w.find_first_of(russian) != std::string_view::npos) ++c.russian;
            if (!w.empty() && hard.find(w.back()) != std::string::npos) ++c.hard_sign;
        }
        if (recognised(w)) ++c.recognised;
    }
    if (c.container && !id_found)
        oops_box(nullptr, u"MISSING CONTAINER FILES in " + gl_fn_bulk3_W + u" ");
    return c;
}

void plain_copy(std::int8_t mode) {
    const std::filesystem::path name = fs_pathw(gl_fn_bulk3_W);
    if (is_the_book(name)) {
        oops_box(nullptr, u"Cannot open " + gl_fn_bulk3_W + u": it is the book being read\r\n");
        return;
    }
    FilePtr out(std::fopen(name.c_str(), "wb+"));
    if (out == nullptr) return;
    int words = 0;
    for (const sen_rec* r = sen_right.floor; r < sen_right.nd; ++r) {
        const std::string_view sep = sen_sep(*r);
        std::fwrite(sep.data(), 1, sep.size(), out.get());
        if (mode == STUDY_COPY_START && words == STUDY_COPY_WORDS) break;
        if (opens_information_block(*r, r[1])) break;
        const std::string_view word = sen_word(*r);
        std::fwrite(word.data(), 1, word.size(), out.get());
        if (!word.empty()) ++words;
    }
    std::fflush(out.get());
    closefile(std::move(out), utf16_to_cp1251(gl_fn_bulk3_W));
}

}  // namespace

bool is_the_book(const std::filesystem::path& name) {
    if (gl_fl_bulk3 == nullptr) return false;
    struct stat book {};
    struct stat out {};
    return ::fstat(::fileno(gl_fl_bulk3), &book) == 0 && ::stat(name.c_str(), &out) == 0 &&
           book.st_dev == out.st_dev && book.st_ino == out.st_ino;
}

std::u16string study_class_name(const study_counts& c) {
    if (c.container) return (u"CONTAINER_" + gl_fn_bulk3_W).substr(0, STUDY_NAME_MAX);
    const int all = c.counted - c.digits - c.tags;
    if (all <= 0) return {};
    const double n = all;
    const double r = c.recognised * 100.0 / n;
    const double h = c.hard_sign * 100.0 / n;
    const double u = c.russian * 100.0 / n;
    const double m = (c.recognised + c.latin) * 100.0 / n;
    if ((all >= 10 && all <= 15 && r > 65) || (all >= 16 && all <= 29 && r > 75) ||
        (all >= 30 && all <= 99 && r > 84) || (r >= 90 && m >= 94))
        return {};
    const std::string hard_sign = utf8_to_cp1251("ъ");
    char counts[160];
    std::snprintf(counts, sizeof counts, "%06d(all)_%06d(en)_%06d(ru)_%06d(%s)_%04d(tag)_", all,
                  c.latin, c.russian, c.hard_sign, hard_sign.c_str(), c.tags);
    char head[64];
    if (u > 1) {
        std::snprintf(head, sizeof head, "RU%02.0f%%_%02.0f%%_", u, r);
    } else if (h > 10) {
        std::snprintf(head, sizeof head, "%s%02.0f%%_%02.0f%%_", utf8_to_cp1251("Ъ").c_str(), h, r);
    } else if ((all >= 16 && all <= 99 && r > 70) || (all >= 100 && all <= 499 && r > 84) ||
               (all >= 500 && all <= 999 && r > 88) || (all >= 1000 && all <= 1999 && r > 90)) {
        std::snprintf(head, sizeof head, "_IGNORE_%02.0f%%_", r);
    } else if (m > 96 && r > 80) {
        std::snprintf(head, sizeof head, "_IGNORE_MIX_%02.0f%%_", r);
    } else {
        std::snprintf(head, sizeof head, "%02.0f%%_", r);
    }
    return (cp1251_to_utf16(std::string(head) + counts) + gl_fn_bulk3_W).substr(0, STUDY_NAME_MAX);
}

void translate4(std::string& text, const std::u16string* wide, std::int8_t mode, std::FILE* copy,
                std::u16string* name) {
    if (wide != nullptr) report_foreign(text, *wide);
    const std::size_t lead = text.find_first_not_of(' ') == std::string::npos
                                 ? text.size()
                                 : text.find_first_not_of(' ');
    text.erase(0, lead);
    gmake4(STUDY_SLOT_BOOK_WORDS);
    smakeR();
    const bool store = mode != STUDY_WORD_LISTS || copy != nullptr;
    bool full = false;
    {
        const WordCharacters tables;
        StudyScanner scanner(text, lead);
        for (;;) {
            const study_token tok = scanner.next();
            if (tok.word.empty() && tok.sep.empty()) break;
            if (store && !full && !sen_put(sen_right, tok.sep, tok.word, tok.offset)) {
                full = true;
                array_full_box();
            }
            if (mode != STUDY_WORD_LISTS) continue;
            // The token that ends the text has a separator and no word.
            if (!tok.word.empty()) {
                PutInG(tok.word);
                PutInG4(STUDY_SLOT_BOOK_WORDS, tok.word);
            }
            if (!tok.sep.empty()) PutInG4(STUDY_SLOT_SEPARATORS, tok.sep);
            const auto from = static_cast<std::size_t>(tok.offset);
            if (wide != nullptr && tok.word.find(MISSING_CHAR) != std::string::npos &&
                from + tok.word.size() <= wide->size())
                PutInG4(STUDY_SLOT_FOREIGN, utf16_to_utf8(wide->substr(from, tok.word.size())));
            if (copy != nullptr) {
                std::fwrite(tok.sep.data(), 1, tok.sep.size(), copy);
                std::fwrite(tok.word.data(), 1, tok.word.size(), copy);
            }
        }
    }
    if (store) sen_end_text(sen_right, static_cast<std::int32_t>(lead + text.size()));
    if (mode == STUDY_WORD_LISTS) {
        FinishGmakeAlphaCase4(STUDY_SLOT_BOOK_WORDS);
        for (const g_rec* r = g_floor4[STUDY_SLOT_BOOK_WORDS]; r < g_nd4[STUDY_SLOT_BOOK_WORDS];
             ++r)
            PutInG3(STUDY_G3_BOOKS, r->str);
    } else if (mode == STUDY_COPY || mode == STUDY_COPY_START) {
        plain_copy(mode);
    } else if (mode == STUDY_CLASSIFY) {
        const study_counts c = classify_records();
        if (name != nullptr) *name = study_class_name(c);
    }
}
