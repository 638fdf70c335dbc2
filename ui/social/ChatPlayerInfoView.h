// The chat player card: opened for another player's line, it asks the
// server for the player's card (717) and offers mail, private chat, block,
// friend add or remove, and report. A touch outside its square closes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/IResponder.h"
#include "platform/Scene.h"

namespace plat {
class Event;
class EventListenerTouchOneByOne;
class Ref;
class Touch;
}  // namespace plat

namespace zarn {

struct QueryHumanInfoData;

enum EChatPlayerBtnType : int {
  kChatPlayerBtnHidden = 0,
  kChatPlayerBtnMail = 1,
  kChatPlayerBtnPrivate = 2,
  kChatPlayerBtnShield = 3,
  kChatPlayerBtnAddFriend = 4,
  kChatPlayerBtnRemoveFriend = 5,
  kChatPlayerBtnReport = 6,
};

class ChatPlayerInfoView : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDChatPlayerInfoView = "csd/mainface/chat/chat_player_info.csb";
  // The card's touch square around its origin.
  static constexpr float kHalfSide = 150;

  static ChatPlayerInfoView* create();
  ~ChatPlayerInfoView() override;
  bool init() override;
  bool onTouchBegan(plat::Touch* touch, plat::Event* event);
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void show(int64_t id, const std::string& name);
  void remove();
  void updateView(const QueryHumanInfoData* record);
  void updateBtn(const std::string& path, EChatPlayerBtnType type);
  void onBtnMail(plat::Ref* sender);
  void onBtnPrivate(plat::Ref* sender);
  void onBtnShield(plat::Ref* sender);
  void onBtnAddFriend(plat::Ref* sender);
  void onBtnRemoveFriend(plat::Ref* sender);
  void onBtnReport(plat::Ref* sender);

  int64_t getPlayerId() const { return m_playerId; }
  const std::array<EChatPlayerBtnType, 5>& getBtnTypes() const { return m_btnTypes; }
  plat::Node* getCSBNode() const { return m_pCSBNode; }

private:
  int64_t m_playerId = 0;
  std::string m_name;
  plat::Node* m_pCSBNode = nullptr;
  std::array<EChatPlayerBtnType, 5> m_btnTypes{};
  plat::EventListenerTouchOneByOne* m_pTouchListener = nullptr;
};

}  // namespace zarn
