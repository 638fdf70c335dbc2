/*
 * Shows one soldier type in a popup and sends the research or rank-up request for it. setData
 * drives the drawing: it looks up the owned soldier of the type's chain, settles which template
 * the next step leads to, then fills the buttons, the property lines and, when there is such a
 * template, the requirement layout. The soldier update event leads back to setData, so a change in
 * the model is drawn by the same path. Click handlers look the soldier and the target up again
 * instead of keeping pointers. init has to succeed first, since setData writes into the nodes it
 * loads.
 */
#include "ui/city/army/SoldierDetailModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/SoldierModel.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Ref.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Id of the building whose level is held against researchNeedLevel while the type is not owned.
constexpr short kFactory = 2;
// Highest cost row that showRequirements hides when unused; with five possible costs, row 6 ends
// up hidden each time.
constexpr int kCostRows = 6;
constexpr int kItemRows = 4;

const SoldierTemplate* soldierRow(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

// One property line: code selects the value in SoldierModel, key names the node under
// "property_node", langKey the text around the number, and oneDecimal the number format.
struct PropertyLine {
  int code;
  const char* key;
  const char* langKey;
  bool oneDecimal;
};

const PropertyLine kProperties[] = {
    {1, "property_1", "army_property_1", true},  {2, "property_2", "army_property_2", false},
    {3, "property_3", "army_property_3", false}, {4, "property_4", "army_property_4", false},
    {5, "property_5", "army_property_5", false}, {6, "property_6", "army_property_6", false},
    {7, "property_7", "army_property_7", true},  {8, "property_8", "army_property_8", false},
    {9, "property_9", "army_property_9", false},
};

}  // namespace

SoldierDetailModule::SoldierDetailModule() : BaseUIModule(module::kSoldierDetail) {}

