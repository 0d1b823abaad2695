#pragma once

// The editor's session with its program settings: reading "NimboSS.ini" at start-up, with a
// question for every problem found in it, and at close the question whether to save a modified
// screen saver as a project, then writing the settings back. Plain logic over the project
// model; questions go through Prompts and nothing here touches a widget.

#include <string>

#include "editor/logic/editor_project.h"
#include "formats/settings_file.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"

// What reading the settings at start-up found.
struct StartUpSettings {
  // False when the user chose, at one of the error boxes, to end the program.
  bool goOn = true;
  // The settings file exists: the options it carries are to be shown in the controls.
  bool found = false;
  // The file was read (perhaps with problems): the effect selections it stores count.
  bool read = false;
};

// Sets the default skin of the program folder, then reads the settings file there, if any,
// into `project` and `settings`. Each problem (an unreadable file, a malformed value) asks
// "Program initialization encounter an error: <...>. Do you want to ignore it and continue ?";
// any answer but Yes ends the reading with goOn false. A stored background picture that no
// longer exists is then reported. Does not apply the options to any controls.
StartUpSettings readStartUpSettings(const std::string& programFolder, EditorProject& project,
                                    ProgramSettings& settings, Prompts& prompts, FrameClock& clock);

// What closing the window does after its question.
enum class ClosingChoice {
  Close,      // close the window (after writing the settings)
  Stay,       // the user cancelled: the window stays open
  SaveFirst,  // the window stays open and saves the project instead
};

// Asks "Screen saver has been modified, save it as a project ?" when the project holds more
// than one image and was modified since it was last saved or opened; otherwise asks nothing.
ClosingChoice askBeforeClosing(const EditorProject& project, Prompts& prompts);

// Takes the option controls' values into `project` and writes the program settings into the
// program folder. A failure to write, and each value the file could not keep, is reported.
void writeSettingsAtClose(const std::string& programFolder, EditorProject& project,
                          const ProgramSettings& settings, const OptionValues& options,
                          Prompts& prompts);
