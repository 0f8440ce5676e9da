// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/builtin_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "foundation/store/builtin_data.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/state.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Tests the built-in tables from their text files to the lookups made at run time. The first tests
// compare the compiled tables with expected sizes and entries and with the text files, then check
// sorting, searching, the preparation of the ending groups and the registration of packed lists.
// They work on global store state, which the fixture is given reset_store_state for. The generator
// tests, built only with SLOVO_GEN_TABLES, copy the data to a temporary folder, spoil one input at
// a time and run the generator as a separate process. Paths are relative, so the tests must run
// from tests/foundation/store.
const fs::path DATA = fs::path("..") / ".." / ".." / "data" / "builtin";

using BuiltinTables = test::StateTest<reset_store_state>;

// Every table the program carries, with its size, whether all of it is known, and entries it must
// hold (written in UTF-8; line breaks of separators as "·", tabs as "›").
struct Expected {
    const char* name;
    // The size the table declares. For a table that is not complete this is more than the number
    // of entries it really holds.
    int size;
    bool complete;
    std::vector<const char*> words;
    std::vector<std::pair<const char*, const char*>> pairs;
};

// The list is built once, on the first call, and handed out by reference. Its length also enters
// the count of tables at the end of the first test, so a new word or pair table needs a row here
// as well.
const std::vector<Expected>& expected_tables() {
    static const std::vector<Expected> tables = {
        {"gl_fixed_2nouns", 93, true, {"безброй", "шепи"}, {}},
        {"gl_fixed_nouns_fake", 18, true, {"бели", "яките"}, {}},
        {"gl_fixed_verb_name", 209, true, {"ака", "яха"}, {}},
        {"gl_fixed_quest", 298, true, {"и", "начии"}, {}},
        {"gl_fixed_comma01", 28, true, {"а", "хем"}, {}},
        {"gl_fixed_koito_pod", 21, true, {"който", "когото"}, {}},
        {"gl_stress_comparatives", 76, true, {}, {{"коса", "к`оса"}, {"носим", "нос`им"}}},
        {"gl_stress_counted_names", 38, true, {"Били", "Вали"}, {}},
        {"gl_stress_popi_common", 13, true, {"горната си", "ги|я|го с"}, {}},
        {"gl_fixed_last_phase", 109, true, {"пропуска", "подгъва"}, {}},
        {"gl_fx_num0", 176, true, {"два", "петдесетина-шестдесетина"}, {}},
        {"gl_fx_num0_chlen", 68, true, {"двата", "трилионите"}, {}},
        {"gl_fx_num1_chlen", 6, true, {"десетките", "трилионите"}, {}},
        {"gl_fx_num00_chlen", 62, true, {"двата", "хилядате"}, {}},
        {"gl_fx_num_niva", 182, true, {"две", "трилиони"}, {}},
        {"gl_fx_num_chlen", 68, true, {"двете", "трилионите"}, {}},
        {"gl_fx_num_sina", 125, true, {"двама", "двайсетима-трийсетимата"}, {}},
        {"gl_fx_broini", 190, true, {"авиограда", "хроновълка"}, {}},
        {"gl_fx_broini_rare", 6, true, {"глада", "студа"}, {}},
        {"gl_fx_num1", 182, true, {"един", "трилион"}, {}},
        {"gl_fx_num_dec", 24, true, {"двадесет", "хиляда"}, {}},
        {"gl_fx_moite", 9, true, {"вашите", "техните"}, {}},
        {"gl_press_good", 54, true, {" ", " - \""}, {}},
        {"gl_press_risk", 32, true, {"·", "” "}, {}},
        {"gl_press_error", 28, true, {".", "\" , ", ". ··"}, {}},
        {"gl_novel_good", 277, false, {" ", "}, "}, {}},
        {"gl_novel_goodL1", 31, true, {".", ")."}, {}},
        {"gl_novel_goodR1", 4, true, {"[* ", "[* … "}, {}},
        {"gl_novel_goodL2", 60, true, {".", "$"}, {}},
        {"gl_novel_goodR2", 11, true, {"", "— …·›"}, {}},
        {"gl_novel_risk", 67, true, {"; ", "–"}, {}},
        {"gl_novel_risk2", 14, true, {"; — ", "!“?·›— "}, {}},
        {"gl_novel_error", 32, true, {".··", ".]·›[* "}, {}},
        {"gl_fx_num_simple", 20, true, {"нула", "деветнайсет"}, {}},
        {"gl_fixed_koito", 31, true, {"който", "колчем", "к’ъвто"}, {}},
        {"gl_fixed_without_stress", 461, true, {"да", "Hе", "сe", "С’est", "ш’те"}, {}},
        {"gl_fixed_without_stress_ne", 78, true, {"ви", "6те"}, {}},
        {"gl_fixed_drop_stress", 288, true, {"'а", "после'д", "''име"}, {}},
        {"gl_fixed_ambiguous_ending", 4, true, {"дела", "кума", "сера", "ора"}, {}},
        {"gl_fixed_word_part_stop", 21, true, {"аз", "на", "се", "совите"}, {}},
        {"gl_fixed_word_part_type", 9, true, {}, {{"78t", "78"}, {"1a", "1f"}, {"41b", "41"}}},
        {"gl_fixed_ako", 298, true, {"честен", "начии"}, {}},
        {"gl_fixed_foreign_suffix", 466, true, {"вю", "уъртовецо"}, {}},
        {"gl_fixed_foreign_suffix_always", 348, true, {"вю", "бьорновите"}, {}},
        {"gl_fixed_type_1_1", 95, true, {"век", "суперум"}, {}},
        {"gl_fixed_type_1_2", 110, true, {"бик", "яд"}, {}},
        {"gl_fixed_type_1_3", 16, true, {"бог", "мраз"}, {}},
        {"gl_fixed_type_singles", 106, true, {"син", "цвете"}, {}},
        {"gl_fixed_type_54", 258, true, {"багрило", "ято"}, {}},
        {"gl_fixed_type_66", 36, true, {"блатце", "ходилце"}, {}},
        {"gl_fixed_type_41ab", 9, true, {"глава", "снаха"}, {}},
        {"gl_fixed_splitting", 285, true, {"а", "ята"}, {}},
        {"gl_fixed01", 15, true, {"ги", "че"}, {}},
        {"gl_fixed02", 51, false, {"няколко", "вече"}, {}},
        {"gl_fixed04", 8, true, {"аз", "те"}, {}},
        {"gl_fixed03", 19, true, {"вана", "Индия"}, {}},
        {"gl_fixed05", 9, true, {"that's", "who's"}, {}},
        {"gl_fixed06a", 104, true, {"теза", "човек"}, {}},
        {"gl_fixed06b", 3, true, {"ням", "нямам"}, {}},
        {"gl_sum_buda_fixed06", 172, false, {"съм", "имайки"}, {}},
        {"gl_fixed07", 150, true, {"the", "mayn"}, {}},
        {"gl_fixed08", 12, true, {"той", "един"}, {}},
        {"gl_fixed_sum", 42, true, {"съм", "бил`и", "бил`а"}, {}},
        {"gl_fixed_buda", 55, false, {"бъда", "бил`и"}, {}},
        {"gl_fixed_forced_bg", 12, true, {}, {{"такова", "такъв"}, {"формата", "форма"}}},
        {"gl_fixed_preferred_lemma", 32, true, {}, {{"ван", "вана"}, {"формат", "форма"}}},
        {"gl_syl", 328, true, {"вч", "чц"}, {}},
        {"gl_syl31", 291, true, {"кзр", "рпф", "бст", "збр"}, {}},
        {"gl_syl32", 99, true, {"ждк", "хрж", "стн"}, {}},
        {"gl_syl41", 75, true, {"пкск", "нстф", "лстнлскт"}, {}},
        {"gl_syl42", 395, true, {"зклк", "ргкв"}, {}},
        {"gl_syl43", 125, true, {"рнтс", "рнтг"}, {}},
        {"gl_syl52", 37, true, {"лвств", "днств"}, {}},
        {"gl_syl53", 38, true, {"нствн", "лдскр"}, {}},
        {"gl_syl54", 1, true, {"лфскт"}, {}},
        {"gl_syl_bulk", 16, true, {"лд-мр", "г-сн"}, {}},
        {"gl_syl_errors", 2276, false, {"ткт", "чнц"}, {}},
        {"gl_syl_good", 108, true, {"бл", "ствн"}, {}},
        {"gl_syl_pref22", 126, true, {"вите", "ния", "ата"}, {}},
        {"gl_number_units", 190, true, {"едно", "четв`ърти", "деветнайсетите"}, {}},
        {"gl_number_tens", 80, true, {"двайсет", "четиресет", "деветдесетите"}, {}},
        {"gl_number_hundreds", 90, true, {"сто", "четиристотин", "деветстотните"}, {}},
        {"gl_number_scales", 55, true, {"хиляди", "квадрилион", "квадрилионните"}, {}},
        {"gl_number_small_words", 6, true, {"нула", "и", "една", "две", "един", "два"}, {}},
        {"gl_syl_whole", 161, true, {"m-tel", "ян."}, {}},
        {"gl_syl_pref1", 6, true, {"аудио", "шоу"}, {}},
        {"gl_syl_pref2", 120, true, {"десет", "про"}, {}},
        {"gl_thirty_one_hyp", 62, true, {"1-и", "31-ви", "12-ти", "28-ми", "22-ри"}, {}},
        {"gl_fixed_conc_skip", 21, true, {"а_там", "я_да"}, {}},
        {"gl_fixed_problem_red", 52, true, {"вървя", "бдя", "врата", "споменат", "цъфтя"}, {}},
        {"gl_fixed_months", 17, true, {"август", "януари"}, {}},
        {"gl_fixed_nouns_first", 56, true, {"величие", "господ`а", "сума"}, {}},
        {"gl_fixed_nouns_second", 14, true, {"максимум", "хората"}, {}},
        {"gl_fixed_nouns_measure", 288, true, {"вероятност", "ято"}, {}},
        {"gl_fixed_cards", 30, true, {"двойка", "попът"}, {}},
        {"gl_fixed_card_suits", 4, true, {"купа", "спатия"}, {}},
        {"gl_fixed_short_audio", 12, true, {"да", "н'е"}, {}},
        {"gl_fixed_long_audio", 1, true, {"се"}, {}},
        {"gl_fixed_latin_lookalike", 26, true, {}, {{"r", "г"}, {"H", "Н"}, {"u", "и"}}},
        {"gl_fixed_six_endings", 17, true, {"ия", "тото", "те"}, {}},
        {"gl_fixed_six_endings_mixed", 9, true, {"ата", "тите"}, {}},
        {"gl_preferred_fixed", 9, true, {}, {{"щът", "щ`ат"}, {"истърпйъ", "изтърп`я"}}},
        {"gl_red_whole",
         29,
         true,
         {},
         {{"глас`а", "глЪс`Ъ"}, {"членораздел`ят", "членоразделЙ`Ът"}}},
        {"gl_red_rewrite_j", 9, true, {"разстро`я", "дар`я"}, {}},
        {"gl_red_rewrite_a", 8, true, {"разреш`а", "задълбоч`а"}, {}},
        {"gl_red_particle_j", 43, true, {"вр`я", "отзвън`я"}, {}},
        {"gl_red_particle_a", 14, true, {"опр`а", "сер`а"}, {}},
        {"gl_red_keep", 38, true, {"прищ`я", "ба`ят"}, {}},
        {"gl_red_particle_at", 3, true, {"прокълн`ат", "пас`ат"}, {}},
        {"gl_red_undecided", 2, true, {"вр`ат", "дел`а"}, {}},
        {"gl_red_particles", 6, true, {"да", "шъ"}, {}},
        {"gl_red_prepositions", 12, true, {"през", "сред"}, {}},
        {"gl_red_greb_griz_vez", 34, true, {"греб`а", "извез`а"}, {}},
        {"gl_red_nomer", 11, true, {"номер`а", "суперномер`а"}, {}},
        {"gl_red_noun2_reduce", 16, true, {"враг`а", "с`уперклас`а"}, {}},
        {"gl_red_noun2_keep", 12, true, {"блат`а", "м`инисак`а"}, {}},
        {"gl_red_door_words", 13, true, {"входната", "странична"}, {}},
        {"gl_red_noun2_undecided", 7, true, {"крак`а", "плат`а"}, {}},
        {"gl_red_noun_many_keep", 5, true, {"лист`а", "ас`а"}, {}},
        {"gl_red_hom_jat_reduce", 15, true, {"стро`ят", "цар`ят"}, {}},
        {"gl_red_hom_jat_keep", 11, true, {"опи`ят", "загр`ят"}, {}},
        {"gl_red_hom_at_keep", 21, true, {"позн`ат", "пармал`ат"}, {}},
        {"gl_red_hom_reduce", 60, true, {"бит`а", "ста`я"}, {}},
        {"gl_red_hom_undecided", 26, true, {"бо`я", "душ`а"}, {}},
        {"gl_red_hom_known", 90, true, {"бил`а", "н`ям`а"}, {}},
        {"gl_unreduction", 173, true, {"кракъ", "димйът"}, {}},
        {"gl_compound_excluded", 32, true, {"аз", "ловите"}, {}},
        {"gl_compound_prefixes", 44, true, {}, {{"екс", "`екс"}, {"проекто", "про`екто"}}},
        {"gl_foreign_first_syllable_stems", 12, true, {"вели", "Ален"}, {}},
        {"gl_foreign_long_stems", 4, true, {"Казино", "полицай"}, {}},
        {"gl_ending_ski", 8, true, {}, {{"ски", "5 1"}, {"ските", "7 1"}}},
        {"gl_ending_ov", 9, true, {}, {{"ов", "5 2"}, {"овите", "8 5"}}},
        {"gl_ending_ovets", 10, true, {}, {{"ек", "5 1"}, {"ците", "7 1"}}},
        {"gl_ending_an_en", 63, true, {}, {{"ан", "2 2"}, {"ялият", "5 5"}}},
        {"gl_foreign_letters", 17, true, {}, {{"ё", "ьо"}, {"ќ", "к"}}},
        {"gl_context_final_words", 13, true, {"дела", "прекова"}, {}},
        {"gl_context_final_movable", 6, true, {"дела", "намаля"}, {}},
        {"gl_context_final_not_only", 3, true, {"окова", "намаля"}, {}},
        {"gl_si_letter_names", 26, true, {}, {{"ей", "1"}, {"зет", "1"}}},
        {"gl_po_direction_words", 50, true, {"изток", "насигурно"}, {}},
        {"gl_phrase_set_rows",
         21,
         true,
         {},
         {{"прилика", "P1w лика|л`ика прил`ика"}, {"вежди", "N1 Рашидов Вежд`и"}}},
        {"gl_byli_block_next", 34, true, {"с", "с`амо"}, {}},
        {"gl_spomena_mind_nouns", 14, true, {}, {{"паметта", "written"}, {"ума", "plain"}}},
        {"gl_pravya_forms", 19, true, {"прави", "правехме"}, {}},
        {"gl_plural_determiners", 9, true, {"всичките", "няколкото"}, {}},
        {"gl_zapochna_forms", 70, true, {"започна", "недейте"}, {}},
        // -- phrase export --
        {"gl_phrase_address_phrases", 11, true, {"ваша светлост|милост", "хане мой"}, {}},
        {"gl_phrase_address_words", 55, true, {"сър", "ми’орд", "sir"}, {}},
        {"gl_phrase_parenthetical_after_comma",
         92,
         true,
         {},
         {{"може би", "2 освен"}, {"надявам се", "2 че"}, {"милите", "1"}}},
        {"gl_phrase_parenthetical_group_start",
         136,
         true,
         {},
         {{"та", "1"}, {"а|'а|и|но колкото и да|д'а|д-да е|'е", "6"}}},
        // -- phrase export end --
        // -- speech-ready text --
        {"gl_chapter_range_words", 22, true, {"глава", "глави"}, {}},
        {"gl_chapter_words4", 4, true, {"глава", "част"}, {}},
        {"gl_chapter_words5", 5, true, {"глава", "част"}, {}},
        {"gl_dates31x", 32, true, {"първи", "втори"}, {}},
        {"gl_digit_names", 10, true, {"нула", "едно"}, {}},
        {"gl_era_words", 11, true, {}, {{"век", " век"}}},
        {"gl_initial_x_surnames", 12, true, {"Борхес", "Кортасар"}, {}},
        {"gl_month_abbreviations", 15, true, {}, {{"ян", "януари"}}},
        {"gl_names_before_v", 15, true, {"Пий", "Сикст"}, {}},
        {"gl_roman_l", 4, true, {"педес`ет", "педес`ет"}, {}},
        {"gl_roman_v", 8, true, {"пет", "п`ета"}, {}},
        {"gl_roman_v_dot", 9, true, {"пет.", "пет."}, {}},
        {"gl_roman_x_cyrillic", 10, true, {"десет", "десета"}, {}},
        {"gl_roman_x_latin", 5, true, {"десет", "десета"}, {}},
        {"gl_roman_xl", 4, true, {"читиресет", "читиресета"}, {}},
        {"gl_ruler_names", 12, true, {"наполеон", "яков"}, {}},
        {"gl_sfb_markers", 8, true, {}, {{"A>", "Начало на анотацията."}}},
        {"gl_square_units_many", 20, true, {}, {{"м", "квадратни метра"}}},
        {"gl_square_units_one", 20, true, {}, {{"м", "квадратен метър"}}},
        {"gl_volume_numbers", 39, true, {}, {{"I", "том първи"}}},
        // -- speech-ready text end --
        {"gl_interjection_spellings", 45, true, {}, {{"о-па", "list"}, {"а-ха-а-а", "all"}}},
        {"gl_comparative_remainders",
         44,
         true,
         {},
         {{"източен", "изт`очен"}, {"най-източен", "`източен"}, {"пернатите", "п`ернатите"}}},
        {"gl_homograph_after_ne", 27, true, {}, {{"спомена", "спомен`а"}, {"бода", "бод`а"}}},
        {"gl_homograph_after_ti", 9, true, {}, {{"канела", "к`анела"}}},
        {"gl_homograph_after_ti_plain", 1, true, {}, {{"съблазни", "съблазн`и"}}},
        {"gl_homograph_after_se", 72, true, {}, {{"боят", "бо`ят"}, {"отделите", "отдел`ите"}}},
        {"gl_homograph_verb_by_context",
         22,
         true,
         {},
         {{"записа", "0зап`иса"}, {"зида", "1з`ида"}, {"основа", "3основ`а"}}},
        {"gl_guess_suffix_rules",
         156,
         true,
         {},
         {{"ически", "6 -2"}, {"ите", "4 lower 1"}, {"он", "3 -0 сон"}, {"*дю", "3 -0"}}},
        {"gl_ordinal_endings", 53, true, {"-н", "-ви", "-ните"}, {}},
        {"gl_hyphen_unstressed", 22, true, {"ан", "сюр", "от"}, {}},
        {"gl_hyphen_clitics", 17, true, {"е", "съм", "ще"}, {}},
        {"gl_hyphen_endings", 25, true, {"а", "ските", "ща"}, {}},
        {"gl_hyphen_notes",
         10,
         true,
         {},
         {{"b_S_misspelling", " (MISSPELLING!!!)"},
          {"*alternative part", " ( ALT_NOT_FIRST_PART)"}}},
        {"gl_latin_letter_names", 36, true, {}, {{"w", "д`абъл'ю"}, {"0", "з`ироу"}}},
        {"gl_spoken_char_names", 104, true, {}, {{"4", "ч`етири"}, {"9", "д`евет"}}},
        {"gl_latin_translit", 30, true, {}, {{"h", "cC||ч; sS||ш; pP||ф; ||х"}}},
        {"gl_transcription_translit", 45, true, {}, {{"ђ", "|k|нк|1; ||нг"}}},
        {"gl_verb_forbidden_noun_words", 59, true, {"абдала", "прелетите"}, {}},
        {"gl_verb_forbidden_noun_lemmas", 41, true, {"белина", "било"}, {}},
        {"gl_verb_forbidden_adj_words", 7, true, {"Роден", "вървеният"}, {}},
        {"gl_verb_forbidden_adj_lemmas", 106, true, {"варен", "числен"}, {}},
        {"gl_verb_forbidden_fixed",
         56,
         true,
         {},
         {{"настрига", "н`астрига"}, {"опита", "`опита"}, {"посетите", "пос`етите"}}},
        {"gl_interjections", 37, true, {"да", "напротив"}, {}},
        {"gl_auxiliary_participles", 11, true, {"щял", "бил`и"}, {}},
        {"gl_stressed_nouns_1", 17, true, {"върх`а", "чув`ала"}, {}},
        {"gl_stressed_nouns_2", 18, true, {"б`урята", "с`уша"}, {}},
        {"gl_stressed_nouns_3", 4, true, {"крил`о", "свет`илото"}, {}},
        {"gl_stressed_nouns_4", 44, true, {"вод`ите", "чув`алите"}, {}},
        {"gl_noun_participle_pairs", 5, true, {}, {{"маса", "отрупана покрита"}}},
        {"gl_noun_participle_accepted", 1305, true, {"път", "цариците"}, {}},
        {"gl_article_exceptions", 54, true, {"автоматика", "нечия", "притеснения"}, {}},
        {"gl_article_before_da", 3, true, {"без", "вместо"}, {}},
        {"gl_article_before_kato", 3, true, {"тъй", "щом"}, {}},
        {"gl_start_article_ordinals", 25, true, {"първия", "по-следващия", "целия"}, {}},
        {"gl_start_article_time_words", 10, true, {"ден", "петък"}, {}},
        {"gl_start_article_before_noun", 4, true, {"изпита", "огледа"}, {}},
        {"gl_start_article_skipped", 15, true, {"Германия", "Чула"}, {}},
        {"gl_start_article_skipped_next", 7, true, {"които", "съм"}, {}},
        {"gl_start_article_skipped_pairs", 5, true, {}, {{"боя", "се|ли"}, {"кълна", "се|ви|ти"}}},
        {"gl_start_article_phrases",
         16,
         true,
         {"бога ми", "Тома Аквински|Неверни|Томов", "стяга куфара|куфарите"},
         {}},
        {"gl_agree_verbal_nouns", 21, true, {"виждания", "указания"}, {}},
        {"gl_agree_address_adjectives", 17, true, {"достопочтени", "ск`ъпи", "храбри"}, {}},
        {"gl_agree_address_nouns", 46, true, {"барон", "ми’орд", "чичко"}, {}},
        {"gl_agree_pair_phrases", 36, true, {"велики четвъртък", "изправен|изправена лице"}, {}},
        {"gl_agree_collective_nouns", 7, true, {"армия", "шепа"}, {}},
        {"gl_agree_singular_verbs", 8, true, {"мина", "стана"}, {}},
        {"gl_agree_masculine_extra", 12, true, {"пневматика", "падре", "роднина"}, {}},
        {"gl_agree_feminine_extra", 3, true, {"гризли", "отврат"}, {}},
        {"gl_agree_ovi_adjectives", 7, true, {"волеви", "щурмови"}, {}},
        {"gl_agree_first_exceptions", 72, true, {"абсолютно", "устни"}, {}},
        {"gl_agree_lemma_exceptions", 12, true, {"глезен", "същ"}, {}},
        {"gl_agree_second_exceptions", 35, true, {"безброй", "човече"}, {}},
        {"gl_agree_time_nouns", 22, true, {"век", "хилядолетия"}, {}},
        {"gl_agree_following_phrases", 3, true, {"вреди на", "разтвори широко"}, {}},
        {"gl_agree_before_phrases", 12, true, {"нищо чудно", "като цяло"}, {}},
        {"gl_agree_distance_phrases", 2, true, {"една пряка", "две|няколко преки"}, {}},
        {"gl_agree_colour_adverbs", 27, true, {"алено", "яркочервено"}, {}},
        {"gl_agree_copula_adverbs", 12, true, {"безопасно", "разрешено"}, {}},
        {"gl_agree_passive_adverbs", 15, true, {"жизненоважно", "съобщавано"}, {}},
        {"gl_agree_three_word_phrases", 2, true, {"в XXX тайна", "както XXX твърди"}, {}},
        {"gl_agree_phrase_before",
         3,
         true,
         {},
         {{"права", "лишен от"}, {"положения", "при всички"}}},
        // -- read-aloud dates --
        {"dates31", 31, true, {"първи", "дванайсети", "двайсети-четв`ърти", "трийсети-първи"}, {}},
        // -- read-aloud dates end --
    };
    return tables;
}

