// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/status_lines.h"

#include "corpus/sets/membership.h"
#include "dictionary/display.h"
#include "dictionary/state.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/display_map.h"
#include "foundation/store/word_store.h"
#include "foundation/text/entry_text.h"
#include "foundation/text/sort_keys.h"
#include "speller/english_sets.h"

#include <array>

namespace {

// Second parts that make no compound: "black" + "ness" is no two-word split.
constexpr std::array<std::string_view, 7> EXCLUDED_SECOND_PARTS = {"less", "ness", "ship", "able",
                                                                   "hip",  "an",   "er"};
constexpr std::size_t SHORTEST_SPLIT_WORD = 4;
// Two parts of at least two bytes need a word of four, which is why SHORTEST_SPLIT_WORD is 4: such
// a word has one possible cut, 2 + 2.
constexpr std::size_t SHORTEST_PART = 2;

// The whole part must equal an ending, in either case: "er" and "ER" are excluded, "error" is not.
bool excluded_second_part(std::string_view part) {
    for (const std::string_view e : EXCLUDED_SECOND_PARTS)
        if (compare_nocase(part, e) == 0) return true;
    return false;
}

const arl_rec* en_bg_entry(std::string_view word) {
    return find_in_list(b_glob[LIST_B_EN_BG], word);
}

// The first hyphen taken out ("e-mail" -> "email"), the part before it cut to 50 bytes.
std::string without_first_hyphen(std::string_view word, std::size_t hyphen) {
    // Only the part before the hyphen is cut: 60 bytes there lose their last ten. A hyphen that
    // ends the word is fine, since substr at the word's length gives an empty string.
    std::string joined(word.substr(0, std::min(hyphen, HYPHEN_FIRST_PART_MAX)));
    joined += word.substr(hyphen + 1);
    return joined;
}

// An entry without a value adds nothing, not even "?". Whatever is added ends in a blank, so the
// caller has to trim the last one.
void add_transcription(std::string& out, const arl_rec& entry) {
    if (!has_value(&entry)) return;
    std::string t;
    out += usable_transcription(entry.value, t) ? t : std::string("?");
    out += ' ';
}

}  // namespace

// Only the first bracket pair is looked at: a label there gives false even when a transcription
// follows in a second pair. On false, out is left empty; "[]" gives true with an empty out.
bool usable_transcription(std::string_view value, std::string& out) {
    out.clear();
    const std::size_t open = value.find('[');
    if (open == std::string_view::npos) return false;
    // The search starts at the "[", so a stray "]" before it cannot make the length below wrap
    // around.
    const std::size_t close = value.find(']', open);
    if (close == std::string_view::npos) return false;
    const std::string_view inside = value.substr(open + 1, close - open - 1);
    if (inside.starts_with('B') || (inside.starts_with('A') && !inside.starts_with("AD")))
        return false;
    out.assign(inside);
    return true;
}

std::u16string status_text(std::string_view word) {
    std::string text;
    const arl_rec* entry = en_bg_entry(word);
    if (gl_ENGLISH_VERSION == 0) text += entry != nullptr ? " +b" : " -b";
    const arl_rec* ranked = find_in_list(m_glob[LIST_WL_ENGLISH], word);
    // A word missing from the ranked list and a listed word without a value are different cases; a
    // value is appended as it stands, so "5000" gives " 5000".
    if (ranked == nullptr)
        text += " -en";
    else if (has_value(ranked))
        text += std::string(" ") + ranked->value;
    else
        text += " (rare, no rank)";
    std::string labels;
    isinset(word, labels);
    if (!labels.empty()) text += " " + labels;
    if (is_in_hard(word) != nullptr) text += " +h";
    if (is_in_hard3(word) != nullptr) text += " +h3";
    if (find_in_list(b_glob[LIST_B_ENGLISH_DELETED], word) != nullptr) text += " +del";
    std::u16string status = cp1251_to_utf16(text);
    if (has_value(entry)) {
        // This limit counts bytes of the stored value, before sense numbers and labels are
        // handled; STATUS_DEFINITION_SHOWN is applied to the finished text further down.
        const std::string_view value =
            std::string_view(entry->value).substr(0, SHOWN_DEFINITION_MAX);
        std::string numbered;
        number_signs_to_numbers(value, numbered);
        // When the numbering leaves its output empty, the stored value itself is shown.
        std::u16string shown = cp1251_to_utf16(numbered.empty() ? value : numbered), spare;
        std::u16string* other = nullptr;
        std::u16string definition = remove_bulk_labelW(shown, spare, other);
        ReplaceAChars(definition);
        status += u"  ";
        status += std::u16string_view(definition).substr(0, STATUS_DEFINITION_SHOWN);
    }
    if (status.size() > STATUS_TEXT_MAX) status.resize(STATUS_TEXT_MAX);
    return status;
}

