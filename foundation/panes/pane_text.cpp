// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/pane_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "foundation/panes/display_map.h"
#include "foundation/base/encoding.h"
#include "foundation/files/output_files.h"
#include "foundation/panes/rtf.h"
#include "foundation/text/strings.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/messages.h"
#include "platform/backend.h"
#include "platform/program_windows.h"

using platform::Pane;

namespace {

// Carries text between panes, strings and files, converting encodings on the way. The public
// setters turn their text into UTF-16 and meet in set_pane_text, where a SetterRule decides how
// the pane is changed. The file loaders collect all bytes first and then replace the pane's text
// in one go, so the pane never shows half a file. RTF passes through rtf_to_rich_text and
// rich_text_to_rtf, and progress is reported through the shared gl_stream_RE, which has to name
// the pane while chunks are counted.
enum class Target { selection, whole };

// What the public setters differ in; the constants below fill the fields in this order. `undoable`
// counts only for a selection target, because replacing the whole text does not look at it.
struct SetterRule {
    Target target;
    bool undoable;
    bool quiet;
    bool focus;
};

constexpr SetterRule selection_sent_focus{Target::selection, false, false, true};
constexpr SetterRule selection_quiet_focus{Target::selection, false, true, true};
constexpr SetterRule selection_quiet{Target::selection, false, true, false};
constexpr SetterRule whole_sent{Target::whole, false, false, false};
constexpr SetterRule whole_quiet{Target::whole, false, true, false};
constexpr SetterRule selection_undo_focus{Target::selection, true, false, true};
constexpr SetterRule selection_sent{Target::selection, false, false, false};

void set_pane_text(Pane* pane, std::u16string_view text, SetterRule rule) {
    if (!platform::is_window(pane)) return;
    // Without `quiet` the 0 is a mere filler: the mask is neither changed nor restored.
    const std::uint32_t saved = rule.quiet ? pane->set_event_mask(0) : 0;
    if (rule.target == Target::whole) {
        pane->set_text(text);
    } else {
        pane->replace_selection(text, rule.undoable);
    }
    // Restored before the focus moves, so only the text change itself is silent.
    if (rule.quiet) pane->set_event_mask(saved);
    if (rule.focus) SetFocusKIV(pane);
}

// Mimics a buffer of n units with its closing NUL: for n = 5, "hello" becomes "hell" and "hell"
// stays. The test for 0 keeps n - 1 from wrapping round to a huge size.
std::u16string cut_to(std::u16string text, std::size_t n) {
    if (text.size() >= n) text.resize(n == 0 ? 0 : n - 1);
    return text;
}

// The result is longer than the pane's text by one unit for each line end, so its offsets are not
// pane positions.
std::u16string with_crlf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char16_t c : text) {
        out += c;
        if (c == platform::LINE_END) out += u'\n';
    }
    return out;
}

// The pane's text with CR LF line ends, extra blanks removed and a final CR LF: what the
// one-line boxes read their words from.
std::u16string token_source(const Pane* pane) {
    std::u16string t = with_crlf(pane->text());
    remove_extra_spacesW(t);
    // The added line end gives the token readers a CR to stop at when the text is a single line.
    if (t.empty() || t.back() != u'\n') t += u"\r\n";
    return t;
}

void show_progress(const Pane* pane, std::size_t done) {
    // Chunks count only for the pane now being streamed, and only if the caller asked for the
    // display.
    if (gl_stream_RE != pane || !gl_stream_bottom || !platform::is_window(pane)) return;
    platform::Window* parent = pane->parent();
    if (!platform::is_window(parent)) return;
    // Decimal digits are ASCII, so widening them one by one gives valid UTF-16.
    const std::string digits = std::to_string(done);
    parent->set_caption(std::u16string(digits.begin(), digits.end()));
}

// Walks a text in stream chunks for the progress display.
void progress_over(const Pane* pane, std::size_t total) {
    // Moves no data, only counts: a total of 10000 reports 4096, 8192 and 10000, and a total of 0
    // reports nothing.
    for (std::size_t done = 0; done < total;) {
        done += std::min(STREAM_CHUNK, total - done);
        show_progress(pane, done);
    }
}

