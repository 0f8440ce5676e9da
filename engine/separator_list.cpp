// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/separator_list.h"

#include <algorithm>
#include <array>
#include <optional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/list_lookup.h"
#include "engine/phase_d.h"
#include "engine/report.h"
#include "engine/state.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sentence_ends.h"

namespace {

// Lists the distinct separators of a checked text in the report pane, each with its verdict and,
// when useful, its count. write_separator_list copies the records of the G4 slot, takes the text's
// closing separator off the counts and hands each display form to judge_separator. Ordinary text
// is judged by the press tables alone; novel text goes through the novel lists first and through
// the composite rules only when no list holds the separator. The rules match Windows-1251 display
// forms, so line breaks and tabs must already be replaced. The class of a verdict then decides
// whether its line is shown and in which colour.
constexpr std::size_t DISPLAY_CUT = 127;
constexpr char LINE_MARK = static_cast<char>(0xB7);  // ·

constexpr std::uint32_t COLOUR_BARS = 0x888888;
constexpr std::uint32_t COLOUR_SEPARATOR = 0xFF55FF;

// The Windows-1251 form of a UTF-8 literal.
std::string C(std::string_view utf8) { return utf8_to_cp1251(utf8); }

// Compares byte for byte and converts nothing, unlike is_one_of, so the tables must hold the same
// Windows-1251 bytes as the display form.
template <std::size_t N>
bool in_table(const std::array<const char*, N>& table, std::string_view s) {
    // A table may have null slots; the test comes first because comparing a string_view with a
    // null pointer is undefined.
    return std::any_of(table.begin(), table.end(),
                       [s](const char* e) { return e != nullptr && s == e; });
}

// The literals are UTF-8 and are converted on each call, so callers can write the marks readably
// while `s` stays in Windows-1251.
bool is_one_of(std::string_view s, std::initializer_list<const char*> utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [s](const char* e) { return s == C(e); });
}

bool holds(std::string_view s, const char* utf8) {
    return s.find(C(utf8)) != std::string_view::npos;
}

// A single blank and a run of six or more both fail, as does a run with any other character in it.
bool blanks_2_to_5(std::string_view d) {
    return d.size() >= 2 && d.size() <= 5 && d.find_first_not_of(' ') == std::string_view::npos;
}

separator_verdict v(const char* utf8, int klass) { return {C(utf8), klass}; }

// The tables are asked in the order good, risk, error, so a separator held by two of them gets the
// earlier verdict. The special wordings are reached only by members of the table around them;
// adding a wording for a new separator has no effect until the table holds it too.
separator_verdict judge_press(std::string_view d) {
    if (in_table(gl_press_good, d)) return v(" -> (good)", sep_good);
    if (in_table(gl_press_risk, d)) {
        if (is_one_of(d, {".··- ", "?··- ", "!··- ", ":··- ", ":··", "\":··", ".··\"", "!··\""}))
            return v(" -> (risk - STYLE)", sep_risk_named);
        if (d == C(" „")) return v(" ->  \" (risk - STYLE)", sep_risk);
        if (d == C("” ")) return v(" -> \"  (risk - STYLE)", sep_risk);
        return v(" -> (risk)", sep_risk_named);
    }
    if (in_table(gl_press_error, d)) {
        if (d == ".") return v(" -> .  (dot+space) |   (space)", sep_error_corrected);
        // Two to five blanks share one correction; any other member of the error table without its
        // own wording ends at the plain error below.
        if (blanks_2_to_5(d)) return v(" ->   (space)| \t (tab) ", sep_error_corrected);
        if (d == ":\"") return v(" -> : \" | : „", sep_error_corrected);
        if (d == C("···")) return v(" -> ·· (2 new lines) | · (1 new line)", sep_error_corrected);
        if (d == C(".···"))
            return v(" -> .·· (2 new lines) | .· (1 new line)", sep_error_corrected);
        if (d == C("····"))
            return v(" -> ·· (2 new lines) | · (1 new line) | ··· (3 new lines)",
                     sep_error_corrected);
        if (d == C(".····"))
            return v(" -> .·· (2 new lines) | .· (1 new line) | .··· (3 new lines)",
                     sep_error_corrected);
        if (d == C(",····"))
            return v(" -> ,· (1 new line) | ,·· (2 new lines | ,··· (3 new lines)",
                     sep_error_corrected);
        return v(" -> (error)", sep_error);
    }
    return v(" -> unknown", sep_unknown);
}

