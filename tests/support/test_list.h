// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/test_list.h: a small word list standing in for a loaded one.
#pragma once
#include "foundation/base/records.h"
#include "foundation/text/sort_keys.h"
#include "tests/support/literals.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A sorted key-value list that owns its strings (UTF-8 in, Windows-1251 kept).
class TestList {
public:
    TestList() = default;
    TestList(std::initializer_list<std::pair<const char*, std::optional<const char*>>> lines) {
        for (const auto& [key, value] : lines)
            add(cp(key), value ? std::optional(cp(*value)) : std::nullopt);
    }
    // A line given in Windows-1251 already.
    void add(std::string key, std::optional<std::string> value) {
        keys_.push_back(std::move(key));
        values_.push_back(std::move(value));
    }
    template <class Desc>
    void install(Desc& d) {
        records_.clear();
        for (std::size_t i = 0; i < keys_.size(); ++i)
            records_.push_back({keys_[i].c_str(), values_[i] ? values_[i]->c_str() : nullptr});
        std::stable_sort(records_.begin(), records_.end(), sort_less<cmp_alpha2>{});
        d.items = records_.empty() ? nullptr : records_.data();
        d.count = static_cast<std::int32_t>(records_.size());
    }

private:
    std::vector<std::string> keys_;
    std::vector<std::optional<std::string>> values_;
    std::vector<arl_rec> records_;
};

}  // namespace test
