// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/anchor_window.h"

#include <array>

#include "corpus/sets/catalogue.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/lemma_sets.h"
#include "morphology/noun_facts.h"

namespace {

// Single words of at least and fewer than so many characters lose a possessive ending.
constexpr std::size_t POSSESSIVE_MIN = 5;
constexpr std::size_t POSSESSIVE_BELOW = 126;

bool is_of(std::string_view w) { return compare_nocase(w, "of") == 0; }

// 0x91 and 0x92 are the curly single quotes of Windows-1251, so typeset text loses its possessive
// endings just as text with a straight apostrophe or a backtick does.
bool apostrophe(char c) { return c == '\'' || c == '\x92' || c == '\x91' || c == '`'; }

// The filter of look_up_phrase: a set that fails here is never searched, so its values give
// neither candidates nor a match. The range test comes first and settles the matter by set number;
// the other sets are judged by family.
bool looked_up(int set) {
    if ((set >= SET_ALL_FEM && set <= SET_ALL_PL) || set >= SET_HARD) return false;
    const int family = family_of(set);
    return family != FAMILY_SENTENCE_START && family != FAMILY_SENTENCE_END &&
           family != FAMILY_NOTNOT && family != FAMILY_NOT_REAL;
}

// ---- from a value to candidates ----

std::vector<std::string> words_of(std::string_view value) {
    std::vector<std::string> words;
    std::string word;
    // Pushes only a word that has characters, so a run of separators such as a comma and a blank
    // yields no empty entries. The call after the loop is needed for the last word, which no
    // separator ends.
    const auto close = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (const char c : value) {
        if (c == ' ' || c == '_' || c == ',' || c == '"')
            close();
        else
            word += c;
    }
    close();
    return words;
}

// The result is never empty for a word that has characters: when no lemma is found, or an empty
// one, the word stands for itself. So the further words of a phrase are not lost as candidates.
std::string lemma_or_word(std::string_view w) {
    std::string lemma;
    if (GetBgLemma(w, -1, lemma) >= 0 && !lemma.empty()) return lemma;
    return std::string(w);
}

// At most LEMMAS_SAME_POS lemmas are appended, as the array holds no more. When the word has no
// analysis under the class nothing is appended, and value_candidates then falls back on the value
// as written.
void add_lemmas_same_pos(std::string_view w, const ascii_pos_array& cls,
                         std::vector<std::string>& out) {
    std::array<std::string, LEMMAS_SAME_POS> lemmas;
    const int n = GetLemmasSamePos(w, cls, lemmas);
    for (int i = 0; i < n; ++i) out.push_back(lemmas[static_cast<std::size_t>(i)]);
}

// Cuts the value into runs of letters and hyphens and treats each run by the first rule that fits:
// a word of gl_fixed03 stands as it is, a word with a forced value gives that value alone, any
// other gives its lemmas. A word without a lemma adds nothing.
void add_generic(std::string_view value, std::vector<std::string>& out) {
    std::string word;
    const auto close = [&] {
        if (word.empty()) return;
        if (in_fixed(gl_fixed03, word)) {
            out.push_back(word);
        } else if (const arl_rec* f = find_sorted<cmp_g<arl_rec>>(word, gl_fixed_forced_bg);
                   f != nullptr && f->value != nullptr) {
            out.emplace_back(f->value);
        } else {
            std::array<std::string, LEMMAS_ALL> lemmas;
            const int n = GetLemmasAll(word, lemmas);
            for (int i = 0; i < n; ++i) {
                const std::string& l = lemmas[static_cast<std::size_t>(i)];
                // Lemmas of this list are dropped only here, in the generic treatment; the
                // treatments by part of speech still let them through.
                if (!in_fixed(gl_sum_buda_fixed06, l)) out.push_back(l);
            }
        }
        word.clear();
    };
    for (const char c : value) {
        if (is_member(ascii_latin_cyrillic, c) || c == '-')
            word += c;
        else
            close();
    }
    close();
}

// The first word under the class, every further word as its lemma or itself; false when the
// value has fewer than two words or its first word is not of the class.
bool add_head_and_rest(std::string_view value, const ascii_pos_array& head_test,
                       const ascii_pos_array& head_lemmas, std::vector<std::string>& out) {
    const std::vector<std::string> words = words_of(value);
    // Both tests come before anything is appended, so a false return leaves out untouched and the
    // caller can hand the same value to the generic treatment without duplicates.
    if (words.size() < 2 || TypeHasAscii(words[0], head_test) < 0) return false;
    add_lemmas_same_pos(words[0], head_lemmas, out);
    for (std::size_t i = 1; i < words.size(); ++i) out.push_back(lemma_or_word(words[i]));
    return true;
}

// What a treatment did with a value: gave its candidates (perhaps none), left it to the generic
// treatment, or refused it (a verb of an excluded row, which does not count as a match).
enum class treated : std::uint8_t { done, generic, refused };

treated add_noun_fallback(std::string_view value, std::vector<std::string>& out) {
    return add_head_and_rest(value, ascii_noun, ascii_noun, out) ? treated::done : treated::generic;
}

}  // namespace

