// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_study.cpp: gathering the review files of one word's stress contexts.
#include "stress/context/conc_study.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/output_names.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "platform/backend.h"
#include "stress/context/conc_stat.h"
#include "stress/context/concat_no.h"
#include "stress/context/preferred_stress.h"
#include "stress/context/type_codes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::string_view setting(int option) { return OPCOMMON[static_cast<std::size_t>(option)].str; }

void tell(std::string_view cp_text) { oops_box(nullptr, cp1251_to_utf16(cp_text)); }

// The pattern must take two strings and an integer, in this order: folder, reason, error number. A
// longer text is cut to the buffer.
void tell_folder_error(const char* pattern, const fs::path& folder, const std::error_code& e) {
    char line[1024];
    std::snprintf(line, sizeof line, pattern, utf16_to_cp1251(folder.u16string()).c_str(),
                  e.message().c_str(), e.value());
    tell(line);
}

// The name made safe as one file name; empty when nothing safe is left.
std::string safe_name(std::string_view name) {
    std::string safe(name);
    fix_file_name3(safe);
    // Unlike conc_safe_name, which puts "^" in place of such names, this gives an empty string,
    // and study_conc_word then stops with a message.
    if (safe == "." || safe == "..") safe.clear();
    return safe;
}

std::string plain(std::string_view word, std::size_t cut) {
    std::string out(word);
    // The marks go before the cut, so they do not use up any of the allowed length.
    std::erase_if(out, [](char c) { return c == '`' || c == '\''; });
    if (out.size() > cut) out.resize(cut);
    return out;
}

bool begins_with_nocase(std::string_view text, std::string_view prefix) {
    // Only the beginning is compared, so the key "1a_b" also takes a file named "1a_b_c v.txt".
    // The size test keeps a name shorter than the key from matching.
    return text.size() >= prefix.size() && equal_nocase(text.substr(0, prefix.size()), prefix);
}

// Copies the files of the study folder that a key names into the search folder; the number
// copied, or -1 after a box when a folder cannot be read or made.
int gather(const fs::path& study, const fs::path& search, std::span<const std::string> keys) {
    std::error_code e;
    fs::directory_iterator it(study, e);
    if (e) {
        tell_folder_error("\nCannot open folder %s, reason: %s, (errno = %d)\n", study, e);
        return -1;
    }
    int copied = 0;
    // The increment with an error_code does not throw; on an error it turns the iterator into the
    // end one, which ends the loop and leaves e set for the test after it.
    for (; it != fs::directory_iterator(); it.increment(e)) {
        if (!it->is_regular_file(e)) continue;
        const std::string name = utf16_to_cp1251(it->path().filename().u16string());
        bool wanted = false;
        for (const std::string& key : keys) wanted = wanted || begins_with_nocase(name, key);
        if (!wanted) continue;
        // The search folder is made only when the first wanted file turns up, so a study without
        // matches leaves no empty folder. The comma makes the condition test e, not the result of
        // create_directories, which is false for a folder already there.
        if (copied == 0 && (fs::create_directories(search, e), e)) {
            tell_folder_error("\nCannot open folder %s, reason: %s, (errno = %d)\n", search, e);
            return -1;
        }
        // Overwriting lets the same word be studied again. A file that cannot be copied is just
        // not counted, and the loop goes on.
        if (fs::copy_file(it->path(), search / it->path().filename(),
                          fs::copy_options::overwrite_existing, e))
            ++copied;
    }
    // Tells of a failure of the listing only: each increment sets e anew, so an error from a
    // single file does not last until here.
    if (e) {
        tell_folder_error("\nCannot read folder %s, reason: %s, (errno = %d)\n", study, e);
        return -1;
    }
    return copied;
}

void show_folder(const fs::path& folder) {
    const std::u16string path = folder.u16string();
    const std::string_view manager = setting(OPTC_FILE_MANAGER);
    bool opened = false;
    // Without a file manager in the settings the folder is handed to the platform to open as a
    // document.
    if (manager.empty()) {
        opened = platform::open_document(path);
    } else {
        platform::ProcessRequest request;
        request.program = cp1251_to_utf16(manager);
        request.arguments = {path};
        opened = platform::start_process(request).started;
    }
    if (!opened) tell("Failed to open " + utf16_to_cp1251(path));
}

}  // namespace

