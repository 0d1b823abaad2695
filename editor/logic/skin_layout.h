#pragma once

// Where the skinned controls of the editor window sit and how large they are, in pixels. The
// window places its controls from this table and the skin generator draws every picture at
// exactly these sizes, so a delivered skin always fits the window.

#include <array>

#include "formats/picture_button_id.h"

struct SkinRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

namespace skin_layout {

inline constexpr int kWindowWidth = 520;
inline constexpr int kWindowHeight = 440;

inline constexpr SkinRect kTitleBar{0, 0, kWindowWidth, 48};
inline constexpr int kBorder = 5;
inline constexpr SkinRect kLeftBorder{0, 48, kBorder, kWindowHeight - 48 - kBorder};  // Img 0
inline constexpr SkinRect kBottomBorder{0, kWindowHeight - kBorder, kWindowWidth,
                                        kBorder};  // Img 1
inline constexpr SkinRect kRightBorder{kWindowWidth - kBorder, 48, kBorder,
                                       kWindowHeight - 48 - kBorder};  // Img 2
// The title bar's options, minimize and exit buttons (Img 3, 4, 5), inside the title bar.
inline constexpr std::array<SkinRect, 3> kTitleButtons{
    SkinRect{438, 12, 24, 22}, SkinRect{464, 12, 24, 22}, SkinRect{490, 12, 24, 22}};
inline constexpr SkinRect kPreviewFrame{252, 70, 240, 190};  // P2
// Where the 200 x 150 preview sits inside the preview frame.
inline constexpr int kPreviewInsetX = 20;
inline constexpr int kPreviewInsetY = 20;
inline constexpr SkinRect kProgressBar{119, 263, 302, 18};  // inside page 4
inline constexpr SkinRect kLogo{12, 364, 240, 64};
inline constexpr SkinRect kSeparator{11, 357, 498, 2};

// The size of each picture button (its place is the window's business).
struct ButtonSize {
  int width;
  int height;
};
inline constexpr int kBarButtonWidth = 64;
inline constexpr int kBarButtonHeight = 56;
constexpr ButtonSize buttonSize(PictureButtonId id) {
  switch (id) {
    case PictureButtonId::Back:
    case PictureButtonId::Next:
    case PictureButtonId::Exit:
    case PictureButtonId::About:
    case PictureButtonId::Create:
      return {kBarButtonWidth, kBarButtonHeight};
    case PictureButtonId::Image:
    case PictureButtonId::Music:
    case PictureButtonId::Delete:
    case PictureButtonId::Clear:
      return {54, 24};
    case PictureButtonId::Background:
    case PictureButtonId::Caption:
    case PictureButtonId::Mask:
      return {73, 24};
    default:
      return {112, 24};
  }
}

}  // namespace skin_layout
