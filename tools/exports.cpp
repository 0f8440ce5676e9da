// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/exports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "corpus/sets/match_weights.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/output_names.h"
#include "foundation/text/collectors.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

// Decides by address alone, not by content: first must lie in the half-open range from block to
// block + records. A null block or an array of no records gives false, so the call takes the text
// window's route.
bool is_bulgarian_window_array(const sen_rec* first) {
    const sen_array& a = sen_bulgarian;
    return a.block != nullptr && first >= a.block && first < a.block + a.records;
}

void fill_alphabetical(int slot, const sen_rec* first, const sen_rec* end) {
    gmake4(slot);
    for (const sen_rec* r = first; r < end; ++r) PutInG4(slot, sen_word(*r));
    FinishGmakeAlphaCase4(slot);
}

// Each token's word as a number, equal for words equal without regard to case.
std::vector<int> word_ids(std::span<const sen_rec> tokens) {
    std::unordered_map<std::string, int> ids;
    std::vector<int> out;
    out.reserve(tokens.size());
    for (const sen_rec& r : tokens) {
        // The size is read before the insertion, so new words are numbered 0, 1, 2 without gaps
        // and a known word keeps its number: "The cat the" gives 0, 1, 0. find_repeats uses the
        // numbers as indexes.
        const auto [it, added] =
            ids.try_emplace(lowered(sen_word(r)), static_cast<int>(ids.size()));
        out.push_back(it->second);
    }
    return out;
}

// The offset of the word's last character, inclusive: offset 10 and length 4 give 13. A stored
// length that is not above 0 is replaced by the measured one.
int last_char(const sen_rec& r) {
    const int length =
        sen_word_length(r) > 0 ? sen_word_length(r) : static_cast<int>(sen_word(r).size());
    return r.offset + length - 1;
}

// The words from..to (to included), every one but the first after its own separator; cut.
std::string context(std::span<const sen_rec> tokens, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) {
        const sen_rec& r = tokens[static_cast<std::size_t>(i)];
        if (i != from) out += sen_sep(r);
        out += sen_word(r);
    }
    if (out.size() > REPEATED_ENTRY_MAX) out.resize(REPEATED_ENTRY_MAX);
    return out;
}

// Takes microseconds and counts a negative span as 0: 3'723'045'000 us are 3'723'045 ms, shown as
// 1:02:03:045. The hours are not wrapped at 24.
std::string elapsed_text(std::int64_t us) {
    const std::int64_t ms = std::max<std::int64_t>(us, 0) / 1000;
    char text[96];
    std::snprintf(text, sizeof text, "phase time: %i:%02i:%02i:%03lld\r\n\r\n",
                  static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
                  static_cast<int>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    return text;
}

// Panes hold lone CR line ends.
std::string pane_lines(std::string_view entry) {
    std::string out;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        // Drops the CR of a CR LF pair, whose LF then becomes the CR, so that a pair makes one
        // line end and not two.
        if (entry[i] == '\r' && i + 1 < entry.size() && entry[i + 1] == '\n') continue;
        out += entry[i] == '\n' ? '\r' : entry[i];
    }
    return out;
}

}  // namespace

void export_sorted_tokens_and_spaces(const sen_rec* first, const sen_rec* end, std::string_view) {
    if (!is_bulgarian_window_array(first)) {
        fill_alphabetical(EXPORT_SLOT_TEXT, first, end);
        return;
    }
    fill_alphabetical(EXPORT_SLOT_BULGARIAN, first, end);
    // The weights count a word's forms in slot 1, which is complete by now.
    fill_alphabetical(EXPORT_SLOT_WEIGHTS, first, end);
    // Replaces the counts in place, so the records keep their alphabetical order: a weight of
    // 1.234 becomes 123.
    for (g_rec* r = g_floor4[EXPORT_SLOT_WEIGHTS]; r < g_nd4[EXPORT_SLOT_WEIGHTS]; ++r)
        r->count = static_cast<std::uint32_t>(std::lround(increase_match(r->str) * 100.0));
}

