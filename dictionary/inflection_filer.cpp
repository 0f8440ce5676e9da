// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/inflection_filer.h"

#include "dictionary/display.h"
#include "dictionary/inflection_stubs.h"
#include "dictionary/status_lines.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_files.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Takes English inflected forms off an input list one at a time, works out the base word from the
// ending, and files the result. The classifier only decides: it returns a verdict with an outcome,
// a line, a message and notes, and touches no pane or file. file_one acts on that verdict, writing
// files, showing panes and removing the form from the list. inflection_filer repeats this until
// the list is empty or file_one says stop. The list pane itself records the progress, so a form
// that has been dealt with must leave it before the next round.
std::string cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// "form - candidate NOT in the Dictionary. Removing form", then the case of the step or ".".
std::u16string not_in_dictionary(std::u16string_view form, std::string_view candidate,
                                 std::string_view case_text) {
    return std::u16string(form) + u" - " + cp1251_to_utf16(candidate) +
           u" NOT in the Dictionary. Removing " + std::u16string(form) +
           (case_text.empty() ? u"." : u" " + cp1251_to_utf16(case_text));
}

// The transcription of a derived word: the base's, its closing bracket replaced by the ending and
// a stress mark put first when the base's has none; "[]" for a base without one.
std::string derived_transcription(const arl_rec* base_entry, std::string_view ending) {
    std::string t;
    if (base_entry == nullptr || base_entry->value == nullptr ||
        !usable_transcription(base_entry->value, t))
        return "[]";
    // With the ending "li", a transcription "kwik" becomes "['kwikli]", while "'hapi" already has
    // its mark and becomes "['hapili]".
    return (t.find('\'') != std::string::npos ? "[" : "['") + t + std::string(ending) + "]";
}

// The long pane's line about a base found in b_en_bg.
std::string found_note(std::string_view base, const arl_rec& entry) {
    if (entry.value == nullptr || entry.value[0] == '\0')
        return std::string(base) +
               " is FOUND in the en_bg dictionary, but no definition is available.\r\n";
    return std::string(base) + " " + entry.value + "\r\n";
}

// Holds the state for one form. The steps fill verdict_ as they go, so notes added by an early
// step stay in it whatever the outcome is.
class classifier {
public:
    classifier(std::u16string_view form, int button)
        : formW_(form), form_(utf16_to_cp1251(form)), button_(button) {}

    filer_verdict run() {
        const std::size_t L = formW_.size();
        // "ness" is tested before the plain "s", or "kindness" would be turned away as a word in
        // "ss". The lengths leave a base of at least three letters; a shorter word such as "fly"
        // goes on to not_s and ends as not_ending.
        if (form_.ends_with("ness") && L >= 7) return ness();
        if (form_.ends_with("ly") && L >= 5) return ly();
        if (!form_.ends_with('s') || L <= 2) return not_s();
        return s_form();
    }

private:
    filer_verdict ness() {
        // "kindness" gives "kind" straight away; "happiness" gives "happi", which goes to y_base
        // if the list lacks it.
        std::string candidate(without_last(form_, 4));
        if (const arl_rec* entry = find_listed(LIST_B_EN_BG, candidate)) {
            verdict_.notes += found_note(candidate, *entry);
            return entry_line(filer_outcome::ness, candidate, entry);
        }
        return y_base(filer_outcome::ness, std::move(candidate), "(case: -y => -iness).");
    }

    // The base of "happiness" and "happily": its "i" made "y"; a base without that "i" is not
    // found.
    filer_verdict y_base(filer_outcome outcome, std::string candidate, std::string_view case_text) {
        // back() needs a candidate that is not empty, which the length tests in run() ensure.
        // Without the "i" there is no spelling left to try.
        if (candidate.back() != 'i') return not_found(candidate);
        candidate.back() = 'y';
        if (const arl_rec* entry = find_listed(LIST_B_EN_BG, candidate))
            return entry_line(outcome, candidate, entry);
        return rejected(not_in_dictionary(formW_, candidate, case_text));
    }

