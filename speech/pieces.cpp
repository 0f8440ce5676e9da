// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pieces.cpp: a key's pieces of set 8 appended to the WAV being written, with the fallbacks
// to rewritten and unstressed keys and the maintainer's folders; silences; the archive of set 8
// in memory; the WAV beside the dropped file.
#include "speech/pieces.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "speech/audio.h"
#include "speech/piece_list.h"
#include "speech/wav.h"
#include "stress/context/phrase_stress.h"
#include "stress/word/stress_marks.h"

namespace {

namespace fs = std::filesystem;

// Turns keys into sample bytes on one WAV output, reached through append_audio8, which also keeps
// the running byte count. read_8 tries the recording folders while gl_fg_wav7 is on, then the
// key's piece list, then a rewritten or unstressed copy of the key, and last the syllable reader.
// Samples from piece lists pass through the shared gl_buffer8, so they must be appended before the
// next key is filled in. ReadChainStep stops readers that call one another from going round on one
// key. Separate helpers load the set-8 archive into memory and open the output named after a
// dropped file.
constexpr char PHRASE_MARK = '5';
// The result of the stress check is written into this many bytes.
constexpr std::size_t STRESS_CHECK_OUT = 512;
// get_stress_word gives up on a word this long.
constexpr std::size_t STRESS_WORD_MAX = 128;

// An empty piece list turns the recorded voice off: both silence calls and read_8, for a key
// without a leading Latin letter, return -1 on it, so no pauses are written around words that
// cannot be read.
bool pieces_listed() { return descriptor(LIST_B_ENGLISH_AO82).count != 0; }
bool has_piece_list(std::string_view key) {
    return find_listed(LIST_B_ENGLISH_AO82, key) != nullptr;
}

// Writes whole units from one shared string of zeros and then the remainder, so no buffer of the
// full length is built. The sentence pause of 57,130 bytes goes out as eleven units of 4,800 and a
// last part of 4,330.
void append_zeros(std::size_t count) {
    static const std::string zeros(SILENCE_UNIT_BYTES, '\0');
    while (count > 0) {
        const std::size_t part = std::min(count, zeros.size());
        append_audio8(std::string_view(zeros).substr(0, part));
        count -= part;
    }
}

// The tail of the short-list and long-list rule: "се" 4,800 bytes, the other short words 960,
// any other key 1,920.
std::size_t list_tail_cut(std::string_view key) {
    // The long table is asked first, so a key in both tables gets the long cut. At 48 kHz, 16-bit
    // mono, the three cuts are 50 ms, 10 ms and 20 ms in the order of these returns.
    if (in_fixed(gl_fixed_long_audio, key)) return TAIL_CUT_LONG;
    if (in_fixed(gl_fixed_short_audio, key)) return TAIL_CUT_SHORT;
    return TAIL_CUT;
}

// Appends the samples without their last `cut` bytes; a recording no longer than its cut appends
// nothing, never a negative length.
void append_without_tail(std::string_view pcm, std::size_t cut) {
    // The sizes are unsigned: without this test the subtraction would wrap to a huge length and
    // substr would hand over the whole recording.
    if (pcm.size() <= cut) return;
    append_audio8(pcm.substr(0, pcm.size() - cut));
}

// Appends the recording of a key read_8 found on a retry: the list tail cut above 10,000 bytes.
int append_found(std::string_view key) {
    fill_buffer8(key, gl_buffer8);
    // A recording of 10,000 bytes stays whole. One of 12,000 loses 1,920 and leaves 10,080, or
    // leaves 7,200 when the key is in the long table. The tables are asked with the rewritten key,
    // not the caller's.
    append_without_tail(gl_buffer8, gl_buffer8.size() > TAIL_CUT_ABOVE ? list_tail_cut(key) : 0);
    return 1;
}

bool has_stress_mark(std::string_view key) {
    return key.find('`') != std::string_view::npos || key.find('\'') != std::string_view::npos;
}

std::string without_stress_marks(std::string_view key) {
    std::string plain(key);
    std::erase_if(plain, [](char c) { return c == '`' || c == '\''; });
    return plain;
}

// The phrase keys that are never read: "карате" (or "к`арате") as a whole word of the phrase.
bool refused_phrase(std::string_view key) {
    // A phrase key starts with its mark, so a match can begin at index 1 at the earliest and
    // reading lowered[at - 1] stays in range.
    if (key.empty() || key[0] != PHRASE_MARK) return false;
    const auto whole_word = [&](std::string_view word, char separator) {
        std::string lowered(key);
        for (char& c : lowered) c = lower_char(c);
        const std::size_t at = lowered.find(word);
        if (at == std::string::npos) return false;
        const bool starts = at == 1 || lowered[at - 1] == separator;
        const std::size_t end = at + word.size();
        return starts && (end == lowered.size() || lowered[end] == separator);
    };
    // The unstressed spelling must stand between underscores, the stressed one between blanks; the
    // start or end of the phrase serves as well. "5карате_x" is refused, "5каратек" is not,
    // because a letter follows the word.
    return whole_word(cp1251("карате").view(), '_') || whole_word(cp1251("к`арате").view(), ' ');
}

// The key's copy for the retries (at most 127 characters), its final clitic "_д'а", "_н'е" or
// "_щ'е" without the apostrophe when the key holds one.
std::string clitic_rewrite(std::string_view key) {
    std::string copy(key.substr(0, READ8_KEY_MAX));
    // A shorter copy cannot hold the four-character ending, and the test keeps size() - 4 below
    // from wrapping.
    if (copy.find('\'') == std::string::npos || copy.size() < 4) return copy;
    std::string tail = copy.substr(copy.size() - 4);
    for (char& c : tail) c = lower_char(c);
    for (const auto& clitic : {cp1251("_д'а"), cp1251("_н'е"), cp1251("_щ'е")})
        if (tail == clitic.view()) {
            // The apostrophe is the second character from the end: "5x_д'а" has six characters,
            // index 4 goes and "5x_да" is left. Stress marks earlier in the key stay, and so does
            // its letter case, since only the tail was lowered.
            copy.erase(copy.size() - 2, 1);
            break;
        }
    return copy;
}

// ---- the keys in progress of one chain of readers ----

void chain_log(std::FILE* log, const std::string& line) {
    if (log != nullptr) std::fwrite(line.data(), 1, line.size(), log);
}

}  // namespace

