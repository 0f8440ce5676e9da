// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pronounce.cpp: the pronunciation request, its sets and names, and its records.
#include "speech/pronounce.h"

#include <array>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "corpus/english_names.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "speech/audio.h"
#include "speech/clips.h"

namespace {

namespace fs = std::filesystem;

// A placeholder clip's name holds at most this many bytes.
constexpr std::size_t PLACEHOLDER_NAME_MAX = 259;

// The English sets in the order they speak, when set 0 holds the word and when it does not.
constexpr std::array<int, 5> ENGLISH_LISTS_ALL = {LIST_B_ENGLISH_AO0, LIST_B_ENGLISH_AO4,
                                                  LIST_B_ENGLISH_AO5, LIST_B_ENGLISH_AO2,
                                                  LIST_B_ENGLISH_AO1};
// A word outside set 0 is not tried in sets 4 and 5, so the missing-word listing that say_word
// makes for those sets does not happen for it.
constexpr std::array<int, 2> ENGLISH_LISTS_REST = {LIST_B_ENGLISH_AO1, LIST_B_ENGLISH_AO2};

bool pron_latin(std::string_view word) {
    return !word.empty() && is_member(ascii_latin, word.front());
}

bool pron_cyrillic(char c) { return is_member(ascii_cyrillic_rus, c); }

void pron_write_line(const FilePtr& file, std::string_view text) {
    // A log that could not be opened is passed over here, so callers need no test of their own.
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::fwrite("\r\n", 1, 2, file.get());
}

// The name a clip is logged and written under (gl_audio_index counts every name but a bare word).
std::string pron_name(std::string_view word, const arl_rec* entry, bool through_variant) {
    if (gl_AUDIO_OGG_WORD_ONLY != 0) return std::string(word);
    // entry may be null for a missing word. It is read only when through_variant is set, which
    // say_word does only after a variant was found.
    const std::string body =
        pron_latin(word) ? english_name_of(word, through_variant ? entry->key : "", through_variant)
                         : std::string(word);
    return indexed_english_name(body, word, gl_audio_index);
}

// A word missing from sets 4 to 6 is listed for the recording to come: a line in the log, and an
// empty file of that name to fill in.
void pron_missing(std::string_view word, std::string_view name) {
    if (word.size() > MISSING_LINE_MAX || gl_fl_audio_date == nullptr) return;
    if (!pron_latin(word) && gl_AUDIO_NOLATIN == 0) return;
    // Reading word.front() needs a word that is not empty; say_word has turned empty ones away
    // before this point.
    const std::string_view prefix = pron_latin(word)              ? "_ "
                                    : pron_cyrillic(word.front()) ? "__ "
                                                                  : "___ ";
    // The cut line serves as both log text and file name. Only the copy for the file goes through
    // fix_file_name, so the log keeps the spelling.
    const std::string line = cut_copy(std::string(prefix) + std::string(name), MISSING_LINE_MAX);
    pron_write_line(gl_fl_audio_date, line);
    if (gl_AUDIO_TEXT_ONLY != 0) return;
    std::string file = line;
    fix_file_name(file);
    const FilePtr marker(std::fopen(fs_path(file).c_str(), "wb"));
}

// The silence after a long word: set 0's "_silence.ogg" copied to "_empty.ogg" beside it.
void pron_make_long() {
    std::error_code error;
    const fs::path folder = audio_output_folder().parent_path() / "audio0";
    // The source is opened before the copy: opening the copy for writing empties it, and a missing
    // source must not cost an earlier copy.
    const FilePtr in(std::fopen((folder / SILENCE_CLIP).c_str(), "rb"));
    if (in == nullptr) {
        oops_box(nullptr, u"Файлът _silence.ogg липсва в папката audio!");
        return;
    }
    const FilePtr out(std::fopen((folder / SILENCE_COPY).c_str(), "wb"));
    if (out == nullptr) return;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.get())) > 0;)
        std::fwrite(block, 1, got, out.get());
}

