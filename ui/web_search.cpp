// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/web_search.h"

#include <array>
#include <optional>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "ui/window_state.h"

namespace {

// The translation button takes a selection of at least TRANSLATE_MIN_CHARS characters, refuses
// one of TRANSLATE_REFUSED_CHARS or more and reads at most TRANSLATE_MAX_CHARS of it.
constexpr std::size_t TRANSLATE_MIN_CHARS = 3;
constexpr std::size_t TRANSLATE_REFUSED_CHARS = 1'048'576;
// A selection of 600,000 characters is thus accepted, but at most 524,287 of them are read.
constexpr std::size_t TRANSLATE_MAX_CHARS = 524'287;
// A scanned-page button ignores a selection of this many characters or more.
constexpr std::size_t PAGE_REFUSED_CHARS = 64;

// The limit is spelled out in the text, so it must change together with SEARCH_MAX_CHARS.
constexpr std::u16string_view TOO_LONG = u"Selected text too long (>127)!";

// The letters whose presence marks a selection as Bulgarian, whose apostrophes and grave accents
// are then stress marks.
constexpr std::u16string_view STRESS_MARKED = u"аеоиуАЕОИГ";

// Already encoded, so it goes through literal(); encoded() would turn its percent sign into "%25"
// and send "%2522".
constexpr std::u16string_view QUOTE = u"%22";
// What the translation site's host is followed by.
constexpr std::u16string_view TRANSLATE_PATH = u"/?hl=en&tab=TT&sl=en&tl=bg&text=";
constexpr std::u16string_view LINE_BREAK = u"%0A";

// A search site: the common option of its host, the path and query keys up to the searched text,
// whether the text is searched as a phrase (in encoded quotation marks), what follows it, and the
// common option of the domain the search is limited to (NO_SITE: none).
constexpr int NO_SITE = -1;
struct search_site {
    int id;
    int host;
    // Path and tail are added as they stand, so whatever needs encoding in them must be written
    // encoded here.
    std::u16string_view path;
    bool phrase;
    std::u16string_view tail;
    int site;
};

// Shared by the "G" and "Gb" buttons and context_search_address, so a change reaches the
// right-click menus too.
constexpr std::u16string_view WEB_SEARCH_PATH = u"/search?&hl=en&q=";
constexpr std::u16string_view SITE_SEARCH_PATH = u"/search?&hl=en&safe=off&q=";
// Encoded form of a blank and "site:"; search_address puts the domain right behind it.
constexpr std::u16string_view SITE_FILTER = u"+site%3A";

// One row serves the address, the left click and the router command of a button. Ids must stay
// unique: search_address takes the first match, while web_button would search once for each match.
// The array size must equal the number of rows, as a missing row would be zero-filled and
// registered under id 0.
constexpr std::array<search_site, 10> SEARCH_SITES = {{
    {ID_DICTIONARY_SEARCH, OPTC_DICTIONARY_SEARCH_HOST, u"/?w=", false, u"", NO_SITE},
    {ID_WIKI_DICTIONARY, OPTC_WIKI_DICTIONARY_HOST, u"/wiki/", false, u"", NO_SITE},
    {ID_ENCYCLOPEDIA, OPTC_ENCYCLOPEDIA_HOST, u"/wiki/", false, u"", NO_SITE},
    {ID_ENCYCLOPEDIA_BG, OPTC_ENCYCLOPEDIA_BG_HOST, u"/wiki/", false, u"", NO_SITE},
    {ID_SEARCH, OPTC_WEB_SEARCH_HOST, WEB_SEARCH_PATH, true, u"", NO_SITE},
    {ID_SEARCH_BG, OPTC_WEB_SEARCH_HOST, WEB_SEARCH_PATH, true, u"&lr=lang_bg", NO_SITE},
    {ID_SEARCH_NEWS, OPTC_WEB_SEARCH_HOST, u"/news?&hl=en&lr=&safe=on&sa=N&tab=wn&q=", true, u"",
     NO_SITE},
    {ID_SEARCH_IMAGES, OPTC_WEB_SEARCH_HOST, u"/images?hl=en&safe=on&q=", true, u"", NO_SITE},
    {ID_SEARCH_NEWSPAPER, OPTC_WEB_SEARCH_HOST, SITE_SEARCH_PATH, true, SITE_FILTER,
     OPTC_NEWSPAPER_SITE},
    {ID_SEARCH_BROADCASTER, OPTC_WEB_SEARCH_HOST, SITE_SEARCH_PATH, true, SITE_FILTER,
     OPTC_BROADCASTER_SITE},
}};

// The common option's text.
std::u16string common_text(int option) {
    // The option must be a valid slot of OPCOMMON. NO_SITE has to be filtered out before the call,
    // because the cast would turn -1 into a huge index.
    return cp1251_to_utf16(OPCOMMON[static_cast<std::size_t>(option)].str);
}

// The programmable buttons and the options of their templates.
struct link_button {
    int id;
    int option;
};
constexpr std::array<link_button, 5> LINK_BUTTONS = {{
    {ID_LINK1, OPT_LINK1},
    {ID_LINK2, OPT_LINK2},
    {ID_LINK3, OPT_LINK3},
    {ID_LINK4, OPT_LINK4},
    {ID_LINK5, OPT_LINK5},
}};

// The web buttons' second templates, for their right click.
constexpr std::array<link_button, 15> SECOND_LINKS = {{
    {ID_LINK1, OPT_LINK1B},
    {ID_LINK2, OPT_LINK2B},
    {ID_LINK3, OPT_LINK3B},
    {ID_LINK4, OPT_LINK4B},
    {ID_LINK5, OPT_LINK5B},
    {ID_DICTIONARY_SEARCH, OPT_LINKBACK1},
    {ID_SEARCH_NEWSPAPER, OPT_LINKBACK2},
    {ID_SEARCH_BROADCASTER, OPT_LINKBACK3},
    {ID_SEARCH, OPT_LINKBACK4},
    {ID_SEARCH_NEWS, OPT_LINKBACK5},
    {ID_SEARCH_BG, OPT_LINKBACK6},
    {ID_ENCYCLOPEDIA, OPT_LINKBACK7},
    {ID_WIKI_DICTIONARY, OPT_LINKBACK8},
    {ID_SEARCH_IMAGES, OPT_LINKBACK9},
    {ID_ENCYCLOPEDIA_BG, OPT_LINKBACK10},
}};

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The length of the character at i: 2 for a surrogate pair, else 1.
std::size_t char_length(std::u16string_view s, std::size_t i) {
    // The bound is tested before the next unit is read, so a high surrogate at the very end counts
    // as one character.
    return is_high_surrogate(s[i]) && i + 1 < s.size() && is_low_surrogate(s[i + 1]) ? 2 : 1;
}

// Plain ASCII ranges rather than the library's letter tests, so the locale cannot change which
// bytes stay unencoded.
bool is_unreserved(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
           b == '.' || b == '_' || b == '~';
}

// One character (one unit or a surrogate pair) encoded.
std::u16string encoded_char(std::u16string_view one) {
    // Works byte by byte on the UTF-8 form: a blank gives "%20", and the Cyrillic letter U+0430,
    // bytes D0 B0, gives "%D0%B0".
    constexpr std::u16string_view HEX = u"0123456789ABCDEF";
    std::u16string out;
    for (const char b : utf16_to_utf8(one)) {
        // char may be signed; without the cast a byte such as D0 would be negative and index
        // outside HEX.
        const auto byte = static_cast<unsigned char>(b);
        if (is_unreserved(byte)) {
            out += static_cast<char16_t>(byte);
        } else {
            out += u'%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        }
    }
    return out;
}

// An address built piece by piece up to a length: a piece that would not fit ends it, so that
// the address is never cut inside a character or inside its "%XX" code.
class address_builder {
public:
    explicit address_builder(std::size_t limit) : limit_(limit) {}

    // Each character of the text as it stands.
    void literal(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = char_length(text, i);
            piece(text.substr(i, n));
            i += n;
        }
    }
    // Each character of the text encoded.
    void encoded(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = char_length(text, i);
            piece(encoded_char(text.substr(i, n)));
            i += n;
        }
    }
    void piece(std::u16string_view p) {
        // Once one piece has failed to fit, shorter later ones are dropped too, or the address
        // would have a gap in its middle. With a limit of 10 and 8 units written, "%D0%B0" ends
        // the address and a following "a" is not added either.
        if (full_) return;
        if (address_.size() + p.size() > limit_) {
            full_ = true;
            return;
        }
        address_ += p;
    }
    // Moves the address out, so it is the last call on a builder.
    std::u16string take() { return std::move(address_); }

private:
    std::size_t limit_;
    bool full_ = false;
    std::u16string address_;
};

