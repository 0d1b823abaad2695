// nimboss song FILE...: one line "FILE: mm:ss" per argument with the song's length as the
// editor shows it, or "FILE: ---" for a file the editor's Music command would refuse. The exit
// status is 1 when any file was refused, so scripts can check a set of songs at once.

#include <QLoggingCategory>
#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "editor/logic/song_check.h"
#include "platform/media/qt_media_control.h"

int runSongCommand(const Arguments& args) {
  CommandLine line("song FILE...",
                   "Prints the length of each song as the editor shows it, or --- for a file the\n"
                   "Music command would refuse; exits 1 when any file was refused.");
  line.addPositional("FILE...", "The songs (MP3, WAV or MIDI).");
  if (const auto done = line.parse(args, std::nullopt)) return *done;
  ensureGuiApplication();
  // With no sound server the streaming service says so for every file; the answer is the same.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
  int status = 0;
  // One control for every file, as the Music command checks a whole selection.
  QtMediaControl control;
  for (const std::string& path : line.positionals()) {
    const auto length = acceptedSongLength(control, path);
    if (!length) status = 1;
    const std::string shown = path + ": " + length.value_or("---") + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stdout);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("nimboss: cannot write the output\n", stderr);
    return 1;
  }
  return status;
}