// The English sets for the word, each with play on and its concat line when the set holds it:
// whether any pronounced it.
bool pron_english(std::string_view word, speech_display& shown) {
    const std::span<const int> lists = list_holds(LIST_B_ENGLISH_AO0, word)
                                           ? std::span<const int>(ENGLISH_LISTS_ALL)
                                           : std::span<const int>(ENGLISH_LISTS_REST);
    bool any = false;
    for (const int list : lists) {
        // The call stands to the left of the || so that it runs for each set; the other way round,
        // the first success would keep the later sets from speaking.
        any = say_word(word, list, 1, &shown) == 1 || any;
        if (list_holds(list, word)) print_to_gl_fl_audio_bulk(word, list);
    }
    return any;
}

// The request's script, named after the word, with its first line.
void pron_open_script(std::string_view word) {
    std::string name = "__bulk_" + std::string(word) + ".sh";
    fix_file_name(name);
    gl_audio_script = audio_output_folder() / fs_path(name);
    gl_fl_audio_bulk_eng.reset(std::fopen(gl_audio_script.c_str(), "wb"));
    if (gl_fl_audio_bulk_eng == nullptr) {
        // An empty path tells pron_play that there is no script, and the clips then go to the
        // player directly.
        gl_audio_script.clear();
        return;
    }
    std::fputs("#!/bin/sh\n", gl_fl_audio_bulk_eng.get());
}

// One start for the request: the script plays its clips one after another; without one (a
// number) the player gets the clip itself.
void pron_play() {
    const std::u16string folder = utf8_to_utf16(audio_output_folder().string());
    if (!gl_audio_script.empty()) {
        start_player_process(u"/bin/sh", {utf8_to_utf16(gl_audio_script.string())}, folder);
        return;
    }
    // The player's option words come first, then the clips in the order they were queued.
    std::vector<std::u16string> arguments = player_option_words();
    for (const fs::path& clip : gl_audio_playlist)
        arguments.push_back(utf8_to_utf16(clip.string()));
    start_player_process(cp1251_to_utf16(dir_PlayerExeA), std::move(arguments), folder);
}

// The text as the request takes it: see say_word_outer.
std::string pron_clean(std::string_view text) {
    std::string w(text);
    while (!w.empty() && (w.back() == '\n' || w.back() == '\r')) w.pop_back();
    // The order matters: the line end and outer blanks must go before the quotes can be seen at
    // the ends. One quote is taken from each end, so "cat" in quotes with a line break after it
    // becomes cat.
    remove_extra_spaces(w);
    const auto quote = [](char c) { return c == '\x94' || c == '"' || c == '\x93'; };
    if (!w.empty() && quote(w.back())) w.pop_back();
    if (!w.empty() && quote(w.front())) w.erase(0, 1);
    for (char& c : w) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        // In Windows-1251 byte 0x92 is the curly apostrophe; the plain one is used from here on,
        // so both typings of a word look up the same entry.
        if (c == '\x92') c = '\'';
    }
    // Run again because tabs and inner line breaks have just become blanks, and a removed quote
    // may have had a blank beside it.
    remove_extra_spaces(w);
    return w;
}

}  // namespace

bool word_audio_loaded() {
    // Only sets 0, 1, 2 and 8 are asked; entries in the other sets alone give false.
    for (const int list :
         {LIST_B_ENGLISH_AO0, LIST_B_ENGLISH_AO1, LIST_B_ENGLISH_AO2, LIST_B_ENGLISH_AO8}) {
        if (descriptor(list).count > 0) return true;
    }
    return false;
}

