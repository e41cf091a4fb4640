// The main window's own words, exactly as the user sees them. A line break
// is a carriage return and a line feed; the Qt window turns it into its own.
#pragma once

#include <string>

#include "velunar/version.h"

namespace velunar::ui::texts {

// The caption is the program's name from its version information.
inline constexpr const char* kCaption = version::kProduct;
inline constexpr const char* kChooseSource = "Lütfen, Kaynak Klasörü Seçiniz...";
inline constexpr const char* kSourceToo = "Kaynak Klasörü de Seçmelisiniz.";
inline constexpr const char* kChooseTarget = "Lütfen, Hedef Klasörü Seçiniz...";
inline constexpr const char* kTargetToo = "Hedef Klasörü de Seçmelisiniz.";
inline constexpr const char* kConfirmExit = "Programdan Çıkmak İstediğinize Emin misiniz?";
inline constexpr const char* kConfirmExitRunning =
    "Kopyalama İşlemi Henüz Tamamlanmadı.\r\nYine de Çıkmak İstiyor musunuz?...";
inline constexpr const char* kSourceBrowseTitle = "Kaynak Klasörü Seçiniz...";
inline constexpr const char* kTargetBrowseTitle = "Hedef Klasörü Seçiniz...";
// The folder browser always opens at the system drive's root.
inline constexpr const char* kBrowseStart = "C:\\";

inline std::string RunConfirmation(const std::string& source, const std::string& target) {
  return "Kaynak Dizin : \"" + source + "\"\r\nHedef Dizin   : \"" + target +
         "\"\r\n\r\nDevam Etmek İstiyor musunuz?";
}

// What a failure that stopped the run tells the user.
inline std::string RunFailure(const std::string& path, const std::string& reason) {
  return "\"" + path + "\"\r\n" + reason;
}

}  // namespace velunar::ui::texts
