// The item model's drawing helpers and pop-ups. The model sits below the UI
// framework, so the few widget steps it needs are written here on the
// engine's own widgets rather than through DisplayUtil.
#include <climits>
#include <string>

#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "platform/NodePath.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"
#include "ui/shell/GuideManager.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ItemTipsModule.h"

namespace zarn {

using plat::Color3B;
using plat::Node;
namespace ui = plat::ui;

namespace {

const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 215, 8);
const plat::Color4B kBlack(0, 0, 0, 255);

// Null for a null root or an empty path. The helpers below rest on this: a dynamic_cast of null
// gives null, so a layout that lacks a node simply skips that step.
Node* child(Node* root, const std::string& path) {
  if (!root || path.empty()) return nullptr;
  return plat::findByPath(root, path);
}

void setVisible(Node* root, const std::string& path, bool visible) {
  if (Node* node = child(root, path)) node->setVisible(visible);
}

// Layouts use two kinds of label that share no setter here, so both are tried; a node of another
// type is left alone.
void setText(Node* root, const std::string& path, const std::string& text) {
  Node* node = child(root, path);
  if (auto* label = dynamic_cast<ui::Text*>(node)) {
    label->setString(text);
  } else if (auto* bmFont = dynamic_cast<ui::TextBMFont*>(node)) {
    bmFont->setString(text);
  }
}

void setTextColor(Node* root, const std::string& path, const Color3B& color) {
  Node* node = child(root, path);
  if (auto* label = dynamic_cast<ui::Text*>(node)) {
    // The two label kinds are coloured differently: a Text takes a text colour with alpha, set
    // fully opaque here, while a bitmap font is tinted through the node's own colour.
    label->setTextColor(plat::Color4B(color.r, color.g, color.b, 255));
  } else if (auto* bmFont = dynamic_cast<ui::TextBMFont*>(node)) {
    bmFont->setColor(color);
  }
}

// A sprite or an image view, from the sprite-frame cache; a frame that is
// not there leaves the picture as it is.
void setImage(Node* root, const std::string& path, const std::string& frameName) {
  if (frameName.empty() || !plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) return;
  Node* node = child(root, path);
  if (auto* sprite = dynamic_cast<plat::Sprite*>(node)) {
    sprite->setSpriteFrame(frameName);
  } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
    image->loadTexture(frameName, ui::TextureResType::PLIST);
  }
}

// Reads the node without a null check, so callers must test it first. Only direct children are
// hidden; deeper nodes keep their own flags and show again with their parent.
void hideChildren(Node* node) {
  for (Node* each : node->getChildren()) each->setVisible(false);
}

// "txt_count": the count as "num_with_x" with a black outline, or hidden.
void setupCount(Node* node, bool showCount, int count) {
  setVisible(node, "txt_count", showCount);
  // A hidden count keeps its old text and outline, since nothing further is set.
  if (!showCount) return;
  const LangManager* lang = LangManager::Instance();
  // Without a language manager the plain number is shown, with no formatting.
  setText(node, "txt_count", lang ? LangManager::getFormatStr("num_with_x", count) : std::to_string(count));
  if (auto* text = dynamic_cast<ui::Text*>(child(node, "txt_count"))) text->enableOutline(kBlack, 1);
}

// The touch area keeps its touches for a scroll view below it.
void clearTouch(Node* node) {
  if (auto* size = dynamic_cast<ui::Widget*>(child(node, "size"))) {
    // Drops the handler an earlier fill of the same node may have set, so a tap no longer opens
    // the previous item's tip.
    size->addClickEventListener(nullptr);
    size->setSwallowTouches(false);
  }
}

std::string soldierPortrait(int imageId) {
  std::string name;
  SoldierModel::getSoldierIconName(imageId, name);
  return name;
}

