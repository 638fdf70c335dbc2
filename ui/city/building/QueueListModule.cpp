/*
 * Shows the running time queues of one family per tab and lets the player buy a slot or finish a
 * job. showTab picks the family, updateView collects its slots from the player model, and the grid
 * makes one row per slot. Each row counts down by itself, writes its time back to the model every
 * second and dispatches kEventCdQueueUpdate when it reaches zero. The module listens for that
 * event once show() has registered it, and rebuilds the list. The second popup only explains the
 * queues.
 */
#include "ui/city/building/QueueListModule.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/Time.h"
#include "core/TimeUtil.h"
#include "data/PlayerModel.h"
#include "net/protocol/CdCGMessage.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {
// Tab 4 lists this type; the buy button is hidden there.
constexpr short kNoBuyType = 3;
}  // namespace

bool QueueListItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDQueueItem);
  if (!m_pNode) {
    plat::log("[QueueListItem] create csd node of %s failed!!!", CSDQueueItem);
    return false;
  }
  // The grid lays rows out downwards from its origin: the row hangs below it.
  m_pNode->setPosition(0, -kHeight);
  addChild(m_pNode);
  DisplayUtil::SetButtonState(m_pNode, "btn_speedup", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_speedup", [this](plat::Ref* sender) { onSpeedUp(sender); });
  schedule([this](float dt) { updateCustom(dt); }, 1.0f, plat::Scheduler::REPEAT_FOREVER, 0, kSchedule);
  m_width = kWidth;
  m_height = kHeight;
  return true;
}

// Works out the time left now from the seconds the slot had when it was stored. A slot stored with
// 90 s at clock 10000 and shown at 25000 has lost 15000 ms, so 75000 ms remain.
void QueueListItem::setData(const CdQueueInfoData& slot) {
  m_data = slot;
  DisplayUtil::SetTextString(m_pNode, "txt_queue_name", slot.text1);
  const Time* clock = Time::Instance();
  const uint32_t now = clock ? clock->getMilliseconds() : 0;
  // Unsigned subtraction stays right when the 32-bit clock wraps: stored at 4294967291 and read at
  // 5 gives 10 ms passed.
  const uint32_t passed = now - static_cast<uint32_t>(slot.storedTime);
  // Seconds are widened before the multiplication, since 32 bits could not hold the milliseconds
  // of a long job.
  m_remaining = static_cast<int64_t>(slot.remaining) * 1000 - static_cast<int64_t>(passed);
  if (m_remaining < 0) m_remaining = 0;
  drawCountdown();
  // Set even when nothing is left: the next tick then finds zero and dispatches the update event,
  // so an expired row doesn't linger.
  m_counting = true;
}

void QueueListItem::drawCountdown() {
  DisplayUtil::SetTextString(m_pNode, "txt_countdown", TimeUtil::GetFormatStr(static_cast<unsigned long>(m_remaining)));
  const int64_t total = static_cast<int64_t>(m_data.remaining) * 1000;
  // The bar is a share of the time left when the slot was stored, not of the job's full length:
  // 75000 of 90000 ms gives 83. A total of 0 would divide by zero, so it draws an empty bar.
  DisplayUtil::SetSliderValue(m_pNode, "slider_countdown", total > 0 ? static_cast<int>(m_remaining * 100 / total) : 0);
}

void QueueListItem::updateCustom(float dt) {
  if (!m_counting) return;
  m_remaining -= static_cast<int64_t>(dt * 1000);
  // Clearing the flag here makes zero a one-time event; later ticks return at the top and don't
  // dispatch again.
  if (m_remaining <= 0) {
    m_remaining = 0;
    m_counting = false;
  }
  drawCountdown();
  if (PlayerModel* player = PlayerModel::Instance()) {
    // The model keeps whole seconds, rounded down, so 74500 ms goes back as 74. This comes before
    // the dispatch below, so the refill it causes already sees the finished slot at 0.
    player->updateCdData(static_cast<short>(m_data.queueType), m_data.slotIndex,
                         static_cast<int>(m_remaining / 1000));
  }
  // Last: the list refills on 852 and may release this row.
  if (m_remaining == 0) ResponderManager::dispatch<kEventCdQueueUpdate>();
}

void QueueListItem::onSpeedUp(plat::Ref*) {
  // A row that has run out has nothing left to finish, so it sends no request.
  if (!m_counting) return;
  CdCGMessage::CG_KILL_CD_TIME(static_cast<short>(m_data.queueType), static_cast<short>(m_data.slotIndex));
}

QueueListModule::QueueListModule() : BaseUIModule(module::kQueueList) {}

