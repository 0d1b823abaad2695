#pragma once

// The handlers of the text-effect page's controls as plain logic over the project model and the
// option values the page's widgets hold: the shadow box, the shadow colour swatch, the "Display
// Every" box, the phrase box and the "Font Setting" button. Each marks the project modified unless
// it is loading. The widgets forward their events here; nothing here shows anything except through
// Prompts.

#include "editor/logic/editor_project.h"
#include "engine/effect_surfaces.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"

// The shadow box was clicked; `controls.useShadow` holds its new state.
void toggleShadow(EditorProject& project, const OptionValues& options);

// The shadow colour swatch was clicked: only with the shadow on, the colour dialog opens on the
// swatch's colour and a chosen colour becomes the swatch's and the shadow's.
void chooseShadowColour(EditorProject& project, OptionValues& options, Prompts& prompts,
                        FrameClock& clock);

// A key was released in the "Display Every" box, whose text `controls.displayEvery` already holds;
// `keyCode` is the key's virtual key code. Any key but a digit puts "7" back.
void editDisplayEvery(EditorProject& project, OptionValues& options, int keyCode);

// The phrase box's text `controls.phraseText` changed.
void editPhrases(EditorProject& project, const OptionValues& options);

// The font dialog's request for the project's font: its face, its height in pixels (1.3 times
// the point size), bold or normal weight, its colour, sizes from 10 to 50 points, TrueType faces
// only and the colour offered.
FontRequest fontSettingRequest(const EditorProject& project);

// Takes a font the user chose into the project: its weight (700 is bold), colour, whole point
// size and face (at most 79 characters, what the settings can hold).
void applyChosenFont(EditorProject& project, const FontChoice& chosen);

// The preview's display and scratch surfaces take the project's face (their sizes stay).
void useProjectFontFace(const ScreenSaverProject& project, EffectSurfaces& surfaces);

// The "Font Setting" button was clicked: the font dialog opens on the project's font and a
// chosen font becomes the project's, marking it modified; a cancelled dialog changes nothing.
// Either way the preview's display and scratch surfaces draw in the project's face afterwards.
void chooseFont(EditorProject& project, EffectSurfaces& surfaces, Prompts& prompts,
                FrameClock& clock);
