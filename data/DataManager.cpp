#include "data/DataManager.h"

#include <tinyxml2.h>

#include <cstddef>
#include <string>
#include <utility>

#include "core/ResManager.h"
#include "data/ActivityModel.h"
#include "data/BuildingModel.h"
#include "data/CLoginModel.h"
#include "data/ChargeModel.h"
#include "data/ChatModel.h"
#include "data/CommonModel.h"
#include "data/ExpeditionModel.h"
#include "data/GameFuncModel.h"
#include "data/GuideModel.h"
#include "data/GuildModel.h"
#include "data/ItemModel.h"
#include "data/MailModel.h"
#include "data/MissionModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/QuestModel.h"
#include "data/RankModel.h"
#include "data/SettingModel.h"
#include "data/ShopModel.h"
#include "data/SoldierModel.h"
#include "data/TechModel.h"
#include "data/UpCheckModel.h"
#include "data/VipModel.h"
#include "data/WeaponModel.h"
#include "data/WorldModel.h"
#include "data/template/TemplateLoadOrder.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "ui/framework/JumpUtil.h"
#include "ui/shell/ServerListModel.h"

namespace zarn {

namespace {

template <typename Model>
void dropModel(Model*& model) {
  delete model;
  model = nullptr;
}

constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"UTF-8\"";
constexpr const char* kWeaponRoot = "weaponlist";
constexpr const char* kWeaponComment = "Weapon anchor datas and tiepoint datas";
constexpr const char* kEffectRoot = "effectList";
constexpr const char* kEffectComment = "Effect datas(frames, delay, anchor)";

// The attributes of each record, described once for reading and writing.
template <typename Record>
struct FloatAttr {
  const char* name;
  float Record::*member;
};
template <typename Record>
struct TextAttr {
  const char* name;
  std::string Record::*member;
};

// What a weapon save copies; the shadow size stays as the file has it.
const FloatAttr<SWeaponEditData> kWeaponSavedFloats[] = {
    {"anchorX", &SWeaponEditData::anchorX},         {"anchorY", &SWeaponEditData::anchorY},
    {"tiePointX", &SWeaponEditData::tiePointX},     {"tiePointY", &SWeaponEditData::tiePointY},
    {"tiePointX2", &SWeaponEditData::tiePointX2},   {"tiePointY2", &SWeaponEditData::tiePointY2},
    {"tiePointX3", &SWeaponEditData::tiePointX3},   {"tiePointY3", &SWeaponEditData::tiePointY3},
    {"trackPointX", &SWeaponEditData::trackPointX}, {"trackPointY", &SWeaponEditData::trackPointY},
    {"trackDis", &SWeaponEditData::trackDis},
};
const FloatAttr<SWeaponEditData> kWeaponShadowSize[] = {
    {"shadowWidth", &SWeaponEditData::shadowWidth},
    {"shadowHeight", &SWeaponEditData::shadowHeight},
};
const TextAttr<SWeaponEditData> kWeaponTexts[] = {
    {"file", &SWeaponEditData::file},
    {"shadow", &SWeaponEditData::shadow},
};

const FloatAttr<SEffectEditData> kEffectFloats[] = {
    {"delay", &SEffectEditData::delay},
    {"anchorX", &SEffectEditData::anchorX},
    {"anchorY", &SEffectEditData::anchorY},
};
const TextAttr<SEffectEditData> kEffectTexts[] = {
    {"prefix", &SEffectEditData::prefix},
    {"file", &SEffectEditData::file},
};

// A missing (or unreadable) number reads 0, not the record's default.
template <typename Record, std::size_t N>
void readFloats(const tinyxml2::XMLElement* element, Record& record, const FloatAttr<Record> (&attrs)[N]) {
  for (const FloatAttr<Record>& attr : attrs) record.*attr.member = element->FloatAttribute(attr.name, 0.0f);
}
// A missing text keeps the record's default.
template <typename Record, std::size_t N>
void readTexts(const tinyxml2::XMLElement* element, Record& record, const TextAttr<Record> (&attrs)[N]) {
  for (const TextAttr<Record>& attr : attrs)
    if (const char* value = element->Attribute(attr.name)) record.*attr.member = value;
}
template <typename Record, std::size_t N>
void writeFloats(tinyxml2::XMLElement* element, const Record& record, const FloatAttr<Record> (&attrs)[N]) {
  for (const FloatAttr<Record>& attr : attrs) element->SetAttribute(attr.name, record.*attr.member);
}
template <typename Record, std::size_t N>
void writeTexts(tinyxml2::XMLElement* element, const Record& record, const TextAttr<Record> (&attrs)[N]) {
  for (const TextAttr<Record>& attr : attrs) element->SetAttribute(attr.name, (record.*attr.member).c_str());
}

SWeaponEditData readWeapon(const tinyxml2::XMLElement* element) {
  SWeaponEditData data;
  data.id = element->IntAttribute("id", 0);
  readFloats(element, data, kWeaponSavedFloats);
  readFloats(element, data, kWeaponShadowSize);
  readTexts(element, data, kWeaponTexts);
  return data;
}

// The id an effect element is stored under.
std::string effectIdOf(const tinyxml2::XMLElement* element) {
  const char* id = element->Attribute("id");
  return id ? id : SEffectEditData().id;
}

SEffectEditData readEffect(const tinyxml2::XMLElement* element) {
  SEffectEditData data;
  data.id = effectIdOf(element);
  data.frames = element->IntAttribute("frames", 0);
  readFloats(element, data, kEffectFloats);
  readTexts(element, data, kEffectTexts);
  return data;
}

void writeEffect(tinyxml2::XMLElement* element, const SEffectEditData& data) {
  element->SetAttribute("id", data.id.c_str());
  element->SetAttribute("frames", data.frames);
  writeFloats(element, data, kEffectFloats);
  writeTexts(element, data, kEffectTexts);
}

enum class FileState { Missing, Read, Unreadable };

// The writable folder's copy first (the editors save there), else the
// packaged file.
FileState readEditFile(const std::string& path, std::string& text) {
  plat::FileUtils* files = plat::FileUtils::getInstance();
  text.clear();
  if (files->getWritableContents(path, text)) return FileState::Read;
  text.clear();
  if (!files->isFileExist(path)) return FileState::Missing;
  if (files->getContents(path, text)) return FileState::Read;
  plat::log("[DataManager] cannot read %s", path.c_str());
  return FileState::Unreadable;
}

bool parseEditFile(tinyxml2::XMLDocument& doc, const std::string& path, const std::string& text) {
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    plat::log("[DataManager] cannot parse %s: %s", path.c_str(), doc.ErrorName());
    return false;
  }
  return true;
}

bool writeEditFile(tinyxml2::XMLDocument& doc, const std::string& path) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  if (!plat::FileUtils::getInstance()->writeStringToWritable(path, printer.CStr())) {
    plat::log("[DataManager] cannot write %s", path.c_str());
    return false;
  }
  return true;
}

