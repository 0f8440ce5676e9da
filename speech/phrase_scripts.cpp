// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/phrase_scripts.h"

#include <algorithm>

#include "speech/shell_quote.h"

namespace {

// Builds shell scripts as strings; nothing here writes a file or runs a command. A whole script is
// this head followed by finished lines. Speech goes through tts_line, which pipes the synthesiser
// into a target command made by opus_target, flac_target, amr_target or video_pipe; a target
// carries its own quoting and no newline, because tts_line adds the newline. video_line is a
// finished line that reads an audio file, so it has to follow the line that writes that file.
// Relative names resolve in the script's own folder, because the head changes to it first.
const std::string SCRIPT_HEAD(PHRASE_SCRIPT_HEAD);

std::string q(std::string_view text) { return shell_quote(text); }

// An empty folder leaves the name relative, and testing for it first keeps back() off an empty
// string. "a" and "a/" both give "a/b" for the name "b".
std::string join_path(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    return out + std::string(name);
}

// The synthesiser compiles no dictionary of its own: the rendering files carry the spellings.
std::string dictionary_prologue(const phrase_script_values& v) {
    // The leading "#" makes the shell skip this line, so it only records the step in the script.
    return "# (cd " + q(v.dicdir) +
           " && compdic): the synthesiser reads the spellings from the rendering file\n";
}

// Nor is there a compiled dictionary to install or keep with the book.
std::string compiled_dictionary_copy(std::string_view from, std::string_view to) {
    return "# cp -f " + q(from) + " " + q(to) + ": the synthesiser compiles no dictionary\n";
}

// "pipe:" is standard input, where tts_line sends the speech. "-y" overwrites without asking,
// since standard input is taken by the audio.
std::string flac_target(const phrase_script_settings& s, int level, std::string_view file) {
    return q(s.converter) + " -y -i pipe: -c:a flac -compression_level " + std::to_string(level) +
           " " + q(file);
}

// AMR narrow band at 8,000 Hz and 7.4 kbit/s (the encoder's mode 4).
std::string amr_target(const phrase_script_settings& s, std::string_view file) {
    // "-t wav -" names the input format, because standard input has no file extension to tell it
    // by.
    return q(s.amr_encoder) + " -t wav - -r 8000 -c 1 -C 4 -t amr-nb " + q(file);
}

// A black picture under the audio: the file published as a video.
std::string video_line(const phrase_script_settings& s, bool overwrite, std::string_view audio,
                       std::string_view video) {
    // The colour source never ends by itself, so "-shortest" stops the video with the audio.
    // Without "-y" the converter does not silently replace an existing video.
    return q(s.converter) + (overwrite ? " -y" : "") +
           " -f lavfi -i color=c=black:s=256x144:r=1 -i " + q(audio) +
           " -crf 0 -c:a copy -shortest " + q(video) + "\n";
}

std::string video_pipe(const phrase_script_settings& s, std::string_view first_stage,
                       std::string_view video) {
    // first_stage is inserted unquoted: it is already a command, and it must read the speech from
    // standard input and write encoded audio to standard output.
    return std::string(first_stage) + " | " + q(s.converter) +
           " -f lavfi -i color=c=black:s=256x144:r=1 -i pipe: -crf 0 -c:a copy -shortest " +
           q(video);
}

// The head of four delivery scripts: the per-text folder copied into the delivery folder, the
// dictionary installed, the compiled dictionary kept with the book.
std::string delivery_head(const phrase_script_values& v) {
    // The "/." after the quoted folder copies its contents, not the folder itself. 'custom.dic' is
    // taken from beside the script.
    return SCRIPT_HEAD + "cp -R " + q(join_path(v.ttsdir, v.folder)) + "/. " + q(v.out) + "/\n" +
           "cp -f 'custom.dic' " + q(v.dicdir) + "/\n" + dictionary_prologue(v) +
           compiled_dictionary_copy(join_path(v.dicdir, "customdic.sqt"), v.t + "_" + v.m + ".sqt");
}

// The whole-book TTS text of the per-text folder, which the voice scripts read.
std::string new_sqt_input(const phrase_script_values& v) {
    return join_path(join_path(v.ttsdir, v.folder), v.t + "_" + v.m + "_NEW.sqt.txt");
}

}  // namespace

