/*
 * Shows an actor's hit points, troop number, quality, level and buff icons on a layout loaded from
 * a file. init picks that layout by type and side and has to succeed before the update methods are
 * used, because most of them look up their widgets in it by name. Troop number, quality and corner
 * icon belong to the army type and the level to the building type; for other types those parts are
 * left alone.
 */
#include "battle/actor/FightActorUI.h"

#include <algorithm>
#include <cmath>

#include "core/CheckedNumber.h"
#include "core/LangManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "platform/Sprite.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// Places are filled from the middle outwards, on opposite sides for the two parties; each table
// needs at least kMaxBuffIcons entries.
const plat::Vec2 kAttackerIcons[] = {{-16, -22}, {16, -22}, {-48, -22}, {48, -22}};
const plat::Vec2 kDefenderIcons[] = {{16, 22}, {-16, 22}, {48, 22}, {-48, 22}};

}  // namespace

FightActorUI* FightActorUI::create(int type, bool attacker) {
  auto* ui = new FightActorUI(type, attacker);
  if (!ui->init()) {
    delete ui;
    return nullptr;
  }
  ui->autorelease();
  return ui;
}

bool FightActorUI::init() {
  if (!plat::Layer::init()) return false;
  const char* path = m_type == kUIBuilding ? "csd/fight/fight_build_blood.csb"
                     : m_attacker          ? "csd/fight/fight_army_blood.csb"
                                           : "csd/fight/fight_army_blood_red.csb";
  m_layout = DisplayUtil::LoadLayout(path);
  if (!m_layout) return false;
  addChild(m_layout);
  return true;
}

void FightActorUI::updateProg(int num, int hp, int totalHp) {
  // Hit points above the total (healing, odd server data) show a full bar
  // and the whole troop, never more; the product is taken in doubles.
  if (auto* bar = DisplayUtil::GetChildAs<plat::ui::LoadingBar>(m_layout, "bar_blood"))
    bar->setPercent(totalHp < 1 ? 0
                                : static_cast<float>(std::clamp<long long>(static_cast<long long>(hp) * 100 / totalHp, 0, 100)));
  if (m_type != kUIArmy) return;
  if (auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(m_layout, "txt_num")) {
    const double troops = std::max(0, num);
    // Rounded up so that a troop with hit points left shows at least one soldier: 1 of 1000 with
    // 50 troops gives ceil(0.05) = 1, while the bar's whole-number percentage is already 0.
    const double alive =
        totalHp < 1 ? 0 : std::clamp(std::ceil(static_cast<double>(hp) * troops / totalHp), 0.0, troops);
    text->setString(StringUtil::Format("%d", checkedInt<int>(alive)));
  }
}

void FightActorUI::updateLevel(int level) {
  if (m_type != kUIBuilding) return;
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(m_layout, "txt_level");
  const LangManager* lang = LangManager::Instance();
  if (text && lang) text->setString(LangManager::getFormatStr("common_lv_format", level));
}

void FightActorUI::updateQuality(int quality) {
  if (m_type != kUIArmy) return;
  if (auto* plate = DisplayUtil::GetChildAs<plat::ui::ImageView>(m_layout, "img_fight_dp"))
    plate->loadTexture(StringUtil::Format("fight_dp_%d.png", quality), plat::ui::TextureResType::PLIST);
  if (auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(m_layout, "txt_num"))
    text->setColor(SoldierModel::getColorByQuality(quality));
}

void FightActorUI::updateIcon(int id) {
  if (m_type != kUIArmy) return;
  if (auto* icon = DisplayUtil::GetChildAs<plat::ui::ImageView>(m_layout, "img_icon_corner"))
    icon->loadTexture(StringUtil::Format("icon_corner_%d.png", id), plat::ui::TextureResType::PLIST);
}

void FightActorUI::updateBuffImgs(const std::vector<int>& ids) {
  m_buffIds = ids;
  const std::size_t shown = std::min(ids.size(), kMaxBuffIcons);
  // Sprites are kept between calls, and just the surplus is removed or the shortage added. Ids
  // beyond kMaxBuffIcons are remembered in m_buffIds but not drawn.
  while (m_buffSprites.size() > shown) {
    m_buffSprites.back()->removeFromParent();
    m_buffSprites.pop_back();
  }
  while (m_buffSprites.size() < shown) {
    plat::Sprite* sprite = plat::Sprite::create();
    addChild(sprite);
    m_buffSprites.push_back(sprite);
  }
  const plat::Vec2* places = m_attacker ? kAttackerIcons : kDefenderIcons;
  // Kept sprites get their picture again too, since an id may have moved to another place in the
  // list.
  for (std::size_t i = 0; i < shown; ++i) {
    m_buffSprites[i]->setSpriteFrame(StringUtil::Format("buff_%d.jpg", ids[i]));
    m_buffSprites[i]->setPosition(places[i]);
  }
}

}  // namespace zarn
