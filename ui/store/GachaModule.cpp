/*
 * Runs the two gacha draw windows and the window that reveals what was drawn. A draw window asks
 * the server for offers, copies those of its own kind out of CLoginModel when an offer or result
 * event arrives, and rebuilds its two slots from the copies. Slot 1 switches between the free and
 * the paid single draw by a local countdown, and slot 2 sells the tenfold draw. A result event
 * also opens the result window if it is not open yet. That window moves through its phases on the
 * last frame of its card timeline, so opening, drawing again and closing each finish in that one
 * callback.
 */
#include "ui/store/GachaModule.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/Time.h"
#include "core/TimeUtil.h"
#include "data/CLoginModel.h"
#include "data/ItemModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/BoxCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/ModuleManager.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

// Null when the table is not loaded or has no row for the id, so callers test the result before
// use.
const ItemTemplate* itemRow(int id) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  return items ? items->get(id) : nullptr;
}

// Seconds left of a stamped countdown; the stamp and the clock are 32-bit
// milliseconds, so their difference survives the clock's wrap.
int datedSeconds(const GachaInfoData& offer) {
  // Without a clock, now equals the stamp, elapsed is 0 and the full freeSeconds is returned.
  const Time* clock = Time::Instance();
  const uint32_t now = clock ? clock->getMilliseconds() : static_cast<uint32_t>(offer.storedTime);
  const uint32_t elapsed = now - static_cast<uint32_t>(offer.storedTime);
  // Elapsed time is cut to whole seconds, which rounds the rest up: 90 free seconds stamped 30,500
  // ms ago give 90 - 30 = 60. An expired countdown gives 0, not a negative number.
  return std::max(0, offer.freeSeconds - static_cast<int>(elapsed / 1000));
}

// Both icons are hidden before the lookup, so an offer whose item has no row shows no icon from an
// earlier offer. With clearName the name is blanked as well; otherwise the text already there
// stays in that case.
void setOfferIcon(plat::Node* root, const std::string& node, const GachaInfoData& offer, bool clearName) {
  DisplayUtil::SetNodeVisible(root, node + ".item_icon", false);
  DisplayUtil::SetNodeVisible(root, node + ".long_item_icon", false);
  if (clearName) DisplayUtil::SetTextString(root, node + ".txt_name", "");
  const ItemTemplate* item = itemRow(offer.showcaseItemId);
  if (!item) return;
  ItemModel::setupItemIconBoth(*item, DisplayUtil::GetChildByName(root, node), "item_icon", "long_item_icon", true,
                               offer.showcaseCount, false, false, false);
  DisplayUtil::SetTextString(root, node + ".txt_name", item->name);
}

}  // namespace

// The values are positional and must follow the field order of Kind; adding or moving a field
// means changing both tables.
const GachaModule::Kind GachaModule::kOfficers = {
    module::kGachaPet, 2, "GachaPetModule", "csd/mainface/gasha/gasha_view_officer.csb", false,
    "GachaPetModuleSC1", false, false, "item_icon", module::kPetInfo};
const GachaModule::Kind GachaModule::kSoldiers = {
    module::kGachaSoldier, 1, "GachaSoldierModule", "csd/mainface/gasha/gasha_view_army.csb", true,
    "GachaSoldierModuleSC1", true, true, "long_item_icon", module::kSoldierInfo};

// m_kind is a reference, so the Kind passed in must outlive the window; the two static tables do.
GachaModule::GachaModule(const Kind& kind) : BaseUIModule(kind.type), m_kind(kind) {}

bool GachaModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = store::loadLayout(m_kind.className, m_kind.layoutPath);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  // Placeholders for both slots, which stay until updateView fills them from the first offers.
  for (const char* node : {"node_1", "node_2"}) {
    const std::string n = node;
    DisplayUtil::SetTextString(m_pContentNode, n + ".txt_name", "");
    DisplayUtil::SetTextString(m_pContentNode, n + ".txt_price", "0");
    for (const char* part : {".node_first", ".item_icon", ".node_notice", ".long_item_icon"})
      DisplayUtil::SetNodeVisible(m_pContentNode, n + part, false);
    for (const char* part : {".txt_time", ".txt_time_title"})
      DisplayUtil::SetNodeVisible(m_pContentNode, n + part, m_kind.timesShownAfterInit);
  }
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_1.btn_buy", [this](plat::Ref*) { onDraw(true); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_2.btn_buy", [this](plat::Ref*) { onDraw(false); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    // Removing the window from its parent can drop the last reference to it; the guard keeps it
    // alive until this handler has returned.
    plat::RefGuard keep(this);
    remove();
  });
  // Registered last, so an init that failed earlier leaves no half-built window listening for
  // events.
  ResponderManager::add(this);
  return true;
}

