// SPDX-License-Identifier: GPL-2.0-or-later
// The option copies and the run-state start values: the tables row by row as documented, and what a
// start folder's settings make of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/settings.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "morphology/paradigms.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/temp_folder.h"
#include "session/option_copies.h"
#include "session/state.h"
#include "session/work_buffer.h"

namespace {

// Checks the globals that start-up fills from the options, and those it sets to fixed values. Two
// constant tables state what is expected; the first tests compare them row by row with
// option_copies() and start_values(), so the order of rows counts as well as their content. The
// other tests write a settings file into a temporary folder, run init_settings() and then
// copy_option_globals(), and read the globals themselves. That second half is needed because a
// table row can carry the right name and width while the value that reaches the global is wrong.
struct documented_copy {
    // Used as an index into option_table(). Numbers need not rise from row to row, and 62 and 173
    // each stand twice, because those options have a second copy whose name ends in _save.
    int option;
    std::string_view key;
    // Kept as text because option_def holds its default as text too; the comparison is of
    // characters, so "08" would not match "8".
    std::string_view default_text;
    std::string_view copy;
    // Either 8 or 32. An 8-bit copy cannot hold a default such as 4996 or 8000, so those rows need
    // 32.
    int width;
};

// The copies as documented, in the order start-up makes them: option number, key, built-in
// default, copy, width in bits.
constexpr documented_copy DOCUMENTED_COPIES[] = {
    {1, "ENGLISH_VERSION", "0", "gl_ENGLISH_VERSION", 8},
    {32, "SPELL_UPPERCASE", "1", "gl_SPELL_UPPERCASE", 8},
    {33, "PARSE_LATIN_WORDS", "1", "gl_PARSE_LATIN_WORDS", 8},
    {34, "PRINT_ALL_LATIN", "0", "gl_PRINT_ALL_LATIN", 8},
    {35, "COLOR_COLLOCATIONS", "0", "gl_COLOR_COLLOCATIONS", 8},
    {36, "COLOR_COLLOCATIONS_UP_TO_LEN_4", "1", "gl_COLOR_COLLOCATIONS_UP_TO_LEN_4", 8},
    {37, "COLOR_MISSING", "0", "gl_COLOR_MISSING", 8},
    {38, "COLOR_HARD", "0", "gl_COLOR_HARD", 8},
    {39, "STRESS_MODE", "0", "gl_STRESS_MODE", 8},
    {53, "AUTO_CLIPBOARD_DISABLE", "1", "gl_AUTO_CLIPBOARD_DISABLE", 8},
    {54, "COLOR_RARE", "0", "gl_COLOR_RARE", 8},
    {55, "RANK_RARE", "4996", "gl_RANK_RARE", 32},
    {174, "TEXT_COLORING", "1", "gl_TEXT_COLORING", 8},
    {24, "TRANSLATE_CLIPBOARD", "1", "gl_TRANSLATE_CLIPBOARD", 8},
    {25, "REAL_TIME", "1", "gl_REAL_TIME", 8},
    {26, "TRANSLATE_IN_TRAY_BALLOON", "1", "gl_TRANSLATE_IN_TRAY_BALLOON", 8},
    {185, "PRINT_RANK_IN_ONELINE", "1", "gl_PRINT_RANK_IN_ONELINE", 8},
    {31, "PRINT_FILTERED", "1", "gl_PRINT_FILTERED", 8},
    {56, "AUTO_SPELL", "0", "gl_AUTO_SPELL", 8},
    {57, "AUTO_OCR", "0", "gl_AUTO_OCR", 8},
    {58, "REPEATED_PARTS", "0", "gl_REPEATED_PARTS", 8},
    {59, "REPEATED_CHECK_EACH", "50", "gl_REPEATED_CHECK_EACH", 8},
    {60, "REPEATED_LONGER_THAN", "9", "gl_REPEATED_LONGER_THAN", 8},
    {61, "LOOSE_SPLIT", "0", "gl_LOOSE_SPLIT", 8},
    {62, "CHECK_PUNCTUATION", "1", "gl_CHECK_PUNCTUATION", 8},
    {62, "CHECK_PUNCTUATION", "1", "gl_CHECK_PUNCTUATION_save", 8},
    {63, "MEZHDUDUMIE_LIST", "0", "gl_MEZHDUDUMIE_LIST", 8},
    {64, "MEZHDUDUMIE_ERRORS_ONLY", "0", "gl_MEZHDUDUMIE_ERRORS_ONLY", 8},
    {65, "FIND_SHT_SH", "1", "gl_FIND_SHT_SH", 8},
    {66, "FIND_SH_SHT", "0", "gl_FIND_SH_SHT", 8},
    {67, "FIND_PO_NAI", "1", "gl_FIND_PO_NAI", 8},
    {68, "FIND_COMMA", "1", "gl_FIND_COMMA", 8},
    {69, "FIND_TWO_LETTERS", "0", "gl_FIND_TWO_LETTERS", 8},
    {70, "FIND_NO_STOP", "1", "gl_FIND_NO_STOP", 8},
    {71, "FIND_TWO_NOUNS", "1", "gl_FIND_TWO_NOUNS", 8},
    {72, "FIND_CONCORD", "1", "gl_FIND_CONCORD", 8},
    {73, "FIND_ARTICLES", "1", "gl_FIND_ARTICLES", 8},
    {74, "FONT_SIZE", "8", "gl_FONT_SIZE", 8},
    {75, "FONT_SIZE_LEFT", "10", "gl_FONT_SIZE_LEFT", 8},
    {76, "FONT_SIZE_RIGHT", "14", "gl_FONT_SIZE_RIGHT", 8},
    {77, "FONT_SIZE_BOT", "10", "gl_FONT_SIZE_BOT", 8},
    {78, "FONT_SIZE_INFO_TOP", "10", "gl_FONT_SIZE_INFO_TOP", 8},
    {79, "FONT_SIZE_INFO_BOT", "10", "gl_FONT_SIZE_INFO_BOT", 8},
    {86, "LAZY_MODE", "0", "gl_LAZY_MODE", 8},
    {87, "NOVEL_MODE", "0", "gl_NOVEL_MODE", 8},
    {88, "PRINT_UNKNOWN_ALPHABETICALLY", "0", "gl_PRINT_UNKNOWN_ALPHABETICALLY", 8},
    {40, "AUTO_STRESS", "0", "gl_AUTO_STRESS", 8},
    {41, "AUTO_STRESS_AGGRESSIVE", "1", "gl_AUTO_STRESS_AGGRESSIVE", 8},
    {42, "AUTO_PHRASING", "1", "gl_AUTO_PHRASING", 8},
    {43, "UNKNOWN_STRESS_LIST", "1", "gl_UNKNOWN_STRESS_LIST", 8},
    {44, "SKIP_STRESSED", "1", "gl_SKIP_STRESSED", 8},
    {45, "STRESS_SILENT", "0", "gl_STRESS_SILENT", 8},
    {46, "OLD_GERG", "1", "gl_OLD_GERG", 8},
    {47, "SKIP_LOG", "0", "gl_SKIP_LOG", 8},
    {48, "PRINT_MISSING_STRESS_ALPHABETICALLY", "1", "gl_PRINT_MISSING_STRESS_ALPHABETICALLY", 8},
    {49, "PRINT_MISSING_STRESS_BY_COUNT", "0", "gl_PRINT_MISSING_STRESS_BY_COUNT", 8},
    {50, "PRINT_MISSING_STRESS_CASE", "0", "gl_PRINT_MISSING_STRESS_CASE", 8},
    {51, "STRESS_COLORING", "0", "gl_STRESS_COLORING", 8},
    {52, "STRESS_COLORING_CONCAT", "1", "gl_STRESS_COLORING_CONCAT", 8},
    {89, "BG_CORPUS", "1", "gl_BG_CORPUS", 8},
    {90, "MISSING_LIST_IS_NOT_NUMBERED", "0", "gl_MISSING_LIST_IS_NOT_NUMBERED", 8},
    {91, "TREAT_AS_UNKNOWN", "0", "gl_TREAT_AS_UNKNOWN", 8},
    {92, "TREAT_AS_UNKNOWN_CASE", "0", "gl_TREAT_AS_UNKNOWN_CASE", 8},
    {93, "ALLWAYS_SUGGEST", "0", "gl_ALLWAYS_SUGGEST", 8},
    {94, "COLOR_STRESSED_VOWELS", "0", "gl_COLOR_STRESSED_VOWELS", 8},
    {95, "DO_NOT_SHOW_RISKY_BG_WORDS", "0", "gl_DO_NOT_SHOW_RISKY_BG_WORDS", 8},
    {96, "SHOW_SUGGESTIONS_FROM_TEXT", "1", "gl_SHOW_SUGGESTIONS_FROM_TEXT", 8},
    {97, "TALKING_MODE", "0", "gl_TALKING_MODE", 8},
    {115, "AUDIO_BG_TO_EN", "0", "gl_AUDIO_BG_TO_EN", 8},
    {116, "AUDIO_BG_AFTER_EN", "0", "gl_AUDIO_BG_AFTER_EN", 8},
    {124, "SHOW_MESSAGES", "1", "gl_SHOW_MESSAGES", 8},
    {172, "SPELL_CHECKER_LOG", "0", "gl_SPELL_CHECKER_LOG", 8},
    {173, "PRINT_DOWN", "1", "gl_PRINT_DOWN", 8},
    {173, "PRINT_DOWN", "1", "gl_PRINT_DOWN_save", 8},
    {125, "MACHINE_TRANSLATION", "0", "gl_MACHINE_TRANSLATION", 8},
    {127, "CORPUS_TRANSLATION", "0", "gl_CORPUS_TRANSLATION", 8},
    {128, "ENGLISH_TEST", "0", "gl_ENGLISH_TEST", 8},
    {169, "SHOW_INFO", "0", "gl_SHOW_INFO", 8},
    {126, "SHOW_CONTEXT", "0", "gl_SHOW_CONTEXT", 8},
    {117, "AUDIO_MAKE_LONG", "0", "gl_AUDIO_MAKE_LONG", 8},
    {118, "AUDIO_OGG_INDEX", "0", "gl_AUDIO_OGG_INDEX", 8},
    {119, "AUDIO_OGG_INDEX_END", "0", "gl_AUDIO_OGG_INDEX_END", 8},
    {120, "AUDIO_OGG_CLEAN", "0", "gl_AUDIO_OGG_CLEAN", 8},
    {121, "AUDIO_OGG_WORD_ONLY", "1", "gl_AUDIO_OGG_WORD_ONLY", 8},
    {122, "AUDIO_OGG_NO_BG", "0", "gl_AUDIO_OGG_NO_BG", 8},
    {123, "AUDIO_DIGITS_ONLY", "1", "gl_AUDIO_DIGITS_ONLY", 8},
    {98, "ENGLIST_ALL", "0", "gl_ENGLIST_ALL", 8},
    {99, "ENGLIST_CASE", "0", "gl_ENGLIST_CASE", 8},
    {100, "ENGLIST_ALPHABETICALLY", "0", "gl_ENGLIST_ALPHABETICALLY", 8},
    {101, "ENGLIST_UPPERCASE", "1", "gl_ENGLIST_UPPERCASE", 8},
    {102, "ENGLIST_ALLWAYS_SUGGEST", "0", "gl_ENGLIST_ALLWAYS_SUGGEST", 8},
    {104, "ENGLIST_MISSING_MACHINE", "0", "gl_ENGLIST_MISSING_MACHINE", 8},
    {105, "ENGLIST_MISSING_RANK", "0", "gl_ENGLIST_MISSING_RANK", 8},
    {106, "ENGLIST_MISSING_RANK2", "0", "gl_ENGLIST_MISSING_RANK2", 8},
    {107, "ENGLIST_HARD", "0", "gl_ENGLIST_HARD", 8},
    {108, "ENGLIST_COPRUS_70000", "0", "gl_ENGLIST_COPRUS_70000", 8},
    {109, "ENGLIST_SKIP_APOS1", "1", "gl_ENGLIST_SKIP_APOS1", 8},
    {110, "ENGLIST_SKIP_APOS2", "0", "gl_ENGLIST_SKIP_APOS2", 8},
    {111, "ENGLIST_VERTICAL", "0", "gl_ENGLIST_VERTICAL", 8},
    {112, "ENGLIST_SHORT_BG", "0", "gl_ENGLIST_SHORT_BG", 8},
    {113, "ENGLIST_NO_BG", "0", "gl_ENGLIST_NO_BG", 8},
    {114, "ENGLIST_GENARATE_FILE", "0", "gl_ENGLIST_GENARATE_FILE", 8},
    {103, "ENGLIST_UNGROUPED", "0", "gl_ENGLIST_UNGROUPED", 8},
    {29, "MAX_DEFINITION_LENGTH", "8000", "gl_MAX_DEFINITION_LENGTH", 32},
    {30, "RANK_FILTER", "2", "gl_RANK_FILTER", 32},
    {171, "SHOW_PARALLEL_TRANSLATION", "0", "gl_SHOW_PARALLEL_TRANSLATION", 8},
    {152, "SEARCH_IN_BULK_EN", "1", "gl_SEARCH_IN_BULK_EN", 8},
    {153, "PRINT_C_SYNSETS", "1", "gl_PRINT_C_SYNSETS", 8},
    {154, "PRINT_ALL_EN_FORMS", "1", "gl_PRINT_ALL_EN_FORMS", 8},
    {155, "SEARCH_IN_BULK_BG", "0", "gl_SEARCH_IN_BULK_BG", 8},
    {156, "SEARCH_IN_BULK_BG_SINGLE", "0", "gl_SEARCH_IN_BULK_BG_SINGLE", 8},
    {157, "SEARCH_IN_BULK_FORCED", "0", "gl_SEARCH_IN_BULK_FORCED", 8},
    {158, "SEARCH_IN_C_PART", "0", "gl_SEARCH_IN_C_PART", 8},
    {159, "SEARCH_IN_C_WORD", "0", "gl_SEARCH_IN_C_WORD", 8},
    {160, "SEARCH_IN_C_LEMMA", "0", "gl_SEARCH_IN_C_LEMMA", 8},
    {161, "SEARCH_ENG_IN_UNSORTED", "1", "gl_SEARCH_ENG_IN_UNSORTED", 8},
    {162, "SEARCH_BG_IN_UNSORTED", "0", "gl_SEARCH_BG_IN_UNSORTED", 8},
    {148, "PRINT_ENGLISH_ENGLISH_UP", "1", "gl_PRINT_ENGLISH_ENGLISH_UP", 8},
    {149, "PRINT_ENGLISH_ENGLISH_DOWN", "1", "gl_PRINT_ENGLISH_ENGLISH_DOWN", 8},
    {150, "CONTEXT_IN_BOTTOM_PANEL", "1", "gl_CONTEXT_IN_BOTTOM_PANEL", 8},
    {151, "CONTEXT_CASE_SENSITIVE", "0", "gl_CONTEXT_CASE_SENSITIVE", 8},
    {163, "PRINT_BG_TYPE", "1", "gl_PRINT_BG_TYPE", 8},
    {164, "PRINT_BG_SIMILAR", "1", "gl_PRINT_BG_SIMILAR", 8},
    {165, "PRINT_BG_RTF_FROM_LEFT", "0", "gl_PRINT_BG_RTF_FROM_LEFT", 8},
    {166, "SEARCH_IN_C_BG", "0", "gl_SEARCH_IN_C_BG", 8},
    {167, "SEARCH_ALL_BG_FORMS", "0", "gl_SEARCH_ALL_BG_FORMS", 8},
    {168, "SEARCH_ALL_BG_VERB_FORMS", "0", "gl_SEARCH_ALL_BG_VERB_FORMS", 8},
    {170, "STRIP_TIMECODE", "0", "gl_STRIP_TIMECODE", 8},
    {129, "CORPUS_LIMITED", "1", "gl_CORPUS_LIMITED", 8},
    {130, "CORPUS_UNDERLINE", "1", "gl_CORPUS_UNDERLINE", 8},
    {131, "CORPUS_MAXTWO", "0", "gl_CORPUS_MAXTWO", 8},
    {132, "CORPUS_STRICT_NOUN", "0", "gl_CORPUS_STRICT_NOUN", 8},
    {133, "CORPUS_GOOD_TRESHOLD", "6", "gl_CORPUS_GOOD_TRESHOLD", 32},
    {134, "CORPUS_FAST_RANGE", "40", "gl_CORPUS_FAST_RANGE", 32},
    {135, "CORPUS_RANGE", "2000", "gl_CORPUS_RANGE", 32},
    {136, "CORPUS_WIDE", "12", "gl_CORPUS_WIDE", 32},
    {137, "CORPUS_SKIP_CT", "12", "gl_CORPUS_SKIP_CT", 32},
    {138, "RTF_NEIGHBOR", "1", "gl_RTF_NEIGHBOR", 32},
    {139, "RTF_FILE_LIMIT_MANY", "6", "gl_RTF_FILE_LIMIT_MANY", 32},
    {140, "RTF_FILE_LIMIT_ONE", "10", "gl_RTF_FILE_LIMIT_ONE", 32},
    {141, "RTF_TOTAL_LIMIT", "500", "gl_RTF_TOTAL_LIMIT", 32},
    {143, "TEST_SHOW_TRANS", "1", "gl_TEST_SHOW_TRANS", 8},
};

// One run-state global with the value it gets in a normal start and the one it gets in maintainer
// mode. The two differ in a single row, gl_SHOW_CONTROLS, with 0 and 1.
struct documented_start_value {
    std::string_view name;
    std::int32_t value;
    std::int32_t maintainer_value;
    // The width must suit the value: 505 for bgtypesct needs the 32-bit row, since one signed byte
    // would turn it into -7 (505 - 512).
    int width;
};

// The start values as documented, in the order start-up sets them (bf_GL, none, aside).
constexpr documented_start_value DOCUMENTED_START_VALUES[] = {
    {"gl_SPELLING_MODE", 1, 1, 8},
    {"gl_SHOW_ONCE", 0, 0, 8},
    {"gl_SEN_ONLY", 0, 0, 8},
    {"gl_REMOVE_STRESS_AND_PHRASES", 0, 0, 8},
    {"gl_MACH_FAST", 1, 1, 8},
    {"gl_MACHINE_ON", 1, 1, 8},
    {"gl_SEARCH_IN_C_NO_BG", 0, 0, 8},
    {"gl_SEARCH_IN_C_FROM_LEFT", 0, 0, 8},
    {"gl_SEARCH_IN_C_LIMITED", 1, 1, 8},
    {"gl_CORPUS_COLOR", 1, 1, 8},
    {"gl_CORPUS_ACTIVE", 1, 1, 8},
    {"gl_AUDIO_TEXT_ONLY", 0, 0, 8},
    {"gl_AUDIO_GER", 0, 0, 8},
    {"gl_AUDIO_SKIP", 0, 0, 8},
    {"gl_AUDIO_REPEAT", 0, 0, 8},
    {"gl_AUDIO_NOLATIN", 1, 1, 8},
    {"gl_AUDIO_OGG_WITHOUT_H", 0, 0, 8},
    {"gl_CORPUS_FILE_INDEX", 1, 1, 32},
    {"gl_CORPUS_DEBUG_FILES", 0, 0, 8},
    {"gl_SHOW_CONTROLS", 0, 1, 8},
    {"gl_fg_c_folder_missing", 0, 0, 8},
    {"gl_ct_added_to_last_set", 0, 0, 32},
    {"gl_ct_max_added_to_c", 100, 100, 32},
    {"fg_from_dropped", 0, 0, 8},
    {"fg_from_clipboard", 0, 0, 8},
    {"fg_from_add", 0, 0, 8},
    {"fg_rtf_running", 0, 0, 8},
    {"fg_audio_running", 0, 0, 8},
    {"fg_BG_in_c_running", 0, 0, 8},
    {"gl_fg_wav7", 1, 1, 8},
    {"gl_fg_stress_crc", 0, 0, 32},
    {"gl_ct_open_files", 0, 0, 32},
    {"bgtypesct", 505, 505, 32},
};

class OptionCopies : public test::StateTest<reset_session_state> {};

// Compares the tables alone, without reading any settings, so a failure here points at a row and
// not at the reading of a file.
TEST_F(OptionCopies, TableHoldsEveryDocumentedCopyWithItsOptionDefaultAndWidth) {
    const std::span<const option_copy> copies = option_copies();
    // This has to be an assertion that ends the test: the loop runs to copies.size() and indexes
    // DOCUMENTED_COPIES with the same i, so a longer table would read past its end.
    ASSERT_EQ(copies.size(), std::size(DOCUMENTED_COPIES));
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const documented_copy& d = DOCUMENTED_COPIES[i];
        // Names the copy in the failure message. The key would not do, as CHECK_PUNCTUATION and
        // PRINT_DOWN each belong to two rows.
        SCOPED_TRACE(d.copy);
        EXPECT_EQ(copies[i].name, d.copy);
        EXPECT_EQ(copies[i].option, d.option);
        EXPECT_EQ(copies[i].width(), d.width);
        // The option number is taken from the documented row, not from copies[i], so a wrong
        // number in the copy table fails once above and does not also mix up the three checks of
        // the definition.
        const option_def& def = option_table()[static_cast<std::size_t>(d.option)];
        EXPECT_EQ(def.key, d.key);
        // Each copied option has to be a number, because its copy is an integer global.
        EXPECT_EQ(def.kind, OptionKind::number);
        EXPECT_EQ(def.default_text, d.default_text);
    }
}