// The form of a noun chosen by its gender and slot: 1 with the form, 0 when the noun information
// cannot be had, 2 when the gender and slot give none.
int strict_noun_form(std::string_view w, int paradigm, std::string& out) {
    // The lemma and the form below are taken under facts.type, the paradigm the analysis settled
    // on, and not under the one asked for, which is only a preference. Gender, slot and paradigm
    // thus belong to one reading of the word.
    grammar_facts facts{};
    if (GetNounInfo(facts, paradigm, w) == 0) return 0;
    std::string lemma;
    GetBgLemma(w, facts.type, lemma);
    const int slot = facts.slot;
    if (facts.gender == GENDER_MASCULINE) {
        if (slot == 1 || slot == 2) {
            out = lemma;
            return 1;
        }
        if (slot == 4) {
            GetBgForm(lemma, facts.type, 3, out);
            return 1;
        }
    } else if (facts.gender == GENDER_FEMININE || facts.gender == GENDER_NEUTER) {
        if (slot == 1) {
            out = lemma;
            return 1;
        }
        if (slot == 3) {
            GetBgForm(lemma, facts.type, 2, out);
            return 1;
        }
    }
    return 2;
}

int noun_paradigm_of(std::string_view key, std::string_view value) {
    // A listed key decides alone, even when its entry is empty: -1 then keeps the value from being
    // treated as a single noun, whatever its own analysis says. The copy to a string gives atoi
    // the terminating zero that a view need not have.
    if (const auto listed = list_entry_value(LIST_B_ENGLISH_TYPES, key); listed.has_value())
        return listed->empty() ? -1 : std::atoi(std::string(*listed).c_str());
    return TypeHasAscii(value, ascii_noun);
}

