// The pooled list grid behind nearly every list of the client: one cell per
// record, cells reused when the list is replaced, laid out in rows or in
// columns. It does not scroll; its owner puts it in a scroll view and sizes
// the inner container from the content size.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Scene.h"

namespace zarn {

template <typename Item, typename Data>
class DataGrid : public plat::Layer {
public:
  using ItemType = Item;
  using DataType = Data;
  using ResizeCallback = std::function<void(Item*)>;

  static DataGrid* create() {
    auto* grid = new DataGrid();
    if (!grid->init()) {
      delete grid;
      return nullptr;
    }
    grid->autorelease();
    return grid;
  }

  ~DataGrid() override {
    // A cell someone else still holds must not reach back into a freed grid.
    for (Item* item : m_items) {
      item->detachFromGrid();
      item->release();
    }
  }

  // Exactly one cell per record, in order: surplus cells go from the end,
  // missing ones are appended, the others only get their new record.
  void setDatas(const std::vector<Data>& datas) {
    const std::size_t count = datas.size();
    while (m_items.size() > count) {
      Item* item = m_items.back();
      m_items.pop_back();
      item->detachFromGrid();
      item->removeFromParent();
      item->release();
    }
    for (std::size_t j = 0; j < count; ++j) {
      const int index = static_cast<int>(j);
      if (j < m_items.size()) {
        Item* item = m_items[j];
        item->m_index = index;
        item->setData(datas[j]);
        // Someone emptied the grid's children behind its back: show it again.
        if (!item->getParent()) addChild(item);
        continue;
      }
      Item* item = Item::create(this);
      if (!item) continue;
      // The vector holds its own reference, so a cleared child list never
      // leaves a dangling pointer here.
      item->retain();
      m_items.push_back(item);
      item->m_index = index;
      item->setData(datas[j]);
      addChild(item);
    }
    reLayout();
  }

  // Places the cells and recomputes the content size.
  void reLayout() {
    m_contentWidth = 0;
    m_contentHeight = 0;
    if (m_items.empty()) return;
    float x = m_startX;
    float y = m_startY;
    float line = 0;
    int count = 0;
    for (Item* item : m_items) {
      const float w = item->getWidth();
      const float h = item->getHeight();
      if (m_rowMode) {
        // Rows go down from the grid's origin.
        item->setPosition(x, -y);
        if (line < h) {
          m_contentHeight = y + h;
          line = h;
        }
        const float right = x + w;
        ++count;
        if (m_contentWidth < right) m_contentWidth = right;
        if (count == m_columns) {
          y += line + m_vGap;
          line = 0;
          x = m_startX;
          count = 0;
        } else {
          x = right + m_hGap;
        }
      } else {
        // Columns go up from the grid's origin.
        item->setPosition(x, y);
        if (line < w) {
          m_contentWidth = x + w;
          line = w;
        }
        const float top = y + h;
        ++count;
        if (m_contentHeight < top) m_contentHeight = top;
        if (count == m_rows) {
          x += line + m_hGap;
          line = 0;
          y = m_startY;
          count = 0;
        } else {
          y = top + m_vGap;
        }
      }
    }
  }

  const std::vector<Item*>& getItems() const { return m_items; }

  // Set by the owner after create() and before the first setDatas.
  float m_contentWidth = 0;
  float m_contentHeight = 0;
  int m_columns = 1;
  int m_rows = 100;
  float m_hGap = 0;
  float m_vGap = 0;
  float m_startX = 0;
  float m_startY = 0;
  ResizeCallback m_onResize;
  bool m_rowMode = true;

protected:
  DataGrid() = default;

private:
  std::vector<Item*> m_items;  // each retained; also children of the grid
};

// The base of every cell of a DataGrid. A cell sets m_width and m_height in
// its init(), usually from the content size of its layout's "size" child.
template <typename Grid, typename Data>
class IGridItem : public plat::Layer {
public:
  explicit IGridItem(Grid* grid) : m_pParentGrid(grid) {}
  ~IGridItem() override = default;

  virtual float getWidth() { return m_width; }
  virtual float getHeight() { return m_height; }
  virtual void setData(const Data& data) = 0;
  // A cell whose size changes calls this: the grid lays out again and its
  // owner hears of it.
  virtual void resize() {}

  Grid* getParentGrid() const { return m_pParentGrid; }
  void detachFromGrid() { m_pParentGrid = nullptr; }

  int m_index = -1;

protected:
  // The standard factory body for cell classes:
  //   static MyCell* create(Grid* grid) { return createCell<MyCell>(grid); }
  template <typename Cell>
  static Cell* createCell(Grid* grid) {
    auto* cell = new Cell(grid);
    if (!cell->init()) {
      delete cell;
      return nullptr;
    }
    cell->autorelease();
    return cell;
  }

  // The usual override of resize().
  void relayoutGrid() {
    Grid* grid = m_pParentGrid;
    if (!grid) return;
    grid->reLayout();
    if (!grid->m_onResize) return;
    if (auto* item = dynamic_cast<typename Grid::ItemType*>(this)) grid->m_onResize(item);
  }

  Grid* m_pParentGrid;
  Data m_data{};
  float m_width = 100;
  float m_height = 100;
};

}  // namespace zarn
