// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/sets/collocations.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/sets/phrase_keys.h"
#include "corpus/sets/membership.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "stress/context/concat_no.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/movable_stress.h"

using platform::FORMAT_BOLD;
using platform::FORMAT_COLOUR;
using platform::FORMAT_ITALIC;
using platform::FORMAT_UNDERLINE;

namespace {

// From so many tokens on the keys of the sets are gathered into one table first.
constexpr std::ptrdiff_t SET_KEYS_FROM = 1'500;
// The starting colour of a found window; colour_stress_window replaces it when a more specific
// case applies.
constexpr std::uint32_t COLOUR_STRESS_WINDOW = 0x009800;
constexpr std::uint32_t COLOUR_STRESS_CONTRADICTED = 0x787878;
constexpr std::uint32_t COLOUR_STRESS_FLAGGED = 0xB34517;
constexpr std::uint32_t COLOUR_STRESS_PREFERRED = 0xFFAA00;
// The stressed letter of the target: flagged values preferred or not, unflagged ones.
constexpr std::uint32_t COLOUR_MARK_FLAGGED_PREFERRED = 0xFF8CAD;
constexpr std::uint32_t COLOUR_MARK_FLAGGED = 0x888888;
constexpr std::uint32_t COLOUR_MARK_PREFERRED = 0x2AAAFF;
constexpr std::uint32_t COLOUR_MARK_OTHER = 0xFF0099;
// The flagged target by the stress list that holds it.
constexpr std::uint32_t COLOUR_TARGET_PROBLEM = 0x2A00FF;
constexpr std::uint32_t COLOUR_TARGET_PREFER = 0x271FCA;
// Equal to COLOUR_TARGET_PROBLEM, so a target from the manual list with a known stress position
// looks the same as one from the problem list.
constexpr std::uint32_t COLOUR_TARGET_MANUAL_MARKED = 0x2A00FF;
constexpr std::uint32_t COLOUR_TARGET_MANUAL = 0xFF0099;
constexpr std::uint32_t COLOUR_TARGET_OTHER = 0xFF55FF;

// A positive stored length wins; otherwise the byte count of the word stands in for it. The result
// is added to pane offsets, so it must count the same units as they do.
std::int32_t word_units(const sen_rec& r) {
    const std::int32_t length = sen_word_length(r);
    return length > 0 ? length : static_cast<std::int32_t>(sen_word(r).size());
}

// Callers whose mask lacks FORMAT_COLOUR pass 0 as the colour. An attribute named in the mask but
// absent from the effects is switched off, which some callers below rely on.
void mark(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t mask,
          std::uint32_t colour, std::uint32_t effects) {
    ColorRangeOn(pane, start, end, mask, colour, effects);
}

void mark_word(platform::Pane* pane, const sen_rec& r, std::uint32_t mask, std::uint32_t colour,
               std::uint32_t effects) {
    mark(pane, r.offset, r.offset + word_units(r), mask, colour, effects);
}

void show_progress(int n, std::ptrdiff_t i, std::ptrdiff_t count) {
    char line[96];
    std::snprintf(line, sizeof line, "coloring: %d %d / %d", n, static_cast<int>(i),
                  static_cast<int>(count));
    show_status_line(line);
}

// The keys of every set is_in_c_set looks in, in one sorted table: a long text asks once per
// window, and one search then does the work of one per set.
class set_keys {
public:
    set_keys() {
        for (int set = 0; set < C_GLOB_CT; ++set)
            if (in_c_set_scope(set)) {
                // The records are copied, so the table reflects the sets as they were at
                // construction and must not be kept across a change to them.
                const auto records = list_records(c_glob[static_cast<std::size_t>(set)]);
                keys_.insert(keys_.end(), records.begin(), records.end());
            }
        // Joining the sets' lists one after another does not give one sorted list, so the whole is
        // sorted again. The order has to agree with the comparison in holds, or the binary search
        // would miss keys. Duplicates from several sets do no harm, as just presence is asked.
        std::sort(keys_.begin(), keys_.end(), sort_less<cmp_alpha2>{});
    }
    bool holds(std::string_view key) const {
        return find_sorted<cmp_g<arl_rec>>(key, keys_) != nullptr;
    }

private:
    std::vector<arl_rec> keys_;
};

// The sentence tables' answer for the key followed by the separator `after`.
bool sentence_known(std::string_view key, std::string_view after) {
    // Just the first list of each array is searched, the custom one before the standard one; a hit
    // in either is enough.
    const auto in = [key](const cs_array& custom, const cs_array& standard) {
        return find_in_list(custom[0], key) != nullptr || find_in_list(standard[0], key) != nullptr;
    };
    // Must come before the switch, which reads the first character.
    if (after.empty()) return false;
    // The first character alone decides: ". " counts as a full stop, while " ." starts with a
    // space and finds nothing.
    switch (after[0]) {
        case '.':
        case ';':
        case ':':
            // These three marks accept a key from either pair of tables, whereas "!" accepts the
            // second pair alone.
            return in(cs_cust_glob, cs_glob) || in(cse_cust_glob, cse_glob);
        case '!':
            return in(cse_cust_glob, cse_glob);
        case '?':
            return in(csq_cust_glob, csq_glob);
        case ',':
            return in(csc_cust_glob, csc_glob);
        default:
            return false;
    }
}

// n = 2: both words and the separator between them; longer: each word but its last letter in the
// colour, the first word italic too.
void mark_phrase(platform::Pane* pane, const sen_rec* w, int n, std::uint32_t mask2,
                 std::uint32_t effects2, std::uint32_t colour, std::uint32_t effects_long) {
    // Two words are marked as one run, so the separator is included. The mask for this case
    // carries no colour, hence the 0.
    if (n == 2) {
        mark(pane, w[0].offset, w[1].offset + word_units(w[1]), mask2, 0, effects2);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const std::int32_t units = word_units(w[i]);
        // Leaving out the last letter keeps neighbouring marked words visibly apart; a one-letter
        // word is marked whole, since otherwise its range would be empty.
        const std::int32_t end = w[i].offset + (units > 1 ? units - 1 : units);
        const std::uint32_t italic = i == 0 ? EFFECT_ITALIC : 0;
        // Italic is in the mask for each word, so words after the first lose any italic from an
        // earlier window. Bold enters the mask just when it is wanted, so a mark without it leaves
        // existing bold alone.
        const std::uint32_t mask =
            FORMAT_COLOUR | FORMAT_ITALIC | (effects_long & EFFECT_BOLD ? FORMAT_BOLD : 0);
        mark(pane, w[i].offset, end, mask, colour, effects_long | italic);
    }
}

}  // namespace

