// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_record.cpp: recording a context stress entry from a selection.
#include "stress/context/conc_record.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/clause_breaks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "speller/state.h"
#include "stress/word/stress_input_check.h"
#include "speller/user_lists.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/conc_stat.h"
#include "stress/context/conc_study.h"
#include "stress/context/preferred_stress.h"
#include "stress/context/type_codes.h"
#include "stress/word/movable_stress.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;

// Spelled with a stress of their own although they may go without: they count as clitics.
constexpr std::array CLITIC_LIKE = {cp1251<12>("хора"), cp1251<12>("хората"), cp1251<12>("имам"),
                                    cp1251<12>("само"), cp1251<12>("нашия"),  cp1251<12>("нашият")};
// Clitics whose stress a change entry may still record.
constexpr std::array CHANGEABLE_CLITICS = {cp1251<8>("те"), cp1251<8>("ти"), cp1251<8>("без"),
                                           cp1251<8>("край")};
// first_pass() exempts this word from the question about words that have a spoken replacement.
constexpr auto SHORT_I = cp1251<4>("й");
// The arguments must come in the order change count, key, word, offered form, number of variants,
// variant list; main_question() supplies them so.
constexpr auto MANY_VARIANTS = cp1251("(%d) %s\r\n\r\n%s -> %s (ИМА %d ПРЕДЛОЖЕНИЯ)\r\n\r\n%s");

// What a selection's dashes and quotes become, after the clause markers.
struct replacement {
    std::string_view pattern;
    std::string_view by;
};
// The rules run one after another over the whole text, so a later rule sees what an earlier one
// wrote. In "a - b" the first rule already turns "- " into the long dash and a blank, and the
// third finds nothing left to do. A hyphen inside a word has no blank beside it and stays.
constexpr std::array<replacement, 6> DASH_AND_QUOTE_RULES = {{
    {"- ", "\x97 "},
    {"\x96 ", "\x97 "},
    {" -", " \x97"},
    {" \x96", " \x97"},
    {"\x94", "\x93"},
    {"\xA0", " "},
}};

template <std::size_t N, std::size_t M>
bool one_of_words(std::string_view word, const std::array<cp_literal<N>, M>& words) {
    for (const auto& w : words)
        if (equal_nocase(word, w.view())) return true;
    return false;
}

// The search resumes behind the inserted text, so a replacement that contains its own pattern is
// not replaced again. The pattern must not be empty, since an empty one would match at every
// position.
void replace_all(std::string& s, std::string_view pattern, std::string_view by) {
    for (std::size_t at = s.find(pattern); at != std::string::npos;
         at = s.find(pattern, at + by.size()))
        s.replace(at, pattern.size(), by);
}

// A separator byte that may stand between the words of an entry.
bool allowed_between_words(char c) {
    // The bytes are those of a key, after normalisation: a blank has already become "_", a line
    // break PILCROW and a tab SINGLE_RIGHT_ANGLE. A raw blank is therefore not in the list.
    switch (c) {
        case '_':
        case '\x97':
        case '\x96':
        case '(':
        case ')':
        case '\x85':
        case '%':
        case '>':
        case '=':
        case PILCROW:
        case SINGLE_RIGHT_ANGLE:
            return true;
        default:
            return is_member(ascii_punct, c) || is_member(ascii_left_quote, c) ||
                   is_member(ascii_right_quote, c);
    }
}

std::u16string u16(std::string_view cp) { return cp1251_to_utf16(cp); }

// Formats twice: the first call only measures, the second writes into a string of that length. The
// extra byte in the size is the string's own terminator, without which the last character would be
// cut. A formatting error gives an empty string.
std::string format(const char* pattern, auto... args) {
    const int n = std::snprintf(nullptr, 0, pattern, printf_arg(args)...);
    std::string out(static_cast<std::size_t>(n < 0 ? 0 : n), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, printf_arg(args)...);
    return out;
}

void error(std::string_view cp_text) { oops_box(nullptr, u16(cp_text)); }

int ask(std::string_view cp_text, std::u16string_view caption, std::uint32_t buttons) {
    return platform::message_box(nullptr, u16(cp_text), caption,
                                 buttons | platform::MB_ICONQUESTION);
}