std::string render_file_name(std::string_view tts_text_name) {
    // The suffix goes after the full name, so "x.sqt.txt" gives "x.sqt.txt.espeak". tts_line calls
    // this itself; its callers pass the name of the TTS text.
    return std::string(tts_text_name) + ".espeak";
}

std::string tts_line(const phrase_script_settings& s, std::string_view voice, int pitch, int rate,
                     std::string_view input, std::string_view target) {
    // Rate 6 gives 235 words per minute and rate 5 gives 225; rate -10 would give 75 and is raised
    // to 80.
    const int wpm = std::clamp(175 + 10 * rate, 80, 450);
    // Pitch -6 gives 20; pitch 10 would give 100 and is lowered to 99.
    const int p = std::clamp(50 + 5 * pitch, 0, 99);
    // "-m" makes the synthesiser interpret markup in the rendering file. The target stays
    // unquoted, because it is a command line and not a single word.
    return q(s.synthesiser) + " -v " + q(voice) + " -s " + std::to_string(wpm) + " -p " +
           std::to_string(p) + " -m -f " + q(render_file_name(input)) + " --stdout | " +
           std::string(target) + "\n";
}

std::string opus_target(const phrase_script_settings& s, int bitrate, std::string_view file) {
    // The lone "-" makes the encoder read the piped speech; the bitrate is in kbit/s.
    return q(s.encoder) + " --bitrate " + std::to_string(bitrate) + " - " + q(file);
}

std::string part_script(const phrase_script_settings& s, const phrase_script_values& v, int part,
                        int parts, bool second) {
    char number[16];
    std::snprintf(number, sizeof number, "%02i", part);
    // Part 3 gives "<t>_<m>_03" in the first split and "<t>_<m>_2_03" in the second, which keeps
    // the files of the two splits apart.
    const std::string stem = v.t + "_" + v.m + (second ? "_2_" : "_") + number;
    const std::string input = join_path(join_path(v.ttsdir, v.folder), stem + ".sqt.txt");
    // The video title shows the part number without padding. The second split always counts two
    // parts, so `parts` is not used there.
    const std::string video = v.d + ", част " + std::to_string(part) + " от " +
                              std::to_string(second ? 2 : parts) + ".mp4";
    return SCRIPT_HEAD + tts_line(s, s.voice_a, 0, 1, input, opus_target(s, 80, stem + ".opus")) +
           video_line(s, false, stem + ".opus", video);
}

std::string voice_b_opus_script(const phrase_script_settings& s, const phrase_script_values& v) {
    const std::string input = new_sqt_input(v);
    // The "2" keeps this voice's files apart from those of voice_a_opus_script, which reads the
    // same text.
    const std::string opus = v.t + "_" + v.m + "2.opus";
    return SCRIPT_HEAD + tts_line(s, s.voice_b, 0, 0, input, opus_target(s, 80, opus)) +
           video_line(s, false, opus, v.d + "2.mp4");
}

std::string voice_a_opus_script(const phrase_script_settings& s, const phrase_script_values& v) {
    const std::string input = new_sqt_input(v);
    const std::string opus = v.t + "_" + v.m + ".opus";
    return SCRIPT_HEAD + tts_line(s, s.voice_a, 0, 1, input, opus_target(s, 80, opus)) +
           video_line(s, false, opus, v.d + ".mp4");
}

std::string voice_b_flac_script(const phrase_script_settings& s, const phrase_script_values& v) {
    const std::string input = new_sqt_input(v);
    // The FLAC file is the end product here: no video line follows, and it takes the display title
    // as its name.
    return SCRIPT_HEAD + tts_line(s, s.voice_b, 0, 0, input, flac_target(s, 12, v.d + ".flac"));
}