// Compares the text of the entries, not their addresses, and walks the whole span. It therefore
// works for tables in stored order too, where a binary search would not.
bool holds(std::span<const char*> words, const std::string& entry) {
    return std::find_if(words.begin(), words.end(), [&](const char* w) { return entry == w; }) !=
           words.end();
}

TEST_F(BuiltinTables, EveryTableHasItsSizeAndTheEntriesGivenForIt) {
    // Must come before the find_sorted calls below: until this runs the tables stand in the order
    // of their text files, and a search that relies on sorted entries could miss a word that is
    // there.
    sort_fixed_lists();
    for (const Expected& e : expected_tables()) {
        SCOPED_TRACE(e.name);
        const builtin_table* t = find_builtin_table(e.name);
        // An assertion and not an expectation, because t is dereferenced right after it. A wrong
        // name in the expected list ends the test here.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->size, e.size);
        EXPECT_EQ(t->complete, e.complete);
        // A pair table keeps its entries in pairs and a word table in words, so the count has to
        // come from the member that matches the kind.
        const std::size_t held = t->kind == BuiltinKind::pairs ? t->pairs.size() : t->words.size();
        // A complete table must hold exactly the declared number. An incomplete one must hold
        // strictly fewer: gl_fixed02 declares 51, so 51 held entries would fail here and call for
        // its complete flag to be changed.
        if (e.complete)
            EXPECT_EQ(held, static_cast<std::size_t>(e.size));
        else
            EXPECT_LT(held, static_cast<std::size_t>(e.size));
        for (const char* w : e.words) {
            // The expected texts are UTF-8 in this source while the tables hold the program's own
            // encoding, so each one is converted before it is compared.
            const std::string entry = test::cp(w);
            EXPECT_TRUE(holds(t->words, entry)) << w;
            // A table marked stored_order is left in its file's order, so only the linear check
            // above applies to it. The others must also be reachable by the search the program
            // uses.
            if (!t->stored_order) {
                EXPECT_NE(find_sorted<cmp_simple>(entry, t->words), nullptr) << w;
            }
        }
        // The key is looked up with the comparison for records and the value is then compared as a
        // string, so a pair counts only if the key leads to the right value. A key on its own is
        // not enough.
        for (const auto& [key, value] : e.pairs) {
            const arl_rec* r = find_sorted<cmp_g<arl_rec>>(test::cp(key), t->pairs);
            ASSERT_NE(r, nullptr) << key;
            EXPECT_EQ(std::string(r->value), test::cp(value)) << key;
        }
    }
    // The word tables, the pair tables and the ending groups: gl_suf_all, five noun and nine
    // adjective groups.
    EXPECT_EQ(builtin_tables().size(), expected_tables().size() + 1 + 5 + 9);
}

