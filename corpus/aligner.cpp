// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/aligner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "corpus/alignment_results.h"
#include "corpus/anchor_window.h"
#include "corpus/candidates.h"
#include "corpus/sets/membership.h"
#include "corpus/window_search.h"
#include "engine/phase_d.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "platform/backend.h"
#include "platform/message_box.h"

namespace {

// Measures first, then writes: the call with a null buffer returns the length, the string gets
// exactly that size, and the second call may write size() + 1 bytes because its terminator lands
// on the string's own closing null. A negative length, which is how snprintf signals an error,
// becomes an empty string.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    const int n = std::snprintf(nullptr, 0, pattern, printf_arg(args)...);
    std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, printf_arg(args)...);
    return out;
}

// Lets the signed indexes used for token arithmetic reach a span without a cast at each use. There
// is no bounds check, and a negative index would turn into a huge unsigned one, so callers test
// the range first.
const sen_rec& at(std::span<const sen_rec> t, std::ptrdiff_t i) {
    return t[static_cast<std::size_t>(i)];
}

}  // namespace

// Bulgarian tokens per English token, which expected_step uses to turn a step in English into one
// in Bulgarian. 1200 Bulgarian and 1000 English tokens give 1.2; an empty English side gives a
// neutral 1.0 instead of a division by zero.
double bg_en_ratio(const text_counts& c) {
    return c.en > 0 ? static_cast<double>(c.bg) / static_cast<double>(c.en) : 1.0;
}

// Leaves the counted "the" tokens out of the English side: 900 Bulgarian tokens against 1000
// English ones with 100 "the" give 900 / 900 = 1.0. If nothing remains after the subtraction the
// result is also 1.0.
double bg_en_ratio_clean(const text_counts& c) {
    const std::ptrdiff_t clean = c.en - c.the;
    return clean != 0 ? static_cast<double>(c.bg) / static_cast<double>(clean) : 1.0;
}

// The counts must stay on the first line: end_test_pass calls this with default banner values and
// keeps only the text before the first CR LF. The numbers in brackets are fixed text of the
// pattern; the value in force stands before each of them.
std::string aligner_banner(const text_counts& c, const banner_values& v) {
    return format(
        "bg/en ratio:%.5f%% bg/en ratio clean:%.5f%%  bg_size:%d  en_size:%d  en_size_no_the:%d  "
        "the:%d  a:%d  an:%d  of:%d\r\n\r\nCORPUS_RANGE: %d (1000)\r\nCORPUS_SKIP_CT: %d "
        "(12)\r\nCORPUS_FAST_RANGE: %d (40)\r\nCORPUS_WIDE: %d (12)\r\nCORPUS_GOOD_TRESHOLD: %d "
        "(6)\r\n\r\n",
        bg_en_ratio(c), bg_en_ratio_clean(c), static_cast<int>(c.bg), static_cast<int>(c.en),
        static_cast<int>(c.en - c.the), c.the, c.a, c.an, c.of, v.range, v.skip_ct, v.fast_range,
        v.wide, v.good_treshold);
}

// Counts from index 1 and passes over words that article_or_of accepts, until `wide` others are
// counted. With wide = 3 and such a word at index 2, indexes 1, 3 and 4 count and the result is 4.
// A text that is too short yields its last token; fewer than two tokens yield n, which leaves the
// walk over the plan empty.
std::ptrdiff_t first_window_anchor(std::span<const sen_rec> en, int wide) {
    const auto n = static_cast<std::ptrdiff_t>(en.size());
    if (n < 2) return n;
    int counted = 0;
    std::ptrdiff_t i = 1;
    for (; i < n; ++i) {
        if (!article_or_of(sen_word(at(en, i)))) ++counted;
        if (counted >= wide) return i;
    }
    return n - 1;
}

// Distance from the anchor to the token just after its window: anchor 10 with a window ending at
// 16 gives 7, so the next anchor is 17. The result is at least 1, without which the loops over the
// plan would not advance.
int window_step(std::span<const sen_rec> en, std::ptrdiff_t anchor, int wide) {
    const context_window w = anchor_window(en, anchor, wide);
    return static_cast<int>(std::max<std::ptrdiff_t>(w.last - anchor, 0) + 1);
}

// Turns the call's mode into a half-open range of anchors, first up to but not including end, with
// a step. find_bg_part walks it and planned_anchors counts it, so both must read the plan in the
// same way.
anchor_plan plan_anchors(const aligner_call& call, std::span<const sen_rec> en,
                         std::ptrdiff_t selected, int skip_ct, int wide) {
    const auto n = static_cast<std::ptrdiff_t>(en.size());
    anchor_plan p;
    p.end = n;
    // Mode 2 keeps the plan's default start and step and only sets the end; find_bg_part then
    // skips the anchors at which the selected phrase does not recur.
    if (call.mode == 2) return p;
    if (call.mode == 1) {
        p.first = selected;
        // One anchor, the selected token. When the selection lies after the last token, selected
        // equals n, the end is capped at n as well, and the plan is empty.
        p.end = std::min(n, selected + 1);
        return p;
    }
    // A skip of zero or less would keep the walk on one spot, so the step is at least 1.
    p.step = std::max(skip_ct, 1);
    // The test pass is asked about first because it has its own skip, set by find_bg_part before
    // planning; the window-stepping value is looked at only for an analysis.
    if (call.test) {
        p.first = skip_ct;
    } else if (skip_ct == WINDOW_STEPPING) {
        p.first = first_window_anchor(en, wide);
        p.by_windows = true;
    } else {
        p.first = selected;
    }
    return p;
}

// Walks the plan as find_bg_part does, but without searching, to learn how many anchors an
// uninterrupted run would visit. When stepping by windows the next step has to be worked out at
// each anchor. end_analysis reports the figure beside the anchors really done, and the two differ
// when the run stops early.
int planned_anchors(std::span<const sen_rec> en, const anchor_plan& plan, int wide) {
    int count = 0;
    int step = plan.step;
    for (std::ptrdiff_t p = plan.first; p < plan.end; p += step) {
        ++count;
        if (plan.by_windows) step = window_step(en, p, wide);
    }
    return count;
}

// Binary search, so the tokens must be in ascending order of offset. With offsets 0, 5 and 9,
// position 5 gives index 1, position 6 gives 2, and position 10 gives 3, the size, meaning that no
// token follows. Callers must allow for that last result.
std::ptrdiff_t token_at_or_after(std::span<const sen_rec> en, std::int32_t position) {
    const auto it = std::partition_point(
        en.begin(), en.end(), [position](const sen_rec& r) { return r.offset < position; });
    return it - en.begin();
}

double expected_step(int step, double ratio, int mode, int skip_ct) {
    if (mode == 2 || skip_ct == 1) return 1.0;
    return step * ratio;
}

// The anchor's place as a fraction of the text. An empty last token is not counted: 101 tokens
// with an empty one at the end and anchor 50 give 50 / 100 = 0.5. With fewer than two counted
// tokens the divisor is 1, so it never reaches zero.
double relative_position(std::span<const sen_rec> en, std::ptrdiff_t anchor) {
    auto n = static_cast<double>(en.size());
    if (!en.empty() && sen_word(en.back()).empty()) n -= 1.0;
    if (n < 2.0) n = 1.0;
    return static_cast<double>(anchor) / n;
}

