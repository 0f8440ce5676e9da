// SPDX-License-Identifier: GPL-2.0-or-later
// What the word-stress routines rely on of the foundation and the morphology below them.
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::cp;

class ServicesBelowStress : public test::StressWordTest {};

int members(const ascii_letters_array& table) {
    int n = 0;
    // Counts the entries that are set instead of adding up their values, so a flag other than 1
    // still counts once.
    for (const unsigned char m : table) n += m != 0 ? 1 : 0;
    return n;
}

// The row and slot of a type by name, and whether that slot has a form.
bool slot_has_form(const char* type_name, int slot) {
    // The name must exist: a failed lookup gives -1, which the cast would turn into a huge index.
    const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(find_bgtype(type_name))];
    const bgtype_suff_rec& s = r.suffs[slot];
    // A slot can lack a form in two ways, by its ending or by flag 2. Slot 5 of "24" and slot 33
    // of "142" below try one each.
    return NO_FORM_ENDING != s.ending && s.flag != 2;
}

TEST_F(ServicesBelowStress, HoldAsTheStressRoutinesUseThem) {
    // The verb чета is loaded before the noun, yet the checks below expect row 41 as the first
    // analysis of чети. The order of these lines is therefore not the order of the analyses.
    load(
        "чета 145az\nчета 41\nмир 1\nвчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\n"
        "винаги 188\nникога 188\n");
    // A key is the lemma, an underscore and the type. The list has to be filled before the cases
    // run, and LIST_B_STRESS_FILE32 has to stay empty for the case that expects no hit.
    lists_.put(LIST_B_STRESS_FILE3, {{"мир_1", "м`ир"}});
    std::string lemma;
    struct Case {
        const char* name;
        // std::function lets the lambdas that capture lemma stand in one array with those that
        // capture nothing.
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"a fixed list is searched without regard to case",
         [] { return find_sorted<cmp_simple>(cp("ЗЕМЯ"), gl_fixed_type_singles) != nullptr; }},
        {"a fixed list misses what it lacks",
         [] { return find_sorted<cmp_simple>(cp("котка"), gl_fixed_type_singles) == nullptr; }},
        {"the rule lists hold their entries",
         [] {
             // Exact sizes, so a change to one of these lists has to be repeated here.
             return gl_fixed_type_singles_ct == 106 && gl_fixed_type_41ab_ct == 9 &&
                    gl_fixed_type_1_1_ct == 95 && gl_fixed_type_1_2_ct == 110 &&
                    gl_fixed_type_1_3_ct == 16 && gl_fixed_type_54_ct == 258 &&
                    gl_fixed_type_66_ct == 36;
         }},
        {"a word list is searched without regard to case",
         [] { return find_in_list(b_glob[LIST_B_STRESS_FILE3], cp("МИР_1")) != nullptr; }},
        {"an empty list never hits",
         [] { return find_in_list(b_glob[LIST_B_STRESS_FILE32], cp("мир_1")) == nullptr; }},
        {"sixteen Bulgarian vowels, without ы and э",
         [] {
             // Capital and small letters count apart: 8 vowels in two cases make 16. The
             // stressable set below adds ы, э and ё, which makes 11 in two cases, or 22.
             return members(ascii_cyrillic_vowel) == 16 &&
                    !is_member(ascii_cyrillic_vowel, '\xFB') &&
                    !is_member(ascii_cyrillic_vowel, '\xDD');
         }},
        {"22 stressable vowels, with ы, э and ё",
         [] {
             return members(ascii_cyrillic_vowel_stress) == 22 &&
                    is_member(ascii_cyrillic_vowel_stress, '\xFB') &&
                    is_member(ascii_cyrillic_vowel_stress, '\xB8');
         }},
        {"й is no consonant",
         [] {
             return !is_member(ascii_cyrillic_conson, '\xE9') &&
                    is_member(ascii_cyrillic_conson, '\xE1');
         }},
        {"noun, verb and adverb rows",
         [] {
             // Row 480 is the border: the verbs end at 479 and the adverb row follows.
             return ascii_noun[0] && ascii_noun[159] && ascii_verb[250] && ascii_verb[479] &&
                    !ascii_verb[480] && ascii_188[480];
         }},
        {"GetType answers from the first analysis", [] { return GetType(cp("чети")) == ROW_41; }},
        {"GetFirstTypeSuf answers from the first analysis",
         [] { return GetFirstTypeSuf(cp("чети")) == 2; }},
        {"GetBgLemma answers from the first analysis",
         [&] { return GetBgLemma(cp("чети"), -1, lemma) == ROW_41 && lemma == cp("чета"); }},
        {"an unknown form has no type, slot or lemma",
         [&] {
             // lemma still holds чета from the case before, so this also shows that a failed
             // lookup clears it. The order of the two cases matters for that.
             return GetType(cp("липсва")) == -1 && GetFirstTypeSuf(cp("липсва")) == -1 &&
                    GetBgLemma(cp("липсва"), -1, lemma) == -1 && lemma.empty();
         }},
        {"\"-\" means no form", [] { return !slot_has_form("24", 5) && slot_has_form("24", 4); }},
        {"flag 2 means no form", [] { return !slot_has_form("142", 33); }},
    };
    for (const Case& c : cases) {
        // The lambdas return a bare bool, so without the trace a failure would not say which case
        // it was.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.holds());
    }
}

}  // namespace
