/*
 * Turns JSON layouts into node trees and ActionTimelines. Text is parsed, then one recursive
 * builder creates a node by its type, applies the fields shared by all types and adds the
 * children; a second path reads the "timeline" section into keyframes, animations and events. The
 * readers of one document share one error string, whose first message ends the load with a log
 * line and a null result. Unknown keys are only logged. A ProjectNode sends the builder back
 * through the file loader, with a nesting count that bounds the recursion.
 */
#include "platform/CSLoader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "platform/ActionTimeline.h"
#include "platform/FileUtils.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ListView.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/PageView.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace plat {
namespace {

using rapidjson::Value;
using ui::TextureResType;

using KeyList = std::vector<const char*>;
using KeyLists = std::vector<const KeyList*>;

// The keys each part of a layout may hold; any other is logged, since a
// mistyped key would otherwise be dropped without a word.
const KeyList kDocumentKeys = {"node", "timeline"};
// Common to all node types. Each list must match the fields read further down: a key that is read
// but not listed still works, yet is logged as unknown.
const KeyList kNodeKeys = {"type",    "name",   "tag",    "zOrder",   "x",       "y",
                           "width",   "height", "anchorX", "anchorY", "scale",   "scaleX",
                           "scaleY",  "rotation", "visible", "opacity", "color", "children"};
const KeyList kWidgetKeys = {"touchEnabled", "swallowTouches", "enabled", "bright"};
const KeyList kPanelKeys = {"bgColor", "bgOpacity", "bgImage", "clipping", "imageType"};
const KeyList kScrollKeys = {"direction", "bounce"};
const KeyList kTextKeys = {"text",       "fontName", "fontSize", "textColor", "hAlign", "vAlign",
                           "areaWidth", "areaHeight", "outline", "shadow",    "glow"};

// Ties a type name to the extra lists its keys come from, so that panel and scroll keys can be
// shared between types.
struct TypeKeys {
  const char* type;
  std::vector<KeyList> keys;
};

// Built once on first use and kept for the whole run, so pointers to its lists stay valid. A type
// with no entry, such as Node or RichText, has no keys beyond the common ones and, for a widget,
// the widget ones.
const std::vector<TypeKeys>& typeKeys() {
  static const std::vector<TypeKeys> kTypes = {
      {"Sprite", {{"image", "flipX", "flipY", "imageType"}}},
      {"Button",
       {{"normal", "pressed", "disabled", "title", "titleColor", "titleFontSize", "titleFontName",
         "pressedAction", "zoomScale", "scale9", "imageType"}}},
      {"Text", {kTextKeys}},
      {"TextBMFont", {{"text", "fnt", "lineHeight"}}},
      {"TextField", {{"text", "placeholder", "fontName", "fontSize", "maxLength", "password"}}},
      {"ImageView", {{"image", "scale9", "imageType"}}},
      {"Panel", {kPanelKeys}},
      {"Layout", {kPanelKeys}},
      {"LoadingBar", {{"image", "percent", "direction", "imageType"}}},
      {"Slider", {{"bar", "progressBar", "ball", "percent", "maxPercent", "imageType"}}},
      {"CheckBox", {{"background", "cross", "selected", "imageType"}}},
      {"ScrollView", {kPanelKeys, kScrollKeys, {"innerWidth", "innerHeight"}}},
      {"ListView", {kPanelKeys, kScrollKeys, {"itemsMargin"}}},
      {"PageView", {kPanelKeys, {"customScrollThreshold"}}},
      {"ProjectNode", {{"file"}}},
      {"Particle", {{"file"}}},
  };
  return kTypes;
}

bool listed(const KeyLists& lists, const char* key) {
  for (const KeyList* list : lists)
    for (const char* known : *list)
      if (std::strcmp(known, key) == 0) return true;
  return false;
}

// One log line per key of `obj` outside `lists`.
void logUnknownKeys(const Value& obj, const KeyLists& lists, const std::string& source,
                    const std::string& where) {
  // A value of the wrong type is passed over quietly here; complaining about types is the readers'
  // task, and GetObject needs an object.
  if (!obj.IsObject()) return;
  for (const auto& member : obj.GetObject()) {
    const char* key = member.name.GetString();
    if (!listed(lists, key))
      logTag("plat", "[CSLoader] layout %s: unknown key \"%s\" in %s", source.c_str(), key, where.c_str());
  }
}

// The path leaves out the root's own name: a child "panel" of the root has the path "panel", and
// its child "ok" has "panel.ok".
std::string nodeWhere(const std::string& path) { return path.empty() ? "the root node" : "node \"" + path + "\""; }

bool readDocument(const std::string& path, std::string& out) {
  // Checked before any file is looked up, because the path may come from a ProjectNode inside
  // layout data and not just from the calling code.
  if (!FileUtils::isSafeRelativePath(path)) {
    logTag("plat", "[CSLoader] refused layout path \"%s\"", path.c_str());
    return false;
  }
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(path) || !files->getContents(path, out)) {
    logTag("plat", "[CSLoader] no layout file %s", path.c_str());
    return false;
  }
  return true;
}

bool parse(const std::string& json, const std::string& source, rapidjson::Document& doc) {
  if (!parseJson(doc, json, "CSLoader", "layout " + source, JsonSyntax::kRelaxed)) return false;
  // Valid JSON may also be an array or a plain number. The callers go on to FindMember, which
  // RapidJSON allows on objects only.
  if (!doc.IsObject()) {
    logTag("plat", "[CSLoader] malformed layout %s: the document is not an object", source.c_str());
    return false;
  }
  return true;
}

