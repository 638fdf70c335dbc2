/*
 * Paints a node tree into an RGBA buffer in software and writes it out as PNG. draw starts
 * drawNode, which carries transform, opacity and clip down the tree, and drawContent picks what to
 * paint by the node's type. Pictures, texts, panels and outlines all end as a Paint given to
 * fillQuad, which blends into m_pixels, so whatever is drawn later lies on top. Decoded pictures
 * stay in m_images until the snapshot is destroyed, while the font is loaded once and shared by
 * every snapshot. clear repaints the background but keeps the pictures.
 */
#include "platform/SceneSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Widget.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb_image_write.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace plat {
namespace {

// Debian's fonts-dejavu-core first; any of the others does as well.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
};

// stbtt_fontinfo points into bytes rather than copying them, so the buffer must outlive info and
// must not be reallocated after stbtt_InitFont. Moving a Font keeps the buffer's address; a copy's
// info would still point into the original's bytes.
struct Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool ok = false;
};

const Font& systemFont() {
  // The search runs on the first call and its result is kept even when it fails, so the log line
  // below appears once and a font installed later is not noticed until the program restarts.
  static const Font font = [] {
    Font f;
    for (const char* path : kFontCandidates) {
      std::FILE* file = std::fopen(path, "rb");
      if (!file) continue;
      std::fseek(file, 0, SEEK_END);
      long size = std::ftell(file);
      std::fseek(file, 0, SEEK_SET);
      // ftell returns -1 on failure, which the lower bound rejects along with empty files; the
      // upper bound limits what is read into memory.
      if (size > 0 && size < 64L * 1024 * 1024) {
        f.bytes.resize(static_cast<std::size_t>(size));
        bool read = std::fread(f.bytes.data(), 1, f.bytes.size(), file) == f.bytes.size();
        // The && keeps a partly read file from reaching the parser. When either step fails, ok
        // stays false and the next candidate overwrites bytes.
        f.ok = read && stbtt_InitFont(&f.info, f.bytes.data(), stbtt_GetFontOffsetForIndex(f.bytes.data(), 0));
      }
      std::fclose(file);
      if (f.ok) return f;
    }
    plat::log("[Snapshot] no TrueType font found; texts are not drawn");
    return f;
  }();
  return font;
}

