// Component registration with the test libraries, each test starting and
// ending with nothing registered.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lib/system/components.h"
#include "tests/system/test_components.h"

namespace velunar::system {

class ComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterComponent(good_, true); }
  void TearDown() override {
    RegisterComponent(good_, true);
    UnregisterComponentFactory("Velunar.InProgram");
  }

  const std::string good_ = testing::GoodComponent();
  const std::string failing_ = testing::FailingComponent();
  const std::string bare_ = testing::BareComponent();
};

}  // namespace velunar::system