namespace {

// A paradigm that b_english_types forces on the key is named in the maintainer's debug lines.
treated add_noun(std::string_view key, std::string_view value, std::vector<std::string>& out,
                 std::vector<std::string>* debug) {
    const int paradigm = noun_paradigm_of(key, value);
    if (const auto listed = list_entry_value(LIST_B_ENGLISH_TYPES, key);
        debug != nullptr && listed.has_value() && !listed->empty())
        debug->push_back("N1 SWITCH " + std::string(key) + "  " + std::string(value) + " " +
                         std::to_string(paradigm) + "\r\n");
    // A negative paradigm mostly means a value of several words, so its first word is tried as the
    // noun before the generic treatment gets it.
    if (paradigm < 0) return add_noun_fallback(value, out);
    if (gl_CORPUS_STRICT_NOUN == 0) {
        add_lemmas_same_pos(value, ascii_noun, out);
        return treated::done;
    }
    std::string form;
    const int got = strict_noun_form(value, paradigm, form);
    if (got == 0) return add_noun_fallback(value, out);
    // For a result of 2 nothing is appended, yet the value is done: value_candidates finds out no
    // longer than before and adds the value itself.
    if (got == 1) out.push_back(form);
    return treated::done;
}

// The degree prefix is taken off before the analysis, and the bare word or its lemmas become the
// candidates. A value left to the generic treatment goes there with its prefix, since only this
// function works on the shortened view.
treated add_adjective(int family, std::string_view value, std::vector<std::string>& out) {
    const std::string_view rest = without_degree(value);
    const bool adjective_family = family == 7 || family == 45 || family == 24 || family == 46;
    if (adjective_family && TypeHasAscii(rest, ascii_adj) >= 0)
        add_lemmas_same_pos(rest, ascii_adj, out);
    else if ((family == 11 || family == 12) && TypeHas(rest, ROW_ADVERB) != 0)
        out.emplace_back(rest);
    else
        return treated::generic;
    return treated::done;
}

// The exclusions apply to a value that is a single verb. A phrase whose first word is a verb of an
// excluded row is not refused. Pass -1 for an exclusion that is not needed; it can match no row,
// because row is at least 0 where it is compared.
treated add_verb(const ascii_pos_array& table, int excluded1, int excluded2, std::string_view value,
                 std::vector<std::string>& out) {
    const int row = TypeHasAscii(value, table);
    if (row >= 0) {
        if (row == excluded1 || row == excluded2) return treated::refused;
        add_lemmas_same_pos(value, table, out);
        return treated::done;
    }
    // The head is tested against the narrower table of the family but its lemmas are taken from
    // all verb rows.
    return add_head_and_rest(value, table, ascii_verb, out) ? treated::done : treated::generic;
}

// The verb is expected in second place. The first word is neither tested nor appended, so a value
// of three words gives the lemmas of the second and one candidate for the third.
treated add_reflexive(std::string_view value, std::vector<std::string>& out) {
    const std::vector<std::string> words = words_of(value);
    if (words.size() < 2 || TypeHasAscii(words[1], ascii_verb) < 0) return treated::generic;
    add_lemmas_same_pos(words[1], ascii_verb, out);
    for (std::size_t i = 2; i < words.size(); ++i) out.push_back(lemma_or_word(words[i]));
    return treated::done;
}

// A single adverb is kept as written, with no lemma sought. In a phrase only the first word must
// be an adverb, and then each word gives its lemma or itself.
treated add_adverb(std::string_view value, std::vector<std::string>& out) {
    if (TypeHas(value, ROW_ADVERB) != 0) {
        out.emplace_back(value);
        return treated::done;
    }
    const std::vector<std::string> words = words_of(value);
    if (words.size() < 2 || TypeHas(words[0], ROW_ADVERB) == 0) return treated::generic;
    for (const std::string& w : words) out.push_back(lemma_or_word(w));
    return treated::done;
}

// A value of one word appends nothing here; value_candidates then adds it whole, separators
// included.
void add_every_word(std::string_view value, std::vector<std::string>& out) {
    const std::vector<std::string> words = words_of(value);
    if (words.size() >= 2) out.insert(out.end(), words.begin(), words.end());
}

}  // namespace

bool article_or_of(std::string_view w) {
    return compare_nocase(w, "the") == 0 || compare_nocase(w, "a") == 0 ||
           compare_nocase(w, "an") == 0 || compare_nocase(w, "of") == 0;
}

// The least sizes leave at least two characters after the prefix: 6 - 4 and 5 - 3. The result is a
// view into w and lives no longer than the text behind w.
std::string_view without_degree(std::string_view w) {
    // "най-" / "Най-" and "по-" / "По-" (Windows-1251).
    if (w.size() >= 6 && (w.starts_with("\xED\xE0\xE9-") || w.starts_with("\xCD\xE0\xE9-")))
        return w.substr(4);
    if (w.size() >= 5 && (w.starts_with("\xEF\xEE-") || w.starts_with("\xCF\xEE-")))
        return w.substr(3);
    return w;
}

