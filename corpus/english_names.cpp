// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/english_names.h"

#include <cstdio>

#include "corpus/sets/membership.h"
#include "corpus/sets/summaries.h"
#include "corpus/stems.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

namespace {

// The size test comes first because the subtraction would wrap for a word shorter than the ending.
bool ends_nocase(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() &&
           equal_nocase(word.substr(word.size() - ending.size()), ending);
}

// "happi" becomes "happy" unless the dictionary knows it as it is.
void i_to_y(std::string& variant) {
    if (!variant.empty() && variant.back() == 'i' && !list_holds(LIST_B_EN_BG, variant))
        variant.back() = 'y';
}

}  // namespace

// The apostrophe rule is tried first and looks at the last apostrophe, so "it'll" gives "it". For
// "o'clock" the ending "clock" is not listed: no_variant stops there, while ly_and_ness goes on to
// the suffix rules.
std::optional<std::string> english_variant(std::string_view word, OtherApostrophe other) {
    const std::size_t apostrophe = word.rfind('\'');
    if (apostrophe != std::string_view::npos && apostrophe > 0) {
        const std::string_view ending = word.substr(apostrophe + 1);
        for (const std::string_view e : {"s", "d", "ll", "ve", "re"})
            if (equal_nocase(ending, e)) return std::string(word.substr(0, apostrophe));
        if (other == OtherApostrophe::no_variant) return std::nullopt;
    }
    // "happily" has 7 characters and is cut to "happi", then usually mended to "happy". "early"
    // has only 5 and is left whole.
    if (word.size() > 5 && ends_nocase(word, "ly")) {
        std::string v(word.substr(0, word.size() - 2));
        i_to_y(v);
        return v;
    }
    // "happiness" loses four characters and goes through the same mending of its last "i".
    if (word.size() > 6 && word.ends_with("ness")) {
        std::string v(word.substr(0, word.size() - 4));
        i_to_y(v);
        return v;
    }
    return std::nullopt;
}

// A variant that was formed settles the search: if the list lacks it, the result is nullptr and
// the definition is not consulted. The stem of the definition serves only words that no rule
// applies to.
const arl_rec* find_english_variant(int list, std::string_view word, OtherApostrophe other) {
    if (const std::optional<std::string> v = english_variant(word, other))
        return find_listed(list, *v);
    const std::optional<std::string_view> definition = list_entry_value(LIST_B_EN_BG, word);
    if (!definition || definition->empty()) return nullptr;
    std::string base;
    GetStem(*definition, base);
    return base.empty() ? nullptr : find_listed(list, base);
}

// The cases are tested in order of precedence: a word in both sets takes the "hard" form, where
// the set's own value stands in place of the translation s.
std::string english_name_body(std::string_view w, std::string_view h, bool variant,
                              std::string_view s, bool s_of_variant) {
    const std::string W(w), H(h), S(s);
    if (gl_AUDIO_OGG_NO_BG != 0) return variant ? W + " (" + H + ")" : W;
    const arl_rec* hard = is_in_hard(w);
    const bool in_hard3 = is_in_hard3(w) != nullptr;
    if (hard != nullptr) {
        // An entry may carry no value, and building a string from a null pointer is undefined,
        // hence the test.
        const std::string V = hard->value != nullptr ? std::string(hard->value) : "";
        const std::string head = variant ? W + " (" + H + ") " + V : W + " " + V;
        if (gl_AUDIO_OGG_WITHOUT_H != 0) return head;
        return head + (in_hard3 ? " (Hh)" : " (H)");
    }
    if (in_hard3) {
        if (variant) {
            // With w "happily" and h "happy" this gives "happily (h) - (happy  s)": the dash
            // stands for the word's own missing translation, and the one in brackets belongs to
            // the key.
            if (s_of_variant) return W + " (h) - (" + H + "  " + S + ")";
            return S.empty() ? W + " (h) (" + H + ") --" : W + " (h) (" + H + ") " + S;
        }
        return S.empty() ? W + " (h) -" : W + " (h) " + S;
    }
    if (variant) {
        if (s_of_variant) return W + " - (" + H + "  " + S + ")";
        return S.empty() ? W + " (" + H + ") --" : W + " (" + H + ") " + S;
    }
    return S.empty() ? W + " -" : W + " " + S;
}

// The key's line is fetched only when the word's own came back empty. If both are empty,
// of_variant stays false, and the body takes its "--" form.
std::string english_name_of(std::string_view word, std::string_view key, bool variant) {
    const bool no_tags = gl_AUDIO_OGG_CLEAN != 0;
    std::string translation;
    concatenate_c_words(word, translation, no_tags, false, false);
    bool of_variant = false;
    if (translation.empty() && variant) {
        concatenate_c_words(key, translation, no_tags, false, false);
        of_variant = !translation.empty();
    }
    return english_name_body(word, key, variant, translation, of_variant);
}

std::string indexed_english_name(std::string_view body, std::string_view word,
                                 std::uint32_t& index) {
    std::string name;
    if (gl_AUDIO_OGG_INDEX != 0) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "%06u", index);
        // An index of 7 gives "000007", two blanks and the body, which leaves 188 of the 196 bytes
        // for the body. The counter is padded to six digits and cut to eight.
        name =
            cut_copy(std::string(std::string_view(counter).substr(0, 8)) + "  " + std::string(body),
                     ENGLISH_NAME_MAX);
        // Events are handled at index 249, 499 and so on.
        if ((index + 1) % ENGLISH_NAME_PUMP_EVERY == 0) unfreeze2();
    } else {
        name = cut_copy(body, ENGLISH_NAME_MAX);
    }
    // This suffix is added after the cut, so a finished name can be longer than ENGLISH_NAME_MAX.
    // Index 0 also counts as a multiple of 10.
    if (gl_AUDIO_OGG_INDEX_END != 0 && index % 10 == 0) {
        name += " " + std::to_string(index);
        if (const auto* r = find_in_list(m_glob[LIST_WL_ENGLISH], word);
            r != nullptr && r->value != nullptr)
            name.append(" ").append(r->value);
    }
    // The index advances last, since the counter, the event test and the suffix all use the value
    // this name was given.
    ++index;
    return name;
}
