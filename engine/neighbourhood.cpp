// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/neighbourhood.h"

#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/word_store.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"

#include <algorithm>
#include <vector>

namespace {

// Cuts a window of entries out of a sorted record list around a word and renders it as text, one
// entry a line. The two public chunk makers differ in the line builder they pass to chunk_around,
// which asks neighbourhood_hit for the centre and grows the window outwards from it.
// main_list_chunk and dictionary_chunk choose the records and repack the result for display
// through to_rich_chunk. The records must be sorted in the order of cmp_g, because the centre is
// found by binary search.
bool has_text(const arl_rec& r) { return r.value != nullptr && r.value[0] != '\0'; }

// Moves the text out and drops hit_index; the offset fits an int because the text stays below
// 2,097,152 bytes.
void to_rich_chunk(neighbourhood&& n, rich_chunk& out) {
    out.chunk = std::move(n.text);
    out.position = static_cast<int>(n.hit_offset);
    out.line = n.hit_line;
    out.found = n.exact;
}

std::string english_line(const arl_rec& r, bool hide_markers) {
    std::string line(r.key);
    if (has_text(r)) {
        // The cut comes before the sense numbers are put in, so it limits the stored value and not
        // the finished line.
        std::string value(std::string_view(r.value).substr(0, SHOWN_DEFINITION_MAX));
        std::string numbered;
        number_signs_to_numbers(value, numbered);
        if (!numbered.empty()) value = std::move(numbered);
        line += ' ';
        if (hide_markers) {
            std::string spare;
            std::string* other = nullptr;
            line += remove_bulk_labelA(value, spare, other);
        } else {
            line += value;
        }
    }
    line += '\n';
    return line;
}

std::string bulgarian_line(const arl_rec& r) {
    std::string line(r.key);
    if (has_text(r)) line += std::string(" ") + r.value;
    const bgmul_rec* form = find_bgmul(r.key);
    if (form != nullptr && form->count > 1) {
        line += std::string(" ") + bgmul_group(*form);
    } else if (form != nullptr) {
        const bgtype_rec& type = bgtype_ar[form->type];
        // A null name or label leaves its place empty but keeps the blanks around it.
        line += std::string(" (") + bgmul_lemma(*form) + " " +
                (type.name != nullptr ? type.name : "") + " " +
                (type.pos_label != nullptr ? type.pos_label : "") +
                " suf:" + std::to_string(form->slot) + ")";
    }
    line += '\n';
    return line;
}

template <class LineOf>
neighbourhood chunk_around(std::string_view word, std::span<const arl_rec> records, int radius,
                           LineOf line_of) {
    neighbourhood out;
    if (records.empty()) return out;
    const std::size_t hit = neighbourhood_hit(word, records, out.exact);
    out.hit_index = hit;
    const std::size_t r = static_cast<std::size_t>(std::max(radius, 0));
    // The test keeps the unsigned subtraction from wrapping: with radius 110, hit 200 gives 90 and
    // hit 3 gives 0.
    const std::size_t lowest = hit >= r ? hit - r : 0;
    const std::size_t highest = std::min(records.size() - 1, hit + r);
    constexpr std::size_t room = NEIGHBOURHOOD_BUFFER - 1;
    std::string hit_line = line_of(records[hit]);
    if (hit_line.size() > room) hit_line.resize(room);
    std::vector<std::string> before, after;
    std::size_t total = hit_line.size();
    bool before_open = true, after_open = true;
    // Takes one line before and one after at each distance, so the nearest entries get the room
    // first. A side closes at its first line that does not fit, which keeps the window free of
    // gaps, while the other side may go on.
    for (std::size_t d = 1; d <= r && (before_open || after_open); ++d) {
        if (before_open && hit >= lowest + d) {
            std::string line = line_of(records[hit - d]);
            if (total + line.size() > room) {
                before_open = false;
            } else {
                total += line.size();
                before.push_back(std::move(line));
            }
        }
        if (after_open && hit + d <= highest) {
            std::string line = line_of(records[hit + d]);
            if (total + line.size() > room) {
                after_open = false;
            } else {
                total += line.size();
                after.push_back(std::move(line));
            }
        }
    }
    out.text.reserve(total);
    // The lines before the hit were collected from the hit outwards, so they are written backwards
    // to restore the list order.
    for (auto it = before.rbegin(); it != before.rend(); ++it) out.text += *it;
    // The length so far is where the hit line begins, so it must be read before that line is
    // appended.
    out.hit_offset = out.text.size();
    out.hit_line = static_cast<int>(before.size());
    out.text += hit_line;
    for (const std::string& line : after) out.text += line;
    if (!out.text.empty() && out.text.back() == '\n') out.text.pop_back();
    return out;
}

}  // namespace

std::size_t neighbourhood_hit(std::string_view word, std::span<const arl_rec> records,
                              bool& exact) {
    const auto it =
        std::lower_bound(records.begin(), records.end(), word, search_less<cmp_g<arl_rec>>{});
    exact = it != records.end() && cmp_g<arl_rec>(word, *it) == 0;
    std::size_t hit =
        it == records.end() ? records.size() - 1 : static_cast<std::size_t>(it - records.begin());
    if (exact || hit == 0) return hit;
    // For "housx" between "house" and "hut" the overlaps are 4 and 1, so the hit moves back to
    // "house"; a tie keeps the later key.
    if (start_overlap(word, records[hit - 1].key) > start_overlap(word, records[hit].key)) --hit;
    return hit;
}

neighbourhood GetRichChunk(std::string_view word, std::span<const arl_rec> records, int radius,
                           bool hide_markers) {
    return chunk_around(word, records, radius,
                        [&](const arl_rec& r) { return english_line(r, hide_markers); });
}

neighbourhood GetRichChunkBg(std::string_view word, std::span<const arl_rec> records, int radius) {
    return chunk_around(word, records, radius, bulgarian_line);
}

bool chunk_found_nothing(const rich_chunk& chunk, std::string_view word) {
    if (chunk.found) return false;
    const auto at =
        std::min(static_cast<std::size_t>(std::max(chunk.position, 0)), chunk.chunk.size());
    // The text from the position on starts with the hit's key, since both line builders write the
    // key first.
    return start_overlap(word, std::string_view(chunk.chunk).substr(at)) == 0;
}

bool main_list_chunk(std::string_view word, rich_chunk& out) {
    const std::span<const arl_rec> records = list_records(b_glob[LIST_B_BULGARIAN]);
    if (records.empty()) return false;
    to_rich_chunk(GetRichChunkBg(word, records, NEIGHBOURHOOD_RADIUS), out);
    return true;
}

bool dictionary_chunk(std::span<const arl_rec> table, std::string_view word, rich_chunk& out) {
    if (table.empty()) return false;
    to_rich_chunk(GetRichChunk(word, table, NEIGHBOURHOOD_RADIUS, OP[OPT_HIDE_MARKERS].value != 0),
                  out);
    return true;
}
