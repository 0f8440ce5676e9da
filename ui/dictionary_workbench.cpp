// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/dictionary_workbench.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "dictionary/workbench.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/files/safe_save.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "speller/user_lists.h"
#include "ui/dictionary_window.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

// Carries out the workbench's commands: add_workbench_commands ties ids to functions that read the
// window's panes, change them and write files under dir_alt. A word travels from the input list
// into the lookup box, from there as a line into a word file, and by Export from file1 into a new
// list. The word-file functions share word_pane_saved, which must be set again after a load, save,
// addition or emptying so that load_word_file knows when to ask. The two rows below are Export's
// inputs; the base list has to stay first, since export_dictionary takes its file names from
// b2[0].
std::array<b2_rec, 2> b2 = {{
    {"b_en_bg", false, MERGE_BASE_TAG, 0, 0},
    {"file1", false, MERGE_ADDITIONS_TAG, 0, 0},
}};

namespace {

using platform::Pane;

// Sets flag for as long as it lives.
struct from_add {
    // The flag is a plain 1 or 0, not a depth count, so the end of a nested instance lowers it for
    // the outer one too.
    from_add() { fg_from_add = 1; }
    ~from_add() { fg_from_add = 0; }
    // A copy would lower the flag when it is destroyed, while the original is still alive; hence
    // no copying.
    from_add(const from_add&) = delete;
    from_add& operator=(const from_add&) = delete;
};

// A missing main window or a missing check box counts as not ticked, so the search it stands for
// is simply left out.
bool ticked(int id) {
    platform::Window* box = platform::is_window(hMain) ? hMain->child(id) : nullptr;
    return box != nullptr && box->checked();
}

// The box's whole text replaced as one undoable change, which the box's owner hears; the box
// takes the focus.
void set_whole_text(Pane* box, std::u16string_view text) {
    if (!platform::is_window(box)) return;
    // The range 0 to -1 selects the whole text, so the insertion that follows replaces it instead
    // of adding at the caret.
    box->set_selection(0, -1);
    WideToREUndo(box, text);
}
// The same without the focus or undo.
void set_whole_text_no_focus(Pane* box, std::u16string_view text) {
    if (!platform::is_window(box)) return;
    box->set_selection(0, -1);
    WideToRENoFocus(box, text);
}

// Empties the pane without telling its owner.
void empty_quietly(Pane* pane) {
    if (!platform::is_window(pane)) return;
    // The old mask is kept and put back after the change, so the owner misses just this one change
    // and hears later ones as before.
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(u"");
    pane->set_event_mask(mask);
}

}  // namespace

// Builds the list without opening anything; take_next_input opens the addresses and uses an empty
// list as the sign that no browser will come up.
std::vector<std::u16string> auto_search_addresses(std::u16string_view word, bool onelook,
                                                  bool wiktionary, bool google, bool google_bg,
                                                  bool template_e) {
    std::vector<std::u16string> out;
    // These two dictionary searches get the word exactly as taken, underscores included.
    if (onelook) out.push_back(search_address(ID_DICTIONARY_SEARCH, word));
    if (wiktionary) out.push_back(search_address(ID_WIKI_DICTIONARY, word));
    // The web searches and the template take the word with its underscores as blanks.
    const std::u16string query = google ? auto_search_word(word) : std::u16string(word);
    if (google) out.push_back(context_search_address(query, false));
    if (google_bg) out.push_back(context_search_address(query, true));
    if (template_e) {
        // Settings are held as cp1251 bytes, so the template is converted before the placeholder
        // is looked for in it. A template that was left blank holds no placeholder and adds
        // nothing.
        const std::u16string link_template = cp1251_to_utf16(OP[OPT_LINKAUTO1].str);
        if (link_template.find(LINK_PLACEHOLDER) != std::u16string::npos)
            out.push_back(link_address(link_template, query));
    }
    return out;
}

