// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/files/safe_save.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/sort_keys.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "ui/window_state.h"

namespace {

namespace fs = std::filesystem;

// One character as UTF-16: a character past U+FFFF as its surrogate pair.
std::u16string character_text(char32_t c) {
    // A lone surrogate, which characters_lost_in_cp1251 can report, also goes this way and stays a
    // single unit.
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    // U+1F600 gives v = 0xF600: the upper bits are 0x3D and the lower ten are 0x200, so the pair
    // is D83D DE00.
    const char32_t v = c - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

// "U+00FC": the code point in at least four upper-case hexadecimal digits.
std::u16string code_point_name(char32_t c) {
    std::u16string digits;
    // Digits are taken from the low end and put in front. The size test pads short values with
    // zeros and also ends the loop for c = 0: 0xFC gives "00FC", while 0x1F600 keeps its five
    // digits.
    for (; c != 0 || digits.size() < 4; c >>= 4)
        digits.insert(digits.begin(), u"0123456789ABCDEF"[c & 0xF]);
    return u"U+" + digits;
}

// Whether a save to `target` writes over `file` (which exists): the same file by any name.
bool writes_over(std::u16string_view target, std::u16string_view file) {
    // No file is recorded when the loaded text can be given back whole, so such a save asks
    // nothing.
    if (file.empty()) return false;
    std::error_code ec;
    // The file system compares the two, so links and differently written paths count as the same
    // file. A target that does not exist yet, or an error, gives false, and the save goes on
    // without the question.
    return fs::equivalent(fs_pathw(target), fs_pathw(file), ec) && !ec;
}

// The owner for dialogs and boxes. They can open without the main window, then with no owner.
platform::Window* big_or_null() { return platform::is_window(hBig) ? hBig : nullptr; }

void cannot_open_box(std::u16string_view path, int error) {
    oops_box(nullptr, cannot_open_line(path, error));
}

// Up to `cap` bytes from the stream, or all of them when there is no cap.
std::string read_up_to(std::ifstream& in, std::optional<std::uintmax_t> cap) {
    std::string bytes;
    char block[65'536];
    // A short read at the end of the file sets the stream's fail state, which ends the loop after
    // its bytes have been appended through gcount. The caller tells a real read error apart with
    // bad().
    while (in && (!cap || bytes.size() < *cap)) {
        // The last block is cut to what the cap still allows. With a cap of 52,428,801 bytes, 800
        // full blocks leave room for one byte, so the result never exceeds the cap.
        const std::uintmax_t room = cap ? *cap - bytes.size() : sizeof block;
        in.read(block, static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof block, room)));
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

// The whole file, or nothing after a box that says why (not a file of bytes, too large,
// unreadable). A device, a pipe or a socket is never opened: reading one could wait for a writer
// or never end.
std::optional<std::string> read_text_file(std::u16string_view path) {
    const fs::path file = fs_pathw(path);
    std::error_code ec;
    // The type is asked by path before anything is opened. The error_code form does not throw; a
    // path with no file passes both type tests and is reported by the failed open further down.
    const fs::file_status status = fs::status(file, ec);
    // On POSIX systems a directory can be opened for reading and fails at the first read, so it is
    // refused here with its own reason.
    if (fs::is_directory(status)) {
        cannot_open_box(path, EISDIR);
        return std::nullopt;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        oops_box(nullptr, u"Cannot open " + std::u16string(path) +
                              u", reason: it is not a file of text but a device, a pipe or a "
                              u"socket.");
        return std::nullopt;
    }
    // Cleared so that a value left by an earlier call is not shown as the reason. If the failed
    // open sets none, ENOENT stands in.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        cannot_open_box(path, errno != 0 ? errno : ENOENT);
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // A known size over the limit is refused outright, except in maintainer mode, where the user
    // may go on. In that case no cap is set below, and the whole file is read.
    if (!ec && size > MAX_TEXT_FILE_BYTES) {
        if (!maintainer_mode()) {
            oops_box(nullptr, u"The file is too large");
            return std::nullopt;
        }
        if (platform::message_box(nullptr, u"The file is very large! Continue?", u"Warning!",
                                  platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
            return std::nullopt;
    }
    // A size that cannot be read is taken as too large once the bytes pass the limit.
    const std::optional<std::uintmax_t> cap =
        ec ? std::optional<std::uintmax_t>(MAX_TEXT_FILE_BYTES + 1) : std::nullopt;
    std::string bytes = read_up_to(in, cap);
    if (in.bad()) {
        cannot_open_box(path, EIO);
        return std::nullopt;
    }
    // The cap is one byte above the limit, so a file of exactly the limit passes and a longer one
    // shows itself by that extra byte. Testing the cap as well lets through a large file the
    // maintainer has just agreed to.
    if (bytes.size() > MAX_TEXT_FILE_BYTES && cap) {
        oops_box(nullptr, u"The file is too large");
        return std::nullopt;
    }
    return bytes;
}

// The path becomes the current file: its path and its folder, in UTF-16 and Windows-1251.
void make_current_file(std::u16string_view path) {
    // A single trailing backslash is dropped before the path is split, otherwise the last part
    // would be empty. "/texts/a.txt" gives the folder "/texts/", with its separator kept.
    gl_droppedW.assign(path);
    if (!gl_droppedW.empty() && gl_droppedW.back() == u'\\') gl_droppedW.pop_back();
    const std::size_t last = gl_droppedW.find_last_of(u"/\\");
    if (last != std::u16string::npos) {
        gl_dropped_folderW = gl_droppedW.substr(0, last + 1);
        gl_dropped_folder = utf16_to_cp1251(gl_dropped_folderW);
    }
    // Converted after the trimming, so both forms name the same path. set_corpus_range reads this
    // one, which is why dropped_file calls it after this function.
    gl_dropped = utf16_to_cp1251(gl_droppedW);
}

void set_corpus_range(bool text_pane) {
    // With corpus translation off, the range goes back to the user's option whichever pane takes
    // the file.
    if (gl_CORPUS_TRANSLATION == 0) {
        gl_CORPUS_RANGE = option_value(OPT_CORPUS_RANGE);
        return;
    }
    // With it on, a file for another pane leaves the range alone. For the text pane, "off-12" in
    // the path sets 12, a path without "off-" takes the option, and "off-" without a number above
    // 0 keeps the present range.
    if (!text_pane) return;
    const std::optional<int> range = corpus_range_in_path(gl_dropped);
    if (!range)
        gl_CORPUS_RANGE = option_value(OPT_CORPUS_RANGE);
    else if (*range > 0)
        gl_CORPUS_RANGE = *range;
}

void check_box(int id, bool on) {
    // Without the main window or the control nothing happens, so callers need not check first.
    if (platform::Window* c = platform::is_window(hBig) ? hBig->child(id) : nullptr)
        c->set_checked(on);
}

std::vector<platform::FileFilter> text_filters() {
    return {{u"All Files", u"*.*"}, {u"Subtitles", u"*.srt;*.sub"}, {u"Text Files", u"*.txt"}};
}

}  // namespace

save_flags current_save_flags() {
    // The values are positional and must keep the order of the fields in save_flags. The line end
    // and encoding flags come from globals that a load sets; the UTF-16 mark comes from the text
    // pane's own record.
    return {gl_0D0A != 0, gl_0D != 0, gl_fg_utf8header != 0, gl_fg_ansi != 0, text_pane_kept.utf16};
}

std::string utf16le_bytes(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c == 0) break;
        // Low byte first: U+042F becomes 2F 04.
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

std::vector<char32_t> characters_lost_in_cp1251(std::u16string_view text) {
    std::vector<char32_t> lost;
    // A character outside a pair is tested by a round trip through Windows-1251, and a difference
    // means it would be changed. That catches best fits as well as "?", since neither converts
    // back to the original character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as a lone one.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. No round trip is needed,
            // because Windows-1251 has no characters past U+FFFF.
            lost.push_back(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                           (text[i + 1] - 0xDC00));
            // Steps over the low half, which would otherwise be reported a second time as a lone
            // surrogate.
            ++i;
        } else if (cp1251_to_utf16(utf16_to_cp1251(c)) != c) {
            lost.push_back(c);
        }
    }
    return lost;
}

std::u16string cp1251_loss_question(const std::vector<char32_t>& lost, bool loaded_as_utf8) {
    std::u16string q;
    if (loaded_as_utf8)
        q += u"Файлът на този текст е в UTF-8, а \"Запиши\" пише Windows-1251: формата на файла "
             u"ще се промени.\n\n";
    // The number counts occurrences, while the list after it names different characters: two "ü"
    // and one "ő" give 3 and two names.
    q += decimal_utf16(lost.size());
    q += lost.size() == 1 ? u" знак няма място в Windows-1251 и ще бъде записан променен: "
                          : u" знака нямат място в Windows-1251 и ще бъдат записани променени: ";
    std::vector<char32_t> named;
    for (const char32_t c : lost) {
        // Repeats are skipped before the limit is tested. The ellipsis therefore appears only when
        // a sixth different character exists, not when one of the five named comes again.
        if (std::find(named.begin(), named.end(), c) != named.end()) continue;
        if (named.size() == LOST_CHARACTERS_NAMED) {
            q += u", …";
            break;
        }
        if (!named.empty()) q += u", ";
        named.push_back(c);
        q += u"„" + character_text(c) + u"“ (" + code_point_name(c) + u")";
    }
    q += u".\n\n\"Запиши като UTF-8 файл\" ги запазва.";
    return q;
}

std::u16string undecoded_bytes_note(std::u16string_view file, const decoded_text& loaded) {
    // Undecoded bytes are described as either UTF-16 or UTF-8; without a UTF-16 mark the text is
    // taken to have been read as UTF-8.
    const std::u16string form = loaded.form.utf16 != Utf16Mark::none ? u"UTF-16" : u"UTF-8";
    // Bulgarian needs the singular in three places of the sentence, so one test drives them all.
    const bool one = loaded.undecoded == 1;
    return decimal_utf16(loaded.undecoded) + (one ? u" байт от файла " : u" байта от файла ") +
           std::u16string(file) + (one ? u" не е " : u" не са ") + form +
           (one ? u" и в текста стои като „\uFFFD“." : u" и в текста стоят като „\uFFFD“.") +
           u"\n\nПреди запис върху файла ще бъдете попитани.";
}

std::u16string unkept_file_question(std::u16string_view file, std::size_t undecoded, bool utf16,
                                    bool mixed_line_ends) {
    std::u16string q =
        u"Файлът " + std::u16string(file) + u" няма да бъде записан такъв, какъвто е бил отворен:";
    if (undecoded != 0) {
        const std::u16string form = utf16 ? u"UTF-16" : u"UTF-8";
        q += u"\n– " + decimal_utf16(undecoded) +
             (undecoded == 1 ? u" байт, който не беше " + form + u", ще бъде заменен"
                             : u" байта, които не бяха " + form + u", ще бъдат заменени");
        // The first item ends in a semicolon when the line-end item follows it, and in a full stop
        // when it is the last.
        q += mixed_line_ends ? u";" : u".";
    }
    if (mixed_line_ends) q += u"\n– краищата на редовете (CR LF, LF и CR) ще станат еднакви.";
    return q + u"\n\nДа го запиша ли?";
}

std::string correction_log_name(std::string_view bare_name) {
    // The length test keeps a bare ".txt" from counting as a name with a suffix: it becomes
    // "LOG_.txt.txt". "a.TXT" becomes "LOG_a.TXT", and "a.srt" becomes "LOG_a.srt.txt".
    if (bare_name.size() > 4 && ends_with_nocase(bare_name, ".txt"))
        return "LOG_" + std::string(bare_name);
    return "LOG_" + std::string(bare_name) + ".txt";
}

std::string correction_log_text(std::string_view loaded_bare_name, std::string_view log,
                                std::int32_t different, std::int32_t replacements) {
    std::string out;
    if (!loaded_bare_name.empty()) out += std::string(loaded_bare_name) + "\r\n\r\n";
    out += std::string(log) + "\r\n";
    out += "--------\r\n" + std::to_string(replacements);
    // The log and the file name arrive in Windows-1251, so the literals are converted from UTF-8
    // to keep one encoding in the whole file.
    out += utf8_to_cp1251(" коригирани грешки");
    // With 5 replacements of 3 different words the line says both numbers; when they are equal the
    // second part would add nothing and is left out.
    if (replacements != different)
        out += utf8_to_cp1251(" в ") + std::to_string(different) + utf8_to_cp1251(" различни думи");
    return out + "\r\n";
}

std::optional<int> corpus_range_in_path(std::string_view path) {
    // The first "off-" anywhere in the path counts, one in a folder's name too. In "/off-12/a.txt"
    // the digits stop at the separator and give 12.
    const std::size_t at = path.find("off-");
    if (at == std::string_view::npos) return std::nullopt;
    int n = 0;
    for (std::size_t i = at + 4; i < path.size() && path[i] >= '0' && path[i] <= '9'; ++i) {
        n = n * 10 + (path[i] - '0');
        if (n > 1'000'000'000) break;
    }
    return n;
}

std::u16string bare_file_name(std::u16string_view path) {
    // Both separators are accepted on every platform. A path that ends in one gives an empty name.
    const std::size_t last = path.find_last_of(u"/\\");
    return std::u16string(last == std::u16string_view::npos ? path : path.substr(last + 1));
}

bool dropped_file(platform::Pane* pane, std::u16string_view path) {
    if (!platform::is_window(pane) || path.empty()) return false;
    const std::optional<std::string> bytes = read_text_file(path);
    // The checks that can refuse the file, up to the RTF rule for the left pane, come before the
    // first global is changed. A refused file thus leaves the current file, the flags and the
    // correction log as they were.
    if (!bytes) return false;
    const decoded_text loaded = decode_text_file(*bytes);
    const text_form& form = loaded.form;
    if (pane == hBigReLeft && !form.rtf) {
        oops_box(nullptr, u"В левия панел може да отваряте само RTF файлове!");
        return false;
    }
    fg_from_dropped = 1;
    const bool text_pane = pane == hBigReRight;
    // The text pane and the lookup box own the form flags and the check state. A file dropped on
    // another pane must not reset them, because a later save of the text pane reads them.
    const bool takes_form = text_pane || pane == hAddReShort;
    if (takes_form) {
        gl_search_start = gl_word_start = 0;
        gl_log.clear();
        gl_log_ct = gl_log_ct2 = 0;
        gl_fg_utf8header = gl_fg_ansi = 0;
        gl_0D0A = gl_0A = gl_0D = 0;
        // Change events may have been masked off; they are switched on again before the new text
        // goes in, so that its arrival is reported.
        if (platform::is_window(hBigReRight))
            hBigReRight->set_event_mask(hBigReRight->event_mask() | platform::EVENT_CHANGE);
    }
    make_current_file(path);
    if (takes_form && platform::is_window(hBig)) hBig->set_caption(u" " + gl_droppedW);
    set_corpus_range(text_pane);
    // The form is known before the text goes in: the check its change starts reads it.
    if (takes_form) {
        gl_isFromFile = 1;
        // At most one of the three is set. Other line-end forms leave all three at the zeros
        // written above.
        gl_0D0A = form.line_ends == LineEnds::crlf ? 1 : 0;
        gl_0A = form.line_ends == LineEnds::lf ? 1 : 0;
        gl_0D = form.line_ends == LineEnds::cr ? 1 : 0;
        gl_fg_utf8header = form.bom ? 1 : 0;
        gl_fg_ansi = form.ansi ? 1 : 0;
    }
    // RTF goes in as the raw bytes, since the pane's reader parses the markup itself. The other
    // forms use the decoded text.
    if (form.rtf)
        StreamRtfStringIntoRichEdit(*bytes, pane);
    else if (form.utf8 || form.utf16 != Utf16Mark::none)
        WideToREdef(pane, loaded.text);
    else
        pane->set_text(loaded.text);
    // Must follow the insertion: the record takes its fingerprint from the pane, not from the
    // file's text, so what the pane makes of the text does not count as an edit.
    if (text_pane) keep_text_pane(loaded, gl_droppedW);
    if (loaded.undecoded != 0)
        platform::message_box(nullptr, undecoded_bytes_note(gl_droppedW, loaded), u"Warning!",
                              platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

void boxes_for_a_loaded_text() {
    check_box(ID_ACTIVE, true);
    check_box(ID_REAL_TIME, false);
    check_box(ID_CLIPBOARD, false);
    // The variables are set along with the boxes, so the two agree even when the main window is
    // absent.
    gl_REAL_TIME = 0;
    gl_TRANSLATE_CLIPBOARD = 0;
}

void open_text_file() {
    platform::FileDialogRequest request;
    request.filters = text_filters();
    request.default_suffix = u"txt";
    // The user's home folder while no file was loaded in this run; then the dialog's own choice.
    if (gl_droppedW.empty())
        if (const char* home = std::getenv("HOME")) request.folder = utf8_to_utf16(home);
    const std::optional<std::u16string> chosen = platform::choose_file(big_or_null(), request);
    // A cancelled dialog leaves the boxes, the current file and the pane untouched.
    if (!chosen) return;
    boxes_for_a_loaded_text();
    dropped_file(hBigReRight, *chosen);
}

bool save_text_file(SaveForm form) {
    if (!platform::is_window(hBigReRight)) return false;
    // Set before the dialog opens, so the text pane is the target pane whether or not the save
    // goes through.
    hReFocus = hBigReRight;
    platform::FileDialogRequest request;
    request.save = true;
    request.filters = text_filters();
    request.default_suffix = u"txt";
    if (gl_droppedW.empty()) {
        // Without a loaded file the dialog starts in start_dir with a fixed name; otherwise it
        // proposes the current file in its own folder.
        request.folder = start_dir;
        request.proposed_name = u"FILE.txt";
    } else {
        if (gl_droppedW.back() == u'\\') gl_droppedW.pop_back();
        if (!gl_dropped.empty() && gl_dropped.back() == '\\') gl_dropped.pop_back();
        request.folder = gl_dropped_folderW;
        request.proposed_name = bare_file_name(gl_droppedW);
    }
    const std::optional<std::u16string> chosen = platform::choose_file(big_or_null(), request);
    // An empty pane is never written, so choosing an existing file cannot empty it. This counts as
    // a save not made.
    if (!chosen || hBigReRight->length() == 0) return false;

    const std::u16string text = hBigReRight->text();
    // Kept because form may change below. The size box further down is for an explicit UTF-16
    // save, not for one switched from Windows-1251.
    const SaveForm asked = form;
    // A text from a marked UTF-16 file is saved as it came unless the user picks UTF-8.
    if (form == SaveForm::windows1251 && text_pane_kept.utf16 != Utf16Mark::none)
        form = SaveForm::utf16;
    if (form == SaveForm::windows1251) {
        // Tested after the UTF-16 switch, as that form loses none of these characters. Yes changes
        // the form to UTF-8, No keeps Windows-1251 with its changes, and any other answer ends the
        // save with nothing written.
        if (const std::vector<char32_t> lost = characters_lost_in_cp1251(text); !lost.empty()) {
            const int answer = platform::message_box(
                big_or_null(), cp1251_loss_question(lost, text_pane_kept.utf8), u"Warning!",
                platform::MB_YESNOCANCEL | platform::MB_ICONWARNING, SAVE_LOSS_BUTTONS);
            if (answer == platform::IDYES)
                form = SaveForm::utf8;
            else if (answer != platform::IDNO)
                return false;
        }
    }
    // Compared before the write, while the target is still the file as it was. The answer is kept
    // for the step after the commit, which needs it again.
    const bool over_unkept_file = writes_over(*chosen, text_pane_kept.unkept_file);
    if (over_unkept_file &&
        platform::message_box(big_or_null(),
                              unkept_file_question(*chosen, text_pane_kept.undecoded,
                                                   text_pane_kept.utf16 != Utf16Mark::none,
                                                   text_pane_kept.mixed_line_ends),
                              u"Warning!", platform::MB_YESNO | platform::MB_ICONWARNING,
                              UNKEPT_FILE_BUTTONS) != platform::IDYES)
        return false;
    // Encoded once the questions have settled the form, and before the target is opened.
    const std::string bytes = encode_saved_text(text, form, current_save_flags());
    // Shows the size in bytes and in 16-bit units: 10 bytes appear as "|10 5|".
    if (asked == SaveForm::utf16)
        oops_box(nullptr, u"|" + decimal_utf16(bytes.size()) + u" " +
                              decimal_utf16(bytes.size() / 2) + u"|");
    const fs::path target = fs_pathw(*chosen);
    SavedFile saved(target, utf16_to_cp1251(*chosen), big_or_null());
    if (!saved) return false;
    // A short write leaves the stream's error set, which the commit reports.
    std::fwrite(bytes.data(), 1, bytes.size(), saved.get());
    // Returning here leaves the record of the saved text alone, so after a failed commit the pane
    // still counts as unsaved and closing asks again.
    if (!saved.commit()) return false;
    text_pane_saved();
    // The file on disk now holds what was saved, so the next save over it need not ask. A save to
    // another file keeps the question for the original.
    if (over_unkept_file) text_pane_kept.unkept_file.clear();
    gl_text_pane_checked = fingerprint_of(hBigReRight);

    // The log is an extra: it goes into the saved file's folder, and a failure to open or commit
    // it does not change the result, as the text itself is already written.
    if (gl_SPELL_CHECKER_LOG != 0 && !gl_log.empty()) {
        const std::string log_name = correction_log_name(utf16_to_cp1251(bare_file_name(*chosen)));
        const fs::path log_path = target.parent_path() / fs_path(log_name);
        // The loaded file's name, not the chosen one. Saving under another name does not change
        // the current file, so the log can name a different file from the one beside it.
        const std::string loaded =
            gl_droppedW.empty() ? std::string() : utf16_to_cp1251(bare_file_name(gl_droppedW));
        SavedFile log(log_path, utf16_to_cp1251(target.parent_path().u16string()) + "/" + log_name,
                      big_or_null());
        if (log) {
            const std::string text_of_log =
                correction_log_text(loaded, gl_log, gl_log_ct, gl_log_ct2);
            std::fwrite(text_of_log.data(), 1, text_of_log.size(), log.get());
            log.commit();
        }
    }
    saved_file_box(big_or_null(), *chosen);
    return true;
}

void keep_text_pane(const decoded_text& loaded, std::u16string_view file) {
    // The form is recorded for each load, because unsaved_text_may_go and save_text_file choose
    // the encoding from it.
    text_pane_kept.utf8 = loaded.form.utf8;
    text_pane_kept.utf16 = loaded.form.utf16;
    text_pane_kept.unkept_file.clear();
    // The two details are set only together with the file name. After a file that comes back whole
    // they may hold older values, which are not read while the name is empty.
    if (!loaded.comes_back_whole()) {
        text_pane_kept.unkept_file = file;
        text_pane_kept.undecoded = loaded.undecoded;
        text_pane_kept.mixed_line_ends = loaded.mixed_line_ends;
    }
    text_pane_saved();
}

void text_pane_saved() {
    if (!platform::is_window(hBigReRight)) return;
    // Taken from the pane, so the text must already be in it. The form and the unkept file stay as
    // the load left them.
    text_pane_kept.text = fingerprint_of(hBigReRight);
}

bool text_pane_unsaved() {
    if (!platform::is_window(hBigReRight)) return false;
    const text_fingerprint now = fingerprint_of(hBigReRight);
    // Length and digest are compared, not an edit flag, so an edit that is taken back leaves
    // nothing to save.
    return now.length != 0 && now != text_pane_kept.text;
}

bool unsaved_text_may_go() {
    if (!text_pane_unsaved()) return true;
    // The question is about a text the user can see.
    if (platform::is_window(hBig) && !hBig->visible()) hBig->set_visible(true);
    const int answer = platform::message_box(
        big_or_null(), u"Текстът в десния панел е променен и не е записан. Да го запиша ли?",
        u"Warning!", platform::MB_YESNOCANCEL | platform::MB_ICONWARNING, UNSAVED_TEXT_BUTTONS);
    if (answer == platform::IDNO) return true;
    // Whatever is neither Yes nor No, such as a closed box, counts as Cancel and keeps the window.
    if (answer != platform::IDYES) return false;
    // A cancelled file dialog or a failed write returns false as well, so the window stays and the
    // text is not lost. For a text from a marked UTF-16 file, save_text_file turns the
    // Windows-1251 request into UTF-16.
    return save_text_file(text_pane_kept.utf8 ? SaveForm::utf8 : SaveForm::windows1251);
}

void saved_file_box(platform::Window* owner, std::u16string_view path) {
    platform::message_box(owner, std::u16string(gl_lang[140]) + u" " + std::u16string(path),
                          u"Done!", platform::MB_OK | platform::MB_ICONINFORMATION);
}

void show_about_box() {
    const bool english = gl_ENGLISH_VERSION != 0;
    const std::u16string& title = english ? KIVtitleAl : KIVtitleS;
    // The title's first character is left out. The size test gives an empty string for a title of
    // one character or none.
    std::u16string text = title.size() > 1 ? title.substr(1) : u"";
    if (english) {
        text +=
            u"\n\n\nBy the Slovo developers, 2026.\n\nLanguage data: bgoffice morphological data; "
            u"FreeDict English-Bulgarian dictionary; FrequencyWords (OpenSubtitles 2018); SCOWL "
            u"word lists.";
    } else {
        text += u"\n\n\n2026, разработчиците на Slovo";
    }
    // The text is limited to 1,023 UTF-16 units; a shorter one passes whole.
    platform::message_box(big_or_null(), text.substr(0, 1'023), u"About", platform::MB_OK);
}
