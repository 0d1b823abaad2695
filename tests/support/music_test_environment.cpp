// The environment of test binaries that play songs, set before main() so it holds before the
// streaming framework starts, and inherited by every program such a test starts.
//
// Plugin set: the framework loads only the plugins in a folder the build makes for the tests
// (tests/support/CMakeLists.txt lists them: the ones the product plays its songs with), and
// keeps its registry of them in the build folder. Decoders of other installed plugin sets
// (libav, ugly, bad, hardware video) would otherwise outrank ours and change what is tested,
// and bring their own process-wide allocations to the leak checker. No sound-output plugin is
// in the set, so every machine plays through the framework's real-time fake sink, as a machine
// without a sound device does.
//
// Leak checking: the suppressions in system_audio_leaks.supp, for this binary and, through
// LSAN_OPTIONS, for the programs it starts. Dynamic thread-local blocks are not tracked: the
// sanitizer follows the thread-local blocks of libraries loaded at run time (the framework's
// plugins, the sound libraries), and its record of them now and then holds a range that is no
// memory at all; the leak checker then crashes scanning it when the process ends ("Tracer
// caught signal 11" after every test passed). Our code is linked in, so its thread-local data
// stays in the scanned static block.

#include <cstdlib>
#include <string>

extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_options();

extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_options() {
  return "suppressions=" NIMBOSS_LEAK_SUPPRESSIONS;
}

namespace {

// Adds `option` to the sanitizer options in variable `name` unless it sets that option already.
void addSanitizerOption(const char* name, const std::string& option) {
  const char* current = std::getenv(name);
  std::string value = current == nullptr ? "" : current;
  const std::string key = option.substr(0, option.find('=') + 1);
  if (value.find(key) != std::string::npos) return;
  setenv(name, (value.empty() ? option : value + ":" + option).c_str(), 1);
}

[[maybe_unused]] const bool kEnvironmentSet = [] {
  setenv("GST_PLUGIN_SYSTEM_PATH_1_0", NIMBOSS_TEST_GST_PLUGINS, 1);
  setenv("GST_REGISTRY_1_0", NIMBOSS_TEST_GST_REGISTRY, 1);
  unsetenv("GST_PLUGIN_PATH_1_0");
  unsetenv("GST_PLUGIN_PATH");
  unsetenv("GST_PLUGIN_SYSTEM_PATH");
  unsetenv("GST_REGISTRY");
  addSanitizerOption("ASAN_OPTIONS", "intercept_tls_get_addr=0");
  addSanitizerOption("LSAN_OPTIONS", "suppressions=" NIMBOSS_LEAK_SUPPRESSIONS);
  return true;
}();

}  // namespace
