/*
 * Offers up to three jumps taken from one HelpSpecialFuncTemplate row. init() connects the buttons
 * of all three layout groups and hides the groups; setData() then shows the one that fits the row,
 * so init() must have succeeded before it. A button runs jump(), which opens the target and
 * dispatches kEventSpGuideJumped, and the panel closes on receiving that event in
 * handleResponder().
 */
#include "ui/shell/SpGuideModule.h"

#include <cstdio>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/PlayerModel.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

std::string inGroup(const char* group, const char* child) { return std::string(group) + "." + child; }

}  // namespace

SpGuideModule::SpGuideModule() : BaseUIModule(module::kSpGuide) {}

SpGuideModule::~SpGuideModule() {
  // Counterpart of the add() in init(). The check covers a panel that is destroyed when the
  // manager no longer exists.
  if (ResponderManager::Instance()) ResponderManager::remove(this);
}

bool SpGuideModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDSpGuideModule);
  if (!m_pContentNode) {
    plat::log("[CSDSpGuideModule] create csd node of %s failed!!!", CSDSpGuideModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_close_self", [this](plat::Ref*) { onClose(); });
  const PlayerModel* player = PlayerModel::Instance();
  char girl[32];
  // The picture follows the player's allianceId: 2 gives "girl_2.png". Without a player model it
  // is "girl_0.png".
  std::snprintf(girl, sizeof girl, "girl_%d.png", player ? player->getHuman().allianceId : 0);
  DisplayUtil::SetImg(m_pContentNode, "img_girl", girl);
  // The groups differ in their number of buttons: node_2 has one connected, node_1 two and node_3
  // three.
  for (const char* path : {"node_1.btn_1", "node_2.btn_1", "node_3.btn_1"})
    DisplayUtil::AddClickEventListener(m_pContentNode, path, [this](plat::Ref*) { onBtn1(); });
  for (const char* path : {"node_1.btn_2", "node_3.btn_2"})
    DisplayUtil::AddClickEventListener(m_pContentNode, path, [this](plat::Ref*) { onBtn2(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_3.btn_3", [this](plat::Ref*) { onBtn3(); });
  for (const char* group : {"node_1", "node_2", "node_3"}) DisplayUtil::SetNodeVisible(m_pContentNode, group, false);
  // Registered last, so a panel whose layout failed to load never gets here.
  ResponderManager::add(this);
  return true;
}

void SpGuideModule::listResponder() { m_responderIds = {kEventSpGuideJumped}; }

void SpGuideModule::handleResponder(int id, ...) {
  if (id != kEventSpGuideJumped) return;
  const ModuleManager* m = ModuleManager::Instance();
  if (m && m->getModule(module::kSpGuide)) remove();
}

void SpGuideModule::open(int id, const HelpSpecialFuncTemplate* row) {
  m_requestedId = id;
  // Without a row a new panel keeps all groups hidden, as init() left them.
  if (row) setData(*row);
}

void SpGuideModule::setData(const HelpSpecialFuncTemplate& row) {
  // The row is copied because the buttons read their jump targets from it long after this call.
  m_row = row;
  // The last filled target decides: jump3 picks node_3, else jump2 picks node_1, else node_2 is
  // used, even when jump1 is empty too.
  const char* group = !row.jump3.empty() ? "node_3" : !row.jump2.empty() ? "node_1" : "node_2";
  for (const char* each : {"node_1", "node_2", "node_3"})
    DisplayUtil::SetNodeVisible(m_pContentNode, each, each == group);
  DisplayUtil::SetTextString(m_pContentNode, "txt_1", row.desc);
  DisplayUtil::SetTextString(m_pContentNode, "txt_2", row.dialog);
  plat::Node* root = m_pContentNode;
  const std::string* names[] = {&row.name1, &row.name2, &row.name3};
  const int suggests[] = {row.suggestOption1, row.suggestOption2, row.suggestOption3};
  for (int i = 0; i < 3; ++i) {
    const std::string button = inGroup(group, ("btn_" + std::to_string(i + 1)).c_str());
    const std::string icon = inGroup(group, ("icon_good_" + std::to_string(i + 1)).c_str());
    // The chosen group may lack the later buttons or icons, so each is looked up first. For i = 1
    // in node_1 the paths are "node_1.btn_2" and "node_1.icon_good_2".
    if (DisplayUtil::FindChildByName(root, button)) DisplayUtil::SetButtonTxt(root, button, *names[i]);
    if (DisplayUtil::FindChildByName(root, icon)) DisplayUtil::SetNodeVisible(root, icon, suggests[i] != 0);
  }
}

void SpGuideModule::jump(const std::string& to) {
  AudioManager::playConfirmBtn();
  // The event below can come back to this panel's own handleResponder(), which removes it. The
  // guard keeps the panel alive until the return, and with it m_row, which "to" refers into.
  plat::RefGuard keep(this);
  JumpUtil::DoJump(to, "");
  ResponderManager::dispatch<kEventSpGuideJumped>();
}

void SpGuideModule::onBtn1() { jump(m_row.jump1); }
void SpGuideModule::onBtn2() { jump(m_row.jump2); }
void SpGuideModule::onBtn3() { jump(m_row.jump3); }

}  // namespace zarn
