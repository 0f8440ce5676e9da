// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/stress/stress_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/word_table.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/noun_facts.h"
#include "morphology/type_classes.h"
#include "platform/message_box.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/concat_no.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"

// Puts stress marks into a text already cut into tokens and writes it out again with its
// separators as they were. stress_pass counts names over the whole text, then cut_sentences
// collects clause ends until a sentence closes and hands the frame to walk_clauses, which runs
// stress_token on each record. For a word that passes the gate, set_up_window fills the one shared
// stress_window with its neighbours, and the rule groups leave their answer in stress_slot.
// Records must reach token_writer in text order, because it copies on from where the last word
// ended. Answers that depend on the word alone are kept in a memo for the pass.
static_assert(std::tuple_size_v<decltype(stress_frame::name_counts)> == gl_stress_counted_names_ct);

// default_stress_of calls both services through this global, so replacing it changes the default
// stress without touching the code here.
default_stress_services gl_default_stress_services = default_stress_standards();

// The answers of one distinct word, each worked out when first asked, with its bit in `known`.
struct stress_word_answers {
    std::string word;
    std::uint16_t known = 0;
    // 0 when there is no marked default or the reduction settles it, 1 when the reduction is
    // undecided, 2 when it is undecided and the word is also in a free-stress list.
    int default_ambiguous = 0;
    // True when the word skips the window and all rule groups.
    bool outside = false;
    std::string default_stress;
    std::string comparative;
    std::string lemma;
    std::array<adjective_flags, WINDOW_ADJECTIVES_BACK + 1> adjective{};  // by distance
    noun_flags noun;
    int counted_name = -1;  // its number in gl_stress_counted_names, spelt exactly
};

namespace {

constexpr std::uint16_t KNOWN_DEFAULT = 1U << 0;
constexpr std::uint16_t KNOWN_COMPARATIVE = 1U << 1;
constexpr std::uint16_t KNOWN_GATE = 1U << 2;
constexpr std::uint16_t KNOWN_LEMMA = 1U << 3;
constexpr std::uint16_t KNOWN_NOUN = 1U << 4;
// The flags at distance k have the bit KNOWN_ADJECTIVE << k.
constexpr std::uint16_t KNOWN_ADJECTIVE = 1U << 5;
// Distances start at 1, so the adjective bits run from 6 to WINDOW_ADJECTIVES_BACK + 5 and this is
// the next one up. With two distances they would be bits 6 and 7, and this bit 8. A larger window
// moves it by itself, until the assertion below finds that `known` has no room left.
constexpr std::uint16_t KNOWN_NAME = 1U << (WINDOW_ADJECTIVES_BACK + 6);
static_assert(WINDOW_ADJECTIVES_BACK + 6 < 16);

// Works out one answer of the word unless it is known. Working it out may show a box (a broken
// entry of the tables): then the answer is not kept, and the next token of the word works it out
// again and shows the box again, as each token did before.
template <class Work>
void keep_answer(stress_word_answers& a, std::uint16_t bit, Work work) {
    if ((a.known & bit) != 0) return;
    const std::uint64_t boxes = platform::message_boxes_shown();
    work(a);
    // The work has already stored its value in the record, so the caller can read it at once
    // either way; only the bit is held back.
    if (platform::message_boxes_shown() == boxes) a.known |= bit;
}

}  // namespace

// The answers of the pass per distinct word, byte for byte. Every answer depends on the word alone
// and on the lists, tables and services, which stay the same while a pass runs; the next pass makes
// its own memo.
class stress_word_memo {
public:
    // The answers of the word, made empty the first time it is asked for.
    stress_word_answers& of(std::string_view w) { return words_.of(w); }

    // The shapes of the context tables' keys, made when the pass first looks a token up in them.
    const conc_key_shapes& conc_shapes() {
        // Built on first use, so a pass in which no token gets as far as the context lookup does
        // not pay for it.
        if (!shapes_) shapes_.emplace();
        return *shapes_;
    }

private:
    word_table<stress_word_answers> words_;
    std::optional<conc_key_shapes> shapes_;
};

default_stress_services default_stress_standards() { return {get_stress_from_nonlemma, reduction}; }