// The code points of UTF-8 text; a broken sequence stands for U+FFFD.
std::vector<int> codePoints(const std::string& text) {
  std::vector<int> out;
  for (const std::string& ch : ui::utf8Split(text)) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    // Kept for a single byte of 0x80 or above and for a piece of unexpected length. Otherwise the
    // length selects the masks: the bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC.
    int cp = 0xFFFD;
    if (ch.size() == 1 && b(0) < 0x80) cp = b(0);
    else if (ch.size() == 2) cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    else if (ch.size() == 3) cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    else if (ch.size() == 4)
      cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

// Rectangles that do not meet give a size of zero, never a negative one: x ranges 0-10 and 20-30
// give x0 = 20, x1 = 10 and width 0, for which fillQuad visits no pixel.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.getMinX(), b.getMinX());
  float y0 = std::max(a.getMinY(), b.getMinY());
  float x1 = std::min(a.getMaxX(), b.getMaxX());
  float y1 = std::min(a.getMaxY(), b.getMaxY());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Multiplies two channels as fractions of 255, rounded to nearest: 50 and 100 give (5000 + 127) /
// 255 = 20. A factor of 255 leaves the other value unchanged, and the product is computed as int,
// so it cannot overflow.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color3B mul(const Color3B& a, const Color3B& b) { return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)}; }

// A text laid out into a coverage bitmap, rows from the top.
struct TextBitmap {
  // Zero means there is nothing to draw; drawLabel tests it before touching coverage.
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

// Works in two passes: the first breaks the text into lines and measures them, the second draws
// the glyphs. Both use the same advances, so the measured widths match where the glyphs land.
// pixelScale is the number of bitmap pixels per label unit. Without a font or text the bitmap
// stays empty.
TextBitmap layOutText(const Label* label, float pixelScale) {
  TextBitmap out;
  const Font& font = systemFont();
  if (!font.ok || label->getString().empty()) return out;
  float scale = stbtt_ScaleForPixelHeight(&font.info, label->getSystemFontSize() * pixelScale);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
  // stb_truetype reports descent as a negative number below the baseline, so subtracting it adds
  // to the height.
  float lineHeight = (ascent - descent + gap) * scale;
  float wrapWidth = label->getDimensions().width * pixelScale;

  // Lines broken at new lines, and where a wrap width is set, before the
  // character that would pass it.
  std::vector<std::vector<int>> lines(1);
  // Runs parallel to lines, and each new line must be added to both. Starting with one entry keeps
  // back() and max_element valid even when nothing is added.
  std::vector<float> widths(1, 0.0f);
  for (int cp : codePoints(label->getString())) {
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      continue;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, cp, &advance, &bearing);
    float w = advance * scale;
    // With a wrap width of 100 and 95 used, a character 10 wide starts a new line. The empty()
    // test lets a character wider than the whole wrap width sit on a line of its own instead of
    // leaving a blank line before it.
    if (wrapWidth > 0 && !lines.back().empty() && widths.back() + w > wrapWidth) {
      lines.emplace_back();
      widths.push_back(0);
    }
    lines.back().push_back(cp);
    widths.back() += w;
  }
  // With a wrap width the bitmap takes that full width, so the alignment below works inside the
  // label's area and not just inside its longest line.
  float maxWidth = wrapWidth > 0 ? wrapWidth : *std::max_element(widths.begin(), widths.end());
  // Beyond this a text is cut: the canvas is never that big anyway.
  constexpr float kMaxSide = 8192;
  // The cap is applied before the conversion to int, so a huge size cannot overflow it. The
  // minimum of 1 keeps width 0 reserved for "nothing to draw".
  out.width = std::max(1, static_cast<int>(std::ceil(std::min(maxWidth, kMaxSide))));
  out.height = std::max(1, static_cast<int>(std::ceil(std::min(lineHeight * lines.size(), kMaxSide))));
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = 0;
    if (label->getHorizontalAlignment() == TextHAlignment::CENTER) x = (maxWidth - widths[i]) / 2;
    if (label->getHorizontalAlignment() == TextHAlignment::RIGHT) x = maxWidth - widths[i];
    // Glyphs hang from the baseline, which lies one ascent below the line's top: with a line
    // height of 20 and a scaled ascent of 15, the second line's baseline is row 35.
    int baseline = static_cast<int>(i * lineHeight + ascent * scale);
    // One line height of slack is left, since glyphs can rise above a baseline that is already
    // below the bitmap. Lines further down cannot show either, so the loop ends.
    if (baseline - lineHeight > out.height) break;
    for (int cp : lines[i]) {
      if (x > out.width) break;
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&font.info, cp, &advance, &bearing);
      int gw = 0, gh = 0, xoff = 0, yoff = 0;
      // Allocated by stb_truetype and freed after the copy. It is null for a glyph with no ink,
      // such as a space; the loop then does nothing, but x still moves on by the advance.
      unsigned char* glyph = stbtt_GetCodepointBitmap(&font.info, scale, scale, cp, &gw, &gh, &xoff, &yoff);
      for (int gy = 0; glyph && gy < gh; ++gy) {
        int row = baseline + yoff + gy;
        if (row < 0 || row >= out.height) continue;
        for (int gx = 0; gx < gw; ++gx) {
          int col = static_cast<int>(x) + xoff + gx;
          if (col < 0 || col >= out.width) continue;
          uint8_t& dst = out.coverage[static_cast<std::size_t>(row) * out.width + col];
          // Glyph boxes may overlap. Taking the larger coverage stops the blank corner of one box
          // from erasing its neighbour and cannot exceed 255 as a sum could.
          dst = std::max(dst, glyph[gy * gw + gx]);
        }
      }
      stbtt_FreeBitmap(glyph, nullptr);
      x += advance * scale;
    }
  }
  return out;
}

// A stand-in label (not in any tree) with the text as given; passwords
// are drawn as one star per character, never in clear.
struct TempLabel {
  // Holds a reference of its own for the scope, given back in the destructor. Copying is deleted
  // so that this reference is released exactly once.
  Label* label;
  TempLabel(const std::string& text, const std::string& font, float size, const Size& area, TextHAlignment h,
            TextVAlignment v)
      : label(Label::createWithSystemFont(text, font, size, area, h, v)) {
    label->retain();
  }
  ~TempLabel() { label->release(); }
  TempLabel(const TempLabel&) = delete;
  TempLabel& operator=(const TempLabel&) = delete;
};