// The clause condition or risk mark the user adds to a form: the prefix, or nothing when every
// question was declined.
std::optional<std::string> ask_prefix(int mode) {
    struct question {
        const char16_t* text;
        const char* prefix;
    };
    // The questions are put one at a time in this order and the first Yes decides, so a form gets
    // either the risk mark or one clause condition, not both.
    static constexpr std::array<question, 6> QUESTIONS = {{
        {u"РИСКОВО? (с @)", "@"},
        {u"НАЧАЛО? (0)", "0"},
        {u"КРАЙ? (1)", "1"},
        {u"ЦЯЛО? (2)", "2"},
        {u"ЦЯЛО плюс 1? (3)", "3"},
        {u"ЦЯЛО плюс 2? (4)", "4"},
    }};
    for (std::size_t i = 0; i < QUESTIONS.size(); ++i) {
        const bool doubled = i == 1 && (mode == 1 || mode == 2);
        const int answer =
            platform::message_box(nullptr, QUESTIONS[i].text, doubled ? u"??" : u"?",
                                  platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        if (answer == IDYES) return std::string(QUESTIONS[i].prefix);
        // No moves on to the next question; Cancel ends them all, and the caller then treats the
        // form as not chosen.
        if (answer != IDNO) return std::nullopt;
    }
    return std::nullopt;
}

// The stressed variants of get_lensug_stress: each up to the blank before "|" or before its
// note's "(".
std::vector<std::string> split_variants(std::string_view list) {
    // With "a'b (x) | ab'" the first piece is "a'b (x) ", cut at its first blank to "a'b"; the
    // second loses its leading blank and gives "ab'". A piece of blanks alone yields an empty
    // variant.
    std::vector<std::string> out;
    while (!list.empty()) {
        const std::size_t bar = list.find('|');
        std::string_view piece = list.substr(0, bar);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        piece = piece.substr(0, piece.find_first_of(" ("));
        out.emplace_back(piece);
        if (bar == std::string_view::npos) break;
        list.remove_prefix(bar + 1);
    }
    return out;
}

// The words of one class: how many, and the last of them with its position (from 1).
struct word_class {
    int count = 0;
    int last = 0;
    void add(int position) {
        ++count;
        last = position;
    }
};

// Carries one selection through all the steps, which hand their results on in the members. The
// counts and the choice are not reset, so an object serves a single run. It keeps a reference to
// the windows, which must outlive it.
class recording {
public:
    // Whether this is a study is read from gl_cancel once, here, because end() sets that flag back
    // to 0.
    recording(const conc_windows& w, int mode, int quick)
        : w_(w), mode_(mode), quick_(quick), study_(gl_cancel != 0) {}

    // The order matters: first_pass() fills the word classes that within_limits() and
    // second_pass() read, and finish() needs the choice made by second_pass(). A step that refuses
    // returns before end(), so gl_cancel and the label then keep their state.
    void run() {
        std::string selection;
        if (!read_selection(selection)) return;
        trimmed_ = normalise_conc_selection(selection);
        if (trimmed_.empty()) return;
        if (platform::is_window(w_.text)) w_.text->set_caption(u16(trimmed_));
        // The text is cut while still in UTF-16, so the limit counts units of that form, and the
        // blanks become "_" as the keys of the tables have them.
        std::u16string key16 = u16(trimmed_).substr(0, CONC_KEY_TEXT_UNITS - 1);
        std::replace(key16.begin(), key16.end(), u' ', u'_');
        // Mode 4 only puts the key form on the clipboard: no table is searched and no word is
        // examined.
        if (mode_ == 4) {
            copy_key_form(key16);
            return;
        }
        // Back to single bytes, since the table searches and the splitting into words work on
        // cp1251 text.
        key_ = utf16_to_cp1251(key16);
        report_existing_entry();
        words_ = conc_words(key_);
        if (words_.empty()) return;
        if (!first_pass() || !within_limits()) return;
        second_pass();
        finish();
        end();
    }

private:
    bool read_selection(std::string& out) {
        isCopyTranslate_gl = false;
        platform::Pane* pane = platform::is_window(w_.focused) ? w_.focused : nullptr;
        if (pane == nullptr || pane->selection().start == pane->selection().end) {
            oops_box(nullptr, u"Нищо не е избрано! Опитайте отново!");
            return false;
        }
        const platform::Range r = pane->selection();
        // The selection travels through the clipboard and is read back from it, so the previous
        // clipboard content is replaced even when the recording is refused later.
        platform::set_clipboard_text(pane->text_range(r.start, r.end));
        const std::optional<std::u16string> text = platform::clipboard_text();
        if (!text) {
            oops_box(nullptr, u"Strange - No CF_TEXT!");
            return false;
        }
        out = utf16_to_cp1251(*text);
        return true;
    }

    void copy_key_form(std::u16string_view key16) {
        if (key16.size() > CONC_COPY_KEY_MAX) {
            oops_box(nullptr, u"Long text, try again!");
            return;
        }
        // The clipboard receives both forms with a blank between them: the selection "a b" gives
        // "a_b a b".
        CopyToClipboard(std::u16string(key16) + u" " + u16(trimmed_));
    }

    // An entry of the main table for the same text only informs: the recording goes on.
    void report_existing_entry() {
        const std::string text = key_.substr(0, CONC_EXISTING_KEY_MAX);
        // A key begins with the position digit of its target, so the same text can be stored under
        // several digits: "a_b" is looked for as "1a_b", then "2a_b" and so on. The first one
        // found is reported and ends the search.
        for (char digit = '1'; digit <= '8'; ++digit) {
            const arl_rec* r = find_in_list(descriptor(LIST_B_STR_CONCAT), digit + text);
            if (r == nullptr) continue;
            // An entry without a value is reported in a study too, while a complete one is
            // mentioned only outside a study.
            if (r->value == nullptr)
                error(format("Already in stress_concat, but COMMENT IS MISSING!:\r\n\r\n%s",
                             text.c_str()));
            else if (!study_)
                error(format("Already in stress_concat:\r\n\r\n%s %s", text.c_str(), r->value));
            return;
        }
    }

    // A study also accepts the words of LIST_B_S3_SKIP, which a normal recording passes over
    // unless is_stress_movable() admits them.
    bool movable(std::string_view word) const {
        return is_stress_movable(word) != 0 ||
               (study_ && find_in_list(descriptor(LIST_B_S3_SKIP), word) != nullptr);
    }

    // The class whose words are the candidates of the current mode. A quick run relies on it: with
    // exactly one member, its last position is the word to take.
    word_class& mode_class() { return mode_ == 1 ? change_ : mode_ == 2 ? clitic_ : movable_; }

    // Counts the candidates of each class and checks the separators before any stress question is
    // put. False ends the recording: the user declined a word with a spoken replacement, or a
    // separator may not stand in a key.
    bool first_pass() {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const std::string& w = words_[i].word;
            const int position = static_cast<int>(i) + 1;
            const arl_rec* spoken = find_in_list(descriptor(LIST_B_AUDIO_REPLACE), w);
            if (spoken != nullptr && spoken->value != nullptr && !equal_nocase(w, SHORT_I.view())) {
                const std::u16string text =
                    u"Има дума в replace и няма да се обработи по-късно. Да я добавя ли (YES), или "
                    u"ще изберете текст без думата (NO)?\r\n\r\n" +
                    u16(spoken->value);
                if (platform::message_box(nullptr, text, u"", platform::MB_YESNO) == IDNO)
                    return false;
            }
            if (movable(w)) {
                movable_.add(position);
                const bool clitic = is_clitic(w) || one_of_words(w, CLITIC_LIKE);
                if (clitic) clitic_.add(position);
                // The classes overlap: a movable word of CHANGEABLE_CLITICS that is a clitic
                // counts both as a clitic and as a candidate for a change entry.
                if (!clitic || one_of_words(w, CHANGEABLE_CLITICS)) change_.add(position);
            }
            for (const char c : words_[i].after) {
                // An asterisk only brings up a notice and the pass goes on; another byte outside
                // the allowed set ends the recording.
                if (c == '*') {
                    oops_box(nullptr,
                             u"* will be added to S_log_conc, but you should also manually "
                             u"replace \"*\" with \"zvezdichka, \" and add again");
                } else if (!allowed_between_words(c)) {
                    error(format("WRONG WHITE SPACE (%c, %X), SELECT AGAIN!", c,
                                 static_cast<unsigned>(static_cast<unsigned char>(c))));
                    return false;
                }
            }
        }
        return true;
    }

    bool within_limits() {
        const int n = static_cast<int>(words_.size());
        const word_class& cls = mode_class();
        // Positions count from 1, so n - last is the number of words behind the candidate: with 10
        // words and the candidate second, 8 follow it. This stands before the general word limit
        // so that the message can name the candidate.
        if (quick_ == 1 && cls.count == 1 && n - cls.last > CONC_QUICK_MAX_AFTER) {
            error(format("More than 7 words after \"%s\" (%d %d)! Try again!",
                         words_[static_cast<std::size_t>(cls.last - 1)].word.c_str(), n, cls.last));
            return false;
        }
        // Only a quick run stops here. Without quick the recording continues with no candidate,
        // and finish() lets the user point at a word.
        if (quick_ == 1 && cls.count == 0) {
            oops_box(nullptr, u"(1) NOTHING FOUND, try left click!");
            return false;
        }
        if (n > CONC_RECORD_MAX_WORDS) {
            // The message shows the text from its first word on, without leading punctuation.
            const auto first = std::find_if(trimmed_.begin(), trimmed_.end(),
                                            [](char c) { return is_member(ascii_word, c); });
            error(format("MORE THAN 8 WORDS IS NOT ALLOWED! TRY AGAIN (%d)!\r\n\r\n%s", n,
                         std::string(first, trimmed_.end()).c_str()));
            return false;
        }
        return true;
    }

    std::string main_question(std::string_view word, std::string_view form, int n,
                              std::string_view list) const {
        if (n == 2)
            return format("(%d) %s\r\n\r\n%s -> %s\r\n\r\n%s", change_.count, key_.c_str(),
                          std::string(word).c_str(), std::string(form).c_str(),
                          std::string(list).c_str());
        return format(MANY_VARIANTS.c_str(), change_.count, key_.c_str(), std::string(word).c_str(),
                      std::string(form).c_str(), n, std::string(list).c_str());
    }

    // Offers one form of the word: true when a value was chosen.
    bool offer(std::string_view word, const std::string& form, int n, std::string_view list,
               bool ask_yes_no_only) {
        // With only Yes and No on offer there is no Cancel, and so no way to add a clause
        // condition or a risk mark.
        const int answer = ask(main_question(word, form, n, list), u"?",
                               ask_yes_no_only ? platform::MB_YESNO : platform::MB_YESNOCANCEL);
        if (answer == IDYES) {
            value_ = form;
            return true;
        }
        // Cancel does not abandon the recording here: it means that the form is right but needs a
        // prefix. If the prefix questions are declined too, the result is the same as No.
        if (answer == IDCANCEL) {
            if (std::optional<std::string> prefix = ask_prefix(mode_)) {
                // The prefix stands directly before the form, as the lookup expects it in a value:
                // "0" and "a'b" give "0a'b".
                value_ = *prefix + form;
                return true;
            }
        }
        return false;
    }

    void warn_weak_variant(const std::string& variant, const std::string& stripped) {
        // The list is searched with the marks still in the variant, and must be sorted by
        // cmp_simple for the search to work. The boxes below only inform; the caller goes on with
        // the stripped variant either way.
        if (find_sorted<cmp_simple>(variant, gl_fixed_drop_stress) != nullptr) return;
        if (!is_clitic(stripped))
            oops_box(nullptr, u"ПРОБЛЕМ - ПРЕДЛОЖЕНИЕ БЕЗ У-Е, КОЕТО НЕ Е КЛИТИКА!");
        else
            oops_box(nullptr, u"ПРОБЛЕМ - ПРЕДЛОЖЕНИЕ СЪС СЛАБО У-Е, КОЕТО НЕ Е В DROP_STRESS!");
    }

    // The study's choice of a word in modes 1 and 2: true when chosen; abandoned_ on Cancel.
    bool choose_for_study(std::string_view word) {
        // A sole candidate is taken without a question. Mode 1 judges this by all movable words,
        // not by the narrower change class.
        const bool only = mode_ == 1 ? movable_.count == 1 : clitic_.count == 1;
        if (only) return true;
        const int answer =
            ask(format("(%d) %s\r\n\r\n%s", change_.count, key_.c_str(), std::string(word).c_str()),
                u"?", platform::MB_YESNOCANCEL);
        // abandoned_ stops the loop of second_pass() and keeps finish() from starting the study,
        // whereas No merely passes to the next word.
        if (answer == IDCANCEL) abandoned_ = true;
        return answer == IDYES;
    }

    // Visits the word: true when the visit chose it (with a value unless studying).
    bool visit(std::size_t index) {
        const std::string& w = words_[index].word;
        if (!movable(w)) return false;
        const bool clitic = is_clitic(w);
        const bool changeable = one_of_words(w, CHANGEABLE_CLITICS);
        // Mode 1 passes over clitics and mode 2 over the other words, but those of
        // CHANGEABLE_CLITICS are let through in both.
        if (mode_ == 1 && clitic && !changeable) return false;
        if (mode_ == 2 && !clitic && !changeable) return false;
        // A study in modes 1 and 2 needs only the word, so value_ stays empty. In mode 3 it goes
        // through the same offer as a recording, and finish() then uses the position alone.
        if (study_ && mode_ != 3) return choose_for_study(w);

        // The form the word has by default: a clitic as it is written, another word with its
        // preferred stress. Mode 3 confirms this form, the other modes look for one that differs
        // from it.
        std::string e;
        if (clitic)
            e = w;
        else
            get_preferred_stress(w, e);
        std::uint32_t colour = 0;
        // The variants are left in the shared buffer glSug. A negative length counts as zero and a
        // length beyond the buffer is cut to it, so the view stays inside.
        const auto len = static_cast<std::size_t>(std::max(0, get_lensug_stress(w, glSug, colour)));
        std::string_view list(glSug.data(), std::min(len, glSug.size()));
        if (list.starts_with(" -> ")) list.remove_prefix(4);
        // One bar separates two variants, so "a'b | ab'" counts 2. An empty list counts 1.
        const int n = 1 + static_cast<int>(std::count(list.begin(), list.end(), '|'));
        const bool unique = quick_ == 1 && mode_class().count == 1;

        if (mode_ == 3) {
            // With a single candidate and two variants a quick run takes the default form without
            // asking.
            if (unique && n == 2) {
                value_ = e;
                return true;
            }
            return offer(w, e, n, list, unique);
        }
        for (std::string variant : split_variants(list)) {
            // A variant with an apostrophe but no backtick is offered without its marks. For a
            // clitic, whose default is the bare word, such a variant then equals the default and
            // the next test skips it.
            if (variant.find('\'') != std::string::npos && variant.find('`') == std::string::npos) {
                const std::string stripped = without_marks(variant);
                warn_weak_variant(variant, stripped);
                variant = stripped;
            }
            if (equal_nocase(variant, e)) continue;
            // One of the two variants was the default and has been skipped, so this is the only
            // alternative and a quick run needs no question.
            if (unique && n == 2) {
                value_ = variant;
                return true;
            }
            if (offer(w, variant, n, list, false)) return true;
        }
        return false;
    }

    void second_pass() {
        const word_class& cls = mode_class();
        // A quick run with one candidate goes straight to it; last counts from 1 and visit() from
        // 0. If the visit chooses nothing, no other word is tried.
        if (quick_ == 1 && cls.count == 1) {
            if (visit(static_cast<std::size_t>(cls.last - 1))) chosen_ = cls.last;
            return;
        }
        // Words are visited from left to right and the first one chosen ends the pass, so a
        // recording yields at most one entry.
        for (std::size_t i = 0; i < words_.size() && !abandoned_; ++i)
            if (visit(i)) {
                chosen_ = static_cast<int>(i) + 1;
                return;
            }
    }

    void finish() {
        const std::string key_text = without_marks(key_);
        // A single word has no context to store: a quick run shows its statistics instead, filling
        // the info window only in a study, and otherwise the user is told why nothing was added.
        if (words_.size() == 1) {
            if (quick_ == 1)
                print_stress_concat_stat(words_[0].word, study_ ? &w_.info : nullptr, nullptr,
                                         w_.status);
            else
                error(
                    format("You can't add a single word to S_log_conc: \"%s\"! (You can add it "
                           "manually)",
                           words_[0].word.c_str()));
            return;
        }
        // A study ends here, with or without a chosen word, so it does not write an entry itself.
        if (study_) {
            if (!abandoned_ && chosen_ > 0) study_conc_word(words(), chosen_, w_);
            return;
        }
        if (chosen_ > 0 && !value_.empty()) {
            const std::string value = lowered(value_);
            // The chosen position becomes the digit in front of the text: the second word of "a_b"
            // gives the key "2a_b".
            const std::string key = std::to_string(chosen_) + key_text;
            add_to_log_conc(key, value, 1, w_.status);
            CopyToClipboard(u16(key + " " + value));
            colour_selection();
            return;
        }
        // Without a chosen form, a run that is not quick asks for each word in turn whether it is
        // the target.
        if (quick_ == 1) return;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const int answer = ask(format("%s\r\n\r\n%s", key_.c_str(), words_[i].word.c_str()),
                                   u"?", platform::MB_YESNOCANCEL);
            if (answer == IDYES) {
                // Only the clipboard is filled, not the log: the first word of "a_b" gives "1a_b
                // a", with the word unstressed for the user to complete.
                CopyToClipboard(
                    u16(std::to_string(i + 1) + key_text + " " + without_marks(words_[i].word)));
                return;
            }
            if (answer != IDNO) return;
        }
    }

    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (const conc_word& w : words_) out.push_back(w.word);
        return out;
    }

    // Marks the recorded text in the pane, using the selection as it stands now, after the message
    // boxes. Mode 3 has a colour of its own, so confirmed stresses can be told from changed ones.
    void colour_selection() {
        platform::Pane* pane = platform::is_window(w_.focused) ? w_.focused : nullptr;
        if (pane == nullptr) return;
        const platform::Range r = pane->selection();
        ColorRangeOnNoHide(pane, r.start, r.end, platform::FORMAT_COLOUR | platform::FORMAT_BOLD,
                           mode_ == 3 ? CONC_CONFIRMED_COLOUR : CONC_RECORDED_COLOUR, EFFECT_BOLD);
    }

    // Clearing gl_cancel ends the study mode: the next recording is a normal one unless the flag
    // is set again.
    void end() const {
        gl_cancel = 0;
        if (platform::is_window(w_.label_up)) w_.label_up->set_caption(u"");
    }

    const conc_windows& w_;
    int mode_;
    int quick_;
    bool study_;
    std::string trimmed_;
    // The same text as trimmed_ but with "_" for blanks and cut to the key limit; words_ is split
    // from this one.
    std::string key_;
    std::vector<conc_word> words_;
    word_class movable_, clitic_, change_;
    // The stressed form with its optional prefix; empty until a form is chosen.
    std::string value_;
    // Position of the chosen word counted from 1; 0 means that none was chosen.
    int chosen_ = 0;
    bool abandoned_ = false;
};

}  // namespace

