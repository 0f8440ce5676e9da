// SPDX-License-Identifier: GPL-2.0-or-later
// speech/read_aloud.cpp: reading a text aloud from the recorded pieces.
#include "speech/read_aloud.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/text/collectors.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "speech/numbers.h"
#include "platform/backend.h"
#include "platform/window.h"
#include "speech/audio.h"
#include "speech/pauses.h"
#include "platform/message_box.h"
#include "speech/clips.h"
#include "speech/pieces.h"
#include "speech/pronounce.h"
#include "speech/read_rules.h"
#include "speech/wav.h"
#include "speech/wav_chunks.h"

namespace {

bool bulgarian_start(std::string_view word) { return begins_bulgarian(word); }

// How many records lie between two label updates, as read_tokens tests with done % step. With
// gl_BIG8 empty the step grows with the work done: record 98 is shown at step 2, record 105 at
// step 5, record 2010 at step 10.
std::ptrdiff_t progress_step(std::ptrdiff_t done) {
    if (!gl_BIG8.empty()) return PROGRESS_STEP_IN_MEMORY;
    if (done <= 99) return 2;
    if (done <= 1'999) return 5;
    return 10;
}

void show_progress(platform::Window* label, std::ptrdiff_t done, std::ptrdiff_t total,
                   std::string_view word) {
    if (label == nullptr) return;
    label->set_caption(cp1251_to_utf16(std::to_string(done) + "/" + std::to_string(total) + " " +
                                       std::string(word)));
}

}  // namespace

// Walks the records from first up to, but not including, end. Each round goes in a fixed order:
// the pause before the word, the cancel test, the chunk boundary, then the word itself. True means
// the walk stopped early, through the user's cancel or because the chunks refused to go on; false
// means it reached the end.
bool read_tokens(const token_walk& walk) {
    const sen_array& array = *walk.first.array;
    const std::ptrdiff_t total = walk.end.index - walk.first.index;
    bool skip_pause = false;
    for (std::ptrdiff_t i = walk.first.index; i < walk.end.index; ++i) {
        const sen_pos at{&array, i};
        const std::string_view word = sen_word(sen_read(array, i));
        // The code below reads word[0], so an empty word must leave here. The skip_pause flag is
        // untouched by this, so a pause waiting to be skipped is still skipped at the next word
        // that has text.
        if (word.empty()) continue;
        const bool range_first = i == walk.first.index;
        // A change of script between neighbouring records gets its own silence, one length towards
        // Latin and another towards Bulgarian. The first record of the range has no neighbour
        // inside it, so range_first keeps i - 1 from looking before the range.
        if (walk.dictionary_mode && !range_first) {
            const std::string_view previous = sen_word(sen_read(array, i - 1));
            if (is_member(ascii_latin, word[0]) && bulgarian_start(previous))
                read_8_silence(PAUSE_TO_LATIN);
            else if (bulgarian_start(word) && !previous.empty() &&
                     is_member(ascii_latin, previous[0]))
                read_8_silence(PAUSE_TO_BULGARIAN);
        }
        const conjunction_flags flags = find_conjunction_flags(at, range_first);
        pause_outcome pause;
        if (!skip_pause) {
            pause = read_pause(at, range_first, flags, walk.dictionary_mode, walk.missing);
            // With record_done the pause step has dealt with the whole record, so the word is not
            // read and neither the cancel test nor the progress update runs for it.
            if (pause.record_done) continue;
        }
        // The flag lasts for one word; read_word_by_rules has to ask again through skip_next_pause
        // for the following one.
        skip_pause = false;
        unfreeze2();
        if (gl_cancel_audio != 0) {
            if (walk.label != nullptr) walk.label->set_caption(u"AUDIO CANCELED!");
            // The request is used up here. Left set, it would stop the next reading at its first
            // word.
            gl_cancel_audio = 0;
            return true;
        }
        // The boundary is offered after the pause and before the word, so a word is not split
        // between two chunks. A false answer ends the walk with the same true as a cancel.
        if (walk.chunks != nullptr && pause.sentence_level &&
            !walk.chunks->at_sentence_pause(i, sen_count(array)))
            return true;
        const word_reading reading = read_word_by_rules(at, walk, walk.phrases);
        // A rule may read several records at once; consumed counts the ones beyond the current,
        // and the loop's own ++i then steps past the last. With i = 5 and consumed = 2 the next
        // round starts at record 8.
        i += reading.consumed;
        skip_pause = reading.skip_next_pause;
        // Counts through the last consumed record, so it can jump over a multiple of the step:
        // going from 104 to 106 at step 5 shows nothing for 105.
        const std::ptrdiff_t done = i - walk.first.index + 1;
        if (done % progress_step(done) == 0) {
            show_progress(walk.label, done, total, word);
            unfreeze3();
        }
    }
    return false;
}

// Joins the beginnings of the first words with "_" into a file name without extension. The text is
// still Windows-1251 here, one byte a character, so the cuts by size cannot split a letter; the
// caller converts to UTF-8 afterwards.
std::string first_wav_stem(sen_pos first, sen_pos end) {
    std::string stem;
    const std::ptrdiff_t last = std::min(end.index, first.index + std::ptrdiff_t{WAV_STEM_WORDS});
    for (std::ptrdiff_t i = first.index; i < last; ++i) {
        const std::string_view word = sen_word(sen_read(*first.array, i));
        stem.append(word.substr(0, WAV_STEM_WORD_CUT));
        stem += '_';
    }
    // Each word, even an empty one, leaves a "_" behind it, so the last one is dropped. An empty
    // range has none, and pop_back on an empty string would be undefined.
    if (!stem.empty()) stem.pop_back();
    if (stem.size() > WAV_STEM_MAX) stem.resize(WAV_STEM_CUT);
    fix_file_name(stem);
    return stem;
}

namespace {

// The offset just behind the word. The stored length goes first, and the size of the word's
// present text serves when that length is 0: offset 40 with no length and a word of three
// characters gives 43.
std::int32_t word_end(const sen_rec& r) {
    const std::int32_t length = sen_word_length(r) != 0
                                    ? sen_word_length(r)
                                    : static_cast<std::int32_t>(sen_word(r).size());
    return r.offset + length;
}

// These three words in a row mark the closing part at which reading_end cuts the text.
constexpr auto INFORMATION = cp1251("Информация");
constexpr auto ABOUT = cp1251("за");
constexpr auto THE_TEXT = cp1251("текста");
constexpr auto SHORT_I = cp1251("й");
// The set 8 key whose samples fill the placeholder when a listed clip is absent from its index
// list.
constexpr auto KNOCK_PIECE = cp1251("чук");
// A day of a date is written with at most this many digits.
constexpr std::size_t DAY_DIGITS_MAX = 3;
// The number of the first WAV beside a dropped file.
constexpr std::string_view WAV_FIRST_CHUNK = "0001";

}  // namespace

// Turns the text offsets start and end into record indexes, the end exclusive; the scans rely on
// offsets that rise with the index. With words at 3 to 7 and 8 to 12 as records 1 and 2, a
// selection from 4 to 9 stops first at record 2, steps back to 1 because 7 > 4, and returns {1,
// 3}.
record_range selection_records(const sen_array& array, std::int32_t start, std::int32_t end) {
    const std::ptrdiff_t count = sen_count(array);
    record_range range{count, count};
    if (count == 0) return range;
    std::ptrdiff_t first = 0;
    while (first < count && array.floor[first].offset < start) ++first;
    // No record begins at or after start, so the last one is taken, even if start lies behind its
    // final character.
    if (first == count)
        first = count - 1;
    else if (first > 0 && word_end(array.floor[first - 1]) > start)
        --first;
    // The scan begins at first, so the range can be empty but not reversed. A caret (start equal
    // to end) inside a word yields that word; a caret exactly at a word's first character yields
    // nothing.
    std::ptrdiff_t last = first;
    while (last < count && array.floor[last].offset < end) ++last;
    return {first, last};
}

// Finds where the spoken text stops, searching from the back so that the match nearest the end
// decides. Texts of ten records or fewer are kept whole. The search starts at count - 3, so a
// closing phrase counts when at least two records follow it.
std::ptrdiff_t reading_end(const sen_array& array) {
    const std::ptrdiff_t count = sen_count(array);
    if (count <= 10) return count;
    const auto word = [&](std::ptrdiff_t i) { return sen_word(array.floor[i]); };
    for (std::ptrdiff_t i = count - 3; i >= 2; --i) {
        if (equal_nocase(word(i), THE_TEXT.view()) && equal_nocase(word(i - 1), ABOUT.view()) &&
            equal_nocase(word(i - 2), INFORMATION.view()))
            return i - 2;
        // Unlike the phrase above, the marker itself stays in the reading with the record after
        // it: "id" at record 90 returns 92, so 90 and 91 are still read.
        if (equal_nocase(word(i), "id") && sen_sep(array.floor[i]).ends_with('$'))
            return std::min(count, i + 2);
    }
    return count;
}

// Replaces words inside the records themselves, so later steps, replace_dates and the walk among
// them, see the new forms. An entry without a value is reported in a box and the word stays as it
// was.
void modernise_words(sen_array& array, record_range range) {
    for (std::ptrdiff_t i = range.first; i < range.end && i < sen_count(array); ++i) {
        sen_rec& r = array.floor[i];
        const std::string_view word = sen_word(r);
        if (word.size() == 1 && word[0] == MISSING_CHAR) {
            sen_set_word(r, SHORT_I.c_str());
            continue;
        }
        const arl_rec* entry = find_listed(LIST_B_AUDIO_REPLACE_OLD_FORMS, word);
        if (entry == nullptr) continue;
        const char* value = entry->value;
        if (value == nullptr || *value == '\0') {
            oops_box(nullptr, u"Missing comment in audio_replace_old_forms!");
            continue;
        }
        sen_set_word(r, value);
    }
}

// Turns a day number into its dates31 form when the next word is in gl_fixed_months. The loop
// stops before the array's last record because it reads i + 1; that next word may lie just outside
// the range, so a selection ending on the day still gets the date form.
void replace_dates(sen_array& array, record_range range) {
    const std::ptrdiff_t last = std::min(range.end, sen_count(array) - 1);
    for (std::ptrdiff_t i = range.first; i < last; ++i) {
        sen_rec& r = array.floor[i];
        const std::string_view word = sen_word(r);
        // The length limit also keeps the sum below small, at most 999, so it cannot overflow.
        // Leading zeros are accepted: "05" gives 5 and takes dates31[4].
        if (word.empty() || word.size() > DAY_DIGITS_MAX ||
            !std::all_of(word.begin(), word.end(), is_digit))
            continue;
        int day = 0;
        for (const char c : word) day = day * 10 + (c - '0');
        if (day < 1 || day > static_cast<int>(dates31.size())) continue;
        if (!in_fixed(gl_fixed_months, sen_word(array.floor[i + 1]))) continue;
        sen_set_word(r, dates31[static_cast<std::size_t>(day - 1)]);
    }
}

// A word is classed by its first character alone. Empty words are not counted, and the first few
// words of the last kind are kept as samples for census_line.
token_census count_scripts(const sen_array& array, record_range range) {
    token_census c;
    for (std::ptrdiff_t i = range.first; i < range.end; ++i) {
        const std::string_view word = sen_word(sen_read(array, i));
        if (word.empty()) continue;
        switch (kind_at(word, 0)) {
            case RunKind::bulgarian:
                ++c.bulgarian;
                break;
            case RunKind::latin:
                ++c.latin;
                break;
            case RunKind::digits:
                ++c.digits;
                break;
            case RunKind::other:
                ++c.other;
                if (c.samples.size() < CENSUS_SAMPLES) c.samples.emplace_back(word);
                break;
        }
    }
    return c;
}

// Both scripts must occur and one must outnumber the other by less than tenfold, in whole-number
// division: 19 against 2 gives 9 and is mixed, 20 against 2 gives 10 and is not.
bool mixed_scripts(const token_census& c) {
    const int l = c.latin;
    const int b = c.bulgarian;
    if (l <= 0 || b <= 0) return false;
    return (l < b && b / l < 10) || (b < l && l / b <= 9);
}

std::string census_line(const token_census& c) {
    std::string line = "bg: " + std::to_string(c.bulgarian) + ", lat: " + std::to_string(c.latin) +
                       ", digit: " + std::to_string(c.digits) +
                       ", other: " + std::to_string(c.other);
    // The number of sample fields is fixed; a sample that does not exist is written as " ||".
    for (std::size_t i = 0; i < CENSUS_SAMPLES; ++i)
        line += " |" + (i < c.samples.size() ? c.samples[i] : std::string()) + "|";
    return line + "\r\n";
}

namespace {

// A side file of a long reading, by the dropped-output naming.
SavedFile side_file(std::string_view prefix) {
    return generate_file_from_dropped_or_predifined_extension(prefix, "txt");
}

void write_slot(int slot, SavedFile& file) {
    // A side file that was not opened is an empty handle, as the preposition files are outside
    // maintainer mode, so callers need no test of their own.
    if (!file) return;
    for (const g_rec& r : slot_records(slot)) {
        const std::string line = std::string(r.str) + " " + std::to_string(r.count) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), file.get());
    }
}

