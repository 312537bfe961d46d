// The toolkit's power-on state.
#include <gtest/gtest.h>

#include <string_view>

#include "scene.h"
#include "toolkit/entry.h"
#include "toolkit/menu.h"
#include "toolkit/text_viewer.h"
#include "toolkit/toolkit.h"

namespace {

// Puts the mouse flag, two text lines and a one-item menu bar out of their start state, resets the
// toolkit and checks all three.
TEST(ToolkitStateTest, ResetGivesTheMouseBackBlanksTheTextAndDropsTheMenuBar) {
  toolkit_test::RunDirect([] {
    const std::string_view table[] = {"Datei", "Ende"};
    MenuInit(6, 21, 633, 1, 14, table, 1, 1, 20);
    MouseInUse = false;
    TextLines[3] = "Zeile";
    TextLines[7].clear();
    ResetToolkitState();
    EXPECT_TRUE(MouseInUse);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(TextLines[i], " ") << i;
    const std::vector<std::uint8_t> before = VideoFrame();
    // With the bar dropped MenuDraw returns before drawing, so the frame must stay unchanged.
    MenuDraw();
    EXPECT_EQ(VideoFrame(), before);
  });
}

}  // namespace
