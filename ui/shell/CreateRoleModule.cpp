/*
 * Lets a new player pick a camp, a country and a name, and sends the choice to the server. Two
 * pages share the window: a carousel of camps 1, 2 and 4 driven by one timeline, and above it a
 * create page that onSelectBtn fills for m_camp and onBackBtn hides. A camp change stores m_camp
 * and clears the chosen country at once, while OnTimeLineOver brings the name, background and army
 * in line when the move ends. The country arrives through an event, so show must have registered
 * the window before the create page opens.
 */
#include "ui/shell/CreateRoleModule.h"

#include <cstdarg>
#include <iterator>
#include <vector>

#include "core/AudioManager.h"
#include "core/CalculateUtil.h"
#include "core/Events.h"
#include "core/GameConfig.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PlayerModel.h"
#include "data/template/RoleTemplates.h"
#include "net/protocol/PlayerCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

std::string campNameKey(int camp) { return "camp_name_" + std::to_string(camp); }

// Position `pick` of the table's rows in ascending id order; null when empty.
template <typename Row>
const Row* rowAtPosition(int pick) {
  const auto* table = Row::Instance();
  if (!table || table->getAll().empty()) return nullptr;
  auto it = table->getAll().begin();
  // The remainder folds a large pick into the table: with 5 rows a pick of 7 gives 7 % 5 = 2, the
  // third row. The pick must not be negative.
  std::advance(it, pick % static_cast<int>(table->getAll().size()));
  return &it->second;
}

// One carousel move: from, to, the z-orders of camps 1, 2, 4 and the span.
struct CampMove {
  int from, to, z1, z2, z4, start, end;
};
// The six moves lie end to end on the timeline, with a camp at rest every 20 frames: 2, 1, 4, 2,
// 4, 1, 2 from frame 0 to 120. The first three rows follow the order of a swipe to the right, the
// last three that of one to the left. The camp moved to gets z-order 3, the highest.
constexpr CampMove kMoves[] = {
    {2, 1, 3, 2, 1, 0, 20},  {1, 4, 2, 1, 3, 20, 40},  {4, 2, 1, 3, 2, 40, 60},
    {2, 4, 1, 2, 3, 60, 80}, {4, 1, 3, 1, 2, 80, 100}, {1, 2, 2, 3, 1, 100, 120},
};

}  // namespace

// Country id of the current choice, 0 for none. It is static, so it outlives the window; a change
// of camp resets it.
int CreateRoleModule::onSelectedFlag = 0;

CreateRoleModule* CreateRoleModule::create() { return plat::createAndInit<CreateRoleModule>(); }

CreateRoleModule::CreateRoleModule() : BaseUIModule(module::kNone) {}

CreateRoleModule::~CreateRoleModule() {
  ResponderManager::remove(this);
  // The box is a child, released only by a base class's destructor after this part of the object
  // is gone; its delegate must not point here by then.
  if (m_pEditBox) m_pEditBox->setDelegate(nullptr);
}

