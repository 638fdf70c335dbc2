/*
 * Applies the item family's replies by writing to ItemModel first and then raising the matching
 * event, so a receiver that reads the model finds the new state. Single and batch changes share
 * one path, as do the two replies that carry a capacity. A missing model skips the store but does
 * not hold back the event.
 */
#include "net/protocol/ItemHandler.h"

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/ItemModel.h"
#include "platform/Log.h"
#include "ui/framework/QuestFinishPopupNotice.h"

namespace zarn {
namespace {

// The banner kind of a compounded item.
constexpr int kCompoundBanner = 1;

// The event carries the address of the caller's own item, not of an entry in the model. In a batch
// of three, each item is stored and announced before the next is touched, so the first event can
// run while the other two are still old in the model.
void updateOne(CommonItem& item) {
  if (ItemModel* items = ItemModel::Instance()) items->itemUpdate(item);
  ResponderManager::dispatch<kEventItemUpdate>(&item);
}

// The log line is for a model that refuses the bag; a missing model passes silently.
void storeCapacity(short bag, short capacity) {
  ItemModel* items = ItemModel::Instance();
  if (items && !items->setCapacity(bag, capacity)) plat::log("[ItemHandler] no capacity for bag %d", bag);
}

}  // namespace

void ItemHandler::GC_ITEM_UPDATE(CommonItem& item) { updateOne(item); }

void ItemHandler::GC_RESET_CAPACITY(short bag, short capacity) {
  storeCapacity(bag, capacity);
  ResponderManager::dispatch<kEventResetCapacity>();
}

void ItemHandler::GC_SWAP_ITEM(short, short, long long, short, short, long long) {}

void ItemHandler::GC_BAG_UPDATE(long long, short bag, short capacity, const std::vector<CommonItem>& items) {
  // No event follows, so windows learn of the new content only when they next read the model.
  if (ItemModel* model = ItemModel::Instance()) model->saveItems(bag, items);
  storeCapacity(bag, capacity);
}

void ItemHandler::GC_REMOVE_ITEM(short bag, long long value, const std::string& uuid) {
  if (ItemModel* items = ItemModel::Instance()) items->itemRemove(bag, value, uuid);
  ResponderManager::dispatch<kEventRemoveItem>(static_cast<int>(bag));
}

void ItemHandler::GC_USE_GETALL(const std::vector<KeyValuePairIntData>& items) {
  if (!items.empty()) ItemModel::onItemGetAll(items);
}

void ItemHandler::GC_WEAR_EQUIP(long long, short, const std::string&, const std::string&) {}

void ItemHandler::GC_BATCH_ITEM_UPDATE(std::vector<CommonItem>& items) {
  for (CommonItem& item : items) updateOne(item);
}

void ItemHandler::GC_ITEM_COMPOUND(int templateId) {
  const ItemTemplate::Store* table = ItemTemplate::Instance();
  const ItemTemplate* item = table ? table->get(templateId) : nullptr;
  if (!item) {
    plat::log("[ItemHandler] compounded item %d has no row", templateId);
    return;
  }
  const LangManager* lang = LangManager::Instance();
  // Without a LangManager there is no format text to fill, so the banner falls back to the bare
  // item name.
  QuestFinishPopupNotice::ShowNotice(lang ? LangManager::getFormatStr("item_compound_tip", item->name) : item->name,
                                     kCompoundBanner);
}

}  // namespace zarn
