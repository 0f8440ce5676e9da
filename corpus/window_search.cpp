// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/window_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "corpus/sets/match_weights.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"

namespace {

// Slides a window of fixed length over the tokens of a Bulgarian text and finds the place where
// the words matching the current candidates weigh most. range_for picks the stretch to scan,
// around the expected place or, after a good hit, around a predicted one. A word becomes a key
// through walk_token_keys, either directly (token_key) or through token_key_cache, which remembers
// the walks and indexes the text by key. search_window scores the windows and leaves the best in
// search_carry, which the next range_for and score_line read, so successive searches of a text
// must share one carry and run in order.
constexpr double WEIGHT_UNIT = 100.0;

// The slot-4 weight of the word, when slot 4 holds it.
bool slot_weight(std::string_view w, double& x) {
    std::uint32_t count = 0;
    // x is left as it was when the slot lacks the word, so each caller chooses its own fallback. A
    // stored 250 gives the weight 2.5.
    if (!slot_holds(SLOT_BG_WEIGHTS, w, &count)) return false;
    x = count / WEIGHT_UNIT;
    return true;
}

bool give(std::string_view found, std::string& key) {
    key.assign(found.substr(0, MATCH_KEY_MAX));
    return true;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
std::ptrdiff_t round_half_away(double v) { return static_cast<std::ptrdiff_t>(std::lround(v)); }

}  // namespace

// The search functions read these settings from the copy, so a later change of the globals does
// not reach a search already under way.
search_settings current_search_settings(int weight_choice) {
    search_settings s;
    s.range = gl_CORPUS_RANGE;
    s.fast_range = gl_CORPUS_FAST_RANGE;
    s.skip_ct = gl_CORPUS_SKIP_CT;
    s.limited = gl_CORPUS_LIMITED != 0;
    s.active = gl_CORPUS_ACTIVE != 0;
    s.strict_noun = gl_CORPUS_STRICT_NOUN != 0;
    s.weight_choice = weight_choice;
    return s;
}

// Gives the tokens to scan, from included and to excluded. The normal range lies around n *
// relative, the whole text replaces it when limited is off, and the narrow range further down
// overrides both. centre keeps the expected place even then.
search_range range_for(std::size_t n, const search_request& request, const search_carry& carry,
                       const search_settings& settings) {
    const auto count = static_cast<std::ptrdiff_t>(n);
    search_range r;
    r.centre = static_cast<std::ptrdiff_t>(static_cast<double>(n) * request.relative);
    const std::ptrdiff_t half =
        settings.active ? settings.range : INACTIVE_RANGE_FACTOR * std::ptrdiff_t{settings.range};
    r.from = std::max<std::ptrdiff_t>(0, r.centre - half);
    r.to = std::min<std::ptrdiff_t>(count, r.centre + half);
    if (!settings.limited) {
        r.from = 0;
        r.to = count;
    }
    // The larger skip_ct is, the shorter the run for which the prediction is still used. With
    // skip_ct 0 the limit is 0, so the narrow range needs a no_nine_run of 0; the test also avoids
    // a division by zero.
    const int run_limit = settings.skip_ct > 0 ? NARROW_RUN_LIMIT / settings.skip_ct : 0;
    if (request.mode == 0 && !request.retry && carry.any_good && carry.no_nine_run <= run_limit) {
        std::ptrdiff_t e = 0;
        int wl = 0;
        std::ptrdiff_t base = 0;
        std::ptrdiff_t extra = 0;
        // A test pass predicts from the previous search, good or not. Otherwise the last good
        // window is the base, and the step is multiplied by no_nine_run + 1.
        if (request.test_pass) {
            e = round_half_away(request.expected_step);
            wl = carry.previous_length;
            base = carry.previous_first;
        } else {
            e = round_half_away((carry.no_nine_run + 1) * request.expected_step);
            wl = carry.good_length;
            base = carry.good_first;
            // Whole-number division: skip_ct 3 and a run of 4 widen the reach by 2 tokens, a run
            // of 1 by none.
            extra = std::ptrdiff_t{settings.skip_ct} * carry.no_nine_run / 6;
        }
        // Counted from the middle of the base window: first 1000, length 9, run 1 and a step of
        // 12.5 give 1000 + 4 + 25 = 1029, and a reach of 50 then scans tokens 979 to 1078.
        const std::ptrdiff_t predicted = base + wl / 2 + e;
        const std::ptrdiff_t reach = settings.fast_range + extra;
        r.from = std::max<std::ptrdiff_t>(0, predicted - reach);
        // The range ends at n, so that the last token is scanned too.
        r.to = std::min<std::ptrdiff_t>(count, predicted + reach);
        // A prediction far past the end would turn the range round: with n 1000, prediction 1100
        // and reach 50, from is 1050 and to is 1000. from then becomes 1000 and the range is
        // empty.
        if (r.from > r.to) r.from = r.to;
    }
    return r;
}

namespace {

// The keys a Bulgarian word tries against the candidate set, in order, each with the weight it
// gives: `tried(key, weight)` answers whether the key is a candidate, and the walk stops at the
// first that is. Every step leads to the next only when its key was no candidate, so a walk whose
// `tried` says no to everything visits every key the word can give.
template <class Tried>
void walk_token_keys(std::string_view w, const search_settings& settings, Tried tried) {
    if (latin_or_digit(w) && tried(w, 1.0)) return;
    // Words of these two lists give no key beyond the one tried above.
    if (in_fixed(gl_fixed_sum, w) || in_fixed(gl_fixed_buda, w)) return;
    std::string k(w);
    double x = 1.0;
    if (const auto lemma = list_entry_value(LIST_B_BULGARIAN_LEMMA, w);
        lemma.has_value() && !lemma->empty()) {
        k.assign(*lemma);
        // Here the weight is looked up for the whole word; the steps below look it up for the stem
        // that without_degree gives.
        if (!slot_weight(w, x)) x = 1.0;
        if (tried(k, x)) return;
    }
    const std::string_view stem = without_degree(w);
    // Slot 4 goes first; a stem it lacks gets a computed weight, by the function weight_choice
    // selects.
    if (!slot_weight(stem, x))
        x = settings.weight_choice == 0 ? increase_match(stem) : increase_match_alt(stem);
    const double weight = x;
    // The slot-4 weight of the stem when slot 4 holds it, else the word's weight.
    const auto stem_weight = [stem, weight] {
        double y = 0;
        return slot_weight(stem, y) ? y : weight;
    };
    // k is the list lemma when there was one, so the same key can be offered twice. For token_key
    // the second answer is again no; the cache records both, and keyed_tokens drops the doubled
    // tokens.
    if (!latin_or_digit(k) && tried(k, weight)) return;
    if (const arl_rec* f = find_sorted<cmp_g<arl_rec>>(w, gl_fixed_forced_bg);
        f != nullptr && f->value != nullptr && tried(f->value, weight))
        return;
    std::string lemma;
    if (const int t = TypeHasAscii(w, ascii_noun); t >= 0) {
        // Saved because an answer of 0 from strict_noun_form discards the noun lemma and puts the
        // earlier key back. An answer of 1 takes the form instead, and other answers leave the
        // lemma.
        const std::string before = k;
        GetBgLemma(w, t, k);
        if (settings.strict_noun) {
            std::string form;
            const int got = strict_noun_form(w, t, form);
            if (got == 0)
                k = before;
            else if (got == 1)
                k = form;
        }
        if (tried(k, weight)) return;
    }
    if (const auto verb = list_entry_value(LIST_B_BULGARIAN_LEMMAS_AV_VERB, w); verb.has_value()) {
        k.assign(*verb);
        if (tried(k, stem_weight())) return;
        // The adjective list is asked only for a word that the verb list holds too.
        if (const auto adj = list_entry_value(LIST_B_BULGARIAN_LEMMAS_AV_ADJ, w); adj.has_value()) {
            k.assign(*adj);
            if (tried(k, stem_weight())) return;
        }
    }
    if (const int t = TypeHasAscii(stem, ascii_adj); t >= 0) {
        // "ми" stays as it is.
        if (compare_nocase(stem, "\xEC\xE8") == 0)
            k.assign(stem);
        else
            GetBgLemma(stem, t, k);
        if (tried(k, weight)) return;
    }
    if (TypeHas(stem, ROW_ADVERB) != 0 && tried(stem, weight)) return;
    for (const ascii_pos_array* table : {&ascii_verb_az, &ascii_verb_da}) {
        if (const int t = TypeHasAscii(w, *table); t >= 0) {
            GetBgLemma(w, t, k);
            if (tried(k, weight)) return;
        }
    }
    if (GetBgLemma(w, -1, lemma) >= 0) tried(lemma, weight);
}

}  // namespace

// The way without a cache: it walks to the first candidate and gives that key, cut to
// MATCH_KEY_MAX bytes, with its weight. The candidate test sees the uncut key. On false, key keeps
// its old content and weight is 1.
bool token_key(std::string_view w, const search_settings& settings, std::string& key,
               double& weight) {
    bool found = false;
    weight = 1.0;
    walk_token_keys(w, settings, [&](std::string_view k, double x) {
        if (!is_candidate(k)) return false;
        found = give(k, key);
        weight = x;
        return true;
    });
    return found;
}

namespace {

std::string lowered_key(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower_char(c);
    return out;
}

}  // namespace

void token_key_cache::start(const search_settings& settings) {
    // walk_token_keys reads just these two settings, so the recorded steps stay valid until one of
    // them changes. The key numbers survive the clearing, since they depend on the key's text
    // alone. Resetting text_ makes index lay out the text again.
    if (settings.weight_choice == weight_choice_ && settings.strict_noun == strict_noun_) return;
    weight_choice_ = settings.weight_choice;
    strict_noun_ = settings.strict_noun;
    word_numbers_.clear();
    words_.clear();
    steps_.clear();
    text_ = nullptr;
    text_size_ = 0;
}

// Records the keys a word can give in the order of the walk, whatever the candidates are now, so
// the record outlives a change of the candidate set. It relies on the word lists and the slot-4
// weights staying the same.
std::uint32_t token_key_cache::word_steps(std::string_view word, const search_settings& settings) {
    // The number is the index the word will have in words_ after the push_back below, so a new
    // word must add exactly one entry there.
    const auto [it, added] =
        word_numbers_.try_emplace(std::string(word), static_cast<std::uint32_t>(words_.size()));
    if (!added) return it->second;
    steps_of_word s{static_cast<std::uint32_t>(steps_.size()), 0};
    walk_token_keys(word, settings, [this, &s](std::string_view k, double x) {
        const auto number = static_cast<std::uint32_t>(key_numbers_.size());
        const auto [known, added_key] = key_numbers_.try_emplace(lowered_key(k), number);
        if (added_key) marks_.push_back(0);
        // A key gets two numbers. The first stands for the whole lowered key and decides whether
        // it is a candidate; kept stands for its first MATCH_KEY_MAX bytes and decides whether a
        // window has counted it already. Long keys that differ only after those bytes share kept
        // but not the first number.
        const std::string kept_part = lowered_key(k.substr(0, MATCH_KEY_MAX));
        const std::uint32_t kept =
            kept_part.empty()
                ? 0
                : kept_numbers_
                      .try_emplace(kept_part, static_cast<std::uint32_t>(kept_numbers_.size()) + 1)
                      .first->second;
        steps_.push_back({std::string(k), x, known->second, kept});
        ++s.count;
        return false;
    });
    words_.push_back(s);
    return it->second;
}

void token_key_cache::index(std::span<const sen_rec> text, const search_settings& settings) {
    start(settings);
    // The text is recognised by address and length alone, so its words must not be changed in
    // place between calls.
    if (text_ == text.data() && text_size_ == text.size()) return;
    text_ = text.data();
    text_size_ = text.size();
    word_of_token_.assign(text.size(), NO_WORD);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view w = sen_word(text[at]);
        if (!w.empty()) word_of_token_[at] = word_steps(w, settings);
    }
    // The tokens of each key, in the text's order: counted, then laid out.
    key_first_.assign(key_numbers_.size() + 1, 0);
    const auto steps_of = [this](std::uint32_t word) {
        const steps_of_word s = words_[word];
        return std::span<const step>(steps_).subspan(s.first, s.count);
    };
    for (const std::uint32_t word : word_of_token_)
        if (word != NO_WORD)
            for (const step& t : steps_of(word)) ++key_first_[t.id + 1];
    // Turns the counts into start positions: with 2 tokens for key 0 and 3 for key 1, {0, 2, 3}
    // becomes {0, 2, 5}, and key 1 owns key_tokens_[2] to key_tokens_[4].
    for (std::size_t n = 1; n < key_first_.size(); ++n) key_first_[n] += key_first_[n - 1];
    key_tokens_.resize(key_first_.back());
    // next holds each key's write position. Walking the text forward leaves the tokens of a key
    // ascending, which the lower_bound in keyed_tokens needs.
    std::vector<std::uint32_t> next(key_first_.begin(), key_first_.end() - 1);
    for (std::size_t at = 0; at < text.size(); ++at)
        if (word_of_token_[at] != NO_WORD)
            for (const step& t : steps_of(word_of_token_[at]))
                key_tokens_[next[t.id]++] = static_cast<std::uint32_t>(at);
}