bool CreateRoleModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDSelectView);
  if (!m_pContentNode) {
    plat::log("[CreateRoleModule] create csd node of %s failed!!!", CSDSelectView);
    return false;
  }
  addChild(m_pContentNode);
  m_pSelectTimeline = plat::CSLoader::createTimeline(CSDSelectView);
  if (m_pSelectTimeline) {
    m_pSelectTimeline->setLastFrameCallFunc([this] { OnTimeLineOver(); });
    m_pContentNode->runAction(m_pSelectTimeline);
    m_pSelectTimeline->gotoFrameAndPause(0);
  }
  DisplayUtil::SetButtonZoomScale(m_pContentNode, "btn_selected", 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_selected", [this](plat::Ref*) { onSelectBtn(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_camp.cr_camp_1.size",
                                     [this](plat::Ref* sender) { onCamp1(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_camp.cr_camp_2.size",
                                     [this](plat::Ref* sender) { onCamp2(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_camp.cr_camp_4.size",
                                     [this](plat::Ref* sender) { onCamp4(sender); });

  // setCamp does nothing for the camp already set, so the look of camp 2 is completed here in case
  // show draws that camp.
  m_camp = 2;
  OnTimeLineOver();

  m_pSwipe = DisplayUtil::GetChildByName(m_pContentNode, "swipe_size");
  // Touches pass on through the swipe area, so widgets beneath it still get their taps.
  DisplayUtil::setSwallowTouches(m_pContentNode, "swipe_size", false);
  DisplayUtil::AddTouchEventListener(m_pContentNode, "swipe_size",
                                     [this](plat::Ref* sender, plat::ui::Widget::TouchEventType type) {
                                       onTouch(sender, type);
                                     });

  m_pCreateNode = DisplayUtil::LoadLayout(CSDCreateView);
  if (!m_pCreateNode) {
    plat::log("[CreateRoleModule] create csd node of %s failed!!!", CSDCreateView);
    return false;
  }
  addChild(m_pCreateNode, 1);
  m_pCreateNode->setVisible(false);

  m_pGrid = FlagGrid::create();
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pCreateNode, "scroll")) {
    plat::log("[CreateRoleModule]m_pGrid added!");
    m_pGrid->m_rowMode = false;
    m_pGrid->m_columns = 100;
    m_pGrid->m_rows = 1;
    m_pGrid->reLayout();
    scroll->addChild(m_pGrid);
    m_pGrid->m_onResize = [this](FlagItem*) { updateScroll(); };
  }

  DisplayUtil::AddClickEventListener(m_pCreateNode, "btn_back", [this](plat::Ref*) { onBackBtn(); });
  DisplayUtil::AddClickEventListener(m_pCreateNode, "btn_creat", [this](plat::Ref*) { onEnterGameBtn(); });
  DisplayUtil::SetButtonState(m_pCreateNode, "btn_dice", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pCreateNode, "btn_dice", [this](plat::Ref*) { onRandomName(); });

  m_pEditBox = plat::ui::EditBox::create(plat::Size(230, 42), "");
  m_pEditBox->setFont("", 26);
  m_pEditBox->setFontColor(plat::Color3B(255, 255, 255));
  if (plat::Node* title = DisplayUtil::GetChildByName(m_pCreateNode, "txt_nametitle")) {
    title->setVisible(false);
    m_pEditBox->setPlaceholderFontColor(title->getColor());
  }
  m_pEditBox->setPlaceHolder(LangManager::getStr("please_enter_player_name"));
  m_pEditBox->setMaxLength(kMaxNameChars);
  m_pEditBox->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  m_pEditBox->setDelegate(this);
  m_pEditBox->setPosition(320, 170);
  m_pEditBox->setName("box_name");
  m_pCreateNode->addChild(m_pEditBox);
  // A fallback: show calls randomName, which replaces it unless a name table is empty or the
  // language data is absent.
  if (const GameConfig* config = GameConfig::Instance()) m_roleName = config->userName();
  return true;
}

void CreateRoleModule::listResponder() { m_responderIds = {kEventCountryChosen}; }

void CreateRoleModule::handleResponder(int id, ...) {
  if (id != kEventCountryChosen) return;
  va_list args;
  va_start(args, id);
  int country = 0;
  readEvent<kEventCountryChosen>(args, country);
  va_end(args);
  // Stored even when the table has no such row; the label then keeps its text and onEnterGameBtn
  // refuses the choice.
  onSelectedFlag = country;
  const auto* table = CreateTemplate::Instance();
  if (const CreateTemplate* row = table ? table->get(country) : nullptr)
    DisplayUtil::SetTextString(m_pCreateNode, "txt_name", row->country);
}

void CreateRoleModule::show() {
  ResponderManager::add(this);
  randomName();
  updateView();
}

void CreateRoleModule::remove() { removeFromParent(); }

// A value of 0.3 gives camp 2, 0.5 camp 1 and 0.9 camp 4; evenly spread values would fall 30, 35
// and 35 percent of the time.
int CreateRoleModule::startCampOf(float r) {
  if (r <= 0.3f) return 2;
  if (r <= 0.65f) return 1;
  return 4;
}

void CreateRoleModule::updateView() { setCamp(startCampOf(CalculateUtil::Random(0, 1))); }

// Both ways of changing camp wait for this to be false. Without a timeline it is false, so the
// camps can still change.
bool CreateRoleModule::isCarouselPlaying() const { return m_pSelectTimeline && m_pSelectTimeline->isPlaying(); }

void CreateRoleModule::setCampZOrders(int z1, int z2, int z4) {
  DisplayUtil::SetZOrder(m_pContentNode, "node_camp.cr_camp_1", z1);
  DisplayUtil::SetZOrder(m_pContentNode, "node_camp.cr_camp_2", z2);
  DisplayUtil::SetZOrder(m_pContentNode, "node_camp.cr_camp_4", z4);
}

// Jumps to a camp without a move, for the opening view. Frames 0, 20 and 40 are the rest positions
// of camps 2, 1 and 4 in kMoves. No move ends here, so OnTimeLineOver is called directly.
void CreateRoleModule::setCamp(int camp) {
  if (camp == m_camp || isCarouselPlaying()) return;
  m_camp = camp;
  // A country of another camp is no choice any more.
  onSelectedFlag = 0;
  int frame = 0;
  if (camp == 1) {
    setCampZOrders(2, 1, 3);
    frame = 20;
  } else if (camp == 4) {
    setCampZOrders(1, 3, 2);
    frame = 40;
  } else {
    setCampZOrders(1, 2, 3);
  }
  if (m_pSelectTimeline) m_pSelectTimeline->gotoFrameAndPause(frame);
  OnTimeLineOver();
}

void CreateRoleModule::moveToCamp(int camp, plat::Ref* sender) {
  // A change during a move would start a row of kMoves from a frame the carousel has not reached.
  if (isCarouselPlaying() || camp == m_camp) return;
  // A tap passes its widget for ClickCheck to test; a swipe passes null and skips the test.
  if (sender && !DisplayUtil::ClickCheck(sender, kClickDistance)) return;
  const int from = m_camp;
  // Changed before the move starts, so a press of btn_selected during it opens the camp being
  // moved to.
  m_camp = camp;
  onSelectedFlag = 0;
  for (const CampMove& move : kMoves) {
    if (move.from != from || move.to != camp) continue;
    setCampZOrders(move.z1, move.z2, move.z4);
    if (m_pSelectTimeline) {
      // OnTimeLineOver follows when the end frame is reached; the direct call below serves the
      // case without a timeline.
      m_pSelectTimeline->gotoFrameAndPlay(move.start, move.end, false);
      return;
    }
    break;
  }
  OnTimeLineOver();
}

void CreateRoleModule::OnTimeLineOver() {
  DisplayUtil::SetTextString(m_pContentNode, "txt_name", LangManager::getStr(campNameKey(m_camp)));
  for (int camp : {1, 2, 4})
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_bg_" + std::to_string(camp), camp == m_camp);
  playArmy();
}

void CreateRoleModule::playArmy() {
  if (m_pArmyAni) {
    m_pArmyAni->removeFromParent();
    m_pArmyAni = nullptr;
  }
  plat::Node* parent = DisplayUtil::GetChildByName(m_pContentNode, "node_cityarmy");
  m_pArmyAni = CSBAnimationUtil::playAniOnce("csd/creatrole/cr_cityarmy_" + std::to_string(m_camp) + ".csb",
                                             parent, false, 1);
}

void CreateRoleModule::onTouch(plat::Ref* sender, plat::ui::Widget::TouchEventType type) {
  if (type != plat::ui::Widget::TouchEventType::ENDED) return;
  auto* widget = dynamic_cast<plat::ui::Widget*>(sender);
  if (!widget) return;
  const float dx = widget->getTouchEndPosition().x - widget->getTouchBeganPosition().x;
  // A swipe to the right goes round 2, 1, 4 and back to 2, one to the left 2, 4, 1 and back to 2.
  // Shorter drags change nothing.
  if (dx >= kSwipeRight) {
    moveToCamp(m_camp == 2 ? 1 : m_camp == 1 ? 4 : 2, nullptr);
  } else if (dx <= -kSwipeLeft) {
    moveToCamp(m_camp == 2 ? 4 : m_camp == 1 ? 2 : 1, nullptr);
  }
}

void CreateRoleModule::onSelectBtn() {
  AudioManager::playConfirmBtn();
  // The old timeline runs on the old node, so both pointers are cleared together.
  if (m_pCampNode) {
    m_pCampNode->removeFromParent();
    m_pCampNode = nullptr;
    m_pCampTimeline = nullptr;
  }
  const std::string path = "csd/creatrole/camp_" + std::to_string(m_camp) + ".csb";
  m_pCampNode = DisplayUtil::LoadLayout(path);
  if (!m_pCampNode) {
    plat::log("[CreateRoleModule] create csd node of %s failed!!!", path.c_str());
    return;
  }
  m_pCampTimeline = plat::CSLoader::createTimeline(path);
  if (m_pCampTimeline) {
    m_pCampNode->runAction(m_pCampTimeline);
    m_pCampTimeline->gotoFrameAndPlay(0, false);
  }
  DisplayUtil::AddChildToNode(m_pCreateNode, "node_camp", m_pCampNode);
  DisplayUtil::SetTextString(m_pCampNode, "txt_camp", LangManager::getStr(campNameKey(m_camp)));
  const auto* alliances = AllianceTemplate::Instance();
  if (const AllianceTemplate* row = alliances ? alliances->get(m_camp) : nullptr) {
    DisplayUtil::SetTextString(m_pCampNode, "txt_1", row->allianceDesc);
    DisplayUtil::SetTextString(m_pCampNode, "txt_2", row->militaryDesc);
  }
  std::vector<int> countries;
  PlayerModel::getCountryIds(m_camp, countries);
  // The event comes back to handleResponder, which stores the first country and writes its name,
  // so a choice exists before the grid gets its list. With no countries the choice stays as it
  // was, 0 after a change of camp.
  if (!countries.empty()) ResponderManager::dispatch<kEventCountryChosen>(countries.front());
  if (m_pGrid) m_pGrid->setDatas(countries);
  updateScroll();
  m_pCreateNode->setVisible(true);
}

void CreateRoleModule::updateScroll() {
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pCreateNode, "scroll");
  if (!scroll || !m_pGrid) return;
  // The scroll range must follow the grid's size, so the grid's resize callback runs this again.
  scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
  m_pGrid->setPosition(0, 0);
}

