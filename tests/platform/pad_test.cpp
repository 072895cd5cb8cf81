// A pad on the real input path: SDL's virtual game controller, read by the platform layer into
// the shell's pad snapshot, moves the player, the camera and the car, runs the weapon wheel and
// skips a cinematic, exactly as a pad held by a player would.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../sim/sim_world.h"
#include "platform/linux/window_internal.h"
#include "platform/window.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "story/story.h"

namespace {

constexpr float dt = 0.02f;

// CTest runs each case as its own process on a display of its own: one window of a display holds
// the input focus, and cases sharing one would take it from each other.
class PadOnTheWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    window = windowCreate(u"Marvessa Quentos", {640, 360}, {320, 200});
    ASSERT_NE(window, nullptr);
    windowShow(window);
    // No window manager hands out the focus on the test display: take it as a click would.
    SDL_SetWindowInputFocus(window->sdl);
    attachPad();
    game = openWorld();
    game.shell.window = window;
    for (int i = 0; i < 200 && !windowHasFocus(window); ++i) {
      pumpEvents();
      SDL_Delay(10);
    }
    ASSERT_TRUE(windowHasFocus(window));
  }

  void TearDown() override {
    if (pad != nullptr) SDL_JoystickClose(pad);
    windowDestroy(window);
  }

  // A controller in SDL's own layout: button i is SDL_GameControllerButton i, axis i is
  // SDL_GameControllerAxis i, so SDL maps it without a mapping string of ours.
  void attachPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.axis_mask = (1u << desc.naxes) - 1;
    desc.name = "Mando virtual";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);  // triggers at rest
    setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }

  void setAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(pad, axis, value); }
  void setButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

  // The main loop's order: every pending window event through the window procedure, then the update.
  void pumpEvents() {
    WindowEvent event;
    while (windowPollEvent(window, event)) handleWindowEvent(&game, event);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      pumpEvents();
      updateFrame(game, dt);
    }
  }
  // A press and release, one frame each.
  void tap(SDL_GameControllerButton button) {
    setButton(button, true);
    frames(1);
    setButton(button, false);
    frames(1);
  }

  PlatformWindow* window = nullptr;
  SDL_Joystick* pad = nullptr;
  Game game;
};

TEST_F(PadOnTheWindow, LeftStickWalksAndItsClickRuns) {
  struct Case {
    Sint16 x, y;  // SDL's axes: y grows downwards
    bool click;
    Float3 towards;  // unit direction of the walk with the camera looking along -z; zero: stands
  } cases[] = {
      {0, SDL_JOYSTICK_AXIS_MIN, false, {0, 0, -1}},  // forward
      {0, SDL_JOYSTICK_AXIS_MAX, false, {0, 0, 1}},   // back
      {SDL_JOYSTICK_AXIS_MAX, 0, false, {1, 0, 0}},   // strafe right
      {SDL_JOYSTICK_AXIS_MIN, 0, false, {-1, 0, 0}},  // strafe left
      {0, SDL_JOYSTICK_AXIS_MIN, true, {0, 0, -1}},   // running forward
      {0, -32767 / 6, false, {0, 0, 0}},              // inside the dead zone
  };
  float walked = 0, ran = 0;
  for (const Case& c : cases) {
    game.player.playerPos = {0, 0, 0};
    game.player.walkSpeed = 0;
    setAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    setAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    setButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, c.click);
    frames(50);
    const Float3 moved = game.player.playerPos;
    const float along = dot(moved, c.towards);
    EXPECT_LT(length(moved - c.towards * along), 0.05f) << c.x << " " << c.y;
    if (c.towards.x == 0 && c.towards.z == 0) EXPECT_LT(length(moved), 1e-4f);
    else EXPECT_GT(along, 1.5f) << c.x << " " << c.y;
    if (c.towards.z < 0) (c.click ? ran : walked) = along;
  }
  EXPECT_GT(ran, walked * 1.5f);
}

