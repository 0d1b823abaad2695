#pragma once

// The installer's payload: every file the installer carries, under the neutral name it has
// beside the installer, the place it is copied to under the target folder, and its share of the
// progress bar. This table is the one list of the payload: the build lays out the installer
// folder from it and reads its rows for the package's install rules (keep one row per line, as
// below), the installer copies by it and the uninstaller removes by it. Programs carry no ".exe";
// the help file is the HTML page the build writes.

#include <array>
#include <cstddef>

struct PayloadFile {
  const char* source;  // the name beside the installer
  const char* target;  // relative to the target folder, '/' between folders
  float share;         // of the whole progress bar, 0 to 1
  // The progress the bar is set to once this file is copied; 0: none.
  int checkpoint;
};

inline constexpr std::array<PayloadFile, 10> kPayload = {{
    {"QVX.da1", "NimboSS", 0.10F, 10},
    {"QVX.da2", "ZORuva.Bfq", 0.10F, 20},
    {"QVX.da4", "Help.html", 0.09F, 0},
    {"QVX.da5", "UnQVXT", 0.01F, 30},
    {"Skn11", "Skin/sapphire.skn", 0.18F, 0},
    {"Skn12", "Skin/sapphire.ini", 0.02F, 50},
    {"Skn21", "Skin/universe.skn", 0.18F, 0},
    {"Skn22", "Skin/universe.ini", 0.02F, 70},
    {"Skn31", "Skin/pink.skn", 0.18F, 0},
    {"Skn32", "Skin/pink.ini", 0.02F, 90},
}};

// The payload's own list beside the installer: every payload file's neutral name with its size
// and SHA-256 digest, made by the build (an install manifest without an installation folder;
// see install_manifest.h). The installer refuses a payload that does not match it.
inline constexpr const char* kPayloadManifest = "QVX.sum";

// The index of the first skin file: the folders are made before it is copied.
inline constexpr std::size_t kFirstSkinPayload = 4;
