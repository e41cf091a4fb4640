// The settings store as the program uses it, for a script: writes the two
// folders the way the window does when it closes, or reads one value of the
// application's key and prints it. The registry file is $VELUNAR_REGISTRY.
//   settings_driver write SOURCE TARGET
//   settings_driver read NAME
#include <cstdio>
#include <string>

#include "settings/app_reg_key.h"
#include "settings/mdl_reg.h"

int main(int argc, char** argv) {
  using namespace velunar::settings;
  AppRegKey = AppRegKeyFromVersion();
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 4) {
    AppSetting(kRegistryWrite, "", "KaynakDizin", std::string(argv[2]));
    AppSetting(kRegistryWrite, "", "HedefDizin", std::string(argv[3]));
    return 0;
  }
  if (command == "read" && argc == 3) {
    const std::string text =
        RegistryAccess(velunar::platform::HKEY_LOCAL_MACHINE, AppRegKey, argv[2],
                       velunar::platform::REG_SZ, {}, kRegistryRead, "(yok)");
    std::printf("%s\n", text.c_str());
    return 0;
  }
  std::fprintf(stderr, "usage: settings_driver write SOURCE TARGET | read NAME\n");
  return 2;
}
