/*
 * Tells whether the world map is the current scene and runs the drag that pages a world list. One
 * touch listener sits on the grid and forwards to the owner's handlers, which lean on began, moved
 * and ended; the flag they share lets a drag ask for one page at most.
 */
#include "ui/campaign/WorldRow.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::world_ui {

bool worldIsScene() {
  const ModuleManager* modules = ModuleManager::Instance();
  return modules && modules->getCureSceneModuleType() == module::kWorld;
}

// Balances the retain in listen. The callbacks hold the owner's raw pointer, so the listener must
// leave the dispatcher with it.
PagedListDrag::~PagedListDrag() {
  if (!m_pTouchListener) return;
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->removeEventListener(m_pTouchListener);
  m_pTouchListener->release();
}

plat::Node* PagedListDrag::makeLoadingLabel(plat::Node* grid) {
  plat::Label* label = plat::Label::createWithSystemFont(LangManager::getStr("world_loading_data"), "", 24);
  if (label) grid->addChild(label);
  return label;
}

void PagedListDrag::listen(plat::Node* grid, std::function<bool(plat::Touch*, plat::Event*)> began,
                           std::function<void(plat::Touch*, plat::Event*)> moved,
                           std::function<void(plat::Touch*, plat::Event*)> ended) {
  m_pTouchListener = plat::EventListenerTouchOneByOne::create();
  m_pTouchListener->setSwallowTouches(false);
  m_pTouchListener->onTouchBegan = std::move(began);
  m_pTouchListener->onTouchMoved = std::move(moved);
  m_pTouchListener->onTouchEnded = ended;
  m_pTouchListener->onTouchCancelled = std::move(ended);
  m_pTouchListener->retain();
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->addEventListenerWithSceneGraphPriority(m_pTouchListener, grid);
}

// Rows hang below the grid's origin, hence the minus: rows 600 high put the label at y -625 and
// claim 50 more of scroll room.
float PagedListDrag::placeLoading(float contentHeight, bool more) {
  if (!m_pLoading) return more ? kLoadingHeight : 0;
  m_pLoading->setVisible(more);
  m_pLoading->setPosition(320, -(contentHeight + kLoadingGap));
  return more ? kLoadingHeight : 0;
}

bool PagedListDrag::began(bool more) {
  m_dragMayLoad = more;
  return m_dragMayLoad;
}

void PagedListDrag::moved(const std::function<void()>& request) {
  if (!m_dragMayLoad || !m_pScroll || !m_pGrid) return;
  // Negative until the list's bottom edge reaches the view's.
  if (m_pScroll->getInnerContainerPosition().y < 0) return;
  m_dragMayLoad = false;
  request();
}

}  // namespace zarn::world_ui
