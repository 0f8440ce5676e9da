// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/rtf.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"

namespace {

using platform::CharFormat;

// ---- Reading ----------------------------------------------------------------------------------

// Where the text of a group goes: into the pane, into the colour table, or nowhere (font tables,
// pictures, document information and every "{\*" group).
enum class Destination : std::uint8_t { text, colour_table, skipped };

struct GroupState {
    CharFormat format;
    std::int32_t fallback_length = 1;  // \ucN: characters that stand in for each \u
    Destination destination = Destination::text;
};

// The end kind also stands for a control word or escape that the input cuts off, so the reading
// loop stops there without a separate error path.
enum class TokenKind : std::uint8_t { end, open, close, word, symbol, byte };

// The word is a view into the RTF being read, so a token must not outlive that input.
struct Token {
    TokenKind kind = TokenKind::end;
    std::string_view word = {};
    std::optional<std::int32_t> param = {};
    unsigned char byte = 0;  // the control symbol, or a text byte (raw or from \'hh)
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The -1 for anything but a hex digit is how hex_escape recognises a malformed escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Knows nothing of groups or destinations. It reads no token ahead, which lets a handler move the
// position with skip_bytes before the next call of next().
class Tokenizer {
public:
    explicit Tokenizer(std::string_view in) : in_(in) {}

    Token next() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
                case '{':
                    return Token{.kind = TokenKind::open};
                case '}':
                    return Token{.kind = TokenKind::close};
                case '\r':
                case '\n':
                    continue;  // line breaks in the source only keep its lines short
                case '\\':
                    // An empty result means a dropped escape, and the loop goes on with the
                    // character after it. An end token is a result like any other and is returned.
                    if (auto token = control()) return *token;
                    continue;
                default:
                    return Token{.kind = TokenKind::byte, .byte = static_cast<unsigned char>(c)};
            }
        }
        return Token{};
    }

    // Passes over \binN data, which may hold any byte, braces included.
    void skip_bytes(std::int32_t count) {
        // The position never passes the size, so this subtraction cannot wrap. With 10 bytes left,
        // \bin50 passes over 10 and the next token is the end; a negative count passes over none.
        const std::size_t left = in_.size() - pos_;
        pos_ += std::min(left, static_cast<std::size_t>(std::max(count, 0)));
    }

private:
    // After a backslash. Nothing when the escape is malformed and dropped; the end token when the
    // input cuts it off.
    std::optional<Token> control() {
        if (pos_ >= in_.size()) return Token{};
        const char first = in_[pos_];
        if (!is_letter(first)) {
            // A symbol is one character with no delimiter, so a space after it stays text, unlike
            // the space after a control word.
            ++pos_;
            if (first == '\'') return hex_escape();
            return Token{.kind = TokenKind::symbol, .byte = static_cast<unsigned char>(first)};
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && is_letter(in_[pos_])) ++pos_;
        Token token{.kind = TokenKind::word, .word = in_.substr(start, pos_ - start)};
        // Without a following character the word may be incomplete: a final "\b" could be the
        // start of "\bullet".
        if (pos_ >= in_.size()) return Token{};

        const bool negative = in_[pos_] == '-';
        if (negative && pos_ + 1 >= in_.size()) return Token{};
        // A hyphen belongs to the word only when a digit follows. In "\b-x" the word is \b without
        // a parameter and "-x" is text.
        if (is_digit(in_[pos_]) || (negative && is_digit(in_[pos_ + 1]))) {
            if (negative) ++pos_;
            std::int64_t value = 0;
            while (pos_ < in_.size() && is_digit(in_[pos_])) {
                // Cutting at each digit keeps the 64-bit value small however many digits follow:
                // 9999999999 ends as 214748364.
                value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), RTF_PARAM_LIMIT);
                ++pos_;
            }
            if (pos_ >= in_.size()) return Token{};
            token.param = static_cast<std::int32_t>(negative ? -value : value);
        }
        // Exactly one space is the delimiter, so "\b  x" gives one space and then x. Any other
        // character is left for the next token.
        if (in_[pos_] == ' ') ++pos_;
        return token;
    }

    // Gives a byte token, so an escaped brace is text and never opens or closes a group. For
    // "\'e0" the value is 14 * 16 + 0 = 224.
    std::optional<Token> hex_escape() {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            if (pos_ >= in_.size()) return Token{};
            const int v = hex_value(in_[pos_]);
            // The offending character is not consumed: "\'4g" drops the escape and its 4 but reads
            // g as text, and a "}" in that place still closes its group.
            if (v < 0) return std::nullopt;
            value = value * 16 + v;
            ++pos_;
        }
        return Token{.kind = TokenKind::byte, .byte = static_cast<unsigned char>(value)};
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