void token_key_cache::mark_candidates() {
    // A key counts as marked when its entry equals mark_, so raising mark_ unmarks all keys
    // without touching them.
    if (++mark_ == 0) {
        // The marks went round: none may look current.
        std::fill(marks_.begin(), marks_.end(), 0);
        mark_ = 1;
    }
    marked_.clear();
    // A candidate that no recorded word gives has no number and is passed over; one the slot holds
    // twice enters marked_ once.
    for (const g_rec& r : slot_records(SLOT_CANDIDATES))
        if (const auto it = key_numbers_.find(lowered_key(r.str));
            it != key_numbers_.end() && marks_[it->second] != mark_) {
            marks_[it->second] = mark_;
            marked_.push_back(it->second);
        }
}

void token_key_cache::keyed_tokens(std::span<const sen_rec> text, const search_settings& settings,
                                   std::ptrdiff_t from, std::ptrdiff_t to,
                                   std::vector<keyed_token>& out) {
    out.clear();
    // index has to run before mark_candidates, because it numbers the keys that are looked up
    // there.
    index(text, settings);
    mark_candidates();
    found_.clear();
    for (const std::uint32_t id : marked_) {
        const auto tokens = std::span<const std::uint32_t>(key_tokens_)
                                .subspan(key_first_[id], key_first_[id + 1] - key_first_[id]);
        for (auto t = std::lower_bound(tokens.begin(), tokens.end(), from);
             t != tokens.end() && *t < to; ++t)
            found_.push_back(*t);
    }
    // found_ is grouped by key and names a token repeatedly when it gives several candidates.
    // search_window reads the result in one forward pass, so it must be ascending and without
    // doubles.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (const std::uint32_t at : found_) {
        // The first key the word tries that is a candidate, as token_key walks them.
        const steps_of_word s = words_[word_of_token_[at]];
        for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
            const step& t = steps_[i];
            if (marks_[t.id] != mark_) continue;
            // The key is a view into steps_, so it holds only until index next adds to the steps
            // or clears them.
            out.push_back({at, std::string_view(t.key).substr(0, MATCH_KEY_MAX), t.weight, t.kept});
            break;
        }
    }
}

