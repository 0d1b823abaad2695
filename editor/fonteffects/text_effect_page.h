#pragma once

// The handlers of the text-effect page's controls as plain logic over the project model and the
// option values the page's widgets hold: the shadow box, the shadow colour swatch, the "Display
// Every" box and the phrase box. Each marks the project modified unless it is loading. The
// widgets forward their events here; nothing here shows anything except through Prompts.

#include "editor/core/devovi_vuviv_project.h"
#include "editor/core/option_controls.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"

// The shadow box was clicked; `controls.ChkShadow` holds its new state.
void chkShadowClick(DevoviVuvivProject& project, const OptionControls& controls);

// The shadow colour swatch was clicked: only with the shadow on, the colour dialog opens on the
// swatch's colour and a chosen colour becomes the swatch's and the shadow's.
void lblShadowColorClick(DevoviVuvivProject& project, OptionControls& controls, Prompts& prompts,
                         FrameClock& clock);

// A key was released in the "Display Every" box, whose text `controls.TxtLoop` already holds;
// `keyCode` is the key's virtual key code. Any key but a digit puts "7" back.
void txtLoopKeyUp(DevoviVuvivProject& project, OptionControls& controls, int keyCode);

// The phrase box's text `controls.TxtPhrase` changed.
void txtPhraseChange(DevoviVuvivProject& project, const OptionControls& controls);