void find_repeats(std::span<const sen_rec> tokens, int check_each, int longer_than,
                  const std::function<void(const repeat_entry&)>& found) {
    const int n = static_cast<int>(tokens.size());
    const int step = check_each < 1 ? REPEATED_CHECK_EACH_DEFAULT : check_each;
    const std::vector<int> ids = word_ids(tokens);
    // Where each word occurs, in text order: only those places can start a repeat.
    std::vector<std::vector<int>> places;
    for (int i = 0; i < n; ++i) {
        const auto id = static_cast<std::size_t>(ids[static_cast<std::size_t>(i)]);
        // Numbers come in order of first appearance, so id is at most places.size() and one new
        // list is enough. As i grows, each list is ascending, which upper_bound below relies on.
        if (id >= places.size()) places.resize(id + 1);
        places[id].push_back(i);
    }
    const auto same = [&ids](int a, int b) {
        return ids[static_cast<std::size_t>(a)] == ids[static_cast<std::size_t>(b)];
    };
    int previous_end = 0;
    for (int p = 0; p < n; p += step) {
        int length = 1;
        int second = p;
        const std::vector<int>& at =
            places[static_cast<std::size_t>(ids[static_cast<std::size_t>(p)])];
        // Starts at the first place after p, so q is above p and the test q + run < n bounds both
        // indexes.
        for (auto q_it = std::upper_bound(at.begin(), at.end(), p); q_it != at.end(); ++q_it) {
            const int q = *q_it;
            int run = 0;
            while (q + run < n && same(p + run, q + run)) {
                ++run;
                // The first occurrence may reach into the second by one token, no further.
                if (p + run - 1 == q) break;
            }
            // Taking equal lengths too lets the later run win. Any later place of the word gives a
            // run of at least 1, so second stays p only when the word does not come again.
            if (run >= length) {
                length = run;
                second = q;
            }
        }
        int start = p;
        // With step 1 the earlier tokens have been examined already. Otherwise both starts move
        // back together and the end stays: length 3 at 50 and 200 with two equal words before
        // becomes length 5 at 48 and 198, still ending at 52.
        if (step > 1 && p != 0 && second != p) {
            // A repeat that begins between two examined positions is reported from its start.
            while (start > 0 && same(start - 1, second - 1)) {
                --start;
                --second;
                ++length;
            }
        }
        const int end = start + length - 1;
        // Keeps the tail of a run from being reported again: with step 1, a run over tokens 10 to
        // 13 is met once more from 11 with length 3, and it ends at 13 too.
        if (end == previous_end) continue;
        if (length > longer_than) found({length, start, second, start == previous_end + 2});
        // Also set for runs too short to be reported, so the "+" mark and the test above refer to
        // the last differing end examined, not to the last entry written.
        previous_end = end;
    }
}

std::vector<repeat_entry> find_repeats(std::span<const sen_rec> tokens, int check_each,
                                       int longer_than) {
    std::vector<repeat_entry> out;
    find_repeats(tokens, check_each, longer_than,
                 [&out](const repeat_entry& e) { out.push_back(e); });
    return out;
}

std::string format_repeat_entry(std::span<const sen_rec> tokens, const repeat_entry& e) {
    const int n = static_cast<int>(tokens.size());
    const int end1 = e.first + e.length - 1;
    const int end2 = e.second + e.length - 1;
    const auto at = [&tokens](int i) -> const sen_rec& {
        return tokens[static_cast<std::size_t>(i)];
    };
    // Five words are taken even when the repeat is shorter, so the context may run past its end;
    // only the end of the text limits it.
    const std::string opening =
        context(tokens, e.first, std::min(e.first + REPEATED_CONTEXT_WORDS - 1, n - 1));
    // May lie before the repeat's first word when the repeat is short. A repeat of 3 words at
    // token 0 ends at 2 and gives -2, hence an empty closing context.
    const int closing_from = end1 - (REPEATED_CONTEXT_WORDS - 1);
    const std::string closing =
        closing_from < 0 ? std::string() : context(tokens, closing_from, end1);
    char head[256];
    std::snprintf(head, sizeof head,
                  "%sct:%d, word: %d to %d -- %d to %d (char: %d to %d -- %d to %d)\r\n",
                  e.plus ? "+" : "", e.length, e.first, end1, e.second, end2, at(e.first).offset,
                  last_char(at(end1)), at(e.second).offset, last_char(at(end2)));
    std::string out = head;
    out += "... ";
    out += opening;
    out += " ... ";
    out += closing;
    out += "\r\n";
    // The position line counts towards the limit as well, so long words cost the entry the end of
    // its closing context and its last CR LF.
    if (out.size() > REPEATED_ENTRY_MAX) out.resize(REPEATED_ENTRY_MAX);
    return out;
}

void export_duplicate_strings(const sen_rec* first, const sen_rec* end, platform::Pane* echo) {
    const std::int64_t begin = kiv_mdate();
    if (end - first >= 2) {
        SavedFile file = generate_file_from_dropped_or_predifined(REPEATED_FILE_PREFIX);
        // The naming routine has said why the file could not be made.
        if (!file) return;
        const std::span<const sen_rec> tokens(first, static_cast<std::size_t>(end - first));
        find_repeats(tokens, gl_REPEATED_CHECK_EACH, gl_REPEATED_LONGER_THAN,
                     [&](const repeat_entry& e) {
                         // Each entry is written and flushed as soon as it is found, before the
                         // search goes on.
                         const std::string entry = format_repeat_entry(tokens, e);
                         std::fwrite(entry.data(), 1, entry.size(), file.get());
                         std::fflush(file.get());
                         if (e.length > REPEATED_ECHO_LONGER_THAN && echo != nullptr) {
                             KivShowMessage(echo, pane_lines(entry), 0);
                             unfreeze2();
                         }
                     });
        // A failed save has its own box; the run still ends as usual.
        file.commit();
    }
    if (maintainer_mode()) {
        clock_buffer128 = elapsed_text(kiv_mdate() - begin);
        platform::message_box(nullptr, cp1251_to_utf16(clock_buffer128), u"Done!",
                              platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    platform::message_box(nullptr, u"DONE! Check the file named \"_REPEATED_... .txt\"", u"Info",
                          platform::MB_OK | platform::MB_ICONINFORMATION);
}
