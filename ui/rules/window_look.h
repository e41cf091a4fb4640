// How the main window's controls look: each one's font and colours. The Qt
// window and the Win32 window both take them from here, as they take the
// controls' places from the layout.
#pragma once

#include "controls/std_font.h"
#include "portable/color.h"

namespace velunar::ui::look {

// The buttons' face and the window's background.
inline constexpr portable::Color kFace = portable::Rgb(224, 224, 224);

// LblBaslik, the title band: white on dark blue.
inline const controls::StdFont kTitleFont{
    .name = "Impact", .size = 36, .bold = true, .italic = true, .charset = 162};
inline constexpr portable::Color kTitleBack = portable::Rgb(0, 0, 64);

// FrmKlasor, the frame around the folders.
inline const controls::StdFont kFrameFont{
    .name = "Tahoma", .size = 8.25, .bold = true, .charset = 162};

// Label2 and Label4: white on green for the source, on blue for the target.
inline const controls::StdFont kFolderLabelFont{
    .name = "Arial", .size = 8.25, .bold = true, .charset = 162};
inline constexpr portable::Color kSourceLabelBack = portable::Rgb(0, 128, 0);
inline constexpr portable::Color kTargetLabelBack = portable::Rgb(0, 0, 128);

// TxtKaynak and TxtHedef, the folders' locked text boxes.
inline const controls::StdFont kFolderTextFont{.name = "Courier New", .size = 8.25, .charset = 162};

// CmdKaynak and CmdHedef, the "···" buttons.
inline const controls::StdFont kBrowseButtonFont{
    .name = "MS Sans Serif", .size = 8.25, .bold = true, .charset = 162};

// CmdBasla and CmdCikis.
inline const controls::StdFont kCommandButtonFont{
    .name = "Verdana", .size = 9.75, .bold = true, .charset = 162};

// LstDurum, the status list: yellow on dark blue.
inline const controls::StdFont kStatusListFont{.name = "Lucida Sans Unicode", .size = 8.25};
inline constexpr portable::Color kStatusListBack = portable::Rgb(0, 0, 64);
inline constexpr portable::Color kStatusListText = portable::Rgb(255, 255, 0);

}  // namespace velunar::ui::look
