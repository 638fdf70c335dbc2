/*
 * Defines the building requests from their list, with the one CHECKED request written out by hand.
 */
#include "net/protocol/BuildingCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(BuildingCGMessage, BuildingRequests, ZARN_BUILDING_CG_MESSAGES)

void BuildingCGMessage::CG_REPAIR_DEFENSE(short buildingType, int amount) {
  // An amount that amountSendable rejects is dropped, and no request goes out.
  if (amountSendable("CG_REPAIR_DEFENSE", amount)) sendRequest<BuildingRequests::CG_REPAIR_DEFENSE>(buildingType, amount);
}

}  // namespace zarn