void GachaModule::listResponder() { m_responderIds = {kEventGachaInfo, kEventGachaResult}; }

// A result window that is already open redraws itself through its own handler, so only a missing
// one is opened here. Both events end the wait that tick() started and rebuild the slots.
void GachaModule::handleResponder(int id, ...) {
  if (id == kEventGachaResult) {
    ModuleManager* windows = ModuleManager::Instance();
    if (windows && !windows->getModule(module::kGachaGet))
      windows->showModuleInLayer(module::kGachaGet, LayerManager::PanelLayer());
  }
  if (id == kEventGachaInfo || id == kEventGachaResult) {
    m_waitingForOffers = false;
    refreshCopies();
  }
}

// Only sends the request; the slots are drawn when kEventGachaInfo comes back and refreshCopies()
// runs.
void GachaModule::show() { sendRequest<BoxRequests::CG_GACHA_INFO>(); }

// Sorts the offers of this window's kind by key2: 1 is the free draw, 2 the paid one, and any
// other value lands in the tenfold copy. If two offers share a place the later one wins, and a
// copy with no matching offer keeps its former content.
void GachaModule::refreshCopies() {
  if (const CLoginModel* clogin = CLoginModel::Instance()) {
    for (const GachaInfoData& offer : clogin->getGachaInfoDatas()) {
      if (offer.key1 != m_kind.gachaKind) continue;
      (offer.key2 == 1 ? m_free : offer.key2 == 2 ? m_paid : m_tenfold) = offer;
    }
  }
  updateView();
}

