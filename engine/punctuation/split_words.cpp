// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/split_words.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "engine/token_checks.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/token_forms.h"
#include "morphology/type_classes.h"
#include "speller/main_list_index.h"

namespace {

using std::string;
using std::string_view;

constexpr int G4_SPLIT_WORDS = 25;

// Phrases in which a recorded pair is right, each a token pattern and how many records before the
// pair's second word it starts: "по време на сън" holds "на сън".
struct split_phrase {
    int back;
    string_view pattern_utf8;
};
constexpr split_phrase SPLIT_PHRASES_UTF8[] = {
    {2, "повече от всякъде"},
    {2, "идва|идваше|идвал|идвало|идвала|идвали|идват|дойде|дойдат|дошъл|дошло|дошли|дошла на ум"},
    {2, "демонстрация на сила"},
    {3, "по време на сън"},
    {3, "от къде на къде"},
    {3, "от кога до кога"},
    {3, "от начало до край"},
    {3, "от край до край"},
    {1, "от горе надолу"},
    {1, "от горе до долу"},
    {1, "от долу нагоре"},
    {1, "от долу до горе"},
    {1, "от къде на къде"},
    {1, "от кога до кога"},
    {1, "от начало до край"},
    {1, "от сега нататък"},
    {1, "от скоро време"},
    {1, "от тук до|нататък|насетне"},
    {1, "от там до|нататък|насетне"},
    {1, "от тогава до сега"},
};

struct split_texts {
    std::vector<std::pair<int, string>> phrases = [] {
        std::vector<std::pair<int, string>> out;
        for (const split_phrase& p : SPLIT_PHRASES_UTF8)
            out.emplace_back(p.back, utf8_to_cp1251(p.pattern_utf8));
        return out;
    }();
    string de_la = utf8_to_cp1251("де ла");
    string de = utf8_to_cp1251("де");
    string kata = utf8_to_cp1251("ката");
};

const split_texts& split_text() {
    static const split_texts texts;
    return texts;
}

struct split_hit {
    string_view value;
    bool risk;
};

// The first of the three tables that records the key.
std::optional<split_hit> split_lookup(string_view key) {
    if (key.size() > SPLIT_KEY_MAX) return std::nullopt;
    for (const int list :
         {LIST_B_BULGARIAN_RISK, LIST_B_BULGARIAN_MISSPELLING, LIST_B_BULGARIAN_MISS_FAST})
        if (const auto value = list_entry_value(list, key))
            return split_hit{*value, list == LIST_B_BULGARIAN_RISK};
    return std::nullopt;
}

// Lists of recorded pairs and sequences may be empty: then nothing needs a key.
bool split_tables_hold_anything() {
    for (const int list :
         {LIST_B_BULGARIAN_RISK, LIST_B_BULGARIAN_MISSPELLING, LIST_B_BULGARIAN_MISS_FAST})
        if (b_glob[list].count > 0) return true;
    return false;
}

// Through the speller's index of the main list: the same answer as the list's own search, faster
// for the two look-ups every pair of words costs.
bool split_known(string_view w) {
    return w.size() <= SPLIT_KEY_MAX && find_in_main_list(w) != nullptr;
}

// A pattern anchored before the first record does not match.
bool split_matches_at(const reporter_context& ctx, const sen_rec* r, int back,
                      const string& pattern) {
    if (r - ctx.first < back) return false;
    return iz2(token_place(token_array_of(ctx), r - back), pattern.c_str()) == 1;
}

bool split_in_phrase(const reporter_context& ctx, const sen_rec* r) {
    for (const auto& [back, pattern] : split_text().phrases)
        if (split_matches_at(ctx, r, back, pattern)) return true;
    return false;
}

// What can follow each first word of a pair in a longer word of the main list, kept for the run:
// a pair whose second word, or hyphen, is no such byte joins into no word, and costs no look-up.
class split_followers {
public:
    // Whether the word of r followed by the byte can begin a word of the main list.
    bool may_follow(const sen_rec& r, char byte) {
        const std::int32_t n = token_word(r);
        if (n < 0) return may_follow(sen_word(r), byte);
        const auto k = static_cast<std::size_t>(n);
        if (k >= by_word_.size()) by_word_.resize(k + 1);
        std::optional<std::optional<std::bitset<256>>>& next = by_word_[k];
        if (!next) next = main_list_next_bytes(sen_word(r));
        return follows(*next, byte);
    }
    // The same for a word of no token.
    bool may_follow(string_view w, char byte) {
        auto at = followers_.find(w);
        if (at == followers_.end())
            at = followers_.emplace(string(w), main_list_next_bytes(w)).first;
        return follows(at->second, byte);
    }

private:
    static bool follows(const std::optional<std::bitset<256>>& next, char byte) {
        return !next || next->test(to_lower_cp1251(static_cast<unsigned char>(byte)));
    }
    // By the number of the token's word in the check; empty before it is asked.
    std::vector<std::optional<std::optional<std::bitset<256>>>> by_word_;
    struct hash {
        using is_transparent = void;
        std::size_t operator()(string_view s) const { return std::hash<string_view>{}(s); }
    };
    std::unordered_map<string, std::optional<std::bitset<256>>, hash, std::equal_to<>> followers_;
};

// Two known words that make a known word joined are a split word only when the check is loose
// or the second is the suffix "ката"; a hyphenated form that is a word always is.
bool split_joins(const sen_rec* r, split_followers& followers) {
    const string_view w0(sen_word(*r));
    const string_view w1(sen_word(r[-1]));
    if (w1.size() + w0.size() > SPLIT_KEY_MAX) return false;
    // Neither joining a word: nothing below can make the pair one (most pairs end here).
    const bool joined_known =
        followers.may_follow(r[-1], w0.front()) && split_known(string(w1) + string(w0));
    const bool strong =
        followers.may_follow(r[-1], '-') && split_known(string(w1) + "-" + string(w0));
    if (!joined_known && !strong) return false;
    const string joined = string(w1) + string(w0);
    const bool no_small = is_all_upper(joined) != 0;
    // A capital inside the pair is a name or a sentence start, not half a word.
    if (cyrillic_capital_first(w0) && !no_small) return false;
    const bool capital_first = cyrillic_capital_first(w1);
    const bool name = IsTypeProperOnly(joined) != 0;
    if (name && !capital_first) return false;
    if (!name && capital_first && !no_small && IsEndOfSentence(r[-1].sep) == 0) return false;
    const bool candidate = gl_LOOSE_SPLIT != 0 || !split_known(w1) || !split_known(w0) ||
                           equal_nocase(w0, split_text().kata);
    return (candidate && joined_known) || strong;
}

void split_progress(const reporter_context& ctx, const sen_rec* r) {
    const auto index = static_cast<int>(r - ctx.first);
    if (gl_REAL_TIME == 0 && (index + 1) % SPLIT_PROGRESS_EVERY == 0) unfreeze2();
    if (index % SPLIT_PROGRESS_EVERY == 0)
        show_status_line(ctx.status, "Split: " + std::to_string(index) + " / " +
                                         std::to_string(ctx.end - ctx.first));
}

struct split_suggestion {
    string text;
    std::uint32_t colour;
};

split_suggestion split_correction(string_view entry) {
    string key(entry);
    string joined;
    string hyphenated(entry);
    for (char& c : key)
        if (c == ' ') c = '_';
    for (char& c : hyphenated)
        if (c == ' ') c = '-';
    for (const char c : entry)
        if (c != ' ') joined += c;
    if (const auto hit = split_lookup(key))
        return {" -> " + capitalize_suggestion(entry, hit->value), COL_MISSPELLING};
    const bool joined_known = split_known(joined);
    const bool hyphenated_known = split_known(hyphenated);
    if (joined_known && hyphenated_known)
        return {" -> " + joined + " | " + hyphenated, COL_MISSPELLING};
    if (joined_known) {
        const std::size_t blank = entry.find(' ');
        const bool parts_known = blank != string_view::npos &&
                                 split_known(entry.substr(0, blank)) &&
                                 split_known(entry.substr(blank + 1));
        return {" -> " + joined, parts_known ? COLOUR_SUGGESTION : COL_MISSPELLING};
    }
    if (hyphenated_known) return {" -> " + hyphenated, COL_MISSPELLING};
    return {"", COL_MISSPELLING};
}

void split_write_list(const reporter_context& ctx) {
    FinishGmake4(G4_SPLIT_WORDS);
    std::vector<split_suggestion> suggestions;
    std::vector<WordListEntry> entries;
    const g_rec* first = g_floor4[G4_SPLIT_WORDS];
    const g_rec* end = g_nd4[G4_SPLIT_WORDS];
    for (const g_rec* r = first; r != nullptr && r != end; ++r)
        suggestions.push_back(split_correction(r->str));
    std::size_t i = 0;
    for (const g_rec* r = first; r != nullptr && r != end; ++r, ++i) {
        const string_view entry(r->str);
        string key(entry);
        for (char& c : key)
            if (c == ' ') c = '_';
        const std::uint32_t colour = cyrillic_capitalised(entry)              ? COLOUR_UNKNOWN_NAME
                                     : list_holds(LIST_B_BULGARIAN_RISK, key) ? COLOUR_UNKNOWN_RISKY
                                                                              : COLOUR_FOUND;
        entries.push_back({entry, r->count, colour, suggestions[i].text, suggestions[i].colour});
    }
    // The singular name ends its five words in the Latin small "a", as the program always wrote
    // it.
    write_word_list(ctx.out,
                    {u"разкъсани думи или грешни/рискови двойки думи",
                     u"разкъсанa думa или грешнa/рисковa двойкa думи",
                     true,
                     {},
                     u"срещания",
                     false},
                    entries);
}

// The finding of a recorded sequence of n words ending at r.
punctuation_finding split_sequence_finding(const sen_rec* r, int n, const split_hit& hit,
                                           string_view key) {
    const std::uint32_t colour = hit.risk ? COLOUR_UNKNOWN_RISKY : COLOUR_FOUND;
    punctuation_finding f;
    string text;           // the part not yet pushed
    std::size_t line = 0;  // the characters of the line so far
    for (int k = n - 1; k >= 0; --k) {
        const string_view w(sen_word(r[-k]));
        const string_view after = k > 0 ? sen_sep(r[-k + 1]) : string_view();
        const bool broken = !after.empty() && (after.front() == '\r' || after.front() == '\n');
        line += w.size();
        if (broken && line >= 2) {
            text += w.substr(0, w.size() - 1);
            if (!text.empty()) f.parts.push_back({text, colour, Effect::bold});
            f.parts.push_back({string(w.substr(w.size() - 1)), COLOUR_FAULT_CHAR, Effect::bold});
            text.clear();
        } else {
            text += w;
        }
        if (k > 0) {
            text += ' ';
            ++line;
        }
    }
    if (!text.empty()) f.parts.push_back({text, colour, Effect::bold});
    if (hit.value.empty())
        f.parts.push_back({" -> no suggestions", COLOUR_EXPLANATION, Effect::plain});
    else
        f.parts.push_back(
            {" -> " + capitalize_suggestion(key, hit.value), COL_MISSPELLING, Effect::plain});
    const sen_rec* start = r - (n - 1);
    f.marks.push_back({start->offset, r->offset + pane_units(r->word), colour, Effect::underline});
    return f;
}

}  // namespace

