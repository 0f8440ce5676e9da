// SPDX-License-Identifier: GPL-2.0-or-later
// speech/read_words.cpp: Bulgarian words read aloud: recorded phrases, particles and clitics with
// their unstressed or stressed piece, ordinary words and the words that have no recording.
#include "speech/read_words.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "speech/abbreviation_dot.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "speech/pauses.h"
#include "speech/pieces.h"
#include "speech/token_walk.h"

namespace read_rules_detail {

// Turns one Bulgarian word into recorded pieces, with a rule_window supplying the word, its
// neighbours and the separators between them. The phrase and clitic rules return true once they
// have read the word, while collecting a preposition pair only files it and reads nothing.
// read_ordinary_word gives no such answer and so suits the last place: it falls from preferences
// through recordings, the folder and changed endings to the unrecorded readers. Those try
// comparatives, hyphens and get_two_parts before syllables. The log of missing words is passed
// along and may be null.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    return out;
}

// The empty text is ruled out here, so a caller may take true to mean at least one digit.
bool all_digits(std::string_view s) { return !s.empty() && IsDigitsOnlyStrict(s) == 1; }

namespace {

bool is_mark(char c) { return c == STRESS_MARK || c == '\''; }

// One leading mark is looked through, so "`а" is judged by its second character. A mark standing
// alone, or two marks in a row, gives false.
bool starts_in(std::string_view w, const ascii_letters_array& set) {
    if (w.empty()) return false;
    if (is_member(set, w[0])) return true;
    return is_mark(w[0]) && w.size() > 1 && is_member(set, w[1]);
}

}  // namespace

bool starts_lower_cyrillic(std::string_view w) { return starts_in(w, ascii_cyrillic_lower); }
bool starts_upper_cyrillic(std::string_view w) { return starts_in(w, ascii_cyrillic_upper); }
// Unlike the two tests above, a leading mark is enough here: what follows it is not looked at.
bool starts_cyrillic_or_mark(std::string_view w) {
    return !w.empty() && (is_member(ascii_cyrillic, w[0]) || is_mark(w[0]));
}

std::string without_marks(std::string_view w) {
    std::string out;
    for (const char c : w)
        if (!is_mark(c)) out.push_back(c);
    return out;
}

// Runs of blanks give empty items, which are skipped: in "a  b" the first turn reads "a" and moves
// to 2, the second finds a blank right there and reads nothing, the third reads "b" from 3.
void read_items(std::string_view value, std::FILE* missing) {
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t blank = value.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? value.size() : blank;
        if (end > at) read_8(value.substr(at, end - at), 1, missing);
        at = end + 1;
    }
}

// An absent key and an entry without a value look the same to the caller. Code that must tell them
// apart, as the preference step of read_ordinary_word does, calls list_entry_value itself.
std::string_view value_of(int list, std::string_view key) {
    if (key.empty()) return {};
    return list_entry_value(list, key).value_or(std::string_view{});
}

bool rule_window::is(std::ptrdiff_t k, std::string_view name) const {
    return has(k) && abbreviation_is(lowered(word(k)), sep(k + 1), name);
}

bool rule_window::dot_after(std::ptrdiff_t k) const {
    return has(k) && abbreviation_has_dot(word(k), sep(k + 1));
}

bool rule_window::is_exactly(std::ptrdiff_t k, std::string_view name) const {
    return has(k) && equal_nocase(word(k), name);
}

// Past the walk's end word(k) is empty, which is not lower case, so the pause is read there too.
void rule_window::pause_unless_lower(std::ptrdiff_t k) const {
    if (!starts_lower_cyrillic(word(k))) read_8_silence_057();
}

