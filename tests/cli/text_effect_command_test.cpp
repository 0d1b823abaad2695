// nimboss text-effect, run as a user runs it, on a picture written in the test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// The number after "name": in a one-line JSON object.
long long field(const std::string& json, const std::string& name) {
  // The number starts just past the quote, the name, the closing quote and the colon, which is
  // name.size() + 3 characters on. A missing name gives -1, so a real value of -1 cannot be told
  // apart from absence.
  const std::size_t at = json.find("\"" + name + "\":");
  if (at == std::string::npos) return -1;
  return std::stoll(json.substr(at + name.size() + 3));
}

// The numbers of the array "name": [...].
std::vector<int> arrayField(const std::string& json, const std::string& name) {
  std::vector<int> values;
  std::size_t at = json.find("\"" + name + "\":[");
  if (at == std::string::npos) return values;
  // Skips the opening quote, the name, the closing quote, the colon and the bracket. An empty
  // array leaves at on ']' and returns nothing.
  at += name.size() + 4;
  while (at < json.size() && json[at] != ']') {
    std::size_t used = 0;
    values.push_back(std::stoi(json.substr(at), &used));
    at += used;
    // Steps over the comma between numbers. For example, [7,12] yields {7, 12}.
    if (json[at] == ',') ++at;
  }
  return values;
}

TEST(TextEffectCommandTest, PrintsTheMeasurementsThatFixTheFrameCountsAndWritesEveryFrame) {
  TempRoot root;
  writeFile(root.file("sky.bmp"), solidBmp(400, 300, 40, 80, 160));
  const Finished finished = runProgram(
      root, {NIMBOSS_PROGRAM, "text-effect", "0", "--on", root.file("sky.bmp"), "--stats",
             "--frames", root.file("frames"), "--animation", root.file("fly.gif")});
  ASSERT_EQ(finished.exitCode, 0) << finished.err;
  const std::string& json = finished.out;
  // The object must begin with the index, name and variant of effect 0, in that order.
  EXPECT_EQ(json.rfind("{\"index\":0,\"name\":\"Fly In(4)\",\"variant\":0,", 0), 0u) << json;
  EXPECT_EQ(json.back(), '\n');
  // From the left: x runs from round(-tw / 2) to round(100 - tw / 2), 700 each.
  const long long tw = field(json, "text_width");
  ASSERT_GT(tw, 100);
  const long long frames = field(json, "frames");
  // Counts every whole x from the first position to the last, inclusive. With tw = 151, nearbyint
  // rounds halves to even: 24.5 becomes 24 and -75.5 becomes -76, so the count is 100 + 1 = 101
  // frames.
  EXPECT_EQ(frames, std::llround(std::nearbyint(100 - tw / 2.0) - std::nearbyint(-tw / 2.0)) + 1);
  // Every frame waits 700 units.
  EXPECT_EQ(field(json, "wait_units"), frames * 700);
  // The default text has 23 characters with its spaces, and there is one width for each.
  EXPECT_EQ(arrayField(json, "letter_widths").size(),
            std::string("Nimbo DevoviVuviv Rarud").size());
  EXPECT_EQ(field(json, "letter_height"), field(json, "text_height"));
  std::size_t pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root.file("frames"))) {
    pngs += entry.path().extension() == ".png";
  }
  EXPECT_EQ(pngs, static_cast<std::size_t>(frames) + 1) << "one per wait and the last picture";
  EXPECT_EQ(readFile(root.file("fly.gif")).substr(0, 6), "GIF89a");
}

TEST(TextEffectCommandTest, PlaysAnyVariantOfAnyTextWithOrWithoutShadow) {
  TempRoot root;
  writeFile(root.file("sky.bmp"), solidBmp(40, 30, 40, 80, 160));
  struct Case {
    std::vector<std::string> args;
    long long framesPerLetter;
    long long wait;
  };
  // framesPerLetter is multiplied by the number of letters measured. A zero means the effect
  // always runs 137 frames, whatever its text.
  const Case cases[] = {
      {{"5", "--variant", "3", "--text", "Hello"}, 47, 300},
      {{"5", "--variant", "1", "--text", "W", "--shadow", "off"}, 47, 300},
      {{"3", "--variant", "1", "--text", "abc", "--seed", "9"}, 12, 300},
      {{"2", "--variant", "2", "--font", "DejaVu Sans"}, 0, 1000},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{NIMBOSS_PROGRAM, "text-effect"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Each case plays on the same small sky picture and prints its figures as JSON.
    args.insert(args.end(), {"--on", root.file("sky.bmp"), "--stats"});
    const Finished finished = runProgram(root, args);
    // Failures are labelled with the effect index and the variant value.
    SCOPED_TRACE(c.args[0] + " " + c.args[2]);
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const long long letters =
        static_cast<long long>(arrayField(finished.out, "letter_widths").size());
    const long long frames = field(finished.out, "frames");
    // The letter count comes from the printed letter_widths. For example, "Hello" has 5 letters,
    // giving 47 × 5 = 235 frames.
    EXPECT_EQ(frames, c.framesPerLetter == 0 ? 137 : c.framesPerLetter * letters);
    EXPECT_EQ(field(finished.out, "wait_units"), frames * c.wait);
  }
}

TEST(TextEffectCommandTest, RefusesWhatItCannotPlay) {
  TempRoot root;
  writeFile(root.file("a.bmp"), solidBmp(4, 3, 1, 2, 3));
  writeFile(root.file("text.bmp"), "this is no picture at all");
  // A whole header without any of its pixels.
  writeFile(root.file("cut.bmp"), solidBmp(40, 30, 1, 2, 3).substr(0, 54));
  const std::string a = root.file("a.bmp");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string complaint;
  };
  // Argument mistakes exit with 2 before any picture is read. A picture that is missing, is not a
  // bitmap, or is cut short after its header exits with 1 and is named on stderr.
  const Case cases[] = {
      {{"text-effect", "7", "--on", a}, 2, "there is no text effect 7"},
      {{"text-effect", "6", "--variant", "2", "--on", a}, 2, "has no variant 2"},
      {{"text-effect", "4", "--variant", "1", "--on", a}, 2, "has no variant 1"},
      {{"text-effect", "0"}, 2, "usage: nimboss text-effect"},
      {{"text-effect", "0", "--on", a, "--text", ""}, 2, "the text to show is empty"},
      {{"text-effect", "0", "--on", a, "--shadow", "maybe"}, 2, "--shadow is"},
      {{"text-effect", "0", "--on", root.file("missing.bmp")},
       1,
       "the picture \"" + root.file("missing.bmp") + "\" cannot be read"},
      {{"text-effect", "0", "--on", root.file("text.bmp")},
       1,
       "the picture \"" + root.file("text.bmp") + "\" cannot be read"},
      {{"text-effect", "0", "--on", root.file("cut.bmp")},
       1,
       "the picture \"" + root.file("cut.bmp") + "\" cannot be read"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{NIMBOSS_PROGRAM};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished finished = runProgram(root, args);
    EXPECT_EQ(finished.exitCode, c.exitCode) << c.complaint;
    // The complaint only has to appear somewhere in stderr, not be the whole of it.
    EXPECT_NE(finished.err.find(c.complaint), std::string::npos) << finished.err;
  }
}

}  // namespace
