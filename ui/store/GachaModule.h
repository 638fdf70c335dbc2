// The gacha draw windows, officers (117) and soldiers (118), over one base
// that holds what differs between them; and the draw result window (119)
// with its cards.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/CLoginRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class ActionTimeline;
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class GachaModule : public BaseUIModule {
public:
  // What the two windows do differently.
  struct Kind {
    ModuleType type;
    int gachaKind;  // 2 officers, 1 soldiers
    const char* className;
    const char* layoutPath;
    bool timesShownAfterInit;
    const char* countdownKey;
    bool clearsNames;
    bool tickResetsNotice;
    const char* showcaseIcon;  // under "node_1" and "node_2"
    ModuleType cardWindow;     // the information window of a card
  };
  static const Kind kOfficers;
  static const Kind kSoldiers;

  explicit GachaModule(const Kind& kind);
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  virtual void updateView();

  void onDraw(bool offer1);
  void onShowcase(bool offer1);
  void tick(float dt);

  // Seconds until the free draw, as offer 1 shows them; 0 when free.
  int getSeconds() const { return m_seconds; }
  const GachaInfoData* getOffer1() const { return m_offer1; }
  bool isWaitingForOffers() const { return m_waitingForOffers; }

private:
  void refreshCopies();

  const Kind& m_kind;
  GachaInfoData m_free;    // mode 1
  GachaInfoData m_paid;    // mode 2
  GachaInfoData m_tenfold;
  const GachaInfoData* m_offer1 = nullptr;
  float m_secondsLeft = 0;
  int m_seconds = 0;
  // The free draw's countdown ran out: the offers are asked again and the
  // single draw waits for them.
  bool m_waitingForOffers = false;
};

class GachaPetModule : public GachaModule {
public:
  GachaPetModule() : GachaModule(kOfficers) {}
};

class GachaSoldierModule : public GachaModule {
public:
  GachaSoldierModule() : GachaModule(kSoldiers) {}
};

// One card of the result window: face down until it plays "open".
class GachaItem : public BaseUIModule {
public:
  static constexpr const char* CSDGachaItem = "csd/mainface/gasha/gasha_card_item.csb";
  GachaItem() : BaseUIModule(module::kNone) {}
  ~GachaItem() override;
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
  void setData(const KeyValuePairIntData& pair);
  void play();
  const KeyValuePairIntData& getData() const { return m_data; }
  bool isTurned() const { return m_turned; }

private:
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  plat::Node* m_pQuality = nullptr;
  plat::ActionTimeline* m_pQualityTimeline = nullptr;  // retained
  KeyValuePairIntData m_data;
  bool m_turned = false;
};

class GachaGetModule : public BaseUIModule {
public:
  static constexpr const char* CSDCards = "csd/mainface/gasha/gasha_card_view.csb";
  static constexpr const char* CSDButtons = "csd/mainface/gasha/gasha_get_view_btn.csb";
  static constexpr const char* kTurnKey = "GachaGetModuleSC";
  static constexpr const char* kButtonsKey = "GachaGetModuleBtn";
  static constexpr float kTurnInterval = 0.2f;
  enum Phase { kOpening = 0, kShown = 1, kClosing = 2 };

  GachaGetModule();
  ~GachaGetModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override { updateView(); }
  void remove() override;
  virtual void updateView();

  void onTimeLineOver();
  void onAgain();
  void onClose();

  int getPhase() const { return m_phase; }
  int getDrawMode() const { return m_mode; }
  int getDrawKind() const { return m_kind; }
  // The cards in use for the current result, in turning order.
  std::vector<GachaItem*> shownCards() const;

private:
  void turnNext();
  void playCollect();

  plat::Node* m_pButtons = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;        // retained
  plat::ActionTimeline* m_pButtonsTimeline = nullptr;  // retained
  int m_kind = 0;
  int m_mode = 0;
  int m_phase = kOpening;
  int m_next = 0;
  int m_count = 0;
  GachaItem* m_single = nullptr;  // children of the card layout
  std::vector<GachaItem*> m_two;
  std::vector<GachaItem*> m_ten;
};

}  // namespace zarn
