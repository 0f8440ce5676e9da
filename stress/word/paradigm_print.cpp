// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/paradigm_print.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/system.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"
#include "speller/suggestion_buffers.h"
#include "speller/suggestion_text.h"
#include "speller/word_check.h"
#include "stress/word/pronunciation.h"
#include "speller/word_verdict.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Builds the inflected forms of a lemma as stem plus slot ending and shows them in two shapes. The
// coloured table, one line per slot, adds stress, rank, list facts and a translation;
// PrintBgTypeAuto finds the rows of a given form and prints such a table for its analyses. The
// plain listing, one form per line, goes to panes, the clipboard or a caller's string, with type
// name or suggestions. Both shapes split the lemma through lemma_parts and look words up by their
// unmarked spelling. The stress lists, word lists and the buffer glSug are shared global state.
constexpr int LAST_LABELLED_VERB_SLOT = 68;

// The row number comes unchecked from callers, so a negative or too large one gives nullptr and
// they must test for it. The result points into bgtype_ar and is not a copy.
const bgtype_rec* row_of(int row) {
    if (row < 0 || row >= static_cast<int>(bgtype_ar.size())) return nullptr;
    return &bgtype_ar[static_cast<std::size_t>(row)];
}

// One piece of a table line: appended at the end of the pane with n line ends, then coloured
// over its length; a piece without a colour keeps what it inherits.
struct piece_writer {
    platform::Pane* pane;
    void put(std::u16string_view text, int lines, std::uint32_t colour, bool bold) const {
        // Taken before the append: afterwards the end lies behind the new text, and the colour
        // would start past it.
        const std::int32_t start = SelectReEnd(pane).end;
        KivShowMessageW(pane, text, lines);
        ColorRangeOn(pane, start, start + static_cast<std::int32_t>(text.size()), COLOUR_AND_BOLD,
                     colour, bold ? EFFECT_BOLD : 0);
    }
    void put_plain(std::u16string_view text) const { KivShowMessageW(pane, text, 0); }
};

// The stem, the letter that stands for "?" in the endings and the forms built from them.
struct lemma_parts {
    std::u16string stem;
    char16_t letter = 0;

    // letterpos counts from the end of the whole lemma, 1 being the last letter, and 0 or less
    // means no letter. With six letters, cut 1 and letterpos 1, the stem is the first five and the
    // letter is lemma[5], so a letter that the cut removes can still come back through an ending.
    lemma_parts(std::u16string_view lemma, const bgtype_rec& r) {
        const std::size_t n = lemma.size();
        const auto cut = static_cast<std::size_t>(std::max<int>(r.cut, 0));
        const auto pos = static_cast<std::size_t>(std::max<int>(r.letterpos, 0));
        if (pos != 0 && pos <= n) letter = lemma[n - pos];
        // A cut longer than the lemma gives an empty stem. Without the test the unsigned
        // difference would wrap round and substr would return the whole lemma.
        stem = lemma.substr(0, n >= cut ? n - cut : 0);
    }
    std::u16string ending(const bgtype_suff_rec& s) const {
        std::u16string e(s.ending);
        // Only the first "?" is replaced; when the row names no letter the ending keeps its "?".
        if (letter != 0)
            if (const std::size_t q = e.find(u'?'); q != std::u16string::npos) e[q] = letter;
        return e;
    }
};

// The slot label of the row's part of speech; "  - " alone for the others.
std::u16string slot_label(const bgtype_rec& r, int slot) {
    const std::u16string pos = cp1251_to_utf16(r.pos_label == nullptr ? "" : r.pos_label);
    // A slot beyond the table or a null entry gives "?". A negative slot becomes a huge index in
    // the cast and fails the same bound test.
    const auto entry = [slot](std::span<const char16_t* const> table) -> std::u16string {
        const auto i = static_cast<std::size_t>(slot);
        return i < table.size() && table[i] != nullptr ? table[i] : u"?";
    };
    std::u16string label = u"  - ";
    if (pos == pos_nmW) return label + entry(formlabel_nm);
    if (pos == pos_nfW) return label + entry(formlabel_nf);
    if (pos == pos_nnW) return label + entry(formlabel_nn);
    if (pos == pos_vW) return label + (slot > LAST_LABELLED_VERB_SLOT ? u"??" : entry(formlabel_v));
    if (pos == pos_adjW || pos == pos_toponymW || pos == pos_toponymW2)
        return label + entry(formlabel_adj);
    return label;
}

