#pragma once

// Whether the commands that play an effect over pictures can draw a picture they were given.
// The preview quietly leaves out a picture it cannot read (the editor shows that); a script
// cannot see the preview, so the commands ask first and name the picture instead.

#include <string>

#include "platform/system/result.h"

// Fails naming `path` when the preview would not draw it: the file is missing, its header is
// not one of a picture the preview shows, or it cannot be decoded. Needs the Qt application.
Status checkDrawablePicture(const std::string& path);
