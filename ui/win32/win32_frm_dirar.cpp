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

// Keys of this window that a folder browser's loop took, handed back to ours.
constexpr UINT kDeferredKeys = WM_APP + 1;

#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// The one window whose keys the browsers' loops hand back.
Win32FrmDirar* browsing_window = nullptr;

bool IsAltKey(WPARAM key) {
  return key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}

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
  if (browsing_hook_) UnhookWindowsHookEx(browsing_hook_);
  if (browsing_window == this) browsing_window = nullptr;
  pbar_.reset();
  lst_durum_.reset();
  for (const FontUse& use : fonts_) DeleteObject(use.font);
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

void Win32FrmDirar::SetFont(std::function<HFONT(int dpi)> make,
                            std::initializer_list<HWND> controls) {
  FontUse use{std::move(make), controls, nullptr};
  use.font = use.make(dpi_);
  if (!use.font) return;  // the controls keep the system's font
  for (HWND control : use.controls) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(use.font), FALSE);
  }
  fonts_.push_back(std::move(use));
}

void Win32FrmDirar::ChangeDpi(int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  for (FontUse& use : fonts_) {
    HFONT font = use.make(dpi_);
    if (!font) continue;  // the controls keep the font they have
    for (HWND control : use.controls) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    DeleteObject(use.font);
    use.font = font;
  }
  lst_durum_->FitLinesToFont();
  pbar_->SetDotsPerInch(dpi_);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The same size in pixels places nothing anew by itself.
  RECT inside;
  GetClientRect(window_, &inside);
  presenter_.Resize(PixelsToTwips(inside.right, dpi_), PixelsToTwips(inside.bottom, dpi_));
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
  SetFont([](int dpi) { return CreateGdiFont(look::kStatusListFont, dpi); },
          {lst_durum_->Window()});
  lst_durum_->FitLinesToFont();

  txt_hedef_ = Child(L"EDIT", "", kLocked, kTxtHedef, WS_EX_CLIENTEDGE);
  txt_kaynak_ = Child(L"EDIT", "", kLocked, kTxtKaynak, WS_EX_CLIENTEDGE);
  SetFont([](int dpi) { return CreateGdiFont(look::kFolderTextFont, dpi); },
          {txt_hedef_, txt_kaynak_});

  cmd_kaynak_ = Child(L"BUTTON", "···", kButton, kCmdKaynak);
  cmd_hedef_ = Child(L"BUTTON", "···", kButton, kCmdHedef);
  SetFont([](int dpi) { return CreateGdiFont(look::kBrowseButtonFont, dpi); },
          {cmd_kaynak_, cmd_hedef_});

  cmd_cikis_ = Child(L"BUTTON", "Çıkış", kButton, kCmdCikis);
  cmd_basla_ = Child(L"BUTTON", "Başla!..", kButton, kCmdBasla);
  SetFont([](int dpi) { return CreateGdiFont(look::kCommandButtonFont, dpi); },
          {cmd_cikis_, cmd_basla_});

  label4_ = Child(L"STATIC", "Hedef Klasör ", kLabel, kLabel4);
  label2_ = Child(L"STATIC", "Kaynak Klasör ", kLabel, kLabel2);
  SetFont([](int dpi) { return CreateGdiFont(look::kFolderLabelFont, dpi); }, {label4_, label2_});
  Paint(label4_, look::kTargetLabelBack, portable::kWhite);
  Paint(label2_, look::kSourceLabelBack, portable::kWhite);

  frm_klasor_ = Child(L"BUTTON", "Senkronize Edilecek Klasörleri Seçiniz", BS_GROUPBOX, kFrmKlasor);
  SetFont([](int dpi) { return CreateGdiFont(look::kFrameFont, dpi); }, {frm_klasor_});
  Paint(frm_klasor_, look::kFace, portable::kBlack);
  SetWindowLongPtrW(frm_klasor_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  frame_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(frm_klasor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc)));

  image1_ = Child(L"STATIC", "", SS_BITMAP, kImage1);
  logo_ = static_cast<HBITMAP>(LoadImageW(instance_, L"LOGO", IMAGE_BITMAP, 0, 0, 0));
  if (logo_) SendMessageW(image1_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_));

  for (int i = 0; i < kLineCount; ++i) {
    line_spek_[static_cast<std::size_t>(i)] = CreateColorLine(window_, kLineSpek0 + i);
  }

  lbl_baslik_ = Child(L"STATIC", "VELUNAR  ", kLabel, kLblBaslik);
  SetFont(
      [](int dpi) {
        return CreateFittingFont(look::kTitleFont, dpi, kTitle, TwipsToPixels(kTitleRoom, dpi) - 1);
      },
      {lbl_baslik_});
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
  // Without the old picture: a control drawn for its size (the title's text at
  // its right end, the frame's line) is drawn anew, never moved as it was.
  SetWindowPos(placed_[static_cast<std::size_t>(control)], nullptr, rect.left, rect.top, rect.width,
               rect.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  InvalidateRect(placed_[static_cast<std::size_t>(control)], nullptr, TRUE);
}