std::string read_rest(std::FILE* file) {
    std::string text;
    const std::int64_t size = flsz(file);
    const long here = std::ftell(file);
    // Only a hint to avoid regrowing: if the position is unknown (ftell gives -1), the loop below
    // still reads everything.
    if (size > here && here >= 0) text.reserve(static_cast<std::size_t>(size - here));
    char chunk[STREAM_CHUNK];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    return text;
}

}  // namespace

void ACPtoRE(Pane* pane, std::string_view text) {
    set_pane_text(pane, cp1251_to_utf16(text), selection_sent_focus);
}
void ACPtoREKill(Pane* pane, std::string_view text) {
    set_pane_text(pane, cp1251_to_utf16(text), selection_quiet_focus);
}
void ACPtoREKillNoFocus(Pane* pane, std::string_view text) {
    set_pane_text(pane, cp1251_to_utf16(text), selection_quiet);
}
void ACPtoREdef(Pane* pane, std::string_view text) {
    set_pane_text(pane, cp1251_to_utf16(text), whole_sent);
}
void ACPtoREdefKill(Pane* pane, std::string_view text) {
    set_pane_text(pane, cp1251_to_utf16(text), whole_quiet);
}
void WideToRE(Pane* pane, std::u16string_view text) {
    set_pane_text(pane, text, selection_sent_focus);
}
void WideToREUndo(Pane* pane, std::u16string_view text) {
    set_pane_text(pane, text, selection_undo_focus);
}
void WideToRENoFocus(Pane* pane, std::u16string_view text) {
    set_pane_text(pane, text, selection_sent);
}
void WideToREdef(Pane* pane, std::u16string_view text) { set_pane_text(pane, text, whole_sent); }
void WideToREKillNoFocusDef(Pane* pane, std::u16string_view text) {
    set_pane_text(pane, text, whole_quiet);
}
void UTF8toRE(Pane* pane, std::string_view text) {
    set_pane_text(pane, utf8_to_utf16(text), selection_sent_focus);
}

text_fingerprint fingerprint_of(const Pane* pane) {
    if (!platform::is_window(pane)) return {};
    // whole_text may return null, and then the text is copied. The view refers to one or the
    // other, so `copy` has to live until the hash is done.
    const std::u16string* whole = pane->whole_text();
    const std::u16string copy = whole != nullptr ? std::u16string() : pane->text();
    const std::u16string_view text = whole != nullptr ? *whole : copy;
    return {text.size(), std::hash<std::u16string_view>{}(text)};
}

void replace_all_undoably(Pane* pane, std::u16string_view text) {
    if (!platform::is_window(pane)) return;
    pane->begin_undo_step();
    // 0 to -1 selects everything. Replacing the selection keeps the undo history, which setting
    // the whole text would discard.
    pane->set_selection(0, -1);
    pane->replace_selection(text, true);
    pane->end_undo_step();
}

std::u16string REtoWide(const Pane* pane, std::size_t n) {
    if (!platform::is_window(pane)) return {};
    return cut_to(pane->text(), n);
}

std::u16string REtoWideCRLF(const Pane* pane, std::size_t n) {
    if (!platform::is_window(pane)) return {};
    // Cut after the line feeds are added, so n counts them too: "ab\rcd" with n = 4 gives "ab\r".
    return cut_to(with_crlf(pane->text()), n);
}

std::u16string REtoWide_SELECTION(const Pane* pane, std::size_t n) {
    if (!platform::is_window(pane)) return {};
    const platform::Range sel = pane->selection();
    return cut_to(pane->text_range(sel.start, sel.end), n);
}

std::string REtoACP_SELECTION(const Pane* pane, std::size_t bytes) {
    if (!platform::is_window(pane)) return {};
    const platform::Range sel = pane->selection();
    std::string text = utf16_to_cp1251(pane->text_range(sel.start, sel.end));
    // Cut after the conversion, because the limit is in Windows-1251 bytes; a limit of 0 gives an
    // empty string.
    if (text.size() >= bytes) text.resize(bytes == 0 ? 0 : bytes - 1);
    return text;
}

