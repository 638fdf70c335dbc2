/*
 * Carries out the server's general messages: notices, clock, handshake, dialogs and feature
 * switches. Some go into a model, some become events, and some are read and dropped. Dialog
 * messages open a window whose buttons start the next step, either a 512 answer or another window.
 * Button callbacks can run after the handler has returned, so they hold copies of what they need
 * and look the window manager up again.
 */
#include "net/protocol/CommonHandler.h"

#include <rapidjson/document.h>

#include "core/CheckedNumber.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/CommonModel.h"
#include "data/GameFuncModel.h"
#include "net/MsgManager.h"
#include "net/protocol/CommonCGMessage.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/framework/TipsResNotice.h"

namespace zarn {
namespace {

// A missing member, a string or a fraction such as 2.5 gives 0, so the caller cannot tell absent
// from zero. RapidJSON holds 3.0 as a double, so that gives 0 too.
int intMember(const rapidjson::Value& object, const char* name) {
  auto found = object.FindMember(name);
  // The members are integers: another number counts as another type.
  if (found == object.MemberEnd() || !(found->value.IsInt64() || found->value.IsUint64())) return 0;
  // The test above admits values wider than int, such as 5000000000, so the narrowing goes through
  // checkedInt and not a plain cast.
  return checkedInt<int>(found->value);
}

// The cancel callback of the questions in GC_SHOW_DLG, where declining needs no answer to the
// server.
void nothing() {}

}  // namespace

// Failure is not reported: empty or unparsable text returns the default-constructed result, and
// content that is not a string is left at its default.
CommonHandler::OptionDialogText CommonHandler::parseOptionDialogText(const std::string& json) {
  OptionDialogText out;
  rapidjson::Document doc;
  // Dialogs without numbers or content may come with no text at all.
  if (json.empty() || !plat::parseJsonObject(doc, json, "CommonHandler", "option dialog text")) return out;
  auto content = doc.FindMember("content");
  if (content != doc.MemberEnd() && content->value.IsString())
    out.content.assign(content->value.GetString(), content->value.GetStringLength());
  out.interval = intMember(doc, "interval");
  out.tokenget = intMember(doc, "tokenget");
  out.needcost = intMember(doc, "needcost");
  out.buyTimes = intMember(doc, "buyTimes");
  out.buyTimesMax = intMember(doc, "buyTimesMax");
  return out;
}

void CommonHandler::GC_SYSTEM_MESSAGE(const std::string& text, int, short kind) {
  // Only kNoticeKind goes to the model; every other kind pops up at once and is not stored here.
  if (kind != kNoticeKind) {
    TipsPopupNotice::ShowNotice(text);
    return;
  }
  if (CommonModel* model = CommonModel::Instance()) model->addNotice(text);
}

void CommonHandler::GC_WAITING_START(int, int, const std::string&, const std::string&) {}

void CommonHandler::GC_WAITING_OVER(int, int) {}

void CommonHandler::GC_PING(long long serverTime) {
  if (CommonModel* model = CommonModel::Instance()) model->updateServerTime(serverTime);
}

void CommonHandler::GC_HANDSHAKE() {
  // The flag is set before the event, so a listener reacting to the handshake finds it already
  // recorded in the transport.
  if (MsgManager* transport = MsgManager::Instance()) transport->setHandshakeDone(true);
  ResponderManager::dispatch<kEventHandshake>();
}

void CommonHandler::GC_SHOW_OPTION_DLG(int type, const std::string& json, const std::string& key,
                                       const std::string& yesText, const std::string& noText) {
  const OptionDialogText dialog = parseOptionDialogText(json);
  if (type == 3 || type == 4) {
    // The buy-token dialog answers 512 itself.
    ModuleManager* windows = ModuleManager::Instance();
    BaseUIModule* window =
        windows ? windows->showModuleInLayer(module::kBuyToken, LayerManager::TopLayer()) : nullptr;
    // The cast gives null both for no window and for one of another class, so this one test covers
    // both. Type 3 is passed on as 1, type 4 as 2.
    if (auto* buy = dynamic_cast<TipsBuyTokenModule*>(window))
      buy->setData(type == 3 ? 1 : 2, key, dialog.interval, dialog.tokenget, dialog.needcost, dialog.buyTimes,
                   dialog.buyTimesMax);
    return;
  }
  const std::string title = LangManager::getStr("tip_title");
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) return;
  // Both callbacks capture the key by value, because the reference parameter may no longer be
  // valid when a button is pressed.
  windows->showTipAskModule(
      nullptr, title, dialog.content, title, yesText, noText,
      [key] { CommonCGMessage::CG_SELECT_OPTION(key, "ok"); },
      [key] { CommonCGMessage::CG_SELECT_OPTION(key, "cancel"); });
}

