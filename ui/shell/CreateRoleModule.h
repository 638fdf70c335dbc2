// Role creation, a child of the login screen while the account has no role:
// a camp carousel (tap or swipe), then the creation panel with the camp's
// description, its country flags and the role name, and the create request.
#pragma once

#include <string>

#include "platform/ui/EditBox.h"
#include "platform/ui/Widget.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/shell/FlagItem.h"

namespace plat {
class ActionTimeline;
class Ref;
}  // namespace plat

namespace zarn {

class CSBOnceAnimation;

class CreateRoleModule : public BaseUIModule, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDSelectView = "csd/creatrole/creatrole_view_select.csb";
  static constexpr const char* CSDCreateView = "csd/creatrole/creatrole_view_creat.csb";
  static constexpr float kClickDistance = 8;
  // A swipe must move this far to the right, or this far to the left.
  static constexpr float kSwipeRight = 8;
  static constexpr float kSwipeLeft = 5;
  static constexpr std::size_t kMaxNameBytes = 24;
  static constexpr int kMaxNameChars = 8;

  // The selected country; 0 while none of the current camp is.
  static int onSelectedFlag;

  static CreateRoleModule* create();

  CreateRoleModule();
  ~CreateRoleModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  void editBoxEditingDidBegin(plat::ui::EditBox*) override {}
  void editBoxEditingDidEnd(plat::ui::EditBox* editBox) override;
  void editBoxTextChanged(plat::ui::EditBox*, const std::string&) override {}
  void editBoxReturn(plat::ui::EditBox* editBox) override;

  // Puts the camp in front without a move.
  void setCamp(int camp);
  // A random start camp from r in [0, 1): 2 up to 0.3, 1 up to 0.65, else 4.
  void updateView();
  static int startCampOf(float r);
  void OnTimeLineOver();
  void onCamp1(plat::Ref* sender) { moveToCamp(1, sender); }
  void onCamp2(plat::Ref* sender) { moveToCamp(2, sender); }
  void onCamp4(plat::Ref* sender) { moveToCamp(4, sender); }
  void onTouch(plat::Ref* sender, plat::ui::Widget::TouchEventType type);
  void onSelectBtn();
  void updateScroll();
  void onBackBtn();
  void onEnterGameBtn();
  void randomName();
  void onRandomName() { randomName(); }

  int getCamp() const { return m_camp; }
  const std::string& getRoleName() const { return m_roleName; }
  bool isCarouselPlaying() const;
  plat::Node* getSelectView() const { return m_pContentNode; }
  plat::Node* getCreateView() const { return m_pCreateNode; }
  FlagGrid* getFlagGrid() const { return m_pGrid; }
  plat::ui::EditBox* getNameBox() const { return m_pEditBox; }

private:
  // A tap (sender) or a swipe (no sender) towards a camp.
  void moveToCamp(int camp, plat::Ref* sender);
  void setCampZOrders(int z1, int z2, int z4);
  void takeNameFromBox(plat::ui::EditBox* editBox);
  void playArmy();

  plat::ActionTimeline* m_pSelectTimeline = nullptr;  // the carousel, on the camp page
  plat::Node* m_pSwipe = nullptr;
  plat::Node* m_pCreateNode = nullptr;  // the creation panel, z-order 1
  FlagGrid* m_pGrid = nullptr;
  plat::Node* m_pCampNode = nullptr;  // the confirmed camp's detail
  plat::ActionTimeline* m_pCampTimeline = nullptr;
  plat::ui::EditBox* m_pEditBox = nullptr;
  std::string m_roleName;
  int m_camp = 1;
  CSBOnceAnimation* m_pArmyAni = nullptr;  // under "node_cityarmy"
};

}  // namespace zarn