context_window anchor_window(std::span<const sen_rec> tokens, std::ptrdiff_t anchor, int wide) {
    context_window w{anchor, anchor, 1};
    const auto n = static_cast<std::ptrdiff_t>(tokens.size());
    // An anchor outside the tokens is told by length 0 alone: first and last are both 0 then,
    // which would otherwise read as a window of one token.
    if (anchor < 0 || anchor >= n) return {};
    int ofs = 0;
    const auto length = [&] { return static_cast<int>(w.last - w.first + 1) - ofs; };
    int counted = 0;
    // Example with "the roof of the old house", anchor "house", wide 3: "old" and "roof" count,
    // the articles and "of" do not, and the start of the text ends the walk. The window has 6
    // tokens and W is 5. With wide 2 the walk ends at "roof", leaving the first "the" out, and W
    // is 4.
    for (std::ptrdiff_t i = anchor - 1; i >= 0 && counted < wide && length() < MATCH_RING; --i) {
        const std::string_view word = sen_word(tokens[static_cast<std::size_t>(i)]);
        if (!article_or_of(word)) ++counted;
        if (is_of(word)) ++ofs;
        w.first = i;
    }
    counted = 0;
    // length() already includes the backward side, so a long left context leaves the right one
    // less of the ring. A step adds at most 1 to W, which is why testing before the step keeps W
    // within MATCH_RING.
    for (std::ptrdiff_t i = anchor + 1; i < n && counted < wide && length() < MATCH_RING; ++i) {
        const std::string_view word = sen_word(tokens[static_cast<std::size_t>(i)]);
        if (!article_or_of(word)) ++counted;
        if (is_of(word)) ++ofs;
        w.last = i;
    }
    w.length = length();
    return w;
}

std::string single_word_key(std::string_view word) {
    if (article_or_of(word)) return {};
    return possessive_key(word);
}

std::string possessive_key(std::string_view word) {
    std::string key(word);
    // The lower limit keeps short forms whole: "it's" has 4 characters and stays, while "dog's"
    // has 5 and becomes "dog". It also guarantees that the reads and cuts at the end of the word
    // stay inside it.
    if (word.size() < POSSESSIVE_MIN || word.size() >= POSSESSIVE_BELOW) return key;
    const char last = word.back();
    const char before = word[word.size() - 2];
    if ((last == 's' || last == 'S') && apostrophe(before)) {
        if (!in_fixed(gl_fixed05, word)) key.resize(key.size() - 2);
    } else if (apostrophe(last) && (before == 's' || before == 'S')) {
        // Only the apostrophe goes, as the s belongs to the plural: "dogs'" becomes "dogs".
        key.resize(key.size() - 1);
    }
    return key;
}

