/*
 * Lists the technologies of the research institute and opens the detail window for one of them.
 * KeyanModule builds its two tab views on first use and asks the server for the technology list
 * when tab 2 comes up. The list and update events then make TechManagerTab copy the records from
 * the model, sort them by the institute's level and refill its grid. Each row works on its own
 * copy of a record, which it passes to the detail window on a click.
 */
#include "ui/city/officer/TechManagerTab.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/TechModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/TechCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/TechDetailModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

constexpr short kInstitute = 12;

// Null both without a building model and without an institute in it; the callers treat the two
// cases alike.
const BuildingInfoData* institute() {
  const BuildingModel* buildings = BuildingModel::Instance();
  return buildings ? buildings->getBuildingData(kInstitute) : nullptr;
}

}  // namespace

// --- MTechItem ---

MTechItem::~MTechItem() { ResponderManager::remove(this); }

bool MTechItem::init() {
  if (!IGridItem::init()) return false;
  // The size is set before the layout is placed, because the height gives its offset: the layout's
  // origin goes to y = -147.
  m_width = 608;
  m_height = 147;
  m_pNode = DisplayUtil::LoadLayout(CSDMTechItem);
  if (!m_pNode) {
    plat::log("[MTechItem] create csd node of %s failed!!!", CSDMTechItem);
    return false;
  }
  m_pNode->setPosition(0, -m_height);
  addChild(m_pNode);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_info", true, false, false);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_upgrade", true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfoClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_upgrade", [this](plat::Ref*) { onUpgradeClick(); });
  ResponderManager::add(this);
  return true;
}

void MTechItem::setData(const TechInfoData& record) {
  m_data = record;
  if (!m_pNode) return;
  DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getFormatStr("array_name_with_lv", record.name, int(record.level)));
  // The effect text comes from the table row of this type and level; when the table has none, the
  // record's own text stands in.
  const TechLevelTemplate* level = TechModel::getTechLevelTemplate(record.techType, record.level);
  DisplayUtil::SetTextString(m_pNode, "node_num.num_label", level ? level->techDesc : record.text);
  DisplayUtil::SetNodeVisible(m_pNode, "item_icon.icon_clip", false);
  TechModel::setupTechIcon(record, m_pNode);
  const BuildingInfoData* built = institute();
  // The lock needs an institute that is too low: at level 5 a technology needing 6 is locked and
  // one needing 5 is open. The early return keeps can_do hidden on a locked row. Without an
  // institute record no lock is shown and preCheck alone decides the marker.
  if (built && built->level < record.needLevel) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_lock", true);
    DisplayUtil::SetTextString(m_pNode, "txt_lock", LangManager::getFormatStr("tech_item_tip", int(record.needLevel)));
    DisplayUtil::SetNodeVisible(m_pNode, "can_do", false);
    return;
  }
  // Hidden explicitly, since the same cell may have shown a lock in an earlier fill.
  DisplayUtil::SetNodeVisible(m_pNode, "txt_lock", false);
  const TechModel* techs = TechModel::Instance();
  DisplayUtil::SetNodeVisible(m_pNode, "can_do", techs && techs->preCheck(record, false));
}

void MTechItem::onInfoClick() { AudioManager::playConfirmBtn(); }

void MTechItem::onUpgradeClick() {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // Copied before the window opens, so that the detail window gets the record clicked on even if
  // opening it refills this row.
  const TechInfoData shown = m_data;
  if (auto* detail = dynamic_cast<TechDetailModule*>(
          modules->showModuleInLayer(module::kTechDetail, LayerManager::ModuleLayer())))
    detail->setData(shown);
}

// --- TechManagerTab ---

TechManagerTab* TechManagerTab::create() { return plat::createAndInit<TechManagerTab>(); }

TechManagerTab::~TechManagerTab() { ResponderManager::remove(this); }

