// The special-help panel (109): the guide girl says what the player lacks
// and offers one to three screens that help; a choice jumps and closes it.
#pragma once

#include "data/template/GuideTemplates.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class SpGuideModule : public BaseUIModule {
public:
  static constexpr const char* CSDSpGuideModule = "csd/mainface/mainface_guide_special.csb";

  SpGuideModule();
  ~SpGuideModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }
  void onClose() { remove(); }

  // The panel for a special-help id: filled with its row, or left empty
  // when the id has none.
  virtual void open(int id, const HelpSpecialFuncTemplate* row);
  void setData(const HelpSpecialFuncTemplate& row);
  void onBtn1();
  void onBtn2();
  void onBtn3();

  const HelpSpecialFuncTemplate& getData() const { return m_row; }
  int getRequestedId() const { return m_requestedId; }

private:
  void jump(const std::string& to);

  HelpSpecialFuncTemplate m_row;
  int m_requestedId = 0;
};

}  // namespace zarn
