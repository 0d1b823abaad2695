// scramble_template PLAYER TEMPLATE: writes the player template — a copy of PLAYER scrambled
// with the build's template key word — as TEMPLATE. The build runs it to make "ZORuva.Bfq" in
// the program folder; it is the same ScrambleFile the editor unscrambles the template with.

#include <csignal>
#include <cstdio>
#include <string>

#include "formats/media_pack.h"
#include "formats/scramble_file.h"
#include "formats/template_key.h"
#include "platform/system/local_file_system.h"

namespace {

// Nothing waits for window events here.
class NoWaitClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t /*amount*/) override {}
  void letPendingEventsRun() override {}
};

}  // namespace

int main(int argc, char** argv) {
  // Past the file-size limit the write fails and is reported rather than ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc != 3) {
    std::fputs("usage: scramble_template PLAYER TEMPLATE\n", stderr);
    return 2;
  }
  const std::string player = argv[1];
  const std::string output = argv[2];
  LocalFileSystem files;
  NoWaitClock clock;
  Status made = copyWholeFile(files, player, output, clock);
  if (made) made = ScrambleFile(files, output, kTemplateKeyWord, clock);
  if (!made) {
    (void)files.remove(output);
    std::fprintf(stderr, "scramble_template: %s\n", made.message().c_str());
    return 1;
  }
  return 0;
}