    filer_verdict ly() {
        // The first candidate found wins, so the order matters. "simply" gives "simple" at once;
        // "basically" tries "basicalle", "basical" and then "basic"; "quickly" tries "quickle" and
        // then "quick".
        std::vector<std::string> reported = {cat(without_last(form_, 1), "e")};
        if (form_.ends_with("cally") && formW_.size() >= 7) {
            reported.emplace_back(without_last(form_, 2));
            reported.emplace_back(without_last(form_, 4));
        }
        reported.emplace_back(without_last(form_, 2));
        for (const std::string& candidate : reported)
            if (const arl_rec* entry = find_listed(LIST_B_EN_BG, candidate)) {
                verdict_.notes += found_note(candidate, *entry);
                return entry_line(filer_outcome::ly, candidate, entry);
            }
        // Reached when no candidate was found: "happily" is cut to "happi" and looked up as
        // "happy".
        return y_base(filer_outcome::ly, std::string(without_last(form_, 2)),
                      "(case: -y => -ily).");
    }

    filer_verdict not_s() {
        const std::size_t L = formW_.size();
        // Five letters or more keep the indexes L - 3 and L - 4 inside the form, and L - 5 in the
        // -ing branch.
        if (form_.ends_with("ed") && L >= 5) {
            // The tries run from the longest base down. "baked" stops at "bake"; "tried" fails as
            // "trie" and, having "i" before "ed", becomes "try"; "walked" goes on to "walk".
            std::string candidate = fixed(without_last(form_, 1));
            std::string_view case_text;
            if (!in_wl_english(candidate)) {
                if (form_[L - 3] == 'i') {
                    candidate = fixed(cat(without_last(form_, 3), "y"));
                    case_text = "(case: -y => -ied).";
                } else {
                    candidate = fixed(without_last(form_, 2));
                    if (!in_wl_english(candidate)) {
                        // Only a doubled consonant or other doubled letter allows one more cut:
                        // "stopped" fails as "stoppe" and "stopp", then gives "stop".
                        if (form_[L - 3] != form_[L - 4])
                            return rejected(
                                not_in_dictionary(formW_, candidate, "(case: - => -ed)."));
                        candidate = fixed(without_last(form_, 3));
                        case_text = "(case: -2 => -ed).";
                    }
                }
            }
            // The last candidate may not have been looked up yet, so settled() makes the final
            // test for each path.
            return settled(candidate, case_text, " pt/pp of ");
        }
        if (form_.ends_with("ing") && L >= 5) {
            std::string candidate = fixed(without_last(form_, 3));
            std::string_view case_text;
            if (!in_wl_english(candidate)) {
                // The letters before "ing" pick a single second try: "lying" gives "lie",
                // "stopping" gives "stop" and "baking" gives "bake". settled() then checks whether
                // that word is listed.
                if (form_[L - 4] == 'y') {
                    candidate = fixed(cat(without_last(form_, 4), "ie"));
                    case_text = "(case: -y => -ing).";
                } else if (form_[L - 4] == form_[L - 5]) {
                    candidate = fixed(without_last(form_, 4));
                    case_text = "(case: -2 => -ing).";
                } else {
                    candidate = fixed(cat(without_last(form_, 3), "e"));
                    case_text = "(case: -e => -ing).";
                }
            }
            return settled(candidate, case_text, " prp of ");
        }
        // Kept apart from a rejection because file_one shows this message in the long pane for
        // every button and opens no box.
        verdict_.outcome = filer_outcome::not_ending;
        verdict_.message = formW_ +
                           u" not ending in \"s -ed or -ing\" or too short to be an inflection. "
                           u"Removing " +
                           formW_ + u".\r\n";
        return verdict_;
    }