// The tapped widget's item row, or null for a drag or an unknown id.
const ItemTemplate* tappedItem(plat::Ref* sender) {
  auto* widget = dynamic_cast<ui::Widget*>(sender);
  if (!widget) return nullptr;
  // A distance of exactly 8 is still a tap. A move of 6 across and 8 down gives 10 and counts as a
  // drag.
  if (widget->getTouchBeganPosition().distance(widget->getTouchEndPosition()) > ItemModel::kClickDistance)
    return nullptr;
  const int64_t id = widget->getUserValue();
  // The user value has 64 bits and the table is keyed by int. Checking the range before the cast
  // keeps a large value from wrapping round to some other item's id.
  if (id < INT_MIN || id > INT_MAX) return nullptr;
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  const ItemTemplate* row = items ? items->get(static_cast<int>(id)) : nullptr;
  if (!row) plat::log("[ItemModel] tapped item %lld has no row", static_cast<long long>(id));
  return row;
}

// The items-received window in the third panel layer with what it shows;
// the registry logs when it cannot build one. False when there is no
// registry.
template <typename Content>
bool openGetAll(const Content& content) {
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) return false;
  BaseUIModule* window = windows->showModuleInLayer(module::kItemGetAll, LayerManager::PanelLv3Layer());
  // The type of the content picks the setData overload, so one template serves item lists, units,
  // officers and soldiers. A window that is null or of another type gets no data, yet the result
  // is still true.
  if (auto* target = dynamic_cast<ItemGetAllModule*>(window)) target->setData(content);
  return true;
}

// The shared end of icon taps and showItemTip. Only the tap on an icon set up with showDrop passes
// true here.
void openTip(const ItemTemplate& item, bool showDrop) {
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) {
    plat::log("[ItemModel] no item tip for %d", item.id);
    return;
  }
  BaseUIModule* window = windows->showModuleInLayer(module::kItemTips, LayerManager::SubTopLayer());
  if (auto* tip = dynamic_cast<ItemTipsModule*>(window)) {
    tip->setData(item);
    tip->setShowDrop(showDrop);
  }
}

}  // namespace

// --- item icons ---

bool ItemModel::isLongIconItem(const ItemTemplate& item) {
  // True for type 23 itself and for type 30 when its fragment kind is 23. A type 30 row with
  // fragment kind 22 gets the normal square icon.
  return item.typeId == kSubBag23 || (item.typeId == 30 && item.fragmentTypeId == kSubBag23);
}

void ItemModel::getItemIcon(const ItemTemplate* item, std::string& out) {
  // The iconId is text, not a number: "101" gives "item_101.jpg".
  out = item ? StringUtil::Format("item_%s.jpg", item->iconId.c_str()) : std::string();
}

void ItemModel::getItemFrameIconByQuality(int quality, std::string& out) {
  out = StringUtil::Format("icon_frame_%d.png", quality);
}

// The touch area, clip, corner tag and count are common to both layouts and are set first; the
// long layout then fills its own pictures and returns before the normal ones. A picture whose
// frame is not in the cache stays as it was.
void ItemModel::setupItemIconOfNode(const ItemTemplate& item, Node* node, bool showCount, int count,
                                    bool touchable, bool, bool showDrop) {
  if (!node) return;
  if (auto* size = dynamic_cast<ui::Widget*>(child(node, "size"))) {
    if (touchable) {
      size->setTouchEnabled(true);
      // Lets the touch go on to a scroll view below, so a list can still be dragged from an icon.
      // The distance check in tappedItem then tells the drag from a tap.
      size->setSwallowTouches(false);
      size->addClickEventListener(showDrop ? &ItemModel::onItemClickShowDrop : &ItemModel::onItemClick);
      // The row's id rather than a pointer: the click may come after a reload.
      size->setUserValue(item.id);
    } else {
      clearTouch(node);
    }
  }
  // Set to shown or hidden on every call, as are the corner parts below, so a node filled again
  // for another item does not keep the last one's marks.
  setVisible(node, "icon_clip", item.identityTypeId == kThirdBag);
  const bool tagged = !item.tagId.empty();
  setVisible(node, "corner_bg", tagged);
  setVisible(node, "icon_corner", tagged);
  if (tagged) setImage(node, "icon_corner", StringUtil::Format("icon_corner_%s.png", item.tagId.c_str()));
  setupCount(node, showCount, count);

  if (isLongIconItem(item)) {
    // A whole soldier card, or one of its fragments.
    setImage(node, "bg", item.typeId == kSubBag23 ? "icon_longbg_full.jpg" : "icon_longbg_part.jpg");
    setImage(node, "army_photo", soldierPortrait(item.fragmentPngImg));
    // Long frames have their own picture set, but rarityId picks within it just as it does for
    // normal frames.
    setImage(node, "icon_frame", StringUtil::Format("icon_longframe_%d.png", item.rarityId));
    return;
  }
  std::string icon;
  getItemIcon(&item, icon);
  setImage(node, "item_icon", icon);
  getItemFrameIconByQuality(item.rarityId, icon);
  setImage(node, "icon_frame", icon);
}

