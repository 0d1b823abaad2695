// UnQVX: the uninstaller's clean-up program. Started as
//   UnQVX --wait PID PATH [--keep-folder]
// it waits until process PID (the uninstaller) has ended, removes the uninstaller's file PATH,
// then the uninstaller's folder when nothing else is left in it (not with --keep-folder: the
// installer did not make it), and finally its own file and the private folder it was written
// into. It removes nothing else: PATH must name the uninstaller, and folders are only ever
// removed when empty.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUninstallerName = "UnQVXT";
constexpr auto kLongestWait = std::chrono::seconds(60);

// Whether process `pid` has ended: it is gone, or only its exit status is left to collect.
bool hasEnded(pid_t pid) {
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ownPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return length <= 0 ? std::string() : std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5 || std::string(argv[1]) != "--wait") return 2;
  if (argc == 5 && std::string(argv[4]) != "--keep-folder") return 2;
  const bool keepFolder = argc == 5;
  const pid_t uninstaller = static_cast<pid_t>(std::strtol(argv[2], nullptr, 10));
  const std::string target = argv[3];

  const auto until = std::chrono::steady_clock::now() + kLongestWait;
  while (uninstaller > 0 && !hasEnded(uninstaller) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  struct stat info {};
  if (!target.empty() && target.front() == '/' && nameOf(target) == kUninstallerName &&
      lstat(target.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) {
    unlink(target.c_str());
    const std::string folder = folderOf(target);
    if (!folder.empty() && !keepFolder) rmdir(folder.c_str());
  }

  const std::string self = ownPath();
  if (!self.empty()) {
    unlink(self.c_str());
    const std::string folder = folderOf(self);
    if (!folder.empty()) rmdir(folder.c_str());
  }
  return 0;
}
