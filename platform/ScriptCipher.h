// Enciphered script files: XXTEA ("corrected block TEA") over 32-bit
// little-endian words, with a key of up to 16 bytes (shorter keys are padded
// with zeros, longer ones cut). The plaintext is padded with zeros to whole
// words and followed by one word holding its length; at least two words are
// enciphered. On deciphering, a length that does not match the block size or
// non-zero padding means a wrong key or a damaged file.
#pragma once

#include <string>

namespace plat {

class ScriptCipher {
public:
  static std::string encipher(const std::string& plain, const std::string& key);
  // False (plain left empty) when the key is wrong or the data damaged.
  static bool decipher(const std::string& cipher, const std::string& key, std::string& plain);

  // A script file as the engine recognises it: the signature, then the
  // enciphered bytes.
  static std::string encipherScript(const std::string& plain, const std::string& key,
                                    const std::string& sign);
  static bool hasSignature(const std::string& data, const std::string& sign);
};

}  // namespace plat