void ItemModel::setupItemIcon(const ItemTemplate& item, Node* parent, const std::string& name, bool showCount,
                              int count, bool touchable, bool unused, bool showDrop) {
  if (Node* node = child(parent, name))
    setupItemIconOfNode(item, node, showCount, count, touchable, unused, showDrop);
}

// The two names must lead to different nodes: the hide comes after the show, so a shared node
// would end up hidden.
void ItemModel::setupItemIconBoth(const ItemTemplate& item, Node* parent, const std::string& normalName,
                                  const std::string& longName, bool showCount, int count, bool touchable,
                                  bool unused, bool showDrop) {
  const bool isLong = isLongIconItem(item);
  const std::string& shown = isLong ? longName : normalName;
  setVisible(parent, shown, true);
  setVisible(parent, isLong ? normalName : longName, false);
  setupItemIcon(item, parent, shown, showCount, count, touchable, unused, showDrop);
}

// The parts that only items use are switched off, because the same layout may have shown an item
// before. The tap handler is dropped too, so a currency opens no tip. The icon_frame is left as it
// stands.
void ItemModel::setupCurrencyItemIcon(int currencyId, Node* parent, const std::string& name, bool showCount,
                                      int count, bool, bool) {
  Node* node = child(parent, name);
  if (!node) return;
  clearTouch(node);
  setVisible(node, "icon_clip", false);
  setVisible(node, "corner_bg", false);
  setVisible(node, "icon_corner", false);
  setupCount(node, showCount, count);
  // The frame name is built straight from the id, apart from the table in getCurrencyIconName:
  // currency 3 gives "item_3.jpg" here and "icon_res_gold.png" there.
  setImage(node, "item_icon", StringUtil::Format("item_%d.jpg", currencyId));
}

void ItemModel::setupCurrencyItemIconBoth(int currencyId, Node* parent, const std::string& shownName,
                                          const std::string& hiddenName, bool showCount, int count,
                                          bool unused1, bool unused2) {
  setVisible(parent, shownName, true);
  setVisible(parent, hiddenName, false);
  setupCurrencyItemIcon(currencyId, parent, shownName, showCount, count, unused1, unused2);
}

std::string ItemModel::getCurrencyIconName(int currencyId) {
  switch (currencyId) {
    // Ids 1 and 2 share one picture. Ids that are not listed, such as 8 and 9, give an empty name,
    // which setImage ignores.
    case 1:
    case 2:
      return "icon_res_zuanshi.png";
    case 3:
      return "icon_res_gold.png";
    case 4:
      return "icon_res_food.png";
    case 5:
      return "icon_res_oil.png";
    case 6:
      return "icon_res_iron.png";
    case 7:
      return "icon_res_honor.png";
    case 10:
      return "icon_item_2.png";
    case 11:
      return "icon_guild_cont.png";
    case 12:
      return "icon_guild_gold.png";
    case 13:
      return "icon_token_mission.png";
    case 14:
      return "icon_token_world.png";
    default:
      return std::string();
  }
}

void ItemModel::setupCurrencyIcon(Node* node, const std::string& childPath, int currencyId) {
  setImage(node, childPath, getCurrencyIconName(currencyId));
}

// --- requirement rows ---

