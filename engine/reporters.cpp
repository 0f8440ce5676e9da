// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/reporters.h"

#include <array>
#include <string>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

namespace {

using std::string_view;

// The em dash as the suggestions write it, with its blanks.
constexpr string_view SPACED_EM_DASH = " \x97 ";
// A subtitle block's time line: "start --> end".
constexpr string_view TIME_ARROW = " --> ";
// Between a subtitle block's mark and its first word: the line ends of the number and the time.
constexpr int SUBTITLE_BLOCK_CRS = 2;

// The quotes and brackets that may stand between a dash and its word.
constexpr string_view QUOTES_AND_BRACKETS = "\"\xAB\xBB{}()[]\x84\x91\x92\x93\x94";

bool is_quote_or_bracket(char c) { return QUOTES_AND_BRACKETS.find(c) != string_view::npos; }
bool begins_lower(string_view w) { return !w.empty() && is_member(ascii_lower, w.front()); }
bool ends_upper(string_view w) { return !w.empty() && is_member(ascii_upper, w.back()); }
bool has_cr(string_view s) { return s.find('\r') != string_view::npos; }

std::string upper_first(string_view w) {
    std::string s(w);
    // The cast to unsigned char is needed because Cyrillic letters lie above 0x7F in Windows-1251
    // and would be negative where char is signed.
    if (!s.empty()) s[0] = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(s[0])));
    return s;
}

// The word before the current one, or nullptr for the first token.
const sen_rec* previous(const reporter_context& ctx, const sen_rec* r) {
    return r > ctx.first ? r - 1 : nullptr;
}

// Looks only at the last letter, so an initial and an abbreviation in capitals both count: the
// full stop after them need not end a sentence. False for the first token, which has no word
// before it.
bool previous_ends_upper(const reporter_context& ctx, const sen_rec* r) {
    const sen_rec* p = previous(ctx, r);
    return p != nullptr && ends_upper(p->word);
}

// The frame every reporter shares: the label before the first fault, one line per fault, the
// hit underlined in the checked text, an empty line after the last.
class Faults {
public:
    Faults(reporter_context& ctx, std::u16string_view label) : ctx_(ctx), report_(ctx.out, label) {}
    // Closing in the destructor gives the empty line however the reporter is left, and close()
    // writes none if no fault was added.
    ~Faults() { report_.close(); }
    // A copy would carry its own closed flag and write a second empty line when destroyed.
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

    // Writes the fault to ctx.out and leaves its position and the two lengths in the context,
    // where each new fault overwrites the last. The range from..to belongs to the checked text in
    // ctx.src, not to the report.
    void add(string_view hit, string_view suggestion, std::int32_t from, std::int32_t to) {
        ctx_.insert_at = report_.finding(hit, suggestion, COLOUR_FOUND, COLOUR_SUGGESTION);
        ctx_.hit_length = pane_units(hit);
        ctx_.suggestion_length = pane_units(suggestion);
        if (gl_TEXT_COLORING != 0 && colours_source(ctx_.source))
            colour_report_range(ctx_.src, from, to, COLOUR_FOUND, Effect::underline);
    }

private:
    reporter_context& ctx_;
    CategoryReport report_;
};

// "в пр.Хр." and its kin: a small letter that starts no sentence.
bool is_era(string_view w) {
    // Converted once, on first use, because the words in the records are Windows-1251 while the
    // source text is UTF-8.
    static const std::array<std::string, 4> eras = {
        utf8_to_cp1251("пр.Хр."), utf8_to_cp1251("сл.Хр."), utf8_to_cp1251("пр.н.е."),
        utf8_to_cp1251("сл.н.е.")};
    for (const std::string& e : eras)
        if (equal_nocase(w, e)) return true;
    return false;
}

const std::string& letter_v() {
    static const std::string v = utf8_to_cp1251("в");
    return v;
}

// "XV в. начало": a century, the abbreviation "в." after a Roman numeral ("II-XV" too).
bool century_after_roman(const reporter_context& ctx, const sen_rec* r) {
    // Steps back two words from r: for "XV в. начало" r is "начало", p is "в" and before is "XV".
    // The comparison with "в" is exact, so a capital "В" does not pass. Fewer than two words
    // before r means no century.
    const sen_rec* p = previous(ctx, r);
    if (p == nullptr || p->word != letter_v()) return false;
    const sen_rec* before = previous(ctx, p);
    if (before == nullptr) return false;
    string_view numeral = sen_word(*before);
    // Only the part after the first hyphen is looked up, so "II-XV" is tested as "XV".
    if (const std::size_t hyphen = numeral.find('-'); hyphen != string_view::npos)
        numeral = numeral.substr(hyphen + 1);
    // A record's separator stands before its word, so p->sep is what lies between the numeral and
    // "в"; it must be white.
    return find_in_list(b_glob[LIST_B_AUDIO_REPLACE_ROMAN], numeral) != nullptr &&
           white_only_plus(p->sep) != 0;
}

