// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/text_study.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/ui_texts.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_context.h"
#include "grammar/noun_agreement.h"
#include "morphology/comparatives.h"
#include "morphology/type_classes.h"
#include "foundation/text/tokens.h"
#include "platform/window.h"
#include "speller/text_scanner.h"
#include "stress/context/conc_stat.h"
#include "tools/book_files.h"
#include "tools/folder_tools.h"

namespace {

// The quotes that are no word characters while a book is cut into tokens.
constexpr unsigned char STUDY_QUOTES[] = {0x84, 0x93, 0x94};

// The word characters as they were before the call, back on every way out.
class WordCharacters {
public:
    // The initialiser saves the whole table before the body changes it. MISSING_CHAR counts as a
    // word character during the scan, so a word with a replaced character stays one token and can
    // be found by its mark.
    WordCharacters() : saved_(ascii_valid) {
        for (const unsigned char q : STUDY_QUOTES) ascii_valid[q] = 0;
        ascii_valid[static_cast<unsigned char>(MISSING_CHAR)] = 1;
    }
    ~WordCharacters() { ascii_valid = saved_; }
    // A copy would put the saved table back a second time, possibly over later changes.
    WordCharacters(const WordCharacters&) = delete;
    WordCharacters& operator=(const WordCharacters&) = delete;

private:
    ascii_letters_array saved_;
};

// Compares text and wide index by index, so both must still start at the same character. Each
// replacement is one byte for one byte, which keeps all offsets valid. count takes in every
// difference, while listed stops growing at STUDY_FOREIGN_LISTED.
void report_foreign(std::string& text, const std::u16string& wide, const book_window& view) {
    int count = 0;
    std::size_t first = 0;
    std::u16string listed;
    for (std::size_t i = 0; i < text.size() && i < wide.size(); ++i) {
        if (cp1251_to_utf16(static_cast<unsigned char>(text[i])) == wide[i]) continue;
        ++count;
        if (listed.size() < STUDY_FOREIGN_LISTED) listed += wide[i];
        // Stored 1-based so that 0 can mean "none yet": a foreign character at index 0 gives 1.
        if (first == 0) first = i + 1;
        text[i] = MISSING_CHAR;
    }
    // Only the label depends on this; the bottom pane gets its message in either case.
    const bool shown = platform::is_window(view.window);
    if (count == 0) {
        if (shown && platform::is_window(view.label_up)) view.label_up->set_caption(u"ANSI");
        WideToREKillNoFocusDef(view.bottom, u"No Unicode chars\r\n");
        return;
    }
    const std::u16string n = decimal_utf16(count);
    const std::u16string offset = decimal_utf16(first);
    if (shown && platform::is_window(view.label_up))
        view.label_up->set_caption(n + u" Unicode: " + listed.substr(0, 2) + u" " + offset +
                                   u"\r\n");
    WideToREKillNoFocusDef(
        view.bottom, n + u" Unicode chars: " + listed + u" (1st offset: " + offset + u")\r\n");
}

void array_full_box() {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The option \"MAX_WORDS_IN_FILE\" (%i) is not big enough. Put a bigger value in "
                  "settings.txt and try again.\r\n",
                  static_cast<int>(OP[OPT_MAX_WORDS_IN_FILE].value));
    oops_box(nullptr, cp1251_to_utf16(text));
}

// A record holds the separator before its own word, so what follows r's word is found in next.
// Callers pass r[1], which for the last record is the one at nd.
bool opens_information_block(const sen_rec& r, const sen_rec& next) {
    const std::string_view s = sen_sep(next);
    return sen_word(r) == STUDY_INFO_WORD && s.size() >= 2 && s[0] == '>' &&
           (s[1] == '\r' || s[1] == '\n');
}

// The disk name of a name made of the book's own (a backslash in it is no folder separator here).
std::filesystem::path own_name(std::u16string_view name) {
    return std::filesystem::path(utf16_to_utf8(name));
}

// The OR with 0x20 lowers ASCII letters ('F', 0x46, becomes 'f', 0x66), so prefix must be given in
// lower case. The length test keeps w[i] in range.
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
    // At most one tab or blank is skipped: ">", tab, CR is a tag line, but ">" with two blanks
    // before the CR is not.
    if (i < s.size() && (s[i] == '\t' || s[i] == ' ')) ++i;
    return i < s.size() && (s[i] == '\r' || s[i] == '\n');
}

