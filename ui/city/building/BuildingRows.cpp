/*
 * Fills the rows of requirement lists by comparing what a job needs with what the player's models
 * hold, and marks each with a tick or a cross. A cell's init loads its layout through loadRow and
 * fails if that fails; setData then copies the entry into m_data and writes the texts. The queue
 * row is also a responder: it registers in init, redraws from the stored entry on a queue event
 * and unregisters in its destructor.
 */
#include "ui/city/building/BuildingRows.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace building {

plat::Node* loadRow(plat::Layer* cell, const char* path, const char* className, float& width, float& height) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[%s] create csd node of %s failed!!!", className, path);
    return nullptr;
  }
  // Grids lay rows out downwards from their origin: the row hangs below it.
  node->setPosition(0, -kRowHeight);
  cell->addChild(node);
  width = kRowWidth;
  height = kRowHeight;
  return node;
}

// Sets frame and content as it goes. False with a null frame means nothing was attached; false
// with a frame means the content layout was missing while the frame already hangs under the
// window.
bool loadTop2Frame(plat::Node* window, const char* logName, const char* contentPath,
                   const std::function<void()>& close, plat::Node*& frame, plat::Node*& content) {
  frame = DisplayUtil::LoadLayout(CSDPanelTemplateTop2);
  if (!frame) {
    plat::log("[%s] create csd node of %s failed!!!", logName, CSDPanelTemplateTop2);
    return false;
  }
  window->addChild(frame);
  DisplayUtil::SetZOrder(frame, "panel_stop", -100);
  // The handler outlives this call, so it captures its own copy of close instead of the caller's
  // reference.
  DisplayUtil::AddClickEventListener(frame, "panel_close_self", [close](plat::Ref*) {
    AudioManager::playBackBtn();
    close();
  });
  content = DisplayUtil::LoadLayout(contentPath);
  if (!content) {
    plat::log("[%s] create csd node of %s failed!!!", logName, contentPath);
    return false;
  }
  DisplayUtil::AddChildToNode(frame, "node_content", content);
  return true;
}

void fitGridInScroll(plat::Node* scroll, plat::Node* grid, float width, float height) {
  auto* view = dynamic_cast<plat::ui::ScrollView*>(scroll);
  if (!view || !grid) return;
  // Rows hang below the grid's origin, so its y is the greater of the two heights: a grid 135 high
  // in a view 300 high sits at 300 and starts at the top edge, one 900 high sits at 900.
  grid->setPosition(0, std::max(height, view->getContentSize().height));
  view->setInnerContainerSize(plat::Size(width, height));
}

void setTick(plat::Node* row, bool yes) { DisplayUtil::SetImg(row, "icon_yes", yes ? "icon_yes.png" : "icon_x.png"); }

}  // namespace building

PreQueueItem::~PreQueueItem() { ResponderManager::remove(this); }

bool PreQueueItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = building::loadRow(this, CSDPreQueue, "PreQueueItem", m_width, m_height);
  if (!m_pNode) return false;
  // The handler reads m_data at click time, so it buys for the type set last.
  DisplayUtil::AddClickEventListener(m_pNode, "btn_buy", [this](plat::Ref*) {
    if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(m_data.type);
  });
  ResponderManager::add(this);
  return true;
}

void PreQueueItem::setData(const PreQueueData& data) {
  m_data = data;
  redraw();
}

// Runs from setData and again on a queue event. The time is the stored one each time; it does not
// count down here.
void PreQueueItem::redraw() {
  DisplayUtil::SetTextString(m_pNode, "txt_queue_name", LangManager::getStr("wait_time"));
  // A negative time would become a huge value as unsigned long, so it is shown as 0.
  DisplayUtil::SetTextString(m_pNode, "txt_time",
                             TimeUtil::GetFormatStr(static_cast<unsigned long>(m_data.time > 0 ? m_data.time : 0)));
  const PlayerModel* player = PlayerModel::Instance();
  building::setTick(m_pNode, player && player->isCdFree(m_data.type));
  if (const SCdQueueCount* counts = player ? player->getCdCountsByType(m_data.type) : nullptr) {
    DisplayUtil::SetTextString(m_pNode, "txt_queue",
                               LangManager::getFormatStr("queue_cur_max_t", int(counts->busy), int(counts->opened)));
  }
}

void PreQueueItem::listResponder() { m_responderIds = {kEventCdQueueUpdate}; }

void PreQueueItem::handleResponder(int id, ...) {
  if (id == kEventCdQueueUpdate) redraw();
}

bool PreBuildingItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = building::loadRow(this, CSDPreBuildingItem, "PreBuildingItem", m_width, m_height);
  return m_pNode != nullptr;
}

void PreBuildingItem::setData(const PreBuildingInfoData& data) {
  m_data = data;
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* record = buildings ? buildings->getBuildingData(data.buildingType) : nullptr;
  // A reused row shows nothing of the building it showed before.
  DisplayUtil::SetNodeVisible(m_pNode, "icon_yes", record != nullptr);
  if (!record) {
    for (const char* text : {"txt_name", "txt_need", "txt_have"}) DisplayUtil::SetTextString(m_pNode, text, "");
    return;
  }
  DisplayUtil::SetTextString(m_pNode, "txt_name", record->name);
  DisplayUtil::SetTextString(m_pNode, "txt_need", StringUtil::Format("LV.%d", int(data.level)));
  DisplayUtil::SetTextString(m_pNode, "txt_have", StringUtil::Format("LV.%d", int(record->level)));
  // An equal level is enough: need 5 and have 5 gives the tick, have 4 the cross.
  building::setTick(m_pNode, record->level >= data.level);
}

bool BuildingResItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = building::loadRow(this, CSDResItem, "BuildingResItem", m_width, m_height);
  return m_pNode != nullptr;
}

void BuildingResItem::setData(const ResourceInfoData& data) {
  m_data = data;
  const PlayerModel* player = PlayerModel::Instance();
  // Without a player the balance counts as 0. It is read just here: this row hears no events, so a
  // changed balance shows after the next setData.
  const int have = player ? player->getResource(data.resId) : 0;
  DisplayUtil::SetTextString(m_pNode, "txt_need", StringUtil::Format("%d", int(data.amount)));
  DisplayUtil::SetTextString(m_pNode, "txt_have", StringUtil::Format("%d", have));
  building::setTick(m_pNode, have >= data.amount);
  DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getStr(StringUtil::Format("currency_%d", int(data.resId))));
  ItemModel::setupCurrencyIcon(m_pNode, "img_icon", data.resId);
}

}  // namespace zarn
