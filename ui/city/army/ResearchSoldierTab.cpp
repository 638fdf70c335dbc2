/*
 * Lists the army types of the factory window and lets the player research, upgrade or build each
 * one. ResearchSoldierTab takes the template rows from SoldierModel, sorts them by precomputed
 * keys and hands them to a grid of RSoldierItem rows. Each row decides in setData whether the
 * player owns a soldier of its base template and draws itself through setOwned or setNotOwned. A
 * count event redraws single rows, while a soldier update event rebuilds and reorders the whole
 * list. JungongchangModule creates the tabs on first use and refreshes the list when its tab is
 * shown.
 */
#include "ui/city/army/ResearchSoldierTab.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/SoldierDetailModule.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Building id whose level is compared with a row's researchNeedLevel.
constexpr short kFactory = 2;

// Looks up by base template, so a soldier is found for its row even after upgrades have changed
// its current template. Null means not owned, or no model.
const SoldierDetailInfoData* ownedOfBase(int baseId) {
  const SoldierModel* model = SoldierModel::Instance();
  return model ? model->getSoldierDetailInfoByTmpId(baseId, true) : nullptr;
}

// A null result is normal here: setOwned relies on it to recognise a soldier with no next level.
const SoldierTemplate* soldierRowOf(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

}  // namespace

// --- RSoldierItem ---

RSoldierItem::~RSoldierItem() { ResponderManager::remove(this); }

// Succeeds even when the layout cannot be loaded. The row is then empty, and setData stores its
// data but draws nothing.
bool RSoldierItem::init() {
  if (!IGridItem::init()) return false;
  m_width = 608;
  m_height = 147;
  m_pNode = DisplayUtil::LoadLayout(CSDRSoldierItem);
  if (m_pNode) {
    // The grid lays rows out downwards from its origin: the row hangs below it.
    m_pNode->setPosition(0, -m_height);
    addChild(m_pNode);
    DisplayUtil::SetTextShadow(m_pNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
    DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
    DisplayUtil::AddClickEventListener(m_pNode, "btn_get", [this](plat::Ref*) { onHireClick(); });
    DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref*) { onUpgradeClick(); });
    DisplayUtil::AddClickEventListener(m_pNode, "btn_creat", [this](plat::Ref*) { onBuildClick(); });
    DisplayUtil::SetNodeVisible(m_pNode, "txt_state", false);
    DisplayUtil::SetButtonTxt(m_pNode, "btn_upgrade", LangManager::getStr("soldier_manage_btn"));
    DisplayUtil::SetButtonTxt(m_pNode, "btn_get", LangManager::getStr("soldier_research_btn"));
  }
  ResponderManager::add(this);
  return true;
}

// May run many times on one item, so it starts by hiding the optional parts; setOwned and
// setNotOwned then show just those that apply. m_ownedUuid is reset first, so it is 0 whenever the
// row has no owned soldier.
void RSoldierItem::setData(const SoldierTemplate& row) {
  m_data = row;
  m_ownedUuid = 0;
  if (!m_pNode) return;
  for (const char* hidden : {"txt_state", "txt_frag", "btn_creat", "btn_upgrade.node_notice", "btn_get.node_notice"})
    DisplayUtil::SetNodeVisible(m_pNode, hidden, false);
  if (const SoldierDetailInfoData* owned = ownedOfBase(row.baseTempId)) {
    m_ownedUuid = owned->uuid;
    setOwned(*owned);
  } else {
    setNotOwned();
  }
}

