/*
 * Sorts the rows of the player's faction table into one id list per trigger, finds the waiting
 * chain that fits a trigger, and turns the finished steps and two flags into JSON and back. The
 * lists hold ids, not rows, so a lookup goes back to the table of the faction the player has at
 * that moment. initDatas fills the lists without looking at finished steps and loadData then
 * prunes them, so loadData has to come second; the other order brings finished chains back.
 * Finding a chain does not take it off its list; the remove methods do that.
 */
#include "data/GuideModel.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <unordered_set>

#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// Without a player model this gives 0, which matches no case in the faction switches below:
// lookups then return null and table walks visit nothing.
int playerFaction() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().allianceId : 0;
}

template <typename Table>
const GuideConfigRow* rowOf(int id) {
  const auto* table = Table::Instance();
  return table ? table->get(id) : nullptr;
}

// Calls fn on every row of the faction's table in ascending id; a faction
// without a table has no rows.
template <typename Fn>
void forEachFactionRow(int faction, Fn fn) {
  // The three tables are separate types, so the generic lambda is instantiated once for each; fn
  // sees just the column layout they share.
  auto walk = [&fn](const auto* table) {
    if (!table) return;
    for (const auto& entry : table->getAll()) fn(static_cast<const GuideConfigRow&>(entry.second));
  };
  switch (faction) {
    case 1:
      walk(GuideConfigTemplateTM::Instance());
      break;
    case 2:
      walk(GuideConfigTemplateZX::Instance());
      break;
    case 4:
      walk(GuideConfigTemplateSL::Instance());
      break;
    default:
      break;
  }
}

// present tells a missing headquarters from one at level 0, since both return 0. The help lists
// stay empty in the first case, while level 0 would still admit rows that require level 0.
int headquartersLevel(bool& present) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* hq = buildings ? buildings->getBuildingData(BuildingModel::kHeadquarters) : nullptr;
  present = hq != nullptr;
  return hq ? hq->level : 0;
}

// The ids 3 and 5 with ffs true and tfgf false give {"ids":[3,5],"ffs":true,"tfgf":false}.
// loadData looks the members up by these same key names, so a key changed here must change there
// too.
std::string progressText(const std::vector<int32_t>& ids, bool ffs, bool tfgf) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("ids");
  writer.StartArray();
  for (int32_t id : ids) writer.Int(id);
  writer.EndArray();
  writer.Key("ffs");
  writer.Bool(ffs);
  writer.Key("tfgf");
  writer.Bool(tfgf);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The ids without repeats, first occurrences in order.
std::vector<int32_t> withoutRepeats(const std::vector<int32_t>& ids) {
  std::vector<int32_t> unique;
  std::unordered_set<int32_t> seen;
  // insert reports true only for an id not yet in the set, so {4, 7, 4} gives {4, 7}. The vector
  // carries the order, which the hash set does not keep.
  for (int32_t id : ids)
    if (seen.insert(id).second) unique.push_back(id);
  return unique;
}

// getPendingGuideIds returns a reference, so its empty answer must be an object that outlives the
// call.
const std::vector<int> kNoGuides;

}  // namespace

// The faction is read anew on each call. After a faction change, ids collected earlier would be
// looked up in the new faction's table until initDatas runs again.
const GuideConfigRow* GuideModel::getGuideConfig(int id) {
  switch (playerFaction()) {
    case 1:
      return rowOf<GuideConfigTemplateTM>(id);
    case 2:
      return rowOf<GuideConfigTemplateZX>(id);
    case 4:
      return rowOf<GuideConfigTemplateSL>(id);
    default:
      return nullptr;
  }
}

// Types 1 and 5 have no list and give null. The callers that dereference the result unchecked pass
// only the five types listed here; a new pending type needs a case here and an entry in the type
// loops of initDatas, loadData and reset.
std::vector<int>* GuideModel::pendingList(int type) {
  switch (type) {
    case kTypeBuildingLevel:
      return &type2Guides;
    case kTypeEnemyBeaten:
      return &type3Guides;
    case kTypeStarTotal:
      return &type4Guides;
    case kTypePetAvailable:
      return &type6Guides;
    case kTypeSoldierAvailable:
      return &type7Guides;
    default:
      return nullptr;
  }
}

const std::vector<int>* GuideModel::pendingList(int type) const {
  // The cast only reuses the switch above: that overload takes addresses and changes nothing, and
  // the return type puts const back.
  return const_cast<GuideModel*>(this)->pendingList(type);
}

// This is the live list, not a copy. Removing a chain or calling initDatas while iterating over it
// invalidates the iterators.
const std::vector<int>& GuideModel::getPendingGuideIds(int type) const {
  const std::vector<int>* list = pendingList(type);
  return list ? *list : kNoGuides;
}

