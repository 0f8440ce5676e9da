// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/inflection_stubs.h"

#include "dictionary/status_lines.h"
#include "foundation/base/encoding.h"
#include "foundation/panes/display_map.h"
#include "foundation/store/word_store.h"

#include <array>
#include <optional>

namespace {

// The dictionary's 8-bit stand-ins for the phonetic letters the rules name.
constexpr char THETA = '\x8E';
constexpr char ESH = '\xA7';
constexpr char EZH = '\xAA';
// Kept under a name because form_transcription both appends this ending and compares against it to
// see whether the form gained a syllable.
constexpr std::string_view ENG_ING = "i\x90";

bool sxz(char c) { return c == 's' || c == 'x' || c == 'z' || c == 'S' || c == 'X' || c == 'Z'; }

// The rules below return this result directly, so once a spelling rule has matched, a candidate
// that wl_english lacks ends the search with no base and no later rule is tried.
std::optional<std::string> accepted(std::string_view candidate) {
    if (in_wl_english(candidate)) return std::string(candidate);
    return std::nullopt;
}

// Needs a word ending in "s" of at least 4 letters, which suffix_stub_base checks; the length
// tests below also keep the looks behind the end of the stem in range.
std::optional<std::string> plural_base(std::string_view word) {
    const std::size_t n = word.size();
    // An "s" after s, x or z is taken as part of the word itself: "glass" gets no base instead of
    // being cut to "glas".
    if (sxz(word[n - 2])) return std::nullopt;
    const std::string_view stem = without_last(word, 1);
    // The plain cut goes first so that a base with its own final "e" is kept: "houses" gives
    // "house" when that is listed, before the next rule could try "hous".
    if (in_wl_english(stem)) return std::string(stem);
    // "boxes" leaves "boxe"; the "x" before the "e" shows that "es" was added, so "box" is looked
    // up.
    if (n >= 5 && stem.ends_with('e') && sxz(stem[stem.size() - 2]))
        return accepted(without_last(stem, 1));
    // "potatoes" leaves "potatoe" and then "potato".
    if (n >= 5 && stem.ends_with("oe")) return accepted(without_last(stem, 1));
    if (n >= 6 && (stem.ends_with("she") || stem.ends_with("che")))
        return accepted(without_last(stem, 1));
    // "cities" leaves "citie"; two more letters go and "y" is added, which gives "city". With the
    // limit of 6 letters, "flies" does not reach this rule.
    if (n >= 6 && stem.ends_with("ie")) return accepted(std::string(without_last(stem, 2)) + "y");
    return std::nullopt;
}

// Needs a word ending in "ed" of at least 6 letters, so the stem has at least 4 and its last two
// letters can be compared.
std::optional<std::string> past_base(std::string_view word) {
    // Only the "d" is dropped first, for a base that ends in "e": "smoked" gives "smoke".
    if (in_wl_english(without_last(word, 1))) return std::string(without_last(word, 1));
    // "carried" gives "carr" plus "y". The answer is final: a form with "i" here never gets to the
    // plain "ed" cut below.
    if (word[word.size() - 3] == 'i') return accepted(std::string(without_last(word, 3)) + "y");
    const std::string_view stem = without_last(word, 2);
    if (in_wl_english(stem)) return std::string(stem);
    // A doubled consonant is undone last, after the whole stem has failed: "filled" stops at
    // "fill", while "stopped" passes "stopp" and gives "stop".
    if (stem[stem.size() - 1] == stem[stem.size() - 2]) return accepted(without_last(stem, 1));
    return std::nullopt;
}

// Needs at least 7 letters, so that 4 or more stand before "ing". The bare stem comes first, and
// adding "e" is the last resort: "smoking" fails as "smok" and gives "smoke".
std::optional<std::string> participle_base(std::string_view word) {
    const std::string_view stem = without_last(word, 3);
    if (in_wl_english(stem)) return std::string(stem);
    // Reached only when the stem itself is not listed, so "studying" has already given "study";
    // "untying" goes from "unty" to "untie".
    if (stem.back() == 'y') return accepted(std::string(without_last(stem, 1)) + "ie");
    if (stem[stem.size() - 1] == stem[stem.size() - 2]) return accepted(without_last(stem, 1));
    return accepted(std::string(stem) + "e");
}

bool has_stress(std::string_view transcription) {
    return transcription.find('\'') != std::string_view::npos;
}

// Looks for plain letters in the transcription, each in either case on its own, so mixed pairs
// such as "Ch" match too.
bool ends_ch_sh(std::string_view t) {
    if (t.size() < 2) return false;
    const char p = t[t.size() - 2];
    const char c = t.back();
    return (c == 'h' || c == 'H') && (p == 'c' || p == 'C' || p == 's' || p == 'S');
}

// The form's transcription from its base's, "[" and "]" included.
std::string form_transcription(std::string_view base, stub_form form) {
    // An empty base reads as a zero character, which matches no letter test below and so takes the
    // default ending.
    const char c = base.empty() ? '\0' : base.back();
    std::string ending;
    switch (form) {
        case stub_form::plural:
            ending = plural_ending(base);
            break;
        case stub_form::present_participle:
            ending = ENG_ING;
            break;
        case stub_form::past:
            if (c == 'd' || c == 't')
                ending = "id";
            else if (c == ESH || c == 'f' || c == 'k' || c == 'p' || c == 's')
                ending = "t";
            else
                ending = "d";
            break;
        case stub_form::fallback_plural:
            ending = "?";
            break;
    }
    // These endings add a syllable, so a base without a stress mark gets one in front: "baks"
    // becomes "['baksiz]". A base that already has a mark keeps it where it is, and "kat" with "s"
    // stays "[kats]".
    const bool syllable = ending == "iz" || ending == ENG_ING || ending == "id";
    return std::string(syllable && !has_stress(base) ? "['" : "[") + std::string(base) + ending +
           "]";
}

std::u16string shown(std::string_view cp1251) {
    std::u16string text = cp1251_to_utf16(cp1251);
    ReplaceAChars(text);
    return text;
}

// The limit counts UTF-16 units, so the cut is made on the finished text, after conversion.
std::u16string cut_stub(std::u16string stub) {
    if (stub.size() > STUB_MAX) stub.resize(STUB_MAX);
    return stub;
}

// The prefix is compared with Windows-1251 words, while the transcription is already UTF-16 in
// display letters and must not go through shown().
struct prefix_row {
    std::string_view prefix;
    std::u16string_view transcription;
};

// The known prefixes in the order they are tried; the transcriptions of the rarer ones are not
// known ("?").
constexpr std::array<prefix_row, 90> PREFIXES = {{
    {"un", u"\u028Cn"},
    {"re", u",ri:"},
    {"demi", u"?"},
    {"de", u",di:"},
    {"contra", u""},
    {"co", u"kou"},
    {"bi", u"bai"},
    {"extra", u"ekstr\u04D9"},
    {"ex", u"eks"},
    {"il", u"il"},
    {"im", u"im"},
    {"ir", u"i"},
    {"dis", u"dis"},
    {"non", u"n\u0254n"},
    {"bio", u"baiou"},
    {"geo", u"d\u0292iou"},
    {"iso", u"aisou"},
    {"mal", u"m\u00E6l"},
    {"mis", u"mis"},
    {"neo", u"ni:ou"},
    {"out", u"aut"},
    {"sub", u"s\u028Cb"},
    {"tri", u"trai"},
    {"uni", u"ju:ni"},
    {"pro", u"prou"},
    {"pre", u"pri:"},
    {"eco", u"i:kou"},
    {"anti", u"\u00E6nti"},
    {"over", u"ouv\u04D9"},
    {"post", u"poust"},
    {"self", u"self"},
    {"semi", u"semi"},
    {"auto", u"\u0254:t\u04D9"},
    {"giga", u"gig\u04D9"},
    {"mega", u"?"},
    {"hypo", u"?"},
    {"meta", u"?"},
    {"poly", u"?"},
    {"mono", u"?"},
    {"mini", u"mini"},
    {"meta", u"?"},
    {"homo", u"?"},
    {"kilo", u"?"},
    {"hexa", u"?"},
    {"quad", u"?"},
    {"afro", u"?"},
    {"nano", u"?"},
    {"aero", u"?"},
    {"agro", u"?"},
    {"octo", u"?"},
    {"octa", u"?"},
    {"tele", u"?"},
    {"omni", u"?"},
    {"macro", u"?"},
    {"micro", u"?"},
    {"multi", u"?"},
    {"inter", u"?"},
    {"intra", u"?"},
    {"hyper", u"?"},
    {"super", u"?"},
    {"ultra", u"?"},
    {"intro", u"?"},
    {"infra", u"?"},
    {"trans", u"?"},
    {"proto", u"?"},
    {"hecto", u"?"},
    {"quadr", u"?"},
    {"hydro", u"?"},
    {"photo", u"?"},
    {"quasi", u"?"},
    {"quint", u"?"},
    {"retro", u"?"},
    {"radio", u"?"},
    {"socio", u"?"},
    {"sacro", u"?"},
    {"anglo", u"?"},
    {"chemo", u"?"},
    {"supra", u"?"},
    {"pseudo", u"?"},
    {"hetero", u"?"},
    {"quadri", u"?"},
    {"quadra", u"?"},
    {"quadru", u"?"},
    {"stereo", u"?"},
    {"centro", u"?"},
    {"thermo", u"?"},
    {"cardio", u"?"},
    {"counter", u"?"},
    {"electro", u"?"},
    {"quinque", u"?"},
}};

}  // namespace

