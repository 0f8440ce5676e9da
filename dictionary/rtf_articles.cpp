// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/rtf_articles.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "corpus/sets/membership.h"
#include "corpus/sets/summaries.h"
#include "dictionary/stems.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/files/article_index.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

namespace fs = std::filesystem;

namespace {

fs::path rtf_data_path(std::string_view folder) { return fs_pathw(dir_alt) / fs_path(folder); }

bool rtf_folder_exists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

void rtf_missing_folder_box(std::string_view folder) {
    oops_box(hMain, u"Папката \"" + cp1251_to_utf16(folder) + u"\" липсва!");
}

bool rtf_list_loaded(int list) { return descriptor(list).count != 0; }

std::optional<std::string> rtf_read_whole(const fs::path& file) {
    FilePtr f(std::fopen(file.c_str(), "rb"));
    if (f == nullptr) return std::nullopt;
    std::string bytes;
    char chunk[STREAM_CHUNK];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.append(chunk, n);
    return bytes;
}

bool rtf_append_line(const fs::path& file, std::string_view line) {
    FilePtr f(std::fopen(file.c_str(), "ab"));
    if (f == nullptr) return false;
    std::fwrite(line.data(), 1, line.size(), f.get());
    std::fwrite("\r\n", 1, 2, f.get());
    return true;
}

bool rtf_device_name(std::string_view name) {
    for (const std::string_view d : {"con", "prn", "aux", "nul"})
        if (equal_nocase(name, d)) return true;
    return false;
}

// A ready-made article is read by the word's own name, so a word that could lead out of its
// folder is never made into one.
bool rtf_safe_article_name(std::string_view word) {
    if (word.find("..") != std::string_view::npos) return false;
    for (const char c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

void rtf_blanks_for_unsafe(std::string& name) {
    for (char& c : name)
        if (!is_member(ascii_filename, c)) c = ' ';
}

std::string rtf_file_name(std::string_view base) { return cut_copy(base, RTF_NAME_MAX) + ".rtf"; }

bool rtf_parent_alive(const platform::Pane* pane) {
    return platform::is_window(pane) &&
           (pane->parent() == nullptr || platform::is_window(pane->parent()));
}

void rtf_stream_into(platform::Pane* pane, std::string_view rtf) {
    if (rtf_parent_alive(pane)) StreamRtfStringIntoRichEdit(rtf, pane);
}

// An article for a pane of the machine-translation window brings that window to the front,
// without taking the focus, and goes into its own pane with the caret at the start.
void rtf_stream_bg(platform::Pane* pane, std::string_view rtf, bool with_empty_line) {
    const bool machine =
        pane != nullptr && platform::is_window(hMachine) && pane->parent() == hMachine;
    platform::Pane* target = pane;
    if (machine) {
        hMachine->set_visible(true);
        hMachine->raise();
        target = hMachineRe;
    }
    if (!rtf_parent_alive(target)) return;
    StreamRtfStringIntoRichEdit(rtf, target);
    if (with_empty_line) KivShowMessage(target, "", 1);
    if (with_empty_line || machine) move_carret_to_the_start(target);
}

bool rtf_open_big(FilePtr& file, std::int8_t& opened, std::string_view folder) {
    file.reset(std::fopen((rtf_data_path(folder) / fs_path(RTF_BIG_FILE)).c_str(), "rb"));
    opened = file != nullptr ? 1 : 0;
    return file != nullptr;
}

void rtf_open_set(int setting, int list, FilePtr& file, std::int8_t& opened,
                  std::string_view folder) {
    if (option_value(setting) == 0 || !rtf_list_loaded(list) || opened != 0) return;
    if (!rtf_folder_exists(rtf_data_path(folder))) {
        rtf_missing_folder_box(folder);
        return;
    }
    rtf_open_big(file, opened, folder);
}

// Cuts the article of the index value out of the big file into the copy; false when the value
// names no place.
bool rtf_copy_article(std::FILE* big, std::FILE* copy, std::string_view headword,
                      std::string_view value) {
    const std::optional<article_place> place = unmask_article_place(headword, value);
    if (!place) return false;
    if (fseeko(big, 0, SEEK_END) != 0) return true;
    const off_t size = ftello(big);
    if (size < 0 || place->offset >= static_cast<std::uint64_t>(size)) return true;
    if (fseeko(big, static_cast<off_t>(place->offset), SEEK_SET) != 0) return true;
    std::uint64_t left =
        std::min<std::uint64_t>(place->length, static_cast<std::uint64_t>(size) - place->offset);
    char chunk[STREAM_CHUNK];
    while (left > 0) {
        const std::size_t n = std::fread(
            chunk, 1, static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof chunk)), big);
        if (n == 0) break;
        std::fwrite(chunk, 1, n, copy);
        left -= n;
    }
    return true;
}

// Cuts the entry's article out of the big file into a new copy and reads it back; none when the
// copy cannot be created or the entry names no place (the copy then stays empty).
std::optional<std::string> rtf_cut_out(std::FILE* big, const fs::path& copy_path,
                                       const arl_rec* entry) {
    {
        FilePtr copy(std::fopen(copy_path.c_str(), "wb"));
        if (copy == nullptr) return std::nullopt;
        if (entry == nullptr || entry->value == nullptr ||
            !rtf_copy_article(big, copy.get(), entry->key, entry->value))
            return std::nullopt;
    }
    return rtf_read_whole(copy_path);
}

// Where the English article of a word lies: the headword of the index entry, and whether the
// word reached it through a variant.
struct rtf_english_hit {
    const arl_rec* entry = nullptr;
    bool through_variant = false;
};

bool rtf_ends_nocase(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() &&
           equal_nocase(word.substr(word.size() - ending.size()), ending);
}

// "happi" becomes "happy" unless the dictionary knows it as it is.
void rtf_i_to_y(std::string& variant) {
    if (!variant.empty() && variant.back() == 'i' && !list_holds(LIST_B_EN_BG, variant))
        variant.back() = 'y';
}

std::optional<std::string> rtf_english_variant(std::string_view word) {
    const std::size_t apostrophe = word.rfind('\'');
    if (apostrophe != std::string_view::npos && apostrophe > 0) {
        const std::string_view ending = word.substr(apostrophe + 1);
        for (const std::string_view e : {"s", "d", "ll", "ve", "re"})
            if (equal_nocase(ending, e)) return std::string(word.substr(0, apostrophe));
        return std::nullopt;
    }
    if (word.size() > 5 && rtf_ends_nocase(word, "ly")) {
        std::string v(word.substr(0, word.size() - 2));
        rtf_i_to_y(v);
        return v;
    }
    if (word.size() > 6 && word.ends_with("ness")) {
        std::string v(word.substr(0, word.size() - 4));
        rtf_i_to_y(v);
        return v;
    }
    return std::nullopt;
}

rtf_english_hit rtf_find_english(std::string_view word) {
    if (const arl_rec* r = find_listed(LIST_B_ENGLISH_RTF, word)) return {r, false};
    if (gl_TEST_SEARCH_IN_BULK_LEMMA == 0) return {};
    if (const std::optional<std::string> v = rtf_english_variant(word))
        return {find_listed(LIST_B_ENGLISH_RTF, *v), true};
    const std::optional<std::string_view> definition = list_entry_value(LIST_B_EN_BG, word);
    if (!definition || definition->empty()) return {};
    std::string base;
    GetStem(*definition, base);
    if (base.empty()) return {};
    return {find_listed(LIST_B_ENGLISH_RTF, base), true};
}

std::string rtf_format_label(std::string_view w, std::string_view h, bool variant,
                             std::string_view s, bool s_of_headword) {
    const std::string W(w), H(h), S(s);
    if (gl_AUDIO_OGG_NO_BG != 0) return variant ? W + " (" + H + ")" : W;
    const arl_rec* hard = is_in_hard(w);
    const bool in_hard3 = is_in_hard3(w) != nullptr;
    if (hard != nullptr) {
        const std::string V = hard->value != nullptr ? std::string(hard->value) : "";
        const std::string head = variant ? W + " (" + H + ") " + V : W + " " + V;
        if (gl_AUDIO_OGG_WITHOUT_H != 0) return head;
        return head + (in_hard3 ? " (Hh)" : " (H)");
    }
    if (in_hard3) {
        if (variant) {
            if (s_of_headword) return W + " (h) - (" + H + "  " + S + ")";
            return S.empty() ? W + " (h) (" + H + ") --" : W + " (h) (" + H + ") " + S;
        }
        return S.empty() ? W + " (h) -" : W + " (h) " + S;
    }
    if (variant) {
        if (s_of_headword) return W + " - (" + H + "  " + S + ")";
        return S.empty() ? W + " (" + H + ") --" : W + " (" + H + ") " + S;
    }
    return S.empty() ? W + " -" : W + " " + S;
}

std::string rtf_article_label(std::string_view word, const rtf_english_hit& hit) {
    const std::string_view headword = hit.entry != nullptr ? hit.entry->key : std::string_view();
    const bool no_tags = gl_AUDIO_OGG_CLEAN != 0;
    std::string s;
    concatenate_c_words(word, s, no_tags, false, false);
    bool s_of_headword = false;
    if (s.empty() && hit.through_variant && hit.entry != nullptr) {
        concatenate_c_words(headword, s, no_tags, false, false);
        s_of_headword = !s.empty();
    }
    std::string text =
        cut_copy(rtf_format_label(word, headword, hit.through_variant && hit.entry != nullptr, s,
                                  s_of_headword),
                 RTF_LABEL_TEXT_MAX);
    std::string label;
    if (gl_AUDIO_OGG_INDEX != 0) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "%06u", gl_rtf_index);
        label = cut_copy(std::string(counter) + "  " + text, RTF_NAME_MAX);
        if ((gl_rtf_index + 1) % RTF_PUMP_EVERY == 0) unfreeze2();
    } else {
        label = cut_copy(text, RTF_NAME_MAX);
    }
    if (gl_AUDIO_OGG_INDEX_END != 0 && gl_rtf_index % 10 == 0) {
        label += " " + std::to_string(gl_rtf_index);
        if (const auto* r = find_in_list(m_glob[LIST_WL_ENGLISH], word);
            r != nullptr && r->value != nullptr)
            label.append(" ").append(r->value);
    }
    ++gl_rtf_index;
    rtf_blanks_for_unsafe(label);
    return label;
}

