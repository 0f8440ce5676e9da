// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/batch_definitions.h"

#include "dictionary/display.h"
#include "dictionary/state.h"
#include "dictionary/status_lines.h"
#include "corpus/stems.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_files.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/display_map.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "speller/english_sets.h"
#include "speller/token_suggest.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

bool apostrophe_or_hyphen(char c) { return is_member(ascii_aposhyp, c); }

// The characters a discarded word is made of: - ' ` and the two single quotation marks.
bool dash_or_quote(char c) {
    return c == '-' || c == '\'' || c == '`' || c == '\x91' || c == '\x92';
}

// One character outside the dash and quote set is enough to keep the word, so "don't" is kept at
// its first letter. At least one character must also be in the ascii_aposhyp table, and an empty
// word therefore counts as kept.
bool is_discarded(std::string_view word) {
    bool marked = false;
    for (const char c : word) {
        if (!dash_or_quote(c)) return false;
        marked = marked || apostrophe_or_hyphen(c);
    }
    return marked;
}

std::string cut_value(std::string_view value) {
    // A zero or negative setting is passed on as 0, since a negative number cast straight to
    // std::size_t would become a huge length.
    const std::size_t max_length =
        gl_MAX_DEFINITION_LENGTH > 0 ? static_cast<std::size_t>(gl_MAX_DEFINITION_LENGTH) : 0;
    return shortened_definition(value, max_length, DEFINITION_CUT_LIMIT);
}

// The kept words decide, not the total, so a stray dash between the words of a phrase does not
// count towards its length.
bool is_phrase(const batch_counts& counts) {
    return counts.kept() >= PHRASE_WORDS_MIN && counts.kept() <= PHRASE_WORDS_MAX;
}

std::string words_found(const batch_counts& counts) {
    return std::to_string(counts.kept()) + " words found (" + std::to_string(counts.total) +
           " total - " + std::to_string(counts.discarded) + " discarded):\r\n";
}

// Appends Windows-1251 text, shown with the display letters, then n line ends.
void show(platform::Pane* pane, std::string_view text, int n = 0) {
    // A pane that is not a window is passed over silently, so callers need not test which panes
    // exist.
    if (platform::is_window(pane)) KivShowMessageW(pane, shown_text(text), n);
}
void showW(platform::Pane* pane, std::u16string_view text, int n = 0) {
    if (platform::is_window(pane)) KivShowMessageW(pane, shown_textW(text), n);
}

// A line for the long-definition pane and one of the outputs.
void to_long_and_output(const batch_panes& panes, std::string_view line, bool bulgarian) {
    show(panes.long_pane, line);
    bulgarian ? OutputTxtBg(line, 0) : OutputTxt(line, 0);
}

// The lookup box is written without starting a lookup of its own.
void to_box(const batch_panes& panes, std::string_view text, int n = 0) {
    if (!platform::is_window(panes.box)) return;
    const std::uint32_t mask = panes.box->set_event_mask(0);
    show(panes.box, text, n);
    panes.box->set_event_mask(mask);
}

// The state of one run over a text, used first for the Bulgarian part and then for the English
// one. The panes are held by reference and must outlive the run. The counts have to be filled by
// batch_words before a word is processed, because they decide what goes to the lookup box.
// Contraction results travel through the globals gl_aposcase and bf_deriv, not through members.
struct batch_run {
    const batch_panes& panes;
    bool file_mode = false;
    batch_counts counts;
    std::string collector;  // the box run's transcriptions, "? " for a word without one

    // The word's rank line, its contraction's (for a word, not a base word) and its labels; the
    // contraction test sets gl_aposcase and bf_deriv.
    std::string rank_block(std::string_view word, bool contraction_test = true) {
        std::string text = rank_line(word, false);
        // bf_deriv is read only after contraction_of has set it. The second rank line brings its
        // own line break in front, so it can be appended directly to the first.
        if (contraction_test && contraction_of(word)) text += rank_line(bf_deriv, true);
        std::string labels;
        isinset_out(word, labels);
        return text + labels;
    }

    // Whether the word is a contraction (gl_aposcase, bf_deriv the base).
    static bool contraction_of(std::string_view word) {
        // Both globals are reset before the early return, so a word without an apostrophe does not
        // inherit the contraction of the word before it.
        gl_aposcase = APOS_NONE;
        bf_deriv.clear();
        if (std::none_of(word.begin(), word.end(), [](char c) { return is_member(ascii_apos, c); }))
            return false;
        std::string base;
        gl_aposcase = isapostrophe(word, base);
        if (gl_aposcase == APOS_NONE) return false;
        bf_deriv = base;
        // A case can be set while the base is empty. That does not count as a contraction, and
        // has_contraction makes the same double test.
        return !base.empty();
    }