std::string stars(const std::string& text) { return std::string(ui::utf8Length(text), '*'); }

// The callback stb_image_write hands its output to. It appends, so the bytes come out in order
// however many pieces they arrive in.
void writeToVector(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  auto* bytes = static_cast<unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// What a quad is painted with: a colour at each point of its local space
// (straight alpha), times an opacity.
struct SceneSnapshot::Paint {
  // fillQuad calls this once per covered pixel with the pixel's centre in local space, so it is
  // given only points inside the quad. The alpha it returns is multiplied by opacity.
  std::function<Color4B(const Vec2&)> sample;
  float opacity = 1;
};

// At least one pixel each way, so the buffer is never empty. clear depends on the size and
// background, which are set before the body runs.
SceneSnapshot::SceneSnapshot(const Size& size, const Color4B& background)
    : m_width(std::max(1, static_cast<int>(std::lround(size.width)))),
      m_height(std::max(1, static_cast<int>(std::lround(size.height)))),
      m_background(background) {
  clear();
}

SceneSnapshot::~SceneSnapshot() {
  for (auto& entry : m_images)
    if (entry.second) entry.second->release();
}

// The buffer gets its size on the first call, from the constructor; the size never changes
// afterwards, so later calls only repaint.
void SceneSnapshot::clear() {
  m_pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
  for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
    m_pixels[i] = m_background.r;
    m_pixels[i + 1] = m_background.g;
    m_pixels[i + 2] = m_background.b;
    m_pixels[i + 3] = m_background.a;
  }
}

void SceneSnapshot::draw(const Node* root) {
  if (!root) return;
  Rect canvas(0, 0, static_cast<float>(m_width), static_cast<float>(m_height));
  AffineTransform rootParent;
  // A node from inside a tree is drawn where it stands in that tree. Only the ancestors' transform
  // is taken over: their opacity, visibility and clipping are not, as the walk starts with opacity
  // 1 and the whole canvas.
  if (root->getParent()) rootParent = root->getParent()->getNodeToWorldTransform();
  drawNode(root, rootParent, 1.0f, canvas);
}

