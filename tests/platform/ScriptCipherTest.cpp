/*
 * Enciphers text, deciphers it again and checks both the result and the refusals. Decipher reports
 * failure through its return value and hands the text back through an output string. Scripts use
 * the same cipher with a plain signature in front, which has to be cut off before deciphering.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ScriptCipher.h"

namespace {

using plat::ScriptCipher;

TEST(ScriptCipher, RoundTripsEveryLengthAndRefusesOtherKeys) {
  for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 63u, 1000u}) {
    SCOPED_TRACE(length);
    std::string plain;
    // The bytes run past the printable range: index 73 gives 512, which is stored as zero, so the
    // longest text also holds NULs.
    for (std::size_t i = 0; i < length; ++i) plain.push_back(static_cast<char>(i * 7 + 1));
    const std::string cipher = ScriptCipher::encipher(plain, "key-one");
    EXPECT_EQ(cipher.size() % 4, 0u);
    EXPECT_GE(cipher.size(), 8u);
    // Shorter texts are left out because an empty prefix is found in any string, and one byte may
    // turn up by chance.
    if (length >= 4) {
      EXPECT_EQ(cipher.find(plain.substr(0, 4)), std::string::npos);
    }
    std::string back;
    EXPECT_TRUE(ScriptCipher::decipher(cipher, "key-one", back));
    EXPECT_EQ(back, plain);
    // back still holds the text from the good call, so this also shows that a refusal clears the
    // output.
    EXPECT_FALSE(ScriptCipher::decipher(cipher, "key-two", back));
    EXPECT_TRUE(back.empty());
  }
}

TEST(ScriptCipher, DamagedOrMisSizedDataIsRefused) {
  std::string cipher = ScriptCipher::encipher("return 1", "k");
  std::string out;
  std::string damaged = cipher;
  damaged[1] = static_cast<char>(damaged[1] ^ 0x40);
  EXPECT_FALSE(ScriptCipher::decipher(damaged, "k", out));
  // One byte less breaks the multiple of four; "abcd" keeps it but is below the eight-byte
  // minimum.
  EXPECT_FALSE(ScriptCipher::decipher(cipher.substr(0, cipher.size() - 1), "k", out));
  EXPECT_FALSE(ScriptCipher::decipher("abcd", "k", out));
  EXPECT_FALSE(ScriptCipher::decipher("", "k", out));
}

TEST(ScriptCipher, KeysArePaddedWithZerosAndCutAtSixteenBytes) {
  // The explicit lengths matter: built from a bare literal, the second key would end at its first
  // NUL and equal "ab".
  const std::string cipher = ScriptCipher::encipher("print(1)", std::string("ab", 2));
  std::string out;
  EXPECT_TRUE(ScriptCipher::decipher(cipher, std::string("ab\0\0", 4), out));
  const std::string longKey = ScriptCipher::encipher("x = 2", "0123456789abcdefIGNORED");
  EXPECT_TRUE(ScriptCipher::decipher(longKey, "0123456789abcdef", out));
  EXPECT_EQ(out, "x = 2");
}

TEST(ScriptCipher, ScriptsCarryTheSignatureInFront) {
  const std::string script = ScriptCipher::encipherScript("x = 1", "k", "SIGN");
  EXPECT_TRUE(ScriptCipher::hasSignature(script, "SIGN"));
  EXPECT_FALSE(ScriptCipher::hasSignature(script, "SIGX"));
  EXPECT_FALSE(ScriptCipher::hasSignature("SIG", "SIGN"));
  // An empty signature counts as absent, although any text begins with an empty string.
  EXPECT_FALSE(ScriptCipher::hasSignature(script, ""));
  std::string out;
  EXPECT_TRUE(ScriptCipher::decipher(script.substr(4), "k", out));
  EXPECT_EQ(out, "x = 1");
}

}  // namespace