// An empty result means that none of the four lists holds the separator, which sends
// judge_separator on to the composite rules. `count` matters for "›[" alone.
std::optional<separator_verdict> judge_novel_lists(std::string_view d, std::uint32_t count) {
    if (in_table(gl_novel_good, d)) {
        if (is_one_of(d, {".··>›", "··>›", ".“··>›", ".···>›", "?···>›", "!···>›"}))
            return v(" -> (good CHAPTER)", sep_good_marker);
        if (is_one_of(d, {">·›", ">·›— ", ">·›«", ">·›„", ">·›„… "}))
            return v(" -> (good TAG)", sep_good_marker);
        if (d == C("·|›")) return v(" -> (good TITLE)", sep_good_marker);
        if (d == C("|›")) return v(" -> (good AUTHOR)", sep_good_marker);
        if (d == C(".·@›")) return v(" -> (good AUTHOR @)", sep_good_marker);
        return v(" -> (good)", sep_good);
    }
    if (in_table(gl_novel_risk, d)) {
        if (is_one_of(d, {"]·›[*", ".]·›[*", "!]·›[*", "*", ".*", "?*", "!*", "…*", "“*"}))
            return v(" -> (risk - numbered footnotes only)", sep_risk_named);
        if (d.ends_with("[*")) return v(" -> (risk - numbered footnotes only*)", sep_risk_named);
        if (d == C("··›")) return v(" -> (risk - TITLE)", sep_risk_named);
        if (is_one_of(d, {".·", "!·", "…·", ".“·", ":·"}))
            return v(" -> (risk - TAG)", sep_risk_named);
        if (is_one_of(d, {" „_", ". „_", ": „_"}))
            return v(" -> (risk - quotation mark before underscore)", sep_risk_named);
        // These come from the risk table but carry an error class, as does " —·›" below, so they
        // are still listed when GL_MEZHDUDUMIE_ERRORS_ONLY hides the risky ones.
        if (is_one_of(d, {"·›", "_·›"}))
            return v(" -> .·› (risk - no punc, in titles or poems)", sep_error_corrected);
        if (d == C(" —·›")) return v(" -> (risk - only in poems)", sep_error);
        if (d == "* ") return v(" ->   (risk - COMMENTS ONLY)", sep_risk);
        if (d == C("* — ")) return v(" ->  —  (risk - COMMENTS ONLY)", sep_risk);
        if (d == C(",·›"))
            return v(" -> (risk - new line after a comma, usually a poem)", sep_risk_named);
        if (d == C("–")) return v(" -> (n-dash, in numbers, etc.)", sep_risk_named);
        // The only verdict that depends on frequency: a text with this separator once gets good,
        // with two or more an error.
        if (d == C("›["))
            return count == 1 ? v(" -> (good - Kodirane)", sep_good)
                              : v(" -> (error - Kodirane)", sep_error);
        return v(" -> (risk)", sep_risk_named);
    }
    if (in_table(gl_novel_risk2, d)) return v(" -> (risk - ??? )", sep_error);
    if (in_table(gl_novel_error, d)) {
        if (d == ".") return v(" -> .  (dot+space) |   (space)", sep_error_corrected);
        if (d == ":\"") return v(" -> : \" | : „", sep_error_corrected);
        if (d == C("?.·›— "))
            return v(" -> ?·›—  (remove dot) | .·›—  (remove qm) ", sep_error_corrected);
        if (d == C("·- ")) return v(" -> · (remove ndash)", sep_error_corrected);
        if (blanks_2_to_5(d)) return v(" ->   (space)| \t (tab) ", sep_error_corrected);
        if (d == C("···")) return v(" -> ·· (2 new lines) | · (1 new line)", sep_error_corrected);
        if (d == C(".···"))
            return v(" -> .·· (2 new lines) | .· (1 new line)", sep_error_corrected);
        if (d == C(".····"))
            return v(" -> .·· (2 new lines) | .· (1 new line) | .··· (3 new line)",
                     sep_error_corrected);
        if (is_one_of(d, {".·›[** ", ".]·›[* "}))
            return v(" -> (error - swapped footnotes or missing footnote)", sep_error);
        return v(" -> (error)", sep_error);
    }
    return std::nullopt;
}