    filer_verdict s_form() {
        const std::size_t L = formW_.size();
        // Turns away words such as "glass", whose final "s" is no ending. run() has made sure of
        // at least three letters, so the index is valid.
        if (is_member(ascii_sxz, form_[L - 2]))
            return rejected(formW_ + u" ends in s, but it's not a valid inflection. Removing " +
                            formW_ + u".\r\n");
        std::string candidate = fixed(without_last(form_, 1));
        if (in_wl_english(candidate)) return relation_of_s(candidate);
        std::string_view case_text;
        // Reached when dropping the "s" alone gave no listed word. "boxes" becomes "box", "goes"
        // becomes "go", "watches" becomes "watch" and "cities" becomes "city"; other spellings are
        // rejected.
        if (L >= 4 && form_.ends_with("es") && is_member(ascii_sxz, form_[L - 3])) {
            candidate = fixed(without_last(form_, 2));
            case_text = "(case: -ses,-xes,-zes).";
        } else if (L >= 4 && form_.ends_with("oes")) {
            candidate = fixed(without_last(form_, 2));
            case_text = "(case: -oes ).";
        } else if (L >= 5 && (form_.ends_with("ches") || form_.ends_with("shes"))) {
            candidate = fixed(without_last(form_, 2));
            case_text = "(case: -ches, shes ).";
        } else if (L >= 5 && form_.ends_with("ies")) {
            candidate = fixed(cat(without_last(form_, 3), "y"));
            case_text = "(case: -y => -ies).";
        } else {
            return rejected(not_in_dictionary(formW_, without_last(form_, 1), ""));
        }
        if (!in_wl_english(candidate))
            return rejected(not_in_dictionary(formW_, candidate, case_text));
        return relation_of_s(candidate);
    }

    filer_verdict relation_of_s(const std::string& base) {
        // This is another list than the one in_wl_english searches, so a base accepted there may
        // still have no entry here.
        const arl_rec* entry = find_in_list(m_glob[LIST_WL_ENGLISH2], base);
        const std::string_view value =
            entry != nullptr && entry->value != nullptr ? entry->value : "";
        const bool verb = names(value, " v ");
        const bool noun = names(value, " n ");
        if (entry != nullptr)
            verdict_.notes += "v:" + std::to_string(verb ? 1 : 0) +
                              ", n:" + std::to_string(noun ? 1 : 0) + ", " + base + " " +
                              std::string(value) + "\r\n";
        // The three FILER_S buttons state the relation themselves, so the gloss is not consulted
        // and a missing entry does not matter. Other buttons go on to the gloss.
        switch (button_) {
            case FILER_S_PL:
                return filed(base, " pl. of " + base);
            case FILER_S_3RD:
                return filed(base, " 3rd of " + base);
            case FILER_S_BOTH:
                return filed(base, " # pl. of " + base + " # 3rd of " + base);
            default:
                break;
        }
        // The order sorts the reasons: no entry, then an entry without text, then text naming
        // neither label. Both labels together give the double relation, so that case comes before
        // the single ones.
        if (entry == nullptr) return manual(base, manual_reason::not_in_english2, value);
        if (value.empty()) return manual(base, manual_reason::no_definition, value);
        if (verb && noun) return filed(base, " # pl. of " + base + " # 3rd of " + base);
        if (noun) return filed(base, " pl. of " + base);
        if (verb) return filed(base, " 3rd of " + base);
        return manual(base, manual_reason::neither, value);
    }

    // Whether the part-of-speech gloss names the label: its first occurrence, not as the end
    // of a "(W…" label.
    static bool names(std::string_view value, std::string_view label) {
        const std::size_t at = value.find(label);
        // In "(Wab n " the label is found at 4 and value[1] is "W", so it does not count. The test
        // at < 3 comes first because the subtraction would otherwise wrap below zero.
        return at != std::string_view::npos && (at < 3 || value[at - 3] != 'W');
    }

