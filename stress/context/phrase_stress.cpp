// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/phrase_stress.cpp: the phrase loop, the writing of its output and the pass that
// joins sounds across words.
#include "stress/context/phrase_stress.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/strings.h"
#include "morphology/comparatives.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Stresses a phrase word by word and writes the result into the caller's buffer. The loop in
// run_phrase loads a shared context with the current word and its neighbours, and process_word
// tries the rule groups in a fixed order until one has written the word. After the last word
// post_pass joins sounds across the whole output, and numbered entries are logged to the export
// files. Rules write through phrase_write and its relatives, and phrase_subphrase runs the same
// loop again on a replacement value.
constexpr int EXPORT_SPLIT_MODULUS = 20'000;
constexpr int EXPORT_OFFSET = 10'000;

constexpr auto E_ALONE = cp1251("е");
constexpr auto I_ALONE = cp1251("и");
constexpr auto E_STRESSED = cp1251("`е");
constexpr auto I_STRESSED = cp1251("`и");

// A hyphen is not a separator, so a hyphenated word goes through the rules as one word.
bool separator(char c) { return c == ' ' || c == ','; }

// ---- export files ----

void write_wide(std::FILE* f, std::string_view line) {
    // Each UTF-16 unit goes out high byte first, so a tab is written as 00 09.
    for (const char16_t u : cp1251_to_utf16(line)) {
        std::fputc((u >> 8) & 0xFF, f);
        std::fputc(u & 0xFF, f);
    }
}

void export_new(const phrase_export_files* files, int entry, std::string_view plain) {
    // Entry -1 means the phrase has no number and is not logged; each stream may also be null on
    // its own.
    if (files == nullptr || entry == -1) return;
    const std::string k = std::to_string(entry + EXPORT_OFFSET);
    if (files->wide_new != nullptr)
        write_wide(files->wide_new, k + "\t" + std::string(plain) + "\r\n");
    if (files->table != nullptr) {
        std::string squeezed(plain);
        // The table line loses its blanks, is UTF-8 and ends in a bare line feed, unlike the wide
        // file's line.
        std::erase(squeezed, ' ');
        const std::string line = k + "\t" + cp1251_to_utf8(squeezed) + "\n";
        std::fwrite(line.data(), 1, line.size(), files->table);
    }
}

void export_final(const phrase_export_files* files, int entry, std::string_view text) {
    if (files == nullptr || entry == -1) return;
    const std::string k = std::to_string(entry + EXPORT_OFFSET);
    // The split file's numbers wrap: entry 45000 gives 5000 + 10000 = 15000 here, while the other
    // numbered files get 55000.
    const std::string m = std::to_string(entry % EXPORT_SPLIT_MODULUS + EXPORT_OFFSET);
    const std::string t(text);
    if (files->split != nullptr) std::fputs((m + "\t" + t + "\r\n").c_str(), files->split);
    if (files->all != nullptr) std::fputs((k + "\t" + t + "\r\n").c_str(), files->all);
    if (files->wide != nullptr) write_wide(files->wide, k + "\t" + t + "\r\n");
    if (files->wide_clean != nullptr) write_wide(files->wide_clean, t + "\r\n");
}

// ---- the post-pass ----

// Every match of the pattern in the lower-case copy, from just after the previous one, handed to
// f(offset); f may change the copy and the output at the same offset.
template <class F>
void each_match(const std::string& copy, std::string_view pattern, F&& f) {
    // The search goes on one byte past the last match's start and reads the copy as f left it, so
    // overlapping matches count: "л л л" matches at 0 and then at 2. The copy must keep its length
    // meanwhile.
    for (std::size_t at = copy.find(pattern); at != std::string::npos;
         at = copy.find(pattern, at + 1))
        f(at);
}

