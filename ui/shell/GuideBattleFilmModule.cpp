/*
 * Loads the film's layout and timeline, holds the timeline on frame 0, and plays it through once
 * when shown. The last frame and the skip button meet in onEnd, which sends a single event and
 * leaves the film on screen until remove is called.
 */
#include "ui/shell/GuideBattleFilmModule.h"

#include "core/Events.h"
#include "core/ResponderManager.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

GuideBattleFilmModule* GuideBattleFilmModule::create() { return plat::createAndInit<GuideBattleFilmModule>(); }

GuideBattleFilmModule::GuideBattleFilmModule() : BaseUIModule(module::kNone) {}

bool GuideBattleFilmModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDGuideBattleFilm);
  if (!m_pContentNode) {
    plat::log("[GuideBattleFilmModule] create csd node of %s failed!!!", CSDGuideBattleFilm);
    return false;
  }
  m_pTimeline = plat::CSLoader::createTimeline(CSDGuideBattleFilm);
  if (!m_pTimeline) {
    plat::log("[GuideBattleFilmModule] create timeline of %s failed!!!", CSDGuideBattleFilm);
    return false;
  }
  addChild(m_pContentNode);
  m_pContentNode->runAction(m_pTimeline);
  m_pTimeline->gotoFrameAndPause(0);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_pass", [this](plat::Ref*) { onBtnPass(); });
  return true;
}

void GuideBattleFilmModule::show() {
  // The timeline is used unchecked, so init must have succeeded. The callback is set before
  // playback starts.
  m_pTimeline->setLastFrameCallFunc([this] { onEnd(); });
  m_pTimeline->gotoFrameAndPlay(0, false);
}

void GuideBattleFilmModule::remove() { removeFromParent(); }

void GuideBattleFilmModule::onEnd() {
  // The flag goes up before the dispatch, so a handler that leads back here sends nothing more.
  if (m_ended) return;
  m_ended = true;
  if (ResponderManager::Instance()) ResponderManager::dispatch<kEventFilmEnded>();
}

void GuideBattleFilmModule::onBtnPass() { onEnd(); }

}  // namespace zarn
