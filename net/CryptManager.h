// Scrambles the battle report before it goes to the game server: a repeating
// XOR with a 4-byte key picked by the battle's id from the build's key table,
// which the server shares. Applying it twice restores the bytes.
#pragma once

#include <vector>

#include "core/Singleton.h"

namespace zarn {

class ByteArray;

class CryptManager : public Singleton<CryptManager> {
public:
  // The battle-end message that carries the report.
  static constexpr short kBattleEndMsgId = 4052;
  // Frame header: int32 length and int16 id; the body starts after it.
  static constexpr unsigned kFrameHeaderSize = 6;

  CryptManager() = default;
  ~CryptManager() override = default;

  // Marks the battle-end message as scrambled by encryptMsg.
  void init();

  // XORs every complete 4-byte group with key entry (battleId mod 9, taken
  // non-negative); a trailing group of 1 to 3 bytes stays as it is.
  void encrypt(int battleId, std::vector<unsigned char>& bytes) const;

  // One byte: for the battle-end message the key table's byte at (running
  // battle id mod 9), else the build's fixed seed byte.
  int getEncryptMsgSeed(short id) const;

  // For a listed id, XORs each complete 32-bit word of the body with the
  // seed; the header and a short tail stay. Frames under 6 bytes stay.
  void encryptMsg(short id, ByteArray& frame) const;

  bool isEncrypted(short id) const;

private:
  std::vector<short> m_msgIds;
};

}  // namespace zarn
