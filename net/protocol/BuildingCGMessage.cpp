#include "net/protocol/BuildingCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void BuildingCGMessage::CG_SHOW_BUILDING_LIST() { sendRequest(801); }

void BuildingCGMessage::CG_LEVELUP_BUILDING(short buildingType) { sendRequest(804, buildingType); }

void BuildingCGMessage::CG_BUY_BUILDING(short value) { sendRequest(805, value); }

void BuildingCGMessage::CG_CLICK_BUILDING_FUNC(short value1, short value2) {
  sendRequest(806, value1, value2);
}

void BuildingCGMessage::CG_RESOURCE_BUILDING_BOOST(short buildingType) { sendRequest(807, buildingType); }

void BuildingCGMessage::CG_REPAIR_DEFENSE(short buildingType, int amount) {
  sendRequest(808, buildingType, amount);
}

void BuildingCGMessage::CG_REPAIR_CITY_DURATION(int value) { sendRequest(810, value); }

void BuildingCGMessage::CG_LEVY_RESOURCE_INFO() { sendRequest(813); }

void BuildingCGMessage::CG_LEVY_RESOURCE(int resId) { sendRequest(815, resId); }

}  // namespace zarn