// How a slot's form is shown: the stem (stress mark included) and the ending, and the stressed
// form behind them (empty when there is none).
struct shown_form {
    std::u16string stem;
    std::u16string ending;
    // The whole form in Windows-1251, which put_facts hands to GetReductionInfo; the two parts
    // above are UTF-16 for the pane.
    std::string stressed;
};

// A negative length counts as 0, and one beyond the text gives the whole text, so callers may pass
// the plain result of a subtraction.
std::u16string prefix(std::u16string_view s, std::ptrdiff_t n) {
    return std::u16string(s.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0))));
}

// The lemma slot: the stored stress of the whole lemma; a stress the cut removes goes into the
// ending.
shown_form stressed_lemma_slot(const lemma_parts& parts, std::u16string ending,
                               std::string_view lemma_key, std::string_view type_name,
                               const bgtype_rec& r) {
    const std::string key = std::string(lemma_key) + "_" + std::string(type_name);
    const arl_rec* e = list_entry(LIST_B_STRESS_FILE3, key);
    // The second list is asked also when the first holds the key without a value. If neither has a
    // value, the stem stays unmarked and the bare lemma serves as the stressed form.
    if (e == nullptr || e->value == nullptr) e = list_entry(LIST_B_STRESS_FILE32, key);
    if (e == nullptr || e->value == nullptr)
        return {parts.stem, std::move(ending), std::string(lemma_key)};
    const std::u16string s = cp1251_to_utf16(e->value);
    // The number of the stressed vowel less the vowels of the stem: above 0 it is the number of
    // the stressed vowel within the ending. For вод`а with cut 1 that is 2 - 1 = 1, so the ending
    // becomes `а.
    const int d = get_last_stressW(s) - get_ct_stressW(parts.stem);
    const auto len = static_cast<std::ptrdiff_t>(s.size()) - r.cut;
    if (d > 0) {
        add_stressW(ending, d);
        // The mark is one more character behind the stem, so one more must go: вод`а has 5
        // characters, less the cut 4, less the mark 3, which leaves вод. When the stress lies in
        // the stem, the mark belongs to the part kept and nothing extra is taken off.
        return {prefix(s, len - 1), std::move(ending), std::string(e->value)};
    }
    return {prefix(s, len), std::move(ending), std::string(e->value)};
}

// Any other slot: its stressed form from the stress services.
shown_form stressed_other_slot(const lemma_parts& parts, std::u16string ending,
                               std::u16string_view lemma_form, int row, int slot) {
    std::string out;
    // A slot without a stressed form is still shown, as plain stem and ending; the empty third
    // part makes put_facts leave out the reduction info.
    if (get_stress_from_lemma_type_and_suff(lemma_form, out, row, slot) == -1)
        return {parts.stem, std::move(ending), ""};
    const std::u16string s = cp1251_to_utf16(out);
    // The stem's vowels are counted as those of the whole form less those of the ending. For
    // вод`ите with the ending ите this is 2 + 2 - 3 = 1, the first vowel of the ending.
    const int d = get_ct_stressW(ending) + get_last_stressW(s) - get_ct_stressW(s);
    // Measured before add_stressW lengthens the ending by the mark; taken later, the stem would
    // come out one character short.
    const auto len =
        static_cast<std::ptrdiff_t>(s.size()) - static_cast<std::ptrdiff_t>(ending.size());
    if (d >= 1) {
        add_stressW(ending, d);
        return {prefix(s, len - 1), std::move(ending), out};
    }
    return {prefix(s, len), std::move(ending), out};
}

