/*
 * Finds nodes in a loaded layout and changes their text, image, shader, colour, listeners or
 * scroll position. The forms that take a root and a path look the node up first, then act on it
 * directly or pass it to the form that works on a node. LoadLayout() marks a layout's root with
 * its file, and the messages about missed paths and missing images climb to that mark to say where
 * a node belongs. State that outlasts a call is the z-order counter, the set of image names
 * already reported and the blink schedule on a text.
 */
#include "ui/framework/DisplayUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "core/CustomShaderManager.h"
#include "core/LangManager.h"
#include "core/StringUtil.h"
#include "platform/CSLoader.h"
#include "platform/GLProgram.h"
#include "platform/GLProgramCache.h"
#include "platform/Log.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/Touch.h"
#include "platform/ui/UI.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

using plat::Color3B;
using plat::Color4B;
using plat::Node;
using plat::Vec2;
namespace ui = plat::ui;

namespace {

// Only ever grows, so z-orders handed out never repeat.
int g_topCounter = 0;

// One key for every blink, so a new blink on a text finds the one still running there and replaces
// it.
constexpr const char* kBlinkKey = "color_blink";

// Carried by a layout's root (its user object): the file it came from.
class LayoutMark : public plat::Ref {
public:
  explicit LayoutMark(std::string path) : path(std::move(path)) {}
  const std::string path;
};

// The file of the nearest layout at or above the node; null when none.
const LayoutMark* layoutAbove(const Node* node) {
  // The user object may be of another type or null; the cast then fails and the climb goes on to
  // the parent.
  for (; node; node = node->getParent())
    if (const auto* mark = dynamic_cast<const LayoutMark*>(node->getUserObject())) return mark;
  return nullptr;
}

// Names the nearest layout at or above the root, and the root when it lies
// below that layout's top.
void logMissedPath(const Node* root, const std::string& path) {
  const LayoutMark* mark = layoutAbove(root);
  if (!mark) {
    // The root must not be null here, since its name is printed; GetChildByName() checks that
    // before it calls.
    plat::log("%s%s below %s (no layout file)", DisplayUtil::kMissedPathLog, path.c_str(), root->getName().c_str());
  } else if (mark == root->getUserObject()) {
    // The mark sits on the root itself, so the file name alone says where the search began.
    plat::log("%s%s in %s", DisplayUtil::kMissedPathLog, path.c_str(), mark->path.c_str());
  } else {
    plat::log("%s%s below %s in %s", DisplayUtil::kMissedPathLog, path.c_str(), root->getName().c_str(),
              mark->path.c_str());
  }
}

// The design screen whose centre ScrollToPos and SetScrollViewPos aim at.
constexpr float kDesignCentreX = 320;
constexpr float kDesignCentreY = 568;

bool hasFrame(const std::string& frameName) {
  return plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) != nullptr;
}

constexpr const char* kMissingImageLog = "[DisplayUtil] no image ";

// A frame a window asked for and the sheets lack: said once per name in a
// run, with the layout (or, for a node of no layout, the window) it was for.
void logMissingFrame(const Node* node, const std::string& frameName) {
  static std::set<std::string> said;
  // insert() reports false for a name already in the set, so a window that asks for the same
  // absent image each frame logs it once.
  if (!said.insert(frameName).second) return;
  if (const LayoutMark* mark = layoutAbove(node)) {
    plat::log("%s%s for %s in %s", kMissingImageLog, frameName.c_str(), node->getName().c_str(),
              mark->path.c_str());
    return;
  }
  // No layout above the node, as with nodes built in code: the nearest window's module type is the
  // next best hint.
  for (const Node* up = node; up; up = up->getParent()) {
    if (const auto* window = dynamic_cast<const BaseUIModule*>(up)) {
      plat::log("%s%s for %s in window %d", kMissingImageLog, frameName.c_str(),
                node->getName().c_str(), window->getModuleType());
      return;
    }
  }
  plat::log("%s%s for %s (no layout or window)", kMissingImageLog, frameName.c_str(),
            node->getName().c_str());
}

// A sprite without a texture counts as not ETC and gets the plain shader variant.
bool isEtcSprite(const plat::Sprite* sprite) { return sprite->getTexture() && sprite->getTexture()->isETC(); }