// Compares token by token without regard to case, so the selected place itself also matches. A
// phrase that would run past the end of the text does not match, and neither does a selection
// outside the text.
bool repeats_selection(std::span<const sen_rec> en, std::ptrdiff_t anchor, std::ptrdiff_t selected,
                       std::ptrdiff_t count) {
    const auto n = static_cast<std::ptrdiff_t>(en.size());
    if (selected < 0 || selected >= n) return false;
    // read_selection can leave a count of 0, as when nothing is selected; raising it to 1 makes
    // the comparison cover one word instead of matching everywhere.
    count = std::max<std::ptrdiff_t>(count, 1);
    for (std::ptrdiff_t j = 0; j < count; ++j) {
        if (anchor + j >= n || selected + j >= n) return false;
        if (compare_nocase(sen_word(at(en, anchor + j)), sen_word(at(en, selected + j))) != 0)
            return false;
    }
    return true;
}

// Signed distance of the window's middle from the centre of the search: a window at 100 of length
// 15 with the centre at 110 gives 100 + 7 - 110 = -3. Negative means earlier than expected. The
// halving drops the remainder.
int window_offset(std::ptrdiff_t best_first, int length, std::ptrdiff_t centre) {
    return static_cast<int>(best_first + length / 2 - centre);
}

// Score reached per token of window length: a sum of 45 over 60 tokens is 75. Before any length
// has been added the result is 100, which also avoids dividing by zero.
double run_totals::percent() const {
    return length_sum > 0 ? 100.0 * score_sum / static_cast<double>(length_sum) : 100.0;
}

// Updates two runs of weak anchors and their maxima: one ends at a score above GOOD_SCORE, the
// other at a quarter of the window or more. For w = 15 the quarter is 3.75, so 3.5 lengthens the
// second run and 4 ends it; dividing by 4.0 keeps the fraction. The run as it stood before this
// anchor is read first because anchor_state needs that value.
char count_runs(run_totals& t, double s, int w) {
    const int before = t.no_nine;
    t.no_nine = s > GOOD_SCORE ? 0 : t.no_nine + 1;
    t.max_no_nine = std::max(t.max_no_nine, t.no_nine);
    t.no_good = s >= w / 4.0 ? 0 : t.no_good + 1;
    t.max_no_good = std::max(t.max_no_good, t.no_good);
    return anchor_state(s, w, s > GOOD_SCORE ? 0 : before);
}

void add_to_totals(run_totals& t, double s, int w) {
    t.score_sum += s;
    // A negative length is taken as 0; cast to unsigned as it stands, it would add an enormous
    // number to the sum.
    t.length_sum += static_cast<std::uint64_t>(std::max(w, 0));
}

// The score line is a view with no promise of a closing null, so it is printed with an explicit
// length through %.*s.
std::string progress_line(const anchor_line& l, char state, std::string_view score_line) {
    return format("%d  %d  bg:%d  mid:%d %.2f%%  %d  %c %.*s\r\n", l.anchor,
                  static_cast<int>(l.index), static_cast<int>(l.best_first),
                  static_cast<int>(l.centre), l.percent, l.offset, state,
                  static_cast<int>(score_line.size()), score_line.data());
}

// Checks each byte of the key and builds one message for each that is neither a digit nor in
// ascii_list_t; a byte that occurs twice is reported twice, with its zero-based offset. The cast
// through unsigned char keeps the hex value of bytes above 0x7F to two digits where char is
// signed.
std::vector<std::string> missing_chars(std::string_view key) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (is_member(ascii_list_t, c) || (c >= '0' && c <= '9')) continue;
        out.push_back(format("\r\nMISSING CHAR: %.*s\r\n%c   hex: %x  offset: %i\r\n",
                             static_cast<int>(key.size()), key.data(), c,
                             static_cast<unsigned>(static_cast<unsigned char>(c)),
                             static_cast<int>(i)));
    }
    return out;
}