// ", ранг %s" from the main list, else 5000 minus the corpus count; ", рядка" without a rank.
void put_rank(const piece_writer& w, std::string_view form) {
    std::string rank;
    if (const arl_rec* e = list_entry(LIST_B_BULGARIAN, form); e != nullptr) {
        // A form that the main list holds without a value counts as having no rank: the corpus is
        // asked only when the main list lacks the form.
        if (e->value != nullptr) rank = e->value;
    } else if (b_glob[LIST_B_BULGARIAN_CORPUS].count > 0) {
        if (const arl_rec* c = list_entry(LIST_B_BULGARIAN_CORPUS, form); c != nullptr)
            rank = std::to_string(c->value == nullptr ? RANK_BASE - 1
                                                      : RANK_BASE - std::atoi(c->value));
    }
    if (!rank.empty())
        w.put(u", ранг " + cp1251_to_utf16(rank), 0, COL_TABLE_RANK, false);
    else
        w.put(u", рядка", 0, COL_TABLE_RARE, false);
}

// The lists are searched with the unmarked form, since the shown parts may carry a stress mark;
// only the reduction info needs the stressed spelling.
void put_facts(const piece_writer& w, std::string_view form, const shown_form& shown) {
    put_rank(w, form);
    if (list_entry(LIST_B_BULGARIAN_RISK, form) != nullptr) w.put_plain(u", риск");
    if (const arl_rec* e = list_entry(LIST_B_BULGARIAN_N, form); e != nullptr) {
        if (e->value != nullptr)
            w.put_plain(u" " + cp1251_to_utf16(e->value));
        else
            w.put(u", Х", 0, COL_TABLE_GREY, false);
    }
    if (maintainer_mode() && !shown.stressed.empty()) {
        std::string info;
        GetReductionInfo(shown.stressed, info);
        if (!info.empty()) w.put(u" " + cp1251_to_utf16(info), 0, COL_TABLE_GREY, false);
    }
    if (const arl_rec* e = list_entry(LIST_B_BULGARIAN_OLVEK, form); e != nullptr) {
        if (e->value != nullptr)
            w.put_plain(u",  ОЛВ " + cp1251_to_utf16(form) + u" " + cp1251_to_utf16(e->value));
        else
            w.put(u",  ОЛВ", 0, COL_TABLE_GREY, false);
    }
}

void put_translation(const piece_writer& w, std::string_view form) {
    if (gl_MACHINE_TRANSLATION != 1) return;
    const arl_rec* e = list_entry(LIST_B_BULGARIAN_ENGLISH, form);
    if (e == nullptr || e->value == nullptr) return;
    const std::string_view en = e->value;
    std::uint32_t colour = COL_TABLE_ENGLISH_RARE;
    // A translation of several words takes the main colour at once; a single word is looked up in
    // the first English list, then in the second, and keeps the rare colour if neither holds it.
    if (en.find(' ') != std::string_view::npos ||
        find_in_list(m_glob[LIST_WL_ENGLISH], en) != nullptr)
        colour = COL_TABLE_ENGLISH;
    else if (find_in_list(m_glob[LIST_WL_ENGLISH2], en) != nullptr)
        colour = COL_TABLE_GREY;
    // Written apart from the translation, so that the blank takes neither its colour nor its bold.
    w.put_plain(u" ");
    w.put(cp1251_to_utf16(en), 0, colour, true);
}

}  // namespace