void GachaModule::updateView() {
  plat::Node* root = m_pContentNode;
  // Stops the countdown of an earlier call, so repeated updates never leave two running.
  unscheduleAllCallbacks();
  DisplayUtil::SetNodeVisible(root, "node_1.txt_time", false);
  DisplayUtil::SetNodeVisible(root, "node_1.txt_time_title", false);
  // The free draw's countdown decides: cooling down offers the paid draw.
  m_paid.freeSeconds = m_free.freeSeconds;
  m_paid.storedTime = m_free.storedTime;
  m_seconds = datedSeconds(m_free);
  // Points at one of this window's own copies, so a later refresh changes the record behind it in
  // place. With 60 seconds left it is the paid draw, and at 0 the free one. The choice is made
  // only here, so it stays as it is when tick() reaches zero.
  m_offer1 = m_seconds > 0 ? &m_paid : &m_free;
  const GachaInfoData& offer = *m_offer1;
  if (m_seconds < 1) {
    DisplayUtil::SetButtonTxt(root, "node_1.btn_buy", LangManager::getStr("gacha_btn_buy_free"));
    DisplayUtil::SetNodeVisible(root, "node_1.node_notice", true);
    DisplayUtil::SetTextString(root, "node_1.node_notice.txt_num", "1");
    for (const char* path : {"node_1.txt_price", "node_1.prizebg", "node_1.img_icon"})
      DisplayUtil::SetNodeVisible(root, path, false);
  } else {
    DisplayUtil::SetButtonTxt(root, "node_1.btn_buy", LangManager::getStr("gacha_btn_buy"));
    for (const char* path : {"node_1.txt_price", "node_1.prizebg", "node_1.img_icon", "node_1.txt_time",
                             "node_1.txt_time_title"})
      DisplayUtil::SetNodeVisible(root, path, true);
    DisplayUtil::SetTextString(root, "node_1.txt_price", StringUtil::Format("%d", offer.price));
    DisplayUtil::SetNodeVisible(root, "node_1.node_notice", false);
    // The seconds become milliseconds for the formatter; casting before the multiplication keeps
    // the product out of int range limits.
    DisplayUtil::SetTextString(root, "node_1.txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(m_seconds) * 1000));
    m_secondsLeft = static_cast<float>(m_seconds);
    // The third argument counts repeats after the first call, so 60 seconds allow 61 ticks. The
    // spare one covers ticks that come slightly early, and tick() unschedules itself once it
    // reaches zero.
    schedule([this](float dt) { tick(dt); }, 1, static_cast<unsigned>(m_seconds), 0, m_kind.countdownKey);
  }
  DisplayUtil::SetNodeVisible(root, "node_1.node_first", offer.firstDrawMark >= 1);
  setOfferIcon(root, "node_1", offer, m_kind.clearsNames);

  DisplayUtil::SetNodeVisible(root, "node_2.txt_time", false);
  DisplayUtil::SetNodeVisible(root, "node_2.txt_time_title", false);
  DisplayUtil::SetButtonTxt(root, "node_2.btn_buy", LangManager::getStr("gacha_btn_buy_ten"));
  for (const char* path : {"node_2.txt_price", "node_2.prizebg", "node_2.img_icon"})
    DisplayUtil::SetNodeVisible(root, path, true);
  DisplayUtil::SetTextString(root, "node_2.txt_price", StringUtil::Format("%d", m_tenfold.price));
  DisplayUtil::SetNodeVisible(root, "node_2.node_notice", false);
  DisplayUtil::SetNodeVisible(root, "node_2.node_first", m_tenfold.firstDrawMark >= 1);
  setOfferIcon(root, "node_2", m_tenfold, m_kind.clearsNames);

  for (const char* node : {"node_1", "node_2"}) {
    const bool first = std::string(node) == "node_1";
    // The path depends on the kind, for example "node_1.item_icon.size" for officers and
    // "node_1.long_item_icon.size" for soldiers. The handler captures first by value because it
    // outlives the loop.
    DisplayUtil::AddClickEventListener(root, std::string(node) + "." + m_kind.showcaseIcon + ".size",
                                       [this, first](plat::Ref*) { onShowcase(first); });
  }
}

// Subtracts the real frame time from a float and shows the whole part, so late ticks do not slow
// the countdown: 10.0 less 1.02 leaves 8.98, shown as 8. Anything below one second counts as
// finished.
void GachaModule::tick(float dt) {
  m_secondsLeft = std::max(0.0f, m_secondsLeft - dt);
  m_seconds = static_cast<int>(m_secondsLeft);
  plat::Node* root = m_pContentNode;
  if (m_seconds > 0) {
    DisplayUtil::SetTextString(root, "node_1.txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(m_seconds) * 1000));
    return;
  }
  unschedule(m_kind.countdownKey);
  DisplayUtil::SetNodeVisible(root, "node_1.node_notice", true);
  if (m_kind.tickResetsNotice) DisplayUtil::SetTextString(root, "node_1.node_notice.txt_num", "1");
  DisplayUtil::SetTextString(root, "node_1.txt_price", "0");
  DisplayUtil::SetNodeVisible(root, "node_1.txt_time", false);
  DisplayUtil::SetNodeVisible(root, "node_1.txt_time_title", false);
  // The button now reads free while offer 1 is still the paid draw: ask for
  // the offers again, and let the single draw wait for them.
  m_waitingForOffers = true;
  sendRequest<BoxRequests::CG_GACHA_INFO>();
}

// The single draw sends the keys of whichever offer slot 1 holds, and does nothing before the
// first updateView() or while fresh offers are awaited. The tenfold draw has no countdown and does
// not wait.
void GachaModule::onDraw(bool offer1) {
  if (offer1) {
    if (!m_offer1 || m_waitingForOffers) return;
    sendRequest<BoxRequests::CG_GACHA>(m_offer1->key1, m_offer1->key2);
    return;
  }
  sendRequest<BoxRequests::CG_GACHA>(m_tenfold.key1, m_tenfold.key2);
}

// An offer without cardFlag shows a plain item tip. With it, the item's relatedId must have a row
// in the pet or soldier table, picked by the kind's card window, before that window is opened.
void GachaModule::onShowcase(bool offer1) {
  const GachaInfoData* offer = offer1 ? m_offer1 : &m_tenfold;
  const ItemTemplate* item = offer ? itemRow(offer->showcaseItemId) : nullptr;
  if (!item) return;
  if (!offer->cardFlag) {
    ItemModel::showItemTip(*item);
    return;
  }
  const bool known = m_kind.cardWindow == module::kPetInfo
                         ? PetTemplate::Instance() && PetTemplate::Instance()->get(item->relatedId)
                         : SoldierTemplate::Instance() && SoldierTemplate::Instance()->get(item->relatedId);
  // The registry logs the information windows it cannot build yet.
  if (ModuleManager* windows = known ? ModuleManager::Instance() : nullptr)
    windows->showModuleInLayer(m_kind.cardWindow, LayerManager::PanelLayer());
}

// --- a result card ---

GachaItem::~GachaItem() {
  if (m_pTimeline) m_pTimeline->release();
  if (m_pQualityTimeline) m_pQualityTimeline->release();
}

bool GachaItem::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = store::loadLayout("GachaItem", CSDGachaItem);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  if ((m_pTimeline = plat::CSLoader::createTimeline(CSDGachaItem))) {
    // The card holds its own reference because it keeps using the pointer in setData() and play();
    // the destructor gives it back.
    m_pTimeline->retain();
    m_pContentNode->runAction(m_pTimeline);
    m_pTimeline->gotoFrameAndPause(0);
  }
  return true;
}

// Cards are reused from one result to the next, so the quality node and its retained timeline from
// the last item are dropped first, and the card ends back on frame 0, ready for play().
void GachaItem::setData(const KeyValuePairIntData& pair) {
  m_data = pair;
  m_turned = false;
  if (m_pQuality) m_pQuality->removeFromParent();
  m_pQuality = nullptr;
  if (m_pQualityTimeline) m_pQualityTimeline->release();
  m_pQualityTimeline = nullptr;
  const ItemTemplate* item = itemRow(pair.key);
  if (item) {
    ItemModel::setupItemIconBoth(*item, DisplayUtil::GetChildByName(m_pContentNode, "item_1"), "icon_item",
                                 "long_icon_item", true, pair.value, true, false, false);
    DisplayUtil::SetTextString(m_pContentNode, "item_1.txt", item->name);
    DisplayUtil::SetNodeVisible(m_pContentNode, "effect_whole", false);
    std::string quality;
    // These two item types take the "whole" effect whatever their rarity. Other items need a
    // rarity above 1: rarity 3 loads gasha_quality_3.csb, while rarity 1 loads nothing.
    if (item->typeId == ItemModel::kSubBag22 || item->typeId == ItemModel::kSubBag23) {
      quality = "csd/mainface/gasha/quality/gasha_quality_whole.csb";
      DisplayUtil::SetNodeVisible(m_pContentNode, "effect_whole", true);
    } else if (item->rarityId > 1) {
      quality = StringUtil::Format("csd/mainface/gasha/quality/gasha_quality_%d.csb", item->rarityId);
    }
    if (!quality.empty() && (m_pQuality = DisplayUtil::LoadLayout(quality))) {
      DisplayUtil::AddChildToNode(m_pContentNode, "node_quality", m_pQuality);
      if ((m_pQualityTimeline = plat::CSLoader::createTimeline(quality))) {
        m_pQualityTimeline->retain();
        m_pQuality->runAction(m_pQualityTimeline);
        m_pQualityTimeline->gotoFrameAndPlay(0, false);
      }
    }
    // Shows the one opening effect whose number equals the rarity; a rarity outside 1 to 7 hides
    // them all.
    for (int i = 1; i <= 7; ++i)
      DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("effect_open_%d", i), i == item->rarityId);
  }
  if (m_pTimeline) m_pTimeline->gotoFrameAndPause(0);
}

