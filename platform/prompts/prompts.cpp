#include "platform/prompts/prompts.h"

// Anchors the interface's virtual table in one object file.
Prompts::~Prompts() = default;

Answer dismissedAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return Answer::Ok;
    case MessageButtons::YesNo:
      return Answer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
      return Answer::Cancel;
  }
  return Answer::Cancel;
}
