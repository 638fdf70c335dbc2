/*
 * Runs a two-level menu on one set of six buttons and turns the second choice into a jump.
 * selectedTopic holds the level: at 0 a press picks a topic, otherwise it picks an entry of that
 * topic. Each change of level goes through setData to updateView, which reloads the lists that the
 * button numbers index. After the jump an event goes out, and this menu closes when it hears it.
 */
#include "ui/shell/GuideModule.h"

#include <cstdio>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/GuideModel.h"
#include "data/PlayerModel.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

// The buffer takes 31 characters and snprintf cuts the rest, so formats must stay short; "btn_%d"
// with 3 gives btn_3.
std::string numbered(const char* format, int n) {
  char name[32];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// The guide girl of the player's faction.
void showGirl(plat::Node* root) {
  // With no player model the number falls back to 0, which picks girl_0.png.
  const PlayerModel* player = PlayerModel::Instance();
  DisplayUtil::SetImg(root, "img_girl", numbered("girl_%d.png", player ? player->getHuman().allianceId : 0));
}

}  // namespace

GuideModule::GuideModule() : BaseUIModule(module::kGuide) {}

GuideModule::~GuideModule() = default;

bool GuideModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDGuideModule);
  if (!m_pContentNode) {
    plat::log("[GuideModule] create csd node of %s failed!!!", CSDGuideModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_close_self", [this](plat::Ref*) { onClose(); });
  showGirl(m_pContentNode);
  // The listener captures n by value, because it runs after the loop has ended.
  for (int n = 1; n <= kButtons; ++n)
    DisplayUtil::AddClickEventListener(m_pContentNode, numbered("btn_%d", n), [this, n](plat::Ref*) { onBtn(n); });
  ResponderManager::add(this);
  return true;
}

void GuideModule::listResponder() { m_responderIds = {kEventGuideJumped}; }

void GuideModule::handleResponder(int id, ...) {
  if (id != kEventGuideJumped) return;
  const ModuleManager* m = ModuleManager::Instance();
  if (m && m->getModule(module::kGuide)) remove();
}

void GuideModule::remove() {
  // Unregisters first, since leaving the parent may free this object.
  ResponderManager::remove(this);
  removeFromParent();
}

void GuideModule::setData(uint8_t topic) {
  selectedTopic = topic;
  updateView();
}

void GuideModule::setType(uint8_t type) {
  const GuideModel* model = GuideModel::Instance();
  lv1Topics.clear();
  if (model) model->getHelpLv1FuncTemplates(lv1Topics);
  uint8_t chosen = 0;
  // The loop runs on after a match, so the last one wins: types 2, 5, 5 asked for 5 give chosen =
  // 3. Without a match it stays 0.
  for (std::size_t i = 0; i < lv1Topics.size(); ++i)
    if (lv1Topics[i].type == type) chosen = static_cast<uint8_t>(i + 1);
  setData(chosen);
}

void GuideModule::onBtn(int n) {
  AudioManager::playConfirmBtn();
  if (selectedTopic == 0) {
    setData(static_cast<uint8_t>(n));
    return;
  }
  selectedEntry = static_cast<uint8_t>(n);
  // The event dispatched below can come back to handleResponder and remove this menu while onBtn
  // is still running, so the guard holds it until the return.
  plat::RefGuard keep(this);
  doJump();
  ResponderManager::dispatch<kEventGuideJumped>();
}

void GuideModule::doJump() {
  // Entries count from 1 and the vector from 0, so entry 2 reads lv2Topics[1]. Entry 0 or one past
  // the end jumps nowhere.
  if (selectedEntry >= 1 && selectedEntry <= lv2Topics.size())
    JumpUtil::DoJump(lv2Topics[selectedEntry - 1].jumpGuild, "");
}

void GuideModule::updateView() {
  const GuideModel* model = GuideModel::Instance();
  lv1Topics.clear();
  if (model) model->getHelpLv1FuncTemplates(lv1Topics);
  int filled = 0;
  // Takes the next button in order; filled is both the count so far and the number of the button
  // being written.
  auto fill = [this, &filled](const std::string& name, int suggest) {
    ++filled;
    DisplayUtil::SetButtonVisible(m_pContentNode, numbered("btn_%d", filled), true);
    DisplayUtil::SetButtonTxt(m_pContentNode, numbered("btn_%d", filled), name);
    DisplayUtil::SetNodeVisible(m_pContentNode, numbered("icon_good_%d", filled), suggest != 0);
  };
  if (selectedTopic == 0) {
    for (const HelpLv1FuncTemplate& topic : lv1Topics) {
      if (filled == kButtons) break;
      fill(topic.name, topic.suggestOption);
    }
  } else if (selectedTopic <= lv1Topics.size()) {
    const HelpLv1FuncTemplate& topic = lv1Topics[selectedTopic - 1];
    DisplayUtil::SetTextString(m_pContentNode, "txt_1", topic.name);
    lv2Topics.clear();
    if (model) model->getHelpLv2FuncTemplates(topic.type, lv2Topics);
    for (const HelpLv2FuncTemplate& entry : lv2Topics) {
      if (filled == kButtons) break;
      fill(entry.name, entry.suggestOption);
    }
  }
  // Hides the buttons the list did not reach: four rows leave 5 and 6 to hide. A topic number past
  // the list fills none, so all six are hidden.
  for (int n = filled + 1; n <= kButtons; ++n) {
    DisplayUtil::SetButtonVisible(m_pContentNode, numbered("btn_%d", n), false);
    DisplayUtil::SetNodeVisible(m_pContentNode, numbered("icon_good_%d", n), false);
  }
}

}  // namespace zarn