void PrintTypeFormsToRe(std::u16string_view lemma, int row, std::string_view type_name,
                        platform::Pane* pane) {
    const bgtype_rec* r = row_of(row);
    if (r == nullptr || !platform::is_window(pane)) return;
    const piece_writer w{pane};
    const lemma_parts parts(lemma, *r);
    const std::string lemma_key = utf16_to_cp1251(lemma);
    const int first_valid = get_first_valid_idsuff(static_cast<std::uint16_t>(row));
    // The form the stress service gets for the other slots: the stem with the ending of the first
    // valid slot, or the stem alone when the row has no such slot.
    std::u16string lemma_form = parts.stem;
    if (first_valid < r->suff_ct) lemma_form += parts.ending(r->suffs[first_valid]);
    // An empty first stress list switches the marks off for the whole table, even if the second
    // list has entries.
    const bool stressed = b_glob[LIST_B_STRESS_FILE3].count > 0;
    const bool verb = r->pos_label != nullptr && cp1251_to_utf16(r->pos_label) == pos_vW;
    const std::u16string pos = cp1251_to_utf16(r->pos_label == nullptr ? "" : r->pos_label);
    for (int i = 0; i < r->suff_ct; ++i) {
        const bgtype_suff_rec& s = r->suffs[i];
        // A tense heading goes on a line of its own before the slot that opens the tense.
        if (verb)
            for (std::size_t k = 0; k < VREME_SLOTS.size(); ++k)
                if (VREME_SLOTS[k] == i) w.put(vremeW[k], 1, COL_TABLE_TEXT, true);
        if (r->suff_ct > 1)
            w.put(cp1251_to_utf16(std::to_string(i) + ". "), 0, COL_TABLE_TEXT, false);
        // A slot without a form still gets its line and label, so the printed numbers stay equal
        // to the slot indexes.
        const bool no_form = std::u16string_view(s.ending) == NO_FORM_ENDING;
        shown_form shown;
        if (no_form) {
            w.put(u"---", 0, COL_TABLE_TEXT, false);
        } else {
            // A copy for display: the stress helpers may put a mark into it and it is then moved
            // away, so the list key further down is built from a fresh ending.
            std::u16string ending = parts.ending(s);
            if (!stressed)
                shown = {parts.stem, std::move(ending), ""};
            else if (i == first_valid)
                shown = stressed_lemma_slot(parts, std::move(ending), lemma_key, type_name, *r);
            else
                shown = stressed_other_slot(parts, std::move(ending), lemma_form, row, i);
            // Slots of flag 2 appear here in grey, while listed_slot keeps them out of the plain
            // listings.
            const bool grey = s.flag == 2;
            w.put(shown.stem, 0, grey ? COL_TABLE_GREY : COL_TABLE_TEXT, false);
            w.put(shown.ending, 0, grey ? COL_TABLE_GREY : COL_TABLE_ENDING, !grey);
        }
        w.put(slot_label(*r, i), 0, COL_TABLE_LABEL, false);
        // The type name and part of speech belong to the table as a whole and stand once, on the
        // line of slot 0, even if that slot has no form.
        if (i == 0)
            w.put(u" тип " + cp1251_to_utf16(type_name) + u", " + pos, 0, COL_TABLE_ENDING, true);
        if (!no_form) {
            const std::string form = utf16_to_cp1251(parts.stem + parts.ending(s));
            put_facts(w, form, shown);
            // The key is the lemma and type name joined as in stressed_lemma_slot; the note about
            // unverified stress can stand only on the lemma's own slot.
            if (i == first_valid && b_glob[LIST_B_STRESS_FILE32].count > 0 &&
                list_entry(LIST_B_STRESS_FILE32, lemma_key + "_" + std::string(type_name)) !=
                    nullptr)
                w.put(u" (непроверено ударение)", 0, COL_TABLE_GREY, false);
            put_translation(w, form);
        }
        w.put(u"", 1, COL_TABLE_TEXT, false);
    }
    // Done after the last append. Further pieces select the end of the pane again, so another
    // table printed afterwards still lands below this one.
    move_carret_to_the_start(pane);
}

