// SPDX-License-Identifier: GPL-2.0-or-later
// data/stress/stress_data.cpp: the stress lists made from the stress seed, and the guesser.
#include "data/stress/stress_data.h"

#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <span>
#include <sstream>

// Takes the file whole or not at all: the first bad line is printed with its path and number, and
// the result is nullopt. Empty lines and lines starting with '#' are passed over. Words are kept
// in Windows-1251, and each carries its line number for later reports.
std::optional<std::vector<seed_word>> read_seed(const std::string& path, std::string_view text) {
    std::vector<seed_word> seed;
    for (const tool::Line& numbered : tool::split_lines(text)) {
        const std::string_view line = numbered.text;
        const int number = numbered.number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        const auto bad = [&](const char* reason) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, reason);
            return std::nullopt;
        };
        if (tab == std::string_view::npos) return bad("not \"word<TAB>stressed\"");
        // Only the first tab splits the line. A second tab stays in the stressed part, so the
        // comparison with the plain word below rejects a line with an extra column.
        seed_word w{utf8_to_cp1251(line.substr(0, tab)), utf8_to_cp1251(line.substr(tab + 1)),
                    number};
        // Converting back to UTF-8 must return the same bytes; otherwise a letter was lost or
        // replaced on the way to the code page, and the word would be looked up under a wrong
        // spelling.
        if (cp1251_to_utf8(w.word) != line.substr(0, tab) ||
            cp1251_to_utf8(w.stressed) != line.substr(tab + 1))
            return bad("a letter the code page cannot spell");
        std::string plain = w.stressed;
        std::erase(plain, STRESS_MARK);
        // Three conditions, which later code relies on: without its mark the spelling is the word
        // itself, there is exactly one mark, and is_stress_wrong finds nothing against its place.
        // An empty word fails too, as it has no mark.
        if (plain != w.word || count_stress(w.stressed) != 1 || is_stress_wrong(w.stressed) != 0)
            return bad("the stressed spelling is not the word with one mark before a vowel");
        seed.push_back(std::move(w));
    }
    return seed;
}

namespace {

using key_values = std::vector<std::pair<std::string, std::string>>;

// Sorts as the store sorts a list at load.
void sort_as_store(key_values& lines) {
    // The sort is stable, so lines that cmp_alpha2 holds equal keep the order they came in. The
    // records only borrow the strings for the length of one comparison.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return cmp_alpha2(arl_rec{a.first.c_str(), a.second.c_str()},
                          arl_rec{b.first.c_str(), b.second.c_str()}) < 0;
    });
}

std::string u8(std::string_view cp) { return cp1251_to_utf8(cp); }

// The stresses of the lemma (Windows-1251, of a row) under which the program's derivation gives
// the form in the slot exactly as `stressed`, tried one by one through list 31.
std::vector<std::string> lemma_stresses_giving(std::string_view lemma, const bg_analysis& a,
                                               std::string_view stressed) {
    std::vector<std::string> found;
    // The key "lemma_type" is the form in which the derivation looks a lemma up in list 31; the
    // same form keys the checked and guessed lists.
    const std::string key = std::string(lemma) + "_" + std::string(a.type_name);
    const std::u16string wide = cp1251_to_utf16(lemma);
    std::string out;
    // Puts the mark on each vowel of the lemma in turn, makes that spelling the only record of
    // list 31 and runs the derivation. A lemma with three vowels is tried three times; one with
    // none gives an empty result. Callers accept a result of exactly one stress, since none or
    // several leave the lemma undecided.
    for (int v = 1; v <= get_ct_stress(lemma); ++v) {
        std::string marked(lemma);
        add_stress(marked, v);
        arl_rec rec{key.c_str(), marked.c_str()};
        b_glob[LIST_B_STRESS_FILE3].items = &rec;
        b_glob[LIST_B_STRESS_FILE3].count = 1;
        if (get_stress_from_lemma_type_and_suff(wide, out, a.type, a.slot) == 1 &&
            equal_nocase(out, stressed) && out.size() == stressed.size())
            found.push_back(marked);
    }
    // The record points to strings local to this function, so the list must let go of it before
    // the return. List 31 is left empty, not as it was found: a caller that needs its contents has
    // to put them in again.
    b_glob[LIST_B_STRESS_FILE3].items = nullptr;
    b_glob[LIST_B_STRESS_FILE3].count = 0;
    return found;
}

}  // namespace

