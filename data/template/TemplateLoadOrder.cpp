/*
 * Builds the one ordered list through which configuration tables are loaded and destroyed without
 * the walker knowing their row types. templateLoaderOf turns a row type into an entry holding its
 * kName, its static Init and Destroy, and a test that Instance() is non-null. Building the list
 * loads nothing: a store exists only after an entry's init has run, which creates it and then
 * reads the rows from the script data.
 */
#include "data/template/TemplateLoadOrder.h"

#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "data/template/RoleTemplates.h"
#include "data/template/WorldTemplates.h"

namespace zarn {

// BuildingTemplate, DefenseEffectTemplate and TitleTemplate are left out on
// purpose: nothing reads them.
const std::vector<TemplateLoader>& templateLoadOrder() {
  // Built on the first call and shared by later ones. For CityTemplate the entry's init reads
  // "TemplateData.CityTemplate". A type listed twice would do no harm, since its second Init
  // returns early and a second Destroy deletes null.
  static const std::vector<TemplateLoader> kOrder{
      templateLoaderOf<DefenseShowData>(),
      templateLoaderOf<CityTemplate>(),
      templateLoaderOf<ResourcePointTemplate>(),
      templateLoaderOf<SoldierTemplate>(),
      templateLoaderOf<SoldierSkillTemplate>(),
      templateLoaderOf<SoldierSkillEffectTemplate>(),
      templateLoaderOf<SoldierEffectTemplate>(),
      templateLoaderOf<DefenseTemplate>(),
      templateLoaderOf<AirBorneTemplate>(),
      templateLoaderOf<AirPlaneTemplate>(),
      templateLoaderOf<MissionMapTemplate>(),
      templateLoaderOf<MissionCityTemplate>(),
      templateLoaderOf<MissionNpcTemplate>(),
      templateLoaderOf<PetTemplate>(),
      templateLoaderOf<ItemTemplate>(),
      templateLoaderOf<TrainingModelTemplate>(),
      templateLoaderOf<TrainingLevelTemplate>(),
      templateLoaderOf<AccessoriesTemplate>(),
      templateLoaderOf<HumanLevelArraysTemplate>(),
      templateLoaderOf<HumanLevelCrewsTemplate>(),
      templateLoaderOf<SoundTemplate>(),
      templateLoaderOf<TechLevelTemplate>(),
      templateLoaderOf<FragmentMappingTemplate>(),
      templateLoaderOf<MissionDropTemplate>(),
      templateLoaderOf<AllianceTemplate>(),
      templateLoaderOf<CreateTemplate>(),
      templateLoaderOf<SkillBuffTemplate>(),
      templateLoaderOf<AirforceOpenLevelTemplate>(),
      templateLoaderOf<GuideConfigTemplateSL>(),
      templateLoaderOf<GuideConfigTemplateTM>(),
      templateLoaderOf<GuideConfigTemplateZX>(),
      templateLoaderOf<HelpLv1FuncTemplate>(),
      templateLoaderOf<HelpLv2FuncTemplate>(),
      templateLoaderOf<HelpSpecialFuncTemplate>(),
      templateLoaderOf<GameFuncTemplate>(),
      templateLoaderOf<GameFuncOpenTemplate>(),
      templateLoaderOf<FirstNameTemplate>(),
      templateLoaderOf<LastNameTemplate>(),
      templateLoaderOf<VipLevelTemplate>(),
  };
  // The reference stays valid until static destruction at exit, so a caller may keep it.
  return kOrder;
}

}  // namespace zarn
