/*
 * Holds the mail lists in m_lists by type and the opened mails in m_readMails, tied together only
 * by uuid. Opening a mail or changing its attachment state touches both stores, and each step
 * tolerates a mail that one of them lacks. ParseBattle stands apart: it is static, uses no model
 * state and fills the caller's record through the small JSON readers. Those turn a missing or
 * wrongly typed key into null or an untouched field, so the order of the steps decides how much of
 * a broken report survives.
 */
#include "data/MailModel.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/CheckedNumber.h"
#include "net/protocol/ChatCGMessage.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace zarn {
namespace {

using rapidjson::Value;

// RapidJSON's FindMember requires an object, so the kind is tested first. The pointer leads into
// the document and is valid only while that lives.
const Value* member(const Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  auto found = object.FindMember(name);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

const Value* objectMember(const Value& object, const char* name) {
  const Value* value = member(object, name);
  return value && value->IsObject() ? value : nullptr;
}

const Value* arrayMember(const Value& object, const char* name) {
  const Value* value = member(object, name);
  return value && value->IsArray() ? value : nullptr;
}

// A key of another kind leaves the field as it was.
void readInt(const Value& object, const char* name, int& out) {
  const Value* value = member(object, name);
  if (value && value->IsNumber()) out = checkedInt<int>(*value);
}

void readText(const Value& object, const char* name, std::string& out) {
  const Value* value = member(object, name);
  // The length is passed along, so text holding a zero character is not cut short.
  if (value && value->IsString()) out.assign(value->GetString(), value->GetStringLength());
}

SBattleRewardResData readReward(const Value& object) {
  SBattleRewardResData reward;
  readInt(object, "res", reward.res);
  readInt(object, "num", reward.num);
  return reward;
}

// The negative of the smallest int does not fit an int, so that one value becomes the largest int;
// 30 simply becomes -30.
int negated(int num) {
  return num == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -num;
}

// References into the caller's record let readSide serve both sides. The braces in ParseBattle
// fill them by position, and two swapped ints would still compile.
struct SideFields {
  std::string& name;
  int& power;
  int& armiesTotal;
  int& armiesLoss;
  int& armiesAlive;
  int& defenseLoss;
};

void readSide(const Value& doc, const char* infoKey, const char* lossKey, SideFields side) {
  if (const Value* info = objectMember(doc, infoKey)) {
    readText(*info, "name", side.name);
    readInt(*info, "power", side.power);
  }
  if (const Value* losses = objectMember(doc, lossKey)) {
    readInt(*losses, "armies_total", side.armiesTotal);
    readInt(*losses, "armies_loss", side.armiesLoss);
    readInt(*losses, "armies_alive", side.armiesAlive);
    readInt(*losses, "defense_loss", side.defenseLoss);
  }
}

// One side's unit lines; elements that are not objects carry nothing.
void readCounts(const Value& lines, std::vector<SHurtCountData>& out) {
  int64_t sum = 0;
  int largest = 0;
  for (rapidjson::SizeType i = 0; i < lines.Size(); ++i) {
    const Value& line = lines[i];
    if (!line.IsObject()) continue;
    SHurtCountData count;
    readInt(line, "tid", count.tid);
    readInt(line, "camp", count.camp);
    readInt(line, "num", count.num);
    readInt(line, "atk_type", count.atkType);
    readInt(line, "dmg", count.dmg);
    readInt(line, "hp", count.hp);
    readInt(line, "tot_hp", count.totHp);
    sum += count.dmg;
    largest = std::max(largest, count.dmg);
    out.push_back(count);
  }
  // Held to the int range: many large lines would overflow it.
  const int total = static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  // The totals are known only after the last line, hence the second pass. With damages 120, 300
  // and 80, all three records get dmgSum 500 and dmgMax 300. The pass covers everything in out, so
  // out must come in empty.
  for (SHurtCountData& count : out) {
    count.dmgSum = total;
    count.dmgMax = largest;
  }
}

// False when "reward_res" is there but no array: the report reads no further.
bool readRewards(const Value& doc, SMailBattleData& out) {
  const Value* reward = objectMember(doc, "reward");
  if (!reward) return true;
  if (const Value* loss = objectMember(*reward, "loss_honor")) {
    SBattleRewardResData lost = readReward(*loss);
    // A loss of 30 is listed as -30, and a loss of 0 adds no row; the gain below is listed even
    // when it is 0.
    if (lost.num != 0) {
      lost.num = negated(lost.num);
      out.allRewards.push_back(lost);
    }
  }
  if (const Value* honor = objectMember(*reward, "reward_honor")) {
    const SBattleRewardResData gained = readReward(*honor);
    out.honorRewards.push_back(gained);
    out.allRewards.push_back(gained);
  }
  // Looked up with member rather than arrayMember, to tell a missing key from one of the wrong
  // kind. A JSON null counts as present and returns false.
  const Value* resources = member(*reward, "reward_res");
  if (!resources) return true;
  if (!resources->IsArray()) return false;
  for (rapidjson::SizeType i = 0; i < resources->Size(); ++i)
    if ((*resources)[i].IsObject()) out.allRewards.push_back(readReward((*resources)[i]));
  return true;
}

}  // namespace

MailModel::MailModel() {
  // Indexing alone creates the empty list, so getMailLists shows four types before any mail
  // arrives.
  for (int type : {kMailType1, kMailType2, kMailType4, kMailType8}) m_lists[type];
}

void MailModel::saveMailList(short type, int, const std::vector<MailListInfoData>& mails) {
  // One list per tab of the mail window: other types would only pile up.
  if (type != kMailType1 && type != kMailType2 && type != kMailType4 && type != kMailType8) {
    plat::log("[MailModel] mail list of unknown type %d dropped", type);
    return;
  }
  m_lists[type] = mails;
}

void MailModel::clearMails(EMailType type) {
  // Looked up without indexing, so no entry is made. A known type keeps its key with an empty
  // list, and opened mails stay cached.
  auto found = m_lists.find(type);
  if (found != m_lists.end()) found->second.clear();
}

void MailModel::getUUIDList(EMailType type, std::vector<std::string>& out) {
  for (const MailListInfoData& line : m_lists[type]) out.push_back(line.uuid);
}

int MailModel::getMailType(const std::string& uuid) const {
  for (const auto& [type, lines] : m_lists)
    for (const MailListInfoData& line : lines)
      if (line.uuid == uuid) return type;
  return 0;
}

MailListInfoData* MailModel::findListLine(const std::string& uuid) {
  for (auto& entry : m_lists)
    for (MailListInfoData& line : entry.second)
      if (line.uuid == uuid) return &line;
  return nullptr;
}

MailListInfoData* MailModel::getMailListData(const std::string& uuid) { return findListLine(uuid); }

void MailModel::saveReadMail(const MailInfoData& mail) {
  m_readMails.insert_or_assign(mail.uuid, mail);
  if (MailListInfoData* line = findListLine(mail.uuid)) line->status = MailListInfoData::kStatusRead;
}

MailInfoData* MailModel::getMailData(const std::string& uuid) {
  auto found = m_readMails.find(uuid);
  return found == m_readMails.end() ? nullptr : &found->second;
}

void MailModel::setIsAttachmentValid(const std::string& uuid, bool valid) {
  // A mail never opened has no cached copy, yet its list line still loses the mark.
  if (MailInfoData* mail = getMailData(uuid)) mail->attachmentValid = valid;
  if (MailListInfoData* line = findListLine(uuid)) line->attachmentMark = false;
}

void MailModel::deleteMail(const std::string& uuid) {
  m_readMails.erase(uuid);
  for (auto& entry : m_lists) {
    std::vector<MailListInfoData>& lines = entry.second;
    auto found = std::find_if(lines.begin(), lines.end(),
                              [&uuid](const MailListInfoData& line) { return line.uuid == uuid; });
    if (found != lines.end()) {
      lines.erase(found);
      // The search ends here: a line with the same uuid under a later type would stay.
      return;
    }
  }
}

void MailModel::reqAddressList() {
  if (m_addressRequested) return;
  // Stays set until reset, so later calls send nothing.
  m_addressRequested = true;
  ChatCGMessage::CG_BLACK_LIST();
  ChatCGMessage::CG_ADDRESSBOOK_LIST();
}

void MailModel::ParseBattle(const std::string& json, SMailBattleData& out) {
  // Emptied before the parse, so a text that fails to parse leaves no rows from an earlier report.
  out.honorRewards.clear();
  out.allRewards.clear();
  out.atkCounts.clear();
  out.dfdCounts.clear();

  rapidjson::Document doc;
  if (!plat::parseJsonObject(doc, json, "MailModel", "battle mail")) return;

  // The plain values first, so a report whose rewards stop the reading
  // still shows both sides.
  readInt(doc, "result", out.result);
  readSide(doc, "atk_info", "atk_loss",
           {out.atkName, out.atkPower, out.atkArmiesTotal, out.atkArmiesLoss, out.atkArmiesAlive,
            out.atkDefenseLoss});
  readSide(doc, "dfd_info", "dfd_loss",
           {out.dfdName, out.dfdPower, out.dfdArmiesTotal, out.dfdArmiesLoss, out.dfdArmiesAlive,
            out.dfdDefenseLoss});

  // Rewards read before the stop stay in out; only the unit lines are skipped.
  if (!readRewards(doc, out)) return;
  const Value* detail = objectMember(doc, "detail");
  if (!detail) return;
  const Value* attackers = arrayMember(*detail, "atk_count");
  if (!attackers) return;
  readCounts(*attackers, out.atkCounts);
  // The defenders' key begins with "def" here, unlike the "dfd" keys above.
  if (const Value* defenders = arrayMember(*detail, "def_count")) readCounts(*defenders, out.dfdCounts);
}

void MailModel::reset() {
  m_addressRequested = false;
  // Drops the constructor's four empty lists too; saveMailList and getUUIDList create a type's
  // entry again when needed.
  m_lists.clear();
  m_readMails.clear();
}

}  // namespace zarn
