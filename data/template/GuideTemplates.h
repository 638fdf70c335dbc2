// Configuration tables of the tutorial, the help topics and the game
// functions: one tutorial step table per faction, help topics on two levels,
// special help popups, function gates and the announcements of new functions.
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// The columns the three tutorial step tables share, in read order.
struct GuideConfigColumns {
  int id = 0;  // step id
  int nextStepId = 0;
  int reverseStepId = 0;  // where an unfinished line of steps resumes
  std::string loginPanel;
  int guildType = 0;  // guide kind, 1 to 7
  int paramA = 0;     // trigger parameters of the kind
  int paramB = 0;
  int paramC = 0;
  int dialogBoxPosX = 0;
  int dialogBoxPosY = 0;
  std::string text;     // empty: no dialog
  std::string targetA;  // "finder;arg;arg", empty: no target
  std::string targetB;
  std::string targetC;
  int arrowDirection = 0;  // 1: the first arrow image
  int arrowFixPosX = 0;
  int arrowFixPosY = 0;
  int autoPass = 0;  // not 0: any tap completes the step
  std::string guideGirlPhoto;
  std::string guideGirlName;
};

// Tutorial steps of faction 1.
struct GuideConfigTemplateTM : TemplateTable<GuideConfigTemplateTM>, GuideConfigColumns {
  static constexpr const char* kName = "GuideConfigTemplateTM";
  static const ColumnList<GuideConfigTemplateTM>& columns();
};

// Tutorial steps of faction 2.
struct GuideConfigTemplateZX : TemplateTable<GuideConfigTemplateZX>, GuideConfigColumns {
  static constexpr const char* kName = "GuideConfigTemplateZX";
  static const ColumnList<GuideConfigTemplateZX>& columns();
};

// Tutorial steps of faction 4.
struct GuideConfigTemplateSL : TemplateTable<GuideConfigTemplateSL>, GuideConfigColumns {
  static constexpr const char* kName = "GuideConfigTemplateSL";
  static const ColumnList<GuideConfigTemplateSL>& columns();
};

// First level of the help topics.
struct HelpLv1FuncTemplate : TemplateTable<HelpLv1FuncTemplate> {
  static constexpr const char* kName = "HelpLv1FuncTemplate";
  int id = 0;
  int type = 0;
  std::string name;
  int requiredLevel = 0;  // listed from this headquarters level
  int suggestOption = 0;
  static const ColumnList<HelpLv1FuncTemplate>& columns();
};

// Second level of the help topics.
struct HelpLv2FuncTemplate : TemplateTable<HelpLv2FuncTemplate> {
  static constexpr const char* kName = "HelpLv2FuncTemplate";
  int id = 0;
  int type = 0;  // the level-2 list is filtered by it
  int location = 0;
  std::string name;
  std::string jumpGuild;
  int requiredLevel = 0;
  int suggestOption = 0;
  static const ColumnList<HelpLv2FuncTemplate>& columns();
};

// Special help popups, with up to three entries.
struct HelpSpecialFuncTemplate : TemplateTable<HelpSpecialFuncTemplate> {
  static constexpr const char* kName = "HelpSpecialFuncTemplate";
  int id = 0;
  std::string desc;
  std::string dialog;
  std::string name1;
  std::string jump1;
  int suggestOption1 = 0;
  std::string name2;
  std::string jump2;
  int suggestOption2 = 0;
  std::string name3;
  std::string jump3;
  int suggestOption3 = 0;
  static const ColumnList<HelpSpecialFuncTemplate>& columns();
};

// Game functions and their gates; looked up by funcId, not by id.
struct GameFuncTemplate : TemplateTable<GameFuncTemplate> {
  static constexpr const char* kName = "GameFuncTemplate";
  int id = 0;
  int funcId = 0;
  std::string funcDesc;
  bool opened = false;
  bool reset = false;
  int condition = 0;  // 2: building type param1 at level param2; else always open
  int param1 = 0;
  int param2 = 0;
  static const ColumnList<GameFuncTemplate>& columns();
};

// Announcements of newly opened functions. The parameters stay text; numbers
// are parsed from them where they are used.
struct GameFuncOpenTemplate : TemplateTable<GameFuncOpenTemplate> {
  static constexpr const char* kName = "GameFuncOpenTemplate";
  int id = 0;
  int conditionId = 0;
  std::string param1;
  std::string param2;
  std::string param3;
  std::string param4;
  std::string guide;
  std::string iconId;
  std::string desc;
  static const ColumnList<GameFuncOpenTemplate>& columns();
};

}  // namespace zarn
