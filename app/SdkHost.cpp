/*
 * Keeps one unowned, replaceable host pointer and falls back to a static desktop host whenever
 * that pointer is null.
 */
#include "app/SdkHost.h"

#include "app/DesktopSdkHost.h"

namespace zarn {
namespace {

DesktopSdkHost g_desktopHost;
SdkHost* g_localHost = nullptr;

}  // namespace

SdkHost* localSdkHost() { return g_localHost ? g_localHost : &g_desktopHost; }

void setLocalSdkHost(SdkHost* host) { g_localHost = host; }

const char* maskedForLog(const std::string& text) { return text.empty() ? "" : "<hidden>"; }

}  // namespace zarn
