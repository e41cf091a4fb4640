#include "ui/win32/frm_dirar.h"

#include <cstdio>
#include <cstdlib>

#include "platform/wide_text_win32.h"
#include "ui/system/win32_window_service.h"
#include "ui/win32/browse_for_folder.h"
#include "ui/win32/color_line_window.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/face_button.h"
#include "ui/win32/gdi_fonts.h"
#include "ui/win32/message_boxes.h"
#include "ui/win32/prog_bar_window.h"
#include "ui/win32/status_list_box.h"
#include "ui/window/main_window_pbar.h"
#include "ui/window/twips.h"
#include "ui/window/window_look.h"
#include "velunar/version.h"

namespace velunar::ui {
namespace {

using namespace win32_ids;

COLORREF Ref(portable::Color color) {
  return static_cast<COLORREF>(color) & 0xFFFFFFu;
}

constexpr wchar_t kTitle[] = L"VELUNAR  ";

}  // namespace

FrmDirarWindow::FrmDirarWindow(HINSTANCE instance, FolderSettings& settings,
                               const system::Win32WindowService* services)
    : instance_(instance), services_(services), presenter_(*this, settings) {
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  if (dpi_ <= 0) dpi_ = 96;

  window_brush_ = CreateSolidBrush(Ref(look::kFace));
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = Proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's icon (the version resource's twin); the caption shows it
  // at 16 x 16 pixels.
  const LPCWSTR icon = MAKEINTRESOURCEW(version::kIconResource);
  window_class.hIcon =
      static_cast<HICON>(LoadImageW(instance, icon, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                    GetSystemMetrics(SM_CYICON), LR_SHARED));
  window_class.hIconSm =
      static_cast<HICON>(LoadImageW(instance, icon, IMAGE_ICON, 16, 16, LR_SHARED));
  window_class.hbrBackground = window_brush_;
  window_class.lpszClassName = kMainWindowClass;
  RegisterClassExW(&window_class);

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT outer{0, 0, Pixels(kOpeningWidth), Pixels(kOpeningHeight)};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  window_ = CreateWindowExW(0, kMainWindowClass, L"", style, Pixels(kOpeningLeft),
                            Pixels(kOpeningTop), outer.right - outer.left, outer.bottom - outer.top,
                            nullptr, nullptr, instance, this);
  BuildControls();
  presenter_.Load();
  loaded_ = true;
  SetTimer(window_, 1, 350, nullptr);  // Timer1
}

FrmDirarWindow::~FrmDirarWindow() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  pbar_.reset();
  lst_durum_.reset();
  for (HFONT font : fonts_) DeleteObject(font);
  for (const Colors& colors : colors_) DeleteObject(colors.brush);
  if (logo_) DeleteObject(logo_);
  UnregisterClassW(kMainWindowClass, instance_);
  DeleteObject(window_brush_);
}

int FrmDirarWindow::Pixels(int twips) const {
  return TwipsToPixels(twips, dpi_);
}