bool value_candidates(int set, std::string_view key, std::string_view value,
                      std::vector<std::string>& out, std::vector<std::string>* debug) {
    // The size on entry shows at the end whether any treatment added something, since out may
    // already hold candidates of earlier values.
    const std::size_t before = out.size();
    const int family = family_of(set);
    // The treatment, and how the maintainer's debug lines name a value it leaves to the generic
    // one.
    treated how = treated::generic;
    const char* fell = nullptr;
    switch (family) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 43:
            how = add_noun(key, value, out, debug);
            fell = "- N ";
            break;
        case 7:
        case 45:
        case 24:
        case 46:
        case 11:
        case 12:
            how = add_adjective(family, value, out);
            fell = "- AD ";
            break;
        case FAMILY_VERB_AZ:
            how = add_verb(ascii_verb_az, ROW_142, -1, value, out);
            fell = "- ";
            break;
        case FAMILY_VERB_DA:
            how = add_verb(ascii_verb_da, ROW_143, -1, value, out);
            fell = "- ";
            break;
        case 48:
            how = add_verb(ascii_verb, ROW_142, ROW_143, value, out);
            fell = "- ";
            break;
        case 15:
            how = add_reflexive(value, out);
            fell = "- SE ";
            break;
        case FAMILY_ADV:
        case 47:
            how = add_adverb(value, out);
            fell = "- AD ";
            break;
        default:
            if ((family >= 30 && family <= 36) || (family >= 49 && family <= 56)) {
                add_every_word(value, out);
                how = treated::done;
            }
            break;
    }
    // A refusal is made before anything is appended, so out is as it was on entry.
    if (how == treated::refused) return false;
    if (how == treated::generic) {
        add_generic(value, out);
        if (debug != nullptr && fell != nullptr)
            debug->push_back(fell + std::string(key) + "  " + std::string(value) + "\r\n");
    }
    // Covers the treatments that ended without a candidate, so a true return means that out has
    // grown by at least one entry.
    if (out.size() == before) out.emplace_back(value);
    return true;
}

namespace {

void mark_found_phrase(platform::Pane* pane, std::span<const sen_rec> phrase) {
    const int n = static_cast<int>(phrase.size());
    const auto end_of = [](const sen_rec& r) {
        return r.offset + (sen_word_length(r) > 0 ? sen_word_length(r)
                                                  : static_cast<std::int32_t>(sen_word(r).size()));
    };
    if (n == 2 && gl_CORPUS_UNDERLINE != 0) {
        ColorRangeOn(pane, phrase[0].offset, end_of(phrase[1]), platform::FORMAT_UNDERLINE, 0,
                     EFFECT_UNDERLINE);
        ColorRangeOn(pane, end_of(phrase[0]), phrase[1].offset, platform::FORMAT_BOLD, 0, 0);
    } else if (n >= 3 && gl_CORPUS_COLOR != 0) {
        const std::uint32_t colour = n == 3   ? COLOUR_PHRASE_3
                                     : n == 4 ? COLOUR_PHRASE_4
                                              : COLOUR_PHRASE_LONG;
        // The words are coloured one by one, so the gaps between them keep their format; the
        // underline marks just the first character of each word.
        for (const sen_rec& r : phrase) {
            ColorRangeOn(pane, r.offset, end_of(r), platform::FORMAT_COLOUR, colour, 0);
            ColorRangeOn(pane, r.offset, r.offset + 1, platform::FORMAT_UNDERLINE, 0,
                         EFFECT_UNDERLINE);
        }
    }
}

// Looks the key up in the sets; adds the candidates and marks the phrase. Whether it matched.
bool look_up_phrase(std::span<const sen_rec> phrase, const std::string& key, platform::Pane* pane,
                    std::vector<std::string>* debug) {
    const int n = static_cast<int>(phrase.size());
    bool matched = false;
    std::vector<std::string> out;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (!looked_up(set)) continue;
        const arl_rec* first = find_in_set(set, key);
        if (first == nullptr) continue;
        const auto records = list_records(c_glob[static_cast<std::size_t>(set)]);
        const int family = family_of(set);
        bool counts = false;
        // Records with equal keys stand next to each other in a set, so the walk goes on from the
        // found record until the key changes. One English key can thus bring several translations.
        for (auto r = records.begin() + (first - records.data());
             r != records.end() && compare_nocase(r->key, key) == 0; ++r) {
            const std::string_view value = r->value == nullptr ? std::string_view() : r->value;
            // An empty value is a match without a candidate: it can still stop the search for
            // shorter phrases, but it does not mark the phrase in the pane.
            if (value.empty()) {
                counts = true;
                continue;
            }
            if (n == 1) {
                if ((family == FAMILY_VERB_AZ && in_fixed(gl_fixed_sum, value)) ||
                    (family == FAMILY_VERB_DA && in_fixed(gl_fixed_buda, value)))
                    continue;
                // For a single word a listed lemma replaces the treatment by family altogether.
                // The exclusions above are tested first, so a value they drop does not reach this
                // list.
                if (const auto lemma = list_entry_value(LIST_B_BULGARIAN_LEMMA, value);
                    lemma.has_value() && !lemma->empty()) {
                    out.emplace_back(*lemma);
                    counts = true;
                    continue;
                }
            }
            if (!value_candidates(set, key, value, out, debug)) continue;
            counts = true;
            if (n >= 2) mark_found_phrase(pane, phrase);
        }
        matched = matched || counts;
    }
    for (const std::string& c : out) PutInG4(SLOT_CANDIDATES, c);
    // True tells build_candidates to try no shorter phrase from the same start. For one word the
    // answer is false even after a match, which changes nothing there, as no shorter phrase is
    // left.
    return n >= 2 && matched;
}

}  // namespace

