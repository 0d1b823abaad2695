#pragma once

// VariantCounters: the three shared counters that pick the variant a preview plays. The
// transitions have one set and the text effects another; each table row names the counter it
// reads. Before a preview a counter equal to its modulus starts again at 0; after every preview
// all three advance, whichever effect ran.

#include <cstdint>

enum class VariantCounter { None = 1, Cycle2 = 2, Cycle3 = 3, Cycle4 = 4 };

struct VariantCounters {
  std::int16_t VariantCycle2 = 0;
  std::int16_t VariantCycle3 = 0;
  std::int16_t VariantCycle4 = 0;

  void wrap() {
    if (VariantCycle2 == 2) VariantCycle2 = 0;
    if (VariantCycle3 == 3) VariantCycle3 = 0;
    if (VariantCycle4 == 4) VariantCycle4 = 0;
  }

  void advance() {
    ++VariantCycle2;
    ++VariantCycle3;
    ++VariantCycle4;
  }

  // The variant a row with `counter` plays now.
  int variantOf(VariantCounter counter) const {
    switch (counter) {
      case VariantCounter::Cycle2:
        return VariantCycle2;
      case VariantCounter::Cycle3:
        return VariantCycle3;
      case VariantCounter::Cycle4:
        return VariantCycle4;
      case VariantCounter::None:
      default:
        return 0;
    }
  }
};
