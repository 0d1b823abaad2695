/*
 * Defines ProjectView's destructor out of line, with default behaviour.
 */
#include "editor/project/project_view.h"

ProjectView::~ProjectView() = default;
