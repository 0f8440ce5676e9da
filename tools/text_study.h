// SPDX-License-Identifier: GPL-2.0-or-later
// tools/text_study.h: one book of the book runs (translate4): its characters outside Windows-1251
// reported, its text cut into the right-pane token array as a check cuts it (speller's
// TextScanner), and by mode its words, separators and foreign words counted or a plain copy
// written.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/book_files.h"
#include "tools/book_window.h"

// The collector slots of the word-list mode: the separators, the foreign words (UTF-8) and the
// words of the book; and the slot of the 20-slot family that counts the books a word occurs in.
inline constexpr int STUDY_SLOT_SEPARATORS = 7;
inline constexpr int STUDY_SLOT_FOREIGN = 9;
inline constexpr int STUDY_SLOT_BOOK_WORDS = 10;
inline constexpr int STUDY_G3_BOOKS = 1;
// The collector slot of the collocations of two, three and four words.
inline constexpr int STUDY_SLOT_COLLOCATIONS = 8;
// A collocation's words: at least this corpus count, at most this main-list score; its text is
// cut to STUDY_COLLOCATION_MAX bytes.
inline constexpr int STUDY_CORPUS_MIN = 50;
inline constexpr int STUDY_FREQUENCY_MAX = 4'950;
inline constexpr std::size_t STUDY_COLLOCATION_MAX = 1'023;
// The words on each side of a noun-and-comma context.
inline constexpr int STUDY_CONTEXT_WORDS = 6;
// The first foreign characters the report lists.
inline constexpr std::size_t STUDY_FOREIGN_LISTED = 128;
// The plain copy of mode 8 stops after this many words.
inline constexpr int STUDY_COPY_WORDS = 10'001;
// The word of the line that opens the information block of a book file (followed by a separator
// that begins with ">" and a line end).
inline constexpr std::string_view STUDY_INFO_WORD = "I";

// The longest classification name, in UTF-16 characters.
inline constexpr std::size_t STUDY_NAME_MAX = 259;

// The modes of translate4 that do more than tokenize.
enum StudyMode : std::int8_t {
    STUDY_WORD_LISTS = 0,
    STUDY_PAIRS = 1,
    STUDY_TRIPLES = 2,
    STUDY_FOURS = 3,
    STUDY_COPY = 6,
    STUDY_CLASSIFY = 7,
    STUDY_COPY_START = 8,
    STUDY_NOUN_CONTEXTS = 11,
    STUDY_STRESS_LOGS = 12,
};

// Tokenizes one book in place. With the UTF-16 copy (one unit for each byte), each byte whose own
// character differs from its unit is a foreign character: it becomes MISSING_CHAR, and the text
// window's upper label (while the window is shown) shows "ANSI" or "<count> Unicode: <first two>
// <first 1-based offset>", its bottom pane "No Unicode chars" or the count, the first
// STUDY_FOREIGN_LISTED and the offset. The leading blanks are dropped; the tokens go to the
// right-pane array (sen_right) with their offsets in the text as given, unless the mode is 0
// without a copy stream. Mode 0: every word to G and STUDY_SLOT_BOOK_WORDS (emptied first), every
// separator to STUDY_SLOT_SEPARATORS, every word with a foreign character, from the UTF-16 copy in
// UTF-8, to STUDY_SLOT_FOREIGN; then each distinct word of the book once to G3 STUDY_G3_BOOKS; the
// copy stream gets every separator and word. Modes 6 and 8: the file named gl_fn_bulk3_W in the
// working folder gets the separators and words up to the information block (mode 8: at most
// STUDY_COPY_WORDS words); a file that is the book being read (gl_fl_bulk3) is refused with a box.
// Mode 7: the book's words are counted (recognised by the main and stress lists, digits, tags,
// Latin, Russian, hard-sign) and name (when given) receives the book's classification name, or
// stays empty for a book of mostly recognised Bulgarian (study_class_name). Modes 1 to 3: every run
// of 2 to 4 known, middling words without a proper name, a digit or Latin start, not ending in a
// conjunction, preposition or "не", within one sentence and apart only by blanks, line ends and
// commas, goes to STUDY_SLOT_COLLOCATIONS with "_" for each blank and line end. Mode 11: up to the
// information block, each noun whose participle follows after ", " (noun_ANAT_match) has its
// context of STUDY_CONTEXT_WORDS words each side written to "SUB_<book>" and appended to
// "_<noun>.txt",
// "_<noun>_<participle>.txt" and "!<participle>.txt" (names made safe by fix_file_name). Mode
// 12: the stress-concordance logs (get_stress_from_conc_LOG). Other modes only tokenize. The
// character tables are as before afterwards. A soft hyphen shows one warning box per call; a full
// array refuses the rest of the book with one box.
void translate4(std::string& text, const std::u16string* wide, std::int8_t mode,
                const book_window& view, std::FILE* copy = nullptr, std::u16string* name = nullptr);

// What the classification counts of a book.
struct study_counts {
    int counted = 0;
    int digits = 0;
    int tags = 0;
    int latin = 0;
    int russian = 0;
    int hard_sign = 0;
    int recognised = 0;
    bool container = false;
};

// The classification name of a book of these counts (gl_fn_bulk3_W its file name): "CONTAINER_"
// for a container; empty for mostly recognised Bulgarian; else the share of Russian words
// ("RU..."), of hard signs ("Ъ..."), "_IGNORE_", "_IGNORE_MIX_" or none, then the counts and the
// file name; at most STUDY_NAME_MAX characters. Empty when nothing but digits and tags was counted.
std::u16string study_class_name(const study_counts& c);

// ---- state (defined in tools/state.cpp) ----

// The maintainer's statistics log of the classification (the book ids of containers); nothing
// opens it.
extern std::FILE* gl_fl_stat_misc;
