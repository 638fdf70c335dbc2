// The read-only totals of one formation: the officer bonuses the server
// summed into its property record, seven percentages and one total.
#pragma once

#include <string>

#include "data/SoldierRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class ArrayInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDArrayInfoModule = "csd/panel/building/zhenxing_info.csb";

  ArrayInfoModule();
  ~ArrayInfoModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;
  void setData(const ArrayInfoData& formation);

  // Values 1..7 of the property record, 8 its int total; 0 otherwise.
  float getPropertyNum(int n) const;
  static void getPropertyText(std::string& out, const char* langKey, float value, bool percent);
  void onClose();

  const ArrayInfoData& getData() const { return m_data; }

private:
  plat::Node* m_pFrame = nullptr;
  ArrayInfoData m_data;
};

}  // namespace zarn