// The state that handlers change. Control words and symbols reach it through take(), which looks
// up a handler and passes the reader itself.
struct Reader {
    explicit Reader(std::string_view rtf) : tokens(rtf) {}

    // groups[0] is never popped, so there is always a last element. The reference does not survive
    // a push or pop.
    GroupState& group() { return groups.back(); }

    // Text and formats grow together, one format for each UTF-16 unit, and the format is stored as
    // it stands now. The destination test also keeps characters such as \par out of the colour
    // table.
    void put(char16_t c) {
        if (group().destination != Destination::text) return;
        out.text.push_back(c);
        out.formats.push_back(group().format);
    }

    // Returns false when the outermost group has closed and the document is over.
    bool take(const Token& token);

    Tokenizer tokens;
    std::vector<GroupState> groups{GroupState{}};  // groups[0] stands outside every group
    std::size_t groups_past_limit = 0;             // open braces deeper than RTF_MAX_DEPTH
    // Filled at each ";" of the colour table, so a position here is the number that \cf uses.
    std::vector<std::uint32_t> colours;
    // The entry being built, with red in the low byte, then green, then blue.
    std::uint32_t colour_entry = 0;
    std::int32_t fallback_left = 0;  // characters still to pass over after a \u
    platform::RichText out;
};

using Param = std::optional<std::int32_t>;
using Handler = void (*)(Reader&, Param);

struct ControlWord {
    std::string_view name;
    Handler handle;
};

struct ControlSymbol {
    unsigned char symbol;
    Handler handle;
};

// One instance for each character gives the tables a plain function pointer that carries its
// character with it. The parameter is ignored.
template <char16_t C>
void put_char(Reader& r, Param) {
    r.put(C);
}

// Inner groups inherit this, so everything nested is skipped too, until the group that set it
// closes.
void skip_destination(Reader& r, Param) { r.group().destination = Destination::skipped; }

void set_bold(Reader& r, Param p) { r.group().format.bold = p.value_or(1) != 0; }

void set_colour(Reader& r, Param p) {
    // Index 0 is the auto colour whatever the table says there; a missing entry falls back to it.
    const std::int32_t index = p.value_or(0);
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // the table ";\red255;" there are two entries, so \cf1 gives 255 and \cf2 gives 0.
    const bool known = index > 0 && static_cast<std::size_t>(index) < r.colours.size();
    r.group().format.colour = known ? r.colours[static_cast<std::size_t>(index)] : 0;
}

// RTF counts half points and the format twips, ten to a half point: \fs24 becomes 240.
void set_size(Reader& r, Param p) { r.group().format.size = p.value_or(24) * 10; }
void raise(Reader& r, Param p) { r.group().format.offset = p.value_or(6) * 10; }
void lower(Reader& r, Param p) { r.group().format.offset = -p.value_or(6) * 10; }
void plain(Reader& r, Param) { r.group().format = CharFormat{}; }

void put_unicode(Reader& r, Param p) {
    std::int32_t unit = p.value_or(0);
    if (unit < 0) unit += 0x10000;  // writers with signed 16-bit parameters
    r.put(unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : u'\uFFFD');
    // Taken from the current group at this moment; take() then counts it down by tokens, and any
    // brace clears it.
    r.fallback_left = r.group().fallback_length;
}

void set_fallback_length(Reader& r, Param p) {
    r.group().fallback_length = std::max(p.value_or(1), 0);
}

// Relies on the position standing just after the word's delimiter, where the data begins.
void skip_binary(Reader& r, Param p) { r.tokens.skip_bytes(p.value_or(0)); }

// A later table replaces an earlier one; text already read keeps its colours, since formats hold
// values and not indices.
void start_colour_table(Reader& r, Param) {
    r.group().destination = Destination::colour_table;
    r.colours.clear();
    r.colour_entry = 0;
}

// Clears its own byte before setting it, so a repeated component replaces the first.
// \red255\green128\blue0 builds 0x000080FF.
template <int Shift>
void set_colour_component(Reader& r, Param p) {
    if (r.group().destination != Destination::colour_table) return;
    const auto value = static_cast<std::uint32_t>(std::clamp(p.value_or(0), 0, 255));
    r.colour_entry = (r.colour_entry & ~(0xFFu << Shift)) | (value << Shift);
}