// Uses two templates: m_data, the list's row, supplies the name, while the owned soldier's current
// template supplies the icon, the colour and the next level.
void RSoldierItem::setOwned(const SoldierDetailInfoData& owned) {
  DisplayUtil::SetNodeVisible(m_pNode, "army_head.node_lock", false);
  const SoldierTemplate* current = soldierRowOf(owned.templateId);
  if (current) SoldierModel::setupItemIcon(*current, m_pNode, "army_head");
  DisplayUtil::SetButtonVisible(m_pNode, "btn_upgrade", true);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", true, true, false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_get", false);
  DisplayUtil::SetNodeVisible(m_pNode, "can_do", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_creat", true);
  DisplayUtil::SetNodeVisible(m_pNode, "num_count", true);
  DisplayUtil::SetNodeVisible(m_pNode, "num_label", true);
  DisplayUtil::SetTextString(m_pNode, "num_count", StringUtil::Format("%d", owned.count));
  const SoldierModel* model = SoldierModel::Instance();
  // The array index counts from 1 for a soldier in the formation, so 0 or less keeps the mark
  // hidden.
  DisplayUtil::SetNodeVisible(m_pNode, "txt_state", model && model->getMyArrayIndexBySoldierId(owned.uuid) > 0);
  if (!current) return;
  DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", m_data.name, owned.level));
  DisplayUtil::SetTextColor(m_pNode, "txt_name", SoldierModel::getColorByQuality(current->quality));
  // No row for nextLevelId means the soldier is at its top level; the row then shows a red text in
  // place of the upgrade needs.
  const SoldierTemplate* next = soldierRowOf(current->nextLevelId);
  if (!next) {
    DisplayUtil::SetNodeVisible(m_pNode, "can_do", true);
    DisplayUtil::SetTextString(m_pNode, "can_do", LangManager::getStr("soldier_upgrade_tip4"));
    DisplayUtil::SetTextColor(m_pNode, "can_do", army::kRed);
    return;
  }
  int have = 0;
  int need = 0;
  const UpCheckModel* checks = UpCheckModel::Instance();
  // Fills have and need as well as giving the verdict. Both start at 0, so without an UpCheckModel
  // the text shows zeros and no notice.
  const bool ok = checks && checks->isSoldierHasNotice(next->baseTempId, &have, &need);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", ok);
  // The amounts are shown whenever something is required, even if the player has enough: 60 of 50
  // shows both the amounts and the notice mark. The green text is left for an upgrade that is
  // possible and needs nothing.
  if (!ok || need > 0) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_frag", true);
    DisplayUtil::SetTextString(m_pNode, "txt_frag", LangManager::getFormatStr("soldier_upgrade_item_need", have, need));
  } else {
    DisplayUtil::SetNodeVisible(m_pNode, "can_do", true);
    DisplayUtil::SetTextString(m_pNode, "can_do", LangManager::getStr("soldier_upgrade_tip3"));
    DisplayUtil::SetTextColor(m_pNode, "can_do", army::kGreen);
    DisplayUtil::SetNodeVisible(m_pNode, "btn_upgrade.node_notice", true);
  }
}