// Returns false before the responder is registered if the base or either layout fails. setData
// relies on m_pFrame and m_pContentNode, which are loaded here.
bool SoldierDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!army::loadMainPop(this, "SoldierDetailModule", CSDMainPop, CSDSoldierDetailModule, m_pFrame, m_pContentNode))
    return false;
  // A first title; setData replaces it according to whether the type is owned.
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("bag_tab_2_2"));
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::SetButtonEnabled(m_pFrame, "btn_close", true, false, false);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    // Stays the last statement of the handler, since leaving the parent can release the window.
    remove();
  });
  for (const char* button : {"btn_train", "btn_get", "btn_upgrade", "btn_info"})
    DisplayUtil::SetButtonEnabled(m_pContentNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_train", [this](plat::Ref*) { onTrainClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_get", [this](plat::Ref*) { onResearchClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_upgrade", [this](plat::Ref*) { onUpgradeClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
  DisplayUtil::SetTextShadow(m_pContentNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  // The level grid is optional: without its holder node m_pLevelGrid stays null, and
  // showRequirements then counts its height as 0.
  if (plat::Node* holder = DisplayUtil::FindChildByName(m_pContentNode, "research_node.node_level")) {
    m_pLevelGrid = NewLevelPreGrid::create();
    if (m_pLevelGrid) {
      m_pLevelGrid->m_columns = 1;
      holder->addChild(m_pLevelGrid);
    }
  }
  ResponderManager::add(this);
  return true;
}

void SoldierDetailModule::remove() { removeFromParent(); }

// Searches by baseTempId rather than id, so the soldier is found whichever rank of the chain the
// window shows. The pointer leads into the model: use it at once, do not store it.
const SoldierDetailInfoData* SoldierDetailModule::ownedSoldier() const {
  const SoldierModel* model = SoldierModel::Instance();
  return model ? model->getSoldierDetailInfoByTmpId(m_data.baseTempId, true) : nullptr;
}

// For a type not owned the next step is the shown template itself; for an owned one it is the
// template behind m_targetId, or null when that is 0. The answer is right only after setData has
// set m_owned and m_targetId.
const SoldierTemplate* SoldierDetailModule::getTarget() const {
  if (!m_owned) return &m_data;
  return m_targetId ? soldierRow(m_targetId) : nullptr;
}

// Redraws the whole window for one template. Ownership and target are settled before anything that
// calls getTarget, because the texts, growth labels and requirements below depend on both.
void SoldierDetailModule::setData(const SoldierTemplate& shown) {
  m_data = shown;
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_train", LangManager::getStr("soldier_to_build"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_get", LangManager::getStr("soldier_research_btn"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_upgrade", LangManager::getStr("soldier_upgrade_btn"));
  for (const char* hidden : {"btn_train", "btn_get", "btn_upgrade"})
    DisplayUtil::SetButtonVisible(m_pContentNode, hidden, false);
  for (const char* hidden : {"officer_head", "btn_upgrade.node_effect", "btn_get.node_effect"})
    DisplayUtil::SetNodeVisible(m_pContentNode, hidden, false);

  const SoldierModel* model = SoldierModel::Instance();
  const SoldierDetailInfoData* owned = ownedSoldier();
  m_owned = owned != nullptr;
  // Cleared on each call so that a target from the template shown before cannot survive into this
  // one.
  m_targetId = 0;
  if (!owned) {
    DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("soldier_detail_title_1"));
    // The check with false only decides whether the button's effect is lit; the click handlers run
    // it again with true before they send anything.
    if (model && model->preCheckSoldier(&m_data, false))
      DisplayUtil::SetNodeVisible(m_pContentNode, "btn_get.node_effect", true);
  } else {
    // The id is stored only if its row exists. At the end of a chain m_targetId stays 0, getTarget
    // returns null, and the growth labels and plus values are left out.
    if (const SoldierTemplate* next = soldierRow(m_data.nextLevelId)) m_targetId = next->id;
    DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("soldier_detail_title_2"));
    const SoldierTemplate* target = getTarget();
    if (target && model && model->preCheckSoldier(target, false))
      DisplayUtil::SetNodeVisible(m_pContentNode, "btn_upgrade.node_effect", true);
  }
  const SoldierTemplate* target = getTarget();

  if (owned) {
    m_ownedUuid = owned->uuid;
    DisplayUtil::SetTextString(m_pContentNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", m_data.name, owned->level));
  } else {
    DisplayUtil::SetTextString(m_pContentNode, "txt_name", m_data.name);
  }
  DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(m_data.quality));
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_state", false);
  DisplayUtil::SetButtonVisible(m_pContentNode, "btn_train", m_owned);
  // The upgrade button stays visible at the last rank too; onUpgradeClick finds no target there
  // and returns.
  DisplayUtil::SetButtonVisible(m_pContentNode, "btn_upgrade", m_owned);
  DisplayUtil::SetButtonVisible(m_pContentNode, "btn_get", !m_owned);
  SoldierModel::setupItemIcon(m_data, m_pContentNode, "army_head");

  // An owned soldier's values are totals worked out from its own record, those of a type not owned
  // come from the bare template. The 0 given as upValue in that case is not shown, as
  // getPropertyText drops the plus text for such types.
  for (const PropertyLine& line : kProperties) {
    const float value = owned ? SoldierModel::getTotalPropertyNumBySoldierData(owned, line.code)
                              : SoldierModel::getPropertyNumBySoldierTmp(&m_data, line.code);
    const float upValue = owned ? SoldierModel::getUpTotalPropertyNumBySoldierData(owned, line.code) : 0;
    getPropertyText(line.key, line.langKey, value, upValue, !m_owned, target == nullptr, line.oneDecimal);
  }

  // Only properties 1, 3 and 5 have growth labels. They are hidden first because the two blocks
  // below just switch labels on, and an earlier call may have left them visible.
  for (const char* line : {"property_node.property_1", "property_node.property_3", "property_node.property_5"}) {
    DisplayUtil::SetNodeVisible(m_pContentNode, std::string(line) + ".txt_grow", false);
    DisplayUtil::SetNodeVisible(m_pContentNode, std::string(line) + ".txt_grow_plus", false);
  }
  // Growth is shown for a type not owned and for an owned one that can still rank up. The int
  // casts drop any fraction, so a growth of 12.7 appears as 12.
  if (!m_owned || target) {
    const std::pair<const char*, std::string> grows[] = {
        {"property_node.property_1.txt_grow", LangManager::getFormatStr("lever_up_float", static_cast<double>(m_data.damageGrow))},
        {"property_node.property_3.txt_grow", LangManager::getFormatStr("lever_up_int", static_cast<int>(m_data.hpGrow))},
        {"property_node.property_5.txt_grow", LangManager::getFormatStr("lever_up_int", static_cast<int>(m_data.armorGrow))},
    };
    for (const auto& [path, text] : grows) {
      DisplayUtil::SetNodeVisible(m_pContentNode, path, true);
      DisplayUtil::SetTextString(m_pContentNode, path, text);
    }
  }
  // The plus label is the growth after the rank-up. It needs an owned soldier: otherwise the
  // target is m_data itself and the label would repeat the number beside it.
  if (m_owned && target) {
    const std::pair<const char*, std::string> pluses[] = {
        {"property_node.property_1.txt_grow_plus", LangManager::getFormatStr("to_float", static_cast<double>(target->damageGrow))},
        {"property_node.property_3.txt_grow_plus", LangManager::getFormatStr("to_int", static_cast<int>(target->hpGrow))},
        {"property_node.property_5.txt_grow_plus", LangManager::getFormatStr("to_int", static_cast<int>(target->armorGrow))},
    };
    for (const auto& [path, text] : pluses) {
      DisplayUtil::SetNodeVisible(m_pContentNode, path, true);
      DisplayUtil::SetTextString(m_pContentNode, path, text);
    }
  }
  if (target) showRequirements(*target, owned);
}

// Lays the requirements out from top to bottom: level rows, resource costs, then items. Each
// block's position depends on the height of the one above, so the order of the steps matters.
void SoldierDetailModule::showRequirements(const SoldierTemplate& target, const SoldierDetailInfoData* owned) {
  m_levelRows.clear();
  // An owned soldier is measured by its own level, a type not owned by the factory's level. Both
  // are compared with the same field, researchNeedLevel of the target.
  if (owned) {
    NeedLevelData row;
    row.kind = 3;
    row.current = static_cast<int16_t>(owned->level);
    row.needed = static_cast<int16_t>(target.researchNeedLevel);
    row.id = owned->uuid;
    m_levelRows.push_back(row);
  } else {
    const BuildingModel* buildings = BuildingModel::Instance();
    // Without data for the factory no row is added, and the level grid is given an empty list.
    if (const BuildingInfoData* factory = buildings ? buildings->getBuildingData(kFactory) : nullptr) {
      NeedLevelData row;
      row.kind = 5;
      row.current = static_cast<int16_t>(factory->level);
      row.needed = static_cast<int16_t>(target.researchNeedLevel);
      m_levelRows.push_back(row);
    }
  }

  // Pairs of resource id and amount; their order here is the order on screen.
  const std::pair<int, int> costs[] = {{1, target.needDiamond}, {3, target.needGold}, {6, target.needIronmine},
                                       {4, target.needFood},    {5, target.needFueloil}};
  int used = 0;
  for (const auto& [resId, amount] : costs) {
    // A cost below 1 takes no row, so the visible rows stay packed. With only needGold 500 and
    // needFood 200, gold goes to row 1, food to row 2, and rows 3 to 6 are hidden.
    if (amount < 1) continue;
    ++used;
    plat::Node* row = DisplayUtil::FindChildByName(m_pContentNode, StringUtil::Format("research_node.node_list.%d", used));
    if (!row) continue;
    row->setVisible(true);
    ItemModel::setupPreItems(resId, amount, row, 1);
  }
  for (int i = used + 1; i <= kCostRows; ++i)
    DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("research_node.node_list.%d", i), false);

  // The grid gets its rows before m_contentHeight is read, since the blocks below are placed by
  // that height.
  if (m_pLevelGrid) m_pLevelGrid->setDatas(m_levelRows);
  plat::Node* levels = DisplayUtil::FindChildByName(m_pContentNode, "research_node.node_level");
  // y runs downwards by subtraction. With the level node at 300 and a grid 60 high, the cost list
  // goes to 300 - 60 - 10 = 230; a background 80 high then puts the items at 150. Without costs
  // the items move up to 230.
  float y = (levels ? levels->getPositionY() : 0) - (m_pLevelGrid ? m_pLevelGrid->m_contentHeight : 0) - 10;
  if (plat::Node* list = DisplayUtil::FindChildByName(m_pContentNode, "research_node.node_list")) {
    list->setPositionY(y);
    list->setVisible(used > 0);
    if (used > 0)
      if (plat::Node* bg = DisplayUtil::FindChildByName(list, "bg_res")) y -= bg->getContentSize().height;
  }
  plat::Node* itemsNode = DisplayUtil::FindChildByName(m_pContentNode, "research_node.node_item");
  if (itemsNode) itemsNode->setPositionY(y);

  const std::pair<int, int> items[] = {
      {target.itemId1, target.itemNum1}, {target.itemId2, target.itemNum2}, {target.itemId3, target.itemNum3}};
  int shown = 0;
  plat::Node* previous = nullptr;
  // Items are packed like the costs: an entry with a count below 1 or an unknown item is skipped
  // without using up a row.
  for (const auto& [itemId, count] : items) {
    NeedItemData need;
    need.count = static_cast<int16_t>(count);
    need.itemId = itemId;
    if (count < 1 || !need.item()) continue;
    ++shown;
    plat::Node* row = DisplayUtil::FindChildByName(itemsNode, StringUtil::Format("%d", shown));
    if (!row) continue;
    row->setVisible(true);
    ItemModel::setupPreItems(need, row);
    // Each further row starts where the previous one ends: at x 0 and 120 wide, it puts the next
    // at 120. The previous row has been filled by then, so its width is that of its present
    // content. The first row keeps the position from the layout.
    if (previous) row->setPositionX(previous->getPositionX() + ItemModel::getPreitemsSize(previous).width);
    previous = row;
  }
  for (int j = shown + 1; j <= kItemRows; ++j)
    DisplayUtil::SetNodeVisible(itemsNode, StringUtil::Format("%d", j), false);
}

