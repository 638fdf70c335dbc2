// A box that a tap ticks or clears, telling a listener which.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

// Owns one retained background sprite and holds the selection as a plain flag. Taps arrive through
// releaseUpEvent(), which flips the flag and then calls the listener; the other pictures are known
// by name only.
class CheckBox : public Widget {
public:
  // Names the state after the tap: a box that was clear sends SELECTED.
  enum class EventType { SELECTED, UNSELECTED };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* create();
  static CheckBox* create(const std::string& background, const std::string& cross,
                          TextureResType type = TextureResType::LOCAL);
  CheckBox();
  ~CheckBox() override;
  bool init() override;
  bool init(const std::string& background, const std::string& cross, TextureResType type);
  std::string getDescription() const override { return "CheckBox"; }

  // Replaces all five names at once, so an empty argument clears the name stored before.
  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getBackGroundFile() const { return m_files[0]; }
  const std::string& getBackGroundSelectedFile() const { return m_files[1]; }
  const std::string& getFrontCrossFile() const { return m_files[2]; }
  const std::string& getBackGroundDisabledFile() const { return m_files[3]; }
  const std::string& getFrontCrossDisabledFile() const { return m_files[4]; }

  // No event: events come from taps.
  void setSelected(bool selected) { m_selected = selected; }
  bool isSelected() const { return m_selected; }
  // Holds one listener: a second call replaces the first, and an empty function turns events off.
  void addEventListener(Callback callback) { m_callback = std::move(callback); }

  // Null until init() has run; the box keeps its own reference, so callers need not release it.
  Sprite* getBackGroundRenderer() const { return m_background; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void releaseUpEvent() override;

private:
  Sprite* m_background = nullptr;  // retained
  // Slots in order: background, selected background, cross, disabled background, disabled cross.
  // The getters and loaders use these numbers directly, so a change of order must reach all of
  // them.
  std::string m_files[5];
  TextureResType m_type = TextureResType::LOCAL;
  bool m_selected = false;
  Callback m_callback;
};

}  // namespace ui
}  // namespace plat
