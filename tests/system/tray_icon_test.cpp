/*
 * Tests the tray-icon routines against a RecordingTray that keeps each command and NotifyIconData
 * it is sent. Add, modify and delete all read and update one shared record, TrayIconRecord(), so
 * each sent structure is built from that record plus the arguments. The fixture clears the record
 * before and after every test so no window, icon or tip carries over between tests. The cases
 * cover the fixed fields, what Modify keeps when given zero or empty values, and how long tips are
 * cut to fit the 64-character field.
 */
#include "lib/system/tray_icon.h"

#include <gtest/gtest.h>

#include "tests/support/recording_services.h"

namespace velunar::system {
namespace {

class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override { TrayIconRecord() = NotifyIconData{}; }
  void TearDown() override { TrayIconRecord() = NotifyIconData{}; }

  const testing::RecordingTray::Sent& Last() const { return tray_.sent.back(); }

  testing::RecordingTray tray_;
  // The first argument is null and the second is the recording tray, so every tray command of the
  // routines lands in tray_.sent.
  ScopedServices services_{nullptr, &tray_};
};

TEST_F(TrayIconTest, AddSendsTheFixedFieldsWithWindowIconAndTip) {
  TrayIconAdd(0x120, 77, "Velunar çalışıyor");
  ASSERT_EQ(tray_.sent.size(), 1u);
  EXPECT_EQ(Last().command, kNimAdd);
  const NotifyIconData& d = Last().data;
  EXPECT_EQ(d.cbSize, 88u);
  EXPECT_EQ(d.hWnd, 0x120);
  EXPECT_EQ(d.uID, 1u);
  EXPECT_EQ(d.uFlags, 7u);
  EXPECT_EQ(d.uCallbackMessage, 513u);
  EXPECT_EQ(d.hIcon, 77);
  EXPECT_EQ(ShownTip(d), "Velunar çalışıyor");
  // The tip, one NUL, then blanks to the field's end.
  EXPECT_EQ(d.szTip[17], U'\0');
  EXPECT_EQ(d.szTip[18], U' ');
  EXPECT_EQ(d.szTip[63], U' ');
}

TEST_F(TrayIconTest, ModifyKeepsWhatItIsNotGiven) {
  TrayIconAdd(0x120, 77, "ilk");
  TrayIconModify(0, "", 0);
  EXPECT_EQ(Last().command, kNimModify);
  EXPECT_EQ(Last().data.hWnd, 0x120);
  EXPECT_EQ(Last().data.hIcon, 77);
  EXPECT_EQ(ShownTip(Last().data), "ilk");

  // "ikinci" has 6 characters, so its NUL sits at position 6 and blanks start at 7, covering the
  // three letters of "ilk" and everything else sent before it.
  TrayIconModify(0x124, "ikinci", 78);  // tip before icon
  EXPECT_EQ(Last().data.hWnd, 0x124);
  EXPECT_EQ(Last().data.hIcon, 78);
  EXPECT_EQ(ShownTip(Last().data), "ikinci");
  // A shorter tip leaves no trace of the longer one before it.
  EXPECT_EQ(Last().data.szTip[6], U'\0');
  EXPECT_EQ(Last().data.szTip[7], U' ');
}

TEST_F(TrayIconTest, DeleteSendsTheWindowAndLeavesTipAndIconAlone) {
  TrayIconAdd(0x120, 77, "uç");
  TrayIconDelete(0);
  EXPECT_EQ(Last().command, kNimDelete);
  EXPECT_EQ(Last().data.hWnd, 0x120);
  EXPECT_EQ(Last().data.uID, 1u);
  EXPECT_EQ(Last().data.uFlags, 7u);
  EXPECT_EQ(Last().data.hIcon, 77);
  EXPECT_EQ(ShownTip(Last().data), "uç");
  EXPECT_EQ(TrayIconRecord().hIcon, 77);
}

TEST_F(TrayIconTest, BeforeAnyAddTheRecordHasWindowZeroUnlessGiven) {
  TrayIconModify(0, "yok", 0);
  EXPECT_EQ(Last().data.hWnd, 0);
  EXPECT_EQ(Last().data.hIcon, 0);
  TrayIconDelete(0x200);
  EXPECT_EQ(Last().data.hWnd, 0x200);
}

// A tip of up to 63 characters is shown whole; a longer one fills all 64 field positions with no
// terminator, and ShownTip gives back only the first 63.
TEST_F(TrayIconTest, LongTipsKeepSixtyFourCharactersAndShowSixtyThree) {
  struct Case {
    std::string tip;
    std::string shown;
  };
  const std::string ş63 = [] {
    std::string s;
    for (int i = 0; i < 63; ++i) s += "ş";
    return s;
  }();
  // The tip made of 63 "ş" is 126 UTF-8 bytes but 63 characters, so it must be shown whole rather
  // than cut at 63 bytes.
  const std::vector<Case> cases = {
      {std::string(63, 'a'), std::string(63, 'a')},
      {std::string(64, 'b'), std::string(63, 'b')},
      {std::string(70, 'c'), std::string(63, 'c')},
      {ş63, ş63},  // characters, not bytes, are counted
  };
  for (const Case& c : cases) {
    TrayIconAdd(1, 1, c.tip);
    EXPECT_EQ(ShownTip(Last().data), c.shown) << c.tip;
  }
  TrayIconAdd(1, 1, std::string(70, 'c'));
  EXPECT_EQ(Last().data.szTip[63], U'c');  // no terminator in the field
}

}  // namespace
}  // namespace velunar::system