namespace {

// A recorded phrase holds at most this many words after its first.
constexpr std::ptrdiff_t PHRASE_FOLLOWERS_MAX = 4;
// Words longer than this take no part in a phrase or a split.
constexpr std::size_t PHRASE_WORD_MAX = 127;
// This limit is exclusive, unlike the two maximums around it: a part may have up to 127
// characters.
constexpr std::size_t SPLIT_PART_LIMIT = 128;
// Words this short are not split: too many of them glue by chance.
constexpr std::size_t SPLIT_MIN_WORD = 9;
// Inclusive: a part of exactly 3 characters still counts as short and ends the search.
constexpr std::size_t SHORT_PART = 3;
// The ending substitutions look at words of at most this many characters.
constexpr std::size_t ENDING_WORD_MAX = 31;
// The collector slots of the preposition pairs: with a movable stress of the next word, and not.
constexpr int PAIRS_MOVABLE = 96;
constexpr int PAIRS_FIXED = 97;

constexpr char PHRASE_JOIN = '_';

// The key is looked up as given, so a variant needs its leading digit, as in "4" plus the word.
bool recorded(std::string_view key) { return find_listed(LIST_B_ENGLISH_AO82, key) != nullptr; }

// A separator that begins with a blank and holds no dash standing between blanks.
bool blank_before_word(std::string_view s) {
    // The loop starts at 1 and stops one short of the end so that both neighbours of the dash
    // exist. A blank, dash, blank separator gives false, while a dash that closes the separator
    // does not count. Both neighbours must be the same kind of blank.
    if (s.empty() || s[0] != ' ') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == EM_DASH && ((s[i - 1] == ' ' && s[i + 1] == ' ') ||
                                (s[i - 1] == NO_BREAK_SPACE && s[i + 1] == NO_BREAK_SPACE)))
            return false;
    return true;
}

// Looser than blank_before_word: a dash between blanks after the first blank still passes.
bool blank_first(std::string_view s) { return !s.empty() && s[0] == ' '; }

bool opens_clause(const rule_window& w, std::ptrdiff_t k) {
    const conjunction_flags f = find_conjunction_flags(w.pos(k), false);
    return f.clause_i || f.clitic_i || f.clitic_ili;
}

}  // namespace

// Works in three steps: count the words that could follow, shorten that run at a forbidden pair,
// then try keys from the longest down. With two followers B and C after A, "5A_B_C" is tried
// before "5A_B", so a short phrase never hides a longer one. A word without followers is never a
// phrase.
bool read_phrase(const rule_window& w, word_reading& out) {
    std::ptrdiff_t count = 0;
    while (count < PHRASE_FOLLOWERS_MAX) {
        const std::ptrdiff_t k = count + 1;
        const std::string_view word = w.word(k);
        const std::string_view sep = w.sep(k);
        // The emptiness test must come before word[0] is read. A follower that begins with a
        // stress mark ends the run, since only a letter is accepted here.
        if (!w.has(k) || word.empty() || word.size() > PHRASE_WORD_MAX ||
            (sep != " " && sep != "_") || !is_member(ascii_cyrillic, word[0]) || opens_clause(w, k))
            break;
        ++count;
    }
    // A pair from the skip table may not stand inside a phrase, but the words before it still may
    // form one: with four followers and a forbidden pair of words 2 and 3, k is 3 and count drops
    // to 2. A forbidden first pair leaves 0 and no phrase. The pairs are compared in lower case,
    // so the table entries have to be lower case.
    for (std::ptrdiff_t k = 1; k <= count; ++k) {
        const std::string pair = lowered(w.word(k - 1)) + PHRASE_JOIN + lowered(w.word(k));
        if (in_fixed(gl_fixed_conc_skip, pair)) {
            count = k - 1;
            break;
        }
    }
    for (std::ptrdiff_t length = count; length >= 1; --length) {
        std::string key = "5" + std::string(w.word(0));
        for (std::ptrdiff_t k = 1; k <= length; ++k) {
            key += PHRASE_JOIN;
            key += w.word(k);
        }
        // The replacement list is asked before the recording of the same key, so an entry there
        // overrides the recorded phrase.
        const std::string_view value = value_of(LIST_B_AUDIO_REPLACE, key);
        if (!value.empty()) {
            read_items(value, w.missing);
        } else if (read_8(key, 1, w.missing) == 1) {
            // Only a phrase read under its own key is logged; one read through the replacement
            // list is not.
            if (w.phrases != nullptr) std::fprintf(w.phrases, "%s\r\n", key.c_str());
        } else {
            continue;
        }
        // The current word is not counted: a phrase of three words gives 2.
        out.consumed = length;
        return true;
    }
    return false;
}

