#include "EngineFixture.h"

namespace enginetest {

int Probe::alive = 0;

}  // namespace enginetest