// A first start: the declaration and the root holding its comment.
void createEditFile(const std::string& path, const char* rootName, const char* comment) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration(kDeclaration));
  tinyxml2::XMLElement* root = doc.NewElement(rootName);
  doc.InsertEndChild(root);
  root->InsertEndChild(doc.NewComment(comment));
  writeEditFile(doc, path);
}

// Calls fn for each child of that name, at most kMaxEditElements of them.
template <typename Element, typename Fn>
void forEachChild(Element* parent, const char* name, const std::string& path, Fn fn) {
  int count = 0;
  for (Element* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
    if (++count > DataManager::kMaxEditElements) {
      plat::log("[DataManager] %s holds too many %s elements; the rest is skipped", path.c_str(), name);
      return;
    }
    if (!fn(child)) return;
  }
}

// Reads the "dic" children of the first element, or creates the file.
template <typename Read>
void loadEditFile(const std::string& path, const char* rootName, const char* comment, Read read) {
  std::string text;
  const FileState state = readEditFile(path, text);
  if (state == FileState::Missing) {
    createEditFile(path, rootName, comment);
    return;
  }
  tinyxml2::XMLDocument doc;
  if (state != FileState::Read || !parseEditFile(doc, path, text)) return;
  const tinyxml2::XMLElement* root = doc.FirstChildElement();
  if (!root) return;
  forEachChild(root, "dic", path, [&](const tinyxml2::XMLElement* dic) {
    read(dic);
    return true;
  });
}

