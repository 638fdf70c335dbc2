// The requirement rows: an item row's held count and mark, a level row's
// caption, mark and colours, and which kind shows the row button.
#include <gtest/gtest.h>

#include <memory>

#include "OfficerFixture.h"
#include "ui/city/officer/PreItems.h"
#include "data/SoldierModel.h"
#include "ui/city/soldier/AccessoryBlueprintModule.h"

namespace zarn {
namespace {

// Builds requirement grids under a test layer, feeds them hand-made records through setDatas and
// reads the resulting row layouts by child name. Item rows carry only an id and a need, so their
// tables and bag counts have to be filled before setDatas, while level rows carry both the current
// and the needed value themselves. The level case gives the same records to a wide and a slim grid
// and then taps the soldier row's button twice, before and after that soldier is stored, so the
// order of its steps matters.
class PreItemsTest : public test::OfficerTest {
protected:
  template <typename Grid>
  Grid* grid() {
    Grid* made = building::makeListGrid<Grid>();
    top()->addChild(made);
    return made;
  }
  // The three numbers are narrowed to 16 bits, so they must lie within -32768 to 32767. The id
  // stays 0 unless the row refers to a particular soldier.
  static NeedLevelData level(int kind, int current, int needed, int64_t id = 0) {
    NeedLevelData row;
    row.kind = static_cast<int16_t>(kind);
    row.current = static_cast<int16_t>(current);
    row.needed = static_cast<int16_t>(needed);
    row.id = id;
    return row;
  }
};

TEST_F(PreItemsTest, AnItemRowCountsTheBagAgainstTheNeed) {
  itemRow(501, "Medal", 4);
  itemRow(502, "Badge");
  // Only 502 is put in the bag. The need of 3 is then met exactly, while 501 stays at 0 held
  // against a need of 2 and gets the cross.
  hold(502, 3);
  ItemPreGrid* rows = grid<ItemPreGrid>();
  NeedItemData missing;
  missing.itemId = 501;
  missing.count = 2;
  NeedItemData exact;
  exact.itemId = 502;
  exact.count = 3;
  NeedItemData unknown;
  unknown.itemId = 999;
  unknown.count = 7;
  rows->setDatas({missing, exact, unknown});
  ASSERT_EQ(rows->getItems().size(), 3u);

  plat::Node* first = rows->getItems()[0]->getLayout();
  EXPECT_EQ(textAt(first, "txt_name"), "Medal");
  EXPECT_EQ(colourAt(first, "txt_name"), SoldierModel::getColorByQuality(4));
  EXPECT_EQ(textAt(first, "txt_have"), "0") << "not in the bag";
  EXPECT_EQ(textAt(first, "txt_need"), "2");
  EXPECT_EQ(frameAt(first, "icon_yes"), "icon_x.png");

  plat::Node* second = rows->getItems()[1]->getLayout();
  EXPECT_EQ(textAt(second, "txt_have"), "3");
  EXPECT_EQ(frameAt(second, "icon_yes"), "icon_yes.png") << "exactly the count needed";

  plat::Node* third = rows->getItems()[2]->getLayout();
  EXPECT_EQ(textAt(third, "txt_need"), "7") << "only the need of an item without a row";
  EXPECT_EQ(textAt(third, "txt_name"), "");
  EXPECT_EQ(textAt(third, "txt_have"), "");

  ASSERT_TRUE(tapAt(first, "btn_get"));
  EXPECT_EQ(takeSounds().size(), 1u) << "the item row's button only sounds";
}

TEST_F(PreItemsTest, LevelRowsTickAtTheNeedAndTheSlimRowColoursTheHeldLevel) {
  struct Case {
    int kind;
    int current;
    int needed;
    const char* mark;
    plat::Color3B colour;
    bool button;
  };
  // The cases cover equal, below and above: 7 of 7 ticks, 4 of 5 gets the cross and red, 9 of 2
  // ticks. Only kind 3 shows the row button.
  const Case cases[] = {
      {4, 7, 7, "icon_yes.png", army::kGreen, false},
      {1, 4, 5, "icon_x.png", plat::Color3B(255, 0, 0), false},
      {3, 9, 2, "icon_yes.png", army::kGreen, true},
  };
  LevelPreGrid* wide = grid<LevelPreGrid>();
  NewLevelPreGrid* slim = grid<NewLevelPreGrid>();
  std::vector<NeedLevelData> records;
  // Only the kind 3 row gets an id; 77 is the uuid of the soldier stored near the end of this
  // test.
  for (const Case& c : cases) records.push_back(level(c.kind, c.current, c.needed, c.kind == 3 ? 77 : 0));
  wide->setDatas(records);
  slim->setDatas(records);
  ASSERT_EQ(wide->getItems().size(), 3u);
  ASSERT_EQ(slim->getItems().size(), 3u);
  EXPECT_EQ(slim->m_contentHeight, 90) << "slim rows are 30 high";
  // Three wide rows give 135, so each is 45 high.
  EXPECT_EQ(wide->m_contentHeight, 135);
  for (std::size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    for (plat::Node* row : {wide->getItems()[i]->getLayout(), slim->getItems()[i]->getLayout()}) {
      EXPECT_EQ(textAt(row, "txt_name"), langFormat("pre_item_level_type_" + std::to_string(c.kind)));
      EXPECT_EQ(textAt(row, "txt_have"), std::to_string(c.current));
      EXPECT_EQ(textAt(row, "txt_need"), std::to_string(c.needed));
      EXPECT_EQ(frameAt(row, "icon_yes"), c.mark);
      EXPECT_FALSE(visibleAt(row, "img_icon"));
    }
    // The same button rule is checked under two names: the wide row calls it btn_get, the slim row
    // btn_goto.
    EXPECT_EQ(visibleAt(wide->getItems()[i]->getLayout(), "btn_get"), c.button);
    EXPECT_EQ(visibleAt(slim->getItems()[i]->getLayout(), "btn_goto"), c.button);
    EXPECT_EQ(colourAt(slim->getItems()[i]->getLayout(), "txt_have"), c.colour);
  }
  EXPECT_EQ(textAt(wide->getItems()[0]->getLayout(), "txt_name"), "Academy level");

  // A soldier row whose soldier is gone opens nothing.
  ASSERT_TRUE(tapAt(slim->getItems()[2]->getLayout(), "btn_goto"));
  ASSERT_TRUE(tapAt(wide->getItems()[2]->getLayout(), "btn_get"));
  EXPECT_EQ(m_modules->getModuleTypes(), std::vector<ModuleType>{});

  // With the soldier there, its blueprint opens on its first accessory.
  std::unique_ptr<SoldierModel> own;
  // A model is made only when none exists yet. The pointer is declared outside the condition so
  // that a model made here lives until the test ends.
  if (!SoldierModel::Instance()) own = std::make_unique<SoldierModel>();
  SoldierDetailInfoData soldier;
  soldier.uuid = 77;
  soldier.templateId = 0;
  SoldierModel::Instance()->updateSoldierDetailInfo(soldier);
  ASSERT_TRUE(tapAt(slim->getItems()[2]->getLayout(), "btn_goto"));
  auto* blueprint = m_modules->getModule<AccessoryBlueprintModule>(module::kAccessoryBlueprint);
  ASSERT_NE(blueprint, nullptr);
  EXPECT_EQ(blueprint->getSelectedSlot(), 1);
  // Closed while a model held by own is still alive, since locals are destroyed only at the
  // closing brace.
  m_modules->removeModule(module::kAccessoryBlueprint);
}

}  // namespace
}  // namespace zarn
