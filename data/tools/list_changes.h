// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/list_changes.h: what a rebuilt word list gained and lost against the list it
// replaces, and the entry count the data report gives for it, told in a few lines of the build's
// output so that no form goes away unnoticed.
#pragma once
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tool {

// The forms a list changed by, each as the list spells it, sorted by the form in small letters.
struct ListChanges {
    std::vector<std::string> gained;
    std::vector<std::string> lost;
};

// The forms of a list file ("form" or "form value" a line, Windows-1251), each with its form in
// small letters first, sorted by that and without repeats: the checker looks words up without
// regard to case.
inline std::vector<std::pair<std::string, std::string>> lowered_forms(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> forms;
    for (const Line& line : split_lines(text)) {
        const std::string_view form = std::string_view(line.text).substr(0, line.text.find(' '));
        if (!form.empty()) forms.emplace_back(lowered(form), std::string(form));
    }
    std::stable_sort(forms.begin(), forms.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    forms.erase(std::unique(forms.begin(), forms.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                forms.end());
    return forms;
}

// The forms of `after` that `before` lacks (gained) and those of `before` that `after` lacks
// (lost), without regard to case: a form only spelt otherwise is neither.
inline ListChanges list_changes(std::string_view before, std::string_view after) {
    const auto old_forms = lowered_forms(before);
    const auto new_forms = lowered_forms(after);
    const auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::vector<std::pair<std::string, std::string>> gained;
    std::vector<std::pair<std::string, std::string>> lost;
    std::set_difference(new_forms.begin(), new_forms.end(), old_forms.begin(), old_forms.end(),
                        std::back_inserter(gained), by_key);
    std::set_difference(old_forms.begin(), old_forms.end(), new_forms.begin(), new_forms.end(),
                        std::back_inserter(lost), by_key);
    ListChanges changes;
    for (auto& [key, form] : gained) changes.gained.push_back(std::move(form));
    for (auto& [key, form] : lost) changes.lost.push_back(std::move(form));
    return changes;
}

inline constexpr std::string_view MAIN_LIST_COUNT_MARK = ", the entries of the main word list";

// The entry count of the main word list as the data report gives it: the number just before
// ", the entries of the main word list" on its "Lemma lines:" line. Nothing when no such line
// gives one.
inline std::optional<long long> reported_entry_count(std::string_view report) {
    for (const Line& line : split_lines(report)) {
        const std::string_view text = line.text;
        if (!text.starts_with("Lemma lines:")) continue;
        const std::size_t mark = text.find(MAIN_LIST_COUNT_MARK);
        if (mark == std::string_view::npos) continue;
        std::size_t first = mark;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1])) != 0) --first;
        long long count = 0;
        const auto [end, error] = std::from_chars(text.data() + first, text.data() + mark, count);
        if (first == mark || error != std::errc() || end != text.data() + mark) continue;
        return count;
    }
    return std::nullopt;
}

// How many forms of each kind the build tells by name: enough to see what a rule took away, few
// enough to keep the build's output short.
inline constexpr std::size_t LIST_CHANGES_SHOWN = 40;

// "  <what> (<n>): form, form, … and <m> more" in UTF-8, the first LIST_CHANGES_SHOWN forms named.
inline std::string change_line(std::string_view what, const std::vector<std::string>& forms) {
    std::string line = "  " + std::string(what) + " (" + std::to_string(forms.size()) + "):";
    const std::size_t shown = std::min(forms.size(), LIST_CHANGES_SHOWN);
    for (std::size_t i = 0; i < shown; ++i)
        line += (i == 0 ? " " : ", ") + cp1251_to_utf8(forms[i]);
    if (forms.size() > shown) line += " and " + std::to_string(forms.size() - shown) + " more";
    return line + '\n';
}

// What the build says of a rebuilt list (UTF-8 lines, nothing when nothing changed): the forms
// gained and lost against the list built before it, when there was one, and the report's entry
// count beside the new one when they differ. `report` is the text of the data report, or nothing
// when it could not be read; `report_name` names it.
inline std::string list_change_note(std::string_view list_name,
                                    const std::optional<std::string>& previous,
                                    std::string_view current, long long entries,
                                    const std::optional<std::string>& report,
                                    std::string_view report_name) {
    std::string note;
    const std::string name(list_name);
    if (previous) {
        const ListChanges changes = list_changes(*previous, current);
        if (!changes.gained.empty() || !changes.lost.empty()) {
            note += name + ": " + std::to_string(changes.gained.size()) + " forms gained and " +
                    std::to_string(changes.lost.size()) + " lost against the list built before\n";
            if (!changes.gained.empty()) note += change_line("gained", changes.gained);
            if (!changes.lost.empty()) note += change_line("lost", changes.lost);
        }
    }
    const std::string report_file(report_name);
    if (!report) {
        note += name + ": cannot read " + report_file + ", so its entry count is not compared\n";
    } else if (const std::optional<long long> reported = reported_entry_count(*report); !reported) {
        note += name + ": no \"Lemma lines:\" line of " + report_file +
                " gives the main list's entry count, so it is not compared\n";
    } else if (*reported != entries) {
        note += name + ": " + std::to_string(entries) + " entries; " + report_file + " gives " +
                std::to_string(*reported) + "\n";
    }
    return note;
}

}  // namespace tool
