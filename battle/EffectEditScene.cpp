/*
 * Lets a user set up a frame animation in text boxes, preview it and move its anchor by mouse or
 * keys before saving. Finished edits go from the boxes into m_data, which the preview and the save
 * both use. Every anchor change passes through setAnchor(), which keeps the data, the sprite and
 * the label in step.
 */
#include "battle/EffectEditScene.h"

#include <vector>

#include "core/StringUtil.h"
#include "platform/ActionInterval.h"
#include "platform/Animation.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

namespace zarn {
EffectEditScene::~EffectEditScene() = default;

bool EffectEditScene::init() {
  if (!BaseScene::init()) return false;
  m_idBox = addBox("ID", 8, "");
  m_fileBox = addBox("File", 8, "fightEffect1");
  m_framesBox = addBox("Frames", 8, "1");
  m_delayBox = addBox("Delay", 8, "0.04");
  m_prefixBox = addBox("Prefix", 80, "effect_1_");
  m_anchorLabel = addValueLabel();
  // Comes last because setAnchor() writes to the anchor label, which has to exist by then.
  setAnchor(plat::Vec2(m_data.anchorX, m_data.anchorY));
  return true;
}

// Text that cannot be used is replaced by the stored value: an empty id or an unreadable number
// leaves m_data as it was. An id equal to the current one does not reload, so unsaved edits
// survive.
void EffectEditScene::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  markChanged();
  if (box == m_idBox) {
    const std::string id = trimmed(box->getText());
    box->setText(id.empty() ? m_data.id : id);
    if (!id.empty() && id != m_data.id) changeId(id);
  } else if (box == m_framesBox) {
    int frames = 0;
    if (parseDigits(box->getText(), frames)) {
      m_data.frames = frames;
    } else {
      box->setText(StringUtil::Format("%d", m_data.frames));
    }
  } else if (box == m_delayBox) {
    float delay = 0;
    if (parseDecimal(box->getText(), delay)) {
      m_data.delay = delay;
    } else {
      box->setText(StringUtil::Format("%g", m_data.delay));
    }
  } else if (box == m_fileBox) {
    m_data.file = trimmed(box->getText());
    box->setText(m_data.file);
  } else if (box == m_prefixBox) {
    m_data.prefix = trimmed(box->getText());
    box->setText(m_data.prefix);
  }
}

// Loads the stored effect, if there is one, over the current data. An unknown id starts with a
// centred anchor but keeps the file, frames, delay and prefix on screen, so a new effect can begin
// as a copy.
void EffectEditScene::changeId(const std::string& id) {
  removePreview();
  m_data.id = id;
  m_data.anchorX = 0.5f;
  m_data.anchorY = 0.5f;
  DataManager* data = DataManager::Instance();
  if (const SEffectEditData* stored = data ? data->getEffectEditData(id) : nullptr) {
    m_data = *stored;
    showFields();
  }
  setAnchor(plat::Vec2(m_data.anchorX, m_data.anchorY));
}

void EffectEditScene::showFields() {
  m_fileBox->setText(m_data.file);
  m_framesBox->setText(StringUtil::Format("%d", m_data.frames));
  m_delayBox->setText(StringUtil::Format("%g", m_data.delay));
  m_prefixBox->setText(m_data.prefix);
}

void EffectEditScene::readBoxes() {
  // The id box goes first: a changed id with stored data refills the other four, which are then
  // read with the loaded values.
  for (plat::ui::EditBox* box : {m_idBox, m_fileBox, m_framesBox, m_delayBox, m_prefixBox}) {
    editBoxEditingDidEnd(box);
  }
}

// Also ends a running drag, as the sprite it was moving is gone.
void EffectEditScene::removePreview() {
  if (!m_preview) return;
  m_preview->removeFromParent();
  m_preview = nullptr;
  m_editing = false;
}

void EffectEditScene::setAnchor(const plat::Vec2& anchor) {
  m_data.anchorX = anchor.x;
  m_data.anchorY = anchor.y;
  if (m_preview) m_preview->setAnchorPoint(anchor);
  m_anchorLabel->setString(StringUtil::Format("Anchor:[%.2f, %.2f]", anchor.x, anchor.y));
}

void EffectEditScene::onUse() {
  readBoxes();
  removePreview();
  std::vector<plat::SpriteFrame*> frames;
  plat::SpriteFrameCache* cache = plat::SpriteFrameCache::getInstance();
  for (int i = 0; i < m_data.frames; ++i) {
    // Frames count from 0: prefix "effect_1_" with 3 frames asks for effect_1_0.png to
    // effect_1_2.png. A missing one is logged and left out, and the rest still play.
    const std::string name = m_data.prefix + StringUtil::Format("%d.png", i);
    if (plat::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
      frames.push_back(frame);
    } else {
      plat::log("EffectEditScene::RecreateEditActor Effect frame [%s] is not exist", name.c_str());
    }
  }
  // With no frame found an empty sprite stands in, so the code below has a node to add and anchor.
  m_preview = frames.empty() ? plat::Sprite::create() : plat::Sprite::createWithSpriteFrame(frames.front());
  if (!frames.empty()) {
    m_preview->runAction(plat::RepeatForever::create(plat::Animate::create(plat::Animation::create(frames, m_data.delay))));
  }
  getCentre()->addChild(m_preview, 0);
  setAnchor(plat::Vec2(m_data.anchorX, m_data.anchorY));
  markUsed();
}

void EffectEditScene::onSave() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->saveEffectEditData(m_data)) plat::log("[EffectEditScene] effect %s not saved", m_data.id.c_str());
}

bool EffectEditScene::onTouchBegan(plat::Touch* touch) {
  if (!hits(m_preview, touch->getLocation())) return false;
  m_editing = true;
  m_preview->setOpacity(kDragOpacity);
  return true;
}

void EffectEditScene::onTouchMoved(plat::Touch* touch) {
  if (!m_editing || !m_preview) return;
  setAnchor(draggedAnchor(m_preview, plat::Vec2(m_data.anchorX, m_data.anchorY), touch->getDelta()));
}

void EffectEditScene::onTouchEnded(plat::Touch* touch) {
  (void)touch;
  m_editing = false;
  if (m_preview) m_preview->setOpacity(255);
}

// An arrow moves the picture its way, as a drag does.
void EffectEditScene::onKeyPressed(plat::EventKeyboard::KeyCode code) {
  using Key = plat::EventKeyboard::KeyCode;
  plat::Vec2 anchor(m_data.anchorX, m_data.anchorY);
  // The picture moves against its anchor: raising anchor.x shifts it left, so the left arrow adds
  // and the right one subtracts. Other keys return before the anchor is set again.
  switch (code) {
    case Key::KEY_LEFT_ARROW: anchor.x += kKeyStep; break;
    case Key::KEY_RIGHT_ARROW: anchor.x -= kKeyStep; break;
    case Key::KEY_UP_ARROW: anchor.y -= kKeyStep; break;
    case Key::KEY_DOWN_ARROW: anchor.y += kKeyStep; break;
    default: return;
  }
  setAnchor(anchor);
}

}  // namespace zarn