// Clearing first keeps a repeated call from listing a chain twice. The walk goes by ascending id,
// so the lists are ascending and the first match in a list is the lowest id.
void GuideModel::initDatas() {
  for (int type :
       {kTypeBuildingLevel, kTypeEnemyBeaten, kTypeStarTotal, kTypePetAvailable, kTypeSoldierAvailable})
    pendingList(type)->clear();
  // type5GuideId and showPassBtnId stay: a table without a closing step
  // keeps what an earlier one set.
  forEachFactionRow(playerFaction(), [this](const GuideConfigRow& row) {
    switch (row.guildType) {
      case kTypeBuildingLevel:
        // getType2Guide compares both parameters, so a row with either one at 0 is not listed.
        if (row.paramA != 0 && row.paramB != 0) type2Guides.push_back(row.id);
        break;
      case kTypeEnemyBeaten:
      case kTypeStarTotal:
      case kTypePetAvailable:
      case kTypeSoldierAvailable:
        if (row.paramA != 0) pendingList(row.guildType)->push_back(row.id);
        break;
      case kTypeSkipTarget:
        if (row.paramA != 0) {
          // The last qualifying row wins: if steps 10 and 20 both qualify, 20 and its paramA
          // remain.
          type5GuideId = row.id;
          showPassBtnId = row.paramA;
          plat::log("[GuideModel::initDatas]type5GuideId = %d ,showPassBtnId = %d", type5GuideId,
                    showPassBtnId);
        }
        break;
      default:
        break;
    }
  });
}

bool GuideModel::isGuideFinished(int id) const {
  return std::find(finishedGuideIds.begin(), finishedGuideIds.end(), id) != finishedGuideIds.end();
}

// An id without a row in the current table is skipped rather than ending the search. The same row
// comes back on every call until it is removed from its list.
template <typename Test>
const GuideConfigRow* GuideModel::firstPending(int type, Test test) const {
  for (int id : getPendingGuideIds(type)) {
    const GuideConfigRow* row = getGuideConfig(id);
    if (row && test(*row)) return row;
  }
  return nullptr;
}

// Both values must match exactly: a chain set for level 2 is not returned for level 3.
const GuideConfigRow* GuideModel::getType2Guide(int buildingId, int level) const {
  return firstPending(kTypeBuildingLevel, [&](const GuideConfigRow& row) {
    return row.paramA == buildingId && row.paramB == level;
  });
}

const GuideConfigRow* GuideModel::getType3Guide(int value) const {
  return firstPending(kTypeEnemyBeaten, [&](const GuideConfigRow& row) { return row.paramA == value; });
}

// With step 5 at 10 stars and step 6 at 20, a total of 25 returns step 5, the earlier in the list
// and not the higher threshold. Once 5 is removed, the same total returns 6.
const GuideConfigRow* GuideModel::getType4Guide(int /*ignored*/, int total) const {
  return firstPending(kTypeStarTotal, [&](const GuideConfigRow& row) { return row.paramA <= total; });
}

const GuideConfigRow* GuideModel::getType6Guide(int value) const {
  return firstPending(kTypePetAvailable, [&](const GuideConfigRow& row) { return row.paramA == value; });
}

const GuideConfigRow* GuideModel::getType7Guide(int value) const {
  return firstPending(kTypeSoldierAvailable, [&](const GuideConfigRow& row) { return row.paramA == value; });
}

// The type must have a list, as the pointer is not checked; an id that is not listed changes
// nothing. finishedGuideIds is left alone, so a later initDatas lists the chain again.
void GuideModel::removePending(int type, int id) {
  std::vector<int>* list = pendingList(type);
  auto it = std::find(list->begin(), list->end(), id);
  if (it != list->end()) list->erase(it);
}

void GuideModel::removeType2Guide(int id) { removePending(kTypeBuildingLevel, id); }
void GuideModel::removeType3Guide(int id) { removePending(kTypeEnemyBeaten, id); }
void GuideModel::removeType4Guide(int id) { removePending(kTypeStarTotal, id); }
void GuideModel::removeType6Guide(int id) { removePending(kTypePetAvailable, id); }
void GuideModel::removeType7Guide(int id) { removePending(kTypeSoldierAvailable, id); }

void GuideModel::setIsType1GuideFinished(bool value) {
  // Stored before the event goes out, so that a listener reading the flag during the dispatch
  // finds the new value.
  isType1GuideFinished = value;
  if (value) ResponderManager::dispatch<kEventType1GuideFinished>();
}

std::string GuideModel::getSaveText() const {
  return progressText(finishedGuideIds, isFirstFailedTipShow, isType1GuideFinished);
}