// Writes one property line. The value 12.34 becomes "12.3" with oneDecimal and "12" without it,
// and is then set into the langKey text.
void SoldierDetailModule::getPropertyText(const std::string& key, const char* langKey, float value, float upValue,
                                          bool notOwned, bool noTarget, bool oneDecimal) {
  const std::string number = StringUtil::Format(oneDecimal ? "%1.1f" : "%1.0f", value);
  std::string plus;
  // A plus value needs an owned soldier, a next rank and a real gain. Otherwise plus stays empty,
  // and writing the empty text clears what an earlier call left there.
  if (!notOwned && !noTarget && upValue > value)
    plus = LangManager::getFormatStr(oneDecimal ? "to_float" : "to_float_int", static_cast<double>(upValue));
  const std::string base = "property_node." + key;
  DisplayUtil::SetTextString(m_pContentNode, base + ".txt", LangManager::getFormatStr(langKey, number));
  DisplayUtil::SetTextString(m_pContentNode, base + ".txt_plus", plus);
}

void SoldierDetailModule::listResponder() {
  m_responderIds = {kEventSoldierUpdate, kEventSoldierAdded, kEventSoldierUpRank};
}

// Each branch reads only its own event's arguments, in the order the event sends them, and each
// path ends the va_list exactly once.
void SoldierDetailModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventSoldierUpdate) {
    int templateId = 0;
    long long uuid = 0;
    readEvent<kEventSoldierUpdate>(args, templateId, uuid);
    va_end(args);
    if (templateId == m_data.id) {
      // Passes a copy because setData assigns its argument to m_data, which would otherwise be the
      // very object referred to.
      setData(SoldierTemplate(m_data));
    } else if (uuid == m_ownedUuid && m_ownedUuid != 0) {
      // A rank-up: follow the soldier to its new template.
      if (const SoldierTemplate* row = soldierRow(templateId)) setData(SoldierTemplate(*row));
    }
    return;
  }
  if (id == kEventSoldierAdded) {
    int templateId = 0;
    readEvent<kEventSoldierAdded>(args, templateId);
    va_end(args);
    // Hands the new soldier's template to ItemModel; this branch leaves the window's own content
    // as it is.
    if (const SoldierTemplate* row = soldierRow(templateId)) ItemModel::onItemGetSoldier(*row);
    return;
  }
  va_end(args);
  // Plays the effect without redrawing: the new rank's values come through the update event above.
  // The node is made visible first, as the animation runs on it.
  if (id == kEventSoldierUpRank) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_effect", true);
    CSBAnimationUtil::playAniOnce(CSBAnimationUtil::QUALITY_UP,
                                  DisplayUtil::FindChildByName(m_pContentNode, "node_effect"), true, 1.0f);
  }
}

