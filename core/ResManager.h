// Where the data files lie and which belong together: directory prefixes,
// battle image names, the resource groups of "ResConfig.xml" and the textures
// that must be drawn without smoothing.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace plat {
class Texture2D;
}

namespace zarn {

// One resource of a group.
struct SResItem {
  // The only type the client loads: a frame list with its image beside it.
  static constexpr int kSpriteSheet = 1;

  std::string name;  // relative to the data root
  int type = 0;
};

using SResList = std::vector<SResItem>;

class ResManager : public Singleton<ResManager> {
public:
  // Indexes of the directory prefixes.
  enum PathIndex {
    kRoot = 0,
    kScript = 1,
    kFont = 2,
    kFight = 3,
    kArmy = 4,
    kEffect = 5,
    kParticle = 6,
    kSkill = 7,
  };
  static constexpr int kPathCount = 8;
  static constexpr const char* kConfigFile = "ResConfig.xml";

  ResManager() = default;
  ~ResManager() override = default;

  void init() {}

  // prefix[index] + name; the bare name before the manager exists or for an
  // index outside the table.
  static std::string ResPath(int index, std::string const& name);
  std::string getResPath(int index, std::string const& name) const;
  // The platform's full path of prefix + name (empty when the file is not
  // there); the bare name before the manager exists.
  static std::string ResFullPath(int index, std::string const& name);

  static std::string ArmyFightImage(int id);
  static std::string ArmyDefenseImage(int id);
  static std::string ArmySupportImage(int id);
  // Aircraft share the support picture's name.
  static std::string AirPlaneImage(int id);
  static std::string AirPlaneShadow(int id);

  // Reads the groups; a missing or broken file leaves every list empty. Runs
  // on the preloader's worker during the game-data step.
  void initConfig();

  // The group lists, copied under the lock so a worker may read them while
  // the main thread takes special textures out. Document order.
  SResList getEnterList() const;
  SResList getSpecialTextureList() const;
  SResList getBackList() const;
  SResList getMainCityList() const;  // names carry one %d for the faction
  SResList getMissionList() const;
  SResList getWorldList() const;
  SResList getFightList() const;
  // Empty for a type without a list.
  SResList getSceneList(int sceneType) const;
  SResList getModuleList(int moduleType) const;

  // The texture cache calls this for every texture it creates: the first
  // special-texture item whose name occurs in the texture's name switches it
  // to nearest sampling and leaves the list, so each is treated once.
  static void OnTextureCreate(std::string const& name, plat::Texture2D* texture);

  // Main thread (the sprite-frame cache is).
  bool loadRes(const SResItem* item);
  bool loadSpriteFrames(const SResItem* item);
  bool unloadRes(const SResItem* item);
  bool unloadSpriteFrames(const SResItem* item);
  void loadEnterRes();
  void loadModuleRes(int moduleType);
  // Keeps what both scenes list, unloads what only the old one lists, then
  // loads what only the new one lists; each name once.
  void loadSceneRes(int oldType, int newType);

  // Layout-file data by name; nothing in the client uses it yet.
  void saveCSBData(std::string const& name, std::string const& data);
  // Empty for an unknown name.
  std::string getCSBData(std::string const& name) const;

private:
  void markSpecialTexture(std::string const& name, plat::Texture2D* texture);
  SResList copyOf(SResList const& list) const;

  mutable std::mutex m_mutex;
  SResList m_enterList;
  SResList m_specialTextureList;
  SResList m_backList;
  SResList m_mainCityList;
  SResList m_missionList;
  SResList m_worldList;
  SResList m_fightList;
  std::map<int, SResList> m_sceneLists;
  std::map<int, SResList> m_moduleLists;
  std::map<std::string, std::string> m_csbData;
};

}  // namespace zarn