// Files "в" or "с" with the next word under a key such as "в_града", for long readings only. The
// separator must be exactly one blank, so a pair parted by punctuation is left out.
void collect_preposition_pair(const rule_window& w) {
    static constexpr auto V = cp1251("в");
    static constexpr auto S = cp1251("с");
    static constexpr auto LAST = cp1251("последен");
    if (!w.long_reading || !w.has(1) || w.sep(1) != " ") return;
    if (!w.is_exactly(0, V.view()) && !w.is_exactly(0, S.view())) return;
    const std::string_view next = w.word(1);
    const std::string key = std::string(w.word(0)) + PHRASE_JOIN + std::string(next);
    // A pair that either list already holds is not collected again.
    if (list_holds(LIST_B_ENGLISH_AO3, key) || list_holds(LIST_B_ENGLISH_AO7, key)) return;
    // A next word listed as movable still counts as fixed when the skip list has it, except
    // "последен". If that word is in both the bulk and the skip list, fixed is false and the pair
    // goes to slot 96. A stress mark in the next word also sends the pair to 96, whatever the
    // lists say.
    const bool movable = list_holds(LIST_B_S3_BULK, next) || list_holds(LIST_B_S3_MANUAL, next);
    const bool fixed =
        !movable || (list_holds(LIST_B_S3_SKIP, next) && !equal_nocase(next, LAST.view()));
    PutInG4(!has_mark(next) && fixed ? PAIRS_FIXED : PAIRS_MOVABLE, key);
}

namespace {

struct clitic_piece {
    cp_literal<8> word;
    cp_literal<8> piece;
};

// The pieces cannot be built by putting "1" before the word: "е" takes "3е", "ще" has no digit,
// and "й" and "са" are spelled differently as "1и" and "1съ".
constexpr clitic_piece AFTER_NE[] = {
    {cp1251<8>("се"), cp1251<8>("1се")}, {cp1251<8>("те"), cp1251<8>("1те")},
    {cp1251<8>("си"), cp1251<8>("1си")}, {cp1251<8>("ти"), cp1251<8>("1ти")},
    {cp1251<8>("ми"), cp1251<8>("1ми")}, {cp1251<8>("я"), cp1251<8>("1я")},
    {cp1251<8>("ме"), cp1251<8>("1ме")}, {cp1251<8>("й"), cp1251<8>("1и")},
    {cp1251<8>("му"), cp1251<8>("1му")}, {cp1251<8>("съм"), cp1251<8>("1съм")},
    {cp1251<8>("го"), cp1251<8>("1го")}, {cp1251<8>("е"), cp1251<8>("3е")},
    {cp1251<8>("ви"), cp1251<8>("1ви")}, {cp1251<8>("сме"), cp1251<8>("1сме")},
    {cp1251<8>("ни"), cp1251<8>("1ни")}, {cp1251<8>("сте"), cp1251<8>("1сте")},
    {cp1251<8>("ги"), cp1251<8>("1ги")}, {cp1251<8>("са"), cp1251<8>("1съ")},
    {cp1251<8>("им"), cp1251<8>("1им")}, {cp1251<8>("ще"), cp1251<8>("ще")},
};

// The words after which "не" keeps its own stress although they may be verb forms.
constexpr std::array NE_STRESSED_BEFORE = {
    cp1251<16>("гл`авен"), cp1251<16>("гол`еми"), cp1251<16>("л`ети"),   cp1251<16>("л`етите"),
    cp1251<16>("преди"),   cp1251<16>("пар`и"),   cp1251<16>("тв`ърди"), cp1251<16>("тв`ърдите")};

// Tells whether "не" leans on the next word. That word must have a verb type or be absent from the
// main list, and must not carry a comparative prefix, which shows as po_nai returning a shorter
// text. The exceptions are compared with their marks: "л`ети" keeps "не" stressed, while "лети"
// does not match. "големи" is tested without marks, so it is an exception wherever its mark
// stands.
bool ne_unstressed_before(std::string_view next) {
    static constexpr auto BIG = cp1251("големи");
    const std::string plain = without_marks(next);
    const bool verb_or_unknown =
        TypeDoesNotHaveAscii(plain, ascii_verb) == 0 || !list_holds(LIST_B_BULGARIAN, plain);
    if (!verb_or_unknown || po_nai(next).size() != next.size()) return false;
    for (const auto& word : NE_STRESSED_BEFORE)
        if (equal_nocase(next, word.view())) return false;
    return !equal_nocase(plain, BIG.view());
}

}  // namespace