void SoldierDetailModule::onTrainClick() {
  AudioManager::playConfirmBtn();
  const SoldierDetailInfoData* owned = ownedSoldier();
  ModuleManager* modules = ModuleManager::Instance();
  if (!owned || !modules) return;
  // Copied before the other window opens, so the data handed over does not hang on a pointer into
  // the model while that window is being built.
  const SoldierDetailInfoData copy = *owned;
  if (auto* window =
          dynamic_cast<BuildArmyModule*>(modules->showModuleInLayer(module::kBuildArmy, LayerManager::ModuleLayer())))
    window->setData(copy);
}

void SoldierDetailModule::onResearchClick() {
  AudioManager::playConfirmBtn();
  const SoldierModel* model = SoldierModel::Instance();
  // The button is visible only while the type is not owned; getTarget is then m_data, so the
  // template checked and the id sent are the same.
  if (model && model->preCheckSoldier(getTarget(), true)) SoldierCGMessage::CG_RESEARCH_SOLDER(m_data.id);
}

void SoldierDetailModule::onUpgradeClick() {
  AudioManager::playConfirmBtn();
  const SoldierModel* model = SoldierModel::Instance();
  const SoldierDetailInfoData* owned = ownedSoldier();
  const SoldierTemplate* target = getTarget();
  if (!model || !owned || !target) return;
  // The request names the owned soldier by uuid, not by template. Nothing is changed here; the
  // window waits for the events to redraw.
  const long long uuid = owned->uuid;
  if (model->preCheckSoldier(target, true)) SoldierCGMessage::CG_SOLDIER_UP_RANK(uuid);
}

void SoldierDetailModule::onInfoClick() { army::showSoldierTip(m_data.id); }

}  // namespace zarn
