#pragma once

// How the editor judges and shows the length of a song: FormatDuration writes a length as
// "mm:ss", and CheckSong accepts a file when it can be played and its length shows as exactly
// five characters (under 100 minutes). Used by the Music command, the music preview of the
// open dialog and the `nimboss song` command, so all three agree on every file.

#include <string>

#include "platform/media/media_control.h"

// Seconds rounded to a whole number (ties to even), then minutes and seconds with at least two
// digits each: 185 gives "03:05", 6000 gives "100:00".
std::string FormatDuration(double seconds);

// Renders `path` into `control` and answers whether the song is accepted. A song of no length
// (a MIDI file without notes, a file whose length cannot be read) is refused too: there is
// nothing to play.
bool CheckSong(MediaControl& control, const std::string& path);

// The length as the editor shows it, or nothing when CheckSong would refuse the file.
std::optional<std::string> acceptedSongLength(MediaControl& control, const std::string& path);