namespace {

// ---- files ----

// The result folder of a folder run, with a separator after it.
std::string result_folder() {
    std::string folder = gl_dir_res;
    // An empty folder name stays empty, so file names remain relative; adding a separator to it
    // would point at the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// One output of a run: a save by the dropped-output rule (committed at the end) or a plain file.
struct output {
    // At most one of the two handles is set, depending on how the file was opened. With neither
    // set, get returns null and put does nothing, which is how a run goes on after a file could
    // not be made.
    SavedFile saved;
    FilePtr plain;
    std::FILE* get() const { return saved ? saved.get() : plain.get(); }
    void put(std::string_view text) const {
        if (std::FILE* f = get(); f != nullptr) std::fwrite(text.data(), 1, text.size(), f);
    }
};

// The name of a bucket file outside a folder run, as the dropped-output rule's prefix.
std::string bucket_prefix(std::string_view base) {
    std::string name = "___" + std::string(base);
    // These two names get an extra ending: csb_15_(good_end) becomes ___csb_15_(good_end).2. In a
    // folder run open_ruled ignores the prefix and builds the name from the base alone.
    if (base == "csb_15_(good_end)" || base == "csb_11_(9_end)") name += ".2";
    return name;
}

// The values index run_files::tests and the two name tables in open_tests, so the order must be
// the same in all three.
enum test_file : std::uint8_t { TEST_MAIN, TEST_ONCE, TEST_NINE, TEST_GOOD };

// Every file of a run. Outside a folder run the files of the dropped-output rule are opened one
// after another until one cannot be made: that one's box is the only one, and the run goes on
// without it and the rest. In a folder run the same failure is one line of the run report.
struct run_files {
    bool folder = false;
    // Once set, it is not cleared during the run, and open_ruled returns empty outputs from then
    // on. Opening order therefore decides which files a run loses after a failure.
    bool failed = false;
    output progress;
    // The names are views, not copies: the text behind bucket_file_names must live as long as the
    // run.
    std::vector<std::pair<std::string_view, output>> buckets;
    std::array<output, 4> tests;
    // The maintainer's debug files of the current-position mode.
    output debug_generic;
    output debug_candidates;
    output debug_caret;
    output debug_windows;

    // The base name, the file index padded to six digits and the extension: csb__ALL2 with index
    // 42 becomes csb__ALL2.000042.txt.
    std::string numbered(std::string_view base) const {
        return format("%.*s.%06u%s", static_cast<int>(base.size()), base.data(),
                      static_cast<unsigned>(gl_CORPUS_FILE_INDEX), ".txt");
    }
    // A file of the dropped-output rule, or of the result folder in a folder run.
    output open_ruled(std::string_view prefix, std::string_view base) {
        output out;
        if (failed) return out;
        if (folder) {
            const std::string path = result_folder() + numbered(base);
            // Mode "wb" empties an existing file of the same name, and as a binary mode it leaves
            // the CR LF pairs in the lines as they are on every platform.
            out.plain.reset(std::fopen(fs_path(path).c_str(), "wb"));
            if (!out.plain) {
                failed = true;
                if (gl_fl_stat != nullptr)
                    std::fputs(
                        format("\r\nCannot open %s: %s\r\n", path.c_str(), std::strerror(errno))
                            .c_str(),
                        gl_fl_stat);
            }
            return out;
        }
        out.saved = generate_file_from_dropped_or_predifined(prefix);
        if (!out.saved) failed = true;
        return out;
    }
    // These files are opened by make_fl and not by open_ruled, so they neither look at nor set
    // `failed`. In a folder run they get numbered names in the result folder, otherwise fixed
    // names with no folder given.
    void open_tests() {
        static constexpr std::array<std::string_view, 4> LOCAL = {"A_test", "A_test_once",
                                                                  "A_test9", "A_test_good"};
        static constexpr std::array<std::string_view, 4> FOLDER = {
            "A_test__full", "A_test__full_once", "A_test9", "A_test_good"};
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const std::string name = folder ? numbered(FOLDER[i]) : std::string(LOCAL[i]) + ".txt";
            tests[i].plain = make_fl(folder ? result_folder() : std::string(), name);
        }
    }
    void open_buckets() {
        for (const std::string_view base : bucket_file_names())
            buckets.emplace_back(base, open_ruled(bucket_prefix(base), base));
    }
    // Finds the file by its base name. A name that is not in the list writes nothing, so a new
    // bucket must also be known to bucket_file_names.
    void put_bucket(std::string_view base, std::string_view line) const {
        for (const auto& [name, out] : buckets)
            if (name == base) out.put(line);
    }
    void put_tests(std::string_view text) const {
        for (const output& t : tests) t.put(text);
    }
    // What a run that ends at a Bulgarian text of one token closes: all but the bucket files.
    void close_early() { close(early_outputs()); }
    // The collected pointers lead into this object and into the buckets vector, so neither may
    // move or grow before close is done with them.
    void close_all() {
        std::vector<output*> all = early_outputs();
        for (auto& b : buckets) all.push_back(&b.second);
        close(all);
    }

private:
    std::vector<output*> early_outputs() {
        std::vector<output*> out{&progress};
        for (output& t : tests) out.push_back(&t);
        for (output* d : {&debug_generic, &debug_candidates, &debug_caret, &debug_windows})
            out.push_back(d);
        return out;
    }
    // The saves are committed together: one wait for the disk instead of one per file.
    static void close(const std::vector<output*>& outputs) {
        // Outputs that were never opened hold neither handle and are passed over, which is why the
        // callers can list files of other modes too. Plain files are closed one by one as they are
        // met; the saves wait for the joint commit.
        std::vector<SavedFile*> saves;
        for (output* o : outputs) {
            if (o->saved) saves.push_back(&o->saved);
            if (o->plain) closefile(std::move(o->plain), "_zzzzzz.txt");
        }
        commit_together(saves);
    }
};

// Writes the lines collected for a debug file and empties the collection.
void put_lines(const output& out, std::vector<std::string>& lines) {
    for (const std::string& l : lines) out.put(l);
    // Emptied even when the output is not open, because one vector serves two files in turn: the
    // candidate lines must be gone before the search adds its window lines.
    lines.clear();
}

// The records of a collector slot, "%u %s  %-uc" each.
void list_slot(const output& out, int slot) {
    unsigned n = 0;
    for (const g_rec& r : slot_records(slot))
        out.put(format("%u %s  %-uc\r\n", ++n, r.str, static_cast<unsigned>(r.count)));
}

// ---- panes ----

std::int32_t token_end(const sen_rec& r) {
    // End offset of the word, exclusive. The stored length is used when it is positive, otherwise
    // the size of the word's text.
    return r.offset + (sen_word_length(r) > 0 ? sen_word_length(r)
                                              : static_cast<std::int32_t>(sen_word(r).size()));
}

// The number of line ends before each token, counted in the separators, for scrolling.
std::vector<std::int32_t> lines_before(std::span<const sen_rec> tokens) {
    std::vector<std::int32_t> out(tokens.size());
    std::int32_t lines = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // A CR counts as a line end and an LF only when no CR stands before it, so "\r\n\r\n"
        // makes 2 and "\n\n" also makes 2. The token's own separator is added before its entry is
        // stored, as it lies ahead of the word.
        const std::string_view s = sen_sep(tokens[i]);
        for (std::size_t j = 0; j < s.size(); ++j)
            if (s[j] == '\r' || (s[j] == '\n' && (j == 0 || s[j - 1] != '\r'))) ++lines;
        out[i] = lines;
    }
    return out;
}

// Scrolls the pane so that the line stands about two thirds down its view.
void scroll_two_thirds(platform::Pane* pane, std::int32_t line) {
    pane->scroll_to_top();
    const std::int32_t n = pane->visible_lines() - 1;
    pane->scroll_lines(line - 2 * n / 3);
}

// Applies the format from `from` up to `to`, and only for the attributes named in the mask. What
// the mask leaves out keeps its look in the pane, so several calls can be laid over one another.
void colour(platform::Pane* pane, std::int32_t from, std::int32_t to, std::uint32_t mask,
            std::uint32_t colour, bool underline = false) {
    platform::CharFormat f;
    f.colour = colour;
    f.underline = underline;
    pane->set_format(from, to, mask, f);
}

// Having bold in the mask means the format's bold value is applied too: colour leaves it at its
// default, while show_pair sets it for the selected phrase.
constexpr std::uint32_t COLOUR_NOT_BOLD = platform::FORMAT_COLOUR | platform::FORMAT_BOLD;

// ---- the run ----

struct aligner_run {
    aligner_windows w;
    aligner_call call;
    // Both spans look straight into the global token arrays, so those arrays must not be refilled
    // while a run is going on.
    std::span<const sen_rec> en;
    std::span<const sen_rec> bg;
    platform::Pane* right = nullptr;
    platform::Pane* bg_pane = nullptr;
    text_counts counts;
    double ratio = 1.0;
    run_totals totals;
    calibration_state calibration;
    // State handed from search to search. After each one it also holds the ring of the best
    // window, which score_line and marked_tokens read, so they must run before the next anchor's
    // search.
    std::unique_ptr<search_carry> carry = std::make_unique<search_carry>();
    // The keys each Bulgarian word tries, worked out at its first scan of the run.
    token_key_cache keys;
    run_files files;
    std::vector<std::int32_t> en_lines;
    std::vector<std::int32_t> bg_lines;
    // These three stay at zero and empty when nothing is selected; a run that starts from the
    // selection then begins at the first token.
    std::ptrdiff_t selected = 0;
    std::ptrdiff_t selected_count = 0;
    std::u16string selected_text;
    // The option values from before a test pass overwrites them; restore_options puts both back,
    // while a successful test pass restores only the skip.
    int saved_skip = 0;
    int saved_range = 0;
    std::uint32_t right_mask = 0;
    int planned = 0;
    // The maintainer's debug files are on: the lines for them are collected here meanwhile.
    bool debug = false;
    std::vector<std::string> debug_lines;
};

bool machine_pane(const aligner_run& r) { return platform::is_window(r.w.machine_pane); }

void trace(const aligner_run& r, std::string_view line) {
    if (machine_pane(r)) KivShowMessage(r.w.machine_pane, line, 0);
}