HWND FrmDirarWindow::Child(const wchar_t* window_class, const std::string& text, DWORD style,
                           int id, DWORD ex_style) {
  const std::wstring wide = platform::WideFromUtf8(text);
  return CreateWindowExW(ex_style, window_class, wide.c_str(),
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, window_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
}

void FrmDirarWindow::SetFont(HFONT font, std::initializer_list<HWND> controls) {
  if (!font) return;  // the controls keep the system's font
  fonts_.push_back(font);
  for (HWND control : controls) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

void FrmDirarWindow::Paint(HWND control, portable::Color back, portable::Color text) {
  colors_.push_back({control, Ref(back), Ref(text), CreateSolidBrush(Ref(back))});
}

// The controls are made in the order of the keyboard focus (the list first),
// then the ones that take no focus; later ones lie below earlier ones, so
// the frame lies below what it holds, and the logo and the lines above the
// title band.
void FrmDirarWindow::BuildControls() {
  constexpr DWORD kLabel = SS_RIGHT | SS_CENTERIMAGE | WS_BORDER | SS_NOPREFIX;
  constexpr DWORD kLocked = ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP;
  // Buttons are drawn in their face colour (DrawFaceButton).
  // They tell of their focus, which moves the default button's outline.
  constexpr DWORD kButton = BS_OWNERDRAW | BS_NOTIFY | WS_TABSTOP;

  lst_durum_ = std::make_unique<StatusListBox>(window_, kLstDurum, look::kStatusListBack,
                                               look::kStatusListText);
  SetFont(CreateGdiFont(look::kStatusListFont, dpi_), {lst_durum_->Window()});
  lst_durum_->FitLinesToFont();

  txt_hedef_ = Child(L"EDIT", "", kLocked, kTxtHedef, WS_EX_CLIENTEDGE);
  txt_kaynak_ = Child(L"EDIT", "", kLocked, kTxtKaynak, WS_EX_CLIENTEDGE);
  SetFont(CreateGdiFont(look::kFolderTextFont, dpi_), {txt_hedef_, txt_kaynak_});

  cmd_kaynak_ = Child(L"BUTTON", "···", kButton, kCmdKaynak);
  cmd_hedef_ = Child(L"BUTTON", "···", kButton, kCmdHedef);
  SetFont(CreateGdiFont(look::kBrowseButtonFont, dpi_), {cmd_kaynak_, cmd_hedef_});

  cmd_cikis_ = Child(L"BUTTON", "Çıkış", kButton, kCmdCikis);
  cmd_basla_ = Child(L"BUTTON", "Başla!..", kButton, kCmdBasla);
  SetFont(CreateGdiFont(look::kCommandButtonFont, dpi_), {cmd_cikis_, cmd_basla_});

  label4_ = Child(L"STATIC", "Hedef Klasör ", kLabel, kLabel4);
  label2_ = Child(L"STATIC", "Kaynak Klasör ", kLabel, kLabel2);
  SetFont(CreateGdiFont(look::kFolderLabelFont, dpi_), {label4_, label2_});
  Paint(label4_, look::kTargetLabelBack, portable::kWhite);
  Paint(label2_, look::kSourceLabelBack, portable::kWhite);

  frm_klasor_ = Child(L"BUTTON", "Senkronize Edilecek Klasörleri Seçiniz", BS_GROUPBOX, kFrmKlasor);
  SetFont(CreateGdiFont(look::kFrameFont, dpi_), {frm_klasor_});
  Paint(frm_klasor_, look::kFace, portable::kBlack);

  image1_ = Child(L"STATIC", "", SS_BITMAP, kImage1);
  logo_ = static_cast<HBITMAP>(LoadImageW(instance_, L"LOGO", IMAGE_BITMAP, 0, 0, 0));
  if (logo_) SendMessageW(image1_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_));

  for (int i = 0; i < kLineCount; ++i) {
    line_spek_[static_cast<std::size_t>(i)] = CreateColorLine(window_, kLineSpek0 + i);
  }

  lbl_baslik_ = Child(L"STATIC", "VELUNAR  ", kLabel, kLblBaslik);
  SetFont(CreateFittingFont(look::kTitleFont, dpi_, kTitle, Pixels(kTitleRoom) - 1), {lbl_baslik_});
  Paint(lbl_baslik_, look::kTitleBack, portable::kWhite);

  pbar_ = std::make_unique<ProgBarWindow>(window_, kPBar, MainWindowPBarProperties(), dpi_);
}

void FrmDirarWindow::Show(int show_command) {
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
  SetFocus(lst_durum_->Window());
}

void FrmDirarWindow::Place(HWND control, const TwipRect& rect, int left_offset,
                           int top_offset) const {
  MoveWindow(control, Pixels(rect.left + left_offset), Pixels(rect.top + top_offset),
             Pixels(rect.width), Pixels(rect.height), TRUE);
}

void FrmDirarWindow::ApplyLayout(const WindowLayout& layout) {
  Place(lbl_baslik_, layout.lbl_baslik);
  Place(image1_, layout.image1);
  const int thickness = 3;  // pixels, as the design asks
  for (int i = 0; i < kLineCount; ++i) {
    const TwipLine& line = layout.line_spek[static_cast<std::size_t>(i)];
    const int x1 = Pixels(line.x1);
    const int x2 = Pixels(line.x2);
    MoveWindow(line_spek_[static_cast<std::size_t>(i)], x1, Pixels(line.y) - thickness / 2,
               x2 > x1 ? x2 - x1 : 0, thickness, TRUE);
  }
  Place(frm_klasor_, layout.frm_klasor);
  // What the frame holds is placed from the frame's corner.
  const int left = layout.frm_klasor.left;
  const int top = layout.frm_klasor.top;
  Place(label2_, layout.label2, left, top);
  Place(txt_kaynak_, layout.txt_kaynak, left, top);
  Place(cmd_kaynak_, layout.cmd_kaynak, left, top);
  Place(label4_, layout.label4, left, top);
  Place(txt_hedef_, layout.txt_hedef, left, top);
  Place(cmd_hedef_, layout.cmd_hedef, left, top);
  Place(lst_durum_->Window(), layout.lst_durum);
  Place(pbar_->Window(), layout.pbar);
  Place(cmd_basla_, layout.cmd_basla);
  Place(cmd_cikis_, layout.cmd_cikis);
}

void FrmDirarWindow::ShowNotice(const std::string& text) {
  ShowNoticeBox(window_, text);
}
bool FrmDirarWindow::AskYesNo(const std::string& text) {
  return AskYesNoBox(window_, text);
}
// The browser has no owner, so the window behind it stays usable.
std::string FrmDirarWindow::BrowseForFolder(const std::string& start_folder,
                                            const std::string& title) {
  return ui::BrowseForFolder(0, start_folder, title, true);
}

void FrmDirarWindow::SetCaption(const std::string& caption) {
  SetWindowTextW(window_, platform::WideFromUtf8(caption).c_str());
}
void FrmDirarWindow::ShowSourceFolder(const std::string& folder) {
  SetWindowTextW(txt_kaynak_, platform::WideFromUtf8(folder).c_str());
}
void FrmDirarWindow::ShowTargetFolder(const std::string& folder) {
  SetWindowTextW(txt_hedef_, platform::WideFromUtf8(folder).c_str());
}
void FrmDirarWindow::SetStartEnabled(bool enabled) {
  EnableWindow(cmd_basla_, enabled ? TRUE : FALSE);
}
void FrmDirarWindow::SetProgressVisible(bool visible) {
  ShowWindow(pbar_->Window(), visible ? SW_SHOWNA : SW_HIDE);
}
void FrmDirarWindow::SetLineColor(int line, portable::Color color) {
  ui::SetLineColor(line_spek_[static_cast<std::size_t>(line)], color);
}

void FrmDirarWindow::ToggleMaximized() {
  ShowWindow(window_, IsZoomed(window_) || IsIconic(window_) ? SW_RESTORE : SW_MAXIMIZE);
}

controls::CtlProgBar& FrmDirarWindow::ProgressBar() {
  return pbar_->Control();
}
portable::StatusTarget& FrmDirarWindow::StatusList() {
  return *lst_durum_;
}

void FrmDirarWindow::ProcessEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside the run
      return;
    }
    Dispatch(message);
  }
}

