// The main HUD over the city, the world map and the mission maps: the top
// bar with resources, power, the activity buttons and the online box, the
// bottom button strip, the queue bar and the mini chat. It shows the parts
// that belong to the current scene and opens the game's windows from its
// buttons, each behind its game-function gate.
#pragma once

#include <cstdint>
#include <string>

#include "core/Events.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class ActionTimeline;
class Node;
}  // namespace plat

namespace zarn {

struct SChatMsg;

class MainFaceModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainFaceTop = "csd/mainface/mainfacetop.csb";
  static constexpr const char* CSDMainFaceTopLottery = "csd/mainface/mainfacetop_lottery.csb";
  static constexpr const char* CSDMainFaceBottom = "csd/mainface/mainfacebottom.csb";
  static constexpr const char* CSDMainFaceQueueList = "csd/panel/queue/QueueBar.csb";
  static constexpr const char* CSDMainFaceChatMini = "csd/mainface/chat/chat_mini.csb";
  static constexpr const char* kPowerAniKey = "PowerAni";
  static constexpr const char* kOnlineTickKey = "OnlineRewardModuleSC";

  // Property-change mask bits the HUD follows.
  enum Mask : int {
    kMaskTokens = 0x20,
    kMaskDiamond = 0x200,
    kMaskGold = 0x400,
    kMaskFood = 0x800,
    kMaskOil = 0x1000,
    kMaskIron = 0x2000,
    kMaskMerit = 0x10000,
    kMaskVip = 0x400000,
    kMaskHonor = 0x800000,
    kMaskFirstCharge = 0x8000000,
    kMaskUnreadNotice = 0x10000000,
    kMaskHelp = 0x20000000,
  };
  // How updateResText writes a value.
  enum TextKind { kSet = 0, kBlinkGreen = 1, kBlinkRed = 2 };

  MainFaceModule();
  ~MainFaceModule() override;
  bool init() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  // The parts of the scene of that type (-1: no scene).
  virtual void updateForModule(ModuleType sceneType);
  void showForMainCity();
  void showForWorld();
  void showForMission();
  void showForDefault();
  virtual void showWorldBtn(bool show);
  void setActivityNodeState(bool open);
  void resetScrollBtnsPos(int unused = 0);
  plat::Node* getTopNode() const { return m_pTopNode; }
  plat::Node* getBottomNode() const { return m_pBottomNode; }
  plat::Node* getQueueNode() const { return m_pQueueNode; }
  plat::Node* getChatNode() const { return m_pChatNode; }
  plat::Node* getLotteryNode() const { return m_pLotteryNode; }

  // Status displays.
  void updateFaceView();
  // Above 99,999 as "%dk" of thousands.
  static std::string formatResValue(int value);
  static void updateResText(plat::Node* root, const std::string& path, int value, int kind);
  void updateForPropChange(int mask);
  void updateVipInfo(int level);
  void doPowerAni();
  void updateOnlieBox();
  void updateCust(float dt);
  void onBtnOnlineReward();
  void updateQueueView();
  void updateQueueBtn(int button, bool full, bool idle);
  static std::string getChatMsg(const SChatMsg& msg);
  void updateNewChatMsg();
  void resetChatView();
  void updateQuestNoticeNum(int count);
  void updateMailNoticeNum(int count);
  void updateBagNotice();
  void updateGachaFreeNum();
  void updateActivityNoticeNum(bool undrawn);
  void updateActivityNodeNotice();
  void updateUnreadNoticeNum();
  void updateUpCheckNodeNotice();
  void updateHelpBtn();
  void updateGameFuncView();
  void updateServerFuncView();
  void updateForceGuideFinishView();

  // Handlers without a widget.
  void onBtnLottery();
  void onBtnAtkToken();
  void ShowArrowTip();

  bool isActivityOpen() const { return m_activityOpen; }
  float getShownPower() const { return m_shownPower; }
  float getPowerStep() const { return m_powerStep; }
  int getUnreadChat() const { return m_unreadChat; }

private:
  void wireTopButtons();
  void wireBottomButtons();
  void wireQueueAndChat();
  void onPackClick();
  void onActivityAniOver();
  void updatePackPictures();
  void closeLottery();
  void onMissionClick();
  void openInLayer(ModuleType type, plat::Node* layer);
  // Closes all, then opens the type in the module layer.
  void closeAllAndOpen(ModuleType type);
  void writeChatLines();
  void setOnlineLook(bool waiting);
  static void setBadge(plat::Node* root, const std::string& button, bool shown, int count);

  plat::Node* m_pTopNode = nullptr;      // on the face underlayer, retained
  plat::Node* m_pLotteryNode = nullptr;  // a child of the HUD
  plat::Node* m_pBottomNode = nullptr;   // on the face layer, retained
  plat::Node* m_pQueueNode = nullptr;    // on the face underlayer, retained
  plat::Node* m_pChatNode = nullptr;     // on the face underlayer, retained
  plat::ActionTimeline* m_pTopTimeline = nullptr;      // retained
  plat::ActionTimeline* m_pLotteryTimeline = nullptr;  // retained
  bool m_activityOpen = true;
  bool m_lotteryClosing = true;
  int m_unreadChat = 0;
  float m_shownPower = 0;
  float m_powerStep = 1.0f;
};

}  // namespace zarn