// Lines for the run report are dropped silently while no report file is open.
void report(std::string_view line) {
    if (gl_fl_stat != nullptr) std::fwrite(line.data(), 1, line.size(), gl_fl_stat);
}

// The caption of the options menu item that shows the search range.
constexpr const char* RANGE_ITEM_CAPTION =
    "\xC2\xFA\xE2\xE5\xE4\xE8 \xEE\xE1\xF5\xE2\xE0\xF2 \xED\xE0 \xF2\xFA\xF0\xF1\xE5\xED\xE5";

// The menu item shows the range; nothing while the window or the item is missing.
void relabel_range_item(const aligner_run& r) {
    if (!platform::is_window(r.w.bulgarian_text)) return;
    r.w.bulgarian_text->set_menu_label(
        MENU_CORPUS_RANGE,
        cp1251_to_utf16(format("%s %d", RANGE_ITEM_CAPTION, static_cast<int>(gl_CORPUS_RANGE))));
}

// What one anchor's search found and where it stands.
struct anchor_result {
    std::ptrdiff_t anchor = 0;
    context_window window;
    search_result found;
    std::string score_line;
    int offset = 0;
    char state = ' ';
};

// The best window's marked tokens, by index in the Bulgarian text.
std::vector<std::ptrdiff_t> marked_tokens(const aligner_run& r, const anchor_result& a) {
    std::vector<std::ptrdiff_t> out;
    if (!a.found.found) return out;
    // The ring wraps at the window's length, so the clamp keeps the modulus above zero and the
    // index inside the ring.
    const int w = std::clamp(a.window.length, 1, MATCH_RING);
    for (int j = 0; j < w; ++j) {
        // best_k is the newest slot, so the one after it is the oldest. With w = 5 and best_k = 3
        // the slots are read in the order 4, 0, 1, 2, 3 and belong to tokens best_first to
        // best_first + 4. The indexes come out ascending, which lets callers use front and back as
        // the outer marks.
        const ring_slot& p =
            r.carry->best_ring[static_cast<std::size_t>((r.carry->best_k + 1 + j) % w)];
        const std::ptrdiff_t i = a.found.best_first + j;
        // A window found near the end can reach past the last token; such slots have no token to
        // mark.
        if (p.mark != 0 && i < static_cast<std::ptrdiff_t>(r.bg.size())) out.push_back(i);
    }
    return out;
}

// The Bulgarian window's text: from its first token's word to its last token's end.
std::pair<std::int32_t, std::int32_t> window_span(std::span<const sen_rec> t, std::ptrdiff_t first,
                                                  int length) {
    // The first index must be valid. The last one is cut to the end of the text, and a length
    // below 1 counts as one token.
    const auto n = static_cast<std::ptrdiff_t>(t.size());
    const std::ptrdiff_t last = std::min(first + std::max(length, 1) - 1, n - 1);
    return {at(t, first).offset, token_end(at(t, last))};
}

void colour_bulgarian(aligner_run& r, const anchor_result& a,
                      const std::vector<std::ptrdiff_t>& marks) {
    platform::Pane* pane = r.bg_pane;
    const int mode = r.call.mode;
    // Mode 1 colours regardless of the option, mode 0 only when the option is on. Mode 2 changes
    // nothing here, as its pair is shown in the machine-translation pane.
    const bool colouring = mode == 1 || (mode == 0 && gl_CORPUS_COLOR != 0);
    pane->set_redraw(false);
    // An anchor without a matching window has nothing to show in the Bulgarian text.
    if (colouring && a.found.found) {
        const auto [from, to] = window_span(r.bg, a.found.best_first, a.window.length);
        aligner_marks& saved = aligner_saved_marks;
        if (!r.call.test) {
            const auto n = static_cast<std::ptrdiff_t>(r.bg.size());
            if (mode == 1) {
                // The saved range outlives a run, so the text may have been replaced by a shorter
                // one since; only a range that still fits is reset to plain before the new window
                // is coloured.
                if (saved.bg_start_save >= 0 && saved.bg_end_save < n)
                    colour(pane, at(r.bg, saved.bg_start_save).offset,
                           token_end(at(r.bg, saved.bg_end_save)),
                           platform::FORMAT_COLOUR | platform::FORMAT_UNDERLINE, 0);
                saved.bg_start_save = a.found.best_first;
                // Stored before the candidate loop below, which uses it as its upper limit.
                saved.bg_end_save = std::min(a.found.best_first + a.window.length - 1, n - 1);
            }
            const std::uint32_t c = score_colour(a.found.best, a.window.length);
            // One stretch from the first mark to the last, including unmarked words between them.
            // The underline that follows has a mask of its own, so it goes on the marked tokens
            // alone and leaves this colour in place.
            if (!marks.empty())
                colour(pane, at(r.bg, marks.front()).offset + 1, token_end(at(r.bg, marks.back())),
                       COLOUR_NOT_BOLD, c);
            for (const std::ptrdiff_t i : marks)
                colour(pane, at(r.bg, i).offset, token_end(at(r.bg, i)), platform::FORMAT_UNDERLINE,
                       0, true);
            std::optional<std::ptrdiff_t> first_candidate;
            for (std::ptrdiff_t i = a.found.best_first; i <= saved.bg_end_save && mode == 1; ++i) {
                const std::string_view w = sen_word(at(r.bg, i));
                // Only words held in the caret word's slot, which find_bg_part fills in mode 1,
                // and absent from the fixed list are shown as candidates. Their colour comes after
                // the score colour and replaces it.
                if (w.empty() || check_in_G4_X(w, false, SLOT_CARET_WORD) == nullptr ||
                    in_fixed(gl_sum_buda_fixed06, w))
                    continue;
                colour(pane, at(r.bg, i).offset, token_end(at(r.bg, i)), platform::FORMAT_COLOUR,
                       COLOUR_CANDIDATE);
                if (!first_candidate) first_candidate = i;
            }
            // The selection goes to the first candidate in the window; with none, the caret is set
            // at the window's end.
            if (first_candidate)
                pane->set_selection(at(r.bg, *first_candidate).offset,
                                    token_end(at(r.bg, *first_candidate)));
            else
                pane->set_selection(to, to);
        }
        // An analysis or test pass selects the whole window, replacing the selection made above.
        if (mode == 0) {
            pane->set_selection(from, to);
            pane->hide_selection(false);
        }
        const auto last = std::min<std::ptrdiff_t>(a.found.best_first + a.window.length - 1,
                                                   static_cast<std::ptrdiff_t>(r.bg.size()) - 1);
        scroll_two_thirds(pane, r.bg_lines[static_cast<std::size_t>(last)]);
    }
    pane->set_redraw(true);
}