// The first hit ends the search, so a word on several lists still counts once.
bool recognised(std::string_view w) {
    for (const int list : {LIST_B_BULGARIAN, LIST_B_S_SINGLE, LIST_B_S_RISK, LIST_B_S_SF,
                           LIST_B_S_MISS_FAST, LIST_B_S_UNSORTED, LIST_B_S_ALT, LIST_B_S_DIAL})
        if (find_listed(list, w) != nullptr) return true;
    return false;
}

// Works in one pass over sen_right, which must be filled and closed before. Digits, tag, Latin and
// other words exclude one another and are tested in that order. russian and hard_sign are counted
// among the other words only, and one word can raise both. recognised is counted independently of
// these kinds.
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
            // An ordinary book ends here, before its "I" is counted. A container is read on,
            // because its book ids are looked for from this point.
            if (!c.container) break;
            in_info = true;
        }
        // The name arrives as two records with "_" as the separator between them, so the id is the
        // word of the third record, r[2].
        if (in_info && c.container && w == "book" && s == "_" && sen_word(r[1]) == "id") {
            // Set even when no log is open, since the box after the loop depends on it.
            id_found = true;
            if (gl_fl_stat_misc != nullptr) {
                const std::string_view id = sen_word(r[2]);
                // The lengths are passed because a string_view need not end in a zero byte.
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
            // Only the last letter is tested: a hard sign inside a word does not raise this count.
            if (!w.empty() && hard.find(w.back()) != std::string::npos) ++c.hard_sign;
        }
        if (recognised(w)) ++c.recognised;
    }
    if (c.container && !id_found)
        oops_box(nullptr, u"MISSING CONTAINER FILES in " + gl_fn_bulk3_W + u" ");
    return c;
}

// Writing each record's separator and then its word restores the order of the text. The separator
// goes out before the stop tests, so a shortened copy ends with the separator in front of the
// first word left out.
void plain_copy(std::int8_t mode) {
    FilePtr out = open_book_output(own_name(gl_fn_bulk3_W), gl_fn_bulk3_W, "wb+");
    if (out == nullptr) return;
    int words = 0;
    for (const sen_rec* r = sen_right.floor; r < sen_right.nd; ++r) {
        const std::string_view sep = sen_sep(*r);
        std::fwrite(sep.data(), 1, sep.size(), out.get());
        if (mode == STUDY_COPY_START && words == STUDY_COPY_WORDS) break;
        if (opens_information_block(*r, r[1])) break;
        const std::string_view word = sen_word(*r);
        std::fwrite(word.data(), 1, word.size(), out.get());
        // The token that ends the text can have an empty word, which must not use up the limit of
        // STUDY_COPY_WORDS.
        if (!word.empty()) ++words;
    }
    std::fflush(out.get());
    closefile(std::move(out), utf16_to_cp1251(gl_fn_bulk3_W));
}

// A collocation's words: no proper name, none begins with a digit or a Latin letter, each known
// and of middling frequency.
bool collocation_word(std::string_view w) {
    if (w.empty() || is_member(ascii_digit, w[0]) || is_member(ascii_latin, w[0])) return false;
    if (is_member(ascii_upper, w[0]) && IsTypeProperOnly(w) != 0) return false;
    // Only an existing entry can reject here: a count of 49 fails, 50 passes, and a word without
    // an entry goes on to the next test.
    if (const auto v = list_entry_value(LIST_B_BULGARIAN_CORPUS, w);
        v && std::atoi(std::string(*v).c_str()) < STUDY_CORPUS_MIN)
        return false;
    // An entry with an empty value rejects as well. A score of 4950 passes and 4951 does not; a
    // word without an entry can still be accepted below.
    if (const auto v = list_entry_value(LIST_B_BULGARIAN, w);
        v && (v->empty() || std::atoi(std::string(*v).c_str()) > STUDY_FREQUENCY_MAX))
        return false;
    if (nai_many_po_once_WITH_CHECKS(w) > 0) return true;
    for (const int list : {LIST_B_BULGARIAN, LIST_B_S_SINGLE, LIST_B_S_RISK, LIST_B_S_SF,
                           LIST_B_S_UNSORTED, LIST_B_AUDIO_REPLACE})
        if (find_listed(list, w) != nullptr) return true;
    return false;
}

