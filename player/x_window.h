#pragma once

// XWindow: a window of the X display the application runs on, used the way xscreensaver's
// programs use one — the root window, or a window another program made — reached through Qt's
// own connection. It tells the window's current size and puts a picture into it directly,
// without a window of our own on top. On any other display (Wayland, offscreen) there is none.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

class XWindow {
 public:
  // The root window of the default screen; nothing when the display is not X.
  static std::optional<XWindow> root();
  // The window `id`; nothing when the display is not X or no such window exists.
  static std::optional<XWindow> of(std::uint32_t id);

  std::uint32_t id() const { return id_; }
  // The window's size now (it may have changed since the last call); empty once it is gone.
  QSize size() const;
  // Copies `frame` into the window at its top left corner. The picture must be RGB32.
  void put(const QImage& frame) const;

 private:
  XWindow(xcb_connection_t* connection, std::uint32_t id, std::uint8_t depth)
      : connection_(connection), id_(id), depth_(depth) {}

  xcb_connection_t* connection_;
  std::uint32_t id_;
  std::uint8_t depth_;
};