// Where the WAVs of a reading go and what they are called.
struct wav_place {
    std::filesystem::path folder;
    std::string first_name;    // UTF-8, with ".wav"; empty when it could not be created
    std::string dropped_name;  // the dropped file's name (UTF-8) beside which they go
};

// Opens the first WAV: beside the dropped file for its whole text, else in the output folder.
wav_place open_first_wav(sen_array& array, record_range range, const reading_request& request) {
    wav_place place{request.output_folder, {}, {}};
    if (request.whole_text && file_dropped()) {
        std::string name;
        std::string folder;
        // On failure first_name stays empty. That is the signal read_records uses to go without
        // chunks, and offer_to_play to ask nothing.
        if (generate_gl_fl_audio8_from_dropped_audio(WAV_FIRST_CHUNK, &name, &folder) == -1 ||
            !start_wav_output())
            return place;
        place.folder = folder.empty() ? std::filesystem::current_path() : fs_path(folder);
        place.first_name = cp1251_to_utf8(name);
        place.dropped_name = cp1251_to_utf8(
            file_name_without_folder_from_gl_dropped(std::optional<std::string_view>{}));
        return place;
    }
    const std::string stem = first_wav_stem({&array, range.first}, {&array, range.end});
    const std::string name = cp1251_to_utf8(stem) + ".wav";
    if (open_wav_output(request.output_folder / name)) place.first_name = name;
    return place;
}