// Each piece here is named exactly and read without a search, so the chosen stress is kept. False
// means nothing was read and the word is still to be handled by a later rule.
bool read_particle_or_clitic(const rule_window& w) {
    static constexpr auto DA = cp1251("да");
    static constexpr auto NE = cp1251("не");
    static constexpr auto NE_UNSTRESSED = cp1251("н'е");
    static constexpr auto NE_STRESSED = cp1251("н`е");
    static constexpr auto A = cp1251("а");
    static constexpr auto NA = cp1251("на");
    static constexpr auto ILI = cp1251("или");
    static constexpr auto ALA = cp1251("ала");
    static constexpr auto POD = cp1251("п'од");
    const auto say = [](std::string_view piece) {
        read_8_no_search(piece, 1);
        return true;
    };
    const std::string_view s1 = w.sep(1);
    // With no word after it, or with a dash between blanks, "да" is left to the later rules; the
    // same holds for "не" below. "а" and "на" need only a separator that starts with a blank.
    if (w.is_exactly(0, DA.view()) && w.has(1) && blank_before_word(s1))
        return say(cp1251("д'а").view());
    if (w.is_exactly(0, NE.view()) && w.has(1) && blank_before_word(s1))
        return say(ne_unstressed_before(w.word(1)) ? NE_UNSTRESSED.view() : NE_STRESSED.view());
    if (w.is_exactly(0, A.view()) && w.has(1) && blank_first(s1)) return say(cp1251("'а").view());
    if (w.is_exactly(0, NA.view()) && w.has(1) && blank_first(s1)) return say(cp1251("н'а").view());
    if (w.is_exactly(0, ILI.view())) return say(ILI.view());
    if (w.is_exactly(0, ALA.view())) return say(ALA.view());
    // POD carries the mark, so only "п'од" written that way matches; a plain "под" passes on to
    // the later rules.
    if (w.is_exactly(0, POD.view())) return say(cp1251("п'от").view());
    const std::string_view previous = w.previous();
    // This looks at how the previous word is written, not at the piece read for it: "не" and "н'е"
    // qualify, a written "н`е" does not. At the walk's first record the previous word is empty and
    // nothing matches.
    if (equal_nocase(previous, NE.view()) || equal_nocase(previous, NE_UNSTRESSED.view()))
        for (const clitic_piece& c : AFTER_NE)
            if (w.is_exactly(0, c.word.view())) return say(c.piece.view());
    return false;
}

namespace {

struct ending_change {
    std::size_t min_size;
    cp_literal<8> ending;
    cp_literal<8> becomes;
    const char16_t* box;  // shown with the word, or none
};

// Sizes count Windows-1251 characters, marks included. Each min_size leaves at least two
// characters before the ending, for example 4 for the two characters of "`я"; keep that when
// adding a row.
const ending_change ENDING_CHANGES[] = {
    {4, cp1251<8>("`я"), cp1251<8>("я"), nullptr},
    {4, cp1251<8>("`а"), cp1251<8>("а"), nullptr},
    {5, cp1251<8>("`ят"), cp1251<8>("ят"), nullptr},
    {5, cp1251<8>("`ът"), cp1251<8>("АТ"), nullptr},
    {5, cp1251<8>("й`ъ"), cp1251<8>("я"), u"|%s|"},
    {5, cp1251<8>("'ъ"), cp1251<8>("а"), u"2|%s|"},
    {6, cp1251<8>("й`ът"), cp1251<8>("ят"), u"3|%s|"},
    {5, cp1251<8>("'ът"), cp1251<8>("АТ"), u"4|%s|"},
};

// Only the first "%s" is replaced, as plain text and not by printf, so a percent sign in the word
// does no harm.
void box_with_word(std::u16string_view format, std::string_view word) {
    std::u16string text(format);
    const std::size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, cp1251_to_utf16(word));
    oops_box(nullptr, text);
}

// The word with its ending changed to one that may be recorded, or empty when none applies.
std::string changed_ending(std::string_view word) {
    for (const ending_change& c : ENDING_CHANGES) {
        const std::string_view ending = c.ending.view();
        if (word.size() < c.min_size || !ends_with_nocase(word, ending)) continue;
        if (c.box != nullptr) box_with_word(c.box, word);
        // The ending is cut off and its substitute put on: "земл`я" has 6 characters, loses the
        // last 2 and becomes "земля".
        return std::string(word.substr(0, word.size() - ending.size())) +
               std::string(c.becomes.view());
    }
    return {};
}

void read_part(std::string_view part, std::FILE* missing) {
    if (IsCyrrilicOnlyStrict(part) == 1)
        read_8(part, 1, missing);
    else
        read_8_complex(part, 1, missing);
}

