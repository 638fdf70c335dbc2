/*
 * Builds pieces the guild windows have in common from layouts and language keys. The window passes
 * its name as owner, so that a failed load is logged under that window.
 */
#include "ui/social/GuildUi.h"

#include "core/StringUtil.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace zarn::guild_ui {

// Position 1, the leader, looks up the key guild_position_1.
std::string positionName(int position) { return LangManager::getStr(StringUtil::Format("guild_position_%d", position)); }

plat::Node* loadInto(const char* owner, const std::string& path, plat::Node* parent) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[%s] create csd node of %s failed!!!", owner, path.c_str());
    return nullptr;
  }
  // With a null parent the layout comes back unattached, and the caller has to place it.
  if (parent) parent->addChild(node);
  return node;
}

plat::ui::EditBox* editBoxOver(plat::Node* widget, int fontSize, int maxLength,
                               plat::ui::EditBox::InputMode mode, plat::ui::EditBoxDelegate* delegate) {
  if (!widget || !widget->getParent()) return nullptr;
  plat::ui::EditBox* box = plat::ui::EditBox::create(widget->getContentSize(), "tt");
  if (!box) return nullptr;
  // Named after the widget it lies over, so that a road reaches it.
  box->setName("box_" + widget->getName());
  // Anchor and position are copied together and the box joins the same parent, so both are
  // measured in one coordinate space and the box covers the widget.
  box->setAnchorPoint(widget->getAnchorPoint());
  box->setPosition(widget->getPosition());
  if (auto* label = dynamic_cast<plat::ui::Text*>(widget)) box->setFontName(label->getFontName());
  box->setFontSize(fontSize);
  box->setFontColor(plat::Color3B(255, 255, 255));
  box->setMaxLength(maxLength);
  box->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  box->setInputMode(mode);
  box->setDelegate(delegate);
  widget->getParent()->addChild(box);
  return box;
}

void setButtonOn(plat::Node* root, const std::string& path, bool enabled) {
  DisplayUtil::SetButtonEnabled(root, path, enabled, true, false);
}

}  // namespace zarn::guild_ui
