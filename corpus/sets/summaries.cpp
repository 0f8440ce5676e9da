// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/sets/summaries.h"

#include "corpus/sets/catalogue.h"
#include "corpus/sets/membership.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/cp_literal.h"
#include "stress/word/stress_lists.h"

#include <cstddef>

namespace {

// ---- tags ----

constexpr auto TAG_WHEN = cp1251(" adv (кога); ");
// The tags with Cyrillic letters go through cp1251 at compile time; the purely ASCII ones are
// written straight into the switches below.
constexpr auto TAG_WHERE = cp1251(" adv (къде); ");
constexpr auto TAG_NAME = cp1251(" (име); ");
constexpr auto TAG_MALE = cp1251(" (име м.р.); ");
constexpr auto TAG_FEM = cp1251(" (име ж.р.); ");
constexpr auto TAG_PLACE = cp1251(" (място); ");
constexpr auto TAG_BRAND = cp1251(" (марка); ");
constexpr auto TAG_CULT = cp1251(" (култ.); ");
constexpr auto TAG_TRAN = cp1251(" (тран.); ");
constexpr auto TAG_CAND = cp1251(" (канд.); ");
constexpr auto TAG_CAND_HAND = cp1251(" (канд.ръчно); ");
constexpr auto TAG_START = cp1251(" (в нач. на изр.); ");
constexpr auto TAG_END = cp1251(" (в край на изр.); ");
constexpr auto TAG_VERBAL_NOUN = cp1251(" (отгл. същ.); ");
constexpr auto TAG_CARDINAL = cp1251(" num бройно; ");
constexpr auto TAG_ORDINAL = cp1251(" num редно; ");

// The vertical summary puts the whole tag in brackets and ends it with a bar, so " adv (кога); "
// has " (adv кога) | " as its counterpart.
constexpr auto VERT_WHEN = cp1251(" (adv кога) | ");
constexpr auto VERT_WHERE = cp1251(" (adv къде) | ");
constexpr auto VERT_NAME = cp1251(" (име) | ");
constexpr auto VERT_MALE = cp1251(" (име м.р.) | ");
constexpr auto VERT_FEM = cp1251(" (име ж.р.) | ");
constexpr auto VERT_PLACE = cp1251(" (място) | ");
constexpr auto VERT_BRAND = cp1251(" (марка) | ");
constexpr auto VERT_CULT = cp1251(" (култ.) | ");
constexpr auto VERT_TRAN = cp1251(" (тран.) | ");
constexpr auto VERT_CAND = cp1251(" (канд.) | ");
constexpr auto VERT_CAND_HAND = cp1251(" (канд.ръчно) | ");
constexpr auto VERT_START = cp1251(" (в начало на изр.) | ");
constexpr auto VERT_END = cp1251(" (в край на изр.) | ");
constexpr auto VERT_VERBAL_NOUN = cp1251(" (отгл. същ.) | ");
constexpr auto VERT_CARDINAL = cp1251(" (num бройно) | ");
constexpr auto VERT_ORDINAL = cp1251(" (num редно) | ");

// Used by all_sets_tag alone. The other summaries give a rare family the tag of its common one:
// family 54 reads " (място); " there and " (място rare); " here.
constexpr auto ALL_TRAN_RARE = cp1251(" (тран rare); ");
constexpr auto ALL_TRAN_US_RARE = cp1251(" (тран-us rare); ");
constexpr auto ALL_TRAN_UK_RARE = cp1251(" (тран-uk rare); ");
constexpr auto ALL_NAME_RARE = cp1251(" (име rare); ");
constexpr auto ALL_FEM_RARE = cp1251(" (име ж.р. rare); ");
constexpr auto ALL_PLACE_RARE = cp1251(" (място rare); ");
constexpr auto ALL_BRAND_RARE = cp1251(" (марка rare); ");
constexpr auto ALL_CULT_RARE = cp1251(" (култ. rare); ");

// Closes a block that has no tag of its own, and every block when tags are switched off.
constexpr std::string_view PLAIN_END = "; ";
constexpr std::string_view VERT_PLAIN_END = " | ";

// The tag of the standard summary and the vertical one; nullptr-free: every family has one.
struct family_tags {
    std::string_view standard;
    std::string_view vertical;
};

// Several families share a pair, such as 0 and 43 or the verb families 13 to 16; a summary that
// must tell them apart overrides the tag before asking here. A family not listed gets the bare
// separators, so its block is still closed.
family_tags tags_of(int family) {
    switch (family) {
        case 0:
        case 43:
            return {" n; ", " (n) | "};
        case 7:
        case 8:
        case 9:
        case 45:
            return {" a; ", " (a) | "};
        case 10:
        case 47:
            return {" adv; ", " (adv) | "};
        case 13:
        case 14:
        case 15:
        case 16:
        case 48:
            return {" v; ", " (v) | "};
        case 11:
            return {TAG_WHEN.view(), VERT_WHEN.view()};
        case 12:
            return {TAG_WHERE.view(), VERT_WHERE.view()};
        case 24:
        case 46:
            return {" attr; ", " (attr) | "};
        case 30:
        case 52:
            return {TAG_NAME.view(), VERT_NAME.view()};
        case 31:
            return {TAG_MALE.view(), VERT_MALE.view()};
        case 32:
        case 53:
            return {TAG_FEM.view(), VERT_FEM.view()};
        case 33:
        case 54:
            return {TAG_PLACE.view(), VERT_PLACE.view()};
        case 34:
        case 55:
            return {TAG_BRAND.view(), VERT_BRAND.view()};
        case 35:
        case 56:
            return {TAG_CULT.view(), VERT_CULT.view()};
        case 36:
            return {TAG_TRAN.view(), VERT_TRAN.view()};
        case 37:
            return {TAG_CAND.view(), VERT_CAND.view()};
        case 38:
            return {TAG_CAND_HAND.view(), VERT_CAND_HAND.view()};
        case 58:
            return {TAG_START.view(), VERT_START.view()};
        case 59:
            return {TAG_END.view(), VERT_END.view()};
        case 25:
            return {" prep; ", " (prep) | "};
        case 26:
            return {" conj; ", " (conj) | "};
        case 27:
            return {" interj; ", " (interj) | "};
        case 28:
            return {" pron; ", " (pron) | "};
        case 17:
            return {TAG_VERBAL_NOUN.view(), VERT_VERBAL_NOUN.view()};
        case 22:
            return {TAG_CARDINAL.view(), VERT_CARDINAL.view()};
        case 23:
            return {TAG_ORDINAL.view(), VERT_ORDINAL.view()};
        default:
            return {PLAIN_END, VERT_PLAIN_END};
    }
}

// Only these three families differ from the standard tags. In the standard table they would fall
// to the default and show no tag at all.
std::string_view stress_tag(int family) {
    switch (family) {
        case FAMILY_NOT:
            return " (NO); ";
        case FAMILY_NOTNOT:
            return " (NONO); ";
        case FAMILY_NOT_REAL:
            return " (NOREAL); ";
        default:
            return tags_of(family).standard;
    }
}

// Sets FAMILY_VERB_DA apart from the other verb families, which keep the shared " v; ".
std::string_view short_rank_tag(int family) {
    return family == FAMILY_VERB_DA ? " v+; " : tags_of(family).standard;
}

// The tags of the every-family summary; an empty view for a family tagged by its label.
std::string_view all_sets_tag(int family) {
    switch (family) {
        case 5:
            return " (two); ";
        case 14:
            return " v+; ";
        case 15:
            return " se; ";
        case 16:
            return " si; ";
        case 29:
            return " (misc); ";
        case 42:
            return " (ONE); ";
        case 43:
            return " (n_rare); ";
        case 44:
            return " (n_two_rare); ";
        case 45:
            return " (a_rare); ";
        case 46:
            return " (attr_rare); ";
        case 47:
            return " (adv_rare); ";
        case 48:
            return " (v_rare); ";
        case 49:
            return ALL_TRAN_RARE.view();
        case 50:
            return ALL_TRAN_US_RARE.view();
        case 51:
            return ALL_TRAN_UK_RARE.view();
        case 52:
            return ALL_NAME_RARE.view();
        case 53:
            return ALL_FEM_RARE.view();
        case 54:
            return ALL_PLACE_RARE.view();
        case 55:
            return ALL_BRAND_RARE.view();
        case 56:
            return ALL_CULT_RARE.view();
        case 57:
            return " (misc_rare); ";
        case 60:
            return " (NOT); ";
        case 61:
            return " (NOTNOT); ";
        case 62:
            return " (not_real); ";
        case 66:
            return " (h); ";
        case 67:
            return " (h2); ";
        case 68:
            return " (h3); ";
        default:
            break;
    }
    // Reached by families the switch did not answer. Those in own_tag have a standard tag that
    // names them well enough; for the others the empty view tells the caller to build a tag from
    // the set's label. A new family therefore shows its label until it is added here or in the
    // switch.
    const std::string_view standard = tags_of(family).standard;
    const bool own_tag = family == 0 || (family >= 7 && family <= 13) || family == 17 ||
                         (family >= 22 && family <= 28) || (family >= 30 && family <= 38) ||
                         family == 58 || family == 59;
    return own_tag ? standard : std::string_view();
}

// The marker goes before each translation and not once per block, so two slots of FAMILY_NOT read
// "+a, +b". Other families get an empty view, which adds nothing.
std::string_view marker_of(int family) {
    switch (family) {
        case FAMILY_NOT_REAL:
            return "`";
        case FAMILY_NOT:
            return "+";
        case FAMILY_NOTNOT:
            return "-";
        default:
            return {};
    }
}

// The families no summary but the every-family one shows.
bool never_summarised(int family) {
    return family == FAMILY_ALL_FEM || family == FAMILY_ALL_NEU || family == FAMILY_ALL_PL ||
           family == FAMILY_ERROR_BG || family == FAMILY_ERROR_EN || family == FAMILY_HARD ||
           family == FAMILY_HARD2 || family == FAMILY_HARD3;
}

// The vertical and short-rank summaries leave these two families out, the standard one shows them
// on request, and the stress one shows them with marker and tag.
bool not_family(int family) { return family == FAMILY_NOT || family == FAMILY_NOTNOT; }

// ---- writing ----

// The summary as it grows, with the end of the last whole translation or tag that fits the
// callers' room, where a summary too long for it is cut.
class summary_text {
public:
    // The caller's string is emptied at once and then written in place, so it must outlive this
    // object, and a key passed along with it must not point into it.
    explicit summary_text(std::string& out) : out_(out) {
        out_.clear();
        out_.reserve(SUMMARY_ROOM);
    }
    void add(std::string_view text) { out_ += text; }
    // A whole translation, tag or rank ends here.
    void whole() {
        // Once the text has outgrown SUMMARY_MAX the mark stays at the last end that still fitted.
        // Calling this in the middle of a piece would let the cut fall inside it.
        if (out_.size() <= SUMMARY_MAX) fits_ = out_.size();
    }
    bool empty() const { return out_.empty(); }
    std::string& text() { return out_; }