// Slides a window of n tokens forward and looks its key up in the sets, the sentence tables and
// the dictionary. With marks false it reports progress and colours nothing.
void color_consecutive_words(platform::Pane* pane, const sen_rec* first, const sen_rec* end, int n,
                             std::uint32_t colour, bool marks) {
    const std::ptrdiff_t count = end - first;
    if (n < 1 || count < n) return;
    const bool dictionary = b_glob[LIST_B_ENGLISH_BULGARIAN].count > 0;
    std::optional<set_keys> sets;
    // Gathering and sorting all keys costs time up front and pays off just for long texts; shorter
    // ones ask is_in_c_set per window.
    if (marks && count >= SET_KEYS_FROM) sets.emplace();
    const auto in_sets = [&sets](std::string_view key) {
        return sets ? sets->holds(key) : is_in_c_set(key) != 0;
    };
    std::string key;
    std::string copy;
    key.reserve(PHRASE_ROOM);
    // The index is that of the window's last token: with 5 tokens and n = 3 it runs from 2 to 4,
    // giving windows that start at 0, 1 and 2.
    for (std::ptrdiff_t last = n - 1; last < count; ++last) {
        if (last % COLLOCATION_PROGRESS_EVERY == 0) show_progress(n, last, count);
        const sen_rec* w = first + (last - (n - 1));
        if (!marks || !phrase_key({w, static_cast<std::size_t>(n)}, key, copy)) continue;
        // The three lookups are independent and their marks are laid over one another in this
        // order, so a later one can change what an earlier one set.
        if (in_sets(key)) mark_phrase(pane, w, n, FORMAT_UNDERLINE, EFFECT_UNDERLINE, colour, 0);
        // A record's separator is the text before its word, so the one after the window is held by
        // the next record. For the last window that is the record at end, which must therefore be
        // readable.
        if (sentence_known(key, sen_sep(first[last + 1])))
            mark_phrase(pane, w, n, FORMAT_BOLD | FORMAT_UNDERLINE, EFFECT_BOLD | EFFECT_UNDERLINE,
                        colour, EFFECT_BOLD);
        // Marks n - 1 characters from the second letter of the first word, so n = 3 covers its
        // second and third letters. Underline is in the mask but not in the effects, so these
        // letters lose it.
        if (dictionary && find_in_list(b_glob[LIST_B_ENGLISH_BULGARIAN], key) != nullptr)
            mark(pane, w[0].offset + 1, w[0].offset + n, FORMAT_BOLD | FORMAT_UNDERLINE, 0,
                 EFFECT_BOLD);
    }
}