    filer_verdict manual(const std::string& base, manual_reason reason, std::string_view value) {
        verdict_.outcome = filer_outcome::manual;
        verdict_.reason = reason;
        verdict_.base = base;
        const std::u16string head = formW_ + u" " + cp1251_to_utf16(base) + u"  MANUAL FIX, ";
        switch (reason) {
            case manual_reason::no_definition:
                verdict_.message =
                    head + u"FOUND in the engl2 dictionary, but no definition is available.\r\n";
                break;
            case manual_reason::neither:
                verdict_.message = head + u"definition found, but NEITHER V NOR N, " +
                                   cp1251_to_utf16(value) + u"\r\n";
                break;
            default:
                verdict_.message = head + u"NOT FOUND in the engl2 dictionary.\r\n";
                break;
        }
        // The manual line depends on b_en_bg, not on the list that failed to settle the relation;
        // manual_fix uses this flag to choose the file.
        const arl_rec* entry = find_listed(LIST_B_EN_BG, base);
        verdict_.base_in_dictionary = entry != nullptr;
        std::string t;
        std::string line = utf16_to_cp1251(formW_);
        if (entry != nullptr && entry->value != nullptr && usable_transcription(entry->value, t))
            line += " [" + t + std::string(plural_ending(t)) + "]";
        // The relation is written as a plural for each of the reasons, with "(M)" after it.
        // Without a usable transcription the line reads "cats pl. of cat (M)".
        verdict_.line = line + " pl. of " + base + " (M)\r\n";
        return verdict_;
    }

    filer_verdict settled(const std::string& candidate, std::string_view case_text,
                          std::string_view relation) {
        if (!in_wl_english(candidate))
            return rejected(not_in_dictionary(formW_, candidate, case_text));
        return filed(candidate, std::string(relation) + candidate);
    }

    filer_verdict filed(const std::string& base, const std::string& label) {
        verdict_.outcome = filer_outcome::relation;
        verdict_.base = base;
        // "cats" with base "cat" gives "cats pl. of cat [BULK]". It has no line end, because
        // append_relation puts one before a line rather than after it.
        verdict_.line = utf16_to_cp1251(formW_) + label + " [BULK]";
        return verdict_;
    }

    filer_verdict entry_line(filer_outcome outcome, const std::string& base, const arl_rec* entry) {
        verdict_.outcome = outcome;
        verdict_.base = base;
        std::string transcription;
        std::string kind;
        if (outcome == filer_outcome::ness) {
            transcription = derived_transcription(entry, "nis");
            kind = " n see ";
        } else {
            std::string t;
            // t is filled by usable_transcription, so ends_with must come last in the chain. A
            // transcription already ending in "l" takes "i" instead of "li", which keeps the "l"
            // single.
            const bool ends_l = entry != nullptr && entry->value != nullptr &&
                                usable_transcription(entry->value, t) && t.ends_with('l');
            transcription = derived_transcription(entry, ends_l ? "i" : "li");
            kind = " adv see ";
        }
        verdict_.line = form_ + " " + transcription + kind + base + " [B]; \r\n";
        return verdict_;
    }

    filer_verdict not_found(const std::string& candidate) {
        verdict_.outcome = filer_outcome::not_found;
        verdict_.base = candidate;
        verdict_.line = form_ + " " + candidate + " not found\r\n";
        return verdict_;
    }

    filer_verdict rejected(std::u16string message) {
        verdict_.outcome = filer_outcome::rejected;
        verdict_.message = std::move(message);
        return verdict_;
    }

