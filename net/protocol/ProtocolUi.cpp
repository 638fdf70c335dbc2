/*
 * Forwards each call for something on screen to its hook in the shared s_hooks table. The hook is
 * looked up at the moment of the call, so connecting or disconnecting takes effect from the next
 * call on. When the hook is empty, the call ends in skipped(), which logs its name, and the
 * methods that return a bool answer false. Nothing is queued: a call made before its hook is
 * connected is lost.
 */
#include "net/protocol/ProtocolUi.h"

#include <utility>

#include "platform/Log.h"

namespace zarn {
namespace {

// Returns void so that a void method can log and leave in one statement, return skipped(...).
void skipped(const char* what) { plat::log("[ProtocolUi] %s is not connected, skipped", what); }

}  // namespace

void ProtocolUi::showNotice(const std::string& text) {
  // Calling an empty std::function throws std::bad_function_call, so each method tests its hook
  // before using it.
  if (!s_hooks.showNotice) return skipped("showNotice");
  s_hooks.showNotice(text);
}

void ProtocolUi::showTipInfo(const std::string& title, const std::string& text, const std::string& button) {
  if (!s_hooks.showTipInfo) return skipped("showTipInfo");
  s_hooks.showTipInfo(title, text, button);
}

void ProtocolUi::showTipInfoThen(const std::string& title, const std::string& text, const std::string& button,
                                 Callback onConfirm) {
  // On this path onConfirm is destroyed without being run, so the caller's follow-up step doesn't
  // happen.
  if (!s_hooks.showTipInfoThen) return skipped("showTipInfoThen");
  s_hooks.showTipInfoThen(title, text, button, std::move(onConfirm));
}

void ProtocolUi::showTipAsk(const std::string& title, const std::string& text, const std::string& extra,
                            const std::string& yes, const std::string& no, Callback onYes, Callback onNo) {
  // A skipped question runs neither onYes nor onNo; it does not count as a "no".
  if (!s_hooks.showTipAsk) return skipped("showTipAsk");
  s_hooks.showTipAsk(title, text, extra, yes, no, std::move(onYes), std::move(onNo));
}

bool ProtocolUi::showNoticeDetail(const std::string& title, const std::string& text, bool fromCity) {
  // The void skipped() can't supply the bool result, so logging and returning are separate steps
  // here.
  if (!s_hooks.showNoticeDetail) {
    skipped("showNoticeDetail");
    return false;
  }
  return s_hooks.showNoticeDetail(title, text, fromCity);
}

void ProtocolUi::showResNotice(int resourceId, int amount) {
  if (!s_hooks.showResNotice) return skipped("showResNotice");
  s_hooks.showResNotice(resourceId, amount);
}

void ProtocolUi::showBuyToken(int kind, const std::string& key, int interval, int tokenget, int needcost,
                              int buyTimes, int buyTimesMax) {
  if (!s_hooks.showBuyToken) return skipped("showBuyToken");
  s_hooks.showBuyToken(kind, key, interval, tokenget, needcost, buyTimes, buyTimesMax);
}

void ProtocolUi::showChargeModule() {
  if (!s_hooks.showChargeModule) return skipped("showChargeModule");
  s_hooks.showChargeModule();
}

void ProtocolUi::showQueueList(int tab) {
  if (!s_hooks.showQueueList) return skipped("showQueueList");
  s_hooks.showQueueList(tab);
}

void ProtocolUi::showQuestFinishNotice(const std::string& text, int kind) {
  if (!s_hooks.showQuestFinishNotice) return skipped("showQuestFinishNotice");
  s_hooks.showQuestFinishNotice(text, kind);
}

bool ProtocolUi::isModuleOpen(int type) {
  // False alone doesn't tell a closed window from a missing hook; only the log line does.
  if (!s_hooks.isModuleOpen) {
    skipped("isModuleOpen");
    return false;
  }
  return s_hooks.isModuleOpen(type);
}

void ProtocolUi::removeModule(int type) {
  if (!s_hooks.removeModule) return skipped("removeModule");
  s_hooks.removeModule(type);
}

void ProtocolUi::removeAllModules() {
  if (!s_hooks.removeAllModules) return skipped("removeAllModules");
  s_hooks.removeAllModules();
}

void ProtocolUi::showModuleInModuleLayer(int type) {
  if (!s_hooks.showModuleInModuleLayer) return skipped("showModuleInModuleLayer");
  s_hooks.showModuleInModuleLayer(type);
}

void ProtocolUi::showModuleInPanelLayer(int type) {
  if (!s_hooks.showModuleInPanelLayer) return skipped("showModuleInPanelLayer");
  s_hooks.showModuleInPanelLayer(type);
}

void ProtocolUi::showFightModule() {
  if (!s_hooks.showFightModule) return skipped("showFightModule");
  s_hooks.showFightModule();
}

}  // namespace zarn
