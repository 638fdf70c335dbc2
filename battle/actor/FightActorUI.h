// A unit's display above or below it in battle: for an army the blood bar,
// surviving soldiers, quality plate and corner icon; for a building the
// blood bar and level; up to four buff icons.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace plat {
class Sprite;
}

namespace zarn {

enum EFightActorUIType { kUIArmy = 1, kUIBuilding = 2 };

class FightActorUI : public plat::Layer {
public:
  static constexpr std::size_t kMaxBuffIcons = 4;

  // Null when the layout cannot be loaded.
  static FightActorUI* create(int type, bool attacker);
  FightActorUI(int type, bool attacker) : m_type(type), m_attacker(attacker) {}
  bool init() override;

  void updateProg(int num, int hp, int totalHp);
  void updateLevel(int level);
  void updateQuality(int quality);
  void updateIcon(int id);
  void updateBuffImgs(const std::vector<int>& ids);

  plat::Node* getLayout() const { return m_layout; }
  const std::vector<plat::Sprite*>& getBuffSprites() const { return m_buffSprites; }

private:
  int m_type;
  bool m_attacker;
  std::vector<int> m_buffIds;
  plat::Node* m_layout = nullptr;
  std::vector<plat::Sprite*> m_buffSprites;
};

}  // namespace zarn
