// SPDX-License-Identifier: GPL-2.0-or-later
// speech/clips.cpp: one word's clip or WAV in the output folder, queued or played.
#include "speech/clips.h"

#include <sys/types.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <system_error>

#include "corpus/sets/membership.h"
#include "corpus/sets/summaries.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "speech/audio.h"
#include "speech/pieces.h"
#include "speech/shell_quote.h"
#include "speech/wav.h"

namespace {

namespace fs = std::filesystem;

// The translation queued after an English word holds at most this many bytes.
constexpr std::size_t CLIP_TRANSLATION_MAX = 1023;

bool clip_list_empty(int list) { return descriptor(list).count == 0; }

bool clip_latin_start(std::string_view word) {
    return !word.empty() && is_member(ascii_latin, word.front());
}

// Copies length bytes of the archive from offset on into the clip file, fewer when the archive
// ends first.
void clip_copy(std::FILE* archive, std::uint64_t offset, std::int64_t length, std::FILE* clip) {
    // fseeko takes a signed offset, so one too large for off_t is refused before the cast; the
    // clip file then stays empty.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        fseeko(archive, static_cast<off_t>(offset), SEEK_SET) != 0)
        return;
    char block[64 * 1024];
    // The length must not be negative, or it would become a huge count here; unmask_ao_index_value
    // guarantees that.
    auto left = static_cast<std::uint64_t>(length);
    while (left > 0) {
        // The copy runs in blocks of at most 65536 bytes: a clip of 150000 bytes takes 65536,
        // 65536 and 18928.
        const std::size_t want =
            left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
        const std::size_t got = std::fread(block, 1, want, archive);
        // Nothing read means the end of the archive or a read error. The clip is then left short,
        // not filled up with zeros as audio_to_buffer does.
        if (got == 0) break;
        std::fwrite(block, 1, got, clip);
        left -= got;
    }
    std::clearerr(archive);
}

// A new WAV at path holding the header, then what `fill` appends through gl_fl_audio8; false
// (and one box) when it cannot be created.
template <class Fill>
bool clip_write_wav(const fs::path& path, Fill fill) {
    // The file sits in the global handle because `fill` takes no argument and its writers reach
    // the file through gl_fl_audio8. The handle is closed again before returning.
    gl_fl_audio8.reset(std::fopen(path.c_str(), "wb"));
    if (gl_fl_audio8 == nullptr) {
        oops_box(nullptr, u"Cannot create " + utf8_to_utf16(path.filename().string()));
        return false;
    }
    std::fwrite(gl_wav_header->data(), 1, gl_wav_header->size(), gl_fl_audio8.get());
    // The count starts at 0 once the header is out, so fix_wav_header gets the length of the
    // samples without the header.
    gl_len_audio8 = 0;
    fill();
    fix_wav_header(static_cast<std::uint32_t>(gl_len_audio8), gl_fl_audio8.get());
    // Closing writes out what is still buffered; say_word_internal8 depends on it when it asks for
    // the size of the file.
    gl_fl_audio8.reset();
    return true;
}

}  // namespace

fs::path audio_output_folder() { return audio_data_folder() / AUDIO_OUTPUT_FOLDER; }

std::string clip_file_name(std::string_view name, std::string_view extension) {
    // The name is cut before the extension is added, so a long name cannot lose its extension. The
    // file name rules are applied to the whole result.
    std::string file(name.substr(0, CLIP_NAME_MAX));
    file.append(".").append(extension);
    fix_file_name(file);
    return file;
}

std::vector<std::u16string> player_option_words() {
    std::vector<std::u16string> words;
    const std::string_view options = OP[OPT_PLAYER_OPTIONS].str;
    std::size_t at = 0;
    while (at < options.size()) {
        // Without a further blank, find gives npos and min turns it into the end of the text. Two
        // blanks in a row give an empty piece, which is skipped, so "-a  -b" yields two words.
        // Quotes have no meaning here: an option cannot contain a blank.
        const std::size_t end = std::min(options.find(' ', at), options.size());
        if (end > at) words.push_back(cp1251_to_utf16(options.substr(at, end - at)));
        at = end + 1;
    }
    return words;
}

void start_player_process(std::u16string program, std::vector<std::u16string> arguments,
                          std::u16string folder) {
    const platform::ProcessRequest request{std::move(program), std::move(arguments),
                                           std::move(folder), false};
    if (!platform::start_process(request).started) oops_box(nullptr, u"Failed to open player!");
    // The same request is started a second time for the repeat. This start does not wait for the
    // first and shows no box if it fails.
    if (gl_AUDIO_REPEAT != 0) platform::start_process(request);
}

