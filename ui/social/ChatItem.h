// One line of the chat window: the own-line or the others-line layout over
// a copy of its message. The window pools these cells; a cell changes its
// layout only when it moves between own and others' lines.
#pragma once

#include <cstdint>

#include "data/ChatRecords.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"

namespace zarn {

class ChatItem : public plat::Layer {
public:
  static constexpr const char* CSDChatItem = "csd/mainface/chat/chat_item.csb";
  static constexpr const char* CSDChatItemSelf = "csd/mainface/chat/chat_item_self.csb";
  static constexpr float kWidth = 570;
  static constexpr float kHeight = 100;

  static ChatItem* create();
  bool init() override;

  void setData(const SChatMsg& msg);
  // Swaps the layout when the line's owner kind changed.
  void initCSBNode(int64_t previousSenderId, int64_t newSenderId);
  // The left half of the cell, which hangs below its origin.
  bool inClickContent(const plat::Vec2& point) const;
  // Another player's line raises 161002; an own line does nothing.
  void onClick();

  bool isSelf() const { return m_isSelf; }
  const SChatMsg& getMsg() const { return m_msg; }
  float getItemWidth() const { return m_width; }
  float getItemHeight() const { return m_height; }
  plat::Node* getCSBNode() const { return m_pCSBNode; }

private:
  SChatMsg m_msg;
  bool m_isSelf = false;
  plat::Node* m_pCSBNode = nullptr;
  float m_width = kWidth;
  float m_height = kHeight;
};

// The player's id, 0 without a player model.
int64_t chatSelfId();

}  // namespace zarn
