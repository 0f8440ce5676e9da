// SPDX-License-Identifier: GPL-2.0-or-later
// make_speech_data: the audio sets of the start folder, made at build time from synthetic speech.
//
//   make_speech_data <set8_names.txt> <wl_english.txt> <out folder> <English words> [<jobs>]
//       [--start <start folder> --frequency <bg_50k.txt> --words <count>]
//       [--fixed-keys <file>] [--phrases <file>]... [--unmarked-phrases <file>]...
//
// Set 8 holds Bulgarian pieces as raw 16-bit mono samples at 48 kHz, each piece without silence at
// either end: the letter names, digit words and sign names of set8_names.txt, each its own piece;
// with --start, also the syllables of the words below, a stressed syllable its own piece. List
// b_english_ao8 maps a piece's name (its alias8 code) to where it lies in the archive, and the
// piece of "чук" by that name too; list b_english_ao82 maps every key to its piece list. With
// --start the keys grow by the number words and the day names of a date, the fixed keys of
// --fixed-keys (one a line), the words of every value of each --phrases file ("key<TAB>value"
// lines), the words of every value of each --unmarked-phrases file under their spellings without
// stress marks (spoken with them), and the first --words words of the frequency list that the start
// folder's main list holds, under their plain and stressed spellings: each is the list of its
// syllable pieces, and every syllable of these words gets its syllable key ("3" + syllable), as do
// the joins of a vowel-final and a vowel-initial syllable that several of the frequent words hold.
// The words are split and stressed with the start folder's lists, loaded as start-up loads them.
// The Bulgarian is spoken from phoneme input, one synthesiser process per batch with a long pause
// between the pieces, converted to 48 kHz and split at the pauses; a batch that does not split
// into as many pieces as it holds is made again piece by piece.
// Sets 0 (American) and 1 (British) hold the first <English words> words of wl_english by rank,
// set 3 the numbers 0 to 100 (keys in digits) and the fixed clips ".чук1", ".чук3" (a short
// knock) and ".тт.оо02" (100 ms of silence), each clip a whole Opus file, the files back to back;
// lists b_english_ao0, b_english_ao1 and b_english_ao3 say where each lies.
// Every set goes into the folder "audioN" of the out folder as the archive "audio" with its
// "SOURCE.md"; the lists go into the out folder itself. The synthesiser (espeak-ng), the sound
// converter (sox) and the Opus encoder (opusenc) are run from the PATH, never through a shell.
// The same input gives the same bytes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "data/speech/speech_words.h"
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/text/sort_keys.h"
#include "speech/audio_masks.h"
#include "speech/phoneme_map.h"
#include "speech/piece_list.h"
#include "speech/wav.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tool::stop;

constexpr int SAMPLE_RATE = 48'000;
constexpr std::size_t SAMPLE_BYTES = 2;
// The synthesiser's pause between the words of a batch, in its units of 10 ms, and the shortest
// quiet run taken for such a pause once converted: far longer than any stop inside a word.
constexpr std::string_view WORD_GAP = "60";
// The synthesiser's speed in words a minute: its own default for the names and the English words;
// the syllables of the Bulgarian words faster, as they sound inside a word rather than alone.
constexpr std::string_view SPEED = "175";
constexpr std::string_view SYLLABLE_SPEED = "320";
// The pause between the syllables of a batch, long enough to stay a pause at their speed.
constexpr std::string_view SYLLABLE_GAP = "110";
constexpr std::size_t PAUSE_SAMPLES = SAMPLE_RATE / 4;
// A sample this close to 0 is quiet for the splitting; one this close is trimmed off the ends
// (about -50 dB).
constexpr int QUIET_LEVEL = 16;
constexpr int TRIM_LEVEL = 100;
// Pieces and English words spoken by one synthesiser process.
constexpr std::size_t BATCH_PIECES = 12;
constexpr std::size_t BATCH_WORDS = 50;
// The key whose piece also goes into b_english_ao8 under its own name.
constexpr std::string_view PLACEHOLDER_KEY = "\xF7\xF3\xEA";  // "чук"
// Set 3: the numbers 0 to this.
constexpr int NUMBERS_LAST = 100;
constexpr std::string_view OPUS_BITRATE = "24";