namespace {

// The progress bar: one bullet per quarter per cent, wrapping at this many.
constexpr int PROGRESS_BAR_WRAP = 40;
constexpr char STRESS_BULLET = '\x95';
constexpr char EM_DASH = '\x97';

const sen_rec& record(const sen_array& a, std::ptrdiff_t i) { return sen_read(a, i); }
std::string_view word_at(const sen_array& a, std::ptrdiff_t i) { return sen_word(record(a, i)); }
std::string_view sep_at(const sen_array& a, std::ptrdiff_t i) { return sen_sep(record(a, i)); }

bool white_char(char c) { return white_only(std::string_view(&c, 1)) != 0; }

// One white character, or a comma and one white character: the place of a word inside a
// sentence, where a capital marks a name.
bool mid_sentence(std::string_view sep) {
    // A separator such as two spaces, a quote or a full stop fails both tests, so the word after
    // it does not count as mid-sentence.
    return (sep.size() == 1 && white_char(sep[0])) ||
           (sep.size() == 2 && sep[0] == ',' && white_char(sep[1]));
}

bool capital_first(std::string_view w) {
    return !w.empty() && is_member(ascii_upper, static_cast<unsigned char>(w[0]));
}

std::string bare(std::string_view w) {
    std::string out(w);
    std::erase(out, STRESS_MARK);
    return out;
}

bool free_stress_word(std::string_view w) {
    return list_holds(LIST_B_S3_BULK, w) || list_holds(LIST_B_S3_MANUAL, w);
}

// Only the word is folded to small letters, so the ending must be given in small letters. A mark
// inside the tail makes the match fail; a mark just before it does no harm.
bool ends_with_letters(std::string_view w, std::string_view ending) {
    if (w.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (lower_char(w[w.size() - ending.size() + i]) != ending[i]) return false;
    return true;
}

// A word of two or more letters none of which is small.
bool all_capitals(std::string_view w) {
    int letters = 0;
    for (const char c : w) {
        const auto u = static_cast<unsigned char>(c);
        if (is_member(ascii_lower, u)) return false;
        letters += is_member(ascii_upper, u) ? 1 : 0;
    }
    // A single capital such as "И" fails here, and written_token then treats it as a word with a
    // capital first letter. Digits and marks are not counted.
    return letters >= 2;
}

// ---- the write-out ----

// Writes the records of the pass from the text as the run was handed it: a record's separator is
// the text from the end of the word before up to its own word, its word the text from its offset
// for its whole length.
class token_writer {
public:
    token_writer(std::string_view given, std::string& out) : given_(given), out_(out) {}

    void write(const sen_rec& r, const std::string& slot) {
        // The clamp keeps the start between the end of the last word and the end of the text. An
        // offset that points backwards therefore copies nothing twice, and one past the end cannot
        // make substr throw.
        const std::size_t word_start =
            std::clamp(static_cast<std::size_t>(std::max(r.offset, 0)), at_, given_.size());
        out_.append(given_.substr(at_, word_start - at_));
        const std::string_view typed =
            given_.substr(word_start, static_cast<std::size_t>(std::max(sen_word_length(r), 0)));
        if (!typed.empty()) out_.append(written_token(typed, slot));
        // The position moves by the length of the word as typed, not as written. "да" at offset 3
        // goes out as three bytes with its mark, yet the next separator starts at 5.
        at_ = word_start + typed.size();
    }
    // Copies what follows the last word. Without this call the end of the text would be lost; with
    // no record written it copies the whole text.
    void finish() { out_.append(given_.substr(at_)); }

private:
    std::string_view given_;
    std::string& out_;
    std::size_t at_ = 0;
};

// ---- segmentation ----

// An abbreviation ending in a full stop before a capitalised word that is not only a name, unless
// that next word is a short one followed by another full stop (an initial).
bool abbreviation_before(const sen_array& a, std::ptrdiff_t scan, std::ptrdiff_t count) {
    const std::string_view w = word_at(a, scan);
    if (w.empty() || w.back() != '.') return false;
    const std::string_view next = word_at(a, scan + 1);
    if (!capital_first(next) || IsTypeProperOnly(next) != 0) return false;
    const bool two_follow = scan + 2 < count;
    // For "г." followed by "И" and then a separator starting with a full stop, this is false: the
    // initial belongs to the same phrase, so no clause ends after "г.".
    return !(two_follow && next.size() < 3 && sep_at(a, scan + 2).starts_with('.'));
}

bool ends_sentence(const sen_array& a, std::ptrdiff_t scan, std::string_view first_sep) {
    const std::string_view sep = sep_at(a, scan);
    const std::string_view w = word_at(a, scan);
    // A record holds the separator before its word, so `sep` stands between the previous word and
    // `w`. An empty word closes the sentence whatever the separator is.
    if (IsEndOfSentence(sep) != 0 || w.empty()) return true;
    // A comma, a white character, an em dash and a white character close the sentence whatever the
    // case of the next word. first_sep differs from `sep` only when the caller has stepped over an
    // abbreviation; then both must be long enough.
    if (first_sep.size() >= 4 && sep.size() >= 4 && sep[0] == ',' && white_char(sep[1]) &&
        sep[2] == EM_DASH && white_char(sep[3]))
        return true;
    // An ellipsis closes the sentence only before a capital: "Чакай... Той" is cut there,
    // "чакай... той" is not.
    return (sep.find(ELLIPSIS) != std::string_view::npos ||
            sep.find("...") != std::string_view::npos) &&
           capital_first(w);
}

std::string too_many_clauses_text(const sen_array& a, std::ptrdiff_t scan) {
    std::string text = "|More than 100 clauses: ";
    text += word_at(a, scan);
    text += sep_at(a, scan + 1);
    text += word_at(a, scan + 1);
    text += sep_at(a, scan + 2);
    text += word_at(a, scan + 2);
    return text;
}

void show_progress(platform::Window* label, std::string_view debug_tag, std::ptrdiff_t done,
                   std::ptrdiff_t total) {
    if (!platform::is_window(label)) return;
    const double percent = 100.0 * static_cast<double>(done) / static_cast<double>(total);
    const char* format = debug_tag == STRESS_PASS1_TAG ? "Пас 1: ударения: %.2f%%  %d / ~ %d  %s"
                         : debug_tag == STRESS_PASS2_TAG ? "Пас 2: ударения: %.2f%%  %d / ~ %d  %s"
                                                         : "Ударения: %.2f%%  %d / ~ %d  %s";
    // At 26.3 per cent, 4 * 26.3 is 105.2, floored to 105, and 105 % 40 leaves 25 bullets.
    const std::string bar(
        static_cast<std::size_t>(static_cast<int>(std::floor(4 * percent)) % PROGRESS_BAR_WRAP),
        STRESS_BULLET);
    char line[256];
    // The bullets are Windows-1251 bytes, so the UTF-8 format is brought to that encoding first
    // and the finished line is converted as a whole. A line longer than the buffer is cut.
    std::snprintf(line, sizeof line, utf8_to_cp1251(format).c_str(), percent,
                  static_cast<int>(done), static_cast<int>(total), bar.c_str());
    label->set_caption(cp1251_to_utf16(line));
}

// The noun facts of a word without backquotes.
noun_flags noun_flags_of(std::string_view word) {
    noun_flags n;
    const int row = TypeHasAscii(word, ascii_noun);
    grammar_facts f{};
    // Where the word is no noun or its facts cannot be read, all flags stay false.
    if (row < 0 || GetNounInfo(f, row, word) != 1) return n;
    const bool def = f.definite != 0;
    // Plural is asked before gender, so a plural noun sets no gender flag. At most one flag is set
    // for a word.
    if (f.plural != 0) {
        (def ? n.pl_def : n.pl_indef) = true;
    } else if (f.gender == GENDER_MASCULINE) {
        (def ? n.m_def : n.m_indef) = true;
    } else if (f.gender == GENDER_FEMININE) {
        (def ? n.f_def : n.f_indef) = true;
    } else if (f.gender == GENDER_NEUTER) {
        (def ? n.n_def : n.n_indef) = true;
    }
    return n;
}

// ---- one token ----

void stress_token(const sen_array& a, const stress_frame& frame, std::ptrdiff_t index,
                  stress_window& w, token_writer& writer) {
    const sen_rec& r = record(a, index);
    // The same window serves every token of the pass, so the answers and modes of the previous
    // token are cleared before anything can return early.
    w.stress_slot.clear();
    w.stress_slot2.clear();
    w.default_stress.clear();
    w.default_ambiguous = 0;
    w.conc_hit = false;
    w.concat_verdict = ' ';
    w.w1_signal = false;
    w.dash_before = false;
    w.count_context = false;
    w.count_context_strict = false;
    w.verb_pair_mode = 0;
    w.verb_pair_form_a.clear();
    w.verb_pair_form_b.clear();
    w.speech_verb_mode = 0;
    w.speech_verb_form.clear();
    const std::string_view w0 = sen_word(r);
    if (w0.empty()) {
        // The record still goes to the writer, which copies the separator and, having no word,
        // writes nothing more.
        writer.write(r, w.stress_slot);
        return;
    }
    stress_word_answers& answers = frame.words->of(w0);
    keep_answer(answers, KNOWN_DEFAULT, [&](stress_word_answers& x) {
        default_stress_of(w0, x.default_stress, x.default_ambiguous);
    });
    keep_answer(answers, KNOWN_COMPARATIVE,
                [&](stress_word_answers& x) { x.comparative = comparative_stress(w0); });
    // This must come after the default stress, since the gate reads the default_ambiguous worked
    // out there.
    keep_answer(answers, KNOWN_GATE, [&](stress_word_answers& x) {
        x.outside = outside_the_gate(w0, x.default_ambiguous);
    });
    w.default_stress = answers.default_stress;
    w.default_ambiguous = answers.default_ambiguous;
    // A comparative answer fills the slot before the window is set up, which makes set_up_window
    // skip the context tables and the noun facts of the next word.
    w.stress_slot = answers.comparative;
    if (!answers.outside) {
        set_up_window(w, a, frame, index);
        first_rule_groups(w, frame);
        // The cascade runs only while no earlier step has answered. The groups after it run
        // whatever the slot holds, so they see an answer already given.
        if (w.stress_slot.empty()) homograph_cascade(w, frame);
        end_of_cascade(w, frame);
        verb_rule_groups(w, frame);
        imperative_rules(w, frame);
    }
    // A word outside the gate is written too, with its comparative form if it has one, otherwise
    // by the empty-slot path of written_token.
    writer.write(r, w.stress_slot);
}

void walk_clauses(const sen_array& a, stress_frame& frame, stress_window& w, token_writer& writer) {
    for (frame.clause_no = 0; frame.clause_no < frame.clause_count; ++frame.clause_no) {
        const auto no = static_cast<std::size_t>(frame.clause_no);
        // Clause ends are exclusive and serve as the next start. With a sentence from 10 and ends
        // 14 and 20, the clauses are records 10 to 13 and 14 to 19.
        frame.clause_start = no == 0 ? frame.sentence_start : frame.clause_end[no - 1];
        // The count of the clause just left is handed on before the new clause starts again from
        // zero.
        frame.ni_count_prev = frame.ni_count;
        frame.ni_count = 0;
        for (std::ptrdiff_t i = frame.clause_start; i < frame.clause_end[no]; ++i)
            stress_token(a, frame, i, w, writer);
    }
}

}  // namespace

namespace {

// The number of the word in gl_stress_counted_names, spelt exactly; -1 for none.
int counted_name_of(std::string_view w) {
    const char* const* name = find_sorted<cmp_simple>(w, gl_stress_counted_names);
    // The search may stop at an entry that only compares equal under cmp_simple; the second test
    // demands the same bytes.
    if (name == nullptr || w != *name) return -1;
    // The number is the place in the table and also the index into name_counts, so inserting or
    // moving a name shifts the counts after it.
    return static_cast<int>(name - gl_stress_counted_names.data());
}

// count_names, with the pass's memo when there is one.
std::array<int, 38> count_names_with(const sen_array& array, std::ptrdiff_t count,
                                     stress_word_memo* memo) {
    std::array<int, 38> counts{};
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const sen_rec& r = record(array, i);
        const std::string_view w = sen_word(r);
        // After other separators, as at the start of a sentence, a capital says nothing about a
        // name, so the word is not counted.
        if (w.empty() || !mid_sentence(r.sep)) continue;
        int name = -1;
        if (memo == nullptr) {
            name = counted_name_of(w);
        } else {
            stress_word_answers& a = memo->of(w);
            keep_answer(a, KNOWN_NAME,
                        [&](stress_word_answers& x) { x.counted_name = counted_name_of(w); });
            name = a.counted_name;
        }
        if (name < 0) continue;
        // Whether "Попи" is the name depends on the next record, so this test is made at each
        // occurrence and cannot go into the memo, which holds facts of the word alone.
        if (w == utf8_to_cp1251("Попи") &&
            std::any_of(gl_stress_popi_common.begin(), gl_stress_popi_common.end(),
                        [&](const char* p) {
                            return iz1(sen_pos{&array, i + 1}, p) != 0;
                        }))
            continue;
        ++counts[static_cast<std::size_t>(name)];
    }
    return counts;
}

}  // namespace