    // A candidate base of an -s, -ed or -ing form, unless b_ospd_defs_fixed_stems names the form's
    // base itself.
    std::string fixed(std::string_view candidate) {
        // The lookup uses the whole form, not the candidate, so a listed stem comes back unchanged
        // from each try made for that form.
        const std::optional<std::string_view> value =
            list_entry_value(LIST_B_OSPD_DEFS_FIXED_STEMS, form_);
        if (!value) return std::string(candidate);
        if (value->empty()) {
            // One form can pass here up to three times, as "stopped" does, and the flag keeps the
            // note from being repeated.
            if (!stem_missing_noted_) verdict_.notes += "BUG, STEM MISSING\r\n";
            stem_missing_noted_ = true;
            return std::string(candidate);
        }
        return std::string(*value);
    }

    // The UTF-16 form serves lengths and messages, and the cp1251 one endings and lookups.
    // Indexing form_ with the length of formW_ relies on one byte per UTF-16 unit.
    std::u16string formW_;
    std::string form_;
    int button_;
    filer_verdict verdict_;
    bool stem_missing_noted_ = false;
};

}  // namespace

filer_verdict classify_inflection(std::u16string_view form, int button) {
    return classifier(form, button).run();
}

namespace {

// The run's output files, and the window its boxes belong to.
struct filer_files {
    // Indexed by filer_file, in the same order as FILER_FILE_NAMES. An empty pointer marks a file
    // that could not be made.
    std::array<FilePtr, FILER_FILE_COUNT> file;
    platform::Window* owner = nullptr;
};

std::u16string in_data_folder(std::u16string_view name) {
    return dir_alt + u"/" + std::u16string(name);
}

std::u16string failure(std::u16string_view verb, std::u16string_view path, int error) {
    return std::u16string(verb) + std::u16string(path) + u", reason: " +
           utf8_to_utf16(std::strerror(error)) + u", (errno = " +
           utf8_to_utf16(std::to_string(error)) + u")\n";
}

// A file that cannot be made is reported once and then left unwritten.
filer_files create_filer_files(platform::Window* owner) {
    filer_files files;
    files.owner = owner;
    for (std::size_t n = 0; n < files.file.size(); ++n) {
        const std::u16string path = in_data_folder(cp1251_to_utf16(FILER_FILE_NAMES[n]));
        // "wb" empties a file left by an earlier run, so these files hold the results of the
        // current run alone.
        files.file[n].reset(std::fopen(fs_pathw(path).c_str(), "wb"));
        if (!files.file[n]) oops_box(owner, cannot_open_line(path, errno) + u"\r\n");
    }
    return files;
}

// Writes the text; a failed write of the files the maintainer keeps is reported.
void write_to(filer_files& files, filer_file which, std::string_view text) {
    std::FILE* file = files.file[static_cast<std::size_t>(which)].get();
    if (file == nullptr) return;
    // Cleared so that an older error is not reported as this one; if the library sets none, EIO is
    // given instead.
    errno = 0;
    // Flushing after each write brings a failure to light here, and lets show_file read the new
    // line by path while this handle is still open.
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0)
        return;
    if (which == FILER_NESS || which == FILER_LY)
        oops_box(files.owner, failure(u"Cannot write to ", cp1251_to_utf16(FILER_FILE_NAMES[which]),
                                      errno != 0 ? errno : EIO));
}

void write_message(filer_files& files, filer_file which, std::u16string_view message) {
    write_to(files, which, utf16_to_cp1251(message));
}

// The message as the log keeps it: with a line end after it.
void log_message(filer_files& files, std::u16string_view message) {
    write_message(files, FILER_LOG, message);
    // Some messages bring their own line end and others do not, so it is added only where it is
    // missing.
    if (!message.ends_with(u'\n')) write_to(files, FILER_LOG, "\r\n");
}

// The input list as the filer reads it: CR LF line ends, blanks collapsed, ended by a line end.
std::u16string read_list(platform::Pane* list) {
    // A list pane that is not a window reads as an empty list, which ends the run in the usual
    // way.
    if (!platform::is_window(list)) return {};
    std::u16string text;
    for (const char16_t c : list->text()) {
        text += c;
        if (c == platform::LINE_END) text += u'\n';
    }
    remove_extra_spacesW(text);
    // The pane is rewritten only when its last line lacked a line end. The event mask is 0 during
    // the change, and the value it returned is then put back.
    if (!text.empty() && !text.ends_with(u'\n')) {
        text += u"\r\n";
        const std::uint32_t mask = list->set_event_mask(0);
        list->set_text(text);
        list->set_event_mask(mask);
    }
    return text;
}

