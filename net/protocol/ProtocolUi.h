// What the handlers (and the common model) show the player, as hooks the UI
// connects at start-up and tests fake. A hook that is not connected is
// skipped: the call goes to the log and nothing is shown. Each hook names
// the call it stands for.
#pragma once

#include <functional>
#include <string>

namespace zarn {

class ProtocolUi {
public:
  using Callback = std::function<void()>;

  struct Hooks {
    // TipsPopupNotice::ShowNotice(text)
    std::function<void(const std::string& text)> showNotice;
    // ModuleManager::showTipInfoModule(title, text, buttonText)
    std::function<void(const std::string& title, const std::string& text, const std::string& button)>
        showTipInfo;
    // The same dialog, its button callback then replaced by onConfirm when
    // the dialog was created.
    std::function<void(const std::string& title, const std::string& text, const std::string& button,
                       Callback onConfirm)>
        showTipInfoThen;
    // ModuleManager::showTipAskModule(title, text, extra, yes, no, onYes, onNo)
    std::function<void(const std::string& title, const std::string& text, const std::string& extra,
                       const std::string& yes, const std::string& no, Callback onYes, Callback onNo)>
        showTipAsk;
    // ModuleManager::showNoticeDetail(title, text, fromCity) -> shown
    std::function<bool(const std::string& title, const std::string& text, bool fromCity)> showNoticeDetail;
    // TipsResNotice::showResNotice(resourceId, amount)
    std::function<void(int resourceId, int amount)> showResNotice;
    // Module 123 (TipsBuyTokenModule) in LayerManager::TopLayer(), then, when
    // it opened, its setData(kind, key, interval, tokenget, needcost,
    // buyTimes, buyTimesMax).
    std::function<void(int kind, const std::string& key, int interval, int tokenget, int needcost,
                       int buyTimes, int buyTimesMax)>
        showBuyToken;
    // ModuleManager::showModuleInLayer(90, LayerManager::PanelLv3Layer()):
    // the top-up window.
    std::function<void()> showChargeModule;
    // ModuleManager::showQueueListModuleInLayer(tab, LayerManager::ModuleLayer())
    std::function<void(int tab)> showQueueList;

    // QuestFinishPopupNotice::ShowNotice(text, kind): the banner of a
    // compounded item.
    std::function<void(const std::string& text, int kind)> showQuestFinishNotice;
    // --- windows by module type (the guild family and its model) ---
    // ModuleManager::getModule(type) != null.
    std::function<bool(int type)> isModuleOpen;
    // ModuleManager::removeModule(type).
    std::function<void(int type)> removeModule;
    // ModuleManager::removeAllModules().
    std::function<void()> removeAllModules;
    // ModuleManager::showModuleInLayer(type, LayerManager::ModuleLayer()).
    std::function<void(int type)> showModuleInModuleLayer;
    // ModuleManager::showModuleInLayer(type, LayerManager::PanelLayer()).
    std::function<void(int type)> showModuleInPanelLayer;
    // ModuleManager::showFightModule(): the battle screen.
    std::function<void()> showFightModule;
  };

  // The connected hooks; assign to connect, assign {} to disconnect all.
  static Hooks& hooks() { return s_hooks; }

  static void showNotice(const std::string& text);
  static void showTipInfo(const std::string& title, const std::string& text, const std::string& button);
  static void showTipInfoThen(const std::string& title, const std::string& text, const std::string& button,
                              Callback onConfirm);
  static void showTipAsk(const std::string& title, const std::string& text, const std::string& extra,
                         const std::string& yes, const std::string& no, Callback onYes, Callback onNo);
  // False when refused or not connected.
  static bool showNoticeDetail(const std::string& title, const std::string& text, bool fromCity);
  static void showResNotice(int resourceId, int amount);
  static void showBuyToken(int kind, const std::string& key, int interval, int tokenget, int needcost,
                           int buyTimes, int buyTimesMax);
  static void showChargeModule();
  static void showQueueList(int tab);
  static void showQuestFinishNotice(const std::string& text, int kind);

  // False when not open or not connected.
  static bool isModuleOpen(int type);
  static void removeModule(int type);
  static void removeAllModules();
  static void showModuleInModuleLayer(int type);
  static void showModuleInPanelLayer(int type);

  static void showFightModule();

private:
  static inline Hooks s_hooks;
};

}  // namespace zarn
