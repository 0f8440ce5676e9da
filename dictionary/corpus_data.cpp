// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/corpus_data.h"

#include "corpus/sets/membership.h"
#include "dictionary/display.h"
#include "dictionary/status_lines.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/base/window_handles.h"
#include "foundation/store/word_store.h"

#include <string>

namespace {

// Looks one word up in the corpus list, the deleted list and the hard set and appends a line for
// what it finds to the given pane. When that pane is hAddReHyphen, the same lines are also
// gathered in corpusaccrue or harddelaccrue, which are passed on with their size as a limit. The
// corpus lines depend on the corpus option, the marker lines on the English edition.
constexpr std::string_view CORPUS_SPLIT_RULE = "------------------------------------";

bool corpus_loaded() { return OP[OPT_LOAD_B_CORPUS].value != 0; }

// A marker line as the 1,024-byte buffer it is formatted in holds it.
void print_marker_line(platform::Pane* pane, std::string line) {
    // The cut comes before the line break is added, so even a line shortened to 1,023 bytes keeps
    // its break.
    if (line.size() > MARKER_LINE_SIZE - 1) line.resize(MARKER_LINE_SIZE - 1);
    display_block block;
    add_text(block, line + "\r\n");
    append_block(pane, block);
    if (pane == hAddReHyphen) append_cut(harddelaccrue, line + "\r\n", ACCRUE_SIZE);
}

}  // namespace

void print_corpus_data(platform::Pane* pane, std::string_view word) {
    if (!corpus_loaded() || b_glob[LIST_B_CORPUS].count == 0) return;
    // A missing entry and an entry without a value differ: the first is reported as not in the
    // corpus, the second prints nothing.
    const arl_rec* entry = find_in_list(b_glob[LIST_B_CORPUS], word);
    std::string line(word);
    if (entry == nullptr)
        line += " (not in the corpus)";
    else if (has_value(entry))
        line += std::string(" ") + entry->value;
    else
        return;
    display_block block;
    add_coloured(block, line, COLOUR_CORPUS_DATA, false);
    add_text(block, "\r\n");
    append_block(pane, block);
    if (pane == hAddReHyphen) append_cut(corpusaccrue, line + "\r\n", ACCRUE_SIZE);
}

void print_corpus_data_Double(platform::Pane* pane, std::string_view word) {
    // Tested here as well, since otherwise a word with a split would still get its rule while the
    // corpus is off.
    if (!corpus_loaded()) return;
    print_corpus_data(pane, word);
    std::string split;
    get_hyphen_info(split, word);
    // An empty split means the word has none, and its single line stands without a rule.
    if (split.empty()) return;
    print_corpus_data(pane, split);
    display_block rule;
    add_text(rule, std::string(CORPUS_SPLIT_RULE) + "\r\n");
    append_block(pane, rule);
    // The gathered text gets a blank line where the pane gets the rule.
    if (pane == hAddReHyphen) append_cut(corpusaccrue, "\r\n", ACCRUE_SIZE);
}

void print_DEL_HARD_data(platform::Pane* pane, std::string_view word) {
    if (gl_ENGLISH_VERSION == 0) return;
    // The two lookups are independent, so a word in both gets two lines, "+del" before "+hard". An
    // entry without a value still gets its line, with a fixed remark in place of the definition.
    if (const arl_rec* deleted = find_in_list(b_glob[LIST_B_ENGLISH_DELETED], word)) {
        std::string line = std::string(word) + " +del";
        line += has_value(deleted) ? std::string(" ") + deleted->value
                                   : std::string(", no del. definition");
        print_marker_line(pane, std::move(line));
    }
    if (const arl_rec* hard = is_in_hard(word)) {
        std::string line = std::string(word) + " +hard";
        line += has_value(hard) ? std::string(" ") + hard->value : std::string(", no definition");
        print_marker_line(pane, std::move(line));
    }
}
