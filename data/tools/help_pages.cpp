// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/tools/help_pages.h"

#include "foundation/base/encoding.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"

#include <array>
#include <cstdint>
#include <span>

namespace help_pages {

namespace {

// Row numbers from callers pass through this range check before the table is indexed. A negative
// row, or one at or past bgtypesct, gives null, which the callers turn into an empty result.
const bgtype_rec* paradigm_row(int row) {
    if (row < 0 || row >= bgtypesct) return nullptr;
    return &bgtype_ar[static_cast<std::size_t>(row)];
}

// Widened to UTF-16 so that it compares directly with the pos_ constants; a row with a null label
// is read as having an empty one.
std::u16string pos_of(const bgtype_rec& r) {
    return cp1251_to_utf16(r.pos_label == nullptr ? "" : r.pos_label);
}

bool is_adjective(std::u16string_view pos) {
    return pos == pos_adjW || pos == pos_toponymW || pos == pos_toponymW2;
}

// A negative slot becomes a huge unsigned index and fails the same bounds test as one past the
// end. A null entry and a "?" entry both come back empty, so callers need to test only for that.
std::u16string table_label(std::span<const char16_t* const> table, int slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (i >= table.size() || table[i] == nullptr) return {};
    const std::u16string_view label = table[i];
    return label == u"?" ? std::u16string() : std::u16string(label);
}

// Strips the blank character alone; tabs inside or around the text stay.
std::u16string trimmed(std::u16string_view s) {
    while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
    return std::u16string(s);
}

// The heading of the verb block a slot lies in (vremeW at VREME_SLOTS).
std::u16string verb_heading(int slot) {
    std::u16string heading;
    // No early exit: the last block start not above the slot wins, which relies on VREME_SLOTS
    // being in ascending order. With starts 0, 6 and 12, slot 7 would take the second heading. A
    // slot before the first start leaves the heading empty.
    for (std::size_t k = 0; k < VREME_SLOTS.size(); ++k)
        if (VREME_SLOTS[k] <= slot) heading = trimmed(vremeW[k]);
    return heading;
}

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // The carriage return counts as a separator too, so the last word of a CR LF line comes
        // out without it. The words are views into the line, and the text behind them must outlive
        // them.
        const std::size_t first = line.find_first_not_of(" \t\r", pos);
        if (first == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t\r", first);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(first, end - first));
        pos = end;
    }
    return out;
}

// Empty lines inside the text are kept, which lets read_examples number lines truthfully, but a
// final newline adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// What an empty cell shows: a type without an example has no forms either.
constexpr std::string_view NONE = "–";

struct page_texts {
    std::string_view title;
    std::string_view about;
};

// Plain text, not HTML: page_html escapes both strings as it writes them.
page_texts texts_of(Page page) {
    if (page == Page::verbs)
        return {"Таблица на глаголните типове и спрежения",
                "Всеки глаголен тип (спрежение) на програмата с пример и всичките му форми."};
    return {"Таблица на съществителните и прилагателни типове",
            "Всеки тип на съществителните и прилагателните имена в програмата с пример и "
            "всичките му форми."};
}

}  // namespace

std::optional<Page> page_of_row(int row) {
    const bgtype_rec* r = paradigm_row(row);
    if (r == nullptr) return std::nullopt;
    const std::u16string pos = pos_of(*r);
    if (pos == pos_vW) return Page::verbs;
    if (pos == pos_nmW || pos == pos_nfW || pos == pos_nnW || is_adjective(pos))
        return Page::nouns_adjectives;
    return std::nullopt;
}

std::string slot_name(int row, int slot) {
    const bgtype_rec* r = paradigm_row(row);
    if (r == nullptr) return {};
    const std::u16string pos = pos_of(*r);
    std::u16string label;
    if (pos == pos_nmW) {
        label = table_label(formlabel_nm, slot);
    } else if (pos == pos_nfW) {
        label = table_label(formlabel_nf, slot);
    } else if (pos == pos_nnW) {
        label = table_label(formlabel_nn, slot);
    } else if (is_adjective(pos)) {
        label = table_label(formlabel_adj, slot);
    } else if (pos == pos_vW) {
        label = table_label(formlabel_v, slot);
        // A slot without a label stays nameless instead of showing its block heading alone, since
        // page_html leaves out the parentheses only for an empty name.
        if (!label.empty()) {
            const std::u16string heading = verb_heading(slot);
            // A label that equals its heading is not doubled; otherwise the two are joined as
            // "heading, label".
            if (!heading.empty() && heading != label) label = heading + u", " + label;
        }
    }
    return utf16_to_utf8(label);
}

std::vector<Form> forms_of(std::string_view lemma, int row) {
    std::vector<Form> out;
    const bgtype_rec* r = paradigm_row(row);
    if (r == nullptr || lemma.empty()) return out;
    // GetBgForm works on Windows-1251, so the lemma is converted once here and each form is
    // converted back as it is stored.
    const std::string lemma_cp1251 = utf8_to_cp1251(lemma);
    std::string form;
    for (int slot = 0; slot < r->suff_ct; ++slot) {
        const bgtype_suff_rec& s = r->suffs[slot];
        // Skipped slots still advance the counter, so slot_name below gets the table's own slot
        // number and not the position in the result.
        if (NO_FORM_ENDING == s.ending || s.flag == 2) continue;
        GetBgForm(lemma_cp1251, row, slot, form);
        out.push_back({cp1251_to_utf8(form), slot_name(row, slot)});
    }
    return out;
}

