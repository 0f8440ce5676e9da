// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/transcription.h"

#include "foundation/base/messages.h"

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"

namespace {

bool is_upper_latin(char c) { return c >= 'A' && c <= 'Z'; }

// The first bracket group of the value when it is a transcription: labels such as [B], [A] and
// empty groups are not.
std::string_view transcription_group(std::string_view value) {
    // Only the first "[" is tried, so a label in front hides a transcription in a later group.
    const std::size_t open = value.find('[');
    if (open == std::string_view::npos) return {};
    const std::size_t close = value.find(']', open + 1);
    if (close == std::string_view::npos) return {};
    const std::string_view inner = value.substr(open + 1, close - open - 1);
    if (inner.empty() || inner[0] == 'B') return {};
    // An opening A passes only as AD or ABB. For the one-letter group [A] the inner substrings are
    // empty and match neither.
    if (inner[0] == 'A' && !(inner.substr(1, 1) == "D" || inner.substr(1, 2) == "BB")) return {};
    return value.substr(open, close - open + 1);
}

// An unknown word, a null value and a value without a transcription all give an empty view.
// Otherwise the view points into the list's own record.
std::string_view listed_group(std::string_view word) {
    const arl_rec* rec = find_in_list(b_glob[LIST_B_EN_BG], word);
    if (rec == nullptr || rec->value == nullptr) return {};
    return transcription_group(rec->value);
}

// The brackets count towards the limit, so a long group loses its closing one.
std::string cut(std::string_view text) { return std::string(text.substr(0, TRANSCRIPTION_MAX)); }

}  // namespace

int GetTranscription(std::string_view word, std::string& out) {
    const std::string_view group = listed_group(word);
    out = cut(group);
    return group.empty() ? -1 : 1;
}

int GetTranscriptionFirstOnly(std::string_view word, std::string& out) {
    const std::string_view group = listed_group(word);
    out.clear();
    if (group.empty()) return -1;
    // A group that is not empty has at least one character between its brackets, so index 1
    // exists.
    if (!is_upper_latin(group[1])) {
        out = cut(group);
        return 1;
    }
    // For "[US/UK ket kat]" the label with its slash and spaces ends at 6, the next space is at 9,
    // and the result is "[ket]".
    const std::string_view inner = group.substr(1, group.size() - 2);
    std::size_t from = 0;
    while (from < inner.size() &&
           (is_upper_latin(inner[from]) || inner[from] == '/' || inner[from] == ' '))
        ++from;
    std::size_t to = from;
    while (to < inner.size() && inner[to] != ' ') ++to;
    const std::string_view first = inner.substr(from, to - from);
    out = cut("[" + std::string(first) + "]");
    // The result is already in out, so the message does not change what is returned.
    if (first.size() == 1) {
        std::u16string text = u"Something is wrong with the transcription: ";
        text += cp1251_to_utf16(word);
        oops_box(nullptr, text);
    }
    return 1;
}
