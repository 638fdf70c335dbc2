#include "net/protocol/HumanCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void HumanCGMessage::CG_QUERY_HUMAN_INFO() { sendRequest(703); }

void HumanCGMessage::CG_CHECK_FUNC_ID(short funcId) { sendRequest(713, funcId); }

void HumanCGMessage::CG_QUERY_OTHER_ROLE_INFO(long long playerId) { sendRequest(717, playerId); }

void HumanCGMessage::CG_COLLECT_SALARY() { sendRequest(719); }

void HumanCGMessage::CG_LOAD_NEWBIE_GUIDE_DATA() { sendRequest(721); }

void HumanCGMessage::CG_SAVE_NEWBIE_GUIDE_DATA(const std::string& progress) { sendRequest(723, progress); }

void HumanCGMessage::CG_BUY_TOKEN() { sendRequest(727); }

void HumanCGMessage::CG_BUY_ATOKEN() { sendRequest(728); }

void HumanCGMessage::CG_SET_CONSUME_CONFIRM(bool on) { sendRequest(729, on); }

void HumanCGMessage::CG_RESOURCE_OVERALL_INFO() { sendRequest(730); }

}  // namespace zarn