ReadChainStep::ReadChainStep(std::string_view tag, std::string_view key, std::FILE* log) {
    // The tag goes before the key so that readers with different tags may work on the same text at
    // once; a repeat is the same tag with the same key.
    std::string entry = std::string(tag) + std::string(key);
    const bool again =
        std::find(gl_read_chain.begin(), gl_read_chain.end(), entry) != gl_read_chain.end();
    if (!again && gl_read_chain.size() < READ_CHAIN_DEPTH_MAX) {
        gl_read_chain.push_back(std::move(entry));
        entered_ = true;
        return;
    }
    // A refused entry is remembered with its first log line, so a key met many times in one chain
    // is logged once, whether it was refused as a repeat or for depth.
    if (std::find(gl_read_chain_logged.begin(), gl_read_chain_logged.end(), entry) ==
        gl_read_chain_logged.end()) {
        const std::string note = again ? cp1251("ключът се повтаря, не чете отново: |").c_str()
                                       : cp1251("твърде дълбоко търсене, не чете: |").c_str();
        chain_log(log, note + std::string(key) + "|\r\n");
        gl_read_chain_logged.push_back(std::move(entry));
    }
}

ReadChainStep::~ReadChainStep() {
    // Only a step that pushed an entry may pop one, or it would remove the entry of an outer
    // reader. When the outermost step ends, the logged list is emptied too, so the next chain
    // reports its repeats afresh.
    if (!entered_) return;
    gl_read_chain.pop_back();
    if (gl_read_chain.empty()) gl_read_chain_logged.clear();
}

std::int64_t fill_buffer8(std::string_view key, std::string& dst) {
    dst.clear();
    std::string names;
    // An absent key and a broken list both end here, with dst already emptied. Zero is a different
    // result: the list exists but none of its pieces gave samples, and read_8 takes that as a key
    // that was found.
    if (uncompress_audio82(key, names) != 1) return -1;
    std::size_t pos = 0;
    while (pos < names.size()) {
        std::size_t end = names.find(' ', pos);
        if (end == std::string::npos) end = names.size();
        const std::string_view name =
            std::string_view(names).substr(pos, std::min(end - pos, PIECE_KEY_MAX));
        // The step uses the uncut end of the name, so cutting a long name does not make its rest
        // look like another piece. It comes before the empty test, so doubled blanks cannot stall
        // the loop.
        pos = end + 1;
        if (name.empty()) continue;
        if (audio_to_buffer(name, LIST_B_ENGLISH_AO8, dst) < 0)
            oops_box(nullptr, cp1251_to_utf16(name) + u" missing in audio8");
    }
    return static_cast<std::int64_t>(dst.size());
}

