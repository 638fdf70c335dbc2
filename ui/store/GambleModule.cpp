/*
 * Shows the boxes held by CLoginModel and plays the draw. show() and btn_get only send requests;
 * the view changes when an event reaches handleResponder(), which redraws the boxes or starts the
 * highlight run. The run is a chain of three timers: updateSelected() counts m_steps down and has
 * startPhase() begin the next phase, until onGetRewardAniEnd() shows the prize and redraws.
 * m_phase is non-zero only during a run. m_selected is an index into the model's box list, whereas
 * slot numbers name layout nodes.
 */
#include "ui/store/GambleModule.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/CLoginModel.h"
#include "data/ItemModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/CloginCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/store/ActivityUi.h"

namespace zarn {
namespace {

struct Phase {
  const char* key;
  float interval;
};
// Phases 1 to 3: fast, slower, slowest.
constexpr Phase kPhases[] = {{"GambleModuleSC", 0.05f}, {"GambleModuleSC2", 0.1f}, {"GambleModuleSC3", 0.22f}};

// Slots count from 1, so slot 3 is the node "item_3".
std::string slot(int id) { return StringUtil::Format("item_%d", id); }

const ItemTemplate* itemRow(int id) {
  const auto* table = ItemTemplate::Instance();
  return table ? table->get(id) : nullptr;
}

CLoginModel* boxes() { return CLoginModel::Instance(); }

}  // namespace

// The timer callbacks capture this, so all three keys are dropped without asking which phase was
// running.
GambleModule::~GambleModule() {
  for (const Phase& p : kPhases) unschedule(p.key);
  ResponderManager::remove(this);
}

bool GambleModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDGambleModule);
  if (!m_pContentNode) {
    plat::log("[GambleModule] create csd node of %s failed!!!", CSDGambleModule);
    return false;
  }
  addChild(m_pContentNode);
  if (plat::ActionTimeline* timeline = plat::CSLoader::createTimeline(CSDGambleModule)) {
    m_pContentNode->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_get", [this](plat::Ref* s) { onBtn1(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_refresh", [this](plat::Ref* s) { onRefresh(s); });
  for (int i = 1; i <= kSlots; ++i) DisplayUtil::SetNodeVisible(m_pContentNode, slot(i), false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "item_selected", false);
  ResponderManager::add(this);
  return true;
}

void GambleModule::listResponder() { m_responderIds = {kEventShowCloginPanel, kEventOpenCloginBox}; }

// Both events are dropped during a run: a redraw would set m_selected back to 0, and in the last
// phase the steps left would then end on the wrong box.
void GambleModule::handleResponder(int id, ...) {
  if (id == kEventShowCloginPanel && !isDrawing())
    updateView();
  else if (id == kEventOpenCloginBox && !isDrawing())
    onGetReward();
}

void GambleModule::show() { CloginCGMessage::CG_SHOW_CLOGIN_PANEL(); }

void GambleModule::updateView() {
  CLoginModel* model = boxes();
  if (!model) return;
  // Slots are cleared first because a shorter list must not leave boxes of the previous one on
  // screen.
  for (int i = 1; i <= kSlots; ++i) DisplayUtil::SetNodeVisible(m_pContentNode, slot(i), false);
  const std::vector<CLoginBoxData>& list = model->getCLoginBoxDatas();
  for (const CLoginBoxData& box : list) {
    const std::string name = slot(box.slot);
    DisplayUtil::SetNodeVisible(m_pContentNode, name, true);
    if (const ItemTemplate* item = itemRow(box.itemId)) {
      if (plat::Node* parent = DisplayUtil::GetChildByName(m_pContentNode, name))
        ItemModel::setupItemIconBoth(*item, parent, "icon_item", "long_icon_item", true, box.count, true, false, false);
    }
  }
  // Index 0 matches list.front(), which is highlighted below, so a run starts from the box the
  // player sees marked.
  m_selected = 0;
  // Without boxes nothing is highlighted.
  if (list.empty())
    DisplayUtil::SetNodeVisible(m_pContentNode, "item_selected", false);
  else
    setSelectedItem(list.front());
  drawButtons();
}

// Free and paid draws share btn_get: with freeOpens at 2 the button's own text carries the 2 and
// the price node is hidden; at 0 the text is emptied and node_zuanshi shows openCost.
void GambleModule::drawButtons() {
  const CLoginModel* model = boxes();
  if (!model) return;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetNodeVisible(root, "node_vip", false);
  DisplayUtil::SetNodeVisible(root, "btn_get", true);
  DisplayUtil::SetNodeVisible(root, "btn_refresh", true);
  if (model->freeOpens <= 0) {
    DisplayUtil::SetNodeVisible(root, "node_zuanshi", true);
    DisplayUtil::SetButtonTxt(root, "btn_get", "");
    DisplayUtil::SetTextString(root, "node_zuanshi.txt_cost", StringUtil::Format("%d", model->openCost));
  } else {
    DisplayUtil::SetNodeVisible(root, "node_zuanshi", false);
    DisplayUtil::SetButtonTxt(root, "btn_get", LangManager::getFormatStr("clogin_free_num", model->freeOpens));
  }
}

