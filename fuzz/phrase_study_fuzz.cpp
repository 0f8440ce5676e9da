// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/phrase_study_fuzz.cpp: the phrase studies and their logs over any text, on the real data.
// The first byte chooses: bit 0 the one-word study (its occurrences classed, ruled and filed in
// the study folder) instead of the plain one, bit 1 the single-word studies into the PHRASE logs
// too. The rest: the study word (also the book's name), a NUL, the text, cut into the right-pane
// array as a filler cuts it.
// A study writes nothing outside the result folder; the plain study files each occurrence of the
// word in a file of the folder whose contexts each end in an empty line.
#include "foundation/base/options.h"
#include "foundation/files/folders.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/real_start.h"
#include "tests/support/token_filler.h"
#include "stress/word/stress_guesser.h"
#include "tools/book_files.h"
#include "tools/phrase_logs.h"
#include "tools/phrase_study.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// A word longer than this makes a file name the disk may refuse.
constexpr std::size_t WORD_CHECKED_MAX = 200;

fs::path data_folder;

std::array<std::FILE**, 26> phrase_logs() {
    return {&gl_fl_spell_log_PHRASE,
            &gl_fl_spell_log_PHRASE_ALL,
            &gl_fl_spell_log_PHRASE_COMMA,
            &gl_fl_spell_log_PHRASE_END,
            &gl_fl_spell_log_PHRASE_END2,
            &gl_fl_spell_log_PHRASE_GO,
            &gl_fl_spell_log_PHRASE_KOITO,
            &gl_fl_spell_log_PHRASE_SESI,
            &gl_fl_spell_log_PHRASE_TOI,
            &gl_fl_spell_log_PHRASE_VERB,
            &gl_fl_spell_log_PHRASE_NAME,
            &gl_fl_spell_log_PHRASE_CHLEN,
            &gl_fl_spell_log_PHRASE_PREP,
            &gl_fl_spell_log_PHRASE_I,
            &gl_fl_spell_log_PHRASE_NOBG,
            &gl_fl_spell_log_PHRASE_CHLEN2,
            &gl_fl_spell_log_PHRASE_BESHE,
            &gl_fl_spell_log_PHRASE_BESHEI,
            &gl_fl_spell_log_PHRASE_KOI,
            &gl_fl_spell_log_PHRASE_KOI_PL,
            &gl_fl_spell_log_PHRASE_KOITO_PL,
            &gl_fl_spell_log_PHRASE_NE,
            &gl_fl_spell_log_PHRASE_E,
            &gl_fl_spell_log_PHRASE_COPRUS,
            &gl_fl_spell_log_PHRASE_COPRUS_GOOD_192,
            &gl_fl_spell_log_PHRASE_COPRUS_GOOD_DA};
}

void run_logs(std::string_view word) {
    for (std::FILE** log : phrase_logs())
        if (*log == nullptr) *log = std::tmpfile();
    PUNC_phrase(sen_right, word);
    PUNC_phrase_CHUVALA(sen_right, word);
    PUNC_phrase_DALI(sen_right, word);
    for (std::FILE** log : phrase_logs()) {
        if (*log != nullptr) std::fclose(*log);
        *log = nullptr;
    }
}

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data_folder = fuzz::start_on_real_folder();
    // The stress guesser learns from the lemma lists on its first use, for many seconds under the
    // sanitizers; it learns here, before the first input's clock starts.
    (void)session_stress_guesser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::forget_boxes();
    const auto [word, text] =
        fuzz::split_at(fuzz::bytes_of(data + 1, size - 1), std::string_view("\0", 1));
    const bool one_word = (data[0] & 1U) != 0;
    const fs::path work = fuzz::private_folder() / "work";
    const fs::path results = work / "results";
    fs::remove_all(work);
    fs::create_directories(results);
    const fuzz::InFolder in(data_folder);

    smakeR();
    test::put_text(sen_right, text);
    gl_dir_res = results.string();
    gl_fn_bulk3 = std::string(word) + ".txt";
    OP[OPT_LOAD_BG].value = 1;
    // In the one-word mode without a word the study word comes from the book's name.
    FUZZ_CHECK(PUNC_phrase_from_a(sen_right, one_word ? std::string_view() : word, one_word) == 0);
    if ((data[0] & 2U) != 0) run_logs(word);

    // Nothing beside the result folder.
    for (const auto& e : fs::directory_iterator(work)) FUZZ_CHECK(e.path() == results);
    if (one_word || word.empty() || word.size() > WORD_CHECKED_MAX) return 0;
    std::size_t occurrences = 0;
    for (const sen_rec& r :
         std::span(sen_right.floor, static_cast<std::size_t>(sen_count(sen_right))))
        if (!sen_word(r).empty() && compare_nocase(sen_word(r), word) == 0) ++occurrences;
    std::size_t filed = 0;
    for (const auto& e : fs::recursive_directory_iterator(results)) {
        FUZZ_CHECK(e.is_regular_file() && e.path().parent_path() == results);
        const std::string bytes = file_bytes(e.path());
        FUZZ_CHECK(bytes.ends_with("\r\n\r\n"));
        ++filed;
    }
    FUZZ_CHECK((occurrences == 0) == (filed == 0));
    return 0;
}