// Three outcomes when the factory exists: its level is too low, research is possible, or items are
// missing. Without a factory record none of their texts appears and the button stays enabled.
void RSoldierItem::setNotOwned() {
  DisplayUtil::SetButtonVisible(m_pNode, "btn_upgrade", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_get", true);
  SoldierModel::setupItemIcon(m_data, m_pNode, "army_head");
  DisplayUtil::SetNodeVisible(m_pNode, "can_do", false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_get", true, true, false);
  bool unlocked = false;
  const BuildingModel* buildings = BuildingModel::Instance();
  if (const BuildingInfoData* factory = buildings ? buildings->getBuildingData(kFactory) : nullptr) {
    // With a factory at level 5 and a need of 8, the row shows 8 in red and the button is
    // disabled. A level equal to the need passes.
    if (factory->level < m_data.researchNeedLevel) {
      DisplayUtil::SetNodeVisible(m_pNode, "can_do", true);
      DisplayUtil::SetTextString(m_pNode, "can_do", LangManager::getFormatStr("soldier_upgrade_tip2", m_data.researchNeedLevel));
      DisplayUtil::SetTextColor(m_pNode, "can_do", army::kRed);
      DisplayUtil::SetButtonEnabled(m_pNode, "btn_get", false, true, false);
    } else {
      int have = 0;
      int need = 0;
      const SoldierModel* model = SoldierModel::Instance();
      // On success the row is marked ready; on failure the have and need amounts are shown and the
      // button stays enabled, so the player can still open the detail window.
      if (model && model->preCheckSoldier(&m_data, false, &have, &need)) {
        DisplayUtil::SetNodeVisible(m_pNode, "can_do", true);
        DisplayUtil::SetTextString(m_pNode, "can_do", LangManager::getStr("soldier_upgrade_tip1"));
        DisplayUtil::SetTextColor(m_pNode, "can_do", army::kGreen);
        DisplayUtil::SetNodeVisible(m_pNode, "btn_get.node_notice", true);
        unlocked = true;
      } else {
        DisplayUtil::SetNodeVisible(m_pNode, "txt_frag", true);
        DisplayUtil::SetTextString(m_pNode, "txt_frag", LangManager::getFormatStr("soldier_hire_item_need", have, need));
      }
    }
  }
  // The lock is shown for each row not owned; only its picture tells whether research is possible
  // now.
  DisplayUtil::SetNodeVisible(m_pNode, "army_head.node_lock", true);
  DisplayUtil::SetSpriteImg(m_pNode, "army_head.node_lock.icon_lock", unlocked ? "icon_lockopen.png" : "icon_lock.png");
  DisplayUtil::SetNodeVisible(m_pNode, "num_count", false);
  DisplayUtil::SetNodeVisible(m_pNode, "num_label", false);
  DisplayUtil::SetTextString(m_pNode, "txt_name", m_data.name);
  DisplayUtil::SetTextColor(m_pNode, "txt_name", SoldierModel::getColorByQuality(m_data.quality));
}

void RSoldierItem::listResponder() { m_responderIds = {kEventSoldierNumUpdate}; }

// Handles the count of one soldier, so the row is redrawn in place and the list keeps its order.
void RSoldierItem::handleResponder(int id, ...) {
  if (id != kEventSoldierNumUpdate) return;
  va_list args;
  va_start(args, id);
  int templateId = 0;
  long long uuid = 0;
  readEvent<kEventSoldierNumUpdate>(args, templateId, uuid);
  va_end(args);
  // Matching on the template id lets a row that owns nothing react too. The test against 0 keeps
  // an event with uuid 0 from matching such rows. A copy is passed because setData assigns its
  // argument to m_data.
  if (templateId == m_data.id || (m_ownedUuid != 0 && m_ownedUuid == uuid)) setData(SoldierTemplate(m_data));
}

void RSoldierItem::onInfoClick() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showSoldierInfoModule(&m_data, LayerManager::PanelLayer());
}

void RSoldierItem::onHireClick() {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // Copied before the window opens, so the data handed over does not depend on what opening it
  // does to this row. The same pattern is used for the upgrade and build buttons.
  const SoldierTemplate row = m_data;
  if (auto* detail = dynamic_cast<SoldierDetailModule*>(
          modules->showModuleInLayer(module::kSoldierDetail, LayerManager::ModuleLayer())))
    detail->setData(row);
}

void RSoldierItem::onUpgradeClick() {
  AudioManager::playConfirmBtn();
  const SoldierModel* model = SoldierModel::Instance();
  ModuleManager* modules = ModuleManager::Instance();
  // Confirms that the soldier still exists, as the stored uuid dates from the last setData.
  // Nothing opens if it is gone.
  if (!model || !modules || !model->getSoldierDetailInfoByUuid(m_ownedUuid)) return;
  const int64_t uuid = m_ownedUuid;
  if (auto* manager = dynamic_cast<SoldierManagerModule*>(
          modules->showModuleInLayer(module::kSoldierManager, LayerManager::ModuleLayer())))
    manager->setData(uuid);
}

void RSoldierItem::onBuildClick() {
  AudioManager::playConfirmBtn();
  // Looks the soldier up again by base template, so the window gets its present record and not the
  // one last drawn.
  const SoldierDetailInfoData* owned = ownedOfBase(m_data.baseTempId);
  ModuleManager* modules = ModuleManager::Instance();
  if (!owned || !modules) return;
  // A copy, since the pointer leads into the model's data, which may change while the window
  // opens.
  const SoldierDetailInfoData copy = *owned;
  if (auto* window = dynamic_cast<BuildArmyModule*>(
          modules->showModuleInLayer(module::kBuildArmy, LayerManager::ModuleLayer())))
    window->setData(copy);
}

// --- ResearchSoldierTab ---

ResearchSoldierTab* ResearchSoldierTab::create() { return plat::createAndInit<ResearchSoldierTab>(); }

ResearchSoldierTab::~ResearchSoldierTab() { ResponderManager::remove(this); }

// Fails only if the base layer or the layout fails. The grid is attached before the first
// updateView, so that call can already size the scroll area.
bool ResearchSoldierTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDTabScrollView);
  if (!m_pNode) {
    plat::log("[ResearchSoldierTab] create csd node of %s failed!!!", CSDTabScrollView);
    return false;
  }
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  m_pGrid = building::makeListGrid<RSoldierGrid>();
  if (m_pGrid && DisplayUtil::FindChildByName(m_pNode, "ScrollView_1")) {
    plat::log("[ResearchSoldierTab]m_pDataGrid added!");
    DisplayUtil::AddChildToNode(m_pNode, "ScrollView_1", m_pGrid);
    // The callback captures this tab, so the grid must not call it after the tab is gone.
    m_pGrid->m_onResize = [this](RSoldierItem* item) { updateScroll(item); };
  }
  updateView();
  ResponderManager::add(this);
  return true;
}

