// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/english/wordnet.h"

#include "data/tools/tool_files.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

namespace wordnet {
namespace {

using tool::at_line;
using tool::stop;

// WordNet's detachment rules: the ending taken off and the ending put in its place.
struct detachment {
    std::string_view suffix;
    std::string_view ending;
};
// The order of the rules doesn't matter, since base_forms tries each one and keeps only results
// that are lemmas. "churches" gives "churche" by the first rule and "church" by "ches", and the
// lookup decides between them.
constexpr detachment NOUN_RULES[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                     {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
// A suffix may stand twice with different endings, because the spelling alone doesn't tell whether
// an "e" was dropped: "making" is tried as "make" and as "mak".
constexpr detachment VERB_RULES[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                     {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr detachment ADJ_RULES[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

// The span points into the constant tables above, so it stays valid after the call. Adverbs get an
// empty one, which leaves them the exception list and the word itself.
std::span<const detachment> rules_of(Pos pos) {
    switch (pos) {
        case noun:
            return NOUN_RULES;
        case verb:
            return VERB_RULES;
        case adj:
            return ADJ_RULES;
        case adv:
            return {};
    }
    return {};
}

// Splits at blanks; a run of blanks or a trailing one yields no empty field, so the field count
// can be checked against the counts in an index line. The views point into the caller's line and
// must not outlive it.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        // npos is the largest size_t, so the minimum turns "no more blanks" into the end of the
        // line.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The whole text must be one decimal number that fits: "00001740" gives 1740, while "", "12x" and
// an overflowing number give false. After "12x" out already holds 12, so use it only on success.
bool number_of(std::string_view text, long long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// A gloss as the definitions hold it: ASCII, its marks and line ends made blanks, blanks trimmed.
std::string clean_gloss(std::string_view gloss) {
    std::string out;
    for (const char c : gloss) {
        const auto u = static_cast<unsigned char>(c);
        // Dropping every byte from 0x80 up removes a multi-byte UTF-8 character whole, with
        // nothing put in its place.
        if (u >= 0x80) continue;
        out += c == '#' || c == '@' || c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    }
    return std::string(tool::trim(out));
}

// The gloss of every synset of a data file, by its byte offset.
std::unordered_map<long long, std::string> read_glosses(const std::filesystem::path& path) {
    // Read in one piece and split here, because the byte position of each line is needed as its
    // key.
    const std::optional<std::string> text = tool::read_file(path);
    if (!text)
        stop(path.string(), "cannot read the file (is the Debian package wordnet-base installed?)");
    std::unordered_map<long long, std::string> out;
    std::size_t at = 0;
    int number = 0;
    while (at < text->size()) {
        const std::size_t end = std::min(text->find('\n', at), text->size());
        const std::string_view line(text->data() + at, end - at);
        ++number;
        const long long offset = static_cast<long long>(at);
        at = end + 1;
        // Header lines carry no synset, but they have already advanced the offset and the line
        // number, so both stay true for what follows.
        if (line.starts_with("  ") || line.empty()) continue;
        const std::size_t bar = line.find(" | ");
        if (bar == std::string_view::npos) continue;  // a synset without a gloss
        long long stored = 0;
        // The index files refer to synsets by byte offset, so a file whose line ends were
        // converted, for instance, would no longer match; the comparison stops there instead of
        // losing glosses silently.
        if (!number_of(line.substr(0, line.find(' ')), stored) || stored != offset)
            stop(at_line(path.string(), number), "the synset's offset is not where it stands");
        out.emplace(offset, clean_gloss(line.substr(bar + 3)));
    }
    return out;
}

// index.<pos>: lemma, pos, synset_cnt, p_cnt, p_cnt pointers, sense_cnt, tagsense_cnt, then the
// synset offsets in sense order.
void read_index(const std::filesystem::path& path,
                const std::unordered_map<long long, std::string>& glosses,
                std::map<std::string, std::vector<std::string>>& out) {
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(path);
    if (!lines) stop(path.string(), "cannot read the file");
    for (const tool::Line& l : *lines) {
        if (l.text.starts_with("  ") || l.text.empty()) continue;
        const std::vector<std::string_view> f = fields(l.text);
        long long synsets = 0, pointers = 0;
        // The size test comes first because f[2] and f[3] are read right after it. With 2 synsets
        // and 3 pointers the line must have 4 + 3 + 2 + 2 = 11 fields.
        if (f.size() < 4 || !number_of(f[2], synsets) || !number_of(f[3], pointers) ||
            f.size() != static_cast<std::size_t>(4 + pointers + 2 + synsets))
            stop(at_line(path.string(), l.number), "not an index line");
        // The entry is made before any gloss is found, so holds() knows a lemma even when its list
        // stays empty.
        std::vector<std::string>& senses = out[std::string(f[0])];
        // The offsets are the last fields: of 11 fields with 2 synsets, those at 9 and 10.
        for (std::size_t i = f.size() - static_cast<std::size_t>(synsets); i < f.size(); ++i) {
            long long offset = 0;
            if (!number_of(f[i], offset)) stop(at_line(path.string(), l.number), "bad offset");
            const auto gloss = glosses.find(offset);
            if (gloss != glosses.end() && !gloss->second.empty()) senses.push_back(gloss->second);
        }
    }
}

void read_exceptions(const std::filesystem::path& path,
                     std::map<std::string, std::vector<std::string>>& out) {
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(path);
    if (!lines) stop(path.string(), "cannot read the file");
    for (const tool::Line& l : *lines) {
        const std::vector<std::string_view> f = fields(l.text);
        if (f.empty()) continue;
        if (f.size() < 2) stop(at_line(path.string(), l.number), "a form without its base");
        // A form listed on several lines collects the bases of all of them; base_forms puts them
        // into a set, which removes duplicates.
        std::vector<std::string>& bases = out[std::string(f[0])];
        for (std::size_t i = 1; i < f.size(); ++i) bases.emplace_back(f[i]);
    }
}

std::string lemma_of(std::string_view key) {
    std::string lemma;
    for (const char c : key)
        lemma += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lemma;
}

}  // namespace

Database read_database(const std::filesystem::path& folder) {
    Database db;
    for (int p = noun; p <= adv; ++p) {
        const std::string name(POS_FILES[static_cast<std::size_t>(p)]);
        // The data file comes first because read_index resolves its offsets through this table.
        // Offsets are positions within one file, so each part of speech needs its own table; it
        // can go after the round, since the glosses were copied into db.
        const auto glosses = read_glosses(folder / ("data." + name));
        read_index(folder / ("index." + name), glosses, db.glosses[static_cast<std::size_t>(p)]);
        read_exceptions(folder / (name + ".exc"), db.exceptions[static_cast<std::size_t>(p)]);
    }
    return db;
}

std::string licence_text(const std::filesystem::path& folder) {
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(folder / "data.noun");
    if (!lines) stop((folder / "data.noun").string(), "cannot read the file");
    std::string out;
    for (const tool::Line& l : *lines) {
        // The header ends at the first line without two leading blanks.
        if (!l.text.starts_with("  ")) break;
        // "  1 This software and database ...": the header's line number, then the notice.
        const std::string_view text = tool::trim(l.text);
        const std::size_t blank = text.find(' ');
        // A line with nothing after its number becomes an empty line, which keeps the notice's
        // paragraph breaks.
        std::string_view notice = blank == std::string_view::npos ? "" : text.substr(blank + 1);
        while (notice.ends_with(' ')) notice.remove_suffix(1);
        out += std::string(notice) + "\n";
    }
    return out;
}

std::set<std::string> base_forms(const Database& db, Pos pos, const std::string& word) {
    std::set<std::string> out;
    const auto listed = db.exceptions[pos].find(word);
    // Listed bases are taken without asking holds(), unlike the word itself and the rule results
    // below.
    if (listed != db.exceptions[pos].end())
        out.insert(listed->second.begin(), listed->second.end());
    if (db.holds(pos, word)) out.insert(word);
    for (const detachment& d : rules_of(pos)) {
        // At least one character must remain before the suffix: "women" can become "woman", but
        // "men" is not reduced by the "men" rule.
        if (word.size() <= d.suffix.size() || !word.ends_with(d.suffix)) continue;
        std::string base = word.substr(0, word.size() - d.suffix.size()) + std::string(d.ending);
        if (db.holds(pos, base)) out.insert(std::move(base));
    }
    return out;
}

std::optional<std::string> definition(const Database& db, std::string_view key) {
    const std::string lemma = lemma_of(key);
    std::string out;
    // Counts only the parts of speech that have a gloss, so a lemma with noun and adjective
    // glosses gets "(1) n" and "(2) adj".
    int part = 0;
    for (int p = noun; p <= adv; ++p) {
        const auto found = db.glosses[static_cast<std::size_t>(p)].find(lemma);
        // An indexed lemma may have no gloss at all; skipping it here avoids a label with nothing
        // after it.
        if (found == db.glosses[static_cast<std::size_t>(p)].end() || found->second.empty())
            continue;
        if (!out.empty()) out += ' ';
        out += "(" + std::to_string(++part) + ") " +
               std::string(POS_LABELS[static_cast<std::size_t>(p)]);
        for (const std::string& gloss : found->second) out += " # " + gloss;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace wordnet