const Color3B kWhite(255, 255, 255);

void setTextColour(ui::Text* text, const Color3B& colour) {
  // Alpha is set to 255, so a text that was partly transparent through its text colour becomes
  // opaque.
  text->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
}

// Drops the alpha, which lets the blink compare colours by red, green and blue alone.
Color3B textColour(const ui::Text* text) {
  const Color4B& colour = text->getTextColor();
  return Color3B(colour.r, colour.g, colour.b);
}

// The scroll percents that bring a content point to the design centre; the
// vertical one counts from the top as the scroll view does.
Vec2 centrePercent(const ui::ScrollView* view, const Vec2& point) {
  // For a view 1136 high with an inner height of 2136, the scroll range is 1000. A point at y 1068
  // lies 500 above the design centre, so the result is 100 - 50 = 50 percent. Equal sizes leave
  // nothing to scroll and would divide by zero, hence the 0. Points near an edge give values
  // outside 0 to 100: y 0 gives 156.8 here.
  const plat::Size& viewSize = view->getContentSize();
  const plat::Size& inner = view->getInnerContainerSize();
  float x =
      inner.width == viewSize.width ? 0 : (point.x - kDesignCentreX) * 100 / (inner.width - viewSize.width);
  float y = inner.height == viewSize.height
                ? 0
                : 100 - (point.y - kDesignCentreY) * 100 / (inner.height - viewSize.height);
  return Vec2(x, y);
}

}  // namespace

// --- nodes ---

void DisplayUtil::setToTop(Node* node) {
  if (!node) return;
  // Raised before use, so the first node gets 1 and each later one a higher order. One counter
  // serves all parents, but the order is set on the node itself and a larger order given elsewhere
  // can still beat it.
  ++g_topCounter;
  node->setLocalZOrder(g_topCounter);
}

void DisplayUtil::AddChild(Node* parent, Node* child) {
  // A child already under this parent is left as it is, z-order included; the overload with z
  // updates the order in that case.
  if (!parent || !child || child->getParent() == parent) return;
  if (child->getParent()) {
    // Keep it alive between the two parents.
    child->retain();
    child->removeFromParentAndCleanup(true);
    parent->addChild(child);
    child->release();
    return;
  }
  parent->addChild(child);
}

void DisplayUtil::AddChild(Node* parent, Node* child, int z) {
  if (!parent || !child) return;
  if (child->getParent() == parent) {
    child->setLocalZOrder(z);
    return;
  }
  if (child->getParent()) {
    // The old parent may hold the last reference, so this one bridges the move and is given back
    // once the new parent has the child.
    child->retain();
    child->removeFromParentAndCleanup(true);
    parent->addChild(child, z);
    child->release();
    return;
  }
  parent->addChild(child, z);
}

void DisplayUtil::SetAllChildrenVisible(Node* node, bool visible) {
  if (!node) return;
  // Reaches direct children only; the node's own flag and those of deeper nodes stay as they are.
  for (Node* child : node->getChildren()) child->setVisible(visible);
}

Node* DisplayUtil::LoadLayout(const std::string& path) {
  Node* root = plat::CSLoader::createNode(path);
  if (root) {
    auto* mark = new LayoutMark(path);
    // The root keeps the mark alive as its user object, so the reference from new is given up
    // right after. Replacing the user object of a layout root would lose the file name for later
    // log messages.
    root->setUserObject(mark);
    mark->release();
  }
  return root;
}

// For children that ought to exist: a miss is logged. Use FindChildByName() for optional ones, as
// the item cell does with "size". A null root returns null without a message.
Node* DisplayUtil::GetChildByName(Node* root, const std::string& path) {
  Node* node = FindChildByName(root, path);
  if (!node && root) logMissedPath(root, path);
  return node;
}

Node* DisplayUtil::FindChildByName(Node* root, const std::string& path) {
  // An empty path finds nothing; it does not stand for the root.
  if (!root || path.empty()) return nullptr;
  return plat::findByPath(root, path);
}

// --- hit tests ---

