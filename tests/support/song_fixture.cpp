/*
 * Builds song fixtures byte by byte: a mono 16-bit WAV of a sine tone, a one-track MIDI file, and
 * an MP3 made by running lame on such a WAV. Small helpers append little-endian, big-endian and
 * MIDI variable-length numbers to strings. encodeMp3 writes a WAV next to the target, runs lame
 * through runProgram and then deletes the WAV.
 */
#include "tests/support/song_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "tests/support/run_program.h"

namespace {

void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  // The low half goes first, so the whole value comes out little-endian as WAV needs.
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void put32BigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A MIDI variable-length quantity: seven bits a byte, high bit set on all but the last.
void putQuantity(std::string& out, std::uint32_t value) {
  // The bytes are built from the low end and each new one is put in front: 960 (two quarter notes
  // of 480 ticks) becomes 0x87 0x40.
  std::string bytes(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) != 0) bytes.insert(bytes.begin(), static_cast<char>((value & 0x7F) | 0x80));
  out += bytes;
}

}  // namespace

std::string wavBytes(double seconds, int sampleRate) {
  // One second at 8000 Hz gives 8000 samples, 16000 data bytes and a RIFF size of 16036.
  const auto samples = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
  std::string out = "RIFF";
  // The 36 counts what follows this field besides the samples: "WAVE", the 24-byte fmt chunk and
  // the 8-byte data chunk header.
  put32(out, 36 + samples * 2);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  // The byte rate and then the block align, at two bytes per sample for one 16-bit channel.
  put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // An amplitude of 8000 stays well inside the 16-bit range, and the cast to unsigned keeps the
    // two's-complement bits.
    const auto value = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t));
    put16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

std::string midiBytes(int notes, int quarterNotes, int microsecondsPerQuarter) {
  constexpr int kTicksPerQuarter = 480;
  std::string track;
  putQuantity(track, 0);
  track += "\xFF\x51\x03";
  // Only the low 24 bits of the tempo are written, high byte first.
  track += static_cast<char>((microsecondsPerQuarter >> 16) & 0xFF);
  track += static_cast<char>((microsecondsPerQuarter >> 8) & 0xFF);
  track += static_cast<char>(microsecondsPerQuarter & 0xFF);
  for (int n = 0; n < notes; ++n) {
    // Keys step through twelve values from 60, so the thirteenth note repeats the first key.
    const char key = static_cast<char>(60 + n % 12);
    putQuantity(track, 0);
    track += std::string{'\x90', key, '\x64'};
    // Each note lasts quarterNotes * 480 ticks, and the next note starts right after it with no
    // delay.
    putQuantity(track, static_cast<std::uint32_t>(quarterNotes * kTicksPerQuarter));
    track += std::string{'\x80', key, '\x00'};
  }
  putQuantity(track, 0);
  track += std::string("\xFF\x2F\x00", 3);

  std::string out = "MThd";
  put32BigEndian(out, 6);
  out += std::string("\x00\x00\x00\x01", 4);  // format 0, one track
  out += static_cast<char>(kTicksPerQuarter >> 8);
  out += static_cast<char>(kTicksPerQuarter & 0xFF);
  out += "MTrk";
  // The track length is known only once the track is built, which is why the track is made before
  // the header.
  put32BigEndian(out, static_cast<std::uint32_t>(track.size()));
  return out + track;
}

bool encodeMp3(const TempRoot& root, const std::string& path, double seconds, bool lengthTag,
               std::string& error) {
  const std::string wav = path + ".source.wav";
  writeFile(wav, wavBytes(seconds));
  std::vector<std::string> args = {"lame", "--quiet", "-b", "32"};
  // With -t, lame leaves out the tag that gives the length.
  if (!lengthTag) args.push_back("-t");
  args.push_back(wav);
  args.push_back(path);
  const Finished finished = runProgram(root, args);
  // The WAV is deleted whether or not lame succeeded, and error always gets lame's standard error,
  // even on success.
  std::remove(wav.c_str());
  error = finished.err;
  return finished.exitCode == 0;
}