Color4B SceneSnapshot::pixelAt(float x, float y) const {
  // floor, not a plain cast, because a cast would turn -0.5 into 0 and return an edge pixel for a
  // point outside.
  int ix = static_cast<int>(std::floor(x));
  int iy = static_cast<int>(std::floor(y));
  if (ix < 0 || iy < 0 || ix >= m_width || iy >= m_height) return Color4B(0, 0, 0, 0);
  // Rows are stored from the top while y grows upwards: on a canvas 100 high, y = 0.5 reads row
  // 99.
  const uint8_t* p = &m_pixels[(static_cast<std::size_t>(m_height - 1 - iy) * m_width + ix) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

// The PNG is encoded in memory first, so the file is not opened, and an existing one not
// truncated, if encoding fails.
bool SceneSnapshot::writePng(const std::string& path) const {
  std::vector<unsigned char> bytes;
  bool ok = stbi_write_png_to_func(writeToVector, &bytes, m_width, m_height, 4, m_pixels.data(), m_width * 4) != 0;
  std::FILE* file = ok ? std::fopen(path.c_str(), "wb") : nullptr;
  ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered data may only reach the disk on closing, so a failed fclose counts as a failed write
  // too.
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok) plat::log("[Snapshot] cannot write %s", path.c_str());
  return ok;
}

bool SceneSnapshot::hasFont() { return systemFont().ok; }

bool SceneSnapshot::captureRunningScene(const std::string& path) {
  Director* director = Director::getInstance();
  Scene* scene = director->getRunningScene();
  if (!scene) return false;
  Size size = director->getWinSize();
  if (GLView* view = director->getOpenGLView()) {
    // The view's design size wins over getWinSize, but only once it has been set to a positive
    // width.
    if (view->getDesignResolutionSize().width > 0) size = view->getDesignResolutionSize();
  }
  SceneSnapshot snapshot(size);
  snapshot.draw(scene);
  return snapshot.writePng(path);
}

void SceneSnapshot::drawNode(const Node* node, const AffineTransform& parent, float parentOpacity,
                             const Rect& clip) {
  // Returning here hides the whole subtree, since the children are reached only from this call.
  if (!node->isVisible()) return;
  AffineTransform world = parent.concat(node->getNodeToParentTransform());
  // Opacity always passes down: a faded window fades its contents.
  float opacity = parentOpacity * node->getOpacity() / 255.0f;
  // The panel's own content is drawn with the clip it was given; only its children get the
  // narrower one. Nested panels keep intersecting, so an inner panel can never show more than its
  // outer one.
  Rect childClip = clip;
  auto* layout = dynamic_cast<const ui::Layout*>(node);
  if (layout && layout->isClippingEnabled()) {
    const Size& size = node->getContentSize();
    // The clip is an upright rectangle, so a rotated panel cuts its children at the rectangle
    // applyToRect returns, not along its slanted edges.
    childClip = intersect(clip, world.applyToRect(Rect(0, 0, size.width, size.height)));
  }
  // The real children, in drawing order (containers' inner ones included).
  const std::vector<Node*>& children = node->Node::getChildren();
  // Children with a negative z go beneath the node's content, the others above it: for z -1, 0, 2
  // the order is -1, content, 0, 2. The first loop stops at the first non-negative z, so it relies
  // on the list being sorted.
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    drawNode(children[i], world, opacity, childClip);
  drawContent(node, world, opacity, clip);
  for (; i < children.size(); ++i) drawNode(children[i], world, opacity, childClip);
}

// The first type that matches draws the node and returns. dynamic_cast also accepts derived
// classes, so the general ui::Widget test has to stay after the specific widgets, or it would take
// them over.
void SceneSnapshot::drawContent(const Node* node, const AffineTransform& world, float opacity, const Rect& clip) {
  const Size& size = node->getContentSize();
  Rect box(0, 0, size.width, size.height);
  const Color3B& tint = node->getColor();
  auto rendererOpacity = [&](const Node* renderer) { return opacity * renderer->getOpacity() / 255.0f; };
  // A sprite is stretched over the node's box and its own transform is ignored; a label is placed
  // by its own transform. Any other renderer that is a child of this node is skipped, because
  // drawNode visits it among the children and it would be drawn twice.
  auto drawRenderer = [&](Node* renderer, const Rect& shown) {
    if (!renderer || !renderer->isVisible()) return;
    if (auto* sprite = dynamic_cast<const Sprite*>(renderer)) {
      drawSprite(sprite, world, box, shown, rendererOpacity(renderer), mul(tint, renderer->getColor()), clip);
    } else if (auto* label = dynamic_cast<const Label*>(renderer)) {
      drawLabel(label, world.concat(label->getNodeToParentTransform()), rendererOpacity(renderer),
                mul(tint, renderer->getColor()), clip);
    } else if (renderer->getParent() != node) {
      // A renderer holding a tree of its own (a rich text's runs).
      drawNode(renderer, world, opacity, clip);
    }
  };

  if (auto* bar = dynamic_cast<const ui::LoadingBar*>(node)) {
    float filled = bar->getBarWidth();
    // The part to show, not the box to stretch over: drawSprite still maps the picture to the full
    // box, so it is cut and not squeezed. For a bar 200 wide with 50 filled from the right, this
    // is x 150 to 200.
    Rect shown = bar->getDirection() == ui::LoadingBar::Direction::LEFT
                     ? Rect(0, 0, filled, size.height)
                     : Rect(size.width - filled, 0, filled, size.height);
    if (bar->getRenderer() && bar->getRenderer()->getTexture()) {
      drawRenderer(bar->getRenderer(), shown);
    } else {
      // No picture: the filled part in the bar's colour, so the percent still shows.
      Paint paint{[tint](const Vec2&) { return Color4B(tint.r, tint.g, tint.b, 255); }, opacity};
      fillQuad(world, shown, clip, paint);
    }
    return;
  }
  if (auto* button = dynamic_cast<const ui::Button*>(node)) {
    if (hasPicture(button->getCurrentRenderer())) {
      drawRenderer(button->getCurrentRenderer(), box);
    } else {
      drawMissing(world, box, opacity, clip, button->getNormalTextureName());
    }
    // After the picture or its replacement, so the title lies on top of either.
    if (!button->getTitleText().empty()) drawRenderer(button->getTitleRenderer(), box);
    return;
  }
  if (auto* field = dynamic_cast<const ui::TextField*>(node)) {
    // A password is drawn through a masked copy with the real label's style and position, and the
    // return keeps the general widget branch from drawing the clear text. Any other field falls
    // through to that branch.
    if (field->isPasswordEnabled() && !field->getString().empty()) {
      const Label* shown = field->getLabelRenderer();
      TempLabel masked(stars(field->getString()), shown->getSystemFontName(), shown->getSystemFontSize(),
                       shown->getDimensions(), shown->getHorizontalAlignment(), shown->getVerticalAlignment());
      masked.label->setTextColor(shown->getTextColor());
      drawLabel(masked.label, world.concat(shown->getNodeToParentTransform()), rendererOpacity(shown),
                mul(tint, shown->getColor()), clip);
      return;
    }
  }
  if (auto* edit = dynamic_cast<const ui::EditBox*>(node)) {
    drawRenderer(edit->getBackgroundRenderer(), box);
    bool placeholder = edit->getText().empty();
    std::string text = placeholder ? edit->getPlaceHolder() : edit->getText();
    // Only typed text is masked; the placeholder stays readable even in a password box.
    if (!placeholder && edit->getInputFlag() == ui::EditBox::InputFlag::PASSWORD) text = stars(text);
    if (text.empty()) return;
    // A placeholder without a size of its own uses the box's font size. If that is not positive
    // either, the text takes 0.6 of the box height, so 24 for a box 40 high.
    int fontSize = placeholder && edit->getPlaceholderFontSize() > 0 ? edit->getPlaceholderFontSize()
                                                                      : edit->getFontSize();
    TempLabel label(text, placeholder ? edit->getPlaceholderFontName() : edit->getFontName(),
                    fontSize > 0 ? static_cast<float>(fontSize) : size.height * 0.6f, size, TextHAlignment::LEFT,
                    TextVAlignment::CENTER);
    label.label->setTextColor(placeholder ? edit->getPlaceholderFontColor() : edit->getFontColor());
    drawLabel(label.label, world, opacity, tint, clip);
    return;
  }
  if (auto* layout = dynamic_cast<const ui::Layout*>(node)) {
    // The colour goes down first and the picture over it. The outline is drawn only when the panel
    // has neither a colour type nor an image name.
    if (layout->getBackGroundColorType() != ui::Layout::BackGroundColorType::NONE) {
      Color3B from = layout->getBackGroundColor();
      Color3B to = layout->getBackGroundColorType() == ui::Layout::BackGroundColorType::GRADIENT
                       ? layout->getBackGroundEndColor()
                       : from;
      float height = size.height;
      // A gradient runs from the top colour down to the end colour.
      Paint paint{[from, to, height, tint](const Vec2& p) {
                    // y grows upwards, so t is 0 at the top edge and 1 at the bottom. In a panel
                    // 100 high, y = 75 gives t = 0.25, and a channel going from 200 to 100 becomes
                    // 175. The tint is applied after the mix.
                    float t = height > 0 ? std::clamp(1 - p.y / height, 0.0f, 1.0f) : 0;
                    auto lerp = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
                    Color3B c = mul(Color3B(lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b)), tint);
                    return Color4B(c.r, c.g, c.b, 255);
                  },
                  opacity * layout->getBackGroundColorOpacity() / 255.0f};
      fillQuad(world, box, clip, paint);
    }
    if (!layout->getBackGroundImageFile().empty()) {
      if (hasPicture(layout->getBackGroundImageRenderer())) {
        drawRenderer(layout->getBackGroundImageRenderer(), box);
      } else {
        drawMissing(world, box, opacity, clip, layout->getBackGroundImageFile());
      }
    } else if (layout->getBackGroundColorType() == ui::Layout::BackGroundColorType::NONE) {
      // Nothing to fill with: its outline, so the panel's place still shows.
      drawOutline(world, box, clip, Color4B(200, 190, 120, 200), opacity);
    }
    return;
  }
  if (auto* image = dynamic_cast<const ui::ImageView*>(node)) {
    auto* renderer = const_cast<ui::ImageView*>(image)->getVirtualRenderer();
    // The cast gives null for a renderer that is not a sprite, and hasPicture treats null as no
    // picture.
    if (hasPicture(dynamic_cast<const Sprite*>(renderer))) {
      drawRenderer(renderer, box);
    } else {
      drawMissing(world, box, opacity, clip, image->getTextureFile());
    }
    return;
  }
  if (auto* widget = dynamic_cast<const ui::Widget*>(node)) {
    // Images, texts and the like show through their renderer.
    drawRenderer(const_cast<ui::Widget*>(widget)->getVirtualRenderer(), box);
    return;
  }
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
    if (hasPicture(sprite)) {
      drawSprite(sprite, world, box, box, opacity, tint, clip);
    } else {
      // The frame name is preferred, as it says which picture of a shared texture is wanted.
      drawMissing(world, box, opacity, clip,
                  sprite->getSpriteFrameName().empty() ? sprite->getFileName() : sprite->getSpriteFrameName());
    }
  } else if (auto* label = dynamic_cast<const Label*>(node)) {
    drawLabel(label, world, opacity, tint, clip);
  }
}

