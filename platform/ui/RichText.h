// Text made of elements (runs of text with their own colour, font and size,
// pictures, line breaks, any node), laid out left to right in rows by
// formatText() into labels and sprites under a renderer container.
#pragma once

#include <string>
#include <vector>

#include "platform/Label.h"
#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

class RichElement : public Ref {
public:
  enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
  Type getType() const { return m_type; }
  int getTag() const { return m_tag; }
  const Color3B& getColor() const { return m_color; }
  uint8_t getOpacity() const { return m_opacity; }

protected:
  explicit RichElement(Type type) : m_type(type) {}
  bool initElement(int tag, const Color3B& color, uint8_t opacity);

private:
  Type m_type;
  int m_tag = 0;
  Color3B m_color;
  uint8_t m_opacity = 255;
};

class RichElementText : public RichElement {
public:
  static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize);
  RichElementText() : RichElement(Type::TEXT) {}
  bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
            const std::string& fontName, float fontSize);
  const std::string& getText() const { return m_text; }
  const std::string& getFontName() const { return m_fontName; }
  float getFontSize() const { return m_fontSize; }
  // The labels made from this element get the outline.
  void setOutline(const Color4B& color, int width);
  bool hasOutline() const { return m_outlineWidth > 0; }
  const Color4B& getOutlineColor() const { return m_outlineColor; }
  int getOutlineWidth() const { return m_outlineWidth; }

private:
  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 20;
  Color4B m_outlineColor;
  int m_outlineWidth = 0;
};

class RichElementImage : public RichElement {
public:
  // A sprite-frame name, else an image file.
  static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity,
                                  const std::string& filePath);
  RichElementImage() : RichElement(Type::IMAGE) {}
  bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
  const std::string& getFilePath() const { return m_filePath; }

private:
  std::string m_filePath;
};

class RichElementCustomNode : public RichElement {
public:
  static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node);
  RichElementCustomNode() : RichElement(Type::CUSTOM) {}
  ~RichElementCustomNode() override;
  bool init(int tag, const Color3B& color, uint8_t opacity, Node* node);
  Node* getCustomNode() const { return m_node; }

private:
  Node* m_node = nullptr;  // retained
};

class RichElementNewLine : public RichElement {
public:
  static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);
  RichElementNewLine() : RichElement(Type::NEWLINE) {}
  bool init(int tag, const Color3B& color, uint8_t opacity);
};

class RichText : public Widget {
public:
  static RichText* create();
  RichText();
  ~RichText() override;
  bool init() override;
  std::string getDescription() const override { return "RichText"; }

  // Each marks the text for formatting (done by formatText(), or at the
  // next frame through adaptRenderers()).
  void pushBackElement(RichElement* element);
  // At the end when index is past it.
  void insertElement(RichElement* element, std::size_t index);
  void removeElement(std::size_t index);
  void removeElement(RichElement* element);
  void removeAllElements();
  const std::vector<RichElement*>& getElements() const { return m_elements; }
  std::size_t getElementCount() const { return m_elements.size(); }

  // Space between rows.
  void setVerticalSpace(float space);
  float getVerticalSpace() const { return m_verticalSpace; }

  // Lays the elements out when they changed since the last time: one label
  // per run of text (split where a row wraps), one sprite per picture, the
  // custom nodes themselves, under the renderer container, rows from the
  // top, each element's bottom on its row's bottom. Wraps at the content
  // width when a size was set (ignoreContentAdaptWithSize(false)); else the
  // content size becomes the size of the text.
  void formatText();
  bool isFormatDirty() const { return m_dirty; }
  // formatText(), then the renderer container at (0, 0).
  void adaptRenderers() override;
  Node* getRendererContainer() const { return m_container; }
  // A format still due (its schedule lost to a clean-up) is asked for again.
  void onEnter() override;
  Node* getVirtualRenderer() override { return m_container; }
  Size getVirtualRendererSize() const override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

private:
  void markDirty();

  std::vector<RichElement*> m_elements;  // retained
  Node* m_container = nullptr;           // retained, not a child
  float m_verticalSpace = 0;
  bool m_dirty = true;
};

}  // namespace ui
}  // namespace plat
