// The army windows over the real army and officer models and their tables,
// on top of the building popups' world (clock, wire, toasts and dialogs).
#pragma once

#include <string>
#include <vector>

#include "../BuildingFixture.h"
#include "core/CustomShaderManager.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "platform/GLProgram.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/army/SoldierRecycle.h"
#include "ui/city/army/SoldierRepair.h"

namespace zarn::test {

// Gives each test empty template tables, its own soldier and officer models and a ready grey
// shader, with helpers to fill them and to read a window back. A test adds template rows first,
// then stores what the player owns, then opens a window and compares texts, colours, frames and
// grey state by node path. The tables are reached through static instances that outlive a test, so
// they are rebuilt before it and destroyed after it, while the models are plain members and go
// with the fixture object.
class ArmyTest : public BuildingTest {
protected:
  void SetUp() override {
    BuildingTest::SetUp();
    // Destroy comes before Init so that rows left in a table by an earlier test cannot show up in
    // this one.
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    SoldierSkillTemplate::Destroy();
    SoldierSkillTemplate::Init();
    PetTemplate::Destroy();
    PetTemplate::Init();
    m_shaders.init();
    // The builders are handed over as functions, so no window is made here.
    m_modules->setBuilder(module::kJungongchang, &plat::createAndInit<JungongchangModule>);
    m_modules->setBuilder(module::kBingying, &plat::createAndInit<BingyingModule>);
    m_modules->setBuilder(module::kWeixiuchang, &plat::createAndInit<WeixiuchangModule>);
  }
  // The tables go in the reverse order of their creation, and the base world goes last.
  void TearDown() override {
    PetTemplate::Destroy();
    SoldierSkillTemplate::Destroy();
    SoldierTemplate::Destroy();
    BuildingTest::TearDown();
  }

  // The row is its own base rank until a test sets baseTempId to another id. The reference
  // returned is looked up in the table, not the local copy, so fields set on it later are what a
  // window opened afterwards reads.
  static SoldierTemplate& soldierRow(int id, const std::string& name, int population = 10) {
    SoldierTemplate row;
    row.id = id;
    row.baseTempId = id;
    row.name = name;
    row.population = population;
    row.quality = 2;
    row.category = 1;
    row.soldierType = 1;
    row.camp = 1;
    row.showImageId = id;
    SoldierTemplate::Instance()->add(row);
    return *SoldierTemplate::Instance()->get(id);
  }
  static SoldierSkillTemplate& skillRow(int id, const std::string& name, int level = 1) {
    SoldierSkillTemplate row;
    row.id = id;
    row.name = name;
    // The text follows from the name, so "Salvo" gives "Salvo text".
    row.skillDesc = name + " text";
    row.skillLevel = level;
    row.iconId = id;
    SoldierSkillTemplate::Instance()->add(row);
    return *SoldierSkillTemplate::Instance()->get(id);
  }
  // Ranks of one officer share root: ids 10 and 11 with root 10 are two ranks of the same one. The
  // kind decides which bonus lines the officer tip shows.
  static PetTemplate& petRow(int id, int root, const std::string& name, int kind) {
    PetTemplate row;
    row.id = id;
    row.rootTmplId = root;
    row.name = name;
    row.photo = name;
    row.allianceId = 1;
    row.rarityId = 3;
    row.petCatalogId = kind;
    PetTemplate::Instance()->add(row);
    return *PetTemplate::Instance()->get(id);
  }
  // An owned soldier stored as the server's update does.
  SoldierDetailInfoData& own(int64_t uuid, int templateId, int count, int level = 1) {
    SoldierDetailInfoData soldier;
    soldier.uuid = uuid;
    soldier.templateId = templateId;
    soldier.count = count;
    soldier.level = level;
    m_soldiers.updateSoldierDetailInfo(soldier);
    // The model hands out a const pointer; the cast lets a test go on editing the stored soldier,
    // for instance its level or skills. The update above must have stored this uuid, as the
    // pointer is dereferenced unchecked.
    return const_cast<SoldierDetailInfoData&>(*m_soldiers.getSoldierDetailInfoByUuid(uuid));
  }
  // Calling this again with the same id changes the owned officer's level, which lets one test
  // step through several levels.
  void ownPet(int64_t id, int templateId, int level) {
    PetData pet;
    pet.id = id;
    pet.templateId = templateId;
    pet.level = static_cast<int16_t>(level);
    m_pets.updatePetData(pet);
  }

  static plat::Color3B colourAt(plat::Node* root, const std::string& path) {
    auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
    // A missing text gives an odd colour that no test expects, so the comparison fails instead of
    // crashing. Alpha is dropped from the colour of a text that is found.
    if (!text) return plat::Color3B(1, 2, 3);
    const plat::Color4B& colour = text->getTextColor();
    return plat::Color3B(colour.r, colour.g, colour.b);
  }
  // A picture the rows' marks and locks can be read back by name.
  static void addFrame(const std::string& name) {
    // No image is loaded, since only the frame's name is read back. The reference from new is
    // passed to the autorelease pool, so nothing has to be released here.
    auto* texture = new plat::Texture2D();
    texture->autorelease();
    plat::SpriteFrame* frame = plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8));
    plat::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
  }
  static std::string frameAt(plat::Node* root, const std::string& path) {
    auto* sprite = DisplayUtil::FindChildAs<plat::Sprite>(root, path);
    return sprite ? sprite->getSpriteFrameName() : std::string("<none>");
  }
  static ItemTemplate& itemRow(int id, const std::string& name, int quality = 2) {
    ItemTemplate row;
    row.id = id;
    row.name = name;
    row.rarityId = quality;
    row.identityTypeId = 1;
    ItemTemplate::Instance()->add(row);
    return *ItemTemplate::Instance()->get(id);
  }
  // The bag holding count of an item.
  static void holdIn(ItemModel& items, int itemId, int count) {
    // The uuid is built from the item id, so item 5 is stored as "bag-5". The count is narrowed to
    // 16 bits and must stay within 32767.
    CommonItem item;
    item.bag = 1;
    item.uuid = "bag-" + std::to_string(itemId);
    item.templateId = itemId;
    item.count = static_cast<int16_t>(count);
    items.saveItems(1, {item});
  }
  bool greyAt(plat::Node* root, const std::string& path) const {
    auto* sprite = DisplayUtil::FindChildAs<plat::Sprite>(root, path);
    // A sprite without a program never counts as grey, even if the shader lookup gave null as
    // well; without the middle check two nulls would compare equal.
    return sprite && sprite->getGLProgram() && sprite->getGLProgram() == m_shaders.getShader(ECustomShader::Gray);
  }

  // The research list the server sent (3306).
  void research(const std::vector<int>& ids) {
    std::vector<SoldierTmplInfoData> list;
    for (int id : ids) {
      SoldierTmplInfoData entry;
      // Only the template id is filled in; the other fields keep their defaults.
      entry.templateId = id;
      list.push_back(entry);
    }
    m_soldiers.saveSoldierReInfos(list);
  }

  CustomShaderManager m_shaders;
  SoldierModel m_soldiers;
  PetModel m_pets;
};

}  // namespace zarn::test