// Zero also stands for a missing pane, including the null a dynamic_cast gives when the remembered
// window is not a pane; callers need no test of their own.
std::size_t selected_length(const platform::Pane* pane) {
    if (!platform::is_window(pane)) return 0;
    const platform::Range r = pane->selection();
    return static_cast<std::size_t>(r.end - r.start);
}

// The searched text of the remembered pane's selection or, when that is empty and the text
// window is shown, of the text pane's; nothing after a box.
std::optional<std::u16string> searched_text() {
    if (!focus_remembered_pane()) return std::nullopt;
    const platform::Pane* pane = dynamic_cast<const platform::Pane*>(hReFocus);
    if (selected_length(pane) == 0 && platform::is_window(hBig) && hBig->visible())
        pane = hBigReRight;
    // Measured again because the pane may have been switched to hBigReRight just above.
    const std::size_t length = selected_length(pane);
    if (length == 0) {
        no_selection_box();
        return std::nullopt;
    }
    if (length > SEARCH_MAX_CHARS) {
        oops_box(nullptr, TOO_LONG);
        return std::nullopt;
    }
    // The limit passed is one above the most characters wanted, as in the other calls that add 1.
    // The result is tested again, since a selection with a length may still yield no text.
    const std::u16string selected = REtoWide_SELECTION(pane, SEARCH_MAX_CHARS + 1);
    if (selected.empty()) {
        no_selection_box();
        return std::nullopt;
    }
    return search_text(selected);
}

