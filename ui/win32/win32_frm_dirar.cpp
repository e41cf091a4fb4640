#include "ui/win32/win32_frm_dirar.h"

#include <utility>

#include "platform/wide_text_win32.h"
#include "ui/rules/main_window_pbar.h"
#include "ui/rules/twips.h"
#include "ui/rules/window_look.h"
#include "ui/win32/controls/win32_fonts.h"
#include "ui/win32/controls/win32_prog_bar.h"
#include "ui/win32/system/win32_window_service.h"
#include "ui/win32/win32_color_line.h"
#include "ui/win32/win32_control_ids.h"
#include "ui/win32/win32_face_button.h"
#include "ui/win32/win32_folder_picker.h"
#include "ui/win32/win32_message_box.h"
#include "ui/win32/win32_status_list.h"
#include "velunar/version.h"

namespace velunar::ui {
namespace {

using namespace win32_ids;

COLORREF Ref(portable::Color color) {
  return static_cast<COLORREF>(color) & 0xFFFFFFu;
}

constexpr wchar_t kTitle[] = L"VELUNAR  ";

}  // namespace

Win32FrmDirar::Win32FrmDirar(HINSTANCE instance, FolderSettings& settings,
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

Win32FrmDirar::~Win32FrmDirar() {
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

int Win32FrmDirar::Pixels(int twips) const {
  return TwipsToPixels(twips, dpi_);
}

HWND Win32FrmDirar::Child(const wchar_t* window_class, const std::string& text, DWORD style, int id,
                          DWORD ex_style) {
  const std::wstring wide = platform::WideFromUtf8(text);
  return CreateWindowExW(ex_style, window_class, wide.c_str(),
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, window_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
}

void Win32FrmDirar::SetFont(HFONT font, std::initializer_list<HWND> controls) {
  if (!font) return;  // the controls keep the system's font
  fonts_.push_back(font);
  for (HWND control : controls) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

void Win32FrmDirar::Paint(HWND control, portable::Color back, portable::Color text) {
  colors_.push_back({control, Ref(back), Ref(text), CreateSolidBrush(Ref(back))});
}

// The controls are made in the order of the keyboard focus (the list first),
// then the ones that take no focus; later ones lie below earlier ones, so
// the frame lies below what it holds, and the logo and the lines above the
// title band.
void Win32FrmDirar::BuildControls() {
  constexpr DWORD kLabel = SS_RIGHT | SS_CENTERIMAGE | WS_BORDER | SS_NOPREFIX;
  constexpr DWORD kLocked = ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP;
  // Buttons are drawn in their face colour (DrawFaceButton).
  // They tell of their focus, which moves the default button's outline.
  constexpr DWORD kButton = BS_OWNERDRAW | BS_NOTIFY | WS_TABSTOP;

  lst_durum_ = std::make_unique<Win32StatusList>(window_, kLstDurum, look::kStatusListBack,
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

  pbar_ = std::make_unique<Win32ProgBar>(window_, kPBar, MainWindowPBarProperties(), dpi_);

  placed_ = {lbl_baslik_, image1_};
  for (int i = 0; i < kLineCount; ++i) {
    placed_[static_cast<std::size_t>(LineSpek(i))] = line_spek_[static_cast<std::size_t>(i)];
  }
  const std::pair<Control, HWND> rest[] = {
      {Control::kFrmKlasor, frm_klasor_}, {Control::kLabel2, label2_},
      {Control::kTxtKaynak, txt_kaynak_}, {Control::kCmdKaynak, cmd_kaynak_},
      {Control::kLabel4, label4_},        {Control::kTxtHedef, txt_hedef_},
      {Control::kCmdHedef, cmd_hedef_},   {Control::kLstDurum, lst_durum_->Window()},
      {Control::kPBar, pbar_->Window()},  {Control::kCmdBasla, cmd_basla_},
      {Control::kCmdCikis, cmd_cikis_}};
  for (const auto& [control, window] : rest) placed_[static_cast<std::size_t>(control)] = window;
}

void Win32FrmDirar::Show(int show_command) {
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
  SetFocus(lst_durum_->Window());
}

// Every control is the window's own child, also what the frame holds (a
// group box passes no commands on).
void Win32FrmDirar::PlaceControl(Control control, const ControlPlace& place) {
  const PixelRect& rect = place.in_window;
  MoveWindow(placed_[static_cast<std::size_t>(control)], rect.left, rect.top, rect.width,
             rect.height, TRUE);
}

void Win32FrmDirar::ShowNotice(const std::string& text) {
  ShowNoticeBox(window_, text);
}
bool Win32FrmDirar::AskYesNo(const std::string& text) {
  return AskYesNoBox(window_, text);
}
// The browser has no owner, so the window behind it stays usable.
std::string Win32FrmDirar::BrowseForFolder(const std::string& start_folder,
                                           const std::string& title) {
  return ui::BrowseForFolder(0, start_folder, title, true);
}

void Win32FrmDirar::SetCaption(const std::string& caption) {
  SetWindowTextW(window_, platform::WideFromUtf8(caption).c_str());
}
void Win32FrmDirar::ShowSourceFolder(const std::string& folder) {
  SetWindowTextW(txt_kaynak_, platform::WideFromUtf8(folder).c_str());
}
void Win32FrmDirar::ShowTargetFolder(const std::string& folder) {
  SetWindowTextW(txt_hedef_, platform::WideFromUtf8(folder).c_str());
}
void Win32FrmDirar::SetStartEnabled(bool enabled) {
  EnableWindow(cmd_basla_, enabled ? TRUE : FALSE);
}
void Win32FrmDirar::SetProgressVisible(bool visible) {
  ShowWindow(pbar_->Window(), visible ? SW_SHOWNA : SW_HIDE);
}
void Win32FrmDirar::SetLineColor(int line, portable::Color color) {
  ui::SetLineColor(line_spek_[static_cast<std::size_t>(line)], color);
}

void Win32FrmDirar::ToggleMaximized() {
  ShowWindow(window_, IsZoomed(window_) || IsIconic(window_) ? SW_RESTORE : SW_MAXIMIZE);
}

void Win32FrmDirar::RequestClose() {
  SendMessageW(window_, WM_CLOSE, 0, 0);
}
void Win32FrmDirar::Quit() {
  DestroyWindow(window_);
}

controls::CtlProgBar& Win32FrmDirar::ProgressBar() {
  return pbar_->Control();
}
portable::StatusTarget& Win32FrmDirar::StatusList() {
  return *lst_durum_;
}

void Win32FrmDirar::ProcessEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside the run
      return;
    }
    Dispatch(message);
  }
}

int Win32FrmDirar::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void Win32FrmDirar::Dispatch(MSG& message) {
  if (PreviewKeyMessage(message)) return;
  // Tab and the arrow keys move the focus between the controls.
  if (window_ && IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Key preview: every key that goes down in this window or one of its
// controls comes here first and then goes on to the control with the focus,
// unless the presenter ends it here.
bool Win32FrmDirar::PreviewKeyMessage(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  const WPARAM key = message.wParam;
  if (key == VK_RETURN) return presenter_.PreviewKeyDown({PreviewKey::kEnter}, FocusedButton());
  if (key == VK_ESCAPE) return presenter_.PreviewKeyDown({PreviewKey::kEscape}, FocusedButton());
  if (key >= 'A' && key <= 'Z') {
    return presenter_.PreviewKeyDown({PreviewKey::kLetter, static_cast<char32_t>(key)},
                                     FocusedButton());
  }
  return false;
}

Button Win32FrmDirar::FocusedButton() const {
  const HWND focus = GetFocus();
  for (Button button : {Button::kSource, Button::kTarget, Button::kStart, Button::kExit}) {
    if (focus == ButtonWindow(button)) return button;
  }
  return Button::kNone;
}

HWND Win32FrmDirar::ButtonWindow(Button button) const {
  switch (button) {
    case Button::kSource:
      return cmd_kaynak_;
    case Button::kTarget:
      return cmd_hedef_;
    case Button::kStart:
      return cmd_basla_;
    case Button::kExit:
      return cmd_cikis_;
    case Button::kNone:
      break;
  }
  return nullptr;
}

void Win32FrmDirar::Click(int id) {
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

LRESULT CALLBACK Win32FrmDirar::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    auto* self = static_cast<Win32FrmDirar*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32FrmDirar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->Handle(window, message, w, l);
}

LRESULT Win32FrmDirar::Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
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
        // The button that Enter would press wears the default button's outline.
        const HWND enter = ButtonWindow(DirarPresenter::EnterButton(FocusedButton()));
        DrawFaceButton(item, Ref(look::kFace), item.hwndItem == enter);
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
    case WM_CLOSE:
      presenter_.CloseRequested();
      return 0;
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