// Reads fields of one object; the first problem is kept and fails the load.
class Reader {
public:
  // The string is borrowed and must outlive the reader. Several readers may share one, so a
  // problem found by one is seen by the others.
  explicit Reader(std::string* error) : m_error(error) {}

  // Returns false so that a caller can report and leave in one statement. Later messages are
  // dropped, which keeps the cause rather than the failures that follow from it.
  bool fail(const std::string& what) {
    if (m_error->empty()) *m_error = what;
    return false;
  }
  // Needed after object() and array(), whose null result does not tell an absent field from a
  // wrong one.
  bool ok() const { return m_error->empty(); }

  // Each leaves `out` as it is when the field is absent.
  bool number(const Value& obj, const char* key, float& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsNumber()) return fail(std::string("\"") + key + "\" is not a number");
    double v = it->value.GetDouble();
    // The finite test is needed beside the limit: a NaN compares false with 1e9 and would pass the
    // second test alone. The limit also keeps the value well inside the range of a float.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return fail(std::string("\"") + key + "\" is out of range");
    out = static_cast<float>(v);
    return true;
  }
  bool integer(const Value& obj, const char* key, int& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    // IsInt looks at how the number was parsed, so 3.0 is refused although it is whole, as is a
    // number that does not fit in 32 bits.
    if (!it->value.IsInt()) return fail(std::string("\"") + key + "\" is not an integer");
    out = it->value.GetInt();
    return true;
  }
  bool boolean(const Value& obj, const char* key, bool& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsBool()) return fail(std::string("\"") + key + "\" is not true or false");
    out = it->value.GetBool();
    return true;
  }
  bool string(const Value& obj, const char* key, std::string& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsString()) return fail(std::string("\"") + key + "\" is not a string");
    // The length is passed on so that a string with a zero character inside it is not cut short.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
  }
  // [r, g, b] or, with alpha allowed, [r, g, b, a]; parts limited to 0..255.
  bool color(const Value& obj, const char* key, Color4B& out, bool alpha) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    const Value& v = it->value;
    if (!v.IsArray() || v.Size() < 3 || v.Size() > (alpha ? 4u : 3u))
      return fail(std::string("\"") + key + "\" is not a colour");
    // The fourth part starts at 255, so a colour given with three parts is opaque.
    uint8_t parts[4] = {255, 255, 255, 255};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
      if (!v[i].IsInt()) return fail(std::string("\"") + key + "\" is not a colour");
      // Clamped as an int before it is narrowed; otherwise 256 would wrap to 0. For example, [300,
      // -5, 128] gives 255, 0, 128.
      parts[i] = static_cast<uint8_t>(std::min(255, std::max(0, v[i].GetInt())));
    }
    out = Color4B(parts[0], parts[1], parts[2], parts[3]);
    return true;
  }
  // Starts from the current value of `out`, so an absent key writes the same colour back. Alpha is
  // not allowed, so an array of four parts fails.
  bool color3(const Value& obj, const char* key, Color3B& out) {
    Color4B c(out.r, out.g, out.b, 255);
    if (!color(obj, key, c, false)) return false;
    out = Color3B(c.r, c.g, c.b);
    return true;
  }
  // For fields where absence must differ from a default value, such as a background colour that is
  // set only when given.
  bool has(const Value& obj, const char* key) const { return obj.HasMember(key); }
  // Gives null both for an absent field and for one of the wrong type, but only the second sets
  // the error. Callers must check the error before they take null to mean absent; array() works
  // the same way. The pointer refers into the document and lives no longer than it.
  const Value* object(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return nullptr;
    if (!it->value.IsObject()) {
      fail(std::string("\"") + key + "\" is not an object");
      return nullptr;
    }
    return &it->value;
  }
  const Value* array(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return nullptr;
    if (!it->value.IsArray()) {
      fail(std::string("\"") + key + "\" is not an array");
      return nullptr;
    }
    return &it->value;
  }

private:
  std::string* m_error;
};

class TreeBuilder {
public:
  // One builder serves one document. The node count, the depth and the error start afresh for a
  // nested file; the nesting level is what carries over.
  TreeBuilder(std::string source, int fileNesting) : m_source(std::move(source)), m_nesting(fileNesting) {}

  // Depends on the error string as well as the pointer, so a problem noted anywhere in the tree
  // discards the whole tree. The log line is written here, once for the document.
  Node* build(const Value& root) {
    Node* node = buildNode(root, 0, "");
    if (!m_error.empty()) {
      logTag("plat", "[CSLoader] malformed layout %s: %s", m_source.c_str(), m_error.c_str());
      return nullptr;
    }
    return node;
  }

private:
  // Goes through a Reader so that errors found by the builder follow the same rule of keeping the
  // first.
  bool fail(const std::string& what) { return Reader(&m_error).fail(what); }

  // The kind of a picture field: forced by "imageType", else a frame when
  // the cache has one of that name.
  bool pictureType(const Value& obj, const std::string& name, TextureResType& out) {
    std::string forced;
    Reader r(&m_error);
    if (!r.string(obj, "imageType", forced)) return false;
    if (forced == "frame") {
      out = TextureResType::PLIST;
    } else if (forced == "file") {
      out = TextureResType::LOCAL;
    } else if (!forced.empty()) {
      return fail("\"imageType\" is not frame or file");
    } else {
      // A frame is found only if its sheet is already in the cache when the layout loads;
      // otherwise the same name is taken as a file. An empty name skips the lookup and counts as a
      // file.
      out = !name.empty() && SpriteFrameCache::getInstance()->getSpriteFrameByName(name)
                ? TextureResType::PLIST
                : TextureResType::LOCAL;
    }
    return true;
  }