int rtf_missing_english(std::string_view word, const std::string& label) {
    if (word.size() > RTF_MISSING_LINE_MAX || rtf_device_name(word)) return 0;
    const fs::path folder = rtf_data_path(RTF_COPY_FOLDER);
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string line = cut_copy("_ " + label, RTF_MISSING_LINE_MAX);
    if (rtf_append_line(folder / fs_path(RTF_LOG_FILE), line) && gl_AUDIO_TEXT_ONLY == 0)
        FilePtr marker(std::fopen((folder / fs_path(line)).c_str(), "wb"));
    return 0;
}

int rtf_found_english(platform::Pane* pane, const arl_rec& entry, const std::string& label) {
    const fs::path folder = rtf_data_path(RTF_COPY_FOLDER);
    std::error_code error;
    fs::create_directories(folder, error);
    rtf_append_line(folder / fs_path(RTF_LOG_FILE), label);
    if (!rtf_folder_exists(rtf_data_path(RTF_BIG_FOLDER))) {
        rtf_missing_folder_box(RTF_BIG_FOLDER);
        return 0;
    }
    if ((gl_rtf_opened == 0 || gl_rtf_fl == nullptr) &&
        !rtf_open_big(gl_rtf_fl, gl_rtf_opened, RTF_BIG_FOLDER))
        return 0;
    const std::optional<std::string> article =
        rtf_cut_out(gl_rtf_fl.get(), folder / fs_path(rtf_file_name(label)), &entry);
    if (!article) return 0;
    rtf_stream_into(pane, *article);
    return 1;
}

