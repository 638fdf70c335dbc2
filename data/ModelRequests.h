// Requests that models send on their own. The server protocol connects each
// to its request builder; while one is not connected the request is logged
// and dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/SoldierRecords.h"

namespace zarn {

class ModelRequests {
public:
  // CdCGMessage::CG_ADD_CD: opens a further slot of a time queue.
  using AddCd = std::function<void(int16_t queueType, int16_t slotIndex)>;
  // HumanCGMessage::CG_SAVE_NEWBIE_GUIDE_DATA: stores the tutorial progress.
  using SaveNewbieGuideData = std::function<void(const std::string& progress)>;

  static void setAddCd(AddCd send) { s_addCd = std::move(send); }
  static void setSaveNewbieGuideData(SaveNewbieGuideData send) { s_saveNewbieGuideData = std::move(send); }

  static void addCd(int16_t queueType, int16_t slotIndex);
  static void saveNewbieGuideData(const std::string& progress);

  // SoldierCGMessage::CG_SOLDIER_SAVE_ARRAYS: a formation's army slots.
  using SoldierSaveArrays = std::function<void(int index, const std::vector<ArraySoldierEasyInfoData>& slots)>;
  static void setSoldierSaveArrays(SoldierSaveArrays send) { s_soldierSaveArrays = std::move(send); }
  static void soldierSaveArrays(int index, const std::vector<ArraySoldierEasyInfoData>& slots);

private:
  static inline AddCd s_addCd;
  static inline SaveNewbieGuideData s_saveNewbieGuideData;
  static inline SoldierSaveArrays s_soldierSaveArrays;
};

}  // namespace zarn
