/*
 * Reaches the X server through the xcb connection Qt already holds. It looks up the root window or
 * a given window, reads size and depth with a geometry request, and writes RGB32 frames into the
 * window with put-image requests cut into strips.
 */
#include "player/x_window.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

xcb_connection_t* connection() {
  // Gives null when there is no application or its display is not X11.
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct Geometry {
  QSize size;
  std::uint8_t depth = 0;
};

// Makes a round trip to the server. The error and the reply are both freed with free(), and a
// window that is gone gives nothing.
std::optional<Geometry> geometryOf(xcb_connection_t* connection, std::uint32_t id) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), &error);
  std::free(error);
  if (reply == nullptr) return std::nullopt;
  const Geometry geometry{QSize(reply->width, reply->height), reply->depth};
  std::free(reply);
  return geometry;
}

}  // namespace

std::optional<XWindow> XWindow::root() {
  xcb_connection_t* x = connection();
  if (x == nullptr) return std::nullopt;
  // Uses the first screen the server lists.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  if (screen == nullptr) return std::nullopt;
  return XWindow(x, screen->root, screen->root_depth);
}

std::optional<XWindow> XWindow::of(std::uint32_t id) {
  xcb_connection_t* x = connection();
  if (x == nullptr) return std::nullopt;
  const std::optional<Geometry> geometry = geometryOf(x, id);
  if (!geometry) return std::nullopt;
  return XWindow(x, id, geometry->depth);
}

QSize XWindow::size() const {
  const std::optional<Geometry> geometry = geometryOf(connection_, id_);
  return geometry ? geometry->size : QSize();
}

void XWindow::put(const QImage& frame) const {
  // Only a non-null RGB32 frame is drawn.
  if (frame.isNull() || frame.format() != QImage::Format_RGB32) return;
  // 24- and 32-bit true-colour windows take the picture's 32-bit pixels as they are; other
  // depths would need converting, which no current desktop asks for.
  if (depth_ != 24 && depth_ != 32) return;
  // A plain graphics context is created for this call and freed after the strips are sent.
  const xcb_gcontext_t gc = xcb_generate_id(connection_);
  xcb_create_gc(connection_, gc, id_, 0, nullptr);
  // Strips that fit into one request whatever the server's request limit (in 4-byte units).
  const std::uint32_t limitBytes = xcb_get_maximum_request_length(connection_) * 4u - 64u;
  const int rowBytes = static_cast<int>(frame.bytesPerLine());
  const int rowsPerStrip =
      std::max(1, std::min(frame.height(), static_cast<int>(limitBytes / rowBytes)));
  for (int top = 0; top < frame.height(); top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, frame.height() - top);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, gc,
                  static_cast<std::uint16_t>(frame.width()), static_cast<std::uint16_t>(rows), 0,
                  static_cast<std::int16_t>(top), 0, depth_,
                  static_cast<std::uint32_t>(rows * rowBytes), frame.constScanLine(top));
  }
  xcb_free_gc(connection_, gc);
  // Sends the queued requests without waiting for any reply.
  xcb_flush(connection_);
}