void append_audio8(std::string_view pcm) {
    // Without an open output the count stays unchanged as well, so gl_len_audio8 does not grow for
    // samples that went nowhere.
    if (gl_fl_audio8 == nullptr || pcm.empty()) return;
    std::fwrite(pcm.data(), 1, pcm.size(), gl_fl_audio8.get());
    gl_len_audio8 += static_cast<std::int64_t>(pcm.size());
}

// A key with a leading Latin letter is spelled and counts as read before any list is asked. For
// other keys 1 means a recording was found; the syllable fallback returns -1 although it may have
// appended sound, so -1 does not mean silence.
int read_8(std::string_view key, int, std::FILE* missing) {
    if (!key.empty() && is_member(ascii_latin, key[0])) {
        read_letter_by_letter(key, missing);
        return 1;
    }
    if (refused_phrase(key)) return -1;
    if (!pieces_listed()) return -1;
    // The step must live until the function returns: the readers called further down can come back
    // to read_8 with the same key, and this entry stops them.
    const ReadChainStep step("8", key, missing);
    if (!step.entered()) return -1;
    if (gl_fg_wav7 == 1 && read_8_from_folder(key) == 1) return 1;
    if (fill_buffer8(key, gl_buffer8) >= 0) {
        // The key's own list gets the general cut whatever the short and long tables say. Those
        // tables count for the retries, for read_8_no_search and for folder recordings.
        append_without_tail(gl_buffer8, gl_buffer8.size() > TAIL_CUT_ABOVE ? TAIL_CUT : 0);
        return 1;
    }
    const bool phrase = !key.empty() && key[0] == PHRASE_MARK;
    const std::string copy = clitic_rewrite(key);
    // Both sides are limited to 127 characters, so a long key that was merely cut does not pass
    // for a rewritten one.
    if (copy != key.substr(0, READ8_KEY_MAX) && has_piece_list(copy)) return append_found(copy);
    // Only a phrase with stress marks has another spelling left to try; everything else goes to
    // the syllables now.
    if (!phrase || !has_stress_mark(copy)) {
        read_sylables8(copy, missing);
        return -1;
    }
    const std::string stripped = without_stress_marks(copy);
    // The unstressed recording may stand in only when automatic stressing treats both spellings
    // alike. Otherwise the listener would hear another stress, so the phrase is left unread,
    // without syllables.
    if (is_stress_good_audio8(copy, stripped) != 1) return -1;
    if (has_piece_list(stripped)) return append_found(stripped);
    read_sylables8(copy, missing);
    return -1;
}

int read_8_no_search(std::string_view key, int) {
    if (fill_buffer8(key, gl_buffer8) < 0) {
        oops_box(nullptr, u"|" + cp1251_to_utf16(key) + u"|");
        return -1;
    }
    // "с" keeps its whole recording; every other key loses the list tail.
    const bool whole = compare_nocase(key, cp1251("с").view()) == 0;
    // There is no 10,000-byte threshold here: with the general cut, a recording of 3,000 bytes
    // leaves 1,080.
    append_without_tail(gl_buffer8, whole ? 0 : list_tail_cut(key));
    return 1;
}

int read_8_silence(unsigned count) {
    if (!pieces_listed()) return -1;
    append_zeros(static_cast<std::size_t>(count) * SILENCE_UNIT_BYTES);
    return 1;
}

int read_8_silence_057() {
    if (!pieces_listed()) return -1;
    append_zeros(SENTENCE_PAUSE_BYTES);
    return 1;
}

