// SPDX-License-Identifier: GPL-2.0-or-later
// speech/letters.cpp: a token spelled with the recorded names of letters, digits and signs, and a
// Latin word read with the Bulgarian voice.
#include <array>
#include <string>
#include <vector>

#include "corpus/bulgarian_search.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/transcription.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/cp_literal.h"
#include "speech/pieces.h"
#include "stress/word/latin_spelling.h"

namespace {

// Silence units after each spelled character.
constexpr unsigned LETTER_PAUSE_UNITS = 4;
// A translation read for a possessive is cut to this many characters.
constexpr std::size_t POSSESSIVE_TRANSLATION_MAX = 63;
// A text of this byte alone is read as "и" by read_letter_by_letter; inside a longer text the byte
// goes through the spelling table like any other and gives "1ъ".
constexpr char DEL_BYTE = '\x7F';
// A key of the spelling table read without fallbacks (the "и" of the semicolon).
constexpr char NO_SEARCH = '!';

// One row serves every character it lists, mostly the two cases of a letter. Both members are
// UTF-8 literals and are converted only in spelling_table, so a character added here must exist in
// Windows-1251.
struct SpelledChar {
    const char* characters;         // UTF-8: every character read this way
    std::vector<const char*> keys;  // UTF-8: the keys read, in order
};

// The spelling table: the characters and the keys of their names.
const std::vector<SpelledChar>& spelling_rows() {
    // Cyrillic and Latin letters that look alike have separate rows: Cyrillic "а" gives "3а",
    // Latin "a" gives "3ей". Take care which script is typed when editing, because a character
    // listed twice silently keeps the keys of the later row.
    static const std::vector<SpelledChar> rows = {
        {"аА", {"3а"}},
        {"бБ", {"3бъ"}},
        {"вВ", {"3въ"}},
        {"гГ", {"3гъ"}},
        {"дД", {"3дъ"}},
        {"жЖ", {"3жъ"}},
        {"зЗ", {"3зъ"}},
        {"кК", {"3къ"}},
        {"лЛ", {"3лъ"}},
        {"мМ", {"3мъ"}},
        {"нН", {"3нъ"}},
        {"пП", {"3пъ"}},
        {"рР", {"3ръ"}},
        {"сС", {"3съ"}},
        {"тТ", {"3тъ"}},
        {"фФ", {"3фъ"}},
        {"хХ", {"3хъ"}},
        {"цЦ", {"3цъ"}},
        {"чЧ", {"3чъ"}},
        {"шШ", {"3шъ"}},
        {"щЩ", {"3щъ"}},
        {"еЕ", {"3е"}},
        {"иИ", {"3и"}},
        {"оО", {"3о"}},
        {"уУ", {"3у"}},
        {"ъЪ", {"3ъ"}},
        {"юЮ", {"3ю"}},
        {"яЯ", {"3я"}},
        {"йЙ", {"1и", "кратко"}},
        {"ьЬ", {"1ер", "малък"}},
        {"эЭ", {"3е"}},
        {"ыЫ", {"3ъй"}},
        {"ёЁ", {"3йо"}},
        {"ЂђЏџ", {"3джъ"}},
        {"Ѓѓ", {"3ждъ"}},
        {"Ўў", {"3у"}},
        {"Ґґ", {"3гъ"}},
        {"Єє", {"3йе"}},
        {"Її", {"3ий"}},
        {"Іі", {"3и"}},
        {"Јј", {"3йъ"}},
        {"Ћћ", {"3чъ"}},
        {"Љљ", {"3лйъ"}},
        {"Њњ", {"3нйъ"}},
        {"Ќќ", {"3кйъ"}},
        {"Ѕѕ", {"3дзъ"}},
        {"aA", {"3ей"}},
        {"bB", {"3би"}},
        {"cC", {"3си"}},
        {"dD", {"3ди"}},
        {"eE", {"3и"}},
        {"fF", {"3еф"}},
        {"gG", {"3джи"}},
        {"hH", {"3ейч"}},
        {"iI", {"3ай"}},
        {"jJ", {"3джей"}},
        {"kK", {"3кей"}},
        {"lL", {"3ел"}},
        {"mM", {"3ем"}},
        {"nN", {"3ен"}},
        {"oO", {"3оу"}},
        {"pP", {"3пи"}},
        {"qQ", {"3кю"}},
        {"rR", {"3ар"}},
        {"sS", {"3ес"}},
        {"tT", {"3ти"}},
        {"uU", {"3ю"}},
        {"vV", {"3ви"}},
        {"wW", {"дабъл", "3ю"}},
        {"xX", {"3екс"}},
        {"yY", {"3уай"}},
        {"zZ", {"3зет"}},
        {"0", {"нула"}},
        {"1", {"едно"}},
        {"2", {"две"}},
        {"3", {"три"}},
        {"4", {"четири"}},
        {"5", {"пет"}},
        {"6", {"шест"}},
        {"7", {"седем"}},
        {"8", {"осем"}},
        {"9", {"девет"}},
        {"-", {"тире"}},
        {".", {"точка"}},
        {",", {"запетайка"}},
        {":", {"двоеточие"}},
        {";", {"точка", "!и", "запетая"}},
        {"@", {"маймунско", "3а"}},
        {"/", {"наклонена", "черта"}},
        {"\\", {"обратна", "наклонена", "черта"}},
        {"‚„‘“”", {"кавичка"}},
        {"'’", {"апостроф"}},
        {"`", {"ударение"}},
        {"\x7F", {"1ъ"}},
        {"#", {"диез"}},
        {"%", {"процент"}},
        {"$", {"долар"}},
        {"|", {"отвесна", "черта"}},
        {"^", {"карета"}},
        {"&", {"амперсанд"}},
    };
    return rows;
}

// The keys of every byte, in Windows-1251; none for a byte without a name.
const std::array<std::vector<std::string>, 256>& spelling_table() {
    // Built once, on the first call. Later calls return the same object, so the reference
    // spell_one takes into it stays valid.
    static const std::array<std::vector<std::string>, 256> table = [] {
        std::array<std::vector<std::string>, 256> t;
        for (const SpelledChar& row : spelling_rows()) {
            std::vector<std::string> keys;
            for (const char* k : row.keys) keys.push_back(utf8_to_cp1251(k));
            // The cast keeps the index in 0 to 255. Where char is signed, Cyrillic "а" (byte 0xE0)
            // would otherwise index at -32 instead of 224.
            for (const char c : utf8_to_cp1251(row.characters))
                t[static_cast<unsigned char>(c)] = keys;
        }
        return t;
    }();
    return table;
}

// The log is optional: with a null file the line is dropped.
void letters_log(std::FILE* log, std::string_view line) {
    if (log != nullptr) std::fwrite(line.data(), 1, line.size(), log);
}

// Reads one character through its keys in table order and adds no pause itself; the caller puts
// one after the whole character, so the two keys of "й" are followed by a single pause.
void spell_one(char c, std::FILE* missing) {
    const std::vector<std::string>& keys = spelling_table()[static_cast<unsigned char>(c)];
    // A byte without a row, a blank or "(" for example, is not skipped: "чук" is read in its place
    // and the byte is logged, so the listener hears that something stood there.
    if (keys.empty()) {
        read_8(cp1251("чук").view(), 1, missing);
        letters_log(missing, "Missing char: |" + std::string(1, c) + "|\r\n");
        return;
    }
    // The marker is cut off before reading. For ";" the calls are read_8 with "точка",
    // read_8_no_search with "и", then read_8 with "запетая".
    for (const std::string& key : keys) {
        if (key[0] == NO_SEARCH)
            read_8_no_search(std::string_view(key).substr(1), 1);
        else
            read_8(key, 1, missing);
    }
}

// The Bulgarian possessive ending after a spelling: "из" after с or з, else "с".
void add_possessive(std::string& spelling) {
    // Lower-casing makes a final capital count too: "Макс" becomes "Максиз", while "Том" becomes
    // "Томс". An empty spelling has no last letter and gets the plain "с".
    const char last = spelling.empty() ? '\0' : lower_char(spelling.back());
    const bool sibilant = last == cp1251("с").text[0] || last == cp1251("з").text[0];
    spelling += sibilant ? cp1251("из").c_str() : cp1251("с").c_str();
}

}  // namespace

