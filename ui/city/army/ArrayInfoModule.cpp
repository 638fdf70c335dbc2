/*
 * Fills a window with the summed bonuses of one formation. The opener creates the module, and init
 * loads the frame and the content layout. show only registers for formation updates, so the texts
 * stay unfilled until setData is called with a record. setData keeps its own copy in m_data and
 * writes one text per entry of kLines; a later kEventArrayUpdate for the same formation index runs
 * setData again with the model's current record.
 */
#include "ui/city/army/ArrayInfoModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/SoldierModel.h"
#include "platform/Ref.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

// value is the number getPropertyNum takes, key the language string the formatted number goes
// into, and node the text's path below m_pContentNode.
struct Line {
  int value;
  const char* key;
  const char* node;
};

// The total goes to line 9; line 8 is left alone.
const Line kLines[] = {
    {1, "pet_property_1", "property_node.property_1.txt"}, {2, "pet_property_2", "property_node.property_2.txt"},
    {3, "pet_property_3", "property_node.property_3.txt"}, {4, "pet_property_4", "property_node.property_4.txt"},
    {5, "pet_property_5", "property_node.property_5.txt"}, {6, "pet_property_6", "property_node.property_6.txt"},
    {7, "pet_property_7", "property_node.property_7.txt"}, {8, "pet_property_8_all", "property_node.property_9.txt"},
};

}  // namespace

ArrayInfoModule::ArrayInfoModule() : BaseUIModule(module::kArrayInfo) {}

bool ArrayInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  // On success this has set m_pFrame and m_pContentNode, which the lines below and setData write
  // to; on failure init stops before using them.
  if (!building::loadTop2Frame(this, "ArrayInfoModule", CSDArrayInfoModule, [this] { remove(); }, m_pFrame,
                               m_pContentNode))
    return false;
  DisplayUtil::SetTextString(m_pFrame, "Node_2.txt_title", LangManager::getStr("arrray_info_title"));
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::SetButtonVisible(m_pFrame, "btn_close", true);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) { onClose(); });
  return true;
}

void ArrayInfoModule::show() { ResponderManager::add(this); }

void ArrayInfoModule::remove() { removeFromParent(); }

void ArrayInfoModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void ArrayInfoModule::listResponder() { m_responderIds = {kEventArrayUpdate}; }

void ArrayInfoModule::handleResponder(int id, ...) {
  if (id != kEventArrayUpdate) return;
  va_list args;
  va_start(args, id);
  int index = 0;
  readEvent<kEventArrayUpdate>(args, index);
  va_end(args);
  const SoldierModel* model = SoldierModel::Instance();
  const ArrayInfoData* formation = model ? model->getCurSettingArray() : nullptr;
  // The event carries just an index. The record itself comes from the model's editing cursor, so
  // an update for another formation, or a cursor without one, leaves the texts as they are.
  if (index != m_data.index || !formation) return;
  const ArrayInfoData copy = *formation;
  setData(copy);
}

float ArrayInfoModule::getPropertyNum(int n) const {
  const ArrayPropertyInfoData& p = m_data.property;
  switch (n) {
    case 1: return p.value1;
    case 2: return p.value2;
    case 3: return p.value3;
    case 4: return p.value4;
    case 5: return p.value5;
    case 6: return p.value6;
    case 7: return p.value7;
    case 8: return static_cast<float>(p.value8);
    default: return 0;
  }
}

void ArrayInfoModule::getPropertyText(std::string& out, const char* langKey, float value, bool percent) {
  // A percentage keeps two decimals and gets its sign, so 12.5 becomes "12.50%"; a plain total is
  // rounded to a whole number, so 340 becomes "340". The language string receives the finished
  // text, not the number.
  const std::string number = percent ? StringUtil::Format("%1.2f%%", value) : StringUtil::Format("%1.0f", value);
  out = LangManager::getFormatStr(langKey, number);
}

void ArrayInfoModule::setData(const ArrayInfoData& formation) {
  m_data = formation;
  for (const Line& line : kLines) {
    std::string text;
    // Values 1 to 7 are shown as percentages; value 8, the total, is not.
    getPropertyText(text, line.key, getPropertyNum(line.value), line.value <= 7);
    DisplayUtil::SetTextString(m_pContentNode, line.node, text);
  }
  for (const char* plus : {"property_node.property_1.txt_plus", "property_node.property_2.txt_plus",
                           "property_node.property_3.txt_plus", "property_node.property_4.txt_plus",
                           "property_node.property_5.txt_plus", "property_node.property_6.txt_plus",
                           "property_node.property_7.txt_plus", "property_node.property_9.txt_plus"})
    DisplayUtil::SetNodeVisible(m_pContentNode, plus, false);
}

}  // namespace zarn
