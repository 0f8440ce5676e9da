// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/agreement_words.h: the words of the adjective-noun agreement rules, which both the
// stressed text's count-agreement rule and the maintainer's phrase study read: iz2/iz3 patterns
// in UTF-8, "|" between the alternatives of one position; lists are tried one pattern at a time.
#pragma once
#include <array>

namespace agreement_words {

// The determiners before a noun of each number and gender.
inline constexpr const char* PLURAL_DETERMINERS =
    "безброй|всички|всичките|всякакви|какви|такива|никакви|някакви|някои|онези|ония|тези|тез|тия|"
    "множество";
inline constexpr const char* FEMININE_DETERMINERS =
    "всяка|всякаква|каква|такава|никаква|никоя|някаква|някоя|онази|оная|тази|тая|половин";
inline constexpr const char* MASCULINE_DETERMINERS =
    "всякакъв|такъв|никакъв|никой|някакъв|някой|половин";
inline constexpr const char* NEUTER_DETERMINERS =
    "всяко|всякакво|такова|никакво|никое|някакво|някое|половин";
inline constexpr const char* SOME = "няколко|няколкото";
inline constexpr const char* COUNTLESS = "безброй";

// Plurals that after "няколко" are as often a noun of another stress ("няколко опити").
inline constexpr std::array<const char*, 3> AFTER_SOME_UNDECIDED = {
    "барабани|възгласи|въртели|гости|заговори|заеми|замисли|заслони|затвори|зъби|изрази|клони|"
    "корени|методи|накити|наклони|опити|отвори|отговори|отдели|отстъпи",
    "поводи|поздрави|поклони|полети|помисли|потопи|походи|приеми|прилепи|пристъпи|разговори|"
    "раздели|размери|размисли|разтвори|спомени|събори",
    "удари|ужаси|укори|уреди|устреми|чували"};

// What the word before, the word itself and the word after may not be for each rule.
inline constexpr std::array<const char*, 4> PLURAL_BEFORE_EXCLUDED = {
    "опити|опитите", "въглени|въглените", "физически усети", "устни"};
inline constexpr std::array<const char*, 7> PLURAL_TARGET_EXCLUDED = {
    "пари",
    "манта",
    "главни|казани|ръжени|тъкани|тюлени|яки",
    "канели|носила|обнови|подслади|предусети|хвали|шири",
    "пили",
    "права",
    "пристъпи към"};
inline constexpr const char* PLURAL_NEXT_EXCLUDED = "струи";
inline constexpr std::array<const char*, 2> FEMININE_BEFORE_EXCLUDED = {
    "кос`а|кос`ата|коса|косата|срещна", "опита"};
inline constexpr const char* FEMININE_NEXT_EXCLUDED = "класа|струя|миля";
inline constexpr const char* MASCULINE_BEFORE_EXCLUDED = "опит";
inline constexpr const char* MASCULINE_TARGET_EXCLUDED = "имам|казах|чуваш";

}  // namespace agreement_words
