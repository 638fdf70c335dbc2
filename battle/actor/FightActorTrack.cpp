/*
 * Fades a pair of sprites by elapsed time and takes the node off its parent once they are faint;
 * create loads the marks before it spaces them, since setTrackDis can place only marks that exist.
 */
#include "battle/actor/FightActorTrack.h"

#include <cstdint>

#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace zarn {

FightActorTrack* FightActorTrack::create(float trackDistance, const std::string& picture) {
  FightActorTrack* track = plat::createAndInit<FightActorTrack>();
  if (!track) return nullptr;
  track->setTrackRes(picture);
  track->setTrackDis(trackDistance);
  return track;
}

bool FightActorTrack::init() {
  if (!plat::Layer::init()) return false;
  setAnchorPoint(plat::Vec2(0, 0));
  setContentSize(plat::Size(0, 0));
  scheduleUpdate();
  return true;
}

void FightActorTrack::setTrackRes(const std::string& picture) {
  m_picture = picture;
  plat::Sprite* first = plat::Sprite::createWithSpriteFrameName(picture);
  plat::Sprite* second = plat::Sprite::createWithSpriteFrameName(picture);
  if (!first || !second) return;
  m_first = first;
  m_second = second;
  addChild(first);
  addChild(second);
}

void FightActorTrack::setTrackDis(float d) {
  m_trackDis = d;
  if (m_first) m_first->setPosition(plat::Vec2(0, d / 2));
  if (m_second) m_second->setPosition(plat::Vec2(0, -d / 2));
}

void FightActorTrack::update(float dt) {
  m_elapsed += dt;
  m_alpha = 255 - m_elapsed * 255 / kFadeSeconds;
  // Opacity falls by 85 a second, so it passes 50 after about 2.4 seconds. Leaving here keeps the
  // cast below within 50 to 255, and the return matters because the removal may destroy this
  // object.
  if (m_alpha < kLastAlpha) {
    removeFromParent();
    return;
  }
  const auto opacity = static_cast<uint8_t>(m_alpha);
  if (m_first) m_first->setOpacity(opacity);
  if (m_second) m_second->setOpacity(opacity);
}

}  // namespace zarn
