// The levy window (type 125): four slots (gold, iron ore, oil, food), the
// server's numbers for the chosen one, the activity line and Levy; the
// server decides what a levy gives and costs.
#pragma once

#include <unordered_map>

#include "data/BuildingRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Ref;
}

namespace zarn {

class ResourceLevyModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainfaceLevy = "csd/mainface/mainface_levy.csb";
  static constexpr const char* CSDNumUp = "csd/effect/uiEffect/num_up.csb";

  ResourceLevyModule();
  ~ResourceLevyModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  // Asks for the levy state; it draws when the answer comes.
  void show() override;
  void remove() override;

  // The chosen slot's resource (1: 3, 2: 6, 3: 5, 4: 4); 0 with none chosen.
  int getCurCurrency() const;
  void onBtnLevy(plat::Ref* sender);
  void selectItem(int slot);
  void updateItem();
  void updateView();

  int getSelected() const { return m_selected; }
  bool isActivity() const { return m_activity; }
  const LevyResourceInfoData* entry(int slot) const;

private:
  int m_selected = 0;
  bool m_activity = false;
  std::unordered_map<int, LevyResourceInfoData> m_entries;
};

}  // namespace zarn