void search(int id) {
    if (const std::optional<std::u16string> text = searched_text())
        open_web_address(search_address(id, *text));
}

// Opens the option's template with the searched text in place of its placeholder.
void open_template(int option, std::u16string_view text) {
    // The template is cut before the text goes in; link_address then limits the finished address
    // as well.
    const std::u16string link_template =
        cp1251_to_utf16(OP[static_cast<std::size_t>(option)].str).substr(0, SEARCH_ADDRESS_MAX);
    if (link_template.empty()) {
        oops_box(nullptr, NO_LINK);
        return;
    }
    open_web_address(link_address(link_template, text));
}

void open_link(int option) {
    if (const std::optional<std::u16string> text = searched_text()) open_template(option, *text);
}

void translate_selection() {
    if (!focus_remembered_pane()) return;
    const platform::Pane* pane = dynamic_cast<const platform::Pane*>(hReFocus);
    const std::size_t length = selected_length(pane);
    // Too short and too long get the same box, and there is no fallback to the text window's pane
    // as in searched_text. The selection also bypasses search_text, whose squeezing of blanks is
    // not wanted here: translation_address makes its own replacements and needs the line breaks.
    if (length < TRANSLATE_MIN_CHARS || length >= TRANSLATE_REFUSED_CHARS) {
        no_selection_box();
        return;
    }
    open_web_address(translation_address(REtoWide_SELECTION(pane, TRANSLATE_MAX_CHARS + 1)));
}

void show_page(int id) {
    if (!focus_remembered_pane()) return;
    // "N" under ID_PAGE uses list 0 only while gl_BIG_ACTIVE is set and gl_cancel is 0, else list
    // 4. ID_PAGE2 picks list 2 or 6 by gl_BIG_ACTIVE alone.
    if (id == ID_PAGE)
        show_scanned_page(gl_BIG_ACTIVE != 0 && gl_cancel == 0 ? 0 : 4);
    else
        show_scanned_page(gl_BIG_ACTIVE != 0 ? 2 : 6);
}

bool has_pages(int list) { return scanned_page_hook.page_count(list) > 0; }

}  // namespace

std::u16string web_host(int option) {
    // The paths put behind the host begin with a slash, so one left here would be doubled.
    std::u16string host = common_text(option);
    while (host.ends_with(u'/')) host.pop_back();
    return host;
}