// The split at the first line break followed by a tab: L before it, R after it. `suffix` is
// added to the good "+" verdict and its risky form (the quote-substitution rounds).
void judge_split(std::string_view d, std::string_view suffix, bool with_r1,
                 separator_verdict& out) {
    // For ".·›— " the split gives L "." and R "— ". `out` is written only when both sides are
    // found, so the caller's start value survives a failed match.
    const std::string split = C("·›");
    const std::size_t at = d.find(split);
    if (at == std::string_view::npos) return;
    const std::string_view l = d.substr(0, at);
    const std::string_view r = d.substr(at + split.size());
    // Drops the line marks at the end of L one at a time and tries the table after each: ".··" is
    // looked up as ".·", then as ".". L itself is not tried here, since the callers have already
    // done so, and a hit therefore means extra line breaks.
    const auto shortened_in = [l](const auto& table) {
        std::string_view s = l;
        while (!s.empty() && s.back() == LINE_MARK) {
            s.remove_suffix(1);
            if (in_table(table, s)) return true;
        }
        return false;
    };
    if (with_r1 && in_table(gl_novel_goodR1, r)) {
        if (in_table(gl_novel_goodL1, l))
            out = v(" -> (good *)", sep_good);
        else if (shortened_in(gl_novel_goodL1))
            out = v(" -> (risk - more than 1 line, *)", sep_risk_named);
    }
    // Runs even when the R1 pair has matched, so a match here replaces that verdict.
    if (in_table(gl_novel_goodR2, r)) {
        // With the suffix " »" the ordinary text becomes " -> (good + »)"; without a suffix it is
        // " -> (good +)".
        if (in_table(gl_novel_goodL2, l))
            out = {C(l == "$" ? " -> (good TAG)" : " -> (good +") + std::string(suffix) +
                       (l == "$" ? "" : ")"),
                   sep_good};
        else if (shortened_in(gl_novel_goodL2))
            out = {C(" -> (risk - more than 1 line, +") + std::string(suffix) + ")",
                   sep_risk_named};
    }
}

// The search goes on after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would never end.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Judges a separator that no novel list holds. The tests run from the tab split through line runs,
// wrong pairs and single characters to the quote substitutions, and the first to decide returns,
// so moving one changes which verdict a separator with several traits gets.
separator_verdict judge_composite(std::string_view d) {
    separator_verdict out = v(" -> unknown", sep_unknown);
    judge_split(d, "", true, out);
    // judge_split gives only these two classes, so past this line `out` is still unknown and can
    // serve as the final answer.
    if (out.klass == sep_good || out.klass == sep_risk_named) return out;
    // Longer runs must come first: "·····" also contains "····", "···" and "··", and would
    // otherwise be reported with too few lines.
    for (const auto& [run, text] :
         {std::pair{"·····", " -> (risk - 5 or more new LINES)"},
          std::pair{"····", " -> (risk - 4 new LINES)"},
          std::pair{"···", " -> (risk - 3 new LINES)"}, std::pair{"··", " -> (risk - 2 new LINES)"},
          std::pair{",·", " -> (risk - new line after a comma, usually a poem)"}})
        if (holds(d, run)) return v(text, sep_risk_named);
    // `d` is already Windows-1251 and is joined on as it is; only the literal goes through the
    // conversion.
    if (d.ends_with(C("…")))
        return {C(" -> ") + std::string(d) + "  (add space)", sep_error_corrected};
    // A pair counts anywhere in the separator. Forms that a list or the tab split accepts have
    // returned by now, so an accepted form that contains, say, " -" is not called wrong here.
    for (const char* wrong :
         {"  ",  " ·",  "· ", "!.·", "?.·", "!. ", "?. ", "·,", "--",  "„ ", " “",
          " '·", " ' ", " .", " ?",  " !",  " ,",  " :",  " ;", " *",  " )", "( ",
          "(·",  " ]",  ",,", "““",  "„„",  "“„",  "„“",  ",“", ":-",  ":.", ":,",
          ",:",  "?,",  ",?", "!,",  ",!",  ";,",  ".-",  ",-", ", .", "-·", " -"})
        if (holds(d, wrong)) return v(" -> (wrong sequence)", sep_error);
    constexpr char SOFT_HYPHEN = static_cast<char>(0xAD);
    // Shows the separator without its soft hyphens as the correction. A no-break space in the same
    // separator stays in that text, because the first correction returns.
    if (d.find(SOFT_HYPHEN) != std::string_view::npos) {
        std::string s(d);
        std::erase(s, SOFT_HYPHEN);
        return {" -> " + s + " (remove soft hyphen)", sep_error_corrected};
    }
    if (d.find(NO_BREAK_SPACE) != std::string_view::npos) {
        std::string s(d);
        std::replace(s.begin(), s.end(), NO_BREAK_SPACE, ' ');
        return {" -> " + s + " (replace non-breaking space with space)", sep_error_corrected};
    }
    if (d.find_first_of("\x92^~\xA6\x95\xB6\xA7\x86\xB1\xBA") != std::string_view::npos)
        return v(" -> (illegal character)", sep_error);
    const std::string right_g = C("»"), left_g = C("«");
    // The lists may know a separator only with curly quotes, so » is tried as “ and « as „. For
    // example, ».·›— becomes “.·›— before it is looked up and split.
    const bool has_right = d.find(right_g) != std::string_view::npos;
    const bool has_left = d.find(left_g) != std::string_view::npos;
    const std::string ldq = C("“"), lowq = C("„");
    struct round {
        bool tried;
        std::string form;
        const char* name;
    };
    // All three forms are built at once, but `tried` admits only those that change something; the
    // third is for separators with both marks and replaces the two together.
    const std::array<round, 3> rounds = {{
        {has_right, replace_all(std::string(d), right_g, ldq), "»"},
        {has_left, replace_all(std::string(d), left_g, lowq), "«"},
        {has_right && has_left,
         replace_all(replace_all(std::string(d), right_g, ldq), left_g, lowq), "+"},
    }};
    for (const round& r : rounds) {
        if (!r.tried) continue;
        if (in_table(gl_novel_good, r.form)) return {C(" -> (good ") + C(r.name) + ")", sep_good};
        if (holds(r.form, "·›")) {
            // Starts from unknown again for each round, so any other class afterwards means that
            // this form was decided. The R1 tables are left out in these rounds.
            separator_verdict split = v(" -> unknown", sep_unknown);
            judge_split(r.form, " " + C(r.name), false, split);
            if (split.klass != sep_unknown) return split;
        }
    }
    return out;
}