// Nothing is copied into the store: the list points into `records`, and the records point into the
// strings of `lines`. Both must outlive the use of the list and stay unchanged meanwhile. The
// pointer is taken only after the last push_back, because growth of the vector would move the
// records.
void put_stress_list(int list, const key_values& lines, std::vector<arl_rec>& records) {
    records.clear();
    for (const auto& [key, value] : lines) records.push_back({key.c_str(), value.c_str()});
    b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
    d.items = records.empty() ? nullptr : records.data();
    d.count = static_cast<std::int32_t>(records.size());
}

// Writes one line per pair, with a blank between key and value and CR LF at the end. Key "x_1"
// with value "y" becomes "x_1 y".
std::string stress_list_text(const key_values& lines) {
    std::string text;
    for (const auto& [key, value] : lines) text += key + " " + value + "\r\n";
    return text;
}

// The file name comes from the table made by make_b_glob, by list number, so `list` must be a
// valid index of that table. A failure is reported with the path that could not be written and
// gives false.
bool write_list_files(const std::filesystem::path& folder, int list, const key_values& lines) {
    const std::string name(make_b_glob()[static_cast<std::size_t>(list)].name);
    const std::string text = stress_list_text(lines);
    if (const auto failed = tool::write_list_files(folder, name, text))
        return tool::fail(failed->string(), "cannot write the file"), false;
    return true;
}

