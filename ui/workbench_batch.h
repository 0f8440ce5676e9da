// SPDX-License-Identifier: GPL-2.0-or-later
// ui/workbench_batch.h: the dictionary workbench's batch commands: "Go" (1049) defines the lookup
// box's words or an input file's, "sf" and "pf" (1092, 1093) insert the stub of an inflected or
// prefixed headword, and the five filer buttons (1104 to 1108) file a list of inflected forms.
#pragma once

class CommandRouter;

inline constexpr int ID_ADD_DEFINE = 1049;
inline constexpr int ID_ADD_SUFFIX = 1092;
inline constexpr int ID_ADD_PREFIX = 1093;
// The workbench's "clr", which a box run of "Go" sends first.
inline constexpr int ID_ADD_CLEAR = 1059;

// "sf" and "pf": the stub of the lookup box's first token goes into the pane last focused
// (hReFocus); nothing for an empty token, and " pref " from "pf" when the word has no stub.
void insert_suffix_stub();
void insert_prefix_stub();

// Registers the commands on the main window's router.
void add_workbench_batch_commands(CommandRouter& router);
