/*
 * Lets the player choose how often to sweep one enemy, sends the request and shows what it
 * brought. setData() stores the enemy and starts at the highest count allowed; plus and minus move
 * it, and btn_sweep sends it. The answer comes back as an event, fills the reward texts and icons
 * and plays the timeline from its start. Token changes lower the count if needed, while a new
 * record of the same enemy sets it to the maximum again.
 */
#include "ui/campaign/MissionSweepModule.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PlayerModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/MissionCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/campaign/CampaignIcons.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

MissionSweepModule::MissionSweepModule() : BaseUIModule(module::kMissionSweep) {}

MissionSweepModule::~MissionSweepModule() {
  ResponderManager::remove(this);
  if (plat::ActionTimeline* timeline = std::exchange(m_pTimeline, nullptr)) timeline->release();
  for (plat::Node* icon : m_rewardIcons) icon->release();
}

bool MissionSweepModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("MissionSweepView", CSDMissionSweepModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  m_pTimeline = campaign::holdTimeline(m_pContentNode, CSDMissionSweepModule);
  if (!m_pTimeline) {
    plat::log("[MissionSweepView] no timeline in %s", CSDMissionSweepModule);
    return false;
  }
  DisplayUtil::SetTextString(m_pContentNode, "txt_exp", "");
  const std::pair<const char*, void (MissionSweepModule::*)()> buttons[] = {
      {"btn_close", &MissionSweepModule::onClose},
      {"btn_sweep", &MissionSweepModule::onSweep},
      {"btn_plus", &MissionSweepModule::onAdd},
      {"btn_reduce", &MissionSweepModule::onReduce},
  };
  for (const auto& [path, handler] : buttons) {
    DisplayUtil::SetButtonState(m_pContentNode, path, true, false, 0.1f);
    // Structured bindings can't be captured directly before C++20, so the handler is copied into
    // the lambda under its own name.
    DisplayUtil::AddClickEventListener(m_pContentNode, path,
                                       [this, handler = handler](plat::Ref*) { (this->*handler)(); });
  }
  return true;
}

void MissionSweepModule::listResponder() {
  m_responderIds = {kEventMissionSweeping, kEventPropertyChanged, kEventMissionNpc};
}

void MissionSweepModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventMissionSweeping) {
    const MissionSweepResultData* result = nullptr;
    readEvent<kEventMissionSweeping>(args, result);
    va_end(args);
    if (!result) return;
    m_result = *result;
    updateRewards();
    if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, false);
    return;
  }
  if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    va_end(args);
    // The mask tells what changed: 0x21 contains kMaskTokens (0x20) and goes on, 0x01 does not and
    // is ignored.
    if (!(mask & kMaskTokens)) return;
    validSweepCount();
    updateSweepCount();
    return;
  }
  const NpcInfoData* npc = nullptr;
  if (id == kEventMissionNpc) readEvent<kEventMissionNpc>(args, npc);
  va_end(args);
  if (npc && npc->npcId == m_npc.npcId) {
    m_npc = *npc;
    updateView();
  }
}

void MissionSweepModule::show() { ResponderManager::add(this); }

void MissionSweepModule::setData(const NpcInfoData& npc) {
  m_npc = npc;
  updateView();
}

int MissionSweepModule::tokenPart() const {
  // A cost of 0 returns early, which also keeps the division below from dividing by zero. With 25
  // tokens and a cost of 6 the result is 4, the remainder being ignored.
  if (m_npc.tokenCost < 1) return kFreeSweeps;
  const PlayerModel* player = PlayerModel::Instance();
  return (player ? player->getHuman().tokens : 0) / m_npc.tokenCost;
}

int MissionSweepModule::getMaxCount() const { return std::min(m_npc.attemptsLeft, tokenPart()); }

void MissionSweepModule::updateView() {
  m_count = getMaxCount();
  updateSweepCount();
}

void MissionSweepModule::validSweepCount() {
  // The cap comes first and the floor last, so a limit below 0 still gives 0. Within the limit the
  // chosen count stays as it is.
  m_count = std::min(m_count, getMaxCount());
  m_count = std::max(m_count, 0);
}

void MissionSweepModule::updateSweepCount() {
  DisplayUtil::SetButtonState(m_pContentNode, "btn_sweep", m_count > 0, false, 0.1f);
  DisplayUtil::SetTextString(m_pContentNode, "txt_token",
                             StringUtil::Format("%d", m_count * m_npc.tokenCost));
  DisplayUtil::SetTextString(m_pContentNode, "txt_count", LangManager::getFormatStr("mission_sweep_count", m_count));
}

void MissionSweepModule::onAdd() {
  if (m_count < getMaxCount()) {
    ++m_count;
    updateSweepCount();
    return;
  }
  // Attempts are checked before tokens: if both allow 3 and the count is 3, the press asks to buy
  // attempts.
  if (m_count >= m_npc.attemptsLeft) {
    MissionCGMessage::CG_MISSION_BUY_CHALLENGE_TIME(m_npc.npcId);
  } else if (m_count >= tokenPart()) {
    HumanCGMessage::CG_BUY_TOKEN();
  }
}

void MissionSweepModule::onReduce() {
  if (m_count <= 1) return;
  --m_count;
  updateSweepCount();
}

void MissionSweepModule::onSweep() { MissionCGMessage::CG_MISSION_SWEEPING(m_npc.npcId, m_count); }

void MissionSweepModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void MissionSweepModule::updateRewards() {
  std::string lines;
  for (const std::string& line : m_result.texts) {
    if (!lines.empty()) lines += "\n";
    lines += line;
  }
  DisplayUtil::SetTextString(m_pContentNode, "txt_exp", lines);
  // These icons were retained when added, so after leaving the row each is released before the
  // list is cleared.
  for (plat::Node* icon : m_rewardIcons) {
    icon->removeFromParent();
    icon->release();
  }
  m_rewardIcons.clear();
  plat::Node* row = DisplayUtil::FindChildByName(m_pContentNode, "node_item");
  if (!row || m_result.bonuses.empty()) return;
  row->setVisible(true);
  float x = 0;
  int k = 0;
  for (const ItemBonusTemplateData& reward : m_result.bonuses) {
    // k grows even if no icon comes back, so the names follow the position in the bonus list.
    ++k;
    plat::Node* icon =
        campaign::addRowIcon(row, reward.itemId, reward.count, StringUtil::Format("item%d", k), x);
    if (!icon) continue;
    icon->retain();
    m_rewardIcons.push_back(icon);
  }
  // x holds the width the icons took up, and half of it moves them left around the row's origin:
  // for 300, each moves by 150.
  for (plat::Node* icon : m_rewardIcons) icon->setPositionX(icon->getPositionX() - x / 2);
}

}  // namespace zarn