TEST_F(OptionCopies, StartValueTableHoldsEveryDocumentedValueAndWidth) {
    const std::span<const start_value> values = start_values();
    // As with the copies, equal sizes are a precondition for indexing both tables with i.
    ASSERT_EQ(values.size(), std::size(DOCUMENTED_START_VALUES));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const documented_start_value& d = DOCUMENTED_START_VALUES[i];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(values[i].name, d.name);
        EXPECT_EQ(values[i].value, d.value);
        // The maintainer value is compared in the table here for every row; the run in maintainer
        // mode at the end checks the global of the one row where it matters.
        EXPECT_EQ(values[i].maintainer_value, d.maintainer_value);
        EXPECT_EQ(values[i].width(), d.width);
    }
}

// A start folder's "settings.txt" read as start-up reads it, then the copies made.
class CopiesFromAStartFolder : public OptionCopies {
protected:
    // Runs the two start-up steps on the given settings text. The folder is made current before
    // init_settings(), which takes no path, and the options have to be read before
    // copy_option_globals() can hand them on. A test may call this more than once; each call
    // writes "settings.txt" anew and makes the copies again.
    void copy_from(std::string_view settings) {
        test::write_file(folder_.path() / "settings.txt", settings);
        std::filesystem::current_path(folder_.path());
        init_settings();
        copy_option_globals();
    }

