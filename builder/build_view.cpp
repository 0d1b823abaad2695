/*
 * Gives BuildView's virtual destructor its one out-of-line definition.
 */
#include "builder/build_view.h"

BuildView::~BuildView() = default;
