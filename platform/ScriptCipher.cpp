/*
 * Turns byte strings into enciphered blocks and back. The text is packed into words, its length
 * goes into the last word, and encipherWords works over the whole block; decipher reverses this
 * and checks length and padding before handing the text out. The signature helpers only put plain
 * bytes in front or test for them, so decipher must be given the data without the signature.
 */
#include "platform/ScriptCipher.h"

#include <cstdint>
#include <vector>

namespace plat {
namespace {

constexpr uint32_t kDelta = 0x9e3779b9u;

using Key = uint32_t[4];

// Builds the words lowest byte first on any machine: the text "abcd" gives 0x64636261 as the first
// word and zeros for the rest.
void makeKey(const std::string& text, Key key) {
  unsigned char bytes[16] = {};
  for (std::size_t i = 0; i < text.size() && i < sizeof(bytes); ++i)
    bytes[i] = static_cast<unsigned char>(text[i]);
  for (int i = 0; i < 4; ++i)
    key[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
             static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
}

// Both p & 3 and e lie in 0 to 3, so their xor is a valid key index; p = 5 with e = 2 picks
// key[3].
inline uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const Key key) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// n >= 2 words.
void encipherWords(std::vector<uint32_t>& v, const Key key) {
  const uint32_t n = static_cast<uint32_t>(v.size());
  // Short blocks get more rounds: 2 words take 32, 60 words take 6.
  uint32_t rounds = 6 + 52 / n;
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  uint32_t y = 0;
  while (rounds-- > 0) {
    sum += kDelta;
    const uint32_t e = (sum >> 2) & 3;
    uint32_t p = 0;
    for (; p < n - 1; ++p) {
      // The block is treated as a ring: z is the word before, already changed, and y the word
      // after. The first word starts from the last one, and the last is mixed with the new first.
      y = v[p + 1];
      z = v[p] += mix(y, z, sum, p, e, key);
    }
    y = v[0];
    z = v[n - 1] += mix(y, z, sum, p, e, key);
  }
}

void decipherWords(std::vector<uint32_t>& v, const Key key) {
  const uint32_t n = static_cast<uint32_t>(v.size());
  uint32_t rounds = 6 + 52 / n;
  // Starts from the sum of the last enciphering round; the product wraps at 32 bits just as the
  // repeated addition does.
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  uint32_t z = 0;
  while (rounds-- > 0) {
    const uint32_t e = (sum >> 2) & 3;
    // Undone from the last word to the first, so that each mix sees the same neighbours as when
    // enciphering.
    uint32_t p = n - 1;
    for (; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= mix(y, z, sum, p, e, key);
    }
    z = v[n - 1];
    y = v[0] -= mix(y, z, sum, p, e, key);
    sum -= kDelta;
  }
}

// Text words rounded up, plus one for the length: 5 bytes need 2 + 1 = 3. Empty text would need 1
// and is raised to 2.
std::size_t wordsFor(std::size_t plainSize) {
  std::size_t words = (plainSize + 3) / 4 + 1;
  return words < 2 ? 2 : words;
}

}  // namespace

std::string ScriptCipher::encipher(const std::string& plain, const std::string& keyText) {
  // The length word is 32 bits.
  if (plain.size() > 0xfffffff0u) return std::string();
  Key key;
  makeKey(keyText, key);
  std::vector<uint32_t> words(wordsFor(plain.size()), 0);
  for (std::size_t i = 0; i < plain.size(); ++i)
    words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(plain[i])) << (8 * (i % 4));
  words.back() = static_cast<uint32_t>(plain.size());
  encipherWords(words, key);
  std::string out(words.size() * 4, '\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xff);
  return out;
}

bool ScriptCipher::decipher(const std::string& cipher, const std::string& keyText, std::string& plain) {
  plain.clear();
  if (cipher.size() < 8 || cipher.size() % 4 != 0) return false;
  Key key;
  makeKey(keyText, key);
  std::vector<uint32_t> words(cipher.size() / 4, 0);
  for (std::size_t i = 0; i < cipher.size(); ++i)
    words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(cipher[i])) << (8 * (i % 4));
  decipherWords(words, key);
  const std::size_t length = words.back();
  // The length must call for exactly the block received: 3 words go with 5 to 8 bytes.
  if (wordsFor(length) != words.size()) return false;
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xff);
  // The padding after the text must be the zeros that were put there.
  for (std::size_t i = length; i < (words.size() - 1) * 4; ++i)
    if ((words[i / 4] >> (8 * (i % 4))) & 0xff) return false;
  plain.swap(bytes);
  return true;
}

std::string ScriptCipher::encipherScript(const std::string& plain, const std::string& key,
                                         const std::string& sign) {
  return sign + encipher(plain, key);
}

bool ScriptCipher::hasSignature(const std::string& data, const std::string& sign) {
  // An empty signature would match any data, so it counts as absent.
  return !sign.empty() && data.size() >= sign.size() && data.compare(0, sign.size(), sign) == 0;
}

}  // namespace plat
