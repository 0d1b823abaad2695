/*
 * Defines the template key word from the build setting, and the build fails without it.
 */
#include "formats/template_key.h"

#ifndef NIMBOSS_TEMPLATE_KEY
#error "NIMBOSS_TEMPLATE_KEY must be set by the build"
#endif

const char* const kTemplateKeyWord = NIMBOSS_TEMPLATE_KEY;
