#pragma once

// Exporting a screen saver's media: its pictures and songs written into a folder, byte for
// byte as they were packed (or copied from their paths), and the short description of what
// it holds that the contents window shows. Files already in the folder are never overwritten:
// a name that is taken gets a number. Qt-free.

#include <string>
#include <vector>

#include "platform/system/result.h"
#include "player/media_store.h"
#include "player/show_settings.h"

// "12 pictures, 3 songs, 2 phrases; 45.20 MB of media" and the like, one fact per line.
std::string contentsSummary(const ShowSettings& settings);

// Writes every picture and song into `folder`, returning the paths written, in order.
Result<std::vector<std::string>> exportMedia(const ShowSettings& settings, const MediaStore& media,
                                             const std::string& folder);
