// Static helpers on nodes and widgets: windows reach their widgets by a
// dotted path of child names below a root ("node_item.txt_name") and change
// them through one call that finds the widget and checks its kind. Also the
// bring-to-top counter, hit tests, the tap-versus-drag test, button greying,
// a blinking text, scroll-view centring and the colour markup of rich texts.
//
// A path form does nothing (and returns null where it returns the widget)
// when the node is missing or not of the kind it needs; a missing node is
// logged (GetChildByName).
#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

namespace plat {
class Node;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
class ImageView;
class RichText;
class Text;
}  // namespace ui
}  // namespace plat

namespace zarn {

class DisplayUtil {
public:
  DisplayUtil() = delete;

  // Kinds of tag ParseSymbol recognises.
  static constexpr int SYMBOL_COLOR = 1;
  static constexpr int SYMBOL_RESET = 2;

  // --- nodes ---
  // Gives the node a local z-order above every one handed out before.
  static void setToTop(plat::Node* node);
  // Moves the child under parent (out of any other parent first, with its
  // actions and schedules stopped); nothing when it already is there.
  static void AddChild(plat::Node* parent, plat::Node* child);
  // As above with a z-order; a child already under parent only gets z.
  static void AddChild(plat::Node* parent, plat::Node* child, int z);
  static void SetAllChildrenVisible(plat::Node* node, bool visible);
  // A layout file's node tree (CSLoader), its root marked with the file's
  // path for the log line of a missed lookup below it. Null on failure.
  static plat::Node* LoadLayout(const std::string& path);
  // Null for a null root, an empty path or any missing step. A miss below a
  // root logs one line naming the layout and the path, so a mistyped path
  // shows; the path forms below look their node up through this.
  static plat::Node* GetChildByName(plat::Node* root, const std::string& path);
  // The same without the log line, for a node a layout may lack.
  static plat::Node* FindChildByName(plat::Node* root, const std::string& path);
  // The node at the path when it is of kind T, else null.
  template <typename T>
  static T* GetChildAs(plat::Node* root, const std::string& path) {
    return dynamic_cast<T*>(GetChildByName(root, path));
  }
  template <typename T>
  static T* FindChildAs(plat::Node* root, const std::string& path) {
    return dynamic_cast<T*>(FindChildByName(root, path));
  }
  // The start of the line a missed lookup logs.
  static constexpr const char* kMissedPathLog = "[DisplayUtil] no node ";

  // --- hit tests (the rectangle (0, 0, width, height) of the node) ---
  static bool CheckTouchOnNode(const plat::Touch* touch, const plat::Node* node);
  static bool CheckWorldPointOnNode(const plat::Vec2& worldPoint, const plat::Node* node);
  static bool CheckLocalPointOnNode(const plat::Vec2& localPoint, const plat::Node* node);
  static bool CheckWorldPointOnNodeRect(const plat::Vec2& worldPoint, const plat::Node* node,
                                        const plat::Rect& rect);
  // A tap rather than a drag: the sender is a widget whose last touch ended
  // within distance of where it began.
  static bool ClickCheck(const plat::Ref* sender, float distance);

  // --- widgets ---
  // A text or bitmap-font text; other kinds are left alone.
  static void SetTextString(plat::Node* node, const std::string& text);
  // Enabled state with the disabled look: the widget's own pictures in
  // bright mode, else the grey shader. Unchanged state is left alone unless
  // forced. Returns the button.
  static plat::ui::Button* SetButtonEnabled(plat::ui::Button* button, bool enabled, bool brightMode,
                                            bool force);
  // Normal or grey shader on the sprite the button shows now.
  static void SetButtonShader(plat::ui::Button* button, bool normal);
  // From the sprite-frame cache; nothing when the frame is not there.
  static void SetSpriteImg(plat::Sprite* sprite, const std::string& frameName);
  static void SetImageViewImg(plat::ui::ImageView* imageView, const std::string& frameName);
  // Sprites only; the grey program fits the texture (ETC or not).
  static void SetNodeShaderGray(plat::Node* node);
  static void SetNodeShaderNormal(plat::Node* node);
  // Shows colour `times` times, white in between, then white with finalText.
  static void SetTextColorBlink(plat::ui::Text* text, const std::string& finalText,
                                const plat::Color3B& color, float interval, int times);

  // --- colour markup: "[RRGGBB]" sets a colour, "[-]" (any one character) resets ---
  // At an opening bracket: reads a tag into colour and kind and moves pos to
  // its closing bracket. The spare string is not used.
  static bool ParseSymbol(const std::string& text, std::size_t& pos, plat::Color3B& color, int& kind,
                          std::string& spare);
  // Replaces the rich text's elements with the runs of the markup. A run
  // takes the colour of the colour tag that ends it, or, ended by a reset
  // tag or the end, the colour a tag set before it with nothing pending.
  static void ParseRichText(plat::ui::RichText* richText, const std::string& text,
                            const std::string& fontName, float fontSize);

