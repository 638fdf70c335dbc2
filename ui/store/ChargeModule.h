// The top-up window (90): the grades the server offers as a grid of cards,
// the first-purchase and month-card offers as pages, and the strip of
// first-purchase rewards. Every purchase goes through ChargeModel.
#pragma once

#include <string>

#include "core/IResponder.h"
#include "data/StoreRecords.h"
#include "platform/ui/Layout.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class ActionTimeline;
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class ChargeItem;
using ChargeGrid = DataGrid<ChargeItem, ChargeGradeInfoData>;

class ChargeItem : public IGridItem<ChargeGrid, ChargeGradeInfoData>, public IResponder {
public:
  static constexpr float kWidth = 300;
  static constexpr float kHeight = 200;

  static ChargeItem* create(ChargeGrid* grid) { return createCell<ChargeItem>(grid); }
  explicit ChargeItem(ChargeGrid* grid) : IGridItem(grid) {}
  ~ChargeItem() override;
  bool init() override;
  void setData(const ChargeGradeInfoData& grade) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void onClick(plat::Ref* sender);

  // The layout of a card type; empty for an unknown type.
  static std::string layoutOf(int cardType);
  const ChargeGradeInfoData& getData() const { return m_data; }
  plat::Node* getCardNode() const { return m_pNode; }

private:
  void dropCard();

  plat::Node* m_pNode = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  std::string m_gradeId;
  int m_layoutType = 0;
  bool m_hasCard = false;
};

// A page of the offers' page view that sells one grade.
class ChargePage : public plat::ui::Layout {
public:
  static constexpr float kWidth = 520;
  static constexpr float kHeight = 356;

  bool init() override;
  virtual void updateView() = 0;
  void onCharge(plat::Ref* sender);

  plat::Node* getContent() const { return m_pContent; }
  bool hasGrade() const { return m_found; }
  const ChargeGradeInfoData& getGrade() const { return m_grade; }

protected:
  virtual const char* layoutPath() const = 0;
  virtual void charge() = 0;

  plat::Node* m_pContent = nullptr;
  ChargeGradeInfoData m_grade;
  bool m_found = false;
};

class FirstChargeView : public ChargePage {
public:
  static constexpr const char* CSDFirstChargeView = "csd/mainface/charge/charge_first_item.csb";
  static FirstChargeView* create();
  void updateView() override;

protected:
  const char* layoutPath() const override { return CSDFirstChargeView; }
  void charge() override;
};

class MonthCardView : public ChargePage {
public:
  static constexpr const char* CSDMonthCardView = "csd/mainface/charge/charge_month_item.csb";
  static MonthCardView* create();
  void updateView() override;

protected:
  const char* layoutPath() const override { return CSDMonthCardView; }
  void charge() override;
};

class ChargeModule : public BaseUIModule {
public:
  static constexpr const char* CSDChargeModule = "csd/mainface/charge/charge_view.csb";
  static constexpr int kRewardSlots = 5;

  ChargeModule();
  ~ChargeModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  virtual void updateView();

  void updateScroll(ChargeItem* cell = nullptr);
  void updatePageView();
  void pageViewEvent(plat::Ref* sender, int type);
  void updateFirstCharge();
  void updateStatus();
  void onClose();
  void onBtn1();

  ChargeGrid* getGrid() const { return m_pGrid; }
  FirstChargeView* getFirstChargeView() const { return m_pFirstCharge; }
  MonthCardView* getMonthCardView() const { return m_pMonthCard; }

private:
  void updatePageMarks();

  ChargeGrid* m_pGrid = nullptr;          // a child of "scroll_menu"
  plat::Node* m_pPanel = nullptr;         // the page view's own child
  FirstChargeView* m_pFirstCharge = nullptr;  // pages of the page view
  MonthCardView* m_pMonthCard = nullptr;
};

}  // namespace zarn