  // The name must be read first, since the kind is chosen by looking that name up.
  bool picture(const Value& obj, const char* key, std::string& name, TextureResType& type) {
    Reader r(&m_error);
    return r.string(obj, key, name) && pictureType(obj, name, type);
  }

  // Creates the node and applies the fields that belong to its type; position, size and the rest
  // are left to commonFields. A branch reads its fields into locals first, most of them starting
  // from the new object's own values, so an absent key changes nothing there. A bad field gives
  // null with the error set.
  Node* make(const std::string& type, const Value& obj) {
    Reader r(&m_error);
    if (type == "Node" || type == "Particle") return Node::create();
    if (type == "Layer") return Layer::create();
    if (type == "Sprite") {
      Sprite* sprite = Sprite::create();
      std::string image;
      TextureResType kind = TextureResType::LOCAL;
      bool flipX = false, flipY = false;
      if (!picture(obj, "image", image, kind) || !r.boolean(obj, "flipX", flipX) ||
          !r.boolean(obj, "flipY", flipY))
        return nullptr;
      // No image leaves the sprite as create() made it. With one, the kind decides whether the
      // name goes to the frame cache or is loaded as a texture.
      if (!image.empty()) {
        if (kind == TextureResType::PLIST) {
          sprite->setSpriteFrame(image);
        } else {
          sprite->setTexture(image);
        }
      }
      sprite->setFlippedX(flipX);
      sprite->setFlippedY(flipY);
      return sprite;
    }
    if (type == "Button") {
      auto* button = ui::Button::create();
      std::string normal, pressed, disabled, title, fontName;
      TextureResType kind = TextureResType::LOCAL;
      Color3B titleColor = button->getTitleColor();
      float fontSize = button->getTitleFontSize(), zoom = button->getZoomScale();
      bool pressedAction = false, scale9 = false;
      // The conditions are joined by ||, so reading stops at the first bad field and none of the
      // setters below has run yet.
      if (!r.string(obj, "normal", normal) || !r.string(obj, "pressed", pressed) ||
          !r.string(obj, "disabled", disabled) || !pictureType(obj, normal, kind) ||
          !r.string(obj, "title", title) || !r.string(obj, "titleFontName", fontName) ||
          !r.color3(obj, "titleColor", titleColor) || !r.number(obj, "titleFontSize", fontSize) ||
          !r.number(obj, "zoomScale", zoom) || !r.boolean(obj, "pressedAction", pressedAction) ||
          !r.boolean(obj, "scale9", scale9))
        return nullptr;
      // One kind covers all three pictures and is chosen from the normal one. If "normal" names a
      // cached frame, "pressed" and "disabled" are taken as frames too, so the three must be of
      // the same kind.
      button->loadTextures(normal, pressed, disabled, kind);
      button->setTitleText(title);
      button->setTitleFontName(fontName);
      button->setTitleFontSize(fontSize);
      button->setTitleColor(titleColor);
      button->setZoomScale(zoom);
      button->setPressedActionEnabled(pressedAction);
      button->setScale9Enabled(scale9);
      return button;
    }
    if (type == "Text") return makeText(obj);
    if (type == "TextBMFont") {
      auto* text = ui::TextBMFont::create();
      std::string value, fnt;
      float lineHeight = text->getLineHeight();
      if (!r.string(obj, "text", value) || !r.string(obj, "fnt", fnt) ||
          !r.number(obj, "lineHeight", lineHeight))
        return nullptr;
      text->setFntFile(fnt);
      text->setLineHeight(lineHeight);
      text->setString(value);
      return text;
    }
    if (type == "TextField") {
      auto* field = ui::TextField::create();
      std::string value, placeholder, fontName;
      float fontSize = field->getFontSize();
      // -1 stands for no limit. A limit of 0 is a real one and is switched on below.
      int maxLength = -1;
      bool password = false;
      if (!r.string(obj, "text", value) || !r.string(obj, "placeholder", placeholder) ||
          !r.string(obj, "fontName", fontName) || !r.number(obj, "fontSize", fontSize) ||
          !r.integer(obj, "maxLength", maxLength) || !r.boolean(obj, "password", password))
        return nullptr;
      field->setFontName(fontName);
      field->setFontSize(fontSize);
      field->setPlaceHolder(placeholder);
      if (maxLength >= 0) {
        field->setMaxLength(maxLength);
        field->setMaxLengthEnabled(true);
      }
      field->setPasswordEnabled(password);
      // The text goes in last, when the length limit and the password flag are already in place.
      field->setString(value);
      return field;
    }
    if (type == "ImageView") {
      auto* view = ui::ImageView::create();
      std::string image;
      TextureResType kind = TextureResType::LOCAL;
      bool scale9 = false;
      if (!picture(obj, "image", image, kind) || !r.boolean(obj, "scale9", scale9)) return nullptr;
      view->setScale9Enabled(scale9);
      view->loadTexture(image, kind);
      return view;
    }
    if (type == "Panel" || type == "Layout") {
      auto* panel = ui::Layout::create();
      // Scroll, list and page views also go through panelFields, so a new background field added
      // there reaches all of them.
      return panelFields(panel, obj) ? panel : nullptr;
    }
    if (type == "LoadingBar") {
      auto* bar = ui::LoadingBar::create();
      std::string image, direction;
      TextureResType kind = TextureResType::LOCAL;
      float percent = bar->getPercent();
      if (!picture(obj, "image", image, kind) || !r.number(obj, "percent", percent) ||
          !r.string(obj, "direction", direction))
        return nullptr;
      // An empty direction is let through and ends up as LEFT in the choice below; other words
      // fail rather than fall back to it.
      if (!direction.empty() && direction != "left" && direction != "right") {
        fail("\"direction\" is not left or right");
        return nullptr;
      }
      bar->loadTexture(image, kind);
      bar->setPercent(percent);
      bar->setDirection(direction == "right" ? ui::LoadingBar::Direction::RIGHT
                                             : ui::LoadingBar::Direction::LEFT);
      return bar;
    }
    if (type == "Slider") {
      auto* slider = ui::Slider::create();
      std::string bar, progress, ball;
      TextureResType kind = TextureResType::LOCAL;
      int percent = 0, maxPercent = slider->getMaxPercent();
      if (!picture(obj, "bar", bar, kind) || !r.string(obj, "progressBar", progress) ||
          !r.string(obj, "ball", ball) || !r.integer(obj, "percent", percent) ||
          !r.integer(obj, "maxPercent", maxPercent))
        return nullptr;
      slider->loadBarTexture(bar, kind);
      slider->loadProgressBarTexture(progress, kind);
      slider->loadSlidBallTextures(ball, "", "", kind);
      // The maximum goes in before the position. With a percent of 150 and a maximum of 200, the
      // range is already 200 wide when 150 arrives.
      slider->setMaxPercent(maxPercent);
      slider->setPercent(percent);
      return slider;
    }
    if (type == "CheckBox") {
      auto* box = ui::CheckBox::create();
      std::string background, cross;
      TextureResType kind = TextureResType::LOCAL;
      bool selected = false;
      if (!picture(obj, "background", background, kind) || !r.string(obj, "cross", cross) ||
          !r.boolean(obj, "selected", selected))
        return nullptr;
      // The empty names stand for the pictures a layout has no key for; the kind comes from the
      // background and is used for the cross as well.
      box->loadTextures(background, "", cross, "", "", kind);
      box->setSelected(selected);
      return box;
    }
    if (type == "ScrollView" || type == "ListView") {
      // Both kinds are handled through the base pointer, since they share the panel, direction and
      // bounce fields; the margin of a list is added at the end.
      ui::ScrollView* view = type == "ListView" ? ui::ListView::create() : ui::ScrollView::create();
      std::string direction;
      bool bounce = false;
      if (!panelFields(view, obj) || !r.string(obj, "direction", direction) ||
          !r.boolean(obj, "bounce", bounce))
        return nullptr;
      static const std::pair<const char*, ui::ScrollView::Direction> kDirections[] = {
          {"none", ui::ScrollView::Direction::NONE},
          {"vertical", ui::ScrollView::Direction::VERTICAL},
          {"horizontal", ui::ScrollView::Direction::HORIZONTAL},
          {"both", ui::ScrollView::Direction::BOTH},
      };
      // An absent direction keeps what create() chose. Bounce differs: its local starts at false,
      // so a layout that does not mention it turns it off.
      if (!direction.empty()) {
        auto found = std::find_if(std::begin(kDirections), std::end(kDirections),
                                  [&](const auto& d) { return direction == d.first; });
        if (found == std::end(kDirections)) {
          fail("\"direction\" is not none, vertical, horizontal or both");
          return nullptr;
        }
        view->setDirection(found->second);
      }
      view->setBounceEnabled(bounce);
      // Asks the object rather than the type name, so the margin is read for lists alone. An
      // absent margin is set as 0.
      if (auto* list = dynamic_cast<ui::ListView*>(view)) {
        float margin = 0;
        if (!r.number(obj, "itemsMargin", margin)) return nullptr;
        list->setItemsMargin(margin);
      }
      return view;
    }
    if (type == "PageView") {
      auto* view = ui::PageView::create();
      float threshold = -1;
      if (!panelFields(view, obj) || !r.number(obj, "customScrollThreshold", threshold)) return nullptr;
      // An absent or negative threshold leaves the view's own in force.
      if (threshold >= 0) view->setCustomScrollThreshold(threshold);
      return view;
    }
    if (type == "RichText") return ui::RichText::create();
    if (type == "ProjectNode") {
      std::string file;
      if (!r.string(obj, "file", file)) return nullptr;
      // Also what ends a loop of files: if A contains B and B contains A, each step adds one level
      // until the limit is met. The top file is at level 0, so MAX_FILE_NESTING levels can lie
      // below it.
      if (m_nesting >= CSLoader::MAX_FILE_NESTING) {
        fail("layout files nested too deep at \"" + file + "\"");
        return nullptr;
      }
      Node* inner = loadLayoutFile(file, m_nesting + 1);
      // The inner load has its own error string and has logged its own cause. This message adds
      // the file name to the outer document, which then fails as well.
      if (!inner) fail("cannot load \"" + file + "\"");
      // The inner root itself is returned, without a wrapper. The ProjectNode's own fields are
      // then applied on top of it, and its children are added after those from the file.
      return inner;
    }
    // Stricter than an unknown key: there is no node to put the fields on, so the whole layout
    // fails.
    fail("unknown type \"" + type + "\"");
    return nullptr;
  }