struct NocaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return compare_nocase(a, b) < 0;
    }
};

// ---- running the tools ----

// Runs the program (looked up in the PATH) with the arguments, its output thrown away; true when
// it ends with exit code 0.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the job for every number below count on `jobs` threads side by side; each job writes only
// its own results, so the order they finish in changes nothing.
template <class Job>
void side_by_side(std::size_t count, unsigned jobs, Job job) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) job(i);
        });
    for (std::thread& t : threads) t.join();
}

void write_or_stop(const fs::path& path, std::string_view bytes) {
    if (!tool::write_file(path, bytes)) stop(path.string(), "cannot write the file");
}

std::string read_or_stop(const fs::path& path) {
    std::optional<std::string> bytes = tool::read_file(path);
    if (!bytes) stop(path.string(), "cannot read the file");
    return std::move(*bytes);
}

// ---- the Bulgarian pieces ----

struct NamedPiece {
    std::string key;     // Windows-1251, as list b_english_ao82 stores it
    std::string spoken;  // UTF-8, with the program's stress mark (a backquote before the vowel)
    int line = 0;
};

std::vector<NamedPiece> read_names(const fs::path& path) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) stop(path.string(), "cannot read the file");
    std::vector<NamedPiece> names;
    std::set<std::string, NocaseLess> seen;
    for (const tool::Line& line : table->lines) {
        const std::size_t tab = line.text.find('\t');
        const std::string where = tool::at_line(path.string(), line.number);
        if (tab == std::string::npos) stop(where, "a key, a tab and its spoken spelling expected");
        NamedPiece piece{utf8_to_cp1251(line.text.substr(0, tab)),
                         std::string(tool::trim(std::string_view(line.text).substr(tab + 1))),
                         line.number};
        if (piece.key.empty() || piece.spoken.empty()) stop(where, "an empty key or spelling");
        if (!seen.insert(piece.key).second) stop(where, "the key is there twice");
        names.push_back(std::move(piece));
    }
    if (names.empty()) stop(path.string(), "no names");
    return names;
}

// The spoken spelling as phoneme input, "[[...]]"; nothing when it holds a character the map
// lacks.
std::optional<std::string> phoneme_input(std::string_view spoken_utf8) {
    std::u16string text = utf8_to_utf16(spoken_utf8);
    for (char16_t& c : text)
        if (c >= u'А' && c <= u'Я') c = static_cast<char16_t>(c + (u'а' - u'А'));
    std::string out = "[[";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The stress mark does not stand between a letter and the one that decides its sound.
        std::size_t n = i + 1;
        if (n < text.size() && text[n] == u'`') ++n;
        // A secondary stress mark has no place in a recorded spelling.
        if (text[i] == u'\'') return std::nullopt;
        const std::string p = letter_phonemes(text[i], n < text.size() ? text[n] : 0);
        if (p.empty()) return std::nullopt;
        out += p;
    }
    return out + "]]";
}

