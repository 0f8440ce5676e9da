// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/shift_rules.h: the stress-shift rules that move the stress of an inflected form for
// particular paradigms, lemmas and slots, and their application.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Paradigm rows as bits: bit r of word r / 64.
using paradigm_mask = std::array<std::uint64_t, 8>;

inline bool mask_has(const paradigm_mask& mask, int row) {
    return row >= 0 && row < 512 &&
           ((mask[static_cast<std::size_t>(row) / 64] >> (static_cast<unsigned>(row) % 64)) & 1u) !=
               0;
}

// Which lemmas a rule takes.
enum class shift_lemmas : std::uint8_t {
    any,
    words,                // one of `words`, without regard to case
    list,                 // an entry of the built-in word table `list` (sorted at start-up)
    ends_consonant_or_j,  // the last letter is a consonant (ascii_cyrillic_conson), й or Й
    contains,             // holds one of `words`, without regard to case
};

// Slots first_slot to last_slot move the stress onto the vowel from_end places before the form's
// last vowel (0: the last). box, when not null, is the text of the error box shown when the form
// has no such vowel.
struct shift_target {
    std::uint8_t first_slot;
    std::uint8_t last_slot;
    std::uint8_t from_end;
    const char16_t* box;
};

// One rule line: its number, whether the gate of the noun rules must let the form through, the
// paradigm rows it applies to, the lemmas it takes and its targets.
struct shift_rule {
    std::uint8_t number = 0;
    bool gated = false;
    bool any_type = false;
    paradigm_mask types{};
    shift_lemmas lemmas = shift_lemmas::any;
    std::span<const char* const> words{};
    std::span<const char*> list{};
    std::span<const shift_target> targets{};
};

// The gate of the rules marked gated: the lemma is an entry of `list` or the row is in `types`.
struct shift_gate {
    std::span<const char*> list;
    paradigm_mask types;
};

// The rule lines in the order they are tried (generated from
// data/builtin/tables/stress_shift_rules.txt), and the gate.
std::span<const shift_rule> stress_shift_rules();
const shift_gate& stress_shift_gate();

// Applies the rules to `form`, the stressed form of `lemma` (Windows-1251) in `slot` of paradigm
// row `type`. Every rule whose condition holds moves the form's last backquote in front of its
// target vowel, counted back from the form's last stressable vowel; a form without a backquote is
// left alone. Where the target vowel does not exist the rule changes nothing and, when it names a
// box text, shows that text in an "Oops!" box. The built-in word tables must be sorted
// (sort_fixed_lists). The form never grows.
void make_new_stress(std::string_view lemma, std::string& form, int type, int slot);
