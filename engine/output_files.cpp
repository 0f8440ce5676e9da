// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/output_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/state.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "speller/state.h"
#include "speller/word_check.h"

namespace {

// Turns the token array of a checked text back into bytes, in up to three passes: a plain copy for
// the maintainer, a text with unknown words replaced, and a text with Latin look-alikes made
// Cyrillic. Each pass walks from tok_floor to tok_end, joins separators and words in memory and
// hands the result to emit, which writes the file and can keep the bytes for the caller. The
// replacing pass sorts the unknown-word records first, because auto_replacement finds them by
// binary search. Global switches choose the passes.
constexpr std::size_t OCR_WORD_CUT = 1'023;
constexpr std::size_t CONTEXT_SEPARATOR_LIMIT = 96;
constexpr std::ptrdiff_t CONTEXT_BEFORE = 5;
constexpr std::ptrdiff_t CONTEXT_AFTER = 6;
// A word counted this often is left as written: counts of 1 and 2 may be replaced, 3 may not.
constexpr std::uint32_t AUTO_KEPT_FROM = 3;

// Latin letters and the Cyrillic letters they look like.
constexpr std::array<std::pair<char, const char*>, 26> LOOKALIKES = {{
    {'a', "а"}, {'A', "А"}, {'e', "е"}, {'E', "Е"}, {'o', "о"}, {'O', "О"}, {'b', "в"},
    {'B', "В"}, {'c', "с"}, {'C', "С"}, {'H', "Н"}, {'r', "г"}, {'u', "и"}, {'U', "И"},
    {'k', "к"}, {'K', "К"}, {'m', "т"}, {'M', "М"}, {'n', "п"}, {'p', "р"}, {'P', "Р"},
    {'T', "Т"}, {'x', "х"}, {'X', "Х"}, {'y', "у"}, {'Y', "У"},
}};

void put(std::FILE* f, std::string_view text) {
    if (f != nullptr && !text.empty()) std::fwrite(text.data(), 1, text.size(), f);
}

// Binary search in strcmp order, which the records have once write_output_files has sorted them.
// The word is copied because strcmp needs a closing NUL.
const g_rec* unknown_record(std::string_view word) {
    if (g_floor == nullptr || g_nd == g_floor) return nullptr;
    const std::string key(word);
    const g_rec* at = std::lower_bound(
        g_floor, g_nd, key,
        [](const g_rec& r, const std::string& k) { return std::strcmp(r.str, k.c_str()) < 0; });
    // The search yields the first record not below the key, which can be a different word, hence
    // the test for equality.
    return at != g_nd && key == at->str ? at : nullptr;
}

}  // namespace

std::string ocr_word(std::string_view word) {
    const std::string_view w = word.substr(0, OCR_WORD_CUT);
    if (find_in_list(b_glob[LIST_B_OCRSKIP], w) != nullptr) return std::string(word);
    std::string out;
    for (const char c : w) {
        if (!is_member(ascii_latin, c)) {
            out += c;
            continue;
        }
        const auto* hit = std::find_if(LOOKALIKES.begin(), LOOKALIKES.end(),
                                       [c](const auto& p) { return p.first == c; });
        // One Latin letter without a look-alike calls the whole conversion off: "cop" is converted
        // throughout, while "code" comes back as it was because of its "d".
        if (hit == LOOKALIKES.end()) return std::string(word);
        out += utf8_to_cp1251(hit->second);
    }
    return out;
}

std::string first_suggestion_of(std::string_view suggestion) {
    const std::size_t arrow = suggestion.find(" -> ");
    if (arrow == std::string_view::npos) return {};
    std::string_view rest = suggestion.substr(arrow + 4);
    // A missing mark gives npos, the largest value, so the minimum takes whichever mark is there;
    // with neither, the whole rest is returned. "teh -> the (5) | ten" gives "the".
    const std::size_t end = std::min(rest.find(" |"), rest.find(" ("));
    return std::string(rest.substr(0, end));
}

line_ends written_line_ends() {
    if (gl_0D0A != 0) return line_ends::cr_lf;
    if (gl_0A != 0) return line_ends::lf;
    return line_ends::as_is;
}

std::string styled_separator(std::string_view sep, line_ends style) {
    if (style == line_ends::as_is) return std::string(sep);
    std::string out;
    for (const char c : sep) {
        // An LF in the separator passes through unchanged; in the cr_lf style "\r\r" becomes
        // "\r\n\r\n".
        if (c == '\r')
            out += style == line_ends::cr_lf ? "\r\n" : "\n";
        else
            out += c;
    }
    return out;
}