// The samples of the converted batch, as signed 16-bit numbers.
int sample_at(std::string_view raw, std::size_t i) {
    const auto lo = static_cast<unsigned char>(raw[2 * i]);
    const auto hi = static_cast<unsigned char>(raw[2 * i + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// The piece without the faint samples at its ends (at most TRIM_LEVEL from 0): the half pauses a
// piece is cut with and the synthesiser's fading tail would otherwise sound between the pieces of
// a word.
std::string trimmed(std::string_view piece) {
    const std::size_t samples = piece.size() / SAMPLE_BYTES;
    const auto quiet = [&](std::size_t i) { return std::abs(sample_at(piece, i)) <= TRIM_LEVEL; };
    std::size_t first = 0;
    while (first < samples && quiet(first)) ++first;
    std::size_t end = samples;
    while (end > first && quiet(end - 1)) --end;
    return std::string(piece.substr(first * SAMPLE_BYTES, (end - first) * SAMPLE_BYTES));
}

// The converted samples parted at every quiet run of PAUSE_SAMPLES or more, each part cut at the
// middle of the pauses around it and trimmed; a part with no sound above the quiet level (the quiet
// before the first and after the last sound) is no part.
std::vector<std::string> split_at_pauses(std::string_view raw) {
    const std::size_t samples = raw.size() / SAMPLE_BYTES;
    const auto quiet = [&](std::size_t i) { return std::abs(sample_at(raw, i)) <= QUIET_LEVEL; };
    std::vector<std::size_t> cuts{0};
    std::size_t i = 0;
    while (i < samples) {
        if (!quiet(i)) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < samples && quiet(i)) ++i;
        if (i - first >= PAUSE_SAMPLES) cuts.push_back((first + i) / 2);
    }
    cuts.push_back(samples);
    std::vector<std::string> parts;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        bool sound = false;
        for (std::size_t s = cuts[k]; s < cuts[k + 1] && !sound; ++s) sound = !quiet(s);
        if (!sound) continue;
        parts.push_back(
            trimmed(raw.substr(cuts[k] * SAMPLE_BYTES, (cuts[k + 1] - cuts[k]) * SAMPLE_BYTES)));
    }
    return parts;
}

struct Tools {
    fs::path work;  // a folder of our own for the in-between files
};

// Speaks the texts with the voice at the speed, one after the other with a long pause (`gap`)
// between them, converted to raw samples at 48 kHz; nothing when a tool fails.
std::optional<std::string> speak(const Tools& tools, std::string_view voice, std::string_view speed,
                                 std::string_view gap, const std::string& stem,
                                 const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& t : texts) text += (text.empty() ? "" : "\n") + t;
    const fs::path txt = tools.work / (stem + ".txt");
    const fs::path wav = tools.work / (stem + ".wav");
    const fs::path raw = tools.work / (stem + ".raw");
    write_or_stop(txt, text + "\n");
    const bool ok =
        run({"espeak-ng", "-v", std::string(voice), "-s", std::string(speed), "-g",
             std::string(gap), "-w", wav.string(), "-f", txt.string()}) &&
        run({"sox", "-V1", "-D", "-R", wav.string(), "-r", std::to_string(SAMPLE_RATE), "-t", "raw",
             "-e", "signed-integer", "-b", "16", "-c", "1", "-L", raw.string()});
    std::optional<std::string> samples = ok ? tool::read_file(raw) : std::nullopt;
    std::error_code ignored;
    for (const fs::path& f : {txt, wav, raw}) fs::remove(f, ignored);
    return samples;
}

// Every text spoken with the voice, without silence at either end, in order: by batches of
// `batch_size`, a batch that does not split into as many parts as it holds text by text.
// `what` names a text that gives no sound.
struct SpokenParts {
    std::vector<std::string> parts;
    int batches_redone = 0;
};

SpokenParts speak_all(const Tools& tools, std::string_view voice, std::string_view stem,
                      const std::vector<std::string>& texts, std::size_t batch_size, unsigned jobs,
                      std::string_view speed = SPEED, std::string_view gap = WORD_GAP) {
    const std::size_t batches = (texts.size() + batch_size - 1) / batch_size;
    std::vector<std::string> parts(texts.size());
    std::vector<std::string> failed(batches);
    std::atomic<int> redone{0};
    side_by_side(batches, jobs, [&](std::size_t b) {
        const std::size_t first = b * batch_size;
        const std::size_t last = std::min(texts.size(), first + batch_size);
        const std::vector<std::string> batch(texts.begin() + static_cast<std::ptrdiff_t>(first),
                                             texts.begin() + static_cast<std::ptrdiff_t>(last));
        const std::string name = std::string(stem) + "_" + std::to_string(b);
        const std::optional<std::string> raw = speak(tools, voice, speed, gap, name, batch);
        if (!raw) {
            failed[b] = "the synthesiser or the converter failed";
            return;
        }
        std::vector<std::string> split = split_at_pauses(*raw);
        if (split.size() != batch.size()) {
            ++redone;
            split.clear();
            for (std::size_t i = first; i < last; ++i) {
                const std::optional<std::string> one =
                    speak(tools, voice, speed, gap, name + "_" + std::to_string(i), {texts[i]});
                std::string part = one ? trimmed(*one) : std::string();
                if (part.empty()) {
                    failed[b] = "no sound for \"" + texts[i] + "\"";
                    return;
                }
                split.push_back(std::move(part));
            }
        }
        for (std::size_t i = first; i < last; ++i) parts[i] = std::move(split[i - first]);
    });
    for (const std::string& f : failed)
        if (!f.empty()) stop(std::string(stem), f);
    return {std::move(parts), redone};
}

