/*
 * Opens a local file path with the desktop's default handler and reports whether the request
 * succeeded.
 */
#include "editor/window/desktop_document_opener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopDocumentOpener::open(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
