#pragma once

// The product picture that slides into the installer's presentation: a screen showing a
// screen saver's sky and hills, drawn at run time so that no artwork is kept as a binary file.

#include <QPixmap>

QPixmap productPicture();
