/*
 * Checks that Instance() yields a live object from its construction to its destruction and null at
 * other times, and that the newer of two live objects is the one reached.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <memory>

namespace zarn {
namespace {

class Other {
public:
  virtual ~Other() = default;
  int padding = 7;
};

// Singleton is not the first base, so Instance() must adjust the pointer.
class Manager : public Other, public Singleton<Manager> {
public:
  int value = 42;
};

TEST(SingletonTest, InstanceFollowsTheObjectsLife) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  {
    Manager m;
    EXPECT_EQ(Manager::Instance(), &m);
    EXPECT_EQ(Manager::Instance()->value, 42);
  }
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonTest, DestroyingAnOlderObjectKeepsTheNewerReachable) {
  auto first = std::make_unique<Manager>();
  auto second = std::make_unique<Manager>();
  EXPECT_EQ(Manager::Instance(), second.get());
  // The pointer already names the second object, so the older one's destructor must leave it
  // alone.
  first.reset();
  EXPECT_EQ(Manager::Instance(), second.get());
  second.reset();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