  // Split off from make because of its many fields and its nested effect objects. It keeps to the
  // same contract: null means that the error is set.
  ui::Text* makeText(const Value& obj) {
    Reader r(&m_error);
    auto* text = ui::Text::create();
    std::string value, fontName, hAlign, vAlign;
    float fontSize = text->getFontSize();
    Color4B textColor = text->getTextColor();
    Size area;
    if (!r.string(obj, "text", value) || !r.string(obj, "fontName", fontName) ||
        !r.number(obj, "fontSize", fontSize) || !r.color(obj, "textColor", textColor, true) ||
        !r.string(obj, "hAlign", hAlign) || !r.string(obj, "vAlign", vAlign) ||
        !r.number(obj, "areaWidth", area.width) || !r.number(obj, "areaHeight", area.height))
      return nullptr;
    text->setFontName(fontName);
    // A size of zero or less is ignored without an error and the default font size stays.
    if (fontSize > 0) text->setFontSize(fontSize);
    text->setTextColor(textColor);
    // Alignment words are checked before the choice is made, because the last branch of the choice
    // would turn a misspelt word into the right edge.
    if (!hAlign.empty()) {
      if (hAlign != "left" && hAlign != "center" && hAlign != "right") {
        fail("\"hAlign\" is not left, center or right");
        return nullptr;
      }
      text->setTextHorizontalAlignment(hAlign == "left"     ? TextHAlignment::LEFT
                                       : hAlign == "center" ? TextHAlignment::CENTER
                                                            : TextHAlignment::RIGHT);
    }
    if (!vAlign.empty()) {
      if (vAlign != "top" && vAlign != "center" && vAlign != "bottom") {
        fail("\"vAlign\" is not top, center or bottom");
        return nullptr;
      }
      text->setTextVerticalAlignment(vAlign == "top"      ? TextVAlignment::TOP
                                     : vAlign == "center" ? TextVAlignment::CENTER
                                                          : TextVAlignment::BOTTOM);
    }
    // One positive side is enough to set the area, so a layout can give a wrapping width and leave
    // the height out.
    if (area.width > 0 || area.height > 0) text->setTextAreaSize(area);
    // The presence of the object switches the effect on, even when it is empty: "outline": {}
    // gives a black outline of width 1. Shadow works the same way, with black, an offset of (2,
    // -2) and no blur.
    if (const Value* outline = r.object(obj, "outline")) {
      Color4B color(0, 0, 0, 255);
      int width = 1;
      if (!r.color(*outline, "color", color, true) || !r.integer(*outline, "width", width)) return nullptr;
      text->enableOutline(color, width);
    }
    if (const Value* shadow = r.object(obj, "shadow")) {
      Color4B color(0, 0, 0, 255);
      Size offset(2, -2);
      int blur = 0;
      if (!r.color(*shadow, "color", color, true) || !r.number(*shadow, "offsetX", offset.width) ||
          !r.number(*shadow, "offsetY", offset.height) || !r.integer(*shadow, "blur", blur))
        return nullptr;
      text->enableShadow(color, offset, blur);
    }
    if (const Value* glow = r.object(obj, "glow")) {
      Color4B color;
      if (!r.color(*glow, "color", color, true)) return nullptr;
      text->enableGlow(color);
    }
    // Catches an effect of the wrong type, such as "glow": true. For that, object() gave null just
    // as for an absent key, and the block was skipped.
    if (!r.ok()) return nullptr;
    // Set last, after font, area and effects are known.
    text->setString(value);
    return text;
  }