// Every piece spoken from its spelling, those from `fast_from` on at the syllables' speed; `where`
// names the piece whose spelling the phoneme map cannot say.
SpokenParts make_bulgarian_pieces(const Tools& tools, const std::vector<std::string>& spellings,
                                  std::size_t fast_from,
                                  const std::function<std::string(std::size_t)>& where,
                                  unsigned jobs) {
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        std::optional<std::string> input = phoneme_input(spellings[i]);
        if (!input) stop(where(i), "a letter without phonemes");
        inputs.push_back(std::move(*input));
    }
    fast_from = std::min(fast_from, inputs.size());
    const auto split = inputs.begin() + static_cast<std::ptrdiff_t>(fast_from);
    SpokenParts spoken = speak_all(
        tools, "bg", "set8", std::vector<std::string>(inputs.begin(), split), BATCH_PIECES, jobs);
    const SpokenParts fast =
        speak_all(tools, "bg", "set8s", std::vector<std::string>(split, inputs.end()), BATCH_PIECES,
                  jobs, SYLLABLE_SPEED, SYLLABLE_GAP);
    spoken.parts.insert(spoken.parts.end(), fast.parts.begin(), fast.parts.end());
    spoken.batches_redone += fast.batches_redone;
    return spoken;
}

// The Bulgarian keys of list b_english_ao82 and the pieces (spoken spellings) they are made of:
// the names first, each its own piece, then the words, each the pieces of its syllables. A key
// already there, without regard to case, is not made again; a piece said twice is one piece.
struct Inventory {
    std::vector<std::string> spellings;  // UTF-8, one a piece
    std::vector<std::string> where;      // what made the piece, for a fault
    std::map<std::string, std::size_t> piece_of;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> keys;
    std::set<std::string, NocaseLess> taken;
    std::size_t placeholder_piece = SIZE_MAX;

    std::size_t piece(const std::string& spelling, const std::string& made_by) {
        const auto [at, added] = piece_of.emplace(spelling, spellings.size());
        if (added) {
            spellings.push_back(spelling);
            where.push_back(made_by);
        }
        return at->second;
    }
    bool add(const std::string& key, const std::vector<std::string>& pieces,
             const std::string& made_by) {
        if (key.empty() || pieces.empty() || !taken.insert(key).second) return false;
        std::vector<std::size_t> indexes;
        for (const std::string& p : pieces) indexes.push_back(piece(p, made_by));
        keys.emplace_back(key, std::move(indexes));
        return true;
    }
};

void add_names(Inventory& inventory, const std::vector<NamedPiece>& names,
               const fs::path& names_path) {
    for (const NamedPiece& n : names) {
        const std::string where = tool::at_line(names_path.string(), n.line);
        // A name is one recording: never shared with a syllable that sounds otherwise.
        inventory.add(n.key, {n.spoken}, where);
        if (n.key == PLACEHOLDER_KEY) inventory.placeholder_piece = inventory.piece_of[n.spoken];
    }
}

constexpr char SYLLABLE_KEY_MARK = '3';

// Adds every key it can split (its spelling split, the key as named), with the syllable keys of
// its words; returns how many it added and counts those it could not split.
std::size_t add_spelled_keys(Inventory& inventory,
                             const std::vector<std::pair<std::string, std::string>>& keys,
                             const std::string& made_by, std::size_t& not_split) {
    std::size_t added = 0;
    for (const auto& [key, spelling] : keys) {
        if (inventory.taken.contains(key)) continue;
        const std::optional<KeyPieces> made = key_pieces(spelling);
        if (!made) {
            ++not_split;
            continue;
        }
        const std::string where = made_by + ": " + cp1251_to_utf8(key);
        if (inventory.add(key, made->pieces, where)) ++added;
        // Every syllable of a recorded word can be read on its own.
        for (const std::string& s : made->syllables)
            inventory.add(SYLLABLE_KEY_MARK + s, {cp1251_to_utf8(s)}, where);
    }
    return added;
}