void GachaItem::play() {
  m_turned = true;
  if (m_pTimeline) m_pTimeline->play("open", false);
}

// --- the result window ---

GachaGetModule::GachaGetModule() : BaseUIModule(module::kGachaGet) {}

GachaGetModule::~GachaGetModule() {
  unscheduleAllCallbacks();
  for (plat::ActionTimeline* timeline : {m_pTimeline, m_pButtonsTimeline}) {
    if (!timeline) continue;
    // The callback captures this window. Clearing it before the release matters because someone
    // else may still hold the timeline and run it after the window is gone.
    timeline->clearLastFrameCallFunc();
    timeline->release();
  }
}

bool GachaGetModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDCards);
  if (!m_pContentNode) {
    plat::log("[GachaGetModule] create csd node of %s failed!!!", CSDCards);
    return false;
  }
  addChild(m_pContentNode);
  if ((m_pTimeline = plat::CSLoader::createTimeline(CSDCards))) {
    m_pTimeline->retain();
    m_pContentNode->runAction(m_pTimeline);
    m_pTimeline->gotoFrameAndPause(0);
    // One callback serves both the opening and the collecting animations; m_phase tells
    // onTimeLineOver() which step has ended.
    m_pTimeline->setLastFrameCallFunc([this] { onTimeLineOver(); });
  }
  m_pButtons = DisplayUtil::LoadLayout(CSDButtons);
  if (!m_pButtons) {
    plat::log("[GachaGetModuleBtn] create csd node of %s failed!!!", CSDButtons);
    return false;
  }
  addChild(m_pButtons, 1);
  if ((m_pButtonsTimeline = plat::CSLoader::createTimeline(CSDButtons))) {
    m_pButtonsTimeline->retain();
    m_pButtons->runAction(m_pButtonsTimeline);
    m_pButtonsTimeline->gotoFrameAndPause(0);
  }
  DisplayUtil::AddClickEventListener(m_pButtons, "node.btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pButtons, "node.btn_buy", [this](plat::Ref*) { onAgain(); });
  for (int i = 0; i <= 10; ++i) DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("item_%d", i), false);
  // Builds a card and hangs it in the named slot. The pointers kept in the members do not own the
  // cards, and a card that failed to build comes back null and is left out of the lists.
  const auto card = [this](const std::string& slot) -> GachaItem* {
    GachaItem* made = plat::createAndInit<GachaItem>();
    if (made) DisplayUtil::AddChildToNode(m_pContentNode, slot, made);
    return made;
  };
  m_single = card("node_01");
  // Three separate sets are built once and reused: one card in node_01, two in node_001 and
  // node_002, and ten in node_1 to node_10.
  for (int i = 1; i <= 2; ++i)
    if (GachaItem* made = card(StringUtil::Format("node_00%d", i))) m_two.push_back(made);
  for (int i = 1; i <= 10; ++i)
    if (GachaItem* made = card(StringUtil::Format("node_%d", i))) m_ten.push_back(made);
  ResponderManager::add(this);
  return true;
}

