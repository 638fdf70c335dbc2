/*
 * Reduces the ranking records to one RankRowLook, so a single function draws the rows of players
 * and guilds alike. A cell's setData runs its record through the matching rankRowLook overload and
 * then fillRankRow. A tap goes through rankCellTapped to openRankCard, where the record's type
 * selects the player card or the guild card.
 */
#include "ui/social/RankItem.h"

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "platform/Log.h"
#include "ui/framework/ModuleManager.h"
#include "core/LangManager.h"
#include "ui/social/GuildListModule.h"
#include "ui/social/PlayerInfoModule.h"

namespace zarn {

namespace {

RankRowLook playerLook(int rank, const std::string& name, int level, int flag, int camp, int number) {
  RankRowLook look;
  look.rank = rank;
  look.name = name;
  look.level = level;
  look.icon = StringUtil::Format("flag_%d.png", flag);
  look.camp = camp;
  look.number = number;
  return look;
}

// Returns null when there is no module manager. The callers' dynamic_cast passes null on, so in
// that case a tap opens nothing and no data is handed over.
BaseUIModule* openCardWindow(ModuleType type) {
  ModuleManager* modules = ModuleManager::Instance();
  return modules ? modules->showModuleInLayer(type, LayerManager::PanelLayer()) : nullptr;
}

// The cast also rejects a window of another type, so setData runs only on a real player card. The
// window opens first and is filled afterwards.
template <typename Row>
void openPlayerCard(const Row& row) {
  if (auto* card = dynamic_cast<PlayerInfoModule*>(openCardWindow(module::kPlayerInfo))) card->setData(row);
}

}  // namespace

RankRowLook rankRowLook(const HumanRankingData& row) {
  return playerLook(row.rank, row.playerName, row.level, row.flagId, row.allianceId, row.rankValue);
}

RankRowLook rankRowLook(const HumanStarsRankingData& row) {
  return playerLook(row.rank, row.playerName, row.level, row.flagId, row.allianceId, row.totalStars);
}

RankRowLook rankRowLook(const HumanDevDegreeRankingData& row) {
  // Truncated toward zero: 12.9 shows 12, -0.5 shows 0.
  return playerLook(row.rank, row.playerName, row.level, row.flagId, row.allianceId,
                    static_cast<int>(row.devDegree));
}

// Guild rows take their level and icon from the guild and use the "guild_icon_" image series
// instead of flags, so they can't share playerLook.
RankRowLook rankRowLook(const GuildDevDegreeRankingData& row) {
  RankRowLook look;
  look.rank = row.rank;
  look.name = row.guildName;
  look.level = row.guildLevel;
  look.icon = StringUtil::Format("guild_icon_%d.png", row.guildIcon);
  look.camp = row.allianceId;
  look.number = row.devDegree;
  return look;
}

void openRankCard(const HumanRankingData& row) { openPlayerCard(row); }
void openRankCard(const HumanStarsRankingData& row) { openPlayerCard(row); }
void openRankCard(const HumanDevDegreeRankingData& row) { openPlayerCard(row); }

void openRankCard(const GuildDevDegreeRankingData& row) {
  if (auto* card = dynamic_cast<GuildInfoModule*>(openCardWindow(module::kGuildInfo))) card->setData(row);
}

void fillRankRow(plat::Node* root, const RankRowLook& look) {
  if (!root) return;
  // One unsigned comparison tests for ranks 1 to 3: rank 3 gives 2 and passes, rank 4 gives 3 and
  // fails, and rank 0 wraps to a huge value and fails too.
  const bool medal = static_cast<unsigned>(look.rank - 1) <= 2u;
  DisplayUtil::SetNodeVisible(root, "rank_his", medal);
  if (medal) DisplayUtil::SetImg(root, "rank_his", StringUtil::Format("rank_his_%d.png", look.rank));
  // Cells are reused for other rows, so a medal row writes an empty string to clear the number
  // left by the row before.
  DisplayUtil::SetTextString(root, "txt_id", medal ? std::string() : StringUtil::Format("%d", look.rank));
  DisplayUtil::SetTextString(root, "txt_name", look.name);
  DisplayUtil::SetTextString(root, "txt_level", LangManager::getFormatStr("array_icon_lv", look.level));
  DisplayUtil::SetImg(root, "img_icon", look.icon);
  DisplayUtil::SetImg(root, "icon_camp", StringUtil::Format("icon_camp_%d.png", look.camp));
  DisplayUtil::SetTextString(root, "txt_num", StringUtil::Format("%d", look.number));
}

// On failure width and height keep the caller's values. On success the node is already a child of
// the cell, and the defaults stand unless the layout has a "size" node.
plat::Node* loadRankCell(plat::Node* cell, const char* path, float& width, float& height) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[RankItem] create csd node of %s failed!!!", path);
    return nullptr;
  }
  cell->addChild(node);
  width = 600;
  height = 40;
  if (plat::Node* size = DisplayUtil::FindChildByName(node, "size")) {
    width = size->getContentSize().width;
    height = size->getContentSize().height;
  }
  return node;
}

bool rankCellTapped(plat::Ref* sender) {
  // The row button lets touches through to the list, so a drag can end on it as well; this check
  // drops such drags before the sound plays.
  if (!DisplayUtil::ClickCheck(sender, 8.0f)) return false;
  AudioManager::playConfirmBtn();
  return true;
}

}  // namespace zarn
