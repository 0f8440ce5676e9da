// SPDX-License-Identifier: GPL-2.0-or-later
// speech/audio_read.cpp: the read-aloud of the text window.
#include "speech/audio_read.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "speech/clips.h"
#include "speech/markup_cleaner.h"
#include "speech/pieces.h"
#include "speech/read_aloud.h"
#include "speech/sfb_markup.h"
#include "speech/wav_chunks.h"

namespace fs = std::filesystem;

namespace {

// The flags of a running reading, down again however it ends.
class RunningReading {
public:
    // Only the two flags are lowered again by the destructor; gl_audio_index keeps whatever value
    // the reading leaves in it.
    RunningReading() {
        gl_from_audio_button_read = 1;
        fg_audio_running = 1;
        gl_audio_index = 1;
    }
    ~RunningReading() {
        gl_from_audio_button_read = 0;
        fg_audio_running = 0;
    }
    RunningReading(const RunningReading&) = delete;
    RunningReading& operator=(const RunningReading&) = delete;
};

// The label may be absent, as read_aloud_windows defaults it to null, so progress texts are
// dropped unless is_window accepts it.
void show(platform::Window* label, std::u16string_view text) {
    if (platform::is_window(label)) label->set_caption(text);
}

// The pane's events off while it lives.
class QuietPane {
public:
    // set_event_mask hands back the mask it replaces, and the destructor restores that one. The
    // pane must therefore outlive this object, and a copy would restore the mask twice, hence the
    // deleted copying.
    explicit QuietPane(platform::Pane* pane) : pane_(pane), mask_(pane->set_event_mask(0)) {}
    ~QuietPane() { pane_->set_event_mask(mask_); }
    QuietPane(const QuietPane&) = delete;
    QuietPane& operator=(const QuietPane&) = delete;

private:
    platform::Pane* pane_;
    std::uint32_t mask_;
};

void write_text_output(std::u16string_view prefix, std::string_view text) {
    SavedFile f =
        generate_file_from_dropped_or_predifined_extension(utf16_to_cp1251(prefix), "txt");
    // These outputs are by-products: when the file cannot be opened the reading simply goes on
    // without it.
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f.get());
    f.commit();
}

AudioButton read_one_word(std::string_view word, const fs::path& output) {
    std::string name = std::string(word) + ".wav";
    fix_file_name(name);
    const fs::path wav = output / fs_path(name);
    if (!open_wav_output(wav)) {
        oops_box(nullptr, u"Cannot create " + wav.u16string());
        return AudioButton::unchanged;
    }
    read_8(word, 1, nullptr);
    // The WAV is finished before the player starts, so the player is not handed a file that is
    // still being written.
    finish_wav_output();
    std::vector<std::u16string> arguments = player_option_words();
    arguments.push_back(wav.u16string());
    start_player_process(cp1251_to_utf16(dir_PlayerExeA), std::move(arguments), {});
    // The colour depends on the index list alone, not on whether the word was read or the player
    // started.
    return find_listed(LIST_B_ENGLISH_AO82, word) != nullptr ? AudioButton::green
                                                             : AudioButton::red;
}

// The engine's run on a copy of the text, which it may change in place.
void run_engine(const read_aloud_windows& w, const check_windows& around, std::string text,
                std::string* out, std::int8_t no_check, std::string_view tag) {
    // The engine gets this function's own copy by reference, so the caller's string survives the
    // run. stressed_text relies on that when it compares the input of pass 2 with its output.
    w.engine(w.right, w.left, w.label, text, 1, nullptr, out, no_check, tag, around);
}

// The whole text to read: the pane's own stressed text, or the text after the stress passes.
std::string stressed_text(const read_aloud_windows& w, const check_windows& around,
                          std::optional<std::string> kept) {
    if (kept) return std::move(*kept);
    std::string a;
    std::string b;
    show(w.label, u"Stress pass 1");
    // Called directly and not through run_engine: `a` goes in empty, and what the engine leaves in
    // it is the text compared with the output `b`. With a copy that text would be lost.
    w.engine(w.right, w.left, w.label, a, 0, nullptr, &b, 0, READ_PASS1_TAG, around);
    if (a == b) return a;
    write_text_output(STRESS_PASS1_FILE, b);
    show(w.label, u"Stress pass 2");
    // The two strings swap roles: `b` is now the input and `a`, emptied first, collects the
    // output.
    a.clear();
    run_engine(w, around, b, &a, 0, READ_PASS2_TAG);
    if (a == b) return a;
    write_text_output(STRESS_PASS2_FILE, a);
    show(w.label, u"Stress pass 3");
    // The last pass has no output string, so the text returned is the result of pass 2, whatever
    // this run does to its copy.
    run_engine(w, around, a, nullptr, 1, READ_PASS3_TAG);
    return a;
}

