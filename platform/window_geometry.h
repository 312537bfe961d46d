// Where the emulated screen stands in a real window: the 4:3 letterbox and the pointer mapping
// between window coordinates and screen pixels.
#pragma once

// A rectangle in drawable pixels.
struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The sizes one mapping depends on. The window system reports pointer positions in window
// coordinates; on a high-DPI display the drawable has more pixels than the window has points.
struct WindowGeometry {
  int windowWidth = 0, windowHeight = 0;      // window coordinates (points)
  int drawableWidth = 0, drawableHeight = 0;  // renderer output in pixels
  int frameWidth = 640, frameHeight = 480;    // the emulated screen: 640 x 480 or 640 x 350
};

// Where the frame is shown inside a drawable: always at 4:3, as the monitor showed both modes
// (640 x 350 is stretched), centred with black bars around it. A whole multiple of 640 x 480
// where one fits, so that every screen pixel becomes the same block of real pixels; the
// largest 4:3 rectangle that fits when not even 640 x 480 does. Empty for an empty drawable.
ViewRect LetterboxRect(int drawableWidth, int drawableHeight);

// The whole scale of 640 x 480 for a window opened on a desktop whose usable area (without
// panels and docks) is usableWidth x usableHeight: the largest that fits with room for a title
// bar above; 1 where not even that fits.
int WindowScale(int usableWidth, int usableHeight);

// The screen pixel under the window coordinate (wx, wy), clamped onto the frame (the bars map to
// the nearest edge).
void WindowToFrame(const WindowGeometry& g, int wx, int wy, int& fx, int& fy);

// The window coordinate at which a pointer lies over screen pixel (fx, fy): the point nearest
// the pixel's centre, so that WindowToFrame maps it back to the same pixel wherever a screen pixel
// is at least one window point large.
void FrameToWindow(const WindowGeometry& g, int fx, int fy, int& wx, int& wy);
