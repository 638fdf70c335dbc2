/*
 * Turns accumulated frame time into a percent that drives a layout's bar and text. init attaches
 * the layout under a fixed name and the later lookups find it again by that name, so no child
 * pointer is stored. reset sets the duration and format that update reads on its next call.
 */
#include "core/PreloadView.h"

#include <algorithm>

#include "core/FormatCheck.h"
#include "platform/Log.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

PreloadView* PreloadView::create() { return plat::createAndInit<PreloadView>(); }

bool PreloadView::init() {
  if (!plat::Layer::init()) return false;
  plat::Node* root = DisplayUtil::LoadLayout(kLayoutFile);
  if (!root) {
    plat::log("[PreloadView] create csd node of %s failed!!!", kLayoutFile);
    return false;
  }
  root->setName(kLayoutName);
  addChild(root);
  DisplayUtil::SetLoadingBarValue(root, kBarName, 0);
  scheduleUpdate();
  return true;
}

plat::ui::LoadingBar* PreloadView::getBar() const {
  return DisplayUtil::GetChildAs<plat::ui::LoadingBar>(layout(), kBarName);
}

plat::ui::Text* PreloadView::getText() const { return DisplayUtil::GetChildAs<plat::ui::Text>(layout(), kTextName); }

void PreloadView::update(float dt) {
  // With a duration of 3, an elapsed 1.5 gives 1.5 * 100 / 3 = 50; the cast drops fractions.
  m_elapsed += dt;
  // Capped before the cast: a view left up for long must not overflow it.
  const int percent = static_cast<int>(std::min(100.0f, m_elapsed * 100 / m_duration));
  setLoadingValue(percent);
  if (m_format.empty()) return;
  // The format comes from the language table: checked against the percent.
  std::string out, why;
  const bool fits = FormatCheck::format(m_format.c_str(), FormatCheck::Unused::kAllow, out, why, percent);
  DisplayUtil::SetTextString(layout(), kTextName, fits ? out : m_format);
}

void PreloadView::reset(float duration, std::string const& format) {
  m_elapsed = 0;
  // The floor also keeps the divisor in update above zero.
  m_duration = std::max(duration, kMinDuration);
  m_format = format;
  std::string out, why;
  // A trial run with 0 reports an unsuitable format once here, because update falls back to the
  // raw text without logging.
  if (!FormatCheck::format(format.c_str(), FormatCheck::Unused::kAllow, out, why, 0)) {
    plat::log("[PreloadView] format \"%s\" does not take a percent: %s", format.c_str(), why.c_str());
  }
}

void PreloadView::setLoadingValue(int percent) {
  DisplayUtil::SetLoadingBarValue(layout(), kBarName, static_cast<float>(percent));
}

}  // namespace zarn