// Overwrites the output and its copy at `at` with the text.
void put_at(std::string& out, std::string& copy, std::size_t at, std::string_view text) {
    // Nothing is resized, so the text must fit at this offset. Callers pass a replacement as long
    // as the pattern matched, which keeps both strings in step.
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    std::copy(text.begin(), text.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
}

// A final "л" or "р" joined to the sound that begins the next word: the blank or hyphen after
// the first letter becomes that letter.
void join_across(std::string& out, std::string& copy, std::initializer_list<std::string_view> pats,
                 char letter) {
    for (const std::string_view p : pats)
        each_match(copy, p, [&](std::size_t at) {
            // Every pattern has its blank or hyphen at the second byte, hence at + 1: "бил и"
            // becomes "билли".
            out[at + 1] = letter;
            copy[at + 1] = letter;
        });
}

// " и `ас" spoken with the glide of "я", and the same at the start of the phrase.
void iotation(std::string& out, std::string& copy) {
    static constexpr auto AS_SUM = cp1251(" и `ас съм");
    // The second blank makes up for the dropped "с", so the text stays ten bytes long;
    // remove_extra_spaces takes it out later.
    static constexpr auto YA_SUM = cp1251(" и `я  съм");
    static constexpr auto AS = cp1251(" и `ас");
    static constexpr auto YAS = cp1251(" и `яс");
    static constexpr auto AZ = cp1251(" и `аз");
    static constexpr auto YAZ = cp1251(" и `яз");
    static constexpr auto SMALL_I = cp1251("и");
    static constexpr auto CAPITAL_I = cp1251("И");
    // At the start: a phrase that begins with a small "и" keeps it, any other case gets "И".
    const auto at_start = [&](std::string_view from, std::string_view to) {
        // The patterns start with a blank that the start of the phrase lacks, so it is cut from
        // both texts.
        from.remove_prefix(1);
        to.remove_prefix(1);
        if (!copy.starts_with(from)) return;
        // Has to be read before put_at, which overwrites the first letter with a small one.
        const bool small = out[0] == SMALL_I.text[0];
        put_at(out, copy, 0, to);
        if (!small) out[0] = CAPITAL_I.text[0];
    };
    // The longer pattern goes first: " и `ас" is its beginning, and replacing that first would
    // leave nothing for this one to match.
    each_match(copy, AS_SUM.view(), [&](std::size_t at) { put_at(out, copy, at, YA_SUM.view()); });
    each_match(copy, AS.view(), [&](std::size_t at) { put_at(out, copy, at, YAS.view()); });
    at_start(AS_SUM.view(), YA_SUM.view());
    at_start(AS.view(), YAS.view());
    each_match(copy, AZ.view(), [&](std::size_t at) { put_at(out, copy, at, YAZ.view()); });
    at_start(AZ.view(), YAZ.view());
}

// "у`е" spoken "о`е", unless the "у" itself carries a mark.
void u_before_e(std::string& out) {
    static constexpr std::array PATTERNS = {std::pair{cp1251("у`е"), cp1251("о`е")},
                                            std::pair{cp1251("У`е"), cp1251("О`е")},
                                            std::pair{cp1251("У`Е"), cp1251("О`Е")}};
    // The search runs on the output itself, so the letter cases are listed one by one. The
    // lower-case copy is not updated here, so steps that need both strings must come earlier.
    for (const auto& [from, to] : PATTERNS)
        for (std::size_t at = out.find(from.view()); at != std::string::npos;
             at = out.find(from.view(), at + 1))
            if (at == 0 || (out[at - 1] != STRESS_MARK && out[at - 1] != HALF_STRESS_MARK))
                out[at] = to.text[0];
}

bool stress_vowel(char ch) { return is_member(ascii_cyrillic_vowel_stress, ch); }

// Two stressed vowels at the end: the last one's stress is made secondary.
void demote_final_stress(std::string& out) {
    // Writing S for the stress mark, take "кSа бSо": the last vowel is at 6 with its mark at 5,
    // the scan back stops with j at 3 for the vowel at 2, and the mark at 1 makes the one at 5
    // secondary. A missing mark before either vowel leaves the text alone.
    std::size_t i = out.size();
    while (i > 1 && !stress_vowel(out[i - 1])) --i;
    if (i <= 1) return;
    const std::size_t last = i - 1;
    if (last == 0 || out[last - 1] != STRESS_MARK) return;
    std::size_t j = last - 1;
    while (j > 0 && !stress_vowel(out[j - 1])) --j;
    // A previous vowel at offset 0 has no room for a mark before it, and j - 2 would run below
    // zero.
    if (j <= 1) return;
    if (out[j - 2] == STRESS_MARK) out[last - 1] = HALF_STRESS_MARK;
}

// Returns the text to keep when the old-voice fixes are off.
std::string post_pass(phrase_context& c) {
    std::string& out = c.out;
    if (c.entry_number != -1) {
        // Full stops go before the copy is made, so the offsets of both strings agree. An entry
        // left with nothing is recorded as "_".
        std::erase(out, '.');
        if (out.empty()) out = "_";
    }
    std::string copy = out;
    // The code page has one byte per letter, so a match found in the copy lies at the same offset
    // in the output.
    for (char& ch : copy) ch = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(ch)));

    static constexpr auto L = cp1251("л");
    static constexpr std::array L_PATTERNS = {
        cp1251<8>("л л"),  cp1251<8>("л-л"),  cp1251<8>("л и"), cp1251<8>("л `и"),
        cp1251<8>("л-`и"), cp1251<8>("л-и"),  cp1251<8>("л е"), cp1251<8>("л `е"),
        cp1251<8>("л-е"),  cp1251<8>("л-`е"), cp1251<8>("л я"), cp1251<8>("л `я"),
        cp1251<8>("л-я"),  cp1251<8>("л-`я"), cp1251<8>("л й"), cp1251<8>("л-й")};
    for (const auto& p : L_PATTERNS) join_across(out, copy, {p.view()}, L.text[0]);

    // The snapshot holds the "л" joins but none of the later changes; it is both what export_new
    // logs and what the caller may fall back on.
    std::string plain = out;
    export_new(c.files, c.entry_number, plain);

    static constexpr auto R = cp1251("р");
    join_across(out, copy, {cp1251("р р").view(), cp1251("р-р").view()}, R.text[0]);
    iotation(out, copy);
    u_before_e(out);
    // This shortens the output, so it has to follow the steps that work by offsets shared with the
    // copy.
    remove_extra_spaces(out);
    if (c.full_mode) demote_final_stress(out);
    return plain;
}

