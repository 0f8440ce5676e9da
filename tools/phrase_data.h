// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_data.h: the words, token patterns, class labels and file-name tags of the phrase
// study, and the rows of the stress legend. UTF-8; the study converts each text to Windows-1251
// once (phrase_cp). Odd forms ("секудна", "стори XXX се", "(съкр)" beside "(съкр.)") are the
// study's own and stay as written.
#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "foundation/base/encoding.h"
#include "grammar/agreement_words.h"
#include "foundation/store/word_store.h"

namespace phrase_data {

// The stress legend: list, tag.
struct legend_row {
    int list;
    const char* tag;
};
inline constexpr std::array<legend_row, 21> LEGEND_ROWS = {{
    {LIST_B_BULGARIAN_MISSPELLING, " MISS"},
    {LIST_B_BULGARIAN_MISS_FAST, " FAST"},
    {LIST_B_BULGARIAN_RISK, " RISK"},
    {LIST_B_BULGARIAN_DIALECT, " DIALECT"},
    {LIST_B_BULGARIAN_SYNONYM, " BETTER"},
    {LIST_B_BULGARIAN_OBRASHT, " OBRASHT"},
    {LIST_B_S_MISSPELLING, " STRESS_MISS"},
    {LIST_B_S_MISS_FAST, " STRESS_FAST"},
    {LIST_B_S_SINGLE, " STRESS_SING"},
    {LIST_B_S_RISK, " STRESS_RISK"},
    {LIST_B_S_ALT, " STRESS_ALT"},
    {LIST_B_S_BROKEN, " STRESS_BROKEN"},
    {LIST_B_S_DIAL, " STRESS_DIAL"},
    {LIST_B_S_SF, " STRESS_SF"},
    {LIST_B_S_UNSORTED, " UNSORT"},
    {LIST_B_S_NOT_FOUND, " NOTF"},
    {LIST_B_AUDIO_REPLACE, " REPL"},
    {LIST_B_S_LOG, " LOG"},
    {LIST_B_S_LOG2, " LOG2"},
    {LIST_B_S_LOG3, " LOG3"},
    {LIST_B_AUDIO_REDUCTION, " REDUCT"},
}};
inline constexpr const char* LEGEND_APOSTROPHE = " 92";
// Adjective labels of the previous word, then of the word two before.
inline constexpr std::array<const char*, 13> PREV_ADJ_LABELS = {
    "(ПРИЛ-МН_ЧЛЕН)", "(ПРИЛ-МН_78_НЕЧЛ)",   "(ПРИЛ-МН_НЕЧЛ)", "(ПРИЛ-Ж_Р)",      "(ПРИЛ-Ж_Р_ЧЛЕН)",
    "(ПРИЛ-СР)",      "(ПРИЛ-СР_ЧЛЕН)",      "(ПРИЛ-М_Р)",     "(ПРИЛ-М_Р_ЧЛЕН)", "(НАРЕЧИЕ_POS)",
    "(СЪЩ._POS)",     "(ГЛАГОЛ_POS числит)", "(ГЛАГОЛ_POS)"};
inline constexpr std::array<const char*, 13> PREV2_ADJ_LABELS = {
    "(МИНУС_ПРИЛ-МН_ЧЛЕН)", "(МИНУС_ПРИЛ-МН_78_НЕЧЛ)", "(МИНУС_ПРИЛ-МН_НЕЧЛ)",
    "(МИНУС_ПРИЛ-Ж_Р)",     "(МИНУС_ПРИЛ-Ж_Р_ЧЛЕН)",   "(МИНУС_ПРИЛ-СР)",
    "(МИНУС_ПРИЛ-СР_ЧЛЕН)", "(МИНУС_ПРИЛ-М_Р)",        "(МИНУС_ПРИЛ-М_Р_ЧЛЕН)",
    "(МИНУС_НАРЕЧИЕ_POS)",  "(МИНУС_СЪЩ._POS)",        "(МИНУС_ГЛАГОЛ_POS числит)",
    "(МИНУС_ГЛАГОЛ_POS)"};
inline constexpr const char* MULTI_POS_WORDS =
    "сам|самия|самият|задължения|оплаквания|сведения|чест|указания|приключения|намерения|"
    "разочарования|наказания|изпитания|настроения|увлечения|тълкувания|попълнения|почитания|"
    "предания|възвишения|уверения|гонения";
inline constexpr const char* LABEL_MULTI_POS = "(ПРИЛ-М_Р_MULTI_POS)";
inline constexpr const char* LABEL_NOUN_SG_DEF = "(СЪЩ-ЕД_Ч_ЧЛЕН)";
inline constexpr const char* LABEL_NAME_ONLY = "(ИМЕ)";
// One reading: the labels of paradigms 502, 495, 496, 497, 498, 499, 500, 501, 503.
inline constexpr std::array<const char*, 9> PREV_SINGLE_LABELS = {
    "(towns_and_villages)", "(съкр.)",         "(място)", "(култ)",        "(име)",
    "(име_място)",          "(собствено име)", "(транс)", "(unclassified)"};
inline constexpr std::array<const char*, 9> NEXT_SINGLE_LABELS = {
    "(towns_and_villages)", "(съкр)",          "(място)", "(култ)",        "(име)",
    "(име_място)",          "(собствено име)", "(транс)", "(unclassified)"};
// Several readings, in the order they are appended.
inline constexpr std::array<const char*, 13> PREV_MULTI_LABELS = {
    "(СЪЩ)",        "(СЪЩ_POS)",           "(СЪЩ_POS  числит)", "(ГЛАГОЛ)",
    "(ГЛАГОЛ_POS)", "(ГЛАГОЛ_POS числит)", "(НАРЕЧИЕ)",         "(СОБСТВЕНО ИМЕ)",
    "(ЕПОНИМ)",     "(ТОПОНИМ)",           "(ТРАНС)",           "(КУЛТ)",
    "(СЪКР)"};
inline constexpr std::array<const char*, 10> NEXT_MULTI_LABELS = {
    "(СЪЩ)",    "(ПРИЛ)",    "(ГЛАГОЛ)", "(НАРЕЧИЕ)", "(СОБСТВЕНО ИМЕ)",
    "(ЕПОНИМ)", "(ТОПОНИМ)", "(ТРАНС)",  "(КУЛТ)",    "(СЪКР)"};
inline constexpr const char* LABEL_UNKNOWN_NAME = "(НЕПОЗНАТО ИМЕ)";
inline constexpr const char* LABEL_UNKNOWN_WORD = "(НЕПОЗНАТА ДУМА)";
inline constexpr const char* LABEL_PO_NAI = "(ПО-НАЙ)";
inline constexpr const char* LABEL_MISSING = "(ЛИПСВА В БГ)";
inline constexpr const char* W_PRAVI = "прави";
inline constexpr const char* W_PRAVITE = "правите";
inline constexpr const char* P_BEZ_POVECHE = "без повече";
inline constexpr const char* RULE_PREPOSITION = "(ПРЕДЛОГ С У-Е)";
inline constexpr const char* TAG_SETTLED = "___";
inline constexpr const char* RULE_PREPOSITION_OPEN = "(ПРЕДЛОГ-НЕОПРЕДЕЛЕНО У-Е)";
inline constexpr const char* RULE_AFTER_DA = "(У-Е СЛЕД ДА)";
inline constexpr const char* TAG_CANDIDATE = "ПРИЧАСТИЕ КАНДИДАТ";
inline constexpr const char* RULE_FORBIDDEN = "(ЗАБРАНЕН ГЛАГОЛ)";
inline constexpr const char* RULE_AFTER_PHRASE = "(ГЛАГОЛ СЛЕД ИЗРАЗ)";
inline constexpr std::array<const char*, 15> NEXT_NOUN_EXCEPTIONS = {
    "под",   "край",    "доста",  "малко",  "стана",     "била",  "май",  "имам",
    "става", "направи", "досега", "говори", "предусети", "хвали", "усети"};
inline constexpr const char* PL_AGREE = agreement_words::PLURAL_DETERMINERS;
inline constexpr const char* PL_AGREE_FEW = agreement_words::SOME;
inline constexpr auto PL_FEW_EXCLUDED = agreement_words::AFTER_SOME_UNDECIDED;
inline constexpr const char* PL_BEZBROY = agreement_words::COUNTLESS;
inline constexpr auto PL_PREV_EXCLUDED = agreement_words::PLURAL_BEFORE_EXCLUDED;
inline constexpr auto PL_TARGET_EXCLUDED = agreement_words::PLURAL_TARGET_EXCLUDED;
inline constexpr const char* PL_NEXT_EXCLUDED = agreement_words::PLURAL_NEXT_EXCLUDED;
inline constexpr std::array<const char*, 2> PL_TAGS = {"СЛЕДВА_СЪЩ-РИСКОВО__adj_pl_", "__adj_pl_"};
inline constexpr const char* FEM_AGREE = agreement_words::FEMININE_DETERMINERS;
inline constexpr auto FEM_PREV_EXCLUDED = agreement_words::FEMININE_BEFORE_EXCLUDED;
inline constexpr const char* FEM_NEXT_EXCLUDED = agreement_words::FEMININE_NEXT_EXCLUDED;
inline constexpr std::array<const char*, 2> FEM_TAGS = {"СЛЕДВА_СЪЩ-РИСКОВО__adj_fem_",
                                                        "__adj_fem_"};
inline constexpr const char* NEUT_AGREE = agreement_words::NEUTER_DETERMINERS;
inline constexpr std::array<const char*, 2> NEUT_TAGS = {"СЛЕДВА_СЪЩ-РИСКОВО__adj_sreden_",
                                                         "__adj_sreden_"};
inline constexpr const char* NEUT_ADVERB_TAG = "ПРЕДНАТА_Е_НАРЕЧИЕ_РИСКОВО__adj_sreden_";
inline constexpr const char* MALE_AGREE = agreement_words::MASCULINE_DETERMINERS;
inline constexpr const char* MALE_PREV_EXCLUDED = agreement_words::MASCULINE_BEFORE_EXCLUDED;
inline constexpr const char* MALE_TARGET_EXCLUDED = agreement_words::MASCULINE_TARGET_EXCLUDED;
// Risky after a 78 adjective, risky, 78 unsettled, settled.
inline constexpr std::array<const char*, 4> MALE_TAGS = {
    "РИСКОВО78_СЛЕДВА_СЪЩ_adj_male_", "СЛЕДВА_СЪЩ-РИСКОВО__adj_male_", "РИСКОВО78__adj_male_chlen_",
    "__adj_male_"};
inline constexpr const char* PAT_CL =
    "ме|те|т'е|го|я|'я|ни|н'и|ви|ги|ми|ти|т'и|му|й|и`|им|се|си|ли";
inline constexpr const char* PAT_E =
    "няма|пробуди|проб`уди|пробуд`и|направи|напр`ави|направ`и|направите|напр`авите";
inline constexpr const char* PAT_H =
    "къде|как|кога|какво|що|защо|колко|откъде|откога|докъде|докога|закъде|закога|доколко "
    "казваш|смяташ";
inline constexpr std::array<const char*, 4> GATE_TARGET = {
    "брани", "усети|имам|улови|чуваш|казах|казаха|отврати|говори|шумоли|подлуди|възхити",
    "показа|отстъпи", "поясни"};
inline constexpr const char* GATE_NEXT = "ли";
inline constexpr std::array<const char*, 18> GATE_TARGET2 = {"щат не|н'е щат",
                                                             "огледа|появи|отказа|бие се",
                                                             "води до",
                                                             "притвори очи",
                                                             "наклони глава",
                                                             "причини болка|голямо",
                                                             "пристъпи към",
                                                             "почина от охтика",
                                                             "помисли|отговори|обяви той|тя",
                                                             "огледа внимателно",
                                                             "опъна докрай|нервите",
                                                             "изгори роклята",
                                                             "изгори ми душичката",
                                                             "изгори ги в камината",
                                                             "изгори с тора",
                                                             "води номадско|номадски",
                                                             "смени насоката|посоката",
                                                             "катери по стълбове"};
inline constexpr std::array<const char*, 4> GATE_D1 = {"не|н'е върви", "бавно пристъпи",
                                                       "го|я|'я покруси", "последно|моето прости"};
inline constexpr std::array<const char*, 4> GATE_D2 = {
    "щат не|н'е щат", "глава й|и` отговори", "нещо|опашката я|'я удари", "заспи си представи"};
inline constexpr std::array<const char*, 2> GATE_D2_IZ3 = {"побърза се", "едва не"};
inline constexpr std::array<const char*, 27> GATE_D1_SE = {
    "се появи",  "се провали",    "се огледа", "се поклони", "се отказа",  "се замисли",
    "се говори", "се наклони",    "се бие",    "се устреми", "се породи",  "се замени",
    "се приема", "се измени",     "се шири",   "се отбива",  "се разреди", "се хвали",
    "се кълна",  "се прицели",    "се сгоди",  "се отплати", "се наниза",  "се призове",
    "се потопи", "се подкрепите", "се добива"};
inline constexpr std::array<const char*, 16> GATE_D1_CLITIC = {
    "ме|те|т'е|т`е|го|я|'я|`я|ви|ги карат",
    "му|й|и` причини|изби",
    "се|ме|го|я|'я|ни|н'и|ви|ги принуди",
    "й|и`|го|я|'я|ги огледа",
    "й|и`|го|я|'я|ги потопи",
    "ти|т'и|й|и` изневери",
    "й|и` заговори",
    "й|и` опъна",
    "й|и` изгледа",
    "й|и` изгори",
    "й|и` нагласи",
    "й|и` наклони",
    "й|и` пристъпи",
    "й|и` опита",
    "ме|я|'я|го застави",
    "ме|те|т'е|го|я|'я|ви прави"};
inline constexpr const char* GATE_D1_AFTER_NOUN = "ме|те|т'е|т`е|го|я|'я|ги|се";
inline constexpr const char* N_IMALI = "имали";
inline constexpr const char* F2_MOGA = "мога";
inline constexpr std::array<const char*, 3> F2_NEAR_BLOCK = {"мога", "гледам", "съглеждам"};
inline constexpr std::array<const char*, 2> F2_NEEDS_SE = {"виждам", "чувам"};
inline constexpr const char* F2_SE = "се";
inline constexpr std::array<const char*, 2> F2_K4_BLOCK = {"гледам", "съглеждам"};
inline constexpr std::array<const char*, 2> F2_FAR = {"гледам|виждам|съглеждам|чувам",
                                                      "гледах|виждах|съглеждах|чувах"};
inline constexpr std::array<const char*, 2> F3 = {"след|тъй|още като", "преди|без да|д'а|д-да"};
inline constexpr const char* F4 =
    "ако|когато|щом|докато|доколкото|колкото|който|която|което|които|понеже|както|като|откакто|"
    "дето|какво";
inline constexpr const char* F5 = "да|д'а|д-да";
inline constexpr const char* F7_DANO = "дано";
inline constexpr const char* F7_VSE_EDNO = "все едно";
inline constexpr std::array<const char*, 2> F8 = {"че|но|а|та", "н|де|ла|дъ|да|исе"};
inline constexpr std::array<const char*, 2> F9_D1 = {
    "си помисли той|тя",
    "надпис|надписа|думата|надраскано|надрасканото|написано|написаното|речено"};
inline constexpr const char* F9_NADPIS = "надпис|надписа";
inline constexpr const char* F10_NYAKOLKO = "няколко|няколкото";
inline constexpr const char* F11_SINA = "сина|типа";
inline constexpr std::array<const char*, 3> F12 = {"гой|гои|щя|ла|вях|вяха|вяхме|вяхте|вя|вят",
                                                   "гой|гои|а|щя|ла|вях|вяха|вяхме|вяхте|вя|вят",
                                                   "гой|гои|а|ла|вях|вяха|вяхме|вяхте|вя|вят"};
inline constexpr std::array<const char*, 2> F13 = {"ся|вий|напреде|сека|бае", "ви|в'и|вие|ми|три"};
inline constexpr std::array<const char*, 6> F14_K1 = {"значи|изглежда|мисля|смятам|предполагам",
                                                      "кажа",
                                                      "сякаш",
                                                      "иди|отиди|върви|седни|вземи",
                                                      "отива|помага|ходи",
                                                      "трябва"};
inline constexpr std::array<const char*, 7> F14_K2 = {
    "значи|изглежда|мисля|смятам|предполагам|гледам|гледаме",
    "разбира|види се",
    "виж|вижте",
    "иди|отиди|върви|седни|вземи",
    "отива|помага|ходи",
    "трябва",
    "светува|речем"};
inline constexpr std::array<const char*, 8> F14_K3 = {
    "значи|изглежда|мисля|смятам|предполагам|гледам|гледаме",
    "разбира|види се",
    "виж|вижте",
    "иди|отиди|върви|седни|вземи",
    "отива|помага|ходи",
    "трябва",
    "светува|речем",
    "стори XXX се"};
inline constexpr std::array<const char*, 2> F15 = {
    "до|де|й|и`|на|не ме|те|т'е|го|я|'я|ни|н'е|в'и|ви|ги|ми|ти|т'и|му|й|и`|им|се|си",
    "до|де|й|на|не ме|те|т'е|го|я|'я|ни|н'е|в'и|ви|ги|ми|ти|т'и|му|й|и`|им|се|си"};
inline constexpr const char* F16 = "ме|те|т'е|го|я|'я|ни|н'е|в'и|ви|ги|ми|ти|т'и|му|й|и`|им|се|си";
inline constexpr std::array<const char*, 4> F17_K1 = {"ме|т'е|го|я|'я|ги", "нотр|нотър дам", PAT_H,
                                                      "където|каквото|както|квото щеш|искаш"};
inline constexpr std::array<const char*, 4> F17_K2 = {"не щеш ли", "нотр|нотър дам", PAT_H,
                                                      "където|каквото|както|квото щеш|искаш"};
inline constexpr std::array<const char*, 3> F17_K4 = {"не щеш ли", "нотр|нотър дам", PAT_H};
inline constexpr std::array<const char*, 8> F18 = {
    "няма|нямаше|нямало|трябва|трябваше|трябвало се",
    "мислиш|смяташ",
    "повдигна глава",
    "опитваше|обича|намръщи|задоволяваше|предавам|обърна|постара се",
    "успя ме",
    "продължи я",
    "няма нужда",
    "включи осветлението"};
inline constexpr const char* F18_D3 = "се налагаше я";
inline constexpr const char* F20_DA = "да|д'а";
inline constexpr const char* W_LI = "ли";
inline constexpr const char* F21_PI_CHIEN = "пи чиен";
inline constexpr const char* F22 = "още|само миг|секудна";
inline constexpr const char* F23 = "може би";
inline constexpr const char* W_SI = "си";
inline constexpr const char* W_BIL = "Бил";
inline constexpr const char* W_BILI = "Били";
inline constexpr const char* CLITIC = "ми|ти|т'и|й|и`|му|ни|н'и|ви|в'и|им|си|се";
inline constexpr const char* W_SE = "се";
// Per list: determiners; texts risky definite, definite, risky indefinite, indefinite.
inline constexpr const char* PL_DET = "всичките|някакви|някои|онези|ония|тези|тез|тия|няколкото";
inline constexpr std::array<const char*, 2> PL_CLITIC_PREV2_EXCLUDED = {"опитите",
                                                                        "въглени|въглените"};
inline constexpr const char* PL_CLITIC_TARGET_EXCLUDED = "пристъпи към";
inline constexpr const char* PL_VSICHKI = "всички";
inline constexpr std::array<const char*, 4> PL_CLITIC_TEXTS = {
    "СЛЕДВА_СЪЩ-РИСКОВО__adj_pl_chlen_MINUS_", "__adj_pl_chlen_MINUS_",
    "ЧЕК_adj_pl_nechlen_MINUS_СЛЕДВА_СЪЩ-РИСКОВО_", "ЧЕК_adj_pl_nechlen_MINUS_"};
inline constexpr const char* FEM_DET =
    "всяка|всякаква|каква|такава|никаква|никоя|някаква|някоя|онази|оная|тази|тая|половин";
inline constexpr const char* FEM_CLITIC_EXTRA = "класа";
inline constexpr std::array<const char*, 4> FEM_CLITIC_TEXTS = {
    "СЛЕДВА_СЪЩ-РИСКОВО__adj_fem_chlen_MINUS_", "__adj_fem_chlen_MINUS_",
    "ЧЕК_adj_fem_nechlen_MINUS_СЛЕДВА_СЪЩ-РИСКОВО_", "ЧЕК_adj_fem_nechlen_MINUS_"};
inline constexpr const char* FEM_CLITIC_PREV2_EXCLUDED = "кос`ата|косата";
inline constexpr const char* MALE_DET = "всякакъв|такъв|никакъв|никой|някакъв|някой|половин";
inline constexpr const char* MALE_CLITIC_PREV2_EXCLUDED = "опит";
inline constexpr const char* MALE_CLITIC_TARGET_EXCLUDED =
    agreement_words::MASCULINE_TARGET_EXCLUDED;
inline constexpr std::array<const char*, 4> MALE_CLITIC_TEXTS = {
    "СЛЕДВА_СЪЩ-РИСКОВО__adj_male_chlen_MINUS_", "__adj_male_chlen_MINUS_",
    "ЧЕК_adj_male_nechlen_MINUS_СЛЕДВА_СЪЩ-РИСКОВО_", "ЧЕК_adj_male_nechlen_MINUS_"};
inline constexpr const char* NEUT_DET = "всяко|всякакво|такова|никакво|никое|някакво|някое|половин";
inline constexpr std::array<const char*, 4> NEUT_CLITIC_TEXTS = {
    "СЛЕДВА_СЪЩ-РИСКОВО__adj_sreden_chlen_MINUS_", "__adj_sreden_chlen_MINUS_",
    "ЧЕК_adj_sreden_nechlen_MINUS_СЛЕДВА_СЪЩ-РИСКОВО_", "ЧЕК_adj_sreden_nechlen_MINUS_"};

// The Windows-1251 form of one of the texts above, converted at its first use and kept for the
// program's life.
inline const char* phrase_cp(const char* utf8) {
    static std::unordered_map<const char*, std::string> converted;
    auto [it, fresh] = converted.try_emplace(utf8);
    if (fresh) it->second = utf8_to_cp1251(utf8);
    return it->second.c_str();
}

}  // namespace phrase_data