LRESULT CALLBACK Win32FrmDirar::FrameProc(HWND frame, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32FrmDirar*>(GetWindowLongPtrW(frame, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return TRUE;  // WM_PAINT fills it
    case WM_PAINT:
      self->PaintFrame(frame);
      return 0;
    case WM_PRINTCLIENT:
      return 0;
    default:
      break;
  }
  return CallWindowProcW(self->frame_proc_, frame, message, w, l);
}

void Win32FrmDirar::PaintFrame(HWND frame) const {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(frame, &paint);
  RECT inside;
  GetClientRect(frame, &inside);
  SetDCBrushColor(dc, Ref(look::kFace));
  FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  auto* font = reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0));
  HGDIOBJ before =
      SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The line runs through the middle of the caption's first line.
  RECT line = inside;
  line.top += metrics.tmHeight / 2;
  DrawEdge(dc, &line, EDGE_ETCHED, BF_RECT);
  const int length = GetWindowTextLengthW(frame);
  std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(frame, caption.data(), length + 1)));
  if (!caption.empty()) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    const int left = MulDiv(8, dpi_, 96);
    const int gap = MulDiv(2, dpi_, 96);
    // The caption on the face colour, over the line, whole.
    RECT room{left - gap, 0, left + extent.cx + gap, metrics.tmHeight};
    SetBkColor(dc, Ref(look::kFace));
    SetTextColor(dc, Ref(portable::kBlack));
    ExtTextOutW(dc, left, 0, ETO_OPAQUE, &room, caption.c_str(), static_cast<UINT>(caption.size()),
                nullptr);
  }
  SelectObject(dc, before);
  EndPaint(frame, &paint);
}

void Win32FrmDirar::ShowNotice(const std::string& text) {
  ShowNoticeBox(window_, text);
}
bool Win32FrmDirar::AskYesNo(const std::string& text) {
  return AskYesNoBox(window_, text);
}
// The browser has no owner, so the window behind it stays usable; while it is
// open, its loop hands this window's keys back to ours.
std::string Win32FrmDirar::BrowseForFolder(const std::string& start_folder,
                                           const std::string& title) {
  if (browsers_open_++ == 0) {
    browsing_window = this;
    browsing_hook_ =
        SetWindowsHookExW(WH_GETMESSAGE, BrowsingKeyHook, nullptr, GetCurrentThreadId());
  }
  std::string chosen = ui::BrowseForFolder(0, start_folder, title, true);
  if (--browsers_open_ == 0 && browsing_hook_) {
    UnhookWindowsHookEx(browsing_hook_);
    browsing_hook_ = nullptr;
  }
  return chosen;
}

// A key of this window taken from another loop (the browser's) is handled
// later by ours: the message is emptied there and kept here, in order. (Not
// handled in the hook itself, where a question's own loop would run.)
LRESULT CALLBACK Win32FrmDirar::BrowsingKeyHook(int code, WPARAM w, LPARAM l) {
  Win32FrmDirar* self = browsing_window;
  if (code == HC_ACTION && w == PM_REMOVE && self && self->window_) {
    MSG& message = *reinterpret_cast<MSG*>(l);
    const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (key && (message.hwnd == self->window_ || IsChild(self->window_, message.hwnd))) {
      self->deferred_keys_.push_back(message);
      message.message = WM_NULL;
      PostMessageW(self->window_, kDeferredKeys, 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, w, l);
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
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if ((message.message == WM_KEYUP || message.message == WM_SYSKEYUP) && IsAltKey(message.wParam) &&
      alt_letter_ != 0) {
    // Alt's release first goes its way (no menu: a letter came with it),
    // then the letter acts, with no key held that a dialog could get.
    const WPARAM letter = alt_letter_;
    alt_letter_ = 0;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    presenter_.PreviewKeyDown({PreviewKey::kLetter, static_cast<char32_t>(letter)},
                              FocusedButton());
    return true;
  }
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const WPARAM key = message.wParam;
  if (message.message == WM_SYSKEYDOWN && key >= 'A' && key <= 'Z' &&
      (HIWORD(message.lParam) & KF_ALTDOWN) != 0) {
    // Seen by the system's own Alt handling, so that the release opens no
    // menu; it acts when Alt is released.
    DefWindowProcW(message.hwnd, message.message, message.wParam, message.lParam);
    alt_letter_ = key;
    return true;
  }
  if (key == VK_RETURN) return presenter_.PreviewKeyDown({PreviewKey::kEnter}, FocusedButton());
  if (key == VK_ESCAPE) return presenter_.PreviewKeyDown({PreviewKey::kEscape}, FocusedButton());
  if (key >= 'A' && key <= 'Z') {
    return presenter_.PreviewKeyDown({PreviewKey::kLetter, static_cast<char32_t>(key)},
                                     FocusedButton());
  }
  return false;
}

void Win32FrmDirar::RestoreFocus() {
  HWND focus = last_focus_;
  if (!focus || !IsWindow(focus) || !IsWindowVisible(focus) || !IsWindowEnabled(focus)) {
    focus = lst_durum_ ? lst_durum_->Window() : nullptr;
  }
  if (focus) SetFocus(focus);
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
    case kDeferredKeys:
      if (!deferred_keys_.empty()) {
        MSG key = deferred_keys_.front();
        deferred_keys_.pop_front();
        Dispatch(key);
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        alt_letter_ = 0;  // Alt went up elsewhere
        const HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) last_focus_ = focus;
        return 0;
      }
      // Back in front (also when a message box or the browser closed): the
      // control that had the focus has it again, as a dialog's control does.
      if (HIWORD(w) == 0) RestoreFocus();
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_DPICHANGED:
      ChangeDpi(LOWORD(w), *reinterpret_cast<const RECT*>(l));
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
