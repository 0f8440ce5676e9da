// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_log_data.h: the words and lemmas by which the single-word phrase studies choose
// their logs (UTF-8; converted with phrase_data::phrase_cp).
#pragma once
#include <array>

namespace phrase_log_data {

inline constexpr const char* W_LI = "ли";
inline constexpr std::array<const char*, 5> PH_GO = {"ме", "те", "го", "я", "ги"};
inline constexpr std::array<const char*, 6> PH_KOITO = {"който", "която", "което",
                                                        "които", "кой",   "някой"};
inline constexpr std::array<const char*, 5> PH_KOITO_ADVERB = {"който", "която", "което", "които",
                                                               "някой"};
inline constexpr const char* PH_KOI = "кой";
inline constexpr std::array<const char*, 2> PH_SESI = {"се", "си"};
inline constexpr std::array<const char*, 2> PH_TOI = {"той", "тя"};
inline constexpr const char* PH_I = "и";
inline constexpr std::array<const char*, 4> PH_VERB_WORDS = {"няма", "пробуди", "направи",
                                                             "направите"};
// The stressed spellings of PH_VERB_WORDS the verb rule accepts as well.
inline constexpr std::array<const char*, 5> PH_VERB_STRESSED = {"проб`уди", "пробуд`и", "напр`ави",
                                                                "направ`и", "напр`авите"};
inline constexpr const char* PH_IMALI = "имали";
inline constexpr const char* PH_MOGA = "мога";
inline constexpr std::array<const char*, 12> PH_VERB_EXCLUDED = {
    "гой|гои|щя",
    "ся|вий|напреде|сека|бае",
    "ви|в'и|вие|ми|три",
    "значи|изглежда|мисля|смятам|предполагам",
    "кажа",
    "сякаш",
    "иди|отиди|върви|седни|вземи",
    "трябва|отива|помага|ходи",
    "моли|рои|мия|сери|рина|сади|сей|зина|ший|мели|барат|кара|каня|киска|крой|беси|ши|ръби|дой|"
    "попея|сера|пипа|лей|попи|пули|опи|тъни",
    "броди|мета|доуби|сука|рути|муся|гуля|преши|боря|труди|пия|полюшка|калим|зей|барне|изми|гази|"
    "кърши|ших|вей|шари|вирна|тесай",
    "надира|гладиш|смита|скатах|закови|решат|рея|бере|роня|ида|смий|разви|кае|реди|махат|клати|"
    "кима|тачи|вея|трай|грейни|бера|калиш|вари",
    "вая|вай|вали|пи|нари|преда|мети|ду|роди|тамани|ориса|седи|ломи|милва|огрей|фучи|виних|бий|"
    "тули|хили|отри|мени|нарини|перни|дели"};
inline constexpr std::array<const char*, 2> CH_SESI = {"си", "се"};
inline constexpr std::array<const char*, 7> CH_GO = {"ме", "те", "го", "я", "ни", "ги", "ви"};
inline constexpr std::array<const char*, 4> CH_BESHE = {"беше", "бе", "била", "бях"};
inline constexpr const char* CH_I = "и";
inline constexpr std::array<const char*, 6> CH_BESHEI = {"беше", "бе", "била", "бях", "съм", "е"};
inline constexpr const char* CH_SAM = "съм";
inline constexpr const char* CH_TYA = "тя";
inline constexpr const char* CH_KOI = "кой";
inline constexpr const char* CH_KOI_PL = "кои";
inline constexpr std::array<const char*, 3> CH_KOITO = {"който", "която", "което"};
inline constexpr const char* CH_KOITO_PL = "които";
inline constexpr const char* CH_NE = "не";
inline constexpr const char* CH_E = "е";
inline constexpr std::array<const char*, 3> DALI_CLITICS = {"го", "я", "ги"};
inline constexpr std::array<const char*, 7> DALI_DATIVE = {"му", "ми", "ти", "й", "ни", "ви", "им"};
inline constexpr std::array<const char*, 35> DALI_FIRST_LEMMAS = {
    "попитам",     "попитвам",     "питам",       "запитам",    "запитвам",    "разпитам",
    "разпитвам",   "заразпитам",   "заразпитвам", "поразпитам", "поразпитвам", "интересувам",
    "попрегледам", "попреглеждам", "прегледам",   "преглеждам", "поглеждам",   "погледам",
    "погледна",    "проверявам",   "проверя",     "огледам",    "оглеждам",    "претърсвам",
    "претърся",    "дебна",        "наблюдавам",  "вълнувам",   "озадачавам",  "опипвам",
    "пробвам",     "попкачам",     "душа",        "подуша",     "подушвам"};
inline constexpr std::array<const char*, 14> DALI_SECOND_LEMMAS = {
    "попитам",     "попитвам",     "питам",      "запитам",     "запитвам",
    "разпитам",    "разпитвам",    "заразпитам", "заразпитвам", "интересувам",
    "попрегледам", "попреглеждам", "прегледам",  "преглеждам"};
inline constexpr const char* DALI_THIRD_LEMMA = "питам";
inline constexpr const char* DALI_LI = "ли";
inline constexpr const char* CORPUS_LOG_NAME = "_SPELL_LOG_PHRASE_COPRUS%04i.txt";

}  // namespace phrase_log_data