    // Ends a family's block: "; " with no_tags, else the tag, and after the first tag the rank
    // (when one is given) and a blank.
    void close(bool no_tags, std::string_view tag, std::string_view rank = {}) {
        // Returning here also skips the rank, so without tags only finish can add it.
        if (no_tags) {
            add(PLAIN_END);
            return;
        }
        add(tag);
        whole();
        // The rank is written once per summary. With tag " n; " and rank "12" the first block
        // reads "a n; 12 ", and a second block follows directly after the blank.
        if (rank.empty() || rank_written_) return;
        add(rank);
        add(" ");
        whole();
        rank_written_ = true;
    }
    // Ends a non-empty summary: one trailing blank goes, and a ";" before it; with rank_at_end a
    // blank and the rank follow when no block brought it; a summary longer than the room is cut.
    void finish(bool rank_at_end, std::string_view rank) {
        if (out_.empty()) return;
        // "a n; " becomes "a n". When the rank came last, "a n; 12 " loses just its blank, because
        // the character before it is no semicolon.
        if (out_.back() == ' ') {
            out_.pop_back();
            if (!out_.empty() && out_.back() == ';') out_.pop_back();
        }
        if (rank_at_end && !rank_written_) {
            add(" ");
            add(rank);
            whole();
        }
        fit();
    }
    // Cuts a summary longer than the room after its last whole piece and drops the separator
    // left at its end.
    void fit() {
        if (out_.size() <= SUMMARY_MAX) return;
        // The text is longer than SUMMARY_MAX here and fits_ never exceeds that, so resize can
        // only shorten. If not even the first translation fitted, fits_ is still 0 and the summary
        // ends up empty.
        out_.resize(fits_);
        // The kept end may lie just after a tag, as in "a n; ", which is trimmed to "a n".
        while (!out_.empty() && (out_.back() == ' ' || out_.back() == ';' || out_.back() == ','))
            out_.pop_back();
    }

private:
    std::string& out_;
    std::size_t fits_ = 0;
    bool rank_written_ = false;
};

std::string english_rank(std::string_view key) {
    std::string rank;
    GetRank(key, rank);
    return rank;
}

// The English rank in thousands, "-en" for a word without rank, "!" for a hard word.
std::string rank_in_thousands(std::string_view key) {
    // The division drops the remainder, so rank 12,999 gives "12" and ranks from 0 to 999 give
    // "0". The text is never empty, so close writes it after the first tag whenever it is passed
    // and tags are on. A hard word without rank reads "-en!".
    const int rank = GetRankInt(key);
    std::string text = rank == RANK_NOT_LISTED ? "-en" : std::to_string(rank / 1000);
    if (is_in_hard(key) != nullptr) text += '!';
    return text;
}

// The label tag of a family the every-family summary has no tag for: its first set's label.
std::string label_tag(int family) {
    // The loop has no upper bound, so the family must own at least one set. That holds for its
    // caller, which gets the family from a set number during the walk.
    int head = 0;
    while (family_of(head) != family) ++head;
    return " (" + std::string(c_glob[static_cast<std::size_t>(head)].label) + "); ";
}

// How the slots of a family are joined.
struct joining {
    std::string_view same_synset;
    std::string_view new_synset;
    std::string_view gap;  // a lacking slot before a holding one of the same synset
};

// With commas, two slots of one synset and a third of the next read "a, b; c". Bars do not show
// where a synset changes.
constexpr joining COMMAS{", ", "; ", ", ()"};
constexpr joining BARS{" | ", " | ", " () "};

// Walks the family heads in set-number order. For each admitted family whose first set holds the
// key, `write(set, record)` writes the translation of a slot (false: the entry shows nothing,
// and for the first set the family adds nothing); the further slots are joined as `join` says;
// `close(family)` ends the block. Returns the number of families whose first set holds the key.
template <class Admitted, class Write, class Close>
int walk_families(std::string_view key, summary_text& out, const joining& join, Admitted admitted,
                  Write write, Close close) {
    int held = 0;
    for (int head = 0; head < C_GLOB_CT; ++head) {
        if (!opens_family(head)) continue;
        const int family = family_of(head);
        if (!admitted(family)) continue;
        const arl_rec* first = find_in_set(head, key);
        if (first == nullptr) continue;
        // Counted before the write, so a family whose first entry has no translation still adds to
        // the result although it shows nothing.
        ++held;
        if (!write(head, *first)) continue;
        out.whole();
        // The further sets are searched with the key as the first set spells it, not as the caller
        // gave it.
        const std::string_view stored = first->key;
        // The bound is tested before family_of, so no number past the last set is looked up. The
        // loop relies on the sets of a family having consecutive numbers.
        for (int set = head + 1; set < C_GLOB_CT && family_of(set) == family; ++set) {
            const arl_rec* r = find_in_set(set, stored);
            if (r != nullptr) {
                // The separator must go in before the translation, and only the write tells
                // whether there is one. This length lets a slot without a translation take its
                // separator back.
                const std::size_t before = out.text().size();
                // The separator depends on the synsets of this slot and the one numbered before
                // it, even when that one lacks the key.
                out.add(same_synset(set - 1, set) ? join.same_synset : join.new_synset);
                if (!write(set, *r)) {
                    out.text().resize(before);
                    continue;
                }
                out.whole();
            } else if (set + 1 < C_GLOB_CT && same_synset(set, set + 1) &&
                       find_in_set(set + 1, stored) != nullptr) {
                // Only the gap is added; the next pass puts the separator and the translation
                // after it. If the second of three slots in one synset lacks the key, the text
                // reads "a, (), c". Of several lacking slots in a row only the last is shown. No
                // whole() follows, so a cut never ends on a bare gap.
                out.add(join.gap);
            }
        }
        // Reached only when the first slot wrote something, so a tag never stands without a
        // translation before it.
        close(family);
    }
    return held;
}

}  // namespace

