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

#include "cli/cli_prompts.h"
#include "cli/commands.h"
#include "cli/sleeping_frame_clock.h"
#include "editor/builder/create_devovi_vuviv.h"
#include "editor/project/project_file.h"
#include "platform/system/local_file_system.h"

namespace {

constexpr const char* kUsage =
    "usage: nimboss build PROJECT.QVX (-o OUTPUT | --install NAME) [--template FILE] "
    "[--replace]\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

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
  std::optional<std::string> project;
  std::optional<std::string> output;
  std::optional<std::string> installName;
  std::optional<std::string> templateFile;
  bool replace = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if ((arg == "-o" || arg == "--output") && hasValue) {
      output = args[++i];
    } else if (arg == "--install" && hasValue) {
      installName = args[++i];
    } else if (arg == "--template" && hasValue) {
      templateFile = args[++i];
    } else if (arg == "--replace") {
      replace = true;
    } else if (!arg.empty() && arg[0] != '-' && !project) {
      project = arg;
    } else {
      return usage();
    }
  }
  if (!project || output.has_value() == installName.has_value()) return usage();

  const SystemPaths paths = SystemPaths::fromEnvironment();
  DevoviVuvivProject model;
  if (Status read = readProjectFile(absolute(*project), model); !read) {
    std::fprintf(stderr, "Error: %s\n", read.message().c_str());
    return 1;
  }
  OptionControls controls;
  model.ApplyOptions(controls);
  controls.ChkSetup = installName.has_value();
  controls.ChkExe = !controls.ChkSetup;
  controls.TxtSSName = installName ? *installName : stemOf(*output);

  const WorkFolder work(paths);
  if (work.path().empty()) {
    std::fprintf(stderr, "Error: cannot make a work folder in \"%s\"\n",
                 paths.temporaryFolder().c_str());
    return 1;
  }
  CliPrompts prompts(output ? std::optional<std::string>(absolute(*output)) : std::nullopt,
                     replace ? CliPrompts::Replace::Yes : CliPrompts::Replace::No);
  SleepingFrameClock clock;
  SilentProgress progress;
  BuildView view;
  LocalFileSystem files;
  KeyValueStore store = KeyValueStore::of(paths);
  ScreenSaverIntegration integration(paths, store, ScreenSaverIntegration::detectXScreensaver());
  BuildContext context{model,
                       controls,
                       prompts,
                       paths,
                       clock,
                       progress,
                       view,
                       files,
                       store,
                       integration,
                       templateFile ? absolute(*templateFile) : programTemplatePath(paths),
                       work.path()};
  switch (CreateDevoviVuviv(context)) {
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