// Unknown, and any class not named here, takes the explanation colour. The two risk classes differ
// by one step in a single byte of the colour, and so do the two error classes.
std::uint32_t verdict_colour(int klass) {
    switch (klass) {
        case sep_good:
            return 0x008000;
        case sep_good_marker:
            return 0xFF3800;
        case sep_risk:
            return 0x6665FF;
        case sep_risk_named:
            return 0x6565FF;
        case sep_error_corrected:
            return 0x2A00FF;
        case sep_error:
            return 0x2900FF;
        default:
            return COLOUR_EXPLANATION;
    }
}

}  // namespace

std::string separator_display(std::string_view sep) {
    // The cut counts bytes, and in a one-byte code it cannot split a character. Each replacement
    // is one byte for one byte, so "\r\n" shows as two line marks.
    std::string d(sep.substr(0, DISPLAY_CUT));
    for (char& c : d) {
        if (c == '\r' || c == '\n' || c == '\f')
            c = LINE_MARK;
        else if (c == '\t')
            c = SINGLE_RIGHT_ANGLE;
    }
    return d;
}

separator_verdict judge_separator(std::string_view display, bool novel, std::uint32_t count) {
    // Ordinary text ends here: a separator outside the press tables is unknown, without a try at
    // the composite rules.
    if (!novel) return judge_press(display);
    if (std::optional<separator_verdict> listed = judge_novel_lists(display, count); listed)
        return *listed;
    return judge_composite(display);
}

