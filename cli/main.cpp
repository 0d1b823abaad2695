// nimboss: builds, inspects and renders screen-saver projects without a window.

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/gui_application.h"

namespace {

// Ties the word typed after "nimboss" to its handler; the synopsis is the line shown in the help,
// with any continuation lines indented to sit under the description column.
struct Command {
  std::string_view name;
  std::string_view synopsis;
  int (*run)(const Arguments&);
};

// The order here is both the order of the help listing and the order main() searches, so if two
// entries had the same name only the first would ever run.
constexpr Command kCommands[] = {
    {"records", "records FILE            print every record of a record file", runRecordsCommand},
    {"header", "header FILE...          print the format, size and colour depth of pictures",
     runHeaderCommand},
    {"transition",
     "transition INDEX [--variant V] --from A --to B [--stats] [--frames DIR] [--animation OUT.gif]"
     "\n                          play one transition on the preview's surfaces",
     runTransitionCommand},
    {"build",
     "build PROJECT.QVX (-o OUTPUT | --install NAME) [--template FILE] [--replace]\n"
     "                          build a screen saver from a project",
     runBuildCommand},
    {"inspect", "inspect FILE            show the records and media of a screen saver or project",
     runInspectCommand},
    {"text-effect",
     "text-effect INDEX [--variant V] --on PICTURE [--text T] [--font NAME] [--shadow on|off]"
     "\n                          [--stats] [--frames DIR] [--animation OUT.gif] [--seed N]"
     "\n                          play one text effect over a picture in the preview",
     runTextEffectCommand},
    {"song", "song FILE...            print the length of songs as the editor shows them",
     runSongCommand},
    {"skin",
     "skin FILE [--extract DIR]  list a skin's pictures and what the window misses; extract them",
     runSkinCommand},
};

void printHelp(std::FILE* out) {
  std::fputs("usage: nimboss COMMAND [ARGUMENTS]\n\ncommands:\n", out);
  for (const Command& command : kCommands) {
    // The synopsis is printed with a precision and a length because a string_view need not end in
    // a null byte.
    std::fprintf(out, "  %.*s\n", static_cast<int>(command.synopsis.size()),
                 command.synopsis.data());
  }
  std::fputs("\n\"nimboss COMMAND --help\" describes a command and its options.\n", out);
}

}  // namespace

// Exit status: 2 for no command or an unknown one, 0 for the help, and otherwise whatever the
// chosen command returns.
int main(int argc, char** argv) {
  // Past the file-size limit a write fails with an error the commands report and clean up
  // after, instead of the signal ending the program with its files half written.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    printHelp(stderr);
    return 2;
  }
  const std::string_view name = argv[1];
  // The help words count only as the first argument; "nimboss build --help" reaches the build
  // command, whose own parser answers it.
  if (name == "--help" || name == "-h" || name == "help") {
    printHelp(stdout);
    return 0;
  }
  // The handler gets only what follows the command name; the program name and the command word are
  // dropped.
  const Arguments args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    const int status = command.run(args);
    // Called after every command that ran, whether or not that command created the application.
    releaseGuiApplication();
    return status;
  }
  // An unknown name is reported and followed by the full help, on stderr because it is an error.
  std::fprintf(stderr, "nimboss: unknown command \"%s\"\n\n", argv[1]);
  printHelp(stderr);
  return 2;
}