    bool has_contraction() const { return gl_aposcase != APOS_NONE && !bf_deriv.empty(); }

    void collect(std::string_view transcription) {
        // Each transcription is followed by one blank, so "a" and then "?" give "a ? ".
        // box_summary takes the last blank off again when it writes the list for several words.
        append_cut(collector, std::string(transcription) + " ", TRANSCRIPTION_COLLECTOR_SIZE);
    }

    // A found b_en_bg entry: the output gets it cut in file mode, the panes whole.
    void bg_entry(std::string_view word, std::string_view value) {
        OutputTxtBg(std::string(word) + " " + (file_mode ? cut_value(value) : std::string(value)),
                    1);
        const std::string line = std::string(word) + " " + std::string(value);
        show(panes.long_pane, line, 1);
        show(panes.bg, line, 1);
    }

    // The suggestions for a word no list knows: their line, then a definition line each.
    void suggestions(std::string_view word, const arl_rec* list, std::size_t count,
                     bool to_output_bg, bool definitions) {
        std::string line;
        // token_suggest has to run first: define_all_suggestions is given the list but not the
        // word, and works from what the suggestion call left behind. Its result is then read from
        // bW for the pane and from bF for the output file.
        token_suggest(word, line);
        to_long_and_output(panes, line, to_output_bg);
        if (!definitions) return;
        define_all_suggestions({list, count});
        showW(panes.long_pane, bW);
        to_output_bg ? OutputTxtBg(bF, 0) : OutputTxt(bF, 0);
    }
    void bg_suggestions(std::string_view word, bool definitions = true) {
        const b_glob_rec& d = b_glob[LIST_B_EN_BG];
        suggestions(word, d.items, static_cast<std::size_t>(d.count), true, definitions);
    }
    void en_suggestions(std::string_view word, bool definitions = true) {
        const m_glob_rec& d = m_glob[LIST_WL_ENGLISH2];
        suggestions(word, d.items, static_cast<std::size_t>(d.count), false, definitions);
    }

    // A base word's own b_en_bg entry, written as a word's.
    void bg_base(std::string_view base) {
        // A lookup has three outcomes, told apart in this order throughout the run: an entry with
        // a value, an entry without one, and no entry at all. Only the last leads to suggestions.
        const arl_rec* entry = find_listed(LIST_B_EN_BG, base);
        if (has_value(entry)) {
            bg_entry(base, entry->value);
        } else if (entry != nullptr) {
            const std::string line = std::string(base) + " +bg, no definition\r\n";
            show(panes.long_pane, line);
            show(panes.bg, line);
            OutputTxtBg(line, 0);
        } else {
            to_long_and_output(panes, std::string(base) + " -bg\r\n", true);
            bg_suggestions(base);
        }
    }

    // Writes the word's rank block, then its entry or suggestions, then the base word its
    // definition names, and last the base of its contraction. In a box run it also feeds the
    // lookup box, either directly for a single word or through the collector for several.
    void bulgarian_word(std::string_view word) {
        const std::string rank = rank_block(word);
        show(panes.long_pane, rank, 1);
        OutputTxtBg(rank, 1);
        // The contraction's result is copied out of the globals at once, so the last step of this
        // method does not depend on what the calls in between do to them.
        const bool contraction = has_contraction();
        const std::string base_of_contraction = bf_deriv;
        const int aposcase = gl_aposcase;
        const arl_rec* entry = find_listed(LIST_B_EN_BG, word);
        if (has_value(entry)) {
            bg_entry(word, entry->value);
            if (!file_mode) {
                // With several kept words, each adds one item to the collector, "?" standing in
                // where the entry has no usable transcription, so that the items keep the order of
                // the words. A single word has its whole entry put in the box instead, and the
                // flag then keeps box_summary from adding a transcription to it.
                if (counts.kept() > 1) {
                    std::string t;
                    collect(usable_transcription(entry->value, t) ? t : "?");
                } else {
                    to_box(panes, std::string(word) + " " + entry->value);
                    transcription_printed_fg = true;
                }
            }
            std::string base;
            GetStem(entry->value, base);
            if (!base.empty()) {
                // The contraction test is switched off for the base word, which leaves gl_aposcase
                // and bf_deriv out of this second rank block.
                const std::string base_rank = rank_block(base, false);
                show(panes.long_pane, base_rank, 1);
                OutputTxtBg(base_rank, 1);
                bg_base(base);
            }
        } else if (entry != nullptr) {
            const std::string line = std::string(word) + " +bg, no definition\r\n";
            show(panes.long_pane, line);
            show(panes.bg, line);
            OutputTxtBg(line, 0);
            if (!file_mode) collect("?");
        } else {
            to_long_and_output(panes, std::string(word) + " -enbg\r\n", true);
            bg_suggestions(word);
            if (!file_mode) {
                // A single unknown word goes to PrintH_Triple with the notes pane. Clearing the
                // flag lets box_summary write gl_transcription if there is one; the "?" collected
                // next is what it falls back on if there is none.
                if (counts.kept() == 1) {
                    PrintH_Triple(panes.notes, word);
                    transcription_printed_fg = false;
                }
                collect("?");
            }
        }
        if (contraction) bulgarian_contraction(base_of_contraction, aposcase);
        OutputTxtBg("", 1);
    }

