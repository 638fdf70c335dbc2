#include "core/PreloadView.h"

#include "core/FormatCheck.h"

#include <algorithm>

#include "core/StringUtil.h"
#include "platform/Label.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// Where the layout puts them on the 640x1136 design area.
const plat::Vec2 kBarPosition(320, 160);
const plat::Size kBarSize(520, 24);
const plat::Vec2 kTextPosition(320, 200);
constexpr float kTextSize = 22;

}  // namespace

PreloadBar* PreloadBar::create() { return plat::createAndInit<PreloadBar>(); }

void PreloadBar::setPercent(int percent) { m_percent = std::clamp(percent, 0, 100); }

PreloadView* PreloadView::create() { return plat::createAndInit<PreloadView>(); }

bool PreloadView::init() {
  if (!plat::Layer::init()) return false;
  // Built here until the layout format of kLayoutFile exists, with the
  // children the layout names.
  plat::Node* root = plat::Node::create();
  PreloadBar* bar = PreloadBar::create();
  plat::Label* text = plat::Label::createWithSystemFont("", "", kTextSize);
  if (!root || !bar || !text) {
    plat::log("[PreloadView] create csd node of %s failed!!!", kLayoutFile);
    return false;
  }
  root->setName(kLayoutName);
  bar->setName(kBarName);
  bar->setContentSize(kBarSize);
  bar->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
  bar->setPosition(kBarPosition);
  text->setName(kTextName);
  text->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
  text->setPosition(kTextPosition);
  root->addChild(bar);
  root->addChild(text);
  addChild(root);
  bar->setPercent(0);
  scheduleUpdate();
  return true;
}

PreloadBar* PreloadView::getBar() const {
  plat::Node* root = layout();
  return root ? dynamic_cast<PreloadBar*>(root->getChildByName(kBarName)) : nullptr;
}

plat::Label* PreloadView::getText() const {
  plat::Node* root = layout();
  return root ? dynamic_cast<plat::Label*>(root->getChildByName(kTextName)) : nullptr;
}

void PreloadView::update(float dt) {
  m_elapsed += dt;
  // Capped before the cast: a view left up for long must not overflow it.
  const int percent = static_cast<int>(std::min(100.0f, m_elapsed * 100 / m_duration));
  setLoadingValue(percent);
  if (m_format.empty()) return;
  if (plat::Label* text = getText()) {
    // The format comes from the language table: checked against the percent.
    std::string out, why;
    const bool fits = FormatCheck::format(m_format.c_str(), FormatCheck::Unused::kAllow, out, why, percent);
    text->setString(fits ? out : m_format);
  }
}

void PreloadView::reset(float duration, std::string const& format) {
  m_elapsed = 0;
  m_duration = std::max(duration, kMinDuration);
  m_format = format;
  std::string out, why;
  if (!FormatCheck::format(format.c_str(), FormatCheck::Unused::kAllow, out, why, 0)) {
    plat::log("[PreloadView] format \"%s\" does not take a percent: %s", format.c_str(), why.c_str());
  }
}

void PreloadView::setLoadingValue(int percent) {
  if (PreloadBar* bar = getBar()) bar->setPercent(percent);
}

}  // namespace zarn