// ---- the word loop ----

// Copies the word of the working copy at [from, to) into w, marks dropped into its plain form.
void take_word(const std::string& copy, std::size_t from, std::size_t to, phrase_word& w) {
    w.written.assign(copy, from, to - from);
    w.plain = without_marks(w.written);
    // A zero end says that the word reaches the end of the phrase.
    w.end = to < copy.size() ? copy[to] : '\0';
}

char typed_first(std::string_view typed, std::size_t from, std::size_t to) {
    // A leading stress mark is skipped to reach the letter, whose case is as typed; an empty range
    // gives zero.
    if (from < to && typed[from] == STRESS_MARK) ++from;
    return from < to ? typed[from] : '\0';
}

// The following words: each runs from after the previous end up to the next blank or the end.
void look_ahead(phrase_context& c, const std::string& copy, std::size_t word_end) {
    std::size_t p = word_end + 1;
    // Only a blank ends a word here, so a comma inside stays part of it, and a blank right after
    // the current word's separator gives an empty next word.
    bool more = c.end != '\0';
    for (int k = 0; k < PHRASE_NEXT + 2 && more; ++k) {
        std::size_t q = copy.find(' ', p);
        if (q == std::string::npos) q = copy.size();
        // The first PHRASE_NEXT words are stored; for the two after them only their presence is
        // noted.
        if (k < PHRASE_NEXT) {
            take_word(copy, p, q, c.next[static_cast<std::size_t>(k)]);
            if (k < 2)
                c.next_typed_first[static_cast<std::size_t>(k)] = typed_first(c.source, p, q);
        } else if (k == PHRASE_NEXT) {
            c.sixth = true;
        } else {
            c.seventh = true;
        }
        more = q < copy.size();
        p = q + 1;
    }
    // A change in length is the sign that po_nai took something off the next word.
    c.next1_po_nai =
        !c.next[0].written.empty() && po_nai(c.next[0].written).size() != c.next[0].written.size();
}

