// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/entry_fix.h"

#include <array>

#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/strings.h"

namespace {

// The text a maintainer pastes from a user's report, and line ends: blanked out whole.
constexpr std::array<std::u16string_view, 2> BLANKED_WHOLE = {
    u"err\r\nThank you for reporting! We really appreciate your help! We will contact you only "
    u"if we have any questions about your report!\r\ne-mail:\r\n\r\nComment:",
    u"\r\n",
};

// Sense numbers and punctuation runs: only their first character becomes a blank.
constexpr std::array<std::u16string_view, 56> BLANKED_FIRST = {
    u"; 2.",  u"; 3.",   u"; 4.",  u"; 5.",  u"; 6.",  u"; 7.",   u"; 8.",    u"; 9.",
    u"; 10.", u"; 11.",  u"; 12.", u"; 13.", u"; 14.", u"; 15.",  u"; 16.",   u"; 17.",
    u"; 18.", u"; 19.",  u"; 20.", u"; 21.", u"; 22.", u"; 23.",  u"; 24.",   u"; 25.",
    u"; 26.", u"; 27.",  u"; 28.", u"; 29.", u"; 30.", u"; 31.",  u"; 32.",   u"; 33.",
    u"; 34.", u"; 35.",  u"; 36.", u"; 37.", u"; 38.", u"; 39.",  u"; 40.",   u"; I.",
    u"; II.", u"; III.", u"; IV.", u"; V.",  u"; VI.", u"; VII.", u"; VIII.", u"; IX.",
    u"; X.",  u"; XI.",  u"; #",   u", #",   u", (",   u",,",     u", ,",     u",  ,",
};

// When a found pattern may be replaced. The tests look at the text as it stands at that moment,
// with the earlier replacements already made.
enum class fix_when : unsigned char {
    always,
    before_not_blank,
    next_not_blank_or_lf,
    next_not_blank_lf_or_stop,
    no_bracket_after,
    start_or_after_blank_or_paren,
};

// One replacement, carried out over the whole text before the next rule begins.
struct fix_rule {
    std::u16string_view find;
    std::u16string_view replace;  // "~" takes the headword instead
    fix_when when;
};

// In this order; "before" is the character in front of the occurrence, "next" the one after its
// first character.
constexpr std::array<fix_rule, 37> REPLACED = {{
    {u"\u00B4", u"'", fix_when::always},       // acute accent
    {u"\u00B8", u",", fix_when::always},       // cedilla
    {u"\u0259", u"\u04D9", fix_when::always},  // Latin schwa to the Cyrillic one
    {u"\u03B7", u"\u014B", fix_when::always},  // Greek eta to eng
    {u"\u025B", u"e", fix_when::always},
    {u"\u201C", u"\"", fix_when::always},
    {u"\u201D", u"\"", fix_when::always},
    {u"\u2019", u"'", fix_when::always},
    {u"\u2022", u" ", fix_when::always},  // bullet
    {u"[", u" [", fix_when::always},
    {u"]", u"] ", fix_when::before_not_blank},
    {u"(", u" (", fix_when::next_not_blank_or_lf},
    {u")", u") ", fix_when::before_not_blank},
    {u",", u", ", fix_when::next_not_blank_lf_or_stop},
    {u" ,", u",", fix_when::no_bracket_after},
    {u"sl ", u"жарг. ", fix_when::no_bracket_after},
    {u"pl ", u"pl. ", fix_when::start_or_after_blank_or_paren},
    {u"( ", u"(", fix_when::start_or_after_blank_or_paren},
    {u" )", u")", fix_when::always},
    {u"[ ", u"[", fix_when::always},
    {u" ]", u"]", fix_when::always},
    {u"#", u" #", fix_when::always},
    {u"#", u"# ", fix_when::before_not_blank},
    {u"юрид.", u"юр.", fix_when::always},
    {u"съкр. от ", u"abbr. for ", fix_when::always},
    {u"съкр.", u"abbr. for", fix_when::always},
    {u"~", u"", fix_when::always},
    {u" ;", u";", fix_when::always},
    {u"архит.", u"арх.", fix_when::always},
    {u"обикн.", u"обик.", fix_when::always},
    {u"филос.", u"фил.", fix_when::always},
    {u"ретор.", u"рет.", fix_when::always},
    {u"@", u" @", fix_when::always},
    {u"@", u"@ ", fix_when::before_not_blank},
    {u";", u"; ", fix_when::next_not_blank_or_lf},
    {u"I.", u"I. ", fix_when::always},
    {u"V.", u"V. ", fix_when::always},
}};

bool condition_holds(fix_when when, std::u16string_view text, std::size_t at) {
    // At either end of the text the missing neighbour reads as a null character. That is not a
    // blank, a line feed or a stop, so the "not blank" conditions hold there: a comma at the very
    // end still matches its rule.
    const char16_t before = at > 0 ? text[at - 1] : u'\0';
    const char16_t next = at + 1 < text.size() ? text[at + 1] : u'\0';
    switch (when) {
        case fix_when::always:
            return true;
        case fix_when::before_not_blank:
            return before != u' ';
        case fix_when::next_not_blank_or_lf:
            return next != u' ' && next != u'\n';
        case fix_when::next_not_blank_lf_or_stop:
            return std::u16string_view(u" \n.,;:!?").find(next) == std::u16string_view::npos;
        case fix_when::no_bracket_after:
            // Looks from the occurrence to the end of the text, not just to the next character. In
            // "a , [b]" the blank before the comma stays, while in "[b] a ," it goes.
            return text.find(u']', at) == std::u16string_view::npos;
        case fix_when::start_or_after_blank_or_paren:
            return at == 0 || before == u' ' || before == u'(';
    }
    return false;
}

// Whether the text holds a completeness label, in any case.
bool has_completeness_label(std::u16string_view text) {
    // Works on a copy and raises only a to z, so a label typed as "(m2)" is also recognised.
    std::u16string upper(text);
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    for (std::u16string_view label : {u"(E)", u"(M)", u"(M2)", u"(M3)"}) {
        if (upper.find(label) != std::u16string::npos) return true;
    }
    return false;
}

// The label an entry with a transcription gets: none when its first bracket is empty or holds a
// label ("[B…]", "[A…]" other than "[AD…]" and "[ABB…]").
std::u16string_view completeness_label(std::u16string_view fixed) {
    // The length that decides between the labels is counted from behind the first "]". For "CAT
    // [kat] abc" the "]" is at 8 of 13 characters, which leaves 13 - 8 - 1 = 4, well within
    // FIX_SHORT_ENTRY, so the label is " (M)".
    const std::size_t open = fixed.find(u'[');
    const std::size_t close = fixed.find(u']');
    if (open == std::u16string_view::npos || close == std::u16string_view::npos) return {};
    const std::u16string_view inside = fixed.substr(open + 1);
    if (inside.empty() || inside[0] == u']' || inside[0] == u'B') return {};
    if (inside[0] == u'A' && !inside.starts_with(u"AD") && !inside.starts_with(u"ABB")) return {};
    return fixed.size() - close - 1 <= FIX_SHORT_ENTRY ? u" (M)" : u" (E)";
}

}  // namespace

