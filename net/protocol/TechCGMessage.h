// Requests of the technology family: the list and an upgrade.
#pragma once

namespace zarn {

class TechCGMessage {
public:
  // 2451: the research institute's technology tab opens.
  static void CG_TECH_LIST();
  // 2454: the detail window's upgrade button, after TechModel::preCheck.
  static void CG_TECH_UPGRADE(int techType);
};

}  // namespace zarn