void ItemModel::setupPreItems(const PreBuildingInfoData& pre, Node* node) {
  if (!node) return;
  // The row's children are alternative layouts for the kinds of requirement. Hiding all of them
  // first leaves just the one shown next, whatever the row held before.
  hideChildren(node);
  setVisible(node, "level", true);
  // The required level goes to txt_have and the level held to txt_need. The level and item forms
  // below use the two labels in the same way.
  setText(node, "level.txt_have", std::to_string(pre.level));
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* held = buildings ? buildings->getBuildingData(pre.buildingType) : nullptr;
  // Without building data the required level is already written, while the name, the held level
  // and its colour keep what the layout had.
  if (!held) return;
  setText(node, "level.txt_name", held->name);
  setText(node, "level.txt_need", std::to_string(held->level));
  setTextColor(node, "level.txt_need", held->level < pre.level ? kRed : kGreen);
}

void ItemModel::setupPreItems(const NeedLevelData& level, Node* node) {
  if (!node) return;
  hideChildren(node);
  // Kind 3 has its own child layout; the other kinds share "level". The label names inside are the
  // same, so the steps below work on either.
  Node* row = child(node, level.kind == 3 ? "peijian" : "level");
  if (!row) return;
  row->setVisible(true);
  // The kind is part of the text key: kind 3 looks up "pre_item_level_s_type_3".
  setText(row, "txt_name", LangManager::getStr(StringUtil::Format("pre_item_level_s_type_%d", level.kind)));
  setText(row, "txt_need", std::to_string(level.current));
  setTextColor(row, "txt_need", level.current < level.needed ? kRed : kGreen);
  setText(row, "txt_have", std::to_string(level.needed));
}

void ItemModel::setupPreItems(const NeedItemData& need, Node* node) {
  if (!node) return;
  hideChildren(node);
  const ItemTemplate* item = need.item();
  // An item id without a row leaves every child hidden, so the requirement row appears empty.
  if (!item) return;
  Node* row = child(node, isLongIconItem(*item) ? "long_item" : "item");
  if (!row) return;
  row->setVisible(true);
  // The icon shows no count of its own, since the labels below give the numbers. It can be tapped,
  // and the tip then opens with its drop part on.
  setupItemIcon(*item, row, "icon_item", false, 0, true, false, true);
  ItemModel* model = Instance();
  const int held = model ? model->getItemCount(item->id) : 0;
  setText(row, "txt_need", std::to_string(held));
  // Holding none is red even when nothing is needed: held 0 against a need of 0 is red, while held
  // 1 is green.
  setTextColor(row, "txt_need", held <= 0 || held < need.count ? kRed : kGreen);
  setText(row, "txt_have", std::to_string(need.count));
}

// Unlike the other three forms this one hides no children; it writes straight into the nodes of a
// resource row.
void ItemModel::setupPreItems(int currencyId, int amount, Node* node, int multiplier) {
  if (!node) return;
  // Wide, so a large amount times a large multiplier cannot overflow.
  const long long total = static_cast<long long>(amount) * multiplier;
  setText(node, "txt_need", std::to_string(total));
  // The label shows the full total, but isResEnough takes an int, so the total is clamped for the
  // check. An amount of 2000000 times 2000 shows 4000000000 and is checked as 2147483647.
  const int needed = total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : static_cast<int>(total);
  const PlayerModel* player = PlayerModel::Instance();
  // With no player model, only a cost of zero or less counts as met.
  const bool enough = player ? player->isResEnough(currencyId, needed) : needed <= 0;
  if (auto* tick = dynamic_cast<plat::Sprite*>(child(node, "icon_yes"))) {
    const char* frame = enough ? "icon_yes.png" : "icon_x.png";
    if (plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) tick->setSpriteFrame(frame);
  }
  setupCurrencyIcon(node, "img_icon", currencyId);
}

ItemModel::SCostRows ItemModel::getCostRows(int diamond, int gold, int iron, int food, int oil,
                                            const std::vector<SItemCost>& items) {
  SCostRows rows;
  // The order of the pairs is the order of the rows on screen. With gold 500, food 20 and the rest
  // 0, the result is {3, 500} and then {4, 20}.
  const int resources[][2] = {{1, diamond}, {3, gold}, {6, iron}, {4, food}, {5, oil}};
  for (const auto& resource : resources) {
    if (resource[1] < 1) continue;
    KeyValuePairIntData row;
    row.key = resource[0];
    row.value = resource[1];
    rows.resources.push_back(row);
  }
  for (const SItemCost& cost : items) {
    if (cost.count < 1) continue;
    NeedItemData need;
    need.itemId = cost.itemId;
    // The count field has 16 bits. A larger count is capped, so 40000 becomes 32767 instead of
    // wrapping to a negative number.
    need.count = static_cast<int16_t>(cost.count > INT16_MAX ? INT16_MAX : cost.count);
    // An id without a row is dropped here, so it takes no place among the item rows and leaves no
    // gap between them.
    if (need.item()) rows.items.push_back(need);
  }
  return rows;
}