void concatenate_c_words(std::string_view key, std::string& out, bool no_tags, bool rank_at_end,
                         bool with_not) {
    summary_text text(out);
    // The rank is handed to both close and finish. With tags on, a non-empty rank already follows
    // the first tag, so rank_at_end moves it to the end only together with no_tags.
    const std::string rank = english_rank(key);
    walk_families(
        key, text, COMMAS,
        [&](int family) { return !never_summarised(family) && (with_not || !not_family(family)); },
        [&](int set, const arl_rec& r) {
            // Returning false before anything is added matters for the first slot, where
            // walk_families does not cut the text back.
            if (r.value == nullptr) return false;
            text.add(marker_of(family_of(set)));
            text.add(r.value);
            return true;
        },
        [&](int family) { text.close(no_tags, tags_of(family).standard, rank); });
    text.finish(rank_at_end, rank);
}

int concatenate_c_words_stress(std::string_view key, std::string& out, bool no_tags,
                               bool stress_names, bool rank_at_end) {
    // The two strings are declared outside the callback so that the slots reuse their memory;
    // shown must therefore be emptied for each slot, or a translation could appear again in the
    // next one.
    summary_text text(out);
    std::string shown, rank;
    const int held = walk_families(
        key, text, COMMAS, [](int family) { return !never_summarised(family); },
        [&](int set, const arl_rec& r) {
            if (r.value == nullptr) return false;
            text.add(marker_of(family_of(set)));
            shown.clear();
            if (stress_names) stress_plus_setname(r.value, shown);
            // When names are not to be stressed, or stress_plus_setname leaves nothing, the
            // translation appears as stored.
            text.add(shown.empty() ? std::string_view(r.value) : std::string_view(shown));
            // The lookup takes the stored translation, not the stressed form. Its rank is added
            // before walk_families marks the piece as whole, so a cut does not part the two.
            if (rank5000(r.value, rank) != 0) {
                text.add(" ");
                text.add(rank);
            }
            // The key's own rank is not passed to close here, so it can appear only at the end.
            return true;
        },
        [&](int family) { text.close(no_tags, stress_tag(family)); });
    // Testing for an empty summary first saves the rank lookup, since finish would do nothing
    // anyway.
    if (!text.empty()) text.finish(rank_at_end, english_rank(key));
    // The result is 1 when no family holds the key. A larger result does not promise any text,
    // because families whose first entry has no translation are counted too.
    return 1 + held;
}