bool in_wl_english(std::string_view word) {
    return !word.empty() && find_in_list(m_glob[LIST_WL_ENGLISH], word) != nullptr;
}

std::string_view plural_ending(std::string_view transcription) {
    const char c = transcription.empty() ? '\0' : transcription.back();
    if (c == 'f' || c == 'k' || c == 'p' || c == 't' || c == THETA) return "s";
    if (c == ESH || c == EZH || c == 's' || c == 'z' || ends_ch_sh(transcription)) return "iz";
    return "z";
}

// The length limits here are the preconditions of the three base functions, which index from the
// end of the word without checks of their own; lower one only together with its function.
std::string suffix_stub_base(std::string_view word) {
    // A listed form with an empty value is treated as unlisted and goes on to the ending rules.
    if (const auto fixed = list_entry_value(LIST_B_OSPD_DEFS_FIXED_STEMS, word);
        fixed && !fixed->empty())
        return std::string(*fixed);
    const std::size_t n = word.size();
    std::optional<std::string> base;
    if (word.ends_with('s') && n >= 4)
        base = plural_base(word);
    else if (word.ends_with("ed") && n >= 6)
        base = past_base(word);
    else if (word.ends_with("ing") && n >= 7)
        base = participle_base(word);
    return base.value_or(std::string());
}

