// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

[[noreturn]] void default_handler(int code, std::string_view message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::exit(code);
}

FatalHandler handler = nullptr;

}  // namespace

void fatal_exit(int code, std::string_view message) {
    if (handler != nullptr) handler(code, message);
    // A handler that returns must not let the program go on past a fatal error.
    default_handler(code, message);
}

FatalHandler set_fatal_handler(FatalHandler h) {
    FatalHandler old = handler;
    handler = h;
    return old;
}

void throwing_fatal_handler(int code, std::string_view message) {
    throw FatalExit{code, std::string(message)};
}

}  // namespace platform
