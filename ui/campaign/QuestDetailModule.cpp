/*
 * Draws one quest with its name, progress and rewards in a popup. setData() copies the row and
 * redraws at once; a click on panel_close_self closes the popup. updateView() sorts the rewards by
 * kind into resource rows and icon slots and hides the places left over, so it can be run again
 * for another quest.
 */
#include "ui/campaign/QuestDetailModule.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {


template <typename Row>
const Row* rowOf(int id) {
  auto* store = Row::Instance();
  return store ? store->get(id) : nullptr;
}

}  // namespace

QuestDetailModule::QuestDetailModule() : BaseUIModule(module::kQuestDetail) {}

QuestDetailModule::~QuestDetailModule() { ResponderManager::remove(this); }

bool QuestDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("QuestDetailModule", CSDQuestDetailModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  setPosition(0, 1136);
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_close_self", [this](plat::Ref*) { onClose(); });
  // listResponder() leaves the id list empty, so this registration asks for no events; the
  // destructor undoes it.
  ResponderManager::add(this);
  return true;
}

void QuestDetailModule::setData(const SQuestData& row) {
  m_row = row;
  updateView();
}

void QuestDetailModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void QuestDetailModule::updateView() {
  plat::Node* root = m_pContentNode;
  const std::vector<QuestBonusData>* rewards = nullptr;
  // Growth and daily quests are different types with the same field names, so one generic lambda
  // serves both. Just the first goal is shown, and without goals the progress text stays as it
  // was.
  const auto fillTexts = [root](const auto& quest) {
    DisplayUtil::SetTextString(root, "txt_name", quest.name);
    if (quest.dests.empty()) return;
    const QuestDestData& goal = quest.dests.front();
    DisplayUtil::SetTextString(
        root, "txt_prog", LangManager::getFormatStr("quest_progress", goal.text.c_str(), goal.value2, goal.value1));
  };
  if (m_row.kind == SQuestData::kGrowUp && m_row.growUp) {
    fillTexts(*m_row.growUp);
    rewards = &m_row.growUp->bonuses;
  } else if (m_row.kind == SQuestData::kDaily && m_row.daily) {
    fillTexts(*m_row.daily);
    rewards = &m_row.daily->bonuses;
  }

  // r and i are the next free resource row and item slot, counted from 1. After two resources and
  // one item they stand at 3 and 2, so the loops at the end hide rows 3 to 6 and slots 2 to 4.
  int r = 1;
  int i = 1;
  if (rewards) {
    for (const QuestBonusData& reward : *rewards) {
      const bool resource = reward.kind == 1 || reward.kind == 8 || reward.kind == 14 || reward.kind == 15;
      if (resource) {
        // The layout has six rows; further ones are not shown.
        if (r > kResourceRows) continue;
        const std::string slot = StringUtil::Format("ResItemGet_%d", r++);
        DisplayUtil::SetNodeVisible(root, slot, true);
        std::string name;
        if (reward.kind == 8) {
          DisplayUtil::SetImg(root, slot + ".img_icon", "icon_zhuanpan.png");
          name = LangManager::getStr("gamble_times");
        } else {
          ItemModel::setupCurrencyIcon(root, slot + ".img_icon", reward.id);
          // For kind 1 the text key is built from the id, so id 3 reads currency_3; kinds 14 and
          // 15 have one fixed name each.
          name = reward.kind == 1    ? LangManager::getStr(StringUtil::Format("currency_%d", reward.id))
                 : reward.kind == 14 ? LangManager::getStr("guild_consturct")
                                     : LangManager::getStr("guild_contib");
        }
        DisplayUtil::SetTextString(root, slot + ".txt_name", name);
        DisplayUtil::SetTextString(root, slot + ".txt_get", StringUtil::Format("%d", reward.count));
        continue;
      }
      if (reward.kind != 2 && reward.kind != 5) continue;
      // Skips instead of stopping, since a resource later in the list may still have a free row.
      if (i > kItemSlots) continue;
      const std::string slot = StringUtil::Format("item.icon_item_%d", i++);
      DisplayUtil::SetNodeVisible(root, slot, true);
      plat::Node* items = DisplayUtil::GetChildByName(root, "item");
      // Drops the five characters of "item." because the icon is looked up below items:
      // "item.icon_item_2" becomes "icon_item_2".
      const std::string child = slot.substr(5);
      if (reward.kind == 2) {
        if (const PetTemplate* officer = rowOf<PetTemplate>(reward.id)) {
          PetModel::setupItemIcon(*officer, items, child, true, reward.count);
          DisplayUtil::SetTextString(root, slot + ".txt_name", officer->name);
        }
      } else if (const ItemTemplate* item = rowOf<ItemTemplate>(reward.id)) {
        ItemModel::setupItemIcon(*item, items, child, true, reward.count, true, false, false);
        DisplayUtil::SetTextString(root, slot + ".txt_name", item->name);
      }
    }
  }
  for (; r <= kResourceRows; ++r)
    DisplayUtil::SetNodeVisible(root, StringUtil::Format("ResItemGet_%d", r), false);
  for (; i <= kItemSlots; ++i)
    DisplayUtil::SetNodeVisible(root, StringUtil::Format("item.icon_item_%d", i), false);
}

}  // namespace zarn
