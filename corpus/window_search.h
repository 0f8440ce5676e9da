// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/window_search.h: for one anchor of the aligner, the stretch of the Bulgarian text that
// best matches the anchor's English window: the search range around the expected place, a key and
// weight for every Bulgarian token that matches the candidate set, and the window of W tokens
// whose distinct keys weigh most.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "corpus/anchor_window.h"
#include "foundation/text/tokens.h"

// A matched position keeps so many characters of its key.
inline constexpr std::size_t MATCH_KEY_MAX = 63;
// The score line holds so many characters.
inline constexpr std::size_t SCORE_LINE_MAX = 2047;
// A best score above this locks the narrowed range on.
inline constexpr double GOOD_SCORE = 9.0;
// The narrowed range is used while the no-nine run is at most this divided by CORPUS_SKIP_CT.
inline constexpr int NARROW_RUN_LIMIT = 180;
// Outside the active mode the half-width of the range is this many times CORPUS_RANGE.
inline constexpr int INACTIVE_RANGE_FACTOR = 5;
// A scan of a range of more than SCAN_PROGRESS_RANGE tokens tells its progress every
// SCAN_PROGRESS_EVERY tokens; its bar has up to SCAN_PROGRESS_BAR bullets.
inline constexpr std::ptrdiff_t SCAN_PROGRESS_RANGE = 500;
inline constexpr std::ptrdiff_t SCAN_PROGRESS_EVERY = 100;
inline constexpr int SCAN_PROGRESS_BAR = 40;

// The settings of a search (CORPUS_RANGE, CORPUS_FAST_RANGE, CORPUS_SKIP_CT, CORPUS_LIMITED,
// gl_CORPUS_ACTIVE, CORPUS_STRICT_NOUN) and the weight choice (0 frequency, else rank).
struct search_settings {
    int range = 2000;
    int fast_range = 40;
    int skip_ct = 12;
    bool limited = true;
    bool active = false;
    bool strict_noun = false;
    int weight_choice = 0;
};
// The settings from the option copies.
search_settings current_search_settings(int weight_choice);

// One position of the match ring.
struct ring_slot {
    std::array<char, MATCH_KEY_MAX + 1> key{};
    double weight = 0.0;
    std::uint8_t mark = 0;
    // With a key cache: the number of the key as kept (cut, without regard to case), 0 for none.
    std::uint32_t kept = 0;
};

// What goes on from anchor to anchor: the previous best window, the last one above GOOD_SCORE, the
// no-nine run (raised by the caller), and the best window with the ring's weights and marks, which
// stay until a window beats a score of 0.
struct search_carry {
    std::ptrdiff_t previous_first = 0;
    int previous_length = 0;
    std::ptrdiff_t good_first = 0;
    int good_length = 0;
    int no_nine_run = 0;
    bool any_good = false;
    std::ptrdiff_t best_first = 0;
    int best_k = 0;
    int matched = 0;
    std::array<ring_slot, MATCH_RING> best_ring{};
};

// One search.
struct search_request {
    double relative = 0.0;  // the anchor's place in the English text, 0 to 1
    int length = 1;         // W
    double expected_step = 0.0;
    int mode = 0;
    bool test_pass = false;
    bool retry = false;  // the test pass's second search of an anchor
};

// The range searched: tokens from..to (to excluded) and the expected place.
struct search_range {
    std::ptrdiff_t centre = 0;
    std::ptrdiff_t from = 0;
    std::ptrdiff_t to = 0;
};

struct search_result {
    double best = 0.0;
    bool found = false;  // some window scored above 0
    std::ptrdiff_t best_first = 0;
    int matched = 0;
    int ties = 0;
    double percent = 100.0;
    search_range range;
};

// The range of the request over a text of n tokens: around the expected place, the whole text
// when not limited, or, in mode 0 once an anchor scored above GOOD_SCORE, narrowed around the
// place predicted from the last good window (ending at n at most).
search_range range_for(std::size_t n, const search_request& request, const search_carry& carry,
                       const search_settings& settings);

// The key and weight of a Bulgarian word against the candidate set; false when it has none. The
// key is cut to MATCH_KEY_MAX characters.
bool token_key(std::string_view word, const search_settings& settings, std::string& key,
               double& weight);

// A token of the scanned range that gives a key: its index in the text, the key (cut to
// MATCH_KEY_MAX characters), its weight, and the number of the key as a ring slot keeps it
// (without regard to case), from 1 and below token_key_cache::kept_count().
struct keyed_token {
    std::size_t at = 0;
    std::string_view key;
    double weight = 1.0;
    std::uint32_t kept = 0;
};