namespace {

// What the order reads of a row, looked up once per row and rebuild.
struct ArmyOrderKey {
  bool owned = false;
  // Separates an owned soldier whose template row is missing, for which quality and level are not
  // compared.
  bool hasCurrent = false;  // the owned soldier's current row exists
  int quality = 0;
  int level = 0;
  bool researchable = false;
  int researchNeedLevel = 0;
  int id = 0;
};

// Does the model lookups once and fills only the half of the key that keyBefore will read: quality
// and level for owned rows, the research fields for the others.
ArmyOrderKey orderKeyOf(const SoldierTemplate& row) {
  ArmyOrderKey key;
  key.id = row.id;
  if (const SoldierDetailInfoData* owned = ownedOfBase(row.baseTempId)) {
    key.owned = true;
    const SoldierTemplate* current = soldierRowOf(owned->templateId);
    key.hasCurrent = current != nullptr;
    key.quality = current ? current->quality : 0;
    key.level = owned->level;
    return key;
  }
  const SoldierModel* model = SoldierModel::Instance();
  key.researchable = model && model->preCheckSoldier(&row, false);
  key.researchNeedLevel = row.researchNeedLevel;
  return key;
}

// Owned rows come first, by higher quality and then higher level; the rest put researchable rows
// first, then the lower needed level. So quality 4 level 10 precedes quality 4 level 7, and a
// researchable row needing 8 precedes a blocked one needing 3. The id settles ties, which makes
// the result of the unstable std::sort predictable for distinct ids.
bool keyBefore(const ArmyOrderKey& a, const ArmyOrderKey& b) {
  if (a.owned != b.owned) return a.owned;
  if (a.owned) {
    if (a.hasCurrent != b.hasCurrent) return a.hasCurrent;
    if (a.hasCurrent) {
      if (a.quality != b.quality) return a.quality > b.quality;
      if (a.level != b.level) return a.level > b.level;
    }
    return a.id < b.id;
  }
  if (a.researchable != b.researchable) return a.researchable;
  if (a.researchNeedLevel != b.researchNeedLevel) return a.researchNeedLevel < b.researchNeedLevel;
  return a.id < b.id;
}

}  // namespace