  bool panelFields(ui::Layout* panel, const Value& obj) {
    Reader r(&m_error);
    Color3B bgColor;
    float bgOpacity = 255;
    std::string bgImage;
    TextureResType kind = TextureResType::LOCAL;
    // Taken from the panel and not fixed here, because this code serves several kinds of panel and
    // each may start with its own clipping setting.
    bool clipping = panel->isClippingEnabled();
    if (!r.color3(obj, "bgColor", bgColor) || !r.number(obj, "bgOpacity", bgOpacity) ||
        !picture(obj, "bgImage", bgImage, kind) || !r.boolean(obj, "clipping", clipping))
      return false;
    // Set only when given: the local colour is not the panel's current one, so setting it each
    // time would replace the panel's own.
    if (r.has(obj, "bgColor")) panel->setBackGroundColor(bgColor);
    // Clamped before the cast, since turning a float outside 0..255 into a byte is undefined in
    // C++. The fraction is cut off: 127.9 gives 127.
    panel->setBackGroundColorOpacity(static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, bgOpacity))));
    if (!bgImage.empty()) panel->setBackGroundImage(bgImage, kind);
    panel->setClippingEnabled(clipping);
    return true;
  }

  // Each local but `scale` starts as the node's current value, so an absent key keeps what make
  // set up. For a ProjectNode this means that the inner root keeps its name, position and so on
  // unless the outer layout names others. The node's own setters run only after all the shared
  // fields have been read without error.
  bool commonFields(Node* node, const Value& obj, bool isText) {
    Reader r(&m_error);
    std::string name = node->getName();
    int tag = node->getTag(), z = node->getLocalZOrder();
    Vec2 position = node->getPosition(), anchor = node->getAnchorPoint();
    Size size = node->getContentSize();
    float scale = 1, scaleX = node->getScaleX(), scaleY = node->getScaleY(), rotation = node->getRotation();
    float opacity = node->getOpacity();
    bool visible = node->isVisible();
    Color3B color = node->getColor();
    if (!r.string(obj, "name", name) || !r.integer(obj, "tag", tag) || !r.integer(obj, "zOrder", z) ||
        !r.number(obj, "x", position.x) || !r.number(obj, "y", position.y) ||
        !r.number(obj, "width", size.width) || !r.number(obj, "height", size.height) ||
        !r.number(obj, "anchorX", anchor.x) || !r.number(obj, "anchorY", anchor.y) ||
        !r.number(obj, "scale", scale) || !r.number(obj, "scaleX", scaleX) ||
        !r.number(obj, "scaleY", scaleY) || !r.number(obj, "rotation", rotation) ||
        !r.number(obj, "opacity", opacity) || !r.boolean(obj, "visible", visible) ||
        !r.color3(obj, "color", color))
      return false;
    // "scale" wins over both axes wherever it stands in the object: a scale of 2 with a scaleX of
    // 3 gives 2 and 2.
    if (r.has(obj, "scale")) scaleX = scaleY = scale;
    node->setName(name);
    node->setTag(tag);
    node->setLocalZOrder(z);
    // Sets the size only on request, so a node that got its size from its picture keeps it. If one
    // side is given the other stays: a width of 100 on a 40 by 20 node gives 100 by 20. For a Text
    // the two keys are checked but not applied; its box comes from areaWidth and areaHeight.
    if (!isText && (r.has(obj, "width") || r.has(obj, "height"))) node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(scaleX, scaleY);
    node->setRotation(rotation);
    // Rounded to the nearest step, after the clamp that keeps the result within a byte: 127.6
    // gives 128.
    node->setOpacity(static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, opacity)))));
    node->setVisible(visible);
    node->setColor(color);
    // Plain nodes skip this block, so a widget key on one of them has no effect and is logged by
    // checkKeys.
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
      bool touch = widget->isTouchEnabled(), swallow = widget->isSwallowTouches();
      bool enabled = widget->isEnabled(), bright = widget->isBright();
      if (!r.boolean(obj, "touchEnabled", touch) || !r.boolean(obj, "swallowTouches", swallow) ||
          !r.boolean(obj, "enabled", enabled) || !r.boolean(obj, "bright", bright))
        return false;
      widget->setTouchEnabled(touch);
      widget->setSwallowTouches(swallow);
      widget->setEnabled(enabled);
      widget->setBright(bright);
    }
    if (auto* view = dynamic_cast<ui::ScrollView*>(node)) {
      // List and page views are left out, so for them the inner size keys are not read. It comes
      // after the content size is set, and a side that is absent keeps the value the view reports
      // at this point.
      if (!dynamic_cast<ui::PageView*>(node) && !dynamic_cast<ui::ListView*>(node)) {
        Size inner = view->getInnerContainerSize();
        if (!r.number(obj, "innerWidth", inner.width) || !r.number(obj, "innerHeight", inner.height))
          return false;
        view->setInnerContainerSize(inner);
      }
    }
    return true;
  }

  // Joins the lists that apply to this node and logs the keys outside them. It needs the finished
  // node, because being a widget is asked of the object; a ProjectNode is thus judged by the root
  // of the file it loaded.
  void checkKeys(const Value& obj, const std::string& type, const Node* node, const std::string& path) {
    KeyLists lists = {&kNodeKeys};
    if (dynamic_cast<const ui::Widget*>(node)) lists.push_back(&kWidgetKeys);
    for (const TypeKeys& entry : typeKeys())
      if (type == entry.type)
        for (const KeyList& keys : entry.keys) lists.push_back(&keys);
    const std::string where = nodeWhere(path);
    logUnknownKeys(obj, lists, m_source, where);
    // The effect objects of a Text hold keys of their own, which the check above does not enter.
    if (type != "Text") return;
    static const std::pair<const char*, KeyList> kTextParts[] = {
        {"outline", {"color", "width"}}, {"shadow", {"color", "offsetX", "offsetY", "blur"}}, {"glow", {"color"}}};
    for (const auto& [key, keys] : kTextParts) {
      auto it = obj.FindMember(key);
      if (it != obj.MemberEnd()) logUnknownKeys(it->value, {&keys}, m_source, std::string(key) + " of " + where);
    }
  }

  // Builds one node and, by recursion, all that lies under it. `path` serves the log lines only. A
  // failure in a child makes each level above return null, so no partial tree comes out.
  Node* buildNode(const Value& obj, int depth, const std::string& path) {
    if (!obj.IsObject()) {
      fail("a node is not an object");
      return nullptr;
    }
    // Checked before anything is created, which bounds the recursion and so the stack. The root is
    // at depth 0, so depth MAX_DEPTH itself is still accepted.
    if (depth > CSLoader::MAX_DEPTH) {
      fail("nodes nested too deep");
      return nullptr;
    }
    // Counts before the node is made, so an oversized layout stops at the first node past the
    // limit instead of after building them all.
    if (++m_count > CSLoader::MAX_NODES) {
      fail("too many nodes");
      return nullptr;
    }
    Reader r(&m_error);
    std::string type = "Node";
    if (!r.string(obj, "type", type)) return nullptr;
    Node* node = make(type, obj);
    // The error is tested beside the pointer, so a node that came back with a problem noted is not
    // used.
    if (!node || !m_error.empty()) return nullptr;
    if (!commonFields(node, obj, type == "Text")) return nullptr;
    checkKeys(obj, type, node, path);
    const Value* children = r.array(obj, "children");
    // A "children" value that is not an array gives null like an absent one; without this test the
    // node would be returned without children as if none were meant.
    if (!m_error.empty()) return nullptr;
    if (children) {
      // Paths name children, so of two with one name the second is unreachable.
      std::set<std::string> names;
      for (const Value& childObj : children->GetArray()) {
        std::string name;
        // The name is read here ahead of the build because the child's path has to be passed down.
        // A child that is not an object gets an empty name, and buildNode then reports it.
        if (childObj.IsObject()) {
          auto it = childObj.FindMember("name");
          if (it != childObj.MemberEnd() && it->value.IsString()) name = it->value.GetString();
        }
        Node* child = buildNode(childObj, depth + 1, path.empty() ? name : path + "." + name);
        if (!child) return nullptr;
        // The built name is used, not the one from the JSON: a ProjectNode without a "name"
        // carries the name of its inner root. Empty names may repeat, and a repeated name is
        // logged but both children are added.
        const std::string& built = child->getName();
        if (!built.empty() && !names.insert(built).second)
          logTag("plat", "[CSLoader] layout %s: two children named \"%s\" in %s", m_source.c_str(),
                 built.c_str(), nodeWhere(path).c_str());
        node->addChild(child);
      }
    }
    return node;
  }

  std::string m_source;
  int m_nesting;
  int m_count = 0;
  // Empty means no problem so far. It is shared by all the readers of this builder.
  std::string m_error;

