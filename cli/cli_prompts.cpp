/*
 * Answers every Yes/No question from the --replace choice and echoes the answer to standard error.
 * It prints other messages and returns Ok for an Ok-only message and Cancel for any other button
 * set.
 */
#include "cli/cli_prompts.h"

#include <cstdio>

Answer CliPrompts::message(const MessageRequest& request) {
  if (request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel) {
    const Answer answer = replace_ == Replace::Yes ? Answer::Yes : Answer::No;
    std::fprintf(stderr, "%s: %s\n-> %s%s\n", request.title.c_str(), request.text.c_str(),
                 answer == Answer::Yes ? "Yes" : "No",
                 answer == Answer::Yes ? " (--replace)" : " (give --replace to answer Yes)");
    return answer;
  }
  // The title "OK" marks the success message. Flushing puts it out at once rather than after later
  // output.
  if (request.title == "OK") {
    std::printf("%s\n", request.text.c_str());
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
  }
  return request.buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
}