  // --- path forms ---
  static void SetNodeVisible(plat::Node* root, const std::string& path, bool visible);
  static void AddChildToNode(plat::Node* root, const std::string& path, plat::Node* child);
  static void SetTextString(plat::Node* root, const std::string& path, const std::string& text);
  static void SetTextColor(plat::Node* root, const std::string& path, const plat::Color3B& color);
  static void SetTextOutline(plat::Node* root, const std::string& path, const plat::Color4B& color,
                             int width);
  static void SetTextShadow(plat::Node* root, const std::string& path, const plat::Color4B& color,
                            const plat::Size& offset, int blur);
  static void SetTextGlow(plat::Node* root, const std::string& path, const plat::Color4B& color);
  static void SetTextColorBlink(plat::Node* root, const std::string& path, const std::string& finalText,
                                const plat::Color3B& color, float interval, int times);
  // A text's string, else an input field's; out is left alone otherwise.
  static void getTextFieldText(plat::Node* root, const std::string& path, std::string& out);
  static void AddClickEventListener(plat::Node* root, const std::string& path,
                                    plat::ui::Widget::ClickCallback callback);
  static void AddTouchEventListener(plat::Node* root, const std::string& path,
                                    plat::ui::Widget::TouchCallback callback);
  static void AddSliderEventListener(plat::Node* root, const std::string& path,
                                     plat::ui::Slider::Callback callback);
  static void AddCheckBoxEventListener(plat::Node* root, const std::string& path,
                                       plat::ui::CheckBox::Callback callback);
  static void setSwallowTouches(plat::Node* root, const std::string& path, bool swallow);
  static void setWidgetTouchEnable(plat::Node* root, const std::string& path, bool enabled);
  static plat::ui::Button* SetButtonEnabled(plat::Node* root, const std::string& path, bool enabled,
                                            bool brightMode, bool force);
  // Not forced; press zoom on with that scale while enabled, off otherwise.
  static plat::ui::Button* SetButtonState(plat::Node* root, const std::string& path, bool enabled,
                                          bool brightMode, float zoom);
  static plat::ui::Button* SetButtonVisible(plat::Node* root, const std::string& path, bool visible);
  static plat::ui::Button* SetButtonZoomScale(plat::Node* root, const std::string& path, float zoom);
  // Sprite-sheet frames; the shader is then made to fit the enabled state.
  static plat::ui::Button* SetButtonImgs(plat::Node* root, const std::string& path, const std::string& normal,
                                         const std::string& pressed, const std::string& disabled);
  static plat::ui::Button* SetButtonTxt(plat::Node* root, const std::string& path, const std::string& text);
  // Grey look on a button that stays enabled, and back.
  static void SetButtonShaderGray(plat::Node* root, const std::string& path);
  static void SetButtonShaderNormal(plat::Node* root, const std::string& path);
  // A sprite or an image view.
  static plat::Node* SetImg(plat::Node* root, const std::string& path, const std::string& frameName);
  static plat::Sprite* SetSpriteImg(plat::Node* root, const std::string& path, const std::string& frameName);
  static void SetImageSize(plat::Node* root, const std::string& path, float width, float height);
  static plat::Sprite* SetSpriteShaderGray(plat::Node* root, const std::string& path);
  static plat::Sprite* SetSpriteShaderNormal(plat::Node* root, const std::string& path);
  static void SetSliderValue(plat::Node* root, const std::string& path, int percent);
  static void SetLoadingBarValue(plat::Node* root, const std::string& path, float percent);
  static void SetCheckBoxValue(plat::Node* root, const std::string& path, bool selected);
  static void SetZOrder(plat::Node* root, const std::string& path, int z);
  // Bring a content point of the scroll view to the centre of the design
  // screen: over time (not clamped), or at once (clamped to 0..100 on ask).
  static void ScrollToPos(plat::Node* root, const std::string& path, const plat::Vec2& point, float time,
                          bool attenuated);
  static void SetScrollViewPos(plat::Node* root, const std::string& path, const plat::Vec2& point,
                               bool clamp);
  // The first node's left edge gap points right of the second's right edge.
  static void SetNodePosXByWidget(plat::Node* root, const std::string& path, const std::string& otherPath,
                                  float gap);

  // Fills the layout's texts from the language table's entries for it.
  static void CSBCreateCallback(const std::string& fileName, plat::Node* root);
};

}  // namespace zarn