std::array<int, 38> count_names(const sen_array& array, std::ptrdiff_t count) {
    // With no memo each word is looked up afresh, and the counts come out the same.
    return count_names_with(array, count, nullptr);
}

void default_stress_of(std::string_view w0, std::string& out, int& ambiguous) {
    out.clear();
    ambiguous = 0;
    if (gl_default_stress_services.get_stress_from_nonlemma(w0, out) != 1 || !has_mark(out)) return;
    // The reduction gets a copy because it may rewrite its argument, while `out` has to keep the
    // spelling for the replacements below.
    std::string spoken = out;
    // Any decision of the reduction leaves the form as found and `ambiguous` at 0.
    if (gl_default_stress_services.reduction({}, {}, spoken, nullptr) != REDUCTION_UNDECIDED)
        return;
    const std::string_view ya = "\xff";       // я
    const std::string_view a = "\xe0";        // а
    const std::string_view yat = "\xff\xf2";  // ят
    const std::string_view at = "\xe0\xf2";   // ат
    // Writes the ending with capital Ъ in place of the vowel. The cases with я also replace the
    // byte before the ending, where the mark stands, because Й has to come before it: "върв`я"
    // becomes "вървЙ`Ъ". In "чет`а" only the last letter changes, giving "чет`Ъ". The size tests
    // keep the replaced range inside the word.
    if (out.size() >= 3 && ends_with_letters(out, ya))
        out.replace(out.size() - 2, 2, "\xc9`\xda");  // Й`Ъ
    else if (out.size() >= 3 && ends_with_letters(out, a))
        out.replace(out.size() - 1, 1, "\xda");  // Ъ
    else if (out.size() >= 4 && ends_with_letters(out, yat))
        out.replace(out.size() - 3, 3, "\xc9`\xda\xd2");  // Й`ЪТ
    else if (out.size() >= 3 && ends_with_letters(out, at))
        out.replace(out.size() - 2, 2, "\xda\xd2");  // ЪТ
    // Even 1 is enough to pass outside_the_gate, so a word missing from the free-stress lists
    // still reaches the rules when its default is undecided.
    ambiguous = free_stress_word(w0) ? 2 : 1;
}

