#include "platform/prompts/prompts.h"

// Anchors the interface's virtual table in one object file.
Prompts::~Prompts() = default;
