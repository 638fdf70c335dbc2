/*
 * Runs a console of buttons that send text commands to the server, and shows the server's time.
 * Two tables describe it: kInputs places the text boxes and kCommands ties a button name to a
 * command and, where needed, to a box. After init has built the controls, show registers the
 * module so that process can refresh the clock. A press goes to onBtn, which finds the row by the
 * button's name, puts in the typed text and hands the result to sendGM.
 */
#include "ui/social/GMModule.h"

#include <cstring>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/CommonModel.h"
#include "data/PlayerModel.h"
#include "net/MsgManager.h"
#include "net/protocol/ChatCGMessage.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "ui/framework/DisplayUtil.h"
#include "core/LangManager.h"

namespace zarn {

namespace {

// These values index both kInputs and m_inputs, so their order must match the rows of kInputs.
// kNoInput is -1 and has to be tested before a value is used as an index.
enum Input : int {
  kItem,
  kTech,
  kBuilding,
  kPet,
  kPetLevel,
  kPetRarity,
  kArmy,
  kFit,
  kArmySkill,
  kAirForce,
  kTimeSpeed,
  kShared,
  kSoldierRarity,
  kNoInput = -1,
};

// The placeholder is a language key, looked up in init, and the position is relative to the
// layout's scroll node.
struct InputPlace {
  const char* placeholder;
  float x;
  float y;
};

// The row at index i becomes m_inputs[i], named box_ with i + 1, so kItem is box_1. The array size
// is fixed by kInputCount: a surplus row would not compile, but a missing one would compile and
// leave a null placeholder key.
constexpr InputPlace kInputs[GMModule::kInputCount] = {
    {"gm_place_item", 172, 1910},     {"gm_place_tech", 172, 1837},      {"gm_place_build", 172, 1767},
    {"gm_place_pet", 172, 1685},      {"gm_place_pet_lv", 172, 1613},    {"gm_place_pet_qu", 172, 1552},
    {"gm_place_army", 172, 1466},     {"gm_place_fit", 172, 1393},       {"gm_place_army_skill", 172, 1323},
    {"gm_place_airforce", 172, 1253}, {"gm_place_timespeed", 172, 1183}, {"gm_enter", 203, 681},
    {"gm_place_soldier_qu", 203, 267},
};

// The button name serves twice: init looks it up under the scroll node to attach the callback, and
// onBtn compares it with the pressed button's name. Several rows may share an input, as those with
// kShared do.
struct Command {
  const char* button;
  const char* command;  // "%s" stands for the input's text; null: no command
  int input;
};

// In the order the buttons are matched.
constexpr Command kCommands[] = {
    {"btn_item", "!giveitem %s", kItem},
    {"btn_tech", "!tech up %s", kTech},
    {"btn_building", "!building allup %s", kBuilding},
    {"btn_pet", "!givepet %s", kPet},
    {"btn_pet_lv", "!pet allup %s", kPetLevel},
    {"btn_pet_qu", "!pet allrarityup %s", kPetRarity},
    {"btn_army", "!soldier open %s", kArmy},
    {"btn_fit", "!soldier allup %s", kFit},
    {"btn_armyskill", "!soldier allskillup %s", kArmySkill},
    {"btn_airforce", "!airforce allup %s", kAirForce},
    {"btn_timespeed", "!timespeed %s", kTimeSpeed},
    {"btn_diamond", "!givemoney 1 1000000", kNoInput},
    {"btn_gold", "!givemoney 3 1000000", kNoInput},
    {"btn_food", "!givemoney 4 1000000", kNoInput},
    {"btn_oil", "!givemoney 5 1000000", kNoInput},
    {"btn_iron", "!givemoney 6 1000000", kNoInput},
    {"btn_merit", "!givemoney 10 1000000", kNoInput},
    {"btn_honor", "!givemoney 7 1000000", kNoInput},
    {"btn_clean_cd", "!queue allclear", kNoInput},
    {"btn_token", "!givetoken 1 500", kNoInput},
    {"btn_attack_token", "!givetoken 2 500", kNoInput},
    {"btn_addarmy", "!soldier all 1000", kNoInput},
    {"btn_mission_pass", "!mission pass", kNoInput},
    {"btn_queue_open", "!queue allopen", kNoInput},
    {"btn_airforce_open", "!airforce allopen", kNoInput},
    {"btn_guild_add", "!guild givecontrib %s", kShared},
    {"btn_guild_adddev", "!guild giveexp %s", kShared},
    {"btn_guild_addgoods", "!guild giveconstruct %s", kShared},
    {"btn_exp_pool", "!pet addexppool %s", kShared},
    {"btn_refresh_time", nullptr, kNoInput},
    {"btn_vip_card", "!vip card %s", kShared},
    {"btn_vip_grade", "!vip grade %s", kShared},
    {"btn_reset_expedition", "!yz reset", kNoInput},
    {"btn_soldier_qu", "!soldier allrarityup %s", kSoldierRarity},
    {"btn_all_pets", "!pet allopen", kNoInput},
    {"btn_all_soldiers", "!soldier allopen", kNoInput},
};

}  // namespace

GMModule::GMModule() : BaseUIModule(module::kGM) {}

// A box can outlive the module if something else still holds it, so the pointer back to this
// delegate is cleared first. Boxes are null when init stopped before making them. Both managers
// are left here because remove only detaches the node.
GMModule::~GMModule() {
  for (plat::ui::EditBox* box : m_inputs)
    if (box) box->setDelegate(nullptr);
  ResponderManager::remove(this);
  ProcessManager::remove(this);
}

bool GMModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDGMModule);
  if (!m_pContentNode) {
    plat::log("[GMModule] create csd node of %s failed!!!", CSDGMModule);
    return false;
  }
  addChild(m_pContentNode);
  // The layout has to be loaded by now, since setEditBoxParam hangs the boxes inside its scroll
  // node.
  for (std::size_t i = 0; i < kInputCount; ++i) {
    m_inputs[i] = plat::ui::EditBox::create(plat::Size(180, 30), "tt");
    m_inputs[i]->setName("box_" + std::to_string(i + 1));
    setEditBoxParam(m_inputs[i], kInputs[i].x, kInputs[i].y, LangManager::getStr(kInputs[i].placeholder));
  }
  const auto press = [this](plat::Ref* sender) { onBtn(sender); };
  setBtnParam(m_pContentNode, "btn_close", press);
  // The path has the scroll prefix for the lookup only. The node's own name has no prefix, which
  // is why onBtn compares with the bare name from the table.
  for (const Command& command : kCommands) setBtnParam(m_pContentNode, std::string("scroll.") + command.button, press);
  // The module puts itself on the GM layer as the last step, so a failed layout load never leaves
  // an empty console there.
  DisplayUtil::AddChild(LayerManager::GMLayer(), this);
  return true;
}