// The value of the single-word context table for the word, when its conditions hold.
bool single_word_value(const phrase_context& c, std::string& value) {
    static constexpr std::array LISTS = {LIST_B_STR_CONCAT, LIST_B_STR_CONCAT_ERR,
                                         LIST_B_S_LOG_CONC};
    // The key is the unmarked word behind a "1", so "да" is looked up as "1да". The lists are
    // tried in order and the first hit wins, even if its value turns out empty and the lookup
    // fails.
    const std::string key = "1" + c.plain;
    const arl_rec* r = nullptr;
    for (const int list : LISTS)
        if ((r = find_in_list(b_glob[static_cast<std::size_t>(list)], key)) != nullptr) break;
    if (r == nullptr || r->value == nullptr || r->value[0] == '\0') return false;
    std::string_view v(r->value);
    const char d = v[0];
    // A leading digit limits where the value applies: 0 to the first word, 1 to the last, 2 to a
    // word that is both, 3 and 4 to a first word with at most one or two words after it. So 3 fits
    // the first word of two but not of three. Other digits never fit, and a value without a digit
    // fits anywhere.
    if (is_member(ascii_digit, d)) {
        const bool next1_last = c.next[0].written.empty() || c.next[0].end == '\0';
        const bool next2_last = c.next[1].written.empty() || c.next[1].end == '\0';
        const bool first = c.index == 1 && ((d == '0') || (d == '2' && c.last()) ||
                                            (d == '3' && next1_last) || (d == '4' && next2_last));
        if (!first && !(d == '1' && c.last())) return false;
        v.remove_prefix(1);
    }
    if (!v.empty() && v[0] == '@') v.remove_prefix(1);
    value.assign(v);
    // Secondary marks are kept only beside a main one.
    if (value.find(STRESS_MARK) == std::string::npos) std::erase(value, HALF_STRESS_MARK);
    return true;
}

void process_word(phrase_context& c) {
    const bool marked = c.written.find(STRESS_MARK) != std::string::npos ||
                        c.written.find(HALF_STRESS_MARK) != std::string::npos;
    std::string value;
    // Marks already in the word rule out the table, so it cannot replace them.
    if (c.full_mode && !marked && single_word_value(c, value)) {
        phrase_write_reduced(c, std::move(value));
        return;
    }
    clitic_rules(c);
    // Once decided is set the word is already in the output, and going on would write it twice.
    if (c.decided) return;
    // The context outlives the word, so an old result would otherwise be taken for this one's. The
    // rule groups that follow may leave a form here instead of writing it themselves.
    c.rule_result.clear();
    agreement_and_ngram_rules(c);
    if (c.rule_result.empty() && !c.decided) homograph_rules(c);
    if (c.decided) return;
    if (!c.rule_result.empty()) {
        phrase_write_reduced(c, c.rule_result);
        return;
    }
    function_word_defaults(c);
    if (c.decided) return;
    gl_word_fallbacks(c);
}

