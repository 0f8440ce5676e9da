// SPDX-License-Identifier: GPL-2.0-or-later
// platform/fatal.h: the one way the program ends when it cannot go on.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// A fatal handler receives the exit code and a UTF-8 diagnostic and must not return: the default
// one writes the diagnostic to standard error and ends the process with the code. Whatever box
// the user should see is shown by the caller before it calls fatal_exit.
using FatalHandler = void (*)(int code, std::string_view message);

[[noreturn]] void fatal_exit(int code, std::string_view message);

// Installs a handler and returns the previous one; nullptr restores the default.
FatalHandler set_fatal_handler(FatalHandler handler);

// What throwing_fatal_handler throws: tests install it to see that, and how, the program would end.
struct FatalExit {
    int code;
    std::string message;
};

[[noreturn]] void throwing_fatal_handler(int code, std::string_view message);

}  // namespace platform