    void bulgarian_contraction(std::string_view base, int aposcase) {
        const arl_rec* entry = find_listed(LIST_B_EN_BG, base);
        if (has_value(entry)) {
            bg_entry(base, entry->value);
            if (!file_mode) to_box(panes, std::string(base) + " " + entry->value, 1);
        } else if (entry != nullptr) {
            to_long_and_output(panes, std::string(base) + " +bg, no definition\r\n", true);
        } else {
            to_long_and_output(panes, std::string(base) + " -bg\r\n", true);
            // The line of suggestions is written in either case, but their definitions are left
            // out when the contraction's case is APOS_CUT.
            bg_suggestions(base, aposcase != APOS_CUT);
        }
    }

    // The English definition of a word or its contraction's base; `word_itself` adds the base
    // word its definition names.
    void english_entry(std::string_view word, bool word_itself, bool suggest_definitions) {
        // Unlike bg_entry, this cuts the value for the pane as well as for the output, in box runs
        // too.
        const arl_rec* entry = find_in_list(m_glob[LIST_WL_ENGLISH2], word);
        if (has_value(entry)) {
            const std::string line = std::string(word) + " " + cut_value(entry->value);
            OutputTxt(line, 1);
            show(panes.long_pane, line, 1);
            // The base of a contraction ends here. Only the word itself is followed to the base
            // its definition names, so the lookup goes one step deep at most.
            if (!word_itself) return;
            std::string base;
            GetStem(entry->value, base);
            if (base.empty()) return;
            const arl_rec* base_entry = find_in_list(m_glob[LIST_WL_ENGLISH2], base);
            if (has_value(base_entry)) {
                // What is found for the base word goes to the long-definition pane only; the
                // English output file does not get it.
                show(panes.long_pane, base + " " + cut_value(base_entry->value) + "\r\n");
            } else if (base_entry != nullptr) {
                show(panes.long_pane, base + " +en2, no definition\r\n");
            } else {
                show(panes.long_pane, base + " -en2\r\n");
                // The suggestions to define are the base's own.
                std::string ignored;
                // The call is made for the suggestions it leaves for define_all_suggestions; the
                // line of text it fills is not shown.
                token_suggest(base, ignored);
                define_all_suggestions(list_records(m_glob[LIST_WL_ENGLISH2]));
                showW(panes.long_pane, bW);
            }
        } else if (entry != nullptr) {
            to_long_and_output(panes, std::string(word) + " +en2, no definition\r\n", false);
        } else {
            to_long_and_output(panes, std::string(word) + " -en2\r\n", false);
            en_suggestions(word, suggest_definitions);
        }
    }

    void english_word(std::string_view word) {
        // When b_en_bg is loaded, the rank lines are left to the Bulgarian part. Without that list
        // the Bulgarian part does not run, so they are written here, to the English output.
        if (b_glob[LIST_B_EN_BG].count == 0) {
            const std::string rank = rank_block(word);
            show(panes.long_pane, rank, 1);
            OutputTxt(rank, 1);
        } else {
            // The contraction test of the Bulgarian part, again for this word.
            contraction_of(word);
        }
        const bool contraction = has_contraction();
        // Copied before english_entry runs, for the same reason as in bulgarian_word.
        const std::string base_of_contraction = bf_deriv;
        const int aposcase = gl_aposcase;
        english_entry(word, true, true);
        if (contraction) english_entry(base_of_contraction, false, aposcase != APOS_CUT);
        show(panes.long_pane, "", 1);
        OutputTxt("", 1);
    }