void CreateRoleModule::onBackBtn() {
  AudioManager::playBackBtn();
  m_pCreateNode->setVisible(false);
}

void CreateRoleModule::onEnterGameBtn() {
  AudioManager::playConfirmBtn();
  if (m_roleName.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("role_name_null_tip"));
    return;
  }
  // size() counts bytes, while the box's own limit is set in characters: six characters of three
  // bytes each measure 18 here.
  if (m_roleName.size() > kMaxNameBytes) {
    TipsPopupNotice::ShowNotice(LangManager::getFormatStr("role_name_max_limit", static_cast<int>(kMaxNameBytes)));
    return;
  }
  const auto* countries = CreateTemplate::Instance();
  const CreateTemplate* country = countries ? countries->get(onSelectedFlag) : nullptr;
  // The static choice may date from an earlier window, so the country must also belong to the camp
  // now shown.
  if (!country || country->allianceId != m_camp) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("role_country_null_tip"));
    return;
  }
  PlayerCGMessage::CG_CREATE_ROLE(m_roleName, m_camp, onSelectedFlag);
}

void CreateRoleModule::randomName() {
  const int first = static_cast<int>(CalculateUtil::Random(0, 1000000));
  const int last = static_cast<int>(CalculateUtil::Random(0, 1000000));
  const FirstNameTemplate* firstRow = rowAtPosition<FirstNameTemplate>(first);
  const LastNameTemplate* lastRow = rowAtPosition<LastNameTemplate>(last);
  const LangManager* lang = LangManager::Instance();
  if (!firstRow || !lastRow || !lang) return;
  m_roleName = LangManager::getFormatStr("role_name_format", firstRow->name, lastRow->name);
  if (m_pEditBox) m_pEditBox->setText(m_roleName);
}

void CreateRoleModule::takeNameFromBox(plat::ui::EditBox* editBox) {
  if (!editBox) return;
  m_roleName = editBox->getText();
  StringUtil::CleanOut(m_roleName, '\n');
  // Written back so the box shows the name as it will be sent. Both box callbacks come here, and a
  // second run over the same text changes nothing.
  editBox->setText(m_roleName);
}

void CreateRoleModule::editBoxEditingDidEnd(plat::ui::EditBox* editBox) { takeNameFromBox(editBox); }

void CreateRoleModule::editBoxReturn(plat::ui::EditBox* editBox) { takeNameFromBox(editBox); }

}  // namespace zarn
