// The card of a tapped unit: its name, damage, armour and hit points. It
// closes at the next touch anywhere, which still reaches the field, or
// when the fight ends.
#pragma once

#include "battle/ui/FightLayout.h"
#include "core/IResponder.h"
#include "platform/Scene.h"

namespace plat {
class EventListenerTouchOneByOne;
}

namespace zarn {

class FightActor;

class FightArmyTipView : public plat::Layer, public IResponder {
public:
  static constexpr const char* kLayoutPath = "csd/fight/fight_army_tips.csb";

  static FightArmyTipView* create();
  ~FightArmyTipView() override;
  bool init() override;
  // Reads the unit's values once; the card keeps no pointer to it.
  void show(const FightActor* actor);
  void remove() { removeFromParent(); }
  bool onTouchBegan();
  void listResponder() override;
  void handleResponder(int id, ...) override;

  plat::Node* getLayout() const { return m_layout.node; }

private:
  FightLayout m_layout;
};

}  // namespace zarn
