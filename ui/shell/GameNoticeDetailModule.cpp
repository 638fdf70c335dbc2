/*
 * Shows one notice in a window and decides on each close whether another takes its place. In queue
 * mode onClose() pulls the next text from CommonModel and refills the same window; once none is
 * left, or outside that mode, it removes the module. The layout loaded by init() must exist before
 * content is set.
 */
#include "ui/shell/GameNoticeDetailModule.h"

#include "core/AudioManager.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/CommonModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

GameNoticeDetailModule::GameNoticeDetailModule() : BaseUIModule(module::kNoticeDetail) {}

GameNoticeDetailModule::~GameNoticeDetailModule() = default;

bool GameNoticeDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDNoticeDetail);
  if (!m_pContentNode) {
    plat::log("[GameNoticeDetailModule] create csd node of %s failed!!!", CSDNoticeDetail);
    return false;
  }
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  addChild(m_pContentNode);
  return true;
}

void GameNoticeDetailModule::show() { ResponderManager::add(this); }

void GameNoticeDetailModule::setNoticeContent(const std::string& title, const std::string& text) {
  const std::string shownTitle = !title.empty() ? title : LangManager::getStr("gamenotice_title");
  DisplayUtil::SetTextString(m_pContentNode, "title", shownTitle);
  DisplayUtil::SetTextString(m_pContentNode, "scroll.txt_1", text);
}

void GameNoticeDetailModule::onClose() {
  AudioManager::playBackBtn();
  std::string next;
  CommonModel* common = CommonModel::Instance();
  if (isFromNoticeQueue && common && common->getNextNotice(next)) {
    // The queue yields only a text, so the empty title selects the default one.
    setNoticeContent(std::string(), next);
    return;
  }
  // The click comes from a button inside this module, so the object must outlive its own removal
  // until the handler returns.
  plat::RefGuard keep(this);
  remove();
}

}  // namespace zarn
