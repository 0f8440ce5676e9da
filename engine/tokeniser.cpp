// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/tokeniser.h"

#include <cstdio>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/token_context.h"
#include "speller/text_scanner.h"

namespace {

constexpr unsigned char BULLET = 0x95;
// Progress is shown every this many tokens once this many are expected; its bar has this many
// places.
constexpr std::uint64_t PASS1_PROGRESS_EVERY = 1'000;
constexpr std::uint64_t PROGRESS_FROM = 991;
constexpr int PROGRESS_BAR = 40;

class Scanner {
public:
    Scanner(std::string& text, const pass1_request& r)
        : t_(text), r_(r), scan_(text, gl_STRESS_MODE != 0 || r.mode != RunMode::full_check) {}

    std::uint64_t run();

private:
    bool store(std::string_view sep, std::string_view word, std::int32_t offset);
    void collect_non_ansi(std::size_t word_at, std::size_t word_end);
    void track_quotes(std::string_view sep);
    void show_progress();

    std::string& t_;
    const pass1_request& r_;
    TextScanner scan_;
    bool full_ = false;
};

void Scanner::collect_non_ansi(std::size_t word_at, std::size_t word_end) {
    if (!r_.has_textW || r_.array->kind != SenKind::right || word_end > r_.textW.size()) return;
    if (std::string_view(t_).substr(word_at, word_end - word_at).find(MISSING_CHAR) ==
        std::string_view::npos)
        return;
    PutInG4(G4_NON_ANSI, utf16_to_utf8(r_.textW.substr(word_at, word_end - word_at)));
}

bool Scanner::store(std::string_view sep, std::string_view word, std::int32_t offset) {
    if (full_) return false;
    if (sen_put(*r_.array, sep, word, offset)) return true;
    if (r_.array->kind != SenKind::right) return true;  // the small array drops it silently
    full_ = true;
    char text[200];
    std::snprintf(text, sizeof text,
                  "The option \"MAX_WORDS_IN_FILE\" (%i) is not big enough. Put a bigger value in "
                  "settings.txt and try again.\r\n",
                  static_cast<int>(OP[OPT_MAX_WORDS_IN_FILE].value));
    oops_box(r_.box_owner, cp1251_to_utf16(text));
    return false;
}

void Scanner::track_quotes(std::string_view sep) {
    if (gl_STRESS_MODE == 0 || r_.array->kind != SenKind::right) return;
    if (has_priaka_rech(sep) != 0)
        in_direct_speech = 1;
    else if (has_nl_no_priaka_rech(sep) != 0)
        in_direct_speech = 0;
    if (kavichki_start(sep) != 0)
        in_quotation_marks = 1;
    else if (kavichki_end(sep) != 0 || has_nl(sep) != 0)
        in_quotation_marks = 0;
}

void Scanner::show_progress() {
    if (r_.token_estimate >= PROGRESS_FROM && token_no % PASS1_PROGRESS_EVERY == 0 &&
        platform::is_window(r_.label)) {
        const double percent =
            static_cast<double>(token_no) * 100.0 / static_cast<double>(r_.token_estimate);
        const std::string bar(
            static_cast<std::size_t>(static_cast<int>(4 * percent) % PROGRESS_BAR),
            static_cast<char>(BULLET));
        char text[160];
        std::snprintf(text, sizeof text, "%.2f%%  %llu / ~ %llu  %s", percent,
                      static_cast<unsigned long long>(token_no),
                      static_cast<unsigned long long>(r_.token_estimate), bar.c_str());
        r_.label->set_caption(cp1251_to_utf16(text));
    }
    ++token_no;
    if (respond_token > 0 && token_no % static_cast<std::uint64_t>(respond_token) == 0) unfreeze2();
}

std::uint64_t Scanner::run() {
    std::uint64_t scanned = 0;
    for (;;) {
        const text_token tok = scan_.next();
        const auto offset = static_cast<std::int32_t>(tok.at) + r_.lead_blanks;
        if (tok.word.empty() && tok.sep.empty()) break;
        if (!store(tok.sep, tok.word, offset)) break;
        if (!tok.word.empty()) collect_non_ansi(tok.at, tok.at + tok.word.size());
        ++scanned;
        track_quotes(tok.sep);
        if (r_.mode == RunMode::full_check) {
            show_progress();
            if (r_.check != nullptr)
                r_.check({tok.sep, tok.word, offset, *tok.counts}, r_.check_context);
        }
    }
    const auto end_offset = static_cast<std::int32_t>(t_.size()) + r_.lead_blanks;
    sen_put(*r_.array, {}, {}, end_offset);
    sen_end_text(*r_.array, end_offset);
    return scanned;
}

}  // namespace

std::uint64_t run_pass1(std::string& text, const pass1_request& request) {
    Scanner scanner(text, request);
    return scanner.run();
}