// Sorted by name for the binary search. Words not listed (\pard, \f, \rtf, \ansicpg, ...) are
// passed over with their parameter.
constexpr std::array control_words = {
    ControlWord{"b", set_bold},
    ControlWord{"bin", skip_binary},
    ControlWord{"blue", set_colour_component<16>},
    ControlWord{"bullet", put_char<u'\u2022'>},
    ControlWord{"cf", set_colour},
    ControlWord{"colortbl", start_colour_table},
    ControlWord{"dn", lower},
    ControlWord{"emdash", put_char<u'\u2014'>},
    ControlWord{"endash", put_char<u'\u2013'>},
    ControlWord{"filetbl", skip_destination},
    ControlWord{"fldinst", skip_destination},
    ControlWord{"fonttbl", skip_destination},
    ControlWord{"footer", skip_destination},
    ControlWord{"footerf", skip_destination},
    ControlWord{"footerl", skip_destination},
    ControlWord{"footerr", skip_destination},
    ControlWord{"footnote", skip_destination},
    ControlWord{"fs", set_size},
    ControlWord{"green", set_colour_component<8>},
    ControlWord{"header", skip_destination},
    ControlWord{"headerf", skip_destination},
    ControlWord{"headerl", skip_destination},
    ControlWord{"headerr", skip_destination},
    ControlWord{"info", skip_destination},
    ControlWord{"ldblquote", put_char<u'\u201C'>},
    ControlWord{"line", put_char<platform::LINE_END>},
    ControlWord{"listoverridetable", skip_destination},
    ControlWord{"listtable", skip_destination},
    ControlWord{"lquote", put_char<u'\u2018'>},
    ControlWord{"par", put_char<platform::LINE_END>},
    ControlWord{"pict", skip_destination},
    ControlWord{"plain", plain},
    ControlWord{"rdblquote", put_char<u'\u201D'>},
    ControlWord{"red", set_colour_component<0>},
    ControlWord{"revtbl", skip_destination},
    ControlWord{"rquote", put_char<u'\u2019'>},
    ControlWord{"stylesheet", skip_destination},
    ControlWord{"tab", put_char<u'\t'>},
    ControlWord{"u", put_unicode},
    ControlWord{"uc", set_fallback_length},
    ControlWord{"up", raise},
};
// A misplaced row would make the binary search miss words silently; this stops the build instead.
static_assert(std::ranges::is_sorted(control_words, {}, &ControlWord::name));

// "\-", an optional hyphen, shows nothing and so is not listed; neither are the other symbols.
// A backslash before a source line break is an old way of writing \par.
constexpr std::array control_symbols = {
    ControlSymbol{'\\', put_char<u'\\'>},
    ControlSymbol{'{', put_char<u'{'>},
    ControlSymbol{'}', put_char<u'}'>},
    ControlSymbol{'~', put_char<u'\u00A0'>},
    ControlSymbol{'_', put_char<u'\u2011'>},
    ControlSymbol{'*', skip_destination},
    ControlSymbol{'\r', put_char<platform::LINE_END>},
    ControlSymbol{'\n', put_char<platform::LINE_END>},
};

// The bound is only the first name not below the one sought, hence the comparison: "pard" lands on
// "pict" and gives null.
Handler find_word(std::string_view name) {
    const auto it = std::ranges::lower_bound(control_words, name, {}, &ControlWord::name);
    return it != control_words.end() && it->name == name ? it->handle : nullptr;
}

Handler find_symbol(unsigned char symbol) {
    const auto it = std::ranges::find(control_symbols, symbol, &ControlSymbol::symbol);
    return it != control_symbols.end() ? it->handle : nullptr;
}

bool Reader::take(const Token& token) {
    switch (token.kind) {
        case TokenKind::open:
            fallback_left = 0;
            // The size includes groups[0], so exactly RTF_MAX_DEPTH groups can be open. The push
            // copies the last element of the same vector, which push_back allows.
            if (groups.size() > RTF_MAX_DEPTH)
                ++groups_past_limit;
            else
                groups.push_back(group());
            return true;
        case TokenKind::close:
            fallback_left = 0;
            // Braces past the limit are the innermost, so they close first. After 4098 opening
            // braces, the first two closing ones only lower the count.
            if (groups_past_limit > 0) {
                --groups_past_limit;
                return true;
            }
            if (groups.size() == 1) return true;
            groups.pop_back();
            // Only groups[0] is left once the outermost group has closed, and whatever follows it
            // is not read.
            return groups.size() > 1;
        default:
            break;
    }
    // Each token counts as one character whatever its kind, so an escape such as \'ef uses up one
    // place, not four.
    if (fallback_left > 0) {
        --fallback_left;
        return true;
    }
    const bool skipped = group().destination == Destination::skipped;
    switch (token.kind) {
        case TokenKind::word:
            // Inside a skipped group only \bin matters: its data could hold braces.
            if (skipped && token.word != "bin") return true;
            if (const Handler handle = find_word(token.word)) handle(*this, token.param);
            return true;
        case TokenKind::symbol:
            if (skipped) return true;
            if (const Handler handle = find_symbol(token.byte)) handle(*this, std::nullopt);
            return true;
        case TokenKind::byte:
            // Only ";" matters here and other bytes are dropped. Resetting the entry gives 0 to
            // components the next one does not name.
            if (group().destination == Destination::colour_table) {
                if (token.byte == ';') {
                    colours.push_back(colour_entry);
                    colour_entry = 0;
                }
                return true;
            }
            put(cp1251_to_utf16(token.byte));
            return true;
        default:
            return true;
    }
}

