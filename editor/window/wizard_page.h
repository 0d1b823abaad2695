#pragma once

// What the editor window's wizard pages share: the way a page places one of the window's
// picture buttons on itself. The buttons belong to the window (its command table and the
// skin number them), so a page asks the window to make them.

#include <functional>

#include "formats/picture_button_id.h"

class PictureButton;
class QWidget;

using ButtonMaker = std::function<PictureButton*(PictureButtonId id, const char* label,
                                                 QWidget* page, int x, int y)>;
