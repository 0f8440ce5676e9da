// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/settings.h"

#include "foundation/sort_keys.h"
#include "foundation/word_lists.h"

#include <cstdio>
#include <limits>
#include <string>

namespace {

using enum OptionKind;

// The options of "settings.txt". Numbers, keys, kinds and defaults are an interface: settings
// files written for the program must keep working, so rows are never renumbered or renamed. The
// hosts of the web-link templates are ours to choose; the paths after them are fixed.
// clang-format off
constexpr std::array<option_def, OPTION_COUNT> OPTIONS = {{
    {0, "", number, "0"},  // reserved
    {1, "ENGLISH_VERSION", number, "0"},
    {2, "LOAD_B_BULGARIAN", number, "1"},
    {3, "LOAD_BG", number, "1"},
    {4, "LOAD_WL_ENGLISH2", number, "1"},
    {5, "LOAD_B_CORPUS", number, "1"},
    {6, "LOAD_B_BULGARIAN_ENGLISH", number, "0"},
    {7, "LOAD_ENGLISH_RTF", number, "0"},
    {8, "LOAD_BULGARIAN_RTF", number, "0"},
    {9, "LOAD_ENGLISH_AUDIO0", number, "0"},
    {10, "LOAD_ENGLISH_AUDIO1", number, "0"},
    {11, "LOAD_ENGLISH_AUDIO2", number, "0"},
    {12, "LOAD_AUDIO8", number, "0"},
    {13, "LOAD_AUDIO8_BIG", number, "0"},
    {14, "LOAD_SMAKE2", number, "1"},
    {15, "COLOR_RIGHT", number, "0"},
    {16, "START_MAIN_WINDOW", number, "0"},
    {17, "START_LIVE_CLIPBOARD", number, "0"},
    {18, "START_DICTIONARY_EDIT_MODE", number, "0"},
    {19, "CHARSET_ENG", number, "1"},
    {20, "CHARSET_UTF8", number, "0"},
    {21, "CHARSET_EXTRA", number, "1"},
    {22, "CHARSET_NUMBER", number, "1"},
    {23, "CHARSET_ASCII", text, "39 45 96 145 146"},
    {24, "TRANSLATE_CLIPBOARD", number, "1"},
    {25, "REAL_TIME", number, "1"},
    {26, "TRANSLATE_IN_TRAY_BALLOON", number, "1"},
    {27, "FOLDER", text, "c:\\texts\\"},
    {28, "INPUT_FILE", text, "c:\\texts\\translate.txt"},
    {29, "MAX_DEFINITION_LENGTH", number, "8000"},
    {30, "RANK_FILTER", number, "2"},
    {31, "PRINT_FILTERED", number, "1"},
    {32, "SPELL_UPPERCASE", number, "1"},
    {33, "PARSE_LATIN_WORDS", number, "1"},
    {34, "PRINT_ALL_LATIN", number, "0"},
    {35, "COLOR_COLLOCATIONS", number, "0"},
    {36, "COLOR_COLLOCATIONS_UP_TO_LEN_4", number, "1"},
    {37, "COLOR_MISSING", number, "0"},
    {38, "COLOR_HARD", number, "0"},
    {39, "STRESS_MODE", number, "0"},
    {40, "AUTO_STRESS", number, "0"},
    {41, "AUTO_STRESS_AGGRESSIVE", number, "1"},
    {42, "AUTO_PHRASING", number, "1"},
    {43, "UNKNOWN_STRESS_LIST", number, "1"},
    {44, "SKIP_STRESSED", number, "1"},
    {45, "STRESS_SILENT", number, "0"},
    {46, "OLD_GERG", number, "1"},
    {47, "SKIP_LOG", number, "0"},
    {48, "PRINT_MISSING_STRESS_ALPHABETICALLY", number, "1"},
    {49, "PRINT_MISSING_STRESS_BY_COUNT", number, "0"},
    {50, "PRINT_MISSING_STRESS_CASE", number, "0"},
    {51, "STRESS_COLORING", number, "0"},
    {52, "STRESS_COLORING_CONCAT", number, "1"},
    {53, "AUTO_CLIPBOARD_DISABLE", number, "1"},
    {54, "COLOR_RARE", number, "0"},
    {55, "RANK_RARE", number, "4996"},
    {56, "AUTO_SPELL", number, "0"},
    {57, "AUTO_OCR", number, "0"},
    {58, "REPEATED_PARTS", number, "0"},
    {59, "REPEATED_CHECK_EACH", number, "50"},
    {60, "REPEATED_LONGER_THAN", number, "9"},
    {61, "LOOSE_SPLIT", number, "0"},
    {62, "CHECK_PUNCTUATION", number, "1"},
    {63, "MEZHDUDUMIE_LIST", number, "0"},
    {64, "MEZHDUDUMIE_ERRORS_ONLY", number, "0"},
    {65, "FIND_SHT_SH", number, "1"},
    {66, "FIND_SH_SHT", number, "0"},
    {67, "FIND_PO_NAI", number, "1"},
    {68, "FIND_COMMA", number, "1"},
    {69, "FIND_TWO_LETTERS", number, "0"},
    {70, "FIND_NO_STOP", number, "1"},
    {71, "FIND_TWO_NOUNS", number, "1"},
    {72, "FIND_CONCORD", number, "1"},
    {73, "FIND_ARTICLES", number, "1"},
    {74, "FONT_SIZE", number, "8"},
    {75, "FONT_SIZE_LEFT", number, "10"},
    {76, "FONT_SIZE_RIGHT", number, "14"},
    {77, "FONT_SIZE_BOT", number, "10"},
    {78, "FONT_SIZE_INFO_TOP", number, "10"},
    {79, "FONT_SIZE_INFO_BOT", number, "10"},
    {80, "FONT_NAME", text, "Microsoft Sans Serif"},
    {81, "FONT_NAME_LEFT", text, "Microsoft Sans Serif"},
    {82, "FONT_NAME_RIGHT", text, "Microsoft Sans Serif"},
    {83, "FONT_NAME_BOT", text, "Microsoft Sans Serif"},
    {84, "FONT_NAME_INFO", text, "Microsoft Sans Serif"},
    {85, "TEST_FONT_SIZE", number, "12"},
    {86, "LAZY_MODE", number, "0"},
    {87, "NOVEL_MODE", number, "0"},
    {88, "PRINT_UNKNOWN_ALPHABETICALLY", number, "0"},
    {89, "BG_CORPUS", number, "1"},
    {90, "MISSING_LIST_IS_NOT_NUMBERED", number, "0"},
    {91, "TREAT_AS_UNKNOWN", number, "0"},
    {92, "TREAT_AS_UNKNOWN_CASE", number, "0"},
    {93, "ALLWAYS_SUGGEST", number, "0"},
    {94, "COLOR_STRESSED_VOWELS", number, "0"},
    {95, "DO_NOT_SHOW_RISKY_BG_WORDS", number, "0"},
    {96, "SHOW_SUGGESTIONS_FROM_TEXT", number, "1"},
    {97, "TALKING_MODE", number, "0"},
    {98, "ENGLIST_ALL", number, "0"},
    {99, "ENGLIST_CASE", number, "0"},
    {100, "ENGLIST_ALPHABETICALLY", number, "0"},
    {101, "ENGLIST_UPPERCASE", number, "1"},
    {102, "ENGLIST_ALLWAYS_SUGGEST", number, "0"},
    {103, "ENGLIST_UNGROUPED", number, "0"},
    {104, "ENGLIST_MISSING_MACHINE", number, "0"},
    {105, "ENGLIST_MISSING_RANK", number, "0"},
    {106, "ENGLIST_MISSING_RANK2", number, "0"},
    {107, "ENGLIST_HARD", number, "0"},
    {108, "ENGLIST_COPRUS_70000", number, "0"},
    {109, "ENGLIST_SKIP_APOS1", number, "1"},
    {110, "ENGLIST_SKIP_APOS2", number, "0"},
    {111, "ENGLIST_VERTICAL", number, "0"},
    {112, "ENGLIST_SHORT_BG", number, "0"},
    {113, "ENGLIST_NO_BG", number, "0"},
    {114, "ENGLIST_GENARATE_FILE", number, "0"},
    {115, "AUDIO_BG_TO_EN", number, "0"},
    {116, "AUDIO_BG_AFTER_EN", number, "0"},
    {117, "AUDIO_MAKE_LONG", number, "0"},
    {118, "AUDIO_OGG_INDEX", number, "0"},
    {119, "AUDIO_OGG_INDEX_END", number, "0"},
    {120, "AUDIO_OGG_CLEAN", number, "0"},
    {121, "AUDIO_OGG_WORD_ONLY", number, "1"},
    {122, "AUDIO_OGG_NO_BG", number, "0"},
    {123, "AUDIO_DIGITS_ONLY", number, "1"},
    {124, "SHOW_MESSAGES", number, "1"},
    {125, "MACHINE_TRANSLATION", number, "0"},
    {126, "SHOW_CONTEXT", number, "0"},
    {127, "CORPUS_TRANSLATION", number, "0"},
    {128, "ENGLISH_TEST", number, "0"},
    {129, "CORPUS_LIMITED", number, "1"},
    {130, "CORPUS_UNDERLINE", number, "1"},
    {131, "CORPUS_MAXTWO", number, "0"},
    {132, "CORPUS_STRICT_NOUN", number, "0"},
    {133, "CORPUS_GOOD_TRESHOLD", number, "6"},
    {134, "CORPUS_FAST_RANGE", number, "40"},
    {135, "CORPUS_RANGE", number, "2000"},
    {136, "CORPUS_WIDE", number, "12"},
    {137, "CORPUS_SKIP_CT", number, "12"},
    {138, "RTF_NEIGHBOR", number, "1"},
    {139, "RTF_FILE_LIMIT_MANY", number, "6"},
    {140, "RTF_FILE_LIMIT_ONE", number, "10"},
    {141, "RTF_TOTAL_LIMIT", number, "500"},
    {142, "TEST_PRESET", number, "0"},
    {143, "TEST_SHOW_TRANS", number, "1"},
    {144, "TEST_SHOW_RTF", number, "1"},
    {145, "TEST_SHOWMORE_TRANS", number, "1"},
    {146, "TEST_SHOWMORE_TRANS_EXTRA", number, "0"},
    {147, "TEST_PRINT_ALL_INFO_IN_BIG", number, "1"},
    {148, "PRINT_ENGLISH_ENGLISH_UP", number, "1"},
    {149, "PRINT_ENGLISH_ENGLISH_DOWN", number, "1"},
    {150, "CONTEXT_IN_BOTTOM_PANEL", number, "1"},
    {151, "CONTEXT_CASE_SENSITIVE", number, "0"},
    {152, "SEARCH_IN_BULK_EN", number, "1"},
    {153, "PRINT_C_SYNSETS", number, "1"},
    {154, "PRINT_ALL_EN_FORMS", number, "1"},
    {155, "SEARCH_IN_BULK_BG", number, "0"},
    {156, "SEARCH_IN_BULK_BG_SINGLE", number, "0"},
    {157, "SEARCH_IN_BULK_FORCED", number, "0"},
    {158, "SEARCH_IN_C_PART", number, "0"},
    {159, "SEARCH_IN_C_WORD", number, "0"},
    {160, "SEARCH_IN_C_LEMMA", number, "0"},
    {161, "SEARCH_ENG_IN_UNSORTED", number, "1"},
    {162, "SEARCH_BG_IN_UNSORTED", number, "0"},
    {163, "PRINT_BG_TYPE", number, "1"},
    {164, "PRINT_BG_SIMILAR", number, "1"},
    {165, "PRINT_BG_RTF_FROM_LEFT", number, "0"},
    {166, "SEARCH_IN_C_BG", number, "0"},
    {167, "SEARCH_ALL_BG_FORMS", number, "0"},
    {168, "SEARCH_ALL_BG_VERB_FORMS", number, "0"},
    {169, "SHOW_INFO", number, "0"},
    {170, "STRIP_TIMECODE", number, "0"},
    {171, "SHOW_PARALLEL_TRANSLATION", number, "0"},
    {172, "SPELL_CHECKER_LOG", number, "0"},
    {173, "PRINT_DOWN", number, "1"},
    {174, "TEXT_COLORING", number, "1"},
    {175, "SPELL_CHECKER", number, "1"},
    {176, "DEEP_SPELL", number, "0"},
    {177, "RESPOND_TOKEN", number, "1000"},
    {178, "AUTO_INTERNET_ONELOOK", number, "0"},
    {179, "AUTO_INTERNET_WIKTIONARY", number, "0"},
    {180, "AUTO_INTERNET_GOOGLE", number, "0"},
    {181, "AUTO_INTERNET_GOOGLE_BG", number, "0"},
    {182, "AUTO_INTERNET_E", number, "0"},
    {183, "UPDATE_DEFINITION_AFTER_ADD", number, "0"},
    {184, "SENTENCE", number, "0"},
    {185, "PRINT_RANK_IN_ONELINE", number, "1"},
    {186, "HIDE_MARKERS", number, "1"},
    {187, "LOCALE", text, ""},
    {188, "MAX_WORDS_IN_FILE", number, "1000000"},
    {189, "MAX_TOKENS_IN_ALL_DICTIONARIES", number, "780000"},
    {190, "MAX_TOKENS_IN_ADD_DICTIONARIES", number, "4000000"},
    {191, "MAX_TOKENS_IN_SENTENCE_DICTIONARIES", number, "60000"},
    {192, "PRINT_OPTIONS", number, "0"},
    {193, "REGKEY", number, "0"},
    {194, "PLAYER_PATH", text, "\\ffplay\\ffplay.exe"},
    {195, "PLAYER_OPTIONS", text, "-autoexit -showmode waves -loglevel fatal -i -nodisp"},
    {196, "PLAYER_WINDOW", number, "0"},
    {197, "LINK1", text, "https://www.merriam-webster.com/dictionary/XXXXX"},
    {198, "LINKL1", text, "ME"},
    {199, "LINK2", text, "https://ahdictionary.com/word/search.html?q=XXXXX"},
    {200, "LINKL2", text, "AH"},
    {201, "LINK3", text, "https://www.oed.com/search/dictionary/?scope=Entries&q=XXXXX"},
    {202, "LINKL3", text, "OX"},
    {203, "LINK4", text, "https://www.urbandictionary.com/define.php?term=XXXXX"},
    {204, "LINKL4", text, "ur"},
    {205, "LINK5", text, "https://ibl.bas.bg/rbe/lang/bg/XXXXX"},
    {206, "LINKL5", text, "bg"},
    {207, "LINK1B", text, "https://www.macmillandictionary.com/dictionary/american/XXXXX"},
    {208, "LINKL1B", text, "1"},
    {209, "LINK2B", text, "https://www.collinsdictionary.com/dictionary/english/XXXXX"},
    {210, "LINKL2B", text, "2"},
    {211, "LINK3B", text, "https://www.oxfordlearnersdictionaries.com/us/definition/american_english/XXXXX"},
    {212, "LINKL3B", text, "3"},
    {213, "LINK4B", text, "https://dictionary.cambridge.org/dictionary/english/XXXXX"},
    {214, "LINKL4B", text, "4"},
    {215, "LINK5B", text, "https://rechnik.chitanka.info/?q=XXXXX"},
    {216, "LINKL5B", text, "5"},
    {217, "LINKAUTO1", text, ""},
    {218, "LINKAUTOL1", text, "1"},
    {219, "LINKBACK1", text, "https://dic.academic.ru/searchall.php?SWord=XXXXX"},
    {220, "LINKBACK2", text, "https://www.youtube.com/results?search_query=XXXXX"},
    {221, "LINKBACK3", text, "https://www.youtube.com/results?search_query=XXXXX+interview"},
    {222, "LINKBACK4", text, "https://www.google.com/search?q==XXXXX"},
    {223, "LINKBACK5", text, "https://forvo.com/word/XXXXX"},
    {224, "LINKBACK6", text, "https://www.ldoceonline.com/dictionary/english/XXXXX"},
    {225, "LINKBACK7", text, "https://ru.wikipedia.org/w/index.php?search=XXXXX"},
    {226, "LINKBACK8", text, "https://ru.wiktionary.org/w/index.php?search=XXXXX"},
    {227, "LINKBACK9", text, "https://www.bing.com/images/search?q=XXXXX"},
    {228, "LINKBACK10", text, "https://bg.wiktionary.org/w/index.php?search=XXXXX"},
    {229, "MAX_UNIQUE_TOKENS", number, "200000"},
    {230, "MAX_UNIQUE_TOKENS4", number, "200000"},
    {231, "TOKENS_IN_SECTION", number, "50000"},
    {232, "TOKENS_IN_SECTION4", number, "20000"},
    {233, "MAX_TOKEN_LENGTH", number, "235"},
    {234, "MAX_TOKEN_LENGTH4", number, "235"},
    {235, "DIGITS_ONLY_TOKENS", number, "0"},
    {236, "SUBFOLDERS", number, "1"},
    {237, "MISSING", number, "0"},
    {238, "PRINT_BIG_ARRAY", number, "1"},
    {239, "PRINT_SMALL_ARRAY", number, "1"},
    {240, "WRITE_SAVE", number, "1"},
    {241, "READ_SAVE", number, "0"},
    {242, "AVER_LEN", number, "20"},
    {243, "PRINT_FILES", number, "0"},
    {244, "PRINT_FOLDERS", number, "0"},
    {245, "PRINT_BAD_FILES", number, "0"},
    {246, "PAUSEIFLOCKEDFILE", number, "1"},
    {247, "BAD_FILES", number, "1"},
    {248, "LANG_CT", number, "20"},
    {249, "LANG_SZ", number, "500"},
    {250, "LANG_WORD_MIN", number, "5"},
    {251, "LANG_PRT_MIN", number, "6"},
    {252, "COPY_BAD_FILES", number, "0"},
    {253, "MAX_INVALID_PRINT", number, "500"},
}};

// A row's position decides where its record goes in opt_common, and the OPTC_ constants index that
// array. The number in the row is not consulted when the records are built, so the two must agree.
// These rows are settled from "settings_common.txt", not from "settings.txt".
constexpr std::array<option_def, COMMON_OPTION_COUNT> COMMON_OPTIONS = {{
    {0, "PRINT_TIME", number, "1"},
    {1, "WRITESORTED", number, "0"},
    {2, "WRITE_ZERO", number, "0"},
    {3, "MAINTAINER_CODE", number, "0"},
}};
// clang-format on

constexpr bool is_c_space(char c) {
    // The white space of the C locale, spelled out so that it can run at compile time and does not
    // change with the locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading white space, an optional sign, then digits; anything else ends the reading, and text
// without digits reads as 0. A number beyond 32 bits is held at the nearest end of the range.
constexpr std::int32_t decimal_value(std::string_view text) {
    // No failure is reported, so a caller cannot tell a bad number from a zero. " -12abc" reads as
    // -12, while "abc" and "- 5" both read as 0, because a digit must follow the sign directly.
    std::size_t i = 0;
    while (i < text.size() && is_c_space(text[i])) ++i;
    bool negative = false;
    // At most one sign is taken: in "+-5" the minus is no digit, so the reading ends there with 0.
    // The index moves past the sign whichever it is.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // One more than the highest 32-bit value, 2147483648, which is the magnitude of the lowest
    // one. A single limit therefore serves both signs, and the last two lines sort out which end
    // applies.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Held at each digit rather than after the loop, so a very long run of digits cannot
        // overflow the 64-bit value. The digits that follow are still consumed but can no longer
        // change the outcome.
        if (magnitude > limit) magnitude = limit;
    }
    // At the limit this is -2147483648, which still fits, so the negative side needs no
    // correction.
    if (negative) return static_cast<std::int32_t>(-magnitude);
    // The limit itself is one too high for a positive number and gives way to 2147483647.
    // "3000000000" therefore reads as 2147483647, and "2147483647" reads as itself.
    return static_cast<std::int32_t>(magnitude == limit ? limit - 1 : magnitude);
}

// The record of an option before any settings file is read. Only the field that fits the kind is
// filled, str for text and value for numbers; the other keeps its initial value and should not be
// relied on.
constexpr opt_rec default_record(const option_def& def) {
    opt_rec rec{};
    rec.key = def.key;
    // Here text is the OptionKind enumerator, brought in by the using enum above. The kind is kept
    // in the record because later steps work on the record alone, without the table row.
    rec.is_string = def.kind == text ? 1 : 0;
    // Kept beside the value so that settle can fall back to it and list_option can show it after
    // the value has been replaced.
    rec.default_text = def.default_text;
    rec.present = 0;
    if (def.kind == text)
        rec.str = def.default_text;
    else
        rec.value = decimal_value(def.default_text);
    return rec;
}

// The length is deduced from the table, so one function serves both tables and a record always has
// the same index as its row.
template <std::size_t N>
constexpr std::array<opt_rec, N> default_records(const std::array<option_def, N>& defs) {
    std::array<opt_rec, N> records{};
    for (std::size_t i = 0; i < N; ++i) records[i] = default_record(defs[i]);
    return records;
}

// Brings one option to its final value from the lines of a settings file. It starts from the file
// or the default text and never from the record's previous value, so settling twice with the same
// lines gives the same result.
void settle(opt_rec& option, std::span<const arl_rec> lines) {
    int at = 0;
    // When the key is missing, the position may be one past the last line, so the lines are
    // indexed only after a result of 1. A line with a null value counts as missing. One with an
    // empty value counts as found, and a number then reads as 0 and not as its default.
    const bool found = inlist(0, lines, option.key, at) == 1 && lines[at].value != nullptr;
    option.present = found ? 1 : 0;
    // This local hides the enumerator of the same name, so the kind has to be tested through
    // is_string below.
    const std::string_view text = found ? std::string_view(lines[at].value) : option.default_text;
    if (option.is_string)
        option.str = text;
    else
        option.value = decimal_value(text);
}

// Must be given the lines the option was settled from. It shows the text as the file has it, not
// the number read from it: a value of "12pt" is printed whole although the option holds 12.
void list_option(int number, const opt_rec& option, std::span<const arl_rec> lines) {
    // The copies supply the terminating zero that %s needs and a string view does not promise.
    const std::string key(option.key);
    const std::string default_text(option.default_text);
    if (option.present) {
        int at = 0;
        // The result goes unchecked because present says that the same search has already
        // succeeded on these lines with a value that is not null.
        inlist(0, lines, option.key, at);
        std::fprintf(stderr, "Option %u: %s %s     (default: %s)\n", static_cast<unsigned>(number),
                     key.c_str(), lines[at].value, default_text.c_str());
    } else {
        std::fprintf(stderr, "Option %u: %s missing in the settings file. Default: %s = %s\n",
                     static_cast<unsigned>(number), key.c_str(), key.c_str(), default_text.c_str());
    }
}

// Reads one settings file into the free part of the settings pool and returns its lines.
std::span<const arl_rec> read_settings_file(std::string_view name) {
    // The pool is shared by both settings files, and arls_nd counts the records in use. The
    // remainder is offered to the reader, so lines read earlier are not overwritten.
    const std::span<arl_rec> free_room = std::span(arls).subspan(static_cast<std::size_t>(arls_nd));
    const int count = fl_to_list(free_room, name, 1, 1, 0, PoolLimit::settings);
    // Has to happen before the next read, which would otherwise start at the same place and
    // replace the lines returned here.
    arls_nd += count;
    // The returned span is a view of the pool and owns nothing. It holds the lines of this file
    // only, so a key from the other file cannot be found through it.
    return free_room.first(static_cast<std::size_t>(count));
}

}  // namespace

