/*
 * Checks a grid that turns a list of rows into child cells, places them and measures the content.
 * setDatas keeps the cells it has, appends or drops at the end to match the count, hands each cell
 * its row, and lays them out by the sizes the cells took from their data. A cell that changes size
 * later goes back through relayoutGrid, which moves its neighbours and calls m_onResize. The test
 * cell counts its live instances and TearDown expects none, so ownership is checked along with
 * layout.
 */
#include "ui/framework/DataGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollView.h"

namespace zarn {
namespace {

// Carries the size its cell will take, so a test shapes the layout through the data alone.
struct Row {
  std::string name;
  float width = 100;
  float height = 100;
};

// The grid type and the cell name each other, so Cell has to be declared before the alias and
// defined after it.
class Cell;
using Grid = DataGrid<Cell, Row>;

// Counts instances and setData calls; a row named "fail" makes the next
// cell's init fail.
class Cell : public IGridItem<Grid, Row> {
public:
  static int alive;
  static int setDataCalls;
  // While this is true each new cell's init fails, whatever its row holds, until a test clears it.
  static bool failNextInit;

  static Cell* create(Grid* grid) { return createCell<Cell>(grid); }
  explicit Cell(Grid* grid) : IGridItem(grid) { ++alive; }
  ~Cell() override { --alive; }
  bool init() override {
    if (failNextInit) return false;
    return IGridItem::init();
  }
  // Layout works from the width and height set here, so they must be stored along with the data.
  void setData(const Row& row) override {
    ++setDataCalls;
    m_data = row;
    m_width = row.width;
    m_height = row.height;
  }
  void resize() override { relayoutGrid(); }
  const Row& data() const { return m_data; }
  // The new size has to be in place before resize, which lays the grid out from it.
  void grow(float width, float height) {
    m_width = width;
    m_height = height;
    resize();
  }
};

int Cell::alive = 0;
int Cell::setDataCalls = 0;
bool Cell::failNextInit = false;

// The prefix shows which list a cell was last filled from: rows(3, "b") ends with "b2". Sizes stay
// at the default 100 by 100.
std::vector<Row> rows(int count, const std::string& prefix = "r") {
  std::vector<Row> out;
  for (int i = 0; i < count; ++i) out.push_back(Row{prefix + std::to_string(i)});
  return out;
}

class DataGridTest : public testing::Test {
protected:
  void SetUp() override {
    // Comes before the counters are zeroed: cells freed by this reset would otherwise take alive
    // below zero.
    director()->reset();
    Cell::alive = 0;
    Cell::setDataCalls = 0;
    Cell::failNextInit = false;
    plat::GLView* view = plat::GLView::createWithRect("test", plat::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
    plat::Scene* scene = plat::Scene::create();
    director()->runWithScene(scene);
    grid = Grid::create();
    ASSERT_NE(grid, nullptr);
    scene->addChild(grid);
  }
  void TearDown() override {
    // Drops the scene with its grid and cells before the count is read. A test that retains a cell
    // must release it first.
    director()->reset();
    EXPECT_EQ(Cell::alive, 0) << "cells left alive after the grid went";
  }
  static plat::Director* director() { return plat::Director::getInstance(); }
  // Ends the frame, so autoreleased cells that nobody kept are freed.
  static void endFrame() { director()->mainLoop(1.0f / 60); }

  std::vector<plat::Vec2> positions() const {
    std::vector<plat::Vec2> out;
    for (Cell* cell : grid->getItems()) out.push_back(cell->getPosition());
    return out;
  }

  Grid* grid = nullptr;
};

TEST_F(DataGridTest, DefaultsAfterCreate) {
  EXPECT_EQ(grid->m_contentWidth, 0);
  EXPECT_EQ(grid->m_contentHeight, 0);
  EXPECT_EQ(grid->m_columns, 1);
  EXPECT_EQ(grid->m_rows, 100);
  EXPECT_EQ(grid->m_hGap, 0);
  EXPECT_EQ(grid->m_vGap, 0);
  EXPECT_EQ(grid->m_startX, 0);
  EXPECT_EQ(grid->m_startY, 0);
  EXPECT_TRUE(grid->m_rowMode);
  EXPECT_FALSE(grid->m_onResize);
  EXPECT_TRUE(grid->getItems().empty());
}

struct LayoutCase {
  const char* name;
  bool rowMode;
  int columns;
  int rows;
  float startX;
  float startY;
  std::vector<plat::Vec2> expected;
  float width;
  float height;
};

TEST_F(DataGridTest, PlacesFiveCellsInRowsOrColumns) {
  // Cells are 100 by 100 with gaps of 10, so a step is 110. Five in rows of 2 make three rows: 2 *
  // 100 + 10 = 210 wide, 3 * 100 + 2 * 10 = 320 high. Rows run down into negative y, columns run
  // up. The start offset counts towards the size: 5 + 320 = 325 wide, 20 + 210 = 230 high.
  const LayoutCase cases[] = {
      {"rows of 2", true, 2, 100, 0, 0, {{0, 0}, {110, 0}, {0, -110}, {110, -110}, {0, -220}}, 210, 320},
      {"columns of 2", false, 100, 2, 0, 0, {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}, 320, 210},
      {"one line", false, 100, 1, 0, 0, {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}}, 540, 100},
      {"rows from a start",
       true,
       3,
       100,
       5,
       20,
       {{5, -20}, {115, -20}, {225, -20}, {5, -130}, {115, -130}},
       325,
       230},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid and its cells carry over from case to case, so every setting is written again.
    grid->m_rowMode = c.rowMode;
    grid->m_columns = c.columns;
    grid->m_rows = c.rows;
    grid->m_hGap = 10;
    grid->m_vGap = 10;
    grid->m_startX = c.startX;
    grid->m_startY = c.startY;
    grid->setDatas(rows(5));
    ASSERT_EQ(grid->getItems().size(), 5u);
    EXPECT_EQ(positions(), c.expected);
    EXPECT_EQ(grid->m_contentWidth, c.width);
    EXPECT_EQ(grid->m_contentHeight, c.height);
  }
}

TEST_F(DataGridTest, ContentFollowsTheTallestCellMetInTheLastRow) {
  grid->m_columns = 2;
  std::vector<Row> data = {{"a", 50, 40}, {"b", 80, 90}, {"c", 30, 20}};
  grid->setDatas(data);
  // b starts where a ends, at 50, and c lies below the tallest cell of the first row, at -90 and
  // not -40. Width is 50 + 80 = 130, height 90 + 20 = 110.
  EXPECT_EQ(positions(), (std::vector<plat::Vec2>{{0, 0}, {50, 0}, {0, -90}}));
  EXPECT_EQ(grid->m_contentWidth, 130);
  EXPECT_EQ(grid->m_contentHeight, 110);
}

TEST_F(DataGridTest, EmptyListRemovesEveryCell) {
  grid->setDatas(rows(4));
  // New cells are also held by the autorelease pool. Once the frame ends the grid alone keeps
  // them, so dropping them frees them at once.
  endFrame();
  EXPECT_EQ(Cell::alive, 4);
  grid->setDatas({});
  EXPECT_TRUE(grid->getItems().empty());
  EXPECT_EQ(grid->getChildrenCount(), 0u);
  EXPECT_EQ(grid->m_contentWidth, 0);
  EXPECT_EQ(grid->m_contentHeight, 0);
  EXPECT_EQ(Cell::alive, 0);
}

TEST_F(DataGridTest, SameCountKeepsTheCellsAndOnlySetsData) {
  grid->setDatas(rows(3, "a"));
  endFrame();
  const std::vector<Cell*> first = grid->getItems();
  grid->setDatas(rows(3, "b"));
  EXPECT_EQ(grid->getItems(), first);
  // Three calls for each list; the second list built no cells.
  EXPECT_EQ(Cell::setDataCalls, 6);
  EXPECT_EQ(Cell::alive, 3);
  EXPECT_EQ(first[2]->data().name, "b2");
}

TEST_F(DataGridTest, ShorterListDropsFromTheEndLongerAppends) {
  grid->setDatas(rows(5, "a"));
  endFrame();
  const std::vector<Cell*> five = grid->getItems();
  // The last three cells go and the first two take the new data.
  grid->setDatas(rows(2, "b"));
  ASSERT_EQ(grid->getItems().size(), 2u);
  EXPECT_EQ(grid->getItems()[0], five[0]);
  EXPECT_EQ(grid->getItems()[1], five[1]);
  EXPECT_EQ(five[1]->data().name, "b1");
  EXPECT_EQ(Cell::alive, 2);
  EXPECT_EQ(grid->getChildrenCount(), 2u);

  grid->setDatas(rows(4, "c"));
  endFrame();
  ASSERT_EQ(grid->getItems().size(), 4u);
  EXPECT_EQ(grid->getItems()[0], five[0]);
  for (int i = 0; i < 4; ++i) {
    // Appended cells must continue the numbering of the kept ones.
    EXPECT_EQ(grid->getItems()[i]->m_index, i);
    EXPECT_EQ(grid->getItems()[i]->getParent(), grid);
    EXPECT_EQ(grid->getItems()[i]->data().name, "c" + std::to_string(i));
  }
  EXPECT_EQ(Cell::alive, 4);
}

TEST_F(DataGridTest, CellThatFailsToBuildIsLeftOut) {
  Cell::failNextInit = true;
  grid->setDatas(rows(2));
  EXPECT_TRUE(grid->getItems().empty());
  EXPECT_EQ(Cell::setDataCalls, 0);
  EXPECT_EQ(grid->m_contentWidth, 0);
  Cell::failNextInit = false;
  // The failure left no empty slots behind, so both cells are built now.
  grid->setDatas(rows(2));
  EXPECT_EQ(grid->getItems().size(), 2u);
}

TEST_F(DataGridTest, ResizedCellLaysTheGridOutAndTellsTheOwner) {
  grid->setDatas(rows(3));
  std::vector<Cell*> told;
  grid->m_onResize = [&told](Cell* cell) { told.push_back(cell); };
  Cell* middle = grid->getItems()[1];
  // With heights 100, 250 and 100 in one column the third cell moves to -(100 + 250) = -350 and
  // the content becomes 450 high.
  middle->grow(100, 250);
  EXPECT_EQ(told, std::vector<Cell*>{middle});
  EXPECT_EQ(grid->getItems()[2]->getPosition(), plat::Vec2(0, -350));
  EXPECT_EQ(grid->m_contentHeight, 450);
  // Without an owner's callback the grid still lays out.
  grid->m_onResize = nullptr;
  middle->grow(100, 100);
  EXPECT_EQ(grid->getItems()[2]->getPosition(), plat::Vec2(0, -200));
}

TEST_F(DataGridTest, CellsSurviveTheOwnerClearingTheGridsChildren) {
  grid->setDatas(rows(2));
  endFrame();
  // The grid holds its cells apart from the child list, so they stay alive without a parent and
  // the next setDatas attaches them again.
  grid->removeAllChildren();
  endFrame();
  EXPECT_EQ(Cell::alive, 2);
  grid->setDatas(rows(2, "x"));
  EXPECT_EQ(grid->getChildrenCount(), 2u);
  EXPECT_EQ(grid->getItems()[1]->data().name, "x1");
}

// The owner's usual steps: the grid at (0, 0) in a scroll view whose inner
// container takes the grid's content size.
TEST_F(DataGridTest, OwnerSizesItsScrollViewFromTheContent) {
  auto* view = plat::ui::ScrollView::create();
  view->setContentSize(plat::Size(300, 200));
  // No frame has ended since SetUp, so the autorelease pool still keeps the grid while it has no
  // parent. Ending a frame between these two lines would free it.
  grid->removeFromParent();
  view->addChild(grid);
  director()->getRunningScene()->addChild(view);
  grid->m_columns = 2;
  grid->m_vGap = 10;
  grid->setDatas(rows(6));
  grid->setPosition(0, 0);
  view->setInnerContainerSize(plat::Size(grid->m_contentWidth, grid->m_contentHeight));
  EXPECT_EQ(grid->getParent(), view->getInnerContainer());
  // The content is 2 * 100 = 200 wide and 3 * 100 + 2 * 10 = 320 high; the inner container is
  // never narrower than the view, so its width becomes 300.
  EXPECT_EQ(view->getInnerContainerSize(), plat::Size(300, 320));
}

TEST_F(DataGridTest, CellHeldElsewhereForgetsItsFreedGrid) {
  grid->setDatas(rows(1));
  Cell* kept = grid->getItems()[0];
  // Lets the cell outlive its grid. The grid has to clear the cell's pointer back to it when it is
  // freed, or grow below would follow a dangling one.
  kept->retain();
  grid->removeFromParent();
  endFrame();
  EXPECT_EQ(kept->getParentGrid(), nullptr);
  kept->grow(10, 10);  // no grid to reach
  kept->release();
}

}  // namespace
}  // namespace zarn
