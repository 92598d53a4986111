/*
 * Builds the progress window from picture files in the program folder. The mask shapes the window,
 * the background sets its size and lies under the bar, and the filled picture goes to the bar for
 * its filled part. The bar text comes from the strings file.
 */
#include "service/win/progress_dlg.h"

#include "framework/bitmap_region.h"
#include "framework/device_contexts.h"
#include "framework/picture_loader.h"
#include "service/win/progress_dialog_id.h"
#include "xml/xml_document.h"
#include "xml/wide_text.h"

namespace {

// Below the product folder; Windows looks names up without regard to case.
constexpr const wchar_t* kMaskPicture = L"skins\\updatebar_Mask.bmp";
constexpr const wchar_t* kBackgroundPicture = L"skins\\updatebar_n.jpg";
constexpr const wchar_t* kFilledPicture = L"skins\\updatebar_o.jpg";
constexpr const wchar_t* kStringsFile = L"Strings.xml";

// The bar's range while the window is being made, and during downloads.
constexpr int32_t kCreationMaximum = 10;
constexpr int32_t kDownloadMaximum = 100;

std::wstring BarText(const std::filesystem::path& stringsFile) {
  CXmlDocument strings;
  if (!strings.LoadFile(stringsFile)) return {};
  // Yields an empty string when the file cannot be loaded.
  return korvex::Wide(GetXmlValue(strings, u"LOADING", u"BEACONET"));
}

}  // namespace

CProgressDlg::CProgressDlg(std::filesystem::path programFolder)
    : CDialog(IDD_PROGRESS), programFolder_(std::move(programFolder)) {}

BOOL CProgressDlg::OnInitDialog() {
  korvex::LoadPictureFile((programFolder_ / kMaskPicture).c_str(), mask_);
  // Only the background's size is kept, and it sizes the window, the bar and the drag limits.
  size_ = korvex::LoadPictureFile((programFolder_ / kBackgroundPicture).c_str(), background_);
  korvex::CBitmap filled;
  // The filled picture is moved into the bar, while the mask and background stay owned here.
  korvex::LoadPictureFile((programFolder_ / kFilledPicture).c_str(), filled);
  text_ = BarText(programFolder_ / kStringsFile);

  const RECT whole{0, 0, size_.cx, size_.cy};
  bar_.CreateBar(Handle(), whole);
  bar_.SetRange(0, kCreationMaximum);
  bar_.AllowDragging(true);
  bar_.SetDragLimits(0, size_.cx);
  bar_.SetPictures(background_, std::move(filled));
  bar_.SetText(text_);

  MoveWindow(Handle(), 0, 0, size_.cx, size_.cy, FALSE);
  // The window takes the outline of the region made from the mask bitmap.
  korvex::SetWindowShape(Handle(), korvex::BitmapToRegion(mask_));
  SetText(L"QUENNA_PROCESSBAR");
  // Once setup is done, the range is reset to the download maximum; SetRange clamps the current
  // position to the new range.
  bar_.SetRange(0, kDownloadMaximum);
  return FALSE;  // the window takes no focus: it only shows progress
}

void CProgressDlg::PaintBackground(HDC target) {
  // Without a background picture nothing is drawn.
  if (!background_) return;
  korvex::CMemoryDC source(target);
  korvex::CSelectObject select(source, background_);
  BitBlt(target, 0, 0, size_.cx, size_.cy, source, 0, 0, SRCCOPY);
}

LRESULT CProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Paint messages are handled here, and every other message goes to the dialog.
  if (const auto painted = korvex::PaintWholeClient(Handle(), message, [this](HDC dc) { PaintBackground(dc); }))
    return *painted;
  switch (message) {
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}