// A conjunction, particle or preposition a collocation does not end with.
bool weak_last_word(std::string_view w) {
    // Converted once, on the first call, because the words compared are Windows-1251 bytes and the
    // literals are UTF-8.
    static const std::vector<std::string> weak = [] {
        std::vector<std::string> out;
        for (const char* u8 : {"и", "или", "а", "но", "не", "в", "във", "с", "със"})
            out.push_back(utf8_to_cp1251(u8));
        return out;
    }();
    return std::find(weak.begin(), weak.end(), w) != weak.end();
}

// Blanks, line ends and commas within one sentence, with no dash.
bool collocation_separator(std::string_view s) {
    // 0x97 is the em dash of Windows-1251; the hyphen after it is a second character of the set,
    // not part of the escape.
    return white_comma_only(s) != 0 && IsEndOfSentence(s) == 0 &&
           s.find_first_of("\x97-") == std::string_view::npos;
}

// Slides a window of n records over the array, one record at a time, so runs overlap: with n = 2
// the words a b c give "a_b" and "b_c". The loop bound keeps r[n - 1] inside the array, and a text
// with fewer than n records gives nothing.
void collect_collocations(int n) {
    const std::ptrdiff_t count = sen_count(sen_right);
    for (std::ptrdiff_t i = 0; i + n <= count; ++i) {
        const sen_rec* r = sen_right.floor + i;
        bool ok = !weak_last_word(sen_word(r[n - 1]));
        for (int k = 0; ok && k < n; ++k) {
            // The separator before the first word lies outside the run, so it is not tested and
            // may well end a sentence.
            ok = collocation_word(sen_word(r[k])) &&
                 (k == 0 || collocation_separator(sen_sep(r[k])));
        }
        if (!ok) continue;
        std::string entry(sen_word(r[0]));
        for (int k = 1; k < n; ++k) entry.append(sen_sep(r[k])).append(sen_word(r[k]));
        // Commas stay and each blank or line-end byte becomes its own "_": "a, b" is stored as
        // "a,_b", and a CR LF pair gives "__".
        std::replace_if(
            entry.begin(), entry.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; },
            '_');
        if (entry.size() > STUDY_COLLOCATION_MAX) entry.resize(STUDY_COLLOCATION_MAX);
        PutInG4(STUDY_SLOT_COLLOCATIONS, entry);
    }
}

// ", " or a closing quote and ", ", the blank a blank or a no-break space.
bool comma_and_blank(std::string_view s) {
    // The quote is taken only from a three-byte separator, so the test below sees both forms
    // alike. A comma with two blanks keeps its three bytes and fails.
    if (s.size() == 3 && is_member(ascii_right_quote, s[0])) s.remove_prefix(1);
    return s.size() == 2 && s[0] == ',' && is_member(ascii_space, s[1]);
}

// Appends the snippet to the file of the working folder, its name made safe first.
void append_snippet(std::string name, std::string_view snippet) {
    // name is a copy because it is rewritten here; the same corrected name then serves for opening
    // and closing.
    fix_file_name(name);
    const std::filesystem::path path = book_disk_name(name);
    // Append mode lets the contexts of many matches, and of later books, gather in one file.
    FilePtr f = open_book_output(path, cp1251_to_utf16(name), "ab");
    if (f == nullptr) return;
    std::fwrite(snippet.data(), 1, snippet.size(), f.get());
    closefile(std::move(f), name);
}