void PrintH(platform::Pane* pane, std::string_view word) {
    // Tested first so that a missing pane costs no list searches.
    if (!platform::is_window(pane)) return;
    KivShowMessage(pane, word, 0);
    KivShowMessageW(pane, status_text(word), 1);
}

// The word itself comes first in every case. With a hyphen, the joined and the underscored forms
// follow; without one, cuts are tried from the shortest first part up. If "black" and "bird" are
// the first pair that both have entries, "blackbird" gives "blackbird", "black-bird" and
// "black_bird".
status_words status_line_words(std::string_view word) {
    status_words out;
    out.words.emplace_back(word);
    if (word.size() < SHORTEST_SPLIT_WORD) return out;
    if (const std::size_t hyphen = word.find('-'); hyphen != std::string_view::npos) {
        out.words.push_back(without_first_hyphen(word, hyphen));
        std::string underscored(word);
        // Later hyphens stay: "mother-in-law" gives "motherin-law" and "mother_in-law".
        underscored[hyphen] = '_';
        out.words.push_back(underscored);
        return out;
    }
    std::string& t = out.transcription;
    for (std::size_t k = SHORTEST_PART; k + SHORTEST_PART <= word.size(); ++k) {
        const std::string_view first = word.substr(0, k);
        const std::string_view second = word.substr(k);
        const arl_rec* first_entry = en_bg_entry(first);
        if (first_entry == nullptr) continue;
        add_transcription(t, *first_entry);
        const arl_rec* second_entry = en_bg_entry(second);
        if (second_entry == nullptr || excluded_second_part(second)) {
            // The first part's transcription was added before the second part was checked, so a
            // failed cut has to drop it or it would stand in front of the next cut's pair.
            t.clear();
            continue;
        }
        add_transcription(t, *second_entry);
        out.words.push_back(std::string(first) + "-" + std::string(second));
        out.words.push_back(std::string(first) + "_" + std::string(second));
        // The first cut that works wins, so t holds the transcriptions of that one pair.
        break;
    }
    if (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.size() > TRANSCRIPTION_ROOM - 1) t.resize(TRANSCRIPTION_ROOM - 1);
    return out;
}

void PrintH_Triple(platform::Pane* pane, std::string_view word) {
    status_words lines = status_line_words(word);
    for (const std::string& w : lines.words) PrintH(pane, w);
    // Assigned even when the pane is missing or no split was found, so the transcriptions of an
    // earlier word never linger.
    gl_transcription = std::move(lines.transcription);
}

// Tries the same cuts with the same tests as status_line_words; change both together, or the split
// form given here will differ from the one on the status lines.
void get_hyphen_info(std::string& out, std::string_view word) {
    out.clear();
    if (word.size() < SHORTEST_SPLIT_WORD) return;
    if (const std::size_t hyphen = word.find('-'); hyphen != std::string_view::npos) {
        out = without_first_hyphen(word, hyphen);
        return;
    }
    for (std::size_t k = SHORTEST_PART; k + SHORTEST_PART <= word.size(); ++k) {
        const std::string_view first = word.substr(0, k);
        const std::string_view second = word.substr(k);
        if (en_bg_entry(first) == nullptr || en_bg_entry(second) == nullptr ||
            excluded_second_part(second))
            continue;
        out = std::string(first) + "-" + std::string(second);
        return;
    }
}
