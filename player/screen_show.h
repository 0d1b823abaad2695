#pragma once

// The show on a screen: full screen on every monitor (the same show on each, drawn at the size
// of the primary monitor and scaled on the others), in an ordinary window, inside a window
// another program gives it (xscreensaver), or straight on the X root window. A full-screen show
// ends on a key, a mouse button or a mouse move of more than a few pixels; every show ends on
// SIGTERM or when its window closes. A show in a window follows the window's size: when it
// changes, the show goes on scaled to it and, once the size has been still for a moment, is laid
// out again at the new size with the picture it showed (a window being dragged larger is laid
// out once, not at every step).
// Waits keep window events running and count the drawing time, so effects keep their pace while
// drawing keeps up; at most one picture per display refresh reaches the screen. The songs play
// one after another meanwhile (show_music.h); loading one never holds up a picture, and no
// event loop but the show's own runs.

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "formats/package_reader.h"
#include "platform/media/media_control.h"
#include "player/player_arguments.h"

// Called once the show has started, with its windows and the frame they show.
using ShowStarted = std::function<void(const std::vector<QWidget*>& windows, const QImage& frame)>;

// Runs the show until it ends; returns the exit status. Needs a QApplication. The songs play
// through a control `newMediaControl` makes (Qt Multimedia's when none is given).
int runScreenShow(const std::string& file, const PackageReader& package,
                  const PlayerRequest& request, const ShowStarted& started = {},
                  const MediaControlFactory& newMediaControl = {});