bool DisplayUtil::CheckTouchOnNode(const plat::Touch* touch, const Node* node) {
  if (!touch || !node) return false;
  return CheckWorldPointOnNode(touch->getLocation(), node);
}

bool DisplayUtil::CheckWorldPointOnNode(const Vec2& worldPoint, const Node* node) {
  if (!node) return false;
  // The three tests form a chain: a touch gives a world point, the world point becomes a point in
  // the node's space, and that is held against the content size. Working in the node's space takes
  // its position, scale and rotation into account.
  return CheckLocalPointOnNode(node->convertToNodeSpace(worldPoint), node);
}

bool DisplayUtil::CheckLocalPointOnNode(const Vec2& localPoint, const Node* node) {
  if (!node) return false;
  const plat::Size& size = node->getContentSize();
  // Only the content box counts. Visibility, clipping by a parent and children that reach outside
  // the box are not looked at.
  return plat::Rect(0, 0, size.width, size.height).containsPoint(localPoint);
}

bool DisplayUtil::CheckWorldPointOnNodeRect(const Vec2& worldPoint, const Node* node,
                                            const plat::Rect& rect) {
  if (!node) return false;
  // The rect is in the node's own space, not in world space, and may be larger or smaller than the
  // content box.
  return rect.containsPoint(node->convertToNodeSpace(worldPoint));
}

bool DisplayUtil::ClickCheck(const plat::Ref* sender, float distance) {
  auto* widget = dynamic_cast<const ui::Widget*>(sender);
  if (!widget) return false;
  // Tells a tap from a drag by the straight distance between press and release; a distance exactly
  // at the limit still counts as a tap. A finger that wanders off and returns passes too, as the
  // path between is not measured.
  return widget->getTouchBeganPosition().distance(widget->getTouchEndPosition()) <= distance;
}

// --- widgets ---

void DisplayUtil::SetTextString(Node* node, const std::string& text) {
  // A null node or one of another type fails both casts and is ignored, which lets callers pass a
  // lookup result unchecked.
  if (auto* label = dynamic_cast<ui::Text*>(node)) {
    label->setString(text);
  } else if (auto* bmFont = dynamic_cast<ui::TextBMFont*>(node)) {
    bmFont->setString(text);
  }
}

ui::Button* DisplayUtil::SetButtonEnabled(ui::Button* button, bool enabled, bool brightMode, bool force) {
  if (!button) return nullptr;
  // An unchanged state skips the work below, look included. Pass force when the look must be
  // applied again, as SetButtonImgs() does after it swaps the textures.
  if (button->isEnabled() == enabled && !force) return button;
  button->setEnabled(enabled);
  button->setHighlighted(false);
  // Two ways to show a disabled button: brightMode switches the button's own bright state,
  // otherwise the current renderer is drawn grey.
  if (brightMode) {
    button->setBright(enabled);
  } else {
    SetButtonShader(button, enabled);
  }
  return button;
}

void DisplayUtil::SetButtonShader(ui::Button* button, bool normal) {
  if (!button) return;
  // The shader goes on the one sprite in use at this moment, so callers change highlight or
  // brightness before or after this call with care for which sprite it will hit.
  plat::Sprite* sprite = button->getCurrentRenderer();
  if (normal) {
    SetNodeShaderNormal(sprite);
  } else {
    SetNodeShaderGray(sprite);
  }
}

void DisplayUtil::SetSpriteImg(plat::Sprite* sprite, const std::string& frameName) {
  if (!sprite) return;
  // Checked first so that an unknown name leaves the old image in place and gets logged.
  if (!hasFrame(frameName)) {
    logMissingFrame(sprite, frameName);
    return;
  }
  sprite->setSpriteFrame(frameName);
}

void DisplayUtil::SetImageViewImg(ui::ImageView* imageView, const std::string& frameName) {
  if (!imageView) return;
  if (!hasFrame(frameName)) {
    logMissingFrame(imageView, frameName);
    return;
  }
  // PLIST makes the name a frame of a loaded sheet, the same place hasFrame() looked, and not a
  // file path.
  imageView->loadTexture(frameName, ui::TextureResType::PLIST);
}

