// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_stat.cpp: the statistics of one word's context stress entries and the batch
// study of the two- and three-word table.
#include "stress/context/conc_stat.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_context.h"
#include "foundation/text/tokens.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/conc_review.h"
#include "stress/context/concat_no.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/movable_stress.h"

#include <cstdio>
#include <span>

namespace {

std::span<const arl_rec> records(int list) {
    return list_records(b_glob[static_cast<std::size_t>(list)]);
}

// One table's listing into one pane: emptied and frozen at the first entry, thawed at the end.
class listing {
public:
    // The pane is not touched yet, so a listing that gets no entry leaves the old text standing.
    explicit listing(platform::Pane* pane) : pane_(pane) {}
    listing(const listing&) = delete;
    listing& operator=(const listing&) = delete;
    // Thaws only what add froze. The caret is moved first, while the pane is still frozen, so the
    // user sees just the finished list.
    ~listing() {
        if (!started_) return;
        move_carret_to_the_start(pane_);
        pane_->set_redraw(true);
    }

    void add(const arl_rec& entry, std::uint32_t colour) {
        if (!platform::is_window(pane_)) return;
        if (!started_) {
            started_ = true;
            pane_->set_redraw(false);
            ACPtoREdefKill(pane_, {});
        }
        const std::string_view key = entry.key;
        std::string line(key);
        line += ' ';
        if (entry.value != nullptr) line += entry.value;
        // The offset must be read before the line is appended, as it marks where the line begins.
        // With start 10 and the key "a_b" the colour covers 10 to 13; the text is in a one-byte
        // code page, so bytes count as characters.
        const std::int32_t start = GetReEndOffset(pane_);
        KivShowMessage(pane_, line, 1);
        ColorRangeOnNoHide(pane_, start, start + static_cast<std::int32_t>(key.size()),
                           platform::FORMAT_COLOUR | platform::FORMAT_BOLD, colour, 0);
    }

private:
    platform::Pane* pane_;
    bool started_ = false;
};

// For b_str_concat c = d + e, and h1, h2 and m stay 0. For b_str_concat_NO c = d + e + m, as an
// entry without a form is neither equal nor different.
struct counts {
    int c = 0, d = 0, e = 0, a = 0, h1 = 0, h2 = 0, m = 0;
};

// The preferred stress of the word, found at the first entry that needs it.
class preferred_of {
public:
    // Keeps only a view of the word, so the caller's text must outlive this object.
    explicit preferred_of(std::string_view word) : word_(word) {}
    const std::string& get() {
        // A separate flag, not an empty form_, marks the search as done, so a word for which
        // nothing is found is not looked up again at every entry.
        if (!found_) get_preferred_stress(word_, form_), found_ = true;
        return form_;
    }
    bool equals(std::string_view form) { return equal_nocase(form, get()); }

private:
    std::string_view word_;
    std::string form_;
    bool found_ = false;
};

// The caller lends the buffer `indexed`, which is reused from entry to entry; its content is
// overwritten at each call.
bool targets(const arl_rec& entry, std::string_view word, std::string& indexed) {
    get_indexed_word(entry.key, indexed);
    return equal_nocase(indexed, word);
}

}  // namespace