namespace {

bool stress_marked(std::string_view w) { return w.find_first_of("`'") != std::string_view::npos; }

// A lone character must be a blank, tab or line break. Longer separators need a comma directly
// followed by "- ", "/" or "+": ",- " joins, while ", " and two spaces do not.
bool tightly_joined(std::string_view sep) {
    if (sep.size() == 1) return sep[0] == ' ' || sep[0] == '\t' || sep[0] == '\r' || sep[0] == '\n';
    return sep.find(',') != std::string_view::npos &&
           (sep.find(",- ") != std::string_view::npos || sep.find(",/") != std::string_view::npos ||
            sep.find(",+") != std::string_view::npos);
}

// The words joined by "_", each cut and without its stress marks, after one place for the digit.
void stress_key(const sen_rec* w, int n, std::string& key) {
    // The leading "0" is a placeholder that callers overwrite with the position looked up, counted
    // from 1. The words "a`b" and "cd" give "0ab_cd", which becomes "2ab_cd" for the second word.
    key.assign(1, '0');
    for (int i = 0; i < n; ++i) {
        if (i > 0) key += '_';
        // The cut comes before the marks are dropped, so a stress mark inside the word counts
        // towards the limit.
        const std::string_view word = sen_word(w[i]).substr(0, STRESS_KEY_WORD_MAX);
        for (const char c : word)
            if (c != '`' && c != '\'') key += c;
    }
}

// The kinds differ in prefix length, two characters or one, which the position and colour
// functions must take off the value.
enum class flag_kind : std::uint8_t { none, double_hash, single_at };

flag_kind flag_of(std::string_view value) {
    if (value.starts_with("##")) return flag_kind::double_hash;
    // "@@" is excluded here because it is a different prefix, on which colour_stress_window gives
    // up the window.
    if (value.starts_with("@") && !value.starts_with("@@")) return flag_kind::single_at;
    return flag_kind::none;
}

bool ends_with_short_i(std::string_view value) {
    // Requires at least one character before the three-character ending, which also keeps the
    // substr below in range.
    if (value.size() <= 3) return false;
    const std::string_view tail = value.substr(value.size() - 3);
    // Setting bit 0x20 turns the capitals 0xC9 and 0xDA into 0xE9 and 0xFA. The unsigned cast is
    // needed because a signed char would be negative and match neither.
    const auto lower = [](char c) { return static_cast<unsigned char>(c) | 0x20; };
    // "й`ъ" without regard to case (Windows-1251: й 0xE9, ъ 0xFA).
    return lower(tail[0]) == 0xE9 && tail[1] == '`' && lower(tail[2]) == 0xFA;
}

// The position of the stressed letter in the target word, or -1.
int stress_mark_position(std::string_view value, flag_kind flag) {
    const std::size_t at = value.find('`');
    if (at == std::string_view::npos) return -1;
    // The index of the mark equals the index, in the unmarked word, of the letter that follows it.
    // For "##ab`c" that is 4, less 2 for the prefix, so 2, the third letter.
    int pos = static_cast<int>(at);
    if (flag == flag_kind::double_hash) pos -= 2;
    if (flag == flag_kind::single_at) pos -= 1;
    // With this ending the position moves one back, to the place of the letter before the mark.
    if (ends_with_short_i(value)) pos -= 1;
    return pos;
}

std::uint32_t mark_colour(std::string_view value, flag_kind flag) {
    if (flag != flag_kind::none) {
        // The preferred forms are looked up without the flag prefix, so it is cut off first.
        const std::string_view form = value.substr(flag == flag_kind::double_hash ? 2 : 1);
        return is_preferred_stress(form) != 0 ? COLOUR_MARK_FLAGGED_PREFERRED : COLOUR_MARK_FLAGGED;
    }
    return is_preferred_stress(value) != 0 ? COLOUR_MARK_PREFERRED : COLOUR_MARK_OTHER;
}

// The first list that holds the word decides, so the order of the tests is a priority. The
// position matters just for the manual list.
std::uint32_t flagged_target_colour(std::string_view word, bool has_position) {
    if (list_holds(LIST_B_S3_PROBLEM, word)) return COLOUR_TARGET_PROBLEM;
    if (list_holds(LIST_B_S3_PREFER, word)) return COLOUR_TARGET_PREFER;
    if (list_holds(LIST_B_S3_MANUAL, word))
        return has_position ? COLOUR_TARGET_MANUAL_MARKED : COLOUR_TARGET_MANUAL;
    return COLOUR_TARGET_OTHER;
}

struct stress_hit {
    int target = 0;  // from 0
    // A view into the record's own text, valid while that record stays in the list.
    std::string_view value;
};

// Marks the window word by word for the hit.
void mark_detailed(platform::Pane* pane, const sen_rec* w, int n, std::string& key,
                   const stress_hit& hit, std::uint32_t colour) {
    const flag_kind flag = flag_of(hit.value);
    const bool concat = gl_STRESS_COLORING_CONCAT != 0;
    const int position = stress_mark_position(hit.value, flag);
    const std::uint32_t stressed = mark_colour(hit.value, flag);
    for (int i = 0; i < n; ++i) {
        const sen_rec& r = w[i];
        const bool target = i == hit.target;
        // Another word with movable stress gets the full marking just if the list also has this
        // window under that word's own position. Otherwise it is at most made italic and the loop
        // moves on.
        if (!target && is_stress_movable(sen_word(r)) != 0) {
            if (concat) mark_word(pane, r, FORMAT_ITALIC, 0, EFFECT_ITALIC);
            // Overwrites the caller's position digit and does not restore it, so the key must not
            // be relied on for the hit's position afterwards.
            key[0] = static_cast<char>('1' + i);
            if (find_listed(LIST_B_STR_CONCAT_NO, key) == nullptr) continue;
        }
        if (flag != flag_kind::none) {
            if (target)
                mark_word(pane, r, FORMAT_COLOUR | FORMAT_BOLD,
                          flagged_target_colour(sen_word(r), position >= 0), EFFECT_BOLD);
            else
                mark_word(pane, r, FORMAT_ITALIC, 0, EFFECT_ITALIC);
        } else if (concat) {
            mark_word(pane, r, FORMAT_COLOUR | (i == 0 ? FORMAT_ITALIC : 0), colour,
                      i == 0 ? EFFECT_ITALIC : 0);
        } else {
            // Colour and bold are in the mask with zero values, so the word is set to colour 0 and
            // not bold rather than left as it was.
            mark_word(pane, r, FORMAT_COLOUR | FORMAT_BOLD, 0, 0);
        }
        // Comes after the word's own marking, which would otherwise paint over the letter. The
        // range test skips values without a mark and positions beyond the word's end.
        if (target && position >= 0 && position < word_units(r) &&
            (concat || flag != flag_kind::none))
            mark(pane, r.offset + position, r.offset + position + 1, FORMAT_COLOUR | FORMAT_BOLD,
                 stressed, EFFECT_BOLD);
    }
}

// Looks the window up position by position and marks it for the first position found.
void colour_stress_window(platform::Pane* pane, const sen_rec* w, int n, std::string& key) {
    stress_key(w, n, key);
    // Positions are tried from the first word on. A hit on a word already carrying a stress mark
    // is passed over and the next position tried; any other hit ends the search.
    for (int p = 0; p < n; ++p) {
        key[0] = static_cast<char>('1' + p);
        const arl_rec* e = find_listed(LIST_B_STR_CONCAT_NO, key);
        if (e == nullptr || stress_marked(sen_word(w[p]))) continue;
        const std::string_view value = e->value == nullptr ? std::string_view() : e->value;
        // Such a value leaves the whole window unmarked, and later positions are not tried either.
        if ((value.starts_with("#") && !value.starts_with("##")) || value.starts_with("@@")) return;
        bool joined = true;
        // Starts at 1 because a record holds the separator before its word; the one before the
        // first word lies outside the window.
        for (int i = 1; i < n; ++i) joined = joined && tightly_joined(sen_sep(w[i]));
        // A value beginning with a digit, or a loosely joined window, gets just an underline with
        // the first word italic. An empty value still counts as detailed.
        const bool detailed = joined && !(!value.empty() && value[0] >= '0' && value[0] <= '9');
        if (!detailed) {
            for (int i = 0; i < n; ++i)
                mark_word(pane, w[i], FORMAT_UNDERLINE | (i == 0 ? FORMAT_ITALIC : 0), 0,
                          EFFECT_UNDERLINE | (i == 0 ? EFFECT_ITALIC : 0));
            return;
        }
        std::uint32_t colour = COLOUR_STRESS_WINDOW;
        // A contradiction outranks the other cases. The test needs the key with the digit of the
        // found position, so it has to run before mark_detailed changes it.
        if (is_NO_in_stress_concat(key, value) != nullptr)
            colour = COLOUR_STRESS_CONTRADICTED;
        else if (value.starts_with("##") || flag_of(value) == flag_kind::single_at)
            colour = COLOUR_STRESS_FLAGGED;
        else if (is_preferred_stress(value) != 0)
            colour = COLOUR_STRESS_PREFERRED;
        const stress_hit hit{p, value};
        mark_detailed(pane, w, n, key, hit, colour);
        return;
    }
}

}  // namespace

void color_consecutive_words_stress(platform::Pane* pane, const sen_rec* first, const sen_rec* end,
                                    int n, std::uint32_t /*colour*/) {
    const std::ptrdiff_t count = end - first;
    // The position is a single digit in the key, so windows longer than 9 words cannot be looked
    // up.
    if (n < 1 || n > 9 || count < n) return;
    std::string key;
    key.reserve(n * (STRESS_KEY_WORD_MAX + 1) + 2);
    std::ptrdiff_t done = 0;
    // Runs from the last window back to the first, so where windows overlap, the marks of the
    // earlier one end up on top. With 5 tokens and n = 3 the starts are 2, 1 and 0. The index is
    // signed, which lets the loop end below 0.
    for (std::ptrdiff_t start = count - n; start >= 0; --start, ++done) {
        if (done % COLLOCATION_PROGRESS_EVERY == 0) show_progress(n, start + n - 1, count);
        colour_stress_window(pane, first + start, n, key);
    }
}
