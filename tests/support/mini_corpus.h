// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/mini_corpus.h: a miniature corpus written set by set into the store's catalogue,
// and English ranks for its keys.
#pragma once
#include "foundation/store/word_store.h"
#include "tests/support/literals.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace test {

// A miniature corpus: keys filed set by set into the store's catalogue, and English ranks.
class MiniCorpus {
public:
    // Files the key (and the translation, UTF-8; none for nullopt) into the set of that file name.
    void file(std::string_view set_name, const char* key,
              std::optional<const char*> translation = std::nullopt) {
        const int set = set_number(set_name);
        TestList& list = sets_[set];
        list.add(key, translation ? std::optional(cp(*translation)) : std::nullopt);
        list.install(c_glob[static_cast<std::size_t>(set)]);
    }
    // The English rank of a key: its value in the main English list.
    void rank(const char* key, const char* value) {
        ranks_.add(key, std::string(value));
        ranks_.install(m_glob[LIST_WL_ENGLISH]);
    }

    static int set_number(std::string_view name) {
        for (int n = 0; n < C_GLOB_CT; ++n)
            if (c_glob[static_cast<std::size_t>(n)].name == name) return n;
        ADD_FAILURE() << "no set " << name;
        return 0;
    }

private:
    std::map<int, TestList> sets_;
    TestList ranks_;
};

}  // namespace test
