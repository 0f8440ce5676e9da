// SPDX-License-Identifier: GPL-2.0-or-later
// tests/corpus/mini_catalogue.h: a test over a miniature corpus, the foundation reset around it.
#pragma once
#include "foundation/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/mini_corpus.h"

namespace test {

class MiniCatalogue : public StateTest<reset_foundation_state>, public MiniCorpus {};

}  // namespace test