namespace {

// The keys counted in the window being scored; each counts once (without regard to case).
class counted_keys {
public:
    void clear() { size_ = 0; }
    // Adds the key; false when it was counted already.
    bool add(std::string_view key) {
        for (std::size_t i = 0; i < size_; ++i)
            if (compare_nocase(keys_[i], key) == 0) return false;
        // The array cannot overflow as long as clear runs before each window: a window adds at
        // most one key per ring slot, and there are at most MATCH_RING slots. The views point into
        // the ring, whose keys must not change meanwhile.
        keys_[size_++] = key;
        return true;
    }

private:
    std::array<std::string_view, MATCH_RING> keys_{};
    std::size_t size_ = 0;
};

}  // namespace

std::string scan_progress(std::ptrdiff_t done, const search_range& range, double relative,
                          std::size_t n) {
    const std::ptrdiff_t size = range.to - range.from;
    const double percent =
        size > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(size) : 100.0;
    // The bar grows by 4 marks per whole percent and starts again on reaching SCAN_PROGRESS_BAR,
    // so it stays within the room text adds for it.
    const std::string bar(
        static_cast<std::size_t>(static_cast<int>(percent) * 4 % SCAN_PROGRESS_BAR), '\x95');
    char text[256 + SCAN_PROGRESS_BAR];
    std::snprintf(text, sizeof text, "%.2f%%  %llu / %llu %.3f%% file:%d   %d | %d %d | %s",
                  percent, static_cast<unsigned long long>(done),
                  static_cast<unsigned long long>(size), relative, static_cast<int>(n),
                  static_cast<int>(range.centre), static_cast<int>(range.from),
                  static_cast<int>(range.to), bar.c_str());
    return text;
}