int is_stress_good_audio8(std::string_view stressed, std::string_view plain) {
    // Puts a key between two fixed filler words, so both spellings are stressed in the same
    // context. The kind mark is dropped and underscores become blanks: "5а_б" turns into "оук а б
    // оук.".
    const auto stress_of = [](std::string_view key) {
        std::string frame = cp1251("оук ").c_str();
        frame += key.empty() ? std::string_view() : key.substr(1);
        frame += cp1251(" оук.").c_str();
        frame.resize(std::min(frame.size(), STRESS_FRAME_MAX));
        for (char& c : frame)
            if (c == '_') c = ' ';
        std::string out(STRESS_CHECK_OUT, '\0');
        put_stress_on_phrase(frame.c_str(), nullptr, out.data(), out.size(), 0, 1, nullptr);
        // The buffer was made 512 zero bytes long; cutting it at the first NUL leaves just the
        // text for the comparison.
        out.resize(std::strlen(out.c_str()));
        return out;
    };
    return compare_nocase(stress_of(stressed), stress_of(plain)) == 0 ? 1 : -1;
}

// ---- the maintainer's folders ----

namespace {

bool rec_folder_exists(const fs::path& p) {
    // The error_code form returns false for a path that is missing or cannot be examined, where
    // the other form could throw.
    std::error_code error;
    return fs::is_directory(p, error);
}

bool rec_file_exists(const fs::path& p) {
    std::error_code error;
    return fs::is_regular_file(p, error);
}

fs::path recording_name(std::string_view key) {
    // The phrase mark is no part of a file name: the key "5x" is looked for as "x.wav".
    std::string name(key.substr(!key.empty() && key[0] == PHRASE_MARK ? 1 : 0));
    name += ".wav";
    fix_file_name(name);
    return fs_path(name);
}

// Appends the recording of the file without its header, its silent ends and the list tail of the
// key: false for a file that cannot be read or holds nothing after its header.
bool append_folder_recording(const fs::path& file, std::string_view key) {
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) return false;
    std::string bytes;
    char block[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in.get())) > 0) bytes.append(block, got);
    // A file no longer than its header has no samples, and the test keeps the subtraction below
    // from wrapping.
    if (bytes.size() <= WAV_HEADER_SIZE) return false;
    const auto* pcm = reinterpret_cast<const unsigned char*>(bytes.data()) + WAV_HEADER_SIZE;
    const std::size_t size = bytes.size() - WAV_HEADER_SIZE;
    const std::size_t lead = len_zero_samples(pcm, size);
    // The trailing silence is limited to what the leading silence left over. When lead covers the
    // whole recording, trail is 0 and the view is empty: nothing is appended, yet the call
    // succeeds.
    const std::size_t trail = std::min(len_zero_samples_PREV(pcm + size, size - lead), size - lead);
    const std::string_view samples(reinterpret_cast<const char*>(pcm) + lead, size - lead - trail);
    const std::string_view plain = key.substr(!key.empty() && key[0] == PHRASE_MARK ? 1 : 0);
    append_without_tail(samples, list_tail_cut(plain));
    return true;
}

}  // namespace

int read_8_from_folder(std::string_view key) {
    const fs::path data = audio_data_folder();
    const fs::path main = data / REC_FOLDER_MAIN;
    const fs::path alt = data / REC_FOLDER_ALT;
    const fs::path phrases = data / REC_FOLDER_PHRASE;
    if (!rec_folder_exists(main) && !rec_folder_exists(alt) && !rec_folder_exists(phrases)) {
        // Later read_8 calls skip the folders while the flag is 0, which spares the lookups;
        // folders created after this point are then not noticed.
        gl_fg_wav7 = 0;
        return -1;
    }
    const bool phrase = !key.empty() && key[0] == PHRASE_MARK;
    const fs::path name = recording_name(key);
    fs::path folder;
    // The first rule that fits fixes a single folder. Only main and alt are chosen because the
    // file is there; a word of the main list is sought in its own folder, and a miss there does
    // not lead on to alt or bulk.
    if (rec_file_exists(main / name))
        folder = main;
    else if (phrase)
        folder = phrases;
    else if (list_holds(LIST_B_BULGARIAN, key))
        folder = data / REC_FOLDER_WORDS;
    else if (get_ct_stress(key) == 1)
        folder = data / REC_FOLDER_ONE_SYLLABLE;
    else if (rec_file_exists(alt / name))
        folder = alt;
    else
        folder = data / REC_FOLDER_BULK;
    if (rec_file_exists(folder / name)) return append_folder_recording(folder / name, key) ? 1 : -1;
    if (!phrase) return -1;
    const std::string copy = clitic_rewrite(key);
    // The retries follow read_8: first the copy with the rewritten clitic, then the one without
    // stress marks under the same stress check. They look in the phrase folder alone.
    if (copy != key.substr(0, READ8_KEY_MAX) && rec_file_exists(phrases / recording_name(copy)))
        return append_folder_recording(phrases / recording_name(copy), copy) ? 1 : -1;
    if (!has_stress_mark(copy)) return -1;
    const std::string stripped = without_stress_marks(copy);
    if (is_stress_good_audio8(copy, stripped) != 1) return -1;
    if (rec_file_exists(phrases / recording_name(stripped)))
        return append_folder_recording(phrases / recording_name(stripped), stripped) ? 1 : -1;
    return -1;
}