std::string replacement_context(const sen_rec* first, const sen_rec* end, const sen_rec* at) {
    if (sen_sep(*at).size() >= CONTEXT_SEPARATOR_LIMIT) return {};
    // Both ends are clamped to the array: the third of four tokens has two before it and one after
    // it, so the window runs from the first to the last.
    const sen_rec* from = at - std::min(CONTEXT_BEFORE, at - first);
    const sen_rec* to = at + std::min(CONTEXT_AFTER, end - at - 1);
    std::string joined;
    for (const sen_rec* r = from; r <= to; ++r) {
        if (r != from) joined += r->sep;
        if (r == at)
            joined += "|" + std::string(r->word) + "|";
        else
            joined += r->word;
    }
    std::replace(joined.begin(), joined.end(), '\r', PILCROW);
    std::replace(joined.begin(), joined.end(), '\n', PILCROW);
    std::string out;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        out += joined[i];
        // Skips one mark after each written one, so a run of three or four marks shrinks to two.
        if (joined[i] == PILCROW && i + 1 < joined.size() && joined[i + 1] == PILCROW) ++i;
    }
    return out;
}

std::string auto_replacement(std::string_view word) {
    const g_rec* unknown = unknown_record(word);
    if (unknown == nullptr || unknown->count >= AUTO_KEPT_FROM) return std::string(word);
    // Reading word[0] needs a non-empty word; write_output_files passes over empty ones before it
    // calls.
    if (is_member(ascii_cyrillic_upper, word[0])) return std::string(word);
    lensug_result result;
    std::array<char, GLSUG_SIZE> text{};
    const std::int32_t n = get_lensug(word, text, result);
    if (result.known != 0) return std::string(word);
    // A negative length is taken as an empty suggestion text, for which replacement_from returns
    // the word itself.
    return replacement_from(
        word, std::string_view(text.data(), static_cast<std::size_t>(std::max(n, 0))));
}

std::string replacement_from(std::string_view word, std::string_view suggestion) {
    const std::string first = first_suggestion_of(suggestion);
    if (first.empty() || first == "no suggestions") return std::string(word);
    // A hyphen at the very end does not count as inner. "well-knwon" stays as written when its
    // suggestion is "well known".
    const std::size_t hyphen = word.find('-');
    if (hyphen != std::string_view::npos && hyphen + 1 < word.size() &&
        first.find(' ') != std::string::npos)
        return std::string(word);
    return first;
}

void write_output_files(const engine_run& run) {
    std::vector<output_file>* const kept = run.windows.files;
    // Writes the bytes into the file (none: one that could not be made) and keeps them.
    const auto emit = [kept](std::string_view kind, const SavedFile& file, std::string bytes) {
        // The write must come before the next line, which may move the bytes away.
        put(file.get(), bytes);
        if (kept != nullptr) kept->push_back({std::string(kind), std::move(bytes)});
    };
    const line_ends style = written_line_ends();
    if (gl_SHOW_ONCE != 0) {
        // Cleared before the mode is tested, so the request is used up even when no copy is
        // written.
        gl_SHOW_ONCE = 0;
        if (maintainer_mode()) {
            SavedFile copy = generate_file_from_dropped_or_predifined("COPY");
            SavedFile copy2 = generate_file_from_dropped_or_predifined("COPY2");
            std::string copy_bytes, copy2_bytes;
            for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
                copy_bytes += styled_separator(r->sep, style);
                copy_bytes += r->word;
                if (r != tok_floor) copy2_bytes += "\r\n";
                copy2_bytes += "|" + std::string(r->sep) + "|" + r->word + "|";
            }
            emit("COPY", copy, std::move(copy_bytes));
            emit("COPY2", copy2, std::move(copy2_bytes));
            copy.commit();
            copy2.commit();
        }
    }
    if (gl_AUTO_SPELL != 0) {
        // unknown_record depends on this order. The records are moved in place, so an index into
        // them taken earlier may no longer point at the same word.
        if (g_floor != nullptr)
            std::sort(g_floor, g_nd,
                      [](const g_rec& a, const g_rec& b) { return std::strcmp(a.str, b.str) < 0; });
        SavedFile out = generate_file_from_dropped_or_predifined("AUTO");
        SavedFile log = out ? generate_file_from_dropped_or_predifined("AUTO_LOG") : SavedFile();
        // Without a file the text is still built when the caller collects the bytes.
        if (out || kept != nullptr) {
            std::string out_bytes, log_bytes;
            for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
                out_bytes += r->sep;
                const std::string_view w(sen_word(*r));
                // An empty word adds its separator to the text and nothing else.
                if (w.empty()) continue;
                const std::string replacement = auto_replacement(w);
                out_bytes += replacement;
                if (replacement != w)
                    log_bytes += std::string(w) + " -> " + replacement + "\t\t" +
                                 replacement_context(tok_floor, tok_end, r) + "\r\n";
            }
            emit("AUTO", out, std::move(out_bytes));
            emit("AUTO_LOG", log, std::move(log_bytes));
            out.commit();
            log.commit();
        }
    }
    if (gl_AUTO_OCR != 0) {
        SavedFile out = generate_file_from_dropped_or_predifined("OCR");
        if (out || kept != nullptr) {
            std::string bytes;
            for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
                bytes += styled_separator(r->sep, style);
                bytes += ocr_word(r->word);
            }
            emit("OCR", out, std::move(bytes));
            out.commit();
        }
    }
}