std::string comparative_stress(std::string_view w0) {
    const std::string_view rest = po_nai(w0);
    // An unchanged length means there was no prefix to take off. The rest must itself be a
    // free-stress word before the comparatives table is asked.
    if (rest.size() == w0.size() || !free_stress_word(rest)) return {};
    const arl_rec* hit = find_sorted<cmp_g<arl_rec>>(rest, gl_stress_comparatives);
    if (hit == nullptr) return {};
    // The prefix is taken from the word by length and keeps its typed case: a word of 9 bytes with
    // a rest of 6 gives its first 3 bytes, followed by the table's form.
    return std::string(w0.substr(0, w0.size() - rest.size())) + hit->value;
}

bool outside_the_gate(std::string_view w0, int default_ambiguous) {
    // A free-stress word or an undecided default lets the word in, but the skip list overrides
    // both.
    return (!free_stress_word(w0) && default_ambiguous == 0) || list_holds(LIST_B_S3_SKIP, w0);
}

void set_up_window(stress_window& w, const sen_array& array, const stress_frame& frame,
                   std::ptrdiff_t index) {
    w.t0 = sen_pos{&array, index};
    w.w0 = word_at(array, index);
    // The context tables are asked only when nothing has answered yet and the word carries neither
    // kind of mark. The lookup writes its form straight into the slot, so a hit also keeps the
    // homograph cascade from running.
    if (w.stress_slot.empty() && !has_mark(w.w0) && w.w0.find('\'') == std::string_view::npos &&
        get_stress_from_conc(w.t0, w.stress_slot, nullptr, 1,
                             frame.words == nullptr ? nullptr : &frame.words->conc_shapes()) !=
            nullptr)
        w.conc_hit = true;

    const auto no = static_cast<std::size_t>(frame.clause_no);
    const std::ptrdiff_t end = frame.clause_end[no];
    // Gives -1 when the sentence has no clause that far on; the lengths below then become 0.
    const auto end_of = [&](int k) -> std::ptrdiff_t {
        const auto at = no + static_cast<std::size_t>(k);
        return at < static_cast<std::size_t>(frame.clause_count) ? frame.clause_end[at] : -1;
    };
    // In a clause of records 10 to 13, whose end is 14, the token at 12 has two words before it,
    // one after it and a clause length of 4.
    w.before = static_cast<int>(index - frame.clause_start);
    w.after = static_cast<int>(end - 1 - index);
    w.clause_len = static_cast<int>(end - frame.clause_start);
    const std::ptrdiff_t next_end = end_of(1);
    const std::ptrdiff_t next2_end = end_of(2);
    w.next_len = next_end < 0 ? 0 : static_cast<int>(next_end - end);
    w.next2_len = next2_end < 0 ? 0 : static_cast<int>(next2_end - next_end);

    w.s0 = sep_at(array, index);
    for (int k = 1; k <= WINDOW_WORDS_BACK; ++k) {
        // Words and separators behind stop at the start of the clause; beyond it they are empty,
        // so nothing from the previous token remains.
        const bool inside = w.before >= k;
        w.w_minus[static_cast<std::size_t>(k)] = inside ? word_at(array, index - k) : "";
        w.s_minus[static_cast<std::size_t>(k)] = inside ? sep_at(array, index - k) : "";
    }
    for (int k = 1; k <= WINDOW_WORDS_AHEAD; ++k) {
        w.w_plus[static_cast<std::size_t>(k)] = w.after >= k ? word_at(array, index + k) : "";
        // Unlike the words, the separators ahead are read past the end of the clause. The one
        // after the last word is how a rule such as hd_fn_da sees the ellipsis or the quote that
        // follows it.
        w.s_plus[static_cast<std::size_t>(k)] = sep_at(array, index + k);
    }
    w.s0_len = w.s0.size();
    w.s_minus1_len = w.s_minus[1].size();
    w.s_minus2_len = w.s_minus[2].size();
    for (int k = 1; k <= WINDOW_BARE_BACK; ++k)
        w.bare_minus[static_cast<std::size_t>(k)] = bare(w.w_minus[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= WINDOW_WORDS_AHEAD; ++k)
        w.bare_plus[static_cast<std::size_t>(k)] = bare(w.w_plus[static_cast<std::size_t>(k)]);

    // An empty word clears its lemma, which would otherwise still be that of the previous token.
    // The memo is used only when the frame has one, so the window can also be set up outside a
    // pass.
    const auto lemma_of = [&frame](std::string_view word, std::string& out) {
        out.clear();
        if (word.empty()) return;
        if (frame.words == nullptr) {
            GetBgLemma(word, -1, out);
            return;
        }
        stress_word_answers& a = frame.words->of(word);
        keep_answer(a, KNOWN_LEMMA, [&](stress_word_answers& x) { GetBgLemma(word, -1, x.lemma); });
        out = a.lemma;
    };
    lemma_of(w.w0, w.l0);
    lemma_of(w.w_plus[1], w.l_plus[1]);
    lemma_of(w.w_plus[2], w.l_plus[2]);
    for (int k = 1; k <= WINDOW_LEMMAS_BACK; ++k)
        lemma_of(w.w_minus[static_cast<std::size_t>(k)], w.l_minus[static_cast<std::size_t>(k)]);

    // The positions in c count from 1 at the start of this clause, those in n and nn from 0 at the
    // starts of the next two. They are not checked against clause lengths, so a pattern tried
    // there may look beyond a short clause. Where the sentence has no next clause, nn starts at
    // the same record as n.
    const std::ptrdiff_t next_start = end;
    for (int k = 1; k <= 4; ++k)
        w.c[static_cast<std::size_t>(k)] = {&array, frame.clause_start + k - 1};
    for (int k = 0; k < 4; ++k) {
        w.n[static_cast<std::size_t>(k)] = {&array, next_start + k};
        w.nn[static_cast<std::size_t>(k)] = {&array, (next_end < 0 ? end : next_end) + k};
    }
    w.clause_last_word = word_at(array, end - 1);
    w.clause_last_word2 = w.clause_len > 1 ? word_at(array, end - 2) : "";
    w.at_clause_end = index == end - 1;
    // Only the last word of the last clause qualifies; the end of an earlier clause does not.
    w.at_sentence_end = w.at_clause_end && frame.clause_no == frame.clause_count - 1;

    for (int k = 1; k <= WINDOW_ADJECTIVES_BACK; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const std::string_view word = w.w_minus[at];
        if (word.empty()) {
            w.a[at] = adjective_flags{};
        } else if (frame.words == nullptr) {
            w.a[at] = adjective_flags_of(word, k);
        } else {
            stress_word_answers& a = frame.words->of(word);
            // The flags depend on the distance as well as the word, so the same word one and two
            // places back is worked out and kept separately.
            keep_answer(
                a, static_cast<std::uint16_t>(KNOWN_ADJECTIVE << k),
                [&](stress_word_answers& x) { x.adjective[at] = adjective_flags_of(word, k); });
            w.a[at] = a.adjective[at];
        }
    }
    w.n_plus1 = noun_flags{};
    // The facts are looked up only while the slot is empty. Rules that run on a slot already
    // filled see all these flags as false, whatever the next word is.
    if (w.stress_slot.empty() && !w.bare_plus[1].empty()) {
        const std::string_view next = w.bare_plus[1];
        if (frame.words == nullptr) {
            w.n_plus1 = noun_flags_of(next);
        } else {
            stress_word_answers& a = frame.words->of(next);
            keep_answer(a, KNOWN_NOUN,
                        [&](stress_word_answers& x) { x.noun = noun_flags_of(next); });
            w.n_plus1 = a.noun;
        }
    }
}

char concat_verdict_of(const stress_window& w, std::string_view list_form) {
    const arl_rec* hit = is_tsen_in_concat_NO(w.before, w.after, w.bare_minus[2], w.bare_minus[1],
                                              w.w0, w.bare_plus[1], w.bare_plus[2]);
    // An entry with no value counts as no entry.
    if (hit == nullptr || hit->value == nullptr || hit->value[0] == '\0') return ' ';
    std::string_view value = hit->value;
    if (value.starts_with('#') || value.starts_with('@')) return value[0];
    // A value starting with # or @ is passed on as that sign. Otherwise "=" says the table's form
    // agrees with list_form, case aside, and "+" that it differs.
    return equal_nocase(value, list_form) ? '=' : '+';
}

// A capital of the written word inside it ("ноСи") stays a capital in its stressed form, letter
// for letter past the marks, when the form spells the word; a form that spells it otherwise is
// left as it is.
static void keep_capitals_of(std::string_view w0, std::string& form) {
    // Marks in the form are not counted but those in the written word are. "ноСи" and "нос`и" both
    // give 4 and go on; a word typed with its own mark is longer than its letters and leaves the
    // form alone.
    std::size_t letters = 0;
    for (const char c : form) letters += (c == STRESS_MARK || c == '\'') ? 0 : 1;
    if (letters != w0.size()) return;
    // The whole form is compared before any letter is changed, so a mismatch near the end cannot
    // leave it half rewritten. For "ноСи" the form "нос`и" passes, and the second loop makes it
    // "ноС`и".
    std::size_t j = 0;
    for (const char c : form) {
        if (c == STRESS_MARK || c == '\'') continue;
        if (lower_char(c) != lower_char(w0[j])) return;
        ++j;
    }
    j = 0;
    for (char& c : form) {
        if (c == STRESS_MARK || c == '\'') continue;
        if (is_member(ascii_upper, static_cast<unsigned char>(w0[j]))) c = upper_char(c);
        ++j;
    }
}

std::string written_token(std::string_view w0, std::string_view slot) {
    if (!slot.empty()) {
        std::string out(slot);
        if (all_capitals(w0)) {
            capitalize_all2(out);
        } else if (capital_first(w0)) {
            // A form that starts with the mark has its first letter at 1: for "Или" the slot
            // "`или" becomes "`Или".
            const std::size_t first = out.starts_with(STRESS_MARK) ? 1 : 0;
            if (first < out.size()) out[first] = upper_char(out[first]);
        }
        keep_capitals_of(w0, out);
        return out;
    }
    // The lone word loses its mark. The letter is taken from the typed word, so a capital stays
    // one.
    if (w0.size() == 2 && lower_char(w0[0]) == '\xe8' && w0[1] == STRESS_MARK)  // и`
        return std::string(w0.substr(0, 1));
    if (w0 == "\xee`") return "\xee";  // о`
    // With no answer in the slot, an unmarked word goes out as typed, and so does one found in the
    // stress sets. In the rest only the place of the typed mark changes.
    if (!has_mark(w0) || is_in_stress_sets(w0) != nullptr) return std::string(w0);
    std::string out(w0);
    move_stress_before_the_vowel(out);
    return out;
}

void cut_sentences(const sen_array& array, stress_frame& frame,
                   const std::function<void(stress_frame&, std::ptrdiff_t)>& on_sentence) {
    const std::ptrdiff_t count = sen_count(array);
    std::uint8_t punct_before = 0;
    // The sentinel after the last token takes part: it closes the last sentence.
    for (std::ptrdiff_t scan = 0; scan <= count; ++scan) {
        const std::string_view first_sep = sep_at(array, scan);
        const std::string_view first_word = word_at(array, scan);
        bool sentence_end = false;
        bool boundary = false;
        // An empty record right after a word, or at the very start, is treated like punctuation. A
        // second empty record in a row ends the sentence without further tests.
        if (!first_sep.empty() || !first_word.empty()) {
            // ", " sets the flag and a plain space does not, so a comma alone is enough to cut a
            // clause.
            punct_before = !first_sep.empty() && white_only_plus(first_sep) == 0 ? 1 : 0;
        } else if (scan == 0 || !word_at(array, scan - 1).empty()) {
            punct_before = 1;
        } else {
            sentence_end = true;
        }
        if (!sentence_end) {
            if (punct_before != 0 || IsEndOfSentence(first_sep) != 0) {
                boundary = true;
            } else if (abbreviation_before(array, scan, count)) {
                boundary = true;
                // The abbreviation belongs to the clause it closes. If it is record 7, the scan
                // moves to 8, and since the end is exclusive, record 7 stays in.
                ++scan;
            }
            sentence_end = ends_sentence(array, scan, first_sep);
        }
        if (!boundary && !sentence_end) continue;
        frame.clause_end[static_cast<std::size_t>(frame.clause_count++)] = scan;
        // A full list forces the sentence to end, which sets the count back to zero before another
        // end can be stored. The tokens that follow are treated as a new sentence.
        if (frame.clause_count == MAX_CLAUSES) {
            if (maintainer_mode())
                oops_box(nullptr, cp1251_to_utf16(too_many_clauses_text(array, scan)));
            sentence_end = true;
        }
        if (!sentence_end) continue;
        // The callback runs before the resets because it reads the sentence start, the clause ends
        // and their count.
        on_sentence(frame, scan);
        // The next sentence starts where the last clause ended, so no record falls between the
        // two. This has to be read before the count is cleared.
        frame.sentence_start = frame.clause_end[static_cast<std::size_t>(frame.clause_count - 1)];
        frame.clause_count = 0;
        frame.ni_later_clause = 0;
        frame.ni_count = 0;
        frame.ni_count_prev = 0;
    }
}

void stress_pass(const sen_array& array, std::string_view given, std::string& out,
                 platform::Window* label, std::string_view debug_tag) {
    // `given` must not be a view of `out`, which is emptied here before the text is read.
    out.clear();
    // Stress mode's second pass goes over the first pass's text in the same run.
    if (debug_tag != STRESS_PASS2_TAG) forget_could_do_boxes();
    token_writer writer(given, out);
    stress_word_memo words;
    stress_frame frame;
    // The frame only borrows the memo; both are locals of this call, so neither outlives the
    // other's use.
    frame.words = &words;
    frame.token_total = sen_count(array);
    // The names are counted over the whole text before the first sentence is walked, so the first
    // token sees the same counts as the last.
    frame.name_counts = count_names_with(array, frame.token_total, &words);
    stress_window w;
    cut_sentences(array, frame, [&](stress_frame& f, std::ptrdiff_t scan) {
        walk_clauses(array, f, w, writer);
        // This is asked only where a sentence ends, so the bar moves when that record number
        // happens to be a multiple of the step, and many steps pass without a change.
        if (f.token_total > STRESS_PROGRESS_ABOVE && scan % STRESS_PROGRESS_EVERY == 0)
            show_progress(label, debug_tag, scan, f.token_total);
    });
    // Must follow the last sentence, since it writes what remains after the last word.
    writer.finish();
}
