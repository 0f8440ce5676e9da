// SPDX-License-Identifier: GPL-2.0-or-later
// pack_list: packs a Windows-1251 word list into the program's packed form, or unpacks one.
//
//   pack_list pack   in.txt out.d
//   pack_list unpack in.d   out.txt
//
// A packed list is the packed bit stream, one blank and the unpacked length in decimal: the form
// of the "_name.d" files and of the lists built into the program. Packing also writes the seal the
// program checks a packed file against ("_name.crc" beside "_name.d").
#include "data/tools/tool_files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/store/codec.h"
#include "foundation/store/packed_check.h"

namespace {

using tool::read_file;
using tool::write_file;

// "pack_list: path: reason": the tool is run by hand, so its messages say whose they are.
int fail(std::string_view path, std::string_view reason) {
    return tool::fail("pack_list: " + std::string(path), reason);
}

// Windows-1251 Bulgarian text is almost never valid UTF-8, while a list saved by a UTF-8 editor
// always is: a list that is valid UTF-8 and holds a multi-byte sequence was not converted.
bool looks_like_utf8(std::string_view text) {
    bool multibyte = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        multibyte = true;
        i += extra + 1;
    }
    return multibyte;
}

int pack(const std::string& in_path, const std::string& out_path) {
    const std::optional<std::string> text = read_file(in_path);
    if (!text) return fail(in_path, "cannot read the file");
    if (looks_like_utf8(*text))
        return fail(in_path, "the list is UTF-8; convert it to Windows-1251 first");
    // The seal goes beside the packed file, so that the program checks the new file against its
    // own seal and not against one left from an earlier build.
    const std::string container = pack_container(*text);
    const std::filesystem::path seal =
        std::filesystem::path(out_path).parent_path() /
        seal_name_of(std::filesystem::path(out_path).filename().string());
    if (!write_file(out_path, container)) return fail(out_path, "cannot write the file");
    if (!write_file(seal, seal_text(seal_of(container))))
        return fail(seal.string(), "cannot write the file");
    return 0;
}

int unpack(const std::string& in_path, const std::string& out_path) {
    const std::optional<std::string> packed = read_file(in_path);
    if (!packed) return fail(in_path, "cannot read the file");
    if (packed->empty()) return fail(in_path, "the file is empty");
    const PackedContainer c = split_packed_container(*packed);
    if (c.status != PackedStatus::ok)
        return fail(in_path, "damaged: " + std::string(packed_status_text(c.status)));
    std::string text(static_cast<std::size_t>(c.length), '\0');
    const Unpacked u = unpack_container(*packed, text);
    if (u.status != PackedStatus::ok)
        return fail(in_path, "damaged: " + std::string(packed_status_text(u.status)));
    if (u.written != c.length)
        return fail(in_path, "damaged: the packed data unpacks to " + std::to_string(u.written) +
                                 " bytes, the file states " + std::to_string(c.length));
    if (!write_file(out_path, text)) return fail(out_path, "cannot write the file");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 4 ? argv[1] : "";
    if (command == "pack") return pack(argv[2], argv[3]);
    if (command == "unpack") return unpack(argv[2], argv[3]);
    return tool::usage(
        "pack_list pack in.txt out.d     (Windows-1251 list to packed list)\n"
        "       pack_list unpack in.d out.txt   (packed list to Windows-1251 list)");
}
