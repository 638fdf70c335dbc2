// The item model's drawing helpers on the game's own layouts: item and long
// (unit) icons, currency icons, the requirement rows, and the taps and
// pop-ups that open through the window registry.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/LangManager.h"
#include "core/ScriptManager.h"
#include "data/BuildingModel.h"
#include "data/ColumnFixture.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/CSLoader.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/TouchInjector.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayFixture.h"
#include "ui/framework/ModuleManager.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ItemTipsModule.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

// Drives the item model's static drawing functions on nodes built from real layouts, then reads
// back frames, texts, colours and visibility by child path. The base fixture loads a small Lua
// item table and registers dummy picture frames and window builders. A tap or direct call that
// opens a window leaves a note in one of two vectors, which the tests compare. A derived fixture
// adds player resources, a building model and a stocked bag, since the requirement rows look up
// what the player holds. The Lua tables have to be run before the language manager and templates
// are initialised, and both before a layout is filled.
constexpr int kPlain = 10, kCard = 20, kTankPart = 30, kOfficerPart = 31, kTagged = 40;

// The real item tip and items-received window on the bare scene (there are
// no layers here), noting what each is handed: a tip as "tip|id" or
// "tip|id|drop", a received list by its length.
void addToScene(BaseUIModule* window) {
  // Does nothing for a window that already has a parent, so showing it twice does not add it
  // twice. A missing running scene is skipped as well.
  plat::Scene* scene = plat::Director::getInstance()->getRunningScene();
  if (!window->getParent() && scene) scene->addChild(window);
}

// Keeps the real tip's data handling but replaces how it is shown. The note is written in
// setShowDrop, so a tip gives one note for each such call, even if it is never added to the scene.
class NotedTip : public ItemTipsModule {
public:
  explicit NotedTip(std::vector<std::string>& tips) : m_tips(tips) {}
  void show() override { addToScene(this); }
  void setShowDrop(bool showDrop) override {
    ItemTipsModule::setShowDrop(showDrop);
    // The item id is read at this moment, so the item has to be handed to the tip before the drop
    // flag. Item 30 with the flag set gives "tip|30|drop", without it "tip|30".
    m_tips.push_back("tip|" + std::to_string(getItem().id) + (showDrop ? "|drop" : ""));
  }

private:
  std::vector<std::string>& m_tips;
};

// Unlike the tip, this window runs the base class's show before it joins the scene. The using
// declaration keeps other setData overloads reachable, which the override below would otherwise
// hide.
class NotedGetAll : public ItemGetAllModule {
public:
  explicit NotedGetAll(std::vector<std::size_t>& lists) : m_lists(lists) {}
  void show() override {
    ItemGetAllModule::show();
    addToScene(this);
  }
  using ItemGetAllModule::setData;
  void setData(const std::vector<KeyValuePairIntData>& items) override {
    ItemGetAllModule::setData(items);
    // Only the length is kept, so an empty list would be noted as 0 and still be told apart from
    // no call at all.
    m_lists.push_back(items.size());
  }

private:
  std::vector<std::size_t>& m_lists;
};

