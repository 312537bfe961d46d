// The graphics kernel of the emulated PC: BGI-style operations on a 16-colour framebuffer of
// palette indexes, under their public names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Result codes of GraphResult.
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grNoLoadMem = -5;
inline constexpr int grNoScanMem = -6;
inline constexpr int grNoFloodMem = -7;
inline constexpr int grFontNotFound = -8;
inline constexpr int grNoFontMem = -9;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;
inline constexpr int grIOerror = -12;
inline constexpr int grInvalidFont = -13;
inline constexpr int grInvalidFontNum = -14;

// Drivers and modes.
inline constexpr int Detect = 0;
inline constexpr int EGA = 3;
inline constexpr int VGA = 9;
inline constexpr int EGAHi = 1;  // 640 x 350
inline constexpr int VGAHi = 2;  // 640 x 480

// Fill patterns (only the first two matter to the program), line styles and widths.
inline constexpr int EmptyFill = 0;
inline constexpr int SolidFill = 1;
inline constexpr int SolidLn = 0;
inline constexpr int DottedLn = 1;
inline constexpr int CenterLn = 2;
inline constexpr int DashedLn = 3;
inline constexpr int UserBitLn = 4;
inline constexpr int NormWidth = 1;
inline constexpr int ThickWidth = 3;

// Write modes of Line and Rectangle; operations of PutImage.
inline constexpr int CopyPut = 0;
inline constexpr int XORPut = 1;
inline constexpr int OrPut = 2;
inline constexpr int AndPut = 3;
inline constexpr int NotPut = 4;

// Text.
inline constexpr int DefaultFont = 0;
inline constexpr int SmallFont = 2;
inline constexpr int HorizDir = 0;
inline constexpr int VertDir = 1;
inline constexpr int LeftText = 0;
inline constexpr int CenterText = 1;
inline constexpr int RightText = 2;
inline constexpr int BottomText = 0;
inline constexpr int TopText = 2;

// The 16 colours of the standard palette, by their index; a host alone turns them into light.
// In a namespace of their own: Red and Green are the board's sides.
namespace Colour {
enum : int {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGray = 7,
  DarkGray = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};
}  // namespace Colour

struct FillSettingsType {
  int pattern = SolidFill;
  int color = Colour::White;
};
struct TextSettingsType {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  int horiz = LeftText;
  int vert = TopText;
};

// --- Opening and closing ----------------------------------------------------------------------
// The linked-in "EGAVGA" driver image.
extern const unsigned char EgaVgaDriver[];
// Registers a driver image from memory; returns a driver number >= 0 or a negative error.
int RegisterBGIdriver(const void* driver);
// Reports the installed adapter: VGA/VGAHi or EGA/EGAHi (from the emulated PC's equipment).
void DetectGraph(int& driver, int& mode);
// Opens graphics in exactly driver/mode. Without a registered driver the kernel would need a
// driver file in path and reports grFileNotFound (it reads no files).
void InitGraph(int& driver, int& mode, std::string_view path);
// The result of the last operation that sets one; reading it resets it to grOk.
int GraphResult();
std::string GraphErrorMsg(int code);
void RestoreCrtMode();
void CloseGraph();
int GetMaxX();
int GetMaxY();
int GetMaxColor();  // 15

// --- Drawing --------------------------------------------------------------------------------
void ClearDevice();
void SetColor(int color);
int GetColor();
void SetBkColor(int color);
void SetFillStyle(int pattern, int color);
void GetFillSettings(FillSettingsType& settings);
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetWriteMode(int mode);
void MoveTo(int x, int y);
int GetX();
int GetY();
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
// Circle corrects the vertical radius for the pixel aspect of the mode (round on a 4:3 screen).
void Circle(int x, int y, int radius);
// Angles in degrees, counter-clockwise from 3 o'clock. Negative radii are drawn as 0.
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
// Fills the 4-connected region around (x, y) of pixels that are not the border colour.
void FloodFill(int x, int y, int border);

// --- Pictures -------------------------------------------------------------------------------
// Bytes needed to hold the rectangle (both corners inclusive).
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int operation);

// --- Text in the 8 x 8 default font -----------------------------------------------------------
void OutTextXY(int x, int y, std::string_view cp437);
void OutText(std::string_view cp437);
void SetTextJustify(int horiz, int vert);
void SetTextStyle(int font, int direction, int charSize);
void GetTextSettings(TextSettingsType& settings);
int TextWidth(std::string_view cp437);
int TextHeight(std::string_view cp437);

// --- For the tests of the graphics start-up -----------------------------------------------------
struct KernelCounters {
  int initGraphCalls = 0, restoreCrtModeCalls = 0, closeGraphCalls = 0;
};
const KernelCounters& GraphCounters();
// Puts the kernel back into its power-on state (RunProgram does this for every run).
void ResetGraphicsKernel();
