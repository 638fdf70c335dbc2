/*
 * Applies shop replies to ShopModel and then raises the matching event. List replies hand over
 * whole offer lists, while purchase replies look up one offer by id and change it in place. An
 * offer the model does not hold gets no update and no toast, but its event is raised all the same.
 */
#include "net/protocol/ShopmallHandler.h"

#include "core/ResponderManager.h"
#include "data/ModelUi.h"
#include "data/ShopModel.h"
#include "data/template/EconomyTemplates.h"

namespace zarn {
namespace {

// "shop_buy_suc" with the item's name, when the item table knows it.
void showBought(int itemId) {
  // A missing table or an unknown item id ends without a toast, as there is no name to put into
  // the text.
  const auto* items = ItemTemplate::Instance();
  const ItemTemplate* item = items ? items->get(itemId) : nullptr;
  if (item) ModelUi::showFormatTip("shop_buy_suc", item->name);
}

}  // namespace

void ShopmallHandler::GC_SHOW_SHOPMALL_LIST(const std::vector<ShopMallItemListData>& items) {
  if (ShopModel* shop = ShopModel::Instance()) shop->saveShopItems(items);
  ResponderManager::dispatch<kEventShowShopmallList>();
}

void ShopmallHandler::GC_BUY_SHOPMALL_ITEM(int offerId, int remainingStock, int boughtCount, int purchaseLimit, int value20,
                                           int value21, int value22, bool free) {
  ShopModel* shop = ShopModel::Instance();
  // The lookup gives null both without a shop model and for an unknown offer, so one test covers
  // the two cases. The new values are written through the pointer into the model's own offer.
  if (ShopMallItemListData* offer = shop ? shop->getShopItem(offerId) : nullptr) {
    offer->remainingStock = remainingStock;
    offer->boughtCount = boughtCount;
    offer->purchaseLimit = purchaseLimit;
    offer->value20 = value20;
    offer->value21 = value21;
    offer->value22 = value22;
    offer->free = free;
    showBought(offer->itemId);
  }
  // The free flag is not among the arguments; a listener that needs it has to read the offer from
  // the model.
  ResponderManager::dispatch<kEventBuyShopmallItem>(offerId, remainingStock, boughtCount, purchaseLimit, value20, value21,
                                                    value22);
}

void ShopmallHandler::GC_MYSTICAL_SHOP_PANEL(short refreshCount, short value,
                                             const std::vector<MysticalShopItemData>& items) {
  if (ShopModel* shop = ShopModel::Instance()) {
    shop->mysticalValue = value;
    shop->refreshCount = refreshCount;
    shop->saveMShopItems(items);
  }
  ResponderManager::dispatch<kEventMysticalShopPanel>();
}

void ShopmallHandler::GC_BUY_MYSTICAL_SHOP_ITEM(int offerId, bool buyable) {
  ShopModel* shop = ShopModel::Instance();
  if (MysticalShopItemData* offer = shop ? shop->getMShopItem(offerId) : nullptr) {
    offer->buyable = buyable;
    showBought(offer->itemId);
  }
  // The flag travels as an int: 1 while the offer is buyable, 0 when it is not.
  ResponderManager::dispatch<kEventBuyMysticalShopItem>(offerId, buyable ? 1 : 0);
}

}  // namespace zarn
