// The graphics kernel: opening and closing graphics, drawing, pictures and text on a framebuffer
// of palette indexes, as one module state like the kernel it stands in for.
#include "platform/graph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/font8x8.h"
#include "platform/host.h"
#include "platform/video.h"
#include "platform/video_text.h"

// Our driver image. The kernel needs no code from it, only that exactly this image is registered.
const unsigned char EgaVgaDriver[] = "EGAVGA driver of the emulated PC";

namespace {

constexpr int ScreenWidth = 640;
constexpr int UserFill = 12;

// Our own 8 x 8 fill patterns by pattern number, bit 7 the leftmost pixel; set bits take the
// fill colour, clear bits the background colour 0.
constexpr std::uint8_t FillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // lines
    {0x80, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40},  // light slashes
    {0xC0, 0x81, 0x03, 0x06, 0x0C, 0x18, 0x30, 0x60},  // slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslashes
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // hatch
    {0x80, 0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41},  // cross hatch
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},  // interleave
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // wide dots
    {0x88, 0x00, 0x88, 0x00, 0x88, 0x00, 0x88, 0x00},  // close dots
};

// Our own bit patterns of the predefined line styles, bit 15 first.
constexpr unsigned LineStylePatterns[] = {0xFFFF, 0xAAAA, 0xFF18, 0xFF00};

// A point relative to a centre.
struct Offset {
  int dx, dy;
};

struct Kernel {
  bool registered = false;
  bool open = false;       // InitGraph succeeded and CloseGraph has not yet run
  bool displayOn = false;  // the host shows graphics (until RestoreCrtMode)
  int width = ScreenWidth, height = 480;
  std::vector<std::uint8_t> frame;
  // The drawable area: the whole frame while it exists, nothing otherwise.
  int clipWidth = 0, clipHeight = 0;
  int result = grOk;
  std::string openFailure;  // why the host could not open its display (UTF-8)

  int color = 15;
  int bkColor = 0;
  FillSettingsType fill;
  int lineStyle = SolidLn;
  unsigned linePattern = 0xFFFF;
  int thickness = NormWidth;
  int writeMode = CopyPut;
  int x = 0, y = 0;  // the current position
  TextSettingsType text;

  // Marks pixels already touched by the running operation: flood fill's visited set, and
  // XOR outlines that must change every pixel only once.
  std::vector<std::uint32_t> marks;
  std::uint32_t mark = 0;
  // The quarter outline of the ellipse being drawn, kept to spare an allocation per call.
  std::vector<Offset> outline;

  KernelCounters counters;
};

Kernel K;
std::uint64_t Changes = 0;

void SetDefaults() {
  K.color = 15;
  K.bkColor = 0;
  K.fill = FillSettingsType{SolidFill, 15};
  K.lineStyle = SolidLn;
  K.linePattern = 0xFFFF;
  K.thickness = NormWidth;
  K.writeMode = CopyPut;
  K.x = K.y = 0;
  K.text = TextSettingsType{};
}

bool Inside(int x, int y) {
  return x >= 0 && y >= 0 && x < K.clipWidth && y < K.clipHeight;
}

std::size_t Index(int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(K.width) +
         static_cast<std::size_t>(x);
}

void NewMarks() {
  K.marks.resize(K.frame.size());
  if (++K.mark == 0) {
    std::fill(K.marks.begin(), K.marks.end(), 0u);
    K.mark = 1;
  }
}

void PlotCopy(int x, int y) {
  if (Inside(x, y)) K.frame[Index(x, y)] = static_cast<std::uint8_t>(K.color);
}

// A pixel of a line or rectangle: in XOR mode each pixel of one operation changes only once,
// so that drawing the same figure again restores the screen.
void PlotWriteMode(int x, int y) {
  if (!Inside(x, y)) return;
  const std::size_t at = Index(x, y);
  if (K.writeMode == XORPut) {
    if (K.marks[at] == K.mark) return;
    K.marks[at] = K.mark;
    K.frame[at] ^= static_cast<std::uint8_t>(K.color);
  } else {
    K.frame[at] = static_cast<std::uint8_t>(K.color);
  }
}

std::uint8_t FillColorAt(int x, int y) {
  const int pattern = K.fill.pattern == UserFill ? SolidFill : K.fill.pattern;
  const std::uint8_t row = FillPatterns[pattern][y & 7];
  return ((row >> (7 - (x & 7))) & 1) ? static_cast<std::uint8_t>(K.fill.color) : 0;
}

