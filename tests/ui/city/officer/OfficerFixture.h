// The officer and technology windows through the registry over the real
// officer, technology and army models, on the army windows' world (clock,
// wire, toasts, dialogs, help pages), with the tick and cross pictures
// loaded so the rows' marks can be read.
#pragma once

#include <string>
#include <vector>

#include "../army/ArmyFixture.h"
#include "data/ItemModel.h"
#include "data/TechModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Sprite.h"
#include "platform/ui/LoadingBar.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "ui/city/army/PetInfoModule.h"
#include "ui/city/building/JunxiaoModule.h"
#include "ui/city/officer/ChoosePetModule.h"
#include "ui/city/officer/PetAllocateExpPanel.h"
#include "ui/city/officer/PetDetailModule.h"
#include "ui/city/officer/PetManagerTab.h"
#include "ui/city/officer/PetTrainingTab.h"
#include "ui/city/officer/TechDetailModule.h"
#include "ui/city/officer/TechManagerTab.h"

namespace zarn::test {

// No server answers here. A test writes template rows, stores records in the models and raises the
// event itself, as the network handlers would; the real windows then redraw from the models.
// Requests that the windows send are read back from the wire and compared.
class OfficerTest : public ArmyTest {
protected:
  // A faction of the tests' own, apart from the sample officers'.
  static constexpr int kFaction = 9;

  // The base SetUp must run first, since m_ui, m_modules and m_player are used below. Each table
  // is destroyed before Init so that a test sees only the rows it adds.
  void SetUp() override {
    ArmyTest::SetUp();
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    TechLevelTemplate::Destroy();
    TechLevelTemplate::Init();
    for (const char* name : {"icon_yes.png", "icon_x.png", "icon_lock.png", "icon_lockopen.png"}) addFrame(name);
    TrainingModelTemplate::Destroy();
    TrainingModelTemplate::Init();
    TrainingLevelTemplate::Destroy();
    TrainingLevelTemplate::Init();
    // Both windows only record their calls here. PetManagerModuleTest puts the real manager over
    // the second one after this SetUp has run.
    m_ui.install({module::kItemGetAll, module::kPetManager});
    m_modules->setBuilder(module::kKeyan, &plat::createAndInit<KeyanModule>);
    m_modules->setBuilder(module::kJunxiao, &plat::createAndInit<JunxiaoModule>);
    m_modules->setBuilder(module::kPetDetail, &plat::createAndInit<PetDetailModule>);
    m_modules->setBuilder(module::kChoosePet, &plat::createAndInit<ChoosePetModule>);
    m_modules->setBuilder(module::kPetAllocateExp, &plat::createAndInit<PetAllocateExpPanel>);
    m_modules->setBuilder(module::kPetInfo, &plat::createAndInit<PetInfoModule>);
    // officerRow gives its rows the same faction, so they count as the player's own officers.
    m_player.getMutableHuman().allianceId = kFaction;
    // A static that outlives the windows and the test. It is cleared at both ends, or an officer
    // picked in one test would be waiting in the next one's training tab.
    PetTrainingTab::tempAddPet = 0;
    m_modules->setBuilder(module::kTechDetail, &plat::createAndInit<TechDetailModule>);
  }
  void TearDown() override {
    PetTrainingTab::tempAddPet = 0;
    TrainingLevelTemplate::Destroy();
    TrainingModelTemplate::Destroy();
    TechLevelTemplate::Destroy();
    ItemTemplate::Destroy();
    ArmyTest::TearDown();
  }

  // Expected texts come from the same language table the windows use, so the tests hold keys and
  // values and not a wording.
  std::string lang(const std::string& key) const { return m_lang->getStr(key); }
  template <typename... Args>
  std::string langFormat(const std::string& key, const Args&... args) const {
    return m_lang->getFormatStr(key, args...);
  }

  // Text and image are derived from the name, and time and costs stay at their defaults. Type and
  // levels are narrowed to 16 bits, so keep them in that range.
  static TechInfoData tech(int type, const std::string& name, int level, int needLevel) {
    TechInfoData record;
    record.techType = static_cast<int16_t>(type);
    record.name = name;
    record.text = name + " text";
    record.image = name;
    record.level = static_cast<int16_t>(level);
    record.needLevel = static_cast<int16_t>(needLevel);
    return record;
  }
  // The list as the server's 2452 stores it.
  void techList(const std::vector<TechInfoData>& records) {
    // Stored before the event is raised, because listeners read the list from the model; the event
    // itself carries nothing.
    m_techs.saveTechDataInfos(records);
    ResponderManager::dispatch<kEventTechList>();
  }
  // One record as the server's 2453 stores it.
  void techUpdate(const TechInfoData& record) {
    // Same order as for the list, but the event names the technology, so a listener can tell
    // whether the record concerns it.
    m_techs.updateTechData(record);
    ResponderManager::dispatch<kEventTechUpdate>(static_cast<int>(record.techType));
  }
  void hold(int itemId, int count) { holdIn(m_items, itemId, count); }
  // Gives -1 for a missing node, so a check for 0 effects fails on a wrong path instead of
  // passing.
  static int effectsUnder(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(root, path);
    return node ? static_cast<int>(node->getChildrenCount()) : -1;
  }

  // A root officer row of the player's faction.
  static PetTemplate& officerRow(int id, const std::string& name, int rarity = 3, int needLevel = 0, int kind = 1) {
    // The id is passed twice because a first rank is its own root. Later ranks are made with
    // petRow(11, 10, ...), which names the root 10. The row is returned by reference so that a
    // test can go on filling in costs and bonuses.
    PetTemplate& row = petRow(id, id, name, kind);
    row.allianceId = kFaction;
    row.rarityId = rarity;
    row.rebornNeedLevel = needLevel;
    return row;
  }
  // An owned officer stored and raised as the server's 953 does.
  void petInfo(int64_t id, int templateId, int level, int exp = 0, int expNeed = 100, bool training = false) {
    // Calling this again with the same id replaces that officer's record, which is how the tests
    // play a level gain or a rank-up: a new level, or another templateId under the same id.
    PetData pet;
    pet.id = id;
    pet.templateId = templateId;
    pet.level = static_cast<int16_t>(level);
    pet.exp = exp;
    pet.expNeed = expNeed;
    pet.inTraining = training;
    // The model comes first; a window woken by the event looks the officer up there.
    m_pets.updatePetData(pet);
    ResponderManager::dispatch<kEventPetInfo>(static_cast<long long>(id), templateId);
  }
  // Gives null when building 7 has no window to open. The frame is ended after the tab switch so
  // that work put off to the end of the frame is done before the test looks.
  BuildingBaseModule* openAcademy(int tab) {
    BuildingBaseModule* popup = open(7);
    if (popup) popup->showTab(tab);
    endFrame();
    return popup;
  }
  // A missing button also reads as not enabled, so a check for false does not prove that the
  // button is there.
  bool enabledAt(plat::Node* root, const std::string& path) const {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    return button && button->isEnabled();
  }

  TechModel m_techs;
  ItemModel m_items;
};

}  // namespace zarn::test
