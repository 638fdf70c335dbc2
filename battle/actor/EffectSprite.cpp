/*
 * Plays an effect record's frames as a sprite animation. createWithEffectId looks the record up
 * and returns an autoreleased sprite, which the caller must add to a parent to keep; play then
 * gathers the frames from the cache and runs them.
 */
#include "battle/actor/EffectSprite.h"

#include <vector>

#include "core/StringUtil.h"
#include "data/DataManager.h"
#include "platform/ActionInstant.h"
#include "platform/ActionInterval.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"

namespace zarn {

EffectSprite* EffectSprite::createWithEffectId(int id) { return createWithEffectId(StringUtil::Format("%d", id)); }

EffectSprite* EffectSprite::createWithEffectId(const std::string& id) {
  DataManager* data = DataManager::Instance();
  SEffectEditData* record = data ? data->getEffectEditData(id) : nullptr;
  // Returns before the constructor, so the record pointer that play reads without a check is set
  // on sprites made here.
  if (!record) return nullptr;
  auto* sprite = new EffectSprite(record);
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

EffectSprite::~EffectSprite() = default;

void EffectSprite::play(unsigned loops) {
  std::vector<plat::SpriteFrame*> frames;
  plat::SpriteFrameCache* cache = plat::SpriteFrameCache::getInstance();
  // Frame names count from 0: a prefix "a_" with 3 frames asks for a_0.png, a_1.png and a_2.png.
  for (int i = 0; i < m_data->frames; ++i) {
    const std::string name = m_data->prefix + StringUtil::Format("%d.png", i);
    plat::SpriteFrame* frame = cache->getSpriteFrameByName(name);
    if (frame) {
      frames.push_back(frame);
    } else {
      plat::log("EffectSprite frame [%s] is not exist", name.c_str());
    }
  }
  setAnchorPoint(plat::Vec2(m_data->anchorX, m_data->anchorY));
  plat::Animate* animate =
      frames.empty() ? nullptr : plat::Animate::create(plat::Animation::create(frames, m_data->delay));
  if (!animate) {
    // Nothing to show; a finite play still ends, so its sprite does not stay.
    if (loops != 0) runAction(plat::Sequence::create(plat::DelayTime::create(0), plat::RemoveSelf::create()));
    return;
  }
  if (loops == 0) {
    runAction(plat::RepeatForever::create(animate));
  } else {
    // RemoveSelf comes last in the sequence, so the sprite leaves its parent only after the final
    // loop.
    runAction(plat::Sequence::create(plat::Repeat::create(animate, loops), plat::RemoveSelf::create()));
  }
}

}  // namespace zarn
