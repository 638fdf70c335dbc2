// Which features are open: the client's gates of GameFuncTemplate (mostly a
// building at a level) and the server's on/off switches. Also readies the
// announcements of newly opened functions: rows of GameFuncOpenTemplate the
// player has not reached yet, by building type and level, queued for the
// function-open popup when the building gets there.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "data/BaseData.h"

namespace zarn {

struct GameFuncTemplate;
struct GameFuncOpenTemplate;

// Client features that windows test (GameFuncTemplate's funcId).
enum GameFuncId : int {
  kFuncJump15 = 101,
  kFuncHardMission = 103,
  kFuncExpedition = 104,
  kFuncWorldAttack = 106,
  kFuncWorldCapture = 107,
  kFuncAccessoryUpgrade = 114,
  kFuncJump13 = 116,
  kFuncPetUpgrade = 117,
  kFuncJump21 = 119,
  kFuncJump17 = 120,
  kFuncCreateGuild = 138,
  kFuncFindGuild = 139,
  kFuncShopMall = 163,
  kFuncQuestTab2 = 173,
  kFuncWorldMap = 180,
  kFuncHeadquartersTab = 184,
  kFuncSoldierUpgrade = 185,
  kFuncAccessorySkillUpgrade = 187,
  kFuncExpeditionShop = 188,
  kFuncPetGacha = 189,
  kFuncResourceLevy = 191,
};

// Server switches the client reads.
enum ServerGameFuncId : int {
  kServerFuncAccessoryDiscount = 1006,
  kServerFuncHud1008 = 1008,
  kServerFuncHud1010 = 1010,
};

class GameFuncModel : public Singleton<GameFuncModel> {
public:
  // GameFuncTemplate's condition that gates by a building's level.
  static constexpr int kConditionBuildingLevel = 2;

  GameFuncModel() = default;
  ~GameFuncModel() override = default;

  // The switch list after login; the first of a repeated id wins.
  void saveServerFuncIds(const std::vector<KeyValuePairIntBoolData>& switches);
  // False for an id the server did not send.
  bool isServerFuncOpened(int id) const;

  // The first row (in id order) of that funcId, or null.
  static const GameFuncTemplate* getFuncById(int funcId);
  // Open unless a building-level gate is not met; with showTip the reason
  // is shown ("game_func_open_building_level_tip"). Sends nothing.
  bool isFuncOpened(int funcId, bool showTip) const;
  // Writes the two flags into the funcId's row; none: nothing.
  static void updateGameFunc(int funcId, bool opened, bool reset);

  // Rebuilds the pending announcements from the player's buildings.
  void initFuncOpenData();
  // A building reached a level: the queue is emptied, and with queue it
  // takes that level's pending rows, which are then no longer pending.
  void updateCurFuncOpenData(int buildingType, int level, bool queue);
  // The first queued row, taken off the queue; null when it is empty.
  const GameFuncOpenTemplate* popCurOpenData();
  // Whether a queued row's param3 is id.
  bool isCurDataContainsId(const std::string& id) const;

  // Pending row ids of one building level, in table order; null when none.
  const std::vector<int>* getPendingIds(int buildingType, int level) const;
  std::size_t queuedCount() const { return m_queue.size(); }

private:
  std::unordered_map<int, bool> m_serverFuncs;
  // Row ids, not row pointers: the rows are looked up when used.
  std::unordered_map<int, std::unordered_map<int, std::vector<int>>> m_pending;
  std::deque<int> m_queue;
};

}  // namespace zarn
