#include "builder/build_screen_saver.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "builder/install_screen_saver.h"
#include "builder/media_collection.h"
#include "formats/decimal_text.h"
#include "formats/elf_image.h"
#include "formats/media_pack.h"
#include "formats/scramble_file.h"
#include "formats/settings_record_file.h"
#include "formats/template_key.h"
#include "platform/system/fixed_names.h"

namespace {

constexpr std::string_view kForbiddenNameCharacters = "*?></|:\\\"";

void tell(BuildContext& context, std::string text, std::string title, MessageIcon icon) {
  context.prompts.message({std::move(text), std::move(title), icon, MessageButtons::Ok});
}

std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files one build has made so far, removed again when it fails.
class MadeFiles {
 public:
  explicit MadeFiles(FileSystem& files) : files_(files) {}
  void add(const std::string& path) { paths_.push_back(path); }
  void removeAll() {
    for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) (void)files_.remove(*it);
    paths_.clear();
  }

 private:
  FileSystem& files_;
  std::vector<std::string> paths_;
};

// Whether the first `length` bytes written to `path` (all it holds so far) are a whole ELF
// program: an unscrambled template must be, or the screen saver made from it would not run.
Status checkProgram(FileSystem& files, const std::string& path, std::uint64_t length) {
  Result<std::unique_ptr<FileSystem::Input>> in = files.openForReading(path);
  if (!in) return in.status();
  char magic[4] = {};
  if (!in.value()->read(magic, sizeof magic) || magic[0] != 0x7F || magic[1] != 'E' ||
      magic[2] != 'L' || magic[3] != 'F') {
    return Failure{
        "The player template is damaged, or was stored with another key word: its "
        "unscrambled copy is not a program"};
  }
  Result<std::uint64_t> program = elfImageLength(path);
  if (!program) {
    return Failure{"The player template is damaged: its unscrambled copy is not a whole program (" +
                   program.message() + ")"};
  }
  if (*program != length) {
    return Failure{"The player template is damaged: its unscrambled copy is " +
                   decimalText(static_cast<std::int64_t>(length)) +
                   " bytes long, but the program in it is " +
                   decimalText(static_cast<std::int64_t>(*program)) + " bytes"};
  }
  return {};
}

// Steps 7 to 15, writing every byte once: the template is unscrambled straight into a file
// beside P and checked there, then the settings and the pack follow in the same pass; the file
// replaces P by a rename only once it is whole and runnable.
Status buildFile(BuildContext& context, const std::string& path, bool install, bool replacing,
                 MadeFiles& made) {
  FileSystem& files = context.files;
  FrameClock& clock = context.clock;
  ScreenSaverProject& project = context.project;
  const auto progress = [&](int percent) { showProgress(context.progress, clock, percent); };

  Result<MediaCollection> media = collectMedia(project, files);
  if (!media) return media.status();
  Result<std::string> settings =
      settingsRecordImage(project, *media, install ? SettingsForm::Paths : SettingsForm::Packaged);
  if (!settings) return settings.status();

  const auto uncopiable = [](const Status& why) {
    return Failure{"The player template cannot be copied. " + why.message() + "."};
  };
  Result<std::uint64_t> programLength = files.fileSize(context.templatePath);
  if (!programLength) return uncopiable(programLength.status());
  Result<std::unique_ptr<FileSystem::Input>> stored = files.openForReading(context.templatePath);
  if (!stored) return uncopiable(stored.status());

  // A file that replaces the user's is on the disk before the rename makes it theirs.
  const std::string building = buildingPath(path);
  made.add(building);
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(
      building, replacing ? FileSystem::Durability::Synced : FileSystem::Durability::Ordinary);
  if (!out) return out.status();
  if (Status unscrambled =
          appendScrambled(*stored.value(), *programLength, kTemplateKeyWord, *out.value());
      !unscrambled) {
    return unscrambled;
  }
  stored.value().reset();
  if (Status program = checkProgram(files, building, *programLength); !program) return program;
  clock.letPendingEventsRun();

  if (Status written = out.value()->write(settings->data(), settings->size()); !written) {
    return written;
  }
  clock.letPendingEventsRun();
  if (!install) {
    Status packed = appendMediaPack(files, *out.value(), *media, &context.progress, clock);
    if (!packed) return packed;
  }
  progress(91);
  if (Status closed = out.value()->close(); !closed) return closed;
  progress(92);
  if (Status runnable = files.makeExecutable(building); !runnable) return runnable;
  progress(93);
  if (Status renamed = files.rename(building, path); !renamed) return renamed;
  // The steps that followed here once (removing the pack, the settings, the joined data and
  // the template copy) have nothing left to do; the display still runs to its end.
  for (const int percent : {94, 96, 98, 99, 100}) progress(percent);
  return {};
}

}  // namespace