public:
  // Declared in the class and defined after buildTree, because the two call each other: make loads
  // a file through this, and buildTree needs the complete builder.
  static Node* loadLayoutFile(const std::string& path, int nesting);
};

// Shared by files and strings. `doc` owns the values the builder walks through, so it has to stay
// alive until build() returns. Unlike a missing "timeline", a missing "node" is an error here.
Node* buildTree(const std::string& json, const std::string& source, int nesting) {
  rapidjson::Document doc;
  if (!parse(json, source, doc)) return nullptr;
  auto root = doc.FindMember("node");
  if (root == doc.MemberEnd() || !root->value.IsObject()) {
    logTag("plat", "[CSLoader] malformed layout %s: no \"node\" object", source.c_str());
    return nullptr;
  }
  logUnknownKeys(doc, {&kDocumentKeys}, source, "the document");
  return TreeBuilder(source, nesting).build(root->value);
}

Node* TreeBuilder::loadLayoutFile(const std::string& path, int nesting) {
  std::string json;
  if (!readDocument(path, json)) return nullptr;
  return buildTree(json, path, nesting);
}

// --- timelines ---

bool readKey(Reader& r, const Value& obj, ActionTimeline* timeline, const std::string& path, int& keyCount) {
  if (!obj.IsObject()) return r.fail("a keyframe is not an object");
  // -1 makes a missing "frame" fail the range test below, so no separate test for absence is
  // needed.
  int frame = -1;
  bool tween = true;
  if (!r.integer(obj, "frame", frame) || !r.boolean(obj, "tween", tween)) return false;
  if (frame < 0 || frame > CSLoader::MAX_DURATION) return r.fail("a keyframe has no frame in range");
  using P = ActionTimeline::Property;
  static const std::pair<const char*, P> kNumbers[] = {
      {"x", P::X},
      {"y", P::Y},
      {"scaleX", P::SCALE_X},
      {"scaleY", P::SCALE_Y},
      {"rotation", P::ROTATION},
      {"opacity", P::OPACITY},
  };
  // Counts per property and not per JSON keyframe: one entry with "x", "y" and "scale" uses up
  // four of the limit. The counter belongs to the caller and runs on through all tracks.
  auto add = [&](P property, const ActionTimeline::KeyFrame& key) {
    if (++keyCount > CSLoader::MAX_KEYFRAMES) return r.fail("too many keyframes");
    timeline->addKeyFrame(path, property, key);
    return true;
  };
  // One key is reused for all properties of this entry; frame and tween stay, and the value is
  // replaced before each add.
  ActionTimeline::KeyFrame key;
  key.frame = frame;
  key.tween = tween;
  for (const auto& [name, property] : kNumbers) {
    // A property that is not mentioned must get no key at all. Adding one with a default would
    // pull the node to that value at this frame.
    if (!r.has(obj, name)) continue;
    float value = 0;
    if (!r.number(obj, name, value)) return false;
    key.value = value;
    if (!add(property, key)) return false;
  }
  // There is no property for a uniform scale, so it becomes two keys with the same value, one for
  // each axis.
  if (r.has(obj, "scale")) {
    float value = 1;
    if (!r.number(obj, "scale", value)) return false;
    key.value = value;
    if (!add(P::SCALE_X, key) || !add(P::SCALE_Y, key)) return false;
  }
  if (r.has(obj, "visible")) {
    bool visible = true;
    if (!r.boolean(obj, "visible", visible)) return false;
    // Stored as a number because the key's value field serves all properties but the colour, which
    // has a field of its own.
    key.value = visible ? 1 : 0;
    if (!add(P::VISIBLE, key)) return false;
  }
  if (r.has(obj, "color")) {
    if (!r.color3(obj, "color", key.color)) return false;
    if (!add(P::COLOR, key)) return false;
  }
  return true;
}

