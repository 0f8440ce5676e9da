// SPDX-License-Identifier: GPL-2.0-or-later
// speech/syllable_reader.cpp: a word without a recording read syllable by syllable, a missing
// syllable retried with "ъ" or spelled.
#include <array>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "speech/pieces.h"

namespace {

// Reads a word aloud as a chain of syllables. read_sylables8 has the word split, and
// read_syllable_list passes each syllable on as a key that starts with this mark. A word that
// already carries the mark when it reaches read_sylables8 counts as a syllable without a recording
// and goes to read_missing_syllable. Whatever cannot be split or respelled ends in
// read_letter_by_letter. The log takes part in no decision.
constexpr char SYLLABLE_MARK = '3';
// The shortest and longest syllable keys (mark included) retried with an inserted "ъ".
constexpr std::size_t RETRY_KEY_MIN = 3;
constexpr std::size_t RETRY_KEY_MAX = 8;

void syllable_log(std::FILE* log, std::string_view line) {
    if (log != nullptr) std::fwrite(line.data(), 1, line.size(), log);
}

bool syllable_consonant(char c) { return is_member(ascii_cyrillic_conson, c); }
bool syllable_vowel(char c) { return is_member(ascii_cyrillic_vowel, c); }

// Words read by syllables so often that the log does not list them.
bool quiet_word(std::string_view word) {
    // Whole words are compared, ignoring case. A match only keeps the split out of the log; the
    // word is still read.
    static constexpr std::array<cp_literal<8>, 14> quiet = {
        cp1251<8>("е"),   cp1251<8>("а"),   cp1251<8>("ми"),  cp1251<8>("я"),   cp1251<8>("под"),
        cp1251<8>("бе"),  cp1251<8>("не"),  cp1251<8>("без"), cp1251<8>("те"),  cp1251<8>("ти"),
        cp1251<8>("щат"), cp1251<8>("ама"), cp1251<8>("де"),  cp1251<8>("край")};
    for (const auto& q : quiet)
        if (compare_nocase(word, q.view()) == 0) return true;
    return false;
}

// A syllable key without a recording: retried with "ъ" where its consonants meet, else spelled.
int read_missing_syllable(std::string_view key, std::FILE* missing) {
    // The mark is dropped before the alphabet test below, since it is a digit and not a letter.
    // For a key that is the mark alone, rest is empty and the spelling branch takes it.
    const std::string_view rest = key.substr(1);
    for (const char c : rest)
        if (!is_member(ascii_cyrillic, c)) {
            syllable_log(missing, cp1251("некирилски символ в сричката (чете по букви): ").view());
            syllable_log(missing, std::string(key) + "|\r\n");
            read_letter_by_letter(rest, missing);
            return 1;
        }
    const std::size_t L = key.size();
    // The lower bound guards the indexing below: with at least 3 characters, key[L - 2] is a
    // letter of the syllable and not the mark, and rest[1] exists.
    const bool retried = L >= RETRY_KEY_MIN && L <= RETRY_KEY_MAX;
    const std::string hard = cp1251("ъ").c_str();
    std::string spelling;
    std::string note;
    // The end of the syllable is tried before its start. "3метр" ends in two consonants and
    // becomes "3метър"; "3стр" would fit both cases and becomes "3стър".
    if (retried && syllable_consonant(key[L - 2]) && syllable_consonant(key[L - 1])) {
        spelling = std::string(key.substr(0, L - 1)) + hard + key.back();
        note = cp1251("между крайните съгласни").c_str();
    } else if (retried && syllable_consonant(rest[0]) && syllable_consonant(rest[1])) {
        // Two characters, the mark and the first consonant, stay in front: "3взе" becomes "3възе".
        spelling = std::string(key.substr(0, 2)) + hard + std::string(key.substr(2));
        note = cp1251("между началните съгласни").c_str();
    } else if (retried && syllable_consonant(key[L - 1])) {
        spelling = std::string(key) + hard;
        note = cp1251("след последната буква").c_str();
    } else {
        syllable_log(missing, cp1251("липсва сричка (чете буква по буква): ").view());
        syllable_log(missing, std::string(key) + "\r\n");
        read_letter_by_letter(rest, missing);
        return 1;
    }
    syllable_log(missing, cp1251("липсва сричка \"").c_str() + std::string(key) +
                              cp1251("\", пробва с добавено Ъ ").c_str() + note + ": " + spelling +
                              "\r\n");
    // The mark is cut off here, so the new spelling goes to read_8 as an ordinary word, unlike the
    // keys built by read_syllable.
    read_8(std::string_view(spelling).substr(1), 3, missing);
    return 1;
}

void read_syllable(std::string_view syllable, std::FILE* missing) {
    read_8(std::string(1, SYLLABLE_MARK) + std::string(syllable), 3, missing);
}

// The syllables in speaking order, a vowel-final one held back to be joined with a following
// vowel-initial one when list b_english_ao82 holds the joined piece.
void read_syllable_list(std::string_view list, std::FILE* missing) {
    std::string held;
    bool holding = false;
    std::size_t pos = 0;
    // An empty list or a blank at the end would give one empty syllable here. The list must
    // therefore be non-empty and parted by single blanks, as generate_syllables leaves it.
    while (pos <= list.size()) {
        std::size_t end = list.find(' ', pos);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view s = list.substr(pos, end - pos);
        pos = end + 1;
        const bool vowel_first = !s.empty() && syllable_vowel(s.front());
        const bool vowel_last = !s.empty() && syllable_vowel(s.back());
        // For "на у ка", "на" is held and "у" starts with a vowel, so "нау" is looked up. If
        // listed it is read as one piece, otherwise "на" and "у" are read apart. Either way "у" is
        // used up and is not held for a further join.
        if (holding && vowel_first) {
            const std::string joined = held + std::string(s);
            if (find_listed(LIST_B_ENGLISH_AO82, joined) != nullptr) {
                read_8_no_search(joined, 3);
            } else {
                read_syllable(held, missing);
                read_syllable(s, missing);
            }
            holding = false;
            continue;
        }
        if (holding) {
            read_syllable(held, missing);
            holding = false;
        }
        if (vowel_last) {
            held = s;
            holding = true;
        } else {
            read_syllable(s, missing);
        }
    }
    // A vowel-final last syllable is still held when the loop ends and would be lost without this.
    if (holding) read_syllable(held, missing);
}

}  // namespace