// ---- Writing ----------------------------------------------------------------------------------

constexpr std::uint32_t COLOUR_MASK = 0x00FFFFFF;

// The default is static so that the returned reference stays valid after the call.
const CharFormat& format_of(const platform::RichText& content, std::size_t i) {
    static const CharFormat default_format;
    return i < content.formats.size() ? content.formats[i] : default_format;
}

// Distinct colours in order of first use; 0 is the auto entry every table starts with.
std::vector<std::uint32_t> colours_used(const platform::RichText& content) {
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < content.text.size(); ++i) {
        const std::uint32_t colour = format_of(content, i).colour & COLOUR_MASK;
        // The mask comes first, so colours that differ only in the top byte share one entry.
        if (colour != 0 && std::ranges::find(colours, colour) == colours.end()) {
            colours.push_back(colour);
        }
    }
    return colours;
}

// Works on magnitudes so that both signs round alike: 235 gives 24 and -235 gives -24. The 64-bit
// copy lets even the lowest 32-bit value be negated.
std::int64_t half_points(std::int32_t twips) {
    const std::int64_t t = twips;
    return t >= 0 ? (t + 5) / 10 : -((-t + 5) / 10);
}

std::string format_words(const CharFormat& format, const std::vector<std::uint32_t>& colours) {
    const std::uint32_t colour = format.colour & COLOUR_MASK;
    // The list must be the one colours_used made for the same content, so the search succeeds. One
    // is added for the auto entry: the first colour is \cf1.
    const auto index = colour == 0 ? 0 : std::ranges::find(colours, colour) - colours.begin() + 1;
    std::string words = "\\cf" + std::to_string(index);
    words += format.bold ? "\\b" : "\\b0";
    words += "\\fs" + std::to_string(half_points(format.size));
    const std::int64_t offset = half_points(format.offset);
    words += offset < 0 ? "\\dn" + std::to_string(-offset) : "\\up" + std::to_string(offset);
    words += ' ';
    return words;
}

void append_char(std::string& out, char16_t c) {
    switch (c) {
        case platform::LINE_END:
            // The line break delimits the word, and the reader ignores it as text.
            out += "\\par\n";
            return;
        case u'\t':
            out += "\\tab ";
            return;
        case u'\\':
        case u'{':
        case u'}':
            out += '\\';
            out += static_cast<char>(c);
            return;
        default:
            break;
    }
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
        return;
    }
    const unsigned char byte = utf16_to_cp1251(c);
    if (cp1251_table()[byte] == c) {
        constexpr char digits[] = "0123456789abcdef";
        out += "\\'";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
        return;
    }
    const int unit = c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c);
    out += "\\u" + std::to_string(unit) + '?';
}

}  // namespace

platform::RichText rtf_to_rich_text(std::string_view rtf) {
    Reader reader(rtf);
    // Each token is handled before the next is read, because \bin moves the tokenizer.
    for (Token token = reader.tokens.next(); token.kind != TokenKind::end;
         token = reader.tokens.next()) {
        if (!reader.take(token)) break;
    }
    return std::move(reader.out);
}

std::string rich_text_to_rtf(const platform::RichText& content) {
    // Collected before any text is written, since the colour table precedes the text and fixes the
    // \cf numbers.
    const std::vector<std::uint32_t> colours = colours_used(content);
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"
        "{\\colortbl ;";
    for (const std::uint32_t colour : colours) {
        out += "\\red" + std::to_string(colour & 0xFF) + "\\green" +
               std::to_string((colour >> 8) & 0xFF) + "\\blue" +
               std::to_string((colour >> 16) & 0xFF) + ';';
    }
    out += '}';

    std::string open_words;
    for (std::size_t i = 0; i < content.text.size(); ++i) {
        const CharFormat& format = format_of(content, i);
        // Comparing formats first saves building the words for each character. The first character
        // always writes them, so the output does not lean on a reader's defaults.
        if (i == 0 || format != format_of(content, i - 1)) {
            // Formats that differ only below half a point write the same words: one run.
            std::string words = format_words(format, colours);
            if (words != open_words) {
                out += words;
                open_words = std::move(words);
            }
        }
        append_char(out, content.text[i]);
    }
    out += '}';
    return out;
}
