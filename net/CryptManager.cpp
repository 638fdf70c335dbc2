/*
 * Two in-place XOR scramblers draw on one key table: encrypt covers a bare byte vector with a
 * whole key entry, encryptMsg a frame's body with a single seed byte. encryptMsg changes only ids
 * listed in m_msgIds, so without init beforehand it passes the battle-end frame through unchanged.
 */
#include "net/CryptManager.h"

#include <algorithm>
#include <cstdint>

#include "BuildConfig.h"
#include "battle/BattleManager.h"
#include "net/ByteArray.h"
#include "platform/Log.h"

namespace zarn {
namespace {

constexpr int kKeyEntries = 9;
constexpr int kKeySize = 4;
static_assert(sizeof(build::kReportKeys) == kKeyEntries * kKeySize, "nine 4-byte key entries");

// 0..8 for every id, negative ones and INT_MIN included.
int keyIndex(int battleId) {
  // The remainder takes the dividend's sign: -1 gives -1, which the next line lifts to 8.
  const int r = battleId % kKeyEntries;
  return r < 0 ? r + kKeyEntries : r;
}

}  // namespace

void CryptManager::init() {
  if (!isEncrypted(kBattleEndMsgId)) m_msgIds.push_back(kBattleEndMsgId);
}

bool CryptManager::isEncrypted(short id) const {
  return std::find(m_msgIds.begin(), m_msgIds.end(), id) != m_msgIds.end();
}

void CryptManager::encrypt(int battleId, std::vector<unsigned char>& bytes) const {
  const unsigned char* key = build::kReportKeys + keyIndex(battleId) * kKeySize;
  const std::size_t whole = bytes.size() - bytes.size() % kKeySize;
  for (std::size_t i = 0; i < whole; ++i) bytes[i] ^= key[i % kKeySize];
}

int CryptManager::getEncryptMsgSeed(short id) const {
  if (id != kBattleEndMsgId) return build::kReportSeed;
  const BattleManager* battle = BattleManager::Instance();
  if (!battle) {
    plat::log("[CryptManager] no battle for the seed of %d", id);
    // With seed 0 the XOR in encryptMsg leaves the body as it was.
    return 0;
  }
  // The index counts single bytes here, not 4-byte entries: battle 13 gives byte 4, the first of
  // entry 1, while encrypt takes entry 4, bytes 16 to 19.
  return build::kReportKeys[keyIndex(battle->getBattleId())];
}

void CryptManager::encryptMsg(short id, ByteArray& frame) const {
  if (!isEncrypted(id) || frame.size() < kFrameHeaderSize) return;
  const auto seed = static_cast<uint32_t>(getEncryptMsgSeed(id));
  auto* data = reinterpret_cast<unsigned char*>(frame.getMutableData());
  // Words are little-endian like every value on the wire, so the one-byte
  // seed lands on each word's first byte.
  for (unsigned at = kFrameHeaderSize; at + 4 <= frame.size(); at += 4) {
    uint32_t word = 0;
    for (unsigned k = 0; k < 4; ++k) word |= static_cast<uint32_t>(data[at + k]) << (8 * k);
    word ^= seed;
    for (unsigned k = 0; k < 4; ++k) data[at + k] = static_cast<unsigned char>(word >> (8 * k));
  }
}

}  // namespace zarn