void GMModule::setEditBoxParam(plat::ui::EditBox* box, float x, float y, const std::string& placeholder) {
  if (!box) return;
  box->setFont("defaultFont", 22);
  box->setFontColor(plat::Color3B(255, 255, 255));
  box->setPlaceHolder(placeholder);
  box->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  // The box now points back to this module; the destructor undoes this.
  box->setDelegate(this);
  box->setPosition(x, y);
  DisplayUtil::AddChildToNode(m_pContentNode, "scroll", box);
}

void GMModule::setBtnParam(plat::Node* root, const std::string& path,
                           const std::function<void(plat::Ref*)>& callback) {
  DisplayUtil::AddClickEventListener(root, path, callback);
}

// Registers with both managers; the clock depends on the second, which drives process.
void GMModule::show() {
  ResponderManager::add(this);
  ProcessManager::add(this);
}

// Detaching can destroy the module at once if the parent held the last reference, so callers must
// not touch members afterwards.
void GMModule::remove() { removeFromParent(); }

void GMModule::process(float) {
  CommonModel* common = CommonModel::Instance();
  if (!common) return;
  std::string now;
  // The format pads with zeros, so hour 7 reads 07. The text starts empty, and if it is still
  // empty after the call the label keeps its previous time.
  common->getServerTimeFullStr("%04d-%02d-%02d %02d:%02d:%02d", now);
  if (!now.empty()) DisplayUtil::SetTextString(m_pContentNode, "scroll.txt_server_time", now);
}

// Sends through the ordinary chat message, with the closing true marking it as a GM command.
// Without a PlayerModel the command still goes out, with an empty sender name and id 0.
void GMModule::sendGM(const std::string& command) {
  const PlayerModel* player = PlayerModel::Instance();
  const std::string name = player ? player->getHuman().name : std::string();
  const long long id = player ? player->getHuman().playerId : 0;
  ChatCGMessage::CG_CHAT_MSG(1, "", 0LL, name, id, command, true);
}

void GMModule::onBtn(plat::Ref* sender) {
  AudioManager::playConfirmBtn();
  auto* button = dynamic_cast<plat::ui::Button*>(sender);
  if (!button) return;
  const std::string name = button->getName();
  if (StringUtil::Equal(name, "btn_close", false)) {
    // Nothing may follow this but the return, since the module may already be gone.
    remove();
    return;
  }
  // The first row with a matching name wins and ends the search. A name found in no row sends
  // nothing, though the click sound has already played.
  for (const Command& command : kCommands) {
    if (!StringUtil::Equal(name, command.button, false)) continue;
    // Only the time refresh row has a null command: it pings the server instead. The test must
    // come before the string is built below, because a std::string cannot be made from a null
    // pointer.
    if (!command.command) {
      if (MsgManager* transport = MsgManager::Instance()) transport->cgPing();
      return;
    }
    std::string text = command.command;
    // The input goes in as typed, never through a format.
    if (command.input != kNoInput) {
      plat::ui::EditBox* box = m_inputs[static_cast<std::size_t>(command.input)];
      // With "1001 5" in the item box, "!giveitem %s" becomes "!giveitem 1001 5". A percent sign
      // typed by the user is sent as plain text.
      text = StringUtil::Replace(text, std::string("%s"), box ? box->getText() : std::string());
    }
    sendGM(text);
    return;
  }
}

}  // namespace zarn