void GachaGetModule::listResponder() { m_responderIds = {kEventGachaResult}; }

void GachaGetModule::handleResponder(int id, ...) {
  if (id != kEventGachaResult) return;
  // Rewinds both timelines, so a repeated draw opens from the start and the buttons play in again
  // after the cards have turned.
  if (m_pTimeline) m_pTimeline->gotoFrameAndPause(0);
  if (m_pButtonsTimeline) m_pButtonsTimeline->gotoFrameAndPause(0);
  updateView();
}

void GachaGetModule::remove() {
  plat::log("[GachaGetModule::remove]");
  removeFromParent();
}

// Modes 1 and 2 use the single card for one item and the pair otherwise; other modes use the set
// of ten. The list is never longer than m_count, which lets updateView() index the items by card
// position.
std::vector<GachaItem*> GachaGetModule::shownCards() const {
  if (m_mode != 1 && m_mode != 2) return std::vector<GachaItem*>(m_ten.begin(), m_ten.begin() + std::min<std::size_t>(m_count, m_ten.size()));
  if (m_count == 1) return m_single ? std::vector<GachaItem*>{m_single} : std::vector<GachaItem*>{};
  return std::vector<GachaItem*>(m_two.begin(), m_two.begin() + std::min<std::size_t>(m_count, m_two.size()));
}