void rtf_save_named(const fs::path& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes) {
    std::string file(name);
    for (char& c : file)
        if (!is_member(ascii_filename, c)) c = '_';
    if (rtf_device_name(file)) file += "_";
    file.append(extension);
    FilePtr f(std::fopen((folder / fs_path(file)).c_str(), "wb"));
    if (f != nullptr) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
}

}  // namespace

void open_rtf_now() {
    rtf_open_set(OPT_LOAD_ENGLISH_RTF, LIST_B_ENGLISH_RTF, gl_rtf_fl, gl_rtf_opened,
                 RTF_BIG_FOLDER);
}

void open_bg_rtf_now() {
    rtf_open_set(OPT_LOAD_BULGARIAN_RTF, LIST_B_BULGARIAN_RTF, gl_bg_rtf_fl, gl_bg_rtf_opened,
                 RTF_BG_BIG_FOLDER);
}

void empty_rtf_folder_now() {
    if (!rtf_list_loaded(LIST_B_ENGLISH_RTF) && !rtf_list_loaded(LIST_B_BULGARIAN_RTF)) return;
    std::error_code error;
    for (const fs::directory_entry& e :
         fs::directory_iterator(rtf_data_path(RTF_COPY_FOLDER), error)) {
        std::error_code ignored;
        if (e.is_regular_file(ignored)) fs::remove(e.path(), ignored);
    }
}