// Fills the timeline as it reads, so after a false result it may hold part of the data and must be
// dropped, as buildTimeline does.
bool readTimeline(Reader& r, const Value& obj, ActionTimeline* timeline) {
  int duration = 0;
  float speed = 1;
  if (!r.integer(obj, "duration", duration) || !r.number(obj, "speed", speed)) return false;
  if (duration < 0 || duration > CSLoader::MAX_DURATION) return r.fail("\"duration\" is out of range");
  timeline->setDuration(duration);
  timeline->setTimeSpeed(speed);
  if (const Value* animations = r.array(obj, "animations")) {
    for (const Value& a : animations->GetArray()) {
      if (!a.IsObject()) return r.fail("an animation is not an object");
      AnimationInfo info;
      if (!r.string(a, "name", info.name) || !r.integer(a, "start", info.startIndex) ||
          !r.integer(a, "end", info.endIndex))
        return false;
      // Fails the load, since an absent name and an empty one look alike here and neither could be
      // asked for by name.
      if (info.name.empty()) return r.fail("an animation has no name");
      timeline->addAnimationInfo(info);
    }
  }
  // array() also gives null for a wrong type, so "animations": 5 would pass as absent without this
  // test. The same holds for the two tests further down.
  if (!r.ok()) return false;
  int keyCount = 0;
  if (const Value* frames = r.array(obj, "frames")) {
    for (const Value& track : frames->GetArray()) {
      if (!track.IsObject()) return r.fail("a frame track is not an object");
      std::string path;
      if (!r.string(track, "node", path)) return false;
      const Value* keys = r.array(track, "keys");
      // Unlike "frames" itself, "keys" is required. If it is there but is no array, array() has
      // already noted that, and this message is dropped.
      if (!keys) return r.fail("a frame track has no \"keys\"");
      for (const Value& key : keys->GetArray())
        if (!readKey(r, key, timeline, path, keyCount)) return false;
    }
  }
  if (!r.ok()) return false;
  if (const Value* events = r.array(obj, "events")) {
    for (const Value& e : events->GetArray()) {
      if (!e.IsObject()) return r.fail("an event is not an object");
      int frame = -1;
      std::string name;
      if (!r.integer(e, "frame", frame) || !r.string(e, "name", name)) return false;
      // Events draw on the same budget as the keys, so the limit holds for the timeline as a
      // whole.
      if (++keyCount > CSLoader::MAX_KEYFRAMES) return r.fail("too many keyframes");
      timeline->addFrameEvent(frame, name);
    }
  }
  return r.ok();
}

