#pragma once

// The handlers of the background panel's controls as plain logic over the project model: the
// three kinds of background and the two swatches (the background's colour or picture, and the
// colour a gradient starts from). Dialogs go through Prompts; the window shows the outcome.

#include <string>

#include "editor/logic/editor_project.h"
#include "platform/prompts/prompts.h"

// One of the three background buttons was clicked.
void chooseBackgroundKind(EditorProject& project, BackgroundKind kind);

// What a click on the background swatch changed.
enum class BackgroundSwatchChoice {
  None,        // the dialog was cancelled
  NewPicture,  // a picture was chosen: the background is that picture
  NewColour,   // a colour was chosen: the background colour is that colour
};

// The background swatch was clicked: with a picture background, a picture is asked for
// (starting in `startFolder`); otherwise the colour dialog opens on the background colour. The
// project is marked modified even when the dialog is cancelled.
BackgroundSwatchChoice chooseBackgroundSwatch(EditorProject& project, Prompts& prompts,
                                              const std::string& startFolder);

// The gradient's starting-colour swatch was clicked: the colour dialog opens on that colour and
// a chosen colour takes its place. Returns whether a colour was chosen. Leaves the modified mark
// as it is.
bool chooseGradientFromColour(EditorProject& project, Prompts& prompts);
