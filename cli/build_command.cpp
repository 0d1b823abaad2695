// nimboss build PROJECT.QVX -o OUTPUT | --install NAME [--template FILE] [--replace]: builds a
// screen saver from a project file exactly as the editor's Create command does, headless.
// Packaged by default; --install builds the small file of paths and installs it as the current
// screen saver. Prints the success message and exits 0; a refusal or failure prints its message
// and exits 1; wrong arguments exit 2.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "builder/build_screen_saver.h"
#include "cli/cli_prompts.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/sleeping_frame_clock.h"
#include "formats/project_file.h"
#include "platform/system/local_file_system.h"

namespace {

std::string absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

std::string stemOf(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// A private folder for the template copy and the file built in install mode, so two builds at
// once, or a build and the editor, never share an intermediate file.
class WorkFolder {
 public:
  explicit WorkFolder(const SystemPaths& paths) {
    if (!ensureFolder(paths.temporaryFolder())) return;
    std::string pattern = paths.temporaryFolder() + "nimboss-build.XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
  }
  ~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int runBuildCommand(const Arguments& args) {
  CommandLine line("build PROJECT.QVX (-o OUTPUT | --install NAME) [--template FILE] [--replace]",
                   "Builds a screen saver from a project exactly as the editor's Create command "
                   "does.");
  line.addPositional("PROJECT.QVX", "The project file.");
  line.addValueOption({"o", "output"}, "OUTPUT", "Write a packaged screen saver to OUTPUT.");
  line.addValueOption({"install"}, "NAME", "Install the screen saver under NAME instead.");
  line.addValueOption({"template"}, "FILE", "The scrambled player template to build from.");
  line.addFlag("replace", "Replace an existing OUTPUT without asking.");
  if (const auto done = line.parse(args, 1)) return *done;
  const std::string project = line.positionals()[0];
  const std::optional<std::string> output = line.value("output");
  const std::optional<std::string> installName = line.value("install");
  const std::optional<std::string> templateFile = line.value("template");
  const bool replace = line.isSet("replace");
  if (output.has_value() == installName.has_value()) return line.wrong({});

  const SystemPaths paths = SystemPaths::fromEnvironment();
  ScreenSaverProject model;
  if (Status read = readProjectFile(absolute(project), model); !read) {
    std::fprintf(stderr, "Error: %s\n", read.message().c_str());
    return 1;
  }
  OptionValues options;
  model.ApplyOptions(options);
  options.installMode = installName.has_value();
  options.singleFile = !options.installMode;
  options.title = installName ? *installName : stemOf(*output);

  const WorkFolder work(paths);
  if (work.path().empty()) {
    std::fprintf(stderr, "Error: cannot make a work folder in \"%s\"\n",
                 paths.temporaryFolder().c_str());
    return 1;
  }
  CliPrompts prompts(replace ? CliPrompts::Replace::Yes : CliPrompts::Replace::No);
  SleepingFrameClock clock;
  SilentProgress progress;
  BuildView view;
  LocalFileSystem files;
  KeyValueStore store = KeyValueStore::of(paths);
  ScreenSaverIntegration integration(paths, store, ScreenSaverIntegration::detectXScreensaver());
  BuildContext context{model,
                       options,
                       prompts,
                       paths,
                       clock,
                       progress,
                       view,
                       files,
                       store,
                       integration,
                       templateFile ? absolute(*templateFile) : programTemplatePath(paths),
                       work.path(),
                       output ? absolute(*output) : std::string()};
  switch (buildScreenSaver(context)) {
    case BuildResult::Created:
    case BuildResult::Installed:
      return 0;
    case BuildResult::Refused:
    case BuildResult::Cancelled:
    case BuildResult::NotReplaced:
    case BuildResult::Failed:
      return 1;
  }
  return 1;
}