int read_sylables8(std::string_view word, std::FILE* missing) {
    if (word.empty()) {
        if (maintainer_mode()) oops_box(nullptr, u"Empty string for sylables");
        return -1;
    }
    if (word.find('_') != std::string_view::npos) return -1;
    // Created after the two refusals above, so they open no step. The object lives until the
    // function returns, so the nested reads all run inside it.
    const ReadChainStep step("S", word, missing);
    if (!step.entered()) return -1;
    if (word[0] == SYLLABLE_MARK) return read_missing_syllable(word, missing);
    std::string syllables;
    bool too_long = false;
    if (generate_syllables(word, syllables) == 1) {
        std::size_t run = 0;
        // run counts the characters since the last blank. A single syllable of 35 characters is
        // enough to have the whole word spelled.
        for (const char c : syllables) {
            run = c == ' ' ? 0 : run + 1;
            too_long = too_long || run > SYLLABLE_MAX;
        }
    }
    // Each refusal of generate_syllables leaves its output empty, so this test covers them as well
    // as the overlong syllable.
    if (syllables.empty() || too_long) {
        read_letter_by_letter(word, missing);
        return 1;
    }
    if (!quiet_word(word))
        syllable_log(missing, cp1251("чете срички: |").c_str() + std::string(word) + "| -> |" +
                                  syllables + "|\r\n");
    read_syllable_list(syllables, missing);
    return 1;
}