std::u16string search_text(std::u16string_view selected) {
    std::u16string text(selected);
    if (text.find_first_of(STRESS_MARKED) != std::u16string::npos) {
        remove_charW(text, u'\'');
        remove_charW(text, u'`');
    }
    // Underscores must become blanks before the squeezing below: "_big__house_" ends as "big
    // house".
    for (char16_t& c : text) {
        if (c == u'_') c = u' ';
    }
    remove_extra_spacesW(text);
    return text;
}

std::u16string percent_encoded(std::u16string_view text) {
    // A limit of npos is never reached, so nothing is cut.
    address_builder out(std::u16string::npos);
    out.encoded(text);
    return out.take();
}

std::u16string search_address(int id, std::u16string_view text) {
    for (const search_site& site : SEARCH_SITES) {
        if (site.id != id) continue;
        // For ID_SEARCH_BG and "red fox" the host is followed by
        // "/search?&hl=en&q=%22red%20fox%22&lr=lang_bg". A full selection of 127 Cyrillic letters
        // takes 762 units of the limit; 127 characters of three UTF-8 bytes would take 1143, and
        // then the end of the text, the closing quotation mark and the tail are lost.
        address_builder address(SEARCH_ADDRESS_MAX);
        address.literal(web_host(site.host));
        address.literal(site.path);
        if (site.phrase) address.literal(QUOTE);
        address.encoded(text);
        if (site.phrase) address.literal(QUOTE);
        address.literal(site.tail);
        if (site.site != NO_SITE) address.encoded(common_text(site.site));
        return address.take();
    }
    return {};
}

std::u16string link_address(std::u16string_view link_template, std::u16string_view text) {
    address_builder address(SEARCH_ADDRESS_MAX);
    std::size_t at = 0;
    // The search runs over the template only and resumes behind each placeholder, so a searched
    // text that itself holds "XXXXX" is not replaced again. "/XXXXX?q=XXXXX" with "a b" gives
    // "/a%20b?q=a%20b".
    for (std::size_t found;
         (found = link_template.find(LINK_PLACEHOLDER, at)) != std::u16string_view::npos;
         at = found + LINK_PLACEHOLDER.size()) {
        address.literal(link_template.substr(at, found - at));
        address.encoded(text);
    }
    // The rest behind the last placeholder, or the whole template when there was none, as at is
    // then still 0.
    address.literal(link_template.substr(at));
    return address.take();
}

std::u16string context_search_address(std::u16string_view text, bool bulgarian_pages) {
    address_builder address(SEARCH_ADDRESS_MAX);
    address.literal(web_host(OPTC_WEB_SEARCH_HOST));
    address.literal(WEB_SEARCH_PATH);
    // Unlike the "G" button, which quotes even a single word, this quotes only a text with a
    // blank.
    const bool phrase = text.find(u' ') != std::u16string_view::npos;
    if (phrase) address.literal(QUOTE);
    address.encoded(text);
    if (phrase) address.literal(QUOTE);
    if (bulgarian_pages) address.literal(u"&lr=lang_bg");
    return address.take();
}

