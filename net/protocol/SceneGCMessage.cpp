/*
 * Connects the reply ids in ZARN_SCENE_GC_MESSAGES to SceneHandler, using SceneWire's layouts.
 */
#include "net/protocol/SceneGCMessage.h"

#include "net/protocol/SceneHandler.h"
#include "net/protocol/SceneWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(SceneGCMessage, SceneHandler, ZARN_SCENE_GC_MESSAGES)

}  // namespace zarn
