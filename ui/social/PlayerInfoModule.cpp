/*
 * Shows five kinds of ranking row on one card layout. Four of the setData overloads map their
 * record's fields onto fill, which writes the whole card; the mission-star overload writes the
 * name itself and hides the rest. init loads the layout these writes go to, so setData belongs
 * after a successful init. A click on panel_stop closes the card.
 */
#include "ui/social/PlayerInfoModule.h"

#include <string>

#include "core/AudioManager.h"
#include "core/StringUtil.h"
#include "data/ActivityRecords.h"
#include "data/RankRecords.h"
#include "data/WorldRecords.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "core/LangManager.h"

namespace zarn {

namespace {
// The name-only overload hides these nodes and fill shows them again, so one card can take rows of
// either kind in any order. A node that depends on a full row belongs in this list.
constexpr const char* kShownWithAFullRow[] = {"img_flag", "txt_power", "txt_guild"};
}  // namespace

PlayerInfoModule::PlayerInfoModule() : BaseUIModule(module::kPlayerInfo) {}

bool PlayerInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDPlayerInfoModule);
  if (!m_pContentNode) {
    plat::log("[PlayerInfoModule] create csd node of %s failed!!!", CSDPlayerInfoModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_stop", [this](plat::Ref* sender) { onClose(sender); });
  return true;
}

// Detaching may drop the last reference to the card, so onClose calls this as its last step and
// touches no member afterwards.
void PlayerInfoModule::remove() { removeFromParent(); }

void PlayerInfoModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// Flag 3 loads "flag_3.png". An empty guild name selects the text for having no guild instead of
// formatting a blank one.
void PlayerInfoModule::fill(int flag, const std::string& name, int level, int power, const std::string& guild) {
  for (const char* path : kShownWithAFullRow) DisplayUtil::SetNodeVisible(m_pContentNode, path, true);
  DisplayUtil::SetImg(m_pContentNode, "img_flag", StringUtil::Format("flag_%d.png", flag));
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", name, level));
  DisplayUtil::SetTextString(m_pContentNode, "txt_power", LangManager::getFormatStr("chat_player_power", power));
  DisplayUtil::SetTextString(m_pContentNode, "txt_guild",
                             guild.empty() ? LangManager::getStr("player_guild_no")
                                           : LangManager::getFormatStr("chat_player_guild", guild));
}

void PlayerInfoModule::setData(const HumanRankingData& row) {
  fill(row.flagId, row.playerName, row.level, row.rankValue, row.text9);
}

// The power and guild columns have different field names in each record: here value11 is shown as
// power and text10 as guild.
void PlayerInfoModule::setData(const HumanStarsRankingData& row) {
  fill(row.flagId, row.playerName, row.level, row.value11, row.text10);
}

void PlayerInfoModule::setData(const HumanDevDegreeRankingData& row) {
  fill(row.flagId, row.playerName, row.level, row.value11, row.text10);
}

void PlayerInfoModule::setData(const WorldWarHumanRankData& row) {
  fill(row.flagId, row.name, row.level, row.value7, row.text8);
}

void PlayerInfoModule::setData(const HumanStarRankData& row) {
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", row.name, 0));
  for (const char* path : kShownWithAFullRow) DisplayUtil::SetNodeVisible(m_pContentNode, path, false);
}

}  // namespace zarn
