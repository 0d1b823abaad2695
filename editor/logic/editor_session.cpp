/*
 * Handles the program settings file at start-up and close, and the question asked before the
 * window closes. readStartUpSettings sets the default skin first and goes on only if the settings
 * file exists. It then gathers a read failure, or each stored problem, into one list and asks
 * about them in order; the first answer other than Yes stops it. askBeforeClosing decides from the
 * image count and Modified alone. writeSettingsAtClose gathers the option values into the project
 * before it writes.
 */
#include "editor/logic/editor_session.h"

#include <filesystem>
#include <vector>

#include "platform/system/fixed_names.h"

namespace {

constexpr const char* kDefaultSkin = "Skin/sapphire.skn";

std::string settingsPath(const std::string& programFolder) {
  return resolveFixedName(programFolder, kSettingsFileName);
}

}  // namespace

StartUpSettings readStartUpSettings(const std::string& programFolder, EditorProject& project,
                                    ProgramSettings& settings, Prompts& prompts,
                                    FrameClock& clock) {
  StartUpSettings outcome;
  const std::string file = settingsPath(programFolder);
  // The default skin is set before the existence check, so it stays in place when no file is found
  // and when the read fails or is stopped.
  settings.SkinFile = resolveFixedName(programFolder, kDefaultSkin);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return outcome;
  outcome.found = true;

  const Result<SettingsReadOutcome> read = readSettingsFile(file, project, settings);
  std::vector<std::string> problems;
  // A failed read gives one problem, its message; a successful one gives one per stored problem.
  // So a clean read asks nothing.
  if (!read) {
    problems.push_back(read.message());
  } else {
    outcome.read = true;
    for (const SettingsProblem& problem : read->problems) problems.push_back(problem.description());
  }
  for (const std::string& problem : problems) {
    const Answer answer =
        prompts.message({"Program initialization encounter an error: <" + problem +
                             ">.\nDo you want to ignore it and continue ?",
                         "Error", MessageIcon::Warning, MessageButtons::YesNo});
    if (answer != Answer::Yes) {
      outcome.goOn = false;
      return outcome;
    }
  }
  // This and the background-picture notice are reached only when every problem was accepted,
  // because a refusal has already returned.
  clock.letPendingEventsRun();
  if (read && read->backgroundPictureMissing) {
    prompts.message({"Can't find the background picture file !", "Error", MessageIcon::Information,
                     MessageButtons::Ok});
  }
  return outcome;
}

ClosingChoice askBeforeClosing(const EditorProject& project, Prompts& prompts) {
  // A project with one image or none, or one not modified, closes without a question.
  if (project.ImageCount() <= 1 || !project.Modified) return ClosingChoice::Close;
  const Answer answer =
      prompts.message({"Screen saver has been modified, save it as a project ?", "Information",
                       MessageIcon::Information, MessageButtons::YesNoCancel});
  if (answer == Answer::Cancel) return ClosingChoice::Stay;
  if (answer == Answer::Yes) return ClosingChoice::SaveFirst;
  return ClosingChoice::Close;
}

void writeSettingsAtClose(const std::string& programFolder, EditorProject& project,
                          const ProgramSettings& settings, const OptionValues& options,
                          Prompts& prompts) {
  project.GatherOptions(options);
  const Result<SettingsWriteOutcome> written =
      writeSettingsFile(settingsPath(programFolder), project, settings);
  if (!written) {
    prompts.message({written.message(), "Error", MessageIcon::Critical, MessageButtons::Ok});
    return;
  }
  for (const std::string& notKept : written->notKept) {
    prompts.message({notKept, "Error", MessageIcon::Warning, MessageButtons::Ok});
  }
}