// The length limits differ from those of suffix_stub_base because a base may also come from the
// fixed list: a short form such as "going" still counts as a participle when the list gives its
// base. A form with no known ending, such as "mice", becomes the fallback plural.
stub_form suffix_stub_form(std::string_view word) {
    if (word.ends_with('s')) return stub_form::plural;
    if (word.ends_with("ing") && word.size() >= 5) return stub_form::present_participle;
    if (word.ends_with("ed") && word.size() >= 6) return stub_form::past;
    return stub_form::fallback_plural;
}

std::u16string suffix_stub(std::string_view word, std::u16string_view box) {
    const std::string base = suffix_stub_base(word);
    if (base.empty()) return {};
    std::string box_transcription;
    // Only the yes or no counts here; the transcription read from the box is not used further.
    const bool box_has_transcription =
        usable_transcription(utf16_to_cp1251(box), box_transcription);
    const std::string mark = box.find(u" (M)") != std::u16string_view::npos ? "" : " (M)";
    const stub_form form = suffix_stub_form(word);
    // The base can be missing here although it was found, since it came from wl_english or the
    // fixed list and not from b_en_bg.
    const arl_rec* entry = find_listed(LIST_B_EN_BG, base);
    std::string transcription;
    const bool known = entry != nullptr && entry->value != nullptr &&
                       usable_transcription(entry->value, transcription);
    // Each relation carries its own spaces on both sides, so the parts below are joined without
    // separators.
    std::string relation;
    switch (form) {
        case stub_form::plural:
        case stub_form::fallback_plural:
            relation = " pl. of ";
            break;
        case stub_form::present_participle:
            relation = " prp of ";
            break;
        case stub_form::past:
            relation = " pt/pp of ";
            break;
    }
    std::string stub;
    // With "[baks]" in the entry of "box" and none in the box text, "boxes" gives " ['baksiz] pl.
    // of box (M)"; otherwise the bracketed part is dropped. A fallback plural whose base has no
    // entry gets a plain "see" reference, as no relation is claimed for it.
    if (known && !box_has_transcription)
        stub = " " + form_transcription(transcription, form) + relation + base + mark;
    else if (entry == nullptr && form == stub_form::fallback_plural)
        stub = " \xE2\xE6. " + base + mark;
    else
        stub = relation + base + mark;
    return cut_stub(shown(stub));
}

std::u16string prefix_stub(std::string_view word) {
    for (const prefix_row& row : PREFIXES) {
        // At least two letters must remain: "un" is skipped for a word of three letters.
        if (row.prefix.size() + 1 >= word.size() || !word.starts_with(row.prefix)) continue;
        const std::string_view rest = word.substr(row.prefix.size());
        // A rest that is not a word only rules out this prefix. "retrofit" fails with "re", which
        // leaves "trofit", and goes on to "retro", which leaves "fit". The first success wins, so
        // the table order decides between prefixes that both fit.
        if (!in_wl_english(rest)) continue;
        const arl_rec* entry = find_listed(LIST_B_EN_BG, rest);
        std::string transcription;
        std::u16string stub = u" ";
        if (entry != nullptr && entry->value != nullptr &&
            usable_transcription(entry->value, transcription)) {
            stub += u"[" + std::u16string(row.transcription);
            // A stress mark at the start of the base already parts it from the prefix, as in
            // "[ʌn'kaind]"; a base without any mark gets a space instead.
            if (!has_stress(transcription)) stub += u" ";
            stub += shown(transcription) + u"] ";
        }
        // Without a usable transcription the stub is just the leading space and this reference, so
        // the spacing comes out the same in both cases.
        stub += u"\u0432\u0436. " + shown(rest) + u" (M)";
        return cut_stub(std::move(stub));
    }
    return {};
}

// The old content of out is replaced even when no base is found, so the caller can test it for
// emptiness.
void GetSuffixStem(std::u16string& out, std::u16string_view word, std::u16string_view box) {
    out = suffix_stub(utf16_to_cp1251(word), box);
}

void GetPrefixStem(std::u16string& out, std::u16string_view word) {
    out = prefix_stub(utf16_to_cp1251(word));
}
