// What the message handlers show reaches the real toasts, dialogs and
// windows of the registry.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "net/protocol/CommonHandler.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {
namespace {

class ChargeStandIn : public BaseUIModule {
public:
  ChargeStandIn() : BaseUIModule(90) {}
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
};

class HandlerUiLinkTest : public test::UiTest {};

TEST_F(HandlerUiLinkTest, ASystemMessageBecomesAToastOnTheTopLayer) {
  CommonHandler::GC_SYSTEM_MESSAGE("server says hi", 0, 1);
  ASSERT_EQ(TipsPopupNotice::popups.size(), 1u);
  EXPECT_EQ(TipsPopupNotice::popups[0]->getParent(), top());
}

TEST_F(HandlerUiLinkTest, AnAskFromTheServerOpensTheYesNoDialogWhoseYesOpensTheTopUp) {
  m_modules->setBuilder(90, &plat::createAndInit<ChargeStandIn>);
  CommonHandler::GC_SHOW_DLG("", 1);
  // Dialogs stay out of the registry's table: look on the top layer.
  TipsPanelAskModule* dialog = nullptr;
  for (plat::Node* child : top()->getChildren()) {
    if (auto* ask = dynamic_cast<TipsPanelAskModule*>(child)) dialog = ask;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(m_modules->getModule(90), nullptr);
  dialog->onYesClick();
  BaseUIModule* charge = m_modules->getModule(90);
  ASSERT_NE(charge, nullptr);
  EXPECT_EQ(charge->getParent(), LayerManager::PanelLv3Layer());
}

}  // namespace
}  // namespace zarn