void remove_first_line(platform::Pane* list) {
    if (!platform::is_window(list)) return;
    const std::u16string text = list->text();
    const std::size_t end = text.find(platform::LINE_END);
    const std::uint32_t mask = list->set_event_mask(0);
    // A list without a line end is a single line, so removing that line leaves it empty.
    list->set_text(end == std::u16string::npos ? u"" : text.substr(end + 1));
    list->set_event_mask(mask);
}

void note(platform::Pane* pane, std::string_view cp1251) {
    if (!cp1251.empty()) KivShowMessageW(pane, shown_text(cp1251), 0);
}

// Shows the file in the word-file pane at its end; false, after the boxes, when it cannot be
// read.
bool show_file(platform::Pane* pane, std::u16string_view path, platform::Window* owner) {
    // A pane that is not there is no failure: the run goes on without showing the file.
    if (!platform::is_window(pane)) return true;
    if (LoadFileToRe(path, pane) == 0) {
        oops_box(owner, u"File load failed, exit\n");
        return false;
    }
    pane->scroll_to_end();
    return true;
}

// Appends the relation line to "file2.txt", after a CR LF unless the file is empty.
void append_relation(std::u16string_view path, std::string_view line, platform::Window* owner) {
    // Opened for appending and closed again for each line, so relations from earlier runs stay and
    // the caller can load the file straight afterwards.
    FilePtr file(std::fopen(fs_pathw(path).c_str(), "ab"));
    if (!file) {
        oops_box(owner, failure(u"Cannot write to ", u"file2.txt", errno));
        return;
    }
    const std::string text = (flsz(file.get()) > 0 ? "\r\n" : "") + std::string(line);
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // release() hands the handle over so that it is not closed twice. The result of closing counts
    // too, since buffered text may fail to be written only then.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed)
        oops_box(owner, failure(u"Cannot write to ", u"file2.txt", errno != 0 ? errno : EIO));
}

std::string dictionary_note(std::string_view base) {
    const arl_rec* entry = find_listed(LIST_B_EN_BG, base);
    if (entry == nullptr)
        return "???????? " + std::string(base) + " not FOUND in the en_bg dictionary.\r\n";
    return found_note(base, *entry);
}

void manual_fix(filer_files& files, const filer_verdict& verdict, int button,
                platform::Pane* long_pane) {
    KivShowMessageW(long_pane, verdict.message, 0);
    if (button == FILER_ONE) oops_box(files.owner, verdict.message);
    // The message goes to the log and the manual file for each reason, and two of the reasons have
    // a file of their own besides. The line goes to the found or the missing file and also to the
    // joint one.
    write_message(files, FILER_LOG, verdict.message);
    write_message(files, FILER_MANUAL, verdict.message);
    if (verdict.reason == manual_reason::no_definition)
        write_message(files, FILER_NO_DEF, verdict.message);
    if (verdict.reason == manual_reason::neither)
        write_message(files, FILER_NO_V_N, verdict.message);
    if (verdict.base_in_dictionary) {
        write_to(files, FILER_S_ROOT_FOUND, verdict.line);
    } else {
        write_to(files, FILER_S_ROOT_MISSING, verdict.line);
        // This file takes the bare base word, without form, transcription or relation.
        write_to(files, FILER_S_ROOT_MISSING_CLEAN, verdict.base + "\r\n");
    }
    write_to(files, FILER_S_FOUND_PLUS_MISSING, verdict.line);
}

