#pragma once

// PreviewWidget: shows the preview container's composed picture, 1:1. It only paints what
// the surfaces compose; it never draws an effect itself.

#include <QWidget>

#include "engine/effect_surfaces.h"

class PreviewWidget : public QWidget {
 public:
  PreviewWidget(const EffectSurfaces& surfaces, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const EffectSurfaces& surfaces_;
  PixelImage picture_;
};
