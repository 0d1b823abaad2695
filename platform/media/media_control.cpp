#include "platform/media/media_control.h"

#include <cctype>

MediaControl::~MediaControl() = default;

bool isMp3Extension(std::string_view extension) {
  if (extension.size() != 3) return false;
  const auto upper = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  return upper(extension[0]) == 'M' && upper(extension[1]) == 'P' && upper(extension[2]) == '3';
}
