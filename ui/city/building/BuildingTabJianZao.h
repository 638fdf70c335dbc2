// Tab 1 of the non-defence building popups: name and description, the
// building queue, prerequisite buildings, the next level's costs and time,
// and Upgrade; resource buildings add their output and a paid boost, the
// barracks and the repair factory their population and repair ratios.
#pragma once

#include <cstdint>
#include <string>

#include "core/IResponder.h"
#include "platform/Scene.h"
#include "ui/city/building/JianZaoShared.h"

namespace zarn {

class BuildingTabJianZao : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDJianzao = "csd/panel/building/Jianzao.csb";
  static constexpr const char* CSDJianzaoRes = "csd/panel/building/Jianzao_res.csb";
  static constexpr const char* CSDJianzaoWeixiuchang = "csd/panel/building/Jianzao_weixiuchang.csb";
  static constexpr const char* kBoostSchedule = "BuildingTabJianZaoBoost";

  // Null when init fails.
  static BuildingTabJianZao* create(short buildingId);
  explicit BuildingTabJianZao(short buildingId) : m_buildingId(buildingId) {}
  ~BuildingTabJianZao() override;
  bool init() override;

  void updateView();
  void updateQueueCheck();
  void updateResView(const BuildingInfoData& record);
  void updatePopulationView(const std::string& featureJson, int kind);
  void updateCustom(float dt);

  void onUpgrade(plat::Ref* sender);
  void onBuyQueueClick(plat::Ref* sender);
  void onQueueLinkClick(plat::Ref* sender);
  void onSpeedUpClick(plat::Ref* sender);

  void listResponder() override;
  void handleResponder(int id, ...) override;

  plat::Node* getLayout() const { return m_pNode; }
  bool isBoostRunning() const { return m_boostRunning; }
  int64_t getBoostRemaining() const { return m_boostRemaining; }

private:
  void showBoostState();

  short m_buildingId;
  plat::Node* m_pNode = nullptr;
  building::RequirementGrids m_grids;
  unsigned long m_lastUpgradeClick = 0;
  int64_t m_boostRemaining = 0;  // ms
  int m_currOutput = 0;
  int m_boostValue = 0;
  bool m_boostRunning = false;
};

}  // namespace zarn