// Bresenham from end to end, both included; a thick line adds a pixel on each side across its
// minor axis. The caller starts the marks.
void DrawLine(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool xMajor = dx >= dy, thick = K.thickness == ThickWidth;
  int err = dx - dy, x = x1, y = y1;
  for (unsigned step = 0;; ++step) {
    if ((K.linePattern >> (15 - step % 16)) & 1) {
      PlotWriteMode(x, y);
      if (thick && xMajor) {
        PlotWriteMode(x, y - 1);
        PlotWriteMode(x, y + 1);
      } else if (thick) {
        PlotWriteMode(x - 1, y);
        PlotWriteMode(x + 1, y);
      }
    }
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

// One quarter of the outline of an ellipse (dx, dy >= 0). Taking the nearest pixel for every
// row and for every column gives an 8-connected curve for any radii, so an outline never lets a
// 4-connected flood fill through.
void QuarterOutline(int rx, int ry, std::vector<Offset>& points) {
  points.clear();
  auto along = [](int radius, int other, int at) {
    const double t = 1.0 - static_cast<double>(at) * at / (static_cast<double>(other) * other);
    return static_cast<int>(std::lround(radius * std::sqrt(std::max(t, 0.0))));
  };
  if (rx == 0 || ry == 0) {
    for (int dx = 0; dx <= rx; ++dx) points.push_back({dx, 0});
    for (int dy = 0; dy <= ry; ++dy) points.push_back({0, dy});
    return;
  }
  for (int dy = 0; dy <= ry; ++dy) points.push_back({along(rx, ry, dy), dy});
  for (int dx = 0; dx <= rx; ++dx) points.push_back({dx, along(ry, rx, dx)});
}

// Degrees counter-clockwise from 3 o'clock of the screen offset (dx, dy), 0 <= angle < 360.
double AngleOf(int dx, int dy) {
  if (dx == 0 && dy == 0) return 0;
  double angle =
      std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  return angle < 0 ? angle + 360.0 : angle;
}

// Outline of an ellipse or an arc of it, in copy mode with the line thickness as a square pen.
void DrawEllipse(int x, int y, int startAngle, int endAngle, int rx, int ry) {
  rx = std::max(rx, 0);
  ry = std::max(ry, 0);
  const bool full = endAngle - startAngle >= 360 || startAngle - endAngle >= 360 ||
                    (((startAngle - endAngle) % 360 == 0) && startAngle != endAngle);
  const int start = ((startAngle % 360) + 360) % 360, end = ((endAngle % 360) + 360) % 360;
  const int pen = K.thickness == ThickWidth ? 1 : 0;
  QuarterOutline(rx, ry, K.outline);
  for (const Offset& q : K.outline) {
    for (const Offset m : {Offset{1, 1}, Offset{-1, 1}, Offset{1, -1}, Offset{-1, -1}}) {
      const int dx = q.dx * m.dx, dy = q.dy * m.dy;
      if (!full) {
        const double a = AngleOf(dx, dy);
        const bool in = start <= end ? a >= start && a <= end : a >= start || a <= end;
        if (!in) continue;
      }
      for (int py = -pen; py <= pen; ++py)
        for (int px = -pen; px <= pen; ++px) PlotCopy(x + dx + px, y + dy + py);
    }
  }
  ++Changes;
}

// The vertical radius that looks as round as the horizontal one on a 4:3 monitor.
int AspectRadius(int r) {
  const int num = r * K.height * 4, den = ScreenWidth * 3;
  return (2 * num + den) / (2 * den);
}

void Fail(int code) {
  K.result = code;
}

// The glyphs of text with their top-left corner at (left, top), scaled and turned as set.
void DrawGlyphs(int left, int top, std::string_view cp437) {
  const int n = K.text.charSize, size = 8 * n;
  const bool vertical = K.text.direction == VertDir;
  const int length = static_cast<int>(cp437.size());
  const auto color = static_cast<std::uint8_t>(K.color);
  for (int k = 0; k < length; ++k) {
    const GlyphRows& glyph = Glyph(static_cast<std::uint8_t>(cp437[static_cast<std::size_t>(k)]));
    // Vertical text reads upwards, its first character at the bottom.
    const int cellX = vertical ? left : left + k * size;
    const int cellY = vertical ? top + (length - 1 - k) * size : top;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!GlyphPixel(glyph, column, row)) continue;
        const int px = vertical ? cellX + row * n : cellX + column * n;
        const int py = vertical ? cellY + (7 - column) * n : cellY + row * n;
        for (int sy = 0; sy < n; ++sy)
          for (int sx = 0; sx < n; ++sx)
            if (Inside(px + sx, py + sy)) K.frame[Index(px + sx, py + sy)] = color;
      }
    }
  }
}

}  // namespace