void CommonHandler::GC_GAME_SETTINGS(const std::string&) {}

void CommonHandler::GC_BIG_TRUMPET(const std::string& sender, int, const std::string& text) {
  TipsPopupNotice::ShowNotice(StringUtil::Format("%s:%s", sender.c_str(), text.c_str()));
}

void CommonHandler::GC_GAME_LOGIC_ERROR(int, int, const std::string&) {}

void CommonHandler::GC_GAME_NOTICE(std::vector<GameNoticeData>& notices) {
  // Listeners receive the address of the caller's vector, so they must copy or move out what they
  // want to keep after the dispatch.
  ResponderManager::dispatch<kEventGameNotice>(&notices);
}

void CommonHandler::GC_CLIENT_CRASH_INFO_RES(int) {}

void CommonHandler::GC_SHOW_DLG(const std::string& text, int type) {
  const std::string title = LangManager::getStr("tip_title");
  const std::string yes = LangManager::getStr("confirm");
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) return;
  int queueTab = 0;
  // Types 3 to 6 ask whether to open the queue list, and the tab does not follow the type in step:
  // 4 opens tab 3, but 5 opens tab 2. Type 1 ignores the received text and offers the charge
  // window; other values, 2 included, show the text with a single button.
  switch (type) {
    case 1:
      windows->showTipAskModule(
          nullptr, title, LangManager::getStr("goto_charge"), title, yes, LangManager::getStr("cancel"),
          [] {
            if (ModuleManager* now = ModuleManager::Instance())
              now->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
          },
          nothing);
      return;
    case 3:
      queueTab = 1;
      break;
    case 4:
      queueTab = 3;
      break;
    case 5:
      queueTab = 2;
      break;
    case 6:
      queueTab = 4;
      break;
    default:
      windows->showTipInfoModule(title, text, yes);
      return;
  }
  windows->showTipAskModule(
      nullptr, title, text, title, yes, LangManager::getStr("cancel"),
      [queueTab] {
        if (ModuleManager* now = ModuleManager::Instance())
          now->showQueueListModuleInLayer(queueTab, LayerManager::ModuleLayer());
      },
      nothing);
}

void CommonHandler::GC_CURRENCY_GOT_INFO(unsigned char resourceId, int amount) {
  TipsResNotice::showResNotice(resourceId, amount);
  // The cast makes the id travel as an int, like the amount; listeners have to expect two ints.
  ResponderManager::dispatch<kEventCurrencyGotInfo>(static_cast<int>(resourceId), amount);
}

void CommonHandler::GC_OFFON_LIST(const std::vector<KeyValuePairIntBoolData>& switches) {
  if (GameFuncModel* model = GameFuncModel::Instance()) model->saveServerFuncIds(switches);
  // One event covers the whole list and comes after the store, so a listener never sees it half
  // applied.
  ResponderManager::dispatch<kEventServerFuncsStored>();
  for (const KeyValuePairIntBoolData& entry : switches)
    plat::log("[CommonHandler::GC_OFFON_LIST] %d : %d", entry.key, entry.value ? 1 : 0);
}

void CommonHandler::GC_CONTACT_INFO(const std::string& text) {
  // The pointer belongs to the text parameter, so a listener that keeps the contact text must copy
  // it.
  ResponderManager::dispatch<kEventContactInfo>(text.c_str());
}

}  // namespace zarn