void write_separator_list(const engine_run& run) {
    if (gl_MEZHDUDUMIE_LIST == 0 || gl_STRESS_MODE != 0 || run.windows.report_to_dictionary) return;
    // The raw separator is kept beside the display form because the display loses detail: CR, LF
    // and form feed look alike, and long separators are cut.
    struct entry {
        std::string display;
        std::uint32_t count;
        std::string sep;
    };
    std::vector<entry> entries;
    const g_rec* first = g_floor4[G4_SEPARATORS];
    const g_rec* end = g_nd4[G4_SEPARATORS];
    // The nothing before a text's first word is no separator.
    for (const g_rec* r = first; r != nullptr && r != end; ++r)
        if (r->str[0] != '\0') entries.push_back({separator_display(r->str), r->count, r->str});
    // The separator after the last word is not one between two words.
    if (tok_end != tok_floor && tok_end[-1].word[0] == '\0' && sen_sep(tok_end[-1]).size() == 1) {
        // Takes one off the matching entry: a count of 5 becomes 4, and a count of 1 removes the
        // entry. The loop must stop after the erase, which invalidates the iterator.
        const std::string_view last(sen_sep(tok_end[-1]));
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->sep == last) {
                if (--it->count == 0) entries.erase(it);
                break;
            }
    }
    // Summed after the correction above, so the heading leaves the closing separator out. The
    // count column appears only if some separator occurs at least twice.
    std::uint64_t total = 0;
    bool count_column = false;
    for (const entry& e : entries) {
        total += e.count;
        count_column |= e.count >= 2;
    }
    platform::Pane* out = run.out;
    if (!platform::is_window(out) || entries.empty()) return;
    KivShowMessage(out, "", 1);
    // Two entries with the counts 3 and 1 give "2", the plural label, and "4" in the brackets.
    const std::string heading = std::to_string(entries.size()) + " " +
                                utf16_to_cp1251(entries.size() >= 2 ? gl_lang[94] : gl_lang[95]) +
                                " (" + std::to_string(total) + " " + utf16_to_cp1251(gl_lang[92]) +
                                "):";
    write_heading(out, heading);
    const bool novel = gl_fg_sfb != 0 || gl_NOVEL_MODE != 0;
    const bool numbered = entries.size() >= LIST_NUMBERED_FROM;
    int written = 0;
    unsigned number = 0;
    // From here to give_back_redraw there must be no early return, or the pane's redraw state
    // would not be handed back; the loop leaves entries out with `continue` only.
    const bool redraw = hold_redraw(out);
    for (const entry& e : entries) {
        if (e.sep.empty()) continue;
        // Counted before the filter below, so a separator keeps its number from the full list: if
        // the first two of three are good, the error is still numbered 3.
        ++number;
        const separator_verdict verdict = judge_separator(e.display, novel, e.count);
        // Unknown separators pass this filter together with both error classes.
        if (gl_MEZHDUDUMIE_ERRORS_ONLY != 0 &&
            (verdict.klass == sep_good || verdict.klass == sep_good_marker ||
             verdict.klass == sep_risk || verdict.klass == sep_risk_named))
            continue;
        std::vector<ReportPart> parts;
        const std::string number_text = numbered ? std::to_string(number) + ". " : std::string();
        const std::string count_text =
            count_column ? "  " + std::to_string(e.count) : std::string();
        std::string verdict_text = verdict.text;
        // Tests the raw separator, not the display form, and adds to the text only; the class, and
        // with it filter and colour, stays the same.
        if (maintainer_mode() && IsEndOfSentence(e.sep) != 0) verdict_text += C(" (И)");
        parts.push_back({number_text, COLOUR_LIST_NUMBER, Effect::plain});
        parts.push_back({"|", COLOUR_BARS, Effect::plain});
        parts.push_back({e.display, COLOUR_SEPARATOR, Effect::plain});
        parts.push_back({"|", COLOUR_BARS, Effect::plain});
        parts.push_back({count_text, COLOUR_COUNT_COLUMN, Effect::plain});
        const std::string_view arrow = " -> ";
        // A view into verdict_text, so that string must not change from here until the line is
        // written.
        const std::string_view vt(verdict_text);
        // For risks and errors the arrow is printed apart in the explanation colour, so that only
        // the words carry the verdict's colour. The other classes are printed in one piece.
        if (verdict.klass == sep_unknown || verdict.klass == sep_good ||
            verdict.klass == sep_good_marker || !vt.starts_with(arrow)) {
            parts.push_back({vt, verdict_colour(verdict.klass), Effect::plain});
        } else {
            parts.push_back({arrow, COLOUR_EXPLANATION, Effect::plain});
            parts.push_back(
                {vt.substr(arrow.size()), verdict_colour(verdict.klass), Effect::plain});
        }
        write_report_line(out, parts);
        ++written;
    }
    // The filter can drop every entry; the heading then stands without this closing call.
    if (written > 0) KivShowMessage(out, "", 1);
    give_back_redraw(out, redraw);
}
