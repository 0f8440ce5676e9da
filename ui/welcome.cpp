// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/welcome.h"

#include "foundation/base/encoding.h"
#include "foundation/files/editions.h"
#include "session/startup.h"

namespace {

// Builds the first-run greeting box. welcome_for checks the three edition flags in a fixed order
// and pairs the chosen edition's window caption with a text that text_of joins from a shared
// opening, a version string and that edition's body. Version strings are held in Windows-1251 and
// converted to UTF-16 on the way. Nothing is displayed here: the caller gets the finished box, and
// its text_window flag tells which window to empty and use as owner.
constexpr std::u16string_view YOU_START = u"Вие стартирате версия";

// Each body starts in mid-sentence with a lower-case word, because text_of puts the opening words
// and the version in front of it. A reworded body must still read on from "Вие стартирате версия
// <version>".
constexpr std::u16string_view CORPUS_BODY =
    u"на корпусния инструмент за пръв път."
    u"\r\n\r\nПуснете английски файл и файл с българския му превод в съответните панели.\r\n"
    u"Кликнете в английския текст, за да откриете превода в българския.\r\n\r\n";

constexpr std::u16string_view TRANSLATOR_BODY =
    u"на машинния преводач за първи път."
    u"\r\n\r\nАнглийски текст може да преведете на български по три начина:\r\n\r\n"
    u"1. Пишете текста в десния горен панел на основния прозорец. Преводът се появява в отделен "
    u"прозорец.\r\n2. Копирайте английски текст в клипборда.\r\n"
    u"3. С мишката влачете и пуснете (Drag and Drop) в десния панел английски текстов файл, който "
    u"ще превеждате.\r\nТова може да бъде обикновен ANSI файл, както и UTF-8 файл.\r\n\r\n";

constexpr std::u16string_view SPELL_CHECKER_BODY =
    u"на правописния коректор за първи път."
    u"\r\nТекст може да проверите за правописни грешки по три начина:\r\n\r\n"
    u"1. Пишете текста директно в десния панел. Грешните думи се оцветяват в червено.\r\n"
    u"2. Копирайте текст в клипборда. Текстът се появява в десния панел, като грешните думи са "
    u"оцветени.\r\n"
    u"3. С мишката влачете и пуснете (Drag and Drop) в десния панел текстов файл, който ще "
    u"коригирате. Файлът може да бъде ANSI или UTF-8.\n\r\n"
    u"След секунди в левия панел ще се появи сортиран списък с непознатите и рисковите думи и до "
    u"всяка дума число, показващо броя на срещанията.\n"
    u"Кликнете в левия панел върху дума от списъка, за да скролирате текста в десния панел до "
    u"думата. Всяко следващо кликване скролира до следващото срещане на думата.\n\r\n"
    u"Корекция правите чрез кликване върху едно от предложенията до непознатата дума. Всяко "
    u"следващо кликване върху същото или друго предложение коригира следващото срещане на "
    u"думата.\n"
    u"Ако за някоя дума няма предложение (no suggestions), текста коригирате ръчно в десния "
    u"панел.\r\n\r\n"
    u"След като редактирате текста, може да го запишете чрез менюто \"Файл\" или чрез десния "
    u"клавиш на мишката и меню \"Save all as...\".\n";

constexpr std::u16string_view DICTIONARY_BODY =
    u"на речника за първи път.\r\n\r\n"
    u"Пишете английски думи в полето вдясно от бутона \"clr\" и преводът ще се показва "
    u"автоматично.\r\n"
    u"Копирана дума в клипборда, например от уебсайт, също се превежда автоматично, включително\r\n"
    u"като ToolTip балонче в долния десен ъгъл (скрива се автоматично след десет секунди).\r\n\r\n"
    u"Ако не виждате българските букви в превода отидете в:\r\n"
    u"\"Control Panel\" -> \"Regional and Language Options\" -> таб \"Advanced\" ->\r\n"
    u"от списъка \"Select a language to match the language version...\" изберете "
    u"\"Bulgarian\".\r\n\r\n"
    u"За да виждате всички букви в ToolTip превода (а не квадратчета) отидете в:\r\n"
    u"\"Control Panel\" -> \"Display\" -> таб \"Appearance\" -> бутон \"Advanced\" -> от списъка "
    u"\"Item\" изберете \"ToolTip\"\r\n"
    u"и от списъка \"Font\" изберете \"Microsoft Sans Serif\".\r\n\r\n"
    u"За повече съвети прочетете файла \"readme.txt\" или използвайте \"Help\" от главното "
    u"меню.\r\n\r\n";

// Formatted as "%s %s %s", at most 2,048 characters.
std::u16string text_of(std::u16string_view version, std::u16string_view body) {
    // Counted in UTF-16 units over the joined string, so an overlong text loses the end of its
    // body while the opening and version stay. A shorter text passes through substr whole.
    constexpr std::size_t MAX = 2048;
    return (std::u16string(YOU_START) + u" " + std::u16string(version) + u" " +
            std::u16string(body))
        .substr(0, MAX);
}

// The edition table keeps the version as Windows-1251 bytes. Joining them unconverted to the
// UTF-16 bodies would garble any Cyrillic letter.
std::u16string version_of(Edition e) { return cp1251_to_utf16(edition_texts(e).version); }

}  // namespace

// The flags are tested from corpus down to spell checker, so when several are on the earliest
// decides: corpus and spell_checker both true give the corpus box. The order matters because these
// editions can be switched on together.
welcome_box welcome_for(bool corpus, bool machine_translation, bool spell_checker) {
    if (corpus) return {true, KIVtitleCorpus, text_of(version_of(Edition::corpus), CORPUS_BODY)};
    if (machine_translation)
        return {true, KIVtitleM,
                text_of(version_of(Edition::machine_translation), TRANSLATOR_BODY)};
    // The spell checker's version comes from kiv_versionS, which create_text_window also puts in
    // the text window's title, while the other three boxes read theirs from the edition table.
    if (spell_checker)
        return {true, KIVtitleS, text_of(cp1251_to_utf16(kiv_versionS), SPELL_CHECKER_BODY)};
    // Reached with all three flags false. The false in the first field sends the box to the main
    // window, so the caller empties the lookup box and leaves the text window alone.
    return {false, KIVtitle, text_of(version_of(Edition::dictionary), DICTIONARY_BODY)};
}
