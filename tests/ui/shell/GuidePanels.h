// The special-help panels the tutorial manager opened, in order, by the id
// each was asked for: the real panel, which records that id and then
// closes as a player would, so it covers nothing the test taps next. Makes
// the window registry when the world has none; put it in place after the
// registry of the world and remove it before.
#pragma once
#include "support/TestPaths.h"

#include <memory>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Ref.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/SpGuideModule.h"

namespace zarn::test {

class SpGuidePanels {
public:
  SpGuidePanels() {
    s_current = this;
    plat::FileUtils* files = plat::FileUtils::getInstance();
    if (files->getResourceRoot().empty()) files->setResourceRoot(ZARN_ASSETS_DIR);
    if (!ModuleManager::Instance()) m_windows = std::make_unique<ModuleManager>();
    ModuleManager::Instance()->setBuilder(module::kSpGuide, &plat::createAndInit<Recorded>);
  }
  ~SpGuidePanels() {
    if (ModuleManager* windows = ModuleManager::Instance())
      windows->setBuilder(module::kSpGuide, &plat::createAndInit<SpGuideModule>);
    s_current = nullptr;
  }
  SpGuidePanels(const SpGuidePanels&) = delete;
  SpGuidePanels& operator=(const SpGuidePanels&) = delete;

  const std::vector<int>& ids() const { return m_ids; }
  // Ids whose panel was filled from its row.
  const std::vector<int>& filled() const { return m_filled; }

private:
  class Recorded : public SpGuideModule {
  public:
    void open(int id, const HelpSpecialFuncTemplate* row) override {
      SpGuideModule::open(id, row);
      if (SpGuidePanels* panels = s_current) {
        panels->m_ids.push_back(id);
        if (row && getData().id == id) panels->m_filled.push_back(id);
      }
      remove();
    }
  };

  static inline SpGuidePanels* s_current = nullptr;
  std::unique_ptr<ModuleManager> m_windows;
  std::vector<int> m_ids;
  std::vector<int> m_filled;
};

}  // namespace zarn::test