std::size_t add_keys(Inventory& inventory, const std::vector<std::string>& keys,
                     const std::string& made_by, std::size_t& not_split) {
    std::vector<std::pair<std::string, std::string>> spelled;
    for (const std::string& key : keys) spelled.emplace_back(key, key);
    return add_spelled_keys(inventory, spelled, made_by, not_split);
}

// ---- the English sets ----

struct Clip {
    std::string key;     // Windows-1251, as the index list stores it
    std::string spoken;  // UTF-8 text for the synthesiser
};

// The first `count` words of wl_english by rank (its value), ties by key; a word equal to an
// earlier one without regard to case is left out, as a list looked up that way could not tell
// them apart.
std::vector<Clip> english_words(const fs::path& path, std::size_t count) {
    const std::string text = read_or_stop(path);
    std::vector<std::pair<long, std::string>> ranked;
    for (const tool::Line& line : tool::split_lines(text)) {
        const std::size_t blank = line.text.find(' ');
        if (blank == std::string::npos) continue;
        long rank = 0;
        const char* begin = line.text.data() + blank + 1;
        const char* end = line.text.data() + line.text.size();
        if (std::from_chars(begin, end, rank).ec != std::errc() || rank <= 0) continue;
        ranked.emplace_back(rank, line.text.substr(0, blank));
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<Clip> words;
    std::set<std::string, NocaseLess> seen;
    for (auto& [rank, key] : ranked) {
        if (words.size() == count) break;
        if (!seen.insert(key).second) continue;
        words.push_back({key, cp1251_to_utf8(key)});
    }
    return words;
}

std::vector<Clip> number_words() {
    std::vector<Clip> numbers;
    for (int n = 0; n <= NUMBERS_LAST; ++n)
        numbers.push_back({std::to_string(n), std::to_string(n)});
    return numbers;
}

// Every part of `spoken` (raw samples) encoded as one Opus file in its place; stops at the first
// that fails, naming its clip.
void encode_opus(const Tools& tools, const std::string& stem, const std::vector<Clip>& clips,
                 SpokenParts& spoken, unsigned jobs) {
    std::vector<char> failed(clips.size(), 0);
    side_by_side(clips.size(), jobs, [&](std::size_t i) {
        const fs::path raw = tools.work / (stem + "_clip" + std::to_string(i) + ".raw");
        const fs::path opus = tools.work / (stem + "_clip" + std::to_string(i) + ".opus");
        write_or_stop(raw, spoken.parts[i]);
        const bool ok = run({"opusenc", "--quiet", "--raw", "--raw-bits", "16", "--raw-rate",
                             std::to_string(SAMPLE_RATE), "--raw-chan", "1", "--raw-endianness",
                             "0", "--bitrate", std::string(OPUS_BITRATE), "--discard-comments",
                             "--serial", std::to_string(i + 1), raw.string(), opus.string()});
        std::optional<std::string> bytes = ok ? tool::read_file(opus) : std::nullopt;
        std::error_code ignored;
        fs::remove(raw, ignored);
        fs::remove(opus, ignored);
        if (!bytes || bytes->empty()) {
            failed[i] = 1;
            return;
        }
        spoken.parts[i] = std::move(*bytes);
    });
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (failed[i] != 0) stop(stem, "no Opus file for \"" + clips[i].spoken + "\"");
}

// Every clip spoken with the voice and encoded as one Opus file; stops at the first that fails.
SpokenParts make_opus_clips(const Tools& tools, const std::vector<Clip>& clips,
                            std::string_view voice, int set, unsigned jobs) {
    std::vector<std::string> texts;
    for (const Clip& c : clips) texts.push_back(c.spoken);
    const std::string stem = "set" + std::to_string(set);
    SpokenParts spoken = speak_all(tools, voice, stem, texts, BATCH_WORDS, jobs);
    encode_opus(tools, stem, clips, spoken, jobs);
    return spoken;
}

// The fixed clips of set 3 that the readers of one key fall back on: two short knocks (".чук1",
// ".чук3") and 100 ms of silence (".тт.оо02"), made by the sound converter (its noise repeatable)
// and encoded as Opus files.
constexpr std::string_view KNOCK_KEYS[] = {"\x2e\xf7\xf3\xea\x31", "\x2e\xf7\xf3\xea\x33"};
constexpr std::string_view SILENCE_KEY = "\x2e\xf2\xf2\x2e\xee\xee\x30\x32";
constexpr std::string_view KNOCK_SECONDS = "0.04";
constexpr std::string_view SILENCE_SECONDS = "0.1";

std::vector<Clip> fixed_clips() {
    std::vector<Clip> clips;
    for (const std::string_view key : KNOCK_KEYS)
        clips.push_back({std::string(key), cp1251_to_utf8(key)});
    clips.push_back({std::string(SILENCE_KEY), cp1251_to_utf8(SILENCE_KEY)});
    return clips;
}

SpokenParts make_fixed_clips(const Tools& tools, const std::vector<Clip>& clips, unsigned jobs) {
    const auto raw_of = [&](const std::string& name, std::vector<std::string> effect) {
        const fs::path raw = tools.work / (name + ".raw");
        std::vector<std::string> args = {"sox", "-V1",
                                         "-R",  "-n",
                                         "-r",  std::to_string(SAMPLE_RATE),
                                         "-t",  "raw",
                                         "-e",  "signed-integer",
                                         "-b",  "16",
                                         "-c",  "1",
                                         "-L",  raw.string()};
        args.insert(args.end(), effect.begin(), effect.end());
        std::optional<std::string> bytes = run(args) ? tool::read_file(raw) : std::nullopt;
        std::error_code ignored;
        fs::remove(raw, ignored);
        if (!bytes || bytes->empty()) stop(name, "the sound converter made no samples");
        return std::move(*bytes);
    };
    // A knock: a burst of brown noise through a low-pass filter, dying away at once.
    const std::string knock = raw_of(
        "knock", {"synth", std::string(KNOCK_SECONDS), "brownnoise", "lowpass", "900", "fade", "q",
                  "0.002", std::string(KNOCK_SECONDS), "0.036", "gain", "-n", "-6"});
    const std::string silence = raw_of("silence", {"trim", "0", std::string(SILENCE_SECONDS)});
    SpokenParts parts{{knock, knock, silence}, 0};
    encode_opus(tools, "set3_fixed", clips, parts, jobs);
    return parts;
}

// ---- writing ----

// An index list's text: "key value" lines, CR LF, sorted without regard to case.
std::string list_text(std::vector<std::pair<std::string, std::string>> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return compare_nocase(a.first, b.first) < 0;
    });
    std::string text;
    for (const auto& [key, value] : entries) text += key + ' ' + value + "\r\n";
    return text;
}