std::string old_voice_script(const phrase_script_settings& s, const phrase_script_values& v,
                             bool g) {
    // `g` changes only the input. Both twins write the same output names, so the video line is
    // asked to overwrite.
    const std::string input = v.t + "_" + v.m + (g ? "_G" : "") + ".sqt.txt";
    const std::string opus = "(стар_глас)" + v.t + "_" + v.m + ".opus";
    // The "# " before the last tts_line disables the AMR step. This works because tts_line returns
    // exactly one line.
    return SCRIPT_HEAD + "cp -f 'custom.dic' " + q(v.dicdir) + "/\n" + dictionary_prologue(v) +
           tts_line(s, s.voice_c, -6, 6, input, opus_target(s, 8, opus)) +
           video_line(s, true, opus, "(стар глас)" + v.d + ".mp4") + "# " +
           tts_line(s, s.voice_c, -6, 5, input, amr_target(s, v.t + "_" + v.m + ".amr"));
}

std::string delivery_script(const phrase_script_settings& s, const phrase_script_values& v,
                            std::string_view which) {
    const std::string tm = v.t + "_" + v.m;
    // This copy of the text exists once delivery_head has copied the per-text folder.
    // "_pipe_aac_direct" leaves that head out, so it needs the file to be there already.
    const std::string in_out = join_path(v.out, tm + ".sqt.txt");
    // ADTS is a streaming format, so the AAC audio can pass through a pipe to the video stage.
    const std::string aac =
        video_pipe(s, q(s.converter) + " -y -i pipe: -c:a  aac -f adts pipe:", v.d + "(aac).mp4");
    // The direction is the reverse of delivery_head: from the book to the dictionary folder.
    const std::string install =
        compiled_dictionary_copy(tm + ".sqt", join_path(v.dicdir, "customdic.sqt"));
    if (which == "SQT")
        return SCRIPT_HEAD + install +
               tts_line(s, s.voice_c, -6, 5, tm + ".sqt.txt",
                        opus_target(s, 64, v.pct + "_" + tm + ".opus"));
    if (which == "_kiv_all")
        return delivery_head(v) +
               tts_line(s, s.voice_c, -6, 5, in_out, amr_target(s, v.pct + "_" + tm + ".amr"));
    if (which == "_pipe_aac") return delivery_head(v) + tts_line(s, s.voice_c, -6, 5, in_out, aac);
    if (which == "_pipe_aac_direct")
        return SCRIPT_HEAD + install + tts_line(s, s.voice_c, -6, 5, in_out, aac);
    if (which == "_pipe")
        return delivery_head(v) +
               tts_line(s, s.voice_c, -6, 5, in_out,
                        video_pipe(s,
                                   q(s.converter) +
                                       " -y -i pipe: -c:a flac -compression_level 4 -f flac pipe:",
                                   v.d + ".mp4"));
    // "_pipe_opus" ends here, and so does any name not matched above.
    const std::string opus = "(стар_глас)" + tm + ".opus";
    return delivery_head(v) +
           tts_line(s, s.voice_c, -6, 5, tm + ".sqt.txt", opus_target(s, 80, opus)) +
           video_line(s, false, opus, "(стар глас)" + v.d + ".mp4");
}

std::string selection_speak_script(const phrase_script_settings& s, const phrase_script_values& v) {
    // The player reads the speech from the pipe and "-autoexit" closes it at the end. The rate is
    // the caller's v.rate, not a fixed one.
    return SCRIPT_HEAD + "cp -f 'custom.dic' " + q(v.dicdir) + "/\n" + dictionary_prologue(v) +
           tts_line(s, s.voice_c, -6, v.rate, "_SELECTED.sqt.txt",
                    q(s.player) + " - -window_title " + q(v.t) + " -nodisp -autoexit");
}

std::string selection_opus_script(const phrase_script_settings& s, const phrase_script_values& v) {
    // Opening comes last, when the encoder has finished the file.
    return SCRIPT_HEAD + "cp -f 'custom.dic' " + q(v.dicdir) + "/\n" + dictionary_prologue(v) +
           tts_line(s, s.voice_c, -6, 5, "_SELECTED.sqt.txt",
                    opus_target(s, 64, "_SELECTED.opus")) +
           "xdg-open '_SELECTED.opus'\n";
}