// With keys, the matching tokens are collected before the loop; without, each word is walked when
// it is met. Keys and weights come out the same, provided the candidates do not change during the
// scan. A range shorter than the window scores nothing.
search_result search_window(std::span<const sen_rec> bulgarian, const search_request& request,
                            search_carry& carry, const search_settings& settings,
                            const scan_watch* watch, token_key_cache* keys) {
    search_result result;
    result.range = range_for(bulgarian.size(), request, carry, settings);
    const int w = std::clamp(request.length, 1, MATCH_RING);
    std::array<ring_slot, MATCH_RING> ring{};
    counted_keys counted;
    std::string key;
    double weight = 0.0;
    int k = 0;
    double best = 0.0;
    const std::ptrdiff_t from = result.range.from;
    const bool progress =
        watch != nullptr && watch->progress && result.range.to - from > SCAN_PROGRESS_RANGE;
    std::vector<std::string>* window_lines = watch != nullptr ? watch->windows : nullptr;
    int scanned = 0;
    // How many positions of the ring hold a key: a window without any scores 0 and changes
    // nothing, so it is not scored (unless its line is wanted).
    int keyed = 0;
    // No window scores more than its keys times the largest weight met so far: a window whose
    // bound stays below the best can neither beat it nor tie it (the margin covers the rounding
    // of the sum), so it is not scored either.
    double heaviest = 0.0;
    constexpr double BOUND_MARGIN = 1e-6;
    std::vector<keyed_token> keyed_tokens;
    if (keys != nullptr)
        keys->keyed_tokens(bulgarian, settings, from, result.range.to, keyed_tokens);
    auto next_keyed = keyed_tokens.cbegin();
    // By kept key number: the last window that counted it.
    std::vector<std::uint32_t> seen;
    std::uint32_t window_stamp = 0;
    // The positions of the ring holding a key have not changed since the last window scored: the
    // window has its sum (the same keys summed in the same order) without scoring it again.
    bool ring_changed = true;
    double last_sum = 0.0;
    for (std::ptrdiff_t q = from; q < result.range.to; ++q) {
        if (progress && (q - from) % SCAN_PROGRESS_EVERY == 0)
            watch->progress(
                scan_progress(q - from, result.range, request.relative, bulgarian.size()));
        // k wraps at w, so the slot about to be filled is the one holding the oldest token, which
        // leaves the window.
        if (k == w) k = 0;
        ring_slot& slot = ring[static_cast<std::size_t>(k)];
        if (slot.key[0] != '\0') {
            --keyed;
            ring_changed = true;
        }
        slot.key[0] = '\0';
        slot.weight = 0.0;
        slot.kept = 0;
        const std::string_view word = sen_word(bulgarian[static_cast<std::size_t>(q)]);
        if (word.empty()) continue;
        ++scanned;
        std::string_view found;
        bool has_key = false;
        if (keys == nullptr) {
            has_key = token_key(word, settings, key, weight);
            found = key;
        } else if (next_keyed != keyed_tokens.cend() &&
                   next_keyed->at == static_cast<std::size_t>(q)) {
            has_key = true;
            found = next_keyed->key;
            weight = next_keyed->weight;
            slot.kept = next_keyed->kept;
            ++next_keyed;
        }
        if (has_key) {
            // Both sources cut the key to MATCH_KEY_MAX bytes; slot.key needs one byte more for
            // the closing zero.
            std::memcpy(slot.key.data(), found.data(), found.size());
            slot.key[found.size()] = '\0';
            slot.weight = weight;
            if (slot.key[0] != '\0') {
                ++keyed;
                ring_changed = true;
            }
            heaviest = std::max(heaviest, weight);
        }
        // With best 9.0 and heaviest 2.5, a window of 3 keys reaches at most 7.5 and is skipped,
        // while one of 4 could reach 10 and is scored. A window skipped here leaves ring_changed
        // as it is, so an outdated last_sum is not used for the next one.
        const bool may_count = keyed > 0 && keyed * heaviest + BOUND_MARGIN >= best;
        if (q - from >= w - 1 && !ring_changed && window_lines == nullptr) {
            // Not above the best, which was raised to it when it was scored; perhaps a tie.
            const std::ptrdiff_t first = q - (w - 1);
            // Ties count only as an unbroken run after the best window: with best_first 100 and
            // ties 2, the next tie must start at 103.
            if (result.found && last_sum == best && first - carry.best_first == result.ties + 1)
                ++result.ties;
        } else if (q - from >= w - 1 && (may_count || window_lines != nullptr)) {
            double sum = 0.0;
            int matched = 0;
            // Oldest first: the slots after k, then those up to k.
            const auto score = [&](auto first_time) {
                // With w 5 and k 2 the order is 3, 4, 0, 1, 2; with k at the last slot the first
                // round is empty. The order matters when a key occurs twice: the oldest copy gives
                // its weight, later ones keep mark 0.
                for (const int from_slot : {k + 1, 0}) {
                    const int end_slot = from_slot == 0 ? k + 1 : w;
                    for (int j = from_slot; j < end_slot; ++j) {
                        ring_slot& p = ring[static_cast<std::size_t>(j)];
                        p.mark = 0;
                        if (p.key[0] == '\0' || !first_time(p)) continue;
                        p.mark = 1;
                        sum += p.weight;
                        ++matched;
                    }
                }
            };
            if (keys != nullptr) {
                // Keys told apart by their numbers: a number seen in this window counted already.
                if (seen.size() < keys->kept_count()) seen.resize(keys->kept_count(), 0);
                // A new stamp makes all entries of seen outdated at once. The first stamp used is
                // 1, so the 0 of a fresh entry does not match it.
                ++window_stamp;
                score([&](const ring_slot& p) {
                    std::uint32_t& last = seen[p.kept];
                    if (last == window_stamp) return false;
                    last = window_stamp;
                    return true;
                });
            } else {
                counted.clear();
                score([&](const ring_slot& p) { return counted.add(p.key.data()); });
            }
            ring_changed = false;
            last_sum = sum;
            const std::ptrdiff_t first = q - (w - 1);
            // Strictly greater, so the earliest of equal windows stays the best and a window with
            // sum 0 is never a find. Ring and k are copied because the scan goes on to overwrite
            // them.
            if (sum > best) {
                best = sum;
                result.ties = 0;
                result.found = true;
                carry.best_first = first;
                carry.matched = matched;
                carry.best_k = k;
                // Only the window's slots are read back.
                std::copy_n(ring.begin(), w, carry.best_ring.begin());
            } else if (result.found && sum == best && first - carry.best_first == result.ties + 1) {
                ++result.ties;
            }
            if (window_lines != nullptr) {
                char line[128];
                std::snprintf(line, sizeof line, "%d. (%d) %.1f %.1f %s\r\n", scanned,
                              static_cast<int>(q - from), sum, best, "");
                window_lines->push_back(line);
            }
        }
        ++k;
    }
    result.best = best;
    // When nothing was found, best_first still comes from an earlier search and percent is worked
    // out from it, so found has to be read first.
    result.best_first = carry.best_first;
    result.matched = result.found ? carry.matched : 0;
    const std::ptrdiff_t size = result.range.to - result.range.from;
    result.percent =
        size > 0 ? 100.0 * static_cast<double>(carry.best_first - from) / static_cast<double>(size)
                 : 100.0;
    // Set after every search, as the base for a test pass, while the good_ fields change only
    // above GOOD_SCORE. no_nine_run is set back to 0 here but not raised.
    carry.previous_length = w;
    carry.previous_first = carry.best_first;
    if (best > GOOD_SCORE) {
        carry.good_first = carry.best_first;
        carry.good_length = w;
        carry.no_nine_run = 0;
        carry.any_good = true;
    }
    return result;
}