bool QueueListModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDQueueListMain);
  if (!m_pContentNode) {
    plat::log("[QueueListModule] create csd node of %s failed!!!", CSDQueueListMain);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetZOrder(m_pContentNode, "tab.img_bg", 0);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  m_pGrid = QueueListGrid::create();
  if (!m_pGrid) return false;
  m_pGrid->m_columns = 1;
  m_pGrid->m_rowMode = true;
  m_pGrid->m_onResize = [this](QueueListItem* item) { updateScroll(item); };
  // The grid goes inside the scroll view when the layout has one, otherwise straight onto the
  // module.
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "ScrollView_1")) {
    scroll->addChild(m_pGrid);
  } else {
    addChild(m_pGrid);
  }
  initTabs();
  DisplayUtil::SetButtonState(m_pContentNode, "btn_buyqueue", true, false, 0.1f);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_go", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_buyqueue", [this](plat::Ref* s) { onYesClick(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_go", [this](plat::Ref* s) { onGo(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref* s) { onInfo(s); });
  return true;
}

void QueueListModule::initTabs() {
  for (int tab = 1; tab <= 4; ++tab) {
    DisplayUtil::AddClickEventListener(m_pContentNode, StringUtil::Format("tab.tab_%d", tab),
                                       [this, tab](plat::Ref*) { showTab(tab); });
  }
}

void QueueListModule::show() { ResponderManager::add(this); }

void QueueListModule::remove() {
  // showTab ignores the tab already current, so without this reset, opening the same tab again on
  // this object would leave the list unfilled.
  m_curTab = 0;
  removeFromParent();
}

void QueueListModule::showTab(int tab) {
  if (tab == m_curTab || tab < 1 || tab > 4) return;
  // Clears all four buttons first, so exactly one ends up selected whatever tab was shown before,
  // including none.
  for (int i = 1; i <= 4; ++i) setTabSelected(i, false);
  m_curTab = tab;
  setTabSelected(tab, true);
  updateView();
}

void QueueListModule::setTabSelected(int tab, bool selected) {
  building::selectTabButton(m_pContentNode, tab, selected);
}

// Tabs and types differ in order: tabs 1 to 4 give types 1, 5, 2 and 3. The same number decides
// which slot onYesClick buys, so a change here affects purchases too.
short QueueListModule::getCurrentCtype() const {
  switch (m_curTab) {
    case 2:
      return 5;
    case 3:
      return 2;
    case 4:
      return 3;
    default:
      return 1;
  }
}

void QueueListModule::updateQueue(short type, std::vector<CdQueueInfoData>& rows) {
  const PlayerModel* player = PlayerModel::Instance();
  const std::vector<CdQueueInfoData>* slots = player ? player->getCdDatasByType(type) : nullptr;
  if (!slots) return;
  // Rows are added without clearing the vector, which lets updateView join two types in one list.
  for (const CdQueueInfoData& slot : *slots)
    if (slot.opened && slot.remaining > 0) rows.push_back(slot);
}

void QueueListModule::updateView() {
  const short type = getCurrentCtype();
  DisplayUtil::SetButtonVisible(m_pContentNode, "btn_buyqueue", type != kNoBuyType);
  const PlayerModel* player = PlayerModel::Instance();
  if (const SCdQueueCount* counts = player ? player->getCdCountsByType(type) : nullptr) {
    DisplayUtil::SetTextString(m_pContentNode, "txt_queue",
                               LangManager::getFormatStr("queue_cur_max_t", int(counts->busy), int(counts->opened)));
  }
  std::vector<CdQueueInfoData> rows;
  updateQueue(type, rows);
  // The second tab also lists type 6, after the type 5 rows. The count text above and the buy
  // button still concern type 5 alone.
  if (type == 5) updateQueue(6, rows);
  m_pGrid->setDatas(rows);
  // The scroll area is fitted last because it depends on the rows just set.
  updateScroll(nullptr);
}

void QueueListModule::updateScroll(QueueListItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pContentNode, "ScrollView_1"), m_pGrid);
}

void QueueListModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void QueueListModule::onGo(plat::Ref*) { remove(); }

void QueueListModule::onInfo(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showModuleInLayer(module::kQueueTips, LayerManager::PanelLayer());
}

void QueueListModule::onYesClick(plat::Ref*) {
  ResponderManager::dispatch<kEventArrowButton>();
  AudioManager::playConfirmBtn();
  if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(getCurrentCtype());
}

void QueueListModule::listResponder() { m_responderIds = {kEventCdQueueUpdate}; }

void QueueListModule::handleResponder(int id, ...) {
  // Redraws the current tab whichever queue changed, since the event's arguments are not read.
  if (id == kEventCdQueueUpdate) updateView();
}

QueueTipsModule::QueueTipsModule() : BaseUIModule(module::kQueueTips) {}

bool QueueTipsModule::init() {
  if (!BaseUIModule::init()) return false;
  plat::Node* tips = nullptr;
  // Fills both m_pContentNode and tips, so neither may be used before it succeeds. The callback it
  // receives closes the popup.
  if (!building::loadTop2Frame(this, "QueueTipsModule", CSDQueueTips, [this] { remove(); }, m_pContentNode, tips))
    return false;
  DisplayUtil::SetTextString(m_pContentNode, "Node_2.txt_title", LangManager::getStr("queue_tips_title"));
  // The OK button closes the popup.
  DisplayUtil::AddClickEventListener(tips, "btn_upgrade", [this](plat::Ref*) {
    AudioManager::playConfirmBtn();
    // Comes last, as leaving the parent may release the popup and this handler with it.
    remove();
  });
  return true;
}

void QueueTipsModule::remove() { removeFromParent(); }

}  // namespace zarn