TEST_F(BuiltinTables, CountGlobalsAndRepeatedEntries) {
    EXPECT_EQ(gl_fixed_ct01, 15);
    EXPECT_EQ(gl_fixed_ctsum, 42);
    // This table is incomplete: it declares 172 entries but holds fewer. The expected count is
    // therefore taken from the array itself, which shows that the global counts what is held and
    // not what is declared.
    EXPECT_EQ(gl_sum_buda_fixed_ct06, static_cast<std::int32_t>(gl_sum_buda_fixed06.size()));
    EXPECT_EQ(gl_novel_good_ctR2, 11);
    EXPECT_EQ(gl_novel_risk_ct2, 14);
    EXPECT_EQ(gl_fixed_forced_bg_ct, 12);
    EXPECT_EQ(gl_fixed_preferred_lemma_ct, 32);
    EXPECT_EQ(gl_fixed_splitting_ct, 285);
    EXPECT_EQ(gl_fixed_without_stress_ct, 461);
    EXPECT_EQ(gl_fixed_drop_stress_ct, 288);
    EXPECT_EQ(gl_suf_all_ct, 207);
    // Counts exact matches by text. Case is not folded, and letters that look alike in two
    // alphabets stay different.
    const auto count = [](std::span<const char*> words, const char* w) {
        const std::string entry = test::cp(w);
        return std::count_if(words.begin(), words.end(), [&](const char* x) { return entry == x; });
    };
    // Repeated entries are part of a table and of its size. Dropping the second one of these would
    // make gl_fixed_type_1_3 hold 15 entries in place of 16 and change the count globals checked
    // above.
    EXPECT_EQ(count(gl_fixed_type_1_3, "минибог"), 2);
    EXPECT_EQ(count(gl_fixed_splitting, "атия"), 2);
    EXPECT_EQ(count(gl_fixed_splitting, "инката"), 2);
    EXPECT_EQ(count(gl_press_error, ". ··"), 3);
    EXPECT_EQ(count(gl_fixed_without_stress, "сe"), 2) << "the entry with a Latin e stands twice";
}