// The new Image's first reference belongs to the map, so callers may use the pointer while the
// snapshot lives but must not release it. Failures are stored as null as well, so a broken file is
// tried once and not for each node that uses it.
const Image* SceneSnapshot::imageFor(const std::string& path) {
  auto found = m_images.find(path);
  if (found != m_images.end()) return found->second;
  std::string full = path;
  if (!full.empty() && full[0] != '/') full = FileUtils::getInstance()->fullPathForFilename(path);
  Image* image = new Image();
  if (full.empty() || !image->initWithImageFile(full)) {
    image->release();
    image = nullptr;
  }
  m_images[path] = image;
  return image;
}

// Having a texture is not enough, because the pixels are read from the decoded file. The check
// fills m_images, so the drawSprite call that follows finds the picture already there.
bool SceneSnapshot::hasPicture(const Sprite* sprite) {
  if (!sprite || !sprite->getTexture()) return false;
  const Image* image = imageFor(sprite->getTexture()->getPath());
  return image && image->getWidth() > 0 && image->getHeight() > 0;
}

void SceneSnapshot::drawOutline(const AffineTransform& world, const Rect& box, const Rect& clip, const Color4B& color,
                                float opacity) {
  if (box.size.width <= 0 || box.size.height <= 0) return;
  // One canvas pixel wide whatever the node's scale.
  float sx = std::sqrt(world.a * world.a + world.b * world.b);
  float sy = std::sqrt(world.c * world.c + world.d * world.d);
  // An axis scaled by 2 needs a thickness of 0.5 local units to cover one pixel. Half the box is
  // the limit, so opposite sides of a tiny box never overlap.
  float w = std::min(box.size.width / 2, sx > 0 ? 1 / sx : 1);
  float h = std::min(box.size.height / 2, sy > 0 ? 1 / sy : 1);
  Paint paint{[color](const Vec2&) { return color; }, opacity};
  const float x0 = box.getMinX(), y0 = box.getMinY(), x1 = box.getMaxX(), y1 = box.getMaxY();
  fillQuad(world, Rect(x0, y0, box.size.width, h), clip, paint);
  fillQuad(world, Rect(x0, y1 - h, box.size.width, h), clip, paint);
  // The upright sides leave out the corners already covered by the horizontal ones; a translucent
  // colour would otherwise be blended there twice and look darker or brighter.
  fillQuad(world, Rect(x0, y0 + h, w, box.size.height - 2 * h), clip, paint);
  fillQuad(world, Rect(x1 - w, y0 + h, w, box.size.height - 2 * h), clip, paint);
}

