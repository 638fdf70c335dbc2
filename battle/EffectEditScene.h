// The effect look editor: an effect id's frame file, frame count, delay,
// frame-name prefix and anchor, previewed as its looping animation and
// saved into the effect look data.
#pragma once

#include "battle/BaseScene.h"
#include "data/DataManager.h"

namespace plat {
class Label;
class Sprite;
}  // namespace plat

namespace zarn {

class EffectEditScene : public BaseScene {
public:
  static constexpr float kKeyStep = 0.01f;
  static constexpr uint8_t kDragOpacity = 160;

  static EffectEditScene* create() { return createScene<EffectEditScene>(); }
  EffectEditScene() : BaseScene(102) {}
  ~EffectEditScene() override;
  bool init() override;

  const SEffectEditData& getData() const { return m_data; }
  plat::Sprite* getPreview() const { return m_preview; }
  plat::Label* getAnchorLabel() const { return m_anchorLabel; }
  bool isEditing() const { return m_editing; }

  void onUse() override;
  void onSave() override;

  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;

protected:
  bool onTouchBegan(plat::Touch* touch) override;
  void onTouchMoved(plat::Touch* touch) override;
  void onTouchEnded(plat::Touch* touch) override;
  void onKeyPressed(plat::EventKeyboard::KeyCode code) override;

private:
  void changeId(const std::string& id);
  void removePreview();
  void setAnchor(const plat::Vec2& anchor);
  void showFields();
  // The boxes into the record; a box that does not read keeps the field.
  void readBoxes();

  SEffectEditData m_data;
  plat::ui::EditBox* m_idBox = nullptr;
  plat::ui::EditBox* m_fileBox = nullptr;
  plat::ui::EditBox* m_framesBox = nullptr;
  plat::ui::EditBox* m_delayBox = nullptr;
  plat::ui::EditBox* m_prefixBox = nullptr;
  plat::Label* m_anchorLabel = nullptr;
  plat::Sprite* m_preview = nullptr;  // a child of the centre
  bool m_editing = false;
};

}  // namespace zarn