// --- Opening and closing ----------------------------------------------------------------------

int RegisterBGIdriver(const void* driver) {
  if (driver != EgaVgaDriver) {
    Fail(grInvalidDriver);
    return grInvalidDriver;
  }
  K.registered = true;
  return VGA;
}

void DetectGraph(int& driver, int& mode) {
  if (CurrentMachine().adapter == Adapter::Ega) {
    driver = EGA;
    mode = EGAHi;
  } else {
    driver = VGA;
    mode = VGAHi;
  }
}

void InitGraph(int& driver, int& mode, std::string_view /*path*/) {
  ++K.counters.initGraphCalls;
  K.openFailure.clear();
  // As the kernel did, a failure comes back in the driver number too.
  auto fail = [&driver](int code) {
    Fail(code);
    driver = code;
  };
  if (const int error = CurrentMachine().graphicsError; error != 0) return fail(error);
  if (driver == Detect) DetectGraph(driver, mode);
  if (driver != VGA && driver != EGA) return fail(grInvalidDriver);
  // Without the linked-in image the kernel would look for a driver file; we read no files.
  if (!K.registered) return fail(grFileNotFound);
  int height = 0;
  if (driver == VGA) height = mode == 0 ? 200 : mode == 1 ? 350 : mode == VGAHi ? 480 : 0;
  if (driver == EGA) height = mode == 0 ? 200 : mode == EGAHi ? 350 : 0;
  if (height == 0) return fail(grInvalidMode);
  if (driver == VGA && CurrentMachine().adapter == Adapter::Ega) return fail(grNotDetected);

  if (K.displayOn) CurrentHost().CloseDisplay();
  K.displayOn = false;
  std::string reason;
  if (!CurrentHost().OpenDisplay(ScreenWidth, height, reason)) {
    K.openFailure = reason.empty() ? "the host has no display" : reason;
    return fail(grNotDetected);
  }
  K.open = K.displayOn = true;
  K.width = ScreenWidth;
  K.height = height;
  K.frame.assign(static_cast<std::size_t>(K.width) * static_cast<std::size_t>(K.height), 0);
  K.clipWidth = K.width;
  K.clipHeight = K.height;
  K.marks.assign(K.frame.size(), 0u);
  K.mark = 0;
  SetDefaults();
  ClearDrawnTexts();
  K.result = grOk;
  ++Changes;
}

int GraphResult() {
  const int result = K.result;
  K.result = grOk;
  return result;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "Graphics ready";
    case grNoInitGraph:
      return "Graphics mode is not open";
    case grNotDetected: {
      std::string text = "No usable graphics adapter";
      if (!K.openFailure.empty()) text += ": " + Cp437FromUtf8(K.openFailure);
      return text;
    }
    case grFileNotFound:
      return "No graphics driver registered, and driver files are not read";
    case grInvalidDriver:
      return "Unknown graphics driver";
    case grNoLoadMem:
      return "Too little memory for the graphics driver";
    case grNoScanMem:
      return "Too little memory to fill a polygon";
    case grNoFloodMem:
      return "Too little memory to flood an area";
    case grFontNotFound:
      return "This font is not available";
    case grNoFontMem:
      return "Too little memory for the font";
    case grInvalidMode:
      return "The graphics driver offers no such mode";
    case grError:
      return "Graphics operation failed";
    case grIOerror:
      return "Graphics driver input/output failure";
    case grInvalidFont:
      return "Damaged font data";
    case grInvalidFontNum:
      return "Unknown font number";
    default:
      return "Unknown graphics error " + std::to_string(code);
  }
}

void RestoreCrtMode() {
  ++K.counters.restoreCrtModeCalls;
  if (!K.displayOn) return;
  CurrentHost().CloseDisplay();
  K.displayOn = false;
  ++Changes;
}

