// The help menu (108): the guide girl's two levels of help topics open at
// the headquarters' level; a second-level choice jumps and closes the menu.
#pragma once

#include <cstdint>
#include <vector>

#include "data/template/GuideTemplates.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class GuideModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuideModule = "csd/mainface/mainface_guide.csb";
  static constexpr int kButtons = 6;

  GuideModule();
  ~GuideModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override { updateView(); }
  void remove() override;
  void onClose() { remove(); }

  void updateView();
  // Chooses a first-level topic (from 1); 0 shows the first level.
  void setData(uint8_t topic);
  // The last first-level topic of that type, or the first level.
  void setType(uint8_t type);
  // Button n (from 1).
  void onBtn(int n);
  void doJump();

  uint8_t getSelectedTopic() const { return selectedTopic; }
  uint8_t getSelectedEntry() const { return selectedEntry; }

private:
  uint8_t selectedTopic = 0;
  uint8_t selectedEntry = 0;
  std::vector<HelpLv1FuncTemplate> lv1Topics;
  std::vector<HelpLv2FuncTemplate> lv2Topics;
};

}  // namespace zarn