// The saved file as a document whose first element takes the record; false
// when there is none to update.
bool openForSave(tinyxml2::XMLDocument& doc, const std::string& path) {
  std::string text;
  if (readEditFile(path, text) != FileState::Read) return false;
  if (!parseEditFile(doc, path, text)) return false;
  if (!doc.FirstChildElement()) {
    plat::log("[DataManager] %s has no root element", path.c_str());
    return false;
  }
  return true;
}

// Whether an editor file parses and holds no record: what a first start
// without shipped look data leaves in the writable folder.
bool holdsNoRecord(const std::string& text) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.FirstChildElement();
  return root && !root->FirstChildElement("dic");
}

// The shipped look data go into the writable folder, so the editors' saves
// keep them beside their own records: on a first start, or over a copy with
// no record in it. A copy with records (or a broken one) is the user's.
void installEditFile(const std::string& path) {
  plat::FileUtils* files = plat::FileUtils::getInstance();
  std::string kept;
  const bool hasCopy = files->getWritableContents(path, kept);
  if (hasCopy && !holdsNoRecord(kept)) return;
  if (hasCopy) files->removeWritableFile(path);
  std::string shipped;
  const bool useful = files->isFileExist(path) && files->getContents(path, shipped) && !holdsNoRecord(shipped);
  if (useful) {
    files->writeStringToWritable(path, shipped);
  } else if (hasCopy) {
    files->writeStringToWritable(path, kept);
  }
}

}  // namespace

DataManager::DataManager()
    : m_weaponEditPath(ResManager::ResPath(ResManager::kArmy, kWeaponEditFile)),
      m_effectEditPath(ResManager::ResPath(ResManager::kEffect, kEffectEditFile)),
      m_sceneEffectEditPath(ResManager::ResPath(ResManager::kEffect, kSceneEffectEditFile)) {}

DataManager::~DataManager() {
  deleteModels();
  destroyTemplates();
}

void DataManager::init() {
  installEditFile(m_weaponEditPath);
  installEditFile(m_effectEditPath);
  initWeaponEditData();
  initEffectEditData();
  initSceneEffectEditData();
  createModels();
  initTemplates();
  JumpUtil::Init();
}

// Order of creation: WeaponModel, PlayerModel, MissionModel, BuildingModel,
// SoldierModel, PetModel, ItemModel, TechModel, GuildModel, WorldModel,
// QuestModel, CommonModel, ChatModel, ShopModel, VipModel, CLoginModel,
// ActivityModel, MailModel, ChargeModel, RankModel, ExpeditionModel,
// GuideModel, SettingModel, ServerListModel, GameFuncModel, UpCheckModel.
// Each model adds its line here (m_pXxxModel = new XxxModel();) as it is
// written, and its delete to deleteModels(); constructors touch no engine
// object, since this runs on the preloader's worker.
void DataManager::createModels() {
  m_pWeaponModel = new WeaponModel();
  m_pPlayerModel = new PlayerModel();
  m_pMissionModel = new MissionModel();
  m_pBuildingModel = new BuildingModel();
  m_pSoldierModel = new SoldierModel();
  m_pPetModel = new PetModel();
  m_pItemModel = new ItemModel();
  m_pTechModel = new TechModel();
  m_pGuildModel = new GuildModel();
  m_pWorldModel = new WorldModel();
  m_pQuestModel = new QuestModel();
  m_pCommonModel = new CommonModel();
  m_pChatModel = new ChatModel();
  m_pShopModel = new ShopModel();
  m_pVipModel = new VipModel();
  m_pCLoginModel = new CLoginModel();
  m_pActivityModel = new ActivityModel();
  m_pMailModel = new MailModel();
  m_pChargeModel = new ChargeModel();
  m_pRankModel = new RankModel();
  m_pExpeditionModel = new ExpeditionModel();
  m_pGuideModel = new GuideModel();
  m_pSettingModel = new SettingModel();
  m_pServerListModel = new ServerListModel();
  m_pGameFuncModel = new GameFuncModel();
  m_pUpCheckModel = new UpCheckModel();
}