// 1 means the word was found and handled, 2 that the list lacks it, 0 that it was turned away or
// gave no sound. Callers compare with 1, since 2 is not a success either.
int say_word(std::string_view word, int list, int play, speech_display* shown) {
    if (gl_say_word == 0 || word.empty()) return 0;
    if (descriptor(list).count == 0) return 0;
    if (gl_AUDIO_DIGITS_ONLY == 0 && IsDigitsOnly(word) != 0) return 0;
    if (gl_AUDIO_SKIP != 0 && list_holds(LIST_B_AUDIO_SKIP, word)) return 0;
    const bool latin = pron_latin(word);
    if (gl_AUDIO_NOLATIN == 0 && !latin) return 0;

    const arl_rec* entry = find_listed(list, word);
    bool through_variant = false;
    if (entry == nullptr && latin) {
        entry = find_english_variant(list, word, OtherApostrophe::ly_and_ness);
        through_variant = entry != nullptr;
    }
    // The name is made before the test for a missing entry because the listing of missing words
    // needs it too.
    const std::string name = pron_name(word, entry, through_variant);
    // While audio is already running, the button and label are left alone.
    const bool label = fg_audio_running == 0 && shown != nullptr;
    if (entry == nullptr) {
        // The range test needs the numbers of lists 4, 5 and 6 to stay consecutive.
        if (list >= LIST_B_ENGLISH_AO4 && list <= LIST_B_ENGLISH_AO6) {
            if (label) {
                shown->button = AudioButton::red;
                shown->word_label = std::string(word);
            }
            pron_missing(word, name);
        }
        return 2;
    }
    // Shows the key of the entry found, which can differ from the word asked for when a variant
    // matched.
    if (label) shown->word_label = std::string(entry->key);
    if (entry->value == nullptr || entry->value[0] == '\0') return 0;
    // A lookup that only shows the word pronounces nothing.
    if (gl_TALKING_MODE == 0 && gl_from_audio_button == 0 && gl_from_audio_button_read == 0)
        return 1;
    pron_write_line(gl_fl_audio_date, name);
    // The log line is already written, so the text-only mode yields a list of names without sound
    // and still counts as success.
    if (gl_AUDIO_TEXT_ONLY != 0) return 1;
    if (say_word_internal(name, list, play, entry->key) != 0) return 0;
    if (gl_AUDIO_MAKE_LONG != 0) pron_make_long();
    return 1;
}

void print_to_gl_fl_audio_bulk(std::string_view word, int list) {
    if (gl_fl_audio_bulk == nullptr) return;
    // Each apostrophe closes the quoted name, adds an escaped apostrophe and opens the quotes
    // again: it's becomes it'\''s.
    const std::string file =
        replace_substring(cp1251_to_utf8(clip_file_name(word, "opus")), "'", "'\\''");
    // The folder in the path is the list's distance from set 0, so a word of set 0 is written
    // under ./0/.
    const std::string line =
        "file './" + std::to_string(list - LIST_B_ENGLISH_AO0) + "/" + file + "'\r\n";
    std::fwrite(line.data(), 1, line.size(), gl_fl_audio_bulk.get());
}

int print_fake_audio(std::string_view word, std::string_view piece_key, int set) {
    std::error_code error;
    const fs::path folder = fs::current_path(error) / std::to_string(set);
    fs::create_directories(folder, error);
    std::string name = cut_copy(std::string(word) + ".opus", PLACEHOLDER_NAME_MAX);
    fix_file_name(name);
    FilePtr clip(std::fopen((folder / fs_path(name)).c_str(), "wb"));
    {
        // An empty file beside the clip marks it as a placeholder: for "cat" it is "__
        // cat.opus_(missing_audio)". The inner block closes it at once.
        const FilePtr marker(
            std::fopen((folder / fs_path("__ " + name + "_(missing_audio)")).c_str(), "wb"));
    }
    // Without such a piece in set 8 the clip stays an empty file, and that is no failure; -1 is
    // kept for a listed piece whose samples cannot be fetched.
    if (!list_holds(LIST_B_ENGLISH_AO8, piece_key)) return 0;
    std::string samples;
    if (audio_to_buffer(piece_key, LIST_B_ENGLISH_AO8, samples) < 0) return -1;
    if (clip != nullptr) std::fwrite(samples.data(), 1, samples.size(), clip.get());
    return 0;
}

