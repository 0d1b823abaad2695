#include "platform/system/file_system.h"

FileSystem::Input::~Input() = default;
FileSystem::Output::~Output() = default;
FileSystem::~FileSystem() = default;