// The tables are constants with static lifetime, so the spans stay valid for the whole run.
std::span<const option_def> option_table() { return OPTIONS; }
std::span<const option_def> common_option_table() { return COMMON_OPTIONS; }

// Each call returns a new array, which the caller may change without touching the defaults.
std::array<opt_rec, OPTION_COUNT> default_options() { return default_records(OPTIONS); }
std::array<opt_rec, COMMON_OPTION_COUNT> default_common_options() {
    return default_records(COMMON_OPTIONS);
}

// A linear search that ignores case and expects the items in the order of compare_nocase. With the
// keys A, C, E, looking for "c" gives 1 and position 1. "d" gives 0 and position 2, where it would
// be inserted, and "f" gives 0 and position 3, which is past the end. Check the result before
// using the position as an index.
int inlist(int start, std::span<const arl_rec> items, std::string_view key, int& out) {
    // A negative start means the beginning. Among equal keys the first at or after the start is
    // found, so starting again at the position plus one reaches the next.
    int i = start < 0 ? 0 : start;
    for (; i < static_cast<int>(items.size()); ++i) {
        const int order = compare_nocase(items[static_cast<std::size_t>(i)].key, key);
        if (order == 0) {
            out = i;
            return 1;
        }
        // In a sorted list nothing after a greater key can match. In an unsorted one this would
        // miss keys that are there.
        if (order > 0) break;
    }
    out = i;
    return 0;
}

