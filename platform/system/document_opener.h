#pragma once

// DocumentOpener: hands a document (the help file) to the desktop's default handler, as a
// user's double-click would. The program uses the desktop's own opener; tests use a double
// that records what was asked. It reports whether the desktop accepted the request and
// nothing else: what the handler then does is not the program's business.

#include <string>

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  virtual bool open(const std::string& path) = 0;
};