// Tests each word against the one after it. A match sends the same snippet to four places: the
// book's SUB_ file and three files named after the noun, the pair and the second word.
void noun_comma_contexts() {
    FilePtr sub;
    bool opened = false;
    const std::ptrdiff_t count = sen_count(sen_right);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const sen_rec* r = sen_right.floor + i;
        if (opens_information_block(*r, r[1])) break;
        const std::string_view w = sen_word(*r);
        const std::string_view w1 = sen_word(r[1]);
        if (!comma_and_blank(sen_sep(r[1])) || noun_ANAT_match(w, w1) == 0) continue;
        std::string snippet;
        // Without a context string the match leaves no trace, and it does not create the SUB_ file
        // either.
        if (get_context_string(STUDY_CONTEXT_WORDS, STUDY_CONTEXT_WORDS, sen_pos{&sen_right, i}, 0,
                               0, snippet) != 1)
            continue;
        snippet += "\r\n\r\n";
        // Records the attempt, not its success: a SUB_ file that could not be opened is not tried
        // again at the next match, and the word files still get their snippets. A book without
        // matches gets no SUB_ file.
        if (!opened) {
            opened = true;
            sub =
                open_book_output(own_name(u"SUB_" + gl_fn_bulk3_W), u"SUB_" + gl_fn_bulk3_W, "wb+");
        }
        if (sub != nullptr) std::fwrite(snippet.data(), 1, snippet.size(), sub.get());
        const std::string word(w);
        const std::string next(w1);
        append_snippet("_" + word + ".txt", snippet);
        append_snippet("_" + word + "_" + next + ".txt", snippet);
        append_snippet("!" + next + ".txt", snippet);
    }
    if (sub != nullptr) {
        std::fflush(sub.get());
        closefile(std::move(sub), "SUB_" + gl_fn_bulk3);
    }
}

}  // namespace

std::u16string study_class_name(const study_counts& c) {
    if (c.container) return (u"CONTAINER_" + gl_fn_bulk3_W).substr(0, STUDY_NAME_MAX);
    // Digits and tag lines are taken out of the base of all the percentages below; the test for
    // zero also guards the divisions.
    const int all = c.counted - c.digits - c.tags;
    if (all <= 0) return {};
    const double n = all;
    const double r = c.recognised * 100.0 / n;
    const double h = c.hard_sign * 100.0 / n;
    const double u = c.russian * 100.0 / n;
    const double m = (c.recognised + c.latin) * 100.0 / n;
    // Short books have their own limits, and the last condition holds for any size. With 20 words,
    // 16 recognised give r = 80 and an empty name; 15 give r = 75, which is not above 75, so the
    // book goes on and gets the head "_IGNORE_75%_" if Russian words and hard signs are few.
    if ((all >= 10 && all <= 15 && r > 65) || (all >= 16 && all <= 29 && r > 75) ||
        (all >= 30 && all <= 99 && r > 84) || (r >= 90 && m >= 94))
        return {};
    const std::string hard_sign = utf8_to_cp1251("ъ");
    char counts[160];
    std::snprintf(counts, sizeof counts, "%06d(all)_%06d(en)_%06d(ru)_%06d(%s)_%04d(tag)_", all,
                  c.latin, c.russian, c.hard_sign, hard_sign.c_str(), c.tags);
    char head[64];
    // The first fitting case wins, so Russian words outrank hard signs and both outrank the
    // _IGNORE_ heads. The format rounds and pads to two digits: 7.6 is written as 08.
    if (u > 1) {
        std::snprintf(head, sizeof head, "RU%02.0f%%_%02.0f%%_", u, r);
    } else if (h > 10) {
        std::snprintf(head, sizeof head, "%s%02.0f%%_%02.0f%%_", utf8_to_cp1251("Ъ").c_str(), h, r);
    } else if ((all >= 16 && all <= 99 && r > 70) || (all >= 100 && all <= 499 && r > 84) ||
               (all >= 500 && all <= 999 && r > 88) || (all >= 1000 && all <= 1999 && r > 90)) {
        std::snprintf(head, sizeof head, "_IGNORE_%02.0f%%_", r);
    } else if (m > 96 && r > 80) {
        // Reached for example with 1,000 words, 850 recognised and 120 Latin: r = 85 is too low
        // for the case above, but m = 97, so the head is "_IGNORE_MIX_85%_".
        std::snprintf(head, sizeof head, "_IGNORE_MIX_%02.0f%%_", r);
    } else {
        std::snprintf(head, sizeof head, "%02.0f%%_", r);
    }
    // head and counts are Windows-1251 up to here and are converted together. The cut is made on
    // the joined name, so an overlong one loses the end of the file name, not its class.
    return (cp1251_to_utf16(std::string(head) + counts) + gl_fn_bulk3_W).substr(0, STUDY_NAME_MAX);
}

