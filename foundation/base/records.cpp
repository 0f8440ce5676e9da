// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/records.h"

#include "foundation/base/memory.h"

#include <unordered_map>
#include <vector>

namespace {

// The strings outside the room, slot 0 nullptr, and the slot of each. Made at first use and never
// destroyed: records of tables made before main and read after it name strings through them.
struct side_table {
    std::vector<const char*> strings{nullptr};
    std::unordered_map<const char*, std::uint32_t> slots;
};

side_table& side() {
    static side_table* const table = new side_table;
    return *table;
}

}  // namespace

std::uint32_t list_str_side_word(const char* p) {
    side_table& t = side();
    const auto [it, added] = t.slots.try_emplace(p, static_cast<std::uint32_t>(t.strings.size()));
    if (added) {
        // A slot's word must stay above every place of the room.
        if (0u - it->second <= list_str_span) mallocexit();
        t.strings.push_back(p);
        list_str_side = t.strings.data();
    }
    return 0u - it->second;
}
