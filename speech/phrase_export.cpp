// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/phrase_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <map>
#include <optional>

#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "platform/window.h"
#include "speech/pause_clips.h"
#include "speech/phoneme_map.h"
#include "speech/phrase_breaks.h"
#include "speech/phrase_scripts.h"
#include "speech/shell_quote.h"
#include "stress/context/phrase_stress.h"
#include "stress/word/movable_stress.h"
#include "stress/word/stress_marks.h"

namespace fs = std::filesystem;

namespace {

using ExportMarks = std::vector<std::uint8_t>;

// A file the export cannot create ends the export (after its one box), not the program.
struct export_stopped {};

// The separator of record i stands before its word, so the text after word i is exp_sep(a, i + 1).
// For the last word that reads the end record at index sen_count(a), which callers rely on when
// they look one record ahead.
std::string_view exp_word(const sen_array& a, std::ptrdiff_t i) { return sen_word(sen_read(a, i)); }
std::string_view exp_sep(const sen_array& a, std::ptrdiff_t i) { return sen_sep(sen_read(a, i)); }

bool exp_has(std::string_view s, std::string_view x) { return s.find(x) != std::string_view::npos; }

void exp_box(std::string_view text_cp1251, std::u16string_view caption, std::uint32_t icon) {
    platform::message_box(nullptr, cp1251_to_utf16(text_cp1251), caption, icon);
}
void exp_oops(std::string_view text_cp1251) {
    exp_box(text_cp1251, u"Oops!", platform::MB_ICONERROR);
}

// The result is cut to 2047 bytes without notice. The arguments go through C varargs, so each must
// match its conversion: c_str() for %s, an int for %i and %d, a long double for %.2Lf.
std::string exp_format(const char* f, auto... values) {
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, f, values...);
    return buffer;
}

std::string u8(std::string_view cp) { return cp1251_to_utf8(cp); }
// Names are built as Windows-1251 inside the export and turned into UTF-8 only here, where they
// become paths.
fs::path path_of(const fs::path& folder, std::string_view name_cp1251) {
    return folder / fs::path(u8(name_cp1251));
}

// A file of the export, written whole when it is closed (or when the export stops).
class OutFile {
public:
    // An OutFile made this way holds no file: it tests false and put() does nothing. A selection
    // run leaves its whole-text files in this state, so most writes need no test of their own.
    OutFile() = default;
    // `required`: a file that cannot be created stops the export after one box.
    OutFile(fs::path path, bool required) : path_(std::move(path)) {
        // Opening truncates whatever an earlier run left under the same name.
        file_.reset(std::fopen(path_.c_str(), "wb"));
        if (!file_ && required) {
            cannot_open_box(utf8_to_cp1251(path_.string()), errno);
            // The exception unwinds to run(), and the destructors close the files opened so far.
            // Files already written stay on disk.
            throw export_stopped{};
        }
    }
    explicit operator bool() const { return static_cast<bool>(file_); }
    void put(std::string_view s) {
        if (file_) std::fwrite(s.data(), 1, s.size(), file_.get());
    }
    std::FILE* get() const { return file_.get(); }
    // After this the object is false again and later put() calls write nothing. A file that is
    // about to be copied has to be closed first, or its last buffered lines may be absent from the
    // copy.
    void close() { file_.reset(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    FilePtr file_;
};

// ---- the phrases ----

bool exp_upper(std::string_view w) { return !w.empty() && is_member(ascii_upper, w[0]); }
bool starts_with_digit(std::string_view w) { return !w.empty() && is_member(ascii_digit, w[0]); }

// A number the replacement lists do not name is spoken as "число".
std::string spoken_word(std::string_view w) {
    // The first character alone decides. "1984" found in none of the six lists becomes "число",
    // and so does the next unlisted number, which makes phrases that differ only in such numbers
    // one and the same phrase.
    if (!starts_with_digit(w)) return std::string(w);
    for (const int list :
         {LIST_B_AUDIO_REPLACE_ENG, LIST_B_AUDIO_REPLACE, LIST_B_AUDIO_REPLACE_LATIN,
          LIST_B_S_MISS_FAST, LIST_B_S_LOG, LIST_B_S_LOG3})
        if (list_holds(list, w)) return std::string(w);
    return std::string(cp1251("число").view());
}

// ---- the texts for the synthesiser ----

// The stressed spelling of a phrase (Windows-1251).
std::string stressed_spelling(const std::string& phrase) {
    // No phrase_export_files are passed here, so this call is just for the spelling. The call in
    // dictionaries() uses the same function with the phrase index and the open files.
    char out[4096];
    put_stress_on_phrase(phrase.c_str(), nullptr, out, sizeof out, -1, 1, nullptr);
    return out;
}

// A TTS text kept in memory and written, with its rendering file beside it, when it is closed.
// `ansi`: the text is Windows-1251 (it goes to the rendering file as UTF-8).
struct TtsText {
    // The rendering file gets this path with ".espeak" added.
    fs::path path;
    std::string text;
    bool ansi = false;
    // True from the start of the text until close_text has written it. In a selection run the _G
    // and _NEW texts start with false: they still collect text, but no file comes of them.
    bool open = false;
};

// Quotes are left alone because the result is used between tags, not inside an attribute.
std::string xml_escaped(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// The rendering file of a TTS text: every phrase number as the phoneme input of its stressed
// spelling with a blank after it (else the synthesiser reads the next tag aloud), every clip tag
// as a break of the clip's length; the rest as it stands.
std::string render_text(std::string_view utf8, const std::vector<std::string>& phrases,
                        std::map<std::size_t, std::string>& spellings) {
    // One walk over the bytes with three cases: a complete clip tag, a phrase number, or a single
    // byte copied. The first two jump over what they consumed and continue; when their tests fail,
    // control falls through to the byte copy.
    std::string out = "<speak>";
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (utf8.substr(i).starts_with("{{Audio=")) {
            const std::size_t close = utf8.find("}}", i);
            // A tag with no closing braces is not treated as a tag; its characters are copied like
            // other text.
            if (close != std::string_view::npos) {
                // The 8 is the length of "{{Audio=". For "{{Audio=/x/77/03.wav}}" the path is
                // "/x/77/03.wav", the file "03.wav", the folder "77" and the code "03". Only the
                // last folder name and the code go into the length lookup.
                const std::string_view path = utf8.substr(i + 8, close - i - 8);
                const std::size_t slash = path.rfind('/');
                const std::string_view file =
                    slash == std::string_view::npos ? path : path.substr(slash + 1);
                const std::string_view folder_path =
                    slash == std::string_view::npos ? "" : path.substr(0, slash);
                const std::size_t fslash = folder_path.rfind('/');
                const std::string_view folder =
                    fslash == std::string_view::npos ? folder_path : folder_path.substr(fslash + 1);
                // A file name without a dot gives npos here, and substr then keeps the whole name.
                const std::string_view code = file.substr(0, file.rfind('.'));
                const int ms = pause_clip_ms(folder, code);
                out += "<break time=\"" + std::to_string(ms) + "ms\"/> ";
                i = close + 2;
                continue;
            }
        }
        if (utf8[i] >= '0' && utf8[i] <= '9') {
            std::size_t k = i;
            while (k < utf8.size() && utf8[k] >= '0' && utf8[k] <= '9') ++k;
            const std::size_t n = std::stoul(std::string(utf8.substr(i, k - i)));
            // A phrase number has five digits or more and lies in the range of the list. The
            // comparison with PHRASE_FIRST_NUMBER comes before the subtraction because the values
            // are unsigned and a smaller number would wrap round to a huge index.
            if (k - i >= 5 && n >= PHRASE_FIRST_NUMBER &&
                n - PHRASE_FIRST_NUMBER < phrases.size()) {
                const std::size_t index = n - PHRASE_FIRST_NUMBER;
                // The spellings are shared with pass 2 and with the other texts of the run, keyed
                // by the index into the phrase list. A phrase that occurs in several files is
                // therefore stressed once.
                auto it = spellings.find(index);
                if (it == spellings.end())
                    it = spellings.emplace(index, stressed_spelling(phrases[index])).first;
                out += phoneme_input(cp1251_to_utf16(it->second)) + " ";
                i = k;
                continue;
            }
        }
        // Escaping byte by byte is correct for UTF-8: the three escaped characters are ASCII and
        // cannot occur inside a multibyte sequence.
        out += xml_escaped(utf8.substr(i, 1));
        ++i;
    }
    return out + "</speak>\n";
}

// A copy of an export file, under its own name, into a folder (made when missing); a copy that
// fails leaves the export as it is.
void copy_export_file(const fs::path& from, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing, ec);
}

// Replaces the file, and stops the export with export_stopped when it cannot be created. Empty
// input leaves an empty file.
void write_whole(const fs::path& path, std::string_view bytes) {
    OutFile f(path, true);
    f.put(bytes);
}

// ---- the pause table ----

bool main_punct(char c) { return is_member(ascii_punctmain, c) || c == '\x85'; }
bool exp_nl(char c) { return is_member(ascii_nl, c); }

// The tag stands on a line of its own, with a line end on both sides. render_text parses exactly
// this form, so the prefix, the slash before the code and the closing braces must change in both
// places together.
std::string clip_tag(std::string_view folder, std::string_view code) {
    return "\r\n{{Audio=" + std::string(folder) + "/" + std::string(code) + ".wav}}\r\n";
}

// ---- titles ----

void append_cut(std::string& title, std::string_view word, std::size_t budget) {
    // The budget is the length of the whole title, not of the word. With 30 bytes in the title and
    // a budget of 35, a word of 10 gives its first 5. The title is Windows-1251, so a cut cannot
    // split a character.
    if (title.size() >= budget) return;
    title += word.substr(0, budget - title.size());
}

}  // namespace

