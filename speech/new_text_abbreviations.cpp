// SPDX-License-Identifier: GPL-2.0-or-later
// The abbreviations of the speech-ready copy: notes, eras, measures and square units, volumes,
// coordinates, the common two-letter abbreviations, initials spelled by their letter names and the
// replacement list with its few ambiguous words.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "speech/abbreviation_dot.h"
#include "speech/new_text_run.h"
#include "stress/word/latin_spelling.h"

namespace {

// A dash between two blanks, plain or no-break, that parts a name from what follows.
constexpr std::string_view SPACED_DASH = " \x97 ";
// The two blanks must be of one kind: a dash with a plain blank on one side and a no-break one on
// the other matches neither constant.
constexpr std::string_view NBSP_DASH = "\xA0\x97\xA0";

bool begins_blank(std::string_view s) { return !s.empty() && is_blank(s.front()); }

// Looks past one leading stress mark, so "`Иван" is judged by its "И". The emptiness test comes
// after the removal because a token that is just "`" has nothing left to look at.
bool cyrillic_upper_first(std::string_view w) {
    if (nt_begins_with(w, '`')) w.remove_prefix(1);
    return !w.empty() && is_member(ascii_cyrillic_upper, w.front());
}

bool is_vowel(char c) { return is_member(ascii_cyrillic_vowel, c); }

// Any of the names, without regard to case.
bool any_of(std::string_view w, std::initializer_list<std::string_view> names) {
    for (const std::string_view n : names)
        if (equal_nocase(w, n)) return true;
    return false;
}

// ---- letter names ----

// The name an initial is read by: "Й" "`И", a single vowel with its stress mark, a short token
// whose letter before the dot or whose first letter is a vowel as written, any other the letter
// (less its dot) with "`ъ".
std::string letter_name(std::string_view x) {
    // The vowel branches hand back x with its dot, the last one builds on the stem: "А." gives
    // "`А.", "Ив." stays "Ив.", "Б." gives "Б`ъ", "Дж." gives "Дж`ъ". Callers must therefore
    // expect the full stop to survive after a vowel and to vanish after "`ъ" or "`И".
    const std::string_view stem = abbreviation_stem(x);
    if (stem == cp1251("Й").view()) return std::string(cp1251("`И").view());
    if (stem.size() == 1 && cp1251("АЕОУИЯ").view().find(stem.front()) != std::string_view::npos)
        return "`" + std::string(x);
    if (!stem.empty() && (is_vowel(stem.back()) || is_vowel(stem.front()))) return std::string(x);
    return std::string(stem) + std::string(cp1251("`ъ").view());
}

// Asks letter_name itself instead of repeating its vowel tests, so the two cannot disagree about
// which initials lose their dot.
bool takes_schwa(std::string_view x) { return letter_name(x).ends_with(cp1251("`ъ").view()); }

// ---- the shape of an initial ----

bool short_token(std::string_view w) { return w.size() < 3 || (w.size() < 4 && w.ends_with('.')); }

// Used on the separator after a supposed initial: a line break or a spaced dash there means that
// the next token is not the rest of the same name.
bool line_or_dash(std::string_view s) {
    return HasNL(s) != 0 || s.find(SPACED_DASH) != std::string_view::npos ||
           s.find(NBSP_DASH) != std::string_view::npos;
}

// Keeps short words from being spelled as letters. Besides the three listed ones, a consonant
// followed by a vowel is taken for a syllable, so "Да." is refused while "Ст." and "Б." pass.
bool never_initial(std::string_view w0) {
    if (any_of(w0, {cp1251("аз").view(), cp1251("яж").view(), cp1251("Ан").view()})) return true;
    return w0.size() >= 2 && is_member(ascii_cyrillic_conson, w0[0]) && is_vowel(w0[1]);
}

// The initial rules run before replacement_list, so an abbreviation known to that list has to be
// turned away here or it would be spelled by letter names. "Г." is exempt, and for it the second
// token is not looked up either.
bool replacement_allows(const new_text_run& r) {
    if (r.W(0) == cp1251("Г.").view()) return true;
    return !list_holds(LIST_B_AUDIO_REPLACE, r.W(0)) && !list_holds(LIST_B_AUDIO_REPLACE, r.W(1));
}

// For a word of the main list a capital proves little, since it may just open a sentence; its
// types decide instead. The two lookups report a miss differently: TypeHasAscii is compared with
// -1, TypeHas with 0.
bool name_like(std::string_view w) {
    if (TypeHasAscii(w, ascii_proper) != -1) return true;
    for (const int row : {ROW_76N, ROW_78T, ROW_78N, ROW_TRANS, ROW_CULT, ROW_ABBR})
        if (TypeHas(w, row) != 0) return true;
    return false;
}

// The full stop may have stayed in the token ("А.") or opened the next separator ("А" and ". ");
// both count as closed.
bool dot_closes(const new_text_run& r, std::ptrdiff_t k) {
    return r.W(k).ends_with('.') || nt_begins_with(r.S(k + 1), '.');
}

// ---- rule 1: phrases over several tokens ----

bool phrase_rules(new_text_run& r) {
    // The two-token phrases stand behind this test too. Where it fails, or no phrase fits, nothing
    // has been written and the later rules get the same tokens.
    if (!r.has(2)) return false;
    const auto say = [&](std::string_view text) { r.write(text); };
    const bool b = r.named(0, cp1251("б").view()) || r.named(0, cp1251("бел").view());
    const bool b_dot = b && nt_begins_with(r.after(0), '.');
    if (b_dot) {
        for (const auto name : {cp1251<24>("пр"), cp1251<24>("прев")})
            if (r.named(1, name.view())) {
                say(cp1251("бележка на преводача").view());
                return r.take(1, name.view()), true;
            }
        for (const auto name : {cp1251<24>("р"), cp1251<24>("ред")})
            if (r.named(1, name.view())) {
                say(cp1251("бележка на редактора").view());
                return r.take(1, name.view()), true;
            }
        // Unlike the translator's and editor's forms above, this one also insists on a full stop
        // after the second name: "а" is an ordinary conjunction as well, so "бел. а" without a dot
        // is no author's note.
        for (const auto name : {cp1251<24>("а"), cp1251<24>("авт")})
            if (r.named(1, name.view()) && nt_begins_with(r.after(1, name.view()), '.')) {
                say(cp1251("бележка на автора").view());
                return r.take(1, name.view()), true;
            }
    }
    // The tail "н. е." is worked out once for both eras, with a full stop demanded after each
    // letter. The whole of "пр. н. е." has to be matched from its first token, because the "н",
    // "е" row of PAIRS yields just "новата ера".
    const bool ne = r.has(3) && r.named(1, cp1251("н").view()) &&
                    nt_begins_with(r.after(1, cp1251("н").view()), '.') &&
                    r.named(2, cp1251("е").view()) &&
                    nt_begins_with(r.after(2, cp1251("е").view()), '.');
    if (ne && r.named(0, cp1251("пр").view())) {
        say(cp1251("преди новата ера").view());
        return r.close_abbreviation(2, false), true;
    }
    if (ne && r.named(0, cp1251("сл").view())) {
        say(cp1251("след новата ера").view());
        return r.close_abbreviation(2, false), true;
    }
    // The publisher's note is the one phrase that also accepts "бележ"; the notes above know "б"
    // and "бел" alone. Its middle word "на" must be written out.
    const bool note = r.has(3) && (b || r.named(0, cp1251("бележ").view())) &&
                      nt_begins_with(r.after(0), '.') && r.word_is(1, cp1251("на").view());
    if (note && r.word_is(2, cp1251("издателството").view())) {
        say(cp1251("бележка на издателството").view());
        return r.take(2), true;
    }
    if (note && r.named(2, cp1251("изд").view())) {
        say(cp1251("бележка на издателството").view());
        return r.close_abbreviation(2, true), true;
    }
    if (r.has(3) && r.named_exactly(0, cp1251("м").view()) && r.word_is(1, cp1251("за").view())) {
        if (r.named(2, cp1251("дълж.").view())) {
            say(cp1251("мярка за дължина").view());
            return r.close_abbreviation(2, false), true;
        }
        if (r.word_is(2, cp1251("обем").view())) {
            say(cp1251("мярка за обем").view());
            return r.take(2), true;
        }
        if (r.word_is(2, cp1251("тежест").view())) {
            say(cp1251("мярка за тежест").view());
            return r.take(2), true;
        }
    }
    // The full stop after "пр" is required, and a blank must part it from "и", so that "и пр." is
    // read as a phrase while a "пр" without a dot goes on to the other rules.
    if (r.word_is(0, cp1251("и").view()) && begins_blank(r.S(1)) &&
        r.named_exactly(1, cp1251("пр").view()) &&
        nt_begins_with(r.after(1, cp1251("пр").view()), '.')) {
        say(cp1251("и прочие").view());
        return r.take(1, cp1251("пр").view()), true;
    }
    if (r.named(0, cp1251("събр").view()) &&
        nt_begins_with(r.after(0, cp1251("събр").view()), '.')) {
        for (const auto name : {cp1251<24>("съч."), cp1251<24>("съч"), cp1251<24>("съчинения")})
            if (r.named(1, name.view())) {
                say(cp1251("събрани съчинения").view());
                return r.take(1, name.view()), true;
            }
    }
    if (r.named(0, cp1251("т").view()) && nt_begins_with(r.after(0, cp1251("т").view()), '.')) {
        const std::string_view numeral = abbreviation_stem(r.W(1));
        // find_sorted needs gl_volume_numbers in the order of cmp_g; a table sorted otherwise
        // would miss entries. The numeral is looked up without its dot, and the value found stands
        // for both tokens, "т." included.
        const arl_rec* volume = find_sorted<cmp_g<arl_rec>>(numeral, gl_volume_numbers);
        // A hit in the table is not enough: the numeral must also be in Latin letters throughout,
        // so "т. II" qualifies, but digits or Cyrillic look-alikes do not.
        if (volume != nullptr && HasEnglishCharsOnly(numeral) != 0) {
            say(volume->value);
            return r.take(1, numeral), true;
        }
    }
    return false;
}

// ---- rule 2: abbreviations of two tokens and single ones ----

bool square_unit(new_text_run& r) {
    const bool lower = r.named_exactly(0, cp1251("кв.").view());
    const bool upper = r.named_exactly(0, cp1251("КВ.").view());
    if (!lower && !upper) return false;
    const std::string_view unit = r.W(1);
    const std::string_view stem = abbreviation_stem(unit);
    // The word before picks the grammatical number: after "на", "за", "един" or "1" the unit comes
    // from gl_square_units_one, after anything else, such as "25", from gl_square_units_many.
    const bool one =
        any_of(r.W(-1), {cp1251("на").view(), cp1251("за").view(), cp1251("един").view(), "1"}) &&
        r.has(-1);
    const auto& table = one ? gl_square_units_one : gl_square_units_many;
    // The abbreviations are compared exactly (capitals after "КВ."), the words without regard
    // to case.
    for (const arl_rec& row : table) {
        const std::string_view key = row.key;
        // The four abbreviations are the only keys of one or two letters.
        const bool abbreviation = key.size() <= 2;
        // Capitals are accepted just after "КВ.": with the key "м", "КВ. М" matches through
        // upper_key, while "кв. М" does not match that key.
        std::string upper_key;
        for (const char c : key) upper_key.push_back(upper_char(c));
        const bool hit =
            abbreviation ? (stem == key || (upper && stem == upper_key)) : equal_nocase(unit, key);
        if (!hit) continue;
        r.write(row.value);
        // Among the abbreviations, the metre followed by a full stop is finished by
        // close_abbreviation. In the other cases take gets exactly what matched: the stem for an
        // abbreviation, the whole token for a written-out word.
        const bool metre = stem == cp1251("м").view() || stem == cp1251("М").view();
        if (abbreviation && metre && nt_begins_with(r.after(1), '.'))
            r.close_abbreviation(1, false);
        else
            r.take(1, abbreviation ? stem : unit);
        return true;
    }
    return false;
}

// One abbreviation of two tokens and its reading. Both names must match, and the text replaces the
// pair as a whole.
struct pair_row {
    cp_literal<8> first;
    cp_literal<8> second;
    bool second_dotted;  // W+1 must be closed by a full stop
    cp_literal<40> text;
    // Passed on as the second argument of close_abbreviation; set for "така нататък" and for no
    // other row.
    bool force;
};

// Tried from top to bottom, the first fit wins. A row asks for the closing full stop in one of two
// ways: spelled in its second name ("г.", "ч.") or through second_dotted ("н", "е", "м", "к"). A
// new row needs one of them, or a plain two-letter sequence in running text would match.
constexpr pair_row PAIRS[] = {
    {cp1251<8>("т"), cp1251<8>("н"), true, cp1251<40>("така нататък"), true},
    {cp1251<8>("т"), cp1251<8>("е"), true, cp1251<40>("тоест"), false},
    {cp1251<8>("т"), cp1251<8>("г."), false, cp1251<40>("тази година"), false},
    {cp1251<8>("т"), cp1251<8>("м"), true, cp1251<40>("този месец"), false},
    {cp1251<8>("м"), cp1251<8>("г."), false, cp1251<40>("миналата година"), false},
    {cp1251<8>("т"), cp1251<8>("ч."), false, cp1251<40>("това число"), false},
    {cp1251<8>("мн"), cp1251<8>("ч."), false, cp1251<40>("множествено число"), false},
    {cp1251<8>("ед"), cp1251<8>("ч."), false, cp1251<40>("единствено число"), false},
    {cp1251<8>("н"), cp1251<8>("е"), true, cp1251<40>("новата ера"), false},
    {cp1251<8>("о"), cp1251<8>("к"), true, cp1251<40>("окей"), false},
};

// The coordinates: "зап", "изт", "сев." and "юж." before a longitude or a latitude.
bool coordinate(new_text_run& r) {
    static const struct {
        cp_literal<8> name;
        bool dot_or_blank;  // the separator after it may begin with a dot as well as a blank
        cp_literal<24> length;
        cp_literal<24> width;
    } rows[] = {
        {cp1251<8>("зап"), true, cp1251<24>("западна дължина"), cp1251<24>("западна ширина")},
        {cp1251<8>("изт"), true, cp1251<24>("източна дължина"), cp1251<24>("източна ширина")},
        {cp1251<8>("сев."), false, cp1251<24>("северна дължина"), cp1251<24>("северна ширина")},
        {cp1251<8>("сев"), false, cp1251<24>("северна дължина"), cp1251<24>("северна ширина")},
        {cp1251<8>("юж."), false, cp1251<24>("южна дължина"), cp1251<24>("южна ширина")},
        {cp1251<8>("юж"), false, cp1251<24>("южна дължина"), cp1251<24>("южна ширина")},
    };
    // A row that fits the name but not the separator is passed over, not final, because "сев." and
    // "сев" have rows of their own. With "зап" the dot may open the separator; the dotted names
    // want a blank next. Nothing is written until the second token has matched too.
    for (const auto& row : rows) {
        if (!r.named(0, row.name.view())) continue;
        const std::string sep = r.after(0, row.name.view());
        if (!(begins_blank(sep) || (row.dot_or_blank && nt_begins_with(sep, '.')))) continue;
        if (r.named(1, cp1251("дълж.").view())) {
            r.write(row.length.view());
            r.close_abbreviation(1, false);
            return true;
        }
        for (const auto w : {cp1251<24>("шир"), cp1251<24>("ширина"), cp1251<24>("ш")})
            if (r.named(1, w.view())) {
                r.write(row.width.view());
                r.take(1, w.view());
                return true;
            }
    }
    return false;
}

bool two_token(new_text_run& r) {
    if (!r.has(1)) return false;
    if (square_unit(r)) return true;
    for (const pair_row& row : PAIRS) {
        if (!r.named(0, row.first.view()) || !r.named(1, row.second.view())) continue;
        if (row.second_dotted && !nt_begins_with(r.after(1, row.second.view()), '.')) continue;
        r.write(row.text.view());
        r.close_abbreviation(1, row.force);
        return true;
    }
    const bool blank_after = begins_blank(r.after(0, r.W(0)));
    if (r.word_is(0, cp1251("и").view()) && blank_after) {
        // Here "и" and the abbreviation are handled together, starting from "и". A "т.н." without
        // "и" before it has another meaning and is left to single_abbreviation.
        if (r.named_exactly(1, cp1251("др.").view())) {
            r.write(cp1251("и други").view());
            return r.close_abbreviation(1, true), true;
        }
        if (r.named_exactly(1, cp1251("т.н.").view())) {
            r.write(cp1251("и така нататък").view());
            return r.close_abbreviation(1, true), true;
        }
    }
    // "пр. Хр." as well as "пр Хр.": the era reads the same with the dot of "пр".
    for (const auto& [name, text] : {std::pair{cp1251<8>("пр"), cp1251<24>("преди Христа")},
                                     std::pair{cp1251<8>("пр."), cp1251<24>("преди Христа")},
                                     std::pair{cp1251<8>("сл."), cp1251<24>("след Христа")}}) {
        if (r.named(0, name.view()) && begins_blank(r.after(0, name.view())) &&
            r.named(1, cp1251("Хр.").view())) {
            r.write(text.view());
            return r.close_abbreviation(1, false), true;
        }
    }
    if (coordinate(r)) return true;
    // The slash is what makes this a speed: "км/ч" is read as one phrase, whereas "км" and "ч"
    // parted by a mere blank fall through to the later rules.
    if (r.named(0, cp1251("км").view()) && r.S(1).find('/') != std::string_view::npos &&
        (r.named(1, cp1251("ч.").view()) || r.named(1, cp1251("ч").view()))) {
        r.write(cp1251("километра в час").view());
        return r.close_abbreviation(1, true), true;
    }
    if (r.named(0, cp1251("п").view()) && r.named(1, cp1251("п").view()) &&
        nt_begins_with(r.after(1, cp1251("п").view()), '.')) {
        r.write(cp1251("послепис").view());
        return r.take(1, cp1251("п").view()), true;
    }
    if (r.named_exactly(0, cp1251("Откр").view()) &&
        nt_begins_with(r.after(0, cp1251("Откр").view()), '.') && !r.W(1).empty() &&
        is_member(ascii_digit, r.W(1).front())) {
        r.write(cp1251("Откровение").view());
        // The separator goes out here without its first byte, the full stop already checked above,
        // and sep_written records that. "Откр. 3" gives "Откровение" and a blank; the number is
        // not taken, so it is still to be read by its own rules.
        r.write(std::string_view(r.after(0, cp1251("Откр").view())).substr(1));
        r.sep_written = true;
        return true;
    }
    if (r.named(0, cp1251("св.").view()) && r.named(1, cp1251("ап").view())) {
        r.write(cp1251("Свети апостол").view());
        std::string t = r.after(1, cp1251("ап").view());
        // The dot is optional here, hence the test before erasing: "св. ап. " and "св. ап " both
        // end in a single blank after "апостол".
        if (nt_begins_with(t, '.')) t.erase(0, 1);
        r.write(t);
        r.sep_written = true;
        return r.take(1), true;
    }
    return false;
}

// The single abbreviations of rule 2 that need no W+1 of their own.
bool single_abbreviation(new_text_run& r) {
    // The same reading as in two_token for the spelling without a blank, where both abbreviations
    // form one token; there is no second token to take.
    if (r.named(0, cp1251("св.ап").view())) {
        r.write(cp1251("Свети апостол").view());
        std::string t = r.after(0);
        if (nt_begins_with(t, '.')) t.erase(0, 1);
        r.write(t);
        r.sep_written = true;
        return true;
    }
    // Needs a word before it that is not "и", since "и т.н." means "and so on". At the very start
    // of the text the rule does not apply.
    if (r.has(1) && r.named(0, cp1251("т.н.").view()) && r.has(-1) &&
        !r.word_is(-1, cp1251("и").view())) {
        // The word after it is the one so called: it is read, not taken.
        r.write(cp1251("тъй нареченото").view());
        r.take(0, cp1251("т.н.").view());
        return true;
    }
    return false;
}

// ---- rules 3 to 5: a quoted letter and initials ----

bool quoted_letter(new_text_run& r) {
    // A one-byte token counts as quoted when an opening quote touches it on the left and a closing
    // one occurs anywhere in the next separator. Running ahead of the initial rules keeps a quoted
    // capital from being read as part of a name.
    const std::string_view w0 = r.W(0);
    if (w0.size() != 1 || r.s0.empty() || !is_member(ascii_left_quote, r.s0.back()) ||
        r.S(1).find_first_of("\x93\x94\xBB\x9B\"") == std::string_view::npos)
        return false;
    std::string spelled;
    mixed_to_bg(w0, spelled);
    // Without a spelling the rule declines before writing anything, and the token goes on to the
    // initials and the replacement list.
    if (spelled.empty()) return false;
    r.write(spelled);
    return true;
}

// The conditions shared by both initial rules. The token must not be empty, because its first byte
// is read; new_text_abbreviation relies on the same. "А." and "Ал." have the right shape, "Да." is
// stopped by never_initial, and a capital without a full stop by dot_closes.
bool initial_shape(const new_text_run& r) {
    const std::string_view w0 = r.W(0);
    return r.has(1) && short_token(w0) && is_member(ascii_cyrillic_upper, w0.front()) &&
           replacement_allows(r) && !line_or_dash(r.S(1)) && !never_initial(w0) && dot_closes(r, 0);
}

// Has to run before one_initial: in "Б. В." the second token is capitalised as well and could pass
// there for a surname.
bool two_initials(new_text_run& r) {
    const std::string_view w1 = r.W(1);
    if (!initial_shape(r) || !short_token(w1) || w1.find('-') != std::string_view::npos ||
        HasDigit(w1) != 0 || !dot_closes(r, 1))
        return false;
    r.write(letter_name(r.W(0)));
    r.write(" ");
    r.write(letter_name(w1));
    // With "`ъ" the second initial has lost its full stop, so it must be settled whether that stop
    // also ended a sentence. After a vowel letter_name kept the token as written and there is
    // nothing to decide.
    if (takes_schwa(w1)) {
        std::string t(r.S(2));
        if (nt_begins_with(t, '.')) t.erase(0, 1);
        if (begins_blank(t)) {
            const std::string_view next = r.W(2);
            // The stress mark would hide the case of the next word, so for "`аз" the byte after
            // the mark is examined.
            const bool lower_next = (!next.empty() && is_member(ascii_lower, next.front())) ||
                                    (next.size() > 1 && next.front() == '`' &&
                                     is_member(ascii_cyrillic_lower, next[1]));
            // A capitalised common word suggests a new sentence: a dot cut with the token is put
            // back, one in the separator is left alone. Otherwise a surname is expected and the
            // pause must go: for "В" and ". " just the blank is written and sep_written is set.
            if (!lower_next && capitalised_common_word(next)) {
                if (w1.ends_with('.')) r.write(".");
            } else if (!w1.ends_with('.')) {
                r.write(t);
                r.sep_written = true;
            }
        }
    }
    r.take(1);
    return true;
}

bool one_initial(new_text_run& r) {
    const std::string_view w1 = r.W(1);
    if (!initial_shape(r) || w1.find_first_of("-`'") != std::string_view::npos) return false;
    // A word of the main list must have a name's type; an unlisted one needs just a capital. So
    // "Б. Петров" becomes "Б`ъ Петров", while an initial before an ordinary listed word is left to
    // the rules below.
    const bool listed = list_holds(LIST_B_BULGARIAN, w1);
    if (!(listed ? name_like(w1) : cyrillic_upper_first(w1))) return false;
    r.write(letter_name(r.W(0)));
    r.write(" ");
    r.write(w1);
    r.take(1);
    return true;
}

// ---- rules 6 to 8: the replacement list and "с." ----

// "гл." before a chapter number.
bool chapter_number(new_text_run& r, std::string_view key) {
    // Exactly one plain blank is accepted; a line break or a second blank ends the rule. On false
    // nothing has been written, which lets replacement_list fall back to "гл`авен".
    if (r.after(0, key) != " ") return false;
    const std::string_view next = r.W(1);
    if (nt_all_digits(next) && nt_value_of(next) >= 1 && nt_value_of(next) <= 2999) {
        r.write(cp1251("глава").view());
        r.write(" ");
        r.write(cardinal(next));
        return r.take(1), true;
    }
    // Handled apart from the other Roman numerals: it is read as an ordinal, and the full stop is
    // written again as part of the phrase.
    if (r.named(1, "I.")) {
        r.write(cp1251("глава първа.").view());
        return r.take(1, "I."), true;
    }
    // The list turns the Roman numeral into the value that cardinal spells out; an entry with an
    // empty value counts as absent.
    if (const auto v = list_entry_value(LIST_B_AUDIO_REPLACE_ROMAN, next);
        r.has(1) && v && !v->empty()) {
        r.write(cp1251("глава").view());
        r.write(" ");
        r.write(cardinal(*v));
        return r.take(1), true;
    }
    return false;
}

bool year_before(const new_text_run& r) {
    if (!r.has(-1)) return false;
    const std::string_view w = r.W(-1);
    if (nt_all_digits(w)) return true;
    // Accepts a span or a suffixed year by the digits before the hyphen: "1912-1913" has it at
    // index 4 and passes. The limit allows at most four digits, so "30000-1", with index 5, fails.
    const std::size_t hyphen = w.find('-');
    return hyphen != std::string_view::npos && hyphen < 5 && nt_all_digits(w.substr(0, hyphen));
}

// The key W0 stands for in the replacement list: as cut, with the full stop after it, or without
// the one it kept; empty when the list holds none with a value.
std::string replacement_key(const new_text_run& r, std::string& value) {
    const std::string_view w0 = r.W(0);
    std::string dotted(w0);
    dotted += '.';
    const bool dot_follows = !w0.ends_with('.') && nt_begins_with(r.S(1), '.');
    // The order prefers the dotted form: "стр" followed by "." tries "стр." and then "стр"; a
    // token "стр." tries itself and then its stem. An empty candidate is skipped. The key is
    // returned as a string because the first candidate is a view of the local dotted.
    for (const std::string_view key :
         {dot_follows ? std::string_view(dotted) : std::string_view(), w0, abbreviation_stem(w0)}) {
        if (key.empty()) continue;
        const auto v = list_entry_value(LIST_B_AUDIO_REPLACE, key);
        if (v && !v->empty()) {
            value.assign(*v);
            return std::string(key);
        }
    }
    return {};
}

// A word of the main list whose full stop ends its line or the text ("един и същ.") ends a
// sentence there: it is that word, not the abbreviation the list spells out for it.
bool word_ending_a_line(const new_text_run& r, std::string_view key) {
    const std::string_view w0 = r.W(0);
    if (!key.ends_with('.') || !list_holds(LIST_B_BULGARIAN, abbreviation_stem(w0))) return false;
    if (!r.has(1)) return true;
    std::string_view tail = r.S(1);
    if (!w0.ends_with('.') && nt_begins_with(tail, '.')) tail.remove_prefix(1);
    while (!tail.empty() && is_blank(tail.front())) tail.remove_prefix(1);
    // With the dot and blanks removed, an exhausted separator means the end of the text just when
    // no word follows; otherwise its next byte must end the line. "същ" with ".\r" is thus a word,
    // "същ" with ". " and more text is not.
    return tail.empty() ? r.W(1).empty() : is_line_end(tail.front());
}

bool replacement_list(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    // These single letters never take the list's reading, in either case: "с" is decided by
    // letter_s afterwards, the other two are copied as they stand.
    if (any_of(abbreviation_stem(w0), {cp1251("в").view(), cp1251("с").view(), cp1251("й").view()}))
        return false;
    std::string value;
    const std::string key = replacement_key(r, value);
    // "Хил." and "Кап." are refused in exactly this spelling, "хр." in any case. All refusals come
    // before the first write, so the caller can still copy the token.
    if (key.empty() || key == cp1251("Хил.").view() || key == cp1251("Кап.").view() ||
        equal_nocase(key, cp1251("хр.").view()) || word_ending_a_line(r, key))
        return false;
    r.take(0, key);
    const std::string after = r.after(0, key);
    // "гр." means the Greek language just inside a bracket that it opens, as in "(гр.)" or "(гр.
    // \x97 ...". Everywhere else it gets the value from the list through the last branch.
    if (equal_nocase(key, cp1251("гр.").view()) && r.has(1) &&
        (nt_begins_with(after, ')') || after.find(SPACED_DASH) != std::string_view::npos ||
         after.find(NBSP_DASH) != std::string_view::npos) &&
        !r.s0.empty() && r.s0.back() == '(') {
        r.write(cp1251("гръцки").view());
    } else if (equal_nocase(key, cp1251("см").view())) {
        // A digit at the end of the word before makes it a measure: "25 см" gives "сантиметра".
        // Otherwise the two letters are spelled out.
        const std::string_view before = r.W(-1);
        r.write(r.has(-1) && !before.empty() && is_member(ascii_digit, before.back())
                    ? cp1251("сантиметра").view()
                    : cp1251("с`ъм'ъ").view());
    } else if (equal_nocase(key, cp1251("г").view()) || equal_nocase(key, cp1251("г.").view())) {
        // After a year, such as "1912 г.", it is the word for year; elsewhere it is read as the
        // letter, with or without its dot.
        r.write(year_before(r) ? cp1251("година").view() : cp1251("Г`ъ").view());
    } else if (equal_nocase(key, cp1251("гл.").view())) {
        if (!chapter_number(r, key)) r.write(cp1251("гл`авен").view());
    } else {
        r.write(capitalize_suggestion(w0, value));
    }
    return true;
}

void letter_s(new_text_run& r) {
    const std::string after = r.after(0, cp1251("с").view());
    // Just a full stop and a single blank make "с" an abbreviation. With anything else after it,
    // it is written unchanged, since it is also a common preposition.
    if (!(after.size() >= 2 && after[0] == '.' && is_blank(after[1])) || after.size() > 2) {
        r.write(r.W(0));
        return;
    }
    const std::string_view next = r.W(1);
    // Numbers come first: "с. 45" is a page, within the same bounds 1 to 2999 as the chapters.
    if (nt_all_digits(next) && nt_value_of(next) >= 1 && nt_value_of(next) <= 2999) {
        r.write(cp1251("страница").view());
        r.write(" ");
        r.write(cardinal(next));
        return r.take(1);
    }
    const auto village = [&] {
        r.write(cp1251("село ").view());
        r.write(next);
        r.take(1);
    };
    if (r.has(1) && TypeHas(next, ROW_ALLTOWNS) != 0) return village();
    // Villages missing from the types are recognised by the two words before, as in "родом от с.
    // ...". The next word must then also be Cyrillic and capitalised, because nothing else vouches
    // for it being a name.
    const bool from =
        r.has(-2) &&
        ((r.word_is(-2, cp1251("родом").view()) && r.word_is(-1, cp1251("от").view())) ||
         (r.word_is(-2, cp1251("роден").view()) && r.word_is(-1, cp1251("в").view())) ||
         (r.word_is(-2, cp1251("близо").view()) && r.word_is(-1, cp1251("до").view())));
    if (from && !next.empty() && IsCyrrilicOnlyHyp(next) != 0 &&
        is_member(ascii_cyrillic_upper, next.front()))
        return village();
    // Neither a page nor a village: the letter is read as "съ", and the next token stays for its
    // own turn.
    r.write(cp1251("съ").view());
    r.take(0, cp1251("с").view());
}

}  // namespace

// Tries the rules in order until one succeeds. A rule that returns false has written nothing, and
// any new rule must keep to that, or the token would be spoken twice. Longer phrases stand first,
// since the later rules would claim their first token alone.
void new_text_abbreviation(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    // W0 must not be empty, as its first byte is read here. Tokens that contain a digit, or begin
    // with neither a Cyrillic letter nor a stress mark, are copied.
    if (!(is_member(ascii_cyrillic, w0.front()) || w0.front() == '`') || HasDigit(w0) != 0) {
        r.write(w0);
        return;
    }
    if (phrase_rules(r) || two_token(r) || single_abbreviation(r) || quoted_letter(r) ||
        two_initials(r) || one_initial(r) || replacement_list(r))
        return;
    // replacement_list always declines this letter, which is how it gets here. The comparison is
    // exact, so a capital "С." is copied instead.
    if (abbreviation_stem(w0) == cp1251("с").view())
        letter_s(r);
    else
        r.write(w0);
}
