#include "net/protocol/ExpeditionCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/ExpeditionWire.h"

namespace zarn {

void ExpeditionCGMessage::CG_EXPEDITION_INFO() { sendRequest(4151); }

void ExpeditionCGMessage::CG_EXPEDITION_RESET() { sendRequest(4153); }

void ExpeditionCGMessage::CG_EXPEDITION_ATTACK(int mission, const std::vector<ExpeditionCrewInfoData>& crews,
                                               const std::vector<ExpeditionSoldierInfoData>& soldiers) {
  sendRequest(4155, mission, crews, soldiers);
}

void ExpeditionCGMessage::CG_EXPEDITION_TAKE_BONUS(int mission) { sendRequest(4157, mission); }

void ExpeditionCGMessage::CG_EXPEDITION_SHOW_SHOP() { sendRequest(4159); }

void ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(int shopItemId, int count) {
  sendRequest(4161, shopItemId, count);
}

}  // namespace zarn