// Words are collected with '_' after each until the mark of the following token ends the phrase.
// With marks 3, 0, 3 the words "добър" and "ден" give "добър_ден", first 0 and last 1. Entry
// m[sen_count(a)] is read too and must be an ending mark: words still in the buffer after the loop
// are not put out.
std::vector<built_phrase> build_phrases(const sen_array& a, const ExportMarks& m, bool report) {
    std::vector<built_phrase> out;
    const std::ptrdiff_t end = sen_count(a);
    std::string buffer;
    std::ptrdiff_t first = 0;
    for (std::ptrdiff_t i = 0; i < end; ++i) {
        // The buffer is empty only at the start of a phrase, so `first` keeps the index of the
        // phrase's opening word.
        if (buffer.empty()) first = i;
        const auto next_mark = m[static_cast<std::size_t>(i) + 1];
        std::string w = spoken_word(exp_word(a, i));
        // The boundary after this word is spoken without a break, so four short words get their
        // stress mark written in. The comparison is exact, so "Да" with a capital stays as it is.
        // "е" is changed only when a silent or strong break stands before it, not after a plain
        // comma.
        if (next_mark == BREAK_JOINED) {
            const auto mine = m[static_cast<std::size_t>(i)];
            if (w == cp1251("да").view())
                w = cp1251("д`а").view();
            else if (w == cp1251("не").view())
                w = cp1251("н`е").view();
            else if (w == cp1251("о").view())
                w = cp1251("`о").view();
            else if (w == cp1251("е").view() && (mine == BREAK_SILENT || mine == BREAK_STRONG))
                w = cp1251("`е").view();
        }
        buffer += w;
        buffer += '_';
        bool ends = ends_phrase(next_mark);
        bool forced = false;
        // Looks one word ahead: when the buffer with its '_' and the next word would reach
        // PHRASE_CUT, the phrase ends here although no mark asks for it. `forced` is set only in
        // this case, and pause_after answers it with its own short pause.
        if (!ends && buffer.size() + exp_word(a, i + 1).size() >= PHRASE_CUT) ends = forced = true;
        if (!ends) continue;
        if (buffer.empty()) {
            exp_oops("This is weird - nothing in conc!");
            continue;
        }
        // The phrase text later becomes the name of a sound file in the rename scripts of
        // dictionaries(), so a character outside the file name table is replaced. One byte takes
        // the place of one byte, and the length checked below does not change.
        for (char& c : buffer) {
            if (is_member(ascii_filename, c)) continue;
            if (report)
                exp_oops(exp_format("Illegal file name char replaced by \xC5 |%c|\r\n\r\n%s", c,
                                    buffer.c_str()));
            c = '\xC5';
        }
        // The buffer begins with '_' when the first word of the phrase was empty. The whole phrase
        // is dropped, so no phrase text starts with '_'.
        if (buffer[0] == '_') {
            buffer.clear();
            continue;
        }
        // Removes the '_' put after the last word.
        if (buffer.size() > 1) buffer.pop_back();
        built_phrase p;
        // Kept so that the report of long phrases can tell an overlong word that lost its end from
        // a plain break between two words.
        p.length_before_cut = buffer.size();
        if (buffer.size() > PHRASE_CUT) buffer.resize(PHRASE_CUT);
        p.text = std::move(buffer);
        p.first = first;
        p.last = i;
        p.forced = forced;
        out.push_back(std::move(p));
        // A moved-from string has an unspecified value. Clearing it makes the empty() test at the
        // top of the loop reliable.
        buffer.clear();
    }
    return out;
}

// Builds two titles from the opening words in one pass. For the file name the words are stripped
// of stress marks, capitalised and run together; for display they keep their spelling and a blank
// between them. "Война и мир" gives "ВойнаИМир" and "Война и мир" when fix_file_name leaves the
// words alone.
phrase_titles titles_of(const sen_array& a) {
    phrase_titles t;
    const std::ptrdiff_t end = sen_count(a);
    int lines = 0;
    bool first_word = true;
    for (std::ptrdiff_t i = 0; i < end; ++i) {
        const std::string_view w = exp_word(a, i);
        if (!w.empty()) {
            // The budget grows with the title lines already passed: up to 35 bytes in all after
            // the first line, 75 after the second, 80 later, and never above TITLE_CUT. Words
            // beyond it are dropped, but the loop goes on, since a further line raises the budget.
            const std::size_t budget = lines == 0 ? 35 : lines == 1 ? 75 : 80;
            std::string file_word;
            for (const char c : w)
                if (c != '`' && c != '\'') file_word += c;
            fix_file_name(file_word);
            // Cut after fix_file_name, so the limit holds for the word as it really enters the
            // name.
            if (file_word.size() > TITLE_WORD_CUT) file_word.resize(TITLE_WORD_CUT);
            if (!file_word.empty())
                file_word[0] =
                    static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(file_word[0])));
            append_cut(t.file, file_word, std::min(budget, TITLE_CUT));
            std::string shown = first_word ? std::string(w) : " " + std::string(w);
            append_cut(t.display, shown, std::min(budget, TITLE_CUT));
            first_word = false;
        }
        const std::string_view s = exp_sep(a, i + 1);
        // A line end followed directly by a tab opens another indented line of the title: "\n\t",
        // "\r\t" and "\r\n\t" all count. An empty line in between, as in "\r\n\r\n\t", fails the
        // test and ends the title below.
        if (s.size() >= 2 && exp_nl(s[0]) &&
            (s[1] == '\t' || (s[0] == '\r' && s[1] == '\n' && s.size() >= 3 && s[2] == '\t'))) {
            // The fourth indented line still gets its dash, then the title ends.
            append_cut(t.file, "-", TITLE_DASH_CUT);
            append_cut(t.display, " -", TITLE_DASH_CUT);
            if (++lines == 4) break;
            continue;
        }
        // A line end that opens no indented line closes the title. A separator without line ends
        // just leads to the next word.
        if (exp_has(s, "\r") || exp_has(s, "\n")) break;
    }
    return t;
}

