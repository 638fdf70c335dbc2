// Requests of the building family: upgrades, speed-ups, defence repair and
// the resource levy.
#pragma once

namespace zarn {

class BuildingCGMessage {
public:
  // 801; no caller.
  static void CG_SHOW_BUILDING_LIST();
  // 804: build or upgrade; the building popups send it after their checks.
  static void CG_LEVELUP_BUILDING(short buildingType);
  // 805; no caller.
  static void CG_BUY_BUILDING(short value);
  // 806; no caller.
  static void CG_CLICK_BUILDING_FUNC(short value1, short value2);
  // 807: the popups' speed-up button.
  static void CG_RESOURCE_BUILDING_BOOST(short buildingType);
  // 808: the durability to restore; the repair window sends nothing for 0.
  static void CG_REPAIR_DEFENSE(short buildingType, int amount);
  // 810; no caller.
  static void CG_REPAIR_CITY_DURATION(int value);
  // 813: when the levy window opens.
  static void CG_LEVY_RESOURCE_INFO();
  // 815: the levy button with the selected resource.
  static void CG_LEVY_RESOURCE(int resId);
};

}  // namespace zarn
