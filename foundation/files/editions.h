// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/editions.h: the editions of the program, their window titles and version texts.
#pragma once
#include <array>
#include <string>
#include <string_view>

// The editions in the order the single-instance test names them.
enum class Edition {
    dictionary,           // the main window
    english,              // the English-language edition
    spell_checker,        // the text window
    machine_translation,  // the machine-translation window
    context_viewer,
    corpus,
    vocabulary_test,
};
inline constexpr std::size_t EDITION_COUNT = 7;

// An edition's title text (a blank, the product name and the edition's name) and its version
// text; the spell checker's version text is kiv_versionS.
struct edition_text {
    std::u16string_view title;
    std::string_view version;
};

// Every edition's texts, by Edition. Each title is the same wherever it is used: the
// single-instance lock is named after it.
inline constexpr std::array<edition_text, EDITION_COUNT> EDITION_TEXTS = {{
    {u" Slovo Dictionary", "4.88"},
    // Its version text begins with a blank: the title joins the two without one.
    {u" Slovo English", " revision 15"},
    {u" Slovo Spell", ""},
    {u" Slovo Translator", "0.47"},
    {u" Slovo Context", "0.47"},
    {u" Slovo Corpus", "1.02"},
    {u" Slovo English Test", "1.02"},
}};

// The spell checker's version text as the program stores it, packed with the word-list code
// (malloc_de2 unpacks it to "1.0").
inline constexpr std::string_view KIV_VERSION_S_PACKED = "\xB0\xD8\x68";

// The texts of one edition.
constexpr const edition_text& edition_texts(Edition e) {
    return EDITION_TEXTS[static_cast<std::size_t>(e)];
}

// The version texts of the dictionary and the English-language edition.
inline constexpr std::string_view kiv_version = edition_texts(Edition::dictionary).version;
inline constexpr std::string_view kiv_versionAl = edition_texts(Edition::english).version;

// ---- state (defined in foundation/files/state.cpp) ----

// The spell checker's version text (Windows-1251), unpacked by start-up; empty before.
extern std::string kiv_versionS;