// Logs the word, then reads it. A word in the manual list gets no line in the log, and one in the
// bulk list gets the longer heading for movable stress. The reading happens even when nothing is
// logged.
void read_unrecorded_for_good(const rule_window& w, std::string_view word) {
    if (!list_holds(LIST_B_S3_MANUAL, word) && w.missing != nullptr) {
        static constexpr auto MOVABLE =
            cp1251("- - - дума с подвижно у-е, липсваща в prefer (чете се на срички): ");
        static constexpr auto MISSING = cp1251("липсва дума: ");
        const std::string_view head =
            list_holds(LIST_B_S3_BULK, word) ? MOVABLE.view() : MISSING.view();
        // The precisions are needed because a string_view need not end in a zero byte.
        std::fprintf(w.missing, "%.*s%.*s\r\n", static_cast<int>(head.size()), head.data(),
                     static_cast<int>(word.size()), word.data());
    }
    if (IsCyrrilicOnlyStrict(word) == 1)
        read_sylables8(word, w.missing);
    else
        read_8_complex(word, 1, w.missing);
}

// Takes the word apart where it can: a comparative prefix first, then a hyphen, then two glued
// words. Only a word that none of these handles reaches the log line and the syllables of
// read_unrecorded_for_good.
void read_unrecorded(const rule_window& w, std::string_view word) {
    static constexpr auto NAI = cp1251("най-");
    static constexpr auto SAY_NAI = cp1251("1най");
    static constexpr auto SAY_PO = cp1251("1по");
    static constexpr auto FIGURATIVE = cp1251("образно");
    const std::string_view rest = po_nai(word);
    if (rest.size() != word.size()) {
        // po_nai has already found a prefix, so a word that does not begin with "най-" is taken to
        // have the other one.
        const bool nai = word.size() >= NAI.view().size() &&
                         equal_nocase(word.substr(0, NAI.view().size()), NAI.view());
        read_8(nai ? SAY_NAI.view() : SAY_PO.view(), 1, w.missing);
        read_part(rest, w.missing);
        return;
    }
    // Only the first hyphen divides the word: "а-б-в" gives "а" and "б-в". A word ending in
    // "-образно" stays whole, and since it has a hyphen it skips the split into glued words as
    // well.
    if (const std::size_t hyphen = word.find('-'); hyphen != std::string_view::npos) {
        const std::string_view after = word.substr(hyphen + 1);
        if (!equal_nocase(after, FIGURATIVE.view())) {
            read_part(word.substr(0, hyphen), w.missing);
            read_part(after, w.missing);
            return;
        }
    } else if (word.size() >= SPLIT_MIN_WORD && !list_holds(LIST_B_BULGARIAN, word)) {
        // A word in the main list does not get here even without a recording, so it is logged as
        // missing instead of being read as two other words.
        std::string first;
        std::string second;
        if (get_two_parts(word, first, second)) {
            read_8(first, 1, w.missing);
            read_8(second, 1, w.missing);
            return;
        }
    }
    read_unrecorded_for_good(w, word);
}

}  // namespace

// The first step that finds a piece ends the reading, so the order decides which recording wins.
void read_ordinary_word(const rule_window& w) {
    static constexpr auto E = cp1251("е");
    static constexpr auto SHTE = cp1251("ще");
    static constexpr auto LI = cp1251("ли");
    static constexpr auto DA = cp1251("да");
    const std::string_view word = w.word(0);
    const std::string_view s1 = w.sep(1);
    if (w.is_exactly(0, E.view()) && w.has(1) && blank_first(s1)) {
        read_8_no_search(cp1251("'е").view(), 1);
        return;
    }
    if (w.is_exactly(0, SHTE.view()) && w.has(1) && blank_first(s1)) {
        // Before "ли" or "да" the particle is stressed: "ще ли" takes "щ`е", "ще дойде" takes
        // "щ'е".
        const bool stressed = w.is_exactly(1, LI.view()) || w.is_exactly(1, DA.view());
        read_8_no_search(stressed ? cp1251("щ`е").view() : cp1251("щ'е").view(), 1);
        return;
    }
    // An entry present but without a value must be told from no entry: it shows a box and the word
    // stays unread, with no later step tried.
    if (const auto preferred = list_entry_value(LIST_B_S3_PREFER, word)) {
        if (preferred->empty()) {
            oops_box(nullptr, u"Pref comment missing!");
            return;
        }
        // The box is only a notice; the unmarked preference is still read below.
        if (!has_mark(*preferred) && !in_fixed(gl_fixed_drop_stress, *preferred))
            box_with_word(u"Missing stress in preference: %s", word);
        read_8(*preferred, 1, w.missing);
        return;
    }
    if (word.find('.') != std::string_view::npos) {
        if (const std::string_view value = value_of(LIST_B_AUDIO_REPLACE, word); !value.empty()) {
            read_items(value, w.missing);
            return;
        }
    }
    // The skip list lets a movable word use its plain recording. Without that, a listed word is
    // read only as its "4" variant, even when the plain one is recorded, because the plain one may
    // have the wrong stress here. A listed word in the skip list with no plain recording also
    // tries the variant.
    const bool listed_movable =
        list_holds(LIST_B_S3_BULK, word) || list_holds(LIST_B_S3_MANUAL, word);
    const bool movable = listed_movable && !list_holds(LIST_B_S3_SKIP, word);
    if (!movable && recorded(word)) {
        read_8_no_search(word, 1);
        return;
    }
    if (listed_movable) {
        const std::string variant = "4" + std::string(word);
        if (recorded(variant))
            read_8_no_search(variant, 1);
        else
            read_unrecorded(w, word);
        // Listed words end here, so neither the folder nor the changed endings are tried for them.
        return;
    }
    if (read_8_from_folder(word) == 1) return;
    if (word.size() <= ENDING_WORD_MAX) {
        const std::string changed = changed_ending(word);
        // A changed form counts only if it is recorded; otherwise the word goes on below as it was
        // written.
        if (!changed.empty() && recorded(changed)) {
            read_8_no_search(changed, 1);
            return;
        }
    }
    read_unrecorded(w, word);
}

}  // namespace read_rules_detail