// Collects one message for each rule an entry breaks; nothing is changed or shown here.
// `error_list` picks the file name for the messages and which of the rules apply.
std::vector<std::string> context_table_findings(std::span<const arl_rec> entries, bool error_list) {
    std::vector<std::string> out;
    const std::string file = error_list ? "B_STR_CONCAT_ERR.TXT" : "B_STR_CONCAT.TXT";
    const char* previous = nullptr;
    for (const arl_rec& e : entries) {
        const char* key_z = e.key;
        const char* value_z = e.value;
        const std::string_view k = key_z != nullptr ? key_z : "";
        // Only neighbours are compared, so a repeated key is found when the equal keys stand next
        // to each other in the list. An entry without a key leaves nothing to compare the next one
        // with.
        if (previous != nullptr && equal_nocase(k, std::string_view(previous)))
            out.push_back("DUPL in same file " + file + " " + std::string(k));
        previous = key_z;
        // An entry without a value gets this one message and skips the remaining checks, which
        // need a nonempty value: v.back() further down would be undefined on an empty one.
        if (value_z == nullptr || *value_z == '\0') {
            out.push_back("COMMENT MISSING in " + file + " " + std::string(k));
            continue;
        }
        const std::string_view v = value_z;
        if (k.empty() || !is_member(ascii_digit, k[0]))
            out.push_back("TOKEN NOT STARTING WITH DIGIT in " + file + " " + std::string(k));
        if (is_stress_wrong(v))
            out.push_back("wrong stress in " + file + " " + std::string(k) + " " + std::string(v));
        // Only the main list is asked for stress marks, and only where the value has neither of
        // the two marks.
        if (!error_list && !exp_has(v, "`") && !exp_has(v, "'")) {
            // One leading digit of the value is not part of the word and is taken off before the
            // comparisons.
            const std::string_view w = starts_with_digit(v) ? v.substr(1) : v;
            const bool fixed = std::ranges::any_of(gl_fixed_without_stress, [&](const char* x) {
                return equal_nocase(w, std::string_view(x));
            });
            const bool dropped = std::ranges::any_of(gl_fixed_drop_stress, [&](const char* x) {
                // The listed words may carry a ' mark while the value has none at this point, so
                // the marks are removed before comparing.
                std::string entry;
                for (const char* c = x; *c != '\0'; ++c)
                    if (*c != '\'') entry += *c;
                if (entry.size() > 63) entry.resize(63);
                return equal_nocase(w, entry);
            });
            // A missing mark is reported only when nothing excuses it: the word is not in either
            // list, is not "в" or "с", contains no blank, and its stress can move.
            if (!fixed && !equal_nocase(w, cp1251("в").view()) &&
                !equal_nocase(w, cp1251("с").view()) && !exp_has(w, " ") && !dropped &&
                is_stress_movable(w))
                out.push_back("MISSING stress in " + file + " " + std::string(k) + " " +
                              std::string(v));
        }
        int words = 0;
        // Starts at 1 because the key opens with a digit that is not a word. Each turn skips to
        // the next run of word characters, counts it and passes over it, so a trailing separator
        // adds nothing.
        for (std::size_t i = 1; i < k.size();) {
            while (i < k.size() && !is_member(ascii_word, k[i])) ++i;
            if (i >= k.size()) break;
            ++words;
            while (i < k.size() && is_member(ascii_word, k[i])) ++i;
        }
        if (words > 8)
            out.push_back("MORE THAN 8 WORDS (" + std::to_string(words) + ") IN CONCATENATION IN " +
                          file + " " + std::string(k));
        // Two blanks already mean three words, hence the test for more than one blank.
        if (error_list && std::ranges::count(v, ' ') > 1)
            out.push_back("MORE THAN 2 WORDS IN COMMENT IN B_STR_CONCAT_ERR.TXT " + std::string(k) +
                          "  " + std::string(v));
        const char last = v.back();
        // The value has to end in a letter or a digit. One abbreviation with a full stop at its
        // end is let through by name.
        if (!is_member(ascii_latin_cyrillic_rus_digit, last) &&
            !is_member(ascii_cyrillic_slav, last) && !equal_nocase(v, utf8_to_cp1251("`АБ`Е.")))
            out.push_back(" comment ENDING WITH GARBAGE IN " + file + " " + std::string(k) + "  " +
                          std::string(v));
    }
    return out;
}

// Turns a separator into text that can stand in the synthesiser's input. Only the first 22 bytes
// are used; punctuation, brackets, quotation marks, dashes and line ends are kept, and other
// characters become blanks so that the positions do not shift.
std::string phrase_separator_text(std::string_view s) {
    std::string t(s.substr(0, 22));
    for (char& c : t) {
        const auto u = static_cast<unsigned char>(c);
        const bool keep = is_member(ascii_punct, c) || c == ' ' || exp_nl(c) || u == 0x97 ||
                          c == '(' || c == ')' || c == '[' || c == ']' || u == 0x85 || u == 0x84 ||
                          u == 0x93 || u == 0x94 || u == 0xAB || u == 0xBB || c == '"' || u == 0xB6;
        if (!keep) c = ' ';
    }
    // A low opening quotation mark after a colon and a blank becomes «.
    if (t.size() > 2 && t[0] == ':' && is_blank(t[1]) && t[2] == '\x84') t[2] = '\xAB';
    // A leading full stop or bracket is set off with a blank in front, and with one behind unless
    // line ends follow. "." becomes " . ", while ".\r\n" becomes " .\r\n". The test looks at the
    // third character, so it is made before the text is rebuilt.
    if (!t.empty() && (t[0] == '.' || t[0] == ')')) {
        std::string head = " ";
        head += t[0];
        const bool tight = t.size() >= 3 && t[1] != '\xBB' && exp_nl(t[2]);
        if (!tight) head += ' ';
        t = head + t.substr(1);
    }
    // Converted last: the index tests above depend on one byte per character.
    return cp1251_to_utf8(t);
}

