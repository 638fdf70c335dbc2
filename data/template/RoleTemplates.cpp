/*
 * Gives the role-creation tables their column lists; the two name tables have equal columns but
 * stay separate row types.
 */
#include "data/template/RoleTemplates.h"

namespace zarn {

ZARN_TEMPLATE_COLUMNS(AllianceTemplate, ZCOL(id), ZCOL(allianceDesc), ZCOL(militaryDesc))

ZARN_TEMPLATE_COLUMNS(CreateTemplate, ZCOL(id), ZCOL(country), ZCOL(allianceId), ZCOL(flag))

ZARN_TEMPLATE_COLUMNS(FirstNameTemplate, ZCOL(id), ZCOL(name))

ZARN_TEMPLATE_COLUMNS(LastNameTemplate, ZCOL(id), ZCOL(name))

}  // namespace zarn
