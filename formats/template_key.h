#pragma once

// The player template: the file name it has in the program folder and the key word it is
// stored scrambled with. The key word is a build setting (NIMBOSS_TEMPLATE_KEY), compiled into
// this library once, so the build step that scrambles the template and the editor that
// unscrambles it can never disagree.

// Five ASCII letters.
extern const char* const kTemplateKeyWord;

inline constexpr const char* kTemplateFileName = "ZORuva.Bfq";
// The template copy a build unscrambles, in the work folder.
inline constexpr const char* kTemplateCopyName = "ZORuva.Bfq.Tmp";
