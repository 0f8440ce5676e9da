// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/rtf_index_writer.h: single RTF dictionary articles laid one after another into a big
// file, with the index list that says, masked, where each headword's article lies.
#pragma once
#include <string>
#include <vector>

namespace tool {

// One article: its headword (Windows-1251) and its RTF text.
struct rtf_article {
    std::string headword;
    std::string rtf;
};

struct rtf_article_set {
    std::string big_file;
    // "headword offset length" lines with CR LF, sorted as the list store sorts a list; a blank
    // in a headword is written "_", as every word list writes it.
    std::string index_text;
};

// The big file and its index list; the masking takes the three RTF_INDEX settings as they stand.
rtf_article_set build_rtf_article_set(const std::vector<rtf_article>& articles);

}  // namespace tool