// Fills the lists in order of authority: corrections, seed lemmas, seed forms, table words, then
// guesses. Each key is entered in `checked` by emplace, so an earlier source is never overwritten
// by a later one; moving a phase changes which source wins. The morphology must be loaded, and
// list 31 is empty after any trial derivation made here.
void make_stress_lists(const std::vector<seed_word>& seed_lines, std::string_view lemma_text,
                       stress_lists& lists, stress_guesser& guesser,
                       const std::vector<seed_word>& table_words,
                       const std::vector<seed_word>& corrections) {
    std::map<std::string, std::string> checked;  // key -> stressed lemma
    std::map<std::string, int> checked_by;       // key -> seed line
    std::set<std::string> by_correction;         // keys a correction stressed
    // Corrections are entered before any teaching, so this set records which of them have been
    // taught, and keeps a lemma met through several seed words from being learnt more than once.
    std::set<std::string> learnt_corrections;    // those of them the guesser has learnt
    std::map<std::string, const seed_word*> correction_of;
    // Corrections first: each lemma a corrected word is a form of takes the one stress that gives
    // the word as corrected, whatever the seed says of that lemma.
    for (const seed_word& c : corrections) {
        // Of two corrections for one word the first holds. The map keeps pointers into
        // `corrections`, which stays unchanged throughout the call.
        if (!correction_of.emplace(c.word, &c).second) continue;
        const bgmul_rec* rec = find_bgmul(c.word);
        if (rec == nullptr) continue;
        // Returning false carries the walk on to the next reading, so one corrected word may
        // stress several lemmas.
        walk_analyses(*rec, [&](const bg_analysis& a) {
            const std::string key = std::string(a.lemma) + "_" + std::string(a.type_name);
            if (checked.contains(key)) return false;
            // A word that is its own lemma needs no trial: its corrected spelling is the lemma's.
            // Any other form has to be worked back through the derivation.
            const std::vector<std::string> found =
                a.lemma == c.word ? std::vector<std::string>{c.stressed}
                                  : lemma_stresses_giving(a.lemma, a, c.stressed);
            // None or several fitting stresses decide nothing, so the key stays out of `checked`
            // and the seed phases below may still fill it.
            if (found.size() != 1) {
                lists.corrected.push_back(
                    std::to_string(c.line) + "\t" + u8(c.word) + "\t" +
                    std::to_string(found.size()) + " stresses of the lemma " + u8(a.lemma) + " (" +
                    u8(a.type_name) + ") give the corrected form: the lemma is left to the seed");
                return false;
            }
            checked.emplace(key, found.front());
            checked_by[key] = c.line;
            by_correction.insert(key);
            return false;
        });
    }
    // The seed as corrected: a corrected word's line takes the correction's stress.
    std::vector<seed_word> seed = seed_lines;
    // Works on the copy, so the caller's seed keeps its own spellings. Only a real change is
    // reported; a seed line that already agrees with the correction passes silently.
    for (seed_word& w : seed) {
        const auto hit = correction_of.find(w.word);
        if (hit == correction_of.end() || hit->second->stressed == w.stressed) continue;
        lists.corrected.push_back(std::to_string(w.line) + "\t" + u8(w.word) + "\tthe seed's " +
                                  u8(w.stressed) + " is corrected to " + u8(hit->second->stressed) +
                                  " (corrections line " + std::to_string(hit->second->line) + ")");
        w.stressed = hit->second->stressed;
    }
    // A corrected word that neither the seed nor the morphology holds is a word of b_S_single.
    std::set<std::string> seed_words;
    for (const seed_word& w : seed) seed_words.insert(w.word);
    // Seed words are left out here because the loop below puts those unknown to the morphology
    // into `single` itself, already with the corrected stress; without the test they would be
    // entered twice.
    for (const auto& [word, c] : correction_of)
        if (!seed_words.contains(word) && find_bgmul(word) == nullptr)
            lists.single.emplace_back(word, c->stressed);
    std::vector<const seed_word*> forms;
    // Lemmas first: a seed word that a row's lemma is gives its stress under every row it heads.
    for (const seed_word& w : seed) {
        const bgmul_rec* rec = find_bgmul(w.word);
        if (rec == nullptr) {
            lists.single.emplace_back(w.word, w.stressed);
            // A word outside the morphology has no row, so it is learnt with type -1. The stress
            // is given to the guesser as a place counted from the end of the word, where 1 is the
            // last vowel.
            learn_stress(guesser, w.word, -1, stressed_from_end(w.stressed));
            continue;
        }
        // Set if any reading has the word as its lemma. Only a word with no such reading waits for
        // the second pass, so a lemma stressed directly always comes before one worked out from a
        // form.
        bool lemma = false;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            if (a.lemma != w.word) return false;
            lemma = true;
            const std::string key = w.word + "_" + std::string(a.type_name);
            // The first seed line for a key wins, and only that line teaches the guesser.
            if (checked.emplace(key, w.stressed).second) {
                checked_by[key] = w.line;
                learn_stress(guesser, w.word, a.type, stressed_from_end(w.stressed));
            } else if (by_correction.contains(key) && learnt_corrections.insert(key).second) {
                // A corrected lemma is learnt where the seed would have taught it.
                learn_stress(guesser, w.word, a.type, stressed_from_end(checked[key]));
            }
            // The word itself may have no correction: its lemma may have been stressed through a
            // corrected form. The seed's line then loses, and the report names the corrections
            // line that decided.
            if (by_correction.contains(key) && checked[key] != w.stressed) {
                lists.corrected.push_back(
                    std::to_string(w.line) + "\t" + u8(w.word) + "\tthe seed's " + u8(w.stressed) +
                    " gives way to " + u8(checked[key]) + " (" + u8(a.type_name) +
                    "), the stress of the corrections line " + std::to_string(checked_by[key]));
            }
            return false;
        });
        if (!lemma) forms.push_back(&w);
    }
    // Then the words that are only forms: each gives its lemma the one stress with which the
    // derivation returns the form.
    for (const seed_word* w : forms) {
        // The form is learnt as a word without a row, whether or not a lemma can be found for it
        // below.
        learn_stress(guesser, w->word, -1, stressed_from_end(w->stressed));
        // No null test is needed: `forms` holds only words that find_bgmul found in the loop
        // above.
        const bgmul_rec* rec = find_bgmul(w->word);
        std::string reason;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            const std::string key = std::string(a.lemma) + "_" + std::string(a.type_name);
            if (by_correction.contains(key) && learnt_corrections.insert(key).second)
                learn_stress(guesser, a.lemma, a.type, stressed_from_end(checked[key]));
            // A lemma already stressed is not tried again, so a form that disagrees with it is not
            // reported here.
            if (checked.contains(key)) return false;
            const std::vector<std::string> found = lemma_stresses_giving(a.lemma, a, w->stressed);
            if (found.size() == 1) {
                checked.emplace(key, found.front());
                checked_by[key] = w->line;
                learn_stress(guesser, a.lemma, a.type, stressed_from_end(found.front()));
            } else if (reason.empty()) {
                reason = found.empty()
                             ? "no stress of the lemma " + u8(a.lemma) + " (" + u8(a.type_name) +
                                   ") gives this form"
                             : std::to_string(found.size()) + " stresses of the lemma " +
                                   u8(a.lemma) + " (" + u8(a.type_name) + ") give this form";
            }
            return false;
        });
        if (!reason.empty())
            lists.unplaced.push_back(std::to_string(w->line) + "\t" + u8(w->word) + "\t" + reason);
    }
    // Last the words of the rule tables, which fill only what the seed leaves open and, but for
    // the function words, teach the guesser nothing: a word that is a lemma, or the form of one
    // lemma only, stresses that lemma.
    for (const seed_word& w : table_words) {
        const bgmul_rec* rec = find_bgmul(w.word);
        // Counts different lemma and type pairs, not readings: several slots of one lemma are one
        // key. With a single key, `reading` is the first analysis, and its slot is the one tried
        // below.
        std::set<std::string> keys;
        bg_analysis reading{};
        if (rec != nullptr)
            walk_analyses(*rec, [&](const bg_analysis& a) {
                if (keys.insert(std::string(a.lemma) + "_" + std::string(a.type_name)).second)
                    reading = a;
                return false;
            });
        const auto unplaced = [&](const std::string& reason) {
            lists.unplaced_table.push_back(std::to_string(w.line) + "\t" + u8(w.word) + "\t" +
                                           reason);
        };
        // This also catches a word the morphology does not have, so `rec` is not null from here
        // on.
        if (keys.empty()) {
            unplaced("not a form of the morphology");
            continue;
        }
        // A word of two or more syllables that is the lemma of every reading (a function word of
        // several rows: "като" the conjunction and the preposition) stresses each of them.
        bool lemma_of_all = keys.size() > 1 && get_ct_stress(w.word) >= 2;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            lemma_of_all = lemma_of_all && a.lemma == w.word;
            return false;
        });
        // The same spelling goes under each reading's key. Keys filled earlier are kept without a
        // report, and `from_tables` counts only those added.
        if (lemma_of_all) {
            walk_analyses(*rec, [&](const bg_analysis& a) {
                const std::string key = std::string(a.lemma) + "_" + std::string(a.type_name);
                if (checked.emplace(key, w.stressed).second) {
                    ++lists.from_tables;
                    if (w.from_grammar)
                        learn_stress(guesser, w.word, a.type, stressed_from_end(w.stressed));
                }
                return false;
            });
            continue;
        }
        // With several lemmas and the word not the lemma of them all, nothing tells which one the
        // table meant, so none is stressed.
        if (keys.size() > 1) {
            unplaced("a form of " + std::to_string(keys.size()) + " lemmas");
            continue;
        }
        const std::string& key = *keys.begin();
        // A lemma of one syllable carries no mark of its own ("мой", "твой"): its forms take their
        // stress from the program's rules.
        if (reading.lemma != w.word && get_ct_stress(reading.lemma) < 2) {
            unplaced("a form of the lemma " + u8(reading.lemma) + " of one syllable");
            continue;
        }
        const std::vector<std::string> found =
            reading.lemma == w.word ? std::vector<std::string>{w.stressed}
                                    : lemma_stresses_giving(reading.lemma, reading, w.stressed);
        if (found.size() != 1) {
            unplaced(std::to_string(found.size()) + " stresses of the lemma " + u8(reading.lemma) +
                     " (" + u8(reading.type_name) + ") give this form");
            continue;
        }
        // The lemma already has a stress from an earlier source. Agreement needs no note; a
        // difference is listed as unplaced, and the earlier stress stays.
        if (const auto hit = checked.find(key); hit != checked.end()) {
            if (hit->second != found.front())
                unplaced(std::string(by_correction.contains(key) ? "the corrections stress"
                                                                 : "the seed stresses") +
                         " the lemma " + u8(hit->second) + " (line " +
                         std::to_string(checked_by[key]) + ")");
            continue;
        }
        checked.emplace(key, found.front());
        ++lists.from_tables;
        if (w.from_grammar)
            learn_stress(guesser, reading.lemma, reading.type, stressed_from_end(found.front()));
    }
    // The lines sort as text, not by number: one starting with "10" comes before one starting with
    // "9".
    std::sort(lists.corrected.begin(), lists.corrected.end());
    // The map runs in byte order of the keys, which need not be the store's order, hence the sort
    // that follows.
    for (const auto& [key, value] : checked) lists.checked.emplace_back(key, value);
    sort_as_store(lists.checked);
    sort_as_store(lists.single);

    // All the teaching from words is done by now. These two steps must stay after the last
    // learn_stress and before the first guess below.
    learn_derivations(guesser);
    train_stress_guesser(guesser);
    // Every other lemma of two or more syllables, names included, gets the guesser's stress.
    std::set<std::string> guessed_keys;
    // Each line is read as "lemma type", split at the first blank. The CR of a CR LF ending is
    // taken off first, or it would become part of the type name and find_bgtype would be asked for
    // the wrong name.
    std::istringstream lemma_lines{std::string(lemma_text)};
    for (std::string line; std::getline(lemma_lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0) continue;
        const std::string lemma = line.substr(0, blank);
        const std::string type_name = line.substr(blank + 1);
        const int row = find_bgtype(type_name);
        // A type without a row cannot be guessed for, and a lemma with fewer than two vowels
        // leaves no choice to make.
        if (row < 0 || get_ct_stress(lemma) < 2) continue;
        const std::string key = lemma + "_" + type_name;
        // Anything a source has stressed keeps that stress, and a lemma line that occurs twice
        // gives one record.
        if (checked.contains(key) || !guessed_keys.insert(key).second) continue;
        lists.guessed.emplace_back(key, mark_from_end(lemma, guess_from_end(guesser, lemma, row)));
    }
    sort_as_store(lists.guessed);
}

