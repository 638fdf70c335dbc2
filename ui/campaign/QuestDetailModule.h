// The quest detail (type 75): one quest row of the quest window with its
// name, progress and every reward, resources in up to six rows and items
// or officers in up to four icon slots.
#pragma once

#include "ui/campaign/QuestModule.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class QuestDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDQuestDetailModule = "csd/panel/quest/quest_reward_tips.csb";
  static constexpr int kResourceRows = 6;
  static constexpr int kItemSlots = 4;

  QuestDetailModule();
  ~QuestDetailModule() override;
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
  // Copies the row (its quest with it) and draws it.
  virtual void setData(const SQuestData& row);

  void updateView();
  void onClose();

  const SQuestData& getRow() const { return m_row; }

private:
  SQuestData m_row;
};

}  // namespace zarn