void SceneSnapshot::drawMissing(const AffineTransform& world, const Rect& box, float opacity, const Rect& clip,
                                const std::string& name) {
  if (box.size.width <= 0 || box.size.height <= 0) return;
  Paint fill{[](const Vec2&) { return Color4B(110, 150, 210, 48); }, opacity};
  fillQuad(world, box, clip, fill);
  drawOutline(world, box, clip, Color4B(140, 185, 250, 230), opacity);
  if (name.empty()) return;
  // The name small, wrapped inside the box and cut at its edge.
  float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
  // A node scaled to nothing has no room for a name, and the font size below divides by scale.
  if (scale <= 0) return;
  // Dividing by the scale cancels the node's own, so the name is about 11 canvas pixels high: at
  // scale 2 the font size is 5.5 local units.
  TempLabel label(name, "", 11 / scale, box.size, TextHAlignment::CENTER, TextVAlignment::CENTER);
  label.label->setTextColor(Color4B(190, 215, 255, 255));
  drawLabel(label.label, world, opacity, Color3B(255, 255, 255), intersect(clip, world.applyToRect(box)));
}

void SceneSnapshot::drawSprite(const Sprite* sprite, const AffineTransform& world, const Rect& box,
                               const Rect& shown, float opacity, const Color3B& tint, const Rect& clip) {
  Texture2D* texture = sprite->getTexture();
  if (!texture || box.size.width <= 0 || box.size.height <= 0) return;
  const Image* image = imageFor(texture->getPath());
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return;
  Rect rect = sprite->getTextureRect();
  // An empty texture rectangle stands for the whole picture.
  if (rect.size.width <= 0 || rect.size.height <= 0)
    rect = Rect(0, 0, static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
  bool rotated = sprite->isTextureRectRotated();
  bool flipX = sprite->isFlippedX();
  bool flipY = sprite->isFlippedY();
  // The paint holds a plain pointer to the image, which stays valid because m_images keeps its
  // reference beyond the fillQuad call.
  Paint paint{[=](const Vec2& p) {
                // s across, t down the picture as shown.
                float s = (p.x - box.origin.x) / box.size.width;
                float t = 1 - (p.y - box.origin.y) / box.size.height;
                if (flipX) s = 1 - s;
                if (flipY) t = 1 - t;
                float u = 0, v = 0;
                // For a rect of 30 by 50 the packed area is 50 wide and 30 high. The shown top
                // left (s = 0, t = 0) reads u = origin.x + 50, v = origin.y, the packed top right;
                // moving right as shown moves down in the file.
                if (rotated) {
                  // Packed a quarter turn clockwise: the shown size is the rect's, swapped.
                  u = rect.origin.x + (1 - t) * rect.size.height;
                  v = rect.origin.y + s * rect.size.width;
                } else {
                  u = rect.origin.x + s * rect.size.width;
                  v = rect.origin.y + t * rect.size.height;
                }
                // Takes the nearest pixel without smoothing. The clamp is needed because t can be
                // exactly 1: on a picture 64 high that gives v = 64, which becomes row 63.
                int x = std::clamp(static_cast<int>(u), 0, image->getWidth() - 1);
                int y = std::clamp(static_cast<int>(v), 0, image->getHeight() - 1);
                int n = image->getChannels();
                const unsigned char* px = &image->getData()[(static_cast<std::size_t>(y) * image->getWidth() + x) * n];
                // One or two channels are grey, repeated for r, g and b; the second of two and the
                // fourth of four are alpha. Without an alpha channel the pixel is opaque. The tint
                // changes the colour but not the alpha.
                uint8_t r = px[0], g = n >= 3 ? px[1] : px[0], b = n >= 3 ? px[2] : px[0];
                uint8_t a = n == 4 ? px[3] : n == 2 ? px[1] : 255;
                return Color4B(mul(r, tint.r), mul(g, tint.g), mul(b, tint.b), a);
              },
              opacity};
  fillQuad(world, intersect(box, shown), clip, paint);
}

void SceneSnapshot::drawLabel(const Label* label, const AffineTransform& world, float opacity,
                              const Color3B& tint, const Rect& clip) {
  // Glyphs at the size they cover on the canvas, so enlarged texts stay sharp.
  float pixelScale = std::clamp(std::sqrt(std::fabs(world.a * world.d - world.b * world.c)), 1.0f, 4.0f);
  // Shared, because std::function may copy the lambda and each copy would otherwise duplicate the
  // bitmap. The scale is held between 1 and 4: smaller text is sampled down from a full-size
  // bitmap, larger text is magnified from the fourfold one.
  auto bitmap = std::make_shared<TextBitmap>(layOutText(label, pixelScale));
  if (bitmap->width == 0) return;
  const Size& size = label->getContentSize();
  // Back from bitmap pixels to label units, in which the quad is placed.
  float w = bitmap->width / pixelScale;
  float h = bitmap->height / pixelScale;
  // A label without set dimensions is as big as its text, which the content
  // size only estimates: the drawn text is centred on it. Within set
  // dimensions the alignment places it.
  const Size& area = label->getDimensions();
  // Centring is the default for both axes: a content width of 100 and a drawn width of 80 give x =
  // 10. The offset is negative when the drawn text is larger than the estimate, so it spreads
  // evenly to both sides.
  float x = (size.width - w) / 2, y = (size.height - h) / 2;
  if (area.width > 0 && label->getHorizontalAlignment() == TextHAlignment::LEFT) x = 0;
  if (area.width > 0 && label->getHorizontalAlignment() == TextHAlignment::RIGHT) x = size.width - w;
  if (area.height > 0 && label->getVerticalAlignment() == TextVAlignment::TOP) y = size.height - h;
  if (area.height > 0 && label->getVerticalAlignment() == TextVAlignment::BOTTOM) y = 0;
  Color4B ink = label->getTextColor();
  Color4B color(mul(ink.r, tint.r), mul(ink.g, tint.g), mul(ink.b, tint.b), ink.a);
  Paint paint{[=](const Vec2& p) {
                int col = std::clamp(static_cast<int>((p.x - x) * pixelScale), 0, bitmap->width - 1);
                // Bitmap row 0 is the top of the text, at y + h, so the row is counted downwards
                // from there.
                int row = std::clamp(static_cast<int>((y + h - p.y) * pixelScale), 0, bitmap->height - 1);
                uint8_t cover = bitmap->coverage[static_cast<std::size_t>(row) * bitmap->width + col];
                // Coverage acts as alpha, which lets the smoothed glyph edges blend with what lies
                // behind them.
                return Color4B(color.r, color.g, color.b, mul(cover, color.a));
              },
              opacity};
  fillQuad(world, Rect(x, y, w, h), clip, paint);
}

// Goes through the canvas pixels under the quad and maps each centre back to local space, instead
// of mapping the quad's points forward. Every pixel is thus decided once, and a rotated or
// enlarged quad has no holes.
void SceneSnapshot::fillQuad(const AffineTransform& world, const Rect& local, const Rect& clip, const Paint& paint) {
  if (local.size.width <= 0 || local.size.height <= 0 || paint.opacity <= 0) return;
  float det = world.a * world.d - world.b * world.c;
  // A transform this flat has no usable inverse; a node scaled to zero covers no pixels anyway.
  if (std::fabs(det) < 1e-8f) return;
  AffineTransform inverse = world.invert();
  Rect area = intersect(world.applyToRect(local), clip);
  // Cutting to the canvas before the conversions below keeps a very large quad from overflowing
  // int.
  area = intersect(area, Rect(0, 0, static_cast<float>(m_width), static_cast<float>(m_height)));
  int x0 = static_cast<int>(std::floor(area.getMinX()));
  int x1 = static_cast<int>(std::ceil(area.getMaxX()));
  int y0 = static_cast<int>(std::floor(area.getMinY()));
  int y1 = static_cast<int>(std::ceil(area.getMaxY()));
  for (int iy = std::max(0, y0); iy < std::min(m_height, y1); ++iy) {
    for (int ix = std::max(0, x0); ix < std::min(m_width, x1); ++ix) {
      Vec2 centre(ix + 0.5f, iy + 0.5f);
      // The loop bounds are rounded outwards, so the centre is tested against the exact area: for
      // x from 10.6 to 12.4 the loop visits 10, 11 and 12, but only 11.5 is inside. The upper edge
      // is excluded, so a centre on the border of two adjoining areas is painted by one of them.
      if (!(centre.x >= area.getMinX() && centre.x < area.getMaxX() && centre.y >= area.getMinY() &&
            centre.y < area.getMaxY()))
        continue;
      Vec2 p = inverse.apply(centre);
      // Drops the pixels in the corners of the upright area that a rotated quad does not cover.
      if (p.x < local.getMinX() || p.x >= local.getMaxX() || p.y < local.getMinY() || p.y >= local.getMaxY())
        continue;
      Color4B c = paint.sample(p);
      float alpha = c.a / 255.0f * paint.opacity;
      if (alpha <= 0) continue;
      uint8_t* dst = &m_pixels[(static_cast<std::size_t>(m_height - 1 - iy) * m_width + ix) * 4];
      // Mixes the new colour over the old by alpha: 200 over 100 at alpha 0.25 gives 50 + 75 =
      // 125.
      dst[0] = static_cast<uint8_t>(std::lround(c.r * alpha + dst[0] * (1 - alpha)));
      dst[1] = static_cast<uint8_t>(std::lround(c.g * alpha + dst[1] * (1 - alpha)));
      dst[2] = static_cast<uint8_t>(std::lround(c.b * alpha + dst[2] * (1 - alpha)));
      // The same mix with 255 as the new value: an opaque canvas stays at 255, and a fully
      // transparent pixel painted at alpha 0.5 becomes 128.
      dst[3] = static_cast<uint8_t>(std::lround(255 * alpha + dst[3] * (1 - alpha)));
    }
  }
}

}  // namespace plat