    // A member, so it lasts for the whole test: another file written beside "settings.txt" is
    // still there at the next copy_from().
    test::TempFolder folder_{"option_copies"};
};

// Reads the globals directly by name. The lines cover a value too large for a signed byte, one too
// large for any byte, one that needs more than 16 bits, and options with two copies. Keys left out
// of the text test the built-in defaults.
TEST_F(CopiesFromAStartFolder, CopiesTakeTheFileOrTheDefaultAndOneByteReadsSigned) {
    copy_from(
        "FONT_SIZE_RIGHT 200\r\nRANK_RARE 70000\r\nCHECK_PUNCTUATION 0\r\nSTRESS_MODE 2\r\n"
        "ENGLISH_VERSION 1\r\nPRINT_DOWN 300\r\n");
    EXPECT_EQ(gl_FIND_COMMA, 1) << "no line: the built-in default";
    // 200 does not fit a signed byte, whose largest value is 127, so it reads as 200 - 256 = -56.
    EXPECT_EQ(gl_FONT_SIZE_RIGHT, -56) << "one signed byte";
    // Cut to one byte, 70000 would read as 112.
    EXPECT_EQ(gl_RANK_RARE, 70000) << "a 32-bit copy keeps the whole value";
    EXPECT_EQ(gl_STRESS_MODE, 2);
    EXPECT_EQ(gl_ENGLISH_VERSION, 1);
    // The built-in default is 1, so 0 in both copies shows that the line in the file reached each
    // of them.
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 0);
    EXPECT_EQ(gl_CHECK_PUNCTUATION_save, 0);
    // 300 loses its upper bits in one byte: 300 - 256 = 44. Both copies are cut in the same way.
    EXPECT_EQ(gl_PRINT_DOWN, 44);
    EXPECT_EQ(gl_PRINT_DOWN_save, 44);
    EXPECT_EQ(gl_MAX_DEFINITION_LENGTH, 8000);
    EXPECT_EQ(gl_CORPUS_RANGE, 2000);
}

