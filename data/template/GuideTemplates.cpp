/*
 * Gives the tutorial, help and game function tables their column lists. The three faction tables
 * inherit the same members, so one macro holds their columns and a column added to
 * GuideConfigColumns needs a single new entry. The other tables list their own columns directly.
 */
#include "data/template/GuideTemplates.h"

namespace zarn {

// Shared by the three faction tables; the members come from GuideConfigColumns.
#define ZARN_GUIDE_CONFIG_COLUMNS                                                                      \
  ZCOL(id), ZCOL(nextStepId), ZCOL(reverseStepId), ZCOL(loginPanel), ZCOL(guildType), ZCOL(paramA),    \
      ZCOL(paramB), ZCOL(paramC), ZCOL(dialogBoxPosX), ZCOL(dialogBoxPosY), ZCOL(text), ZCOL(targetA), \
      ZCOL(targetB), ZCOL(targetC), ZCOL(arrowDirection), ZCOL(arrowFixPosX), ZCOL(arrowFixPosY),      \
      ZCOL(autoPass), ZCOL(guideGirlPhoto), ZCOL(guideGirlName)

// The same twenty columns are expanded once per faction. A ColumnList is typed by its row struct,
// so the three tables cannot share one list object, only the text of the macro. The #undef that
// follows keeps the macro from reaching the later tables.
ZARN_TEMPLATE_COLUMNS(GuideConfigTemplateTM, ZARN_GUIDE_CONFIG_COLUMNS)
ZARN_TEMPLATE_COLUMNS(GuideConfigTemplateZX, ZARN_GUIDE_CONFIG_COLUMNS)
ZARN_TEMPLATE_COLUMNS(GuideConfigTemplateSL, ZARN_GUIDE_CONFIG_COLUMNS)

#undef ZARN_GUIDE_CONFIG_COLUMNS

ZARN_TEMPLATE_COLUMNS(HelpLv1FuncTemplate, ZCOL(id), ZCOL(type), ZCOL(name), ZCOL(requiredLevel),
                      ZCOL(suggestOption))

ZARN_TEMPLATE_COLUMNS(HelpLv2FuncTemplate, ZCOL(id), ZCOL(type), ZCOL(location), ZCOL(name), ZCOL(jumpGuild),
                      ZCOL(requiredLevel), ZCOL(suggestOption))

ZARN_TEMPLATE_COLUMNS(HelpSpecialFuncTemplate, ZCOL(id), ZCOL(desc), ZCOL(dialog), ZCOL(name1), ZCOL(jump1),
                      ZCOL(suggestOption1), ZCOL(name2), ZCOL(jump2), ZCOL(suggestOption2), ZCOL(name3),
                      ZCOL(jump3), ZCOL(suggestOption3))

ZARN_TEMPLATE_COLUMNS(GameFuncTemplate, ZCOL(id), ZCOL(funcId), ZCOL(funcDesc), ZCOL(opened), ZCOL(reset),
                      ZCOL(condition), ZCOL(param1), ZCOL(param2))

ZARN_TEMPLATE_COLUMNS(GameFuncOpenTemplate, ZCOL(id), ZCOL(conditionId), ZCOL(param1), ZCOL(param2),
                      ZCOL(param3), ZCOL(param4), ZCOL(guide), ZCOL(iconId), ZCOL(desc))

}  // namespace zarn
