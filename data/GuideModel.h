// How far the player has come through the tutorial: the finished steps, two
// flags, and the tutorial chains of the player's faction still waiting for
// their trigger. The server keeps the progress as one JSON text that this
// model writes and reads; the tutorial driver and overlay change the public
// fields directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/template/GuideTemplates.h"

namespace zarn {

// A step row of any of the three faction tables (they share one layout).
using GuideConfigRow = GuideConfigColumns;

class GuideModel : public Singleton<GuideModel> {
public:
  // The request carries the text as a 16-bit-length string: longer progress
  // can neither be sent nor come back, and is not parsed.
  static constexpr std::size_t kMaxProgressLength = 65535;

  // Step types (guildType) the model sorts into pending lists.
  enum GuideType {
    kTypeFirstLine = 1,
    kTypeBuildingLevel = 2,
    kTypeEnemyBeaten = 3,
    kTypeStarTotal = 4,
    kTypeSkipTarget = 5,
    kTypePetAvailable = 6,
    kTypeSoldierAvailable = 7,
  };

  GuideModel() = default;
  ~GuideModel() override = default;

  // The step of that id in the player's faction table; null for another
  // faction or an unknown id. The row lives as long as the table.
  static const GuideConfigRow* getGuideConfig(int id);

  // Refills the pending chains from the faction's table.
  void initDatas();
  bool isGuideFinished(int id) const;

  // The first pending chain of that trigger, or null.
  const GuideConfigRow* getType2Guide(int buildingId, int level) const;
  const GuideConfigRow* getType3Guide(int value) const;
  // The first whose star total is at most total; the first argument is
  // not looked at.
  const GuideConfigRow* getType4Guide(int ignored, int total) const;
  const GuideConfigRow* getType6Guide(int value) const;
  const GuideConfigRow* getType7Guide(int value) const;
  void removeType2Guide(int id);
  void removeType3Guide(int id);
  void removeType4Guide(int id);
  void removeType6Guide(int id);
  void removeType7Guide(int id);
  // Step ids of a pending list, ascending (type 2, 3, 4, 6 or 7; else empty).
  const std::vector<int>& getPendingGuideIds(int type) const;

  // Raises the finished event each time it is set true.
  void setIsType1GuideFinished(bool value);

  // The progress JSON: {"ids":[...],"ffs":bool,"tfgf":bool}, compact.
  std::string getSaveText() const;
  // Sends the progress to the server.
  void saveData();
  // Reads a stored progress text: the finished steps, the flags present,
  // then prunes the pending chains of finished steps. Members of the wrong
  // kind and ids that are not 32-bit integers are skipped.
  void loadData(const std::string& text);

  // The help menu's topics up to the headquarters' level.
  void getHelpLv1FuncTemplates(std::vector<HelpLv1FuncTemplate>& out) const;
  void getHelpLv2FuncTemplates(int type, std::vector<HelpLv2FuncTemplate>& out) const;
  static bool sortFunc(const HelpLv2FuncTemplate& a, const HelpLv2FuncTemplate& b);

  // Forgets all of the player's tutorial state, so that the next account
  // on this device starts from what the server holds for it alone.
  void reset();

  // Read and written by the tutorial driver and overlay.
  const GuideConfigRow* curGuideConfig = nullptr;
  int32_t type5GuideId = 0;
  int32_t showPassBtnId = 0;
  bool isGuideStarted = false;
  bool isFirstFailedTipShow = false;  // "ffs"
  bool isType1GuideFinished = false;  // "tfgf"
  std::vector<int32_t> finishedGuideIds;

private:
  std::vector<int>* pendingList(int type);
  const std::vector<int>* pendingList(int type) const;
  // The first row of a pending list that passes the test, or null.
  template <typename Test>
  const GuideConfigRow* firstPending(int type, Test test) const;
  void removePending(int type, int id);

  // Step ids, looked up in the faction table when read.
  std::vector<int> type2Guides;
  std::vector<int> type3Guides;
  std::vector<int> type4Guides;
  std::vector<int> type6Guides;
  std::vector<int> type7Guides;
};

}  // namespace zarn