    // Both parts run over the words; `bulgarian` picks the part.
    void each_word(const std::vector<batch_word>& words, bool bulgarian) {
        std::uint64_t n = 0;
        for (const batch_word& w : words) {
            // The counter is raised before the discard test, so discarded words count too, and the
            // first call comes at word number BATCH_WORD_PUMP, not at the first word.
            if (++n % BATCH_WORD_PUMP == 0) unfreeze2();
            if (w.discarded) {
                show(panes.long_pane, w.text + " (discarded)\r\n", 1);
                bulgarian ? OutputTxtBg(w.text + " (discarded)\r\n", 1)
                          : OutputTxt(w.text + " (discarded)\r\n", 1);
                continue;
            }
            // Only the trimmed form is looked up and printed from here on; a discarded word is
            // reported above as it stood in the text.
            const std::string word = trim_batch_word(w.text);
            bulgarian ? bulgarian_word(word) : english_word(word);
        }
    }
};

// The summary a box run leaves in the lookup box.
void box_summary(const batch_run& run, std::string_view copy) {
    // With several kept words the box gets one bracket with all their transcriptions, as in "[a ?
    // b]". With none kept the collector is empty and the bracket is too. A single word gets
    // gl_transcription, unless its entry is already in the box, or else the "?" collected for it;
    // if neither applies, nothing is written.
    std::string inside;
    if (run.counts.kept() != 1) {
        inside = run.collector;
        if (inside.ends_with(' ')) inside.pop_back();
    } else if (!gl_transcription.empty()) {
        if (transcription_printed_fg) return;
        inside = gl_transcription;
    } else {
        if (!run.collector.starts_with('?')) return;
        inside = run.collector;
    }
    to_box(run.panes, std::string(copy) + " [" + inside + "] ");
}

}  // namespace

// A word is the longest run of characters in the ascii_valid table, and whatever lies between two
// runs is dropped. The counts are reset first, so the caller's old values do not matter. Discarded
// words stay in the result, marked, so that each_word can report them in their place.
std::vector<batch_word> batch_words(std::string_view text, batch_counts& counts) {
    counts = {};
    std::vector<batch_word> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!is_member(ascii_valid, text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && is_member(ascii_valid, text[at])) ++at;
        batch_word word{std::string(text.substr(start, at - start)), false};
        word.discarded = is_discarded(word.text);
        ++counts.total;
        if (word.discarded) ++counts.discarded;
        words.push_back(std::move(word));
        if (counts.total % BATCH_COUNT_PUMP == 0) unfreeze2();
    }
    return words;
}

// Marks at the front all go. At the end they go one by one until an apostrophe follows a stem of
// more than three characters that ends in "in": "goin'" keeps its apostrophe, while "fin'" becomes
// "fin" because its stem has only three. A word made up of marks alone comes back empty.
std::string trim_batch_word(std::string_view word) {
    while (!word.empty() && apostrophe_or_hyphen(word.front())) word.remove_prefix(1);
    while (!word.empty() && apostrophe_or_hyphen(word.back())) {
        const std::string_view rest = word.substr(0, word.size() - 1);
        const bool after_in = rest.size() > 3 && is_member(ascii_apos, word.back()) &&
                              (rest.ends_with("in") || rest.ends_with("IN") ||
                               rest.ends_with("In") || rest.ends_with("iN"));
        if (after_in) break;
        word = rest;
    }
    return std::string(word);
}

// Gives "word -en" for a word the list lacks, "word (rare, no rank)" for an entry without a value,
// and "word RANK:5" for one whose value is "5". No line end is added; the line of a contraction's
// base starts with one instead, as it follows the word's own line.
std::string rank_line(std::string_view word, bool contraction_base) {
    std::string line = contraction_base ? "\r\n" : "";
    line += word;
    const arl_rec* entry = find_in_list(m_glob[LIST_WL_ENGLISH], word);
    if (entry == nullptr) return line + " -en";
    if (!has_value(entry)) return line + " (rare, no rank)";
    return line + " RANK:" + entry->value;
}

// After a run the lookup box can hold "house [haus] ", which the next run reads again; this turns
// it back into "house". The text stays as it is when a bracket is missing, or when the first "["
// is followed by "]", by "B", or by an "A" that does not begin "AD" or "ABB". Otherwise everything
// from that "[" on is dropped, with the blanks before it.
std::string drop_typed_transcription(std::string_view text) {
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos || text.find(']') == std::string_view::npos ||
        open + 1 >= text.size())
        return std::string(text);
    const std::string_view after = text.substr(open + 1);
    if (after[0] == ']' || after[0] == 'B') return std::string(text);
    if (after[0] == 'A' && !after.starts_with("AD") && !after.starts_with("ABB"))
        return std::string(text);
    std::string cut(text.substr(0, open));
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut;
}

