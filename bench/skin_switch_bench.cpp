// Choosing another skin from the options menu: the skin is read, every picture decoded and put
// on the window, the colours applied, and the whole window painted again (grabbed, so the
// paint is really done). The goal is under 100 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>

#include "editor/window/editor_window.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"

namespace {

namespace fs = std::filesystem;

// Builds an editor window on a private program root in the temporary folder and deletes that root
// when destroyed.
class Editor {
 public:
  // The initializers rely on declaration order: root_ before paths_ (prepare needs it), and
  // prompts_, clock_, random_ and paths_ before window_, which takes them all.
  Editor()
      : root_(fs::temp_directory_path() / "nimboss-skin-switch-bench"),
        paths_(prepare(root_)),
        window_({prompts_, clock_, random_, paths_}) {
    window_.start();
  }
  ~Editor() { fs::remove_all(root_); }

  EditorWindow& window() { return window_; }

 private:
  // Any leftover root is wiped, then every file of NIMBOSS_SKIN_DIR is copied into program/Skin;
  // NIMBOSS_ROOT is set before SystemPaths::fromEnvironment is called.
  static SystemPaths prepare(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "program" / "Skin");
    setenv("NIMBOSS_ROOT", root.c_str(), 1);
    for (const fs::directory_entry& entry : fs::directory_iterator(NIMBOSS_SKIN_DIR)) {
      fs::copy_file(entry.path(), root / "program" / "Skin" / entry.path().filename());
    }
    return SystemPaths::fromEnvironment().withProgramFolder((root / "program").string());
  }

  fs::path root_;
  ScriptedPrompts prompts_;
  RecordingFrameClock clock_;
  UniformRandom random_{1};
  SystemPaths paths_;
  EditorWindow window_;
};

void BM_ChooseSkinAndRepaint(benchmark::State& state) {
  Editor editor;
  // `next` cycles through three names, so two iterations in a row never ask for the same skin:
  // iterations 0 to 3 choose universe, pink, sapphire, universe.
  const char* skins[] = {"universe", "pink", "sapphire"};
  std::size_t next = 0;
  for (auto _ : state) {
    editor.window().shell().DoMenuCommand("MenuSkin", skins[next++ % 3]);
    // Grabbing forces the whole window to paint now, so the paint falls inside the measured
    // iteration.
    QPixmap painted = editor.window().grab();
    benchmark::DoNotOptimize(painted);
  }
}
BENCHMARK(BM_ChooseSkinAndRepaint)->Unit(benchmark::kMillisecond);

// The same grab with no skin change; subtracting its time from the skin switch leaves the cost of
// the switch itself.
void BM_RepaintOnly(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    QPixmap painted = editor.window().grab();
    benchmark::DoNotOptimize(painted);
  }
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the window exist without a display, unless the caller chose a
  // platform already.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