void colour_english(aligner_run& r, const anchor_result& a) {
    platform::Pane* pane = r.right;
    if (pane == nullptr) return;
    const int mode = r.call.mode;
    pane->set_redraw(false);
    // The window's bounds are used as indexes without a check, so anchor_window must have returned
    // tokens inside the text.
    const sen_rec& S = at(r.en, a.window.first);
    const sen_rec& E = at(r.en, a.window.last);
    const std::uint32_t c = score_colour(a.found.best, a.window.length);
    if (mode == 0 && gl_CORPUS_COLOR != 0)
        colour(pane, at(r.en, a.anchor).offset + 1, token_end(E), COLOUR_NOT_BOLD, c);
    if (mode == 1) {
        // Selection and top line are noted before the formatting and put back after it, so the
        // reader's place in the English text stays as it was.
        const platform::Range selection = pane->selection();
        const std::int32_t top = pane->first_visible_line();
        aligner_marks& saved = aligner_saved_marks;
        const auto n = static_cast<std::ptrdiff_t>(r.en.size());
        // The ends of the window shown last time go back to the plain colour. They may stem from
        // another text, hence the test against the present size.
        for (const std::ptrdiff_t i : {saved.en_start_save, saved.en_end_save})
            if (i >= 0 && i < n)
                colour(pane, at(r.en, i).offset, token_end(at(r.en, i)), platform::FORMAT_COLOUR,
                       0);
        colour(pane, S.offset, token_end(S), platform::FORMAT_COLOUR, COLOUR_ENGLISH_ENDS);
        colour(pane, E.offset, token_end(E), platform::FORMAT_COLOUR, COLOUR_ENGLISH_ENDS);
        saved.en_start_save = a.window.first;
        saved.en_end_save = a.window.last;
        for (std::ptrdiff_t i = a.window.first; i <= a.window.last; ++i) {
            const std::string_view w = sen_word(at(r.en, i));
            if (w.empty() || is_in_hard(w) == nullptr) continue;
            // Words of up to three characters get one character marked, longer ones two: "the"
            // one, "have" two. This comes after the colouring of the window's ends and so shows on
            // top of it.
            const std::int32_t marked = w.size() < 4 ? 1 : 2;
            colour(pane, at(r.en, i).offset, at(r.en, i).offset + marked, platform::FORMAT_COLOUR,
                   COLOUR_HARD_MARK);
        }
        pane->set_selection(selection.start, selection.end);
        pane->scroll_to_top();
        pane->scroll_lines(top);
        pane->hide_selection(false);
    } else if (gl_CORPUS_COLOR != 0) {
        scroll_two_thirds(pane, r.en_lines[static_cast<std::size_t>(a.window.last)]);
    }
    pane->set_redraw(true);
}

// Mode 2: the aligned pair into the machine-translation window's pane.
void show_pair(const aligner_run& r, const anchor_result& a, const aligned_side& en_side,
               const aligned_side& bg_side, const std::vector<std::ptrdiff_t>& marks) {
    if (!machine_pane(r)) return;
    platform::Pane* pane = r.w.machine_pane;
    // Read before the text is written: it is the position at which the English side will begin,
    // and the offsets found inside that side are added to it.
    const std::int32_t en_at = SelectReEnd(pane).end;
    KivShowMessage(pane, en_side.text, 1);
    // The selected phrase: the anchor's word inside the English side, as often after the
    // window's start as it occurs among the window's tokens before the anchor.
    const std::string_view word = sen_word(at(r.en, a.anchor));
    int before = 0;
    for (std::ptrdiff_t i = a.window.first; i < a.anchor; ++i)
        before += compare_nocase(sen_word(at(r.en, i)), word) == 0 ? 1 : 0;
    std::size_t found = std::string::npos;
    // Searches before + 1 times, each time from one character after the last hit. If the anchor's
    // word occurs twice earlier in the window, the third hit is the anchor. Running out of hits
    // leaves npos and nothing is highlighted.
    for (std::size_t from = 0; before >= 0 && !word.empty(); --before) {
        found = std::string::npos;
        for (std::size_t p = from; p + word.size() <= en_side.text.size(); ++p)
            if (compare_nocase(std::string_view(en_side.text).substr(p, word.size()), word) == 0) {
                found = p;
                break;
            }
        if (found == std::string::npos) break;
        from = found + 1;
    }
    if (found != std::string::npos) {
        const auto from = en_at + static_cast<std::int32_t>(found);
        platform::CharFormat f;
        f.colour = COLOUR_CANDIDATE;
        f.bold = true;
        // The start comes from the anchor's word but the length from the whole selected text, so a
        // phrase of several words is highlighted in full.
        pane->set_format(from, from + static_cast<std::int32_t>(r.selected_text.size()),
                         COLOUR_NOT_BOLD, f);
    }
    const std::int32_t bg_at = SelectReEnd(pane).end;
    KivShowMessage(pane, bg_side.text, 1);
    if (!a.found.found) return;
    // The Bulgarian side opens with a score field, and the window's text is taken to begin after
    // the first space. If the field has 8 characters, the window starts 9 after bg_at.
    const std::size_t prefix = bg_side.text.find(' ');
    const std::int32_t window_at =
        bg_at + static_cast<std::int32_t>(prefix == std::string::npos ? 0 : prefix + 1);
    const auto [from, to] = window_span(r.bg, a.found.best_first, a.window.length);
    colour(pane, window_at, window_at + (to - from), COLOUR_NOT_BOLD,
           score_colour(a.found.best, a.window.length));
    for (const std::ptrdiff_t i : marks) {
        // Moves a token from its offset in the Bulgarian text to the copy in this pane. This holds
        // only while bulgarian_side keeps the window's text character for character.
        const std::int32_t s = window_at + at(r.bg, i).offset - from;
        colour(pane, s, s + (token_end(at(r.bg, i)) - at(r.bg, i).offset),
               COLOUR_NOT_BOLD | platform::FORMAT_UNDERLINE, 0, true);
    }
}

// The test pass's trace and calibration of one anchor.
void calibrate_anchor(aligner_run& r, const anchor_result& a) {
    calibration_state& c = r.calibration;
    const double s = a.found.best;
    const int anchor_index = static_cast<int>(a.anchor);
    // The differences, the previous difference and the range are copied before calibrate receives
    // the state, so the trace shows the values this anchor was judged against.
    const int diff = a.offset - c.previous_offset;
    const int previous_diff = c.previous_diff;
    const int range = c.range;
    const int d9 = a.offset - c.last_9_offset;
    const std::vector<std::string> more = calibrate(c, s, a.offset, anchor_index, r.totals.no_good);
    if (s > GOOD_SCORE) {
        trace(r, format("%d  %d  %d  %d (%d %d) %.2f%% %c %s\r\n", r.totals.anchors, anchor_index,
                        range, a.offset, diff, previous_diff, a.found.percent, a.state,
                        a.score_line.c_str()));
        trace(r, format("  range+300: %d  9_diff: %d  max_9_diff: %d\r\n",
                        std::abs(a.offset) + CALIBRATION_RANGE, d9, c.max_9_diff));
    } else {
        const double good = a.window.length / 4.0;
        const bool reached = s >= good;
        trace(r, format("%d  %d  %d  %d (%d %d) %.1f %c %.2f %s no9: %d maxno9: %d\r\n",
                        r.totals.anchors, anchor_index, range, a.offset, diff, previous_diff, s,
                        reached ? '>' : '<', good,
                        reached ? "GOOD ------------------" : "BAD ---------------------",
                        r.totals.no_nine, r.totals.max_no_nine));
    }
    for (const std::string& l : more) trace(r, l);
    // Puts the calibrated range back into the option from the next anchor on. This value lasts
    // only for the pass: at its end the option gets either the new range or the saved one.
    gl_CORPUS_RANGE = c.range;
}

}  // namespace