void DisplayUtil::SetNodeShaderGray(Node* node) {
  auto* sprite = dynamic_cast<plat::Sprite*>(node);
  if (!sprite) return;
  CustomShaderManager* shaders = CustomShaderManager::Instance();
  // ETC textures need their own variant of the shader. Without a manager or program the sprite
  // keeps the shader it had.
  ECustomShader kind = isEtcSprite(sprite) ? ECustomShader::GrayETC : ECustomShader::Gray;
  plat::GLProgram* program = shaders ? shaders->getShader(kind) : nullptr;
  if (!program) {
    plat::log("[DisplayUtil] no grey shader %d", static_cast<int>(kind));
    return;
  }
  sprite->setGLProgram(program);
}

void DisplayUtil::SetNodeShaderNormal(Node* node) {
  auto* sprite = dynamic_cast<plat::Sprite*>(node);
  if (!sprite) return;
  // The choice mirrors SetNodeShaderGray(): the same texture test picks the standard program that
  // undoes the grey one.
  const char* name = isEtcSprite(sprite) ? plat::GLProgramCache::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR
                                         : plat::GLProgramCache::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  plat::GLProgram* program = plat::GLProgramCache::getInstance()->getGLProgram(name);
  if (!program) {
    plat::log("[DisplayUtil] no standard shader %s", name);
    return;
  }
  sprite->setGLProgram(program);
}

void DisplayUtil::SetTextColorBlink(ui::Text* text, const std::string& finalText, const Color3B& color,
                                    float interval, int times) {
  if (!text) return;
  // A blink in progress is abandoned.
  if (text->isScheduled(kBlinkKey)) text->unschedule(kBlinkKey);
  // Starts from white, because each step picks its colour by looking at the one now shown; a
  // leftover colour would turn the sequence around.
  setTextColour(text, kWhite);
  if (times <= 0) {
    // Nothing to blink: end as a finished blink would.
    text->setString(finalText);
    return;
  }
  // Each blink is two steps, colour and then white, so the even total ends in white. With times 2
  // the four steps give colour, white, colour, white, and the last one also sets the final text.
  const int calls = 2 * times;
  // The step counter lives with the schedule, so a replaced or stopped
  // blink takes it along.
  auto counter = std::make_shared<int>(1);
  auto step = [text, counter, finalText, color, calls](float) {
    // Zero marks a finished blink, so a further call changes nothing.
    if (*counter == 0) return;
    setTextColour(text, textColour(text) != color ? color : kWhite);
    if (*counter < calls) {
      ++*counter;
    } else {
      *counter = 0;
      text->setString(finalText);
    }
  };
  // The first call at once, the rest one interval apart.
  step(0);
  // One step has run already, and the repeat count leaves out the first scheduled run, hence minus
  // 2: four steps need a repeat of 2, which gives three more runs.
  if (calls > 1) text->schedule(step, interval, static_cast<unsigned>(calls - 2), interval, kBlinkKey);
}

// --- colour markup ---

bool DisplayUtil::ParseSymbol(const std::string& text, std::size_t& pos, Color3B& color, int& kind,
                              std::string& spare) {
  (void)spare;
  // On success pos is left on the closing bracket, so the caller's loop increment moves past the
  // tag. On failure pos, color and kind are unchanged and the caller treats the bracket as plain
  // text.
  if (pos >= text.size() || text[pos] != '[') return false;
  // Six hex digits between brackets, as in "[ff8000]": with pos at the opening bracket, the
  // closing one is at pos + 7.
  if (pos + 7 < text.size() && text[pos + 7] == ']') {
    for (std::size_t i = pos + 1; i < pos + 7; ++i) {
      // The cast matters for UTF-8 text: isxdigit() is undefined for a negative char.
      if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    StringUtil::ParseColor3B(text, static_cast<int>(pos + 1), color.r, color.g, color.b);
    kind = SYMBOL_COLOR;
    pos += 7;
    return true;
  }
  // Accepts any single character between brackets, such as "[-]". The colour is left alone here;
  // the caller goes back to white after it emits a run.
  if (pos + 2 < text.size() && text[pos + 2] == ']') {
    kind = SYMBOL_RESET;
    pos += 2;
    return true;
  }
  return false;
}

void DisplayUtil::ParseRichText(ui::RichText* richText, const std::string& text, const std::string& fontName,
                                float fontSize) {
  if (!richText) return;
  richText->removeAllElements();
  Color3B colour = kWhite;
  std::string run;
  int tag = 0;
  // Adds the collected run in the current colour; the tags number the elements from 0 in the order
  // they are added.
  auto emit = [&] {
    richText->pushBackElement(ui::RichElementText::create(tag, colour, 255, run, fontName, fontSize));
    ++tag;
  };
  std::string spare;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int kind = 0;
    // A colour tag sets the colour before the pending run is emitted: the
    // run takes the colour of the tag that ends it. Kept as the data has it.
    if (text[i] == '[' && ParseSymbol(text, i, colour, kind, spare)) {
      // A tag with no text before it keeps its colour for the run that follows. So
      // "[ff0000]ab[-]cd" gives a red "ab" and a white "cd", while in "[ff0000]ab[00ff00]cd" the
      // second tag turns "ab" green and "cd" comes out white.
      if (!run.empty()) {
        emit();
        colour = kWhite;
        run.clear();
      }
      continue;
    }
    run += text[i];
  }
  // Text after the last tag has no tag to end it and is emitted here.
  if (!run.empty()) emit();
}

