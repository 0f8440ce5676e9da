// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/check_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/state.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_text.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/restore_text.h"
#include "ui/bookmarks.h"
#include "ui/menus.h"
#include "ui/splitters.h"
#include "session/work_buffer.h"
#include "speech/markup_cleaner.h"
#include "speech/new_text.h"
#include "speech/sfb_markup.h"
#include "ui/window_state.h"

namespace {

constexpr double WORK_FACTOR = 1.3;
constexpr std::size_t WORK_RESERVE = 32'768;
// Above this many characters the Refresh button is disabled during a run.
constexpr std::int32_t REFRESH_KEPT_UP_TO = 1'000;
constexpr int ID_OPEN_BIG_BUTTON = 1178;  // the main window's button that opens the text window
constexpr int ID_ORIGINAL_ITEM = 9845;
constexpr std::string_view ID_MARK = "\t$id = ";

constexpr std::string_view TAG_SEN = "fg_sen & debug_IDC_BIG_RE_RIGHT";
constexpr std::string_view TAG_ORIGINAL = "fg_sen & ORIGINAL";
constexpr std::string_view TAG_PASS1 = STRESS_PASS1_TAG;
constexpr std::string_view TAG_PASS2 = STRESS_PASS2_TAG;
constexpr std::string_view TAG_PASS3 = "fg_sen1";
constexpr std::string_view TAG_CHECK = "debug_IDC_BIG_RE_RIGHT";

// Output names are Windows-1251 like every program path.
const std::u16string_view CONC_LOG_PREFIXES[] = {u"_CONC_УДАРЕНИЯ", u"_CONC_УДАРЕНИЯ_CHANGE",
                                                 u"_CONC_УДАРЕНИЯ5", u"_CONC_УДАРЕНИЯ5_CHANGE"};
constexpr std::size_t CONC_NAME_MAX = 160;

bool run_in_progress = false;
// A change of the text pane came while a reading aloud ran.
bool pane_change_while_reading = false;

// The text window's left pane takes this share of its width for a subtitle file.
constexpr double SUBTITLE_LEFT_RATIO = 0.5;

bool ask_yes_no(std::u16string_view text, std::u16string_view caption) {
    return platform::message_box(nullptr, text, caption,
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void enable(platform::Window* w, bool on) {
    if (platform::is_window(w)) w->set_enabled(on);
}

platform::Window* open_big_button() {
    return platform::is_window(hMain) ? hMain->child(ID_OPEN_BIG_BUTTON) : nullptr;
}

void call(std::string& text, std::int8_t given, std::u16string* textW, std::string* out,
          std::int8_t no_check, std::string_view tag) {
    after_check(check_engine(hBigReRight, hBigReLeft, hBigLabel, text, given, textW, out, no_check,
                             tag, windows_around_check(hBigReRight, hBigReLeft)));
}

// The engine changes a text it is given in place (it drops the leading blanks and turns some
// marks into plain apostrophes): the passes hand it a copy and keep the text they write back.
void call_on_copy(std::string text, std::string* out, std::int8_t no_check, std::string_view tag) {
    call(text, 1, nullptr, out, no_check, tag);
}

// The pane's changes while it lives undo as one step.
class PaneUndoStep {
public:
    explicit PaneUndoStep(platform::Pane* pane) : pane_(pane) { pane_->begin_undo_step(); }
    ~PaneUndoStep() {
        if (platform::is_window(pane_)) pane_->end_undo_step();
    }
    PaneUndoStep(const PaneUndoStep&) = delete;
    PaneUndoStep& operator=(const PaneUndoStep&) = delete;

private:
    platform::Pane* pane_;
};

// Writes a text into an output file of the dropped-output naming; one that cannot be created
// is skipped.
void write_output(std::u16string_view prefix, std::string_view text) {
    SavedFile f =
        generate_file_from_dropped_or_predifined_extension(utf16_to_cp1251(prefix), "txt");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f.get());
    f.commit();
}

// The pane's own text gives way to the run's text only when the run changed it: one undoable
// replacement of the part the run worked on, the characters outside Windows-1251 put back.
// Returns whether the pane now holds the run's text.
bool put_back(const std::string& text, std::string_view read, std::int32_t worked_on) {
    if (text == read) return false;
    const std::u16string before = hBigReRight->text_range(0, worked_on);
    hBigReRight->set_selection(0, worked_on);
    hBigReRight->replace_selection(stressed_back_to_pane(text, before), true);
    return true;
}

// The four context-stress logs of pass 1, beside the dropped file in its "tts" folder. A log
// that cannot be made is reported and pass 1 runs without logs.
void open_conc_logs() {
    const std::filesystem::path folder = fs_pathw(gl_droppedW).parent_path() / "tts";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    FilePtr* logs[] = {&gl_fl_new_conc, &gl_fl_new_conc_CHANGE, &gl_fl_new_conc5,
                       &gl_fl_new_conc5_CHANGE};
    for (std::size_t i = 0; i < std::size(logs); ++i) {
        std::string name =
            file_name_without_folder_from_gl_dropped(utf16_to_cp1251(CONC_LOG_PREFIXES[i]));
        if (name.size() > CONC_NAME_MAX) name.resize(CONC_NAME_MAX);
        const std::filesystem::path path = folder / fs_path(name);
        errno = 0;
        logs[i]->reset(std::fopen(path.c_str(), "wb"));
        if (*logs[i] == nullptr) {
            const int err = errno;
            platform::message_box(hBig,
                                  u"Cannot open " + utf8_to_utf16(path.string()) + u", reason: " +
                                      utf8_to_utf16(std::strerror(err)),
                                  u"Oops!", platform::MB_ICONERROR);
            for (FilePtr* log : logs) log->reset();
            return;
        }
    }
}

void close_conc_logs() {
    for (FilePtr* log :
         {&gl_fl_new_conc, &gl_fl_new_conc_CHANGE, &gl_fl_new_conc5, &gl_fl_new_conc5_CHANGE})
        log->reset();
}

// Maintainer mode, cancel state: the NEW text of the pane's tokens is written and, when it fits
// the work size, loaded into the pane and tokenised (the engine reads it into the text buffer).
// Returns whether it was loaded.
bool load_new_text(std::string& text, std::size_t S) {
    if (!check_path_hook.new_text(NEW_TEXT_BOTH)) return false;
    const std::string name = get_file_name_from_dropped_or_predifined("NEW");
    errno = 0;
    FilePtr f(std::fopen(fs_path(name).c_str(), "ab+"));
    if (f == nullptr) {
        const int err = errno;
        platform::message_box(hBig,
                              u"\r\nCannot open " + cp1251_to_utf16(name) + u", reason: " +
                                  utf8_to_utf16(std::strerror(err)) + u", (errno = " +
                                  utf8_to_utf16(std::to_string(err)) + u")\r\n",
                              u"Oops!", platform::MB_ICONERROR);
        return false;
    }
    const std::int64_t size = flsz(f.get());
    if (size >= static_cast<std::int64_t>(S)) {
        // A text this size does not fit the run's buffers: it is not loaded.
        char line[160];
        std::snprintf(line, sizeof line,
                      "Buffer not big enough, will crash: |orig:%d| buffer:%d <= expanded:%d",
                      static_cast<int>(hBigReRight->length()), static_cast<int>(S),
                      static_cast<int>(size));
        platform::message_box(nullptr, cp1251_to_utf16(line), u"Oops!", platform::MB_ICONERROR);
        return false;
    }
    std::fseek(f.get(), 0, SEEK_SET);
    StreamFileIntoRichEdit(f.get(), hBigReRight);
    f.reset();
    std::string read;
    call(read, 0, nullptr, nullptr, 1, TAG_SEN);
    text = utf16_to_cp1251_default(hBigReRight->text(), MISSING_CHAR);
    return true;
}

// Stress mode with AUTO_STRESS, the cancel state: the e-book markup goes, the "_БЕЗ_SFB" copy
// is written once, the text is tokenised and, in maintainer mode, replaced by its NEW text.
// `worked_on` is the length of the pane's part that the run's text stands for. Returns whether
// the pane's text changed.
bool stress_preparation(std::string& text, std::size_t S, std::int32_t& worked_on) {
    if (gl_cancel == 0) return false;
    bool changed = false;
    const std::string before = text;
    const bool tags = check_path_hook.remove_sfb_tags(text);
    const bool images = check_path_hook.remove_sfb_img_suX(text, 0);
    if (gl_SHOW_ONCE == 1 && file_dropped()) write_output(u"_БЕЗ_SFB", text);
    if ((tags || images) && put_back(text, before, worked_on)) {
        worked_on = static_cast<std::int32_t>(text.size());
        changed = true;
    }
    gl_fg_stress_crc = crc32c(text);
    call_on_copy(text, nullptr, 1, TAG_SEN);
    if (maintainer_mode() && load_new_text(text, S)) {
        worked_on = hBigReRight->length();
        changed = true;
    }
    if (gl_SHOW_ONCE == 1) {
        gl_SHOW_ONCE = 0;
        if (platform::is_window(hBig)) hBig->set_menu_checked(ID_SHOW_ONCE, false);
    }
    return changed;
}

void stress_passes(std::string& text, std::string& second) {
    const bool logs = file_dropped() && gl_cancel != 0;
    set_caption(hBigLabel, u"Stress pass 1");
    close_conc_logs();
    if (logs) open_conc_logs();
    call_on_copy(text, &second, 0, TAG_PASS1);
    close_conc_logs();
    if (second == text) return;
    if (logs) write_output(u"_УДАРЕНИЯ1", second);
    set_caption(hBigLabel, u"Stress pass 2");
    call_on_copy(second, &text, 0, TAG_PASS2);
    if (text == second) return;
    if (logs) write_output(u"_УДАРЕНИЯ2", text);
    set_caption(hBigLabel, u"Stress pass 3");
    call_on_copy(text, nullptr, 1, TAG_PASS3);
}

// The check of stress mode, on the text buffer. The pane keeps its own text unless `changed`
// put the run's text into it; the UTF-16 buffer goes with the call only while the pane's text
// is as long as the buffer's (the engine compares them character by character).
void stress_mode_check(std::string& text, std::u16string* textW) {
    gl_fg_stress_crc = crc32c(text);
    const bool same_length = hBigReRight->length() == static_cast<std::int32_t>(text.size());
    call(text, 1, gl_cancel != 0 || !same_length ? nullptr : textW, nullptr, 0, TAG_CHECK);
    // The cancel state stays; the phrase step that would follow it has no handler.
}

}  // namespace

check_windows windows_around_check(const platform::Pane* source, const platform::Pane* report) {
    check_windows w;
    const bool given = platform::is_window(source);
    if (given && source == hBigReRight) w.source = check_source::text_pane;
    if (given && source == hAddReShort) w.source = check_source::lookup_box;
    if (source == hAddReShortCopy) w.source = check_source::lookup_copy;
    w.report_to_dictionary = report == hAddReDictionary;
    w.sentences = platform::is_window(hAddSentence) && hAddSentence->checked();
    w.word_input_open = platform::is_window(hInput);
    w.listing = platform::is_window(hAdd) && hAdd->visible();
    const platform::Window* phonetic =
        platform::is_window(hAdd) ? hAdd->child(ID_PHONETIC_FIRST) : nullptr;
    w.translation_shown = phonetic != nullptr && phonetic->visible();
    w.owner = hMain;
    w.status = hBigLabel;
    w.unicode_label = hBigLabelUp;
    w.bottom = hBigReBot;
    w.colouring_box = hBigColoring;
    w.saved = hAddReSaved;
    w.short3 = hAddReShort3;
    w.paradigms = hAddReBg;
    w.long_text = hAddReLong;
    w.hyphenation = hAddReHyphen;
    w.update_after_add = hAddUpdateDefAfterAdd;
    if (platform::is_window(hInfo)) {
        w.information = hInfoReTop;
        w.information_bottom = hInfoReBot;
    }
    if (platform::is_window(hMachine) && platform::is_window(hMachineRe)) w.machine = hMachineRe;
    w.machine_filter = hMachineReFilter;
    return w;
}

void after_check(const check_outcome& done) {
    if (!platform::is_window(hBig)) return;
    if (done.subtitle_text) {
        gl_big_left_ratio = SUBTITLE_LEFT_RATIO;
        size_big(hBig);
    }
    if (done.loaded_file) loaded_file_checked();
}

std::size_t work_size(std::size_t length) {
    return static_cast<std::size_t>(WORK_FACTOR * static_cast<double>(length)) + WORK_RESERVE;
}

bool run_has_stress_passes() {
    return gl_STRESS_MODE != 0 && gl_AUTO_STRESS != 0 && gl_REMOVE_STRESS_AND_PHRASES == 0 &&
           gl_SEN_ONLY == 0;
}

check_buffers buffer_sizes(std::size_t length) {
    const std::size_t S = work_size(length);
    check_buffers b;
    const bool passes = run_has_stress_passes();
    b.text = passes ? S : length + 1;
    b.second = passes ? S : 0;
    b.utf16_bytes = gl_cancel != 0 || gl_SEN_ONLY != 0 ? 0 : 2 * S + 2;
    return b;
}

bool check_run_in_progress() { return run_in_progress; }

void check_pane_change_after_reading() {
    if (!pane_change_while_reading || fg_audio_running != 0) return;
    pane_change_while_reading = false;
    text_pane_changed();
}

std::u16string stressed_back_to_pane(std::string_view stressed, std::u16string_view original) {
    // The pane's text as the run read it: one byte per unit, 0x7F for each unit the code lacks.
    // A 0x7F the user typed stands among them as itself.
    const std::string read = utf16_to_cp1251_default(original, MISSING_CHAR);
    std::u16string foreign;
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (read[i] == MISSING_CHAR) foreign += original[i];
    }
    std::u16string out = cp1251_to_utf16(stressed);
    std::size_t missing = 0;
    for (char c : stressed) missing += c == MISSING_CHAR;
    if (missing != foreign.size()) return out;
    std::size_t next = 0;
    for (char16_t& c : out) {
        if (c == u'\x7F') c = foreign[next++];
    }
    return out;
}

