// SPDX-License-Identifier: GPL-2.0-or-later
// The golden outputs: the program started as its windows start it, over the in-memory platform,
// in a copy of the real start folder, and driven as the user drives it: each text of a fixed set
// dropped on the text pane (the check runs), then again with the corrected files switched on, and
// again with stress mode and automatic stress switched on from the menu, and then a list of words
// selected one by one in the text pane (the lookup runs). What each act changes on the screen (the
// panes whole with their colours, always the text and report panes after a check, the captions,
// the boxes) and every file it writes is dumped as readable UTF-8, one file per text and one for
// the lookups, and compared with the recorded dumps: any byte that differs fails the run.
//
//   golden_outputs START_FOLDER GOLDEN_FOLDER ACTUAL_FOLDER [EXPECTED_FOLDER]
//
// GOLDEN_FOLDER holds texts/ and words.txt; the dumps are written into ACTUAL_FOLDER and, when
// EXPECTED_FOLDER is given, compared with the files of the same name there.
//
// Masked, because they differ between runs or machines: the private folder the run works in
// (written "<RUN>") and the time a check took ("(<TIME> s)"); nothing else.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/encoding.h"
#include "platform/backend.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

// The text window's template and its panes, as the dialog templates number them.
constexpr int TEXT_WINDOW = 117;
constexpr int TEXT_PANE = 1171;
constexpr int REPORT_PANE = 1170;
// The text window's menu: stress mode, and the automatic stress it writes the stressed text with.
constexpr int STRESS_MODE_ITEM = 9830;
constexpr int AUTO_STRESS_ITEM = 9831;
// ... and the files the check writes beside the text: the text corrected, and with Latin
// look-alike letters made Cyrillic.
constexpr int CORRECTED_FILE_ITEM = 9806;
constexpr int OCR_FILE_ITEM = 9819;
// The run count the copy of the start folder is given (masked as the program keeps it): a run
// past the first, whose next run asks no update question, so that no start greets or asks.
constexpr std::int64_t RUN_COUNT_FILE_VALUE = 5 * 97 + 1'000'003;
// What the program keeps of its use in the data folder: the files recently opened, the bookmarks,
// the search log. Other tests start the program in the start folder and may leave them there; the
// copy starts without them, as a fresh build's folder does.
constexpr std::string_view USE_RECORDS[] = {"recent_fileW.txt", "bookmarkW.txt", "bookmarkA.txt",
                                            "bookmark8.txt", "search_log.txt"};
// A file written larger than this is dumped as its size and a digest, not byte by byte.
constexpr std::uintmax_t LARGEST_FILE_SHOWN = 256 * 1024;
// How many lines of context a difference is shown with.
constexpr int CONTEXT_LINES = 3;

// ---- every window and pane the program makes ----

// Each window alive with the number of its making. Left to the end of the process: the program's
// windows may outlive main's scope.
std::map<platform::Window*, std::uint64_t>& live = *new std::map<platform::Window*, std::uint64_t>;
std::uint64_t made = 0;

class TrackedWindow : public platform::Window {
public:
    TrackedWindow(platform::Window* parent, int id, platform::Kind kind)
        : Window(parent, id, kind) {
        live[this] = made++;
    }
    ~TrackedWindow() override { live.erase(this); }
};

class TrackedPane : public platform::MemoryPane {
public:
    TrackedPane(platform::Window* parent, int id) : MemoryPane(parent, id) { live[this] = made++; }
    ~TrackedPane() override { live.erase(this); }
};

class GoldenBackend : public platform::MemoryBackend {
public:
    std::unique_ptr<platform::Window> create_window(platform::Window* parent, platform::Kind kind,
                                                    int id, std::u16string_view caption) override {
        auto w = std::make_unique<TrackedWindow>(parent, id, kind);
        w->set_caption(caption);
        return w;
    }
    std::unique_ptr<platform::Pane> create_pane(platform::Window* parent, int id) override {
        return std::make_unique<TrackedPane>(parent, id);
    }
};