// Walks the section a second time, purely for logging. It tests types again and passes over what
// does not fit, so it does not rely on the reading pass.
void logUnknownTimelineKeys(const Value& timeline, const std::string& source) {
  static const KeyList kTimelineKeys = {"duration", "speed", "animations", "frames", "events"};
  static const KeyList kKeyframeKeys = {"frame",    "tween",   "x",       "y",      "scale", "scaleX",
                                        "scaleY",   "rotation", "opacity", "visible", "color"};
  static const std::pair<const char*, KeyList> kItems[] = {{"animations", {"name", "start", "end"}},
                                                           {"frames", {"node", "keys"}},
                                                           {"events", {"frame", "name"}}};
  logUnknownKeys(timeline, {&kTimelineKeys}, source, "the timeline");
  for (const auto& [key, keys] : kItems) {
    auto it = timeline.FindMember(key);
    if (it == timeline.MemberEnd() || !it->value.IsArray()) continue;
    for (const Value& item : it->value.GetArray()) {
      logUnknownKeys(item, {&keys}, source, std::string("an item of \"") + key + "\"");
      // Frame tracks alone have a further level: their "keys" array holds the keyframes, which are
      // checked one by one.
      if (std::strcmp(key, "frames") != 0 || !item.IsObject()) continue;
      auto frames = item.FindMember("keys");
      if (frames == item.MemberEnd() || !frames->value.IsArray()) continue;
      for (const Value& frame : frames->value.GetArray()) logUnknownKeys(frame, {&kKeyframeKeys}, source, "a keyframe");
    }
  }
}

ActionTimeline* buildTimeline(const std::string& json, const std::string& source) {
  rapidjson::Document doc;
  if (!parse(json, source, doc)) return nullptr;
  ActionTimeline* timeline = ActionTimeline::create();
  auto section = doc.FindMember("timeline");
  // A document without the section gives an empty timeline and not null, so a caller can tell a
  // layout that has no animation from one that failed to load.
  if (section == doc.MemberEnd()) return timeline;
  std::string error;
  Reader r(&error);
  if (!section->value.IsObject()) r.fail("\"timeline\" is not an object");
  if (r.ok()) readTimeline(r, section->value, timeline);
  // Looks at the string and not at readTimeline's result, which covers a section of the wrong type
  // as well, for which readTimeline was not called.
  if (!error.empty()) {
    logTag("plat", "[CSLoader] malformed timeline %s: %s", source.c_str(), error.c_str());
    return nullptr;
  }
  // Runs only after a successful read, so a malformed timeline logs its one error without a trail
  // of key warnings.
  logUnknownTimelineKeys(section->value, source);
  return timeline;
}

}  // namespace

// Starts at nesting level 0; files reached through a ProjectNode count up from there.
Node* CSLoader::createNode(const std::string& path) { return TreeBuilder::loadLayoutFile(path, 0); }

// Reads and parses the file anew, apart from createNode, so the timeline can be made without
// building the nodes.
ActionTimeline* CSLoader::createTimeline(const std::string& path) {
  std::string json;
  if (!readDocument(path, json)) return nullptr;
  return buildTimeline(json, path);
}

// `source` only labels the log lines and is not opened. A ProjectNode inside the string still
// loads its file from disk, under the same path check and nesting limit.
Node* CSLoader::createNodeFromString(const std::string& json, const std::string& source) {
  return buildTree(json, source, 0);
}

// Follows the same steps as the file version once the text is at hand, with `source` again used
// for log lines alone.
ActionTimeline* CSLoader::createTimelineFromString(const std::string& json, const std::string& source) {
  return buildTimeline(json, source);
}

}  // namespace plat