int write_split_words(const reporter_context& ctx) {
    const split_texts& t = split_text();
    const bool tables = split_tables_hold_anything();
    split_followers followers;
    int found = 0;
    for (const sen_rec* r = ctx.first; r != nullptr && r < ctx.end; ++r) {
        split_progress(ctx, r);
        if (r == ctx.first) continue;
        const string_view w0(sen_word(*r));
        const string_view w1(sen_word(r[-1]));
        if (w0.empty() || w1.empty()) continue;
        const string_view s0(sen_sep(*r));
        if (s0 != " " && s0 != "\r") continue;
        // "де ла" needs its first word: the pattern is read only after it.
        if (equal_nocase(w1, t.de) && split_matches_at(ctx, r, 1, t.de_la)) continue;
        const bool recorded = tables && split_lookup(string(w1) + "_" + string(w0)).has_value();
        if (recorded ? split_in_phrase(ctx, r) : !split_joins(r, followers)) continue;
        if (found++ == 0) ResetGmake4(G4_SPLIT_WORDS);
        PutInG4(G4_SPLIT_WORDS, string(w1) + " " + string(w0));
    }
    show_status_line(ctx.status, "");
    if (found > 0) split_write_list(ctx);
    return found;
}

punctuation_category risky_word_combinations(const reporter_context& ctx) {
    punctuation_category category{u"грешна/рискова комбинация от думи", 0, {}};
    if (ctx.first == nullptr || !split_tables_hold_anything()) return category;
    for (const int n : {3, 4, 5}) {
        for (const sen_rec* r = ctx.first + (n - 1); r < ctx.end; ++r) {
            string key;
            bool fits = true;
            for (int k = n - 1; k >= 0 && fits; --k) {
                fits = r[-k].word[0] != '\0' && (k == n - 1 || white_only_plus(r[-k].sep) != 0);
                if (k < n - 1) key += '_';
                key += r[-k].word;
            }
            if (!fits) continue;
            if (const auto hit = split_lookup(key))
                category.findings.push_back(split_sequence_finding(r, n, *hit, key));
        }
    }
    return category;
}

void write_split_checks(reporter_context& ctx) {
    write_split_words(ctx);
    write_category(ctx, risky_word_combinations(ctx));
}
