/*
 * Builds the screen the look-data editors share and runs their edit cycle. A typed change reaches
 * editBoxTextChanged, which hides SAVE and shows USE; tapping USE calls the derived onUse, and
 * SAVE comes back only through markUsed. init has to succeed first, since the other methods rely
 * on the nodes it creates. Rows are placed from the sizes of m_boxes and m_labels, so a derived
 * editor adds its boxes before its value labels. runStep drives the same menu items, boxes and key
 * events from a line of text.
 */
#include "battle/BaseScene.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "battle/SceneManager.h"
#include "core/StringUtil.h"
#include "platform/Director.h"
#include "platform/DrawNode.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Label.h"

namespace zarn {
namespace {

constexpr float kAxisRadius = 0.75f;
constexpr float kMenuRight = 220;
constexpr float kMenuY = 140;
constexpr float kMenuPadding = 40;
constexpr float kLeft = 20;
constexpr float kBoxX = 170;
constexpr float kTop = 50;
// Must stay above the box height of 36, or neighbouring boxes overlap; 44 leaves a gap of 8.
constexpr float kRow = 44;
const plat::Size kBoxSize(260, 36);

plat::EventDispatcher* dispatcher() { return plat::Director::getInstance()->getEventDispatcher(); }

plat::Label* makeText(const std::string& text) {
  plat::Label* label = plat::Label::createWithTTF(text, BaseScene::kFont, BaseScene::kFontSize);
  label->setTextColor(plat::Color4B(255, 255, 255, 255));
  label->setAnchorPoint(plat::Vec2(0, 0.5f));
  return label;
}

const std::map<std::string, plat::EventKeyboard::KeyCode>& scriptKeys() {
  using Key = plat::EventKeyboard::KeyCode;
  static const std::map<std::string, Key> keys = {
      {"LEFT", Key::KEY_LEFT_ARROW}, {"RIGHT", Key::KEY_RIGHT_ARROW}, {"UP", Key::KEY_UP_ARROW},
      {"DOWN", Key::KEY_DOWN_ARROW}, {"MINUS", Key::KEY_MINUS},       {"PLUS", Key::KEY_PLUS},
  };
  return keys;
}

}  // namespace

BaseScene::~BaseScene() {
  // Boxes are reference-counted and may outlive the scene, so their raw pointers to it are cleared
  // first.
  for (const Box& box : m_boxes) box.box->setDelegate(nullptr);
  if (SceneManager* scenes = SceneManager::Instance()) scenes->forgetScene(this);
}

bool BaseScene::init() {
  if (!plat::Layer::init()) return false;
  const plat::Size win = plat::Director::getInstance()->getWinSize();

  // Children of this node measure from the middle of the window: at a width of 750 the horizontal
  // axis runs from -375 to 375.
  m_centre = plat::Node::create();
  m_centre->setPosition(plat::Vec2(win.width / 2, win.height / 2));
  addChild(m_centre, 0);
  m_axes = plat::DrawNode::create();
  const plat::Color4F white(1, 1, 1, 1);
  m_axes->drawSegment(plat::Vec2(-win.width / 2, 0), plat::Vec2(win.width / 2, 0), kAxisRadius, white);
  m_axes->drawSegment(plat::Vec2(0, -win.height / 2), plat::Vec2(0, win.height / 2), kAxisRadius, white);
  m_centre->addChild(m_axes, -1);

  m_useItem = plat::MenuItemLabel::create(makeText("USE"), [this](plat::Ref*) { onUse(); });
  m_saveItem = plat::MenuItemLabel::create(makeText("SAVE"), [this](plat::Ref*) { onSave(); });
  // Both start hidden: USE appears with the first change to a box, SAVE with the first markUsed.
  m_useItem->setVisible(false);
  m_saveItem->setVisible(false);
  m_menu = plat::Menu::createWithArray({m_useItem, m_saveItem});
  m_menu->alignItemsHorizontallyWithPadding(kMenuPadding);
  m_menu->setPosition(plat::Vec2(win.width - kMenuRight, kMenuY));
  addChild(m_menu, 10);

  // Below the boxes and the menu, which see a touch first.
  auto* touches = plat::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](plat::Touch* touch, plat::Event*) { return onTouchBegan(touch); };
  touches->onTouchMoved = [this](plat::Touch* touch, plat::Event*) { onTouchMoved(touch); };
  touches->onTouchEnded = [this](plat::Touch* touch, plat::Event*) { onTouchEnded(touch); };
  // A cancelled touch ends the same way, so an editor's drag is not left open.
  touches->onTouchCancelled = [this](plat::Touch* touch, plat::Event*) { onTouchEnded(touch); };
  dispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

  auto* keys = plat::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](plat::EventKeyboard::KeyCode code, plat::Event*) { onKeyPressed(code); };
  dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

