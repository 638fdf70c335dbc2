// The expedition formation (type 95): up to five crews in their slots and
// up to five soldiers on sixteen positions, chosen by tapping a slot (the
// choosers, types 96 and 97) and moved by dragging; the battle button sends
// the formation with the attack. Everything edited lives in ExpeditionModel.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/ResponderManager.h"
#include "data/ExpeditionRecords.h"
#include "platform/Geometry.h"
#include "ui/campaign/ExpeditionNpcModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace plat

namespace zarn {

// One tap box of the formation, centred in world space.
struct SExpeditionArrayClickData {
  enum Kind { kCrew = 1, kSoldier = 2 };
  int index = 0;
  int kind = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  plat::Vec2 centre;
  bool contains(const plat::Vec2& point) const;
};

class ExpeditionArrayModule : public BaseUIModule {
public:
  static constexpr const char* CSDExpeditionArrayFrame = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDExpeditionArrayModule = "csd/mainface/expedition/expedition_array_view.csb";
  static constexpr const char* CSDExpeditionArrayOfficer =
      "csd/mainface/expedition/expedition_array_officer.csb";
  static constexpr int kPositions = 16;
  static constexpr int kCrewSlots = 5;
  static constexpr int kMaxSoldiers = 5;

  ExpeditionArrayModule();
  ~ExpeditionArrayModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }

  void initClickDatas();
  void updateCrews();
  void updateSoldierFlags();
  void updateSoldiers();
  void addSoldierToArray(int64_t soldierId, int position);
  void removeSoldierToArray(int position);
  void exchangeSoldierInArray(int a, int b);
  plat::Vec2 getSoldierPosOfIndex(int position) const;
  void onEClick(const plat::Vec2& point);
  void onClickCrew(int slot);
  void onClickSoldier(int position);
  void onAttack();
  void onClose();

  bool onETouchBegan(plat::Touch* touch);
  void onETouchMoved(plat::Touch* touch);
  void onETouchEnded(plat::Touch* touch);
  void onETouchCancelled(plat::Touch* touch);

  const std::vector<SExpeditionArrayClickData>& getClickDatas() const { return m_clickDatas; }
  ExpeditionArraySoldier* getSoldierFigure(int position) const;
  plat::Node* getCrewFigure(int slot) const;
  int64_t getTappedId() const { return m_tappedId; }
  int getTappedIndex() const { return m_tappedIndex; }

private:
  const SExpeditionArrayClickData* boxAt(const plat::Vec2& point) const;
  // The formation soldier on the position, or null.
  static const ExpeditionSoldierInfoData* soldierOn(int position);
  void slideBack();

  plat::Node* m_pFrame = nullptr;
  int64_t m_tappedId = 0;
  int m_tappedIndex = -1;
  int m_dragged = -1;
  std::vector<plat::Node*> m_crewFigures;
  std::map<int, ExpeditionArraySoldier*> m_soldierFigures;
  std::vector<SExpeditionArrayClickData> m_clickDatas;
  plat::EventListenerTouchOneByOne* m_pListener = nullptr;
  bool m_pressed = false;
  bool m_isTap = false;
  plat::Vec2 m_touchStart;
};

// A chooser's cell, over one owned crew or soldier; a header cell has no grid.
template <typename Record>
class ExpeditionChooseItem : public IGridItem<DataGrid<ExpeditionChooseItem<Record>, Record>, Record> {
public:
  using Grid = DataGrid<ExpeditionChooseItem<Record>, Record>;
  explicit ExpeditionChooseItem(Grid* grid) : IGridItem<Grid, Record>(grid) {}
  static ExpeditionChooseItem* create(Grid* grid) {
    return IGridItem<Grid, Record>::template createCell<ExpeditionChooseItem>(grid);
  }
  bool init() override;
  void setData(const Record& record) override;
  void onUp() { choose(true); }
  void onDown() { choose(false); }
  plat::Node* getCellNode() const { return m_pCellNode; }
  const Record& getRecord() const { return this->m_data; }

private:
  void choose(bool up);

  plat::Node* m_pCellNode = nullptr;
};

using ExpeditionCrewChooseItem = ExpeditionChooseItem<ExpeditionCrewInfoData>;
using ExpeditionSoldierChooseItem = ExpeditionChooseItem<ExpeditionSoldierInfoData>;

// The crew chooser (type 96) and the soldier chooser (type 97).
template <typename Record>
class ExpeditionChooseModule : public BaseUIModule {
public:
  using Item = ExpeditionChooseItem<Record>;
  static constexpr const char* CSDExpeditionChoose =
      "csd/mainface/expedition/expedition_array_select_view.csb";

  ExpeditionChooseModule();
  ~ExpeditionChooseModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override { ResponderManager::add(this); }
  void remove() override { removeFromParent(); }

  // All owned ones; with an id, that one as the header and the others below.
  void updateView(int64_t id);
  void onClose();

  typename Item::Grid* getGrid() const { return m_pGrid; }
  Item* getHeader() const { return m_pHeader; }

private:
  typename Item::Grid* m_pGrid = nullptr;  // retained
  Item* m_pHeader = nullptr;
};

class ExpeditionChooseCrewModule : public ExpeditionChooseModule<ExpeditionCrewInfoData> {};
class ExpeditionChooseSoldierModule : public ExpeditionChooseModule<ExpeditionSoldierInfoData> {};

}  // namespace zarn
