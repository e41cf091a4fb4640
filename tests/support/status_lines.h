// The status lines as the user reads them, written out here rather than
// taken from the program's own texts, so that a changed text fails a test.
#pragma once

#include <string>

namespace velunar::testing::lines {

inline constexpr const char* kPreparing = "Kopyalama İçin Hazırlanıyor..";
inline constexpr const char* kStarted = "Kopyalama İşlemi Başladı..";
inline constexpr const char* kCompleted = "Kopyalama İşlemi Tamamlandı..";
inline constexpr const char* kCompletedWithErrors = "Kopyalama İşlemi Hatalarla Tamamlandı!..";
inline constexpr const char* kCancelled = "Kopyalama İşlemi İptal Edildi..";
inline constexpr const char* kStoppedByError = "Kopyalama İşlemi Hata Nedeniyle Durdu!..";
inline constexpr const char* kSourceMissing = "Kaynak Klasör Mevcut Değil!..";
inline constexpr const char* kTargetDriveMissing = "Hedef Sürücü Mevcut Değil!..";

inline std::string Copied(const std::string& source) {
  return "\"" + source + "\"  dosyası kopyalandı..";
}
// A dry run's line for a file that a run would copy.
inline std::string WouldCopy(const std::string& source) {
  return "\"" + source + "\"  dosyası kopyalanacak..";
}
inline std::string Failed(const std::string& source) {
  return "\"" + source + "\"  dosyası kopyalanamadı!..";
}
inline std::string Unreadable(const std::string& folder) {
  return "\"" + folder + "\"  klasörü okunamadı!..";
}
inline std::string NotMade(const std::string& folder) {
  return "\"" + folder + "\"  klasörü hedefte oluşturulamadı!..";
}

}  // namespace velunar::testing::lines