void write_list(const fs::path& folder, std::string_view name, std::string_view text) {
    if (const auto failed = tool::write_list_files(folder, name, text))
        stop(failed->string(), "cannot write the file");
}

constexpr std::string_view SOURCE_NOTE =
    "Made at build time by data/speech/make_speech_data with espeak-ng (the speech synthesiser,\n"
    "https://github.com/espeak-ng/espeak-ng; its program and voice data are GPL-3.0-or-later),\n"
    "then converted by sox and, for the English sets, encoded by opusenc. The synthesiser runs as\n"
    "a separate program at build time and its output is a separate data file of the program's "
    "data\n"
    "folder, never compiled into the program, which stays GPL-2.0-or-later.\n";

void write_set_folder(const fs::path& out, int set, std::string_view title,
                      std::string_view archive) {
    const fs::path folder = out / ("audio" + std::to_string(set));
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) stop(folder.string(), "cannot make the folder");
    write_or_stop(folder / "audio", archive);
    write_or_stop(folder / "SOURCE.md", "# audio" + std::to_string(set) + ": " +
                                            std::string(title) + "\n\n" + std::string(SOURCE_NOTE));
}

// Writes set 8 and its two lists; prints what it holds.
void write_set8(const fs::path& out, const Inventory& inventory, const SpokenParts& spoken) {
    const std::vector<std::string>& pieces = spoken.parts;
    std::string archive;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> where;  // b_english_ao8
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        char code[ALIAS_ROOM];
        names.emplace_back(
            code, static_cast<std::size_t>(make_alias8(static_cast<std::uint32_t>(i), code)));
        const auto length = static_cast<std::int64_t>(pieces[i].size());
        where.emplace_back(names[i], masked_ao_index_value(names[i], archive.size(), length));
        if (i == inventory.placeholder_piece)
            where.emplace_back(std::string(PLACEHOLDER_KEY),
                               masked_ao_index_value(PLACEHOLDER_KEY, archive.size(), length));
        archive += pieces[i];
    }
    std::vector<std::pair<std::string, std::string>> parts;  // b_english_ao82
    for (const auto& [key, indexes] : inventory.keys) {
        std::string list;
        for (const std::size_t i : indexes) list += (list.empty() ? "" : " ") + names[i];
        std::string packed;
        compress_audio_parts(list, packed);
        parts.emplace_back(key, packed);
    }
    write_set_folder(
        out, 8,
        "the Bulgarian letter names, digit words, sign names, words and syllables (raw "
        "16-bit mono samples at 48 kHz)",
        archive);
    write_list(out, "b_english_ao8", list_text(where));
    write_list(out, "b_english_ao82", list_text(parts));
    std::printf("set 8: %zu pieces, %zu keys, %zu bytes (%d batches made piece by piece)\n",
                pieces.size(), inventory.keys.size(), archive.size(), spoken.batches_redone);
}

