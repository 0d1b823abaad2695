#pragma once

// The editor's twenty picture buttons by name. The numbers are the buttons' indices: the
// command table, the skin's picture names ("ImgBtn" + index + ".gif") and the tooltips all
// address a button by its number, so the values never change.

enum class PictureButtonId : int {
  Back = 0,
  Next = 1,
  Exit = 2,
  About = 3,
  Create = 4,
  Image = 5,
  Music = 6,
  Delete = 7,
  Clear = 8,
  Background = 9,
  Caption = 10,
  Mask = 11,
  SelectAllTextEffects = 12,
  NoSelectTextEffects = 13,
  FontSetting = 14,
  SelectAllTransitions = 15,
  NoSelectTransitions = 16,
  Unused = 17,  // never visible, runs nothing, has no picture
  OpenProject = 18,
  SaveProject = 19,
};

inline constexpr int kPictureButtonCount = 20;

constexpr int indexOf(PictureButtonId id) {
  return static_cast<int>(id);
}