// Runs the Bulgarian part and then the English part, each only if its list is loaded. Each part
// first looks the whole text up as a phrase and goes through the single words only if the phrase
// has no entry. The output files must be open before the call, and closing them is left to the
// caller.
void define_batch_text(std::string_view text, bool file_mode, const batch_panes& panes) {
    batch_run run{panes, file_mode, {}, {}};
    // box_summary reads both of these globals, so what an earlier run left in them has to go
    // first.
    transcription_printed_fg = false;
    gl_transcription.clear();
    const std::string copy(text);
    const std::vector<batch_word> words = batch_words(copy, run.counts);
    std::string key(text);
    // The lists write a blank as "_", so "ice cream" is looked up as "ice_cream". The text with
    // its blanks stays in copy, which is what gets shown.
    if (is_phrase(run.counts)) std::replace(key.begin(), key.end(), ' ', '_');

    if (b_glob[LIST_B_EN_BG].count > 0) {
        const arl_rec* phrase = is_phrase(run.counts) ? find_listed(LIST_B_EN_BG, key) : nullptr;
        // An entry without a value also counts as found: it is reported as having no definition,
        // and the words are not looked up one by one.
        if (phrase != nullptr) {
            const std::string head = copy + " ";
            if (has_value(phrase)) {
                const std::string value =
                    file_mode ? cut_value(phrase->value) : std::string(phrase->value);
                to_box(panes, head);
                show(panes.long_pane, head + value, 1);
                show(panes.bg, head + value, 1);
                if (!file_mode) to_box(panes, value);
            } else {
                const std::string line = copy + " +bg, no definition\r\n";
                to_box(panes, line);
                show(panes.long_pane, line);
                show(panes.bg, line);
            }
        } else {
            // The total decides here, discarded words included, so one kept word beside a lone
            // dash still gets the heading.
            if (run.counts.total > 1) {
                show(panes.long_pane, words_found(run.counts), 1);
                OutputTxtBg(words_found(run.counts), 1);
            }
            run.each_word(words, true);
            // This has to follow each_word, which fills the collector and sets the flag the
            // summary depends on.
            if (!file_mode) box_summary(run, copy);
        }
    }

    if (m_glob[LIST_WL_ENGLISH2].count > 0) {
        // The dividing line is needed only when the Bulgarian part has run and may have written
        // above it.
        if (b_glob[LIST_B_EN_BG].count > 0)
            show(panes.long_pane, "-----------------english-------------------------------\r\n");
        const arl_rec* phrase =
            is_phrase(run.counts) ? find_in_list(m_glob[LIST_WL_ENGLISH2], key) : nullptr;
        if (phrase != nullptr) {
            show(panes.long_pane,
                 has_value(phrase) ? copy + " " + cut_value(phrase->value) + "\r\n"
                                   : copy + " +en2, no definition\r\n",
                 1);
        } else {
            if (run.counts.total > 1) {
                show(panes.long_pane, words_found(run.counts), 1);
                OutputTxt(words_found(run.counts), 1);
            }
            run.each_word(words, false);
        }
    }
}

