/*
 * Defines the senders for the ids in ZARN_SCENE_CG_MESSAGES, using SceneWire's record layouts.
 */
#include "net/protocol/SceneCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/SceneWire.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(SceneCGMessage, SceneRequests, ZARN_SCENE_CG_MESSAGES)

}  // namespace zarn
