#pragma once

// Songs made in a test: a WAV of a sine tone written in code, a MIDI file of a few notes
// written in code, and an MP3 encoded from such a WAV by the lame encoder.

#include <string>

#include "tests/support/temp_root.h"

// A 16-bit mono WAV of `seconds` of a 440 Hz tone.
std::string wavBytes(double seconds, int sampleRate = 8000);

// A one-track MIDI file of `notes` notes one after another, each `quarterNotes` quarter notes
// long at `microsecondsPerQuarter`. No notes gives a file that plays nothing.
std::string midiBytes(int notes, int quarterNotes = 2, int microsecondsPerQuarter = 500000);

// Encodes a WAV of `seconds` into `path` with lame; `lengthTag` false leaves out the header
// that tells players the length. Returns false (with the reason in `error`) when lame fails.
bool encodeMp3(const TempRoot& root, const std::string& path, double seconds, bool lengthTag,
               std::string& error);
