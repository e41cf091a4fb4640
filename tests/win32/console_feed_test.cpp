// What velunar-sync's bytes become on a console window, through the console
// seam with a recording console: the text as wide characters, the bar's
// erase to the line's end as the console's own call, and no escape character.
// (What a real console shows is console_screen_test.sh's.)
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/console_win32.h"

namespace velunar::platform {
namespace {

// Writes as "text:…" and erases as "erase", in order.
class RecordingScreen final : public ConsoleScreen {
 public:
  void Write(std::wstring_view text) override { calls.push_back(L"text:" + std::wstring(text)); }
  void EraseToLineEnd() override { calls.push_back(L"erase"); }
  std::vector<std::wstring> calls;
};

// What a run writes: the bar, then (the bar stepping aside) a status line and
// the bar again below it, and at the end the bar cleared.
constexpr std::string_view kRun =
    "\r[####....] % 50  1 / 2 dosya"
    "\r\x1b[K\"Z:\\ağaç\\çiçek.txt\"  dosyası kopyalandı..\n"
    "\r[########] % 100  2 / 2 dosya"
    "\r\x1b[K";

TEST(ConsoleFeed, TheEraseIsTheConsolesOwnCallAndNoSequenceIsPassedOn) {
  RecordingScreen screen;
  ConsoleFeed feed(screen);
  feed.Put(kRun);
  feed.Put("\x1b[31mkırmızı\x1b");
  feed.End();
  EXPECT_EQ(screen.calls, (std::vector<std::wstring>{
                              L"text:\r[####....] % 50  1 / 2 dosya\r",
                              L"erase",
                              L"text:\"Z:\\ağaç\\çiçek.txt\"  dosyası kopyalandı..\n\r[########] "
                              L"% 100  2 / 2 dosya\r",
                              L"erase",
                              L"text:[31mkırmızı",
                          }));
}

// The pipe hands the bytes on in pieces of any length: a letter or the
// sequence cut between two pieces arrives whole, every cut gives the same.
TEST(ConsoleFeed, PiecesCutAnywhereGiveTheSameScreen) {
  RecordingScreen whole;
  ConsoleFeed one(whole);
  one.Put(kRun);
  one.End();
  std::wstring expected;
  for (const std::wstring& call : whole.calls) expected += call + L"|";
  for (std::size_t cut = 1; cut < kRun.size(); ++cut) {
    RecordingScreen screen;
    ConsoleFeed feed(screen);
    feed.Put(kRun.substr(0, cut));
    feed.Put(kRun.substr(cut));
    feed.End();
    std::wstring got;
    std::wstring text;
    for (const std::wstring& call : screen.calls) {
      if (call == L"erase") {
        if (!text.empty()) got += L"text:" + text + L"|";
        text.clear();
        got += L"erase|";
      } else {
        text += call.substr(5);
      }
    }
    if (!text.empty()) got += L"text:" + text + L"|";
    EXPECT_EQ(got, expected) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace velunar::platform