void concatenate_c_words_vert(std::string_view key, std::string& out, bool no_tags) {
    summary_text text(out);
    walk_families(
        key, text, BARS,
        [](int family) { return !never_summarised(family) && !not_family(family); },
        [&](int, const arl_rec& r) {
            if (r.value == nullptr) return false;
            text.add(r.value);
            return true;
        },
        [&](int family) {
            // Written without close, which would end an untagged block with "; " instead of a bar.
            text.add(no_tags ? VERT_PLAIN_END : tags_of(family).vertical);
            text.whole();
        });
    if (text.empty()) return;
    // The last block leaves a bar with a blank on each side. "a (n) | " loses the blank, the bar
    // and the blank before it, and becomes "a (n)".
    if (out.back() == ' ') out.pop_back();
    if (out.size() > 2 && out.back() == '|') {
        out.pop_back();
        if (out.back() == ' ') out.pop_back();
    }
    text.fit();
}

void concatenate_c_words_SHORT_RANK(std::string_view key, std::string& out, bool no_tags,
                                    bool rank_at_end) {
    summary_text text(out);
    const std::string rank = rank_in_thousands(key);
    walk_families(
        key, text, COMMAS,
        [](int family) { return !never_summarised(family) && !not_family(family); },
        [&](int set, const arl_rec& r) {
            if (r.value == nullptr) return false;
            // The not families are not admitted here, so the backquote is the one marker that can
            // occur and marker_of is not needed.
            if (family_of(set) == FAMILY_NOT_REAL) text.add("`");
            text.add(r.value);
            return true;
        },
        [&](int family) { text.close(no_tags, short_rank_tag(family), rank); });
    text.finish(rank_at_end, rank);
}

