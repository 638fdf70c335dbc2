#include "net/protocol/SoldierCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Production, recycling and repair of no units are no requests.
bool countOk(const char* name, int count) {
  if (count > 0) return true;
  plat::log("[SoldierCGMessage::%s] count %d not sent", name, count);
  return false;
}

}  // namespace

void SoldierCGMessage::CG_SOLDIER_UP_ACCESS(long long soldierUuid, int accessoryId) {
  sendRequest(3254, soldierUuid, accessoryId);
}

void SoldierCGMessage::CG_SOLDIER_UP_RANK(long long soldierUuid) { sendRequest(3256, soldierUuid); }

void SoldierCGMessage::CG_MAKE_SOLDER(int templateId, int count) {
  if (countOk("CG_MAKE_SOLDER", count)) sendRequest(3258, templateId, count);
}

void SoldierCGMessage::CG_RESEARCH_SOLDER(int templateId) { sendRequest(3260, templateId); }

void SoldierCGMessage::CG_SOLDIER_SAVE_ARRAYS(int index, const std::vector<ArraySoldierEasyInfoData>& slots) {
  sendRequest(3262, index, slots);
}

void SoldierCGMessage::CG_SOLDIER_UPGRADE_SKILL(long long soldierUuid, int skillId) {
  sendRequest(3264, soldierUuid, skillId);
}

void SoldierCGMessage::CG_SOLDIER_UP_ARRAY(long long soldierUuid, int index, int slot, int count) {
  sendRequest(3277, soldierUuid, index, slot, count);
}

void SoldierCGMessage::CG_SOLDIER_DOWN_ARRAY(long long soldierUuid, int index, int slot) {
  sendRequest(3279, soldierUuid, index, slot);
}

void SoldierCGMessage::CG_SOLDIER_CHANGE_ARRAY(long long soldierUuid, int index, int slot, int count) {
  sendRequest(3281, soldierUuid, index, slot, count);
}

void SoldierCGMessage::CG_SOLDIER_MOVE_ARRAY(long long soldierUuid, int index, int from, int to) {
  sendRequest(3283, soldierUuid, index, from, to);
}

void SoldierCGMessage::CG_CREW_UP_ARRAY(long long petId, int index, long long replaced) {
  sendRequest(3285, petId, index, replaced);
}

void SoldierCGMessage::CG_CREW_DOWN_ARRAY(long long petId, int index) { sendRequest(3287, petId, index); }

void SoldierCGMessage::CG_ARRAY_SET_AUTO_SUPPLY(int index, bool on) { sendRequest(3289, index, on); }

void SoldierCGMessage::CG_ARRAY_SET_MAIN(int index) { sendRequest(3290, index); }

void SoldierCGMessage::CG_ARRAY_CHECK(int index) { sendRequest(3292, index); }

void SoldierCGMessage::CG_SELL_SOLDIER(long long soldierUuid, int count) {
  if (countOk("CG_SELL_SOLDIER", count)) sendRequest(3293, soldierUuid, count);
}

void SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(long long soldierUuid, int count) {
  if (countOk("CG_REPAIR_INJURY_SOLDIER", count)) sendRequest(3295, soldierUuid, count);
}

void SoldierCGMessage::CG_DESTROY_INJURY_SOLDIER(long long soldierUuid, int count) {
  sendRequest(3297, soldierUuid, count);
}

void SoldierCGMessage::CG_AIR_FORCE_UPGRADE(int templateId) { sendRequest(3302, templateId); }

void SoldierCGMessage::CG_AIR_FORCE_SELECT(int templateId, int slot) { sendRequest(3304, templateId, slot); }

void SoldierCGMessage::CG_REPAIR_ALL_SOLDIER() { sendRequest(3307); }

void SoldierCGMessage::CG_ARRAY_SUPPLY(int index) { sendRequest(3308, index); }

}  // namespace zarn
