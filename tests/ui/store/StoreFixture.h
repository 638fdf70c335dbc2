// The store windows' world: the stage with its managers and texts, the
// feature models the windows read, fresh item tables, the requests they put
// on the wire, and taps by window type and node path.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BuildingModel.h"
#include "data/CLoginModel.h"
#include "data/ChargeModel.h"
#include "data/GuildModel.h"
#include "data/ItemModel.h"
#include "data/MissionModel.h"
#include "data/PlayerModel.h"
#include "data/ShopModel.h"
#include "data/VipModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/WorldTemplates.h"
#include "platform/NodePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/framework/UiFixture.h"

namespace zarn::test {

// Gives each test derived from it freshly initialised template tables, its own set of feature
// models, and recorders for the wire and for the windows. SetUp runs the base first and then
// rebuilds five template singletons, so rows added by a test belong to that test. A test fills the
// models, opens a window, acts through tap and reads nodes with textOf and shown. Both sentIds and
// sentFrames take from the same wire, so the order of those reads matters.
class StoreTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    MissionDropTemplate::Destroy();
    MissionDropTemplate::Init();
    FragmentMappingTemplate::Destroy();
    FragmentMappingTemplate::Init();
    PetTemplate::Destroy();
    PetTemplate::Init();
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    ui.install(standIns());
  }
  void TearDown() override {
    // The recorder and the test world go before the template tables, and the base fixture goes
    // last, the reverse of SetUp.
    ui.reset();
    m_testWorld.close();
    for (auto destroy : {&ItemTemplate::Destroy, &MissionDropTemplate::Destroy, &FragmentMappingTemplate::Destroy,
                         &PetTemplate::Destroy, &SoldierTemplate::Destroy})
      destroy();
    UiTest::TearDown();
  }
  // Windows other helpers build, recorded where they are placed.
  virtual std::vector<ModuleType> standIns() { return {}; }

  // Returns the row that get finds in the table, not the local one, so a test can fill in further
  // fields after the add, as in addItem(41, "Whole").typeId = 23.
  static ItemTemplate& addItem(int id, const std::string& name) {
    ItemTemplate row;
    row.id = id;
    row.name = name;
    ItemTemplate::Instance()->add(row);
    return const_cast<ItemTemplate&>(*ItemTemplate::Instance()->get(id));
  }
  // A null root, an unknown path and a node of another kind all give "?", so a mistaken path does
  // not pass for an empty text.
  static std::string textOf(plat::Node* root, const std::string& path) {
    plat::Node* node = root ? plat::findByPath(root, path) : nullptr;
    if (auto* text = dynamic_cast<plat::ui::Text*>(node)) return text->getString();
    if (auto* font = dynamic_cast<plat::ui::TextBMFont*>(node)) return font->getString();
    if (auto* button = dynamic_cast<plat::ui::Button*>(node)) return button->getTitleText();
    return "?";
  }
  static bool shown(plat::Node* root, const std::string& path) {
    plat::Node* node = root ? plat::findByPath(root, path) : nullptr;
    return node && node->isVisible();
  }
  template <typename T>
  T* window(ModuleType type) {
    return m_modules->getModule<T>(type);
  }
  bool tap(ModuleType type, const std::string& path) { return m_testWorld.tap(type, path); }
  // The ids of the requests sent since the last look.
  std::vector<short> sentIds() { return wire.takeIds(); }
  std::vector<loopback::Frame> sentFrames(std::size_t atLeast = 0) { return wire.take(atLeast); }

  SentRequests wire;
  ItemModel items;
  BuildingModel buildings;
  MissionModel missions;
  PlayerModel player;
  ChargeModel charge;
  GuildModel guild;
  ShopModel shop;
  VipModel vip;
  CLoginModel clogin;
  UiRecorder ui;
};

}  // namespace zarn::test