void concatenate_c_words_ALL_SETS(std::string_view key, std::string& out, bool no_tags,
                                  bool rank_after_first, bool all_families, bool with_hard) {
    summary_text text(out);
    // Left empty when not wanted, which makes close add no rank; the hard-word lookup behind the
    // "!" is then skipped as well.
    const std::string rank = rank_after_first ? rank_in_thousands(key) : std::string();
    walk_families(
        key, text, COMMAS,
        [&](int family) {
            // Hard families depend on with_hard alone, so all_families does not bring them in.
            // Both range tests need the family numbers between their ends to belong to the same
            // group.
            const bool hard = family >= FAMILY_HARD && family <= FAMILY_HARD3;
            const bool extra = (family >= FAMILY_ALL_FEM && family <= FAMILY_ALL_PL) ||
                               not_family(family) || family == FAMILY_ERROR_BG ||
                               family == FAMILY_ERROR_EN;
            return hard ? with_hard : (!extra || all_families);
        },
        [&](int set, const arl_rec& r) {
            const int family = family_of(set);
            // This callback never returns false, so each entry found shows up, if only as a
            // placeholder. In the hard families a missing translation reads "(null)" for the first
            // and "-" for the other two.
            if (r.value != nullptr)
                text.add(r.value);
            else
                text.add(family == FAMILY_HARD2 || family == FAMILY_HARD3 ? "-" : "(null)");
            return true;
        },
        [&](int family) {
            const std::string_view tag = all_sets_tag(family);
            // Both branches give a std::string, because label_tag builds its text anew. The
            // temporary lives until close has returned, and close copies the tag into the summary.
            text.close(no_tags, tag.empty() ? label_tag(family) : std::string(tag), rank);
        });
    // No rank goes at the end in this summary; finish only trims the last separator and cuts the
    // text to the room.
    text.finish(false, {});
}