// Works in a fixed order: defaults, then the common file, then the main one. An option missing
// from its file keeps its default, so both arrays are complete even when the files name no known
// key.
void init_settings() {
    // WRITE_ZERO must be 0 while "settings_common.txt" itself is read.
    opt = default_options();
    // Gives every common option a value before fl_to_list runs for the first time.
    opt_common = default_common_options();
    OP = opt;
    OPCOMMON = opt_common;

    const std::span<const arl_rec> common_lines = read_settings_file("settings_common.txt");
    // Done before the next file is read, so the common options already have their final values at
    // that point.
    for (opt_rec& option : opt_common) settle(option, common_lines);

    const std::span<const arl_rec> lines = read_settings_file("settings.txt");
    // Settled ahead of its turn because the loop must know from option 1 on whether to list, while
    // this option stands at 192. The loop settles it again from the same lines, with the same
    // result.
    settle(opt[OPT_PRINT_OPTIONS], lines);
    const bool listing = opt[OPT_PRINT_OPTIONS].value > 0;
    // Starts at 1 because row 0 is reserved: its key is empty, so it is neither looked up nor
    // listed and keeps its default.
    for (int n = 1; n < OPTION_COUNT; ++n) {
        opt_rec& option = opt[static_cast<std::size_t>(n)];
        settle(option, lines);
        // Comes after settle, because the listing depends on the present mark set there.
        if (listing) list_option(n, option, lines);
    }
}