namespace {

// Two stressed spellings of one word with the same marks; a name's capital does not count.
bool same_stress(std::string_view a, std::string_view b) {
    // The marks are characters of the spelling, so a mark in another place makes the strings
    // differ.
    return a.size() == b.size() && equal_nocase(a, b);
}

}  // namespace

// Compares each seed word with what the program gives from the lists now in b_glob, so the
// finished stress and preference lists must be put there first. Words outside the morphology are
// skipped, and an empty result means no mismatch.
std::vector<std::string> seed_mismatches(const std::vector<seed_word>& seed) {
    std::vector<std::string> faults;
    std::string out;
    for (const seed_word& w : seed) {
        if (find_bgmul(w.word) == nullptr) continue;
        // A name's lemma is written with a capital; only the stress counts.
        const arl_rec* preferred = find_in_list(b_glob[LIST_B_S3_PREFER], w.word);
        if (preferred != nullptr && preferred->value != nullptr)
            out = preferred->value;
        else if (get_stress_from_nonlemma(w.word, out) != 1)
            out.clear();
        if (same_stress(out, w.stressed)) continue;
        faults.push_back(std::to_string(w.line) + "\t" + u8(w.word) + "\tthe program gives " +
                         u8(out) +
                         (preferred != nullptr ? " by b_S3_prefer" : " by its first analysis"));
    }
    return faults;
}