// The hit and the suggestion for a small-letter word V after a line break: V with what follows
// it up to the next line break, at most two more words.
void add_line_start(Faults& faults, const reporter_context& ctx, const sen_rec* v,
                    std::int32_t from, std::int32_t to) {
    const std::string upper = upper_first(v->word);
    const sen_rec* next = v + 1;
    std::string hit(v->word);
    std::string suggestion = " -> " + upper;
    // Read before next is compared with ctx.end, so the record at ctx.end must be readable, with
    // the separator that follows the last word.
    const string_view s1 = sen_sep(*next);
    if (next >= ctx.end || has_cr(s1)) {
        // V is the last word on its line. Only the first character of the separator is kept, so
        // that "дума," keeps its comma; a separator that starts with the line break adds nothing.
        if (!s1.empty() && s1.front() != '\r') {
            hit += s1.front();
            suggestion += s1.front();
        }
    } else if (next + 1 >= ctx.end || has_cr((next + 1)->sep)) {
        // One more word follows before the line break or the end of the text, so the hit stops
        // there.
        const std::string rest = std::string(s1) + next->word;
        hit += rest;
        suggestion += rest;
    } else {
        // Separators are copied as they stand, so "вали дъжд днес" is offered as " -> Вали дъжд
        // днес" with only the first letter changed.
        const std::string rest = std::string(s1) + next->word + (next + 1)->sep + (next + 1)->word;
        hit += rest;
        suggestion += rest;
    }
    faults.add(hit, suggestion, from, to);
}

}  // namespace

void print_punct_space_small_letter(reporter_context& ctx, std::u16string_view label, char mark) {
    Faults faults(ctx, label);
    // The loop runs on ctx.cursor itself, so the context always holds the record being examined.
    for (ctx.cursor = ctx.first; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        const string_view s = sen_sep(*r);
        const string_view w = sen_word(*r);
        const std::size_t n = s.size();
        // Only the last two characters of the separator count, so a closing quote before the mark
        // does not matter. The blank must be a space; a tab or line break does not match.
        if (n < 2 || s[n - 2] != mark || s[n - 1] != ' ') continue;
        if (mark == '.' && n >= 3 && s[n - 3] == '.') continue;  // an ellipsis of full stops
        if (previous_ends_upper(ctx, r)) continue;               // an initial: "Й. вазов"
        const sen_rec* p = previous(ctx, r);
        // In "в. пр.Хр." the word after the full stop is the era, which is written small although
        // a mark and a blank precede it.
        if (p != nullptr && is_era(w) && equal_nocase(p->word, letter_v())) continue;
        if (century_after_roman(ctx, r)) continue;
        if (!begins_lower(w)) continue;
        const std::string hit = std::string{mark, ' '} + std::string(w);
        // For ". вали" this builds " -> . Вали |  вали | , вали | . \x97 вали", where \x97 is the
        // em dash. The comma is offered only for a full stop; after "?" or "!" that choice is left
        // out.
        std::string suggestion =
            " -> " + std::string{mark, ' '} + upper_first(w) + " |  " + std::string(w);
        if (mark == '.') suggestion += " | , " + std::string(w);
        suggestion += " | " + std::string(1, mark) + std::string(SPACED_EM_DASH) + std::string(w);
        // Underlines the mark, the blank and the first letter, the three characters from two
        // before the word.
        faults.add(hit, suggestion, r->offset - 2, r->offset + 1);
    }
}

void print_punct_nl_small_letter(reporter_context& ctx) {
    Faults faults(ctx, u"<край на изречение><нов ред><малка буква>");
    for (ctx.cursor = ctx.first; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        if (IsEndOfSentenceNewLine(r->sep) == 0 || previous_ends_upper(ctx, r) ||
            !begins_lower(r->word))
            continue;
        // When the word follows a mark and a single line end, this range is the mark, the line
        // end, which is one pane character, and the first letter.
        add_line_start(faults, ctx, r, r->offset - 2, r->offset + 1);
    }
}