// ---- readable text ----

void append_hex(std::string& out, unsigned value, int digits) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += HEX[(value >> shift) & 0xF];
}

// One character written so that the dump stays one readable line per line of the text and every
// character can be told apart: the backslash and the controls escaped, a line ending after its
// CR, LF or CR LF.
class LineWriter {
public:
    // With `marks`, the text carries format marks: its own "{" is escaped.
    explicit LineWriter(std::string& out, bool marks = false) : out_(out), marks_(marks) {
        start_line();
    }
    // One character: a unit, or the two of a surrogate pair.
    void put(std::u16string_view units) {
        const char16_t c = units.front();
        if (pending_cr_ && c != u'\n') break_line();
        pending_cr_ = false;
        if (c == u'\\') {
            out_ += "\\\\";
        } else if (c == u'\r') {
            out_ += "\\r";
            pending_cr_ = true;
        } else if (c == u'\n') {
            out_ += "\\n";
            break_line();
        } else if (c == u'{' && marks_) {
            out_ += "\\{";
        } else if (c == u'\t') {
            out_ += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out_ += "\\x";
            append_hex(out_, static_cast<unsigned>(c), 2);
        } else {
            out_ += utf16_to_utf8(units);
        }
    }
    void put_raw_byte(unsigned char b) {
        if (pending_cr_) break_line();
        pending_cr_ = false;
        out_ += "\\x";
        append_hex(out_, b, 2);
    }
    // Written as it stands.
    void put_marker(std::string_view marker) {
        if (pending_cr_) break_line();
        pending_cr_ = false;
        out_ += marker;
    }
    void finish() { out_ += '\n'; }

private:
    void start_line() { out_ += "  | "; }
    void break_line() {
        out_ += '\n';
        start_line();
    }
    std::string& out_;
    bool marks_;
    bool pending_cr_ = false;
};

// The text, and with `formats` each change of format where it happens, as "{#BBGGRR bold}" (a
// "{" of the text is written "\{").
std::string format_text(const platform::CharFormat& f);

std::string readable(std::u16string_view text,
                     const std::vector<platform::CharFormat>* formats = nullptr) {
    std::string out;
    LineWriter w(out, formats != nullptr);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (formats != nullptr && i < formats->size() &&
            (i == 0 || !((*formats)[i] == (*formats)[i - 1])))
            w.put_marker("{" + format_text((*formats)[i]) + "}");
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            w.put(text.substr(i, 2));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            std::string lone = "\\u";
            append_hex(lone, static_cast<unsigned>(c), 4);
            w.put_marker(lone);
        } else {
            w.put(text.substr(i, 1));
        }
    }
    w.finish();
    return out;
}

