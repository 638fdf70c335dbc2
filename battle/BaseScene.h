// A developer scene shown in place of the game's scene layer, and the parts
// both look-data editors are made of: a centre with two axes, captioned edit
// boxes, value labels, the USE / SAVE menu, touches and keys.
#pragma once

#include <string>
#include <vector>

#include "platform/Menu.h"
#include "platform/Scene.h"
#include "platform/Touch.h"
#include "platform/ui/EditBox.h"

namespace plat {
class DrawNode;
class Label;
class Touch;
}  // namespace plat

namespace zarn {

class BaseScene : public plat::Layer, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* kFont = "font/default.ttf";
  static constexpr const char* kBoxBackground = "scale/5.png";
  static constexpr float kFontSize = 24;

  explicit BaseScene(int sceneId) : m_sceneId(sceneId) {}
  ~BaseScene() override;
  bool init() override;

  int getSceneId() const { return m_sceneId; }

  plat::Node* getCentre() const { return m_centre; }
  plat::DrawNode* getAxes() const { return m_axes; }
  plat::MenuItemLabel* getUseItem() const { return m_useItem; }
  plat::MenuItemLabel* getSaveItem() const { return m_saveItem; }
  // A box by its caption without the colon ("ID", "File" ...), or null.
  plat::ui::EditBox* getBox(const std::string& caption) const;
  // The value labels' texts, top to bottom.
  std::vector<std::string> getLabelTexts() const;

  // The editor's state in a few lines: boxes, labels, which menu items show.
  std::vector<std::string> describe() const;
  // One editing step, as the desktop host scripts them: "box CAPTION TEXT"
  // (types the text into the box and ends editing), "key LEFT|RIGHT|UP|DOWN|
  // MINUS|PLUS", "use" or "save". False (and nothing done) for a line it
  // does not know.
  bool runStep(const std::string& line);

  // What USE and SAVE do.
  virtual void onUse() = 0;
  virtual void onSave() = 0;

  // Typing in a box waits for USE before SAVE; the box's rule applies when
  // its editing ends.
  void editBoxTextChanged(plat::ui::EditBox* box, const std::string& text) override;
  void editBoxReturn(plat::ui::EditBox* box) override { (void)box; }

  // The scene of type T made and initialised, autoreleased; null on failure.
  template <typename T>
  static T* createScene() {
    auto* scene = new T();
    if (!scene->init()) {
      delete scene;
      return nullptr;
    }
    scene->autorelease();
    return scene;
  }

protected:
  struct Box {
    std::string caption;
    plat::ui::EditBox* box = nullptr;
  };

  // A captioned box on the next row, left column.
  plat::ui::EditBox* addBox(const std::string& caption, int maxLength, const std::string& text);
  // A value label on the next row, below the boxes.
  plat::Label* addValueLabel();
  // After a box changed: SAVE waits for the next USE.
  void markChanged();
  // After USE built the preview.
  void markUsed();

  // Touches on the scene, and keys, for the editor to handle.
  virtual bool onTouchBegan(plat::Touch* touch) = 0;
  virtual void onTouchMoved(plat::Touch* touch) = 0;
  virtual void onTouchEnded(plat::Touch* touch) = 0;
  virtual void onKeyPressed(plat::EventKeyboard::KeyCode code) = 0;

  // A node's picture holds a world point.
  static bool hits(const plat::Node* node, const plat::Vec2& worldPoint);
  static std::string trimmed(std::string text);
  // A whole number of digits only (at most nine of them).
  static bool parseDigits(const std::string& text, int& out);
  // A plain decimal number, not below 0: digits with at most one point.
  static bool parseDecimal(const std::string& text, float& out);
  // Dragging a picture by delta (world) moves it with the finger: its anchor
  // goes the other way by the drag divided by the picture's size.
  static plat::Vec2 draggedAnchor(const plat::Node* picture, const plat::Vec2& anchor, const plat::Vec2& delta);

private:
  int m_sceneId;
  plat::Node* m_centre = nullptr;
  plat::DrawNode* m_axes = nullptr;
  plat::Menu* m_menu = nullptr;
  plat::MenuItemLabel* m_useItem = nullptr;
  plat::MenuItemLabel* m_saveItem = nullptr;
  std::vector<Box> m_boxes;
  std::vector<plat::Label*> m_labels;
};

}  // namespace zarn