unsigned run_phrase(const char* phrase, const char* export_text, char* out, std::size_t out_size,
                    int entry_number, int full_mode, const char* following_word,
                    const phrase_export_files* files, const phrase_chain* chain) {
    if (out == nullptr || out_size == 0) return 0;
    out[0] = '\0';
    if (phrase == nullptr) return 0;
    phrase_context c;
    // One byte is held back for the terminator; phrase_append stops at this count.
    c.capacity = out_size - 1;
    c.full_mode = full_mode != 0;
    c.following_word = following_word != nullptr ? std::string_view(following_word) : "";
    c.entry_number = entry_number;
    c.files = files;
    c.chain = chain;
    const auto finish = [&] {
        std::copy(c.out.begin(), c.out.end(), out);
        out[c.out.size()] = '\0';
        return c.bits;
    };

    // A whole phrase with a replacement of several words is stressed as that replacement.
    std::string_view text(phrase);
    // Only a value with a blank in it is taken here; a one-word replacement leaves the phrase as
    // it is.
    if (const arl_rec* r =
            find_in_list(b_glob[static_cast<std::size_t>(LIST_B_AUDIO_REPLACE)], text);
        r != nullptr && r->value != nullptr &&
        std::string_view(r->value).find(' ') != std::string_view::npos)
        text = r->value;

    // An export text that is not all digits is logged instead of stressing the phrase: with a
    // stress mark it counts as finished, without one it goes to the missing file. The output stays
    // empty.
    if (export_text != nullptr && IsDigitsOnly(export_text) == 0) {
        if (entry_number != -1 && files != nullptr) {
            const std::string_view t(export_text);
            if (t.find(STRESS_MARK) != std::string_view::npos) {
                export_new(files, entry_number, t);
                export_final(files, entry_number, t);
            } else if (files->missing != nullptr) {
                const std::string line =
                    std::to_string(entry_number + EXPORT_OFFSET) + "\t" + std::string(t) + "\r\n";
                std::fputs(line.c_str(), files->missing);
            }
        }
        return 0;
    }
    // The test is on the phrase as passed in, not on its replacement. A lone "е" or "и" skips the
    // rules and the post-pass.
    const std::string_view whole(phrase);
    for (const auto& [alone, stressed] : {std::pair{E_ALONE.view(), E_STRESSED.view()},
                                          std::pair{I_ALONE.view(), I_STRESSED.view()}})
        if (equal_nocase(whole, alone)) {
            phrase_append(c, stressed);
            export_new(files, entry_number, c.out);
            export_final(files, entry_number, c.out);
            finish();
            return 0;
        }

    // The working copy: lower case, "_" a blank, at most PHRASE_MAX bytes.
    std::string typed(text.substr(0, PHRASE_MAX));
    std::ranges::replace(typed, '_', ' ');
    std::string copy = typed;
    for (char& ch : copy) ch = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(ch)));
    c.source = typed;

    std::size_t cursor = 0;
    while (cursor < copy.size()) {
        // At least one byte is taken, so the loop moves on even when the phrase opens with a
        // separator.
        std::size_t end = cursor + 1;
        while (end < copy.size() && !separator(copy[end])) ++end;
        c.end = end < copy.size() ? copy[end] : '\0';
        ++c.index;
        c.written.assign(copy, cursor, end - cursor);
        c.plain = without_marks(c.written);
        c.typed.assign(typed, cursor, end - cursor);
        c.decided = false;
        // look_ahead fills only the words that exist, so near the end of the phrase old neighbours
        // would stay in the slots without this reset.
        c.next = {};
        c.next_typed_first = {};
        c.sixth = c.seventh = false;
        c.next1_po_nai = false;
        look_ahead(c, copy, end);
        process_word(c);
        if (c.end == '\0') break;
        // The nearest earlier word is kept at index 0, and the oldest falls off the end.
        std::shift_right(c.prev.begin(), c.prev.end(), 1);
        c.prev[0] = {c.written, c.plain, c.end};
        phrase_append(c, std::string_view(&c.end, 1));
        cursor = end + 1;
        // Extra separators are copied as they stand, so the next word starts on a real letter or
        // mark and the output keeps the spacing until the post-pass.
        while (cursor < copy.size() && separator(copy[cursor]))
            phrase_append(c, {&copy[cursor++], 1});
    }

    const std::string plain = post_pass(c);
    // With the option off, the snapshot replaces the output, undoing everything post_pass did
    // after the "л" joins. The final export comes after this choice and logs what the caller gets.
    if (gl_OLD_GERG == 0) c.out = plain;
    export_final(files, entry_number, c.out);
    return finish();
}

}  // namespace

