// The tutorial.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/Log.h"

namespace zarn {

class NGuideModule;

class GuideManager : public Singleton<GuideManager> {
public:
  GuideManager() = default;
  ~GuideManager() override = default;
  void init() {}
  // Forgets the overlay.
  void reset() { m_pNGuideModule = nullptr; }

  // --- army and technology ---
  // The forced-step overlay while one is on screen, else null.
  NGuideModule* getNGuideModule() const { return m_pNGuideModule; }
  // The overlay that went on screen (null: it was closed). The node tree
  // owns it.
  void setNGuideModule(NGuideModule* overlay) { m_pNGuideModule = overlay; }
  // The special-help panel of a HelpSpecialFuncTemplate row; until it
  // exists the request is only kept (tests read it) and logged.
  void showSpGuide(int id) {
    plat::log("[GuideManager] special help %d", id);
    m_spGuidesShown.push_back(id);
  }
  const std::vector<int>& spGuidesShown() const { return m_spGuidesShown; }
  // Starts or resumes the tutorial when the city is shown.
  void tryToGuide() {}
  // The help after a player's first defeat.
  void showFirstFailedSpGuide() {}

private:
  NGuideModule* m_pNGuideModule = nullptr;
  std::vector<int> m_spGuidesShown;
};

}  // namespace zarn
