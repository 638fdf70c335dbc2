// The shop buy dialog (80): one goods with the player's holding and its
// price; for a mall goods a count set by plus and minus, held to repeat.
#pragma once

#include <optional>

#include "data/StoreRecords.h"
#include "platform/ui/Widget.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class ShopBuyModule : public BaseUIModule {
public:
  static constexpr const char* CSDFrame = "csd/panel/common/PanelTemplateTop2.csb";
  static constexpr const char* CSDShopBuyModule = "csd/panel/shopmall/shopmall_buy.csb";
  static constexpr const char* kRepeatKey = "ShopBuyModuleSC";
  static constexpr float kRepeatInterval = 0.2f;
  static constexpr int kMaxCount = 100;
  enum Kind { kNone = 0, kMall = 1, kMystical = 2 };

  ShopBuyModule();
  ~ShopBuyModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override;
  virtual void updateView();

  void setData(const ShopMallItemListData& record);
  void setData(const MysticalShopItemData& record);
  // One step of plus or minus, with its toasts.
  void add();
  void sub();
  void onBuy();
  void onClose();

  int getCount() const { return m_count; }
  int getBound() const { return m_bound; }
  Kind getKind() const { return m_kind; }

private:
  void updateCount();
  void onHold(plat::Ref* sender, plat::ui::Widget::TouchEventType type, int step);
  void repeat();
  // What may still be bought of a mall goods: stock and limit, at least 0.
  int leftToBuy() const;
  void updateBuyButton();

  plat::Node* m_pFrame = nullptr;
  bool m_held = false;
  int m_step = 0;
  int m_count = 1;
  int m_bound = kMaxCount;
  Kind m_kind = kNone;
  int m_goodsId = 0;
  int m_itemId = 0;
  std::optional<ShopMallItemListData> m_mall;
  std::optional<MysticalShopItemData> m_mystical;
};

}  // namespace zarn
