#pragma once

// What a test needs from the machine beyond the product: a program on PATH (lame, convert,
// Xvfb, ...) or something else installed (a font, a codec of Qt). On a developer's machine a
// test that lacks one skips; in CI (scripts/test.sh sets NIMBOSS_CI=1; CI=true counts too) the
// lack is a failure that names what is missing and the package that brings it, so a missing
// package never passes as a skipped test. It does not install anything.
//
//   if (!toolOnPath("lame", "lame")) GTEST_SKIP() << "lame is not on PATH";
//
// In CI the failure is recorded before the skip, and a failed test stays failed.

#include <string_view>

// True when missing tools fail the test instead of skipping it.
bool missingToolsFail();

// Whether `program` is on PATH. When it is not and missing tools fail, a failure naming the
// program and `package` is recorded.
bool toolOnPath(std::string_view program, std::string_view package);

// Whether something a test needs is `present`; when it is not and missing tools fail, a
// failure naming `what` and `package` is recorded.
bool toolPresent(bool present, std::string_view what, std::string_view package);
