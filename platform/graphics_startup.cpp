// Switching to graphics at start-up, the error report when that fails, and the return to text
// mode when the program ends.
#include "platform/graphics_startup.h"

#include <string>

#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"

int ScreenMaxX = 0;
int ScreenMaxY = 0;

namespace {

int DriverNumber = 0;
int ModeNumber = 0;
int ResultCode = 0;
ExitAction PreviousExitProc = nullptr;

}  // namespace

void StartGraphics() {
  // A failed registration shows up as a failed open.
  RegisterBGIdriver(EgaVgaDriver);
  int driver = Detect, mode = 0;
  DetectGraph(driver, mode);
  OpenGraphics(driver, mode, "");
  MouseSetRange(0, 0, ScreenMaxX, ScreenMaxY);
  MouseSetPos(0, 0);
  MouseVisible(false);
  MousePresent = true;
}

void OpenGraphics(int driver, int mode, std::string_view driverPath) {
  // Console output already goes through the host, which shows it whatever the screen mode.
  // The handler goes in before the open, so that a failed open also restores the text mode.
  PreviousExitProc = ExitProc;
  ExitProc = GraphicsExitHandler;
  DriverNumber = driver;
  ModeNumber = mode;
  InitGraph(DriverNumber, ModeNumber, driverPath);
  ResultCode = GraphResult();
  if (ResultCode != grOk) {
    ConsoleWriteLine("Graphics error: " + GraphErrorMsg(ResultCode));
    if (ResultCode == grFileNotFound) {
      ConsoleWriteLine("Falscher BGI-Pfad.");
      ConsoleWriteLine("BGI-Dateien ins aktuelle Verzeichnis legen!");
    }
    Halt(1);
  }
  ScreenMaxX = GetMaxX();
  ScreenMaxY = GetMaxY();
}

void GraphicsExitHandler() {
  ExitProc = PreviousExitProc;
  RestoreCrtMode();
  CloseGraph();
}

void ResetGraphicsStartup() {
  ScreenMaxX = 0;
  ScreenMaxY = 0;
  DriverNumber = 0;
  ModeNumber = 0;
  ResultCode = 0;
  PreviousExitProc = nullptr;
}