void build_candidates(std::span<const sen_rec> tokens, const context_window& window,
                      platform::Pane* pane, std::vector<std::string>* debug) {
    const bool shown = platform::is_window(pane);
    platform::Range selection{};
    std::int32_t top = 0;
    if (shown) {
        selection = pane->selection();
        top = pane->first_visible_line();
        pane->set_redraw(false);
    }
    // The slot must be made or emptied before the first PutInG4 and finished after the last one;
    // is_candidate searches the sorted result.
    gmake4(SLOT_CANDIDATES);
    for (std::ptrdiff_t i = window.first; i <= window.last; ++i) {
        const std::string_view w = sen_word(tokens[static_cast<std::size_t>(i)]);
        // Names and numbers often stand untranslated in the Bulgarian text, so the window's own
        // tokens can match there too.
        if (latin_or_digit(w)) PutInG4(SLOT_CANDIDATES, w);
    }
    std::string key;
    std::string copy;
    int longest = gl_CORPUS_MAXTWO != 0 ? PHRASE_LONGEST_MAXTWO : PHRASE_LONGEST;
    for (std::ptrdiff_t s = window.first; s <= window.last; ++s) {
        // longest only shrinks as s nears the end, so no phrase reaches past the window. With 8
        // tokens and a limit of 6, the fourth start has 5 tokens left and tries lengths 5 down to
        // 1.
        longest = std::min<int>(longest, static_cast<int>(window.last - s + 1));
        for (int n = longest; n >= 1; --n) {
            const auto phrase =
                tokens.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(n));
            if (n >= 2) {
                if (!phrase_key(phrase, key, copy)) continue;
            } else {
                key = single_word_key(sen_word(phrase[0]));
                if (key.empty()) continue;
            }
            // The break ends only the lengths for this start. The next start is its own search, so
            // phrases and words inside a found phrase still add their candidates.
            if (look_up_phrase(phrase, key, shown ? pane : nullptr, debug)) break;
        }
    }
    if (shown) {
        pane->set_selection(selection.start, selection.end);
        // Setting the selection can scroll the pane, so the first visible line is read again
        // afterwards and the difference scrolled back: from 43 to a saved 40 that is -3. Redraw
        // comes on last, so none of this movement is seen.
        pane->scroll_lines(top - pane->first_visible_line());
        pane->hide_selection(false);
        pane->set_redraw(true);
    }
    FinishGmakeAlphaCase4(SLOT_CANDIDATES);
}

// The binary search needs the slot sorted, so call this only after build_candidates has finished.
// A slot not yet made, or an empty one, holds no word and gives false.
bool is_candidate(std::string_view word) {
    const g_rec* floor = g_floor4[SLOT_CANDIDATES];
    const g_rec* nd = g_nd4[SLOT_CANDIDATES];
    if (floor == nullptr || nd == nullptr || nd <= floor) return false;
    return find_sorted<cmpcase_in_g>(
               word, std::span<const g_rec>(floor, static_cast<std::size_t>(nd - floor))) !=
           nullptr;
}