// One quoted field of a text-table line, with its escapes undone.
std::vector<std::string> quoted_fields(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Text outside quotes is passed over, so a word such as repeat after an entry adds no
        // field.
        if (line[i] != '"') continue;
        std::string field;
        // The inner loop first steps over the opening quote and stops on the closing one, which
        // the outer loop then steps over. Without that last step the closing quote would be taken
        // for the start of another field.
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the field: a\"b gives a"b as one field of three characters.
            if (line[i] == '\\') ++i;
            field += line[i];
        }
        // The conversion comes after the field is complete, because a UTF-8 letter takes several
        // bytes and the loop adds one byte at a time.
        out.push_back(test::cp(field));
    }
    return out;
}

// The compiled tables are their text files, entry for entry and in the files' order.
TEST_F(BuiltinTables, CompiledTablesAreTheirTextFiles) {
    // The text files are opened by relative path. This check turns a wrong working directory into
    // one clear message instead of a failure to open the first table.
    ASSERT_TRUE(fs::exists(DATA / "tables")) << "run from tests/foundation/store";
    for (const builtin_table& t : builtin_tables()) {
        SCOPED_TRACE(std::string(t.name));
        std::ifstream in(DATA / "tables" / (std::string(t.name) + ".txt"));
        ASSERT_TRUE(in.good());
        std::vector<std::vector<std::string>> entries;
        bool incomplete = false;
        // The start value makes a file without a size line fail the comparison below, since no
        // real table has a negative size.
        int size = -1;
        std::string line;
        while (std::getline(in, line)) {
            // Lines are told apart by how they begin: a quote starts an entry, and the words
            // incomplete and size start a property. Comments and the remaining header lines match
            // none of the three and are ignored.
            if (line.starts_with("\"")) entries.push_back(quoted_fields(line));
            if (line.starts_with("incomplete")) incomplete = true;
            // The five characters dropped are the word size and its space, so "size 93" leaves
            // "93" to be converted.
            if (line.starts_with("size ")) size = std::stoi(line.substr(5));
        }
        EXPECT_EQ(t.size, size);
        EXPECT_EQ(t.complete, !incomplete);
        std::vector<std::vector<std::string>> compiled;
        // The given members keep the order of the text file, while words and pairs may be
        // rearranged by sorting. A word or an ending becomes a row of one field and a pair a row
        // of two, the same shape quoted_fields returns.
        for (const char* w : t.words_given) compiled.push_back({w});
        for (const pair_given& r : t.pairs_given) compiled.push_back({r.key, r.value});
        for (const suf_rec& s : t.suffixes_given) compiled.push_back({s.suf});
        // Comparing the nested vectors checks the number of entries, their order and the number of
        // fields in each at once. A pair whose value is absent in one of them is a mismatch, not a
        // shorter match.
        EXPECT_EQ(compiled, entries);
    }
}

TEST_F(BuiltinTables, SortedTablesAreFoundWithoutRegardToCase) {
    // Before the sort the live table still has its file's order. This shows that the sorting is
    // done by sort_fixed_lists and not by the generator. The call to it must stay below this
    // check.
    EXPECT_TRUE(std::equal(gl_fixed_months.begin(), gl_fixed_months.end(),
                           find_builtin_table("gl_fixed_months")->words_given.begin()))
        << "the text file's order until start-up sorts";
    sort_fixed_lists();
    for (const builtin_table& t : builtin_tables()) {
        SCOPED_TRACE(std::string(t.name));
        // Two rules meet here. In a stored_order table the position of an entry matters, so
        // sorting must leave it alone. The other word tables must end up in the order of
        // cmp_simple, the same comparison the searches pass to find_sorted.
        if (t.stored_order)
            EXPECT_TRUE(std::equal(t.words.begin(), t.words.end(), t.words_given.begin(),
                                   t.words_given.end()))
                << "a table of stored order is tried in its file's order";
        else
            EXPECT_TRUE(std::is_sorted(t.words.begin(), t.words.end(), sort_less<cmp_simple>{}));
        // Being in order is not enough: a sort that lost one entry and doubled another could still
        // give an ordered table. The permutation check shows that the entries are the same ones,
        // with repeats kept.
        EXPECT_TRUE(std::is_permutation(t.words.begin(), t.words.end(), t.words_given.begin(),
                                        t.words_given.end()));
        // Pairs are sorted with cmp_alpha2 but searched with cmp_g, so the two comparisons have to
        // agree on the order of keys. If one is changed, the other must follow, or the search
        // looks in the wrong half.
        EXPECT_TRUE(std::is_sorted(t.pairs.begin(), t.pairs.end(), sort_less<cmp_alpha2>{}));
        // Only the endings are compared, not their lengths, because prepare_suffix_lists fills the
        // lengths in later.
        EXPECT_TRUE(std::equal(t.suffixes.begin(), t.suffixes.end(), t.suffixes_given.begin(),
                               t.suffixes_given.end(),
                               [](const suf_rec& a, const suf_rec& b) { return a.suf == b.suf; }))
            << "ending groups keep their order";
    }
    struct Case {
        // The span gives access to the global table itself, so the searches below run on the
        // entries just sorted and not on a copy.
        std::span<const char*> table;
        const char* word;
        const char* entry;
    };
    const Case cases[] = {
        {gl_fixed_months, "ЯНУАРИ", "януари"},
        {gl_fixed_months, "Август", "август"},
        {gl_fixed05, "That's", "that's"},
        {gl_fixed03, "КАЛИФОРНИЯ", "Калифорния"},
        {gl_fixed07, "THE", "the"},
        {gl_fixed_without_stress, "СЕ", "се"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The result points at the table's element, not at the text, so it is dereferenced once to
        // reach the word. A null result means that no entry matches.
        const char* const* found = find_sorted<cmp_simple>(test::cp(c.word), c.table);
        ASSERT_NE(found, nullptr);
        // The search returns the spelling stored in the table and not the one asked for:
        // КАЛИФОРНИЯ finds Калифорния. Callers that need the stored form can take it from the
        // result.
        EXPECT_EQ(std::string(*found), test::cp(c.entry));
    }
    // A word the table does not hold gives null and not its nearest neighbour in the order.
    EXPECT_EQ(find_sorted<cmp_simple>(test::cp("юлий"), gl_fixed_months), nullptr);
    // The folding of case applies to the keys of pair tables too. The value comes back with its
    // own capitals, so ИНДИЙ leads to Индия.
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(test::cp("ИНДИЙ"), gl_fixed_preferred_lemma);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->value), test::cp("Индия"));
    r = find_sorted<cmp_g<arl_rec>>(test::cp("Питайте"), gl_fixed_forced_bg);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->value), test::cp("питам"));
    EXPECT_NE(find_sorted<cmp_simple>("", gl_novel_goodR2), nullptr)
        << "an empty separator matches";
}

TEST_F(BuiltinTables, SuffixListIsPreparedWhenTheCollectorIsBigEnough) {
    // The list has 207 endings and 207 * 207 = 42849. The second value is exactly that product, so
    // it checks that equality is accepted; one less is refused in the next test.
    for (const std::int32_t value : {200'000, 42'849}) {
        SCOPED_TRACE(value);
        // The first pass leaves lengths and end pointers behind. Without a reset the second pass
        // would succeed even if the call below did nothing.
        reset_store_state();
        OP[OPT_MAX_UNIQUE_TOKENS4].value = value;
        prepare_suffix_lists();
        // The top pointers stand one past the last entry, as the end of a range does. With 207
        // entries the last one is at index 206, and reading through the pointer itself would be
        // out of range.
        EXPECT_EQ(gl_suf_all_top, gl_suf_all.data() + 207);
        EXPECT_EQ(std::string(gl_suf_all[0].suf), "");
        // The first ending is empty and has length 0. It still takes up an entry, so the first
        // ending with letters is at index 1.
        EXPECT_EQ(gl_suf_all[0].len, 0);
        EXPECT_EQ(std::string(gl_suf_all[1].suf), test::cp("к"));
        EXPECT_EQ(gl_suf_all[1].len, 1);
        EXPECT_EQ(std::string(gl_suf_all[206].suf), test::cp("ствата"));
        // Lengths are counted in the program's encoding, where a Cyrillic letter is one byte:
        // ствата has six letters and length 6, though it takes twelve bytes in UTF-8.
        EXPECT_EQ(gl_suf_all[206].len, 6);
        // Repeated endings keep entries of their own.
        EXPECT_EQ(std::string(gl_suf_all[4].suf), test::cp("ци"));
        EXPECT_EQ(std::string(gl_suf_all[16].suf), test::cp("ци"));
        EXPECT_EQ(gl_suf_top_noun1, gl_suf_noun1.data() + 7);
        EXPECT_EQ(gl_suf_top_noun5, gl_suf_noun5.data() + 2);
        // The expected length comes from the converted text for the same reason. Taking the size
        // of the literal directly would count UTF-8 bytes and give double the number.
        EXPECT_EQ(gl_suf_noun2[6].len, static_cast<std::int32_t>(test::cp("ливостта").size()));
        EXPECT_EQ(gl_suf_top1, gl_suf_adj1.data() + gl_suf_adj1.size());
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(BuiltinTables, SuffixListEndsStartUpWhenTheCollectorIsTooSmall) {
    // The first value is one below the required 42849. The negative one shows that the comparison
    // is signed: read as an unsigned number, -1 would be larger than the product and the check
    // would let it through.
    for (const std::int32_t value : {42'848, 0, -1}) {
        SCOPED_TRACE(value);
        reset_store_state();
        // Message boxes are recorded outside the store state, so they need a reset of their own.
        // Otherwise the second pass would find two boxes where exactly one is expected.
        platform::memory_backend().reset();
        OP[OPT_MAX_UNIQUE_TOKENS4].value = value;
        // Under the test platform a fatal end is an exception carrying the exit code, so the test
        // survives it. If the call returns normally, FAIL reports that start-up went on with a
        // collector that is too small.
        try {
            prepare_suffix_lists();
            FAIL() << "start-up must end";
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, 1);
        }
        // The box must have been shown before the exit. The assertion keeps the access to the
        // first box below within range when there is none.
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0],
                               u"gl_suf_all_ct ^ 2 is bigger than MAX_UNIQUE_TOKENS4 (42849 > " +
                                   test::u16(std::to_string(value)) +
                                   u"), fix MAX_UNIQUE_TOKENS4, now exiting...",
                               nullptr);
        // The ending at index 1 gets length 1 when preparation succeeds, so a 0 here shows that
        // nothing had been filled in when start-up stopped.
        EXPECT_EQ(gl_suf_all[1].len, 0) << "the check comes before the lengths";
    }
}

