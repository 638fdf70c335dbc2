#include "ui/framework/TipsResNotice.h"

#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

void TipsResNotice::showResNotice(int resourceId, int amount) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) {
    plat::log("[TipsResNotice] no window registry for the notice of resource %d", resourceId);
    return;
  }
  auto* window = dynamic_cast<TipsResNotice*>(modules->getModule(module::kResNotice));
  if (!window) window = dynamic_cast<TipsResNotice*>(modules->showModule(module::kResNotice));
  if (window) window->m_pending.emplace_back(resourceId, amount);
}

TipsResNotice* TipsResNotice::create() { return plat::createAndInit<TipsResNotice>(); }

TipsResNotice::TipsResNotice() : BaseUIModule(module::kResNotice) {}

TipsResNotice::~TipsResNotice() {
  ProcessManager::remove(this);
  ResponderManager::remove(this);
  // A playing player takes its node off this window as it goes.
  m_pool.clear();
  m_pending.clear();
}

bool TipsResNotice::init() { return BaseUIModule::init(); }

void TipsResNotice::show() {
  DisplayUtil::AddChild(LayerManager::TopLayer(), this);
  ResponderManager::add(this);
  ProcessManager::add(this);
}

void TipsResNotice::remove() { removeFromParent(); }

void TipsResNotice::process(float dt) {
  m_timer += dt;
  if (m_timer - m_lastNoticeTime > kNoticeGap) next();
}

std::vector<CSBAnimation*> TipsResNotice::getPool() const {
  std::vector<CSBAnimation*> out;
  for (const auto& player : m_pool) out.push_back(player.get());
  return out;
}

void TipsResNotice::next() {
  if (m_pending.empty()) return;
  const auto [resourceId, amount] = m_pending.front();
  m_pending.pop_front();

  CSBAnimation* player = nullptr;
  for (const auto& candidate : m_pool) {
    if (!candidate->isPlaying()) {
      player = candidate.get();
      break;
    }
  }
  // The pool grows only while every player is busy, so it stays as small as
  // the animation's length allows.
  if (!player) {
    m_pool.emplace_back(CSBAnimation::create(kNoticeFile));
    player = m_pool.back().get();
  }
  m_lastNoticeTime = m_timer;
  player->play(0, false, this);
  plat::Node* node = player->getAniNode();
  if (!node) return;

  float offset = 0;
  // Without its text the notice stands unshifted.
  if (auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(node, "txt_num_1")) {
    text->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    // A zero box: the size follows the string again, whatever size the
    // layout or an earlier notice left on the text (a zero content size
    // would pin the width at 0 in this engine).
    text->setTextAreaSize(plat::Size(0, 0));
    const std::string key = StringUtil::Format("currency_%d_get", resourceId);
    text->setString(LangManager::getFormatStr(key, amount));
    offset = text->getContentSize().width * 0.5f;
  }
  node->setPosition(kNoticeX - offset, kNoticeY);
  ItemModel::setupCurrencyIcon(node, "img_icon_1", resourceId);
}

}  // namespace zarn