// Chooses the pause from the separator after a phrase. The rows are tried from top to bottom and
// the first match wins, so a special pattern must stay above any general one that also fits it.
// Each row gives the clip code for the main text, the text for the _NEW version, and the clip name
// for the alias list.
phrase_pause pause_after(std::string_view s, bool forced, bool next_upper, bool next_silent,
                         std::string_view wav78) {
    const std::size_t L = s.size();
    // Reading past the end gives '\0', so the rows may look at fixed positions in a short
    // separator.
    auto c = [&](std::size_t i) -> char { return i < L ? s[i] : '\0'; };
    auto nls = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i)
            if (!exp_nl(c(i))) return false;
        return true;
    };
    // True when the separator opens with something that closes a sentence or a quotation. The
    // indented rows below pair it with the line ends that follow.
    const bool Q = main_punct(c(0)) || c(0) == '\x93' || c(0) == '*';
    const std::string S = phrase_separator_text(s);
    auto w78 = [&](std::string_view code) { return clip_tag(wav78, code); };
    // First of all, because at a forced cut the separator is usually a plain blank and says
    // nothing about the pause.
    if (forced) return {"0023", w78("016"), "z4"};
    // A new indented line without punctuation. Before a capital it counts as a new paragraph with
    // code "03"; otherwise the sentence may run on and code "01" is used.
    if (L >= 2 && exp_nl(c(0)) && c(1) == '\t')
        return next_upper ? phrase_pause{"03", w78("032"), "03"}
                          : phrase_pause{"01", w78("02"), "02"};
    // The rows with punctuation, line ends and a tab test exact positions. ".\r\n\r\n\t" has its
    // tab at index 5 and gives "04" with "pp3" one row down; ".\r\n\t" has it at index 3 and gives
    // "03" with "p2".
    if (L > 6 && main_punct(c(0)) && (c(1) == '\x93' || c(1) == '*') && nls(2, 5) && c(6) == '\t')
        return {"04", S, "08"};
    if (L > 5 && Q && (exp_nl(c(1)) || c(1) == '\x93') && nls(2, 4) && c(5) == '\t')
        return {"04", S, "pp3"};
    if (L > 4 && Q && nls(1, 3) && c(4) == '\t') return {"04", S, "pp2"};
    if (L > 3 && Q && c(1) == '\x93' && c(2) == '\r' && c(3) == '\t') return {"03", S, "p4"};
    if (L > 4 && Q && c(1) == '\x93' && nls(2, 3) && c(4) == '\t') return {"03", S, "p3"};
    if (L > 6 && exp_has(s, "* * *")) return {"15", w78("15"), "15"};
    if (L > 3 && Q && (exp_nl(c(1)) || c(1) == '\x93') && exp_nl(c(2)) && c(3) == '\t')
        return {"03", S, "p2"};
    // Rows 10 and 11: the pause clip, then S without its leading line ends.
    auto after_lines = [&] {
        std::string rest(s);
        std::size_t k = 0;
        while (k < rest.size() && exp_nl(rest[k])) ++k;
        return w78("035") + phrase_separator_text(rest.substr(k));
    };
    // The same layouts without punctuation in front. "\r\n\t" fails here, since its tab is at
    // index 2, and is taken by the next row with code "03".
    if (L > 3 && nls(0, 2) && c(3) == '\t') return {"04", after_lines(), "p5"};
    if (L > 2 && nls(0, 1) && c(2) == '\t') return {"03", after_lines(), "p6"};
    // The markers typed into the text come before the general tests, because ".-." also holds a
    // full stop and ",:" also holds a colon.
    if (exp_has(s, ".-.")) return {"008", " . ", "t2"};
    // Longest first: ",:" is contained in ",::" and ",:::", so the reverse order would give all
    // three the same clip.
    if (exp_has(s, ",:::")) return {"0023", w78("018"), "zzzz"};
    if (exp_has(s, ",::")) return {"0023", w78("017"), "zzz"};
    if (exp_has(s, ",:")) return {"0023", w78("016"), "zz"};
    // These markers all sound like a comma, and only ", " reaches the text.
    if (exp_has(s, ",,") || exp_has(s, ",-,") || exp_has(s, ",;")) return {"0023", ", ", "z2"};
    const bool colon = exp_has(s, ":");
    const bool three = (L > 5 && exp_has(s, "\r\n\r\n\r\n")) ||
                       (L > 2 && (exp_has(s, "\r\r\r") || exp_has(s, "\n\n\n")));
    // Three line ends in a row. After a colon the pause is a step lower, "04" in place of "05".
    if (three) return colon ? phrase_pause{"04", S, "ppp"} : phrase_pause{"05", S, "pppp"};
    // A dash with something before its blank: ", — " still holds " — " after its first byte is
    // dropped, and gives "01". The bare " — " does not, and falls to the next row with "008".
    if ((L > 1 && exp_has(s.substr(1), " \x97 ")) || exp_has(s, "\xA0\x97\xA0"))
        return {"01", S, "dd"};
    if (exp_has(s, " \x97 ")) return {"008", S, "d"};
    if (exp_has(s, "\t\x97 ") || exp_has(s, "\t\x97\xA0")) return {"008", S, "s"};
    if (!colon && ((L > 3 && exp_has(s, "\r\n\r\n")) ||
                   (L > 1 && (exp_has(s, "\r\r") || exp_has(s, "\n\n")))))
        return {"02", S, "pp"};
    // A colon is treated as inline even when line ends follow it, so ":\r\n" ends up with "008"
    // and not with the line-end pause at the bottom.
    const bool inline_sep = (!exp_has(s, "\r") && !exp_has(s, "\n")) || colon;
    if (inline_sep) {
        if (IsEndOfSentence(s) || exp_has(s, "\x85") || exp_has(s, "...") || exp_has(s, ",.") ||
            exp_has(s, "!") || exp_has(s, "?") || exp_has(s, ";") || colon)
            return {"008", exp_has(s, ",.") ? std::string(" . ") : S, "t"};
        if (exp_has(s, ",") || exp_has(s, ")") || exp_has(s, "(")) return {"0023", ", ", "z"};
        // A clause break that no punctuation marks is spoken like a comma. The mark is needed here
        // because the separator itself shows nothing.
        if (next_silent) return {"0023", ", ", "z3"};
        return {"02", w78("02"), "tt"};
    }
    // What is left has a line end but no colon, and fits none of the layouts above.
    return {"01", S, "p"};
}

