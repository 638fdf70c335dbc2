#include "ui/framework/TipsPanelAskModule.h"

#include <utility>

#include "core/AudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// Lives as a hidden child of the window a dialog was opened for; the window's
// children go when it is destroyed, and so this tells the dialog.
class OwnerWatch : public plat::Node {
public:
  explicit OwnerWatch(TipsPanelAskModule* dialog) : m_dialog(dialog) {}
  ~OwnerWatch() override {
    if (TipsPanelAskModule* dialog = std::exchange(m_dialog, nullptr)) dialog->onOwnerGone();
  }
  void forget() { m_dialog = nullptr; }

private:
  TipsPanelAskModule* m_dialog;
};

constexpr const char* kOwnerWatchName = "TipsPanelAskModule.owner";

}  // namespace

TipsPanelAskModule* TipsPanelAskModule::create() { return plat::createAndInit<TipsPanelAskModule>(); }

TipsPanelAskModule::TipsPanelAskModule() : BaseUIModule(module::kTipsAsk) {}

TipsPanelAskModule::~TipsPanelAskModule() { untie(); }

bool TipsPanelAskModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDpanel);
  if (!m_pContentNode) {
    plat::log("[TipsPanelAskModule] create csd node of %s failed!!!", CSDpanel);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_yes", [this](plat::Ref*) { onYesClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_no", [this](plat::Ref*) { onNoClick(); });
  return true;
}

void TipsPanelAskModule::remove() { removeFromParent(); }

void TipsPanelAskModule::setContentText(const std::string& title, const std::string& text,
                                        const std::string& extra, const std::string& yesText,
                                        const std::string& noText) {
  m_extra = extra;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", title);
  DisplayUtil::SetTextString(m_pContentNode, "txt_tips", text);
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_yes", yesText);
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_no", noText);
}

void TipsPanelAskModule::setOwner(plat::Node* owner) {
  untie();
  if (!owner) return;
  auto* watch = new OwnerWatch(this);
  watch->autorelease();
  watch->setName(kOwnerWatchName);
  watch->setVisible(false);
  owner->addChild(watch);
  if (watch->getParent() != owner) {
    // Refused by the engine (logged there); the dialog stays untied.
    watch->forget();
    return;
  }
  m_ownerWatch = watch;
}

void TipsPanelAskModule::untie() {
  plat::Node* watch = std::exchange(m_ownerWatch, nullptr);
  if (!watch) return;
  static_cast<OwnerWatch*>(watch)->forget();
  watch->removeFromParent();
}

void TipsPanelAskModule::onOwnerGone() {
  m_ownerWatch = nullptr;
  // They point into the window that is going.
  m_onYes = nullptr;
  m_onNo = nullptr;
  remove();
}

void TipsPanelAskModule::onYesClick() {
  // The callback may close the owner, and so this dialog, under our feet.
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  if (Callback callback = m_onYes) callback();
  remove();
}

void TipsPanelAskModule::onNoClick() {
  plat::RefGuard keep(this);
  AudioManager::playBackBtn();
  if (Callback callback = m_onNo) callback();
  remove();
}

}  // namespace zarn
