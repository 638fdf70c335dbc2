/*
 * Holds the newest delegate in one unowned pointer; a destructor clears it only if it still names
 * that delegate.
 */
#include "platform/Application.h"

namespace plat {
namespace {

Application* g_instance = nullptr;

}  // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

}  // namespace plat