int rtf_word(platform::Pane* pane, std::string_view word) {
    if (word.empty() || option_value(OPT_LOAD_ENGLISH_RTF) == 0 ||
        !rtf_list_loaded(LIST_B_ENGLISH_RTF) || !is_member(ascii_latin, word.front()))
        return 0;
    const fs::path ready = rtf_data_path(RTF_NEW_FOLDER);
    if (!rtf_folder_exists(ready)) {
        rtf_missing_folder_box(RTF_NEW_FOLDER);
        return 0;
    }
    if (rtf_safe_article_name(word)) {
        if (const std::optional<std::string> article =
                rtf_read_whole(ready / fs_path(rtf_file_name(word)))) {
            rtf_stream_into(pane, *article);
            return 1;
        }
    }
    const rtf_english_hit hit = rtf_find_english(word);
    if (hit.entry == nullptr && gl_TEST_SEARCH_IN_BULK_LEMMA == 0) return 0;
    const std::string label = rtf_article_label(word, hit);
    if (hit.entry == nullptr) return rtf_missing_english(word, label);
    return rtf_found_english(pane, *hit.entry, label);
}

int rtf_bg_word(platform::Pane* pane, std::string_view word) {
    if (word.empty() || option_value(OPT_LOAD_BULGARIAN_RTF) == 0 ||
        !rtf_list_loaded(LIST_B_BULGARIAN_RTF) || is_member(ascii_latin, word.front()))
        return 0;
    std::string name = rtf_file_name(word);
    const fs::path ready = rtf_data_path(RTF_BG_NEW_FOLDER);
    if (!rtf_folder_exists(ready)) {
        if (maintainer_mode()) rtf_missing_folder_box(RTF_BG_NEW_FOLDER);
    } else if (rtf_safe_article_name(word)) {
        if (const std::optional<std::string> article = rtf_read_whole(ready / fs_path(name))) {
            rtf_stream_bg(pane, *article, false);
            return 1;
        }
    }
    rtf_blanks_for_unsafe(name);
    if (!rtf_folder_exists(rtf_data_path(RTF_BG_BIG_FOLDER))) {
        rtf_missing_folder_box(RTF_BG_BIG_FOLDER);
        return 0;
    }
    if ((gl_bg_rtf_opened == 0 || gl_bg_rtf_fl == nullptr) &&
        !rtf_open_big(gl_bg_rtf_fl, gl_bg_rtf_opened, RTF_BG_BIG_FOLDER))
        return 0;
    const fs::path folder = rtf_data_path(RTF_COPY_FOLDER);
    std::error_code error;
    fs::create_directories(folder, error);
    const std::optional<std::string> article = rtf_cut_out(
        gl_bg_rtf_fl.get(), folder / fs_path(name), find_listed(LIST_B_BULGARIAN_RTF, word));
    if (!article) return 0;
    rtf_stream_bg(pane, *article, true);
    return 1;
}

void save_rtf(std::string_view name, platform::Pane* pane) {
    if (!platform::is_window(pane)) return;
    rtf_save_named(fs::path(), name, ".rtf", StreamRichEditInfoString(pane));
}

void save_txt(std::string_view name, std::string_view text) {
    const fs::path folder = fs::path(fs_path(RTF_TXT_FOLDER));
    std::error_code error;
    fs::create_directories(folder, error);
    rtf_save_named(folder, name, ".txt", text);
}

void close_rtf_files() {
    gl_rtf_fl.reset();
    gl_bg_rtf_fl.reset();
    gl_rtf_opened = 0;
    gl_bg_rtf_opened = 0;
}