TEST_F(PadOnTheWindow, RightStickTurnsAndTiltsTheCamera) {
  game.camera.cameraYaw = 0;
  game.camera.cameraPitch = 0.2f;
  setAxis(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
  frames(10);
  EXPECT_NEAR(game.camera.cameraYaw, -10 * dt * 2.4f, 1e-4f);  // right turns clockwise seen from above
  EXPECT_FLOAT_EQ(game.camera.cameraRecentreDelay, 1.9f - dt);
  setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  setAxis(SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MIN);  // pushed up: looks down
  frames(5);
  EXPECT_NEAR(game.camera.cameraYaw, -10 * dt * 2.4f, 1e-4f);
  EXPECT_NEAR(game.camera.cameraPitch, 0.2f - 5 * dt * 1.2f, 1e-4f);
  setAxis(SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MAX);
  frames(200);
  EXPECT_FLOAT_EQ(game.camera.cameraPitch, 0.82f);
}

TEST_F(PadOnTheWindow, TriggersDriveTheCarTheStickSteersAndAHoldsTheHandbrake) {
  game.player.inCar = true;
  game.playerCar.carPos = game.player.playerPos;
  game.playerCar.carHeading = 0;
  setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  frames(50);
  EXPECT_GT(game.playerCar.carSpeed, 3);  // full throttle from rest for a second
  EXPECT_FALSE(game.playerCar.carDrive.braking);
  const float straight = game.playerCar.carHeading;
  EXPECT_NEAR(straight, 0, 1e-4f);

  setAxis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  frames(25);
  EXPECT_GT(game.playerCar.carDrive.steerAngle, 0.3f);  // the front wheels to the right
  EXPECT_LT(game.playerCar.carHeading, straight - 0.1f);  // turning right lowers the heading

  setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  setButton(SDL_CONTROLLER_BUTTON_A, true);
  const float before = game.playerCar.carSpeed;
  frames(5);
  EXPECT_TRUE(game.playerCar.carDrive.braking);
  EXPECT_LT(game.playerCar.carSpeed, before - 0.3f);
  setButton(SDL_CONTROLLER_BUTTON_A, false);

  // Left trigger alone brakes, then reverses.
  setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
  frames(250);
  EXPECT_LT(game.playerCar.carSpeed, -2);
}

TEST_F(PadOnTheWindow, ShoulderOpensTheWheelDirectionPadChoosesAConfirmsBCloses) {
  ASSERT_EQ(game.combat.weaponIndex, 0);
  tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  ASSERT_TRUE(game.combat.weaponWheelOpen);
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(game.combat.wheelSelection, 1);
  EXPECT_TRUE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.combat.weaponIndex, 0);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.combat.weaponIndex, 1);  // the pistol

  tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  ASSERT_TRUE(game.combat.weaponWheelOpen);
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.combat.weaponIndex, 1);  // closed without a change
}

TEST_F(PadOnTheWindow, StartPausesACinematicAndALeavesThePauseThenSkipsIt) {
  startCinematic(game, 1);
  ASSERT_EQ(game.cinematic.cinematicId, 1);
  frames(5);
  EXPECT_GT(game.cinematic.cinematicTime, 0);
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game.ui.paused);
  tap(SDL_CONTROLLER_BUTTON_A);  // leaves the pause, does not skip
  EXPECT_FALSE(game.ui.paused);
  EXPECT_EQ(game.cinematic.cinematicId, 1);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(game.cinematic.cinematicId, 0);
}

TEST_F(PadOnTheWindow, YOpensTheCarDoorStartPausesBackOpensTheInventory) {
  game.playerCar.carPos = {0, 0, -2.5f};  // the car just ahead, its left door beside the player
  game.player.playerPos = {-1.66f, 0, -2.5f + 1.12f};
  tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::entering);  // getting in
  frames(45);
  EXPECT_TRUE(game.player.inCar);

  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game.ui.paused);
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(game.ui.paused);
  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_TRUE(game.ui.inventoryOpen);
  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_FALSE(game.ui.inventoryOpen);
}

}  // namespace
