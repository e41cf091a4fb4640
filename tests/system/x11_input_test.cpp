// Cursor confinement and synthetic keys on a real X server: the test starts
// its own Xvfb (and is skipped where there is none).
#include "platform/x11_input.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/errors.h"

extern char** environ;

namespace velunar::platform {
namespace {

class X11InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::string fd = std::to_string(pipe_fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd,          "-screen",
                                     "0",    "800x600x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
      close(pipe_fds[0]);
      server_ = 0;
      GTEST_SKIP() << "no Xvfb";
    }
    std::string number;
    char c = 0;
    while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::error_code error;
    input_ = X11Input::Connect(":" + number, error);
    ASSERT_TRUE(input_) << error.message();
  }
  void TearDown() override {
    input_.reset();
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  pid_t server_ = 0;
  std::unique_ptr<X11Input> input_;
};

// Moving the pointer inside first: warping it (XWarpPointer) places it
// directly and is not held by barriers, so the cases start from anywhere.
TEST_F(X11InputTest, ConfiningBringsTheCursorInside) {
  struct Case {
    std::int32_t from_x, from_y;
    std::int32_t left, top, right, bottom;
    std::int32_t x, y;
  };
  const Case cases[] = {
      {20, 20, 100, 100, 300, 200, 100, 100},    // above and left
      {700, 500, 100, 100, 300, 200, 299, 199},  // below and right: the last pixel inside
      {150, 150, 100, 100, 300, 200, 150, 150},  // already inside: not moved
      {700, 20, 0, 0, 800, 600, 700, 20},        // the whole screen: nothing to do
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(input_->WarpPointer(c.from_x, c.from_y));
    EXPECT_TRUE(input_->ConfineCursor(c.left, c.top, c.right, c.bottom));
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(input_->PointerPosition(x, y));
    EXPECT_EQ(x, c.x) << c.from_x;
    EXPECT_EQ(y, c.y) << c.from_y;
    input_->ReleaseConfinement();
  }
  EXPECT_FALSE(input_->ConfineCursor(10, 10, 10, 50));  // an empty rectangle
}

// Relative motion (as a mouse moves it, through XTest) is held at the
// barriers: the cursor stops at the last pixel inside each edge, and gets
// out again once the confinement is lifted, also by a full-screen rectangle.
TEST_F(X11InputTest, TheCursorCannotBePushedOutOfTheRectangle) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  const auto push = [&](std::int32_t dx, std::int32_t dy) {
    for (int step = 0; step < 10; ++step) {
      ASSERT_TRUE(input_->MovePointerBy(dx, dy));
      ASSERT_TRUE(input_->PointerPosition(x, y));
      EXPECT_TRUE(x >= 100 && x < 300 && y >= 100 && y < 200) << x << "," << y;
    }
  };
  ASSERT_TRUE(input_->WarpPointer(150, 150));
  ASSERT_TRUE(input_->ConfineCursor(100, 100, 300, 200));
  push(60, 30);
  EXPECT_EQ(x, 299);
  EXPECT_EQ(y, 199);
  push(-80, -40);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);

  input_->ReleaseConfinement();
  ASSERT_TRUE(input_->MovePointerBy(-60, -30));
  ASSERT_TRUE(input_->PointerPosition(x, y));
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 70);

  ASSERT_TRUE(input_->WarpPointer(150, 150));
  ASSERT_TRUE(input_->ConfineCursor(100, 100, 300, 200));
  ASSERT_TRUE(input_->ConfineCursor(0, 0, 800, 600));
  ASSERT_TRUE(input_->MovePointerBy(300, 200));
  ASSERT_TRUE(input_->PointerPosition(x, y));
  EXPECT_EQ(x, 450);
  EXPECT_EQ(y, 350);
}

TEST_F(X11InputTest, KeysGoDownAndUpInOrder) {
  constexpr std::uint32_t kControl = 0xFFE3;  // XK_Control_L
  constexpr std::uint32_t kA = 0x61;          // XK_a
  const KeyStroke down[] = {{kControl, true}, {kA, true}};
  EXPECT_EQ(input_->SendKeys(down), 2u);
  EXPECT_TRUE(input_->IsKeyDown(kControl));
  EXPECT_TRUE(input_->IsKeyDown(kA));
  const KeyStroke up[] = {{kControl, false}, {kA, false}, {kControl, false}};
  EXPECT_EQ(input_->SendKeys(up), 3u);
  EXPECT_FALSE(input_->IsKeyDown(kControl));
  EXPECT_FALSE(input_->IsKeyDown(kA));
  const KeyStroke unknown[] = {{0, true}};
  EXPECT_EQ(input_->SendKeys(unknown), 0u);
}

TEST(X11ConnectTest, NoServerAtTheDisplayIsNoDisplay) {
  std::error_code error;
  EXPECT_EQ(X11Input::Connect(":64999", error), nullptr);
  EXPECT_EQ(error, Error::kNoDisplay);
  EXPECT_EQ(error.message(), "no X display");
}

}  // namespace
}  // namespace velunar::platform
