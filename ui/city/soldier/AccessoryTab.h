// The owned soldier units paged eight to a page in a fixed order, one of
// them selected with its name, portrait, level and nine properties, and the
// entries to its information, skill upgrade and accessory blueprint. The
// soldier manager's tab derives from it with its own layout.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "platform/Scene.h"

namespace plat {
class Ref;
namespace ui {
class PageView;
class Widget;
}  // namespace ui
}  // namespace plat

namespace zarn {

class AccessoryTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDAccessoryTab = "csd/panel/peijian/peijian.csb";
  static constexpr const char* CSDPage = "csd/panel/peijian/peijian_scroll_page.csb";
  static constexpr const char* kItemFormat = "content.peijian_scroll_item_%d";
  static constexpr int kItemsPerPage = 8;
  static constexpr int kProperties = 9;

  AccessoryTab();
  ~AccessoryTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  virtual void updateView();
  virtual void updateSoldierPageview();
  virtual void onInfo(plat::Ref* sender);
  virtual void onSkillUpgrade(plat::Ref* sender);
  virtual void onUpgradeAccessory(plat::Ref* sender);
  virtual void clearView();

  void setCurItem(int64_t uuid, plat::ui::Widget* widget);
  void onItemClick(plat::Ref* sender);
  void onLeft();
  void onRight();
  void onPageViewClick(plat::Ref* sender, int event);
  void updateSoldierPageviewNotice();
  void updateInPageItemsBtnState() {}
  // a before b: units with a template row first, then higher quality,
  // higher level, lower template id.
  static bool compairArmy(const SoldierDetailInfoData& a, const SoldierDetailInfoData& b);
  static void getPropertyText(std::string& out, const char* key, int value);
  static void getPropertyFloatText(std::string& out, const char* key, float value);

  int64_t getCurUuid() const { return m_curUuid; }
  plat::ui::Widget* getCurButton() const { return m_pCurBtn; }
  plat::Node* getLayout() const { return m_pNode; }
  plat::ui::PageView* getPageView() const { return m_pPageView; }
  const std::vector<SoldierDetailInfoData>& getSoldiers() const { return m_soldiers; }
  // The item node that shows the unit, or null.
  plat::Node* getItemNode(int64_t uuid) const;

protected:
  AccessoryTab(const char* layoutPath, const char* itemFormat);
  // 3273 and 3274: the selected unit's own redraws the view.
  void onSoldierEvent(int id, va_list& args);
  // The model's record of the selected unit, or null.
  const SoldierDetailInfoData* selectedSoldier() const;
  void setCurButton(plat::ui::Widget* button);
  // Calls visit(node, page) for each existing item node in page order.
  template <typename Visit>
  void walkItems(Visit visit) const;
  void fillItem(plat::Node* item, const SoldierDetailInfoData& soldier);

  std::string m_layoutPath;
  std::string m_itemFormat;
  plat::Node* m_pNode = nullptr;
  plat::ui::PageView* m_pPageView = nullptr;
  plat::ui::Widget* m_pFirstPage = nullptr;  // retained
  std::vector<SoldierDetailInfoData> m_soldiers;
  int64_t m_curUuid = 0;
  plat::ui::Widget* m_pCurBtn = nullptr;  // retained
  // The unit each item button carries.
  std::map<const plat::Ref*, int64_t> m_buttonUuids;
};

}  // namespace zarn