void CloseGraph() {
  ++K.counters.closeGraphCalls;
  if (!K.open) {
    Fail(grNoInitGraph);
    return;
  }
  if (K.displayOn) CurrentHost().CloseDisplay();
  K.open = K.displayOn = false;
  std::vector<std::uint8_t>().swap(K.frame);
  std::vector<std::uint32_t>().swap(K.marks);
  K.clipWidth = K.clipHeight = 0;
  ClearDrawnTexts();
  ++Changes;
}

int GetMaxX() {
  return K.width - 1;
}

int GetMaxY() {
  return K.height - 1;
}

int GetMaxColor() {
  return 15;
}

// --- Drawing --------------------------------------------------------------------------------

void ClearDevice() {
  std::fill(K.frame.begin(), K.frame.end(), std::uint8_t{0});
  K.x = K.y = 0;
  ClearDrawnTexts();
  ++Changes;
}

void SetColor(int color) {
  K.color = color & 15;
}

int GetColor() {
  return K.color;
}

// The program keeps the standard palette; the background stays palette index 0.
void SetBkColor(int color) {
  K.bkColor = color & 15;
}

void SetFillStyle(int pattern, int color) {
  if (pattern < EmptyFill || pattern > UserFill) return Fail(grError);
  K.fill = FillSettingsType{pattern, color & 15};
}

void GetFillSettings(FillSettingsType& settings) {
  settings = K.fill;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth))
    return Fail(grError);
  K.lineStyle = style;
  K.linePattern = style == UserBitLn ? (pattern & 0xFFFF) : LineStylePatterns[style];
  K.thickness = thickness;
}

void SetWriteMode(int mode) {
  if (mode == CopyPut || mode == XORPut) K.writeMode = mode;
}

void MoveTo(int x, int y) {
  K.x = x;
  K.y = y;
}

int GetX() {
  return K.x;
}

int GetY() {
  return K.y;
}

void PutPixel(int x, int y, int color) {
  if (!Inside(x, y)) return;
  K.frame[Index(x, y)] = static_cast<std::uint8_t>(color & 15);
  ++Changes;
}

int GetPixel(int x, int y) {
  return Inside(x, y) ? K.frame[Index(x, y)] : 0;
}

void Line(int x1, int y1, int x2, int y2) {
  NewMarks();
  DrawLine(x1, y1, x2, y2);
  ++Changes;
}

void LineTo(int x, int y) {
  Line(K.x, K.y, x, y);
  K.x = x;
  K.y = y;
}

void Rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Thick top and bottom sides reach one pixel further, so the corners come out square.
  const int reach = K.thickness == ThickWidth ? 1 : 0;
  NewMarks();
  DrawLine(left - reach, top, right + reach, top);
  DrawLine(right, top, right, bottom);
  DrawLine(right + reach, bottom, left - reach, bottom);
  DrawLine(left, bottom, left, top);
  ++Changes;
}

void Bar(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0),
            right = std::min(std::max(x1, x2), K.clipWidth - 1);
  const int top = std::max(std::min(y1, y2), 0),
            bottom = std::min(std::max(y1, y2), K.clipHeight - 1);
  if (left > right || top > bottom) return;
  const bool solid = K.fill.pattern == SolidFill || K.fill.pattern == UserFill;
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = K.frame.data() + Index(0, y);
    if (solid) {
      std::fill(row + left, row + right + 1, static_cast<std::uint8_t>(K.fill.color));
    } else {
      for (int x = left; x <= right; ++x) row[x] = FillColorAt(x, y);
    }
  }
  ++Changes;
}

void Circle(int x, int y, int radius) {
  radius = std::max(radius, 0);
  DrawEllipse(x, y, 0, 360, radius, AspectRadius(radius));
}

void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  DrawEllipse(x, y, startAngle, endAngle, xRadius, yRadius);
}

void FloodFill(int x, int y, int border) {
  if (!Inside(x, y)) return;
  const auto wall = static_cast<std::uint8_t>(border & 15);
  if (K.frame[Index(x, y)] == wall) return;
  // Visited pixels are marked, not recognised by their colour: the fill colour may already
  // occur inside the region, or be the border colour itself.
  NewMarks();
  auto open = [wall](int px, int py) {
    const std::size_t at = Index(px, py);
    return K.marks[at] != K.mark && K.frame[at] != wall;
  };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    if (!open(s.x, s.y)) continue;
    int left = s.x, right = s.x;
    while (left > 0 && open(left - 1, s.y)) --left;
    while (right < K.clipWidth - 1 && open(right + 1, s.y)) ++right;
    for (int px = left; px <= right; ++px) {
      const std::size_t at = Index(px, s.y);
      K.marks[at] = K.mark;
      K.frame[at] = FillColorAt(px, s.y);
    }
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= K.clipHeight) continue;
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.push_back({px, ny});
    }
  }
  ++Changes;
}