bool TechManagerTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDTabScrollView);
  if (!m_pNode) {
    plat::log("[TechManagerTab] create csd node of %s failed!!!", CSDTabScrollView);
    return false;
  }
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  MTechGrid* grid = building::makeListGrid<MTechGrid>();
  // m_pGrid is set only when the scroll view exists. Otherwise it stays null, and updateView and
  // getTechItem return early on that.
  if (grid && DisplayUtil::FindChildByName(m_pNode, "ScrollView_1")) {
    m_pGrid = grid;
    DisplayUtil::AddChildToNode(m_pNode, "ScrollView_1", m_pGrid);
    // The content is fitted again when the grid reports a resized row; the row itself does not
    // matter to updateScroll, so null serves as well.
    m_pGrid->m_onResize = [this](MTechItem* item) { updateScroll(item); };
    updateScroll(nullptr);
  }
  ResponderManager::add(this);
  return true;
}

// At institute level 5, take A (needs 3, level 2), B (needs 5, level 4), C (needs 7) and D (needs
// 6). B and A are open and the higher level leads, then the locked ones follow by required level:
// B, A, D, C. Equal records give false in both directions, as std::sort demands of its comparison.
bool TechManagerTab::compareAt(int level, const TechInfoData& a, const TechInfoData& b) {
  const bool openA = a.needLevel <= level;
  const bool openB = b.needLevel <= level;
  if (openA != openB) return openA;
  if (openA && a.level != b.level) return a.level > b.level;
  if (!openA && a.needLevel != b.needLevel) return a.needLevel < b.needLevel;
  return a.techType < b.techType;
}

// Rebuilds the whole list even for a single update, because a new level can move a technology to
// another place. The sort works on a local copy and leaves the model's order alone.
void TechManagerTab::updateView() {
  if (!m_pGrid) return;
  std::vector<TechInfoData> list;
  if (const TechModel* techs = TechModel::Instance()) techs->getTechDatasVector(list);
  plat::log("[TechManagerTab]updateView vec= %d", static_cast<int>(list.size()));
  // Without an institute the list keeps the model's tech-type order.
  if (const BuildingInfoData* built = institute()) {
    const int level = built->level;
    std::sort(list.begin(), list.end(),
              [level](const TechInfoData& a, const TechInfoData& b) { return compareAt(level, a, b); });
  }
  m_pGrid->setDatas(list);
  // Fitted after the fill, when the grid holds the new rows.
  updateScroll(nullptr);
}

void TechManagerTab::updateScroll(MTechItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pNode, "ScrollView_1"), m_pGrid);
}

MTechItem* TechManagerTab::getTechItem(int techType) const {
  if (!m_pGrid) return nullptr;
  for (MTechItem* item : m_pGrid->getItems())
    if (item->getData().techType == techType) return item;
  return nullptr;
}

// The two events share one answer, a full refill. init puts no rows into the grid, so the tab
// stays empty until updateView runs.
void TechManagerTab::listResponder() { m_responderIds = {kEventTechUpdate, kEventTechList}; }

void TechManagerTab::handleResponder(int id, ...) {
  if (id == kEventTechUpdate || id == kEventTechList) updateView();
}

// --- KeyanModule ---

KeyanModule::KeyanModule() : BuildingBaseModule(module::kKeyan) {}

void KeyanModule::initTabs() { setTabTitles("building_tab_jianzao", "building_tab_yanfakeji", nullptr, nullptr); }

// A view is built the first time its tab is asked for and reused afterwards. Tabs count from 1 and
// m_tabViews from 0, so tab 2 is kept at index 1. Other tab numbers give null.
plat::Node* KeyanModule::getTabView(int tab) {
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  if (tab == 2 && !m_tabViews[1]) return keepTabView(2, TechManagerTab::create());
  return tab == 1 || tab == 2 ? m_tabViews[tab - 1] : nullptr;
}

void KeyanModule::showTab(int tab) {
  // Choosing the tab already on show does nothing, so repeated clicks do not send the list request
  // again.
  if (tab == m_curTab) return;
  BuildingBaseModule::showTab(tab);
  // Tests m_curTab after the base class has switched, not the tab asked for, so the request
  // follows the tab that is really current.
  if (m_curTab == 2) TechCGMessage::CG_TECH_LIST();
}

MTechItem* KeyanModule::getTechItem(int techType) {
  // A view not built yet is a null pointer, which dynamic_cast passes through as null.
  auto* list = dynamic_cast<TechManagerTab*>(m_tabViews[1]);
  return list ? list->getTechItem(techType) : nullptr;
}

}  // namespace zarn