int print_stress_concat_stat(std::string_view word, const conc_stat_panes* list, std::string* out,
                             platform::Window* status) {
    // Done before the early return, so the caller never reads an older summary from *out.
    if (out != nullptr) out->clear();
    if (records(LIST_B_STR_CONCAT).empty() && records(LIST_B_STR_CONCAT_NO).empty()) return 0;
    const bool listed = list != nullptr && platform::is_window(list->info);
    preferred_of preferred(word);
    std::string indexed;

    counts main;
    {
        // The enclosing block ends the listing, and so thaws the top pane, before the second table
        // is read.
        listing top(listed ? list->top : nullptr);
        for (const arl_rec& r : records(LIST_B_STR_CONCAT)) {
            // An empty value passes this test, since its first byte is the terminating zero.
            if (r.value == nullptr || (r.value[0] >= '0' && r.value[0] <= '9')) continue;
            if (!targets(r, word, indexed)) continue;
            ++main.c;
            std::string_view form = r.value;
            const bool risky = form.starts_with('@');
            // The mark must go before the comparison: "@form" adds one to a, and "form" is what is
            // compared with the preferred stress.
            if (risky) form.remove_prefix(1), ++main.a;
            const bool same = preferred.equals(form);
            ++(same ? main.e : main.d);
            if (listed)
                top.add(r, risky ? (same ? CONC_STAT_RISK_PREFERRED : CONC_STAT_RISK_OTHER)
                                 : (same ? CONC_STAT_PREFERRED : CONC_STAT_OTHER));
        }
    }
    counts no;
    {
        listing bottom(listed ? list->bottom : nullptr);
        for (const arl_rec& r : records(LIST_B_STR_CONCAT_NO)) {
            if (!targets(r, word, indexed)) continue;
            ++no.c;
            const std::string_view value = r.value == nullptr ? std::string_view() : r.value;
            std::string_view form = value;
            // The double flags are tested before the single ones; otherwise "@@form" would lose
            // one "@" and be compared as "@form". One kind of flag is counted per entry.
            if (form.starts_with("@@"))
                form.remove_prefix(2), ++no.a;
            else if (form.starts_with('@'))
                form.remove_prefix(1), ++no.a;
            else if (form.starts_with("##"))
                form.remove_prefix(2), ++no.h2;
            else if (form.starts_with('#'))
                form.remove_prefix(1), ++no.h1;
            // Stays false for an entry without a form. The value "##", for instance, adds one to
            // h2 and one to m and is listed in a colour of the not preferred kind.
            bool same = false;
            if (form.empty())
                ++no.m;
            else
                ++((same = preferred.equals(form)) ? no.e : no.d);
            // "@x" and "##x" count as flagged for the colour, "#x" does not, although it is
            // counted in h1.
            const bool flagged = value.starts_with('@') || (value.size() > 1 && value[1] == '#');
            if (listed)
                bottom.add(r, flagged ? (same ? CONC_STAT_RISK_PREFERRED : CONC_STAT_NO_FLAG_OTHER)
                                      : (same ? CONC_STAT_PREFERRED : CONC_STAT_OTHER));
        }
    }

    // Usually found already by the loops; when no matching entry had a form to compare, this is
    // the first lookup. Without a match none is made.
    const std::string p = main.c + no.c > 0 ? preferred.get() : std::string();
    char line[512];
    // Three entries of b_str_concat_NO, two of them preferred and one marked "@", and two
    // preferred ones of b_str_concat give "P 3 1/2 @1 #0 ##0 (conc_NO) - - - 2 0/2 @0 (conc)".
    if (no.m == 0)
        std::snprintf(line, sizeof line,
                      "%s %d %d/%d @%d #%d ##%d (conc_NO) - - - %d %d/%d @%d (conc)", p.c_str(),
                      no.c, no.d, no.e, no.a, no.h1, no.h2, main.c, main.d, main.e, main.a);
    else
        std::snprintf(line, sizeof line,
                      "%s %d %d/%d @%d #%d ##%d MISSING:%d (conc_NO) - - - %d %d/%d @%d (conc)",
                      p.c_str(), no.c, no.d, no.e, no.a, no.h1, no.h2, no.m, main.c, main.d, main.e,
                      main.a);
    const std::string_view summary = std::string_view(line).substr(0, CONC_STAT_MAX);
    // A given `out` takes the summary alone; the status line is then left as it was.
    if (out != nullptr)
        out->assign(summary);
    else if (platform::is_window(status))
        status->set_caption(cp1251_to_utf16(summary));
    return main.c + no.c;
}

int get_stress_from_conc_LOG() {
    int written = 0;
    const std::ptrdiff_t n = sen_count(sen_right);
    std::string form, snippet, indexed;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const sen_pos token{&sen_right, i};
        if (is_stress_movable(sen_read(sen_right, i).word) == 0) continue;
        form.clear();
        // The form found is not used afterwards: the call is made for the logs it writes, and the
        // entry to be filed is looked up separately below.
        get_stress_from_conc(token, form, nullptr, 1);
        const arl_rec* entry = is_tsen_in_concat_NO2(token);
        if (entry == nullptr || entry->value == nullptr) continue;
        get_context_string(6, 4, token, 1, 1, snippet);
        // Strips every leading "@" and "#", in whatever mixture, and leaves entry->value itself
        // whole for the file name.
        std::string_view f = entry->value;
        while (f.starts_with('@') || f.starts_with('#')) f.remove_prefix(1);
        // A value made of flags alone, or an empty one, names no form, so the key's target word
        // stands for it. `indexed` is declared outside the loop, and the view stays valid until
        // the call below.
        if (f.empty()) {
            get_indexed_word(entry->key, indexed);
            f = indexed;
        }
        write_conc_no_files(conc_review_root(), entry->key, entry->value, f, snippet,
                            is_preferred_stress(f) != 0);
        // Counts entries handed on for filing; write_conc_no_files skips a file it cannot open
        // without telling.
        ++written;
    }
    return written;
}
