// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/verb_slots.h: where each block of verb form slots lies, and whether a word form can be
// read as a verb form in a given set of slots (participles, imperatives, tenses).
#pragma once
#include <array>
#include <string_view>

// Verb slots: 0-5 present, 6-11 aorist, 12-17 imperfect (each 1st, 2nd, 3rd person singular, then
// plural), 18-19 imperative, 20-28 aorist active, 29-37 imperfect active, 38-46 passive and 47-55
// present active participle (each block: masculine, masculine with short and full article,
// feminine, feminine definite, neuter, neuter definite, plural, plural definite), 56 gerund;
// row "142" adds a second gerund in 57, row "143" a second aorist (57-61), imperfect (62-66) and
// gerund (67).
inline constexpr int FIRST_PRESENT_SLOT = 0;
inline constexpr int LAST_PRESENT_SLOT = 5;
inline constexpr int FIRST_AORIST_SLOT = 6;
inline constexpr int FIRST_IMPERFECT_SLOT = 12;
inline constexpr int IMPERATIVE_SINGULAR = 18;
inline constexpr int IMPERATIVE_PLURAL = 19;
inline constexpr int FIRST_AORIST_PARTICIPLE = 20;
inline constexpr int LAST_AORIST_PARTICIPLE = 28;
inline constexpr int FIRST_IMPERFECT_PARTICIPLE = 29;
inline constexpr int LAST_IMPERFECT_PARTICIPLE = 37;
inline constexpr int FIRST_PASSIVE_PARTICIPLE = 38;
inline constexpr int LAST_PASSIVE_PARTICIPLE = 46;
inline constexpr int FIRST_PRESENT_PARTICIPLE = 47;
inline constexpr int LAST_PRESENT_PARTICIPLE = 55;
inline constexpr int GERUND_SLOT = 56;
// The slots the headings of the verb paradigm (vremeW, paradigms.h) are printed at.
inline constexpr std::array<int, 9> VREME_SLOTS = {
    FIRST_PRESENT_SLOT,       FIRST_AORIST_SLOT,        FIRST_IMPERFECT_SLOT,
    IMPERATIVE_SINGULAR,      FIRST_AORIST_PARTICIPLE,  FIRST_IMPERFECT_PARTICIPLE,
    FIRST_PASSIVE_PARTICIPLE, FIRST_PRESENT_PARTICIPLE, GERUND_SLOT};
//
// Every query finds the form without regard to case in the full-form table and looks at its
// analyses with the analysis walk; an analysis counts only when its row is a verb (ascii_verb).
// Unless said otherwise the answer is 1 as soon as one analysis lies in the slots, else 0; a form
// not in the table gives 0. "Only" queries ("single" below) answer 1 only for a form with exactly
// one analysis.

// Passive participle (38-46).
int TypeVerbAN(std::string_view form);
// Present active participle (47-55).
int TypeVerbASHT(std::string_view form);
// Gerund (56).
int TypeVerbEIKI(std::string_view form);
// Plural definite of the aorist and of the present active participle (28, 55).
int TypeVerb28_55(std::string_view form);
// Passive or present active participle (38-55).
int TypeVerb38_55(std::string_view form);
// Passive or present active participle, or gerund (38-56).
int TypeVerb38_56(std::string_view form);
// Any participle (20-55).
int TypeVerb20_55(std::string_view form);
// Plural indefinite of the four participles (27, 36, 45, 54).
int TypeVerb27_36_45_54(std::string_view form);
// Third person plural of present, aorist and imperfect; plural of the aorist and imperfect
// participles (5, 11, 17, 27, 36).
int TypeVerb_TE_5_11_17_27_36(std::string_view form);
// Aorist active participle (20-28).
int TypeVerbIL(std::string_view form);
// Aorist, passive or present active participle (20-28, 38-55).
int TypeVerbANAT(std::string_view form);
// Imperative (18, 19).
int TypeVerbImperative(std::string_view form);
// Imperative with no other reading (single).
int TypeVerbImperativeOnly(std::string_view form);
// Passive or present active participle with no other reading (38-55, single).
int TypeVerb38_55_NE_SEGASHNO(std::string_view form);
// As above, or gerund (38-56, single).
int TypeVerb38_56_NE_SEGASHNO(std::string_view form);
// The first indefinite aorist, passive or present active participle reading, by gender and
// number: 1 masculine (20, 38, 47), 2 feminine (23, 41, 50), 3 neuter (25, 43, 52), 4 plural
// (27, 45, 54); 0 when there is none. The imperfect participle does not count.
int TypeVerbANAT_NECHLENUVANO(std::string_view form);
// Present second person singular (1).
int TypeVerbSH(std::string_view form);
// Aorist participle plural (27).
int TypeVerbLI27(std::string_view form);
// Present tense (0-5).
int TypeVerbDA(std::string_view form);
// Aorist or imperfect, or an indefinite aorist or imperfect participle (6-17, 20, 23, 25, 27, 29,
// 32, 34, 36).
int TypeVerb_minal_vr_nechlen_prich(std::string_view form);
// Present, aorist or imperfect, or an indefinite aorist or imperfect participle (0-17, 20, 23,
// 25, 27, 29, 32, 34, 36).
int TypeVerb_nechlen_prich(std::string_view form);
// Definite aorist participle (21, 22, 24, 26, 28).
int TypeVerb_CHLEN_IL(std::string_view form);
// Finite form, imperative, aorist or imperfect participle (0-37).
int TypeVerb_0_37(std::string_view form);
// As above, or passive participle (0-46).
int TypeVerb_0_46(std::string_view form);
// Every participle and the gerund, and the second gerund or aorist slot 57 (20-57).
int TypeVerb_PRICH(std::string_view form);
// Finite form or imperative (0-19).
int TypeVerb_NO_PRICH(std::string_view form);
// 1 only when every analysis is a verb in 0-19.
int TypeVerb_NO_PRICH_Only(std::string_view form);
// Present 1st or 2nd person singular, 1st or 3rd person plural (0, 1, 3, 5).
int TypeVerb_shte_ti_se0235(std::string_view form);
// A verb reading in the given slot.
int TypeVerbSUF_ID(std::string_view form, int slot);
// Whether a verb slot holds an aorist active, passive or present active participle (20-28,
// 38-55), the participles that inflect like adjectives; the slots TypeVerbANAT looks at.
bool is_adjectival_participle(int slot);