void PrintBgTypeAuto(platform::Pane* pane, std::string_view form, const type_table_echoes& echoes) {
    const bgmul_rec* rec = find_bgmul(form);
    if (rec == nullptr || !platform::is_window(pane)) return;
    // Holds back the redraw of the main pane while tables are appended. The destructor turns it on
    // again on both ways out below; the echo panes are not covered.
    struct redraw_off {
        platform::Pane* pane;
        explicit redraw_off(platform::Pane* p) : pane(p) { pane->set_redraw(false); }
        ~redraw_off() { pane->set_redraw(true); }
    } const guard(pane);
    // A single analysis needs neither heading nor comparison, so its table is printed directly.
    if (rec->count <= 1) {
        PrintTypeFormsToRe(cp1251_to_utf16(bgmul_lemma(*rec)), rec->type, bgtype_ar[rec->type].name,
                           pane);
        return;
    }
    const int n = PrintBgTypeAuto_CtOnly(form);
    const std::u16string heading = u"\"" + cp1251_to_utf16(form) + u"\" се среща в " +
                                   cp1251_to_utf16(std::to_string(n)) + u" типа";
    int distinct = 0;
    std::string_view previous_lemma;
    int previous_row = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        const std::u16string lemma = cp1251_to_utf16(a.lemma);
        // The heading waits for the first analysis and is left out when the count is 1. Later
        // tables are set off by an empty line.
        if (distinct == 0) {
            // Only neighbours are compared, without regard to case: lemma and row repeated
            // directly after each other give one table, but the same pair met again after a
            // different one is printed again.
            if (n > 1) KivShowMessageW(pane, heading, 2);
        } else if (a.type == previous_row && equal_nocase(a.lemma, previous_lemma)) {
            return false;
        } else {
            KivShowMessageW(pane, u"", 1);
        }
        ++distinct;
        previous_lemma = a.lemma;
        previous_row = a.type;
        PrintTypeFormsToRe(lemma, a.type, a.type_name, pane);
        // Counts printed tables, not analyses, so a skipped repeat does not use up the second or
        // third echo pane.
        platform::Pane* also = distinct == 2   ? echoes.second
                               : distinct == 3 ? echoes.third
                                               : nullptr;
        // An echo pane that is the main pane itself is passed over, or the table would stand there
        // twice.
        if (also != nullptr && also != pane) PrintTypeFormsToRe(lemma, a.type, a.type_name, also);
        return false;
    });
}