// ---- set 8 in memory ----

namespace {

int ask_to_go_on_slowly(platform::Window* label, std::u16string_view question) {
    if (label != nullptr) label->set_caption(u"Неуспешно зареждане на аудиобазата!");
    const int answer = platform::message_box(nullptr, question, u"Warning!",
                                             platform::MB_YESNO | platform::MB_ICONQUESTION);
    // Closing the box in any other way than Yes counts as no. gl_BIG8 is still empty in both
    // cases.
    return answer == platform::IDYES ? 0 : -1;
}

}  // namespace

int fill_gl_BIG8(platform::Window* label) {
    if (!gl_BIG8.empty()) return 1;
    constexpr int SET8 = gl_audio_fl_ct - 1;
    if (!open_audio_file(SET8)) return 0;
    std::FILE* archive = gl_audio_fl[SET8].get();
    if (label != nullptr) label->set_caption(u"Зарежда аудиобазата, изчакайте...");
    if (fseeko(archive, 0, SEEK_END) != 0)
        return ask_to_go_on_slowly(
            label, u"Неуспешно зареждане на аудиобазата, ако продължите, ще бъде бавно!");
    const off_t size = ftello(archive);
    std::rewind(archive);
    std::string buffer;
    try {
        // ftello gives -1 on failure; that becomes 0, and the empty buffer then takes the failure
        // path after the read.
        buffer.resize(static_cast<std::size_t>(std::max<off_t>(size, 0)));
    } catch (const std::bad_alloc&) {
        return ask_to_go_on_slowly(
            label, u"Липсва памет за целия звуков файл, ако продължите, ще бъде бавно!");
    } catch (const std::length_error&) {
        return ask_to_go_on_slowly(
            label, u"Липсва памет за целия звуков файл, ако продължите, ще бъде бавно!");
    }
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), archive);
    if (got != buffer.size() || buffer.empty()) {
        if (std::ferror(archive) != 0) oops_box(nullptr, u"BIG8 fread failed");
        // The archive handle stays open, so the error and end-of-file marks of the failed read are
        // cleared for whoever reads from it next.
        std::clearerr(archive);
        return ask_to_go_on_slowly(
            label, u"Неуспешно зареждане на аудиобазата, ако продължите, ще бъде бавно!");
    }
    // Only a complete read is moved in. The first line of the function relies on this when it
    // takes a buffer that is not empty for a loaded archive.
    gl_BIG8 = std::move(buffer);
    if (label != nullptr) label->set_caption(u"Аудиобазата е заредена!");
    return 1;
}

// ---- the WAV beside the dropped file ----