// Row numbers start at 1 and the vectors at 0, hence the i - 1 and j - 1. Entries beyond the
// maximum are not shown, and neither is an entry whose numbered node the layout lacks.
void ItemModel::setupCostRows(const SCostRows& rows, Node* root, const std::string& resourcePrefix,
                              int maxResources, const std::string& itemPrefix, int maxItems, int multiplier) {
  if (!root) return;
  for (int i = 1; i <= maxResources; ++i) {
    Node* node = child(root, resourcePrefix + std::to_string(i));
    if (!node) continue;
    const bool used = static_cast<std::size_t>(i) <= rows.resources.size();
    node->setVisible(used);
    if (used) setupPreItems(rows.resources[i - 1].key, rows.resources[i - 1].value, node, multiplier);
  }
  Node* previous = nullptr;
  for (int j = 1; j <= maxItems; ++j) {
    Node* node = child(root, itemPrefix + std::to_string(j));
    if (!node) continue;
    const bool used = static_cast<std::size_t>(j) <= rows.items.size();
    node->setVisible(used);
    if (!used) continue;
    // Must come before the next row is placed: the width is read from the child that is visible,
    // and this call decides whether that is the normal or the long item.
    setupPreItems(rows.items[j - 1], node);
    // The first used row keeps its place in the layout. If it stands at x 10 and its visible child
    // is 80 wide, the second goes to 90, and a third follows from there.
    if (previous) node->setPositionX(previous->getPositionX() + getPreitemsSize(previous).width);
    previous = node;
  }
}

plat::Size ItemModel::getPreitemsSize(Node* node) {
  if (!node) return plat::Size(0, 0);
  // Hidden children are passed over, so the result depends on which layout setupPreItems has
  // shown. A visible child without a "size" is skipped too, and the search goes on.
  for (Node* each : node->getChildren()) {
    if (!each->isVisible()) continue;
    if (Node* size = child(each, "size")) return size->getContentSize();
  }
  return plat::Size(0, 0);
}

plat::Size ItemModel::getPreitemsSize(Node* node, const std::string& name) {
  return getPreitemsSize(child(node, name));
}

// --- pop-ups ---

void ItemModel::onItemClick(plat::Ref* sender) {
  if (const ItemTemplate* item = tappedItem(sender)) openTip(*item, false);
}

void ItemModel::onItemClickShowDrop(plat::Ref* sender) {
  if (const ItemTemplate* item = tappedItem(sender)) openTip(*item, true);
}

void ItemModel::showItemTip(const ItemTemplate& item) { openTip(item, false); }

void ItemModel::onItemGetAll(const std::vector<KeyValuePairIntData>& items) {
  const GuideManager* guide = GuideManager::Instance();
  // Returns before the window is asked for, so the list is not kept for later and nothing is
  // logged.
  if (guide && guide->getNGuideModule()) return;
  if (!openGetAll(items)) plat::log("[ItemModel] no items-received window for %zu items", items.size());
}

// This form and the two below skip the tutorial check, so they open their window during a forced
// step as well.
void ItemModel::onItemGetAirForce(const SAirForceDetailTmplData& unit) {
  if (!openGetAll(unit)) plat::log("[ItemModel] no items-received window for an air-force unit");
}

void ItemModel::onItemGetPet(const PetTemplate& officer) {
  if (!openGetAll(officer)) plat::log("[ItemModel] no items-received window for an officer");
}

void ItemModel::onItemGetSoldier(const SoldierTemplate& soldier) {
  if (!openGetAll(soldier)) plat::log("[ItemModel] no items-received window for a soldier");
}

}  // namespace zarn
