/*
 * Drives two guild windows: one creates a guild for diamonds, the other picks the guild's flag. In
 * the first, an edit box laid over a label passes its text to the label, and the create button
 * reads it from there, checks name and diamonds and sends the request. In the second, init
 * prepares the flag buttons switched off, show asks for the flag list, and the resulting event
 * switches on as many as GuildModel holds. Pressing one sends that flag's value and closes the
 * window.
 */
#include "ui/social/GuildCreateModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/ModelUi.h"
#include "data/PlayerModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// The bit for diamonds in the property change mask. A mask of 0x201 contains it and refreshes the
// icon; 0x001 does not.
constexpr int kDiamondBit = 0x200;

// Shared by the icon and the create button, so both judge by the same price. Without a PlayerModel
// the answer is no.
bool diamondsEnough() {
  const PlayerModel* player = PlayerModel::Instance();
  return player && player->isResEnough(GuildCreateModule::kDiamond, GuildCreateModule::kCost);
}

}  // namespace

GuildCreateModule::GuildCreateModule() : BaseUIModule(module::kGuildCreate) {}

GuildCreateModule::~GuildCreateModule() {
  // The box may outlive this window if it is held elsewhere, so it must not keep a pointer to it
  // as delegate.
  if (m_pNameBox) m_pNameBox->setDelegate(nullptr);
}

void GuildCreateModule::listResponder() { m_responderIds = {kEventPropertyChanged}; }

void GuildCreateModule::handleResponder(int id, ...) {
  if (id != kEventPropertyChanged) return;
  va_list args;
  va_start(args, id);
  int mask = 0;
  readEvent<kEventPropertyChanged>(args, mask);
  va_end(args);
  if (mask & kDiamondBit) updateView();
}

bool GuildCreateModule::init() {
  if (!BaseUIModule::init()) return false;
  // Fills in both node members on success; the lookups below depend on the content node.
  if (!guild_ui::loadMainPop(this, "GuildCreateModule", CSDGuildCreateModule, "node_content_tl", "guild_create_title",
                             m_pBgNode, m_pContentNode))
    return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_creat", [this](plat::Ref* s) { onCreateClick(s); });
  m_pNameBox = guild_ui::editBoxOver(DisplayUtil::GetChildByName(m_pContentNode, "input_label"), 36, kNameMaxLength,
                                     plat::ui::EditBox::InputMode::SINGLE_LINE, this);
  if (m_pNameBox) m_pNameBox->setText(std::string());
  return true;
}

void GuildCreateModule::show() {
  ResponderManager::add(this);
  updateView();
}

// The icon only informs. The button stays active, so onCreateClick tests the diamonds again.
void GuildCreateModule::updateView() {
  DisplayUtil::SetImg(m_pContentNode, "icon_yes", diamondsEnough() ? "icon_yes.png" : "icon_x.png");
}

void GuildCreateModule::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  // The label keeps the finished name. The box lies on top of it and is emptied, or the two texts
  // would be drawn over each other.
  DisplayUtil::SetTextString(m_pContentNode, "input_label", box->getText());
  box->setText(std::string());
}

void GuildCreateModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void GuildCreateModule::onCreateClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  std::string name;
  // The name is read from the label, because the box is empty once editing has ended.
  DisplayUtil::getTextFieldText(m_pContentNode, "input_label", name);
  // The name is checked before the diamonds, so a bad name stops here without the tip about
  // diamonds.
  if (!checkGuildName(name)) return;
  if (!diamondsEnough()) {
    ModelUi::showTip("guild_create_not_enough_diamond");
    return;
  }
  GuildCGMessage::CG_CREATE_GUILD(name, true);
}

GuildSelectIconModule::GuildSelectIconModule() : BaseUIModule(module::kGuildSelectIcon) {}

void GuildSelectIconModule::listResponder() { m_responderIds = {kEventGuildFlagInfo}; }

void GuildSelectIconModule::handleResponder(int id, ...) {
  if (id == kEventGuildFlagInfo) updateView();
}

// Loads two layouts, the second into a node of the first, so the frame has to come first. Failure
// of either ends init before the module is registered for events.
bool GuildSelectIconModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = guild_ui::loadInto("GuildSelectIconModule", CSDGuildSelectIconFrame, this);
  if (!m_pBgNode) return false;
  // The low order draws this panel behind its siblings in the frame.
  DisplayUtil::SetZOrder(m_pBgNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pBgNode, "panel_close_self", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::SetTextString(m_pBgNode, "Node_2.txt_title", LangManager::getStr("guild_flag_title"));
  m_pContentNode = guild_ui::loadInto("GuildSelectIconModule", CSDGuildSelectIconModule,
                                      DisplayUtil::GetChildByName(m_pBgNode, "node_content"));
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  for (int n = 1; n <= kFlagButtons; ++n) {
    const std::string path = StringUtil::Format("scroll.btn_%d", n);
    // Buttons start off because the number of flags is not yet known to this window.
    guild_ui::setButtonOn(m_pContentNode, path, false);
    DisplayUtil::AddClickEventListener(m_pContentNode, path, [this](plat::Ref* s) { onBtn(s); });
  }
  // Registering here, before show sends its request, means the answer cannot be missed. The
  // content node exists by now, so updateView can use it.
  ResponderManager::add(this);
  return true;
}

void GuildSelectIconModule::show() { GuildCGMessage::CG_GUILD_FLAG_INFO(); }

void GuildSelectIconModule::updateView() {
  const GuildModel* guild = GuildModel::Instance();
  const std::size_t flags = guild ? guild->getGuildFlagInfos().size() : 0;
  // With three flags known, btn_1 to btn_3 are on and the rest off. Without a GuildModel the count
  // is 0 and all are off.
  for (int n = 1; n <= kFlagButtons; ++n)
    guild_ui::setButtonOn(m_pContentNode, StringUtil::Format("scroll.btn_%d", n), static_cast<std::size_t>(n) <= flags);
}

void GuildSelectIconModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void GuildSelectIconModule::onBtn(plat::Ref* sender) {
  auto* node = dynamic_cast<plat::Node*>(sender);
  const std::string name = node ? node->getName() : std::string();
  // Drops the four characters of the btn_ prefix, so btn_7 gives 7. A name of four characters or
  // fewer gives an empty text.
  const std::string number = name.size() > 4 ? name.substr(4) : std::string();
  const GuildModel* guild = GuildModel::Instance();
  if (guild && StringUtil::IsNumber(number)) {
    const int n = StringUtil::ParseInt(number);
    const auto& flags = guild->getGuildFlagInfos();
    // Button numbers start at 1 and the list at 0, so btn_7 reads flags[6]. The range is checked
    // against the list as it is now, which may differ from when the buttons were set.
    if (n >= 1 && static_cast<std::size_t>(n) <= flags.size()) GuildCGMessage::CG_MODIFY_GUILD_FLAG(flags[n - 1].value1);
  }
  // The window closes even when nothing was sent. This comes last, as the module may not survive
  // it.
  remove();
}

}  // namespace zarn