// ---- registration of the built-in packed lists ----

TEST_F(BuiltinTables, EveryListNumberIsRegistered) {
    register_builtin_lists();
    EXPECT_EQ(gl_bct, 112);
    EXPECT_EQ(gl_mct, 29);
    EXPECT_EQ(gl_cct, 635);
    // The loops below index these arrays by list number up to fixed bounds, so the sizes are
    // asserted first.
    ASSERT_EQ(hex_b.size(), 112u);
    ASSERT_EQ(hex_b_sz.size(), 112u);
    ASSERT_EQ(hex_wl.size(), 29u);
    ASSERT_EQ(hex_c_sz.size(), 635u);
    // Marks the numbers that have compiled data. It lets the loop further down treat the remaining
    // numbers as a separate group without a second list of them in this test.
    std::vector<bool> compiled(112, false);
    for (const builtin_packed_list& list : builtin_packed_lists()) {
        compiled[static_cast<std::size_t>(list.number)] = true;
        // The registered pointer must be the compiled array itself, since the comparison is
        // between addresses and not contents.
        EXPECT_EQ(hex_b[list.number], list.data);
        EXPECT_EQ(hex_b_sz[list.number], list.size);
    }
    // A number without compiled data is still registered, with an array of two bytes. Its pointer
    // is therefore not null, and neither a null check nor a zero size can tell it from a list with
    // content.
    for (int n = 0; n < 112; ++n) {
        if (compiled[n]) continue;
        ASSERT_NE(hex_b[n], nullptr);
        EXPECT_EQ(hex_b_sz[n], 2u) << n;
    }
    // The 29 numbers fall into two groups: 0 to 24 have an array of two bytes, while 25 to 28 have
    // a null pointer and size 0. Pointer and size must change at the same number.
    for (int n = 0; n < 29; ++n) {
        EXPECT_EQ(hex_wl_sz[n], n < 25 ? 2u : 0u) << n;
        EXPECT_EQ(hex_wl[n] == nullptr, n >= 25) << n;
    }
    for (int n = 0; n < 635; ++n) EXPECT_EQ(hex_c_sz[n], 2u) << n;
    // Registration also sets the hook through which lists are looked up. The comparison is between
    // function addresses, so it does not call the lookup.
    EXPECT_EQ(find_builtin_list, &find_registered_list);
}

