#pragma once

// Collecting a project's media for a build: the files of the media table in package order,
// each measured. Collecting reads only file sizes; it opens no file and writes nothing.

#include "formats/media_table.h"
#include "model/screen_saver_project.h"
#include "platform/system/file_system.h"
#include "platform/system/result.h"

// The media of `project` in package order, every length 0; reads nothing.
MediaCollection listMedia(const ScreenSaverProject& project);

// Collects the media of `project`. A file whose size cannot be read (it was moved, deleted or
// is not readable) fails the collection with a message naming it.
Result<MediaCollection> collectMedia(const ScreenSaverProject& project, FileSystem& files);
