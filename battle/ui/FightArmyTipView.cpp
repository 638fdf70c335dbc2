/*
 * Fills a card with one unit's values at the moment it is shown and removes it at the next touch
 * or when the fight ends. init loads the layout and listens for touches; show must follow to fill
 * in the text and register for the end-of-fight event. Damage is scaled by the troops still alive,
 * worked out from the share of hit points left.
 */
#include "battle/ui/FightArmyTipView.h"

#include <algorithm>
#include <cmath>

#include "battle/actor/FightActor.h"
#include "core/CheckedNumber.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

FightArmyTipView* FightArmyTipView::create() { return plat::createAndInit<FightArmyTipView>(); }

FightArmyTipView::~FightArmyTipView() { ResponderManager::remove(this); }

bool FightArmyTipView::init() {
  if (!plat::Layer::init()) return false;
  // Loads the node alone, unlike the other fight layers, which go through m_layout.load; no
  // timeline is set here.
  m_layout.node = DisplayUtil::LoadLayout(kLayoutPath);
  if (!m_layout.node) {
    plat::log("[FightArmyTipView] create csd node of %s failed!!!", kLayoutPath);
    return false;
  }
  addChild(m_layout.node);
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher()) {
    plat::EventListenerTouchOneByOne* listener = plat::EventListenerTouchOneByOne::create();
    // Together with the false returned by onTouchBegan, this lets the touch that closes the card
    // go on to the nodes below.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](plat::Touch*, plat::Event*) { return onTouchBegan(); };
    events->addEventListenerWithSceneGraphPriority(listener, this);
  }
  return true;
}

// Leaving the parent may release the card, so nothing after remove may use its members.
bool FightArmyTipView::onTouchBegan() {
  remove();
  return false;
}

void FightArmyTipView::show(const FightActor* actor) {
  // Registered before the null test, so even a card left blank by a null actor closes when the
  // fight ends.
  ResponderManager::add(this);
  if (!actor) return;
  plat::Node* root = m_layout.node;
  DisplayUtil::SetTextString(root, "txt_name", actor->getName());
  DisplayUtil::SetTextShadow(root, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  // In doubles: troops times damage passes the int range long before either
  // does; the shown numbers are held to it, and no more troops live than
  // the unit has even when its hit points exceed the total.
  const double total = actor->getTotalHp();
  const double troops = std::max(0, actor->getTroopNum());
  // Rounded up, so a unit with any hit points counts at least one of its troops: 250 of 1000 with
  // 10 troops gives 2.5, shown as 3, and a damage of 20 then reads 60. With 1500 of 1000 the
  // result 15 is held to 10. A total of 0 gives 0 rather than a division by zero.
  const double live = total > 0 ? std::clamp(std::ceil(actor->getHp() * troops / total), 0.0, troops) : 0;
  DisplayUtil::SetTextString(root, "txt_dmg", StringUtil::Format("%d", checkedInt<int>(live * actor->getDamage())));
  DisplayUtil::SetTextString(root, "txt_def", StringUtil::Format("%d", checkedInt<int>(double{actor->getArmor()})));
  DisplayUtil::SetTextString(root, "txt_hp", StringUtil::Format("%d/%d", actor->getHp(), actor->getTotalHp()));
  if (auto* bar = DisplayUtil::GetChildAs<plat::ui::LoadingBar>(root, "prog_hp")) {
    // The plain hit point total, despite the name; the factor of 100 is applied to the current hit
    // points below.
    const int total100 = actor->getTotalHp();
    // Whole percent, rounded down: 999 of 1000 fills 99, and 5 of 1000 fills 0 while the text
    // still reads 5/1000. The product is taken in 64 bits, and the clamp holds 1500 of 1000 to
    // 100.
    bar->setPercent(total100 <= 0 ? 0
                                  : static_cast<float>(std::clamp<long long>(
                                        static_cast<long long>(actor->getHp()) * 100 / total100, 0, 100)));
  }
  // Only main-army units have a corner icon, chosen by category and soldier type, and a name
  // coloured by quality.
  if (actor->getMainType() == kMainArmy) {
    DisplayUtil::SetImageViewImg(
        DisplayUtil::GetChildAs<plat::ui::ImageView>(root, "icon_corner"),
        StringUtil::Format("icon_corner_%d.png",
                           SoldierModel::getSoliderCornIconId(actor->getCategory(), actor->getSoldierType())));
    DisplayUtil::SetNodeVisible(root, "icon_corner", true);
    DisplayUtil::SetTextColor(root, "txt_name", SoldierModel::getColorByQuality(actor->getQuality()));
  } else {
    DisplayUtil::SetNodeVisible(root, "icon_corner", false);
  }
}

void FightArmyTipView::listResponder() { m_responderIds = {kEventFightEnded}; }

void FightArmyTipView::handleResponder(int id, ...) {
  if (id == kEventFightEnded) remove();
}

}  // namespace zarn