namespace {

// The program's stress of each reading of the word: "lemma (row)" and the derived form, each
// reading once; readings the derivation gives no mark are left out.
std::vector<std::pair<std::string, std::string>> derived_readings(std::string_view word) {
    std::vector<std::pair<std::string, std::string>> readings;
    const bgmul_rec* rec = find_bgmul(word);
    if (rec == nullptr) return readings;
    std::string out;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (get_stress_from_lemma_type_and_suff(cp1251_to_utf16(a.lemma), out, a.type, a.slot) !=
                1 ||
            count_stress(out) == 0)
            return false;
        std::pair<std::string, std::string> reading{
            std::string(a.lemma) + " (" + std::string(a.type_name) + ")", out};
        // Both the name and the form must match to count as a repeat: one lemma whose slots give
        // two different stresses yields two entries. The order of the analyses is kept.
        if (std::find(readings.begin(), readings.end(), reading) == readings.end())
            readings.push_back(std::move(reading));
        return false;
    });
    return readings;
}

}  // namespace

namespace {

// The stressed spelling of the word by its first reading, and the stresses of its readings under a
// lemma in small letters, its own readings (those whose lemma it is) apart; readings the derivation
// gives no mark are left out.
struct word_readings {
    // Empty when the first analysis gives no form with exactly one mark; a later analysis does not
    // take its place.
    std::string first;
    std::set<std::string> own;
    std::set<std::string> common;  // every reading under a lemma in small letters, own ones too
};

word_readings readings_of(const bgmul_rec& rec, std::string_view word) {
    word_readings r;
    std::string out;
    bool first = true;
    walk_analyses(rec, [&](const bg_analysis& a) {
        const bool made = get_stress_from_lemma_type_and_suff(cp1251_to_utf16(a.lemma), out, a.type,
                                                              a.slot) == 1 &&
                          count_stress(out) == 1;
        if (first && made) r.first = out;
        // Cleared whether or not a form was made, so that `first` can only come from the first
        // analysis.
        first = false;
        if (!made || lowered(a.lemma) != a.lemma) return false;
        // Stored in small letters so that spellings differing only in a capital count as one
        // stress. This matters to the caller, which tests whether `own` has exactly one member.
        r.common.insert(lowered(out));
        if (a.lemma == word) r.own.insert(lowered(out));
        return false;
    });
    return r;
}

}  // namespace

