// SPDX-License-Identifier: GPL-2.0-or-later
// make_rtf_articles: builds one set of dictionary articles for a data folder from single RTF
// article files.
//
//   make_rtf_articles english|bulgarian article_folder data_folder [settings.txt]
//
// Every "<headword>.rtf" of the article folder (the name in UTF-8) becomes one article: the big
// file "RTF_BIG/rtf" (English) or "RTF_BG_BIG/rtf" (Bulgarian) of the data folder, and its index
// list b_english_rtf or b_bulgarian_rtf there, plain and packed. The masking of the index takes
// RTF_INDEX_KEY_FACTOR, RTF_INDEX_OFFSET_ADD and RTF_INDEX_LENGTH_ADD from the settings file when
// one is given (the one the program will read), else their built-in defaults.
#include "data/tools/list_files.h"
#include "data/tools/rtf_index_writer.h"
#include "data/tools/tool_files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"

namespace fs = std::filesystem;

namespace {

void read_masking_settings(const fs::path& file) {
    const std::optional<std::string> text = tool::read_file(file);
    if (!text) return;
    std::istringstream lines(*text);
    std::string key;
    std::string value;
    while (lines >> key) {
        if (!std::getline(lines, value)) break;
        for (const int option :
             {OPT_RTF_INDEX_KEY_FACTOR, OPT_RTF_INDEX_OFFSET_ADD, OPT_RTF_INDEX_LENGTH_ADD})
            if (OP[static_cast<std::size_t>(option)].key == key)
                OP[static_cast<std::size_t>(option)].value = decimal_value(value);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "make_rtf_articles english|bulgarian article_folder data_folder [settings.txt]";
    if (argc != 4 && argc != 5) return tool::usage(usage);
    const std::string language = argv[1];
    if (language != "english" && language != "bulgarian") return tool::usage(usage);
    const bool english = language == "english";
    if (argc == 5) read_masking_settings(argv[4]);
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(argv[2], error))
        if (e.is_regular_file() && e.path().extension() == ".rtf") files.push_back(e.path());
    if (error) return tool::fail(argv[2], "cannot read the article folder");
    std::sort(files.begin(), files.end());
    std::vector<tool::rtf_article> articles;
    for (const fs::path& f : files) {
        const std::optional<std::string> rtf = tool::read_file(f);
        if (!rtf) return tool::fail(f.string(), "cannot read the article");
        articles.push_back({utf8_to_cp1251(f.stem().string()), *rtf});
    }
    const tool::rtf_article_set set = tool::build_rtf_article_set(articles);
    const fs::path data = argv[3];
    const fs::path big_folder = data / (english ? "RTF_BIG" : "RTF_BG_BIG");
    fs::create_directories(big_folder, error);
    if (!tool::write_file(big_folder / "rtf", set.big_file))
        return tool::fail((big_folder / "rtf").string(), "cannot write the file");
    if (const auto failed = tool::write_list_files(
            data, english ? "b_english_rtf" : "b_bulgarian_rtf", set.index_text))
        return tool::fail(failed->string(), "cannot write the file");
    return 0;
}
