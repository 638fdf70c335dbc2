// The generic item cell on the game's icon layout: its extent, the count,
// the icon of a known item (whose tap opens the tip) and a count alone for
// an unknown one.
#include "ui/framework/CommonItemRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/ItemModel.h"
#include "platform/NodePath.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"

namespace zarn {
namespace {

// Sample rows of the item table.
constexpr int kGoldCrate = 10001;

// Loads the item table afresh for each test and records the tips that taps open.
class CommonItemRenderTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    ui.install({module::kItemTips});
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the recorder was installed on top of the base fixture,
    // so it goes before the base is torn down.
    ui.reset();
    ItemTemplate::Destroy();
    UiTest::TearDown();
  }

  CommonItemGrid* grid() {
    CommonItemGrid* made = CommonItemGrid::create();
    if (made) top()->addChild(made);
    return made;
  }
  static CommonItem record(int templateId, int16_t count) {
    CommonItem item;
    item.bag = 1;
    item.uuid = "u" + std::to_string(templateId);
    item.templateId = templateId;
    item.count = count;
    return item;
  }
  // The "?" tells a missing text node from one that is merely empty.
  static std::string textAt(plat::Node* root, const std::string& path) {
    auto* text = dynamic_cast<plat::ui::Text*>(plat::findByPath(root, path));
    return text ? text->getString() : "?";
  }

  // Must stay declared before tips, which is built from it; members are constructed in declaration
  // order.
  test::UiRecorder ui;
  // The items the tip was opened with.
  test::ShownLines tips{ui, "itemTip|"};
};

TEST_F(CommonItemRenderTest, TheExtentComesFromTheLayoutsSizeElse110) {
  struct Case {
    const char* sizeChild;
    float width;
    float height;
  };
  const Case cases[] = {
      {R"({"type": "Panel", "name": "size", "width": 80, "height": 90},)", 80, 90},
      {"", 110, 110},
  };
  for (const Case& c : cases) {
    // The layout is replaced on each pass before a new grid builds its cell. With a "size" child
    // the cell measures 80 by 90; without one it falls back to 110 by 110.
    shadowAsset(CommonItemRender::kLayoutFile, std::string(R"({"node": {"children": [)") + c.sizeChild +
                                                   R"({"type": "Text", "name": "txt_count"}]}})");
    CommonItemGrid* cells = grid();
    ASSERT_NE(cells, nullptr);
    cells->setDatas({record(kGoldCrate, 1)});
    ASSERT_EQ(cells->getItems().size(), 1u);
    EXPECT_EQ(cells->getItems()[0]->getWidth(), c.width);
    EXPECT_EQ(cells->getItems()[0]->getHeight(), c.height);
  }
}

TEST_F(CommonItemRenderTest, AKnownItemShowsItsIconAndATapOpensItsTip) {
  CommonItemGrid* cells = grid();
  ASSERT_NE(cells, nullptr);
  cells->setDatas({record(kGoldCrate, 7)});
  CommonItemRender* cell = cells->getItems()[0];
  EXPECT_EQ(cell->getWidth(), 110);
  EXPECT_EQ(cell->getData().uuid, "u10001");
  // For a known item the layout node is named "item", so the paths below start with it.
  ASSERT_EQ(cell->getLayoutNode()->getName(), "item");
  EXPECT_EQ(textAt(cell, "item.txt_count"), "x7");
  // Moves the cell away from the corner so that the injected touch can land on it.
  cell->setPosition(320, 568);
  ASSERT_TRUE(plat::ui::tapWidget(cell, "item.size"));
  EXPECT_EQ(tips, std::vector<std::string>{std::to_string(kGoldCrate)});
}

TEST_F(CommonItemRenderTest, AnUnknownItemShowsOnlyItsCount) {
  CommonItemGrid* cells = grid();
  ASSERT_NE(cells, nullptr);
  cells->setDatas({record(999999, 12)});
  CommonItemRender* cell = cells->getItems()[0];
  // No node named "item" here, so the count is read straight from the layout node. It is a bare
  // "12", without the "x" a known item's count carries.
  EXPECT_NE(cell->getLayoutNode()->getName(), "item");
  EXPECT_EQ(textAt(cell->getLayoutNode(), "txt_count"), "12");
  cell->setPosition(320, 568);
  // Whether or not this tap reaches anything, no tip may open.
  plat::ui::tapWidget(cell->getLayoutNode(), "size");
  EXPECT_TRUE(tips.empty());
}

}  // namespace
}  // namespace zarn