// Builds both keys on each call, so it suits a single comparison; updateView sorts prepared keys
// to avoid repeating the lookups.
bool ResearchSoldierTab::compairArmy(const SoldierTemplate& a, const SoldierTemplate& b) {
  return keyBefore(orderKeyOf(a), orderKeyOf(b));
}

// Rebuilds the list from the model each time. Without a model it hands the grid an empty list,
// which clears it.
void ResearchSoldierTab::updateView() {
  if (!m_pGrid) return;
  std::vector<SoldierTemplate> rows;
  if (const SoldierModel* model = SoldierModel::Instance()) model->getSoldierTemplatesByReData(rows);
  plat::log("[ResearchSoldierTab]updateView vec= %d", static_cast<int>(rows.size()));
  // Each key is paired with its row's index, so the sort moves small keys and each template is
  // copied into place just once afterwards. Keys are taken before sorting, so the order cannot
  // shift while it runs.
  std::vector<std::pair<ArmyOrderKey, std::size_t>> order;
  order.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) order.emplace_back(orderKeyOf(rows[i]), i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return keyBefore(a.first, b.first); });
  std::vector<SoldierTemplate> sorted;
  sorted.reserve(rows.size());
  for (const auto& entry : order) sorted.push_back(rows[entry.second]);
  m_pGrid->setDatas(sorted);
  // The content size follows the number of rows, so the scroll area is fitted after the grid has
  // its data.
  updateScroll(nullptr);
}

// The item is ignored, since the whole grid is measured again; null is therefore a valid argument.
void ResearchSoldierTab::updateScroll(RSoldierItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pNode, "ScrollView_1"), m_pGrid);
}

// Matches the id of the list's row, not the owned soldier's current template, so an id reached by
// upgrading may find nothing.
RSoldierItem* ResearchSoldierTab::getRsoldierItem(int templateId) const {
  if (!m_pGrid) return nullptr;
  for (RSoldierItem* item : m_pGrid->getItems())
    if (item->getData().id == templateId) return item;
  return nullptr;
}

void ResearchSoldierTab::listResponder() { m_responderIds = {kEventSoldierUpdate}; }

// A change to a soldier can move its row, so everything is sorted again rather than one row
// redrawn.
void ResearchSoldierTab::handleResponder(int id, ...) {
  if (id == kEventSoldierUpdate) updateView();
}

// --- JungongchangModule ---

JungongchangModule::JungongchangModule() : BuildingBaseModule(module::kJungongchang) {}

void JungongchangModule::initTabs() {
  setTabTitles("building_tab_jianzao", "building_tab_bingzhong", nullptr, nullptr);
}

// Tab numbers start at 1 and m_tabViews at 0, so tab 2 lives in slot 1. A view is created on first
// request and reused later; any other tab number gives null.
plat::Node* JungongchangModule::getTabView(int tab) {
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  if (tab == 2 && !m_tabViews[1]) return keepTabView(2, ResearchSoldierTab::create());
  return tab == 1 || tab == 2 ? m_tabViews[tab - 1] : nullptr;
}

void JungongchangModule::showTab(int tab) {
  BuildingBaseModule::showTab(tab);
  // Read after the base call, so the test uses the tab that is current once the switch has been
  // handled.
  if (m_curTab != 2) return;
  // The view is kept between visits, so its rows are read again each time the tab is shown.
  if (auto* list = dynamic_cast<ResearchSoldierTab*>(m_tabViews[1])) list->updateView();
}

// Gives null until the second tab has been opened once, because its list does not exist before
// then; dynamic_cast passes the null through.
RSoldierItem* JungongchangModule::getRSoldierItem(int templateId) {
  auto* list = dynamic_cast<ResearchSoldierTab*>(m_tabViews[1]);
  return list ? list->getRsoldierItem(templateId) : nullptr;
}

}  // namespace zarn
