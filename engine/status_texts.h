// The copy run's own lines, shown in the status list word for word.
#pragma once

#include <string>

namespace velunar::engine::texts {

inline constexpr const char* kPreparing = "Kopyalama İçin Hazırlanıyor..";
inline constexpr const char* kStarted = "Kopyalama İşlemi Başladı..";
inline constexpr const char* kCompleted = "Kopyalama İşlemi Tamamlandı..";
inline constexpr const char* kCompletedWithErrors = "Kopyalama İşlemi Hatalarla Tamamlandı!..";
inline constexpr const char* kCancelled = "Kopyalama İşlemi İptal Edildi..";
inline constexpr const char* kStoppedByError = "Kopyalama İşlemi Hata Nedeniyle Durdu!..";
inline constexpr const char* kSourceMissing = "Kaynak Klasör Mevcut Değil!..";
inline constexpr const char* kTargetDriveMissing = "Hedef Sürücü Mevcut Değil!..";

inline std::string CopiedLine(const std::string& source) {
  return "\"" + source + "\"  dosyası kopyalandı..";
}
// A dry run's line for a file that a run would copy.
inline std::string WouldCopyLine(const std::string& source) {
  return "\"" + source + "\"  dosyası kopyalanacak..";
}
inline std::string CopyFailedLine(const std::string& source) {
  return "\"" + source + "\"  dosyası kopyalanamadı!..";
}
// A sub-folder that cannot be listed; the folder's path ends with a separator.
inline std::string UnreadableFolderLine(const std::string& folder) {
  return "\"" + folder + "\"  klasörü okunamadı!..";
}

// A target folder that cannot be made; the source folder's path ends with a
// separator.
inline std::string FolderNotMadeLine(const std::string& folder) {
  return "\"" + folder + "\"  klasörü hedefte oluşturulamadı!..";
}

}  // namespace velunar::engine::texts