plat::ui::EditBox* BaseScene::addBox(const std::string& caption, int maxLength, const std::string& text) {
  const plat::Size win = plat::Director::getInstance()->getWinSize();
  // The row is the number of boxes before this one: in a window 750 high the third box sits at 750
  // - 50 - 44 * 2 = 612.
  const float y = win.height - kTop - kRow * static_cast<float>(m_boxes.size());
  plat::Label* label = makeText(caption + ":");
  label->setPosition(plat::Vec2(kLeft, y));
  addChild(label, 1);

  plat::ui::EditBox* box = plat::ui::EditBox::create(kBoxSize, kBoxBackground);
  box->setAnchorPoint(plat::Vec2(0, 0.5f));
  box->setPosition(plat::Vec2(kBoxX, y));
  box->setFont(kFont, static_cast<int>(kFontSize));
  box->setFontColor(plat::Color3B(255, 255, 255));
  box->setMaxLength(maxLength);
  box->setInputMode(plat::ui::EditBox::InputMode::SINGLE_LINE);
  box->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  box->setText(text);
  // Set after the initial text, so filling the box cannot reach editBoxTextChanged and show USE.
  box->setDelegate(this);
  addChild(box, 2);
  m_boxes.push_back({caption, box});
  return box;
}

plat::Label* BaseScene::addValueLabel() {
  const plat::Size win = plat::Director::getInstance()->getWinSize();
  // Labels count the boxes too: with 3 boxes and 1 label the next label takes row 4, counted from
  // 0. A box added after that would land on the first label's row, since addBox counts boxes only.
  const std::size_t row = m_boxes.size() + m_labels.size();
  plat::Label* label = makeText("");
  label->setPosition(plat::Vec2(kLeft, win.height - kTop - kRow * static_cast<float>(row)));
  addChild(label, 1);
  m_labels.push_back(label);
  return label;
}

plat::ui::EditBox* BaseScene::getBox(const std::string& caption) const {
  for (const Box& box : m_boxes)
    if (box.caption == caption) return box.box;
  return nullptr;
}

std::vector<std::string> BaseScene::getLabelTexts() const {
  std::vector<std::string> texts;
  for (const plat::Label* label : m_labels) texts.push_back(label->getString());
  return texts;
}

void BaseScene::editBoxTextChanged(plat::ui::EditBox* box, const std::string& text) {
  (void)box;
  (void)text;
  markChanged();
}

std::string BaseScene::trimmed(std::string text) {
  StringUtil::Trim(text);
  return text;
}

void BaseScene::markChanged() {
  m_saveItem->setVisible(false);
  m_useItem->setVisible(true);
}

// USE stays on show, so the preview can be built again without another edit.
void BaseScene::markUsed() { m_saveItem->setVisible(true); }

bool BaseScene::hits(const plat::Node* node, const plat::Vec2& worldPoint) {
  if (!node || !node->isVisible()) return false;
  const plat::Size& size = node->getContentSize();
  // The point is brought into the node's own space, where the picture starts at (0, 0) whatever
  // the node's position or anchor.
  return plat::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

bool BaseScene::parseDigits(const std::string& text, int& out) {
  // Nine digits reach at most 999999999, which fits an int, so the loop cannot overflow. Leading
  // zeros count towards the length: "042" gives 42, but ten zeros are refused. On false, out is
  // left untouched.
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

bool BaseScene::parseDecimal(const std::string& text, float& out) {
  bool digit = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Catches the empty text and a lone ".", which both get through the loop; ".5" and "5." have a
  // digit and are accepted.
  if (!digit) return false;
  out = std::strtof(text.c_str(), nullptr);
  return true;
}

plat::Vec2 BaseScene::draggedAnchor(const plat::Node* picture, const plat::Vec2& anchor, const plat::Vec2& delta) {
  const plat::Size& size = picture->getContentSize();
  plat::Vec2 moved = anchor;
  // With a width of 200, a drag of 20 to the right turns an anchor of 0.5 into 0.4. An axis of
  // size 0 keeps its anchor, which avoids dividing by zero.
  if (size.width > 0) moved.x -= delta.x / size.width;
  if (size.height > 0) moved.y -= delta.y / size.height;
  return moved;
}

std::vector<std::string> BaseScene::describe() const {
  std::vector<std::string> lines;
  lines.push_back("scene " + std::to_string(m_sceneId));
  for (const Box& box : m_boxes) lines.push_back(box.caption + ": " + box.box->getText());
  for (const plat::Label* label : m_labels) lines.push_back(label->getString());
  lines.push_back(std::string("USE ") + (m_useItem->isVisible() ? "shown" : "hidden") + ", SAVE " +
                  (m_saveItem->isVisible() ? "shown" : "hidden"));
  return lines;
}

bool BaseScene::runStep(const std::string& line) {
  std::istringstream words(line);
  std::string verb;
  words >> verb;
  if (verb == "use" || verb == "save") {
    // As a tap would: only an item on show does anything.
    plat::MenuItemLabel* item = verb == "use" ? m_useItem : m_saveItem;
    // A hidden item is skipped but the step still returns true, because the line itself was
    // understood.
    if (item->isVisible()) item->activate();
    return true;
  }
  if (verb == "key") {
    std::string name;
    words >> name;
    auto key = scriptKeys().find(name);
    if (key == scriptKeys().end()) return false;
    dispatcher()->dispatchKeyPressed(key->second);
    dispatcher()->dispatchKeyReleased(key->second);
    return true;
  }
  if (verb == "box") {
    std::string caption, text;
    words >> caption;
    // Takes the rest of the line, spaces included; with nothing after the caption, text stays
    // empty and the box is just cleared.
    std::getline(words >> std::ws, text);
    plat::ui::EditBox* box = getBox(caption);
    if (!box) return false;
    box->openKeyboard();
    while (!box->getText().empty()) box->deleteBackward();
    box->insertText(text);
    box->pressReturn();
    return true;
  }
  return false;
}

}  // namespace zarn
