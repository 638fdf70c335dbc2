/*
 * Runs the dialog that offers tokens of two kinds and lists the bag items found for the chosen
 * kind. init() builds the layout and an empty grid; setData() must follow, because it sets the
 * kind that the updates branch on and the key that both buttons answer with. A property event
 * refreshes the title and token count but not the item list, whose cells follow item events
 * themselves. Either button sends its option and then removes the window.
 */
#include "ui/framework/TipsBuyTokenModule.h"

#include <cstdarg>
#include <utility>
#include <vector>

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/CommonCGMessage.h"
#include "platform/CSLoader.h"
#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// Any kind other than mission tokens gets the attack-token title.
const char* titleKey(uint8_t kind) {
  return kind == TipsBuyTokenModule::kMissionTokens ? "buy_token" : "buy_atoken";
}

}  // namespace

TipsBuyTokenModule::TipsBuyTokenModule() : BaseUIModule(module::kBuyToken) {}

TipsBuyTokenModule::~TipsBuyTokenModule() {
  // The grid can outlive this window if something else holds it, so the callback that captures
  // this is cleared before the reference is given up. The member is nulled first, so code run by
  // release() finds no grid here.
  if (TipTokenGrid* grid = std::exchange(m_pGrid, nullptr)) {
    grid->m_onResize = nullptr;
    grid->release();
  }
}

bool TipsBuyTokenModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDTipsBuyTokenModule);
  if (!m_pContentNode) {
    plat::log("[TipsBuyTokenModule] create csd node of %s failed!!!", CSDTipsBuyTokenModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextShadow(m_pContentNode, "intraining_node.txt_armyname", plat::Color4B(0, 0, 0, 255),
                             plat::Size(1, -3), 1);

  m_pGrid = TipTokenGrid::create();
  if (!m_pGrid) {
    plat::log("[TipsBuyTokenModule] the token grid could not be built");
    return false;
  }
  // The window's own reference keeps m_pGrid valid even when the layout has no scroll_item to take
  // it as a child.
  m_pGrid->retain();
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_item")) {
    plat::log("[TipsBuyTokenModule]m_pGrid added!");
    // One horizontal line of cells.
    m_pGrid->m_rowMode = false;
    m_pGrid->m_columns = 100;
    m_pGrid->m_rows = 1;
    m_pGrid->m_hGap = 0;
    m_pGrid->m_vGap = 0;
    m_pGrid->m_startX = 0;
    m_pGrid->m_startY = 0;
    m_pGrid->reLayout();
    scroll->addChild(m_pGrid);
    // Set after reLayout(), so that call does not reach updateScroll() through it.
    m_pGrid->m_onResize = [this](TipTokenItem* cell) { updateScroll(cell); };
  }

  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_yes", [this](plat::Ref*) { onYesClick(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  // Registered last, so a window whose init() failed earlier never listens.
  ResponderManager::add(this);
  return true;
}

void TipsBuyTokenModule::handleResponder(int id, ...) {
  if (id != kEventPropertyChanged) return;
  va_list args;
  va_start(args, id);
  int mask = 0;
  readEvent<kEventPropertyChanged>(args, mask);
  va_end(args);
  // The mask is a set of bits, as one event can report several properties. A window showing attack
  // tokens ignores an event that carries only kMaskTokens.
  if (((mask & kMaskTokens) && m_kind == kMissionTokens) ||
      ((mask & kMaskAttackTokens) && m_kind == kAttackTokens))
    updateForHumanInfo();
}

// The kind is stored before anything else because the title, the count and the item query depend
// on it. The interval is divided by 60 as an integer, so 359 is shown as 5.
void TipsBuyTokenModule::setData(int kind, const std::string& key, int interval, int perPurchase, int price,
                                 int bought, int limit) {
  m_kind = static_cast<uint8_t>(kind);
  m_key = key;
  const char* picture = m_kind == kMissionTokens ? "icon_token_mission.png" : "icon_token_world.png";
  DisplayUtil::SetButtonImgs(m_pContentNode, "node_token.img_token", picture, picture, picture);
  DisplayUtil::SetImg(m_pContentNode, "icon_token", picture);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr(titleKey(m_kind)));
  // Whole minutes, rounded down.
  DisplayUtil::SetTextString(m_pContentNode, "txt_recover_interval",
                             LangManager::getFormatStr("buy_token_time_interval", interval / 60));
  DisplayUtil::SetTextString(m_pContentNode, "txt_limit",
                             LangManager::getFormatStr("buy_token_times_limit", bought, limit));
  DisplayUtil::SetTextString(m_pContentNode, "txt_buy_num", StringUtil::Format("%d", perPurchase));
  DisplayUtil::SetTextString(m_pContentNode, "txt_prize", StringUtil::Format("%d", price));
  updateForHumanInfo();
  updateItemView();
}

void TipsBuyTokenModule::updateForHumanInfo() {
  // Another kind has no count to show, so the text stays as it was.
  if (m_kind != kMissionTokens && m_kind != kAttackTokens) return;
  const PlayerModel* player = PlayerModel::Instance();
  if (!player) {
    plat::log("[TipsBuyTokenModule] no player model for the token count");
    return;
  }
  const HumanInfoData& human = player->getHuman();
  const bool mission = m_kind == kMissionTokens;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr(titleKey(m_kind)));
  // With 3 mission tokens out of 10 the text reads "3/10"; the two kinds read separate pairs of
  // fields.
  DisplayUtil::SetTextString(m_pContentNode, "node_token.txt_token",
                             mission ? StringUtil::Format("%d/%d", human.tokens, human.tokenMax)
                                     : StringUtil::Format("%d/%d", human.attackTokens, human.attackTokenMax));
}

void TipsBuyTokenModule::updateItemView() {
  // A kind that matches neither constant queries with function 0.
  const int function = m_kind == kMissionTokens  ? kMissionTokenFunction
                       : m_kind == kAttackTokens ? kAttackTokenFunction
                                                 : 0;
  std::vector<SItemData> items;
  if (ItemModel* model = ItemModel::Instance())
    model->getItemsByFunctionId(ItemModel::kMainBag, items, function);
  // Passed on even when empty, so the grid also learns that nothing matches.
  if (m_pGrid) m_pGrid->setDatas(items);
  // Called directly as well as through m_onResize, so the scroll area is set even if the grid
  // reports no resize.
  updateScroll();
  plat::log("[TipsBuyTokenModule::updateItemView]%d", static_cast<int>(items.size()));
}

// The cell argument is ignored, because the size of the whole grid is taken whichever cell
// changed. The inner container has to match that size, or cells past its edge could not be
// scrolled into view.
void TipsBuyTokenModule::updateScroll(TipTokenItem*) {
  auto* scroll =
      dynamic_cast<plat::ui::ScrollView*>(DisplayUtil::GetChildByName(m_pContentNode, "scroll_item"));
  if (!scroll || !m_pGrid) return;
  m_pGrid->setPosition(0, 0);
  scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
}

void TipsBuyTokenModule::onYesClick() {
  // remove() may free this window before the click returns.
  plat::RefGuard keep(this);
  // Only the key and the option are sent; the amount and price on display are not part of the
  // answer.
  CommonCGMessage::CG_SELECT_OPTION(m_key, "ok");
  remove();
}

// Closing is an answer too: it sends "cancel" under the same key. The guard is needed as in
// onYesClick(), since the click handler is still running when the window is removed.
void TipsBuyTokenModule::onClose() {
  plat::RefGuard keep(this);
  CommonCGMessage::CG_SELECT_OPTION(m_key, "cancel");
  remove();
}

}  // namespace zarn
