#include "core/PreloadView.h"

#include <algorithm>

#include "core/StringUtil.h"
#include "platform/Label.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// A width or precision past this is no layout's and only makes work.
constexpr std::size_t kMaxDigits = 3;

std::size_t skipDigits(std::string const& text, std::size_t i, bool& ok) {
  std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i - start > kMaxDigits) ok = false;
  return i;
}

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
    text->setString(m_formatFits ? StringUtil::Format(m_format.c_str(), percent) : m_format);
  }
}

void PreloadView::reset(float duration, std::string const& format) {
  m_elapsed = 0;
  m_duration = std::max(duration, kMinDuration);
  m_format = format;
  m_formatFits = FitsPercent(format);
  if (!m_formatFits) plat::log("[PreloadView] format \"%s\" does not take a percent", format.c_str());
}

void PreloadView::setLoadingValue(int percent) {
  if (PreloadBar* bar = getBar()) bar->setPercent(percent);
}

bool PreloadView::FitsPercent(std::string const& format) {
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i >= format.size()) return false;
    if (format[i] == '%') continue;
    while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) ++i;
    bool ok = true;
    i = skipDigits(format, i, ok);
    if (i < format.size() && format[i] == '.') i = skipDigits(format, i + 1, ok);
    if (!ok) return false;
    // No '*', no length modifier: the one argument is a plain int.
    if (i >= format.size() || std::string("diouxX").find(format[i]) == std::string::npos) return false;
    if (++conversions > 1) return false;
  }
  return true;
}

}  // namespace zarn