namespace {

using read_rules_detail::recorded;

bool vowel10(char c) { return is_member(ascii_cyrillic_vowel10, c); }

// Whether the split before word[i] falls inside a vowel pair one syllable holds.
bool inside_vowel_pair(std::string_view word, std::size_t i) {
    // The caller must keep i from 1 to the word's last index, as both characters beside the split
    // are read.
    const char a = word[i - 1];
    const char b = word[i];
    if (!vowel10(a) || !vowel10(b)) return false;
    const std::string_view three = word.substr(i - 1, 3);
    const std::string_view two = word.substr(i - 1, 2);
    static constexpr auto SOFT = cp1251("ь");
    static constexpr auto SHORT_I = cp1251("й");
    const char soft = SOFT.view()[0];
    const char short_i = SHORT_I.view()[0];
    if (a == soft) return true;
    // A split before "й" is refused, except in "ийо", where "й" may open the second part. Near the
    // word's end substr returns fewer characters, so a final "ий" does not equal "ийо" and is
    // refused.
    if (b == short_i && three != cp1251("ийо").view()) return true;
    if (three == cp1251("уай").view() || three == cp1251("уей").view()) return true;
    if (i == 1 &&
        (two == cp1251("йо").view() || two == cp1251("йе").view() || two == cp1251("йъ").view()))
        return true;
    if (i > 1 && word[i - 2] == '-' && two == cp1251("йо").view()) return true;
    // Here "й" stands between a consonant and a vowel; i > 1 guards the look two characters back.
    return i > 1 && !vowel10(word[i - 2]) && a == short_i;
}

// Consonant-only parts are refused even if listed and recorded, so a single "в" or "с" cannot be
// split off a word.
bool known_recorded(std::string_view part) {
    return cyrillic_conson_only(part) != 1 && list_holds(LIST_B_BULGARIAN, part) && recorded(part);
}

}  // namespace

// Tries the shortest first part first and takes the first pair that passes, not the best balanced
// one.
bool get_two_parts(std::string_view word, std::string& first, std::string& second) {
    using read_rules_detail::SHORT_PART;
    using read_rules_detail::SPLIT_PART_LIMIT;
    // The outputs are cleared before word is read, so word must not be a view into either of them.
    first.clear();
    second.clear();
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (inside_vowel_pair(word, i)) continue;
        const std::string_view head = word.substr(0, i);
        const std::string_view tail = word.substr(i);
        if (!known_recorded(head)) continue;
        // This ends the search instead of moving on: if "на" is listed and recorded, a word that
        // begins with it stops at i = 2, whatever longer first parts it has.
        if (head.size() <= SHORT_PART) return false;
        if (!known_recorded(tail)) continue;
        // Second parts only get shorter as i grows, so no later split could pass this test.
        if (tail.size() <= SHORT_PART) return false;
        if (head.size() < SPLIT_PART_LIMIT && tail.size() < SPLIT_PART_LIMIT) {
            first = head;
            second = tail;
            return true;
        }
    }
    return false;
}
