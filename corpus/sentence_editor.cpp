// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/sentence_editor.h"

#include "tools/subtitles.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/system.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

namespace {

constexpr std::string_view SENTENCE_CHANGE_LOG = "csdate.txt";
// Closing and opening quotes a selected sentence may stand in.
constexpr std::string_view CLOSING_QUOTES = "\x94\"\x93";
constexpr std::string_view OPENING_QUOTES = "\x93\x94\"";

enum kind : std::size_t { CS, CSQ, CSE, CSC };

std::array<cs_array*, 4> arrays_of(int mode) {
    switch (mode) {
        case SENTENCES_CUSTOM:
            return {&cs_cust_glob, &csq_cust_glob, &cse_cust_glob, &csc_cust_glob};
        case SENTENCES_C:
            return {&cs_globC, &csq_globC, &cse_globC, &csc_globC};
        default:
            return {&cs_glob, &csq_glob, &cse_glob, &csc_glob};
    }
}

std::span<cs_glob_rec> tables_for(int mode, char mark) {
    if (mode == SENTENCES_BULK) return cs_glob_bulk;
    const kind k = mark == '?' ? CSQ : mark == '!' ? CSE : mark == ',' ? CSC : CS;
    return *arrays_of(mode)[k];
}

int total_of(int mode) {
    int total = 0;
    if (mode == SENTENCES_BULK) {
        for (const cs_glob_rec& d : cs_glob_bulk) total += d.count;
        return total;
    }
    for (const cs_array* tables : arrays_of(mode))
        for (const cs_glob_rec& d : *tables) total += d.count;
    return total;
}

bool ends_sentence(char c, int mode) {
    return is_member(ascii_punct, c) || (mode == SENTENCES_BULK && c == ELLIPSIS);
}

// The final mark of a sentence, cut off: a punctuation mark (or, in the bulk mode, the ellipsis);
// in the bulk mode any other text stays whole with the ellipsis as its mark; otherwise 0.
char cut_mark(std::string& text, int mode) {
    if (!text.empty() && ends_sentence(text.back(), mode)) {
        const char mark = text.back();
        text.pop_back();
        return mark;
    }
    return mode == SENTENCES_BULK ? ELLIPSIS : '\0';
}

// The English sentence of the right pane in corpus-key form with its mark; nullopt after the box
// that says why.
struct english_sentence {
    std::string en;
    char mark;
};
std::optional<english_sentence> read_english(const filing_windows& w, int mode) {
    const std::int32_t length = selection_length(w.text_right);
    if (length >= FILING_SELECTION_LIMIT) {
        filing_error(w.text, FILING_TOO_LONG);
        return std::nullopt;
    }
    std::string text = selection_text(w.text_right);
    drop_final_cr(text);
    remove_extra_spaces(text);
    if (!text.empty() && CLOSING_QUOTES.find(text.back()) != std::string_view::npos)
        text.pop_back();
    if (!text.empty() && OPENING_QUOTES.find(text.front()) != std::string_view::npos)
        text.erase(0, 1);
    remove_time_code(text);
    if (!english_text_ready(w.text, text)) return std::nullopt;
    char mark = cut_mark(text, mode);
    if (mark == '\0') {
        if (!filing_question(w.text,
                             u"Избраното английско изречение е без препинателен знак. Искате ли да "
                             u"го добавите като завършващо с точка?"))
            return std::nullopt;
        mark = '.';
    }
    if (text.empty()) {
        filing_error(w.text, FILING_NO_TEXT);
        return std::nullopt;
    }
    return english_sentence{std::move(text), mark};
}

// The translation of an addition or replacement with its mark; nullopt when the filing stops.
struct bulgarian_sentence {
    std::string bg;
    char mark;
};
std::optional<bulgarian_sentence> read_bulgarian(const filing_windows& w,
                                                 const english_sentence& english, int mode) {
    std::string text;
    if (has_translation(w.text_bottom)) {
        text = selection_text(w.text_bottom);
    } else if (has_translation(w.bulgarian_text)) {
        text = selection_text(w.bulgarian_text);
    } else {
        GetClipboardAAndEmpty(text);
        if (text.empty()) {
            filing_error(w.text, u"Празен клипборд. Опитайте пак.");
            return std::nullopt;
        }
    }
    drop_final_cr(text);
    remove_extra_spaces(text);
    remove_time_code(text);
    if (text.size() > english.en.size() + SENTENCE_LENGTH_QUESTION_AT &&
        !filing_question(w.text, std::u16string(FILING_LENGTH_QUESTION) +
                                     std::u16string(FILING_BREAK) + cp1251_to_utf16(text)))
        return std::nullopt;
    if (!clean_filed_text(text)) return std::nullopt;
    if (text.empty()) {
        filing_error(w.text, FILING_NO_TRANSLATION);
        return std::nullopt;
    }
    const char mark = cut_mark(text, mode);
    if (mark == '\0' &&
        !filing_question(w.text,
                         u"Избраното българско изречение е без препинателен знак. Искате ли да го "
                         u"добавите без знак?")) {
        colour_selection(w.text_right, false);
        return std::nullopt;
    }
    return bulgarian_sentence{std::move(text), mark};
}

// Whether a translation is selected or, failing that, the maintainer takes the clipboard's; false
// after the box that says why not.
bool translation_at_hand(const filing_windows& w) {
    if (selection_length(w.text_bottom) > FILING_TRANSLATION_MAX ||
        selection_length(w.bulgarian_text) > FILING_TRANSLATION_MAX) {
        filing_error(w.text, FILING_TOO_LONG);
        return false;
    }
    if (has_translation(w.text_bottom) || has_translation(w.bulgarian_text)) return true;
    std::string clipboard;
    GetClipboardA(clipboard);
    if (clipboard.empty()) {
        filing_error(w.text, FILING_NO_TRANSLATION);
        return false;
    }
    return filing_question(
        w.text, u"Не сте избрали дефиниция. Искате ли да ползвате дефиниция от клипборда?" +
                    std::u16string(FILING_BREAK) + cp1251_to_utf16(clipboard));
}

std::string table_file_text(const cs_glob_rec& d) {
    std::string text;
    for (const arl3_rec& pair : list_records(d)) text += sentence_line(pair) + "\r\n";
    return text;
}

// Appends the line to the change log of the current folder; a log that cannot be opened is left
// as it is.
void append_to_sentence_log(const std::string& line) {
    FilePtr log(std::fopen(fs_path(SENTENCE_CHANGE_LOG).c_str(), "ab"));
    if (!log) return;
    const std::string with_end = line + "\r\n";
    std::fwrite(with_end.data(), 1, with_end.size(), log.get());
    closefile(std::move(log), SENTENCE_CHANGE_LOG);
}

std::string with_mark(std::string_view text, char mark) {
    std::string out(text);
    if (mark != '\0') out += mark;
    return out;
}

// The corpus file of the maintainer's own filings in a table in the aligner's layout: the
// catalogues and aligned texts number theirs from 1.
constexpr unsigned HAND_FILED = 0;

// Whether a table holds the aligner's layout: its first pair has an id.
bool aligned_table(const cs_glob_rec& d) {
    return d.count > 0 && !aligned_id(d.items[0].en).empty();
}

// The pair of an aligned table whose sentence, after its id, is the English one (without regard
// to case), or null.
const arl3_rec* find_aligned(const cs_glob_rec& d, std::string_view english) {
    for (const arl3_rec& pair : list_records(d))
        if (compare_nocase(aligned_parts(pair).english, english) == 0) return &pair;
    return nullptr;
}

// The id of a new hand-filed pair: the next sentence number of that corpus file.
std::string next_hand_filed_id(const cs_glob_rec& d) {
    const std::string file = aligned_id_of(HAND_FILED, 0).substr(0, 4);
    unsigned highest = 0;
    for (const arl3_rec& pair : list_records(d)) {
        const std::string_view id = aligned_id(pair.en);
        if (id.starts_with(file))
            highest =
                std::max(highest, static_cast<unsigned>(std::stoul(
                                      std::string(id.substr(4, id.size() - 5)), nullptr, 16)));
    }
    return aligned_id_of(HAND_FILED, highest + 1);
}

// The stored translation a question shows: the Bulgarian sentence without the score and tag of
// an aligned pair.
std::string stored_translation(const arl3_rec& pair) {
    return std::string(aligned_parts(pair).bulgarian);
}

}  // namespace