// Reads the ring and best_k that search_window left in carry, so length must be that of the same
// search: the ring is unrolled modulo this length.
std::string score_line(const search_result& result, int length, std::string_view anchor_word,
                       std::span<const sen_rec> bulgarian, const search_carry& carry) {
    char part[SCORE_LINE_MAX + 1];
    std::snprintf(part, sizeof part, "%.1f|%d/%d %.*s  ", result.best, result.matched, length,
                  static_cast<int>(anchor_word.size()), anchor_word.data());
    std::string line = part;
    const int w = std::clamp(length, 1, MATCH_RING);
    for (int j = 0; result.found && j < w; ++j) {
        // Slot best_k + 1 is the oldest: with w 5 and best_k 2, j from 0 to 4 reads slots 3, 4, 0,
        // 1, 2.
        const ring_slot& p = carry.best_ring[static_cast<std::size_t>((carry.best_k + 1 + j) % w)];
        const auto at = static_cast<std::size_t>(carry.best_first + j);
        if (p.mark == 0 || at >= bulgarian.size()) continue;
        const std::string_view word = sen_word(bulgarian[at]);
        // The weight is shown only when it differs from 1, directly after the word, as in "word2.5
        // ".
        if (p.weight != 1.0)
            std::snprintf(part, sizeof part, "%.*s%.1f ", static_cast<int>(word.size()),
                          word.data(), p.weight);
        else
            std::snprintf(part, sizeof part, "%.*s ", static_cast<int>(word.size()), word.data());
        line += part;
        // The limit counts bytes, so the last word shown can be cut in the middle.
        if (line.size() >= SCORE_LINE_MAX) {
            line.resize(SCORE_LINE_MAX);
            break;
        }
    }
    return line;
}