void start_player_on_wav(std::string_view wav_name, const fs::path& folder) {
    const std::string_view player = dir_PlayerExeA;
    // The names are searched for anywhere in the player's path, folders included. For these two
    // players the previous process is given time to end before the next WAV starts; others are
    // started at once.
    if (player.find("ffplay") != std::string_view::npos ||
        player.find("mplayer") != std::string_view::npos) {
        platform::sleep_us(PLAYER_FIRST_WAIT_US);
        const std::int64_t start = platform::monotonic_us();
        // The wait ends when the last process has ended or PLAYER_WAIT_MAX_US has passed, so a
        // hanging player cannot block for good. Events are pumped in between so that the windows
        // keep responding.
        while (platform::last_process_running() &&
               platform::monotonic_us() - start < PLAYER_WAIT_MAX_US) {
            platform::pump_events(0);
            platform::sleep_us(PLAYER_LOOK_WAIT_US);
        }
    }
    std::vector<std::u16string> arguments = player_option_words();
    // The bare file name is enough because the player is started with `folder` as its working
    // folder. The options come before it.
    arguments.push_back(cp1251_to_utf16(wav_name));
    start_player_process(cp1251_to_utf16(player), std::move(arguments),
                         utf8_to_utf16(folder.string()));
}

void queue_clip(std::string_view title, const fs::path& path) {
    // The playlist gets every clip, even when no script is open; only the script lines below
    // depend on the open file.
    gl_audio_playlist.push_back(path);
    if (gl_fl_audio_bulk_eng == nullptr) return;
    std::string comment = cp1251_to_utf8(title);
    // A line break in the title would end the script's comment, and the rest of the title would be
    // run as a command.
    for (char& c : comment)
        if (c == '\r' || c == '\n') c = ' ';
    std::string line = "# " + comment + "\n" + shell_quote(cp1251_to_utf8(dir_PlayerExeA));
    for (const std::u16string& word : player_option_words())
        line += " " + shell_quote(utf16_to_utf8(word));
    line += " " + shell_quote(path.string()) + "\n";
    std::fwrite(line.data(), 1, line.size(), gl_fl_audio_bulk_eng.get());
}

int say_word_internal(std::string_view name, int list, int play, std::string_view key) {
    // Set 8 is excluded here, unlike in audio_to_buffer: its words go through say_word_internal8,
    // which writes a WAV.
    if (list < LIST_B_ENGLISH_AO0 || list >= LIST_B_ENGLISH_AO8) return -1;
    const int set = list - LIST_B_ENGLISH_AO0;
    // `key` is what is looked up when given; `name` then only names the clip file and its title in
    // the playlist script.
    const arl_rec* entry = find_listed(list, key.empty() ? name : key);
    if (entry == nullptr) return -1;
    const fs::path output = audio_output_folder();
    std::error_code error;
    // The caller must already have made the output folder current. equivalent compares the folders
    // themselves and not their spelling; if either cannot be examined it gives false, and the box
    // appears.
    if (!fs::equivalent(fs::current_path(error), output, error)) {
        oops_box(nullptr, u"Wrong folder!");
        return -1;
    }
    // The archive is opened before the clip file, because "wb" empties a clip from an earlier run,
    // which should not happen when there is nothing to copy from.
    if (!open_audio_file(set)) return -1;
    const fs::path folder = output / std::to_string(set);
    fs::create_directories(folder, error);
    const fs::path path = folder / fs_path(clip_file_name(name, "opus"));
    FilePtr clip(std::fopen(path.c_str(), "wb"));
    if (clip == nullptr) {
        // A clip the player still holds, or one made read-only: the one there is shown instead.
        if (errno == EACCES) platform::open_document(utf8_to_utf16(path.string()));
        return -1;
    }
    // The stored key is used, not `name` or `key`, since the masks depend on its exact bytes.
    const std::optional<ao_index_value> place =
        unmask_ao_index_value(entry->key, entry->value == nullptr ? "" : entry->value);
    if (!place) {
        clip.reset();
        oops_box(nullptr, u"Broken File");
        return -1;
    }
    clip_copy(gl_audio_fl[static_cast<std::size_t>(set)].get(), place->offset, place->length,
              clip.get());
    // The clip is closed before it is queued, so that whoever plays the path finds all its bytes
    // on disk.
    clip.reset();
    if (play == 1 && gl_AUDIO_GER == 0) {
        // A number of set 3 is pronounced without a script, by design.
        if (gl_fl_audio_bulk_eng == nullptr && list != LIST_B_ENGLISH_AO3)
            oops_box(nullptr, u"bat file not opened!");
        queue_clip(std::to_string(set) + " " + std::string(name), path);
    }
    return 0;
}

