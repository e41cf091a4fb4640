// main() for the tests of what a person does: the application runs on the
// real X server that the test fixture started (its display is read from the
// file that VELUNAR_X_SESSION names), as the program itself would.
#include <QApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ui/qt/mdl_velunar.h"

// LeakSanitizer (the sanitizer build): Qt's platform plugin asks D-Bus for a
// session bus that the test screen does not have, and libdbus keeps that
// attempt's buffer for the life of the program. Nothing of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no screen
  if (const QByteArray session = qgetenv("VELUNAR_X_SESSION"); !session.isEmpty()) {
    std::ifstream file(session.toStdString() + "/display");
    std::string display;
    if (!std::getline(file, display) || display.empty()) {
      std::fprintf(stderr, "no X server: %s/display is missing\n", session.constData());
      return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(display));
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  velunar::ui::PrepareApplication(app);
  return RUN_ALL_TESTS();
}