void GuideModel::saveData() {
  std::string text = getSaveText();
  // The limit is inclusive: 65535 bytes are sent as they are. Dropping repeats affects only the
  // text sent; finishedGuideIds itself keeps them.
  if (text.size() > kMaxProgressLength) {
    // Steps finished again only repeat ids; without them it may fit.
    text = progressText(withoutRepeats(finishedGuideIds), isFirstFailedTipShow, isType1GuideFinished);
    if (text.size() > kMaxProgressLength) {
      plat::log("[GuideModel] progress of %zu bytes does not fit a request; not saved", text.size());
      return;
    }
  }
  HumanCGMessage::CG_SAVE_NEWBIE_GUIDE_DATA(text);
}

void GuideModel::loadData(const std::string& text) {
  finishedGuideIds.clear();
  // No finished steps means nothing to prune, so the pending lists stay as they are, and so do
  // both flags.
  if (text.empty()) return;

  rapidjson::Document doc;
  if (text.size() > kMaxProgressLength) {
    plat::log("[GuideModel] stored progress of %zu bytes is too long; read as empty", text.size());
  } else {
    plat::parseJsonObject(doc, text, "GuideModel", "stored progress");
  }
  // A text that was too long leaves doc at its default null value, so this block is skipped: the
  // finished list stays empty and the flags keep their values.
  if (doc.IsObject()) {
    auto ids = doc.FindMember("ids");
    if (ids != doc.MemberEnd() && ids->value.IsArray()) {
      for (const rapidjson::Value& id : ids->value.GetArray())
        if (id.IsInt()) finishedGuideIds.push_back(id.GetInt());
    }
    auto ffs = doc.FindMember("ffs");
    if (ffs != doc.MemberEnd() && ffs->value.IsBool()) isFirstFailedTipShow = ffs->value.GetBool();
    auto tfgf = doc.FindMember("tfgf");
    // Going through the setter makes a stored true raise the finished event during the load. At
    // that point finishedGuideIds is filled but the pending lists are not yet pruned.
    if (tfgf != doc.MemberEnd() && tfgf->value.IsBool()) setIsType1GuideFinished(tfgf->value.GetBool());
  }
  plat::log("GuideModel::isFirstFailedTipShow = %d", isFirstFailedTipShow);
  plat::log("GuideModel::isType1GuideFinished = %d", isType1GuideFinished);

  // A set spares a scan of the whole finished list for each pending id.
  const std::unordered_set<int32_t> finished(finishedGuideIds.begin(), finishedGuideIds.end());
  for (int type :
       {kTypeBuildingLevel, kTypeEnemyBeaten, kTypeStarTotal, kTypePetAvailable, kTypeSoldierAvailable}) {
    std::vector<int>& list = *pendingList(type);
    // remove_if keeps the order of what stays, so the list remains ascending: {4, 7, 9} with 7
    // finished becomes {4, 9}.
    list.erase(std::remove_if(list.begin(), list.end(), [&](int id) { return finished.count(id) != 0; }),
               list.end());
  }
}

void GuideModel::getHelpLv1FuncTemplates(std::vector<HelpLv1FuncTemplate>& out) const {
  out.clear();
  bool present = false;
  const int level = headquartersLevel(present);
  const auto* table = HelpLv1FuncTemplate::Instance();
  // out was cleared above, so leaving here hands back an empty list and not the caller's old rows.
  if (!present || !table) return;
  for (const auto& [id, row] : table->getAll())
    if (row.requiredLevel <= level) out.push_back(row);
}

void GuideModel::getHelpLv2FuncTemplates(int type, std::vector<HelpLv2FuncTemplate>& out) const {
  out.clear();
  bool present = false;
  const int level = headquartersLevel(present);
  const auto* table = HelpLv2FuncTemplate::Instance();
  if (!present || !table) return;
  for (const auto& [id, row] : table->getAll())
    if (row.type == type && row.requiredLevel <= level) out.push_back(row);
  // Stable: rows of one location keep their id order.
  std::stable_sort(out.begin(), out.end(), &GuideModel::sortFunc);
}

// Must stay a strict less-than, as std::stable_sort requires: with <=, two rows of one location
// would each come before the other.
bool GuideModel::sortFunc(const HelpLv2FuncTemplate& a, const HelpLv2FuncTemplate& b) {
  return a.location < b.location;
}

// The pending lists stay empty until initDatas runs again. type5GuideId and showPassBtnId must be
// zeroed here because initDatas can leave them untouched. curGuideConfig is only dropped, since
// the row belongs to its table.
void GuideModel::reset() {
  curGuideConfig = nullptr;
  for (int type :
       {kTypeBuildingLevel, kTypeEnemyBeaten, kTypeStarTotal, kTypePetAvailable, kTypeSoldierAvailable})
    pendingList(type)->clear();
  type5GuideId = 0;
  showPassBtnId = 0;
  isGuideStarted = false;
  isFirstFailedTipShow = false;
  isType1GuideFinished = false;
  finishedGuideIds.clear();
}

}  // namespace zarn
