#include "editor/logic/create_ways.h"

CreateWays chkSetupClick(DevoviVuvivProject& project, bool on) {
  project.InstallMode = on;
  return {on, !on};
}

CreateWays chkExeClick(DevoviVuvivProject& project, bool on) {
  project.InstallMode = !on;
  return {!on, on};
}