std::string audio_export(std::string_view word, int) {
    const arl_rec* entry = find_listed(LIST_B_ENGLISH_AO82, word);
    if (entry == nullptr) return {};
    std::string samples;
    // Samples are fetched before any file is made, so a word that yields none leaves no WAV
    // behind.
    if (fill_buffer8(entry->key, samples) <= 0) return {};
    const std::string name = clip_file_name(entry->key, "wav");
    // The name has no folder, so the WAV lands in the current one; say_word_internal8 makes folder
    // "8" current before it calls this.
    const bool made = clip_write_wav(fs_path(name), [&samples] { append_audio8(samples); });
    return made ? name : std::string();
}

int say_word_internal8(std::string_view word, int list, int play, fs::path* written, bool* sounds) {
    // Both results are reset first, so they are defined on each early return as well.
    if (written != nullptr) written->clear();
    if (sounds != nullptr) *sounds = false;
    if (clip_list_empty(LIST_B_ENGLISH_AO8)) return -1;
    if (!open_audio_file(8)) return -1;
    const fs::path folder = audio_output_folder() / "8";
    std::error_code error;
    fs::create_directories(folder, error);
    const RememberedFolder back;
    fs::current_path(folder, error);
    std::string name;
    // A word in b_english_ao82 is exported from its own entry; any other is put together by read_8
    // while clip_write_wav holds the file open.
    if (list_holds(LIST_B_ENGLISH_AO82, word)) {
        name = audio_export(word, list);
    } else {
        name = clip_file_name(word, "wav");
        if (!clip_write_wav(fs_path(name), [word] { read_8(word, 8, nullptr); })) name.clear();
    }
    // The return value 1 does not mean that a file was made; a caller that needs to know looks at
    // `written` or `sounds`.
    if (name.empty()) return 1;
    const std::uintmax_t size = fs::file_size(folder / fs_path(name), error);
    if (written != nullptr) *written = folder / fs_path(name);
    // A file no larger than its header holds no samples. The error is tested too, because a failed
    // file_size returns the largest possible number, which would pass as sound.
    if (sounds != nullptr) *sounds = !error && size > WAV_HEADER_SIZE;
    if (play == 1 && gl_AUDIO_GER == 0) start_player_on_wav(name, folder);
    return 1;
}

int fake_bg_audio(std::string_view word, int, int play) {
    // 0 means there was nothing to do: the option is off or the word does not begin with a Latin
    // letter. -1 below means that no translation could be spoken.
    if (gl_AUDIO_BG_AFTER_EN == 0 || !clip_latin_start(word)) return 0;
    if (clip_list_empty(LIST_B_ENGLISH_AO8)) return -1;
    std::string source;
    // An entry found by is_in_hard takes precedence; the translation is gathered by
    // concatenate_c_words only when there is none.
    if (const arl_rec* hard = is_in_hard(word)) {
        source = hard->value != nullptr ? hard->value : "";
    } else {
        concatenate_c_words(word, source, gl_AUDIO_OGG_CLEAN != 0, false, false);
        if (source.empty()) return -1;
    }
    // Only the first meaning is spoken: "бяла мечка; мечок" is cut to "бяла мечка" and becomes
    // "бяла_мечка" below. Without a comma or semicolon, min keeps the whole text.
    std::string translation = source.substr(0, std::min(source.find_first_of(",;"), source.size()));
    translation.resize(std::min(translation.size(), CLIP_TRANSLATION_MAX));
    for (char& c : translation)
        if (c == ' ') c = '_';
    fs::path wav;
    const int result = say_word_internal8(translation, LIST_B_ENGLISH_AO8, play, &wav);
    // With play 1 the WAV has already gone to the player, so it is not queued as well; other
    // values reach the playlist and script below.
    if (play == 1) return result;
    if (gl_AUDIO_GER != 0 || gl_fl_audio_bulk_eng == nullptr || wav.empty()) return 0;
    queue_clip("8 " + translation, wav);
    // The flush puts the new lines into the script file at once, and its result, 0 or EOF, is what
    // the caller gets.
    return std::fflush(gl_fl_audio_bulk_eng.get());
}
