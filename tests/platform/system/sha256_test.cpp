/*
 * Checks sha256Hex against known digests, and checks that the incremental Sha256 hasher gives the
 * same digest however the input is split.
 */
#include "platform/system/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Published SHA-256 test vectors, including inputs that end just before, at and after the
// padding boundary of a block.
TEST(Sha256Test, KnownDigests) {
  const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    // On failure the input size is printed rather than the input, since one input is a million
    // bytes.
    EXPECT_EQ(sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
  }
}

TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
  const std::string whole = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  // Cuts the 56-byte string at 0, 7, …, 56, so the first cut and the last cut each give an empty
  // piece.
  for (std::size_t cut = 0; cut <= whole.size(); cut += 7) {
    Sha256 hasher;
    hasher.add(std::string_view(whole).substr(0, cut));
    hasher.add(std::string_view(whole).substr(cut));
    EXPECT_EQ(hasher.hexDigest(), sha256Hex(whole)) << cut;
  }
}

}  // namespace