// Changes the seed in place. The first correction of a word holds, as in make_stress_lists, and
// words without a correction stay as they are.
void correct_seed(std::vector<seed_word>& seed, const std::vector<seed_word>& corrections) {
    std::map<std::string, std::string> corrected;
    for (const seed_word& c : corrections) corrected.emplace(c.word, c.stressed);
    for (seed_word& w : seed)
        if (const auto hit = corrected.find(w.word); hit != corrected.end())
            w.stressed = hit->second;
}

// Lists the words whose first reading gives a stress other than the wanted one. Three passes, each
// able to overrule the one before: the lemmas' own readings, the corrected seed, then the
// corrections. The derivation reads the stress lists in b_glob, so they must be in place before
// the call.
std::vector<std::pair<std::string, std::string>> make_prefer_list(
    const std::vector<seed_word>& seed_lines, const std::vector<seed_word>& corrections,
    std::string_view lemma_text) {
    std::vector<seed_word> seed = seed_lines;
    correct_seed(seed, corrections);
    std::map<std::string, std::string> prefer;
    std::istringstream lemma_lines{std::string(lemma_text)};
    for (std::string line; std::getline(lemma_lines, line);) {
        const std::string word = line.substr(0, line.find(' '));
        if (word.empty() || lowered(word) != word || get_ct_stress(word) < 2 ||
            prefer.contains(word))
            continue;
        const bgmul_rec* rec = find_bgmul(word);
        if (rec == nullptr) continue;
        const word_readings r = readings_of(*rec, word);
        // A lemma is preferred only if its own readings agree on one stress and the first reading
        // gives another. With own stresses {A} and first B the word is entered as A; with {A, B}
        // it is left out.
        if (r.first.empty() || r.own.size() != 1 || same_stress(*r.own.begin(), r.first)) continue;
        prefer.emplace(word, *r.own.begin());
    }
    for (const seed_word& w : seed) {
        const bgmul_rec* rec = find_bgmul(w.word);
        if (rec == nullptr || get_ct_stress(w.word) < 2) continue;
        const word_readings r = readings_of(*rec, w.word);
        // If the first reading already gives the seed's stress, an entry from the lemma pass would
        // only spoil it, so it is removed. Otherwise the seed's stress is entered only if some
        // reading under a small-letter lemma gives it; failing that, the lemma pass's choice
        // stands.
        if (same_stress(r.first, w.stressed))
            prefer.erase(w.word);
        else if (r.common.contains(lowered(w.stressed)))
            prefer[w.word] = w.stressed;
    }
    for (const seed_word& c : corrections) {
        const bgmul_rec* rec = find_bgmul(c.word);
        if (rec == nullptr || get_ct_stress(c.word) < 2) continue;
        // Unlike a seed word, a correction is entered even when no reading gives its stress.
        if (same_stress(readings_of(*rec, c.word).first, c.stressed))
            prefer.erase(c.word);
        else
            prefer[c.word] = c.stressed;
    }
    key_values list(prefer.begin(), prefer.end());
    sort_as_store(list);
    return list;
}