int generate_gl_fl_audio8_from_dropped_audio(std::string_view prefix, std::string* name,
                                             std::string* folder) {
    if (gl_dropped.empty()) return -1;
    // Without its trailing separator a dropped folder ends in a name the output can be called
    // after. The size test leaves a lone "/" in place.
    while (gl_dropped.size() > 1 && (gl_dropped.back() == '\\' || gl_dropped.back() == '/'))
        gl_dropped.pop_back();
    const std::size_t cut = gl_dropped.find_last_of("\\/");
    std::string dir;
    std::string file = gl_dropped;
    if (cut != std::string::npos) {
        // A drive root ("C:\") and the root folder keep their separator.
        const bool root = cut == 0 || gl_dropped[cut - 1] == ':';
        // For "C:\a.wav" the cut is 2 and the colon before it keeps the separator, giving "C:\"
        // and "a.wav"; for "C:\d\a.wav" the folder is "C:\d".
        dir = gl_dropped.substr(0, root ? cut + 1 : cut);
        file = gl_dropped.substr(cut + 1);
    }
    if (folder != nullptr) *folder = dir;
    std::error_code error;
    // Taken before any change, since both the failure path and the normal end return to it.
    const fs::path saved = fs::current_path(error);
    if (!dir.empty()) {
        std::string program_dir = dir;
        for (char& c : program_dir)
            if (c == '\\') c = '/';
        fs::current_path(fs_path(program_dir), error);
        if (error) {
            const int number = error.value();
            oops_box(nullptr, u"Cannot change to folder " + cp1251_to_utf16(gl_dropped) +
                                  u", reason: " + utf8_to_utf16(std::strerror(number)) +
                                  u", (errno = " + cp1251_to_utf16(std::to_string(number)) +
                                  u")\n");
            fs::current_path(saved, error);
            return -1;
        }
    }
    // The dropped file's own extension stays: prefix "p" and "a.wav" give "p_a.wav.wav". The name
    // is relative, so it must be opened before the old folder is restored.
    const std::string wav = std::string(prefix) + "_" + file + ".wav";
    gl_fl_audio8.reset(std::fopen(fs_path(wav).c_str(), "wb"));
    if (name != nullptr) *name = wav;
    fs::current_path(saved, error);
    return 1;
}

// ---- the two routines no part of the program calls ----

int concat_audio8_parts(std::string_view parts, std::string& out) {
    // The checksum is padded to eight digits and the length is not: checksum 1A2B over 4,800 bytes
    // gives "00001A2B12C0".
    const auto run_key = [](std::string_view pcm) {
        char key[32];
        std::snprintf(key, sizeof key, "%.8X%zX", crc32c(pcm), pcm.size());
        return std::string(key);
    };
    std::string run;
    std::string key;
    int written = 0;
    std::size_t pos = 0;
    while (pos < parts.size()) {
        std::size_t end = parts.find(' ', pos);
        if (end == std::string_view::npos) end = parts.size();
        const std::string_view piece = parts.substr(pos, end - pos);
        pos = end + 1;
        if (piece.empty()) continue;
        std::string samples;
        if (audio_to_buffer(piece, LIST_B_ENGLISH_AO8, samples) < 0) {
            oops_box(nullptr, cp1251_to_utf16(piece) + u" missing in audio8");
            continue;
        }
        if (run.empty()) {
            run = std::move(samples);
            key = run_key(run);
            continue;
        }
        const std::string grown_key = run_key(run + samples);
        // Growth goes one piece at a time. If set 8 lacks the run a+b, the run a is closed and b
        // starts a new one, so a+b+c is not tried even when the set holds it.
        if (find_listed(LIST_B_ENGLISH_AO8, grown_key) != nullptr) {
            run += samples;
            key = grown_key;
            continue;
        }
        out += key + ' ';
        written = static_cast<int>(key.size() + 1);
        run = std::move(samples);
        key = run_key(run);
    }
    // Writes the run still open at the end; the key is empty only when no piece was found.
    if (!key.empty()) {
        out += key + ' ';
        written = static_cast<int>(key.size() + 1);
    }
    return written;
}

int get_stress_word(std::string_view text, std::string& out) {
    std::size_t from = 0;
    while (true) {
        const std::size_t mark = text.find_first_of("`'", from);
        if (mark == std::string_view::npos) return -1;
        std::size_t begin = mark;
        while (begin > 0 && is_member(ascii_word, text[begin - 1])) --begin;
        std::size_t end = mark + 1;
        while (end < text.size() && is_member(ascii_word, text[end])) ++end;
        std::string_view word = text.substr(begin, end - begin);
        if (!word.empty() && word[0] == PHRASE_MARK) word.remove_prefix(1);
        if (word.size() >= STRESS_WORD_MAX) return -1;
        std::string lowered(word);
        for (char& c : lowered) c = lower_char(c);
        bool clitic = false;
        for (const auto& c : {cp1251("д'а"), cp1251("н'е"), cp1251("н'и"), cp1251("щ'е")})
            clitic = clitic || lowered == c.view();
        if (!clitic) {
            out.assign(word);
            return 1;
        }
        // Passes the mark, the clitic's last letter and the character after it. In "д'а к'ак" the
        // mark is at 1 and the search goes on from 4, the first letter of the next word.
        from = mark + 3;
        if (from >= text.size()) return -1;
    }
}