// Files one form; false when the run ends with it.
bool file_one(int button, const filer_panes& panes, filer_files& files, std::u16string_view form) {
    // The returned value steers the loop in inflection_filer. Each path that returns true has
    // removed the first line by then; otherwise the same form would come round again without end.
    const filer_verdict verdict = classify_inflection(form, button);
    note(panes.long_pane, verdict.notes);
    switch (verdict.outcome) {
        case filer_outcome::relation: {
            note(panes.long_pane, dictionary_note(verdict.base));
            const std::u16string file2 = in_data_folder(u"file2.txt");
            append_relation(file2, verdict.line, panes.owner);
            // Shown before the form is removed, so if the file cannot be loaded the form stays in
            // the list and the run stops.
            if (!show_file(panes.word_file, file2, panes.owner)) return false;
            remove_first_line(panes.input_list);
            // Only FILER_AUTO goes on after a relation. A FILER_S button thus labels one form,
            // though it may first pass over rejected or unfound ones.
            return button == FILER_AUTO;
        }
        case filer_outcome::ness:
        case filer_outcome::ly: {
            const filer_file which = verdict.outcome == filer_outcome::ness ? FILER_NESS : FILER_LY;
            write_to(files, which, verdict.line);
            // Here the form leaves the list before the file is shown, so it is gone even when
            // loading fails and the run ends.
            remove_first_line(panes.input_list);
            if (!show_file(panes.word_file,
                           in_data_folder(cp1251_to_utf16(FILER_FILE_NAMES[which])), panes.owner))
                return false;
            return button != FILER_ONE;
        }
        case filer_outcome::not_found:
            write_to(files, FILER_NOT_FOUND, verdict.line);
            remove_first_line(panes.input_list);
            // The run goes on for every button, FILER_ONE included.
            return true;
        case filer_outcome::manual:
            manual_fix(files, verdict, button, panes.long_pane);
            // With FILER_ONE the form stays in the list after its box; the other buttons drop it
            // and continue.
            if (button == FILER_ONE) return false;
            remove_first_line(panes.input_list);
            return true;
        case filer_outcome::not_ending:
            KivShowMessageW(panes.long_pane, verdict.message, 0);
            log_message(files, verdict.message);
            remove_first_line(panes.input_list);
            return button != FILER_ONE;
        case filer_outcome::rejected:
            break;
    }
    // Rejected forms end up here. FILER_ONE gets a box and the long pane and then stops; the other
    // buttons only log the message and move on.
    if (button == FILER_ONE) oops_box(panes.owner, verdict.message);
    log_message(files, verdict.message);
    remove_first_line(panes.input_list);
    if (button != FILER_ONE) return true;
    KivShowMessageW(panes.long_pane, verdict.message, 0);
    return false;
}

}  // namespace

void inflection_filer(int button, const filer_panes& panes) {
    // Set for the length of the run and cleared on both ways out, so a new exit from the loop has
    // to clear it as well.
    fg_from_add = 1;
    filer_files files = create_filer_files(panes.owner);
    for (;;) {
        // Read afresh in each round, because file_one has changed the pane since the last one.
        const std::u16string list = read_list(panes.input_list);
        if (list.find_first_not_of(u"\r\n") == std::u16string::npos) {
            // Closes the output files before the box appears, so they are complete while it waits.
            // On the other way out they close when the function returns.
            files.file = {};
            fg_from_add = 0;
            oops_box(panes.owner, button == FILER_ONE
                                      ? u"Enter a new word in the Add box, then click Add"
                                      : u"DONE");
            return;
        }
        // The form ends at the first blank or line end, while the whole line is removed later, so
        // further words on the line are not filed.
        const std::u16string form = list.substr(0, list.find_first_of(u" \r"));
        // A blank line settles nothing: it is passed over.
        if (form.empty()) {
            remove_first_line(panes.input_list);
            continue;
        }
        if (!file_one(button, panes, files, form)) break;
    }
    fg_from_add = 0;
}