// Reports each reading whose derived stress differs from a line of the three sources, with a note
// on which side holds. Like derived_readings, it depends on the stress lists in b_glob at the time
// of the call.
std::vector<std::string> derivation_disagreements(
    const std::vector<seed_word>& seed, const std::vector<seed_word>& table_words,
    const std::vector<seed_word>& corrections,
    const std::vector<std::pair<std::string, std::string>>& prefer) {
    const std::map<std::string, std::string> preferred(prefer.begin(), prefer.end());
    std::map<std::string, std::string> corrected;
    // The readings the corrections stress, with the corrected word.
    std::map<std::string, std::string> corrected_lemmas;
    for (const seed_word& c : corrections) {
        corrected.emplace(c.word, c.stressed);
        for (const auto& [reading, derived] : derived_readings(c.word))
            if (same_stress(derived, c.stressed)) corrected_lemmas.emplace(reading, c.word);
    }
    std::vector<std::string> lines;
    const auto check = [&](std::string_view source, const std::vector<seed_word>& words) {
        for (const seed_word& w : words) {
            if (get_ct_stress(w.word) < 2) continue;
            const auto readings = derived_readings(w.word);
            // True if at least one reading agrees with the line; the readings that differ can then
            // be real alternatives.
            const bool given = std::any_of(readings.begin(), readings.end(), [&](const auto& r) {
                return same_stress(r.second, w.stressed);
            });
            const auto correction = corrected.find(w.word);
            for (const auto& [reading, derived] : readings) {
                if (same_stress(derived, w.stressed)) continue;
                // The tests run from the strongest reason to the weakest, and the first that fits
                // is reported. Reordering them would change the explanation wherever two apply,
                // such as a corrected word that also has a preference.
                std::string choice;
                if (source == "corrections")
                    choice = "the correction does not reach this reading";
                else if (correction != corrected.end() && same_stress(derived, correction->second))
                    choice = "the correction holds: " + u8(correction->second);
                else if (const auto lemma = corrected_lemmas.find(reading);
                         lemma != corrected_lemmas.end())
                    choice = "the correction of " + u8(lemma->second) + " holds for the lemma";
                else if (const auto p = preferred.find(w.word); p != preferred.end())
                    choice = "the word prefers " + u8(p->second) + " (b_S3_prefer)";
                else if (given)
                    choice = "both kept: another reading of the word is stressed as the line";
                else if (source == "rules")
                    choice = "the derivation holds; the rule writes its word as it stands";
                else
                    choice = "the derivation holds: no reading is stressed as the line";
                lines.push_back(std::string(source) + "\t" + std::to_string(w.line) + "\t" +
                                u8(w.word) + "\t" + u8(w.stressed) + "\t" + u8(reading) +
                                " gives\t" + u8(derived) + "\t" + choice);
            }
        }
    };
    check("seed", seed);
    check("rules", table_words);
    check("corrections", corrections);
    // The source name leads each line, so the sort groups the report as corrections, rules, seed;
    // inside a group the line numbers sort as text.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Gives each seed word the smallest line number in its group, at the same index as in `seed`.
// Words belong together if they share a lemma, directly or through other words. A word outside the
// morphology forms no link.
std::vector<int> lemma_group_lines(const std::vector<seed_word>& seed) {
    // Union-find over the words, joined through the lemmas of their readings.
    std::vector<std::size_t> parent(seed.size());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = i;
    // Follows parents up to the word that is its own parent, pointing each visited word at its
    // grandparent so that later searches are shorter.
    const auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::string, std::size_t> word_of_lemma;
    for (std::size_t i = 0; i < seed.size(); ++i) {
        const bgmul_rec* rec = find_bgmul(seed[i].word);
        if (rec == nullptr) continue;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            // Remembers the first word seen with each lemma and joins later ones to it. Small
            // letters make a name and a common word of the same spelling one lemma.
            const auto [hit, added] = word_of_lemma.emplace(lowered(a.lemma), i);
            if (!added) parent[root(i)] = root(hit->second);
            return false;
        });
    }
    std::map<std::size_t, int> first_line;
    for (std::size_t i = 0; i < seed.size(); ++i) {
        const auto [hit, added] = first_line.emplace(root(i), seed[i].line);
        if (!added) hit->second = std::min(hit->second, seed[i].line);
    }
    std::vector<int> lines(seed.size());
    for (std::size_t i = 0; i < seed.size(); ++i) lines[i] = first_line[root(i)];
    return lines;
}