// Each step of a run comes through here too. The marker moves even if the item has no template;
// the large preview then keeps its former content.
void GambleModule::setSelectedItem(const CLoginBoxData& box) {
  plat::Node* root = m_pContentNode;
  plat::Node* marker = DisplayUtil::GetChildByName(root, "img_selected");
  if (plat::Node* target = DisplayUtil::GetChildByName(root, slot(box.slot)); marker && target)
    marker->setPosition(target->getPosition());
  const ItemTemplate* item = itemRow(box.itemId);
  if (!item) return;
  DisplayUtil::SetNodeVisible(root, "item_selected", true);
  if (plat::Node* parent = DisplayUtil::GetChildByName(root, "item_selected"))
    ItemModel::setupItemIconBoth(*item, parent, "icon_item", "long_icon_item", true, box.count, true, false, false);
  DisplayUtil::SetTextString(root, "txt_name", item->name);
}

// Asks first; the request goes out from the dialog's callback, which captures nothing and so does
// not need this window to be alive still.
void GambleModule::onRefresh(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ModuleManager* windows = ModuleManager::Instance();
  const CLoginModel* model = boxes();
  if (!windows || !model) return;
  windows->showTipAskModule(this, LangManager::getStr("tip_title"),
                            LangManager::getFormatStr("clogin_refresh_tip", model->refreshCost),
                            LangManager::getStr("tip_title"), LangManager::getStr("confirm"),
                            LangManager::getStr("cancel"), [] { CloginCGMessage::CG_REFRESH_CLOGIN_BOX(); }, nullptr);
}

void GambleModule::onBtn1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  CloginCGMessage::CG_OPEN_CLOGIN_BOX();
}

void GambleModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

// Counts steps forward with wrap-around. For i = 6, k = 1, n = 8: (1 - 6 - 1) % 8 is -6, adding 8
// gives 2, so the result is 3 steps: 7, 0, 1. Adding n is needed because % keeps the sign of a
// negative left side. For k == i the result is n, not 0, so the phase makes a full lap.
int GambleModule::lastPhaseSteps(int i, int k, int n) {
  if (n <= 0) return 0;
  const int mod = ((k - i - 1) % n + n) % n;
  return mod + 1;
}

// openResult is a slot number, not an index: with slots 1, 2 and 5 laid out and openResult 5, the
// result is 2.
int GambleModule::drawnIndex() const {
  const CLoginModel* model = boxes();
  if (!model) return -1;
  const std::vector<CLoginBoxData>& list = CLoginModel::Instance()->getCLoginBoxDatas();
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k].slot == model->openResult) return static_cast<int>(k);
  return -1;
}

void GambleModule::onGetReward() {
  CLoginModel* model = boxes();
  if (!model) return;
  drawButtons();
  // Both buttons stay disabled until onGetRewardAniEnd(), so no second draw or refresh can be
  // requested from here during the run.
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_get", false, true, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_refresh", false, true, false);
  const int n = static_cast<int>(model->getCLoginBoxDatas().size());
  // A drawn box that is not laid out has nowhere to stop.
  if (n <= 1 || drawnIndex() < 0) {
    onGetRewardAniEnd();
    return;
  }
  // Two laps bring the highlight back to where it began, as does the single lap of phase 2, so
  // phase 3 alone decides the stopping box.
  startPhase(1, 2 * n);
}

void GambleModule::startPhase(int phase, int steps) {
  if (phase > 1) unschedule(kPhases[phase - 2].key);
  m_phase = phase;
  m_steps = static_cast<uint8_t>(steps);
  const Phase& p = kPhases[phase - 1];
  schedule([this, phase](float dt) { updateSelected(dt, phase); }, p.interval, p.key);
}

void GambleModule::updateSelected(float, int phase) {
  CLoginModel* model = boxes();
  // A late tick of an earlier phase no longer matches m_phase and is ignored.
  if (!model || phase != m_phase) return;
  const std::vector<CLoginBoxData>& list = model->getCLoginBoxDatas();
  const int n = static_cast<int>(list.size());
  if (n == 0) return;
  m_selected = static_cast<uint8_t>((m_selected + 1) % n);
  setSelectedItem(list[m_selected]);
  if (m_steps > 0) --m_steps;
  if (m_steps > 0) return;
  if (phase == 1) {
    startPhase(2, n);
  } else if (phase == 2) {
    startPhase(3, lastPhaseSteps(m_selected, drawnIndex(), n));
  } else {
    unschedule(kPhases[2].key);
    m_phase = 0;
    onGetRewardAniEnd();
  }
}

void GambleModule::onGetRewardAniEnd() {
  m_phase = 0;
  CLoginModel* model = boxes();
  if (!model) return;
  const std::vector<CLoginBoxData>& opened = model->getOpenBoxDatas();
  for (int i = 1; i <= kSlots; ++i) {
    const bool kept = std::any_of(opened.begin(), opened.end(), [i](const CLoginBoxData& b) { return b.slot == i; });
    if (!kept) DisplayUtil::SetNodeVisible(m_pContentNode, slot(i), false);
  }
  // The prize is looked up by slot before saveCLoginBoxDatas() hands the model its new list.
  if (const CLoginBoxData* drawn = model->getCLoginBoxData(model->openResult); drawn && itemRow(drawn->itemId)) {
    KeyValuePairIntData prize;
    prize.key = drawn->itemId;
    prize.value = drawn->count;
    ItemModel::onItemGetAll({prize});
  }
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_get", true, true, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_refresh", true, true, false);
  model->saveCLoginBoxDatas(opened);
  updateView();
}

}  // namespace zarn