// Splits the list with take_from_input_list, writes the remainder back, then fills the two boxes
// and the clipboard and starts the ticked searches. It returns early, with both lookup boxes
// unchanged, when the list is empty or nothing can be taken from it.
void take_next_input(bool whole_line) {
    const from_add adding;
    SetFocusKIV(hAddReShort);
    if (!platform::is_window(hAddReShort2) || hAddReShort2->length() == 0) return;
    // SIZE_MAX asks for the text without a practical limit: the remainder is written back from
    // this copy, so a cut here would lose the end of the list.
    const std::u16string list = REtoWideCRLF(hAddReShort2, SIZE_MAX);
    const std::optional<input_take> take = take_from_input_list(list, whole_line);
    if (!take) return;
    // The list without its first line.
    hAddReShort2->set_text(u"");
    // When the last line was taken the remainder is empty and the list stays cleared.
    if (!take->rest.empty()) hAddReShort2->set_text(take->rest);
    std::u16string line = take->line;
    // Runs before the line is remembered and shown, so both get the same replaced text. The word
    // in take->word is a separate string and does not pass through it.
    ReplaceAChars(line);
    remember_taken_line(line, take->word);
    set_whole_text(hAddReShort, line);
    // This second box is also the one multi_search_command reads, so a taken word is ready to be
    // searched for. It is filled without the focus, which stays with the lookup box.
    set_whole_text_no_focus(hAddReShortCopy, take->word);
    if (platform::is_window(hAddReShort)) hAddReShort->scroll_to_top();
    CopyToClipboard(take->word);
    const std::vector<std::u16string> searches = auto_search_addresses(
        take->word, ticked(ID_ADD_AUTO_INTERNET_ONELOOK), ticked(ID_ADD_AUTO_INTERNET_WIKTIONARY),
        ticked(ID_ADD_AUTO_INTERNET_GOOGLE), ticked(ID_ADD_AUTO_INTERNET_GOOGLE_BG),
        ticked(ID_ADD_AUTO_INTERNET_E));
    for (const std::u16string& address : searches) open_web_address(address);
    // The focus is claimed again only when no address was opened, so that the window does not
    // compete with a browser that has just been started.
    if (searches.empty()) SetFocusKIV(hAddReShort);
    // An empty selection at 0 puts the caret before the first character.
    if (platform::is_window(hAddReShort)) hAddReShort->set_selection(0, 0);
}

// Only the lookup box and the clipboard change; the input list and the second box stay as they
// are, so a restored line is not put back into the list.
void restore_taken_line(bool previous) {
    const from_add adding;
    set_whole_text(hAddReShort, previous ? glob_previous_line_copyW : glob_line_copyW);
    // Read from the box after it was filled, so the clipboard gets the first token of the restored
    // line and not of the text it replaced.
    CopyToClipboard(GetREFirstToken(hAddReShort));
}

void clear_dictionary_panes() {
    // Emptied with their event masks at 0, so clearing does not set off the work that a change in
    // these panes would otherwise start in their owner.
    for (Pane* pane : {hAddReShort, hAddReShort2, hAddReShort3, hAddReShortCopy, hAddReDictionary,
                       hAddReSaved, hAddReHyphen, hAddReLong, hAddReBg})
        empty_quietly(pane);
    set_caption(hAddLabel, u"");
    SetFocusKIV(hAddReShort);
}

void keep_first_token() {
    if (!platform::is_window(hAddReShort)) return;
    // Taken before the box is overwritten, as the same token is both its new text and the headword
    // looked up at the end.
    const std::u16string token = GetREFirstToken(hAddReShort);
    {
        // The inner block ends the flag's life before show_nov runs, so the page is opened with
        // fg_from_add back at 0.
        const from_add adding;
        set_whole_text(hAddReShort, token);
        hAddReShort->set_selection(0, 0);
        SetFocusKIV(hAddReShort);
    }
    scanned_page_hook.show_nov(token, 0);
}