// Returns 1 once the text has been spelled, and -1 with nothing read when it is empty or the chain
// step is not entered.
int read_letter_by_letter(std::string_view text, std::FILE* missing) {
    if (text.empty()) {
        if (maintainer_mode()) oops_box(nullptr, u"Empty string for read_letter_by_letter");
        return -1;
    }
    // The step is a named local so that it lives until the function returns, around all the read_8
    // calls below; a temporary would end at once.
    const ReadChainStep step("L", text, missing);
    if (!step.entered()) return -1;
    if (text.size() == 1 && text[0] == DEL_BYTE) {
        read_8(cp1251("и").view(), 1, missing);
        return 1;
    }
    // The pause follows the last character as well, so "аб" is "3а", 4 units, "3бъ", 4 units.
    for (const char c : text) {
        spell_one(c, missing);
        read_8_silence(LETTER_PAUSE_UNITS);
    }
    return 1;
}

// Three sources are tried in turn: the word's transcription turned into Bulgarian letters, its
// Bulgarian equivalent from first_bg_word_from_c, and a spelling worked out from the Latin letters
// alone. The first that answers is read and 1 is returned; -1 means that none did and nothing was
// read.
int read_latin(std::string_view word, std::FILE* missing) {
    std::string base(word);
    bool possessive = false;
    // More than three characters leaves at least two before the ending: "Tom's" is looked up as
    // "Tom", but "a's" stays whole. The mark may be the plain apostrophe or byte 0x92, the curly
    // one in Windows-1251, and the "s" may be a capital.
    if (base.size() > 3) {
        const char s = lower_char(base.back());
        const char mark = base[base.size() - 2];
        if (s == 's' && (mark == '\'' || mark == '\x92')) {
            possessive = true;
            base.resize(base.size() - 2);
        }
    }
    std::string spelling;
    std::string transcription;
    if (GetTranscriptionFirstOnly(base, transcription) == 1) {
        transcription_to_bg_translit(transcription, spelling);
        if (possessive) add_possessive(spelling);
        if (spelling.empty()) oops_box(nullptr, u"Missing translit! " + cp1251_to_utf16(base));
        read_8(spelling, 1, missing);
        return 1;
    }
    if (const arl_rec* name = first_bg_word_from_c(base); name != nullptr) {
        // The value is copied into the local string, so cutting it and adding the ending leave the
        // record untouched.
        spelling = name->value;
        if (possessive) {
            // The min keeps resize from lengthening a short value with null characters. Cutting
            // comes before the ending so that the ending survives; the result is at most 65
            // characters.
            spelling.resize(std::min(spelling.size(), POSSESSIVE_TRANSLATION_MAX));
            add_possessive(spelling);
        }
        read_8(spelling, 1, missing);
        return 1;
    }
    if (latin_to_bg_translit(base, spelling) != 1) return -1;
    read_8(spelling, 1, missing);
    return 1;
}