void write_opus_set(const fs::path& out, int set, std::string_view title,
                    const std::vector<Clip>& clips, const SpokenParts& spoken) {
    const std::vector<std::string>& files = spoken.parts;
    std::string archive;
    std::vector<std::pair<std::string, std::string>> where;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        where.emplace_back(clips[i].key,
                           masked_ao_index_value(clips[i].key, archive.size(),
                                                 static_cast<std::int64_t>(files[i].size())));
        archive += files[i];
    }
    write_set_folder(out, set, title, archive);
    write_list(out, "b_english_ao" + std::to_string(set), list_text(where));
    std::printf("set %d: %zu pieces, %zu clips, %zu bytes (%d batches made word by word)\n", set,
                files.size(), clips.size(), archive.size(), spoken.batches_redone);
}

// A folder of our own below the system's temporary folder, removed when the tool ends.
struct WorkFolder {
    fs::path path;
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "make_speech_data.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) stop(pattern, "cannot make a temporary folder");
        path = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
};

}  // namespace

namespace {

// The options after the positional arguments.
struct Options {
    fs::path start;      // --start: the start folder whose lists split and stress the words
    fs::path frequency;  // --frequency: the Bulgarian frequency list
    std::size_t words = 0;
    std::vector<fs::path> fixed_keys;  // --fixed-keys
    std::vector<fs::path> phrases;     // --phrases
    std::vector<fs::path> unmarked;    // --unmarked-phrases
};

constexpr std::string_view USAGE =
    "make_speech_data <set8_names.txt> <wl_english.txt> <out folder> <English words> [<jobs>] "
    "[--start <start folder> --frequency <bg_50k.txt> --words <count>] [--fixed-keys <file>] "
    "[--phrases <file>]... [--unmarked-phrases <file>]...";
// A join of two syllables gets its own piece when this many of the words taken hold it.
constexpr std::size_t JOIN_MIN = 2;

std::optional<std::size_t> number_of(std::string_view text) {
    std::size_t n = 0;
    if (text.empty() ||
        std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc())
        return std::nullopt;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> positional;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!a.starts_with("--")) {
            positional.push_back(a);
            continue;
        }
        if (i + 1 >= argc) return tool::usage(USAGE);
        const fs::path value = fs::absolute(argv[++i]);
        if (a == "--start")
            options.start = value;
        else if (a == "--frequency")
            options.frequency = value;
        else if (a == "--fixed-keys")
            options.fixed_keys.push_back(value);
        else if (a == "--phrases")
            options.phrases.push_back(value);
        else if (a == "--unmarked-phrases")
            options.unmarked.push_back(value);
        else if (a == "--words") {
            const std::optional<std::size_t> n = number_of(argv[i]);
            if (!n) return tool::usage("--words <count> is a number");
            options.words = *n;
        } else
            return tool::usage(USAGE);
    }
    if (positional.size() != 4 && positional.size() != 5) return tool::usage(USAGE);
    if (!options.start.empty() && options.frequency.empty()) return tool::usage(USAGE);
    const fs::path names_path = fs::absolute(positional[0]);
    const fs::path english_path = fs::absolute(positional[1]);
    const fs::path out = fs::absolute(positional[2]);
    const std::optional<std::size_t> english_count = number_of(positional[3]);
    if (!english_count) return tool::usage("<English words> is a number");
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    if (positional.size() == 5) {
        const std::optional<std::size_t> n = number_of(positional[4]);
        if (!n || *n == 0) return tool::usage("<jobs> is a number above 0");
        jobs = static_cast<unsigned>(*n);
    }
    const auto started = std::chrono::steady_clock::now();
    const WorkFolder work;
    const Tools tools{work.path};

    Inventory inventory;
    const std::vector<NamedPiece> names = read_names(names_path);
    add_names(inventory, names, names_path);
    const std::size_t name_pieces = inventory.spellings.size();
    if (!options.start.empty() || !options.fixed_keys.empty() || !options.phrases.empty() ||
        !options.unmarked.empty()) {
        if (options.start.empty()) return tool::usage(USAGE);
        if (!load_start_words(options.start))
            stop(options.start.string(), "cannot enter the start folder or its data folder alt");
        std::size_t not_split = 0;
        // A name is read whole, but its syllables can be read on their own too.
        for (const NamedPiece& n : names)
            if (const std::optional<KeyPieces> made = key_pieces(n.key))
                for (const std::string& s : made->syllables)
                    inventory.add(SYLLABLE_KEY_MARK + s, {cp1251_to_utf8(s)},
                                  tool::at_line(names_path.string(), n.line));
        const std::size_t numbers =
            add_keys(inventory, number_and_date_keys(), "the number words", not_split);
        std::size_t fixed = 0;
        for (const fs::path& f : options.fixed_keys)
            fixed += add_keys(inventory, read_key_file(f), f.string(), not_split);
        std::size_t phrases = 0;
        for (const fs::path& f : options.phrases)
            phrases += add_keys(inventory, read_phrase_values(f), f.string(), not_split);
        for (const fs::path& f : options.unmarked)
            phrases += add_spelled_keys(inventory, read_unmarked_values(f), f.string(), not_split);
        std::size_t words_taken = 0;
        const std::vector<SpokenKey> words = frequent_word_keys(
            options.frequency, options.words, JOIN_MIN,
            [&](std::string_view w) { return inventory.taken.contains(std::string(w)); },
            words_taken);
        std::size_t syllables = 0;
        for (const SpokenKey& k : words)
            if (inventory.add(k.key, k.pieces, "the frequent words: " + cp1251_to_utf8(k.key)) &&
                k.key.front() == SYLLABLE_KEY_MARK)
                ++syllables;
        std::printf(
            "Bulgarian words: %zu number and date words, %zu fixed keys, %zu phrase words, %zu "
            "frequent words with %zu syllable keys; %zu keys not split into syllables\n",
            numbers, fixed, phrases, words_taken, syllables, not_split);
    }
    write_set8(out, inventory,
               make_bulgarian_pieces(
                   tools, inventory.spellings, name_pieces,
                   [&](std::size_t i) { return inventory.where[i]; }, jobs));

    const std::vector<Clip> words = english_words(english_path, *english_count);
    write_opus_set(out, 0, "English words, American voice", words,
                   make_opus_clips(tools, words, "en-us", 0, jobs));
    write_opus_set(out, 1, "English words, British voice", words,
                   make_opus_clips(tools, words, "en-gb", 1, jobs));
    std::vector<Clip> set3 = number_words();
    SpokenParts set3_parts = make_opus_clips(tools, set3, "en-us", 3, jobs);
    const std::vector<Clip> fixed = fixed_clips();
    SpokenParts fixed_parts = make_fixed_clips(tools, fixed, jobs);
    set3.insert(set3.end(), fixed.begin(), fixed.end());
    for (std::string& p : fixed_parts.parts) set3_parts.parts.push_back(std::move(p));
    write_opus_set(out, 3, "the numbers 0 to 100 in English, two knocks and a short silence", set3,
                   set3_parts);

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("speech data: %.1f s\n", took.count());
    return 0;
}