bool fits(std::string_view lemma, int row) {
    const bgtype_rec* r = paradigm_row(row);
    if (r == nullptr || lemma.empty()) return false;
    const int slot = get_first_valid_idsuff(static_cast<std::uint16_t>(row));
    // A slot at or past suff_ct means the row has no ending to build the lemma with, so it fits
    // nothing.
    if (slot >= r->suff_ct) return false;
    const std::string lemma_cp1251 = utf8_to_cp1251(lemma);
    std::string form;
    GetBgForm(lemma_cp1251, row, slot, form);
    // An exact comparison of Windows-1251 bytes: a difference in case alone counts as no fit.
    return form == lemma_cp1251;
}

std::optional<std::map<std::string, std::string>> read_examples(std::string_view text,
                                                                std::string* fault) {
    std::map<std::string, std::string> out;
    int number = 0;
    for (const std::string_view line : lines(text)) {
        // Counted before notes and blank lines are skipped, so a fault names the line as an editor
        // shows it.
        ++number;
        const std::vector<std::string_view> w = words(line);
        // The empty test must come first, as w[0] does not exist on a blank line. Leading blanks
        // before "#" still make a note.
        if (w.empty() || w[0].starts_with('#')) continue;
        // One bad line rejects the whole text, including the examples already read.
        if (w.size() != 2) {
            if (fault != nullptr)
                *fault = "line " + std::to_string(number) + ": not \"type example\"";
            return std::nullopt;
        }
        // emplace does not overwrite, so the first line of a repeated type wins.
        out.emplace(std::string(w[0]), std::string(w[1]));
    }
    return out;
}

std::map<std::string, std::string> first_lemmas(std::string_view lemma_list) {
    std::map<std::string, std::string> out;
    for (const std::string_view line : lines(lemma_list)) {
        const std::vector<std::string_view> w = words(line);
        // Unlike read_examples, a short line is passed over silently, and words after the second
        // are ignored.
        if (w.size() < 2) continue;
        // The lemma comes first on the line but the type is the key. The first lemma of a type
        // stays, as emplace ignores later ones.
        out.emplace(std::string(w[1]), cp1251_to_utf8(w[0]));
    }
    return out;
}

TypeRow type_row(int row, const std::map<std::string, std::string>& examples,
                 const std::map<std::string, std::string>& lemmas) {
    TypeRow out;
    const bgtype_rec* r = paradigm_row(row);
    if (r == nullptr) return out;
    out.name = r->name;
    if (const auto e = examples.find(out.name); e != examples.end())
        out.example = e->second;
    else if (const auto l = lemmas.find(out.name); l != lemmas.end())
        out.example = l->second;
    // With no example found in either map the lemma is empty, and forms_of then returns no forms.
    out.forms = forms_of(out.example, row);
    return out;
}

std::vector<TypeRow> page_rows(Page page, const std::map<std::string, std::string>& examples,
                               const std::map<std::string, std::string>& lemmas) {
    std::vector<TypeRow> out;
    // A row that belongs on no page yields an empty optional, which equals neither Page value, so
    // it drops out here.
    for (int row = 0; row < bgtypesct; ++row)
        if (page_of_row(row) == page) out.push_back(type_row(row, examples, lemmas));
    return out;
}

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A single pass over the input, so the "&" of a reference just written is never escaped again:
    // "a<b&c" becomes "a&lt;b&amp;c". The bytes of Cyrillic letters in UTF-8 are all above ASCII
    // and pass through unchanged.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string page_html(Page page, const std::vector<TypeRow>& rows) {
    const page_texts t = texts_of(page);
    std::string out;
    out += "<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    out += html_escape(t.title);
    out +=
        "</title>\n<style>\n"
        "body { font-family: sans-serif; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { border: 1px solid #999; padding: 0.3em 0.5em; text-align: left; "
        "vertical-align: top; }\n"
        ".slot { color: #666; }\n"
        "</style>\n</head>\n<body>\n<h1>";
    out += html_escape(t.title);
    out += "</h1>\n<p>";
    out += html_escape(t.about);
    out += "</p>\n<table>\n<tr><th>Тип</th><th>Пример</th><th>Форми</th></tr>\n";
    for (const TypeRow& row : rows) {
        out += "<tr><td>" + html_escape(row.name) + "</td><td>" +
               (row.example.empty() ? std::string(NONE) : html_escape(row.example)) + "</td><td>";
        // Tested apart from the example, because a row can have an example and still make no form.
        if (row.forms.empty()) out += NONE;
        bool first = true;
        for (const Form& f : row.forms) {
            if (!first) out += ", ";
            first = false;
            out += html_escape(f.text);
            if (!f.slot.empty())
                out += " <span class=\"slot\">(" + html_escape(f.slot) + ")</span>";
        }
        out += "</td></tr>\n";
    }
    out += "</table>\n</body>\n</html>\n";
    return out;
}

}  // namespace help_pages