// --- path forms ---

void DisplayUtil::SetNodeVisible(Node* root, const std::string& path, bool visible) {
  if (Node* node = GetChildByName(root, path)) node->setVisible(visible);
}

void DisplayUtil::AddChildToNode(Node* root, const std::string& path, Node* child) {
  if (!child) return;
  // Calls addChild() directly and does not detach the child from an earlier parent as AddChild()
  // does, so pass a child without one. On a missed path the child is not attached.
  if (Node* node = GetChildByName(root, path)) node->addChild(child);
}

void DisplayUtil::SetTextString(Node* root, const std::string& path, const std::string& text) {
  SetTextString(GetChildByName(root, path), text);
}

void DisplayUtil::SetTextColor(Node* root, const std::string& path, const Color3B& color) {
  Node* node = GetChildByName(root, path);
  if (auto* text = dynamic_cast<ui::Text*>(node)) {
    // A Text has a text colour of its own, while a bitmap font is tinted through the node colour.
    setTextColour(text, color);
  } else if (auto* bmFont = dynamic_cast<ui::TextBMFont*>(node)) {
    bmFont->setColor(color);
  }
}

void DisplayUtil::SetTextOutline(Node* root, const std::string& path, const Color4B& color, int width) {
  if (auto* text = GetChildAs<ui::Text>(root, path)) text->enableOutline(color, width);
}

void DisplayUtil::SetTextShadow(Node* root, const std::string& path, const Color4B& color,
                                const plat::Size& offset, int blur) {
  if (auto* text = GetChildAs<ui::Text>(root, path)) text->enableShadow(color, offset, blur);
}

void DisplayUtil::SetTextGlow(Node* root, const std::string& path, const Color4B& color) {
  if (auto* text = GetChildAs<ui::Text>(root, path)) text->enableGlow(color);
}

void DisplayUtil::SetTextColorBlink(Node* root, const std::string& path, const std::string& finalText,
                                    const Color3B& color, float interval, int times) {
  SetTextColorBlink(GetChildAs<ui::Text>(root, path), finalText, color, interval, times);
}

// out is written only when a text or an input field is found, so give it a sensible value
// beforehand.
void DisplayUtil::getTextFieldText(Node* root, const std::string& path, std::string& out) {
  Node* node = GetChildByName(root, path);
  if (auto* text = dynamic_cast<ui::Text*>(node)) {
    out = text->getString();
  } else if (auto* field = dynamic_cast<ui::TextField*>(node)) {
    out = field->getString();
  }
}

void DisplayUtil::AddClickEventListener(Node* root, const std::string& path,
                                        ui::Widget::ClickCallback callback) {
  if (auto* widget = GetChildAs<ui::Widget>(root, path)) widget->addClickEventListener(std::move(callback));
}

void DisplayUtil::AddTouchEventListener(Node* root, const std::string& path,
                                        ui::Widget::TouchCallback callback) {
  if (auto* widget = GetChildAs<ui::Widget>(root, path)) widget->addTouchEventListener(std::move(callback));
}

