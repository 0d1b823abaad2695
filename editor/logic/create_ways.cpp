/*
 * Keeps InstallMode and the two boxes' states opposite, whichever box was clicked.
 */
#include "editor/logic/create_ways.h"

CreateWays chooseInstallMode(EditorProject& project, bool on) {
  project.InstallMode = on;
  return {on, !on};
}

CreateWays chooseSingleFile(EditorProject& project, bool on) {
  project.InstallMode = !on;
  return {!on, on};
}
