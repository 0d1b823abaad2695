#pragma once

// The Qt application that text drawing and picture decoding need, made once for the commands
// that draw.

// Creates the application object once (offscreen when no platform is chosen); main() releases
// it after the command has run.
void ensureGuiApplication();
void releaseGuiApplication();