// The size of one part in phrases. The 10 extra phrases absorb the rounding of the division: 9001
// phrases in halves of 4500 would spill one phrase into a third part, while 4510 gives two. For
// 12000 phrases the first set gets 4010 a part, so three parts, and the second set 6010, so two.
std::size_t phrase_part_size(std::size_t n, bool second) {
    if (second || n <= 9'999) return n / 2 + 10;
    if (n <= 14'999) return n / 3 + 10;
    if (n <= 59'999) return n / 4 + 10;
    return n / 5 + 10;
}

// The share of tabs among all characters of the text, as a percentage that goes into script names.
// 5 tabs in 200 characters give "2.5%", and a text without characters gives "0.0%".
std::string tab_share(const sen_array& a) {
    const std::ptrdiff_t end = sen_count(a);
    std::ptrdiff_t from = 0;
    // Looks for the end of the front matter in the first 5000 records, so that its layout does not
    // count: the word "A" followed by "$" and a line end, or the words "край на анотацията".
    // Without either the count starts at the first record.
    for (std::ptrdiff_t i = 0; i < std::min<std::ptrdiff_t>(end, 5000); ++i) {
        const std::string_view next = exp_sep(a, i + 1);
        if (exp_word(a, i) == "A" && next.size() >= 2 && next[0] == '$' && exp_nl(next[1])) {
            from = i;
            break;
        }
        if ((equal_nocase(exp_word(a, i), cp1251("край").view()) ||
             equal_nocase(exp_word(a, i), cp1251("кр`ай").view())) &&
            equal_nocase(exp_word(a, i + 1), cp1251("на").view()) &&
            equal_nocase(exp_word(a, i + 2), cp1251("анотацията").view())) {
            from = i;
            break;
        }
    }
    double tabs = 0;
    double chars = 0;
    for (std::ptrdiff_t i = from; i < end; ++i) {
        const std::string_view s = exp_sep(a, i);
        tabs += static_cast<double>(std::ranges::count(s, '\t'));
        chars += static_cast<double>(s.size() + exp_word(a, i).size());
    }
    return exp_format("%02.1f%%", chars > 0 ? tabs / chars * 100 : 0.0);
}

namespace {

// ---- the export run ----

class PhraseExport {
public:
    // A null text means the whole right pane, any other pointer a selection, even an empty one.
    // The text is copied, but the windows are held by reference and must outlive the object.
    PhraseExport(const char* text, const phrase_export_windows& w)
        : selection_(text != nullptr), given_(text != nullptr ? text : ""), w_(w) {}
    int run();

private:
    void check_tables();
    bool tokenise();
    void make_folders();
    void phrases_and_texts();
    void dictionaries();
    void scripts();
    void start_selection();
    void summary();

    fs::path file(std::string_view name_cp1251) const { return path_of(folder_, name_cp1251); }
    fs::path chunk_copy_folder() const;

    bool selection_;
    std::string given_;
    const phrase_export_windows& w_;
    phrase_titles titles_;
    std::string m_;  // the per-text name (Windows-1251)
    fs::path tts_;
    fs::path folder_;
    // Set by run() before phrases_and_texts(), which reads entries up to the record count.
    ExportMarks marks_;
    std::vector<built_phrase> phrases_;
    // Sorted without regard to case; a phrase's position plus PHRASE_FIRST_NUMBER is its number in
    // all the texts and lists. The order must not change once numbers have been written.
    std::vector<std::string> numbered_;  // by phrase number - 10000
    std::vector<std::uint32_t> counts_;
    // Keyed by the index into numbered_. It is filled on demand by pass 2 and by render_text.
    std::map<std::size_t, std::string> spellings_;
    bool credit_ = false;
    bool review_written_ = false;
    // The length of the phrases with repeats counted, for the average in summary().
    std::size_t total_length_ = 0;
    std::string pct_;
    // The newest chunk list. It is still open for writing while dictionaries() runs, so run()
    // copies it at the end.
    std::string last_chunk_list_;
};

// Without a folder of its own the copy goes to the render folder. A relative path is taken from
// the folder of this text, not from the working folder.
fs::path PhraseExport::chunk_copy_folder() const {
    const fs::path chosen = gl_phrase_chunk_copy_folder.empty()
                                ? fs::path(gl_phrase_render_folder)
                                : fs::path(gl_phrase_chunk_copy_folder);
    return chosen.is_absolute() ? chosen : folder_ / chosen;
}

// The synthesiser's settings folder in the user's profile.
fs::path phrase_settings_folder() {
    // The order is the program's own setting, then XDG_CONFIG_HOME if it is set and not empty,
    // then .config under HOME, or under the current folder when HOME is missing.
    if (!gl_phrase_settings_folder.empty()) return gl_phrase_settings_folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config != '\0') return fs::path(config) / "espeak-ng";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".config" / "espeak-ng";
}

// Checks the main table and then the error table, with one box for each finding. The findings do
// not stop the export.
void PhraseExport::check_tables() {
    for (const bool err : {false, true}) {
        const auto records = list_records(b_glob[err ? LIST_B_STR_CONCAT_ERR : LIST_B_STR_CONCAT]);
        for (const std::string& f :
             context_table_findings(std::span<const arl_rec>(records.data(), records.size()), err))
            exp_oops(f);
    }
}

// Runs the text through translate_text, after which the tokens are read from sen_right. False
// means there is nothing to export, and run() returns 0.
bool PhraseExport::tokenise() {
    if (!selection_) {
        // A missing or empty right pane ends the export without a box.
        if (w_.right == nullptr || w_.right->text().empty()) return false;
        std::string buffer;
        translate_text(w_.right, w_.left, w_.label, buffer, 0, nullptr, nullptr, 1,
                       "fg_sen & ORIGINAL");
    } else {
        translate_text(w_.right, w_.left, w_.label, given_, 1, nullptr, nullptr, 1,
                       "fg_sen & ORIGINAL");
    }
    if (sen_count(sen_right) == 0) {
        platform::message_box(nullptr, u"Първо заредете текст в десния панел!", u"Oops!",
                              platform::MB_ICONERROR);
        return false;
    }
    // The phrases need the stressed text, so the export refuses to run with stress off unless it
    // was started from the audio button.
    if (gl_STRESS_MODE == 0 && gl_from_audio_button == 0) {
        platform::message_box(nullptr,
                              u"Режим ударения е изключен. Включете го и натиснете Refresh, за да "
                              u"презаредите текста (иначе ще е без водещите у-я)!",
                              u"Oops!", platform::MB_ICONERROR);
        return false;
    }
    return true;
}

// Makes base/tts/name, where the name is that of the text file, or "_SELECTED" for a selection, so
// that each selection overwrites the one before. Where a folder cannot be made the current folder
// is used and the export goes on.
void PhraseExport::make_folders() {
    std::error_code ec;
    const fs::path base =
        gl_dropped_folder.empty() ? fs::current_path(ec) : fs_path(gl_dropped_folder);
    tts_ = base / "tts";
    fs::create_directories(tts_, ec);
    if (ec) tts_ = fs::current_path(ec);
    gl_dir_tts = utf8_to_cp1251(tts_.string());
    if (selection_) {
        m_ = "_SELECTED";
    } else {
        std::string name = file_name_without_folder_from_gl_dropped();
        // A dot at the very start is not taken as an extension, since cutting there would leave an
        // empty name.
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            name.resize(dot);
        fix_file_name(name);
        m_ = name;
    }
    folder_ = path_of(tts_, m_);
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_, ec)) folder_ = fs::current_path(ec);
}

// Works in two passes. The first counts the distinct phrases and sorts them, which fixes their
// numbers; the second goes through the phrases in text order and writes number and pause into
// every version of the text. Numbers cannot be written earlier, because each depends on the
// complete list.
void PhraseExport::phrases_and_texts() {
    const sen_array& a = sen_right;
    const std::ptrdiff_t end = sen_count(a);
    phrases_ = build_phrases(a, marks_, !(gl_STRESS_SILENT != 0 || selection_));

    // The closing phrases: a long book that does not already name the voice.
    if (!selection_ && end > CREDIT_RECORDS) {
        // Looks through the last CREDIT_TAIL words for the voice's name, so that a text which
        // already ends with the credit does not get it twice.
        bool named = false;
        for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, end - CREDIT_TAIL); i < end; ++i)
            if (exp_has(exp_word(a, i), "espeak")) named = true;
        // The part of the name from its last underscore on: "book_1" gives "_1" and gets no
        // closing phrases, "book_12" gives "_12" and may get them.
        const std::size_t us = m_.rfind('_');
        const std::string tail = us == std::string::npos ? "" : m_.substr(us);
        credit_ = !named && !equal_nocase(tail, "_1") && !equal_nocase(tail, "_23");
    }
    const std::string string_entry = utf8_to_cp1251("''А_стринг");
    const std::string end_entry = utf8_to_cp1251("Кр`ай_на_текста");
    const std::string credit_entry =
        utf8_to_cp1251("Пр`очетено_със_синтез`атора_на_р`еч_`еспийк_`ен_дж`и");
    // The slot's sizes are set before gmake4 opens it, and its records are read only after
    // FinishGmakeCase4. The steps must stay in this order.
    MAX4[PHRASE_SLOT] = PHRASE_SLOT_RECORDS;
    AVER4[PHRASE_SLOT] = PHRASE_SLOT_AVERAGE;
    gmake4(PHRASE_SLOT);
    // The fixed entries go in with set values, not with counts of occurrences. They share the slot
    // with the real phrases and so get phrase numbers like them.
    PutInG4_ct(PHRASE_SLOT, string_entry, 1'000'000);
    if (credit_) {
        PutInG4_ct(PHRASE_SLOT, end_entry, 999'900);
        PutInG4_ct(PHRASE_SLOT, credit_entry, 999'800);
    }
    for (const built_phrase& p : phrases_) PutInG4(PHRASE_SLOT, p.text);

    OutFile long_list, short_list;
    if (!selection_) {
        long_list = OutFile(file("__PHRASES_long.txt"), true);
        short_list = OutFile(file("__PHRASES_SHORT.txt"), true);
    }
    FinishGmakeCase4(PHRASE_SLOT);
    // A copy, because the frequency list needs the slot's own order and the numbering needs
    // another. The frequency file is written before the sort for this reason.
    std::vector<g_rec> records(slot_records(PHRASE_SLOT).begin(), slot_records(PHRASE_SLOT).end());
    if (!selection_) {
        OutFile by_count(file(utf8_to_cp1251("__PHRASES_(ПО_ЧЕСТОТА_НА_СРЕЩАНЕ).txt")), true);
        for (const g_rec& r : records)
            by_count.put(exp_format("%s %d\r\n", r.str, static_cast<int>(r.count)));
    }
    // The same comparison as the search in pass 2, which depends on it. Among spellings that
    // differ only in case the most frequent comes first, and as the search stops at the first
    // equal entry, all of them get that one's number.
    std::ranges::sort(records, [](const g_rec& x, const g_rec& y) {
        const int c = compare_nocase(std::string_view(x.str), std::string_view(y.str));
        return c != 0 ? c < 0 : x.count > y.count;
    });
    for (const g_rec& r : records) {
        numbered_.emplace_back(r.str);
        counts_.push_back(r.count);
    }

    // Pass 2.
    const std::string t = titles_.file;
    const bool neural = !selection_ && gl_OLD_GERG == 0;
    const std::string wav77 = cp1251_to_utf8(utf16_to_cp1251(gl_dir_wav77));
    const std::string wav78 = cp1251_to_utf8(utf16_to_cp1251(gl_dir_wav78));
    // Must be the same value as in dictionaries(): both work out a phrase's _BAL folder and file
    // number from it, and the alias list would otherwise point at other sounds than the rename
    // scripts.
    const std::size_t chunk = gl_OLD_GERG == 0 ? 4000 : 20000;
    TtsText main_text{file(selection_ ? m_ + ".sqt.txt" : t + "_" + m_ + ".sqt.txt"), "", false,
                      true};
    TtsText g_text{file(t + "_" + m_ + "_G.sqt.txt"), "", false, !selection_};
    TtsText new_text{file(t + "_" + m_ + "_NEW.sqt.txt"), "", true, !selection_};
    OutFile concat, with_stress;
    if (!selection_) {
        // Optional: when this list cannot be created the run goes on without it.
        if (neural)
            concat = OutFile(file("__PHRASES_alias_" + gl_phrase_scripts.tag_b + ".txt"), false);
        with_stress = OutFile(file("TEXT_with_stress.txt"), true);
        for (int slot = 94; slot <= 97; ++slot) gmake4(slot);
    }
    const std::size_t n = phrases_.size();
    struct Split {
        // The second set always aims at two parts and is written in Windows-1251 with "_2_" in its
        // names. The first set has more parts for longer texts and is UTF-8 with a byte order
        // mark.
        bool second;
        std::size_t size;
        TtsText text;
        // 0 until the first part is opened, then the number of the current part.
        int part = 0;
        // Set when a part has reached its size, and kept until a phrase comes after which the text
        // may be divided.
        bool due = true;
    };
    std::vector<Split> splits;
    if (neural) {
        splits.push_back({false, phrase_part_size(n, false), {}, 0, true});
        splits.push_back({true, phrase_part_size(n, true), {}, 0, true});
    }
    phrase_script_values values;
    values.ttsdir = tts_.string();
    values.folder = u8(m_);
    values.t = u8(t);
    values.m = u8(m_);
    values.d = u8(titles_.display);
    std::ranges::replace(values.d, '/', '-');
    // Writes a text and its rendering file once; a text that is not open is skipped. render_text
    // works on UTF-8, so a Windows-1251 text is converted on the way.
    auto close_text = [&](TtsText& x) {
        if (!x.open) return;
        write_whole(x.path, x.text);
        write_whole(x.path.string() + ".espeak",
                    render_text(x.ansi ? cp1251_to_utf8(x.text) : x.text, numbered_, spellings_));
        x.open = false;
    };

    for (std::size_t j = 1; j <= n; ++j) {
        const built_phrase& p = phrases_[j - 1];
        const std::string_view s = exp_sep(sen_right, p.last + 1);
        if (!selection_) {
            if (p.forced) {
                if (p.length_before_cut > PHRASE_CUT)
                    long_list.put(exp_format(
                        utf8_to_cp1251("(> %d) ДЪЛГА ДУМА, ОТРЯЗАНА ДО %d БУКВИ (%d) %s\r\n")
                            .c_str(),
                        static_cast<int>(PHRASE_CUT), static_cast<int>(PHRASE_CUT),
                        static_cast<int>(p.length_before_cut), p.text.c_str()));
                else
                    long_list.put(exp_format(
                        utf8_to_cp1251("(> %d) ПРИНУДИТЕЛНО РАЗКЪСВАНЕ (%d) %s\r\n").c_str(),
                        static_cast<int>(PHRASE_CUT), static_cast<int>(p.text.size()),
                        p.text.c_str()));
            } else if (p.text.size() > PHRASE_LONG) {
                long_list.put(
                    exp_format("(%d) %s\r\n", static_cast<int>(p.text.size()), p.text.c_str()));
            }
        }
        total_length_ += p.text.size();
        // The search needs numbered_ sorted by this very comparison.
        const auto it = std::ranges::lower_bound(
            numbered_, p.text,
            [](const std::string& x, const std::string& y) { return compare_nocase(x, y) < 0; });
        const bool found = it != numbered_.end() && compare_nocase(*it, p.text) == 0;
        // The 0 for a phrase that was not found is only a filler: its number is not written
        // anywhere, though its pause still is.
        const std::size_t k = found ? static_cast<std::size_t>(it - numbered_.begin()) : 0;
        const std::string N = std::to_string(PHRASE_FIRST_NUMBER + static_cast<int>(k));
        const phrase_pause pause =
            pause_after(s, p.forced, exp_upper(exp_word(sen_right, p.last + 1)),
                        marks_[static_cast<std::size_t>(p.last) + 1] == BREAK_SILENT, wav78);
        // One flag for each set, so that a part opened at this phrase does not begin with the
        // pause that belongs to the part before it.
        std::vector<bool> skip_pause(splits.size(), false);
        if (!found) {
            exp_oops("Missing: |" + p.text + "|");
        } else {
            for (std::size_t x = 0; x < splits.size(); ++x) {
                Split& sp = splits[x];
                if ((j - 1) % sp.size == 0) sp.due = true;
                // The first part opens at once. A later one waits for a separator with a line end
                // and no dash, so a part does not break off in the middle of a line or just before
                // a dash.
                const bool can_start = sp.part == 0 || (has_nl(s) && !exp_has(s, "\x97"));
                if (sp.due && can_start) {
                    if (sp.text.open) {
                        const char first = s.empty() ? '\0' : s[0];
                        // The phrase at the dividing point is the last one of the old part. It
                        // gets its number and a closing mark, the separator's own punctuation if
                        // it starts with some, or else a full stop. With parts of 4510 the first
                        // chance is phrase 4511, and the new part starts empty after it.
                        sp.text.text += N + ((main_punct(first)) ? std::string(" ") + first
                                                                 : std::string(" ."));
                        skip_pause[x] = true;
                        close_text(sp.text);
                    } else if (sp.part == 0) {
                        // The very first part starts with its number below.
                    }
                    const bool first_part = sp.part == 0;
                    sp.part = static_cast<int>((j - 1) / sp.size + 1);
                    sp.due = false;
                    char number[16];
                    std::snprintf(number, sizeof number, "%02i", sp.part);
                    sp.text = TtsText{
                        file(t + "_" + m_ + (sp.second ? "_2_" : "_") + number + ".sqt.txt"),
                        sp.second ? "" : "\xEF\xBB\xBF", sp.second, true};
                    // The very first part has no predecessor to take this phrase, so it starts
                    // with its number, and its pause is not skipped.
                    if (first_part) sp.text.text += N;
                    // The division rounded up: 12000 phrases in parts of 4010 give 11999 / 4010 +
                    // 1 = 3.
                    const int parts = static_cast<int>((n - 1) / sp.size + 1);
                    write_whole(file(std::string(sp.second ? "_pipe_opus_2_" : "_pipe_opus_") +
                                     gl_phrase_scripts.tag_a + "_" + number + ".sh"),
                                part_script(gl_phrase_scripts, values, sp.part, parts, sp.second));
                } else {
                    sp.text.text += N;
                }
            }
            main_text.text += N;
            g_text.text += N;
            new_text.text += N;
            if (concat) {
                // The rendered files are numbered from 10000 again in every chunk. With chunks of
                // 4000, index 4001 is in chunk 2 as number 10001, so its file is "_BAL02/10001
                // _BAL02.wav".
                const std::size_t c = k / chunk + 1;
                concat.put(exp_format("file '%s/_BAL%02i/%i _BAL%02i.wav'\r\n",
                                      gl_phrase_render_folder.c_str(), static_cast<int>(c),
                                      static_cast<int>(k % chunk + 10000), static_cast<int>(c)));
            }
        }
        // Short phrases between commas, for review.
        if (!selection_) {
            // The review line shows one token before the phrase and two after it, for phrases of
            // one word and of two. The lower limits on p.first keep the text's opening words out
            // of the list.
            const std::ptrdiff_t before = p.first - 1;
            const std::string_view s_before = exp_sep(sen_right, p.first);
            const bool between = exp_has(s_before, ",") && exp_has(s, ",");
            if (between && p.last == p.first && p.first >= 3) {
                std::string line;
                for (std::ptrdiff_t i = before; i <= p.first + 2; ++i) {
                    line += exp_sep(sen_right, i);
                    line += exp_word(sen_right, i);
                }
                short_list.put(line + "\r\n");
            } else if (between && p.last == p.first + 1 && p.first >= 4) {
                std::string line;
                for (std::ptrdiff_t i = before; i <= p.first + 3; ++i) {
                    line += exp_sep(sen_right, i);
                    line += exp_word(sen_right, i);
                }
                short_list.put(line + "\r\n");
            }
        }
        // From here the same pause goes into every version in its own form: a clip tag in the main
        // text, a plain line end or one fixed clip in _G, a clip file in the alias list, the
        // separator's text in _NEW and in the parts.
        main_text.text += clip_tag(wav77, pause.code);
        g_text.text += (pause.code == "0023" || pause.code == "008") ? std::string("\r\n")
                                                                     : clip_tag(wav77, "0023");
        if (concat) concat.put(exp_format("file './%d/%s.wav'\r\n", 78, pause.clip.c_str()));
        new_text.text += utf8_to_cp1251(pause.text);
        for (std::size_t x = 0; x < splits.size(); ++x)
            if (!skip_pause[x] && splits[x].text.open)
                splits[x].text.text += splits[x].second ? utf8_to_cp1251(pause.text) : pause.text;
        if (with_stress) {
            with_stress.put(exp_sep(sen_right, p.first));
            if (found) {
                // Stores the spelling under the phrase number, so render_text finds it ready when
                // the texts are closed.
                auto sp = spellings_.find(k);
                if (sp == spellings_.end())
                    sp = spellings_.emplace(k, stressed_spelling(p.text)).first;
                with_stress.put(sp->second);
            }
        }
    }
    if (!selection_)
        for (int slot = 94; slot <= 97; ++slot) FinishGmakeCase4(slot);
    with_stress.close();
    if (credit_) {
        // The number of a closing phrase. It is looked up by exact spelling, after the sort has
        // given every entry its place.
        auto number_of = [&](const std::string& entry) {
            const auto it =
                std::ranges::find_if(numbered_, [&](const std::string& x) { return x == entry; });
            return static_cast<int>(PHRASE_FIRST_NUMBER + (it - numbered_.begin()));
        };
        const int n1 = number_of(end_entry);
        const int n2 = number_of(credit_entry);
        main_text.text += clip_tag(wav77, "02") + std::to_string(n1) + clip_tag(wav77, "03");
        g_text.text += exp_format("%02i.\r\n", n1);
        new_text.text +=
            utf8_to_cp1251(clip_tag(wav78, "02") + std::to_string(n1) + clip_tag(wav78, "01"));
        // Only the last part of each set is still open here, so the closing phrase comes once in
        // each set. The credit itself goes into the main text and _G alone.
        for (Split& sp : splits)
            if (sp.text.open) {
                const std::string closing =
                    clip_tag(wav77, "02") + std::to_string(n1) + clip_tag(wav77, "01");
                sp.text.text += sp.second ? utf8_to_cp1251(closing) : closing;
            }
        main_text.text += exp_format("%02i\r\n", n2) + clip_tag(wav77, "01");
        g_text.text += exp_format("%02i\r\n", n2);
    }
    // Closed after the closing phrases are added, because close_text writes the file as it stands
    // and later additions would be lost.
    close_text(main_text);
    close_text(g_text);
    close_text(new_text);
    for (Split& sp : splits) close_text(sp.text);
}

// Goes once through the distinct phrases in number order. One put_stress_on_phrase call for each
// phrase is handed the dictionary files, while the chunk lists and rename scripts are written
// here.
void PhraseExport::dictionaries() {
    OutFile without, guessed, table;
    if (!selection_) {
        without = OutFile(file(utf8_to_cp1251("__БЕЗ_У-Е_02_BG.txt")), false);
        guessed = OutFile(file(utf8_to_cp1251("__БЕЗ_У-Е_02_BG_АВТОМАТИЧНО_ДОБАВЕНИ.txt")), false);
        if (gl_OLD_GERG == 0) table = OutFile(file("dictionary.tsv"), true);
    }
    OutFile custom(file("custom.dic"), true);
    OutFile custom_new(file("custom_NEW.dic"), true);
    OutFile custom_clean(file("custom_CLEAN.dic"), true);
    // FE FF is the byte order mark of big-endian UTF-16 and has to be the first thing in each of
    // the three files.
    for (OutFile* f : {&custom, &custom_new, &custom_clean}) f->put("\xFE\xFF");
    for (int slot = 94; slot <= 97; ++slot) gmake4(slot);
    const std::size_t chunk = gl_OLD_GERG == 0 ? 4000 : 20000;
    OutFile chunk_list, rename, split;
    for (std::size_t k = 0; k < numbered_.size(); ++k) {
        // A new set of chunk files starts at index 0, 4000, 8000 and so on, or every 20000. The
        // first turn opens the first set, so a text without phrases makes none.
        if (!selection_ && k % chunk == 0) {
            const int c = static_cast<int>(k / chunk + 1);
            // Closed before the copy below, so that its last lines are on disk.
            chunk_list.close();
            // The maintainer's rendering machine gets every chunk list, not only the last one.
            if (!last_chunk_list_.empty() && maintainer_mode())
                copy_export_file(file(last_chunk_list_), chunk_copy_folder());
            rename.close();
            split.close();
            // Changed only after the copy above, which still needs the name of the previous list.
            last_chunk_list_ = exp_format("_BAL%02i.txt", c);
            chunk_list = OutFile(file(last_chunk_list_), true);
            rename = OutFile(file(exp_format("_BAL_REN%02i.sh", c)), true);
            rename.put(PHRASE_SCRIPT_HEAD);
            split = OutFile(file(exp_format("custom_ANSI_%02i.txt", c)), true);
        }
        if (!selection_) {
            const int c = static_cast<int>(k / chunk + 1);
            const std::string old_name =
                gl_phrase_render_folder +
                exp_format("/_BAL%02i/%i _BAL%02i.wav", c, static_cast<int>(k % chunk + 10000), c);
            // Both paths are quoted: the rendered name contains a blank, and the new name is the
            // phrase itself.
            rename.put("mv -f " + shell_quote(old_name) + " " +
                       shell_quote(gl_phrase_render_folder + exp_format("/_BAL%02i/", c) +
                                   u8(numbered_[k]) + ".wav") +
                       "\n");
            // The list carries the phrase number, which runs on through all the chunks, while the
            // rendered file's number starts again at 10000 in each.
            chunk_list.put(exp_format("%i\r\n\r\n\r\n", static_cast<int>(PHRASE_FIRST_NUMBER + k)));
        }
        // Built anew for each phrase because the split file changes with the chunk. The pointers
        // are borrowed from the OutFile objects, and a file that was not opened is null here.
        phrase_export_files files;
        files.split = split.get();
        files.wide = custom.get();
        files.wide_new = custom_new.get();
        files.wide_clean = custom_clean.get();
        files.table = table.get();
        char out[4096];
        put_stress_on_phrase(numbered_[k].c_str(), nullptr, out, sizeof out, static_cast<int>(k), 1,
                             nullptr, &files);
    }
    for (int slot = 94; slot <= 97; ++slot) FinishGmakeCase4(slot);
    if (table && maintainer_mode()) {
        // The table has to be closed before it is copied, for the same reason as the chunk lists.
        table.close();
        std::error_code ec;
        const fs::path settings = phrase_settings_folder();
        // The folder is tested first because copy_export_file would otherwise create it. Without a
        // settings folder there is no copy.
        if (fs::is_directory(settings, ec)) copy_export_file(file("dictionary.tsv"), settings);
    }
    auto list_slot = [](int slot, OutFile& f) {
        for (const g_rec& r : slot_records(slot)) {
            const std::string_view w = r.str;
            // Entries made of consonants alone and entries with a full stop are left out of the
            // list.
            if (cyrillic_conson_only(w) || exp_has(w, ".")) continue;
            f.put(exp_format("%s %s\r\n", r.str, r.str));
        }
    };
    if (!selection_) {
        list_slot(94, guessed);
        list_slot(96, without);
    }
}

// Fills in the values and writes the shell scripts. A selection gets just the two that
// start_selection() can run; a whole text gets the scripts in its own folder and then those in the
// delivery folder.
void PhraseExport::scripts() {
    phrase_script_values v;
    v.ttsdir = tts_.string();
    v.folder = u8(m_);
    // Without a set dictionary folder the scripts use the folder of this text, where
    // dictionaries() wrote the custom files.
    v.dicdir = gl_dir_customdic.empty() ? folder_.string() : fs_pathw(gl_dir_customdic).string();
    v.t = u8(titles_.file);
    v.m = u8(m_);
    v.d = u8(titles_.display);
    std::ranges::replace(v.d, '/', '-');
    v.pct = pct_;
    v.rate = w_.rate;
    const phrase_script_settings& s = gl_phrase_scripts;
    if (selection_) {
        write_whole(file("_kiv.sh"), selection_speak_script(s, v));
        write_whole(file("_opus.sh"), selection_opus_script(s, v));
        return;
    }
    if (gl_OLD_GERG == 0) {
        write_whole(file("_pipe_opus_" + s.tag_b + ".sh"), voice_b_opus_script(s, v));
        write_whole(file("_pipe_opus_" + s.tag_a + ".sh"), voice_a_opus_script(s, v));
        write_whole(file("_flac_" + s.tag_b + ".sh"), voice_b_flac_script(s, v));
    }
    const std::string stem = pct_ + "_OPUS_" + titles_.file + "_" + m_;
    write_whole(file(stem + ".sh"), old_voice_script(s, v, false));
    write_whole(file(stem + "_G.sh"), old_voice_script(s, v, true));

    // The delivery folder: one per text and day.
    std::error_code ec;
    fs::path root =
        gl_phrase_delivery_root.empty()
            ? fs::path(std::getenv("HOME") != nullptr ? std::getenv("HOME") : ".") / "tts_books"
            : fs::path(gl_phrase_delivery_root);
    fs::create_directories(root, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so a tm_year of 124 gives 24 and January gives
    // 1. There is no padding with zeros.
    const fs::path out = root / fs::path(v.m + exp_format("(%d_%d_%d)", local.tm_year + 1900 - 2000,
                                                          local.tm_mon + 1, local.tm_mday));
    ec.clear();
    // create_directory returns false both for a folder that exists and for a failure, so the
    // folder itself is tested afterwards.
    const bool made = fs::create_directory(out, ec);
    // A folder made by an earlier run the same day is used as it is: only a real failure is told.
    if (!made && !fs::is_directory(out)) {
        const int error = ec.value();
        exp_oops(exp_format("\r\nCannot create folder %s, reason: %s, (errno = %d)\r\n",
                            utf8_to_cp1251(out.string()).c_str(),
                            utf8_to_cp1251(ec.message()).c_str(), error));
    }
    // Must be set before the deliver calls, which build their scripts from v.
    v.out = out.string();
    const auto deliver = [&](const std::string& name, std::string_view which) {
        // Not required: after a delivery folder that could not be made the user has had one box,
        // and the files that fail here add no more.
        OutFile f(out / fs::path(name), false);
        f.put(delivery_script(s, v, which));
    };
    deliver(v.t + "(" + v.pct + ")SQT_" + v.m + ".sh", "SQT");
    deliver("_kiv_all.sh", "_kiv_all");
    deliver("_pipe_aac.sh", "_pipe_aac");
    deliver("_pipe_aac_direct.sh", "_pipe_aac_direct");
    deliver("_pipe.sh", "_pipe");
    deliver("_pipe_opus.sh", "_pipe_opus");
}

// Starts the speaking script, or the opus script when gl_cancel is 1. The flag is set back to 0,
// so it counts for one start only.
void PhraseExport::start_selection() {
    std::u16string script = u"_kiv.sh";
    if (gl_cancel == 1) {
        gl_cancel = 0;
        // The caption is cleared only while neither the text run nor the audio run is active,
        // since these may still be using it.
        if (w_.cancel_label != nullptr && fg_rtf_running == 0 && fg_audio_running == 0)
            w_.cancel_label->set_caption(u"");
        script = u"_opus.sh";
    }
    platform::ProcessRequest request;
    request.program = u"/bin/sh";
    request.arguments = {(folder_ / fs::path(script)).u16string()};
    request.working_folder = folder_.u16string();
    if (!platform::start_process(request).started)
        platform::message_box(nullptr, u"Failed to open " + script + u"!", u"Oops!",
                              platform::MB_ICONERROR);
}

// Shows the figures for all phrases and for the distinct ones. The distinct figures include the
// fixed entries that pass 1 put into the slot.
void PhraseExport::summary() {
    std::size_t longest = 0;
    std::string longest_phrase;
    std::size_t total = 0;
    for (const std::string& p : numbered_) {
        total += p.size();
        if (p.size() > longest) {
            longest = p.size();
            longest_phrase = p;
        }
    }
    const std::size_t n = phrases_.size();
    const std::size_t u = numbered_.size();
    // A text without phrases gives 0 and no division by zero. The long double type is what %.2Lf
    // below expects.
    const long double average = n == 0 ? 0 : static_cast<long double>(total_length_) / n;
    const long double average_u = u == 0 ? 0 : static_cast<long double>(total) / u;
    const std::string text = exp_format(
        utf8_to_cp1251(
            "max len: %i\r\r%s\r\rБрой неуникални фрази: %i\rБрой символи в неуникалните "
            "фрази %i\rСредна дължина на неуникална фраза %.2Lf\r\rБрой уникални фрази: "
            "%i\rБрой символи в уникалните фрази %i\rСредна дължина на уникална фраза %.2Lf")
            .c_str(),
        static_cast<int>(longest), longest_phrase.c_str(), static_cast<int>(n),
        static_cast<int>(total_length_), average, static_cast<int>(u), static_cast<int>(total),
        average_u);
    exp_box(text, u"Info!", platform::MB_ICONINFORMATION);
}

// Holds the order of the export: tokens, titles, folders, marks, phrases, dictionaries, scripts.
// Each step reads members that the earlier ones set. It returns 1 when the export was completed
// and 0 when it stopped.
int PhraseExport::run() {
    phase_start = kiv_mdate() - i_start;
    check_tables();
    if (!tokenise()) return 0;
    titles_ = titles_of(sen_right);
    make_folders();
    try {
        const bool review = !selection_ && gl_AUTO_PHRASING != 0;
        OutFile phrases_file, match_log;
        if (review) {
            phrases_file = OutFile(file(utf8_to_cp1251("___ФРАЗИ.txt")), true);
            match_log = OutFile(file("_log_MATCH.txt"), true);
        }
        const std::ptrdiff_t records = sen_count(sen_right);
        // Tested before mark_breaks, so an oversized text costs no work, though its folders
        // already exist by then.
        if (records > PHRASE_TOKEN_LIMIT) {
            exp_oops(exp_format("More than 1299999 words (%d), fix pocket size in code!",
                                static_cast<int>(records)));
            return 0;
        }
        phrase_break_options options;
        options.whole_pane = !selection_;
        options.stress_silent = gl_STRESS_SILENT != 0;
        options.window_active = gl_BIG_ACTIVE != 0;
        marks_ = mark_breaks(sen_right, options);
        // Changes marks_ in place, before both the review text and build_phrases read them. For a
        // selection the log is null and the joining works without one.
        if (gl_AUTO_PHRASING != 0) join_clauses(sen_right, marks_, match_log.get());
        if (review) {
            // The review text keeps the kind of line end found in the source: CR LF first, then
            // LF, else CR.
            const std::string_view line_end = gl_0D0A != 0 ? "\r\n" : gl_0A != 0 ? "\n" : "\r";
            phrases_file.put(marked_text(sen_right, marks_, line_end));
            review_written_ = true;
        }
        // Closed now because the file is copied by name near the end of the run.
        phrases_file.close();
        match_log.close();
        // Needed by scripts(), which puts it into file names.
        pct_ = tab_share(sen_right);
        phrases_and_texts();
        dictionaries();
        scripts();
        if (review_written_) {
            const std::string copy =
                get_file_name_from_dropped_or_predifined(utf8_to_cp1251("__ФРАЗИ"));
            // The copy is an extra: when it fails the error is dropped and the export still counts
            // as complete.
            std::error_code ec;
            if (!copy.empty())
                fs::copy_file(file(utf8_to_cp1251("___ФРАЗИ.txt")), fs_path(copy),
                              fs::copy_options::overwrite_existing, ec);
        }
        // The last chunk list is copied in every mode; the earlier ones were copied only in
        // maintainer mode, as each was closed.
        if (!last_chunk_list_.empty())
            copy_export_file(file(last_chunk_list_), chunk_copy_folder());
    } catch (const export_stopped&) {
        // The box was shown where the file failed, so nothing more is said here.
        return 0;
    }
    if (selection_)
        start_selection();
    else
        summary();
    return 1;
}

}  // namespace

// Pass null to export the whole right pane, or a text to export and play that text. Returns 1 when
// the export went through to the end, otherwise 0.
int export_phrases(const char* text, const phrase_export_windows& windows) {
    PhraseExport run(text, windows);
    return run.run();
}