void DataManager::deleteModels() {
  // Cleared as they go: the destructor runs this again.
  dropModel(m_pWeaponModel);
  dropModel(m_pPlayerModel);
  dropModel(m_pMissionModel);
  dropModel(m_pBuildingModel);
  dropModel(m_pSoldierModel);
  dropModel(m_pPetModel);
  dropModel(m_pItemModel);
  dropModel(m_pTechModel);
  dropModel(m_pGuildModel);
  dropModel(m_pWorldModel);
  dropModel(m_pQuestModel);
  dropModel(m_pCommonModel);
  dropModel(m_pChatModel);
  dropModel(m_pShopModel);
  dropModel(m_pVipModel);
  dropModel(m_pCLoginModel);
  dropModel(m_pActivityModel);
  dropModel(m_pMailModel);
  dropModel(m_pChargeModel);
  dropModel(m_pRankModel);
  dropModel(m_pExpeditionModel);
  dropModel(m_pGuideModel);
  dropModel(m_pSettingModel);
  dropModel(m_pServerListModel);
  dropModel(m_pGameFuncModel);
  dropModel(m_pUpCheckModel);
}

// Order: ChatModel, GuideModel, ItemModel, QuestModel, SoldierModel,
// BuildingModel, PlayerModel, PetModel, MailModel, TechModel, GuildModel,
// WorldModel, CLoginModel, ActivityModel, and UpCheckModel last. The other
// models keep their content until the next login's replies replace it; the
// server list is never reset, so one fetch serves every later login screen.
void DataManager::reset() {
  resetModel(m_pChatModel);
  resetModel(m_pGuideModel);
  resetModel(m_pItemModel);
  resetModel(m_pQuestModel);
  resetModel(m_pSoldierModel);
  resetModel(m_pBuildingModel);
  resetModel(m_pPlayerModel);
  resetModel(m_pPetModel);
  resetModel(m_pMailModel);
  resetModel(m_pTechModel);
  resetModel(m_pGuildModel);
  resetModel(m_pWorldModel);
  resetModel(m_pCLoginModel);
  resetModel(m_pActivityModel);
  resetModel(m_pUpCheckModel);
}

void DataManager::initTemplates() {
  for (const TemplateLoader& table : templateLoadOrder()) table.init();
}

void DataManager::destroyTemplates() {
  for (const TemplateLoader& table : templateLoadOrder()) table.destroy();
}

SWeaponEditData* DataManager::getWeaponEditData(int id) {
  auto it = m_weaponEditDatas.find(id);
  if (it != m_weaponEditDatas.end()) return &it->second;
  plat::log("WeaponEditData id[%d] is not exist!!", id);
  it = m_weaponEditDatas.find(0);
  return it == m_weaponEditDatas.end() ? nullptr : &it->second;
}

SEffectEditData* DataManager::getEffectEditData(int id) { return getEffectEditData(std::to_string(id)); }

SEffectEditData* DataManager::getEffectEditData(std::string const& id) {
  auto it = m_effectEditDatas.find(id);
  if (it != m_effectEditDatas.end()) return &it->second;
  plat::log("Effect id[%s] is not exist!!", id.c_str());
  return nullptr;
}

const std::vector<SSceneEffectEditData>* DataManager::getSceneEffectDatas(std::string const& sceneId) {
  auto it = m_sceneEffectDatas.find(sceneId);
  return it == m_sceneEffectDatas.end() ? nullptr : &it->second;
}

void DataManager::initWeaponEditData() {
  loadEditFile(m_weaponEditPath, kWeaponRoot, kWeaponComment, [this](const tinyxml2::XMLElement* dic) {
    SWeaponEditData data = readWeapon(dic);
    m_weaponEditDatas.insert_or_assign(data.id, data);
  });
}

