#include "app/SdkHost.h"

#include "app/DesktopSdkHost.h"

namespace zarn {
namespace {

DesktopSdkHost g_desktopHost;
SdkHost* g_localHost = nullptr;

}  // namespace

SdkHost* localSdkHost() { return g_localHost ? g_localHost : &g_desktopHost; }

void setLocalSdkHost(SdkHost* host) { g_localHost = host; }

}  // namespace zarn
