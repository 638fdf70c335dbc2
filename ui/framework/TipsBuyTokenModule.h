// The buy-token dialog (window 123), opened for the server's option dialog
// of type 3 (mission tokens) or 4 (world-map attack tokens): tokens owned,
// recovery, purchases against their limit, what a purchase gives and costs,
// and the token items of the bag, each usable from here. Yes and close
// answer the server's option dialog.
#pragma once

#include <cstdint>
#include <string>

#include "core/Events.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/TipTokenItem.h"

namespace zarn {

class TipsBuyTokenModule : public BaseUIModule {
public:
  static constexpr const char* CSDTipsBuyTokenModule = "csd/panel/common/TipsToken.csb";
  // Property-change mask bits of the two token counts.
  static constexpr int kMaskTokens = 0x20;
  static constexpr int kMaskAttackTokens = 0x40;
  enum Kind : uint8_t { kMissionTokens = 1, kAttackTokens = 2 };
  // Item function ids of the two kinds of token item.
  static constexpr int kMissionTokenFunction = 31;
  static constexpr int kAttackTokenFunction = 32;

  TipsBuyTokenModule();
  ~TipsBuyTokenModule() override;
  bool init() override;

  void listResponder() override { m_responderIds = {kEventPropertyChanged}; }
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }

  virtual void setData(int kind, const std::string& key, int interval, int perPurchase, int price, int bought,
                       int limit);
  void updateForHumanInfo();
  void updateItemView();
  // The grid's resize callback; the cell is not read.
  void updateScroll(TipTokenItem* cell = nullptr);

  void onYesClick();
  void onClose();

  uint8_t getKind() const { return m_kind; }
  const std::string& getKey() const { return m_key; }
  TipTokenGrid* getGrid() const { return m_pGrid; }

private:
  std::string m_key;
  uint8_t m_kind = 0;
  // Retained here: without a scroll view nothing else would hold it.
  TipTokenGrid* m_pGrid = nullptr;
};

}  // namespace zarn
