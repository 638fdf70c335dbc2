// A plain panel on the shared common frame with its close button; the
// subclass adds its own content into the frame.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class BaseCommonPanelModule : public BaseUIModule {
public:
  static constexpr const char* CDBCommonPanelMain = "csd/panel/common/MainView.csb";

  explicit BaseCommonPanelModule(ModuleType type);
  ~BaseCommonPanelModule() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;
  bool init() override;
};

}  // namespace zarn