// The encoder scripts: in the output folder, or "_08_<name>.sh" ... beside a dropped file.
std::array<std::filesystem::path, 3> script_paths(const reading_request& request) {
    std::array<std::filesystem::path, 3> paths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        char prefix[8];
        // Two digits at least, so a rate of 8 becomes "_08". The paths keep the order of
        // SCRIPT_BIT_RATES.
        std::snprintf(prefix, sizeof prefix, "_%02d", SCRIPT_BIT_RATES[i]);
        paths[i] = request.whole_text && file_dropped()
                       ? fs_path(get_file_name_from_dropped_or_predifined(prefix) + ".sh")
                       : request.output_folder / (std::string(prefix) + ".sh");
    }
    return paths;
}

// Maintainer mode: the census line, and dictionary mode for a text of both scripts.
bool take_census(const sen_array& array, record_range range, const reading_request& request) {
    if (!maintainer_mode()) return false;
    const token_census census = count_scripts(array, range);
    if (platform::is_window(request.bottom)) KivShowMessage(request.bottom, census_line(census), 0);
    if (!mixed_scripts(census)) return false;
    platform::message_box(nullptr, u"Dictionary Mode (mixed Bg & Latin)", u"", platform::MB_OK);
    return true;
}

}  // namespace

// Opens the outputs, prepares the words, walks them, then closes everything and, for a long
// reading, produces the listed clips. Declining or cancelling skips work but still runs down to
// the end, where the files are closed and the changed option is put back; an early return would
// lose both.
reading_result read_records(sen_array& array, record_range range, const reading_request& request) {
    reading_result result;
    const bool long_reading = range.end - range.first > LONG_READING_RECORDS;
    // With this index list empty no WAV is opened, but the words are still walked.
    const bool listed = descriptor(LIST_B_ENGLISH_AO82).count != 0;
    wav_place place{request.output_folder, {}, {}};
    if (listed) place = open_first_wav(array, range, request);
    result.folder = place.folder;
    result.first_wav = place.first_name;
    gl_fl_audio_bulk.reset(std::fopen((request.output_folder / AUDIO_BULK_FILE).c_str(), "wb"));
    SavedFile phrases;
    SavedFile missing;
    SavedFile prepositions;
    SavedFile preposition_pairs;
    if (long_reading) {
        for (const int slot : {G4_READ_ALOUD_CLIPS, 96, 97}) ResetGmake4(slot);
        phrases = side_file(PHRASES_FILE);
        missing = side_file(MISSING_FILE);
        if (maintainer_mode()) {
            prepositions = side_file(PREPOSITIONS_FILE);
            preposition_pairs = side_file(PREPOSITION_PAIRS_FILE);
        }
    }
    // The option is forced to 1 for the length of the reading; the caller's value is kept here and
    // restored before the return.
    const std::int32_t digits_only = OP[OPT_DIGITS_ONLY_TOKENS].value;
    OP[OPT_DIGITS_ONLY_TOKENS].value = 1;
    // The order of the tests matters: fill_gl_BIG8 is called just for a long reading with set 8's
    // file open, and its -1 means that the reading does not take place.
    result.declined = long_reading && gl_audio_fl[8] && fill_gl_BIG8(request.label) == -1;
    std::optional<wav_chunks> chunks;
    if (!result.declined) {
        // The census comes before the two replacements, so it counts the words as they stood in
        // the text.
        if (long_reading) result.dictionary_mode = take_census(array, range, request);
        modernise_words(array, range);
        replace_dates(array, range);
        for (const int slot : {94, 95, 96, 97}) ResetGmake4(slot);
        if (long_reading && listed && !place.first_name.empty()) {
            wav_chunks::setup s;
            s.folder = place.folder;
            s.first_name = place.first_name;
            s.dropped_name = place.dropped_name;
            s.encoder = encoder_path();
            s.scripts = script_paths(request);
            s.direct = request.direct;
            s.first_record = range.first;
            chunks.emplace(std::move(s));
        }
        token_walk walk{.first = {&array, range.first}, .end = {&array, range.end}};
        walk.missing = missing.get();
        walk.dictionary_mode = result.dictionary_mode;
        walk.label = request.label;
        // The walk holds a plain pointer into the local optional, which outlives it. For a
        // selection the chunks may exist, but the walk gets null and does not split at sentences;
        // chunks->finish still ends the output.
        walk.chunks = request.whole_text && chunks ? &*chunks : nullptr;
        walk.phrases = phrases.get();
        result.canceled = read_tokens(walk);
    }
    gl_fl_audio_bulk.reset();
    if (chunks)
        chunks->finish(result.canceled);
    else
        finish_wav_output();
    // Pairs with the reset before the walk and must come before write_slot, which reads slots 96
    // and 97. A declined reading did not reset them here, so it does not finish them either.
    if (!result.declined)
        for (const int slot : {94, 95, 96, 97}) FinishGmakeCase4(slot);
    phrases.commit();
    missing.commit();
    if (long_reading && !result.declined && !result.canceled) {
        write_slot(96, preposition_pairs);
        write_slot(97, prepositions);
        // The clip pass can be cancelled too, and its answer takes the place of the walk's false.
        result.canceled = read_aloud_clips(request.output_folder, request.label);
    }
    prepositions.commit();
    preposition_pairs.commit();
    OP[OPT_DIGITS_ONLY_TOKENS].value = digits_only;
    return result;
}

