// What the message handlers show reaches the real toasts and dialogs once
// the window registry exists.
#include <gtest/gtest.h>

#include "net/protocol/CommonHandler.h"
#include "net/protocol/ProtocolUi.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPopupNotice.h"
#include "UiFixture.h"

namespace zarn {
namespace {

class ProtocolUiLinkTest : public test::UiTest {};

TEST_F(ProtocolUiLinkTest, ASystemMessageBecomesAToastOnTheTopLayer) {
  CommonHandler::GC_SYSTEM_MESSAGE("server says hi", 0, 1);
  ASSERT_EQ(TipsPopupNotice::popups.size(), 1u);
  EXPECT_EQ(TipsPopupNotice::popups[0]->getParent(), top());
}

TEST_F(ProtocolUiLinkTest, AnAskFromTheServerOpensTheYesNoDialog) {
  int yes = 0;
  ProtocolUi::showTipAsk("title", "question", "", "ok", "no", [&] { ++yes; }, [] {});
  // Dialogs stay out of the registry's table: look on the top layer.
  TipsPanelAskModule* dialog = nullptr;
  for (plat::Node* child : top()->getChildren()) {
    if (auto* ask = dynamic_cast<TipsPanelAskModule*>(child)) dialog = ask;
  }
  ASSERT_NE(dialog, nullptr);
  dialog->onYesClick();
  EXPECT_EQ(yes, 1);
}

}  // namespace
}  // namespace zarn