// Window is named by the caller and Notes is deduced from the argument. The window stores a
// reference to the notes, so the vector has to outlive it; the builders pass members of the
// fixture.
template <typename Window, typename Notes>
BaseUIModule* buildNoted(Notes& notes) {
  auto* window = new Window(notes);
  if (!window->init()) {
    // A window whose init failed has not been handed to the autorelease pool yet, so it is deleted
    // here and the caller gets null.
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

class ItemModelDisplayTest : public test::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    useAssets();
    // The script manager is set up on the shared Lua engine first, because the language texts and
    // the item table below are both Lua globals run in that engine.
    m_scripts.init(plat::LuaEngine::getInstance());
    // The first text is the pattern for counts: 7 becomes "x7". The other two keys end in the
    // level kind, so kind 3 reads "Soldier level" and kind 5 "Factory level".
    ASSERT_TRUE(run(R"(Lang = {
      num_with_x = "x%d",
      pre_item_level_s_type_3 = "Soldier level",
      pre_item_level_s_type_5 = "Factory level",
    })"));
    m_lang.init();
    using test::row;
    // Items 20 and 30 are the two that use the long icon; 10, 31 and 40 use the square one. Items
    // 30 and 31 are both fragments and differ in fragmentTypeId, 23 against 22. The rarity picks
    // the frame picture, so each rarity used here needs its icon_frame or icon_longframe name in
    // the list further down.
    std::string lua =
        "TemplateData = { " +
        test::table<ItemTemplate>({
            row<ItemTemplate>(
                {{"id", "10"}, {"identityTypeId", "1"}, {"iconId", "\"1001\""}, {"rarityId", "2"}}),
            row<ItemTemplate>({{"id", "20"},
                               {"identityTypeId", "2"},
                               {"typeId", "23"},
                               {"fragmentPngImg", "1001"},
                               {"rarityId", "4"}}),
            row<ItemTemplate>({{"id", "30"},
                               {"identityTypeId", "3"},
                               {"typeId", "30"},
                               {"fragmentTypeId", "23"},
                               {"fragmentPngImg", "1002"},
                               {"rarityId", "3"}}),
            row<ItemTemplate>({{"id", "31"},
                               {"identityTypeId", "3"},
                               {"typeId", "30"},
                               {"fragmentTypeId", "22"},
                               {"iconId", "\"3001\""},
                               {"rarityId", "1"}}),
            row<ItemTemplate>({{"id", "40"},
                               {"identityTypeId", "1"},
                               {"iconId", "\"4001\""},
                               {"rarityId", "5"},
                               {"tagId", "\"exp\""}}),
        }) +
        " }";
    ASSERT_TRUE(run(lua));
    // Rows left by an earlier test are dropped before Init, which has to come after the Lua text
    // above has defined TemplateData.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    // These are the pictures the tests expect to find on a node. Names such as icon_res_food.png
    // are missing from the list because they are only compared as strings and never put on a node.
    for (const char* frame :
         {"item_1001.jpg", "item_3001.jpg", "item_4001.jpg", "item_3.jpg", "icon_frame_1.png",
          "icon_frame_2.png", "icon_frame_5.png", "icon_longbg_full.jpg", "icon_longbg_part.jpg",
          "army_photo_1001.png", "army_photo_1002.png", "icon_longframe_3.png", "icon_longframe_4.png",
          "icon_corner_exp.png", "icon_res_zuanshi.png", "icon_res_gold.png", "icon_yes.png", "icon_x.png",
          "icon_token_world.png"})
      addFrame(frame, 10, 10);
    m_testWorld.modules = new ModuleManager();
    // Both builders capture the fixture, so the notes of every window built in a test land in that
    // test's own vectors.
    m_testWorld.modules->setBuilder(module::kItemTips, [this] { return buildNoted<NotedTip>(m_shown); });
    m_testWorld.modules->setBuilder(module::kItemGetAll, [this] { return buildNoted<NotedGetAll>(m_received); });
  }
  // The Lua engine is destroyed last, after the templates and the display fixture, so globals such
  // as Lang and TemplateData do not carry over into the next test.
  void TearDown() override {
    ItemTemplate::Destroy();
    DisplayFixture::TearDown();
    plat::LuaEngine::destroyInstance();
  }
  static bool run(const std::string& lua) { return plat::LuaEngine::getInstance()->executeString(lua); }

  // A layout from the assets, in the running scene so taps reach it.
  plat::Node* layout(const std::string& path) {
    // Returns null when the layout cannot be loaded, which some tests assert on before they use
    // the node.
    plat::Node* node = plat::CSLoader::createNode(path);
    if (node) scene->addChild(node);
    return node;
  }
  // Dereferences the lookup without a check, so the id must be one of the five rows loaded in
  // SetUp.
  static const ItemTemplate& row(int id) { return *ItemTemplate::Instance()->get(id); }
  static plat::Node* at(plat::Node* root, const std::string& path) { return plat::findByPath(root, path); }
  // A picture may be a sprite or an image view, so both are tried. "?" means the node is missing
  // or is neither kind, which stays distinct from the empty string of a picture with no frame set.
  static std::string frameOf(plat::Node* root, const std::string& path) {
    if (auto* sprite = dynamic_cast<plat::Sprite*>(at(root, path))) return sprite->getSpriteFrameName();
    if (auto* image = dynamic_cast<plat::ui::ImageView*>(at(root, path))) return image->getTextureFile();
    return "?";
  }
  static std::string textOf(plat::Node* root, const std::string& path) {
    auto* text = dynamic_cast<plat::ui::Text*>(at(root, path));
    return text ? text->getString() : "?";
  }
  // The fallback colour (1, 2, 3, 4) matches neither the red nor the green the tests expect, so a
  // missing text fails the comparison.
  static plat::Color4B colourOf(plat::Node* root, const std::string& path) {
    auto* text = dynamic_cast<plat::ui::Text*>(at(root, path));
    return text ? text->getTextColor() : plat::Color4B(1, 2, 3, 4);
  }
  // A missing node counts as not shown. A false result therefore does not prove that the child
  // exists and is hidden.
  static bool shown(plat::Node* root, const std::string& path) {
    plat::Node* node = at(root, path);
    return node && node->isVisible();
  }

  ScriptManager m_scripts;
  LangManager m_lang;
  plat::LogCapture m_log;
  // The windows hold references to this vector and the next one, so neither may be replaced or
  // destroyed while a window can still write to it.
  std::vector<std::string> m_shown;
  std::vector<std::size_t> m_received;
};