// Searches the records of the English-Bulgarian list for the second box's text, puts the result
// into the dictionary pane, colours the matches and adds a line with the totals.
void multi_search_command(bool in_headwords) {
    Pane* pane = hAddReDictionary;
    const std::u16string text = REtoWide(hAddReShortCopy, MULTI_SEARCH_MAX + 1);
    if (text.empty()) {
        platform::message_box(hMain, EMPTY_SEARCH_BOX, u"Oops!",
                              platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // Text of MULTI_SEARCH_MIN_CHARS characters or fewer ends the command silently; only an empty
    // box gets a message.
    if (text.size() <= MULTI_SEARCH_MIN_CHARS || !platform::is_window(pane)) return;
    const multi_result found =
        multi_search(list_records(b_glob[LIST_B_EN_BG]), text, in_headwords, unfreeze2);
    // Setting the text, each coloured range and the closing line would otherwise all be reported
    // to the owner; the mask is restored once the last of them is done.
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(found.text);
    // The marks are positions within found.text, so they are applied after that text is set and
    // before anything else is added to the pane.
    for (const multi_mark& m : found.marks)
        ColorRangeOn(pane, m.start, m.end, COLOUR_AND_BOLD, m.colour, EFFECT_BOLD);
    // Moves the selection off the coloured matches to the end, where the totals belong. With 12
    // matches in 9 headwords the line reads "DONE, 12 found in 9 headwords".
    SelectReEnd(pane);
    const std::string done = "\r\nDONE, " + std::to_string(found.matches) + " found in " +
                             std::to_string(found.headwords) + " headwords\r\n";
    KivShowMessage(pane, done, 1);
    pane->set_event_mask(mask);
}

// Any number other than 1 means file2; there is no check for other values.
std::u16string word_file_base(int file) { return file == 1 ? u"file1" : u"file2"; }

std::filesystem::path word_file_path(int file) {
    return fs_pathw(dir_alt) / fs_pathw(word_file_base(file) + u".txt");
}

// Holds the copies that add_to_word_file makes after an addition. The folder has the word file's
// name without ".txt", so the two can sit side by side.
std::filesystem::path snapshot_folder(int file) {
    return fs_pathw(dir_alt) / fs_pathw(word_file_base(file));
}

// Holds the copies that empty_word_file makes before it empties the file, apart from the copies
// made after additions.
std::filesystem::path backup_folder(int file) {
    return fs_pathw(dir_alt) / fs_pathw(word_file_base(file) + u"_OLD");
}

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view CAPTION = u"Oops!";
constexpr std::uint32_t ERROR_BOX = platform::MB_OK | platform::MB_ICONERROR;

// The pane's text as it stood when it was last loaded, saved or written by an addition: other
// text in the pane was never saved.
std::u16string word_pane_saved;

// Returns the id of the button pressed, which callers compare with IDYES and the like.
int ask(std::u16string_view text, std::uint32_t style) {
    return platform::message_box(hMain, text, CAPTION, style);
}
void error_box(std::u16string_view text) { ask(text, ERROR_BOX); }

// "<what> <name>, reason: <the system's text>, (errno = <n>)\n".
std::u16string reason_line(std::u16string_view what, std::u16string_view name, int error) {
    // For "Cannot write to", "file1.txt" and error 13 on Linux this gives "Cannot write to
    // file1.txt, reason: Permission denied, (errno = 13)".
    return std::u16string(what) + u" " + std::u16string(name) + u", reason: " +
           utf8_to_utf16(std::strerror(error)) + u", (errno = " + decimal_utf16(error) + u")\n";
}

std::u16string file_name(int file) { return word_file_base(file) + u".txt"; }

// Opens the word file for appending and reading, created when missing.
FilePtr open_word_file(const fs::path& path) { return FilePtr(std::fopen(path.c_str(), "ab+")); }

// Leaves the position at the end of the file. A failed seek is reported as size 0, which callers
// treat as an empty file.
std::int64_t size_of(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    return std::ftell(file);
}

// Reads in binary, so line ends arrive unchanged. A file that cannot be opened gives the same
// empty string as an empty one; the caller cannot tell them apart.
std::string whole_file(const fs::path& path) {
    std::string bytes;
    if (FilePtr file{std::fopen(path.c_str(), "rb")}) {
        char chunk[STREAM_CHUNK];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    }
    return bytes;
}

// A numbered copy of the file's bytes in the folder (created when missing): the first free
// number; a copy that cannot be made ends the program. Returns the copy's name.
std::u16string numbered_copy(const fs::path& folder, std::u16string_view base,
                             std::string_view bytes, bool warn_when_many) {
    // A failure to create the folder is not reported here; it shows when the copy inside it has to
    // be opened.
    std::error_code error;
    fs::create_directories(folder, error);
    const unsigned n = first_free_snapshot(folder, base);
    // The warning comes only at multiples of SNAPSHOT_WARNING_EVERY, not for each copy past a
    // limit, and the copy is still made afterwards.
    if (warn_when_many && n % SNAPSHOT_WARNING_EVERY == 0)
        error_box(u"|" + decimal_utf16(n) + u" files! Getting slow, consider cleaning...|");
    const std::u16string name = snapshot_name(base, n);
    FilePtr copy = make_flw(folder.u16string() + u"/", name);
    std::fwrite(bytes.data(), 1, bytes.size(), copy.get());
    // Ownership of the open file passes to closefilew, so it is not closed a second time at the
    // end of the function.
    closefilew(std::move(copy), name);
    return name;
}

// The save and empty buttons of the file enabled, those of the other file disabled.
void enable_pair(int file) {
    if (!platform::is_window(hMain)) return;
    for (const auto& [id, owner] :
         {std::pair{ID_ADD_SAVE_FILE1, 1}, std::pair{ID_ADD_EMPTY_FILE1, 1},
          std::pair{ID_ADD_SAVE_FILE2, 2}, std::pair{ID_ADD_EMPTY_FILE2, 2}}) {
        // For file 1 the two FILE1 buttons satisfy owner == file and are enabled, while the FILE2
        // pair is disabled, so the pane's text can only be saved to the file it belongs to.
        if (platform::Window* c = hMain->child(id)) c->set_enabled(owner == file);
    }
}

void scroll_word_pane() {
    if (!platform::is_window(hAddReSaved)) return;
    SelectReEnd(hAddReSaved);
    hAddReSaved->scroll_to_end();
}

// The word file shown in the pane, its substitutes as IPA for file1; false after a box.
bool show_word_file(int file) {
    // The two files take different routes: file1 goes through LoadFileToRe, file2 is streamed into
    // the pane as it is. Both end by recording the pane's text as the saved state.
    const fs::path path = word_file_path(file);
    if (file == 1) {
        if (LoadFileToRe(path.u16string(), hAddReSaved) == 0) return false;
    } else {
        FilePtr fl = open_word_file(path);
        if (!fl) {
            // Copied at once, because building the message calls other functions that may change
            // errno.
            const int error = errno;
            error_box(u"\r\nCannot open file2.txt, reason: " + utf8_to_utf16(std::strerror(error)) +
                      u", (errno = " + decimal_utf16(error) + u")\r\n");
            return false;
        }
        // Where reading starts in a file opened with "ab+" depends on the C library, so the
        // position is set to the beginning explicitly.
        std::rewind(fl.get());
        StreamFileIntoRichEdit(fl.get(), hAddReSaved);
        scroll_word_pane();
    }
    // Read back from the pane and not from the file, because the pane may show it differently
    // (substitutes as IPA); pane_unsaved compares pane text with pane text.
    word_pane_saved = platform::is_window(hAddReSaved) ? hAddReSaved->text() : std::u16string();
    return true;
}

// The size of the word file, opened for appending so that a missing one is made; nothing after
// the box "<failure> <name>, reason: ..." when it cannot be opened.
std::optional<std::int64_t> word_file_size(int file, std::u16string_view failure) {
    FilePtr fl = open_word_file(word_file_path(file));
    if (!fl) {
        error_box(reason_line(failure, file_name(file), errno));
        return std::nullopt;
    }
    return size_of(fl.get());
}

// A pane that does not exist counts as empty, just as one without text does.
bool word_pane_empty() { return !platform::is_window(hAddReSaved) || hAddReSaved->length() == 0; }

// A pane cleared by hand is not counted as unsaved, even though it differs from word_pane_saved,
// so loading over it asks nothing.
bool pane_unsaved() {
    return platform::is_window(hAddReSaved) && hAddReSaved->length() > 0 &&
           hAddReSaved->text() != word_pane_saved;
}

}  // namespace

// Works in a fixed order: check the input, append the line, and only after a complete write update
// the user's words, make the numbered copy and reload the pane. An early return leaves the lookup
// box's text in place for another try.
void add_to_word_file(int file, bool take_next) {
    const from_add adding;
    const fs::path path = word_file_path(file);
    const std::u16string name = file_name(file);
    FilePtr fl = open_word_file(path);
    if (!fl) {
        error_box(reason_line(u"Cannot write to", name, errno));
        return;
    }
    // Measured before anything is written: it decides whether a line break is needed and is the
    // length to which a failed write is cut back.
    const std::int64_t size = size_of(fl.get());
    if (!platform::is_window(hAddReShort) || hAddReShort->length() == 0) {
        ask(u"Enter a new word in the Add box, then click Add", platform::MB_OK);
        scroll_word_pane();
        return;
    }
    enable_pair(file);
    std::u16string entry = word_file_entry(REtoWideCRLF(hAddReShort, SIZE_MAX));
    // Any answer but Yes leaves the file without the entry.
    if (entry.size() <= SHORT_ENTRY_CHARS &&
        ask(entry + u" is too short. Are you sure you want to add it?", platform::MB_YESNO) !=
            platform::IDYES)
        return;
    // The replacement works on UTF-16 text, so it must come before the conversion to cp1251. The
    // resulting bytes go both to the file and to add_multi_new.
    ReplaceWChars(entry);
    const std::string bytes = utf16_to_cp1251(entry);
    // The line break goes in front of an entry, not after it. In an empty file "ice" is written as
    // it is, then "tea" as "\r\ntea", giving "ice\r\ntea" with no blank line at the end.
    const std::string line = (size > 0 ? "\r\n" : "") + bytes;
    // Cleared so that a failure which sets no errno is not explained by a code left from an
    // earlier call.
    errno = 0;
    // fwrite may only fill the buffer; a full disk can show up first at the flush, so both results
    // are needed before the line counts as written.
    const bool written = std::fwrite(line.data(), 1, line.size(), fl.get()) == line.size() &&
                         std::fflush(fl.get()) == 0;
    // Saved before the file is closed, since closing may overwrite errno.
    const int error = errno;
    // Closed before the file is cut back or read again, so no buffered bytes can arrive later and
    // whole_file opens the finished file.
    fl.reset();
    if (!written) {
        // Nothing of the line stays behind: the file is as it was.
        std::error_code ignored;
        // If the file had 120 bytes and 5 more got through before the failure, it is cut back to
        // 120.
        fs::resize_file(path, static_cast<std::uintmax_t>(size), ignored);
        error_box(reason_line(u"Cannot write to", name, error));
        return;
    }
    add_multi_new(bytes);
    // The file is read again after the addition, so the copy includes the new line.
    numbered_copy(snapshot_folder(file), word_file_base(file), whole_file(path), true);
    if (LoadFileToRe(path.u16string(), hAddReSaved) == 0) return;
    // The pane now shows what is on disk, so a later load does not ask about unsaved text.
    if (platform::is_window(hAddReSaved)) word_pane_saved = hAddReSaved->text();
    scroll_word_pane();
    if (take_next) {
        // Emptied first because take_next_input returns without touching the box when the list has
        // run out; otherwise the word just added would stay there and could be added twice.
        set_whole_text(hAddReShort, u"");
        take_next_input(true);
    }
    scroll_word_pane();
}

void load_word_file(int file) {
    // Asked before anything changes, so any answer but Yes leaves the pane, its wrapping and the
    // buttons as they were.
    if (pane_unsaved() &&
        ask(u"The pane holds unsaved text. Load anyway?", platform::MB_YESNO) != platform::IDYES)
        return;
    const from_add adding;
    if (platform::is_window(hAddReSaved)) hAddReSaved->set_wrap(false);
    enable_pair(file);
    show_word_file(file);
}

void save_word_file(int file) {
    const std::u16string name = file_name(file);
    // Only file2 asks for confirmation on every save; file1 is saved directly unless that would
    // empty it.
    if (file == 2 &&
        platform::message_box(hMain, u"Saving in FILE2.txt, are you sure?", CAPTION,
                              platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    const std::optional<std::int64_t> size = word_file_size(file, u"Cannot save");
    if (!size) return;
    // Asks only when an empty pane would wipe out a file that has content. If both are empty the
    // save goes on without a question.
    if (*size > 0 && word_pane_empty() &&
        platform::message_box(hMain,
                              u"No text to add, so saving will empty the ADD file (not empty!) " +
                                  name + u" without backup!",
                              CAPTION,
                              platform::MB_OKCANCEL | platform::MB_ICONQUESTION) != platform::IDOK)
        return;
    // Collected before the output is opened, so the pane's content is complete in memory when
    // writing starts.
    const std::string bytes = word_file_bytes(hAddReSaved);
    SavedFile saved(word_file_path(file), utf16_to_cp1251(name), hMain);
    if (!saved) return;
    std::fwrite(bytes.data(), 1, bytes.size(), saved.get());
    // The saved state moves on only after a successful commit; after a failure the pane still
    // counts as unsaved and a load will ask first.
    if (saved.commit() && platform::is_window(hAddReSaved)) word_pane_saved = hAddReSaved->text();
}

void empty_word_file(int file) {
    const std::u16string name = file_name(file);
    const fs::path path = word_file_path(file);
    const std::optional<std::int64_t> size = word_file_size(file, u"Cannot empty");
    if (!size) return;
    // With nothing in the file no backup is made and the pane keeps its text; the message differs
    // when that text still has to be saved.
    if (*size == 0) {
        ask(word_pane_empty()
                ? u"Nothing to do. The file is already empty."
                : u"Nothing to do. The file is already empty. The text you entered is not "
                  u"yet saved",
            platform::MB_OK);
        return;
    }
    // The copy comes before the "wb" below, which discards the content as soon as it opens the
    // file. It holds the file's bytes, not the pane's text.
    const std::u16string backup =
        numbered_copy(backup_folder(file), word_file_base(file), whole_file(path), false);
    KivShowMessageW(hAddReLong, u"backup copy created: " + backup + u"\r\n", 0);
    {
        FilePtr emptied(std::fopen(path.c_str(), "wb"));
        // The handle is released so that fclose can be called directly and its result checked; the
        // FilePtr then has nothing left to close.
        if (!emptied || std::fclose(emptied.release()) != 0) {
            error_box(reason_line(u"Cannot write to", name, errno));
            return;
        }
    }
    empty_quietly(hAddReSaved);
    // Matches the emptied pane, so text typed from now on counts as unsaved.
    word_pane_saved.clear();
}

// Checks both inputs, copies the base list, then reads both lists into the pool and writes the
// merged one. The steps before the merge return on failure, so no new list is begun without its
// inputs and the copy.
void export_dictionary() {
    const std::optional<std::int64_t> size = word_file_size(1, u"Nothing exported. Cannot open");
    if (!size) return;
    if (*size == 0) {
        error_box(u"Nothing to export. The file " + file_name(1) + u" is empty." +
                  (word_pane_empty() ? u"" : u" The text you entered is not yet saved"));
        return;
    }
    const RememberedFolder remembered;
    std::error_code changed;
    // The list names below are relative, so the working folder is moved to dir_alt; remembered is
    // created first, while the old folder is still current.
    fs::current_path(fs_pathw(dir_alt), changed);
    // The base list must be there: without it nothing is written.
    const std::string base = std::string(b2[0].name) + ".txt";
    // One fixed name, "b_en_bg_OLD.txt", unlike the numbered copies of the word files.
    const std::string backup = std::string(b2[0].name) + "_OLD.txt";
    {
        // Opened only to prove that the list can be read; it is closed at the end of this block,
        // before the copy and the merge open it again.
        FilePtr probe(std::fopen(fs_path(base).c_str(), "rb"));
        if (!probe) {
            error_box(reason_line(u"Nothing exported. Cannot open", cp1251_to_utf16(base), errno));
            return;
        }
    }
    KivShowMessage(hAddReLong, "Creating a backup copy of the replaced file " + backup + "\r\n", 0);
    {
        const std::string bytes = whole_file(fs_path(base));
        SavedFile copy(backup, hMain);
        if (!copy) return;
        std::fwrite(bytes.data(), 1, bytes.size(), copy.get());
        // Without a completed copy the merge does not start.
        if (!copy.commit()) return;
    }
    {
        const MergePool pool;
        for (b2_rec& d : b2) {
            // The pool's fill level before a read is the index of that file's first record. If the
            // base list fills 0 to 99, its items is 0 and its count 100, and file1 starts at 100.
            d.items = arl2_nd;
            d.count = read_into_merge_pool(std::string(d.name) + ".txt", d.tag, d.sorted);
        }
        // Only the filled part of the pool is passed on. The "0" makes the output "b_en_bg0", so
        // the list in use is not overwritten and the user does the renaming.
        a_plus_b_replace(std::span(arl_plus).first(static_cast<std::size_t>(arl2_nd)),
                         std::string(b2[0].name) + "0", hAddReLong);
        platform::message_box(
            hMain,
            u"Done!\r\n\r\nTo complete the process you should:\r\n1. Manually rename the new "
            u"b_en_bg0.txt to b_en_bg.txt overwriting the old b_en_bg.txt\r\n2. Restart the "
            u"program",
            u"Done!", platform::MB_OK | platform::MB_ICONINFORMATION);
    }
}

namespace {

// The fixed web buttons with the text window's searches of the same kind, and the programmable
// ones with the settings of their templates.
struct web_button_row {
    int id;
    int search;
};
// dictionary_web_search acts on the first row with a matching id, so an id belongs in one row
// only. add_workbench_commands registers from this table, so a new row needs no further
// registration.
constexpr web_button_row WEB_BUTTONS[] = {
    {ID_ADD_ONELOOK, ID_DICTIONARY_SEARCH},
    {ID_ADD_ONELOOK_KEY, ID_DICTIONARY_SEARCH},
    {ID_ADD_WIKTIONARY, ID_WIKI_DICTIONARY},
    {ID_ADD_WIKIPEDIA, ID_ENCYCLOPEDIA},
    {ID_ADD_WIKIPEDIA_BG, ID_ENCYCLOPEDIA_BG},
    {ID_ADD_IMAGES, ID_SEARCH_IMAGES},
    {ID_ADD_GOOGLE, ID_SEARCH},
    {ID_ADD_GOOGLE_BG, ID_SEARCH_BG},
    {ID_ADD_NEWS, ID_SEARCH_NEWS},
    {ID_ADD_NEWSPAPER, ID_SEARCH_NEWSPAPER},
    {ID_ADD_BROADCASTER, ID_SEARCH_BROADCASTER},
};
// The option is an index into OP, read at each click, so a changed template takes effect at once.
struct link_button_row {
    int id;
    int option;
};
constexpr link_button_row LINK_BUTTON_ROWS[] = {
    {ID_ADD_LINK1, OPT_LINK1},
    {ID_ADD_LINK2, OPT_LINK2},
    {ID_ADD_LINK3, OPT_LINK3},
    {ID_ADD_LINK4, OPT_LINK4},
};

// The searched text of the focused pane; nothing after a box, or when the pane is empty.
std::optional<std::u16string> web_query() {
    if (!focus_remembered_pane()) return std::nullopt;
    // The remembered window need not be a text pane; for another kind the cast gives null and the
    // search ends without a query.
    const auto* pane = dynamic_cast<const Pane*>(hReFocus);
    if (!platform::is_window(pane) || pane->length() == 0) return std::nullopt;
    const platform::Range r = pane->selection();
    const auto length = static_cast<std::size_t>(r.end - r.start);
    // A selection outside the allowed lengths is not read at all, but its true length still goes
    // to web_button_query, along with the text of the pane and of the lookup box to choose a word
    // from.
    const std::u16string selected = length >= WEB_SELECTION_MIN && length <= WEB_SELECTION_MAX
                                        ? REtoWide_SELECTION(pane, WEB_SELECTION_READ + 1)
                                        : std::u16string();
    const std::u16string query = search_text(web_button_query(
        length, selected, REtoWideCRLF(pane, SIZE_MAX), REtoWideCRLF(hAddReShort, SIZE_MAX)));
    if (query.empty()) {
        no_selection_box();
        return std::nullopt;
    }
    return query;
}

}  // namespace

std::u16string web_link_address(std::u16string_view link_template, std::u16string_view query) {
    // Without a place for the query the address would be the same for every word, so an empty one
    // is returned and the caller opens nothing.
    if (link_template.find(LINK_PLACEHOLDER) == std::u16string_view::npos) return {};
    return link_address(link_template, query);
}

// Looks for the id among the fixed buttons, then among the programmable ones; an id in neither
// table does nothing.
void dictionary_web_search(int id) {
    for (const web_button_row& b : WEB_BUTTONS) {
        if (b.id != id) continue;
        if (const std::optional<std::u16string> query = web_query())
            open_web_address(search_address(b.search, *query));
        return;
    }
    for (const link_button_row& b : LINK_BUTTON_ROWS) {
        if (b.id != id) continue;
        // Fetched before the template is checked, so a problem with the selection is reported
        // ahead of a missing link.
        const std::optional<std::u16string> query = web_query();
        if (!query) return;
        const std::u16string link_template =
            cp1251_to_utf16(OP[static_cast<std::size_t>(b.option)].str);
        // Only a blank template gets the message; one that lacks the placeholder ends quietly at
        // the empty address further down.
        if (link_template.empty()) {
            oops_box(nullptr, NO_LINK);
            return;
        }
        const std::u16string address = web_link_address(link_template, *query);
        if (!address.empty()) open_web_address(address);
        return;
    }
}

// Binds the parameterless commands to functions with arguments: the lambdas fix the file number,
// word or line, and whether the next input is taken. Two ids may share one action, as the button
// and the key for "add1" do.
void add_workbench_commands(CommandRouter& router) {
    router.add(ID_ADD_ADDWORD, [] { take_next_input(false); });
    router.add(ID_ADD_ADDLINE, [] { take_next_input(true); });
    router.add(ID_ADD_RESTORE_RESTORE, [] { restore_taken_line(false); });
    router.add(ID_ADD_RESTORE_PREVIOUS, [] { restore_taken_line(true); });
    router.add(ID_ADD_CLEAR, clear_dictionary_panes);
    router.add(ID_ADD_CLEAR_SHORT2, keep_first_token);
    router.add(ID_MULTISEARCH, [] { multi_search_command(false); });
    router.add(ID_MULTISEARCH_TOKEN, [] { multi_search_command(true); });
    router.add(ID_ADD_ADD, [] { add_to_word_file(1, true); });
    router.add(ID_ADD_ADD_KEY, [] { add_to_word_file(1, true); });
    router.add(ID_ADD_ADD_KEEP, [] { add_to_word_file(1, false); });
    router.add(ID_ADD_ADD_ALTERNATIVE, [] { add_to_word_file(2, true); });
    router.add(ID_ADD_ADD_ALTERNATIVE_KEEP, [] { add_to_word_file(2, false); });
    router.add(ID_ADD_LOAD_FILE1, [] { load_word_file(1); });
    router.add(ID_ADD_LOAD_FILE2, [] { load_word_file(2); });
    router.add(ID_ADD_SAVE_FILE1, [] { save_word_file(1); });
    router.add(ID_ADD_SAVE_FILE2, [] { save_word_file(2); });
    router.add(ID_ADD_EMPTY_FILE1, [] { empty_word_file(1); });
    router.add(ID_ADD_EMPTY_FILE2, [] { empty_word_file(2); });
    router.add(ID_EXPORT, export_dictionary);
    // The id is captured by value, so the stored command does not depend on the loop variable.
    for (const web_button_row& b : WEB_BUTTONS)
        router.add(b.id, [id = b.id] { dictionary_web_search(id); });
    for (const link_button_row& b : LINK_BUTTON_ROWS)
        router.add(b.id, [id = b.id] { dictionary_web_search(id); });
}

// Names, tags and sort flags in b2 are fixed settings and stay; only the results of the last merge
// go. Text still in the word pane counts as unsaved afterwards, because the saved text is now
// empty.
void reset_dictionary_workbench() {
    word_pane_saved.clear();
    for (b2_rec& d : b2) d.items = d.count = 0;
}