void text_pane_changed() {
    if (!platform::is_window(hBigReRight)) return;
    // A notification that the engine's message pump delivers while a run is in progress (F5,
    // Refresh) is ignored: the run's buffers and bf_GL stay as they are.
    if (run_in_progress || gl_translate_text_running != 0) return;
    // While a reading aloud walks the pane's token array the check waits until it is over.
    if (fg_audio_running != 0) {
        pane_change_while_reading = true;
        return;
    }
    if (gl_info_printed != 0) {
        gl_info_printed = 0;
        return;
    }
    bf_GL.clear();
    bf_GL.shrink_to_fit();
    const std::int32_t L = hBigReRight->length();
    if (L == 0) return;
    if (gl_cancel == 1 && gl_OLD_GERG == 1 &&
        !ask_yes_no(u"Опцията за стария глас е включена. Искате ли да продължите?", u""))
        return;

    run_in_progress = true;
    const std::uint32_t mask = hBigReRight->set_event_mask(0);
    const std::size_t S = work_size(static_cast<std::size_t>(L));
    const check_buffers sizes = buffer_sizes(static_cast<std::size_t>(L));
    std::string text;
    text.reserve(sizes.text);
    std::string second;
    second.reserve(sizes.second);
    std::u16string textW;
    textW.reserve(sizes.utf16_bytes / 2);
    std::u16string* const utf16 = sizes.utf16_bytes != 0 ? &textW : nullptr;

    enable(open_big_button(), false);
    if (L > REFRESH_KEPT_UP_TO) enable(hBigRefresh, false);
    gl_search_start = 0;
    platform::Range saved{0, 0};
    std::int32_t saved_line = 0;
    if (fg_from_dropped == 0 && fg_from_clipboard == 0) {
        saved = hBigReRight->selection();
        saved_line = hBigReRight->first_visible_line();
    } else {
        hBigReRight->set_selection(0, 0);
    }
    hBigReRight->set_redraw(false);
    // The report is laid out once, when the run has written it.
    platform::Pane* const report = hBigReLeft;
    const bool report_redraw = platform::is_window(report) && report->redraw();
    if (report_redraw) report->set_redraw(false);
    gl_start_time_text = static_cast<double>(getCPUTime());
    gl_start_time_text3 = std::clock();
    gl_start_time_us = platform::monotonic_us();
    gl_fg_stress_crc = 0;

    if (gl_SEN_ONLY != 0) {
        set_caption(hBigLabelUp, u"");
        call(text, 0, nullptr, nullptr, 1, TAG_SEN);
    } else if (gl_REMOVE_STRESS_AND_PHRASES != 0) {
        set_caption(hBigLabelUp, u"ORIGINAL");
        call(text, 0, nullptr, nullptr, 1, TAG_ORIGINAL);
        check_path_hook.restore_text();
        if (ask_yes_no(u"Да изключа ли опцията за генериране на изходния файл без у-я и "
                       u"фразиране?",
                       u"")) {
            if (platform::is_window(hBig)) hBig->set_menu_checked(ID_ORIGINAL_ITEM, false);
            gl_REMOVE_STRESS_AND_PHRASES = 0;
        }
    } else {
        text = utf16_to_cp1251_default(hBigReRight->text(), MISSING_CHAR);
        const std::string read = text;
        if (gl_STRESS_MODE != 0 && gl_AUTO_STRESS != 0) {
            // The run works on the text before the first "\t$id = "; the rest stays in the pane.
            if (const std::size_t cut = text.find(ID_MARK); cut != std::string::npos)
                text.resize(cut);
            auto worked_on = static_cast<std::int32_t>(text.size());
            // The cleaned text, the stressed text and the check's colouring of them undo
            // together, back to the text as it was typed.
            std::optional<PaneUndoStep> step(std::in_place, hBigReRight);
            if (!stress_preparation(text, S, worked_on)) step.reset();
            const std::string prepared = text;
            stress_passes(text, second);
            if (text != prepared) {
                if (!step) step.emplace(hBigReRight);
                put_back(text, prepared, worked_on);
            }
            stress_mode_check(text, utf16);
        } else if (gl_STRESS_MODE != 0) {
            stress_mode_check(text, utf16);
        } else if (gl_cancel != 0) {
            gl_cancel = 0;
            set_caption(hBigLabelUp, u"");
            call(text, 0, nullptr, nullptr, 1, TAG_SEN);
        } else {
            call(text, 0, utf16, nullptr, 0, TAG_CHECK);
        }
    }

    // The end of the run, whichever way it went.
    if (report_redraw && platform::is_window(report)) report->set_redraw(true);
    if (platform::is_window(hBigReRight)) {
        hBigReRight->set_redraw(true);
        if (saved != platform::Range{0, 0}) {
            hBigReRight->set_selection(saved.start, saved.end);
            hBigReRight->scroll_lines(saved_line - hBigReRight->first_visible_line());
        }
    }
    fg_from_dropped = 0;
    fg_from_clipboard = 0;
    enable(hBigRefresh, true);
    enable(open_big_button(), true);
    // The full check spends the one-shot option; its menu item follows it.
    if (platform::is_window(hBig)) hBig->set_menu_checked(ID_SHOW_ONCE, gl_SHOW_ONCE != 0);
    if (platform::is_window(hBigReRight)) hBigReRight->set_event_mask(mask);
    gl_text_pane_checked = fingerprint_of(hBigReRight);
    bf_GL = std::move(text);
    run_in_progress = false;
}

namespace {
// The menu's copies (modes 0 and 1) let maintainer mode write the ORIG copy each time; the
// interrupted auto-stress run (mode 2) only while its show-once switch is on.
bool new_text_of_pane(int mode) {
    return new_text(mode, nullptr, mode == NEW_TEXT_BOTH ? gl_SHOW_ONCE : 1);
}
}  // namespace

check_path_hooks check_path_standins() {
    return {remove_sfb_tags, remove_sfb_img_suX, new_text_of_pane, restore_text};
}