namespace {

constexpr std::u16string_view LISTING_LINE_END = u"\r\n";

// The suggestions the check gives a rejected form, after the leading " -> "; empty for a form it
// accepts.
std::u16string suggestions_for(std::u16string_view form) {
    lensug_result result;
    result.value = "0";
    // The check writes its annotation into the shared buffer glSug, and the next call uses the
    // same buffer; the text is therefore copied out before returning.
    get_lensug(utf16_to_cp1251(form), glSug, result);
    if (result.known != 0 || result.colour == gl_col_nosug) return {};
    const std::string_view annotation(glSug.data());
    // An annotation no longer than the arrow holds no suggestion; the test also keeps substr
    // within the text.
    if (annotation.size() <= SUG_ARROW.size()) return {};
    return cp1251_to_utf16(annotation.substr(SUG_ARROW.size()));
}

// Adds a line to a listing unless it would pass the listing's size: the text is then cut after
// its last whole line. False once the listing is full.
bool add_line(std::u16string& out, std::u16string_view line) {
    // The line end counts towards the limit, also for the last line, whose line end is dropped
    // later. A line that does not fit is left out whole.
    if (out.size() + line.size() + LISTING_LINE_END.size() > PARADIGM_LISTING_CUT) return false;
    out += line;
    out += LISTING_LINE_END;
    return true;
}

void drop_final_line_end(std::u16string& out) {
    if (out.ends_with(LISTING_LINE_END)) out.resize(out.size() - LISTING_LINE_END.size());
}

// Flags 1 and 2 and the ending for "no form" keep a slot out of the listings. PrintBgType2 applies
// this to the first row only and has its own test for the second.
bool listed_slot(const bgtype_suff_rec& s) {
    return std::u16string_view(s.ending) != NO_FORM_ENDING && s.flag != 1 && s.flag != 2;
}

std::u16string listing(const lemma_parts& parts, const bgtype_rec& r, bool check,
                       bool keep_splits) {
    std::u16string out;
    bool first = true;
    for (int i = 0; i < r.suff_ct; ++i) {
        if (!listed_slot(r.suffs[i])) continue;
        std::u16string line = parts.stem + parts.ending(r.suffs[i]);
        if (check) {
            std::u16string sug = suggestions_for(line);
            // Removed before the test for empty text, since taking the splits out may leave
            // nothing to print.
            if (!keep_splits) remove_split_from_suggestionW(sug);
            if (!sug.empty()) line += u" " + sug;
        } else if (first) {
            line += u" " + cp1251_to_utf16(r.name);
        }
        first = false;
        if (!add_line(out, line)) break;
    }
    drop_final_line_end(out);
    return out;
}

// Gives an empty text for a pane that is not a window, which the callers treat as no lemma. Longer
// tokens are cut to PARADIGM_LEMMA_CUT.
std::u16string first_token(platform::Pane* pane) {
    if (!platform::is_window(pane)) return {};
    std::u16string token = GetREFirstToken(pane);
    if (token.size() > PARADIGM_LEMMA_CUT) token.resize(PARADIGM_LEMMA_CUT);
    return token;
}

// A pane that is not a window is passed over, so callers may hand in panes that are not open.
void put_text(platform::Pane* pane, std::u16string_view text) {
    if (platform::is_window(pane)) WideToREdef(pane, text);
}

void copy_text(std::u16string_view text) { CopyToClipboard(text); }

std::u16string type_name_of(platform::Window* edit) {
    if (!platform::is_window(edit)) return {};
    std::u16string name = edit->caption();
    if (name.size() > PARADIGM_TYPE_NAME_CUT) name.resize(PARADIGM_TYPE_NAME_CUT);
    return name;
}

}  // namespace

void PrintBgType(const paradigm_windows& w, char check, char keep_splits, int row) {
    const bgtype_rec* r = row_of(row);
    if (r == nullptr) return;
    const bool input = platform::is_window(w.input);
    // Read before anything is written: without the input window the short pane is both the source
    // of the lemma and the target of the listing.
    const std::u16string lemma = first_token(input ? w.input_first : w.short_pane);
    // The type boxes are filled before the lemma is tested, so choosing a row sets them even when
    // no lemma has been typed.
    if (input) {
        const std::u16string name = cp1251_to_utf16(r->name);
        if (platform::is_window(w.type_first)) w.type_first->set_caption(name);
        if (platform::is_window(w.type_second)) w.type_second->set_caption(name);
    }
    if (lemma.empty()) return;
    const std::u16string text = listing(lemma_parts(lemma, *r), *r, check != 0, keep_splits != 0);
    put_text(w.short_pane, text);
    if (!input) return;
    // With the check the lemma pane keeps its text and the result goes to the lower pane and the
    // clipboard. Without it the listing replaces the lemma pane; its first token is then the first
    // listed form, which the next call reads as lemma.
    if (check != 0) {
        put_text(w.input_down, text);
        copy_text(text);
    } else {
        put_text(w.input_first, text);
    }
}

// The lemma is input and output: on success it is replaced by the stem. An empty lemma or a bad
// row leaves it unchanged and out empty. The two strings must be different objects, as out is
// cleared before the lemma is read.
void PrintBgTypeToBuffer(std::u16string& lemma, char check, char keep_splits, int row,
                         std::u16string& out) {
    out.clear();
    const bgtype_rec* r = row_of(row);
    if (lemma.empty() || r == nullptr) return;
    const lemma_parts parts(lemma, *r);
    out = listing(parts, *r, check != 0, keep_splits != 0);
    lemma = parts.stem;
}

