// The hub of the game data: reads the battle's editor files, creates every
// feature model, loads every configuration table, and clears the per-player
// models when the connection drops. init() runs on the preloader's worker
// thread, so nothing here touches an engine object.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace zarn {

class ActivityModel;
class BuildingModel;
class CLoginModel;
class ChargeModel;
class ChatModel;
class CommonModel;
class ExpeditionModel;
class GameFuncModel;
class GuideModel;
class GuildModel;
class ItemModel;
class MailModel;
class MissionModel;
class PetModel;
class PlayerModel;
class QuestModel;
class RankModel;
class ServerListModel;
class SettingModel;
class ShopModel;
class SoldierModel;
class TechModel;
class UpCheckModel;
class VipModel;
class WeaponModel;
class WorldModel;

// Picture anchors and tie points of one weapon ("armyFightEdit.xml").
struct SWeaponEditData {
  int id = 0;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  float tiePointX = 0;
  float tiePointY = 0;
  float tiePointX2 = 0;
  float tiePointY2 = 0;
  float tiePointX3 = 0;
  float tiePointY3 = 0;
  float trackPointX = 0;
  float trackPointY = 0;
  float trackDis = 50.0f;
  float shadowWidth = 0;
  float shadowHeight = 0;
  std::string file;
  std::string shadow = "1";
};

// Animation data of one effect ("effectEdit.xml").
struct SEffectEditData {
  std::string id = "0";
  int frames = 0;
  float delay = 1.0f;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  std::string prefix;
  std::string file;
};

// One effect placed in a battle scene ("sceneEffectEdit.xml").
struct SSceneEffectEditData {
  int id = 0;
  std::string effectId;
  float posx = 0;
  float posy = 0;
};

class DataManager : public Singleton<DataManager> {
public:
  static constexpr const char* kWeaponEditFile = "armyFightEdit.xml";
  static constexpr const char* kEffectEditFile = "effectEdit.xml";
  static constexpr const char* kSceneEffectEditFile = "sceneEffectEdit.xml";
  // Far above any real file; keeps a runaway file from filling memory.
  static constexpr int kMaxEditElements = 100000;

  DataManager();
  ~DataManager() override;

  // Editor files (the shipped ones first put into the writable folder),
  // then the models, then the configuration tables.
  void init();
  // Clears the models that hold the player's state.
  void reset();

  void initTemplates();
  void destroyTemplates();

  // Unknown ids log; a weapon then falls back to the record of id 0.
  SWeaponEditData* getWeaponEditData(int id);
  SEffectEditData* getEffectEditData(int id);
  SEffectEditData* getEffectEditData(std::string const& id);
  // Null when the scene has no placements.
  const std::vector<SSceneEffectEditData>* getSceneEffectDatas(std::string const& sceneId);

  // A copy in the writable folder shadows the packaged file; a missing
  // weapon or effect file is created there, empty but for its comment.
  void initWeaponEditData();
  void initEffectEditData();
  void initSceneEffectEditData();

  // The editor scenes' save, always into the writable folder. False (and
  // nothing kept) when there is no file to update or it cannot be read;
  // false after keeping the record when the write fails. A weapon save
  // leaves the stored shadow size as it is.
  bool saveWeaponEditData(SWeaponEditData const& data);
  bool saveEffectEditData(SEffectEditData const& data);

  // Where the files live, relative to the resource root and the writable folder.
  const std::string& weaponEditPath() const { return m_weaponEditPath; }
  const std::string& effectEditPath() const { return m_effectEditPath; }
  const std::string& sceneEffectEditPath() const { return m_sceneEffectEditPath; }

  // Each model joins these two in the order their definitions give. Public
  // for the parser fuzzer, which wants the models without the tables.
  void createModels();
  void deleteModels();

private:
  template <typename Model>
  static void resetModel(Model* model) {
    if (model) model->reset();
  }

  WeaponModel* m_pWeaponModel = nullptr;
  PlayerModel* m_pPlayerModel = nullptr;
  MissionModel* m_pMissionModel = nullptr;
  BuildingModel* m_pBuildingModel = nullptr;
  SoldierModel* m_pSoldierModel = nullptr;
  PetModel* m_pPetModel = nullptr;
  ItemModel* m_pItemModel = nullptr;
  TechModel* m_pTechModel = nullptr;
  GuildModel* m_pGuildModel = nullptr;
  WorldModel* m_pWorldModel = nullptr;
  QuestModel* m_pQuestModel = nullptr;
  CommonModel* m_pCommonModel = nullptr;
  ChatModel* m_pChatModel = nullptr;
  ShopModel* m_pShopModel = nullptr;
  VipModel* m_pVipModel = nullptr;
  CLoginModel* m_pCLoginModel = nullptr;
  ActivityModel* m_pActivityModel = nullptr;
  MailModel* m_pMailModel = nullptr;
  ChargeModel* m_pChargeModel = nullptr;
  RankModel* m_pRankModel = nullptr;
  ExpeditionModel* m_pExpeditionModel = nullptr;
  GuideModel* m_pGuideModel = nullptr;
  SettingModel* m_pSettingModel = nullptr;
  ServerListModel* m_pServerListModel = nullptr;
  GameFuncModel* m_pGameFuncModel = nullptr;
  UpCheckModel* m_pUpCheckModel = nullptr;

  std::string m_weaponEditPath;
  std::string m_effectEditPath;
  std::string m_sceneEffectEditPath;

  std::map<int, SWeaponEditData> m_weaponEditDatas;
  std::map<std::string, SEffectEditData> m_effectEditDatas;
  std::map<std::string, std::vector<SSceneEffectEditData>> m_sceneEffectDatas;
};

}  // namespace zarn
