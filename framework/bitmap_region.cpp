#include "framework/bitmap_region.h"

#include <cstring>
#include <optional>
#include <vector>

#include "framework/dib_section.h"
#include "framework/pixels/picture_ops.h"

namespace korvex {
namespace {

// Rectangles per ExtCreateRegion call: large masks are built in batches.
constexpr size_t kBatchSize = 2000;

// Collects one-pixel-high rectangles and turns each full batch into a region
// joined to the result. A batch that GDI refuses spoils the whole result:
// a shape with holes in it would be worse than none.
class RegionBuilder {
 public:
  void Add(LONG left, LONG top, LONG right) {
    m_rects.push_back({left, top, right, top + 1});
    if (m_rects.size() == kBatchSize) Flush();
  }

  CRegion Finish() {
    Flush();
    if (m_failed) return {};
    return std::move(m_result);
  }

 private:
  void Flush() {
    if (m_rects.empty()) return;
    std::vector<std::byte> buffer(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(m_rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(m_rects.size() * sizeof(RECT));
    RECT bounds = m_rects.front();
    for (const RECT& r : m_rects) {
      if (r.left < bounds.left) bounds.left = r.left;
      if (r.right > bounds.right) bounds.right = r.right;
      if (r.bottom > bounds.bottom) bounds.bottom = r.bottom;
    }
    data->rdh.rcBound = bounds;
    std::memcpy(data->Buffer, m_rects.data(), m_rects.size() * sizeof(RECT));
    m_rects.clear();

    CRegion batch(ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data));
    if (!batch)
      m_failed = true;
    else if (!m_result)
      m_result = std::move(batch);
    else if (CombineRgn(m_result, m_result, batch, RGN_OR) == ERROR)
      m_failed = true;
  }

  std::vector<RECT> m_rects;
  CRegion m_result;
  bool m_failed = false;
};

}  // namespace

CRegion BitmapToRegion(HBITMAP bitmap) {
  CDibSection copy;
  std::optional<pixels::ConstImageView> view = ReadPixels(bitmap, copy);
  if (!view) return {};
  return BitmapToRegion(*view);
}

CRegion BitmapToRegion(const pixels::ConstImageView& mask) {
  std::vector<pixels::MaskRun> runs;
  pixels::AppendMaskRuns(mask, runs);
  RegionBuilder builder;
  for (const pixels::MaskRun& run : runs) builder.Add(run.left, run.row, run.right);
  return builder.Finish();
}

bool SetWindowShape(HWND window, CRegion region) {
  if (!window || !region) return false;
  if (!SetWindowRgn(window, region, TRUE)) return false;
  region.Release();  // the window owns it now
  return true;
}

}  // namespace korvex