// The bytes of a file: Windows-1251 as its characters (a byte the code page lacks as \xNN), unless
// the whole file is UTF-8.
bool valid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        if (extra < 0 || i + extra >= bytes.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

std::string readable_bytes(std::string_view bytes, bool& utf8) {
    utf8 = valid_utf8(bytes) &&
           std::ranges::any_of(bytes, [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
    if (utf8) return readable(utf8_to_utf16(bytes));
    std::string out;
    LineWriter w(out);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t c = cp1251_to_utf16(b);
        if (b < 0x80 || utf16_to_cp1251(c) == b)
            w.put(std::u16string_view(&c, 1));
        else
            w.put_raw_byte(b);
    }
    w.finish();
    return out;
}

std::string colour_text(std::uint32_t colour) {
    std::string out = "#";
    append_hex(out, colour, 6);
    return out;
}

std::string format_text(const platform::CharFormat& f) {
    std::string out = colour_text(f.colour);
    if (f.bold) out += " bold";
    if (f.italic) out += " italic";
    if (f.underline) out += " underline";
    if (f.size != platform::DEFAULT_SIZE_TWIPS) out += " size=" + std::to_string(f.size);
    if (f.offset != 0) out += " offset=" + std::to_string(f.offset);
    return out;
}

// ---- the windows' names in the dump ----

// A window by the control ids from its top-level window down ("117/1171"); windows of equal ids
// are told apart by the order they were made in.
std::string name_of(platform::Window* w) {
    std::string name = std::to_string(w->id());
    for (platform::Window* p = w->parent(); p != nullptr; p = p->parent())
        name = std::to_string(p->id()) + "/" + name;
    return name;
}

// Every window by its name, in the order of the names (not of their making, which the user does
// not see); windows of the same ids are told apart by the order of their making.
std::map<std::string, platform::Window*> by_name() {
    std::map<std::string, std::map<std::uint64_t, platform::Window*>> groups;
    for (const auto& [w, order] : live) groups[name_of(w)][order] = w;
    std::map<std::string, platform::Window*> out;
    for (const auto& [name, windows] : groups) {
        int n = 0;
        for (const auto& entry : windows)
            out[++n == 1 ? name : name + "#" + std::to_string(n)] = entry.second;
    }
    return out;
}

platform::MemoryPane* text_window_pane(int id) {
    const auto all = by_name();
    const auto big = all.find(std::to_string(TEXT_WINDOW));
    if (big == all.end()) return nullptr;
    return dynamic_cast<platform::MemoryPane*>(big->second->child(id));
}

// The time a check took, which the status line shows as "(0.012 s)", as "(<TIME> s)".
void mask_times(std::string& dump) {
    const auto digits = [&dump](std::size_t at) {
        std::size_t end = at;
        while (end < dump.size() && dump[end] >= '0' && dump[end] <= '9') ++end;
        return end;
    };
    for (std::size_t at = dump.find('('); at != std::string::npos; at = dump.find('(', at + 1)) {
        const std::size_t point = digits(at + 1);
        if (point == at + 1 || point >= dump.size() || dump[point] != '.') continue;
        const std::size_t end = digits(point + 1);
        if (end == point + 1 || dump.compare(end, 3, " s)") != 0) continue;
        dump.replace(at + 1, end - at - 1, "<TIME>");
    }
}

// The private folder's path, wherever it appears, as "<RUN>".
void mask_folder(std::string& dump, const std::string& root) {
    for (std::size_t at = dump.find(root); at != std::string::npos; at = dump.find(root, at))
        dump.replace(at, root.size(), "<RUN>");
}

// What a window shows: its caption, and a pane's text with its formats.
struct Shown {
    std::string caption;  // UTF-8, its times masked
    std::optional<platform::RichText> rich;
    bool operator==(const Shown&) const = default;
};

std::map<platform::Window*, Shown> shown_now() {
    std::map<platform::Window*, Shown> out;
    for (const auto& [w, order] : live) {
        Shown& s = out[w];
        s.caption = utf16_to_utf8(w->caption());
        mask_times(s.caption);
        if (const auto* pane = dynamic_cast<const platform::MemoryPane*>(w))
            s.rich = pane->rich_text();
    }
    return out;
}

// ---- the files the program writes ----

struct FileState {
    std::uintmax_t size;
    fs::file_time_type time;
    bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

FolderState folder_state(const fs::path& root) {
    FolderState out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        out[fs::relative(entry.path(), root).generic_string()] = {entry.file_size(),
                                                                  entry.last_write_time()};
    }
    return out;
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint64_t digest(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (char b : bytes) {
        h ^= static_cast<unsigned char>(b);
        h *= 1099511628211ull;
    }
    return h;
}

// ---- one act of the user and what it left ----

class Recorder {
public:
    Recorder(GoldenBackend& backend, fs::path root) : backend_(backend), root_(std::move(root)) {}

    // Runs the act and appends to `out` what it changed on the screen (the boxes shown, the
    // captions and panes that differ afterwards, each pane whole with its formats) and, with
    // `files`, the files it wrote. `always` names panes of the text window dumped even when the
    // act left them as they were.
    void act(std::string& out, std::string_view title, const std::function<void()>& act,
             std::initializer_list<int> always = {}, bool files = true) {
        const FolderState before = files ? folder_state(root_) : FolderState{};
        const std::size_t boxes = backend_.boxes().size();
        const std::size_t modals = backend_.modal_captions().size();
        const std::map<platform::Window*, Shown> shown_before = shown_now();
        act();
        platform::pump_events(-1);

        out += "## " + std::string(title) + "\n";
        for (std::size_t i = boxes; i < backend_.boxes().size(); ++i) {
            const platform::MessageBoxRecord& b = backend_.boxes()[i];
            out += "box \"" + utf16_to_utf8(b.caption) + "\" style " + std::to_string(b.style) +
                   ":\n" + readable(b.text);
        }
        for (std::size_t i = modals; i < backend_.modal_captions().size(); ++i)
            out += "dialog \"" + utf16_to_utf8(backend_.modal_captions()[i]) + "\"\n";
        std::set<platform::Window*> always_shown;
        for (int id : always)
            if (platform::MemoryPane* p = text_window_pane(id)) always_shown.insert(p);
        const std::map<platform::Window*, Shown> shown_after = shown_now();
        for (const auto& [name, w] : by_name()) {
            const Shown& now = shown_after.at(w);
            const auto was = shown_before.find(w);
            const bool made = was == shown_before.end();
            if (made ? !now.caption.empty() : now.caption != was->second.caption)
                out += "caption " + name + ": \"" + now.caption + "\"\n";
            if (!now.rich) continue;
            const bool changed = made ? !now.rich->text.empty() : now.rich != was->second.rich;
            if (!changed && !always_shown.contains(w)) continue;
            out += "pane " + name + " (" + std::to_string(now.rich->text.size()) +
                   " characters):\n" + readable(now.rich->text, &now.rich->formats);
        }
        if (files) files_written(out, before);
    }

    FolderState folder() const { return folder_state(root_); }
    // The files written since the folder was as `before`.
    void files_written(std::string& out, const FolderState& before) const {
        const FolderState after = folder_state(root_);
        for (const auto& [file, state] : after) {
            const auto old = before.find(file);
            if (old != before.end() && old->second == state) continue;
            std::string bytes = read_bytes(root_ / file);
            mask_file_bytes(bytes);
            out += std::string(old == before.end() ? "file written " : "file rewritten ") + file +
                   " (" + std::to_string(bytes.size()) + " bytes";
            if (bytes.size() > LARGEST_FILE_SHOWN) {
                std::string hex;
                append_hex(hex, static_cast<unsigned>(digest(bytes) >> 32), 8);
                append_hex(hex, static_cast<unsigned>(digest(bytes)), 8);
                out += ", digest " + hex + ")\n";
                continue;
            }
            if (const std::optional<std::u16string> units = utf16le(bytes)) {
                out += ", UTF-16LE):\n" + readable(*units);
                continue;
            }
            bool utf8 = false;
            const std::string shown_bytes = readable_bytes(bytes, utf8);
            out += utf8 ? ", UTF-8):\n" : "):\n";
            out += shown_bytes;
        }
        for (const auto& [file, state] : before)
            if (!after.contains(file)) out += "file removed " + file + "\n";
    }

private:
    // The private folder's path in a file's bytes, in Windows-1251 and in UTF-16LE, as "<RUN>".
    void mask_file_bytes(std::string& bytes) const {
        const std::string plain = root_.string();
        std::string wide, wide_mask;
        for (char c : plain) wide += std::string{c, '\0'};
        for (char c : std::string_view("<RUN>")) wide_mask += std::string{c, '\0'};
        for (const auto& [from, to] : {std::pair{plain, std::string("<RUN>")}, {wide, wide_mask}})
            for (std::size_t at = bytes.find(from); at != std::string::npos;
                 at = bytes.find(from, at + to.size()))
                bytes.replace(at, from.size(), to);
    }
    // The units of a file of UTF-16LE text (of even length, every other byte mostly zero), its
    // mark left out; nothing for other files.
    static std::optional<std::u16string> utf16le(std::string_view bytes) {
        if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
        std::size_t zeros = 0;
        for (std::size_t i = 1; i < bytes.size(); i += 2) zeros += bytes[i] == '\0' ? 1 : 0;
        const bool marked = bytes.starts_with("\xFF\xFE");
        if (!marked && zeros * 4 < bytes.size()) return std::nullopt;
        std::u16string units;
        for (std::size_t i = marked ? 2 : 0; i < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return units;
    }

    GoldenBackend& backend_;
    fs::path root_;
};

void write_file(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// False, with the first differing line and its context on stderr, when the texts differ.
bool same_dump(const std::string& name, const std::string& expected, const std::string& actual) {
    if (expected == actual) return true;
    const std::vector<std::string> want = lines_of(expected), got = lines_of(actual);
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    std::cerr << "golden dump " << name << " differs from line " << at + 1 << ":\n";
    const std::size_t from = at > CONTEXT_LINES ? at - CONTEXT_LINES : 0;
    for (std::size_t i = from; i < at; ++i) std::cerr << "    " << want[i] << "\n";
    for (std::size_t i = at; i < std::min(want.size(), at + CONTEXT_LINES + 1); ++i)
        std::cerr << "  - " << want[i] << "\n";
    for (std::size_t i = at; i < std::min(got.size(), at + CONTEXT_LINES + 1); ++i)
        std::cerr << "  + " << got[i] << "\n";
    return false;
}

// The words of the word list: one a line, "#" lines and empty lines left out.
std::vector<std::string> word_list(const fs::path& file) {
    std::vector<std::string> words;
    for (std::string& line : lines_of(read_bytes(file))) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() != '#') words.push_back(line);
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: golden_outputs START_FOLDER GOLDEN_FOLDER ACTUAL_FOLDER "
                     "[EXPECTED_FOLDER]\n";
        return 2;
    }
    const fs::path start = fs::absolute(argv[1]), golden = fs::absolute(argv[2]),
                   actual = fs::absolute(argv[3]);
    const std::optional<fs::path> expected =
        argc > 4 ? std::optional(fs::absolute(argv[4])) : std::nullopt;

    // A private copy of the start folder and of the texts: the check writes beside its data and
    // beside the file it loaded.
    char pattern[] = "/tmp/golden_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path root = pattern;
    fs::copy(start, root / "start", fs::copy_options::recursive);
    write_file(root / "start" / "alt" / "set.txt", std::to_string(RUN_COUNT_FILE_VALUE));
    for (const std::string_view name : USE_RECORDS) fs::remove(root / "start" / "alt" / name);
    fs::create_directories(root / "texts");
    std::vector<fs::path> texts;
    for (const auto& entry : fs::directory_iterator(golden / "texts")) {
        if (entry.path().filename() == "README.md") continue;
        fs::copy_file(entry.path(), root / "texts" / entry.path().filename());
        texts.push_back(root / "texts" / entry.path().filename());
    }
    std::ranges::sort(texts);
    const std::vector<std::string> words = word_list(golden / "words.txt");
    {
        std::string list;
        for (const std::string& w : words) list += w + "\r\n";
        write_file(root / "texts" / "words.txt", list);
    }

    GoldenBackend backend;
    platform::set_backend(&backend);
    fs::current_path(root / "start");
    std::map<std::string, std::string> dumps;
    Recorder recorder(backend, root);
    {
        std::string& out = dumps["start.txt"];
        out += "# the start of the program with its windows\n";
        recorder.act(out, "start", [] { start_with_windows(); });
    }
    platform::MemoryPane* pane = text_window_pane(TEXT_PANE);
    platform::Window* big = pane != nullptr ? pane->parent() : nullptr;
    if (big == nullptr) {
        std::cerr << "the text window did not open\n";
        return 2;
    }
    big->activated(true);

    const auto drop = [pane](const fs::path& file) {
        return [pane, file] { pane->user_drops_files({utf8_to_utf16(file.string())}); };
    };
    // The user switches two entries of the text window's menu, in this order.
    const auto switch_items = [big](int first, int second) {
        return [big, first, second] {
            big->choose_menu_item(first);
            big->choose_menu_item(second);
        };
    };
    for (const fs::path& text : texts) {
        std::string& out = dumps[text.stem().string() + ".txt"];
        out += "# " + text.filename().string() + "\n";
        recorder.act(out, "dropped on the text pane", drop(text), {TEXT_PANE, REPORT_PANE});
        recorder.act(out, "corrected and OCR files switched on",
                     switch_items(CORRECTED_FILE_ITEM, OCR_FILE_ITEM));
        recorder.act(out, "dropped again", drop(text), {TEXT_PANE, REPORT_PANE});
        recorder.act(out, "corrected and OCR files switched off",
                     switch_items(CORRECTED_FILE_ITEM, OCR_FILE_ITEM));
        recorder.act(out, "stress mode and automatic stress switched on",
                     switch_items(STRESS_MODE_ITEM, AUTO_STRESS_ITEM));
        recorder.act(out, "dropped again in stress mode", drop(text), {TEXT_PANE, REPORT_PANE});
        recorder.act(out, "stress mode and automatic stress switched off",
                     switch_items(AUTO_STRESS_ITEM, STRESS_MODE_ITEM));
    }

    {
        std::string& out = dumps["lookups.txt"];
        out += "# the lookups of the words of words.txt, each selected in the text pane\n";
        recorder.act(out, "the word list dropped on the text pane",
                     drop(root / "texts" / "words.txt"));
        // Each word on its own line, as the list was written.
        const std::u16string text = pane->text();
        std::vector<std::pair<std::int32_t, std::int32_t>> places;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find_first_of(u"\r\n", at);
            if (end == std::u16string::npos) end = text.size();
            if (end > at)
                places.emplace_back(static_cast<std::int32_t>(at), static_cast<std::int32_t>(end));
            at = end + 1;
        }
        if (places.size() != words.size()) {
            std::cerr << "the text pane holds " << places.size() << " lines for " << words.size()
                      << " words\n";
            return 2;
        }
        // The folder is looked at around the whole series: a look per word would take longer
        // than the lookups.
        const FolderState before = recorder.folder();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::int32_t from = places[i].first, to = places[i].second;
            recorder.act(
                out, "lookup of \"" + words[i] + "\"",
                [pane, from, to] {
                    pane->user_presses(from);
                    pane->user_drags_to(to);
                    pane->user_releases();
                },
                {}, false);
        }
        out += "## files written by the lookups\n";
        recorder.files_written(out, before);
    }
    fs::current_path(golden);

    bool same = true;
    fs::create_directories(actual);
    for (auto& [name, dump] : dumps) {
        mask_folder(dump, root.string());
        mask_times(dump);
        write_file(actual / name, dump);
        if (expected) {
            const fs::path want = *expected / name;
            if (!fs::exists(want)) {
                std::cerr << "no recorded dump " << want << "\n";
                same = false;
                continue;
            }
            same = same_dump(name, read_bytes(want), dump) && same;
        }
    }
    if (expected) {
        for (const auto& entry : fs::directory_iterator(*expected))
            if (!dumps.contains(entry.path().filename().string())) {
                std::cerr << "recorded dump " << entry.path().filename() << " was not made\n";
                same = false;
            }
    }
    fs::remove_all(root);
    if (!same) std::cerr << "the dumps of this run are in " << actual << "\n";
    // The windows stay as the program left them: no window is taken down after its backend.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(same ? 0 : 1);
}
