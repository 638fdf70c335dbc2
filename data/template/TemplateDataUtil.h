// Look-ups that join configuration tables or search one by something other
// than its id. No state; every missing row or table gives the neutral result
// and logs nothing.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace zarn {

// The item table lives with the economy tables; only its rows' "relatedId"
// is read here.
struct ItemTemplate;

// One effect triple of a skill-effect row.
struct SSkillEffectData {
  int effectType = 0;
  int attackEffect = 0;
  int hurtEffect = 0;
};

class TemplateDataUtil {
public:
  // Level the air-force open-level rows cannot give.
  static constexpr int kNoOpenLevel = 1000;

  // The first triple of the effect row whose kind equals kind; zeros when none.
  static SSkillEffectData getSkillEffectData(int effectRowId, int kind);
  // Sounds of the lowest-id row with this category and type; both outputs
  // keep what they held when there is none.
  static void getFireAndDieSounds(int category, int type, std::string& attackSound, std::string& dieSound);
  // Skill -> its effect row -> buff (or debuff) row -> icon; 0 when a link is missing.
  static void getBuffIconBySkillId(int skillId, int& icon);
  static void getDebuffIconBySkillId(int skillId, int& icon);
  // Lowest air-force base level opening at least count slots of the kind
  // (1 airborne, 2 aeroplane); kNoOpenLevel when none or another kind.
  static int getAirforceOpenNeedLevel(int kind, int count);
  // Base row of an airborne unit, else of an aeroplane; 0 when neither.
  static int getBaseIdOfAirforce(int id);

  // True when the item's "relatedId" is one of ids; false without the item.
  // A template only so this header need not include the item table; callers
  // use the default.
  template <typename Items = ItemTemplate>
  static bool getAirforceItemStatus(const std::vector<int>& ids, int itemId) {
    const auto* store = Items::Instance();
    const auto* item = store ? store->get(itemId) : nullptr;
    if (!item) return false;
    return std::find(ids.begin(), ids.end(), item->relatedId) != ids.end();
  }
};

}  // namespace zarn
