// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/forbidden_imperative.h"

#include <span>

#include "foundation/text/token_patterns.h"
#include "grammar/rule_tables.h"

namespace {

using namespace grammar_tables;

// A null pattern is the table's filler for an absent guard or skip. An exception test that fails
// because it falls before the first token cannot lift its rule.
bool holds(sen_pos token, const imperative_test& t) {
    const sen_pos at = token + t.at;
    if (t.pattern == nullptr || at.index < 0) return false;
    return (t.three ? iz3(at, t.pattern) : iz2(at, t.pattern)) == 1;
}

std::span<const imperative_test> exceptions(std::uint16_t first, std::uint16_t count) {
    return std::span<const imperative_test>(imperative_exception_tests).subspan(first, count);
}

bool any_holds(sen_pos token, std::span<const imperative_test> tests) {
    for (const imperative_test& t : tests)
        if (holds(token, t)) return true;
    return false;
}

// True for an empty span, which would cancel a rule of kind 2; the table generator refuses an
// exception without tests.
bool all_hold(sen_pos token, std::span<const imperative_test> tests) {
    for (const imperative_test& t : tests)
        if (!holds(token, t)) return false;
    return true;
}

// A skip needs its own test and at least one of its further tests; the first alone leaves the
// block in force.
bool block_applies(sen_pos token, const imperative_block& b) {
    if (b.guarded && !holds(token, b.guard)) return false;
    if (b.has_skip && holds(token, b.skip) &&
        any_holds(token, exceptions(b.skip_first, b.skip_count)))
        return false;
    return true;
}

// If one of two exceptions holds, kind 1 (any) drops the rule and kind 2 (all) keeps it.
bool rule_holds(sen_pos token, const imperative_rule& r) {
    if (!holds(token, r.test)) return false;
    const std::span<const imperative_test> unless = exceptions(r.first, r.count);
    switch (r.unless) {
        case 1:
            return !any_holds(token, unless);
        case 2:
            return !all_hold(token, unless);
        default:
            return true;
    }
}

bool is_token(sen_pos token) {
    if (token.array == nullptr) return false;
    if (token.array != &sen_small && token.array != &sen_right && token.array != &sen_subtitle)
        return false;
    return token.index >= 0 && token.index < sen_count(*token.array);
}

}  // namespace

int forbidden_imperative(sen_pos token) {
    if (!is_token(token)) return 0;
    // Each block is judged once for the token, and r.block then indexes the answers, so the block
    // and rule tables must be generated together.
    bool applies[std::size(imperative_blocks)] = {};
    for (std::size_t b = 0; b < std::size(imperative_blocks); ++b)
        applies[b] = block_applies(token, imperative_blocks[b]);
    for (const imperative_rule& r : imperative_rules)
        if (applies[r.block] && rule_holds(token, r)) return 1;
    return 0;
}