// The keys every token of a Bulgarian text tries against the candidate set, with the weight each
// gives, in the order token_key tries them. What a token tries depends on its word, the lists, the
// slot-4 weights and the settings, never on the anchor: a run works it out once per distinct word
// and keeps, for every key, the tokens that try it. A scan then visits only the tokens that try a
// key of the candidate set, told by a mark on the key's number instead of a search of the set, so
// that the tokens of a long range that give no key cost next to nothing. Holds while the lists and
// slot 4 stay as they are and the text is not changed in place (one run of the aligner); other
// settings than the last, or another text, start it afresh.
class token_key_cache {
public:
    // The tokens from..to (to excluded) of `text` that give a key against the candidate set
    // (slot SLOT_CANDIDATES) as it is now, in the text's order, each with what token_key gives
    // its word. Tokens without a word are left out.
    void keyed_tokens(std::span<const sen_rec> text, const search_settings& settings,
                      std::ptrdiff_t from, std::ptrdiff_t to, std::vector<keyed_token>& out);
    std::uint32_t kept_count() const {
        return static_cast<std::uint32_t>(kept_numbers_.size()) + 1;
    }

private:
    struct step {
        std::string key;
        double weight = 1.0;
        std::uint32_t id = 0;    // the same for keys equal without regard to case
        std::uint32_t kept = 0;  // the same for keys whose kept parts are equal so
    };
    struct steps_of_word {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    static constexpr std::uint32_t NO_WORD = 0xFFFFFFFF;
    void start(const search_settings& settings);
    std::uint32_t word_steps(std::string_view word, const search_settings& settings);
    // Works out the keys of every token of the text and the tokens of every key.
    void index(std::span<const sen_rec> text, const search_settings& settings);
    // Marks the keys the candidate set holds now and lists them in marked_.
    void mark_candidates();

    int weight_choice_ = 0;
    bool strict_noun_ = false;
    std::unordered_map<std::string, std::uint32_t> word_numbers_;
    std::vector<steps_of_word> words_;
    std::vector<step> steps_;
    std::unordered_map<std::string, std::uint32_t> key_numbers_;   // by the lowered key
    std::unordered_map<std::string, std::uint32_t> kept_numbers_;  // by the lowered kept part
    // The text indexed: by token, its word's number (NO_WORD for a token without a word); by key
    // number, from key_first_[n] up to key_first_[n + 1] in key_tokens_, the tokens that try it.
    const sen_rec* text_ = nullptr;
    std::size_t text_size_ = 0;
    std::vector<std::uint32_t> word_of_token_;
    std::vector<std::uint32_t> key_first_;
    std::vector<std::uint32_t> key_tokens_;
    std::vector<std::uint32_t> marks_;  // by key number
    std::uint32_t mark_ = 1;
    std::vector<std::uint32_t> marked_;  // the key numbers marked last
    std::vector<std::uint32_t> found_;   // scratch: the tokens of the marked keys
};

// What a scan tells while it runs, each part optional: the progress text of a long range (the
// current-position mode shows it in the Bulgarian-text window's label) and one line per scored
// window for the maintainer's debug file.
struct scan_watch {
    std::function<void(const std::string&)> progress;
    std::vector<std::string>* windows = nullptr;
};

// The progress text of a scan `done` tokens into the range, for an anchor at `relative` in a
// Bulgarian text of n tokens: the share done, the tokens done and the range's size, the anchor's
// place, n, the expected place and the range's ends, and a bar of bullets (Windows-1251 0x95) four
// per whole percent, starting again after SCAN_PROGRESS_BAR.
std::string scan_progress(std::ptrdiff_t done, const search_range& range, double relative,
                          std::size_t n);

// Scans the range for the best window of request.length tokens and updates the carry (previous
// window; last good window and a zero no-nine run when the best score is above GOOD_SCORE; the
// best window when some window scored above 0). Each key counts once per window. With a watch:
// its progress text every SCAN_PROGRESS_EVERY tokens of a range longer than SCAN_PROGRESS_RANGE,
// and for every scored window the line "%d. (%d) %.1f %.1f \r\n" with the number of tokens that
// held a word so far, the window's last token counted from the range's start, the window's sum and
// the best score so far. With `keys`, the keys of each word come from it (the same as token_key's).
search_result search_window(std::span<const sen_rec> bulgarian, const search_request& request,
                            search_carry& carry, const search_settings& settings,
                            const scan_watch* watch = nullptr, token_key_cache* keys = nullptr);

// The score line "%.1f|%d/%d %s  " (score, matched, W, the anchor's word) followed by the matched
// words of the best window, "word%.1f " for a weight other than 1.0, else "word "; none when no
// window scored above 0. At most SCORE_LINE_MAX characters.
std::string score_line(const search_result& result, int length, std::string_view anchor_word,
                       std::span<const sen_rec> bulgarian, const search_carry& carry);