namespace {

std::u16string errno_reason(int error) {
    // On Linux, error 2 gives ", reason: No such file or directory, (errno = 2)", ready to be put
    // after the name of a file or folder.
    return u", reason: " + utf8_to_utf16(std::strerror(error)) + u", (errno = " +
           utf8_to_utf16(std::to_string(error)) + u")";
}

// The input file's text, followed by CR LF, and its result files made beside it; nothing after
// the box that says why.
std::optional<std::string> open_input_file(const batch_panes& panes) {
    platform::Pane* const input_file_box = panes.input_file;
    std::u16string path = platform::is_window(input_file_box) ? input_file_box->text() : u"";
    while (!path.empty() && (path.back() == u'\r' || path.back() == u'\n')) path.pop_back();
    if (path.empty()) {
        oops_box(panes.owner, u"The input file can't be empty, try again");
        if (platform::is_window(input_file_box)) input_file_box->set_text(dir_fl);
        return std::nullopt;
    }
    if (path.size() > BATCH_PATH_MAX) path.resize(BATCH_PATH_MAX);
    // The message does not end the attempt: the path goes on without its slash. "/tmp/" becomes
    // "/tmp", which is refused further down as a folder, and a lone "/" becomes empty and fails
    // the test for a slash.
    if (path.ends_with(u'/')) {
        path.pop_back();
        oops_box(panes.owner, u"The search box is empty. Using " + path + u"\r\n");
    }
    const std::size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos) {
        oops_box(panes.owner,
                 path + u" is not a valid file name. Specify a full path to the file.\r\n");
        return std::nullopt;
    }
    // For a file directly under the root, such as "/a.txt", the part before the slash is empty, so
    // the root has to be named outright.
    const std::u16string folder = slash == 0 ? u"/" : path.substr(0, slash);
    std::error_code error;
    // This changes the working folder of the whole process, and this method does not change it
    // back.
    fs::current_path(fs_pathw(folder), error);
    if (error) {
        oops_box(panes.owner,
                 u"Cannot change to folder " + folder + errno_reason(error.value()) + u"\n");
        return std::nullopt;
    }
    // A folder opens as a stream here but reads nothing: it is refused as the file it is not.
    FilePtr file;
    // Set in advance for the case where the path is a folder and fopen is not tried. A missing
    // file is not a folder, so it reaches fopen and is reported with fopen's own error.
    int open_error = EISDIR;
    if (!fs::is_directory(fs_pathw(path), error)) {
        file.reset(std::fopen(fs_pathw(path).c_str(), "rb"));
        // errno is taken right after fopen, before another call can overwrite it.
        open_error = errno;
    }
    if (!file) {
        oops_box(panes.owner, cannot_open_line(path, open_error));
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
    text += "\r\n";
    // The output handles are switched only once the input has been opened and read, so a failed
    // attempt leaves them as the caller set them. For "/a/b.txt" the results go to
    // "/a/b.txt.result.txt" and "/a/b.txt.result_bg.txt".
    fl_output = make_flw(u"", path + u".result.txt");
    fl_output_bg = make_flw(u"", path + u".result_bg.txt");
    return text;
}

}  // namespace

// Takes the text from the lookup box or, if that is empty and the user agrees, from the input
// file, and hands it to define_batch_text. The working folder changes here and again in
// open_input_file, both times while `remembered` is alive. The two output files are opened before
// the text is known, so each way out has to close them.
void batch_definitions(const batch_panes& panes, void (*clear_panes)()) {
    const RememberedFolder remembered;
    std::error_code ignored;
    fs::current_path(fs_pathw(dir_alt), ignored);
    fl_output = make_flw(dir_alt + u"/", u"output.txt");
    fl_output_bg = make_flw(dir_alt + u"/", u"output_bg.txt");
    std::u16string box = platform::is_window(panes.box) ? panes.box->text() : u"";
    // This works on the UTF-16 text, so it has to come before the conversion to Windows-1251. The
    // line ends are stripped afterwards, so that a box holding nothing else counts as empty.
    ReplaceWChars(box);
    std::string text = utf16_to_cp1251(box);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    remove_extra_spaces(text);
    bool file_mode = false;
    if (text.empty()) {
        if (platform::message_box(
                panes.owner,
                u"The translate box is empty. Do you want to translate the input file instead?",
                u"Yes/No", platform::MB_YESNO) != platform::IDYES) {
            SetFocusKIV(panes.box);
            closefile2_NULL(fl_output, "output.txt");
            closefile2_NULL(fl_output_bg, "output_bg.txt");
            return;
        }
        std::optional<std::string> file_text = open_input_file(panes);
        if (!file_text) {
            closefile2_NULL(fl_output, "output.txt");
            closefile2_NULL(fl_output_bg, "output_bg.txt");
            return;
        }
        // The bytes of the file are used as they are: the conversion, the removal of extra spaces
        // and the dropping of a typed transcription apply to box text only.
        text = std::move(*file_text);
        file_mode = true;
    } else {
        text = drop_typed_transcription(text);
        // The panes are cleared only after the box has been read into text, so clearing them
        // cannot lose the input. A null clear_panes leaves them as they are, and so does a file
        // run.
        if (clear_panes != nullptr) clear_panes();
    }
    define_batch_text(text, file_mode, panes);
    if (platform::is_window(panes.box)) panes.box->scroll_to_top();
    // After a file run these handles stand for the result files that open_input_file made beside
    // the input.
    closefile2_NULL(fl_output, "output.txt");
    closefile2_NULL(fl_output_bg, "output_bg.txt");
}