void print_subt_punct_space_small_letter(reporter_context& ctx, std::u16string_view label,
                                         char mark) {
    if (gl_fg_subtitle == 0) return;
    Faults faults(ctx, label);
    for (ctx.cursor = ctx.first; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        const string_view s = sen_sep(*r);
        // Here the mark has to open the separator, since the line ends of the block follow it. A
        // second full stop means an ellipsis, which ends no sentence.
        if (s.size() < 2 || s[0] != mark || (mark == '.' && s[1] == '.')) continue;
        empty_info info;
        GetEmptyInfo(info, s);
        if (info.cr_count != SUBTITLE_BLOCK_CRS || previous_ends_upper(ctx, r)) continue;
        // Requires a record after the block's first word too, so the reads of r + 2 and r + 3 stay
        // inside the text. The arrow between the two times confirms that r is really a block
        // number.
        if (r + 4 >= ctx.end || sen_sep(*(r + 2)) != TIME_ARROW) continue;
        // r is a block's number, then its start and end times, then its first word x.
        const sen_rec* x = r + 3;
        // Jumps past the number and the times whether or not a fault is found; the loop then goes
        // on with the word after x.
        ctx.cursor = x;
        // A separator ending in '<' means that the word is the name of a tag such as <i> and not
        // spoken text.
        if (sen_sep(*x).ends_with('<') || !begins_lower(x->word)) continue;
        // Only the first letter is underlined, because the mark stands before the number and the
        // times.
        add_line_start(faults, ctx, x, x->offset, x->offset + 1);
    }
}

void print_slepen_before(reporter_context& ctx, std::u16string_view label, char dash) {
    Faults faults(ctx, label);
    // Starts at the second record because the word before the dash is read from r - 1.
    for (ctx.cursor = ctx.first + 1; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        const string_view s = sen_sep(*r);
        if (s.size() < 2 || s[0] != dash || !is_space_or_tab(s[1])) continue;
        const string_view p = sen_word(*(r - 1));
        const std::string hit = std::string(p) + std::string(s.substr(0, 2));
        // For "дума" with a glued dash the choices are the word with a spaced em dash, whichever
        // dash was found, and the word with a plain blank.
        const std::string suggestion =
            " -> " + std::string(p) + std::string(SPACED_EM_DASH) + " |  " + std::string(p) + " ";
        // The range starts at the word before the dash and takes in the word, the dash and the
        // blank: 6 characters for a word of 4.
        faults.add(hit, suggestion, (r - 1)->offset, (r - 1)->offset + pane_units(hit));
    }
}

void print_slepen_before2(reporter_context& ctx, std::u16string_view label, char dash) {
    Faults faults(ctx, label);
    for (ctx.cursor = ctx.first + 1; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        const string_view s = sen_sep(*r);
        // The same fault with a quote or bracket between word and dash, as in "дума»" followed by
        // the dash. At least three characters are needed: the quote, the dash and the blank.
        if (s.size() < 3 || s[1] != dash || !is_space_or_tab(s[2]) || !is_quote_or_bracket(s[0]))
            continue;
        const char m = s[0];
        const sen_rec* p = r - 1;
        // A footnote number "{12}—" is no glued dash.
        if (m == '}' && IsDigitsOnly(p->word) != 0 && sen_sep(*p).ends_with('{')) continue;
        const std::string word(p->word);
        const std::string hit = word + std::string(s.substr(0, 3));
        const std::string suggestion =
            " -> " + word + m + std::string(SPACED_EM_DASH) + " |  " + word + m + " ";
        // The separator's start is found by going back from the next word by its length in pane
        // characters; a byte count would go too far when it holds a CR LF. The two characters
        // underlined are the quote and the dash.
        const std::int32_t sep_at = r->offset - pane_units(s);
        faults.add(hit, suggestion, sep_at, sep_at + 2);
    }
}

void print_slepen_next(reporter_context& ctx, std::u16string_view label, char mark) {
    Faults faults(ctx, label);
    for (ctx.cursor = ctx.first + 1; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        const string_view s = sen_sep(*r);
        const std::size_t n = s.size();
        // The mirror of print_slepen_before: the last character of the separator is the mark,
        // touching the word, and a blank stands before it.
        if (n < 2 || s[n - 1] != mark || !is_space_or_tab(s[n - 2])) continue;
        const std::string w(r->word);
        const std::string hit = std::string{s[n - 2], mark} + w;
        // A hyphen is replaced by an em dash, labelled "(mdash)", while the other marks are kept
        // and only get a blank after them. The second choice drops the mark.
        const std::string suggestion = mark == '-'
                                           ? " ->  \x97 " + w + " (mdash) |  " + w
                                           : " ->  " + std::string(1, mark) + " " + w + " |  " + w;
        faults.add(hit, suggestion, r->offset - 2, r->offset);
    }
}

