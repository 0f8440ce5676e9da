// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/tools/rtf_index_writer.h"

#include <algorithm>

#include "foundation/base/records.h"
#include "foundation/files/article_index.h"
#include "foundation/text/sort_keys.h"

namespace tool {

rtf_article_set build_rtf_article_set(const std::vector<rtf_article>& articles) {
    rtf_article_set set;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (const rtf_article& a : articles) {
        std::string key = a.headword;
        std::replace(key.begin(), key.end(), ' ', '_');
        // The big file's size before this article is appended is the article's offset: articles of
        // 100 and 40 bytes get offsets 0 and 100. The key must still be whole here, as it is moved
        // away next.
        values.push_back(mask_article_place(
            key, {set.big_file.size(), static_cast<std::uint32_t>(a.rtf.size())}));
        keys.push_back(std::move(key));
        set.big_file += a.rtf;
    }
    std::vector<arl_rec> records;
    // The records only point into the strings of keys and values, so both vectors must be complete
    // before this loop and outlive the sort and the index text.
    for (std::size_t i = 0; i < keys.size(); ++i)
        records.push_back({keys[i].c_str(), values[i].c_str()});
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
    for (const arl_rec& r : records) {
        set.index_text += r.key;
        set.index_text += ' ';
        set.index_text += r.value;
        set.index_text += "\r\n";
    }
    return set;
}

}  // namespace tool