std::int32_t GetReEndOffset(const Pane* pane) {
    return platform::is_window(pane) ? pane->length() : 0;
}

std::u16string GetREFirstToken(const Pane* pane) {
    if (!platform::is_window(pane) || pane->length() == 0) return {};
    const std::u16string t = token_source(pane);
    const std::size_t blank = t.find(u' ');
    const std::size_t cr = t.find(u'\r');
    // A missing blank is npos, larger than any position, so a single word runs up to the CR.
    return t.substr(0, blank < cr ? blank : cr);
}

std::u16string GetRESecondToken(const Pane* pane) {
    if (!platform::is_window(pane) || pane->length() == 0) return {};
    const std::u16string t = token_source(pane);
    const std::size_t blank = t.find(u' ');
    const std::size_t cr = t.find(u'\r');
    // No blank before the first line end means the line has one word and there is no second.
    if (blank >= cr) return {};
    // In "run fast now" the blanks are at 3 and 8 and the CR at 12, so four characters from 4 on
    // are taken: "fast".
    const std::size_t next = t.find(u' ', blank + 1);
    const std::size_t end = next < cr ? next : cr;
    return t.substr(blank + 1, end - blank - 1);
}

void move_carret_to_the_start(Pane* pane) {
    if (!platform::is_window(pane)) return;
    pane->set_selection(0, 0);
    pane->scroll_to_top();
}

platform::Range SelectReStart(Pane* pane) {
    if (!platform::is_window(pane)) return {};
    pane->set_selection(0, 0);
    return pane->selection();
}

platform::Range SelectReEnd(Pane* pane) {
    if (!platform::is_window(pane)) return {};
    // -1 means the end of the text to the pane; the returned selection holds the real position.
    pane->set_selection(-1, -1);
    return pane->selection();
}

void MoveCarret(Pane* pane, std::int32_t n) {
    if (!platform::is_window(pane)) return;
    const platform::Range sel = pane->selection();
    // A position before the start would read as "the end" to the pane.
    pane->set_selection(std::max(0, sel.start + n), std::max(0, sel.end + n));
}

void scroll_to_caret(Pane* pane) {
    if (!platform::is_window(pane)) return;
    // The caret's line number is the count of line ends before it, starting from 0.
    const std::u16string before = pane->text_range(0, pane->selection().end);
    const auto line =
        static_cast<std::int32_t>(std::count(before.begin(), before.end(), platform::LINE_END));
    if (!pane->line_in_view(line)) pane->scroll_lines(line - pane->first_visible_line());
}

void StreamFileIntoRichEdit(std::FILE* file, Pane* pane) {
    if (!platform::is_window(pane) || file == nullptr) return;
    std::string text;
    char chunk[STREAM_CHUNK];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        text.append(chunk, got);
        // A full chunk may have more behind it; a short one means the end of the file or an error.
        if (got == sizeof chunk) continue;
        if (std::ferror(file)) {
            // Reading on after a failed read would only fail again.
            oops_box(nullptr, u"EditStreamCallbackIn fread failed");
            std::clearerr(file);
        }
        break;
    }
    pane->set_text(cp1251_to_utf16(text));
}

void StreamRtfStringIntoRichEdit(std::string_view rtf, Pane* pane) {
    if (!platform::is_window(pane)) return;
    const std::uint32_t saved = pane->set_event_mask(0);
    // Progress is written only for the pane named here, so it is set before counting and cleared
    // afterwards, lest later calls still see this pane as streaming.
    gl_stream_RE = pane;
    progress_over(pane, rtf.size());
    pane->set_rich_text(rtf_to_rich_text(rtf));
    gl_stream_RE = nullptr;
    pane->set_event_mask(saved);
}

