#pragma once

// MediaListBox: the media list as a person works it. On a mouse press Qt moves the current
// entry before the selection, so the two change signals alone never say when both have
// settled. This box reports a change once, after both moved: for what a person did (a press, a
// move, a release, a key) when that has been handled; for changes made by code, a new current
// entry at once (it comes with its selection) and a change of the selection alone when events
// next run. It decides nothing about what a change means.

#include <QListWidget>

#include <functional>

class QTimer;

class MediaListBox : public QListWidget {
 public:
  explicit MediaListBox(QWidget* parent);

  // Runs once the current entry and the selection have settled after a change.
  std::function<void()> settled;
  // While this returns true (the window is showing the list's state), changes are not
  // reported.
  std::function<bool()> quiet;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Change { Selection, CurrentEntry };

  template <class Handle>
  void act(Handle handle);
  void changed(Change change);
  void report();

  QTimer* pending_ = nullptr;
  int depth_ = 0;
  bool changed_ = false;
};