void phrase_append(phrase_context& c, std::string_view text) {
    // This also keeps the subtraction below from wrapping. Text that does not fit is cut without
    // notice: with capacity 10 and 8 bytes used, 2 bytes of a longer text are added.
    if (c.out.size() >= c.capacity) return;
    c.out.append(text.substr(0, c.capacity - c.out.size()));
}

void phrase_write(phrase_context& c, std::string_view text) {
    phrase_append(c, text);
    c.decided = true;
}

void phrase_write_reduced(phrase_context& c, std::string form, bool note) {
    std::string_view next = c.N(1);
    // The caller's following word stands in only at the end of the phrase and outside full mode.
    if (!c.full_mode && next.empty() && !c.following_word.empty()) next = c.following_word;
    if (reduction(c.P(1), next, form, nullptr) == REDUCTION_UNDECIDED && note)
        c.bits |= PHRASE_FINAL_EITHER;
    phrase_write(c, form);
}

void phrase_subphrase(phrase_context& c, std::string_view value, int full_mode,
                      std::string_view following) {
    int depth = 0;
    // Walks the values now being expanded, innermost first. If A leads to B and B back to A, the
    // second A is found on the chain, the depth jumps to the limit and the value is added
    // unstressed, which ends the recursion. Neither way out sets decided; that is left to the
    // caller.
    for (const phrase_chain* k = c.chain; k != nullptr; k = k->outer) {
        depth = std::max(depth, k->depth);
        if (equal_nocase(k->value, value)) depth = SUBPHRASE_DEPTH_MAX;
    }
    if (depth >= SUBPHRASE_DEPTH_MAX) {
        oops_box(nullptr, u"A replacement value leads back to itself or nests too deep: " +
                              cp1251_to_utf16(value));
        phrase_append(c, value);
        return;
    }
    // The link lives in this call's frame and is only lent to the nested run, which is over before
    // the frame goes.
    const phrase_chain link{value, c.chain, depth + 1};
    // The nested run takes C strings, and a view need not end in a zero byte, hence the copies.
    const std::string v(value);
    const std::string f(following);
    std::array<char, SUBPHRASE_BUFFER> buffer{};
    // With entry -1 and no files the nested run logs nothing and keeps its full stops. Its result
    // bits are dropped, so they do not reach the outer phrase.
    run_phrase(v.c_str(), nullptr, buffer.data(), buffer.size(), -1, full_mode, f.c_str(), nullptr,
               &link);
    phrase_append(c, buffer.data());
}

void phrase_note_missing(const phrase_context& c) {
    if (c.files == nullptr || c.files->missing == nullptr || c.entry_number == -1) return;
    // The line holds the output built so far, so what is logged depends on when in the phrase a
    // rule calls this.
    const std::string line = std::to_string(c.entry_number + EXPORT_OFFSET) + "\t" + c.out + "\r\n";
    std::fputs(line.c_str(), c.files->missing);
}

unsigned put_stress_on_phrase(const char* phrase, const char* export_text, char* out,
                              std::size_t out_size, int entry_number, int full_mode,
                              const char* following_word, const phrase_export_files* files) {
    // An outside call starts with no chain, so nesting is counted afresh for each phrase.
    return run_phrase(phrase, export_text, out, out_size, entry_number, full_mode, following_word,
                      files, nullptr);
}
