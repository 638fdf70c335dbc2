/*
 * Shows the damage and losses of both sides of a battle in two scrolling lists. updateView() hands
 * each side's records to its grid, the row items pass them to fillRow(), and lookOf() works out
 * the percentages, losses, name and photo without touching any node. The scroll areas are fitted
 * afterwards, because they depend on the content size that the grids hold once they have their
 * data. The panel puts itself on the battle layer during init() and leaves it when closed.
 */
#include "battle/FightHurtCountUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace fight_hurt {

namespace {

// 64-bit before the division: a side's damage times 100 passes 2^31.
int percentOf(int part, int whole) {
  // No whole to measure against gives 0 rather than a division by zero. Otherwise the result is
  // cut, not rounded: 2 of 3 gives 66.
  if (whole == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(part) * 100 / whole);
}

// Fits any template row with name and showImageId. The name is borrowed from the row, so a look
// must not outlive it.
template <typename Row>
void nameAndPhoto(const Row* row, RowLook& look) {
  if (!row) return;
  look.name = row->name.c_str();
  look.photoId = row->showImageId;
}

}  // namespace

RowLook lookOf(const SHurtCountData& count) {
  RowLook look;
  look.damagePercent = percentOf(count.dmg, count.dmgMax);
  look.hpPercent = percentOf(count.hp, count.totHp);
  if (count.totHp != 0 && count.num != 0) {
    // Rounding up counts a partly hurt unit as alive: 10 units with 401 of 1000 hp give 4.01, so 5
    // alive and 5 lost. At 0 hp all 10 are lost. The product is taken in double, so it cannot
    // overflow an int.
    const double alive = std::ceil(static_cast<double>(count.hp) * count.num / count.totHp);
    look.lost = count.num - static_cast<int>(alive);
  }
  switch (count.atkType) {
    case 1:
      nameAndPhoto(SoldierTemplate::Instance() ? SoldierTemplate::Instance()->get(count.tid) : nullptr, look);
      break;
    case 2:
      nameAndPhoto(AirBorneTemplate::Instance() ? AirBorneTemplate::Instance()->get(count.tid) : nullptr, look);
      break;
    case 3:
      nameAndPhoto(AirPlaneTemplate::Instance() ? AirPlaneTemplate::Instance()->get(count.tid) : nullptr, look);
      break;
    case 4: {
      const DefenseTemplate* row = DefenseTemplate::Instance() ? DefenseTemplate::Instance()->get(count.tid) : nullptr;
      if (!row) break;
      look.name = row->name.c_str();
      // Defenses have a separate picture per camp; any other camp gives 0, which makes fillRow()
      // leave the photo alone.
      look.photoId = count.camp == 1   ? row->combatImageIdA
                     : count.camp == 2 ? row->combatImageIdZ
                     : count.camp == 4 ? row->combatImageIdS
                                       : 0;
      break;
    }
    default:
      break;
  }
  return look;
}

void fillRow(plat::Node* root, const SHurtCountData& count) {
  if (!root) return;
  const RowLook look = lookOf(count);
  DisplayUtil::SetLoadingBarValue(root, "bar_damage", static_cast<float>(look.damagePercent));
  DisplayUtil::SetTextString(root, "txt_dmg_num", StringUtil::Format("%d", count.dmg));
  DisplayUtil::SetLoadingBarValue(root, "bar_loss", static_cast<float>(look.hpPercent));
  // Set on every fill, so a row that showed losses hides the number again when its new record has
  // none.
  DisplayUtil::SetNodeVisible(root, "txt_hp_num", look.lost > 0);
  if (look.lost > 0) DisplayUtil::SetTextString(root, "txt_hp_num", StringUtil::Format("-%d", look.lost));
  if (look.name) DisplayUtil::SetTextString(root, "tid", look.name);
  if (look.photoId != 0) DisplayUtil::SetSpriteImg(root, "army_photo", StringUtil::Format("army_photo_%d.png", look.photoId));
}

}  // namespace fight_hurt

template <typename Grid, typename Self>
bool FightHurtItem<Grid, Self>::init() {
  if (!plat::Layer::init()) return false;
  // Self is the concrete item class, which supplies its own layout path while both sides share
  // this code.
  m_pNode = DisplayUtil::LoadLayout(Self::CSDFile);
  if (!m_pNode) {
    plat::log("[FightHurtItem] create csd node of %s failed!!!", Self::CSDFile);
    return false;
  }
  this->addChild(m_pNode);
  this->m_width = kWidth;
  this->m_height = kHeight;
  return true;
}

template <typename Grid, typename Self>
void FightHurtItem<Grid, Self>::setData(const SHurtCountData& count) {
  this->m_data = count;
  fight_hurt::fillRow(m_pNode, count);
}

// The member bodies live in this source file, so both pairs are instantiated here for other files
// to link against; a new item type needs its own line.
template class FightHurtItem<FightHurtAtkGrid, FightHurtAtkItem>;
template class FightHurtItem<FightHurtDefGrid, FightHurtDefItem>;

namespace {

// Only a grid its holder keeps: without the holder the list is not shown.
template <typename Grid>
Grid* gridUnder(plat::Node* root, const char* path) {
  plat::Node* holder = DisplayUtil::GetChildByName(root, path);
  if (!holder) return nullptr;
  Grid* grid = Grid::create();
  if (grid) holder->addChild(grid);
  return grid;
}

}  // namespace

FightHurtCountUI* FightHurtCountUI::create() {
  auto* panel = new FightHurtCountUI();
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool FightHurtCountUI::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDFile);
  if (!m_pNode) {
    plat::log("[FightHurtCountUI] create csd node of %s failed!!!", CSDFile);
    return false;
  }
  addChild(m_pNode);
  // Every failing return comes before this line. One after it would have create() delete a panel
  // already handed to the layer.
  DisplayUtil::AddChild(LayerManager::BattleLayer(), this);
  DisplayUtil::SetButtonState(m_pNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_close", [this](plat::Ref* sender) { onClose(sender); });
  m_pAtkGrid = gridUnder<FightHurtAtkGrid>(m_pNode, "scroll_atk");
  m_pDefGrid = gridUnder<FightHurtDefGrid>(m_pNode, "scroll_def");
  return true;
}

void FightHurtCountUI::updateView(const std::vector<SHurtCountData>& attackers,
                                  const std::vector<SHurtCountData>& defenders) {
  // Either grid is null when its holder is missing from the layout; the other side is still shown.
  if (m_pAtkGrid) m_pAtkGrid->setDatas(attackers);
  if (m_pDefGrid) m_pDefGrid->setDatas(defenders);
  updateScroll();
}

namespace {

template <typename Grid>
void placeInScroll(plat::Node* root, const char* path, Grid* grid) {
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(root, path);
  if (!scroll || !grid) return;
  // A list 300 high in a view 500 high is placed at y 500, the view's top edge; one 800 high goes
  // to 800, the top of its own content.
  grid->setPosition(0, std::max(grid->m_contentHeight, scroll->getContentSize().height));
  scroll->setInnerContainerSize(plat::Size(grid->m_contentWidth, grid->m_contentHeight));
}

}  // namespace

void FightHurtCountUI::updateScroll() {
  placeInScroll(m_pNode, "scroll_atk", m_pAtkGrid);
  placeInScroll(m_pNode, "scroll_def", m_pDefGrid);
}

void FightHurtCountUI::remove() { removeFromParent(); }

void FightHurtCountUI::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  // Last, because leaving the parent can release the panel.
  remove();
}

}  // namespace zarn
