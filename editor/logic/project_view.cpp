/*
 * Defines ProjectView's virtual destructor; every other member is an inline no-op.
 */
#include "editor/logic/project_view.h"

ProjectView::~ProjectView() = default;