namespace {

// Shows search_anchor's result: a space when the first search was enough, '+' when the second one
// reached a quarter of the window, '?' when neither did.
char test_state_char(int state) { return state == 2 ? '?' : state == 1 ? '+' : ' '; }

void show_label(const aligner_run& r, std::string_view text) {
    if (platform::is_window(r.w.bulgarian_label))
        r.w.bulgarian_label->set_caption(cp1251_to_utf16(text));
}

// Mode 1 describes a single search, the other modes add the running totals. It is called after
// add_to_totals, so the percentage already includes this anchor.
std::string status_text(const aligner_run& r, const anchor_result& a, double relative) {
    const search_range& g = a.found.range;
    if (r.call.mode == 1)
        return format("ratio:%.3f%% %d  bg:%d  dis:%d  mid:%d  from:%d  to:%d  bg_file:%d",
                      relative, a.found.ties, static_cast<int>(a.found.best_first), a.offset,
                      static_cast<int>(g.centre), static_cast<int>(g.from), static_cast<int>(g.to),
                      static_cast<int>(r.bg.size()));
    return format("%.3f%% %d  %.2f%%  dis:%d  no_good:%d no_nine:%d mid:%d  from:%d  to:%d",
                  relative, r.totals.anchors, r.totals.percent(), a.offset, r.totals.max_no_good,
                  r.totals.max_no_nine, static_cast<int>(g.centre), static_cast<int>(g.from),
                  static_cast<int>(g.to));
}

// The search of an anchor, with the test pass's second search over the full range when the first
// stays below a quarter of the window; returns the test pass's state of the anchor.
int search_anchor(aligner_run& r, anchor_result& a, double relative, double expected) {
    const int w = a.window.length;
    const double good = w / 4.0;
    search_request q;
    q.relative = relative;
    q.length = w;
    q.expected_step = expected;
    q.mode = r.call.mode;
    q.test_pass = r.call.test;
    // Read once for both searches, so the second differs from the first only through the retry
    // flag and what the carry holds by then.
    const search_settings settings = current_search_settings(r.call.alt_weight);
    const std::string_view word = sen_word(at(r.en, a.anchor));
    scan_watch watch;
    if (r.call.mode == 1) watch.progress = [&r](const std::string& text) { show_label(r, text); };
    if (r.debug) watch.windows = &r.debug_lines;
    // The order matters: the carry is given the weak run as it stood before this anchor, the
    // search fills the carry, and only then can the score line be built from it. A second call
    // overwrites the first result in `a`.
    const auto run = [&] {
        r.carry->no_nine_run = r.totals.no_nine;
        a.found = search_window(r.bg, q, *r.carry, settings, &watch, &r.keys);
        a.score_line = score_line(a.found, w, word, r.bg, *r.carry);
        a.offset = window_offset(a.found.best_first, w, a.found.range.centre);
    };
    run();
    if (!r.call.test || a.found.best >= good) return 0;
    // The weak first result goes into the main test file now, because the second search replaces
    // it.
    r.files.tests[TEST_MAIN].put(format("%d  %d  bg:%d  mid:%d %.2f%%  %d--(%.1f<%.2f) %s\r\n",
                                        r.totals.anchors, static_cast<int>(a.anchor),
                                        static_cast<int>(a.found.best_first),
                                        static_cast<int>(a.found.range.centre), a.found.percent,
                                        a.offset, a.found.best, good, a.score_line.c_str()));
    q.retry = true;
    run();
    return a.found.best < good ? 2 : 1;
}

// The aligned line of modes 0 and 2, and what mode 0 does with it.
void file_anchor(aligner_run& r, anchor_result& a, int test_state,
                 const std::vector<std::ptrdiff_t>& marks) {
    const int w = a.window.length;
    const double s = a.found.best;
    const aligned_side en_side = english_side(r.en, a.window.first, a.window.last);
    aligned_side bg_side;
    if (a.found.found) {
        bg_side = bulgarian_side(r.bg, a.found.best_first, w, s, a.found.matched);
    } else {
        // No window matched: the side holds only its score, never an earlier anchor's window.
        bg_side.text = format("%.1f/%d/%d", s, 0, w);
    }
    // Mode 2 stops here: it counts no runs of weak anchors and writes no files.
    if (r.call.mode == 2) {
        show_pair(r, a, en_side, bg_side, marks);
        return;
    }
    // Called in the test pass too, although its character is replaced there, because
    // calibrate_anchor below needs the updated runs.
    const char state = count_runs(r.totals, s, w);
    a.state = r.call.test ? test_state_char(test_state) : state;
    const anchor_line line{r.totals.anchors,     a.anchor,        a.found.best_first,
                           a.found.range.centre, a.found.percent, a.offset};
    const std::string progress = progress_line(line, a.state, a.score_line);
    if (r.call.test) {
        r.files.tests[TEST_MAIN].put(progress);
        r.files.tests[TEST_ONCE].put(progress);
        if (s > GOOD_SCORE) r.files.tests[TEST_NINE].put(progress);
        if (s >= w / 4.0) r.files.tests[TEST_GOOD].put(progress);
        calibrate_anchor(r, a);
    } else {
        r.files.progress.put(progress);
    }
    std::string key = en_side.text;
    std::replace(key.begin(), key.end(), ' ', '_');
    // A folder run writes these messages to the run report, so no box holds it up; otherwise each
    // one is shown in a box.
    for (const std::string& missing : missing_chars(key)) {
        if (r.call.folder)
            report(missing);
        else
            platform::message_box(nullptr, cp1251_to_utf16(missing), u"Oops!",
                                  platform::MB_OK | platform::MB_ICONERROR);
    }
    // The test pass only measures; bucket lines are written by the analysis alone.
    if (r.call.test) return;
    // Left and right figures of both sides: 3 and 7 in English with 5 and 9 in Bulgarian read
    // 3'7-5'9.
    const std::string context =
        format("%d'%d-%d'%d", en_side.left, en_side.right, bg_side.left, bg_side.right);
    const std::string bucket =
        bucket_line(gl_CORPUS_FILE_INDEX, r.totals.anchors, key, bg_side.text, context);
    std::vector<std::string_view> words;
    for (std::ptrdiff_t i = a.window.first; i <= a.window.last; ++i)
        words.push_back(sen_word(at(r.en, i)));
    // The score, the window's length and the ranks of its words choose the files; the same line
    // goes into each one chosen.
    for (const std::string_view base : bucket_files(s, w, ranks_of(words)))
        r.files.put_bucket(base, bucket);
}

// One anchor; false when the run ends at it (a Bulgarian text of one token).
bool align_anchor(aligner_run& r, anchor_result& a, int step) {
    // The step passed in is the one that led to this anchor, not the one that will follow it,
    // since it measures how far the Bulgarian place should have moved since the last search.
    const double expected = expected_step(step, r.ratio, r.call.mode, gl_CORPUS_SKIP_CT);
    ++r.totals.anchors;
    const double relative = relative_position(r.en, a.anchor);
    a.window = anchor_window(r.en, a.anchor, gl_CORPUS_WIDE);
    // Candidates must be ready before the search. Their debug lines are written out at once, so
    // that the lines collected later belong to the search only.
    build_candidates(r.en, a.window, r.right, r.debug ? &r.debug_lines : nullptr);
    put_lines(r.files.debug_generic, r.debug_lines);
    list_slot(r.files.debug_candidates, SLOT_CANDIDATES);
    // Checked after the candidates are listed, so the debug files still receive them for a
    // one-token text.
    if (r.bg.size() < 2) return false;
    const int test_state = search_anchor(r, a, relative, expected);
    put_lines(r.files.debug_windows, r.debug_lines);
    const std::vector<std::ptrdiff_t> marks = marked_tokens(r, a);
    if (r.bg_pane != nullptr) colour_bulgarian(r, a, marks);
    colour_english(r, a);
    if (r.call.mode == 1) {
        if (platform::Window* box = r.w.bulgarian_text->child(BG_FILTER_BOX); box != nullptr)
            box->set_caption(cp1251_to_utf16(a.score_line));
    } else {
        file_anchor(r, a, test_state, marks);
    }
    add_to_totals(r.totals, a.found.best, a.window.length);
    show_label(r, status_text(r, a, relative));
    return true;
}

// Chooses the files by the kind of run: the four test files, the progress file with the buckets,
// or the debug files of mode 1. Mode 2 opens none.
void open_files(aligner_run& r) {
    run_files& f = r.files;
    f.folder = r.call.folder;
    if (r.call.test) {
        f.open_tests();
    } else if (r.call.mode == 0) {
        f.progress = f.open_ruled("___csb__ALL2", "csb__ALL2");
        // With fewer than two Bulgarian tokens the first anchor ends the run through close_early,
        // which leaves the buckets out, so they are not opened at all.
        if (r.bg.size() >= 2) f.open_buckets();
    } else if (r.call.mode == 1 && gl_CORPUS_DEBUG_FILES != 0 && maintainer_mode()) {
        r.debug = true;
        f.debug_generic = f.open_ruled("_____A", "_____A");
        f.debug_candidates = f.open_ruled("_____A20", "_____A20");
        f.debug_caret = f.open_ruled("_____A21", "_____A21");
        f.debug_windows = f.open_ruled("_____A2000", "_____A2000");
    }
}

// The panes and windows before the first anchor.
void set_up_panes(aligner_run& r) {
    if (r.right != nullptr) {
        // Silences the pane's events while the run formats and scrolls it. find_bg_part has to
        // give the old mask back on every way out after this point.
        r.right_mask = r.right->set_event_mask(0);
        if (r.call.mode == 0)
            r.right->set_format(0, r.right->length(),
                                platform::FORMAT_COLOUR | platform::FORMAT_BOLD |
                                    platform::FORMAT_ITALIC | platform::FORMAT_UNDERLINE,
                                platform::CharFormat{});
    }
    if (platform::is_window(r.w.machine)) r.w.machine->set_visible(true);
    r.w.bulgarian_text->set_visible(true);
    const platform::Rect desk = platform::desktop_area();
    platform::Rect g = r.w.bulgarian_text->geometry();
    // A window reaching below the desktop is moved up to end 40 above its bottom edge: a bottom at
    // 1040 and a height of 600 give y = 400. An unknown desktop height of 0 leaves it where it is.
    if (desk.height > 0 && g.bottom() > desk.bottom()) {
        g.y = desk.bottom() - 40 - g.height;
        r.w.bulgarian_text->set_geometry(g);
    }
}

void read_selection(aligner_run& r) {
    if (r.right == nullptr) return;
    const platform::Range sel = r.right->selection();
    if (sel.start == sel.end) return;
    r.selected = token_at_or_after(r.en, sel.start);
    // Counts the tokens that begin inside the selection: with offsets 0, 4 and 9, selecting 4 to 9
    // gives token 1 and a count of 1. A selection that covers no token's start gives 0.
    r.selected_count = token_at_or_after(r.en, sel.end) - r.selected;
    r.selected_text = r.right->text_range(sel.start, sel.end);
}

void restore_options(const aligner_run& r) {
    gl_CORPUS_SKIP_CT = r.saved_skip;
    gl_CORPUS_RANGE = r.saved_range;
}

// The end of a test pass: its summary, the new range, and in a folder run the analysis pass.
void end_test_pass(aligner_run& r) {
    const calibration_state& c = r.calibration;
    const int new_range = calibrated_range(c, r.totals.max_no_nine);
    const std::string summary = format(
        "\r\nTest: No good:%d, No nine:%d Max_9_offset: %d (off-%d) Max_9_diff: %d at offset: %d "
        "9_file_gap: %d\r\n",
        r.totals.max_no_good, r.totals.max_no_nine, c.max_9_offset, new_range, c.max_9_diff,
        c.max_9_diff_anchor, c.gap_9);
    r.files.tests[TEST_NINE].put(summary);
    if (r.call.folder) {
        std::string banner = aligner_banner(r.counts, {});
        // The range and skip lines of the banner are cut off here, so default values are enough
        // for them.
        banner.resize(banner.find("\r\n"));
        report("\r\n" + banner);
        // Written before the analysis pass is started below, since that pass puts its own time
        // into clock_save.
        report("\r\nTest time: " + clock_save);
        report(summary);
    }
    // The test files are finished before a box can wait for the user or the analysis pass opens
    // files of its own.
    r.files.close_all();
    // Too large a drift in a folder run gives this text up: the reason is reported, both options
    // return to their old values and no analysis pass follows.
    if (r.call.folder && c.max_9_offset >= CALIBRATION_DRIFT_LIMIT) {
        report(drift_failure(c));
        restore_options(r);
        relabel_range_item(r);
        return;
    }
    // The skip returns to the user's value but the range keeps the calibrated one, so that the
    // analysis that follows searches with it.
    gl_CORPUS_SKIP_CT = r.saved_skip;
    gl_CORPUS_RANGE = new_range;
    relabel_range_item(r);
    if (!r.call.folder) {
        platform::message_box(
            r.w.text,
            cp1251_to_utf16(format("%s\r\n\r\nTest: Max_9_offset: %d (new: %d) Max_9_diff: %d at "
                                   "offset: %d 9_file_gap: %d\r\nTest: No good:%d, No nine:%d\r\n",
                                   clock_save.c_str(), c.max_9_offset, new_range, c.max_9_diff,
                                   c.max_9_diff_anchor, c.gap_9, r.totals.max_no_good,
                                   r.totals.max_no_nine)),
            u"Done!", platform::MB_OK);
    } else if (!r.call.test_only) {
        // Calls the aligner again as a plain analysis in the folder run. It reads the options just
        // set above, so it must come after them.
        find_bg_part(0, 0, 1, 0, 0, r.w);
    }
}

// The end of an analysis: its summaries and the boxes or report lines.
void end_analysis(aligner_run& r) {
    const run_totals& t = r.totals;
    // Has to be written before find_bg_part closes the files, right after this call.
    if (r.call.mode == 0)
        r.files.progress.put(format("\r\nloops: %d  %.2f%s %.1f/%llu", t.anchors, t.percent(), "%",
                                    t.score_sum, static_cast<unsigned long long>(t.length_sum)));
    if (r.call.folder) {
        report(format("2nd pass: %s, 2nd: No good:%d, No nine:%d\r\n", clock_save.c_str(),
                      t.max_no_good, t.max_no_nine));
        report(format("\r\nfile id:%u loops:%d  loops_prog:%d %.2f%s %.1f/%llu\r\n",
                      static_cast<unsigned>(gl_CORPUS_FILE_INDEX), t.anchors, r.planned,
                      t.percent(), "%", t.score_sum,
                      static_cast<unsigned long long>(t.length_sum)));
    } else if (r.call.mode == 0) {
        platform::message_box(nullptr,
                              cp1251_to_utf16(format("2nd pass  No good:%d, No nine:%d\r\n",
                                                     t.max_no_good, t.max_no_nine)),
                              u"Done!", platform::MB_OK | platform::MB_ICONERROR);
    }
}

}  // namespace