std::string normalise_conc_selection(std::string_view selection) {
    std::string s;
    // Leading blanks are dropped and runs of them shrink to one, so "  a  b " becomes "a b " and a
    // single pop_back removes what is left at the end.
    for (const char c : selection)
        if (c != ' ' || (!s.empty() && s.back() != ' ')) s += c;
    if (!s.empty() && s.back() == ' ') s.pop_back();
    // The clause markers are replaced before the bars are erased and the dashes unified, so that
    // step still sees the text with them as selected.
    replace_all_clause_markers(s);
    std::erase(s, '|');
    for (const replacement& r : DASH_AND_QUOTE_RULES) replace_all(s, r.pattern, r.by);
    std::string out;
    // A run of CR and LF writes a single PILCROW, at its first byte: "a\r\n\r\nb" gives one
    // between the letters. Another byte, a tab included, ends the run.
    bool in_break = false;
    for (const char c : s) {
        const bool line_end = c == '\r' || c == '\n';
        if (!line_end)
            out += c == '\t' ? SINGLE_RIGHT_ANGLE : c;
        else if (!in_break)
            out += PILCROW;
        in_break = line_end;
    }
    // The second trimming also removes line breaks and tabs at the ends, which the first one,
    // looking at blanks only, left in place. A selection of nothing but white space comes out
    // empty, and run() then stops silently.
    std::size_t begin = 0, end = out.size();
    while (begin < end && conc_white(out[begin])) ++begin;
    while (end > begin && conc_white(out[end - 1])) --end;
    return out.substr(begin, end - begin);
}

// Each word is kept with the separator that follows it: "a,_b." gives "a" with ",_" and "b" with
// ".". Bytes before the first word are dropped, and a text without word bytes gives an empty list.
std::vector<conc_word> conc_words(std::string_view key_text) {
    std::vector<conc_word> out;
    std::size_t i = 0;
    while (i < key_text.size() && !is_member(ascii_word, key_text[i])) ++i;
    // Each round starts on a word byte, so the word is never empty and the loop always advances.
    while (i < key_text.size()) {
        const std::size_t start = i;
        while (i < key_text.size() && is_member(ascii_word, key_text[i])) ++i;
        const std::size_t word_end = i;
        while (i < key_text.size() && !is_member(ascii_word, key_text[i])) ++i;
        out.push_back({std::string(key_text.substr(start, word_end - start)),
                       std::string(key_text.substr(word_end, i - word_end))});
    }
    return out;
}

void copy_concat(const conc_windows& w, int mode, int quick) { recording(w, mode, quick).run(); }