speech_display say_word_outer(std::string_view text) {
    speech_display shown;
    std::string word = pron_clean(text);
    if (word.empty()) {
        gl_from_audio_button = 0;
        return shown;
    }
    const bool latin = pron_latin(word);
    // Latin phrases are looked up with underscores for blanks; Cyrillic text and numbers keep
    // their blanks.
    if (latin) {
        for (char& c : word)
            if (c == ' ') c = '_';
        if (GetWordCountA(word) > SPEAK_WORDS_MAX) return shown;
    }

    const RememberedFolder back;
    const fs::path output = audio_output_folder();
    std::error_code error;
    fs::create_directories(output, error);
    // The two files below are opened by bare name, so the output folder must be current first. The
    // first file is appended to and keeps earlier requests; the second starts empty for each
    // request.
    fs::current_path(output, error);
    gl_fl_audio_date.reset(std::fopen(std::string(AUDIO_DATE_FILE).c_str(), "ab+"));
    gl_fl_audio_bulk.reset(std::fopen(std::string(AUDIO_BULK_FILE).c_str(), "wb"));
    gl_audio_playlist.clear();
    gl_audio_script.clear();

    bool pronounced = false;
    const char first = word.front();
    // A leading apostrophe or backquote is a stress mark when a Cyrillic letter follows it, so
    // such a word still goes to the Bulgarian voice.
    const bool bulgarian = pron_cyrillic(first) || ((first == '\'' || first == '`') &&
                                                    word.size() > 1 && pron_cyrillic(word[1]));
    if (bulgarian) {
        bool sounds = false;
        say_word_internal8(word, LIST_B_ENGLISH_AO8, 1, nullptr, &sounds);
        pronounced = sounds;
        if (gl_AUDIO_BG_TO_EN != 0) {
            const std::optional<std::string_view> english =
                list_entry_value(LIST_B_BULGARIAN_ENGLISH, word);
            // The script is opened only when there is an English word to speak. It is named after
            // the Bulgarian word asked for, while the sets are searched for the English one.
            if (english && !english->empty()) {
                shown.status_label = std::string(*english);
                pron_open_script(word);
                // pron_english comes first so that it runs even when the Bulgarian word has
                // already sounded.
                pronounced = pron_english(*english, shown) || pronounced;
            }
        }
    } else if (is_digit(first)) {
        if (list_holds(LIST_B_ENGLISH_AO3, word)) {
            pronounced = say_word(word, LIST_B_ENGLISH_AO3, 1, &shown) == 1;
            print_to_gl_fl_audio_bulk(word, LIST_B_ENGLISH_AO3);
        }
    } else {
        pron_open_script(word);
        pronounced = pron_english(word, shown);
        fake_bg_audio(word, 8, 0);
    }
    // Closed before the start below: the lines still buffered reach the disk and the shell reads a
    // complete script.
    gl_fl_audio_bulk_eng.reset();
    if (!gl_audio_playlist.empty()) pron_play();
    if (fg_audio_running == 0) shown.button = pronounced ? AudioButton::green : AudioButton::red;
    gl_fl_audio_bulk.reset();
    gl_fl_audio_date.reset();
    return shown;
}

speech_display speak_selection(platform::Pane* pane, SpeakSource source, platform::Pane* right) {
    if (gl_say_word == 0 || (gl_TALKING_MODE == 0 && gl_from_audio_button == 0)) return {};
    // However the request ends, the next lookup is no longer the speak command's.
    struct clear_flag {
        ~clear_flag() { gl_from_audio_button = 0; }
    };
    const clear_flag clear{};
    if (source == SpeakSource::text_window_left) {
        const int answer = platform::message_box(
            nullptr, u"Ще чете левия панел (Cancel за десния). Искате ли да продължите?", u"",
            platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        if (answer == platform::IDNO) return {};
        // Cancel does not end the request; it switches to the right pane. Only No ends it.
        if (answer == platform::IDCANCEL) pane = right;
    }
    // Tested after the question, because the pane may just have been replaced by the right one.
    if (!platform::is_window(pane)) return {};
    const platform::Range range = pane->selection();
    if (range.start == range.end) {
        // The hint to select a word first appears only for the speak command; other lookups end
        // quietly on an empty selection.
        if (gl_from_audio_button != 0)
            oops_box(nullptr,
                     u"Първо изберете дума, като я кликнете два пъти, после натиснете бутона.");
        return {};
    }
    if (static_cast<std::size_t>(range.end - range.start) > SPEAK_SELECTION_MAX) return {};
    std::string text =
        utf16_to_cp1251_default(pane->text_range(range.start, range.end), MISSING_CHAR);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    // A selection with a Cyrillic letter is read aloud with the recorded Bulgarian voice, which
    // the read-aloud does: word pronunciation leaves it.
    for (const char c : text) {
        // One Cyrillic letter anywhere is enough: "cat и dog" goes back whole in read_aloud and
        // say_word_outer is not called. Returning right after the move also keeps the loop off the
        // emptied text.
        if (!pron_cyrillic(c)) continue;
        speech_display shown;
        shown.read_aloud = std::move(text);
        return shown;
    }
    return say_word_outer(text);
}