// Runs the aligner once: mode 0 walks the text, as a test pass or an analysis, mode 1 handles the
// selected token, and mode 2 each recurrence of the selected phrase. Without the Bulgarian window,
// or with either token array empty, it returns before touching options, panes or files.
void find_bg_part(int mode, int test, int folder, int test_only, int alt_weight,
                  const aligner_windows& w) {
    if (!platform::is_window(w.bulgarian_text)) return;
    const std::ptrdiff_t en_n = sen_count(sen_right);
    const std::ptrdiff_t bg_n = sen_count(sen_bulgarian);
    if (en_n <= 0 || bg_n <= 0) return;
    aligner_run r;
    r.w = w;
    r.call = {mode, test != 0, folder != 0, test_only != 0, alt_weight};
    r.en = {sen_right.floor, static_cast<std::size_t>(en_n)};
    r.bg = {sen_bulgarian.floor, static_cast<std::size_t>(bg_n)};
    r.right = platform::is_window(w.text_right) ? w.text_right : nullptr;
    r.bg_pane = platform::is_window(w.bulgarian_pane) ? w.bulgarian_pane : nullptr;
    const bool caret_modes = mode == 1 || mode == 2;
    if (caret_modes && r.right != nullptr) SetFocusKIV(r.right);
    // Saved before the test values replace them; the calibration state, the banner and the anchor
    // plan below all read the replaced values.
    r.saved_skip = gl_CORPUS_SKIP_CT;
    r.saved_range = gl_CORPUS_RANGE;
    if (r.call.test) {
        gl_CORPUS_SKIP_CT = CALIBRATION_SKIP;
        gl_CORPUS_RANGE = CALIBRATION_RANGE;
    }
    r.calibration.range = gl_CORPUS_RANGE;
    set_up_panes(r);
    open_files(r);
    r.counts = {bg_n, en_n, gl_the_ct, gl_a_ct, gl_an_ct, gl_of_ct};
    r.ratio = bg_en_ratio(r.counts);
    if (mode == 0) {
        const std::string banner =
            aligner_banner(r.counts, {gl_CORPUS_RANGE, gl_CORPUS_SKIP_CT, gl_CORPUS_FAST_RANGE,
                                      gl_CORPUS_WIDE, gl_CORPUS_GOOD_TRESHOLD});
        if (machine_pane(r)) r.w.machine_pane->set_text(cp1251_to_utf16(banner));
        if (r.call.test)
            r.files.put_tests(banner);
        else
            r.files.progress.put(banner);
    }
    read_selection(r);
    if (mode == 1) {
        // Fills the slot against which colour_bulgarian checks its candidates, so it must precede
        // the first anchor. A selection after the last token is moved back onto it.
        make_G4_X(sen_word(at(r.en, std::min(r.selected, en_n - 1))), SLOT_CARET_WORD, false, false,
                  true);
        list_slot(r.files.debug_caret, SLOT_CARET_WORD);
    }
    // Needs the selection and the test pass's skip, so it comes after both are set.
    const anchor_plan plan =
        plan_anchors(r.call, r.en, r.selected, gl_CORPUS_SKIP_CT, gl_CORPUS_WIDE);
    if (!r.call.test) r.planned = planned_anchors(r.en, plan, gl_CORPUS_WIDE);
    // Time already gone since i_start. Subtracting it after the loop leaves the time of the loop
    // alone: starting at 5 and ending at 30 gives 25.
    phase_start = kiv_mdate() - i_start;
    r.en_lines = lines_before(r.en);
    r.bg_lines = lines_before(r.bg);
    int step = plan.step;
    for (std::ptrdiff_t p = plan.first; p < plan.end; p += step) {
        // `continue` still applies the step, so mode 2 looks at each following token in turn.
        if (mode == 2 && !repeats_selection(r.en, p, r.selected, r.selected_count)) continue;
        anchor_result a;
        a.anchor = p;
        if (!align_anchor(r, a, step)) {
            // This early way out must itself restore the event mask, commit the open files and,
            // after a test pass, reset the options.
            if (r.right != nullptr) r.right->set_event_mask(r.right_mask);
            r.files.close_early();
            if (r.call.test) restore_options(r);
            return;
        }
        // In a folder run with window stepping, a long enough run of anchors below a quarter of
        // their window ends the work on this text; the failure is reported after the loop.
        if (r.call.folder && gl_CORPUS_SKIP_CT == WINDOW_STEPPING &&
            r.totals.max_no_good >= NO_GOOD_LIMIT)
            break;
        if (r.call.folder && r.call.test && r.calibration.max_9_offset >= CALIBRATION_DRIFT_LIMIT)
            break;
        // Same formula as window_step, using the window already found for this anchor, so the next
        // anchor is the first token after it.
        if (plan.by_windows && mode != 2)
            step = static_cast<int>(std::max<std::ptrdiff_t>(a.window.last - p, 0) + 1);
    }
    clock_save = clock_text(kiv_mdate() - i_start - phase_start);
    // Must come before end_test_pass: the analysis pass started there saves the pane's mask again
    // and would otherwise keep the silenced one.
    if (r.right != nullptr) r.right->set_event_mask(r.right_mask);
    if (machine_pane(r)) {
        const platform::Range sel = r.w.machine_pane->selection();
        if (sel.start != sel.end) r.w.machine_pane->set_selection(sel.end, sel.end);
    }
    if (r.call.test) {
        end_test_pass(r);
    } else {
        end_analysis(r);
        r.files.close_all();
        // For whole numbers this is the same limit as in the loop. The summaries are written and
        // the files closed by now, so the partial results are kept and the failure is added to the
        // report.
        if (r.call.folder && gl_CORPUS_SKIP_CT == WINDOW_STEPPING &&
            r.totals.max_no_good > NO_GOOD_LIMIT - 1) {
            report(format("\r\nFAILED during pass %d - MAX NO GOOD = %d\r\n", 2,
                          r.totals.max_no_good));
            return;
        }
        if (mode == 0 && !r.call.folder)
            platform::message_box(w.text, cp1251_to_utf16(clock_save), u"Done!", platform::MB_OK);
    }
    if (caret_modes && r.right != nullptr) SetFocusKIV(r.right);
}
