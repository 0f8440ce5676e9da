// SPDX-License-Identifier: GPL-2.0-or-later
// speech/phrase_scripts.h: the shell scripts of the phrase export, which feed its rendering files
// to the speech synthesiser and pipe the speech into the encoders, line by line. Every value goes
// into a script through shell_quote, so a title or folder is never read as shell syntax.
#pragma once
#include <string>
#include <string_view>

// The synthesiser, its voices and the folders of the rendering machine. The engine's voice
// switches ("-p" pitch, "-s" rate, each -10 to 10) become the synthesiser's pitch 50 + 5p and
// words per minute 175 + 10s.
struct phrase_script_settings {
    std::string synthesiser = "espeak-ng";
    std::string encoder = "opusenc";
    std::string converter = "ffmpeg";
    std::string player = "ffplay";
    // The AMR encoder: the converter of the distributions carries none.
    std::string amr_encoder = "sox";
    std::string voice_a = "bg+f3";  // the female voice of the newer route
    std::string voice_b = "bg+m3";  // the male voice of the newer route
    std::string voice_c = "bg";     // the older voice
    std::string tag_a = "F3";
    std::string tag_b = "M3";
};

// The first lines of every script: it stops at the first failing command and works in its own
// folder, wherever it is started from.
inline constexpr std::string_view PHRASE_SCRIPT_HEAD =
    "#!/bin/sh\nset -eu\ncd -- \"$(dirname -- \"$0\")\"\n";

// The values filled into the lines (all UTF-8).
struct phrase_script_values {
    std::string ttsdir;  // the TTS folder of the export
    std::string folder;  // the per-text folder name
    std::string dicdir;  // the synthesiser's custom-dictionary folder
    std::string t;       // file title
    std::string m;       // per-text name
    std::string d;       // display title, "/" already made "-"
    std::string pct;     // the tab share
    std::string out;     // the delivery folder
    int rate = 6;
};

// The name of the rendering file beside a TTS text.
std::string render_file_name(std::string_view tts_text_name);

// One synthesiser line: voice, the engine's pitch and rate, the TTS text whose rendering file it
// reads, then " | " and the target command.
std::string tts_line(const phrase_script_settings& s, std::string_view voice, int pitch, int rate,
                     std::string_view input, std::string_view target);
std::string opus_target(const phrase_script_settings& s, int bitrate, std::string_view file);

// The whole scripts, "#!/bin/sh" and "set -eu" first.
// The part script of the first (`second` false) or second split, part p of `parts`.
std::string part_script(const phrase_script_settings& s, const phrase_script_values& v, int part,
                        int parts, bool second);
// "_pipe_opus_<tag B>.sh", "_pipe_opus_<tag A>.sh", "_flac_<tag B>.sh".
std::string voice_b_opus_script(const phrase_script_settings& s, const phrase_script_values& v);
std::string voice_a_opus_script(const phrase_script_settings& s, const phrase_script_values& v);
std::string voice_b_flac_script(const phrase_script_settings& s, const phrase_script_values& v);
// "<pct>_OPUS_<t>_<m>.sh", and with `g` its "_G" twin.
std::string old_voice_script(const phrase_script_settings& s, const phrase_script_values& v,
                             bool g);
// The delivery folder's scripts, by name: "SQT", "_kiv_all", "_pipe_aac", "_pipe_aac_direct",
// "_pipe", "_pipe_opus".
std::string delivery_script(const phrase_script_settings& s, const phrase_script_values& v,
                            std::string_view which);
// The selection's "_kiv.sh" (spoken at once) and "_opus.sh" (encoded and opened).
std::string selection_speak_script(const phrase_script_settings& s, const phrase_script_values& v);
std::string selection_opus_script(const phrase_script_settings& s, const phrase_script_values& v);

// ---- state (defined in speech/state.cpp) ----
extern phrase_script_settings gl_phrase_scripts;
