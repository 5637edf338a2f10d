// Pads through SDL's own game controller layer, with SDL's virtual pads: the pad used last
// names its confirm button for the prompts, and a mapping file in a data folder teaches SDL a
// pad it does not know.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "app/gamepads.h"
#include "engine/core/log.h"
#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// SDL's controller layer, without a window, for one test.
class SdlPads : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    pads.CloseAll();
    for (int index : attached) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // A virtual pad with the buttons and sticks of a real one, from that maker.
  SDL_Joystick* Attach(Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    attached.push_back(index);
    Pump();
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }
  void Pump() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.Handle(e);
  }
  void Press(SDL_Joystick* pad, SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    Pump();
    SDL_JoystickSetVirtualButton(pad, button, 0);
    Pump();
  }

  Gamepads pads;
  std::vector<int> attached;
  LogCapture log;
};

TEST_F(SdlPads, TheLastPadUsedNamesItsConfirmButton) {
  SDL_Joystick* xbox = Attach(0x045e, 0x028e);
  SDL_Joystick* playstation = Attach(0x054c, 0x09cc);
  ASSERT_TRUE(xbox && playstation);
  ASSERT_EQ(pads.count(), 2);
  EXPECT_FALSE(pads.TakeUsed()) << "a pad plugged in is not yet played with";
  Press(playstation, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(pads.TakeUsed());
  EXPECT_EQ(pads.confirmName(), "Cross");
  EXPECT_FALSE(pads.TakeUsed());
  // The bottom button confirms on either pad.
  EXPECT_EQ(pads.TakeActions(), std::vector<Gamepads::Action>{Gamepads::Action::Confirm});
  SDL_JoystickSetVirtualAxis(xbox, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  Pump();
  EXPECT_TRUE(pads.TakeUsed()) << "a stick pushed well over counts as use";
  EXPECT_EQ(pads.confirmName(), "A");
}

TEST(GamepadNames, EachFamilyNamesItsBottomButton) {
  EXPECT_EQ(Gamepads::ConfirmNameOf(SDL_CONTROLLER_TYPE_XBOXONE), "A");
  EXPECT_EQ(Gamepads::ConfirmNameOf(SDL_CONTROLLER_TYPE_PS5), "Cross");
  EXPECT_EQ(Gamepads::ConfirmNameOf(SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO), "B");
  EXPECT_EQ(Gamepads::ConfirmNameOf(SDL_CONTROLLER_TYPE_UNKNOWN), "A");
}

TEST_F(SdlPads, AMappingFileInTheDataFolderTeachesAPad) {
  const TemporaryFolder none;
  const TemporaryFolder data;
  // A pad nobody has heard of (its GUID is made up), described as a player would.
  const char* guid = "03000000fe1c00000d00000000000000";
  std::ofstream(data.path() / "gamecontrollerdb.txt")
      << "# my pad\n"
      << guid << ",Beach Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
  EXPECT_EQ(Gamepads::AddMappingFiles({none.path(), data.path(), {}}), 1);
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Beach Pad"), std::string::npos);
  SDL_free(mapping);
}

}  // namespace
}  // namespace lido
#endif