// Goes through the clips collected during the walk and writes each into its set's folder. True
// means the user cancelled. The slot must be finished before its records are read.
bool read_aloud_clips(const std::filesystem::path& output_folder, platform::Window* label) {
    FinishGmake4(G4_READ_ALOUD_CLIPS);
    const std::span<const g_rec> clips = slot_records(G4_READ_ALOUD_CLIPS);
    // Taken before the folder changes, so the caller's current folder can be put back on both ways
    // out. The change is needed because print_fake_audio writes below the current folder.
    const RememberedFolder back;
    std::error_code error;
    std::filesystem::create_directories(output_folder, error);
    std::filesystem::current_path(output_folder, error);
    for (std::size_t done = 0; done < clips.size(); ++done) {
        if (done % CLIP_PASS_PROGRESS == 0 && platform::is_window(label))
            label->set_caption(cp1251_to_utf16("Generating audio: " + std::to_string(done) + " / " +
                                               std::to_string(clips.size())));
        // Events and the cancel flag are looked at once in CLIP_PASS_EVENTS clips, starting with
        // the first, so a cancel takes effect at the next such clip.
        if (done % CLIP_PASS_EVENTS == 0) {
            unfreeze2();
            if (gl_cancel_audio != 0) {
                if (platform::is_window(label)) label->set_caption(u"AUDIO CANCELED!");
                gl_cancel_audio = 0;
                return true;
            }
        }
        const std::string_view entry = clips[done].str;
        // "<key>__<set>": the set is the last character.
        if (entry.size() < 4 || !is_digit(entry.back())) continue;
        const int set = entry.back() - '0';
        const std::string key(entry.substr(0, entry.size() - 3));
        const int list = LIST_B_ENGLISH_AO0 + set;
        // The key is looked up exactly as collected; one that the list lacks gets a placeholder,
        // so it still leaves a clip file.
        if (find_listed(list, key) != nullptr)
            say_word(key, list, 0);
        else
            print_fake_audio(key, KNOCK_PIECE.view(), set);
    }
    return false;
}

// Asks whether to hear the result and starts the player on a yes. Nothing is asked when no first
// WAV was created, and just that first file is passed, also when the reading was split into
// several.
void offer_to_play(const reading_result& result) {
    if (result.first_wav.empty()) return;
    const std::filesystem::path wav = result.folder / result.first_wav;
    const std::u16string text = u"Готово! Генерираният файл е:\r\n\r\n" + wav.u16string() +
                                u"\r\n\r\nИскате ли да го чуете?";
    if (platform::message_box(nullptr, text, u"", platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    if (gl_AUDIO_GER != 0) return;
    std::vector<std::u16string> arguments = player_option_words();
    // The file name follows the player's option words as one separate argument, so blanks in the
    // path need no quoting here.
    arguments.push_back(wav.u16string());
    start_player_process(cp1251_to_utf16(dir_PlayerExeA), std::move(arguments), {});
}
