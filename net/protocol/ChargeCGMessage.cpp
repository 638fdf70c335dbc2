#include "net/protocol/ChargeCGMessage.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/GameConfig.h"
#include "net/protocol/CGMessage.h"

namespace zarn {

void ChargeCGMessage::CG_CHARGE_GRADE(const std::string& json) { sendRequest(3451, json); }

std::string ChargeCGMessage::chargeGradeJson(const std::string& appId) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  json.StartObject();
  json.Key("app_id");
  json.String(appId.c_str(), static_cast<rapidjson::SizeType>(appId.size()));
  json.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

void ChargeCGMessage::sendChargeGrade() {
  const GameConfig* config = GameConfig::Instance();
  CG_CHARGE_GRADE(chargeGradeJson(config ? config->appId() : std::string()));
}

void ChargeCGMessage::CG_GET_FC_BONUS() { sendRequest(3453); }

void ChargeCGMessage::CG_CHARGE_REQUEST(const std::string& productId) { sendRequest(3455, productId); }

}  // namespace zarn