void DisplayUtil::AddSliderEventListener(Node* root, const std::string& path, ui::Slider::Callback callback) {
  if (auto* slider = GetChildAs<ui::Slider>(root, path)) slider->addEventListener(std::move(callback));
}

void DisplayUtil::AddCheckBoxEventListener(Node* root, const std::string& path,
                                           ui::CheckBox::Callback callback) {
  if (auto* box = GetChildAs<ui::CheckBox>(root, path)) box->addEventListener(std::move(callback));
}

void DisplayUtil::setSwallowTouches(Node* root, const std::string& path, bool swallow) {
  if (auto* widget = GetChildAs<ui::Widget>(root, path)) widget->setSwallowTouches(swallow);
}

void DisplayUtil::setWidgetTouchEnable(Node* root, const std::string& path, bool enabled) {
  if (auto* widget = GetChildAs<ui::Widget>(root, path)) widget->setTouchEnabled(enabled);
}

ui::Button* DisplayUtil::SetButtonEnabled(Node* root, const std::string& path, bool enabled, bool brightMode,
                                          bool force) {
  return SetButtonEnabled(GetChildAs<ui::Button>(root, path), enabled, brightMode, force);
}

ui::Button* DisplayUtil::SetButtonState(Node* root, const std::string& path, bool enabled, bool brightMode,
                                        float zoom) {
  // Not forced: a button already in the wanted state keeps its look, but the press settings below
  // are applied either way.
  ui::Button* button = SetButtonEnabled(GetChildAs<ui::Button>(root, path), enabled, brightMode, false);
  if (!button) return nullptr;
  button->setPressedActionEnabled(enabled);
  button->setZoomScale(zoom);
  return button;
}

ui::Button* DisplayUtil::SetButtonVisible(Node* root, const std::string& path, bool visible) {
  auto* button = GetChildAs<ui::Button>(root, path);
  if (button) button->setVisible(visible);
  return button;
}

ui::Button* DisplayUtil::SetButtonZoomScale(Node* root, const std::string& path, float zoom) {
  auto* button = GetChildAs<ui::Button>(root, path);
  if (!button) return nullptr;
  button->setPressedActionEnabled(true);
  button->setZoomScale(zoom);
  return button;
}

ui::Button* DisplayUtil::SetButtonImgs(Node* root, const std::string& path, const std::string& normal,
                                       const std::string& pressed, const std::string& disabled) {
  auto* button = GetChildAs<ui::Button>(root, path);
  if (!button) return nullptr;
  button->loadTextures(normal, pressed, disabled, ui::TextureResType::PLIST);
  // The new textures may be drawn without the shader set before, so the present state is applied
  // again by force: normal when enabled, grey when disabled.
  return SetButtonEnabled(button, button->isEnabled(), false, true);
}

ui::Button* DisplayUtil::SetButtonTxt(Node* root, const std::string& path, const std::string& text) {
  auto* button = GetChildAs<ui::Button>(root, path);
  if (button) button->setTitleText(text);
  return button;
}

void DisplayUtil::SetButtonShaderGray(Node* root, const std::string& path) {
  auto* button = GetChildAs<ui::Button>(root, path);
  if (!button) return;
  // Highlight and brightness are settled first, so the grey shader lands on the sprite the button
  // shows afterwards.
  button->setHighlighted(false);
  button->setBright(false);
  SetButtonShader(button, false);
}

void DisplayUtil::SetButtonShaderNormal(Node* root, const std::string& path) {
  auto* button = GetChildAs<ui::Button>(root, path);
  if (!button) return;
  SetButtonShader(button, true);
  // Ends in the normal look: a highlight left on would show the pressed one.
  button->setHighlighted(false);
  button->setBright(true);
}

// Returns the node found, even when it is neither a sprite nor an image view or the frame is
// missing; a non-null result does not mean the image changed.
Node* DisplayUtil::SetImg(Node* root, const std::string& path, const std::string& frameName) {
  Node* node = GetChildByName(root, path);
  if (auto* sprite = dynamic_cast<plat::Sprite*>(node)) {
    SetSpriteImg(sprite, frameName);
  } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
    SetImageViewImg(image, frameName);
  }
  return node;
}