// Takes the values as they stand in OP at the time of the call. A later change to one of these
// options reaches its global only when this runs again.
void copy_option_globals() {
    const auto byte = [](int number) {
        // Only the low eight bits survive the cast: 1 stays 1, but 256 becomes 0 and -1 becomes
        // 255.
        return static_cast<std::uint8_t>(OP[static_cast<std::size_t>(number)].value);
    };
    gl_ENGLISH_VERSION = byte(OPT_ENGLISH_VERSION);
    gl_MACHINE_TRANSLATION = byte(OPT_MACHINE_TRANSLATION);
    gl_STRESS_MODE = byte(OPT_STRESS_MODE);
    gl_ALLWAYS_SUGGEST = byte(OPT_ALLWAYS_SUGGEST);
    gl_TREAT_AS_UNKNOWN = byte(OPT_TREAT_AS_UNKNOWN);
    gl_SPELL_UPPERCASE = byte(OPT_SPELL_UPPERCASE);
    gl_DO_NOT_SHOW_RISKY_BG_WORDS = byte(OPT_DO_NOT_SHOW_RISKY_BG_WORDS);
}

// Compares a number from the common settings with one from the main settings. Both default to 0,
// so equality alone would turn the mode on when neither is set; the test for a nonzero code
// prevents that. With MAINTAINER_CODE 7, only a REGKEY of 7 gives true.
bool maintainer_mode() {
    const std::int32_t code = OPCOMMON[OPTC_MAINTAINER_CODE].value;
    return code != 0 && OP[OPT_REGKEY].value == code;
}