// Stresses, cleans and tokenises the whole text into the right-pane array: the range to read.
record_range prepare_whole_text(const read_aloud_windows& w, std::optional<std::string> kept) {
    // A copy, so that marking the text pane as the source does not reach the caller's windows.
    check_windows around = w.around;
    around.source = check_source::text_pane;
    const QuietPane quiet(w.right);
    w.right->set_redraw(false);
    std::string text = stressed_text(w, around, std::move(kept));
    show(w.label, u"Stress pass 3 done");
    remove_sfb_tags(text);
    // The setting is read before it is cleared on the next line, so the notes are handled that way
    // for one reading only.
    remove_sfb_img_suX(text, gl_SHOW_ONCE != 0 ? 1 : 0);
    gl_SHOW_ONCE = 0;
    write_text_output(CLEANED_TEXT_FILE, text);
    run_engine(w, around, text, nullptr, 1, READ_CLEANED_TAG);
    w.right->set_redraw(true);
    // The end can be asked for only after the run on the cleaned text, because that run fills
    // sen_right.
    return {0, reading_end(sen_right)};
}

void read_pane(const read_aloud_windows& w, const fs::path& output, bool direct) {
    platform::Pane* right = w.right;
    if (!platform::is_window(right)) return;
    // The selection is taken before anything touches the pane; it decides further down what is
    // read.
    const platform::Range selection = right->selection();
    show(w.label, u"Starting sen...");
    std::optional<std::string> kept;
    {
        const QuietPane quiet(right);
        if (right->length() == 0) return;
        const std::int32_t first_line = right->first_visible_line();
        right->set_redraw(false);
        std::string text = utf16_to_cp1251_default(right->text(), MISSING_CHAR);
        // The text the text window itself stressed into the pane is read as it is.
        if (gl_fg_stress_crc != 0 && crc32c(text) == gl_fg_stress_crc) kept = std::move(text);
        right->set_redraw(true);
        if (selection != platform::Range{0, 0}) {
            right->set_selection(selection.start, selection.end);
            right->scroll_lines(first_line - right->first_visible_line());
        }
        show(w.label, u"Sen done");
    }
    // A bare caret counts as no selection. A selection is of use only when sen_right holds
    // records, since its ends are mapped onto them without a new engine run.
    const bool whole = selection.end - selection.start <= 0 || sen_count(sen_right) == 0;
    const record_range range = whole ? prepare_whole_text(w, std::move(kept))
                                     : selection_records(sen_right, selection.start, selection.end);
    reading_request request;
    request.output_folder = output;
    request.whole_text = whole;
    request.direct = direct;
    request.label = w.label;
    request.bottom = w.bottom;
    const reading_result result = read_records(sen_right, range, request);
    if (!result.declined) offer_to_play(result);
}

bool one_word(std::string_view text) { return text.find_first_of(" \t") == std::string_view::npos; }

}  // namespace

AudioButton audio_read(std::optional<std::string_view> text, const read_aloud_windows& windows) {
    // This check must come before RunningReading is built: its destructor would otherwise lower
    // the flags of the reading already under way.
    if (fg_audio_running != 0) return AudioButton::unchanged;
    const RunningReading running;
    bool direct = false;
    if (!windows.active) {
        platform::message_box(
            nullptr, u"Active checkbox unchecked, opus files will be generated (plus wav).",
            u"Oops!", platform::MB_ICONERROR);
        direct = true;
    }
    // Declared before the folder changes, so that every return below puts the old current folder
    // back.
    const RememberedFolder back;
    const fs::path output = audio_output_folder();
    std::error_code error;
    fs::create_directories(output, error);
    fs::current_path(output, error);
    // The one-word path takes no `direct`, so an unchecked "Active" shows its box there too but
    // changes nothing else.
    if (text && one_word(*text)) return read_one_word(*text, output);
    read_pane(windows, output, direct);
    return AudioButton::unchanged;
}

void audio_direct() {}