std::string buildingPath(const std::string& path) {
  return folderOf(path) + "." + nameOf(path) + ".building";
}

std::string programTemplatePath(const SystemPaths& paths) {
  return resolveFixedName(paths.programFolder(), kTemplateFileName);
}

std::string sizeInMegabytesText(std::uint64_t bytes) {
  // Hundredths of a megabyte, cut; whole bytes times 100 fit in 64 bits for any real file.
  const std::uint64_t hundredths = bytes / 1048576 * 100 + bytes % 1048576 * 100 / 1048576;
  const std::uint64_t cents = hundredths % 100;
  return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

std::string installedMessageText(const std::string& file, const std::string& folder) {
  return "The screen saver " + file + " was installed in \"" + folder +
         "\" and is now the current screen saver.";
}

std::string createdMessageText(std::uint64_t bytes, const std::string& path) {
  return "The screen saver was created. (File size: " + sizeInMegabytesText(bytes) + " MB)\n" +
         path;
}

BuildResult buildScreenSaver(BuildContext& context) {
  ScreenSaverProject& project = context.project;
  FileSystem& files = context.files;
  const std::string name = context.options.title;
  const bool install = context.options.installMode;

  if (install) {
    if (trimTrailingSpaces(name).empty()) {
      tell(context, "The screen saver name can not be blank !", "Information",
           MessageIcon::Information);
      context.view.focusTitleBox();
      return BuildResult::Refused;
    }
    if (name.find_first_of(kForbiddenNameCharacters) != std::string::npos) {
      tell(context,
           "The screen saver name can not include the following characters, please type it "
           "again\n* ? > < \\ / : | \"",
           "Information", MessageIcon::Information);
      context.view.focusTitleBox();
      return BuildResult::Refused;
    }
  }

  // The options are gathered once, before anything is asked or written, so the values checked
  // here are exactly the values written.
  project.GatherOptions(context.options);
  if (std::optional<std::string> refused = unwritableSettingsValue(
          project, listMedia(project), install ? SettingsForm::Paths : SettingsForm::Packaged)) {
    tell(context, *refused, "Information", MessageIcon::Information);
    return BuildResult::Refused;
  }

  std::optional<std::vector<std::string>> chosen;
  if (!install && !context.outputPath.empty()) {
    chosen = std::vector<std::string>{context.outputPath};
  } else if (!install) {
    FileDialogRequest dialog;
    dialog.kind = FileDialogKind::Save;
    dialog.title = "Select a path to save the screen saver";
    dialog.filters = {{"Screen savers (*.scr)", "*.scr"}};
    dialog.defaultExtension = "scr";
    dialog.startFolder = currentFolder();
    dialog.rememberAs = RememberedFolder::Output;
    dialog.fileName = name;
    chosen = context.prompts.chooseFiles(dialog);
  }
  for (int round = 0; round < 1000; ++round) context.clock.letPendingEventsRun();
  if (!install && (!chosen || chosen->empty())) return BuildResult::Cancelled;

  // An existing file is replaced only by the final rename, so a build that fails keeps it.
  const std::string path = install ? context.workFolder + name + ".Scr" : chosen->front();
  const bool replacing = files.exists(path);
  if (replacing && !install) {
    const Answer answer =
        context.prompts.message({"The file already exists. Do you want to replace it?",
                                 "Information", MessageIcon::Warning, MessageButtons::YesNo});
    if (answer != Answer::Yes) return BuildResult::NotReplaced;
  }

  MadeFiles made(files);
  if (Status built = buildFile(context, path, install, replacing, made); !built) {
    made.removeAll();
    tell(context, "The screen saver could not be created.\n" + built.message(), "Error",
         MessageIcon::Critical);
    return BuildResult::Failed;
  }

  context.view.holdFinishedProgress();
  if (!install) {
    Result<std::uint64_t> size = files.fileSize(path);
    tell(context, createdMessageText(size ? *size : 0, path), "OK", MessageIcon::Information);
  }
  if (!install) return BuildResult::Created;
  switch (installScreenSaver(context, path)) {
    case InstallResult::Installed:
      tell(context, installedMessageText(installedFileName(path), context.paths.systemFolder()),
           "OK", MessageIcon::Information);
      return BuildResult::Installed;
    case InstallResult::NotReplaced:
      return BuildResult::NotReplaced;
    case InstallResult::Failed:
      return BuildResult::Failed;
  }
  return BuildResult::Failed;
}