void PrintBgType2(const paradigm_windows& w, char mode) {
    const std::u16string lemma1 = first_token(w.input_first);
    std::u16string lemma2 = first_token(w.input_second);
    // The number of the stressed vowel is read before the mark is removed. The mark has to go
    // because cut and letterpos count characters from the end, and a mark among them would shift
    // both.
    const int stressed = get_last_stressW(lemma2);
    remove_charW_last(lemma2, u'`');
    const std::u16string name1 = type_name_of(w.type_first);
    const std::u16string name2 = type_name_of(w.type_second);
    if (name1.empty() || name2.empty()) return;
    const int row1 = find_bgtype(utf16_to_cp1251(name1));
    if (row1 < 0) return oops_box(nullptr, u"Wrong type 1");
    const int row2 = find_bgtype(utf16_to_cp1251(name2));
    if (row2 < 0) return oops_box(nullptr, u"Wrong type 2");
    const bgtype_rec& r1 = bgtype_ar[static_cast<std::size_t>(row1)];
    const bgtype_rec& r2 = bgtype_ar[static_cast<std::size_t>(row2)];
    // Only a warning: the loop runs to the smaller count, so with 9 and 6 slots the first six are
    // paired.
    if (r1.suff_ct != r2.suff_ct)
        oops_box(nullptr,
                 cp1251_to_utf16("Different suffix count: " + std::to_string(r1.suff_ct) + " " +
                                 std::to_string(r2.suff_ct) + ". Will be truncated"));
    // Tested after the types, so a wrong type name is reported even when there is no lemma.
    if (lemma1.empty()) return;
    const lemma_parts parts1(lemma1, r1);
    const lemma_parts parts2(lemma2, r2);
    std::u16string out;
    // Outlives the loop: the last second form built decides below where the result goes. A "?"
    // line leaves it as it was.
    std::u16string last_form2;
    for (int i = 0; i < std::min(r1.suff_ct, r2.suff_ct); ++i) {
        if (!listed_slot(r1.suffs[i])) continue;
        const std::u16string form1 = parts1.stem + parts1.ending(r1.suffs[i]);
        std::u16string line = form1 + u" ";
        const bgtype_suff_rec& s2 = r2.suffs[i];
        if (std::u16string_view(s2.ending) == NO_FORM_ENDING || s2.flag == 2) {
            oops_box(nullptr,
                     u"First wordform present, second missing (usually da-da_ or az-az_ "
                     u"pairs). Printing \"?\" instead of wordform");
            line += u"?";
        } else {
            last_form2 = parts2.stem + parts2.ending(s2);
            // The second lemma's vowel number is applied to each of its forms: вод`а gives 2, so
            // the mark goes to the second vowel of the form, whatever its ending.
            add_stressW(last_form2, stressed);
            line += last_form2;
            // Mode 0 prints the bare pairs. Other modes add the suggestions for the first form
            // without the second form, which already stands on the line, and mode 3 leaves out the
            // splits too.
            if (mode != 0) {
                std::u16string sug = suggestions_for(form1);
                if (!sug.empty()) remove_word_from_suggestionW(sug, last_form2);
                if (mode == 3) remove_split_from_suggestionW(sug);
                if (!sug.empty()) line += u" | " + sug;
            }
        }
        if (!add_line(out, line)) break;
    }
    drop_final_line_end(out);
    put_text(w.short_pane, out);
    if (!platform::is_window(w.input)) return;
    // Pairs with a stress mark replace the text of the first input pane and reach the clipboard
    // only if no "_" occurs in them; unmarked pairs go to the lower pane and are copied in any
    // case.
    if (last_form2.find(u'`') != std::u16string::npos) {
        put_text(w.input_first, out);
        if (out.find(u'_') == std::u16string::npos) copy_text(out);
    } else {
        put_text(w.input_down, out);
        copy_text(out);
    }
}