// Returns the word with a guessed mark, by one of three ways: unknown words are guessed without a
// row, lemmas with their row, and forms by guessing the lemma and deriving the form. `how`, if not
// null, receives the kind of guess.
std::string guess_stressed(const stress_guesser& g, std::string_view word, const char** how) {
    const bgmul_rec* rec = find_bgmul(word);
    if (rec == nullptr) return mark_from_end(word, guess_from_end(g, word, -1, how));
    int lemma_row = -1;
    bg_analysis first{};
    bool have_first = false;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        // Keeps the first analysis in case the word turns out to be no lemma. The walk stops at
        // the first reading whose lemma is the word.
        if (!have_first) first = a;
        have_first = true;
        if (a.lemma != word) return false;
        lemma_row = a.type;
        return true;
    });
    if (lemma_row >= 0) return mark_from_end(word, guess_from_end(g, word, lemma_row, how));
    // A form: its first analysis's lemma, learnt or guessed, through the program's own rules.
    const std::string lemma(first.lemma);
    // A lemma of one syllable is stressed on it: the rules may still move the stress in its forms.
    const int from_end = get_ct_stress(lemma) == 1 ? 1 : guess_from_end(g, lemma, first.type, how);
    const std::string stressed = mark_from_end(lemma, from_end);
    const std::string key = lemma + "_" + std::string(first.type_name);
    arl_rec record{key.c_str(), stressed.c_str()};
    b_glob_rec& d = b_glob[LIST_B_STRESS_FILE3];
    // List 31 is shared by the whole program and is saved here, because the derivation must see
    // only the guessed lemma. It has to be put back before the return, since `record` and its
    // strings are local.
    const b_glob_rec saved = d;
    d.items = &record;
    d.count = 1;
    std::string out;
    const bool made = get_stress_from_lemma_type_and_suff(cp1251_to_utf16(lemma), out, first.type,
                                                          first.slot) == 1;
    d = saved;
    if (how != nullptr) *how = "form of a guessed lemma";
    // If the derivation fails, the word comes back without a mark, so a caller cannot count on
    // finding one.
    return made ? out : std::string(word);
}