TEST_F(BuiltinTables, TheReaderFindsAListsArrayByItsFileName) {
    register_builtin_lists();
    // Each array is a separate local with an address of its own. Putting them into the registered
    // slots makes it visible which slot a file name leads to; the letters in them only help when a
    // failure is read.
    const char b11[] = "b11";
    const char b13[] = "b13";
    const char m0[] = "m0";
    const char c634[] = "c634";
    // This must follow register_builtin_lists, which fills the same slots and would overwrite the
    // test's pointers. The sizes stay as registered, so the results below are compared by address
    // only.
    hex_b[11] = b11;
    hex_b[13] = b13;
    hex_wl[0] = m0;
    hex_c[634] = c634;
    struct Case {
        const char* request;
        // Two kinds of nothing are kept apart. An optional holding a null pointer means that the
        // name is known but has no array, as for a.txt; an empty optional means that the name is
        // unknown, as for nothing.txt.
        std::optional<const char*> array;  // nullopt: no list of that name
    };
    // Names match without regard to case but need the whole file name with its extension:
    // B_BULGARIAN.TXT is found, b_bulgarian and b_bulgarian.d are not. The name with _custom leads
    // to slot 13 and not to 11, so a match on the beginning alone would be wrong.
    const Case cases[] = {
        {"b_bulgarian.txt", b11},
        {"B_BULGARIAN.TXT", b11},
        {"b_bulgarian_custom.txt", b13},
        {"wl_english.txt", m0},
        {"a.txt", nullptr},
        {"b.TXT", nullptr},
        {"hard3.txt", c634},
        {"cs_11.txt", std::nullopt},
        {"b_bulgarian", std::nullopt},
        {"b_bulgarian.d", std::nullopt},
        {"nothing.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::optional<std::string_view> found = find_registered_list(c.request);
        // Presence is compared before the content, because the optional may be dereferenced only
        // when both sides hold a value.
        ASSERT_EQ(found.has_value(), c.array.has_value());
        if (c.array) {
            // Two pointers are compared here, so this asks whether it is the same array and not
            // whether the text is equal.
            EXPECT_EQ(found->data(), *c.array);
        }
    }
    EXPECT_EQ(find_registered_list("a.txt")->size(), 0u);
}

// ---- the generator ----

#ifdef SLOVO_GEN_TABLES
// The paradigm table, whose type names the stress-shift rules of the folder use, and the lemma list
// the preposition list takes its words from.
const std::string PARADIGMS = SLOVO_PARADIGMS_TXT;
const std::string LEMMAS = SLOVO_LEMMA_LIST;

// The descriptor tables, the option table, the built-in lists, the English tables and the
// separator-pattern tables, without the word tables.
void copy_generator_inputs(const fs::path& folder) {
    // The option, message and descriptor files are needed even by tests about one table, because
    // the generator processes the whole folder in one run and any faulty input stops it.
    for (const char* f :
         {"b_glob.txt", "m_glob.txt", "c_glob.txt", "cs_glob.txt", "cs_glob_bulk.txt",
          "packed_lists.txt", "options.txt", "option_copies.txt", "messages.txt"})
        fs::copy_file(DATA / f, folder / f);
    fs::copy(DATA / "lists", folder / "lists");
    // The copies below create only the last folder of their target path, so tables has to exist
    // before its subfolders can be copied into it. An existing folder is no error for this call.
    fs::create_directories(folder / "tables");
    fs::copy(DATA / "tables" / "english", folder / "tables" / "english");
    fs::copy(DATA / "tables" / "punctuation", folder / "tables" / "punctuation");
}

// Runs the generator on the folder; its exit status, and its messages in err. `lemmas` is the
// lemma list it is given, or none when empty.
int generate(const fs::path& folder, std::string& err, const std::string& lemmas = LEMMAS) {
    // The arguments are the input folder, the output folder, the paradigm table and, if given, the
    // lemma list. Single quotes keep a path with spaces together in the shell; a path that itself
    // contains a single quote would break the command.
    std::string command = std::string("'") + SLOVO_GEN_TABLES + "' '" + folder.string() + "' '" +
                          (folder / "out").string() + "' '" + PARADIGMS + "'";
    // With an empty name the argument is left out altogether. Passing '' instead would give the
    // generator a fourth argument, and the case without a lemma list would not be tested.
    if (!lemmas.empty()) command += " '" + lemmas + "'";
    // Messages on standard error go to a file in the same folder. Each run overwrites it, so the
    // text read back belongs to this run alone.
    command += " 2> '" + (folder / "err.txt").string() + "'";
    // The value is a wait status and not the exit code itself. It is 0 for success, but another
    // value has to be taken apart with the macros of sys/wait.h, as expect_generated does.
    const int status = std::system(command.c_str());
    err = test::read_file(folder / "err.txt");
    return status;
}

// Runs the generator on the folder (given the lemma list `lemmas`) and expects it to generate
// (error empty) or to stop the build naming the fault.
void expect_generated(const fs::path& folder, const std::string& error,
                      const std::string& lemmas = LEMMAS) {
    std::string err;
    const int status = generate(folder, err, lemmas);
    if (error.empty()) {
        EXPECT_EQ(status, 0) << err;
    } else {
        // The process must have ended by itself with a code other than 0. A run ended by a signal
        // does not count as a clean refusal of the input.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
        // The expected error may be any part of the output. The cases can therefore give just the
        // beginning of a long message, or leave out the line number where it is of no interest.
        EXPECT_NE(err.find(error), std::string::npos) << err;
    }
}

// A text for one input of the generator, and the message it must stop with (empty: it generates).
struct GeneratorCase {
    const char* name;
    std::string text;
    std::string error;
};

// The text with the first `from` in it replaced by `to`; a `from` it does not hold is a failure.
std::string edited_text(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // An expectation is used because the assertion macros cannot stand in a function that returns
    // a value. The case then goes on with the unchanged text and usually fails a second time.
    EXPECT_NE(at, std::string::npos) << from;
    // The guard is needed because replace throws std::out_of_range for a position beyond the end
    // of the text.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Each case overwrites the same input file and runs the whole generator again. Afterwards the file
// still holds the last case, which is often a faulty one, so a test that goes on to another file
// must first write the good text back.
void expect_generator_cases(const fs::path& folder, const fs::path& input,
                            std::span<const GeneratorCase> cases,
                            const std::string& lemmas = LEMMAS) {
    for (const GeneratorCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(input, c.text);
        expect_generated(folder, c.error, lemmas);
    }
}

TEST(BuiltinTableGenerator, StopsTheBuildNamingTheFileAndLine) {
    const test::TempFolder temp("gen_tables_test");
    const fs::path folder = temp.path();
    fs::create_directories(folder / "tables");
    copy_generator_inputs(folder);
    const std::string head =
        "# gl_x: a test table. UTF-8.\ntable gl_x\nkind words\ncount gl_x_ct\nsize 2\n";
    const GeneratorCase cases[] = {
        {"good", head + "\"а\"\n\"б\"\n", ""},
        {"repeat", head + "\"а\"\n\"а\" repeat\n", ""},
        {"duplicate", head + "\"а\"\n\"а\"\n", "gl_x.txt:7: duplicate entry"},
        {"stale repeat", head + "\"а\"\n\"б\" repeat\n", "gl_x.txt:7: \"repeat\" on an entry"},
        {"two fields", head + "\"а\"\n\"б\" \"в\"\n", "gl_x.txt:7: expected 1 quoted field"},
        {"pair with one field", "table gl_x\nkind pairs\ncount gl_x_ct\nsize 1\n\"ключ\"\n",
         "gl_x.txt:5: expected 2 quoted field"},
        {"not quoted", head + "\"а\"\n\"б\" б\n", "gl_x.txt:7: expected 1 quoted field"},
        {"no closing quote", head + "\"а\n\"б\"\n",
         "gl_x.txt:6: a quoted text without its closing quote"},
        {"not Windows-1251", head + "\"а\"\n\"日\"\n",
         "gl_x.txt:7: a character Windows-1251 does not have"},
        {"too few", head + "\"а\"\n", "gl_x.txt:5: the table holds 1 entries, not 2"},
        {"wrong file", "table gl_y\n", "gl_x.txt:1: table gl_y in the file gl_x.txt"},
    };
    expect_generator_cases(folder, folder / "tables" / "gl_x.txt", cases);
}

TEST(BuiltinTableGenerator, AReadableListStopsTheBuildAtAWordTwiceOrARowWithoutItsNote) {
    const test::TempFolder temp("gen_tables_lists");
    const fs::path folder = temp.path();
    copy_generator_inputs(folder);
    // Without the recursive option only the files directly in tables are copied. Its english and
    // punctuation folders are there already, and copying their files a second time would throw
    // because the targets exist.
    fs::copy(DATA / "tables", folder / "tables");
    // This replaces the copied assignment of lists to files by a single row, so t.txt is the only
    // readable list the generator takes in and the cases decide the result alone.
    test::write_file(folder / "packed_lists.txt", "b_bulgarian_secondpart t.txt\n");
    const GeneratorCase cases[] = {
        {"good", "# a comment\nти та  # ordinals\nгодишен # compounds\n", ""},
        {"a word twice, in another case", "ти та # ordinals\nТИ # again\n",
         "t.txt:2: \"ТИ\" stands on line 1 too"},
        {"no note", "ти та\n", "t.txt:1: a row needs the note of its source"},
        {"an empty note", "ти та #  \n", "t.txt:1: a row needs the note of its source"},
        {"no words", "# a comment\n  # a note of nothing\n", ""},
        {"words without a note after a note", "ти # ordinals\n # x\nта\n",
         "t.txt:3: a row needs the note"},
    };
    expect_generator_cases(folder, folder / "lists" / "t.txt", cases);

    // A list kept in file order: one "key value" entry a row; a key may stand twice.
    test::write_file(folder / "packed_lists.txt", "b_bulgarian_two_letters t.txt\n");
    // Here the whole pair is what must not repeat: щ ш and щ ц share a key and are both kept,
    // while Щ Ш equals щ ш once case is folded. A row with one or three words is refused because
    // it cannot be read as key and value.
    const GeneratorCase pairs[] = {
        {"pairs", "щ ш # tail\nщ ц # stem\n", ""},
        {"a key alone", "щ # tail\n", "t.txt:1: a row of a list kept in file order is"},
        {"three words", "щ ш ц # tail\n", "t.txt:1: a row of a list kept in file order is"},
        {"a pair twice", "щ ш # tail\nЩ Ш # again\n", "t.txt:2: \"Щ Ш\" stands on line 1 too"},
    };
    expect_generator_cases(folder, folder / "lists" / "t.txt", pairs);
    // The list gets good content again, so that the unknown list name written next is the only
    // fault left in the folder.
    test::write_file(folder / "lists" / "t.txt", "ти # ordinals\n");
    test::write_file(folder / "packed_lists.txt", "b_bulgarian_new t.txt\n");
    std::string err;
    // The list name is refused although the file it refers to is correct: a readable file can take
    // the place only of a list that has built-in data.
    EXPECT_NE(generate(folder, err), 0);
    EXPECT_NE(err.find("carries no built-in data"), std::string::npos) << err;
}

// A readable list may take the lemmas of a type from the lemma list, besides the words of its own
// rows; a word both give, a type the lemma list lacks, or a missing lemma list stops the build.
TEST(BuiltinTableGenerator, AListTakesTheLemmasOfATypeFromTheLemmaList) {
    const test::TempFolder temp("gen_tables_lemma_type");
    const fs::path folder = temp.path();
    copy_generator_inputs(folder);
    fs::copy(DATA / "tables", folder / "tables");
    test::write_file(folder / "packed_lists.txt", "b_bulgarian_comma1 t.txt\n");
    const std::string lemmas = (folder / "lemmas.txt").string();
    // Each line is a lemma and its type, written in the program's encoding and not in UTF-8 like
    // the lists. Type 192 gives в, на and край; край is there under type 36 as well, and от
    // belongs to type 188 only.
    test::write_file(lemmas, test::cp("в 192\nна 192\nкрай 36\nкрай 192\nот 188\nкойто 118\n"));
    // Writes the list, then runs the generator with the given lemma list. Both change between the
    // calls, which is why the table of cases used elsewhere does not fit here.
    const auto expect = [&](const std::string& list, const std::string& lemma_list,
                            const std::string& error) {
        SCOPED_TRACE(list);
        test::write_file(folder / "lists" / "t.txt", list);
        expect_generated(folder, error, lemma_list);
    };
    // от has type 188, so the @type row does not give it and the list may add it in a row of its
    // own. A check that looked at lemmas without their types would refuse this list.
    expect("@type 192 # prepositions\nот # an adverb there\n", lemmas, "");
    expect("@type 192 # prepositions\nНА # again\n", lemmas,
           "t.txt:2: \"НА\" stands on line 1 too");
    expect("на # first\n@type 192 # prepositions\n", lemmas,
           "t.txt:2: the lemma list's \"на\" stands on line 1 too");
    expect("@type 193 # nothing\n", lemmas, "t.txt:1: the lemma list has no lemma of type \"193\"");
    expect("@type 192 188 # two\n", lemmas, "t.txt:1: \"@type\" takes one type name");
    expect("@type 192\n", lemmas, "t.txt:1: a row needs the note of its source");
    // The empty name makes generate leave out the lemma list, and the @type row then has no source
    // for its words.
    expect("@type 192 # prepositions\n", "",
           "t.txt:1: \"@type\" takes its words from the lemma list");
}

// A readable list may take every form of the lemmas of some types, as their paradigm rows make
// them; a form two types make is taken once, while a word of the list's own rows that a type also
// gives, a type the paradigm table or the lemma list lacks, or a line without types stops the
// build.
TEST(BuiltinTableGenerator, AListTakesEveryFormOfTheLemmasOfATypeFromTheParadigmTable) {
    const test::TempFolder temp("gen_tables_forms_of_type");
    const fs::path folder = temp.path();
    copy_generator_inputs(folder);
    fs::copy(DATA / "tables", folder / "tables");
    test::write_file(folder / "packed_lists.txt", "b_bulgarian_pronoun t.txt\n");
    const std::string lemmas = (folder / "lemmas.txt").string();
    // One lemma for each type the cases use: мой for 106 and мен for 90. Type 1 is there but not
    // asked for. Type 107 is left out on purpose, for the case of a type that only the paradigm
    // table knows.
    test::write_file(lemmas, test::cp("мой 106\nмен 90\nстол 1\n"));
    // Two types may both make ми, on one line or on two, and the form is taken once. A word
    // written out in the list is treated more strictly: моята clashes with the forms of type 106
    // whether it comes before or after them, and the later line is the one reported.
    const GeneratorCase cases[] = {
        {"two types that both make \"ми\"", "@forms-of-type 106 90 # pronouns\n", ""},
        {"on two lines", "@forms-of-type 106 # possessive\n@forms-of-type 90 # personal\n", ""},
        {"a word a type gives", "@forms-of-type 106 # possessive\nмоята # again\n",
         "t.txt:2: \"моята\" stands on line 1 too"},
        {"a type that gives a word", "моята # first\n@forms-of-type 106 # possessive\n",
         "t.txt:2: the form \"моята\" stands on line 1 too"},
        {"a type the paradigm table lacks", "@forms-of-type 999 # none\n",
         "t.txt:1: the paradigm table has no type \"999\""},
        {"a type the lemma list lacks", "@forms-of-type 107 # none\n",
         "t.txt:1: the lemma list has no lemma of type \"107\""},
        {"no type", "@forms-of-type # nothing\n", "t.txt:1: \"@forms-of-type\" takes type names"},
    };
    // The short lemma list has to be passed on, or the default one would be used and type 107
    // might well have lemmas there.
    expect_generator_cases(folder, folder / "lists" / "t.txt", cases, lemmas);
}

// The 125 separator-pattern calls and their suggestions stop the build when a call is missing or
// one too many, a pattern is empty or longer than 15 bytes, a condition or a reporter place is
// unknown or doubled, or a suggestion belongs to no call or stands twice; so does an
// article-exception list that is not the 54 words.
TEST(BuiltinTableGenerator, StopsTheBuildOnAFaultySeparatorTable) {
    const test::TempFolder temp("gen_tables_separators");
    const fs::path folder = temp.path();
    // Unlike copy_generator_inputs, this copies the complete data with its subfolders. The first
    // case of each table then shows that the untouched data generates, so a later failure comes
    // from the edit and nothing else.
    fs::copy(DATA, folder, fs::copy_options::recursive);
    const fs::path punctuation = folder / "tables" / "punctuation";
    // The good texts are read before any case is written, because the cases overwrite these files.
    // They serve both as the base for the edits and for putting the files back.
    const std::string calls = test::read_file(punctuation / "separator_calls.txt");
    const std::string suggestions = test::read_file(punctuation / "separator_suggestions.txt");
    // This line is used in two ways: taken out it leaves 124 calls, and added at the end it makes
    // a call beyond the 125th.
    const std::string first = "\"<интервал><n-тире><интервал>\" \" – \"\n";
    // The longest pattern allowed, 15 bytes. The case that puts one more dot in its place is the
    // smallest step over the limit.
    const std::string fifteen = "\"...............\"";
    const GeneratorCase call_cases[] = {
        {"the table as it is", calls, ""},
        {"a call left out", edited_text(calls, first, ""),
         "separator_calls.txt:142: the table holds 124 calls, not 125"},
        {"a call too many", calls + first, "separator_calls.txt:144: a call beyond the 125 calls"},
        {"sixteen bytes", edited_text(calls, fifteen, "\"................\""),
         "separator_calls.txt:42: the pattern has 16 bytes; a pattern has 1 to 15"},
        {"an empty pattern", edited_text(calls, "\"символът @\" \"@\"", "\"символът @\" \"\""),
         "the pattern has 0 bytes"},
        {"an unknown condition",
         edited_text(calls, "\"...\" unless gl_fg_subtitle", "\"...\" unless gl_subtitle"),
         "separator_calls.txt:54: expected \"unless\""},
        {"a place twice", edited_text(calls, "reporters glued_dashes", "reporters small_letters"),
         "separator_calls.txt:136: the small_letters reporters have their place already"},
        {"a place missing", edited_text(calls, "reporters glued_dashes\n", ""),
         "no place for the glued_dashes reporters"},
        {"a byte escape without its digits", edited_text(calls, "\"\\xAD\"", "\"\\xA\""),
         "separator_calls.txt:101: \\x takes two hex digits"},
    };
    expect_generator_cases(folder, punctuation / "separator_calls.txt", call_cases);
    // The last case left a faulty call table behind. Without the good text the generator would
    // stop there and the suggestion cases below would see the wrong message.
    test::write_file(punctuation / "separator_calls.txt", calls);

    const GeneratorCase suggestion_cases[] = {
        {"the suggestions as they are", suggestions, ""},
        {"a pattern no call has", suggestions + "\"=\" \" -> \\\"\"\n",
         "separator_suggestions.txt:106: \"=\" is the pattern of no call"},
        {"a pattern twice", suggestions + "\"~\" \" -> - \"\n",
         "separator_suggestions.txt:106: the pattern stands on line"},
        {"an empty suggestion", suggestions + "\"^\" \"\"\n", "an empty suggestion"},
    };
    expect_generator_cases(folder, punctuation / "separator_suggestions.txt", suggestion_cases);
    // Put back for the same reason: the exception list is tested next and must be the only faulty
    // input.
    test::write_file(punctuation / "separator_suggestions.txt", suggestions);

    const fs::path exceptions = folder / "tables" / "gl_article_exceptions.txt";
    const GeneratorCase exception_cases[] = {
        {"a word left out", edited_text(test::read_file(exceptions), "\"нечия\"\n", ""),
         "gl_article_exceptions.txt:6: the table holds 53 entries, not 54"},
    };
    expect_generator_cases(folder, exceptions, exception_cases);
}

// The conjunctions of the missing-comma check stop the build when a flag names no list, a group has
// no list of exceptions, a list the walks read is missing or a word stands twice in a list.
TEST(BuiltinTableGenerator, StopsTheBuildOnAFaultyCommaTable) {
    const test::TempFolder temp("gen_tables_commas");
    const fs::path folder = temp.path();
    fs::copy(DATA, folder, fs::copy_options::recursive);
    const fs::path table = folder / "tables" / "punctuation" / "comma_walks.txt";
    const std::string text = test::read_file(table);
    // Each case starts again from the unchanged text and makes one replacement, so faults do not
    // add up from one case to the next.
    const auto edited = [&](const std::string& from, const std::string& to) {
        return edited_text(text, from, to);
    };
    // Names in this table refer to each other, and each edit breaks one such link: a flag is added
    // with no list of that name, or a group is renamed to Щ and then needs a list except-Щ. In the
    // last case Хем equals хем because case is ignored.
    const GeneratorCase cases[] = {
        {"the table as it is", text, ""},
        {"a flag no list defines", edited("two камо ли\n", "two камо ли F-никога\n"),
         "the flag F-никога names no list"},
        {"a group without its list", edited("one T отколкото", "one Щ отколкото"),
         "the group Щ has no list except-Щ"},
        {"a list the walks read", edited("list before-listed-any", "list before-listed-some"),
         "the walks read a list before-listed-any, which is missing"},
        {"a word twice", edited("list F-хем хем\n", "list F-хем хем Хем\n"),
         "\"Хем\" stands twice in the list F-хем"},
    };
    expect_generator_cases(folder, table, cases);
}

// Checks the cells of the noun pair table. A row has a first and a second part divided by an
// upright bar, a semicolon divides the cells within a part and a comma the words within a cell.
// Each cell needs its own tag, form or lemma, so the tag of the first cell does not carry over:
// къшей after the semicolon is refused without one. A comma with nothing after it counts as an
// empty word.
TEST(BuiltinTableGenerator, StopsTheBuildOnAFaultyNounPairTable) {
    const test::TempFolder temp("gen_tables_noun_pairs");
    const fs::path folder = temp.path();
    fs::copy(DATA, folder, fs::copy_options::recursive);
    const fs::path table = folder / "tables" / "punctuation" / "noun_pairs.txt";
    const std::string text = test::read_file(table);
    const auto edited = [&](const std::string& from, const std::string& to) {
        return edited_text(text, from, to);
    };
    const GeneratorCase cases[] = {
        {"the table as it is", text, ""},
        {"a tag that is neither", edited("lemma валмо |", "lemmas валмо |"),
         "the cell \"lemmas валмо\" is neither \"form\" nor \"lemma\""},
        {"a cell without its tag", edited("| form пекторис", "| пекторис"),
         "the cell \"пекторис\" is neither \"form\" nor \"lemma\""},
        {"a second cell without its tag", edited("погача; form къшей", "погача; къшей"),
         "the cell \"къшей, къшея\" is neither"},
        {"an empty word", edited("form ангина |", "form ангина, |"),
         "an empty word in the cell \"form ангина,\""},
        {"no second word", edited("form ангина | form пекторис", "form ангина form пекторис"),
         "expected \"FIRST | SECOND\""},
    };
    expect_generator_cases(folder, table, cases);
}

// An output whose text did not change must keep its time, or an edit of one table would rebuild
// every source that includes any generated file.
TEST(BuiltinTableGenerator, RewritesOnlyTheOutputsWhoseTextChanged) {
    const test::TempFolder temp("gen_tables_rerun");
    const fs::path folder = temp.path();
    // Input and output are kept in separate folders here, so that the loops over out meet only
    // generated files.
    fs::copy(DATA, folder / "in", fs::copy_options::recursive);
    const std::string command = std::string("'") + SLOVO_GEN_TABLES + "' '" +
                                (folder / "in").string() + "' '" + (folder / "out").string() +
                                "' '" + PARADIGMS + "' '" + LEMMAS + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The outputs are dated back by an hour so that a rewrite is easy to see. Two runs in quick
    // succession could otherwise leave times too close to tell apart.
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto untouched = [&](const fs::path& file) {
        // The minute of tolerance allows for file systems that round times. A rewritten file gets
        // the present time, about an hour later, and is far beyond it.
        return fs::last_write_time(file) < hour_ago + std::chrono::minutes(1);
    };
    for (const fs::directory_entry& e : fs::directory_iterator(folder / "out"))
        fs::last_write_time(e.path(), hour_ago);

    // The input has not changed since the first run, so this run must leave each output with its
    // old date.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const fs::directory_entry& e : fs::directory_iterator(folder / "out")) {
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_TRUE(untouched(e.path()));
    }

    // A new default changes the option table, not the numbers of the options.
    std::string options = test::read_file(folder / "in" / "options.txt");
    // Finds the closing quote of the last row's default. The digit inserted before it lengthens
    // that default, as "0" would become "07", and leaves the key, the number and the order of the
    // rows alone.
    const std::size_t last_default = options.rfind("\"\n");
    // Inserting at npos would throw, so the test stops here if no line of the file ends in a
    // quote.
    ASSERT_NE(last_default, std::string::npos);
    options.insert(last_default, "7");
    test::write_file(folder / "in" / "options.txt", options);
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The times need no second setting back, since the run before left them untouched. Only the
    // table that contains the defaults may be new; the numbers come from keys and rows, and the
    // store descriptors do not depend on the options.
    EXPECT_FALSE(untouched(folder / "out" / "option_table.inc"));
    EXPECT_TRUE(untouched(folder / "out" / "option_numbers.inc"));
    EXPECT_TRUE(untouched(folder / "out" / "store_descriptors.inc"));
}

// A fault in the option table or in the option copies stops the build too; the tables themselves
// must generate.
TEST(BuiltinTableGenerator, StopsTheBuildOnAFaultyOptionTable) {
    const test::TempFolder temp("gen_options_test");
    const fs::path folder = temp.path();
    fs::copy(DATA, folder, fs::copy_options::recursive);
    const std::string settings =
        "settings 0 - number \"0\"\nsettings 1 ENGLISH_VERSION number \"0\"\n";
    const std::string common = "common 0 PRINT_TIME number \"1\"\n";
    const std::string good = settings + "settings 2 FOLDER text \"c:\\\\texts\\\\\"\n" + common;
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: the table is good
        // Cases that give only three values get this copy. It names an option from the common rows
        // above, so the copies file stays valid while the option table is the one at fault.
        std::string copies = "ENGLISH_VERSION 8\n";
    };
    // Numbers must follow each other without gaps: 3 after 1 is refused because 2 was expected.
    // Keys have to be unique within settings and within common but may occur in both, as
    // ENGLISH_VERSION does in one good case. Copies are allowed for number options only, and a
    // second copy of the same option needs the word save to get a different name.
    const Case cases[] = {
        {"good", good, ""},
        {"second copy", good, "", "ENGLISH_VERSION 32\nENGLISH_VERSION 8 save\n"},
        {"copy of a text option", good, "option_copies.txt:2: the text option FOLDER has no copy",
         "ENGLISH_VERSION 8\nFOLDER 8\n"},
        {"copy of no option", good, "option_copies.txt:1: no option FONT_SIZE in options.txt",
         "FONT_SIZE 8\n"},
        {"copy width", good, "option_copies.txt:1: the width is 8 or 32, not 16",
         "ENGLISH_VERSION 16\n"},
        {"copy twice", good, "option_copies.txt:2: duplicate copy gl_ENGLISH_VERSION",
         "ENGLISH_VERSION 8\nENGLISH_VERSION 32\n"},
        {"misordered", settings + "settings 3 FOLDER text \"\"\n" + common,
         "options.txt:3: misordered option number 3, expected 2"},
        {"duplicate key", settings + "settings 2 ENGLISH_VERSION number \"1\"\n" + common,
         "options.txt:3: duplicate option key ENGLISH_VERSION"},
        {"same key in both files", settings + "common 0 ENGLISH_VERSION number \"1\"\n", ""},
        {"reserved row with a key", "settings 0 RESERVED number \"0\"\n" + common,
         "options.txt:1: option 0 of settings is reserved"},
        {"lower-case key", settings + "settings 2 folder text \"\"\n" + common,
         "options.txt:3: bad option key \"folder\""},
        {"bad kind", settings + "settings 2 FOLDER path \"\"\n" + common,
         "options.txt:3: the kind is number or text"},
        {"number with text default", settings + "settings 2 FONT_SIZE number \"big\"\n" + common,
         "options.txt:3: the default of a number option is a whole number"},
        {"unquoted default", settings + "settings 2 FONT_SIZE number 8\n" + common,
         "options.txt:3: expected the quoted default"},
        {"no common file", settings, "both files need options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(folder / "options.txt", c.text);
        test::write_file(folder / "option_copies.txt", c.copies);
        expect_generated(folder, c.error);
        if (c.error.empty()) {
            const std::string numbers = test::read_file(folder / "out" / "option_numbers.inc");
            // ENGLISH_VERSION is row 1 of settings in each of the good cases, so its constant must
            // be 1. This holds even where common has the same key as its row 0.
            EXPECT_NE(numbers.find("inline constexpr int OPT_ENGLISH_VERSION = 1;"),
                      std::string::npos);
            const std::string copies = test::read_file(folder / "out" / "option_copies_table.inc");
            EXPECT_NE(copies.find("{OPT_ENGLISH_VERSION, \"gl_ENGLISH_VERSION\", "),
                      std::string::npos);
        }
    }
    // The backslashes of a text default reach the table as they are in the file.
    test::write_file(folder / "options.txt", cases[0].text);
    test::write_file(folder / "option_copies.txt", cases[1].copies);
    ASSERT_EQ(std::system((std::string("'") + SLOVO_GEN_TABLES + "' '" + folder.string() + "' '" +
                           (folder / "out").string() + "' '" + PARADIGMS + "' '" + LEMMAS + "'")
                              .c_str()),
              0);
    // The row is expected with its backslashes still doubled. The output is C++ source, so the
    // compiler reduces them later; reducing them in the generator as well would damage the path.
    EXPECT_NE(test::read_file(folder / "out" / "option_table.inc")
                  .find("{2, \"FOLDER\", OptionKind::text, \"c:\\\\texts\\\\\"}"),
              std::string::npos);
    const std::string copies = test::read_file(folder / "out" / "option_copies_table.inc");
    // A row of this table ends in two pointers, of which one is used. The 32-bit copy fills the
    // last and leaves the other null; the 8-bit copy with save, checked below, fills the first and
    // gets _save added to its name.
    EXPECT_NE(copies.find("{OPT_ENGLISH_VERSION, \"gl_ENGLISH_VERSION\", nullptr, "
                          "&gl_ENGLISH_VERSION}"),
              std::string::npos);
    EXPECT_NE(copies.find("{OPT_ENGLISH_VERSION, \"gl_ENGLISH_VERSION_save\", "
                          "&gl_ENGLISH_VERSION_save, nullptr}"),
              std::string::npos);
}

// The user-interface texts: slots in order and in range, line-end escapes, every text kept whole.
TEST(BuiltinTableGenerator, WritesTheTextsAsUtf16AndStopsOnAFaultyMessageTable) {
    const test::TempFolder temp("gen_messages_test");
    const fs::path folder = temp.path();
    fs::copy(DATA, folder, fs::copy_options::recursive);
    // Slots must rise from line to line, so an equal slot is refused as well as a lower one. Slot
    // 199 is accepted and 200 is out of range. The good text has both line-end escapes and an
    // escaped quote; the escape for a tab is not known here.
    const struct {
        const char* name;
        std::string text;
        std::string error;  // empty: the table is good
    } cases[] = {
        {"good", "3 \" а\\r\\n\\\"б\\\" \"\n199 \"x\"\n", ""},
        {"misordered", "3 \"а\"\n2 \"б\"\n", "messages.txt:2: slot 2 after slot 3"},
        {"twice", "3 \"а\"\n3 \"б\"\n", "messages.txt:2: slot 3 after slot 3"},
        {"out of range", "200 \"а\"\n", "messages.txt:1: slot 200 out of range"},
        {"unknown escape", "3 \"а\\tб\"\n", "messages.txt:1: unknown escape \\t"},
        {"empty", "3 \"\"\n", "messages.txt:1: an empty text"},
        {"not quoted", "3 а\n", "messages.txt:1: expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(folder / "messages.txt", c.text);
        expect_generated(folder, c.error);
    }
    // The last case stopped the generator, so the good text is written again to get an output that
    // belongs to it.
    test::write_file(folder / "messages.txt", cases[0].text);
    std::string err;
    ASSERT_EQ(generate(folder, err), 0) << err;
    const std::string table = test::read_file(folder / "out" / "messages_table.inc");
    EXPECT_NE(table.find("{3, u\" \\u0430\\u000D\\u000A\\u0022\\u0431\\u0022 \"}"),
              std::string::npos)
        << table;
}
// The English tables stop the build on a suffix of the wrong length, an unknown attempt, a
// duplicate, a wrong count, and a pair of endings that differ elsewhere than at their place.
TEST(BuiltinTableGenerator, StopsTheBuildOnAFaultyEnglishTable) {
    const test::TempFolder temp("gen_english_test");
    const fs::path folder = temp.path();
    copy_generator_inputs(folder);
    // copy_generator_inputs leaves the word tables out, so one valid table with a single entry is
    // added. The folder then has a small set of tables, and the English ones are the only inputs
    // that change.
    test::write_file(folder / "tables" / "gl_x.txt",
                     "table gl_x\nkind words\ncount gl_x_ct\nsize 1\n\"а\"\n");
    const fs::path english = folder / "tables" / "english";
    const std::string suffixes = test::read_file(english / "gl_en_suffixes.txt");
    const std::string swaps = test::read_file(english / "gl_en_ending_swaps.txt");
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // A suffix must have the length of its group: doms has 4 letters where 3 are required. ful is
    // already in the table, so putting it in place of dom makes a duplicate. The last case adds a
    // group of its own with ee, a valid suffix that takes the total from 200 to 201.
    const GeneratorCase suffix_cases[] = {
        {"good", suffixes, ""},
        {"wrong length", replaced(suffixes, "\"dom\"", "\"doms\""),
         "\"doms\" has 4 letters in a group of length 3"},
        {"unknown attempt", replaced(suffixes, "group 2 strip e", "group 2 strip ee"),
         "unknown attempt \"ee\""},
        {"duplicate", replaced(suffixes, "\"dom\"", "\"ful\""), "duplicate suffix \"ful\""},
        {"unknown condition", replaced(suffixes, "\"ly\"", "\"ly\" after-vowel"),
         "unknown condition \"after-vowel\""},
        {"one group too many", replaced(suffixes, "\"ly\"", "\"ly\"\ngroup 2 strip\n\"ee\""),
         "the table holds 201 suffixes, not 200"},
    };
    expect_generator_cases(folder, english / "gl_en_suffixes.txt", suffix_cases);
    // The good suffixes are put back before the other English file is varied, because a fault left
    // here would stop those runs as well.
    test::write_file(english / "gl_en_suffixes.txt", suffixes);
    // The two endings of a pair may differ at one place only. ize and ise differ in the second
    // letter from the end, as their group demands, while ize and isa differ in the last letter too
    // and are refused.
    const GeneratorCase swap_cases[] = {
        {"good", swaps, ""},
        {"wrong place", replaced(swaps, "\"ize\" \"ise\"", "\"ize\" \"isa\""),
         "\"ize\" and \"isa\" do not differ in just the letter 2 from the end"},
        {"duplicate", replaced(swaps, "\"ble\" \"bly\"", "\"er\" \"ed\""),
         "duplicate pair \"er\" \"ed\""},
    };
    expect_generator_cases(folder, english / "gl_en_ending_swaps.txt", swap_cases);
}
#endif

}  // namespace