// Marks foreign characters, drops the leading blanks, empties the collectors and the array, scans
// the text, and only then runs the step of the mode. Those steps read sen_right, not text, so they
// depend on the scan having stored its tokens.
void translate4(std::string& text, const std::u16string* wide, std::int8_t mode,
                const book_window& view, std::FILE* copy, std::u16string* name) {
    // Must come before the erase below, after which text and wide no longer match index by index.
    if (wide != nullptr) report_foreign(text, *wide, view);
    // Only blanks are skipped, not tabs or line ends. A text of nothing but blanks gives its full
    // size and becomes empty.
    const std::size_t lead = text.find_first_not_of(' ') == std::string::npos
                                 ? text.size()
                                 : text.find_first_not_of(' ');
    text.erase(0, lead);
    gmake4(STUDY_SLOT_BOOK_WORDS);
    smakeR();
    // The word lists are built straight from the tokens, so mode 0 fills the array only when a
    // copy stream is given.
    const bool store = mode != STUDY_WORD_LISTS || copy != nullptr;
    bool full = false;
    {
        // Declared before the scanner, so it outlives it, and ends with this block: the steps of
        // the modes see the character table as it was before.
        const WordCharacters tables;
        TextScanner scanner(text, gl_STRESS_MODE != 0);
        for (;;) {
            const text_token tok = scanner.next();
            if (tok.word.empty() && tok.sep.empty()) break;
            const std::string_view sep = tok.sep.substr(0, SEN_CUT);
            const std::string_view word = tok.word.substr(0, SEN_CUT);
            // tok.at counts in the shortened text. Adding lead gives the place in the text as
            // given, which is also the index into wide: with 3 blanks dropped, a token at 5 gets
            // 8.
            const auto offset = static_cast<std::int32_t>(tok.at + lead);
            // After a refusal full prevents further tries and further boxes, but the scan runs on,
            // so in mode 0 the lists and the copy still receive the rest of the book.
            if (store && !full && !sen_put(sen_right, sep, word, offset)) {
                full = true;
                array_full_box();
            }
            if (mode != STUDY_WORD_LISTS) continue;
            // The token that ends the text has a separator and no word.
            if (!word.empty()) {
                PutInG(word);
                PutInG4(STUDY_SLOT_BOOK_WORDS, word);
            }
            if (!sep.empty()) PutInG4(STUDY_SLOT_SEPARATORS, sep);
            // The word in text has only marks where its foreign characters were, so it is taken
            // from wide at the same place and length. The range test is needed because wide may be
            // shorter than text.
            if (wide != nullptr && word.find(MISSING_CHAR) != std::string_view::npos &&
                static_cast<std::size_t>(offset) + word.size() <= wide->size())
                PutInG4(STUDY_SLOT_FOREIGN,
                        utf16_to_utf8(wide->substr(static_cast<std::size_t>(offset), word.size())));
            if (copy != nullptr) {
                std::fwrite(sep.data(), 1, sep.size(), copy);
                std::fwrite(word.data(), 1, word.size(), copy);
            }
        }
    }
    // Closes the array before the steps below look at the record after the last one. The sum is
    // the length of the text as given, leading blanks included.
    if (store) sen_end_text(sen_right, static_cast<std::int32_t>(lead + text.size()));
    if (mode == STUDY_WORD_LISTS) {
        // The slot is finished before it is walked. It holds each distinct word of this book once,
        // so a word that occurs 40 times here still goes to G3 a single time.
        FinishGmakeAlphaCase4(STUDY_SLOT_BOOK_WORDS);
        for (const g_rec* r = g_floor4[STUDY_SLOT_BOOK_WORDS]; r < g_nd4[STUDY_SLOT_BOOK_WORDS];
             ++r)
            PutInG3(STUDY_G3_BOOKS, r->str);
    } else if (mode == STUDY_COPY || mode == STUDY_COPY_START) {
        plain_copy(mode);
    } else if (mode >= STUDY_PAIRS && mode <= STUDY_FOURS) {
        // The mode number is one less than the run length: STUDY_PAIRS (1) collects two words,
        // STUDY_FOURS (3) four.
        collect_collocations(mode + 1);
    } else if (mode == STUDY_NOUN_CONTEXTS) {
        noun_comma_contexts();
    } else if (mode == STUDY_STRESS_LOGS) {
        get_stress_from_conc_LOG();
    } else if (mode == STUDY_CLASSIFY) {
        const study_counts c = classify_records();
        if (name != nullptr) *name = study_class_name(c);
    }
}