void GachaGetModule::updateView() {
  // Starting over also cancels card turns and the button delay still pending from the previous
  // result.
  m_phase = kOpening;
  unscheduleAllCallbacks();
  CLoginModel* clogin = CLoginModel::Instance();
  if (!clogin) return;
  // This is a reference into the model, so replacing a used free draw below rewrites the model's
  // own record. The price, m_mode and the next request then all follow the paid draw, and a second
  // call finds key2 at 2 and leaves it alone.
  GachaInfoData& drawn = clogin->getGachaItemListData();
  if (drawn.key2 == 1 && drawn.freeSeconds > 0) {
    // The free draw was just used: "again" is the paid single draw.
    for (const GachaInfoData& offer : clogin->getGachaInfoDatas())
      if (offer.key1 == drawn.key1 && offer.key2 == 2) drawn = offer;
  }
  m_kind = drawn.key1;
  m_mode = drawn.key2;
  DisplayUtil::SetTextString(m_pButtons, "node.txt_price", StringUtil::Format("%d", drawn.price));
  const std::vector<KeyValuePairIntData>& items = clogin->getGachaItemListDatas();
  m_count = static_cast<int>(items.size());
  if (m_single) m_single->setVisible(false);
  for (GachaItem* card : m_two) card->setVisible(false);
  for (GachaItem* card : m_ten) card->setVisible(false);
  const bool single = m_mode == 1 || m_mode == 2;
  DisplayUtil::SetButtonTxt(m_pButtons, "node.btn_buy", LangManager::getStr(single ? "gacha_btn_buy" : "gacha_btn_buy_ten"));
  if (single && m_count == 0) return;
  if (single) DisplayUtil::SetNodeVisible(m_pContentNode, "item_0", false);
  const std::vector<GachaItem*> cards = shownCards();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i]->setData(items[i]);
    cards[i]->setVisible(true);
  }
  if (m_pTimeline) m_pTimeline->play(!single ? "open_10" : m_count == 1 ? "open_1" : "open_2", false);
}

// The end of the opening starts the card turns. The end of a collect animation either sends the
// next draw, if onAgain() began it, or removes the window, if onClose() did.
void GachaGetModule::onTimeLineOver() {
  if (m_phase == kOpening) {
    m_phase = kShown;
    m_next = 0;
    // The check also protects the cast below: with no items, m_count - 1 would turn into a huge
    // repeat count. Ten items give 9 repeats, hence 10 turns.
    if (m_count > 0)
      schedule([this](float) { turnNext(); }, kTurnInterval, static_cast<unsigned>(m_count - 1), 0,
               kTurnKey);
    // The buttons wait until the cards have had their turns: ten cards at 0.2 seconds each make a
    // delay of 2 seconds.
    scheduleOnce(
        [this](float) {
          if (m_pButtonsTimeline) m_pButtonsTimeline->gotoFrameAndPlay(0, 10, false);
        },
        m_count * kTurnInterval, kButtonsKey);
  } else if (m_phase == kShown) {
    sendRequest<BoxRequests::CG_GACHA>(m_kind, m_mode);
  } else {
    // The guard is needed because remove() may drop the last reference while this member function
    // is still running.
    plat::RefGuard keep(this);
    remove();
  }
}

// m_next advances on each call, and the bounds check ignores a turn that has no card, as when a
// card could not be built.
void GachaGetModule::turnNext() {
  const std::vector<GachaItem*> cards = shownCards();
  const std::size_t index = static_cast<std::size_t>(m_next++);
  if (index < cards.size()) cards[index]->play();
}

void GachaGetModule::playCollect() {
  if (!m_pTimeline) return;
  const bool single = m_mode == 1 || m_mode == 2;
  m_pTimeline->play(!single ? "collect_10" : m_count == 1 ? "collect_1" : "collect_2", false);
}

// Sends nothing itself. It sets the phase and plays the cards away, and the request goes out in
// onTimeLineOver() with the kind and mode kept by updateView().
void GachaGetModule::onAgain() {
  m_phase = kShown;
  playCollect();
}

void GachaGetModule::onClose() {
  AudioManager::playBackBtn();
  // Set before the animation starts, so that its last frame removes the window instead of drawing
  // again.
  m_phase = kClosing;
  playCollect();
}

}  // namespace zarn
