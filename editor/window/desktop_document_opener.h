#pragma once

// DesktopDocumentOpener: opens a document with the desktop's default handler for its type.

#include "platform/system/document_opener.h"

class DesktopDocumentOpener : public DocumentOpener {
 public:
  bool open(const std::string& path) override;
};