bool is_web_address(std::u16string_view address) {
    for (const std::u16string_view scheme : {u"http://", u"https://"}) {
        // A bare scheme with nothing behind it is refused.
        if (address.size() <= scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            char16_t c = address[i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            same = c == scheme[i];
        }
        if (same) return true;
    }
    return false;
}

void no_selection_box() { oops_box(nullptr, gl_lang[LANG_SELECT_TEXT]); }

bool focus_remembered_pane() {
    // Without the maintainer mode this fails silently, and the callers return without a box of
    // their own.
    if (!platform::is_window(hReFocus)) {
        if (maintainer_mode()) oops_box(nullptr, NO_FOCUS);
        return false;
    }
    platform::set_focus(hReFocus);
    return true;
}

bool open_or_tell(std::u16string_view target) {
    if (platform::open_document(target)) return true;
    oops_box(nullptr, u"Failed to open " + std::u16string(target));
    return false;
}

bool open_web_address(std::u16string_view address) {
    if (!is_web_address(address)) {
        oops_box(nullptr, u"Only http and https addresses are opened, not \"" +
                              std::u16string(address) + u"\".");
        return false;
    }
    return open_or_tell(address);
}

std::u16string translation_address(std::u16string_view selected) {
    address_builder address(TRANSLATE_ADDRESS_MAX);
    address.literal(web_host(OPTC_TRANSLATION_HOST));
    address.literal(TRANSLATE_PATH);
    const auto is_cr = [selected](std::size_t i) {
        return i < selected.size() && selected[i] == platform::LINE_END;
    };
    for (std::size_t i = 0; i < selected.size();) {
        const char16_t c = selected[i];
        if (c == platform::LINE_END) {
            // Looks at both neighbours, so that each break of a run counts as part of it, the
            // first and the last included: one break between "a" and "b" gives "a%20b", two give
            // "a%0A%0Ab".
            const bool paragraph = is_cr(i + 1) || (i > 0 && is_cr(i - 1));
            // The view may point into the temporary string of encoded_char, which lives to the end
            // of this statement; keeping it in a view variable would leave it dangling.
            address.piece(paragraph ? LINE_BREAK : encoded_char(u" "));
            ++i;
            continue;
        }
        if (c == u'_' || c == u'"') {
            address.piece(encoded_char(c == u'_' ? u" " : u"'"));
            ++i;
            continue;
        }
        // A surrogate pair is handed over whole, since either half encoded alone would count as
        // U+FFFD.
        const std::size_t n = char_length(selected, i);
        address.encoded(selected.substr(i, n));
        i += n;
    }
    return address.take();
}

void web_button(int id) {
    if (id == ID_TRANSLATE) {
        translate_selection();
        return;
    }
    // The programmable buttons are not in this table, so their ids do nothing here.
    for (const search_site& site : SEARCH_SITES) {
        if (site.id == id) search(id);
    }
}

int second_link_option(int id) {
    for (const link_button& link : SECOND_LINKS) {
        if (link.id == id) return link.option;
    }
    return -1;
}

void second_link_search(int id) {
    const int option = second_link_option(id);
    if (option < 0) return;
    SetFocusKIV(hReFocus);
    const platform::Pane* pane = dynamic_cast<const platform::Pane*>(hReFocus);
    const std::size_t length = selected_length(pane);
    // A selection under two characters is not read, so that it counts as none.
    std::u16string text;
    // A selection of 800 characters is accepted with at most 511 read; one of 1024 leaves the text
    // empty and gets the box of an empty selection.
    if (length >= 2 && length < SECOND_LINK_REFUSED_CHARS)
        text = REtoWide_SELECTION(pane, SECOND_LINK_READ_CHARS + 1);
    if (text.empty()) {
        no_selection_box();
        return;
    }
    open_template(option, search_text(text));
}

void show_scanned_page(int list) {
    const platform::Pane* pane = dynamic_cast<const platform::Pane*>(hReFocus);
    // Returns without a box. An empty selection does pass, and the hook is then called with an
    // empty text.
    if (!platform::is_window(pane) || selected_length(pane) >= PAGE_REFUSED_CHARS) return;
    std::u16string text = REtoWide_SELECTION(pane, PAGE_REFUSED_CHARS);
    remove_extra_spacesW(text);
    remove_charW(text, u'`');
    scanned_page_hook.show_nov(text, list);
}

void add_web_search_commands(CommandRouter& router) {
    for (const search_site& site : SEARCH_SITES)
        router.add(site.id, [id = site.id] { search(id); });
    // Only the option number is captured; open_template reads the template at the click, so a
    // changed setting needs no new registration.
    for (const link_button& link : LINK_BUTTONS)
        router.add(link.id, [option = link.option] { open_link(option); });
    router.add(ID_TRANSLATE, translate_selection);
    router.add(ID_NEW_VERSION, [] { open_or_tell(update_search_address()); });
    // The lists are counted once, here, so scanned_page_hook must be set before this call. The
    // pairs must match the lists show_page chooses from; one filled list of a pair is enough to
    // add the button.
    if (has_pages(0) || has_pages(4)) router.add(ID_PAGE, [] { show_page(ID_PAGE); });
    if (has_pages(2) || has_pages(6)) router.add(ID_PAGE2, [] { show_page(ID_PAGE2); });
}

// With a page count of 0 for every list, add_web_search_commands leaves both page buttons out. The
// lambdas must stay without captures, as the members are plain function pointers.
scanned_page_hooks scanned_page_standins() {
    return {
        [](int) { return 0; },
        [](std::u16string_view, int) {},
    };
}
