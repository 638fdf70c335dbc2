// A frame animation of the battle described by an effect record of the
// effect data: flashes, explosions, wrecks fading, and the dust behind a
// moving unit.
#pragma once

#include <string>

#include "platform/Sprite.h"

namespace zarn {

struct SEffectEditData;

class EffectSprite : public plat::Sprite {
public:
  // Null when the effect data have no such record.
  static EffectSprite* createWithEffectId(int id);
  static EffectSprite* createWithEffectId(const std::string& id);

  explicit EffectSprite(SEffectEditData* data) : m_data(data) {}
  ~EffectSprite() override;

  // The record's frames (a missing one logged and skipped) at its delay:
  // loops times and then off its parent, or for ever with 0.
  void play(unsigned loops);
  void remove() { removeFromParent(); }
  static void callback(plat::Node* node) {
    if (node) node->removeFromParent();
  }

  const SEffectEditData* getEffectData() const { return m_data; }

private:
  SEffectEditData* m_data;
};

}  // namespace zarn
