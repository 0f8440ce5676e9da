// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/first_suggestion.h"

#include "foundation/base/options.h"
#include "speller/suggestion_buffers.h"
#include "speller/suggestion_text.h"
#include "speller/word_check.h"

#include <algorithm>
#include <optional>

namespace {

// The rank the callers preset, which the check leaves for every word it does not accept.
constexpr char PRESET_VALUE[] = "0";

// The suggestion list of the word's annotation in glSug (after " -> "), or nothing when the check
// gives none.
std::optional<std::string_view> suggestion_list(std::string_view word) {
    if (word.empty()) return std::nullopt;
    lensug_result result;
    result.value = PRESET_VALUE;
    const std::int8_t treat_as_unknown = gl_TREAT_AS_UNKNOWN;
    gl_TREAT_AS_UNKNOWN = 0;
    const std::int32_t length = get_lensug(word, glSug, result);
    gl_TREAT_AS_UNKNOWN = treat_as_unknown;
    if (gl_ALLWAYS_SUGGEST == 0 &&
        (result.known != 0 || gl_found_risk != 0 || gl_found_synonym != 0 || gl_found_dialect != 0))
        return std::nullopt;
    const std::string_view text(glSug.data(), static_cast<std::size_t>(length));
    if (text.size() < SUG_MIN_WITH_SUGGESTION || sug_has_no_suggestions(text)) return std::nullopt;
    return text.substr(SUG_ARROW.size());
}

void put_first(std::string_view alternative, std::string& out) {
    out.assign(alternative.substr(0, FIRST_SUGGESTION_CUT));
}

}  // namespace

int get_first_nonsplit_suggestion(std::string_view word, std::string& out) {
    const std::optional<std::string_view> list = suggestion_list(word);
    if (!list) return 0;
    for (const auto& a : sug_alternatives(*list)) {
        // A note where an alternative would begin ends the list.
        if (a.begin < list->size() && (*list)[a.begin] == '(') return 0;
        if (a.text.empty() || a.text.find(' ') != std::string_view::npos) continue;
        put_first(a.text, out);
        return 1;
    }
    return 0;
}

int get_first_suggestion(std::string_view word, std::string& out) {
    const std::optional<std::string_view> list = suggestion_list(word);
    if (!list) return 0;
    put_first(sug_alternatives(*list).front().text, out);
    return 1;
}
