/*
 * Turns QListWidget's separate current-row and selection signals into one `settled` call. Input
 * handlers run inside act, which only notes changes, and report once the outermost handler
 * returns.
 */
#include "editor/window/media_list_box.h"

#include <QTimer>

MediaListBox::MediaListBox(QWidget* parent) : QListWidget(parent), pending_(new QTimer(this)) {
  // Single-shot with zero interval: a selection-only change is reported when events next run,
  // unless an earlier report stops the timer first.
  pending_->setSingleShot(true);
  pending_->setInterval(0);
  connect(pending_, &QTimer::timeout, this, [this] {
    if (settled) settled();
  });
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { changed(Change::Selection); });
  connect(this, &QListWidget::currentRowChanged, this, [this] { changed(Change::CurrentEntry); });
}

void MediaListBox::mousePressEvent(QMouseEvent* event) {
  act([&] { QListWidget::mousePressEvent(event); });
}

void MediaListBox::mouseMoveEvent(QMouseEvent* event) {
  act([&] { QListWidget::mouseMoveEvent(event); });
}

void MediaListBox::mouseReleaseEvent(QMouseEvent* event) {
  act([&] { QListWidget::mouseReleaseEvent(event); });
}

void MediaListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  act([&] { QListWidget::mouseDoubleClickEvent(event); });
}

void MediaListBox::keyPressEvent(QKeyEvent* event) {
  act([&] { QListWidget::keyPressEvent(event); });
}

template <class Handle>
void MediaListBox::act(Handle handle) {
  ++depth_;
  handle();
  --depth_;
  // Only the outermost handler reports, and only if a change was noted while it ran; nested
  // handlers just unwind.
  if (depth_ > 0 || !changed_) return;
  changed_ = false;
  report();
}

void MediaListBox::changed(Change change) {
  if (quiet && quiet()) return;
  if (depth_ > 0) {
    changed_ = true;
    return;
  }
  if (change == Change::Selection) {
    pending_->start();
    return;
  }
  report();
}

void MediaListBox::report() {
  // Stopping the timer keeps a selection change that is already waiting from producing a second
  // report.
  pending_->stop();
  if (settled) settled();
}
