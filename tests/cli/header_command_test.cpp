// nimboss header, run as a user runs it, on pictures made by ImageMagick's convert.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// args is taken by value so the tool name can be put in front. The ASSERT returns only from this
// helper, so its caller has to check HasFatalFailure.
void convert(const TempRoot& root, std::vector<std::string> args) {
  args.insert(args.begin(), "convert");
  const Finished finished = runProgram(root, args);
  ASSERT_EQ(finished.exitCode, 0) << "convert failed: " << finished.err;
}

TEST(HeaderCommandTest, PrintsOneLinePerArgumentInArgumentOrder) {
  // A missing tool skips the test rather than failing it.
  if (!toolOnPath("convert", "imagemagick")) GTEST_SKIP() << "ImageMagick's convert is not on PATH";
  TempRoot root;
  const std::string bmp = root.file("photo.bmp");
  const std::string twoColours = root.file("flag.gif");
  const std::string grades = root.file("grades.gif");
  const std::string jpeg = root.file("photo.jpg");
  const std::string progressive = root.file("progressive.jpg");
  const std::string grey = root.file("grey.jpg");
  const std::string disguised = root.file("disguised.gif");
  const std::string notes = root.file("notes.bmp");
  const std::string missing = root.file("missing.png");

  // -type TrueColor asks convert for a 24-bit BMP, which the expected line reports as 24B.
  convert(root, {"-size", "64x48", "xc:red", "-type", "TrueColor", bmp});
  // The last field of each expected line is 24B for true colour and a count otherwise: 2 for the
  // plain GIF, and 256 for the grey gradient GIF and the greyscale JPEG.
  convert(root, {"-size", "40x30", "xc:red", twoColours});
  convert(root, {"-size", "256x1", "gradient:", grades});  // 256 greys: a full colour table
  convert(root, {"-size", "640x480", "gradient:red-blue", jpeg});
  convert(root, {"-size", "320x200", "gradient:red-blue", "-interlace", "Plane", progressive});
  convert(root, {"-size", "64x48", "gradient:", "-colorspace", "Gray", grey});
  // The jpg: prefix writes JPEG data under a .gif name. header reports JPG for it, so the type
  // comes from the content, not the extension.
  convert(root, {"-size", "100x75", "gradient:red-blue", "jpg:" + disguised});
  // Text in a .bmp file gets "---", the same as the file that does not exist.
  writeFile(notes, "Shopping: bread, milk, film for the camera.\n");
  // A failed convert ends only its helper, so fatal failures are checked here before the header
  // command runs.
  if (HasFatalFailure()) return;
  // Without this check, a convert that ignored -interlace would leave the progressive case
  // untested while it still passed.
  ASSERT_NE(readFile(progressive).find("\xFF\xC2"), std::string::npos)
      << "convert did not write a progressive frame header";

  // The missing and unreadable files come after readable ones and must not stop the run. Exit code
  // 0 and an empty stderr are still expected, and the lines follow argument order.
  const Finished finished = runProgram(root, {NIMBOSS_PROGRAM, "header", bmp, twoColours, grades,
                                              jpeg, progressive, grey, disguised, missing, notes});
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_EQ(finished.err, "");
  EXPECT_EQ(finished.out, bmp + ": BMP: 64*48*24B\n" +                //
                              twoColours + ": GIF: 40*30*2\n" +       //
                              grades + ": GIF: 256*1*256\n" +         //
                              jpeg + ": JPG: 640*480*24B\n" +         //
                              progressive + ": JPG: 320*200*24B\n" +  //
                              grey + ": JPG: 64*48*256\n" +           //
                              disguised + ": JPG: 100*75*24B\n" +     //
                              missing + ": ---\n" +                   //
                              notes + ": ---\n");
}

// With no files at all, header prints its usage on stderr, leaves stdout empty and exits 2.
TEST(HeaderCommandTest, WithoutFilesItShowsUsageAndFails) {
  TempRoot root;
  const Finished finished = runProgram(root, {NIMBOSS_PROGRAM, "header"});
  EXPECT_EQ(finished.exitCode, 2);
  EXPECT_EQ(finished.out, "");
  EXPECT_NE(finished.err.find("usage: nimboss header FILE..."), std::string::npos) << finished.err;
}

}  // namespace
