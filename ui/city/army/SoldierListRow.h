// A row of the barracks' and the repair factory's soldier lists: a card
// with the type's icon, name and a count, the "in a formation" mark, and
// the row's buttons; it redraws on its own soldier's 3274.
#pragma once

#include <cstdarg>
#include <string>

#include "core/IResponder.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "data/SoldierRecords.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/framework/DataGrid.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

// Draws one soldier as a list row and keeps it current, while the derived cell supplies the
// layout, the mark's node, the count and the buttons. init loads the layout, lets the cell attach
// its buttons and registers for the count event; the grid's data then arrives through setData.
// When the event names this row's soldier, the row fetches it from the model by uuid and runs
// setData again. The derived overrides are called from init on, not from the constructor, where
// they would not yet be in place.
template <typename Cell>
class SoldierListRow : public IGridItem<DataGrid<Cell, SoldierDetailInfoData>, SoldierDetailInfoData>,
                       public IResponder {
public:
  using Grid = DataGrid<Cell, SoldierDetailInfoData>;
  using Base = IGridItem<Grid, SoldierDetailInfoData>;

  // Pairs with the registration in init, so the manager is not left with a pointer to a destroyed
  // row.
  ~SoldierListRow() override { ResponderManager::remove(this); }

  bool init() override {
    if (!Base::init()) return false;
    m_pNode = DisplayUtil::LoadLayout(layoutPath());
    if (!m_pNode) {
      plat::log("[%s] create csd node of %s failed!!!", className(), layoutPath());
      return false;
    }
    this->m_width = 608;
    this->m_height = 147;
    // The grid lays rows out downwards from its origin: the row hangs below it.
    m_pNode->setPosition(0, -this->m_height);
    this->addChild(m_pNode);
    DisplayUtil::SetTextShadow(m_pNode, "txt_armyname", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
    // Comes after the layout is loaded, since the cell looks its buttons up in m_pNode.
    wireButtons();
    DisplayUtil::SetNodeVisible(m_pNode, stateNode(), false);
    ResponderManager::add(this);
    return true;
  }

  void setData(const SoldierDetailInfoData& soldier) override {
    this->m_data = soldier;
    const SoldierModel* model = SoldierModel::Instance();
    // An index above 0 means the soldier stands in a formation. The mark is set before the
    // template lookup, so it is right even when the type has no row and the texts are left alone.
    DisplayUtil::SetNodeVisible(m_pNode, stateNode(), model && model->getMyArrayIndexBySoldierId(soldier.uuid) > 0);
    const auto* rows = SoldierTemplate::Instance();
    const SoldierTemplate* row = rows ? rows->get(soldier.templateId) : nullptr;
    if (!row) return;
    DisplayUtil::SetTextString(m_pNode, "txt_armyname", row->name);
    DisplayUtil::SetTextColor(m_pNode, "txt_armyname", SoldierModel::getColorByQuality(row->quality));
    DisplayUtil::SetTextString(m_pNode, "txt_armycount_num", StringUtil::Format("%d", shownCount(soldier)));
    SoldierModel::setupItemIcon(*row, m_pNode, "army_head");
  }

  void listResponder() override { m_responderIds = {kEventSoldierNumUpdate}; }
  void handleResponder(int id, ...) override {
    if (id != kEventSoldierNumUpdate) return;
    va_list args;
    va_start(args, id);
    const long long uuid = army::soldierNumUuid(args);
    va_end(args);
    const SoldierModel* model = SoldierModel::Instance();
    // Events about other soldiers end here with a null pointer, as does one about a soldier the
    // model no longer has; the row then keeps what it shows.
    const SoldierDetailInfoData* soldier =
        model && uuid == this->m_data.uuid ? model->getSoldierDetailInfoByUuid(uuid) : nullptr;
    // The temporary copy lives until setData returns, so the redraw does not read through the
    // model's pointer.
    if (soldier) setData(SoldierDetailInfoData(*soldier));
  }

  void onInfoClick() { army::showSoldierTip(this->m_data.templateId); }
  plat::Node* getLayout() const { return m_pNode; }
  const SoldierDetailInfoData& getData() const { return this->m_data; }

protected:
  explicit SoldierListRow(Grid* grid) : Base(grid) {}
  virtual const char* layoutPath() const = 0;
  virtual const char* className() const = 0;
  virtual const char* stateNode() const = 0;
  // The number written on the card; each kind of list decides which of the soldier's counts it
  // shows.
  virtual int shownCount(const SoldierDetailInfoData& soldier) const = 0;
  // Enables and attaches the row's buttons.
  virtual void wireButtons() = 0;

  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
