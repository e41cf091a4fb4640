// What velunar-sync's bytes become on a console window, through the console
// seam with a recording console: the text as wide characters, the bar's
// erase to the line's end as a sequence where the console follows them and as
// the console's own call where it refused them.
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

TEST(ConsoleFeed, ARefusingConsoleGetsItsOwnEraseAndNoRawSequence) {
  RecordingScreen screen;
  ConsoleFeed feed(screen, false);
  feed.Put(kRun);
  feed.End();
  EXPECT_EQ(screen.calls, (std::vector<std::wstring>{
                              L"text:\r[####....] % 50  1 / 2 dosya\r",
                              L"erase",
                              L"text:\"Z:\\ağaç\\çiçek.txt\"  dosyası kopyalandı..\n\r[########] "
                              L"% 100  2 / 2 dosya\r",
                              L"erase",
                          }));
}

TEST(ConsoleFeed, AConsoleThatFollowsSequencesGetsThemAsTheyAre) {
  RecordingScreen screen;
  ConsoleFeed feed(screen, true);
  feed.Put(kRun);
  feed.End();
  std::wstring all;
  for (const std::wstring& call : screen.calls) {
    ASSERT_EQ(call.rfind(L"text:", 0), 0u) << "no erase call where sequences work";
    all += call.substr(5);
  }
  EXPECT_EQ(all,
            L"\r[####....] % 50  1 / 2 dosya\r\x1b[K\"Z:\\ağaç\\çiçek.txt\"  dosyası kopyalandı..\n"
            L"\r[########] % 100  2 / 2 dosya\r\x1b[K");
}

// The pipe hands the bytes on in pieces of any length: a letter or the
// sequence cut between two pieces arrives whole, every cut gives the same.
TEST(ConsoleFeed, PiecesCutAnywhereGiveTheSameScreen) {
  for (const bool sequences : {false, true}) {
    RecordingScreen whole;
    ConsoleFeed one(whole, sequences);
    one.Put(kRun);
    one.End();
    std::wstring expected;
    for (const std::wstring& call : whole.calls) expected += call + L"|";
    for (std::size_t cut = 1; cut < kRun.size(); ++cut) {
      RecordingScreen screen;
      ConsoleFeed feed(screen, sequences);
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
      EXPECT_EQ(got, expected) << "cut at " << cut << (sequences ? " with" : " without")
                               << " sequences";
    }
  }
}

}  // namespace
}  // namespace velunar::platform