TEST_F(ItemModelDisplayTest, ItemIconsShowThePictureFrameBadgeAndCount) {
  struct Case {
    int id;
    const char* layout;
    const char* picturePath;
    const char* picture;
    const char* frame;
    bool clip, corner;
  };
  // The clip flag is expected for both fragments, whichever icon shape they use, and the corner
  // badge only for the item with a tagId. The picture number comes from iconId for square icons
  // and from fragmentPngImg for long ones: item 30 shows army_photo_1002.png.
  const Case cases[] = {
      {kPlain, "csd/panel/common/icon_item.csb", "item_icon", "item_1001.jpg", "icon_frame_2.png", false,
       false},
      {kOfficerPart, "csd/panel/common/icon_item.csb", "item_icon", "item_3001.jpg", "icon_frame_1.png", true,
       false},
      {kTagged, "csd/panel/common/icon_item.csb", "item_icon", "item_4001.jpg", "icon_frame_5.png", false,
       true},
      {kCard, "csd/panel/common/icon_longitem.csb", "army_photo", "army_photo_1001.png",
       "icon_longframe_4.png", false, false},
      {kTankPart, "csd/panel/common/icon_longitem.csb", "army_photo", "army_photo_1002.png",
       "icon_longframe_3.png", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    plat::Node* icon = layout(c.layout);
    ASSERT_NE(icon, nullptr);
    // The clip starts in the opposite state to the expected one, so the check below fails if the
    // setup leaves it untouched.
    at(icon, "icon_clip")->setVisible(!c.clip);
    // After the node come whether to show the count, the count itself and whether a tap opens the
    // tip. The last flag asks for the drop sources in that tip, as the tap test shows.
    ItemModel::setupItemIconOfNode(row(c.id), icon, true, 7, false, false, false);
    EXPECT_EQ(frameOf(icon, c.picturePath), c.picture);
    EXPECT_EQ(frameOf(icon, "icon_frame"), c.frame);
    EXPECT_EQ(shown(icon, "icon_clip"), c.clip);
    EXPECT_EQ(shown(icon, "corner_bg"), c.corner);
    EXPECT_EQ(shown(icon, "icon_corner"), c.corner);
    // The badge picture is built from the tag: "exp" gives icon_corner_exp.png. Without a tag the
    // badge is only expected to be hidden, so its picture is not compared.
    if (c.corner) {
      EXPECT_EQ(frameOf(icon, "icon_corner"), "icon_corner_exp.png");
    }
    EXPECT_TRUE(shown(icon, "txt_count"));
    EXPECT_EQ(textOf(icon, "txt_count"), "x7");
    auto* count = dynamic_cast<plat::ui::Text*>(at(icon, "txt_count"));
    EXPECT_EQ(count->getOutlineSize(), 1);
    EXPECT_EQ(count->getOutlineColor(), plat::Color4B(0, 0, 0, 255));
  }
  // A freshly loaded long layout has no background picture, so the name found after the next setup
  // must have come from the setup.
  EXPECT_EQ(frameOf(layout("csd/panel/common/icon_longitem.csb"), "bg"), "");
  plat::Node* card = layout("csd/panel/common/icon_longitem.csb");
  ItemModel::setupItemIconOfNode(row(kCard), card, false, 0, false, false, false);
  EXPECT_EQ(frameOf(card, "bg"), "icon_longbg_full.jpg");
  EXPECT_FALSE(shown(card, "txt_count"));
  // The same node is filled a second time. A soldier card has the full background and a fragment
  // the part one, so reusing an icon has to replace the picture.
  ItemModel::setupItemIconOfNode(row(kTankPart), card, false, 0, false, false, false);
  EXPECT_EQ(frameOf(card, "bg"), "icon_longbg_part.jpg");
}

// A card counts as long through its bag and type, 2 and 23, and a fragment through its
// fragmentTypeId of 23. Where a parent holds both icon shapes, the setup has to show the fitting
// one and hide the other.
TEST_F(ItemModelDisplayTest, LongIconsAreSoldierCardsAndTheirFragments) {
  EXPECT_TRUE(ItemModel::isLongIconItem(row(kCard)));
  EXPECT_TRUE(ItemModel::isLongIconItem(row(kTankPart)));
  EXPECT_FALSE(ItemModel::isLongIconItem(row(kOfficerPart)));
  EXPECT_FALSE(ItemModel::isLongIconItem(row(kPlain)));

  plat::Node* parent = plat::Node::create();
  scene->addChild(parent);
  plat::Node* normal = plat::CSLoader::createNode("csd/panel/common/icon_item.csb");
  // The two icons are looked up by child name, so the names set here have to match those passed to
  // setupItemIconBoth.
  normal->setName("normal");
  plat::Node* wide = plat::CSLoader::createNode("csd/panel/common/icon_longitem.csb");
  wide->setName("long");
  parent->addChild(normal);
  parent->addChild(wide);
  ItemModel::setupItemIconBoth(row(kCard), parent, "normal", "long", false, 0, false, false, false);
  EXPECT_TRUE(wide->isVisible());
  EXPECT_FALSE(normal->isVisible());
  EXPECT_EQ(frameOf(wide, "army_photo"), "army_photo_1001.png");
  // This second call runs on the same parent with the long icon still visible, so it proves that
  // the unused icon is hidden as well as the right one shown.
  ItemModel::setupItemIconBoth(row(kPlain), parent, "normal", "long", false, 0, false, false, false);
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(wide->isVisible());
  EXPECT_EQ(frameOf(normal, "item_icon"), "item_1001.jpg");
  // A missing child is left alone.
  ItemModel::setupItemIcon(row(kPlain), parent, "absent", true, 1, true, false, false);
}

TEST_F(ItemModelDisplayTest, ATapOnATouchableIconOpensTheTipADragDoesNot) {
  plat::Node* icon = layout("csd/panel/common/icon_item.csb");
  // Taps and drags are sent in world coordinates, so the icon is placed before any touch.
  icon->setPosition(plat::Vec2(320, 568));
  ItemModel::setupItemIconOfNode(row(kPlain), icon, false, 0, true, false, false);
  auto* size = dynamic_cast<plat::ui::Widget*>(at(icon, "size"));
  // The touch widget passes touches on, so a scrolling container around the icon can still receive
  // the same drag.
  EXPECT_FALSE(size->isSwallowTouches());
  ASSERT_TRUE(plat::ui::tapWidget(icon, "size"));
  EXPECT_EQ(m_shown, std::vector<std::string>{"tip|10"});

  const plat::Vec2 centre = plat::ui::worldCentre(size);
  plat::TouchInjector finger;
  // The finger goes down on the centre and moves 30 units to the right before it lifts. The number
  // of notes stays at 1, so this movement is not taken as a tap.
  finger.drag(centre, centre + plat::Vec2(30, 0));
  EXPECT_EQ(m_shown.size(), 1u);

  // Setting up the same node again has to rebind the tap to the new item. The square layout serves
  // for a long item here because only the tip is checked.
  ItemModel::setupItemIconOfNode(row(kTankPart), icon, false, 0, true, false, true);
  ASSERT_TRUE(plat::ui::tapWidget(icon, "size"));
  EXPECT_EQ(m_shown.back(), "tip|30|drop");

  // Not touchable: the listener is gone.
  m_shown.clear();
  ItemModel::setupItemIconOfNode(row(kPlain), icon, false, 0, false, false, false);
  // The result of the tap is not asserted, since only the absence of a new note matters.
  plat::ui::tapWidget(icon, "size");
  EXPECT_TRUE(m_shown.empty());
}

TEST_F(ItemModelDisplayTest, CurrencyIconsUseTheTableAndLeaveUnknownIdsAlone) {
  plat::Node* notice = layout("csd/panel/common/res_get_item.csb");
  ASSERT_NE(notice, nullptr);
  ItemModel::setupCurrencyIcon(notice, "img_icon_1", 2);
  EXPECT_EQ(frameOf(notice, "img_icon_1"), "icon_res_zuanshi.png");
  // Currency 8 has no icon in the table, so the picture set for currency 2 stays. A blank or
  // replaced picture would fail the next check.
  ItemModel::setupCurrencyIcon(notice, "img_icon_1", 8);
  EXPECT_EQ(frameOf(notice, "img_icon_1"), "icon_res_zuanshi.png");
  ItemModel::setupCurrencyIcon(notice, "img_icon_1", 14);
  EXPECT_EQ(frameOf(notice, "img_icon_1"), "icon_token_world.png");
  struct Name {
    int id;
    const char* icon;
  };
  // Only the name lookup is tested here, without a node. Id 9 shows that a currency without an
  // icon gives an empty string.
  for (const Name& n :
       {Name{1, "icon_res_zuanshi.png"}, Name{4, "icon_res_food.png"}, Name{6, "icon_res_iron.png"},
        Name{10, "icon_item_2.png"}, Name{13, "icon_token_mission.png"}, Name{9, ""}})
    EXPECT_EQ(ItemModel::getCurrencyIconName(n.id), n.icon) << n.id;
}

TEST_F(ItemModelDisplayTest, ACurrencyInAnItemIconIsNeverTouchable) {
  plat::Node* parent = plat::Node::create();
  scene->addChild(parent);
  plat::Node* shownIcon = plat::CSLoader::createNode("csd/panel/common/icon_item.csb");
  shownIcon->setName("a");
  plat::Node* hiddenIcon = plat::CSLoader::createNode("csd/panel/common/icon_longitem.csb");
  hiddenIcon->setName("b");
  parent->addChild(shownIcon);
  parent->addChild(hiddenIcon);
  // The icon is first used for a tagged, touchable item, so it carries a badge and a tap listener
  // that the currency setup then has to remove.
  ItemModel::setupItemIconOfNode(row(kTagged), shownIcon, false, 0, true, false, false);
  // The currency goes into the first named icon and the second is hidden. Its picture name is
  // built from the currency id, so 3 gives item_3.jpg.
  ItemModel::setupCurrencyItemIconBoth(3, parent, "a", "b", true, 500, false, false);
  EXPECT_TRUE(shownIcon->isVisible());
  EXPECT_FALSE(hiddenIcon->isVisible());
  EXPECT_EQ(frameOf(shownIcon, "item_icon"), "item_3.jpg");
  EXPECT_FALSE(shown(shownIcon, "corner_bg"));
  EXPECT_FALSE(shown(shownIcon, "icon_corner"));
  EXPECT_FALSE(shown(shownIcon, "icon_clip"));
  EXPECT_EQ(textOf(shownIcon, "txt_count"), "x500");
  // The listener bound for the tagged item must be gone by now, or this tap would add "tip|40".
  plat::ui::tapWidget(shownIcon, "size");
  EXPECT_TRUE(m_shown.empty());
}

// Gives the player 1000 of currency 3, nothing of the other currencies up to 6, and a single stack
// of four tank parts in bag 3.
class ItemRequirementRowTest : public ItemModelDisplayTest {
protected:
  void SetUp() override {
    ItemModelDisplayTest::SetUp();
    HumanInfoData human;
    // The vector is indexed by currency id, so seven entries cover ids 0 to 6. The currency test
    // uses id 20 to step past its end.
    human.resources.assign(7, 0);
    human.resources[3] = 1000;
    m_player.setHuman(human);
    CommonItem part;
    part.bag = 3;
    part.uuid = "p";
    part.templateId = kTankPart;
    part.count = 4;
    m_items.saveItems(3, {part});
  }
  plat::Node* preItem() { return layout("csd/panel/building/PreItem.csb"); }

  // The row functions are static and are not handed these models, so they find them on their own.
  // The three objects have to be alive before a row is filled.
  PlayerModel m_player;
  BuildingModel m_buildings;
  ItemModel m_items;
};

// Red marks a held amount that falls short, green one that is enough.
const plat::Color4B kRedText(255, 0, 0, 255);
const plat::Color4B kGreenText(0, 215, 8, 255);

TEST_F(ItemRequirementRowTest, CurrencyRowsTickWhatThePlayerCanPay) {
  struct Case {
    int id, amount, multiplier;
    const char* need;
    const char* tick;
  };
  // The amount is multiplied before it is compared with what is held: 500 times 2 is exactly the
  // 1000 held and gets the tick, 500 times 3 is short. The last product, 4000000000, does not fit
  // a 32-bit int, so it has to be computed and printed in a wider type.
  const Case cases[] = {
      {3, 500, 2, "1000", "icon_yes.png"},
      {3, 500, 3, "1500", "icon_x.png"},
      {1, 1, 1, "1", "icon_x.png"},
      {20, 99, 1, "99", "icon_yes.png"},               // beyond the vector: enough
      {3, 2000000000, 2, "4000000000", "icon_x.png"},  // no overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    plat::Node* res = layout("csd/panel/building/ResItem.csb");
    ItemModel::setupPreItems(c.id, c.amount, res, c.multiplier);
    EXPECT_EQ(textOf(res, "txt_need"), c.need);
    EXPECT_EQ(frameOf(res, "icon_yes"), c.tick);
    EXPECT_TRUE(shown(res, "txt_need"));
  }
  plat::Node* res = layout("csd/panel/building/ResItem.csb");
  ItemModel::setupPreItems(3, 1, res, 1);
  EXPECT_EQ(frameOf(res, "img_icon"), "icon_res_gold.png");
}

// In these rows the child txt_need carries the number held and txt_have the number needed, the
// reverse of what their names suggest. Swapping them would break the checks here and in the level
// and building tests.
TEST_F(ItemRequirementRowTest, ItemRowsShowHeldAgainstNeededInTheRightIcon) {
  struct Case {
    int id;
    short count;
    const char* row;
    const char* held;
    plat::Color4B colour;
  };
  // With four parts held, needing 4 is green and needing 5 is red, which fixes the boundary.
  const Case cases[] = {
      {kTankPart, 4, "long_item", "4", kGreenText},
      {kTankPart, 5, "long_item", "4", kRedText},
      {kPlain, 0, "item", "0", kRedText},  // none held is short even of nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    plat::Node* node = preItem();
    NeedItemData need;
    need.count = c.count;
    need.itemId = c.id;
    ItemModel::setupPreItems(need, node);
    const std::string row = c.row;
    // Exactly one part of the row may be visible, so the loop also checks that the parts of other
    // row kinds and btn_get are hidden.
    for (const char* child : {"level", "peijian", "item", "long_item", "btn_get"})
      EXPECT_EQ(shown(node, child), row == child) << child;
    EXPECT_EQ(textOf(node, row + ".txt_need"), c.held);
    EXPECT_EQ(colourOf(node, row + ".txt_need"), c.colour);
    EXPECT_EQ(textOf(node, row + ".txt_have"), std::to_string(c.count));
    // The icon's own count stays hidden because the row already shows both numbers in its texts.
    EXPECT_FALSE(shown(node, row + ".icon_item.txt_count"));
  }
  // The icon in the row opens the tip with its drop sources.
  plat::Node* node = preItem();
  node->setPosition(plat::Vec2(100, 500));
  NeedItemData need;
  need.count = 1;
  need.itemId = kTankPart;
  ItemModel::setupPreItems(need, node);
  ASSERT_TRUE(plat::ui::tapWidget(node, "long_item.icon_item.size"));
  EXPECT_EQ(m_shown, std::vector<std::string>{"tip|30|drop"});
  // Without a row nothing is shown.
  need.itemId = 999;
  // Item 999 has no template row. The node still shows the long part from the call above, so that
  // part has to be hidden too.
  ItemModel::setupPreItems(need, node);
  for (const char* child : {"level", "peijian", "item", "long_item"})
    EXPECT_FALSE(shown(node, child)) << child;
}

// The kind selects both the text key and the part of the row: kind 3 uses "peijian" and kind 5
// uses "level". Held 4 of 5 is red, 5 of 5 is green.
TEST_F(ItemRequirementRowTest, LevelRowsNameTheKindAndColourTheLevelHeld) {
  plat::Node* node = preItem();
  NeedLevelData level;
  level.kind = 3;
  level.current = 4;
  level.needed = 5;
  ItemModel::setupPreItems(level, node);
  EXPECT_TRUE(shown(node, "peijian"));
  EXPECT_FALSE(shown(node, "level"));
  EXPECT_EQ(textOf(node, "peijian.txt_name"), "Soldier level");
  EXPECT_EQ(textOf(node, "peijian.txt_need"), "4");
  EXPECT_EQ(colourOf(node, "peijian.txt_need"), kRedText);
  EXPECT_EQ(textOf(node, "peijian.txt_have"), "5");
  level.kind = 5;
  level.current = 5;
  // Filling the same node with another kind has to hide the part the first kind used.
  ItemModel::setupPreItems(level, node);
  EXPECT_TRUE(shown(node, "level"));
  EXPECT_FALSE(shown(node, "peijian"));
  EXPECT_EQ(textOf(node, "level.txt_name"), "Factory level");
  EXPECT_EQ(colourOf(node, "level.txt_need"), kGreenText);
}

// The name and the level held come from the building model, while the needed level comes from the
// requirement. The factory at level 3 is short of 4, so its held level is red.
TEST_F(ItemRequirementRowTest, BuildingRowsNameTheBuildingOnlyWhenThePlayerHasIt) {
  BuildingInfoData factory;
  factory.buildingType = 2;
  factory.level = 3;
  factory.name = "Factory";
  m_buildings.saveBuildingDatas({factory});
  plat::Node* node = preItem();
  PreBuildingInfoData pre;
  pre.buildingType = 2;
  pre.level = 4;
  ItemModel::setupPreItems(pre, node);
  EXPECT_TRUE(shown(node, "level"));
  EXPECT_FALSE(shown(node, "item"));
  EXPECT_EQ(textOf(node, "level.txt_have"), "4");
  EXPECT_EQ(textOf(node, "level.txt_name"), "Factory");
  EXPECT_EQ(textOf(node, "level.txt_need"), "3");
  EXPECT_EQ(colourOf(node, "level.txt_need"), kRedText);

  plat::Node* other = preItem();
  // The player has no building of type 12. The needed level is still written, but the name is left
  // empty.
  pre.buildingType = 12;
  ItemModel::setupPreItems(pre, other);
  EXPECT_EQ(textOf(other, "level.txt_have"), "4");
  EXPECT_EQ(textOf(other, "level.txt_name"), "");
}

// The size reported is that of whichever part is visible, so it changes each time the same node is
// filled: 170 wide for the long part, 120 for the square one, and zero when every part is hidden.
TEST_F(ItemRequirementRowTest, TheRowSizeIsThatOfTheShownPart) {
  plat::Node* node = preItem();
  EXPECT_EQ(ItemModel::getPreitemsSize(node), plat::Size(500, 45));  // "level" is first and shown
  NeedItemData need;
  need.count = 1;
  need.itemId = kTankPart;
  ItemModel::setupPreItems(need, node);
  EXPECT_EQ(ItemModel::getPreitemsSize(node), plat::Size(170, 140));
  need.itemId = kPlain;
  ItemModel::setupPreItems(need, node);
  EXPECT_EQ(ItemModel::getPreitemsSize(node), plat::Size(120, 140));
  need.itemId = 999;
  ItemModel::setupPreItems(need, node);
  EXPECT_EQ(ItemModel::getPreitemsSize(node), plat::Size(0, 0));
  plat::Node* parent = plat::Node::create();
  node->removeFromParent();
  // A new row is needed because the old one has its parts hidden by now. The layout helper adds it
  // to the scene, so it must be detached before it can be given another parent.
  node = preItem();
  node->removeFromParent();
  parent->addChild(node);
  EXPECT_EQ(ItemModel::getPreitemsSize(parent, "PreItem"), plat::Size(500, 45));
  EXPECT_EQ(ItemModel::getPreitemsSize(parent, "absent"), plat::Size(0, 0));
}

TEST_F(ItemModelDisplayTest, TheItemsReceivedPopUpWaitsForNoForcedTutorialStep) {
  GuideManager guide;
  // Only the overlay's presence is asked, so any address stands for it.
  alignas(std::max_align_t) static char overlay;
  // The address is only compared with null on the path under test. Nothing may call through this
  // pointer, since there is no module behind it.
  guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&overlay));
  std::vector<KeyValuePairIntData> items(2);
  ItemModel::onItemGetAll(items);
  EXPECT_TRUE(m_received.empty());
  guide.setNGuideModule(nullptr);
  // The list is passed a second time, and only one note of length 2 results. A list that arrives
  // during a forced step is dropped, not kept for later.
  ItemModel::onItemGetAll(items);
  EXPECT_EQ(m_received, std::vector<std::size_t>{2});

  ItemModel::showItemTip(row(kCard));
  EXPECT_EQ(m_shown, std::vector<std::string>{"tip|20"});
  // Without a registry, a pop-up is only logged.
  delete m_testWorld.modules;
  // Cleared right after the delete so that neither the model nor the fixture's teardown can reach
  // the freed registry.
  m_testWorld.modules = nullptr;
  ItemModel::showItemTip(row(kCard));
  ItemModel::onItemGetAll(items);
  EXPECT_TRUE(m_log.contains("[ItemModel] no item tip for 20"));
  EXPECT_TRUE(m_log.contains("[ItemModel] no items-received window for 2 items"));
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// A cost panel as the research windows have one: six resource rows and
// four item rows.
std::string costPanel() {
  // The rows are named by number, so they are reached by paths such as "node_list.1" and
  // "node_item.4". The numbering starts at 1, as the prefixes and slot counts given to
  // setupCostRows expect.
  std::string children;
  for (int i = 1; i <= 6; ++i)
    children += R"({"type": "ProjectNode", "name": ")" + std::to_string(i) +
                R"(", "file": "csd/panel/building/ResItem.csb"},)";
  std::string items;
  // Every item row starts at x 10, so a different position afterwards can only come from the
  // layout step in setupCostRows.
  for (int j = 1; j <= 4; ++j)
    items += R"({"type": "ProjectNode", "name": ")" + std::to_string(j) +
             R"(", "x": 10, "file": "csd/panel/building/PreItem.csb"},)";
  return R"({"node": {"name": "panel", "children": [{"name": "node_list", "children": [)" + children +
         R"(]}, {"name": "node_item", "children": [)" + items + "]}]}}";
}