// One settings line sets the limit of every collector: MAX_UNIQUE_TOKENS4 goes to each element of
// MAX4 and AVER_LEN to each element of AVER4. The loop visits all G4_COUNT slots, so a slot that
// start-up leaves out is found and named by its number.
TEST_F(CopiesFromAStartFolder, EveryCollectorSlotTakesTheLimitsOfTheSettings) {
    copy_from("MAX_UNIQUE_TOKENS4 123456\r\nAVER_LEN 33\r\n");
    for (std::size_t n = 0; n < G4_COUNT; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MAX4[n], 123456);
        EXPECT_EQ(AVER4[n], 33);
    }
}

TEST_F(CopiesFromAStartFolder, StartValuesReplaceWhateverTheGlobalsHeld) {
    // A run-state value left over from a menu must not survive into the copies' stretch.
    for (const start_value& s : start_values()) s.set(77);
    // bf_GL is a text and has no row in the table of numbers, so it is dirtied by hand here and
    // checked by hand at the end.
    bf_GL = "old text";
    // An empty file gives no REGKEY, so the normal values are expected and not the maintainer's.
    copy_from("");
    for (const documented_start_value& d : DOCUMENTED_START_VALUES) {
        SCOPED_TRACE(d.name);
        // Looks the row up by name, so this test does not depend on the order of the table. The
        // iterators come from separate calls of start_values(), which works as long as each call
        // views the same table.
        const auto it = std::find_if(start_values().begin(), start_values().end(),
                                     [&](const start_value& s) { return s.name == d.name; });
        // Ends the test when the name is not found, since the next line would otherwise read
        // through the end iterator.
        ASSERT_NE(it, start_values().end());
        EXPECT_EQ(it->get(), d.value);
    }
    // Reads three globals without going through get(): a row tied to the wrong variable would
    // satisfy the loop above, as set() and get() would agree with each other.
    EXPECT_EQ(gl_SPELLING_MODE, 1);
    EXPECT_EQ(gl_ct_max_added_to_c, 100);
    EXPECT_EQ(bgtypesct, 505);
    EXPECT_TRUE(bf_GL.empty());
}

// Runs the same settings twice, first without and then with the maintainer code in
// "settings_common.txt". REGKEY alone leaves the controls hidden; with the same number, 4711, in
// both files they are shown.
TEST_F(CopiesFromAStartFolder, MaintainerModeShowsTheControls) {
    copy_from("REGKEY 4711\r\n");
    EXPECT_EQ(gl_SHOW_CONTROLS, 0) << "no maintainer code in settings_common.txt";
    test::write_file(folder_.path() / "settings_common.txt", "MAINTAINER_CODE 4711\r\n");
    // The new file has no effect until the start-up steps run again, so the copies are made a
    // second time. The first run left 0 in gl_SHOW_CONTROLS, so the 1 below must come from this
    // one.
    copy_from("REGKEY 4711\r\n");
    EXPECT_EQ(gl_SHOW_CONTROLS, 1);
}

}  // namespace