void DataManager::initEffectEditData() {
  loadEditFile(m_effectEditPath, kEffectRoot, kEffectComment, [this](const tinyxml2::XMLElement* dic) {
    SEffectEditData data = readEffect(dic);
    m_effectEditDatas.insert_or_assign(data.id, data);
  });
}

void DataManager::initSceneEffectEditData() {
  std::string text;
  if (readEditFile(m_sceneEffectEditPath, text) != FileState::Read) return;
  tinyxml2::XMLDocument doc;
  if (!parseEditFile(doc, m_sceneEffectEditPath, text)) return;
  const tinyxml2::XMLElement* root = doc.FirstChildElement();
  if (!root) return;
  forEachChild(root, "sceneEffect", m_sceneEffectEditPath, [&](const tinyxml2::XMLElement* scene) {
    std::vector<SSceneEffectEditData> placements;
    forEachChild(scene, "dic", m_sceneEffectEditPath, [&](const tinyxml2::XMLElement* dic) {
      SSceneEffectEditData placement;
      placement.id = dic->IntAttribute("id", 0);
      const char* effectId = dic->Attribute("effectId");
      placement.effectId = effectId ? effectId : "";
      placement.posx = dic->FloatAttribute("posx", 0.0f);
      placement.posy = dic->FloatAttribute("posy", 0.0f);
      placements.push_back(std::move(placement));
      return true;
    });
    if (!placements.empty()) {
      const char* sceneId = scene->Attribute("sceneId");
      m_sceneEffectDatas.insert_or_assign(sceneId ? sceneId : "", std::move(placements));
    }
    return true;
  });
}

bool DataManager::saveWeaponEditData(SWeaponEditData const& data) {
  tinyxml2::XMLDocument doc;
  if (!openForSave(doc, m_weaponEditPath)) return false;

  auto [it, added] = m_weaponEditDatas.try_emplace(data.id);
  SWeaponEditData& kept = it->second;
  kept.id = data.id;
  for (const FloatAttr<SWeaponEditData>& attr : kWeaponSavedFloats) kept.*attr.member = data.*attr.member;
  for (const TextAttr<SWeaponEditData>& attr : kWeaponTexts) kept.*attr.member = data.*attr.member;

  tinyxml2::XMLElement* root = doc.FirstChildElement();
  tinyxml2::XMLElement* element = nullptr;
  if (!added) {
    forEachChild(root, "dic", m_weaponEditPath, [&](tinyxml2::XMLElement* dic) {
      if (dic->IntAttribute("id", 0) != data.id) return true;
      element = dic;
      return false;
    });
  }
  if (element) {
    writeFloats(element, kept, kWeaponSavedFloats);
    writeTexts(element, kept, kWeaponTexts);
  } else {
    // A new record, or one whose element was taken out of the file since it
    // was read: a full element, with the kept shadow size (0 when new).
    element = doc.NewElement("dic");
    root->InsertEndChild(element);
    element->SetAttribute("id", kept.id);
    writeFloats(element, kept, kWeaponSavedFloats);
    writeFloats(element, kept, kWeaponShadowSize);
    writeTexts(element, kept, kWeaponTexts);
  }
  return writeEditFile(doc, m_weaponEditPath);
}

bool DataManager::saveEffectEditData(SEffectEditData const& data) {
  tinyxml2::XMLDocument doc;
  if (!openForSave(doc, m_effectEditPath)) return false;

  auto [it, added] = m_effectEditDatas.insert_or_assign(data.id, data);
  (void)it;

  tinyxml2::XMLElement* root = doc.FirstChildElement();
  tinyxml2::XMLElement* element = nullptr;
  if (!added) {
    forEachChild(root, "dic", m_effectEditPath, [&](tinyxml2::XMLElement* dic) {
      if (effectIdOf(dic) != data.id) return true;
      element = dic;
      return false;
    });
  }
  if (!element) {
    element = doc.NewElement("dic");
    root->InsertEndChild(element);
  }
  writeEffect(element, data);
  return writeEditFile(doc, m_effectEditPath);
}

}  // namespace zarn