// The five leading amounts belong to fixed currencies, and the rows keep the order of the
// arguments, which is why the ids read 1, 6, 4. Amounts of 0 and -1 are left out, as are the item
// with count 0 and item 999, which has no template.
TEST_F(ItemRequirementRowTest, CostsBecomeRowsInResourceOrderAndSkipWhatIsNoRequirement) {
  const ItemModel::SCostRows rows =
      ItemModel::getCostRows(5, 0, 7, 2, -1, {{kTankPart, 3}, {kPlain, 0}, {999, 4}, {kCard, 1}});
  std::vector<int> ids, amounts;
  for (const KeyValuePairIntData& r : rows.resources) {
    ids.push_back(r.key);
    amounts.push_back(r.value);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 6, 4}));
  EXPECT_EQ(amounts, (std::vector<int>{5, 7, 2}));
  ASSERT_EQ(rows.items.size(), 2u);
  EXPECT_EQ(rows.items[0].itemId, kTankPart);
  EXPECT_EQ(rows.items[1].itemId, kCard);

  plat::Node* panel = plat::CSLoader::createNodeFromString(costPanel(), "cost panel");
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  // Each prefix is followed by the number of slots the panel has under it, and the last argument
  // is the multiplier for the amounts.
  ItemModel::setupCostRows(rows, panel, "node_list.", 6, "node_item.", 4, 2);
  // Three resource rows are needed, so slots 1 to 3 are shown and the unused 4 to 6 are hidden.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(shown(panel, "node_list." + std::to_string(i)), i <= 3) << i;
  // The multiplier of 2 is applied here: 5 becomes 10, and in the second slot 7 becomes 14.
  EXPECT_EQ(textOf(panel, "node_list.1.txt_need"), "10");
  EXPECT_EQ(textOf(panel, "node_list.2.txt_need"), "14");
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(shown(panel, "node_item." + std::to_string(j)), j <= 2) << j;
  EXPECT_TRUE(shown(panel, "node_item.1.long_item"));
  EXPECT_TRUE(shown(panel, "node_item.2.long_item"));
  // The second runs on from the first's x and width.
  EXPECT_FLOAT_EQ(at(panel, "node_item.1")->getPositionX(), 10);
  // The first row starts at 10 and its long part is 170 wide, so the second starts at 180.
  EXPECT_FLOAT_EQ(at(panel, "node_item.2")->getPositionX(), 180);
}

}  // namespace
}  // namespace zarn