std::string sentence_line(const arl3_rec& pair) {
    std::string line = with_mark(pair.en, pair.en_end);
    if (pair.bg == nullptr || *pair.bg == '\0') return line;
    return line + " " + with_mark(pair.bg, pair.bg_end);
}

filing_result write_to_cs(int table, int mode, const filing_windows& w) {
    if (mode < SENTENCES_STANDARD || mode > SENTENCES_BULK || table < 0)
        return filing_result::nothing;
    if (filing_folder_missing(w.text) || filing_search_running(w.text))
        return filing_result::nothing;
    const std::optional<english_sentence> english = read_english(w, mode);
    if (!english) return filing_result::nothing;
    if (!translation_at_hand(w)) return filing_result::nothing;
    colour_selection(w.text_right, true);

    const std::span<cs_glob_rec> tables = tables_for(mode, english->mark);
    if (static_cast<std::size_t>(table) >= tables.size()) return filing_result::nothing;
    cs_glob_rec& d = tables[static_cast<std::size_t>(table)];
    const bool last = static_cast<std::size_t>(table) + 1 == tables.size();
    if (filing_room_used(w.text, d.count, d.room, last)) return filing_result::nothing;

    // A table in the aligner's layout is searched by the sentence after each pair's id; a new pair
    // gets an id of the hand-filed corpus file and the side of a pair taken whole, and a replaced
    // one keeps its id, score field and tag.
    const bool aligned = mode == SENTENCES_BULK && aligned_table(d);
    const arl3_rec* there = aligned ? find_aligned(d, english->en) : find_in_list(d, english->en);
    bool remove = false;
    if (there != nullptr) {
        const std::string stored = stored_translation(*there);
        if (!filing_question(w.text, entry_question(english->en,
                                                    std::u16string(FILING_UPDATE_QUESTION) +
                                                        std::u16string(FILING_BREAK),
                                                    stored))) {
            if (!filing_question(w.text, entry_question(english->en,
                                                        std::u16string(FILING_DELETE_QUESTION) +
                                                            std::u16string(FILING_BREAK),
                                                        stored)))
                return filing_result::nothing;
            remove = true;
        }
    }
    const bool from_bottom = has_translation(w.text_bottom) && !has_translation(w.bulgarian_text);
    std::optional<bulgarian_sentence> bulgarian;
    if (!remove) {
        bulgarian = read_bulgarian(w, *english, mode);
        if (!bulgarian) return filing_result::nothing;
    }

    // In memory.
    const std::span<arl3_rec> pairs = list_records(d);
    const std::size_t at = there != nullptr ? static_cast<std::size_t>(there - d.items) : 0;
    std::string log_line;
    std::string old_bg;
    if (remove) {
        log_line = "-" + sentence_line(*there);
        old_bg = stored_translation(*there);
        std::move(pairs.begin() + static_cast<std::ptrdiff_t>(at) + 1, pairs.end(),
                  pairs.begin() + static_cast<std::ptrdiff_t>(at));
        --d.count;
    } else {
        arl3_rec filed{nullptr, nullptr, english->mark, bulgarian->mark};
        if (aligned) {
            const std::string translation = with_mark(bulgarian->bg, bulgarian->mark);
            std::string en;
            std::string bg;
            if (there == nullptr) {
                en = next_hand_filed_id(d) + english->en;
                bg = whole_pair_bulgarian_side(translation);
            } else {
                const aligned_pair old = aligned_parts(*there);
                en = std::string(old.id) + english->en;
                bg = old.score.empty()
                         ? translation
                         : std::string(old.score) + " " + translation + " " + std::string(old.tag);
            }
            filed = {keep_list_string(en), keep_list_string(bg), english->mark, '\0'};
        } else {
            filed.en = keep_list_string(english->en);
            filed.bg = keep_list_string(bulgarian->bg);
        }
        arl3_rec& pair = there == nullptr ? d.items[d.count++] : d.items[at];
        pair = filed;
        log_line = sentence_line(pair);
        if (has_translation(w.text_bottom)) colour_selection(w.text_bottom, true);
    }

    if (d.count > 1) {
        const auto sorted = list_records(d);
        std::stable_sort(sorted.begin(), sorted.end(), sort_less<cmp_alpha3<arl3_rec>>{});
    }

    // On disk.
    {
        const RememberedFolder back_afterwards;
        if (enter_filing_folder(true)) {
            append_to_sentence_log(log_line);
            rewrite_with_backup(d.name, table_file_text(d));
        }
    }
    // The bottom pane's caret goes past the translation just filed, ready for the next one.
    if (!remove && from_bottom) {
        const platform::Range sel = w.text_bottom->selection();
        w.text_bottom->set_selection(sel.end, sel.end);
    }

    const std::string count =
        std::to_string(d.count) + " (total " + std::to_string(total_of(mode)) + ")";
    std::u16string text;
    if (remove) {
        text = u"\"" + cp1251_to_utf16(english->en) + u"\" е изтрита успешно\n\n " +
               cp1251_to_utf16(old_bg) + u" \n\nброй: " + cp1251_to_utf16(count);
    } else {
        text = u"\"" + cp1251_to_utf16(with_mark(english->en, english->mark)) +
               u"\" е добавена успешно в SENTENCE.\n\n " +
               cp1251_to_utf16(with_mark(bulgarian->bg, bulgarian->mark)) + u" \n\nброй: " +
               cp1251_to_utf16(count);
    }
    filing_done(w.text, text);
    return remove ? filing_result::deleted : filing_result::filed;
}