void print_slepen_next2(reporter_context& ctx, std::u16string_view label, char mark) {
    Faults faults(ctx, label);
    for (ctx.cursor = ctx.first + 1; ctx.cursor < ctx.end; ++ctx.cursor) {
        const sen_rec* r = ctx.cursor;
        const string_view s = sen_sep(*r);
        const std::size_t n = s.size();
        // Read from the word backwards: quote or bracket, mark, blank.
        if (n < 3 || !is_quote_or_bracket(s[n - 1]) || s[n - 2] != mark ||
            !is_space_or_tab(s[n - 3]))
            continue;
        const char m = s[n - 1];
        const std::string w(r->word);
        const std::string mw = std::string(1, m) + w;
        const std::string hit = std::string{' ', mark} + mw;
        std::string suggestion;
        // For a hyphen the second choice is the word without its quote; for an en dash a third
        // choice keeps the quote; for the other marks the only alternative to the spaced mark is
        // the quoted word without it.
        if (mark == '-')
            suggestion = " ->  \x97 " + mw + " (mdash) |  " + w;
        else if (mark == EN_DASH)
            suggestion = " ->  \x97 " + mw + " (mdash) |  " + w + "|  " + mw;
        else
            suggestion = " ->  " + std::string(1, mark) + " " + mw + " |  " + mw;
        // One character more than in print_slepen_next, for the quote: blank, mark and quote.
        faults.add(hit, suggestion, r->offset - 3, r->offset);
    }
}

std::span<const reporter_call> glued_dash_and_small_letter_calls() {
    using K = reporter_kind;
    // The order here is the order of the report. The size must follow the entries: more than 20 do
    // not compile, and fewer leave value-initialised calls at the end. Static storage keeps the
    // returned span valid. The line-break entry has no label or mark because its reporter brings
    // its own.
    static constexpr std::array<reporter_call, 20> calls = {{
        {K::space_small_letter, u"<точка><интервал><малка буква>", '.'},
        {K::space_small_letter, u"<въпросителен><интервал><малка буква>", '?'},
        {K::space_small_letter, u"<удивителен><интервал><малка буква>", '!'},
        {K::nl_small_letter, u"", '\0'},
        {K::subt_space_small_letter, u"<точка><тайминг><малка буква>", '.'},
        {K::subt_space_small_letter, u"<въпросителен><тайминг><малка буква>", '?'},
        {K::subt_space_small_letter, u"<удивителен><тайминг><малка буква>", '!'},
        {K::slepen_before, u"слепено с предната дума m-тире", EM_DASH},
        {K::slepen_before, u"слепено с предната дума n-тире", EN_DASH},
        {K::slepen_before2, u"слепено с предната дума m-тире", EM_DASH},
        {K::slepen_before2, u"слепено с предната дума n-тире", EN_DASH},
        {K::slepen_before2, u"слепено с предната дума късо тире", '-'},
        {K::slepen_next, u"слепено със следващата дума m-тире", EM_DASH},
        {K::slepen_next, u"слепено със следващата дума многоточие", ELLIPSIS},
        {K::slepen_next, u"слепено със следващата дума късо тире", '-'},
        {K::slepen_next, u"слепено със следващата дума n-тире", EN_DASH},
        {K::slepen_next2, u"слепено със следващата дума m-тире", EM_DASH},
        {K::slepen_next2, u"слепено със следващата дума многоточие", ELLIPSIS},
        {K::slepen_next2, u"слепено със следващата дума късо тире", '-'},
        {K::slepen_next2, u"слепено със следващата дума n-тире", EN_DASH},
    }};
    return calls;
}

namespace {

// This alone divides the table between print_small_letters and print_glued_dashes. A new
// small-letter kind must be added here, or it is run with the dashes.
bool is_small_letter_call(reporter_kind kind) {
    return kind == reporter_kind::space_small_letter || kind == reporter_kind::nl_small_letter ||
           kind == reporter_kind::subt_space_small_letter;
}

// Makes the calls of the table whose kind passes the filter, in order.
template <class Filter>
void print_reporter_calls(reporter_context& ctx, Filter wanted) {
    using Reporter = void (*)(reporter_context&, std::u16string_view, char);
    // Indexed by the value of reporter_kind, so the order must match the enumerators. The lambda
    // fits the one reporter that takes neither label nor mark.
    static constexpr std::array<Reporter, 7> by_kind = {
        print_punct_space_small_letter,
        [](reporter_context& c, std::u16string_view, char) { print_punct_nl_small_letter(c); },
        print_subt_punct_space_small_letter,
        print_slepen_before,
        print_slepen_before2,
        print_slepen_next,
        print_slepen_next2,
    };
    for (const reporter_call& call : glued_dash_and_small_letter_calls())
        if (wanted(call.kind))
            by_kind[static_cast<std::size_t>(call.kind)](ctx, call.label, call.mark);
}

}  // namespace

void print_glued_dashes_and_small_letters(reporter_context& ctx) {
    // The small-letter calls stand first in the table, so this makes the same calls in the same
    // order as print_small_letters followed by print_glued_dashes.
    print_reporter_calls(ctx, [](reporter_kind) { return true; });
}

void print_small_letters(reporter_context& ctx) { print_reporter_calls(ctx, is_small_letter_call); }

void print_glued_dashes(reporter_context& ctx) {
    print_reporter_calls(ctx, [](reporter_kind k) { return !is_small_letter_call(k); });
}
