// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/corpus_set_lines.h: the corpus-set lines of an English word: one line per set entry,
// its label coloured by the set's kind, the translation bold and its words painted by the ranked
// translations of the word's statistics line, with the matched figures and notes on the stressed
// form. The parts that decide what a line says and how it is coloured work without a pane.
#pragma once
#include "corpus/coloured_lines.h"
#include "platform/pane.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The statistics line of a word holds at most 19 plain ranked translations (slots 1 to 19) and
// one marked one (slot 0).
inline constexpr int SLOT_COUNT = 20;
inline constexpr std::size_t SLOT_LEMMAS = 6;
inline constexpr std::size_t SLOT_FIGURE_MAX = 127;
inline constexpr std::size_t SLOT_WORD_MAX = 1023;
// Words of a translation are taken for matching up to this many characters.
inline constexpr std::size_t MATCH_WORD_MAX = 127;

// Colours (0x00BBGGRR) of the corpus-set lines.
inline constexpr std::uint32_t COLOUR_LINE_TEXT = 0x010101;
inline constexpr std::uint32_t COLOUR_LINE_NOTES = 0xB4B4B4;
inline constexpr std::uint32_t COLOUR_NO_RANK = 0x878787;

// One ranked translation: its figure ("5", "3/40"; empty when none) and up to six lemmas.
struct TranslationSlot {
    std::string figure;
    std::array<std::string, SLOT_LEMMAS> lemmas;
    int lemma_count = 0;
};

// The ranked translations of a word: slot 0 the first marked one, slots 1 to n - 1 the plain ones;
// marked_position is the slot the next plain translation would have had when the marked one came.
struct TranslationSlots {
    std::array<TranslationSlot, SLOT_COUNT> slot;
    int n = 1;
    int marked_position = 0;
};

// Where a matched word of the translation lies: offset and length in the translation.
struct WordMatch {
    std::int32_t offset = -1;
    std::int32_t length = 0;
    bool found() const { return offset >= 0; }
};

// The three matches a slot may receive from one translation.
struct SlotMatches {
    WordMatch first;
    WordMatch second;
    WordMatch scan;
    bool any() const { return first.found() || second.found() || scan.found(); }
};

using LineMatches = std::array<SlotMatches, SLOT_COUNT>;

// Reads a statistics value into slots: words are runs of letters and hyphens starting with a
// letter; a word right after "-" or "+" is marked; a "~" after a plain word is skipped, then a run
// of digits and "/" is its figure. A value beginning with ":" gives no slots.
TranslationSlots read_slots(std::string_view value);
// The slots of the word W from its b_statsbg value (none when the list or the entry is missing).
TranslationSlots slots_of_word(std::string_view word);

// The rank colour of a slot index (0 to 19).
std::uint32_t rank_colour(int index);
// The colour of slot 0 (its figure must not be empty) in a set of the family.
std::uint32_t marked_slot_colour(const TranslationSlots& slots, int family);
// The colour of slot s, 1 <= s < n.
std::uint32_t slot_colour(const TranslationSlots& slots, int s);

// Matches the words of the translation (blanks, not "_", between its words) to the slots, by
// what the set's family says of its first, second and further words.
LineMatches match_translation(const TranslationSlots& slots, int family,
                              std::string_view translation);

// The label colour of a corpus-set line of the word lookup, by the set's family and the parity
// of its synset; for the hard-word set by how the translation sits in the key's summary.
std::uint32_t lookup_label_colour(int family, int synset, std::string_view key,
                                  const char* translation);
// The notes on the stressed form of a translation: its stressed spelling or the stress list that
// holds it, its Bulgarian rank, and the mark of a lemma whose stress is filed as irregular.
std::string stress_notes(std::string_view translation);

// One corpus-set line: "label: K T figures notes", or "label: K (no definition)" when the
// translation is absent (nullptr), "_" shown as blanks, with its colour ranges.
ColouredLine corpus_set_line(std::string_view label, int family, int synset, std::string_view key,
                             const char* translation, const TranslationSlots& slots);

// Every corpus-set entry of the word, one line each, in set order; nothing when PRINT_C_SYNSETS
// is off.
void print_c_colored_lines(platform::Pane* pane, std::string_view word);