std::string conc_study_folder_name(std::string_view word) {
    std::string types, preferred, extra;
    get_types_string(word, types);
    get_preferred_stress(word, preferred);
    get_types_string_EXTRA(word, extra);
    std::string name = types;
    // Types "T", preferred "P", word "W" and extra "E" give "T P WE": there is no blank before the
    // extra part. The word keeps its stress marks here.
    name.append(" ").append(preferred).append(" ").append(word).append(extra);
    return safe_name(name);
}

std::vector<std::string> conc_study_keys(std::span<const std::string> words, int position) {
    std::vector<std::string> keys;
    const auto n = static_cast<int>(words.size());
    // Positions count from 1. One outside the words gives no keys, which also keeps the index p -
    // 1 below in range.
    if (position < 1 || position > n) return keys;
    auto word = [&](int p) {
        const std::string& w = words[static_cast<std::size_t>(p - 1)];
        // The target word has a cut length of its own, CONC_NO_TARGET_CUT; its neighbours share
        // CONC_NO_WORD_CUT.
        return plain(w, p == position ? CONC_NO_TARGET_CUT : CONC_NO_WORD_CUT);
    };
    const int m = position;
    // The leading digit is the place of the target within the key. For the words a b c d and
    // position 2 the keys are "2a_b_c", "1b_c_d", "2a_b" and "1b_c"; this line adds nothing there,
    // as two words before the target are needed. A single word gives no keys at all.
    if (m >= 3) keys.push_back("3" + word(m - 2) + "_" + word(m - 1) + "_" + word(m));
    if (m >= 2 && m < n) keys.push_back("2" + word(m - 1) + "_" + word(m) + "_" + word(m + 1));
    if (m + 2 <= n) keys.push_back("1" + word(m) + "_" + word(m + 1) + "_" + word(m + 2));
    if (m >= 2) keys.push_back("2" + word(m - 1) + "_" + word(m));
    if (m < n) keys.push_back("1" + word(m) + "_" + word(m + 1));
    return keys;
}

void study_conc_word(std::span<const std::string> words, int position, const conc_windows& w) {
    if (position < 1 || position > static_cast<int>(words.size())) return;
    const std::string& word = words[static_cast<std::size_t>(position - 1)];
    // Toggle and label are cleared before the checks that follow, so the study mode is off again
    // even when one of them stops the work.
    gl_cancel = 0;
    if (platform::is_window(w.label_up)) w.label_up->set_caption(u"");
    // The empty test must come first, since front() needs at least one character.
    if (word.empty() || !is_member(ascii_cyrillic, word.front())) {
        tell("No cyrillic |" + word + "|\r\n");
        return;
    }
    // Comes before the settings are checked, so the counts and the listing appear even when the
    // study folders are not set up.
    print_stress_concat_stat(word, &w.info, nullptr, w.status);
    const std::string_view root = setting(OPTC_STRESS_STUDY_ROOT);
    const std::string_view search_root = setting(OPTC_STRESS_STUDY_SEARCH);
    if (root.empty() || search_root.empty()) {
        oops_box(nullptr,
                 u"The stress study is not set up: give STRESS_STUDY_ROOT and STRESS_STUDY_SEARCH "
                 u"in settings_common.txt.");
        return;
    }
    const std::string study_name = conc_study_folder_name(word);
    // Made from the word without marks, so differently stressed forms of one spelling share a
    // search folder, while the study folder is named from the word as given.
    const std::string search_name = safe_name(plain(word, CONC_NO_WORD_CUT));
    // An empty name joined to a root would point at the root itself, and the files would be read
    // from or copied into it.
    if (study_name.empty() || search_name.empty()) {
        tell("Failed to open " + word);
        return;
    }
    const fs::path study = fs_path(root) / fs_path(study_name);
    const fs::path search = fs_path(search_root) / fs_path(search_name);
    const std::vector<std::string> keys = conc_study_keys(words, position);
    const int copied = gather(study, search, keys);
    // gather has already shown its own box.
    if (copied < 0) return;
    // When nothing was copied the search folder may not exist, so the whole study folder is opened
    // instead.
    show_folder(copied > 0 ? search : study);
}
