/*
 * Generates the charge family's request builders and adds a path for 3451 that wraps the
 * configured application id in a JSON object before calling the generated builder.
 */
#include "net/protocol/ChargeCGMessage.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/GameConfig.h"
#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ChargeCGMessage, ChargeRequests, ZARN_CHARGE_CG_MESSAGES)

std::string ChargeCGMessage::chargeGradeJson(const std::string& appId) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  json.StartObject();
  json.Key("app_id");
  // The explicit length keeps an id with an embedded NUL whole, and the writer escapes quotes.
  json.String(appId.c_str(), static_cast<rapidjson::SizeType>(appId.size()));
  json.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

void ChargeCGMessage::sendChargeGrade() {
  const GameConfig* config = GameConfig::Instance();
  // Without a configuration the builder is still called, with an empty app_id.
  CG_CHARGE_GRADE(chargeGradeJson(config ? config->appId() : std::string()));
}

}  // namespace zarn