std::u16string fix_headword(std::u16string_view first_word) {
    // upper_char works on single Windows-1251 bytes, so the word is converted to that encoding and
    // back.
    std::string word = utf16_to_cp1251(first_word);
    for (char& c : word) c = upper_char(c);
    return cp1251_to_utf16(word);
}

fixed_entry fix_entry_text(std::u16string_view text, std::u16string_view headword) {
    fixed_entry out{std::u16string(text), 0};
    std::u16string& s = out.text;
    // The report template must come first: it contains line ends itself and would no longer match
    // once they were blanked.
    for (std::u16string_view find : BLANKED_WHOLE) {
        // The search may resume at the same place, because the match there has just become blanks
        // and cannot be found again.
        for (std::size_t at = s.find(find); at != std::u16string::npos; at = s.find(find, at)) {
            ++out.matches;
            s.replace(at, find.size(), find.size(), u' ');
        }
    }
    remove_extra_spacesW(s);
    // Only the semicolon or comma that opens the pattern goes, so the sense number stays: "; 2."
    // becomes "  2.", with the extra blank left to the clean-up below.
    for (std::u16string_view find : BLANKED_FIRST) {
        for (std::size_t at = s.find(find); at != std::u16string::npos; at = s.find(find, at + 1)) {
            ++out.matches;
            s[at] = u' ';
        }
    }
    remove_extra_spacesW(s);
    // The blanks keep the headword apart from text typed right against the "~"; surplus ones are
    // left to the last clean-up.
    const std::u16string sign = u" " + std::u16string(headword) + u" ";
    // Later rules see what earlier ones wrote, so the table's order matters. The longer "съкр. от
    // " has to come before "съкр.", which would otherwise take its beginning.
    for (const fix_rule& rule : REPLACED) {
        const std::u16string_view replace =
            rule.find == u"~" ? std::u16string_view(sign) : rule.replace;
        std::size_t at = s.find(rule.find);
        while (at != std::u16string::npos) {
            // Counted before the condition is tested, so a text can come back unchanged with
            // matches above 0.
            ++out.matches;
            if (condition_holds(rule.when, s, at)) {
                s.replace(at, rule.find.size(), replace);
                // Continues behind the inserted text. The replacement for "[" contains "[" itself,
                // so searching from the same place would never end.
                at = s.find(rule.find, at + replace.size());
            } else {
                at = s.find(rule.find, at + 1);
            }
        }
    }
    remove_extra_spacesW(s);
    // Takes off one closing mark at most: "abc.;" becomes "abc.".
    if (!s.empty() && (s.back() == u',' || s.back() == u'.' || s.back() == u';')) s.pop_back();
    // The check for an existing label reads the text as it was typed, while the new label is
    // chosen from the fixed text. An entry in which no pattern was found gets no label.
    if (out.matches > 0 && !has_completeness_label(text)) s += completeness_label(s);
    return out;
}
