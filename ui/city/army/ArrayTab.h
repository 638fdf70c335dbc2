// The formation editor: one of the three formations at a time, its crew
// cards and its armies as draggable icons on sixteen positions. The server
// holds the formations; the editor sends the edits and redraws when the
// formation update (3276) comes back. First tab of the army window.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"
#include "platform/ui/Widget.h"

namespace zarn {

struct SoldierTemplate;
class SimpleFightActor;

// One army of the shown formation. Keeps a copy of its slot record and the
// template id it shows, never a pointer into the model or the tables.
class ArmyIcon : public plat::Layer {
public:
  static constexpr const char* CSDArrayTabArmy = "csd/panel/building/zhenxing_army.csb";
  static ArmyIcon* create();

  ArmyIcon() = default;
  bool init() override;
  virtual void onDrag(plat::Ref* sender, plat::ui::Widget::TouchEventType type);

  void setData(const ArrayArmyInfoData& record, const plat::Vec2& position);
  // The home position, moved there at once.
  void setToPos(const plat::Vec2& position);
  // Back to the home position.
  void clearDrag();
  // The world point inside the card's button.
  bool IsHit(const plat::Vec2& worldPoint) const;
  const ArrayArmyInfoData& getData() const { return m_data; }
  void onMeClick(plat::Ref* sender);

  // Null when the shown soldier's row is missing.
  const SoldierTemplate* getSoldierTemplate() const;
  const plat::Vec2& getHomePosition() const { return m_home; }
  bool isDragging() const { return m_dragging; }
  plat::Node* getLayout() const { return m_pNode; }
  SimpleFightActor* getFigure() const { return m_pFigure; }

private:
  plat::Node* m_pNode = nullptr;
  plat::ui::Widget* m_pBtn = nullptr;
  SimpleFightActor* m_pFigure = nullptr;
  ArrayArmyInfoData m_data;
  int m_templateId = 0;
  plat::Vec2 m_home;
  bool m_dragging = false;
};

class ArrayTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDArrayTab = "csd/panel/building/zhenxing.csb";
  static constexpr const char* CSDArrayTabCrew = "csd/panel/building/zhenxing_officer.csb";
  static constexpr int kPositions = 16;
  static constexpr int kCrewSlots = 5;
  static ArrayTab* create();

  ArrayTab() = default;
  ~ArrayTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  // Formation n (1..3); nothing when it is already shown.
  void showTab(int n);
  void updateView();
  void checkDragEnd(ArmyIcon* icon);
  // Tutorial targets; null when absent.
  plat::Node* getBtnArmy(int n) const;
  plat::Node* getBtnPet(int n) const;

  void setTabSelected(int n, bool selected);
  void updateCrewLock();
  void clearArrayItemColor(int n);
  void setArrayItemColor(const SoldierTemplate* row, int n);
  void updateMainArrayIcon(int n);

  void onTab(int n);
  void onAddArmy(plat::Ref* sender);
  void onAddCrew(plat::Ref* sender);
  void onLock(int n);
  void onSetMain();
  void onAutoAdd(bool on);
  void onInfo();
  void onFull();
  void onExitCallback();

  int getCurArray() const { return m_curArray; }
  plat::Node* getLayout() const { return m_pNode; }
  const std::vector<ArmyIcon*>& getIcons() const { return m_icons; }
  const std::vector<plat::Node*>& getCrewCards() const { return m_crewCards; }

private:
  // Cards and icons for the counts the model has now; never fewer.
  void addCrewCards(int count);
  void addArmyIcons(int count);
  // A node's position in the editor's own space.
  plat::Vec2 positionOf(const plat::Node* node) const;
  plat::Node* armyButton(int k) const;
  int allowedArmies() const;

  plat::Node* m_pNode = nullptr;
  plat::Node* m_pTabNode = nullptr;
  plat::Node* m_pOfficerNode = nullptr;
  std::vector<plat::Node*> m_crewCards;
  std::vector<ArmyIcon*> m_icons;
  int m_curArray = 0;
  int m_requestedMain = 0;
};

}  // namespace zarn
