// What the human family's replies do: the player record, its property
// changes (the one place the player's numbers change between full records,
// told to every window through one change mask), other players' cards, the
// resource overview and the tutorial progress.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/PlayerRecords.h"

namespace zarn {

class HumanHandler {
public:
  // The mask bit of a number property; 0 for codes without one (and codes
  // the client does not know).
  static int propertyMaskBit(int code);

  // 701: stores the record, raises 701, hands the role to the SDK.
  static void GC_HUMAN_DETAIL_INFO(const HumanInfoData& human);
  // 707: kind 1 and a ready record only; each pair in order, then 110000
  // with the mask.
  static void GC_PROPERTY_CHANGED_NUMBER(short kind, long long objectId,
                                         const std::vector<KeyValuePairIntData>& pairs);
  // 708: kind 1 only; property 201 is the guild id in hexadecimal.
  static void GC_PROPERTY_CHANGED_STRING(short kind, long long objectId,
                                         const std::vector<KeyValuePairStringData>& pairs);
  // 712, read and dropped
  static void GC_GET_OPENED_FUNC_LIST(const std::vector<short>&);
  // 718: raises 718 with a QueryHumanInfoData*, valid during the dispatch only.
  static void GC_OTHER_ROLE_INFO(QueryHumanInfoData& card);
  // 720, read and dropped
  static void GC_COLLECT_SALARY(int, int);
  // 722: the stored tutorial progress; raises 722.
  static void GC_LOAD_NEWBIE_GUIDE_DATA(const std::string& progress);
  // 724, read and dropped
  static void GC_SAVE_NEWBIE_GUIDE_DATA();
  // 731: the resource overview; raises 731.
  static void GC_RESOURCE_OVERALL_INFO(const std::vector<ResourceOverallInfoData>& lines);
  // 732: a special tutorial the server triggers.
  static void GC_SPECIAL_GUIDE_TRIGGERED(int guideId);
};

}  // namespace zarn