void StreamSaveRtf(std::FILE* file, Pane* pane) {
    if (!platform::is_window(pane) || file == nullptr) return;
    const std::string rtf = rich_text_to_rtf(pane->rich_text());
    for (std::size_t done = 0; done < rtf.size();) {
        const std::size_t n = std::min(STREAM_CHUNK, rtf.size() - done);
        // Flushing each chunk brings a buffered write error to light here, while it can still be
        // reported. What was written before it remains in the file.
        if (std::fwrite(rtf.data() + done, 1, n, file) != n || std::fflush(file) != 0) {
            oops_box(platform::main_window(), u"EditStreamCallbackSaveRtf fwrite failed");
            return;
        }
        done += n;
    }
}

// Runs the whole conversion to RTF just to measure it, so it costs as much as producing the text.
std::uint32_t StreamCheckSize(Pane* pane) {
    if (!platform::is_window(pane)) return 0;
    return static_cast<std::uint32_t>(rich_text_to_rtf(pane->rich_text()).size());
}

std::string StreamRichEditInfoString(Pane* pane) {
    if (!platform::is_window(pane)) return {};
    std::string rtf = rich_text_to_rtf(pane->rich_text());
    gl_stream_RE = pane;
    progress_over(pane, rtf.size());
    gl_stream_RE = nullptr;
    return rtf;
}

int LoadFileToRe(std::u16string_view path, Pane* pane) {
    errno = 0;
    // Append mode creates a missing file and never truncates an existing one; it also needs write
    // access, so a file that can only be read fails here.
    FilePtr file(std::fopen(fs_pathw(path).c_str(), "a+b"));
    if (!file) {
        // Copied at once, because the calls that build the message may change errno.
        const int err = errno;
        std::u16string text = u"Cannot open ";
        text += path;
        text += u", reason: ";
        text += cp1251_to_utf16(std::strerror(err));
        text += u", (errno = ";
        const std::string num = std::to_string(err);
        text += std::u16string(num.begin(), num.end());
        text += u").";
        oops_box(platform::main_window(), text);
        return 0;
    }
    // Where reading starts in a file opened for appending depends on the C library, so the
    // position is set explicitly.
    std::rewind(file.get());
    std::u16string text = cp1251_to_utf16(read_rest(file.get()));
    // Needs UTF-16, since the phonetic letters have no place in Windows-1251.
    ReplaceAChars(text);
    WideToREdef(pane, text);
    closefilew(std::move(file), path);
    return 1;
}

int LoadOpenedFileToRe(std::FILE* file, Pane* pane) {
    // Unlike LoadFileToRe, this shows the substitutes unmapped and leaves the file open for its
    // owner. A null file leaves the pane as it is, and the answer is still 1.
    if (file != nullptr) ACPtoREdef(pane, read_rest(file));
    return 1;
}

void FileInMemoryToRichEdit(std::string_view block, Pane* pane) {
    if (!platform::is_window(pane)) return;
    std::string joined;
    std::size_t pos = 0;
    // "ab", NUL, LF "cd", NUL, NUL gives "ab\r\ncd": the CR is added because the second line
    // begins with LF, and the empty line stops the loop.
    while (pos < block.size() && block[pos] != '\0') {
        std::size_t end = block.find('\0', pos);
        // A last line without its NUL ends where the block does.
        if (end == std::string_view::npos) end = block.size();
        joined.append(block.substr(pos, end - pos));
        pos = end + 1;
        if (pos < block.size() && block[pos] != '\0') joined += block[pos] == '\n' ? '\r' : ' ';
    }
    // Equal length also keeps the pane's text, so an empty block never clears it. The size is
    // taken before mapping, which can lengthen the text.
    if (static_cast<std::size_t>(pane->length()) >= joined.size()) return;
    std::u16string text = cp1251_to_utf16(joined);
    ReplaceAChars(text);
    WideToREdef(pane, text);
}

int BrowseForFolderWToRE(platform::Window* owner, platform::Pane* pane) {
    const std::optional<std::u16string> folder = platform::choose_folder(owner);
    // Only a cancelled dialog gives 0; a pane that does not exist is skipped by the setter and
    // still gives 1.
    if (!folder) return 0;
    WideToREdef(pane, *folder);
    return 1;
}
