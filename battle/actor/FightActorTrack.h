// The pair of track marks a moving vehicle leaves on the ground; they fade
// out on the engine's clock and take themselves off.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace plat {
class Sprite;
}

namespace zarn {

class FightActorTrack : public plat::Layer {
public:
  static constexpr float kFadeSeconds = 3;
  static constexpr float kLastAlpha = 50;

  static FightActorTrack* create(float trackDistance, const std::string& picture);
  bool init() override;
  void update(float dt) override;
  // Both marks of that frame, or none.
  void setTrackRes(const std::string& picture);
  // The marks d apart along the local y axis.
  void setTrackDis(float d);

  plat::Sprite* getMark(int n) const { return n == 0 ? m_first : m_second; }
  float getAlpha() const { return m_alpha; }

private:
  float m_elapsed = 0;
  float m_alpha = 255;
  float m_trackDis = 50;
  std::string m_picture;
  plat::Sprite* m_first = nullptr;
  plat::Sprite* m_second = nullptr;
};

}  // namespace zarn