int FrmDirarWindow::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void FrmDirarWindow::Dispatch(MSG& message) {
  if (PreviewKey(message)) return;
  // Tab and the arrow keys move the focus between the controls.
  if (window_ && IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Key preview: every key that goes down in this window or one of its
// controls comes here first and then goes on to the control with the focus.
// Enter presses the focused button, or else CmdBasla (the default button)
// while it is enabled; Esc presses CmdCikis (the cancel button); both end
// here. K, H, B and M act whatever the modifier keys.
bool FrmDirarWindow::PreviewKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  const WPARAM key = message.wParam;
  if (key == VK_RETURN) {
    const HWND focus = GetFocus();
    if (focus == cmd_kaynak_ || focus == cmd_hedef_ || focus == cmd_cikis_ || focus == cmd_basla_) {
      Click(GetDlgCtrlID(focus));
    } else {
      Click(kCmdBasla);
    }
    return true;
  }
  if (key == VK_ESCAPE) {
    Click(kCmdCikis);
    return true;
  }
  if (key >= 'A' && key <= 'Z') presenter_.KeyDown(static_cast<char32_t>(key));
  return false;
}

// The button that Enter would press shows the default button's outline: the
// focused button, or else CmdBasla.
HWND FrmDirarWindow::DefaultLookButton() const {
  const HWND focus = GetFocus();
  if (focus == cmd_kaynak_ || focus == cmd_hedef_ || focus == cmd_cikis_) return focus;
  return cmd_basla_;
}

void FrmDirarWindow::Click(int id) {
  switch (id) {
    case kCmdKaynak:
      presenter_.OnSourceClicked();
      break;
    case kCmdHedef:
      presenter_.OnTargetClicked();
      break;
    case kCmdBasla:
      if (IsWindowEnabled(cmd_basla_)) presenter_.OnStartClicked();
      break;
    case kCmdCikis:
      SendMessageW(window_, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// Ends the program after a confirmed close. During a run the copy is inside
// this very message's handling, so the program ends here and now: the
// folders are saved already, and a file being copied was never given its
// name.
void FrmDirarWindow::End(bool run_under_way) {
  if (run_under_way) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  DestroyWindow(window_);
}

LRESULT CALLBACK FrmDirarWindow::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    auto* self = static_cast<FrmDirarWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FrmDirarWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->Handle(window, message, w, l);
}

LRESULT FrmDirarWindow::Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      if (loaded_ && w != SIZE_MINIMIZED) {
        presenter_.Resize(PixelsToTwips(LOWORD(l), dpi_), PixelsToTwips(HIWORD(l), dpi_));
      }
      return 0;
    case WM_TIMER:
      presenter_.TimerStep();
      return 0;
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED) Click(LOWORD(w));
      if (HIWORD(w) == BN_SETFOCUS || HIWORD(w) == BN_KILLFOCUS) {
        for (HWND button : {cmd_kaynak_, cmd_hedef_, cmd_basla_, cmd_cikis_}) {
          InvalidateRect(button, nullptr, FALSE);
        }
      }
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      for (const Colors& colors : colors_) {
        if (colors.control != reinterpret_cast<HWND>(l)) continue;
        SetTextColor(reinterpret_cast<HDC>(w), colors.text);
        SetBkColor(reinterpret_cast<HDC>(w), colors.back);
        return reinterpret_cast<LRESULT>(colors.brush);
      }
      if (reinterpret_cast<HWND>(l) == txt_kaynak_ || reinterpret_cast<HWND>(l) == txt_hedef_) {
        // Locked text boxes keep the colours of text that can be edited.
        SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_CTLCOLORLISTBOX:
      if (lst_durum_ && reinterpret_cast<HWND>(l) == lst_durum_->Window()) {
        return reinterpret_cast<LRESULT>(lst_durum_->Background());
      }
      break;
    case WM_MEASUREITEM:
      // The list's lines are fitted to its font once it has one.
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 13;
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      if (w == kLstDurum && lst_durum_) {
        lst_durum_->Draw(item);
        return TRUE;
      }
      if (item.CtlType == ODT_BUTTON) {
        DrawFaceButton(item, Ref(look::kFace), item.hwndItem == DefaultLookButton());
        return TRUE;
      }
      break;
    }
    case WM_SETCURSOR:
      // While the routines show the hourglass it stands over the window and
      // its controls (they ask here first), not the controls' own pointers.
      if (services_ && services_->ShowsHourglass()) {
        services_->ApplyMousePointer();
        return TRUE;
      }
      break;
    case WM_CLOSE: {
      const bool running = presenter_.CopyRunning();
      if (presenter_.CloseRequested()) End(running);
      return 0;
    }
    case WM_DESTROY:
      KillTimer(window, 1);
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace velunar::ui