plat::Sprite* DisplayUtil::SetSpriteImg(Node* root, const std::string& path, const std::string& frameName) {
  auto* sprite = GetChildAs<plat::Sprite>(root, path);
  SetSpriteImg(sprite, frameName);
  return sprite;
}

void DisplayUtil::SetImageSize(Node* root, const std::string& path, float width, float height) {
  if (auto* image = GetChildAs<ui::ImageView>(root, path)) image->setContentSize(plat::Size(width, height));
}

plat::Sprite* DisplayUtil::SetSpriteShaderGray(Node* root, const std::string& path) {
  auto* sprite = GetChildAs<plat::Sprite>(root, path);
  SetNodeShaderGray(sprite);
  return sprite;
}

plat::Sprite* DisplayUtil::SetSpriteShaderNormal(Node* root, const std::string& path) {
  auto* sprite = GetChildAs<plat::Sprite>(root, path);
  SetNodeShaderNormal(sprite);
  return sprite;
}

void DisplayUtil::SetSliderValue(Node* root, const std::string& path, int percent) {
  if (auto* slider = GetChildAs<ui::Slider>(root, path)) slider->setPercent(percent);
}

void DisplayUtil::SetLoadingBarValue(Node* root, const std::string& path, float percent) {
  if (auto* bar = GetChildAs<ui::LoadingBar>(root, path)) bar->setPercent(percent);
}

void DisplayUtil::SetCheckBoxValue(Node* root, const std::string& path, bool selected) {
  if (auto* box = GetChildAs<ui::CheckBox>(root, path)) box->setSelected(selected);
}

void DisplayUtil::SetZOrder(Node* root, const std::string& path, int z) {
  if (Node* node = GetChildByName(root, path)) node->setLocalZOrder(z);
}

void DisplayUtil::ScrollToPos(Node* root, const std::string& path, const Vec2& point, float time,
                              bool attenuated) {
  auto* view = GetChildAs<ui::ScrollView>(root, path);
  if (!view) return;
  // Percents outside 0 to 100 are passed on as they are; only SetScrollViewPos() can clamp them.
  view->scrollToPercentBothDirection(centrePercent(view, point), time, attenuated);
}

void DisplayUtil::SetScrollViewPos(Node* root, const std::string& path, const Vec2& point, bool clamp) {
  auto* view = GetChildAs<ui::ScrollView>(root, path);
  if (!view) return;
  Vec2 percent = centrePercent(view, point);
  if (clamp) {
    // Keeps a point near an edge from asking for a place beyond the content: 156.8 becomes 100.
    percent.x = std::max(0.0f, std::min(100.0f, percent.x));
    percent.y = std::max(0.0f, std::min(100.0f, percent.y));
  }
  view->jumpToPercentBothDirection(percent);
}

void DisplayUtil::SetNodePosXByWidget(Node* root, const std::string& path, const std::string& otherPath,
                                      float gap) {
  Node* node = GetChildByName(root, path);
  Node* other = GetChildByName(root, otherPath);
  if (!node || !other) return;
  // Both boxes are in their parents' spaces; the offset keeps the node's
  // own anchor and scale.
  float leftOffset = node->getPositionX() - node->getBoundingBox().getMinX();
  node->setPositionX(other->getBoundingBox().getMaxX() + gap + leftOffset);
}

void DisplayUtil::CSBCreateCallback(const std::string& fileName, Node* root) {
  LangManager* lang = LangManager::Instance();
  if (!root || !lang) return;
  const LangManager::TextMap* entries = lang->getCSBLang(fileName);
  if (!entries) return;
  // Each entry pairs a node path with the key of its text. A path the layout lacks is logged by
  // the lookup and skipped, so the other texts are still set.
  for (const auto& entry : *entries) {
    Node* node = GetChildByName(root, entry.first);
    if (!node) continue;
    // Buttons are handled apart because their caption is a title, which SetTextString() does not
    // set.
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
      button->setTitleText(LangManager::getStr(entry.second));
    } else {
      SetTextString(node, LangManager::getStr(entry.second));
    }
  }
}

}  // namespace zarn