// --- Pictures: two little-endian words width-1 and height-1, then one byte per pixel ----------

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const auto width = static_cast<unsigned>(std::abs(x2 - x1) + 1);
  const auto height = static_cast<unsigned>(std::abs(y2 - y1) + 1);
  return 4 + width * height;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  auto* bytes = static_cast<std::uint8_t*>(bitmap);
  bytes[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  bytes[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  bytes[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  bytes[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  std::uint8_t* out = bytes + 4;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) *out++ = static_cast<std::uint8_t>(GetPixel(x, y));
}

void PutImage(int x, int y, const void* bitmap, int operation) {
  const auto* bytes = static_cast<const std::uint8_t*>(bitmap);
  const int width = (bytes[0] | (bytes[1] << 8)) + 1;
  const int height = (bytes[2] | (bytes[3] << 8)) + 1;
  const std::uint8_t* in = bytes + 4;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const std::uint8_t source = *in++;
      const int px = x + column, py = y + row;
      if (!Inside(px, py)) continue;
      std::uint8_t& pixel = K.frame[Index(px, py)];
      switch (operation) {
        case XORPut:
          pixel ^= source;
          break;
        case OrPut:
          pixel |= source;
          break;
        case AndPut:
          pixel &= source;
          break;
        case NotPut:
          pixel = static_cast<std::uint8_t>(~source & 15);
          break;
        default:
          pixel = source;
          break;
      }
    }
  }
  ++Changes;
}

// --- Text -------------------------------------------------------------------------------------

void OutTextXY(int x, int y, std::string_view cp437) {
  if (cp437.empty() || !K.open) return;
  const bool vertical = K.text.direction == VertDir;
  const int length = TextWidth(cp437), thickness = TextHeight(cp437);
  const int width = vertical ? thickness : length, height = vertical ? length : thickness;
  const int left = K.text.horiz == CenterText  ? x - width / 2
                   : K.text.horiz == RightText ? x - width
                                               : x;
  const int top = K.text.vert == CenterText   ? y - height / 2
                  : K.text.vert == BottomText ? y - height + 1
                                              : y;
  DrawGlyphs(left, top, cp437);
  ++Changes;
  // The log keeps the top-left corner of the first character, which is the bottom cell of a
  // vertical text.
  DrawnText drawn;
  drawn.x = left;
  drawn.y = vertical ? top + height - thickness : top;
  drawn.text = std::string(cp437);
  drawn.color = static_cast<std::uint8_t>(K.color);
  drawn.charSize = K.text.charSize;
  drawn.direction = vertical ? 1 : 0;
  RecordDrawnText(std::move(drawn));
}

void OutText(std::string_view cp437) {
  OutTextXY(K.x, K.y, cp437);
  if (K.text.horiz == LeftText && K.text.direction == HorizDir) K.x += TextWidth(cp437);
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText)
    return Fail(grError);
  K.text.horiz = horiz;
  K.text.vert = vert;
}

void SetTextStyle(int font, int direction, int charSize) {
  // Only the 8 x 8 bitmap font is built in, and the kernel reads no font files.
  if (font != DefaultFont) Fail(grFontNotFound);
  K.text.font = DefaultFont;
  K.text.direction = direction == VertDir ? VertDir : HorizDir;
  K.text.charSize = std::clamp(charSize, 1, 10);
}

void GetTextSettings(TextSettingsType& settings) {
  settings = K.text;
}

int TextWidth(std::string_view cp437) {
  return 8 * K.text.charSize * static_cast<int>(cp437.size());
}

int TextHeight(std::string_view /*cp437*/) {
  return 8 * K.text.charSize;
}

// --- For the tests and the hosts --------------------------------------------------------------

const KernelCounters& GraphCounters() {
  return K.counters;
}

void ResetGraphicsKernel() {
  K = Kernel{};
  ClearDrawnTexts();
  ++Changes;
}

bool VideoGraphicsOn() {
  return K.displayOn;
}

int VideoWidth() {
  return K.width;
}

int VideoHeight() {
  return K.height;
}

const std::vector<std::uint8_t>& VideoFrame() {
  return K.frame;
}

std::uint64_t VideoChangeCount() {
  return Changes;
}
