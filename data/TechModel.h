// The player's technologies, one record per technology type, and the
// research institute windows' questions: may a research start now, which
// configuration row describes a technology at a level, which image shows it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/TechRecords.h"

namespace plat {
class Node;
}

namespace zarn {

struct TechLevelTemplate;

class TechModel : public Singleton<TechModel> {
public:
  // The special help shown when honor is short for a research.
  static constexpr int kHonorSpGuide = 4;
  static constexpr int kHonor = 7;

  using TechMap = std::map<int32_t, TechInfoData>;

  TechModel() = default;
  ~TechModel() override = default;

  // The first record of a type wins.
  void saveTechDataInfos(const std::vector<TechInfoData>& techs);
  void updateTechData(const TechInfoData& tech);
  const TechMap& getTechDatas() const { return m_techs; }
  // Empties out, then copies every record in ascending type.
  void getTechDatasVector(std::vector<TechInfoData>& out) const;
  // The stored technology of that type or null (the name is the game's).
  const TechInfoData* getPetDataById(int type) const;
  // Lowest-id row of that type and level, or null.
  static const TechLevelTemplate* getTechLevelTemplate(int type, int level);

  // True when the research may start; tips and help only with showTip.
  bool preCheck(const TechInfoData& tech, bool showTip) const;

  static void getTechIconName(const std::string& image, std::string& out);
  static void getTechIconName(int image, std::string& out);
  static void setupTechIcon(const TechInfoData& tech, plat::Node* node);

  void reset() { m_techs.clear(); }

private:
  TechMap m_techs;
};

}  // namespace zarn
